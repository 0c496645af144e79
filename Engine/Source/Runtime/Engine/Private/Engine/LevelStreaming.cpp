/*
 * Moves a streaming level through load, show, hide and unload as a state machine.
 * UpdateStreamingState turns the wanted flags into a goal, asks NextState for one step towards it
 * and lets EnterState carry that out, repeating until the goal or a wait is reached. LoadLevel
 * supplies the level object, and SetVisibleInWorld keeps its visible flag and the world in step.
 * RemoveFromWorld bypasses the steps and resets everything at once.
 */
#include "Engine/LevelStreaming.h"

#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "Logging/LogMacros.h"
#include "Misc/PackageName.h"
#include "UObject/AssetStore.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogLevelStreaming, Warning, All);

IMPLEMENT_UCLASS(ULevelStreaming, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Property(TEXT("LoadedLevel"), &ULevelStreaming::LoadedLevel);
	Builder.Property(TEXT("WorldAsset"), &ULevelStreaming::WorldAsset);
}

IMPLEMENT_UCLASS(ULevelStreamingDynamic, "/Script/Engine") {}

void ULevelStreaming::PostLoad()
{
	Super::PostLoad();
	// A streaming level loaded with a map belongs to the map's world.
	if (UWorld* const MapWorld = Cast<UWorld>(GetOuter()))
	{
		MapWorld->AddStreamingLevel(this);
	}
}

FString ULevelStreaming::GetPackageNameToLoad() const
{
	// An explicitly set package name wins over the one from the world asset.
	return PackageNameToLoad.IsNone() ? GetWorldAssetPackageName() : PackageNameToLoad.ToString();
}

bool ULevelStreaming::UpdateStreamingState(UWorld* World, bool bFlush, bool bForceUnload)
{
	const bool bWantLoaded = bShouldBeLoaded && !bForceUnload;
	// Visibility needs loading as well, so a forced unload also hides the level.
	const bool bWantVisible = bWantLoaded && bShouldBeVisible && !bNeverBecomesVisible;
	bool bChanged = false;
	// Steps chain within one update; only the timed states hold a level back,
	// each for StreamingFrameDelay updates (none when flushing).
	for (;;)
	{
		const ELevelStreamingState Next = NextState(bWantLoaded, bWantVisible);
		if (Next == CurrentState)
		{
			return bChanged;
		}
		// With a delay of 2, a level wanted visible enters Loading in update 1, waits through
		// update 2, loads and enters MakingVisible in update 3, waits through update 4 and is
		// visible in update 5.
		if (!bFlush && IsTimedState(CurrentState) && FramesWaited < StreamingFrameDelay)
		{
			++FramesWaited;
			return bChanged;
		}
		FramesWaited = 0;
		bChanged = true;
		if (!EnterState(World, Next))
		{
			// A failed load is a change of state too, so the caller hears of it; the chain stops
			// here.
			return true;
		}
	}
}

bool ULevelStreaming::IsTimedState(ELevelStreamingState State)
{
	return State == ELevelStreamingState::Loading || State == ELevelStreamingState::MakingVisible ||
		   State == ELevelStreamingState::MakingInvisible;
}

ELevelStreamingState ULevelStreaming::NextState(bool bWantLoaded, bool bWantVisible) const
{
	using S = ELevelStreamingState;
	switch (CurrentState)
	{
		case S::Unloaded:
			return bWantLoaded ? S::Loading : S::Unloaded;
		case S::FailedToLoad:
			// A failed level is not retried while it stays wanted; it must first be unwanted,
			// which returns it to Unloaded.
			return bWantLoaded ? S::FailedToLoad : S::Unloaded;
		case S::Loading:
			return bWantLoaded ? S::LoadedNotVisible : S::Unloaded;
		case S::LoadedNotVisible:
			return bWantVisible ? S::MakingVisible : (bWantLoaded ? S::LoadedNotVisible : S::Unloaded);
		case S::MakingVisible:
			return bWantVisible ? S::LoadedVisible : S::LoadedNotVisible;
		case S::LoadedVisible:
			// Even for an unload the level is hidden first, then passes through LoadedNotVisible
			// to Unloaded.
			return bWantVisible ? S::LoadedVisible : S::MakingInvisible;
		case S::MakingInvisible:
			// The level is still in the world at this point, so wanting it again leads straight
			// back to LoadedVisible.
			return bWantVisible ? S::LoadedVisible : S::LoadedNotVisible;
	}
	return CurrentState;
}

bool ULevelStreaming::EnterState(UWorld* World, ELevelStreamingState NewState)
{
	using S = ELevelStreamingState;
	// The package is loaded on leaving Loading, after the delay, and not on entering it.
	if (NewState == S::LoadedNotVisible && CurrentState == S::Loading && !LoadLevel(World))
	{
		CurrentState = S::FailedToLoad;
		return false;
	}
	if (NewState == S::Unloaded)
	{
		// NextState reaches Unloaded only from states where the level is not in the world, so the
		// pointer can go before the visibility call, which then does nothing.
		LoadedLevel = nullptr;
	}
	// MakingInvisible still counts as visible: the level leaves the world only when that wait is
	// over.
	SetVisibleInWorld(World, NewState == S::LoadedVisible || NewState == S::MakingInvisible);
	CurrentState = NewState;
	return true;
}

bool ULevelStreaming::LoadLevel(UWorld* World)
{
	const FString PackageName = GetPackageNameToLoad();
	UPackage* const Package = PackageName.IsEmpty() ? nullptr : FAssetStore::Get().LoadPackage(PackageName);
	if (Package == nullptr)
	{
		UE_LOG(LogLevelStreaming, Warning, TEXT("Streaming level %s could not load package '%s'."), *GetName(),
			   *PackageName);
		return false;
	}
	// The package's own level when its world holds one (its actors join the
	// world with it), else an empty level for it.
	ULevel* Level = ULevel::FindPackageLevel(Package);
	if (Level == nullptr && Package->HasAnyPackageFlags(PKG_ContainsMap))
	{
		UE_LOG(LogLevelStreaming, Warning,
			   TEXT("Streaming level %s: the map package '%s' holds no level (is it cut short?); its level is empty."),
			   *GetName(), *PackageName);
	}
	if (Level == nullptr)
	{
		static const FName NAME_PersistentLevel(TEXT("PersistentLevel"));
		Level = NewObject<ULevel>(Package, ULevel::StaticClass(), NAME_PersistentLevel);
	}
	Level->OwningWorld = World;
	LoadedLevel = Level;
	return true;
}

void ULevelStreaming::SetVisibleInWorld(UWorld* World, bool bVisible)
{
	// Acting only on a real change keeps the world from being told twice to add or remove the same
	// level.
	if (LoadedLevel == nullptr || LoadedLevel->bIsVisible == bVisible)
	{
		return;
	}
	LoadedLevel->bIsVisible = bVisible;
	if (World != nullptr)
	{
		World->SetLevelInWorld(LoadedLevel, bVisible);
	}
}

void ULevelStreaming::RemoveFromWorld(UWorld* World)
{
	// Must come before the pointer is cleared, or the level would stay in the world.
	SetVisibleInWorld(World, false);
	LoadedLevel = nullptr;
	CurrentState = ELevelStreamingState::Unloaded;
	FramesWaited = 0;
}
