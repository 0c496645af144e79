/*
 * Routes the Slomo cheat through a Blueprint-overridable event whose native body applies the
 * engine's time dilation.
 */
#include "Core/HV_CheatManagerBase.h"

#include "UObject/ScriptMacros.h"

IMPLEMENT_UCLASS(UHV_CheatManagerBase, "/Script/Wrenhollow")
{
	Builder.Function(TEXT("BPSlomo"), &UHV_CheatManagerBase::BPSlomo_Implementation, FUNC_BlueprintNativeEvent,
					 {TEXT("NewSlomo")});
}

void UHV_CheatManagerBase::BPSlomo(float NewSlomo)
{
	ProcessNativeEvent(this, TEXT("BPSlomo"), &UHV_CheatManagerBase::BPSlomo_Implementation, NewSlomo);
}

void UHV_CheatManagerBase::BPSlomo_Implementation(float NewSlomo)
{
	// The qualified call matters: a plain Slomo would re-enter this class's override and recurse
	// forever.
	UCheatManager::Slomo(NewSlomo);
}

void UHV_CheatManagerBase::Slomo(float NewTimeDilation)
{
	BPSlomo(NewTimeDilation);
}
