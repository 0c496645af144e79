/*
 * Counts the requests for one music area as the sum of an ordinary counter and a door counter, and
 * broadcasts AreaUpdated after changing either. The door count also has a safe-location copy:
 * caching stores it, restoring brings it back, and suspend data is built from the copy, not from
 * the live value. Listeners receive the instance and the bIgnoreGrounded flag.
 */
#include "Music/HV_MusicAreaInstance.h"

#include "Music/HV_MusicAreaData.h"

IMPLEMENT_UCLASS(UHV_MusicAreaInstance, "/Script/Wrenhollow")
{
	using ThisClass = UHV_MusicAreaInstance;
	Builder.Function(TEXT("IncrementCounter"), &ThisClass::IncrementCounter, FUNC_BlueprintCallable,
					 {TEXT("bIgnoreGrounded"), TEXT("bDoorCounter")});
	Builder.Function(TEXT("DecrementCounter"), &ThisClass::DecrementCounter, FUNC_BlueprintCallable,
					 {TEXT("bIgnoreGrounded"), TEXT("bDoorCounter")});
	Builder.Function(TEXT("GetTotalCounters"), &ThisClass::GetTotalCounters,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Function(TEXT("CacheSafeLocationData"), &ThisClass::CacheSafeLocationData, FUNC_BlueprintCallable);
	Builder.Function(TEXT("RestoreSafeLocationData"), &ThisClass::RestoreSafeLocationData, FUNC_BlueprintCallable);
	Builder.Function(TEXT("ResetDoorCounters"), &ThisClass::ResetDoorCounters, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GenerateSuspendData"), &ThisClass::GenerateSuspendData, FUNC_BlueprintCallable);
	Builder.Function(TEXT("RestoreFromSuspendData"), &ThisClass::RestoreFromSuspendData, FUNC_BlueprintCallable,
					 {TEXT("SuspendData")});
	Builder.Property(TEXT("Data"), &ThisClass::Data, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Counter"), &ThisClass::Counter, CPF_Edit | CPF_EditConst);
	Builder.Property(TEXT("DoorCounters"), &ThisClass::DoorCounters, CPF_Edit | CPF_EditConst);
	Builder.Property(TEXT("SafeLocationDoorCounters"), &ThisClass::SafeLocationDoorCounters, CPF_Edit | CPF_EditConst);
	Builder.Property(TEXT("AreaUpdated"), &ThisClass::AreaUpdated, CPF_BlueprintAssignable);
}

namespace
{
/** One less, but never below 0. */
int32 Decremented(int32 Value)
{
	return Value <= 1 ? 0 : Value - 1;
}
} // namespace

void UHV_MusicAreaInstance::NotifyUpdated(bool bIgnoreGrounded)
{
	AreaUpdated.Broadcast(this, bIgnoreGrounded);
}

void UHV_MusicAreaInstance::IncrementCounter(bool bIgnoreGrounded, bool bDoorCounter)
{
	if (bDoorCounter)
	{
		// Set, not added: two door increments still leave 1, so one decrement clears it. Two
		// ordinary increments from 0 give 2 and need two decrements.
		DoorCounters = 1;
	}
	else
	{
		++Counter;
	}
	NotifyUpdated(bIgnoreGrounded);
}

void UHV_MusicAreaInstance::DecrementCounter(bool bIgnoreGrounded, bool bDoorCounter)
{
	// A reference, so the result is written back to the chosen field. A decrement at 0 stays at 0
	// but still notifies.
	int32& Chosen = bDoorCounter ? DoorCounters : Counter;
	Chosen = Decremented(Chosen);
	NotifyUpdated(bIgnoreGrounded);
}

int32 UHV_MusicAreaInstance::GetTotalCounters() const
{
	return Counter + DoorCounters;
}

void UHV_MusicAreaInstance::CacheSafeLocationData()
{
	// No broadcast, as the total doesn't change.
	SafeLocationDoorCounters = DoorCounters;
}

void UHV_MusicAreaInstance::RestoreSafeLocationData()
{
	// Counter is left alone. With Counter 2, DoorCounters 0 and a cached 1, the total goes from 2
	// to 3.
	DoorCounters = SafeLocationDoorCounters;
	NotifyUpdated(true);
}

void UHV_MusicAreaInstance::ResetDoorCounters()
{
	DoorCounters = 0;
	// The copy is cleared too, otherwise a later RestoreSafeLocationData would bring the old door
	// count back.
	SafeLocationDoorCounters = 0;
	NotifyUpdated(true);
}

FHV_MusicAreaInstance_SuspendData UHV_MusicAreaInstance::GenerateSuspendData()
{
	FHV_MusicAreaInstance_SuspendData SuspendData;
	SuspendData.Data = Data;
	SuspendData.Counter = 0;
	// Door changes made since the copy was last set aren't in the result.
	SuspendData.DoorCounters = SafeLocationDoorCounters;
	return SuspendData;
}

void UHV_MusicAreaInstance::RestoreFromSuspendData(FHV_MusicAreaInstance_SuspendData SuspendData)
{
	Data = SuspendData.Data;
	DoorCounters = SuspendData.DoorCounters;
	// Both door values are set alike, so a RestoreSafeLocationData right after this changes
	// nothing. The Counter in SuspendData isn't read.
	SafeLocationDoorCounters = SuspendData.DoorCounters;
	NotifyUpdated(true);
}
