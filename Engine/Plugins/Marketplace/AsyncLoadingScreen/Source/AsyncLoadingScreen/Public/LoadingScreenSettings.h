// The settings the loading-screen plug-in builds its loading widgets from.
//
// Models the AsyncLoadingScreen plug-in's widget alignment and loading-widget
// settings as far as the vertical loading widget reads them. Leaves out the
// developer-settings class, backgrounds, tips, throbbers and image
// sequences: the loading icon here is one image.
#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "Templates/EnumAsByte.h"
#include "Types/SlateEnums.h"
#include "UObject/ObjectMacros.h"

/** Where a part of a loading widget sits in the widget's area. */
USTRUCT(BlueprintType)
struct ASYNCLOADINGSCREEN_API FWidgetAlignment
{
	DECLARE_USTRUCT(FWidgetAlignment)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Center;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Center;
};

/** A loading widget: its icon, its text and how the two are laid out. */
USTRUCT(BlueprintType)
struct ASYNCLOADINGSCREEN_API FLoadingWidgetSettings
{
	DECLARE_USTRUCT(FLoadingWidgetSettings)

	/** The image shown as the loading icon. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FSlateBrush LoadingIcon;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FLinearColor LoadingIconColor = FLinearColor::White;

	/** The text beside the icon; empty hides it. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FText LoadingText;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FSlateFontInfo LoadingTextFont;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FSlateColor LoadingTextColor = FSlateColor(FLinearColor::White);

	/** The text comes before the icon (above it in the vertical widget). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bLoadingTextTopPosition = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FWidgetAlignment TextAlignment;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FWidgetAlignment LoadingIconAlignment;

	/** Slate units between the icon and the text. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float Space = 1.0f;
};
