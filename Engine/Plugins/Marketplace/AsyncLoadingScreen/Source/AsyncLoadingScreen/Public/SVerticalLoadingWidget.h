// The loading-screen plug-in's vertical loading widget, with the studio's
// layout change: an overlay shifted by (12, 12) in place of a vertical box.
#pragma once

#include "CoreMinimal.h"
#include "SLoadingWidget.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

struct FLoadingWidgetSettings;

/**
 * The loading widget with its text and icon one above the other. The studio
 * lays the parts out on an overlay shifted by (12, 12) in place of a vertical
 * box: text, a spacer of the settings' Space and the icon (the icon first
 * when the text is not on top) share one area, each placed by its own
 * alignment, later ones drawn above earlier ones.
 */
class ASYNCLOADINGSCREEN_API SVerticalLoadingWidget : public SLoadingWidget
{
public:
	/** How far the whole widget is drawn from its place, in Slate units. */
	static constexpr float LayoutOffset = 12.0f;

	SLATE_BEGIN_ARGS(SVerticalLoadingWidget) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const FLoadingWidgetSettings& Settings);
};
