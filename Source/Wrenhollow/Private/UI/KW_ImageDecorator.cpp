/*
 * Shows images registered at run time inside rich text. The UObject decorator owns the tag maps
 * and hands the text block a Slate decorator that points back to it weakly. For each parsed run,
 * Supports checks that the tag is registered, then CreateDecoratorWidget looks up the brush and
 * offset and builds the widget.
 */
#include "UI/KW_ImageDecorator.h"

#include "Misc/DefaultValueHelper.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Layout/SBox.h"

IMPLEMENT_UCLASS(UKW_ImageDecorator, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Function(TEXT("RegisterOverrideBrush"), &UKW_ImageDecorator::RegisterOverrideBrush, FUNC_BlueprintCallable,
					 {TEXT("Tag"), TEXT("Brush"), TEXT("Offset")});
	Builder.Function(TEXT("ClearOverrideBrushes"), &UKW_ImageDecorator::ClearOverrideBrushes, FUNC_BlueprintCallable);
	Builder.Property(TEXT("OverrideBrushesMap"), &UKW_ImageDecorator::OverrideBrushesMap);
	Builder.Property(TEXT("OverrideBrushOffsets"), &UKW_ImageDecorator::OverrideBrushOffsets);
}

void UKW_ImageDecorator::RegisterOverrideBrush(FName Tag, const FSlateBrush& Brush, const FVector2D& Offset)
{
	// Both maps are written together so that they keep the same set of tags.
	OverrideBrushesMap.Add(Tag, Brush);
	OverrideBrushOffsets.Add(Tag, Offset);
}

void UKW_ImageDecorator::ClearOverrideBrushes()
{
	OverrideBrushesMap.Empty();
	OverrideBrushOffsets.Empty();
}

TSharedPtr<ITextDecorator> UKW_ImageDecorator::CreateDecorator(URichTextBlock* InOwner)
{
	return MakeShared<FKW_RichInlineImageDecorator>(InOwner, this);
}

FKW_RichInlineImageDecorator::FKW_RichInlineImageDecorator(URichTextBlock* InOwner, UKW_ImageDecorator* InDecorator)
	: FRichTextDecorator(InOwner), Decorator(InDecorator)
{
}

bool FKW_RichInlineImageDecorator::Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const
{
	// The pointer is weak, so the Slate decorator does not keep the UObject alive and must check
	// for its loss on each call.
	const UKW_ImageDecorator* const ImageDecorator = Decorator.Get();
	if (ImageDecorator == nullptr || RunParseResult.Name != TEXT("img"))
	{
		return false;
	}
	// At this stage the metadata holds index ranges into Text, not strings.
	const FTextRange* const IdRange = RunParseResult.MetaData.Find(TEXT("id"));
	if (IdRange == nullptr)
	{
		return false;
	}
	// Clamping End to at least Begin keeps the length from going negative. In a text of 10
	// characters, the range 4 to 15 becomes 4 to 10, and 12 to 15 becomes empty.
	const int32 Begin = FMath::Clamp(IdRange->BeginIndex, 0, Text.Len());
	const int32 End = FMath::Clamp(IdRange->EndIndex, Begin, Text.Len());
	return ImageDecorator->OverrideBrushesMap.Contains(FName(*Text.Mid(Begin, End - Begin)));
}

namespace
{
/** The run's whole number under Key, or Fallback when it is missing or does not parse. */
int32 SizeFromRun(const FTextRunInfo& RunInfo, const TCHAR* Key, int32 Fallback)
{
	int32 Value = Fallback;
	const FString* Text = RunInfo.MetaData.Find(Key);
	// Value is used only after a successful parse, so a failed one cannot leak a partial result.
	return Text != nullptr && FDefaultValueHelper::ParseInt(*Text, Value) ? Value : Fallback;
}
} // namespace

TSharedPtr<SWidget> FKW_RichInlineImageDecorator::CreateDecoratorWidget(const FTextRunInfo& RunInfo,
																		const FTextBlockStyle& DefaultTextStyle) const
{
	const UKW_ImageDecorator* const ImageDecorator = Decorator.Get();
	const FString* IdText = RunInfo.MetaData.Find(TEXT("id"));
	if (ImageDecorator == nullptr || IdText == nullptr)
	{
		return nullptr;
	}
	const FName Id(**IdText);
	const FSlateBrush* const Brush = ImageDecorator->OverrideBrushesMap.Find(Id);
	const FVector2D* const Offset = ImageDecorator->OverrideBrushOffsets.Find(Id);
	// Each side falls back on its own, and a fractional brush size is truncated. A 32 by 24 brush
	// with only width 40 in the run gives 40 and 24, so the box is 80 by 48.
	const int32 Width =
		Brush != nullptr ? SizeFromRun(RunInfo, TEXT("width"), static_cast<int32>(Brush->ImageSize.X)) : 0;
	const int32 Height =
		Brush != nullptr ? SizeFromRun(RunInfo, TEXT("height"), static_cast<int32>(Brush->ImageSize.Y)) : 0;
	return SNew(SKW_RichInlineImage, Brush, DefaultTextStyle, FVector2D(2.0f * Width, 2.0f * Height),
				Offset != nullptr ? *Offset : FVector2D::ZeroVector);
}

void SKW_RichInlineImage::Construct(const FArguments& InArgs, const FSlateBrush* InBrush,
									const FTextBlockStyle& TextStyle, const FVector2D& Size, const FVector2D& Offset)
{
	if (InBrush == nullptr)
	{
		return;
	}
	// SImage keeps a pointer to its brush, so it is given this member, which lives as long as the
	// widget, and not the entry in the decorator's map.
	Brush = *InBrush;
	// A render transform applies after layout, so Offset moves the drawn image while the box keeps
	// its place in the text.
	ChildSlot[SNew(SBox).WidthOverride(Size.X).HeightOverride(
		Size.Y)[SNew(SImage).Image(&Brush).RenderTransform(FSlateRenderTransform(Offset))]];
}
