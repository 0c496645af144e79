// FSlateColor: a colour that is either given outright or taken from the
// painting widget's foreground (full or subdued), resolved against a
// FWidgetStyle at paint time. Reflected in /Script/SlateCore.
// Left out: colours linked to a shared, changeable colour object.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class FWidgetStyle;

UENUM(BlueprintType)
namespace ESlateColorStylingMode
{
enum Type : uint8
{
	/** The colour the FSlateColor holds. */
	UseColor_Specified,
	/** The widget style's foreground colour. */
	UseColor_Foreground,
	/** The widget style's subdued foreground colour. */
	UseColor_Foreground_Subdued,
};
}

USTRUCT(BlueprintType)
struct SLATECORE_API FSlateColor
{
	DECLARE_USTRUCT(FSlateColor)

	/** White, specified. */
	FSlateColor() = default;
	FSlateColor(const FLinearColor& InColor) : SpecifiedColor(InColor) {}

	static FSlateColor UseForeground() { return FSlateColor(ESlateColorStylingMode::UseColor_Foreground); }
	static FSlateColor UseSubduedForeground()
	{
		return FSlateColor(ESlateColorStylingMode::UseColor_Foreground_Subdued);
	}

	/** The colour to draw with, given the painting widget's style. */
	const FLinearColor& GetColor(const FWidgetStyle& InWidgetStyle) const;
	/** The held colour, whatever the rule. */
	const FLinearColor& GetSpecifiedColor() const { return SpecifiedColor; }
	bool IsColorSpecified() const { return ColorUseRule == ESlateColorStylingMode::UseColor_Specified; }

	bool operator==(const FSlateColor& Other) const
	{
		return ColorUseRule == Other.ColorUseRule && SpecifiedColor == Other.SpecifiedColor;
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FLinearColor SpecifiedColor = FLinearColor::White;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TEnumAsByte<ESlateColorStylingMode::Type> ColorUseRule = ESlateColorStylingMode::UseColor_Specified;

private:
	explicit FSlateColor(ESlateColorStylingMode::Type InRule) : ColorUseRule(InRule) {}
};
