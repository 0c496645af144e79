/*
 * Runs the engine object that owns the world contexts, the audio device manager, the engine
 * subsystems and the canvas the HUDs draw on. Init builds the shared services and PreExit takes
 * them down; in between, contexts are created, found by world and destroyed here, while Tick
 * counts up to the next garbage collection. The contexts are plain C++ objects, so the objects
 * they point to are reported to the collector by hand.
 */
#include "Engine/Engine.h"

#include "AudioDeviceManager.h"
#include "Engine/Canvas.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/HUD.h"
#include "GameFramework/PlayerController.h"
#include "Logging/LogMacros.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogEngine, Log, All);

UEngine* GEngine = nullptr;
uint64 GFrameCounter = 0;

IMPLEMENT_UCLASS(UEngine, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract | CLASS_Config | CLASS_Transient).ConfigName(TEXT("Engine"));
	Builder.Property(TEXT("TimeBetweenPurgingPendingKillObjects"), &UEngine::TimeBetweenPurgingPendingKillObjects,
					 CPF_Config);
	Builder.Property(TEXT("DisplayGamma"), &UEngine::DisplayGamma, CPF_Config);
}

UEngine::UEngine() = default;

UEngine::~UEngine() = default;

FAudioDevice* UEngine::GetMainAudioDeviceRaw() const
{
	// Null before Init and again after PreExit, so callers must test the result.
	return AudioDeviceManager != nullptr ? AudioDeviceManager->GetMainAudioDeviceRaw() : nullptr;
}

void UEngine::Init()
{
	// Comes before the subsystems, so that one can already reach the audio devices while it
	// initializes.
	AudioDeviceManager = std::make_unique<FAudioDeviceManager>();
	EngineSubsystemCollection.Initialize(this);
	HUDCanvas = NewObject<UCanvas>(this, UCanvas::StaticClass(), FName(TEXT("HUDCanvas")));
}

void UEngine::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	UEngine* const This = static_cast<UEngine*>(InThis);
	// The roots of play: every context's world and game instance (which report their own references).
	for (const std::unique_ptr<FWorldContext>& Context : This->WorldContexts)
	{
		Collector.AddReferencedObject(Context->ThisCurrentWorld, This);
		Collector.AddReferencedObject(Context->OwningGameInstance, This);
	}
	// Neither pointer is registered as a property of UEngine, so this call and the next are what
	// report them from here.
	Collector.AddReferencedObject(This->HUDCanvas, This);
	Collector.AddReferencedObject(This->GameViewport, This);
	if (This->AudioDeviceManager != nullptr)
	{
		This->AudioDeviceManager->AddReferencedObjects(Collector);
	}
}

void UEngine::RedrawViewports(bool bShouldPresent)
{
	if (HUDCanvas == nullptr)
	{
		return;
	}
	HUDCanvas->Init(CanvasSizeX, CanvasSizeY);
	for (const std::unique_ptr<FWorldContext>& Context : WorldContexts)
	{
		UWorld* const World = Context->World();
		// Only game worlds draw HUDs; a context with no world, or with one of another type, is
		// passed over.
		if (World == nullptr || Context->WorldType != EWorldType::Game)
		{
			continue;
		}
		for (APlayerController* Controller : World->GetPlayerControllers())
		{
			if (Controller != nullptr && Controller->GetHUD() != nullptr)
			{
				Controller->GetHUD()->PostRender(HUDCanvas);
			}
		}
	}
}

bool UEngine::ShouldCommitPendingMapChange(const UWorld* InWorld) const
{
	for (const std::unique_ptr<FWorldContext>& Context : WorldContexts)
	{
		if (Context->World() == InWorld)
		{
			return Context->bShouldCommitPendingMapChange;
		}
	}
	return false;
}

void UEngine::PreExit()
{
	// Subsystems shut down first, while the contexts and the audio device manager still exist.
	EngineSubsystemCollection.Deinitialize();
	WorldContexts.Empty();
	AudioDeviceManager.reset();
}

void UEngine::Tick(float DeltaSeconds, bool bIdleMode)
{
	ConditionalCollectGarbage(DeltaSeconds);
}

void UEngine::ConditionalCollectGarbage(float DeltaSeconds)
{
	TimeSinceLastPurge += DeltaSeconds;
	if (TimeSinceLastPurge >= TimeBetweenPurgingPendingKillObjects)
	{
		// Restarts from zero instead of carrying the excess over: with an interval of 60, reaching
		// 60.4 collects once and counts again from 0, not 0.4.
		TimeSinceLastPurge = 0.0f;
		CollectGarbage(RF_NoFlags);
	}
}

FWorldContext& UEngine::CreateNewWorldContext(EWorldType::Type WorldType)
{
	std::unique_ptr<FWorldContext> Context = std::make_unique<FWorldContext>();
	Context->WorldType = WorldType;
	Context->ContextHandle = FName(TEXT("Context"), ++NextWorldContextHandle);
	// The reference stays good after the move, because the array holds pointers and growing it
	// does not move the contexts themselves. UGameInstance relies on this and keeps the address
	// until the context is destroyed.
	FWorldContext& Result = *Context;
	WorldContexts.Add(std::move(Context));
	return Result;
}

void UEngine::DestroyWorldContext(UWorld* InWorld)
{
	for (int32 Index = 0; Index < WorldContexts.Num(); ++Index)
	{
		if (WorldContexts[Index]->World() == InWorld)
		{
			WorldContexts.RemoveAt(Index);
			return;
		}
	}
}

FWorldContext* UEngine::GetWorldContextFromWorld(const UWorld* InWorld)
{
	for (const std::unique_ptr<FWorldContext>& Context : WorldContexts)
	{
		// A null InWorld matches the first context that has no world set.
		if (Context->World() == InWorld)
		{
			return Context.get();
		}
	}
	return nullptr;
}

TArray<FWorldContext*> UEngine::GetWorldContexts() const
{
	TArray<FWorldContext*> Contexts;
	GetWorldContexts(Contexts);
	return Contexts;
}

void UEngine::GetWorldContexts(TArray<FWorldContext*>& OutContexts) const
{
	OutContexts.Reset(WorldContexts.Num());
	for (const std::unique_ptr<FWorldContext>& Context : WorldContexts)
	{
		OutContexts.Add(Context.get());
	}
}

UWorld* UEngine::GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const
{
	UWorld* World = Object != nullptr ? Object->GetWorld() : nullptr;
	if (World == nullptr)
	{
		if (ErrorMode == EGetWorldErrorMode::LogAndReturnNull)
		{
			UE_LOG(LogEngine, Warning,
				   TEXT("No world was found for object (%s) passed in to UEngine::GetWorldFromContextObject()."),
				   Object != nullptr ? *Object->GetFullName() : TEXT("None"));
		}
		// Reached only without a world: Assert mode stops here, the logging mode has already
		// warned, and any other mode returns null silently.
		check(ErrorMode != EGetWorldErrorMode::Assert);
	}
	return World;
}

void UEngine::AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor, const FString& DebugMessage,
									  bool bNewerOnTop, const FVector2D& TextScale)
{
	FOnScreenDebugMessage Message;
	Message.Key = Key;
	Message.TimeToDisplay = TimeToDisplay;
	Message.DisplayColor = DisplayColor;
	Message.Text = DebugMessage;
	// A real key names one slot: adding key 7 twice leaves one message, with the second text in
	// the first one's position. INDEX_NONE skips the search, so such messages pile up as separate
	// entries.
	if (Key != INDEX_NONE)
	{
		for (FOnScreenDebugMessage& Existing : OnScreenDebugMessages)
		{
			if (Existing.Key == Key)
			{
				Existing = Message;
				return;
			}
		}
	}
	OnScreenDebugMessages.Add(Message);
}
