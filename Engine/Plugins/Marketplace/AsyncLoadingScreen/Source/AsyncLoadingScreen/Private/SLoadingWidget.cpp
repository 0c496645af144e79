/*
 * Builds the icon and text widgets from the settings and keeps them in members for a derived
 * layout to place.
 */
#include "SLoadingWidget.h"

#include "LoadingScreenSettings.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Text/STextBlock.h"

void SLoadingWidget::ConstructLoadingIcon(const FLoadingWidgetSettings& Settings)
{
	// The brush must exist before the image takes its raw pointer, and must outlive that image.
	LoadingIconBrush = MakeUnique<FSlateBrush>(Settings.LoadingIcon);
	LoadingIcon = SNew(SImage).Image(LoadingIconBrush.Get()).ColorAndOpacity(Settings.LoadingIconColor);
}

void SLoadingWidget::ConstructLoadingText(const FLoadingWidgetSettings& Settings)
{
	// Collapsed takes the text out of layout as well as drawing.
	const EVisibility Visibility =
		Settings.LoadingText.IsEmpty() ? EVisibility::Collapsed : EVisibility::SelfHitTestInvisible;
	LoadingText = SNew(STextBlock)
					  .Text(Settings.LoadingText)
					  .Font(Settings.LoadingTextFont)
					  .ColorAndOpacity(Settings.LoadingTextColor)
					  .Visibility(Visibility);
}
