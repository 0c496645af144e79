/*
 * Builds and destroys extra game worlds on behalf of a game mode. Creation checks its inputs,
 * opens a world with its own context, spawns a manager into it, links and lists the manager, then
 * starts actor play and optionally streams in a level. RenderWorlds is filled when a world opens
 * and RenderWorldManagers only after a successful spawn, so the failure path has just the first
 * list to undo. Destruction starts from the manager, whose world must be read before the actor
 * goes, and EndPlay runs it for the managers still listed.
 */
#include "RW_GameModeBase.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "Engine/WorldContext.h"
#include "GameFramework/WorldSettings.h"
#include "Misc/PackageName.h"
#include "RW_RenderWorldManager.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_UCLASS(ARW_GameModeBase, "/Script/KW_RenderWorlds")
{
	Builder.ClassFlags(CLASS_Abstract | CLASS_Config | CLASS_Transient | CLASS_NotPlaceable).ConfigName(TEXT("Game"));
	Builder.Function(TEXT("CreateRenderWorld"), &ARW_GameModeBase::CreateRenderWorld, FUNC_BlueprintCallable,
					 {TEXT("ManagerClass"), TEXT("OwningObject"), TEXT("OptionalLevelToLoad")});
	Builder.Function(TEXT("DestroyRenderWorld"), &ARW_GameModeBase::DestroyRenderWorld, FUNC_BlueprintCallable,
					 {TEXT("RenderWorldManager")});
	Builder.Property(TEXT("RenderWorlds"), &ARW_GameModeBase::RenderWorlds);
	Builder.Property(TEXT("RenderWorldManagers"), &ARW_GameModeBase::RenderWorldManagers,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

namespace
{
const TCHAR* const ManagerName = TEXT("RenderWorldManager");

/** The package part of a level's path ("/Game/Maps/Sub.Sub" -> "/Game/Maps/Sub"). */
FString LevelPackageName(const TSoftObjectPtr<UWorld>& Level)
{
	FString Path = Level.ToString();
	int32 Dot = INDEX_NONE;
	// Cuts at the first dot; a path without one is returned whole, and a null level gives whatever
	// its string form is.
	if (Path.FindChar(TEXT('.'), Dot))
	{
		Path = Path.Left(Dot);
	}
	return Path;
}

// The base manager class passes IsChildOf on itself, so the abstract flag has to be tested as
// well. The null test comes first because the other two dereference the class.
bool IsConcreteManagerClass(const UClass* ManagerClass)
{
	return ManagerClass != nullptr && ManagerClass->IsChildOf(ARW_RenderWorldManager::StaticClass()) &&
		   !ManagerClass->HasAnyClassFlags(CLASS_Abstract);
}
} // namespace

ARW_RenderWorldManager* ARW_GameModeBase::CreateRenderWorld(TSubclassOf<ARW_RenderWorldManager> ManagerClass,
															UObject* OwningObject,
															TSoftObjectPtr<UWorld> OptionalLevelToLoad)
{
	// The steps after the spawn need a manager, so a class that cannot give one builds nothing.
	UWorld* const PlayedWorld = GetWorld();
	// OpenRenderWorld dereferences the game instance and GEngine without testing them, so these
	// checks are its preconditions.
	if (!IsConcreteManagerClass(ManagerClass.Get()) || OwningObject == nullptr || PlayedWorld == nullptr ||
		PlayedWorld->GetGameInstance() == nullptr || GEngine == nullptr)
	{
		return nullptr;
	}
	UWorld* const World = OpenRenderWorld(MakeRenderWorldName(ManagerClass.Get(), OwningObject, OptionalLevelToLoad));
	FActorSpawnParameters SpawnParameters;
	// The fixed name can repeat between render worlds because each manager is spawned into its own
	// world's persistent level.
	SpawnParameters.Name = FName(ManagerName);
	SpawnParameters.OverrideLevel = World->PersistentLevel;
	ARW_RenderWorldManager* const Manager =
		Cast<ARW_RenderWorldManager>(World->SpawnActor(ManagerClass.Get(), nullptr, nullptr, SpawnParameters));
	// The manager has not been listed yet, so TearDownWorld only has to take the world out of
	// RenderWorlds.
	if (Manager == nullptr)
	{
		TearDownWorld(World);
		return nullptr;
	}
	// Listing and linking come before NotifyBeginPlay, which starts the manager's BeginPlay; a
	// script there can already use GameModeRef and find itself in RenderWorldManagers.
	RenderWorldManagers.Add(Manager);
	Manager->GameModeRef = this;
	World->bShouldSimulatePhysics = true;
	World->GetWorldSettings()->NotifyBeginPlay();
	if (!OptionalLevelToLoad.IsNull())
	{
		LoadLevelInto(World, OptionalLevelToLoad);
	}
	World->GetLevel(0)->bClientOnlyVisible = true;
	return Manager;
}

// For an owner called "Owner" and the level "/Game/Maps/Sub.Sub", the base is "Owner_RWM" plus
// "Sub", giving "Owner_RWMSub". Without a level it stays "Owner_RWM". MakeUniqueObjectName then
// keeps repeated requests apart.
FName ARW_GameModeBase::MakeRenderWorldName(const UClass* ManagerClass, const UObject* OwningObject,
											const TSoftObjectPtr<UWorld>& Level)
{
	FString BaseName = OwningObject->GetName() + TEXT("_RWM");
	if (!Level.IsNull())
	{
		BaseName += FPackageName::GetShortName(LevelPackageName(Level));
	}
	return MakeUniqueObjectName(this, ManagerClass, FName(*BaseName));
}

UWorld* ARW_GameModeBase::OpenRenderWorld(FName WorldName)
{
	// The two true arguments make the engine hear of the new world and add it to the root set,
	// which keeps it from garbage collection until teardown.
	UWorld* const World = UWorld::CreateWorld(EWorldType::Game, true, WorldName, nullptr, true);
	World->bAllowAudioPlayback = false;
	// The new instance shares the played instance's outer but is a separate object, so the two
	// worlds do not share game instance state.
	World->OwningGameInstance =
		NewObject<UGameInstance>(GetWorld()->GetGameInstance()->GetOuter(), UGameInstance::StaticClass());
	World->bShouldTick = true;
	RenderWorlds.Add(World);
	GEngine->CreateNewWorldContext(EWorldType::Game).SetCurrentWorld(World);
	// Actors must be initialised before play begins. The manager does not exist at this point; it
	// is spawned into the world afterwards.
	World->InitializeActorsForPlay(FURL(), true);
	World->bIsRenderWorld = true;
	World->BeginPlay();
	return World;
}

void ARW_GameModeBase::LoadLevelInto(UWorld* World, const TSoftObjectPtr<UWorld>& Level) const
{
	ULevelStreamingDynamic* const StreamingLevel =
		NewObject<ULevelStreamingDynamic>(World, ULevelStreamingDynamic::StaticClass(), NAME_None, RF_Transient);
	StreamingLevel->SetWorldAsset(Level);
	StreamingLevel->LevelColor = FLinearColor(FColor::MakeRandomColor());
	StreamingLevel->SetShouldBeLoaded(true);
	StreamingLevel->SetShouldBeVisible(true);
	StreamingLevel->bShouldBlockOnLoad = false;
	StreamingLevel->bInitiallyLoaded = true;
	StreamingLevel->bInitiallyVisible = true;
	StreamingLevel->LevelTransform = FTransform::Identity;

	const FString PackageName = LevelPackageName(Level);
	FString ShortName = FPackageName::GetShortName(PackageName);
	// The prefix comes from the played world, not from the new one. With "UEDPIE_0_" and
	// "/Game/Maps/uedpie_0_Sub", the match ignores case, nine characters are dropped and the
	// package to load becomes "/Game/Maps/Sub".
	const FString& Prefix = GetWorld()->StreamingLevelsPrefix;
	if (!Prefix.IsEmpty() && ShortName.StartsWith(Prefix, ESearchCase::IgnoreCase))
	{
		ShortName = ShortName.Mid(Prefix.Len());
	}
	StreamingLevel->PackageNameToLoad = FName(*(FPackageName::GetLongPackagePath(PackageName) + TEXT("/") + ShortName));

	World->AddStreamingLevel(StreamingLevel);
	// The level must be in the world's streaming list before the flush, which is what completes
	// the load although bShouldBlockOnLoad is false.
	World->FlushLevelStreaming(EFlushLevelStreamingType::Full);
}

void ARW_GameModeBase::DestroyRenderWorld(ARW_RenderWorldManager* RenderWorldManager)
{
	if (RenderWorldManager == nullptr)
	{
		return;
	}
	// Fetched first because everything below works on the world, while the manager is destroyed
	// halfway through.
	UWorld* const World = RenderWorldManager->GetWorld();
	World->bShouldTick = false;
	RenderWorlds.Remove(World);
	RenderWorldManagers.Remove(RenderWorldManager);
	RenderWorldManager->Destroy(false, true);
	// Loaded levels are marked while the streaming list can still reach them; the next loop
	// empties that list.
	for (ULevelStreaming* StreamingLevel : World->GetStreamingLevels())
	{
		if (ULevel* const Loaded = StreamingLevel != nullptr ? StreamingLevel->GetLoadedLevel() : nullptr)
		{
			Loaded->bClientOnlyVisible = true;
		}
	}
	// The count is taken once and index 0 is removed each time, as later entries move down. Two
	// levels mean two removals at index 0.
	for (int32 Count = World->GetStreamingLevels().Num(); Count > 0; --Count)
	{
		World->RemoveStreamingLevelAt(0);
	}
	World->SetShouldForceUnloadStreamingLevels(true);
	// The context is looked up by world, so it goes before the world itself is destroyed.
	GEngine->DestroyWorldContext(World);
	World->DestroyWorld(true);
}

void ARW_GameModeBase::TearDownWorld(UWorld* World)
{
	World->RemoveFromRoot();
	RenderWorlds.Remove(World);
	GEngine->DestroyWorldContext(World);
	World->DestroyWorld(true);
}

void ARW_GameModeBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Iterates over a copy because DestroyRenderWorld removes each manager from
	// RenderWorldManagers.
	const TArray<ARW_RenderWorldManager*> Managers = RenderWorldManagers;
	for (ARW_RenderWorldManager* Manager : Managers)
	{
		if (Manager != nullptr && Manager->IsValidLowLevel() && !Manager->IsPendingKill())
		{
			DestroyRenderWorld(Manager);
		}
	}
	Super::EndPlay(EndPlayReason);
}
