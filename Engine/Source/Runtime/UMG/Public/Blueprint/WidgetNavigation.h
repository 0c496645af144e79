// UWidgetNavigation: a UMG widget's focus-navigation rules, one
// FWidgetNavigationData per direction, as the engine's. UpdateMetaData
// writes them into the Slate widget's FNavigationMetaData: Explicit goes to
// the given widget's Slate widget (by its reference; the name is kept for
// widget trees to resolve), Custom and CustomBoundary ask the custom
// delegate for a widget.
// Left out: resolving names through a widget tree (there is none here).
#pragma once

#include "CoreMinimal.h"
#include "Input/NavigationTypes.h"
#include "Types/SlateEnums.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/WeakObjectPtrTemplates.h"

class FNavigationMetaData;
class UWidget;

/** Chooses the widget focus goes to in a direction (for the Custom rules). */
DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(UWidget*, FCustomWidgetNavigationDelegate, EUINavigation, Navigation);

/** The rule of one direction. */
USTRUCT(BlueprintType)
struct UMG_API FWidgetNavigationData
{
	DECLARE_USTRUCT(FWidgetNavigationData)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	EUINavigationRule Rule = EUINavigationRule::Escape;

	/** For Explicit: the name of the widget to focus. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FName WidgetToFocus;

	/** For Explicit: the widget to focus. */
	UPROPERTY()
	TWeakObjectPtr<UWidget> Widget;

	/** For Custom and CustomBoundary. */
	UPROPERTY(EditAnywhere)
	FCustomWidgetNavigationDelegate CustomDelegate;
};

UCLASS()
class UMG_API UWidgetNavigation : public UObject
{
	DECLARE_UCLASS(UWidgetNavigation, UObject)
public:
	/** The data of a direction; Up for an invalid direction. */
	FWidgetNavigationData& GetNavigationData(EUINavigation Navigation);
	EUINavigationRule GetNavigationRule(EUINavigation Navigation);

	/** Every direction gets Rule and WidgetToFocus; widget references are dropped. */
	void SetAllRules(EUINavigationRule Rule, FName WidgetToFocus);

	/** Writes the six rules into MetaData. */
	void UpdateMetaData(const TSharedRef<FNavigationMetaData>& MetaData);

	/** Every direction escapes (the rules change nothing). */
	bool IsDefault() const;

	UPROPERTY(EditAnywhere)
	FWidgetNavigationData Up;

	UPROPERTY(EditAnywhere)
	FWidgetNavigationData Down;

	UPROPERTY(EditAnywhere)
	FWidgetNavigationData Left;

	UPROPERTY(EditAnywhere)
	FWidgetNavigationData Right;

	UPROPERTY(EditAnywhere)
	FWidgetNavigationData Next;

	UPROPERTY(EditAnywhere)
	FWidgetNavigationData Previous;

private:
	static void UpdateMetaDataEntry(FNavigationMetaData& MetaData, const FWidgetNavigationData& NavData,
									EUINavigation Navigation);
};
