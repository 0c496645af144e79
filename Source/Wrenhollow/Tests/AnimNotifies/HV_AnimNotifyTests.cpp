/*
 * Starts a small game with a player character and an enemy character, fires animation notifies by
 * hand on their meshes, and checks the sound or effect that comes out. Sounds are read back from
 * the records kept by AudioDeviceTestHooks, effects from the notify's own GetSpawnedEffect. Script
 * subclasses are declared at run time and their events replaced by lambdas; where a lambda
 * captures a test local by reference, changing that local between two calls changes the script's
 * next answer. The fixture's constructor builds the world, the shared skeleton and the assets, and
 * SetUp stops a test whose characters are absent.
 */
#include "AnimNotifies/HV_AnimNotifyState_TimedNiagaraEffect.h"
#include "AnimNotifies/HV_AnimNotifyState_TimedNiagaraEffectAdvanced.h"
#include "AnimNotifies/HV_AnimNotify_PlayMeleeSound.h"
#include "AnimNotifies/HV_AnimNotify_PlayNiagaraEffect.h"
#include "Animation/AnimMontage.h"
#include "AudioDeviceTestHooks.h"
#include "Components/AudioComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/ConfigCacheIni.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Sound/SoundWave.h"
#include "TestEngine.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <gtest/gtest.h>

namespace
{
// The class name at the end of the path has to match the one the fixture passes to
// DeclareScriptClass, or the game would not start with that game mode.
const TCHAR* const NotifyEngineIni = TEXT("[/Script/EngineSettings.GameMapsSettings]\n"
										  "GlobalDefaultGameMode=/Game/Scripts.BP_NotifyGameMode_C\n");

/** A game whose player is a character, an enemy character beside it, both with a "hand" socket. */
class FGameNotifyTest : public testing::Test
{
protected:
	// The ini goes in with the engine options, so it is in place before the game mode is looked up
	// in StartGame.
	FGameNotifyTest() : Engine(FTestEngine::FOptions().EngineIni(NotifyEngineIni))
	{
		// Declared before StartGame because the player's pawn is created from this class's
		// DefaultPawnClass; declared later, the Cast to ACharacter below would have no character
		// to find.
		Engine.DeclareScriptClass<AGameModeBase>(TEXT("BP_NotifyGameMode_C"), [](AGameModeBase* Default)
												 { Default->DefaultPawnClass = ACharacter::StaticClass(); });
		World = Engine.StartGame();
		Player = Cast<ACharacter>(World->GetFirstPlayerController()->GetPawn());
		Enemy = Engine.SpawnActor<ACharacter>(ACharacter::StaticClass(), FTransform(FVector(500, 0, 100)));
		// Both characters share this one skeleton. The hand sits at (30, 0, 40) from the root, so
		// a spawn at the socket can be told from one at the mesh's origin.
		USkeletalMesh* const Skeleton = NewObject<USkeletalMesh>();
		Skeleton->AddBone(TEXT("root"), NAME_None, FTransform());
		Skeleton->AddBone(TEXT("hand"), TEXT("root"), FTransform(FVector(30, 0, 40)));
		for (ACharacter* const Character : {Player, Enemy})
		{
			// A constructor cannot use the fatal ASSERT macros, so a missing character is skipped
			// here and reported by SetUp.
			if (Character != nullptr)
			{
				Character->GetMesh()->SetSkeletalMesh(Skeleton);
			}
		}
		Animation = NewObject<UAnimMontage>();
		System = NewObject<UNiagaraSystem>();
		Wave = NewObject<USoundWave>();
		Wave->Duration = 1.0f;
		// The records are static and outlast a single test. Clearing them last means that
		// Spawns[0] is the first sound the test itself plays.
		AudioDeviceTestHooks::ClearSoundSpawns();
	}

	// A fatal failure in SetUp keeps the test body from running, so the tests can use Player and
	// Enemy without checking them again.
	void SetUp() override
	{
		ASSERT_NE(Player, nullptr);
		ASSERT_NE(Enemy, nullptr);
	}

	// Reads element 0 of the effect's custom primitive data, where the notifies put their flag. An
	// effect with no data gives -1, which cannot be mistaken for the valid flag 0.
	static float EffectFlag(UFXSystemComponent* Effect)
	{
		const TArray<float>& Data = Effect->GetDefaultCustomPrimitiveData().Data;
		return Data.Num() > 0 ? Data[0] : -1.0f;
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
	ACharacter* Player = nullptr;
	ACharacter* Enemy = nullptr;
	UAnimMontage* Animation = nullptr;
	UNiagaraSystem* System = nullptr;
	USoundWave* Wave = nullptr;
};

TEST_F(FGameNotifyTest, MeleeSoundsPlayAtTheMeshWithTheScriptsVolumeAndPitch)
{
	UClass* const Script = Engine.DeclareScriptClass<UHV_AnimNotify_PlayMeleeSound>(TEXT("BP_SwingSound_C"));
	int32 Received = 0;
	int32 Modified = 0;
	// The script's values differ from each other and from 1, so swapped or ignored outputs would
	// show up in the spawn record.
	OverrideScriptEvent(
		Script, TEXT("GetSoundConfiguration"),
		[](UHV_AnimNotify_PlayMeleeSound*, float& Volume, float& Pitch, USkeletalMeshComponent*, UAnimSequenceBase*)
		{
			Volume = 0.3f;
			Pitch = 1.7f;
		});
	OverrideScriptEvent(Script, TEXT("Received_Notify"),
						[&Received](UAnimNotify*, USkeletalMeshComponent*, UAnimSequenceBase*)
						{
							++Received;
							return true;
						});
	OverrideScriptEvent(Script, TEXT("ModifyAudioComponent"),
						[&Modified](UAnimNotify_PlaySound*, UAudioComponent*, USkeletalMeshComponent*,
									UAnimSequenceBase*) { ++Modified; });
	UHV_AnimNotify_PlayMeleeSound* const Notify =
		NewObject<UHV_AnimNotify_PlayMeleeSound>(GetTransientPackage(), Script);
	Notify->Sound = Wave;
	USkeletalMeshComponent* const Mesh = Player->GetMesh();

	Notify->Notify(Mesh, Animation);
	// This is a reference to the live record array, not a copy, which is why the later checks see
	// new spawns without asking for it again.
	const TArray<FSoundSpawnRecord>& Spawns = AudioDeviceTestHooks::GetSoundSpawns();
	ASSERT_EQ(Spawns.Num(), 1);
	// With bFollow left at its default the sound is played at a fixed place, unattached and with
	// no owning actor.
	EXPECT_EQ(Spawns[0].Function, FName(TEXT("PlaySoundAtLocation")));
	EXPECT_EQ(Spawns[0].Sound.Get(), Wave);
	EXPECT_TRUE(Spawns[0].Location.Equals(Mesh->GetComponentLocation(), 1e-3f)) << "no capsule lift";
	EXPECT_EQ(Spawns[0].Rotation, FRotator::ZeroRotator);
	EXPECT_FLOAT_EQ(Spawns[0].VolumeMultiplier, 0.3f);
	EXPECT_FLOAT_EQ(Spawns[0].PitchMultiplier, 1.7f);
	EXPECT_EQ(Spawns[0].OwningActor.Get(), nullptr);
	EXPECT_EQ(Received, 1);

	// Following switches the notify to an attached spawn. The same object is used again, so the
	// counters and the records carry on from the first call.
	Notify->bFollow = true;
	Notify->AttachName = TEXT("hand");
	Notify->Notify(Mesh, Animation);
	ASSERT_EQ(Spawns.Num(), 2);
	EXPECT_EQ(Spawns[1].Function, FName(TEXT("SpawnSoundAttached")));
	EXPECT_EQ(Spawns[1].AttachPointName, FName(TEXT("hand")));
	// The location is relative to the attach point and the sound snaps to the socket, so zero
	// means exactly at the hand.
	EXPECT_EQ(Spawns[1].Location, FVector::ZeroVector);
	EXPECT_EQ(Spawns[1].AttachToComponent.Get(), Mesh);
	EXPECT_EQ(Spawns[1].LocationType, EAttachLocation::SnapToTarget);
	EXPECT_FALSE(Spawns[1].bStopWhenAttachedToDestroyed);
	EXPECT_TRUE(Spawns[1].bAutoDestroy);
	EXPECT_FLOAT_EQ(Spawns[1].PitchMultiplier, 1.7f);
	EXPECT_EQ(Received, 2);
	EXPECT_EQ(Modified, 0) << "the melee notify does not ask to modify its component";

	// Nothing to play still tells the script; a looping sound tells it nothing.
	Notify->Notify(nullptr, Animation);
	// The null mesh raises the count from 2 to 3 although no sound was started.
	EXPECT_EQ(Received, 3);
	Wave->bLooping = true;
	Notify->Notify(Mesh, Animation);
	EXPECT_EQ(Received, 3);
	// Still the two spawns from before: neither the null mesh nor the looping wave added one.
	EXPECT_EQ(Spawns.Num(), 2);
}

// Uses the native class with no script override, so the volume and pitch come from the notify's
// own fields, 0.6 and 0.9, unchanged.
TEST_F(FGameNotifyTest, MeleeSoundsDefaultToTheNotifysMultipliers)
{
	UHV_AnimNotify_PlayMeleeSound* const Notify = NewObject<UHV_AnimNotify_PlayMeleeSound>();
	Notify->Sound = Wave;
	Notify->VolumeMultiplier = 0.6f;
	Notify->PitchMultiplier = 0.9f;
	Notify->Notify(Enemy->GetMesh(), Animation);
	const TArray<FSoundSpawnRecord>& Spawns = AudioDeviceTestHooks::GetSoundSpawns();
	ASSERT_EQ(Spawns.Num(), 1);
	EXPECT_FLOAT_EQ(Spawns[0].VolumeMultiplier, 0.6f);
	EXPECT_FLOAT_EQ(Spawns[0].PitchMultiplier, 0.9f);

	// Registered as a configurable notify of the game configuration, inherited from the engine's sound notify.
	const UClass* const Class = UHV_AnimNotify_PlayMeleeSound::StaticClass();
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Config));
	EXPECT_EQ(Class->GetConfigName(), GGameIni);
	const UFunction* const Configuration = Class->FindFunctionByName(TEXT("GetSoundConfiguration"));
	ASSERT_NE(Configuration, nullptr);
	EXPECT_TRUE(Configuration->HasAllFunctionFlags(FUNC_BlueprintNativeEvent | FUNC_Const));
	for (const TCHAR* const Out : {TEXT("Volume"), TEXT("Pitch")})
	{
		// A script can hand back a volume or pitch only through parameters flagged as outputs, so
		// losing the flag would silently drop its values.
		const FProperty* const Parameter = Configuration->FindPropertyByName(Out);
		ASSERT_NE(Parameter, nullptr) << TCHAR_TO_UTF8(Out);
		EXPECT_TRUE(Parameter->HasAnyPropertyFlags(CPF_OutParm)) << TCHAR_TO_UTF8(Out);
	}
}

// Runs each combination through three notify classes, which have to agree on the flag: the
// one-shot notify and the two timed states.
TEST_F(FGameNotifyTest, EffectFlagsMarkFirstPersonAndLeftHandedEffects)
{
	struct FCase
	{
		bool bOnPlayer;
		bool bForceFirstPerson;
		bool bForceLeftHand;
		float Flag;
	};
	// The flag is a sum: 4 for first person and 8 for left hand. The first case is the player's
	// mesh with the left hand forced, 4 + 8 = 12, so the player's own mesh counts as first person
	// without being forced. The enemy's mesh gets the 4 only when it is forced, as in the fourth
	// case.
	const FCase Cases[] = {
		{true, false, true, 12.0f}, {true, false, false, 4.0f}, {false, false, false, 0.0f},
		{false, true, false, 4.0f}, {false, false, true, 8.0f}, {false, true, true, 12.0f},
	};
	for (const FCase& Case : Cases)
	{
		UHV_AnimNotify_PlayNiagaraEffect* const Notify = NewObject<UHV_AnimNotify_PlayNiagaraEffect>();
		Notify->Template = System;
		Notify->bForceFirstPerson = Case.bForceFirstPerson;
		Notify->bForceLeftHand = Case.bForceLeftHand;
		Notify->Notify((Case.bOnPlayer ? Player : Enemy)->GetMesh(), Animation);
		UFXSystemComponent* const Effect = Notify->GetSpawnedEffect();
		ASSERT_NE(Effect, nullptr);
		EXPECT_FLOAT_EQ(EffectFlag(Effect), Case.Flag)
			<< Case.bOnPlayer << Case.bForceFirstPerson << Case.bForceLeftHand;

		// The timed states look up their effect by mesh, so GetSpawnedEffect takes the mesh here,
		// unlike the one-shot notify's.
		UHV_AnimNotifyState_TimedNiagaraEffect* const Timed = NewObject<UHV_AnimNotifyState_TimedNiagaraEffect>();
		UHV_AnimNotifyState_TimedNiagaraEffectAdvanced* const Advanced =
			NewObject<UHV_AnimNotifyState_TimedNiagaraEffectAdvanced>();
		Timed->Template = System;
		Advanced->Template = System;
		Timed->bForceFirstPerson = Advanced->bForceFirstPerson = Case.bForceFirstPerson;
		Timed->bForceLeftHand = Advanced->bForceLeftHand = Case.bForceLeftHand;
		USkeletalMeshComponent* const Mesh = (Case.bOnPlayer ? Player : Enemy)->GetMesh();
		Timed->NotifyBegin(Mesh, Animation, 1.0f);
		Advanced->NotifyBegin(Mesh, Animation, 1.0f);
		ASSERT_NE(Timed->GetSpawnedEffect(Mesh), nullptr);
		ASSERT_NE(Advanced->GetSpawnedEffect(Mesh), nullptr);
		EXPECT_FLOAT_EQ(EffectFlag(Timed->GetSpawnedEffect(Mesh)), Case.Flag);
		EXPECT_FLOAT_EQ(EffectFlag(Advanced->GetSpawnedEffect(Mesh)), Case.Flag);
		Timed->NotifyEnd(Mesh, Animation);
		Advanced->NotifyEnd(Mesh, Animation);
		// Ending the state drops its effect for this mesh, so the lookup gives null again.
		EXPECT_EQ(Timed->GetSpawnedEffect(Mesh), nullptr);
	}
}

// With no pawn and no owner, a plain comparison of the two would find null equal to null and mark
// the effect as the player's. The expected flag of 0 rules that out.
TEST_F(FGameNotifyTest, AnOwnerlessMeshIsNotFirstPersonWhenThereIsNoPlayerPawn)
{
	// Releasing the pawn is what makes GetPlayerPawn return null; the assertions here and below
	// confirm both halves of the setup before the notify runs.
	World->GetFirstPlayerController()->UnPossess();
	ASSERT_EQ(UGameplayStatics::GetPlayerPawn(World, 0), nullptr);
	USkeletalMeshComponent* const Loose = NewObject<USkeletalMeshComponent>(World);
	// The component has no actor to register it, so it is registered with the world directly.
	Loose->RegisterComponentWithWorld(World);
	ASSERT_EQ(Loose->GetOwner(), nullptr);
	UHV_AnimNotify_PlayNiagaraEffect* const Notify = NewObject<UHV_AnimNotify_PlayNiagaraEffect>();
	Notify->Template = System;
	Notify->Notify(Loose, Animation);
	ASSERT_NE(Notify->GetSpawnedEffect(), nullptr);
	EXPECT_FLOAT_EQ(EffectFlag(Notify->GetSpawnedEffect()), 0.0f) << "no pawn and no owner are not the same player";
}

TEST_F(FGameNotifyTest, TheNiagaraNotifySetsCustomDepthAndSkipsAMissingEffect)
{
	UHV_AnimNotify_PlayNiagaraEffect* const Notify = NewObject<UHV_AnimNotify_PlayNiagaraEffect>();
	// Fired before a template is set: the notify has to return without spawning and leave its
	// spawned effect null.
	Notify->Notify(Enemy->GetMesh(), Animation);
	EXPECT_EQ(Notify->GetSpawnedEffect(), nullptr) << "no template";

	Notify->Template = System;
	// Both settings belong to the notify and have to be carried over to the component it spawns.
	Notify->bWriteToCustomDepth = true;
	Notify->CustomDepthMask = ERendererStencilMask::ERSM_4;
	Notify->Notify(Enemy->GetMesh(), Animation);
	UFXSystemComponent* const Effect = Notify->GetSpawnedEffect();
	ASSERT_NE(Effect, nullptr);
	EXPECT_TRUE(Effect->bRenderCustomDepth);
	EXPECT_EQ(Effect->CustomDepthStencilWriteMask, ERendererStencilMask::ERSM_4);
	// The flag overwrites what the element held.
	Effect->SetDefaultCustomPrimitiveDataFloat(0, 99.0f);
	Notify->bForceLeftHand = true;
	Notify->Notify(Enemy->GetMesh(), Animation);
	// The enemy's mesh is not first person, so the left hand alone gives 8.
	EXPECT_FLOAT_EQ(EffectFlag(Notify->GetSpawnedEffect()), 8.0f);
}

// Walks one notify through the ways its system can be replaced, checking after the temporary ones
// that its own fields hold their old values. That matters because a notify object is used again
// for later spawns.
TEST_F(FGameNotifyTest, AnOverrideShiftsTurnsAndScalesOneSpawnAndIsUndoneAfter)
{
	UClass* const Script = Engine.DeclareScriptClass<UHV_AnimNotify_PlayNiagaraEffect>(TEXT("BP_Slash_C"));
	UNiagaraSystem* const Sparks = NewObject<UNiagaraSystem>();
	FHV_MeleeFXOverride Override;
	// The lambda returns the current state of Override, so the edits below take effect at the next
	// Notify call.
	OverrideScriptEvent(Script, TEXT("GetEffectOverride"),
						[&Override](UHV_AnimNotify_PlayNiagaraEffect*, USkeletalMeshComponent*, UAnimSequenceBase*)
						{ return Override; });
	UNiagaraSystem* TemplateOverride = nullptr;
	OverrideScriptEvent(Script, TEXT("GetTemplateOverride"),
						[&TemplateOverride](UHV_AnimNotify_PlayNiagaraEffect*, USkeletalMeshComponent*,
											UAnimSequenceBase*) { return TemplateOverride; });
	UHV_AnimNotify_PlayNiagaraEffect* const Notify =
		NewObject<UHV_AnimNotify_PlayNiagaraEffect>(GetTransientPackage(), Script);
	Notify->Template = System;
	Notify->SocketName = TEXT("hand");
	// These are the notify's own values, which the override's offset is combined with below.
	Notify->LocationOffset = FVector(10, 0, 0);
	Notify->RotationOffset = FRotator(10, 20, 0);
	Notify->Scale = FVector(2, 2, 2);
	USkeletalMeshComponent* const Mesh = Enemy->GetMesh();

	// Enabled with no system: the notify's own template, shifted, turned and scaled.
	Override.bEnabled = true;
	Override.FXOffset = FTransform(FRotator(0, 30, 0), FVector(0, 5, 0), FVector(1, 2, 3));
	Notify->Notify(Mesh, Animation);
	UNiagaraComponent* const Shifted = Cast<UNiagaraComponent>(Notify->GetSpawnedEffect());
	ASSERT_NE(Shifted, nullptr);
	EXPECT_EQ(Shifted->GetAsset(), System);
	// The offsets are added component by component: (10, 0, 0) + (0, 5, 0) = (10, 5, 0). The
	// override's shift is not turned by the notify's rotation.
	EXPECT_TRUE(Shifted->GetRelativeLocation().Equals(FVector(10, 5, 0), 1e-3f));
	// Pitch stays 10 and the yaws add up, 20 + 30 = 50.
	EXPECT_TRUE(Shifted->GetRelativeRotation().Equals(FRotator(10, 50, 0), 1e-2f));
	// Scales multiply per axis: 2 times (1, 2, 3) gives (2, 4, 6).
	EXPECT_TRUE(Shifted->GetRelativeScale3D().Equals(FVector(2, 4, 6), 1e-3f));
	// The combined values were for that spawn only; if they stayed on the notify, each further
	// call would shift and scale the effect again.
	EXPECT_EQ(Notify->Template, System);
	EXPECT_EQ(Notify->LocationOffset, FVector(10, 0, 0));
	EXPECT_EQ(Notify->RotationOffset, FRotator(10, 20, 0));
	EXPECT_EQ(Notify->Scale, FVector(2, 2, 2));

	// Now the enabled override also names a system, which takes the place of the template in the
	// spawned effect but not in the notify.
	Override.FXOverride = Sparks;
	Notify->Notify(Mesh, Animation);
	EXPECT_EQ(Cast<UNiagaraComponent>(Notify->GetSpawnedEffect())->GetAsset(), Sparks);
	EXPECT_EQ(Notify->Template, System);

	// Without an enabled override the script may still swap the system, for this spawn only.
	Override.bEnabled = false;
	TemplateOverride = Sparks;
	Notify->Notify(Mesh, Animation);
	UNiagaraComponent* const Swapped = Cast<UNiagaraComponent>(Notify->GetSpawnedEffect());
	EXPECT_EQ(Swapped->GetAsset(), Sparks);
	EXPECT_TRUE(Swapped->GetRelativeLocation().Equals(FVector(10, 0, 0), 1e-3f)) << "the notify's own placement";
	EXPECT_EQ(Notify->Template, System);
	TemplateOverride = nullptr;
	// With both script answers empty the notify's own template is back, which shows that Sparks
	// did not stick from the call before.
	Notify->Notify(Mesh, Animation);
	EXPECT_EQ(Cast<UNiagaraComponent>(Notify->GetSpawnedEffect())->GetAsset(), System);

	// SetTemplate (protected: for the notify's script) changes the notify for good.
	UFunction* const SetTemplate = Notify->FindFunction(TEXT("SetTemplate"));
	ASSERT_NE(SetTemplate, nullptr);
	// ProcessEvent reads its arguments from a raw block of memory, so this struct has to match the
	// function's parameters in type and order.
	struct
	{
		UNiagaraSystem* NewTemplate;
	} Parms{Sparks};
	Notify->ProcessEvent(SetTemplate, &Parms);
	EXPECT_EQ(Notify->Template, Sparks);
}

TEST_F(FGameNotifyTest, TheTimedNotifyUsesTheScriptsSystemForTheSpawnOnly)
{
	UClass* const Script = Engine.DeclareScriptClass<UHV_AnimNotifyState_TimedNiagaraEffect>(TEXT("BP_Trail_C"));
	UNiagaraSystem* const Embers = NewObject<UNiagaraSystem>();
	UNiagaraSystem* Chosen = Embers;
	// Chosen is captured by reference, so setting it to null further down withdraws the script's
	// choice.
	OverrideScriptEvent(Script, TEXT("GetTemplateOverride"),
						[&Chosen](UHV_AnimNotifyState_TimedNiagaraEffect*, USkeletalMeshComponent*) { return Chosen; });
	UHV_AnimNotifyState_TimedNiagaraEffect* const Timed =
		NewObject<UHV_AnimNotifyState_TimedNiagaraEffect>(GetTransientPackage(), Script);
	Timed->NotifyBegin(Enemy->GetMesh(), Animation, 1.0f);
	UNiagaraComponent* const Effect = Cast<UNiagaraComponent>(Timed->GetSpawnedEffect(Enemy->GetMesh()));
	ASSERT_NE(Effect, nullptr) << "the script's system spawns even without a template";
	EXPECT_EQ(Effect->GetAsset(), Embers);
	// The script's system was used for the spawn without being stored, so the template is still
	// null.
	EXPECT_EQ(Timed->Template, nullptr);
	Timed->NotifyEnd(Enemy->GetMesh(), Animation);

	// With no choice from the script the state falls back to its template, which SetTemplate has
	// just filled in.
	Chosen = nullptr;
	Timed->SetTemplate(System);
	Timed->NotifyBegin(Player->GetMesh(), Animation, 1.0f);
	EXPECT_EQ(Cast<UNiagaraComponent>(Timed->GetSpawnedEffect(Player->GetMesh()))->GetAsset(), System);
}
} // namespace
