/*
 * Builds the running game the music tests share and keeps their objects alive. The constructor
 * declares the script classes named in the ini text, attaches their event handlers and only then
 * starts the game, which needs those classes to exist. Handlers write into the fixture's own
 * members, where tests read them back. Objects made here are rooted and listed in Rooted, and the
 * destructor releases them.
 */
#include "HV_MusicTestFixture.h"

#include "Core/HV_GameInstanceBase.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Sound/SoundCue.h"
#include "UObject/CoreUObjectTestHooks.h"

// Registers the handler for reflection by name, which a dynamic delegate needs to bind to it.
IMPLEMENT_UCLASS(UMusicAreaListener, "/Script/WrenhollowTests")
{
	Builder.Function(TEXT("OnAreaUpdated"), &UMusicAreaListener::OnAreaUpdated, FUNC_None,
					 {TEXT("Area"), TEXT("bIgnoreGrounded")});
}

namespace
{
const TCHAR* const MusicEngineIni = TEXT("[/Script/EngineSettings.GameMapsSettings]\n"
										 "GameInstanceClass=/Game/Scripts.BP_MusicGameInstance_C\n"
										 "GlobalDefaultGameMode=/Game/Scripts.BP_MusicGameMode_C\n");
} // namespace

FMusicGameTest::FMusicGameTest() : Engine(FTestEngine::FOptions().EngineIni(MusicEngineIni))
{
	Engine.DeclareScriptClass<AHV_GameModeCore>(TEXT("BP_MusicGameMode_C"), [](AHV_GameModeCore* Default)
												{ Default->DefaultPawnClass = ACharacter::StaticClass(); });
	UClass* const GameInstanceClass = Engine.DeclareScriptClass<UHV_GameInstanceBase>(TEXT("BP_MusicGameInstance_C"));
	OverrideScriptEvent(GameInstanceClass, TEXT("ReadNamedSaveData"),
						[this](UHV_GameInstanceBase*, FName Name)
						{
							NamedReads.Add(Name);
							// A name missing from the map reads as 0.
							return NamedSaveData.FindRef(Name);
						});
	MusicSystemClass = Engine.DeclareScriptClass<AHV_MusicSystemBase>(TEXT("BP_MusicSystem_C"));
	// One handler serves both events; bApply is captured by value, so each records which event it
	// was.
	for (const bool bApply : {true, false})
	{
		OverrideScriptEvent(
			MusicSystemClass, bApply ? TEXT("ApplyMusicHold") : TEXT("RemoveMusicHold"),
			[this, bApply](AHV_MusicSystemBase*, bool bSkipGroundedCheck, const TSet<USoundCue*>& IgnoreCues) {
				Holds.Add({bApply, bSkipGroundedCheck, IgnoreCues});
			});
	}
	World = Engine.StartGame();
	GameMode = World != nullptr ? World->GetAuthGameMode<AHV_GameModeCore>() : nullptr;
	// Checks in a constructor can only be EXPECTs, since ASSERT returns from the function.
	EXPECT_NE(GameMode, nullptr) << "the configured game mode was not made";
	APlayerController* const Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr;
	Pawn = Controller != nullptr ? Controller->GetPawn() : nullptr;
	EXPECT_NE(Pawn, nullptr);
	Listener = NewObject<UMusicAreaListener>();
	// The fixture's plain pointer is invisible to the garbage collector, so the root set keeps the
	// listener alive.
	Listener->AddToRoot();
	Rooted.Add(Listener);
}

FMusicGameTest::~FMusicGameTest()
{
	// Runs before the members are destroyed, so Engine still exists.
	for (UObject* const Object : Rooted)
	{
		Object->RemoveFromRoot();
	}
}

AHV_MusicSystemBase* FMusicGameTest::MusicSystem()
{
	if (SpawnedMusicSystem == nullptr)
	{
		SpawnedMusicSystem = Engine.SpawnActor<AHV_MusicSystemBase>(MusicSystemClass);
	}
	return SpawnedMusicSystem;
}

UHV_MusicAreaData* FMusicGameTest::MakeArea(const TCHAR* Name, USoundCue* Track, USoundCue* AltTrack)
{
	UHV_MusicAreaData* const Area = NewObject<UHV_MusicAreaData>(GetTransientPackage(), FName(Name));
	Area->MusicTrack = Track;
	Area->AltMusicTrack = AltTrack;
	Area->AddToRoot();
	Rooted.Add(Area);
	return Area;
}

USoundCue* FMusicGameTest::MakeCue(const TCHAR* Name)
{
	USoundCue* const Cue = NewObject<USoundCue>(GetTransientPackage(), FName(Name));
	Cue->AddToRoot();
	Rooted.Add(Cue);
	return Cue;
}

void FMusicGameTest::MovePawnTo(const FVector& Location)
{
	Pawn->SetActorLocation(Location);
}
