/*
 * Registers the widget style base and the text block style for reflection, and gives the latter
 * its type name, shared default and equality. The properties listed here and the fields compared
 * in operator== are the same nine, so a new field belongs in both places.
 */
#include "Styling/SlateTypes.h"

IMPLEMENT_USTRUCT(FSlateWidgetStyle, "/Script/SlateCore")
{
	Builder.StructFlags(STRUCT_RequiredAPI);
}

IMPLEMENT_USTRUCT(FTextBlockStyle, "/Script/SlateCore")
{
	Builder.StructFlags(STRUCT_RequiredAPI);
	Builder.Property(TEXT("Font"), &FTextBlockStyle::Font, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ColorAndOpacity"), &FTextBlockStyle::ColorAndOpacity, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ShadowOffset"), &FTextBlockStyle::ShadowOffset, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ShadowColorAndOpacity"), &FTextBlockStyle::ShadowColorAndOpacity,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SelectedBackgroundColor"), &FTextBlockStyle::SelectedBackgroundColor,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("HighlightColor"), &FTextBlockStyle::HighlightColor, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("HighlightShape"), &FTextBlockStyle::HighlightShape, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("StrikeBrush"), &FTextBlockStyle::StrikeBrush, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("UnderlineBrush"), &FTextBlockStyle::UnderlineBrush, CPF_Edit | CPF_BlueprintVisible);
}

// FSlateStyleSet compares type names when it looks up a style, so this text must stay distinct
// from that of other style types.
const FName FTextBlockStyle::TypeName(TEXT("FTextBlockStyle"));

const FTextBlockStyle& FTextBlockStyle::GetDefault()
{
	// Built on the first call and shared by all callers afterwards.
	static const FTextBlockStyle Default;
	return Default;
}

bool FTextBlockStyle::operator==(const FTextBlockStyle& Other) const
{
	// Stops at the first field that differs; a single mismatch makes the styles unequal.
	return Font == Other.Font && ColorAndOpacity == Other.ColorAndOpacity && ShadowOffset == Other.ShadowOffset &&
		   ShadowColorAndOpacity == Other.ShadowColorAndOpacity &&
		   SelectedBackgroundColor == Other.SelectedBackgroundColor && HighlightColor == Other.HighlightColor &&
		   HighlightShape == Other.HighlightShape && StrikeBrush == Other.StrikeBrush &&
		   UnderlineBrush == Other.UnderlineBrush;
}
