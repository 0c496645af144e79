// FTextBlockStyle: how a run of text is drawn: its font, colour, drop
// shadow, selection and highlight colours and the brushes of highlight,
// strike-through and underline. Reflected in /Script/SlateCore.
// Left out: the engine's other widget styles (buttons, check boxes, ...).
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "Styling/SlateWidgetStyle.h"

USTRUCT(BlueprintType)
struct SLATECORE_API FTextBlockStyle : public FSlateWidgetStyle
{
	DECLARE_USTRUCT(FTextBlockStyle, FSlateWidgetStyle)

	static const FName TypeName;
	const FName GetTypeName() const override { return TypeName; }

	/** The style of default-constructed members (the default font, white, no shadow). */
	static const FTextBlockStyle& GetDefault();

	bool operator==(const FTextBlockStyle& Other) const;

	FTextBlockStyle& SetFont(const FSlateFontInfo& InFont)
	{
		Font = InFont;
		return *this;
	}
	FTextBlockStyle& SetFontSize(int32 InSize)
	{
		Font.Size = InSize;
		return *this;
	}
	FTextBlockStyle& SetTypefaceFontName(const FName& InTypefaceName)
	{
		Font.TypefaceFontName = InTypefaceName;
		return *this;
	}
	FTextBlockStyle& SetColorAndOpacity(const FSlateColor& InColorAndOpacity)
	{
		ColorAndOpacity = InColorAndOpacity;
		return *this;
	}
	FTextBlockStyle& SetShadowOffset(const FVector2D& InShadowOffset)
	{
		ShadowOffset = InShadowOffset;
		return *this;
	}
	FTextBlockStyle& SetShadowColorAndOpacity(const FLinearColor& InShadowColorAndOpacity)
	{
		ShadowColorAndOpacity = InShadowColorAndOpacity;
		return *this;
	}
	FTextBlockStyle& SetSelectedBackgroundColor(const FSlateColor& InSelectedBackgroundColor)
	{
		SelectedBackgroundColor = InSelectedBackgroundColor;
		return *this;
	}
	FTextBlockStyle& SetHighlightColor(const FLinearColor& InHighlightColor)
	{
		HighlightColor = InHighlightColor;
		return *this;
	}
	FTextBlockStyle& SetHighlightShape(const FSlateBrush& InHighlightShape)
	{
		HighlightShape = InHighlightShape;
		return *this;
	}
	FTextBlockStyle& SetStrikeBrush(const FSlateBrush& InStrikeBrush)
	{
		StrikeBrush = InStrikeBrush;
		return *this;
	}
	FTextBlockStyle& SetUnderlineBrush(const FSlateBrush& InUnderlineBrush)
	{
		UnderlineBrush = InUnderlineBrush;
		return *this;
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FSlateFontInfo Font;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FSlateColor ColorAndOpacity;

	/** Offset of the drop shadow in Slate units; zero draws none. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector2D ShadowOffset = FVector2D::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FLinearColor ShadowColorAndOpacity = FLinearColor::Black;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FSlateColor SelectedBackgroundColor;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FLinearColor HighlightColor = FLinearColor::White;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FSlateBrush HighlightShape;

	/** Drawn through struck-through text; a brush without a resource draws none. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FSlateBrush StrikeBrush;

	/** Drawn under underlined text; a brush without a resource draws none. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FSlateBrush UnderlineBrush;
};
