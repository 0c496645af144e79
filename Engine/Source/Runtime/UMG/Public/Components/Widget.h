// UWidget: a widget object of UMG that builds and owns a Slate widget, as the
// engine's. TakeWidget builds the Slate widget on first use (RebuildWidget,
// then SynchronizeProperties and BuildNavigation) and hands out the same one
// until ReleaseSlateResources drops it; the object holds it only weakly, so
// a subclass keeps the strong reference it needs. Navigation is the widget's
// focus-navigation rules, made on first use by SetAllNavigationRules and
// written into the Slate widget's navigation metadata by BuildNavigation.
// Left out: widget trees, slots, designer support, tool tips and cursors.
#pragma once

#include "CoreMinimal.h"
#include "Components/Visual.h"
#include "Types/SlateEnums.h"

class SWidget;
class UWidgetNavigation;

UCLASS(Abstract, BlueprintType)
class UMG_API UWidget : public UVisual
{
	DECLARE_UCLASS(UWidget, UVisual)
public:
	/**
	 * Gives every direction of the widget's navigation the rule Rule and the
	 * widget name WidgetToFocus (for Explicit), making the navigation object
	 * when there is none, then builds the navigation into the Slate widget.
	 */
	UFUNCTION(BlueprintCallable)
	void SetAllNavigationRules(EUINavigationRule Rule, FName WidgetToFocus);

	/** The Slate widget, built now when there is none. */
	TSharedRef<SWidget> TakeWidget();
	/** The Slate widget when it exists, else null. */
	TSharedPtr<SWidget> GetCachedWidget() const { return MyWidget.Pin(); }

	/** Hands the object's properties to its Slate widget. */
	virtual void SynchronizeProperties() {}

	/** Lays the Slate widget out now (text layouts flow), at its last layout scale. */
	void ForceLayoutPrepass();

	/** Writes Navigation into the Slate widget's navigation metadata; nothing without both. */
	void BuildNavigation();

	void ReleaseSlateResources(bool bReleaseChildren) override;

	/** The focus-navigation rules, one per direction; null until made. */
	UPROPERTY(Instanced, EditAnywhere, BlueprintReadOnly)
	UWidgetNavigation* Navigation = nullptr;

protected:
	/** Builds the Slate widget; the base gives the null widget. */
	virtual TSharedRef<SWidget> RebuildWidget();

	/** The Slate widget, held weakly. */
	TWeakPtr<SWidget> MyWidget;
};
