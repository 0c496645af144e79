// FWidgetStyle: the colours a parent hands down while painting: the
// colour-and-opacity tint every child multiplies into its draw colours, and
// the foreground colour (with its subdued form) that FSlateColor can use.
#pragma once

#include "CoreMinimal.h"

struct FSlateColor;

class SLATECORE_API FWidgetStyle
{
public:
	/** The fraction of the foreground's alpha the subdued foreground keeps. */
	static constexpr float SubdueAmount = 0.6f;

	FWidgetStyle() = default;

	/** Multiplies the tint by InTint. */
	FWidgetStyle& BlendColorAndOpacityTint(const FLinearColor& InTint)
	{
		ColorAndOpacityTint = ColorAndOpacityTint * InTint;
		return *this;
	}
	FWidgetStyle& SetColorAndOpacityTint(const FLinearColor& InTint)
	{
		ColorAndOpacityTint = InTint;
		return *this;
	}
	/** Sets the foreground; the subdued foreground becomes the same colour with its alpha times SubdueAmount. */
	FWidgetStyle& SetForegroundColor(const FLinearColor& InForeground)
	{
		ForegroundColor = InForeground;
		SubduedForeground = InForeground;
		SubduedForeground.A *= SubdueAmount;
		return *this;
	}
	/** The same with a styled colour, resolved against this style as it stands. */
	FWidgetStyle& SetForegroundColor(const FSlateColor& InForeground);

	const FLinearColor& GetColorAndOpacityTint() const { return ColorAndOpacityTint; }
	const FLinearColor& GetForegroundColor() const { return ForegroundColor; }
	const FLinearColor& GetSubduedForegroundColor() const { return SubduedForeground; }

private:
	FLinearColor ColorAndOpacityTint = FLinearColor::White;
	FLinearColor ForegroundColor = FLinearColor::White;
	FLinearColor SubduedForeground = FLinearColor(1.0f, 1.0f, 1.0f, SubdueAmount);
};
