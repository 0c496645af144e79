/*
 * Turns a parsed markup run into a Slate run while appending the characters it stands for to the
 * model text. Create first offers the run to CreateDecoratorWidget and falls back to
 * CreateDecoratorText, so subclasses override whichever they need. Both read the owner's current
 * default style.
 */
#include "Components/RichTextBlockDecorator.h"

#include "Components/RichTextBlock.h"
#include "Fonts/FontMeasure.h"
#include "Framework/Text/SlateTextRun.h"
#include "Framework/Text/SlateWidgetRun.h"
#include "Rendering/SlateRenderer.h"

IMPLEMENT_UCLASS(URichTextBlockDecorator, "/Script/UMG")
{
	// URichTextBlock skips abstract classes when it makes its decorators, so a concrete subclass
	// has to be listed.
	Builder.ClassFlags(CLASS_Abstract);
}

void FRichTextDecorator::CreateDecoratorText(const FTextRunInfo& RunInfo, FTextBlockStyle& InOutTextStyle,
											 FString& InOutString) const
{
	InOutString += RunInfo.Content.ToString();
}

TSharedRef<ISlateRun> FRichTextDecorator::Create(const TSharedRef<FTextLayout>& TextLayout,
												 const FTextRunParseResults& RunParseResult,
												 const FString& OriginalText, const TSharedRef<FString>& InOutModelText,
												 const ISlateStyle* Style)
{
	FTextRange ModelRange;
	// The range must cover exactly what this run appends, so its start is taken before anything is
	// added. With 5 characters present, a widget run covers 5 to 6 and the text "abc" covers 5 to
	// 8.
	ModelRange.BeginIndex = InOutModelText->Len();
	FTextRunInfo RunInfo(RunParseResult.Name, FText::FromString(OriginalText.Mid(RunParseResult.ContentRange.BeginIndex,
																				 RunParseResult.ContentRange.Len())));
	for (const auto& Pair : RunParseResult.MetaData)
	{
		RunInfo.MetaData.Add(Pair.Key, OriginalText.Mid(Pair.Value.BeginIndex, Pair.Value.Len()));
	}

	const FTextBlockStyle& TextStyle = Owner->GetCurrentDefaultTextStyle();
	if (const TSharedPtr<SWidget> DecoratorWidget = CreateDecoratorWidget(RunInfo, TextStyle))
	{
		// The widget stands for one zero-width space of the line's text.
		InOutModelText->AppendChar(TCHAR(0x200B));
		ModelRange.EndIndex = InOutModelText->Len();
		const TSharedRef<FSlateFontMeasure>& FontMeasure = FSlateRenderer::Get().GetFontMeasureService();
		// Only a negative shadow offset shifts the baseline: a measured -5 with an offset of -2
		// gives -3, while an offset of 2 leaves -5.
		const int16 WidgetBaseline =
			static_cast<int16>(FontMeasure->GetBaseline(TextStyle.Font) - FMath::Min(0.0f, TextStyle.ShadowOffset.Y));
		return FSlateWidgetRun::Create(TextLayout, RunInfo, InOutModelText,
									   FWidgetRunInfo(DecoratorWidget.ToSharedRef(), WidgetBaseline), ModelRange);
	}

	// A copy, so that CreateDecoratorText can restyle this run without changing the owner's
	// default style.
	FTextBlockStyle RunStyle = TextStyle;
	CreateDecoratorText(RunInfo, RunStyle, *InOutModelText);
	ModelRange.EndIndex = InOutModelText->Len();
	return FSlateTextRun::Create(RunInfo, InOutModelText, RunStyle, ModelRange);
}
