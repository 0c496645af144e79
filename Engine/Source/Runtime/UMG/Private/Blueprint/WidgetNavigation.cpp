/*
 * Keeps one focus rule for each of six directions and translates them into the metadata that Slate
 * consults when focus moves. Editing the stored rules does not alter a Slate widget by itself: the
 * change arrives when UpdateMetaData runs, which UWidget::BuildNavigation calls for a widget that
 * has been built. Entries are written in place, so the same metadata object can be updated again
 * after the rules change.
 */
#include "Blueprint/WidgetNavigation.h"

#include "Components/Widget.h"
#include "Types/NavigationMetaData.h"
#include "Widgets/SWidget.h"

IMPLEMENT_USTRUCT(FWidgetNavigationData, "/Script/UMG")
{
	Builder.StructFlags(STRUCT_RequiredAPI);
	Builder.Property(TEXT("Rule"), &FWidgetNavigationData::Rule, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("WidgetToFocus"), &FWidgetNavigationData::WidgetToFocus, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Widget"), &FWidgetNavigationData::Widget);
	Builder.Property(TEXT("CustomDelegate"), &FWidgetNavigationData::CustomDelegate, CPF_Edit);
}

IMPLEMENT_UCLASS(UWidgetNavigation, "/Script/UMG")
{
	Builder.Property(TEXT("Up"), &UWidgetNavigation::Up, CPF_Edit);
	Builder.Property(TEXT("Down"), &UWidgetNavigation::Down, CPF_Edit);
	Builder.Property(TEXT("Left"), &UWidgetNavigation::Left, CPF_Edit);
	Builder.Property(TEXT("Right"), &UWidgetNavigation::Right, CPF_Edit);
	Builder.Property(TEXT("Next"), &UWidgetNavigation::Next, CPF_Edit);
	Builder.Property(TEXT("Previous"), &UWidgetNavigation::Previous, CPF_Edit);
}

FWidgetNavigationData& UWidgetNavigation::GetNavigationData(EUINavigation Navigation)
{
	switch (Navigation)
	{
		case EUINavigation::Down:
			return Down;
		case EUINavigation::Left:
			return Left;
		case EUINavigation::Right:
			return Right;
		case EUINavigation::Next:
			return Next;
		case EUINavigation::Previous:
			return Previous;
		default:
			return Up;
	}
}

EUINavigationRule UWidgetNavigation::GetNavigationRule(EUINavigation Navigation)
{
	return GetNavigationData(Navigation).Rule;
}

void UWidgetNavigation::SetAllRules(EUINavigationRule Rule, FName WidgetToFocus)
{
	for (FWidgetNavigationData* Data : {&Up, &Down, &Left, &Right, &Next, &Previous})
	{
		Data->Rule = Rule;
		Data->WidgetToFocus = WidgetToFocus;
		// A reference left from earlier would send an Explicit rule to the old widget, because
		// UpdateMetaDataEntry takes its target from Widget. CustomDelegate is kept, so choosing
		// Custom here uses whatever was bound before.
		Data->Widget = nullptr;
	}
}

bool UWidgetNavigation::IsDefault() const
{
	for (const FWidgetNavigationData* Data : {&Up, &Down, &Left, &Right, &Next, &Previous})
	{
		// Only Rule is compared, so a leftover WidgetToFocus or a bound delegate under Escape
		// still counts as default.
		if (Data->Rule != EUINavigationRule::Escape)
		{
			return false;
		}
	}
	return true;
}

void UWidgetNavigation::UpdateMetaData(const TSharedRef<FNavigationMetaData>& MetaData)
{
	UpdateMetaDataEntry(*MetaData, Up, EUINavigation::Up);
	UpdateMetaDataEntry(*MetaData, Down, EUINavigation::Down);
	UpdateMetaDataEntry(*MetaData, Left, EUINavigation::Left);
	UpdateMetaDataEntry(*MetaData, Right, EUINavigation::Right);
	UpdateMetaDataEntry(*MetaData, Next, EUINavigation::Next);
	UpdateMetaDataEntry(*MetaData, Previous, EUINavigation::Previous);
}

void UWidgetNavigation::UpdateMetaDataEntry(FNavigationMetaData& MetaData, const FWidgetNavigationData& NavData,
											EUINavigation Navigation)
{
	switch (NavData.Rule)
	{
		case EUINavigationRule::Escape:
			MetaData.SetNavigationEscape(Navigation);
			break;
		case EUINavigationRule::Stop:
			MetaData.SetNavigationStop(Navigation);
			break;
		case EUINavigationRule::Wrap:
			MetaData.SetNavigationWrap(Navigation);
			break;
		case EUINavigationRule::Explicit:
		{
			// The target's Slate widget is looked up now, not when focus moves, so a target that
			// gets a different one later needs another UpdateMetaData. A stale weak reference
			// gives null, and then only the name is passed on.
			UWidget* const Target = NavData.Widget.Get();
			MetaData.SetNavigationExplicit(Navigation, Target != nullptr ? Target->GetCachedWidget() : nullptr,
										   NavData.WidgetToFocus);
			break;
		}
		case EUINavigationRule::Custom:
		case EUINavigationRule::CustomBoundary:
		{
			// Asked when focus moves; the chosen UMG widget's Slate widget takes the focus.
			const FCustomWidgetNavigationDelegate CustomDelegate = NavData.CustomDelegate;
			// The lambda holds its own copy of the delegate because it can run long after this
			// call. Rebinding NavData.CustomDelegate has no effect until the metadata is written
			// again.
			MetaData.SetNavigationCustom(
				Navigation, NavData.Rule,
				FNavigationDelegate::CreateLambda(
					[CustomDelegate](EUINavigation Direction) -> TSharedPtr<SWidget>
					{
						// An unbound delegate and a null answer both give an empty pointer.
						// TakeWidget builds the chosen widget's Slate widget if it has none yet.
						UWidget* const Chosen = CustomDelegate.IsBound() ? CustomDelegate.Execute(Direction) : nullptr;
						return Chosen != nullptr ? TSharedPtr<SWidget>(Chosen->TakeWidget()) : TSharedPtr<SWidget>();
					}));
			break;
		}
		default:
			break;
	}
}
