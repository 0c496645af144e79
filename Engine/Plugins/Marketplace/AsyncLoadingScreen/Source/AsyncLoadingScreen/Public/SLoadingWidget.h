// The base of the loading-screen plug-in's loading widgets.
//
// Models the AsyncLoadingScreen plug-in's loading widget: the loading icon
// and the loading text built from the widget settings. Leaves out throbbers,
// image sequences and the horizontal layout.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateBrush.h"
#include "Widgets/SCompoundWidget.h"

struct FLoadingWidgetSettings;

/**
 * The base of the plug-in's loading widgets: builds the loading icon and the
 * loading text from the settings; each layout places the two.
 */
class ASYNCLOADINGSCREEN_API SLoadingWidget : public SCompoundWidget
{
public:
	const TSharedPtr<SWidget>& GetLoadingIcon() const { return LoadingIcon; }
	const TSharedPtr<SWidget>& GetLoadingText() const { return LoadingText; }

protected:
	/** The icon: the settings' image in its colour. The brush is copied into the widget. */
	void ConstructLoadingIcon(const FLoadingWidgetSettings& Settings);

	/** The text in its font and colour; collapsed when empty, else drawn but never hit. */
	void ConstructLoadingText(const FLoadingWidgetSettings& Settings);

	TSharedPtr<SWidget> LoadingIcon;
	TSharedPtr<SWidget> LoadingText;

private:
	/** The icon's image, owned here because the image widget only points at it. */
	TUniquePtr<FSlateBrush> LoadingIconBrush;
};
