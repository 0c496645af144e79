/*
 * Lays out the loading widget by building the icon and text through the base class, then adding
 * them and a spacer to one overlay. Slot order decides what is drawn on top, not where a part
 * sits.
 */
#include "SVerticalLoadingWidget.h"

#include "LoadingScreenSettings.h"
#include "Widgets/Layout/SSpacer.h"
#include "Widgets/SOverlay.h"

namespace
{
void AddAligned(SOverlay& Root, const FWidgetAlignment& Alignment, const TSharedPtr<SWidget>& Widget)
{
	Root.AddSlot().HAlign(Alignment.HorizontalAlignment).VAlign(Alignment.VerticalAlignment)[Widget.ToSharedRef()];
}
} // namespace

void SVerticalLoadingWidget::Construct(const FArguments& InArgs, const FLoadingWidgetSettings& Settings)
{
	// A render transform moves only what is drawn; layout still uses the unshifted area.
	const TSharedRef<SOverlay> Root =
		SNew(SOverlay).RenderTransform(FSlateRenderTransform(FVector2D(LayoutOffset, LayoutOffset)));
	// Both parts must be built before AddAligned, whose ToSharedRef needs a non-null pointer.
	ConstructLoadingIcon(Settings);
	ConstructLoadingText(Settings);
	const TSharedRef<SWidget> Spacer = SNew(SSpacer).Size(FVector2D(0.0f, Settings.Space));
	if (Settings.bLoadingTextTopPosition)
	{
		AddAligned(*Root, Settings.TextAlignment, LoadingText);
		Root->AddSlot()[Spacer];
		AddAligned(*Root, Settings.LoadingIconAlignment, LoadingIcon);
	}
	else
	{
		AddAligned(*Root, Settings.LoadingIconAlignment, LoadingIcon);
		Root->AddSlot()[Spacer];
		AddAligned(*Root, Settings.TextAlignment, LoadingText);
	}
	ChildSlot[Root];
}
