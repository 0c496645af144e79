/*
 * Keeps one focus rule per navigation direction in Rules. Each setter replaces the whole entry, so
 * a recipient or delegate from an earlier call does not survive a later one. Values outside the
 * directions are ignored on write and read back as an Invalid rule.
 */
#include "Types/NavigationMetaData.h"

#include "Widgets/SWidget.h"

namespace
{
bool IsDirection(EUINavigation Navigation)
{
	// Num itself is rejected too, which keeps the value usable as an index into Rules.
	return static_cast<uint8>(Navigation) < static_cast<uint8>(EUINavigation::Num);
}
} // namespace

const FNavigationMetaData::FNavigationRule& FNavigationMetaData::GetRule(EUINavigation Navigation) const
{
	// Static because callers receive a reference that must outlive this call.
	static const FNavigationRule NoRule{EUINavigationRule::Invalid, NAME_None, nullptr, FNavigationDelegate()};
	return IsDirection(Navigation) ? Rules[static_cast<int32>(Navigation)] : NoRule;
}

void FNavigationMetaData::SetRule(EUINavigation Navigation, EUINavigationRule InBoundaryRule)
{
	if (IsDirection(Navigation))
	{
		Rules[static_cast<int32>(Navigation)] =
			FNavigationRule{InBoundaryRule, NAME_None, nullptr, FNavigationDelegate()};
	}
}

void FNavigationMetaData::SetNavigationExplicit(EUINavigation Navigation, const TSharedPtr<SWidget>& InFocusRecipient,
												FName InFocusRecipientName)
{
	if (IsDirection(Navigation))
	{
		Rules[static_cast<int32>(Navigation)] =
			FNavigationRule{EUINavigationRule::Explicit, InFocusRecipientName, InFocusRecipient, FNavigationDelegate()};
	}
}

void FNavigationMetaData::SetNavigationCustom(EUINavigation Navigation, EUINavigationRule InBoundaryRule,
											  const FNavigationDelegate& InFocusDelegate)
{
	if (IsDirection(Navigation))
	{
		Rules[static_cast<int32>(Navigation)] = FNavigationRule{InBoundaryRule, NAME_None, nullptr, InFocusDelegate};
	}
}
