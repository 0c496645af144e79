// FNavigationMetaData: the focus-navigation rules of a widget, one per
// direction (Left, Right, Up, Down, Next, Previous), attached to the widget
// as metadata: what happens when focus leaves the widget that way (escape,
// stop, wrap, an explicit widget, or a function that chooses one).
#pragma once

#include "CoreMinimal.h"
#include "Input/NavigationTypes.h"
#include "Types/ISlateMetaData.h"
#include "Types/SlateEnums.h"

class SWidget;

/** Chooses the widget focus goes to in a direction. */
DECLARE_DELEGATE_RetVal_OneParam(TSharedPtr<SWidget>, FNavigationDelegate, EUINavigation);

class SLATECORE_API FNavigationMetaData : public ISlateMetaData
{
	SLATE_METADATA_TYPE(FNavigationMetaData, ISlateMetaData)

	struct FNavigationRule
	{
		EUINavigationRule BoundaryRule = EUINavigationRule::Escape;
		/** For Explicit: the name of the widget to focus, as the rule named it. */
		FName FocusRecipientName;
		/** For Explicit: the widget to focus. */
		TWeakPtr<SWidget> FocusRecipient;
		/** For Custom and CustomBoundary: chooses the widget. */
		FNavigationDelegate FocusDelegate;
	};

	/** Every direction escapes. */
	FNavigationMetaData() = default;

	/** The rule of a direction; an invalid direction has the rule Invalid. */
	const FNavigationRule& GetRule(EUINavigation Navigation) const;
	EUINavigationRule GetBoundaryRule(EUINavigation Navigation) const { return GetRule(Navigation).BoundaryRule; }
	const TWeakPtr<SWidget>& GetFocusRecipient(EUINavigation Navigation) const
	{
		return GetRule(Navigation).FocusRecipient;
	}
	const FNavigationDelegate& GetFocusDelegate(EUINavigation Navigation) const
	{
		return GetRule(Navigation).FocusDelegate;
	}

	void SetNavigationEscape(EUINavigation Navigation) { SetRule(Navigation, EUINavigationRule::Escape); }
	void SetNavigationStop(EUINavigation Navigation) { SetRule(Navigation, EUINavigationRule::Stop); }
	void SetNavigationWrap(EUINavigation Navigation) { SetRule(Navigation, EUINavigationRule::Wrap); }
	/** Explicit: focus goes to InFocusRecipient (named InFocusRecipientName). */
	void SetNavigationExplicit(EUINavigation Navigation, const TSharedPtr<SWidget>& InFocusRecipient,
							   FName InFocusRecipientName = NAME_None);
	/** Custom or CustomBoundary: InFocusDelegate chooses. */
	void SetNavigationCustom(EUINavigation Navigation, EUINavigationRule InBoundaryRule,
							 const FNavigationDelegate& InFocusDelegate);

private:
	void SetRule(EUINavigation Navigation, EUINavigationRule InBoundaryRule);

	FNavigationRule Rules[static_cast<int32>(EUINavigation::Num)];
};
