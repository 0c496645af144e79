/*
 * Carries an actor component through its life: it joins its owner, registers with a world, begins
 * play, ticks, ends play and is destroyed. Flags record which steps have been taken, so repeated
 * calls do nothing and a component registered late can catch up with its owner. Registration sets
 * the world pointer that the later steps read, and unregistration clears it last. DestroyComponent
 * runs the teardown in reverse order of the setup. The Receive functions pass the play and tick
 * events on to script.
 */
#include "Components/ActorComponent.h"

#include "Engine/AssetUserData.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/ScriptMacros.h"

IMPLEMENT_UCLASS(UActorComponent, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Interface<IInterface_AssetUserData>();
	Builder.Function(TEXT("GetOwner"), &UActorComponent::GetOwner, FUNC_BlueprintCallable);
	Builder.Function(TEXT("ComponentHasTag"), &UActorComponent::ComponentHasTag, FUNC_BlueprintCallable, {TEXT("Tag")});
	Builder.Function(TEXT("IsActive"), &UActorComponent::IsActive, FUNC_BlueprintCallable);
	Builder.Function(TEXT("Activate"), &UActorComponent::Activate, FUNC_BlueprintCallable, {TEXT("bReset")});
	Builder.Function(TEXT("Deactivate"), &UActorComponent::Deactivate, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetActive"), &UActorComponent::SetActive, FUNC_BlueprintCallable,
					 {TEXT("bNewActive"), TEXT("bReset")});
	Builder.Function(TEXT("SetComponentTickEnabled"), &UActorComponent::SetComponentTickEnabled, FUNC_BlueprintCallable,
					 {TEXT("bEnabled")});
	Builder.Function(TEXT("IsComponentTickEnabled"), &UActorComponent::IsComponentTickEnabled, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetComponentTickInterval"), &UActorComponent::SetComponentTickInterval,
					 FUNC_BlueprintCallable, {TEXT("TickInterval")});
	Builder.Function(TEXT("GetComponentTickInterval"), &UActorComponent::GetComponentTickInterval,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("DestroyComponent"), &UActorComponent::DestroyComponent, FUNC_BlueprintCallable,
					 {TEXT("bPromoteChildren")});
	Builder.Property(TEXT("ComponentTags"), &UActorComponent::ComponentTags, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bAutoActivate"), &UActorComponent::bAutoActivate, CPF_Edit);
	Builder.Property(TEXT("bTickInEditor"), &UActorComponent::bTickInEditor);
	Builder.Property(TEXT("PrimaryComponentTick"), &UActorComponent::PrimaryComponentTick,
					 CPF_Edit | CPF_DisableEditOnInstance);
	Builder.Property(TEXT("AssetUserData"), &UActorComponent::AssetUserData, CPF_Edit | CPF_InstancedReference);
	Builder.Event<void()>(TEXT("ReceiveBeginPlay"));
	Builder.Event<void(EEndPlayReason::Type)>(TEXT("ReceiveEndPlay"), FUNC_BlueprintImplementableEvent,
											  {TEXT("EndPlayReason")});
	Builder.Event<void(float)>(TEXT("ReceiveTick"), FUNC_BlueprintImplementableEvent, {TEXT("DeltaSeconds")});
}

namespace
{
// Shared by the override check made when ticking is registered and by the event call itself, so
// both look for the same script function.
const FName NAME_ReceiveTick(TEXT("ReceiveTick"));
}

UActorComponent::UActorComponent()
{
	PrimaryComponentTick.TickGroup = TG_DuringPhysics;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

void UActorComponent::PostInitProperties()
{
	Super::PostInitProperties();
	// The owner is the nearest actor in the chain of outers. Without one the pointer stays null,
	// and the methods below allow for that.
	OwnerPrivate = GetTypedOuter<AActor>();
	if (OwnerPrivate != nullptr)
	{
		OwnerPrivate->AddOwnedComponent(this);
	}
}

void UActorComponent::BeginDestroy()
{
	// The tick function is a member of this object, so it must leave the tick list before the
	// object goes away.
	PrimaryComponentTick.UnRegisterTickFunction();
	Super::BeginDestroy();
}

UWorld* UActorComponent::GetWorld() const
{
	// The registered world wins. Before registration and after unregistration the owner's world is
	// used, and without an owner the base class decides.
	if (WorldPrivate != nullptr)
	{
		return WorldPrivate;
	}
	return OwnerPrivate != nullptr ? OwnerPrivate->GetWorld() : Super::GetWorld();
}

bool UActorComponent::ComponentHasTag(FName Tag) const
{
	// NAME_None never matches, even if an empty entry was left in the tag list.
	return Tag != NAME_None && ComponentTags.Contains(Tag);
}

void UActorComponent::Activate(bool bReset)
{
	// With bReset an already active component goes through activation again, which turns its tick
	// back on if it was switched off separately.
	if (bReset || !bIsActive)
	{
		bIsActive = true;
		SetComponentTickEnabled(true);
	}
}

void UActorComponent::Deactivate()
{
	if (bIsActive)
	{
		bIsActive = false;
		SetComponentTickEnabled(false);
	}
}

void UActorComponent::SetActive(bool bNewActive, bool bReset)
{
	if (bNewActive)
	{
		Activate(bReset);
	}
	else
	{
		Deactivate();
	}
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
	PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
}

void UActorComponent::SetComponentTickInterval(float TickInterval)
{
	PrimaryComponentTick.UpdateTickIntervalAndCoolDown(TickInterval);
}

void UActorComponent::RegisterComponent()
{
	// Without an owner the world is null, and the call below then returns without doing anything.
	RegisterComponentWithWorld(OwnerPrivate != nullptr ? OwnerPrivate->GetWorld() : nullptr);
}

void UActorComponent::RegisterComponentWithWorld(UWorld* InWorld)
{
	if (InWorld == nullptr || bRegistered || bIsBeingDestroyed)
	{
		return;
	}
	// World and flag are set before OnRegister, because overrides such as the primitive
	// component's build their physics state there.
	WorldPrivate = InWorld;
	bRegistered = true;
	OnRegister();
	// Creation is reported once: after an unregister and a new register the flag is still set. The
	// base OnComponentCreated sets it, so an override that skips the base would be called again.
	if (!bHasBeenCreated)
	{
		OnComponentCreated();
	}
	// A component registered late catches up with the steps its owner has passed.
	if (OwnerPrivate != nullptr && OwnerPrivate->IsActorInitialized() && !bHasBeenInitialized)
	{
		if (bAutoActivate && !bIsActive)
		{
			Activate(true);
		}
		InitializeComponent();
		bHasBeenInitialized = true;
	}
	if (OwnerPrivate != nullptr && OwnerPrivate->HasActorBegunPlay())
	{
		// Tick registration resets the enabled state, so it comes before BeginPlay; a tick turned
		// off in BeginPlay would otherwise be turned on again.
		RegisterComponentTickFunctions(true);
		DispatchBeginPlay();
	}
}

void UActorComponent::UnregisterComponent()
{
	if (!bRegistered)
	{
		return;
	}
	// Ticking stops first, and OnUnregister runs while the world pointer is still set, so
	// overrides can use it to clean up.
	RegisterComponentTickFunctions(false);
	OnUnregister();
	bRegistered = false;
	WorldPrivate = nullptr;
}

void UActorComponent::RegisterComponentTickFunctions(bool bRegister)
{
	if (!bRegister)
	{
		PrimaryComponentTick.UnRegisterTickFunction();
		return;
	}
	UWorld* const World = GetWorld();
	// The last test makes a second call harmless, so a function already in the tick list is not
	// added twice.
	if (!PrimaryComponentTick.bCanEverTick || World == nullptr || PrimaryComponentTick.IsTickFunctionRegistered())
	{
		return;
	}
	PrimaryComponentTick.Target = this;
	// The starting state comes from bStartWithTickEnabled and replaces what was set before
	// registration.
	PrimaryComponentTick.SetTickFunctionEnable(PrimaryComponentTick.bStartWithTickEnabled);
	// The lookup for a script override is done once here and its answer kept in a flag.
	bTickInScript = HasScriptEventOverride(this, NAME_ReceiveTick);
	PrimaryComponentTick.RegisterTickFunction(World->PersistentLevel);
}

void UActorComponent::DispatchBeginPlay()
{
	// A component registered again during play gets its tick back but does not begin play twice,
	// as bHasBegunPlay is cleared only by EndPlay.
	if (bRegistered && !bHasBegunPlay && !bIsBeingDestroyed)
	{
		BeginPlay();
	}
}

void UActorComponent::OnRegister() {}

void UActorComponent::OnComponentCreated()
{
	bHasBeenCreated = true;
}

void UActorComponent::BeginPlay()
{
	// Set before the script event, so script that looks at the state during the event finds play
	// already begun.
	bHasBegunPlay = true;
	ReceiveBeginPlay();
}

void UActorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	bHasBegunPlay = false;
	RegisterComponentTickFunctions(false);
	ReceiveEndPlay(EndPlayReason);
}

void UActorComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
	bHasBeenCreated = false;
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
	if (bIsBeingDestroyed)
	{
		return;
	}
	// Set before any teardown step, so a nested DestroyComponent returns at once and neither
	// registration nor BeginPlay can start again from a callback.
	bIsBeingDestroyed = true;
	if (bHasBegunPlay)
	{
		EndPlay(EEndPlayReason::Destroyed);
	}
	// This comes after EndPlay, which still needs the world, and before the owner lets go of the
	// component in RemoveOwnedComponent.
	UnregisterComponent();
	OnComponentDestroyed(false);
	if (OwnerPrivate != nullptr)
	{
		OwnerPrivate->RemoveOwnedComponent(this);
	}
	MarkPendingKill();
}

void UActorComponent::AddAssetUserData(UAssetUserData* InUserData)
{
	AssetUserDataList::Add(AssetUserData, InUserData);
}

UAssetUserData* UActorComponent::GetAssetUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass)
{
	return AssetUserDataList::FindOfClass(AssetUserData, InUserDataClass);
}

void UActorComponent::RemoveUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass)
{
	AssetUserDataList::RemoveOfClass(AssetUserData, InUserDataClass);
}

void UActorComponent::ReceiveBeginPlay()
{
	// The name is built on the first call and reused by all components after that.
	static const FName NAME_ReceiveBeginPlay(TEXT("ReceiveBeginPlay"));
	ProcessImplementableEvent<void>(this, NAME_ReceiveBeginPlay);
}

void UActorComponent::ReceiveEndPlay(EEndPlayReason::Type EndPlayReason)
{
	static const FName NAME_ReceiveEndPlay(TEXT("ReceiveEndPlay"));
	ProcessImplementableEvent<void, EEndPlayReason::Type>(this, NAME_ReceiveEndPlay, EndPlayReason);
}

void UActorComponent::ReceiveTick(float DeltaSeconds)
{
	ProcessImplementableEvent<void, float>(this, NAME_ReceiveTick, DeltaSeconds);
}
