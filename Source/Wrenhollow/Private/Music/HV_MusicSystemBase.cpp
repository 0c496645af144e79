/*
 * Keeps one counter object per music area and runs save, restore and reset over all of them.
 * Callers reach the system through the game mode and ask for an area's instance by its data asset;
 * it is made on the first request and reused afterwards. Order matters for safe locations:
 * UpdateSafeZoneOnAllInstances records the live door counts, and RestoreSafeZoneOnAllInstances and
 * GetSafeLocationSuspendState work from the recorded ones. Music holds are handed on to Blueprint
 * events.
 */
#include "Music/HV_MusicSystemBase.h"

#include "Core/HV_GameModeCore.h"
#include "Kismet/GameplayStatics.h"
#include "Music/HV_MusicAreaData.h"
#include "Music/HV_MusicAreaInstance.h"
#include "Sound/SoundCue.h"

IMPLEMENT_UCLASS(AHV_MusicSystemBase, "/Script/Wrenhollow")
{
	using ThisClass = AHV_MusicSystemBase;
	// Abstract, so only a subclass can be spawned; the two hold events get their behaviour there.
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Function(TEXT("GetMusicSystemFromGM"), &ThisClass::GetMusicSystemFromGM, FUNC_BlueprintCallable,
					 {TEXT("WorldContext")});
	Builder.Function(TEXT("GetMusicAreaInstanceFromData"), &ThisClass::GetMusicAreaInstanceFromData,
					 FUNC_BlueprintCallable, {TEXT("WorldContext"), TEXT("Data")});
	Builder.Function(TEXT("GetMusicAreaObjectFromData"), &ThisClass::GetMusicAreaObjectFromData, FUNC_BlueprintCallable,
					 {TEXT("Data")});
	Builder.Function(TEXT("GetSafeLocationSuspendState"), &ThisClass::GetSafeLocationSuspendState,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("RestoreSuspendState"), &ThisClass::RestoreSuspendState, FUNC_BlueprintCallable,
					 {TEXT("SuspendData")});
	Builder.Function(TEXT("UpdateSafeZoneOnAllInstances"), &ThisClass::UpdateSafeZoneOnAllInstances,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("RestoreSafeZoneOnAllInstances"), &ThisClass::RestoreSafeZoneOnAllInstances,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("ResetDoorCountersOnAllInstances"), &ThisClass::ResetDoorCountersOnAllInstances,
					 FUNC_BlueprintCallable);
	constexpr EFunctionFlags HoldEvent = FUNC_BlueprintImplementableEvent | FUNC_BlueprintCallable;
	// Name and signature must agree with the ProcessImplementableEvent call in ApplyMusicHold,
	// which finds the event by its name string. The same goes for RemoveMusicHold.
	Builder.Event<void(bool, const TSet<USoundCue*>&)>(TEXT("ApplyMusicHold"), HoldEvent,
													   {TEXT("bSkipGroundedCheck"), TEXT("IgnoreCues")});
	Builder.Event<void(bool, const TSet<USoundCue*>&)>(TEXT("RemoveMusicHold"), HoldEvent,
													   {TEXT("bSkipGroundedCheck"), TEXT("IgnoreCues")});
	// The map finds an instance by its data asset, the array is what the whole-system operations
	// walk. GetMusicAreaObjectFromData adds to both, and they must stay in step.
	Builder.Property(TEXT("MusicAreaInstances"), &ThisClass::MusicAreaInstances, CPF_BlueprintVisible);
	Builder.Property(TEXT("AllMusicAreaInstances"), &ThisClass::AllMusicAreaInstances, CPF_BlueprintVisible);
	Builder.Property(TEXT("CurrentHoldStacks"), &ThisClass::CurrentHoldStacks, CPF_BlueprintVisible);
	Builder.Property(TEXT("CurrentPlayingTrack"), &ThisClass::CurrentPlayingTrack, CPF_BlueprintVisible);
	Builder.Property(TEXT("DesiredTrackToPlay"), &ThisClass::DesiredTrackToPlay, CPF_BlueprintVisible);
	Builder.Property(TEXT("CurrentTrackOverride"), &ThisClass::CurrentTrackOverride, CPF_BlueprintVisible);
	Builder.Property(TEXT("NextTrackTimerHandle"), &ThisClass::NextTrackTimerHandle, CPF_BlueprintVisible);
	Builder.Property(TEXT("ActiveMusicAreaInstances"), &ThisClass::ActiveMusicAreaInstances, CPF_BlueprintVisible);
	Builder.Property(TEXT("bPlayerIsCurrentlyGrounded"), &ThisClass::bPlayerIsCurrentlyGrounded, CPF_BlueprintVisible);
	Builder.Property(TEXT("bWaitingForPlayerGroundedToRefresh"), &ThisClass::bWaitingForPlayerGroundedToRefresh,
					 CPF_BlueprintVisible);
	Builder.Property(TEXT("TemporaryTrackOverride"), &ThisClass::TemporaryTrackOverride, CPF_BlueprintVisible);
}

AHV_MusicSystemBase::AHV_MusicSystemBase()
{
	PrimaryActorTick.bCanEverTick = true;
}

AHV_MusicSystemBase::~AHV_MusicSystemBase() = default;

AHV_MusicSystemBase* AHV_MusicSystemBase::GetMusicSystemFromGM(UObject* WorldContext)
{
	if (WorldContext == nullptr)
	{
		return nullptr;
	}
	// The engine has a game mode only on the server or in standalone play, so a network client
	// gets null here, as does a world whose game mode is of another class.
	AHV_GameModeCore* const GameMode = Cast<AHV_GameModeCore>(UGameplayStatics::GetGameMode(WorldContext));
	return GameMode != nullptr ? GameMode->GetMusicSystem() : nullptr;
}

UHV_MusicAreaInstance* AHV_MusicSystemBase::GetMusicAreaInstanceFromData(UObject* WorldContext, UHV_MusicAreaData* Data)
{
	AHV_MusicSystemBase* const MusicSystem = GetMusicSystemFromGM(WorldContext);
	return MusicSystem != nullptr ? MusicSystem->GetMusicAreaObjectFromData(Data) : nullptr;
}

UHV_MusicAreaInstance* AHV_MusicSystemBase::GetMusicAreaObjectFromData(UHV_MusicAreaData* Data)
{
	if (Data == nullptr)
	{
		return nullptr;
	}
	// Find gives a pointer to the stored value, or null if the key is absent, hence the double
	// pointer. Returning here keeps one set of counters per data asset.
	if (UHV_MusicAreaInstance* const* const Existing = MusicAreaInstances.Find(Data))
	{
		return *Existing;
	}
	// The music system is the outer and the asset's name is the object name. NewObject with a name
	// already used under the same outer would reinitialise that object, so the lookup must come
	// first. RF_Transient keeps the instance out of saved packages; its state is carried over by
	// suspend data instead.
	UHV_MusicAreaInstance* const Instance =
		NewObject<UHV_MusicAreaInstance>(this, UHV_MusicAreaInstance::StaticClass(), Data->GetFName(), RF_Transient);
	Instance->Data = Data;
	AllMusicAreaInstances.Add(Instance);
	MusicAreaInstances.Add(Data, Instance);
	return Instance;
}

TArray<FHV_MusicAreaInstance_SuspendData> AHV_MusicSystemBase::GetSafeLocationSuspendState()
{
	TArray<FHV_MusicAreaInstance_SuspendData> States;
	States.Reserve(AllMusicAreaInstances.Num());
	// Walks the array itself, not a copy: GenerateSuspendData broadcasts nothing, so no handler
	// can add instances during the loop.
	for (UHV_MusicAreaInstance* const Instance : AllMusicAreaInstances)
	{
		States.Add(Instance->GenerateSuspendData());
	}
	return States;
}

void AHV_MusicSystemBase::RestoreSuspendState(TArray<FHV_MusicAreaInstance_SuspendData> SuspendData)
{
	for (const FHV_MusicAreaInstance_SuspendData& Element : SuspendData)
	{
		// Makes the instance if there is none yet, so an area can be restored before anything has
		// asked for it. Elements with null Data are skipped, and instances that SuspendData
		// doesn't name keep their counts.
		if (UHV_MusicAreaInstance* const Instance = GetMusicAreaObjectFromData(Element.Data))
		{
			Instance->RestoreFromSuspendData(Element);
		}
	}
}

// The whole-system operations walk the instances there are when they start: a notification's handler may
// make new ones.

void AHV_MusicSystemBase::UpdateSafeZoneOnAllInstances()
{
	for (UHV_MusicAreaInstance* const Instance : TArray<UHV_MusicAreaInstance*>(AllMusicAreaInstances))
	{
		// The recorded value replaces the earlier one: if an area's door count is now 0 and 1 was
		// recorded before, later restores and saves use 0.
		Instance->CacheSafeLocationData();
	}
}

void AHV_MusicSystemBase::RestoreSafeZoneOnAllInstances()
{
	for (UHV_MusicAreaInstance* const Instance : TArray<UHV_MusicAreaInstance*>(AllMusicAreaInstances))
	{
		// Each call broadcasts at once, so a listener may run while later instances still hold
		// their old door counts.
		Instance->RestoreSafeLocationData();
	}
}

void AHV_MusicSystemBase::ResetDoorCountersOnAllInstances()
{
	for (UHV_MusicAreaInstance* const Instance : TArray<UHV_MusicAreaInstance*>(AllMusicAreaInstances))
	{
		// Clears live and recorded door counts but not Counter, so areas with ordinary requests
		// keep a total above 0.
		Instance->ResetDoorCounters();
	}
}

void AHV_MusicSystemBase::ApplyMusicHold(bool bSkipGroundedCheck, const TSet<USoundCue*>& IgnoreCues)
{
	ProcessImplementableEvent<void, bool, const TSet<USoundCue*>&>(this, TEXT("ApplyMusicHold"), bSkipGroundedCheck,
																   IgnoreCues);
}

void AHV_MusicSystemBase::RemoveMusicHold(bool bSkipGroundedCheck, const TSet<USoundCue*>& IgnoreCues)
{
	// No hold is counted on this side; pairing a removal with an earlier hold is left to the
	// callers and the event.
	ProcessImplementableEvent<void, bool, const TSet<USoundCue*>&>(this, TEXT("RemoveMusicHold"), bSkipGroundedCheck,
																   IgnoreCues);
}
