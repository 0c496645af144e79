/*
 * Checks the decorator that turns img tags in rich text into inline images. The fixture lists a
 * script subclass in a real rich-text block, and Show sends markup through that block's layout and
 * hands back the boxes built for its images. Brushes and offsets are registered on the decorator
 * by tag and read while the text is laid out, so a registration has to come before the Show that
 * relies on it. The last two tests leave the markup aside and look at the image widget and at the
 * class's reflection data directly.
 */
#include "Components/RichTextBlock.h"
#include "Framework/Text/SlateTextLayout.h"
#include "Framework/Text/SlateWidgetRun.h"
#include "TestEngine.h"
#include "TestStrings.h"
#include "UI/KW_ImageDecorator.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Text/SRichTextBlock.h"

#include <gtest/gtest.h>

namespace
{
/** A rich-text block listing a script subclass of the decorator, as content does. */
class FKW_ImageDecoratorTest : public testing::Test
{
protected:
	// The order matters: the block makes its decorators while building its Slate widget, so the
	// class list is filled before TakeWidget, and the decorator can be fetched only after it.
	FKW_ImageDecoratorTest()
	{
		// The decorator class is abstract and a block makes no instance of it, hence the script
		// subclass.
		Script = Engine.DeclareScriptClass<UKW_ImageDecorator>(TEXT("BP_ButtonPrompts_C"));
		Block = NewObject<URichTextBlock>();
		Block->DecoratorClasses = {Script};
		Slate = StaticCastSharedRef<SRichTextBlock>(Block->TakeWidget());
		Decorator = static_cast<UKW_ImageDecorator*>(Block->GetDecoratorByClass(Script));
		// Width and height differ so that a swap of the two would show in the sizes, and the red
		// tint tells this brush from a default one.
		Prompt.ImageSize = FVector2D(32.0f, 16.0f);
		Prompt.TintColor = FLinearColor::Red;
	}

	/** Shows Markup and returns the boxes of its images, in order. */
	TArray<TSharedRef<SBox>> Show(const TCHAR* Markup)
	{
		Block->SetText(FText::FromString(Markup));
		// Setting the text does not lay it out by itself; the prepass makes the layout parse the
		// markup and create the runs read below.
		Block->ForceLayoutPrepass();
		TArray<TSharedRef<SBox>> Boxes;
		// Only the first line is looked at, so the markup passed in has to stay on one line.
		for (const FTextLayout::FRunModel& Run : Slate->GetTextBlockLayout().GetTextLayout()->GetLineModels()[0].Runs)
		{
			// Text runs report that they support text, while widget runs report no attributes. The
			// unchecked cast below depends on this test.
			if (Run.Run->GetRunAttributes() != ERunAttributes::None)
			{
				continue;
			}
			const TSharedRef<SWidget> Image = static_cast<const FSlateWidgetRun&>(Run.Run.Get()).GetWidgetInfo().Widget;
			EXPECT_EQ(Image->GetType(), FName(TEXT("SKW_RichInlineImage")));
			// An image without a brush holds the null widget instead of a box, so it is left out
			// of the result. The type is compared by name because the static cast would not notice
			// a wrong one.
			if (Image->GetChildren()->Num() == 1 &&
				Image->GetChildren()->GetChildAt(0)->GetType() == FName(TEXT("SBox")))
			{
				Boxes.Add(StaticCastSharedRef<SBox>(Image->GetChildren()->GetChildAt(0)));
			}
		}
		return Boxes;
	}

	// Reads the size set on the box, not a measured one, so the result does not depend on the
	// image inside.
	static FVector2D SizeOf(const TSharedRef<SBox>& Box)
	{
		return FVector2D(Box->GetWidthOverride().Get(), Box->GetHeightOverride().Get());
	}
	// Takes the box's child to be an image without checking it; call it only on boxes that came
	// from Show.
	static TSharedRef<SImage> ImageOf(const TSharedRef<SBox>& Box)
	{
		return StaticCastSharedRef<SImage>(Box->GetChildren()->GetChildAt(0));
	}

	// Declared first so that it is built before the other members and destroyed after them: the
	// Slate widget is let go while the engine still exists.
	FTestEngine Engine;
	UClass* Script = nullptr;
	URichTextBlock* Block = nullptr;
	TSharedPtr<SRichTextBlock> Slate;
	UKW_ImageDecorator* Decorator = nullptr;
	FSlateBrush Prompt;
};
} // namespace

TEST_F(FKW_ImageDecoratorTest, ARegisteredTagShowsItsBrushInABoxOfTwiceItsSize)
{
	ASSERT_NE(Decorator, nullptr);
	EXPECT_TRUE(Decorator->OverrideBrushesMap.IsEmpty());
	Decorator->RegisterOverrideBrush(TEXT("A"), Prompt, FVector2D(1.0f, -2.0f));
	const TArray<TSharedRef<SBox>> Boxes = Show(TEXT("Press <img id=\"A\"/> now"));
	ASSERT_EQ(Boxes.Num(), 1);
	// The brush is 32 by 16, and both sides are doubled.
	EXPECT_EQ(SizeOf(Boxes[0]), FVector2D(64.0f, 32.0f));
	const TSharedRef<SImage> Image = ImageOf(Boxes[0]);
	ASSERT_NE(Image->GetImage(), nullptr);
	EXPECT_EQ(Image->GetImage()->TintColor, FLinearColor::Red);
	ASSERT_TRUE(Image->GetRenderTransform().IsSet());
	EXPECT_TRUE(Image->GetRenderTransform()->GetMatrix().IsIdentity());
	// The offset moves the image within its box as a pure translation and is not doubled. The box
	// itself gets no transform, so its place in the line is unaffected.
	EXPECT_EQ(Image->GetRenderTransform()->GetTranslation(), FVector2D(1.0f, -2.0f));
	EXPECT_FALSE(Boxes[0]->GetRenderTransform().IsSet());
}

TEST_F(FKW_ImageDecoratorTest, WidthAndHeightReplaceTheBrushSizeWhenTheyAreWholeNumbers)
{
	Decorator->RegisterOverrideBrush(TEXT("A"), Prompt, FVector2D::ZeroVector);
	// Given numbers are doubled like the brush size, and a side that is missing or unreadable
	// falls back to the brush's 64 or 32. So 10 gives 20, 0x10 is read as hexadecimal 16 and gives
	// 32, and 4 with spaces around it gives 8. The words "ten" and "2.5" are both refused. Tag and
	// attribute names match in any case.
	const struct
	{
		const TCHAR* Markup;
		FVector2D Expected;
	} Cases[] = {
		{TEXT("<img id=\"A\" width=\"10\"/>"), FVector2D(20.0f, 32.0f)},
		{TEXT("<img id=\"A\" width=\"0x10\"/>"), FVector2D(32.0f, 32.0f)},
		{TEXT("<img id=\"A\" height=\" 4 \"/>"), FVector2D(64.0f, 8.0f)},
		{TEXT("<img id=\"A\" width=\"ten\" height=\"2.5\"/>"), FVector2D(64.0f, 32.0f)},
		{TEXT("<IMG ID=\"A\" WIDTH=\"5\"/>"), FVector2D(10.0f, 32.0f)},
	};
	for (const auto& Case : Cases)
	{
		const TArray<TSharedRef<SBox>> Boxes = Show(Case.Markup);
		ASSERT_EQ(Boxes.Num(), 1) << TCHAR_TO_UTF8(Case.Markup);
		EXPECT_EQ(SizeOf(Boxes[0]), Case.Expected) << TCHAR_TO_UTF8(Case.Markup);
	}
}

TEST_F(FKW_ImageDecoratorTest, UnknownOrMissingIdsAreNotDecorated)
{
	Decorator->RegisterOverrideBrush(TEXT("A"), Prompt, FVector2D::ZeroVector);
	// Three ways to miss: an id nobody registered, no id at all, and a registered id under another
	// tag name.
	EXPECT_TRUE(Show(TEXT("<img id=\"B\"/><img/><image id=\"A\"/>")).IsEmpty());
	FString Shown;
	// Tags that are not decorated stay in the text as they were written.
	Slate->GetTextBlockLayout().GetTextLayout()->GetAsText(Shown);
	EXPECT_TRUE(ExactlyEqual(Shown, TEXT("<img id=\"B\"/><img/><image id=\"A\"/>")));
}

TEST_F(FKW_ImageDecoratorTest, ASecondRegistrationReplacesTheFirstAndShownImagesKeepTheirBrush)
{
	Decorator->RegisterOverrideBrush(TEXT("A"), Prompt, FVector2D(3.0f, 3.0f));
	const TArray<TSharedRef<SBox>> First = Show(TEXT("<img id=\"A\"/>"));
	ASSERT_EQ(First.Num(), 1);
	// Holding the image itself lets the test look at it after its registration has been replaced
	// and cleared.
	const TSharedRef<SImage> Shown = ImageOf(First[0]);

	FSlateBrush Other;
	Other.ImageSize = FVector2D(8.0f, 8.0f);
	Decorator->RegisterOverrideBrush(TEXT("A"), Other, FVector2D(-1.0f, 0.0f));
	// The same tag overwrites its entry in both maps, so brush and offset stay paired.
	EXPECT_EQ(Decorator->OverrideBrushesMap.Num(), 1);
	EXPECT_EQ(Decorator->OverrideBrushesMap[TEXT("A")].ImageSize, FVector2D(8.0f, 8.0f));
	EXPECT_EQ(Decorator->OverrideBrushOffsets[TEXT("A")], FVector2D(-1.0f, 0.0f));
	// The shown widget keeps its own copy of the brush it was made with.
	Decorator->ClearOverrideBrushes();
	// Still the first brush's 32 by 16, not the 8 by 8 that replaced it.
	EXPECT_EQ(Shown->GetImage()->ImageSize, FVector2D(32.0f, 16.0f));

	// Needed again because the clearing above emptied both maps.
	Decorator->RegisterOverrideBrush(TEXT("A"), Other, FVector2D(-1.0f, 0.0f));
	// The extra word makes the text differ from what is shown; setting equal text could leave the
	// old layout, and the old image, in place.
	const TArray<TSharedRef<SBox>> Second = Show(TEXT("<img id=\"A\"/> again"));
	ASSERT_EQ(Second.Num(), 1);
	EXPECT_EQ(SizeOf(Second[0]), FVector2D(16.0f, 16.0f));
	EXPECT_EQ(ImageOf(Second[0])->GetRenderTransform()->GetTranslation(), FVector2D(-1.0f, 0.0f));
}

TEST_F(FKW_ImageDecoratorTest, AfterClearingRebuiltTextShowsNoImages)
{
	Decorator->RegisterOverrideBrush(TEXT("A"), Prompt, FVector2D::ZeroVector);
	ASSERT_EQ(Show(TEXT("<img id=\"A\"/>")).Num(), 1);
	Decorator->ClearOverrideBrushes();
	EXPECT_TRUE(Decorator->OverrideBrushOffsets.IsEmpty());
	// With no registration left the tag counts as unknown, so the new layout gets no image run for
	// it.
	EXPECT_TRUE(Show(TEXT("<img id=\"A\"/> again")).IsEmpty());
}

TEST_F(FKW_ImageDecoratorTest, AnImageWithoutABrushStaysEmptyAndTheStyleTakesNoPartInTheLayout)
{
	// Without a brush the requested 40 by 20 is not reserved either: the slot stays empty and the
	// desired size is zero.
	const TSharedRef<SKW_RichInlineImage> Empty =
		SNew(SKW_RichInlineImage, nullptr, FTextBlockStyle(), FVector2D(40.0f, 20.0f), FVector2D(1.0f, 1.0f));
	EXPECT_TRUE(Empty->ChildSlot.GetWidget() == SNullWidget::NullWidget);
	Empty->SlatePrepass();
	EXPECT_EQ(Empty->GetDesiredSize(), FVector2D::ZeroVector);

	// If the text style counted, a 90 point font and a 7 unit shadow would push the size past 40
	// by 20.
	FTextBlockStyle Huge;
	Huge.SetFontSize(90).SetShadowOffset(FVector2D(7.0f, 7.0f));
	const TSharedRef<SKW_RichInlineImage> Image =
		SNew(SKW_RichInlineImage, &Prompt, Huge, FVector2D(40.0f, 20.0f), FVector2D::ZeroVector);
	Image->SlatePrepass();
	// The widget takes its size as given, 40 by 20 in and out; the doubling seen in the markup
	// tests is done before a widget is made.
	EXPECT_EQ(Image->GetDesiredSize(), FVector2D(40.0f, 20.0f));
	EXPECT_EQ(Image->GetBrush().TintColor, FLinearColor::Red);
}

TEST_F(FKW_ImageDecoratorTest, TheClassIsAbstractAndRegisteredWithItsFunctions)
{
	const UClass* const Class = UKW_ImageDecorator::StaticClass();
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_TRUE(ExactlyEqual(Class->GetOutermost()->GetName(), TEXT("/Script/Wrenhollow")));
	const UFunction* const Register = Class->FindFunctionByName(TEXT("RegisterOverrideBrush"));
	ASSERT_NE(Register, nullptr);
	EXPECT_TRUE(Register->HasAnyFunctionFlags(FUNC_BlueprintCallable));
	// The tag is passed by value, the brush and the offset by const reference.
	const struct
	{
		const TCHAR* Name;
		bool bConstReference;
	} Parameters[] = {{TEXT("Tag"), false}, {TEXT("Brush"), true}, {TEXT("Offset"), true}};
	for (const auto& Parameter : Parameters)
	{
		const FProperty* const Found = Register->FindPropertyByName(Parameter.Name);
		ASSERT_NE(Found, nullptr) << TCHAR_TO_UTF8(Parameter.Name);
		EXPECT_TRUE(Found->HasAnyPropertyFlags(CPF_Parm)) << TCHAR_TO_UTF8(Parameter.Name);
		// Both flags must be set for a true result, so a parameter with just one of them would
		// count as not passed by const reference.
		EXPECT_EQ(Found->HasAllPropertyFlags(CPF_ConstParm | CPF_ReferenceParm), Parameter.bConstReference)
			<< TCHAR_TO_UTF8(Parameter.Name);
		EXPECT_FALSE(Found->HasAnyPropertyFlags(CPF_OutParm)) << TCHAR_TO_UTF8(Parameter.Name);
	}
	EXPECT_NE(Class->FindFunctionByName(TEXT("ClearOverrideBrushes")), nullptr);
	for (const TCHAR* Name : {TEXT("OverrideBrushesMap"), TEXT("OverrideBrushOffsets")})
	{
		const FProperty* const Property = Class->FindPropertyByName(Name);
		ASSERT_NE(Property, nullptr);
		// Scripts can neither edit nor see the two maps, which leaves the register and clear
		// functions as their way in.
		EXPECT_FALSE(Property->HasAnyPropertyFlags(CPF_Edit | CPF_BlueprintVisible)) << TCHAR_TO_UTF8(Name);
	}
	// The abstract class itself is never instanced by a block.
	URichTextBlock* const Plain = NewObject<URichTextBlock>();
	Plain->DecoratorClasses = {UKW_ImageDecorator::StaticClass()};
	Plain->TakeWidget();
	EXPECT_EQ(Plain->GetDecoratorByClass(UKW_ImageDecorator::StaticClass()), nullptr);
}
