// What a widget answers to a navigation request: let the focus escape
// further in that direction, stop it here, or send it to a given widget.
//
// Models: FNavigationReply of the engine's SlateCore. Leaves out: wrapping at
// a boundary widget and custom replies (a widget's custom rule is resolved
// into an explicit reply before it is given).
#pragma once

#include "CoreMinimal.h"
#include "Types/SlateEnums.h"

class SWidget;

class SLATECORE_API FNavigationReply
{
public:
	static FNavigationReply Escape() { return FNavigationReply(EUINavigationRule::Escape, nullptr); }
	static FNavigationReply Stop() { return FNavigationReply(EUINavigationRule::Stop, nullptr); }
	static FNavigationReply Explicit(const TSharedPtr<SWidget>& InFocusRecipient)
	{
		return FNavigationReply(EUINavigationRule::Explicit, InFocusRecipient);
	}

	EUINavigationRule GetBoundaryRule() const { return BoundaryRule; }
	/** For Explicit: the widget to focus; null otherwise. */
	const TSharedPtr<SWidget>& GetFocusRecipient() const { return FocusRecipient; }

private:
	FNavigationReply(EUINavigationRule InBoundaryRule, const TSharedPtr<SWidget>& InFocusRecipient)
		: BoundaryRule(InBoundaryRule), FocusRecipient(InFocusRecipient)
	{
	}

	EUINavigationRule BoundaryRule;
	TSharedPtr<SWidget> FocusRecipient;
};
