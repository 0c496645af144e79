/*
 * Registers the slate colour and its styling modes for reflection, and resolves a colour against a
 * widget style at the time of use.
 */
#include "Styling/SlateColor.h"

#include "Styling/WidgetStyle.h"

IMPLEMENT_UENUM_NAMESPACED(ESlateColorStylingMode, "/Script/SlateCore")
{
	Builder.Entry(TEXT("UseColor_Specified"), ESlateColorStylingMode::UseColor_Specified)
		.Entry(TEXT("UseColor_Foreground"), ESlateColorStylingMode::UseColor_Foreground)
		.Entry(TEXT("UseColor_Foreground_Subdued"), ESlateColorStylingMode::UseColor_Foreground_Subdued);
}

IMPLEMENT_USTRUCT(FSlateColor, "/Script/SlateCore")
{
	Builder.StructFlags(STRUCT_RequiredAPI);
	Builder.Property(TEXT("SpecifiedColor"), &FSlateColor::SpecifiedColor, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ColorUseRule"), &FSlateColor::ColorUseRule, CPF_Edit | CPF_BlueprintVisible);
}

// The result is a reference, either to this object's own SpecifiedColor or to what the widget
// style returns, so copy it if it must outlive them.
const FLinearColor& FSlateColor::GetColor(const FWidgetStyle& InWidgetStyle) const
{
	switch (ColorUseRule)
	{
		case ESlateColorStylingMode::UseColor_Foreground:
			return InWidgetStyle.GetForegroundColor();
		case ESlateColorStylingMode::UseColor_Foreground_Subdued:
			return InWidgetStyle.GetSubduedForegroundColor();
		// Any rule other than the two foreground ones uses the specified colour.
		default:
			return SpecifiedColor;
	}
}
