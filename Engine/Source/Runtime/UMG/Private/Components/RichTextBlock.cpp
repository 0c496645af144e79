/*
 * Shows marked-up text by joining a style table, decorator objects and a Slate rich-text widget.
 * RebuildWidget prepares the style set, collects Slate decorators, gives both to a marshaller and
 * creates the Slate widget around it; SynchronizeProperties then supplies the text and wrapping.
 * Setters store their value in the object first and forward it if a Slate widget exists, so they
 * work before and after a build. The default style comes from either DefaultTextStyle or
 * DefaultTextStyleOverride, with bOverrideDefaultStyle as the switch.
 */
#include "Components/RichTextBlock.h"

#include "Components/RichTextBlockDecorator.h"
#include "Framework/Text/RichTextLayoutMarshaller.h"
#include "Framework/Text/RichTextMarkupProcessing.h"
#include "Styling/ISlateStyle.h"
#include "Widgets/Text/SRichTextBlock.h"

IMPLEMENT_USTRUCT(FRichTextStyleRow, "/Script/UMG")
{
	Builder.StructFlags(STRUCT_RequiredAPI);
	Builder.Property(TEXT("TextStyle"), &FRichTextStyleRow::TextStyle, CPF_Edit);
}

IMPLEMENT_UCLASS(URichTextBlock, "/Script/UMG")
{
	Builder.Function(TEXT("GetText"), &URichTextBlock::GetText, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetText"), &URichTextBlock::SetText, FUNC_BlueprintCallable, {TEXT("InText")});
	Builder.Function(TEXT("SetTextStyleSet"), &URichTextBlock::SetTextStyleSet, FUNC_BlueprintCallable,
					 {TEXT("NewTextStyleSet")});
	Builder.Function(TEXT("SetDefaultTextStyle"), &URichTextBlock::SetDefaultTextStyle, FUNC_BlueprintCallable,
					 {TEXT("InDefaultTextStyle")});
	Builder.Function(TEXT("ClearAllDefaultStyleOverrides"), &URichTextBlock::ClearAllDefaultStyleOverrides,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetDefaultFont"), &URichTextBlock::SetDefaultFont, FUNC_BlueprintCallable,
					 {TEXT("InFontInfo")});
	Builder.Function(TEXT("SetDefaultColorAndOpacity"), &URichTextBlock::SetDefaultColorAndOpacity,
					 FUNC_BlueprintCallable, {TEXT("InColorAndOpacity")});
	Builder.Function(TEXT("SetDefaultShadowColorAndOpacity"), &URichTextBlock::SetDefaultShadowColorAndOpacity,
					 FUNC_BlueprintCallable, {TEXT("InShadowColorAndOpacity")});
	Builder.Function(TEXT("SetDefaultShadowOffset"), &URichTextBlock::SetDefaultShadowOffset, FUNC_BlueprintCallable,
					 {TEXT("InShadowOffset")});
	Builder.Function(TEXT("GetDecoratorByClass"), &URichTextBlock::GetDecoratorByClass, FUNC_BlueprintCallable,
					 {TEXT("DecoratorClass")});
	Builder.Property(TEXT("Text"), &URichTextBlock::Text, CPF_Edit);
	Builder.Property(TEXT("TextStyleSet"), &URichTextBlock::TextStyleSet, CPF_Edit);
	Builder.Property(TEXT("DecoratorClasses"), &URichTextBlock::DecoratorClasses, CPF_Edit);
	Builder.Property(TEXT("bOverrideDefaultStyle"), &URichTextBlock::bOverrideDefaultStyle, CPF_Edit);
	Builder.Property(TEXT("DefaultTextStyleOverride"), &URichTextBlock::DefaultTextStyleOverride, CPF_Edit);
	Builder.Property(TEXT("WrapTextAt"), &URichTextBlock::WrapTextAt, CPF_Edit);
	Builder.Property(TEXT("AutoWrapText"), &URichTextBlock::AutoWrapText, CPF_Edit);
	// These two are transient because they are derived: the style from the table's Default row,
	// the decorators from DecoratorClasses.
	Builder.Property(TEXT("DefaultTextStyle"), &URichTextBlock::DefaultTextStyle, CPF_Transient);
	Builder.Property(TEXT("InstanceDecorators"), &URichTextBlock::InstanceDecorators, CPF_Transient);
}

FText URichTextBlock::GetText() const
{
	return MyRichTextBlock.IsValid() ? MyRichTextBlock->GetText() : Text;
}

void URichTextBlock::SetText(const FText& InText)
{
	// Stored even without a Slate widget, so that SynchronizeProperties can hand it over after the
	// next build.
	Text = InText;
	if (MyRichTextBlock.IsValid())
	{
		MyRichTextBlock->SetText(Text);
	}
}

void URichTextBlock::SetTextStyleSet(UDataTable* NewTextStyleSet)
{
	if (TextStyleSet != NewTextStyleSet)
	{
		TextStyleSet = NewTextStyleSet;
		// Has to come before the two calls below: it replaces StyleInstance, which the marshaller
		// was given as a raw pointer, and it may change DefaultTextStyle.
		RebuildStyleInstance();
		if (MyRichTextBlock.IsValid())
		{
			MyRichTextBlock->SetDecoratorStyleSet(StyleInstance.Get());
			// While an override is active this passes the override again, so a new table then
			// changes only the named styles.
			MyRichTextBlock->SetTextStyle(GetCurrentDefaultTextStyle());
		}
	}
}

void URichTextBlock::BeforeSetDefaultStyle()
{
	// The copy is made only when the override is switched on, so that setters add up.
	// SetDefaultFont followed by SetDefaultColorAndOpacity keeps the new font; copying each time
	// would put the table's font back.
	if (!bOverrideDefaultStyle)
	{
		DefaultTextStyleOverride = DefaultTextStyle;
		bOverrideDefaultStyle = true;
	}
}

void URichTextBlock::SetDefaultTextStyle(const FTextBlockStyle& InDefaultTextStyle)
{
	// Needed here for the flag it sets; the style it copies is replaced as a whole by the next
	// line.
	BeforeSetDefaultStyle();
	DefaultTextStyleOverride = InDefaultTextStyle;
	ApplyUpdatedDefaultTextStyle();
}

void URichTextBlock::ClearAllDefaultStyleOverrides()
{
	if (bOverrideDefaultStyle)
	{
		// DefaultTextStyleOverride keeps its old values, but they are not read while the flag is
		// off, and the next setter call overwrites them with DefaultTextStyle.
		bOverrideDefaultStyle = false;
		ApplyUpdatedDefaultTextStyle();
	}
}

void URichTextBlock::SetDefaultFont(FSlateFontInfo InFontInfo)
{
	BeforeSetDefaultStyle();
	DefaultTextStyleOverride.SetFont(InFontInfo);
	ApplyUpdatedDefaultTextStyle();
}

void URichTextBlock::SetDefaultColorAndOpacity(FSlateColor InColorAndOpacity)
{
	BeforeSetDefaultStyle();
	DefaultTextStyleOverride.SetColorAndOpacity(InColorAndOpacity);
	ApplyUpdatedDefaultTextStyle();
}

void URichTextBlock::SetDefaultShadowColorAndOpacity(FLinearColor InShadowColorAndOpacity)
{
	BeforeSetDefaultStyle();
	DefaultTextStyleOverride.SetShadowColorAndOpacity(InShadowColorAndOpacity);
	ApplyUpdatedDefaultTextStyle();
}

void URichTextBlock::SetDefaultShadowOffset(FVector2D InShadowOffset)
{
	BeforeSetDefaultStyle();
	DefaultTextStyleOverride.SetShadowOffset(InShadowOffset);
	ApplyUpdatedDefaultTextStyle();
}

void URichTextBlock::ApplyUpdatedDefaultTextStyle()
{
	// Nothing is lost without a Slate widget, since RebuildWidget picks the style by the same
	// flag.
	if (MyRichTextBlock.IsValid())
	{
		MyRichTextBlock->SetTextStyle(GetCurrentDefaultTextStyle());
	}
}

URichTextBlockDecorator* URichTextBlock::GetDecoratorByClass(TSubclassOf<URichTextBlockDecorator> DecoratorClass)
{
	for (URichTextBlockDecorator* Decorator : InstanceDecorators)
	{
		// IsA accepts subclasses too, so asking for a base class returns the earliest instance
		// derived from it. A null class matches nothing, and the list is empty until decorators
		// have been made.
		if (Decorator != nullptr && DecoratorClass.Get() != nullptr && Decorator->IsA(DecoratorClass.Get()))
		{
			return Decorator;
		}
	}
	return nullptr;
}

void URichTextBlock::RebuildStyleInstance()
{
	// Starting from a fresh set drops the styles of the former table. With no table, or one of
	// another row type, the set stays valid but empty.
	StyleInstance = MakeShared<FSlateStyleSet>(FName(TEXT("RichTextStyle")));
	// FindRowUnchecked returns untyped row memory, so this type check is what makes the cast in
	// the loop below valid.
	if (TextStyleSet == nullptr || TextStyleSet->GetRowStruct() == nullptr ||
		!TextStyleSet->GetRowStruct()->IsChildOf(FRichTextStyleRow::StaticStruct()))
	{
		return;
	}
	for (const FName& RowName : TextStyleSet->GetRowNames())
	{
		const FRichTextStyleRow* Row =
			reinterpret_cast<const FRichTextStyleRow*>(TextStyleSet->FindRowUnchecked(RowName));
		if (Row == nullptr)
		{
			continue;
		}
		// The Default row goes to two places: DefaultTextStyle, for text without a named style,
		// and the set, under its own name like the other rows.
		if (RowName == FName(TEXT("Default")))
		{
			DefaultTextStyle = Row->TextStyle;
		}
		StyleInstance->Set(RowName, Row->TextStyle);
	}
}

void URichTextBlock::UpdateStyleData()
{
	// An existing style set ends the call before InstanceDecorators is touched, so building the
	// widget again does not append a second instance of each decorator.
	if (StyleInstance.IsValid())
	{
		return;
	}
	RebuildStyleInstance();
	for (const TSubclassOf<URichTextBlockDecorator>& DecoratorClass : DecoratorClasses)
	{
		UClass* const ResolvedClass = DecoratorClass.Get();
		// Empty entries and abstract classes cannot be instantiated and are skipped, so indices in
		// the two arrays need not match: three classes with an abstract second one give two
		// instances.
		if (ResolvedClass != nullptr && !ResolvedClass->HasAnyClassFlags(CLASS_Abstract))
		{
			// The block becomes the decorator's outer, and the registered InstanceDecorators
			// property keeps the object referenced for garbage collection.
			if (URichTextBlockDecorator* Decorator = NewObject<URichTextBlockDecorator>(this, ResolvedClass))
			{
				InstanceDecorators.Add(Decorator);
			}
		}
	}
}

void URichTextBlock::CreateDecorators(TArray<TSharedRef<ITextDecorator>>& OutDecorators)
{
	for (URichTextBlockDecorator* Decorator : InstanceDecorators)
	{
		if (Decorator == nullptr)
		{
			continue;
		}
		// The decorator object lasts across builds, while its Slate decorator is requested anew
		// for each one. An empty result is left out, because the output array holds shared
		// references, which cannot be null.
		const TSharedPtr<ITextDecorator> TextDecorator = Decorator->CreateDecorator(this);
		if (TextDecorator.IsValid())
		{
			OutDecorators.Add(TextDecorator.ToSharedRef());
		}
	}
}

TSharedPtr<IRichTextMarkupParser> URichTextBlock::CreateMarkupParser()
{
	return FDefaultRichTextMarkupParser::Create();
}

TSharedPtr<IRichTextMarkupWriter> URichTextBlock::CreateMarkupWriter()
{
	return FDefaultRichTextMarkupWriter::Create();
}

TSharedRef<SWidget> URichTextBlock::RebuildWidget()
{
	// Comes first because CreateDecorators walks the instances made here and the marshaller takes
	// StyleInstance.
	UpdateStyleData();
	TArray<TSharedRef<ITextDecorator>> CreatedDecorators;
	CreateDecorators(CreatedDecorators);
	const TSharedRef<FRichTextLayoutMarshaller> Marshaller = FRichTextLayoutMarshaller::Create(
		CreateMarkupParser(), CreateMarkupWriter(), CreatedDecorators, StyleInstance.Get());
	// Text and wrapping are not set here; UWidget::TakeWidget calls SynchronizeProperties once
	// this has returned, and that sets them.
	MyRichTextBlock = SNew(SRichTextBlock)
						  .TextStyle(bOverrideDefaultStyle ? &DefaultTextStyleOverride : &DefaultTextStyle)
						  .Marshaller(Marshaller);
	return MyRichTextBlock.ToSharedRef();
}

void URichTextBlock::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	if (MyRichTextBlock.IsValid())
	{
		MyRichTextBlock->SetText(Text);
		MyRichTextBlock->SetWrapTextAt(WrapTextAt);
		MyRichTextBlock->SetAutoWrapText(AutoWrapText);
	}
}

void URichTextBlock::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	// Gives up the block's strong reference to the Slate widget. StyleInstance and
	// InstanceDecorators stay and are used again by the next build.
	MyRichTextBlock.Reset();
}
