/*
 * Fires animation notifies by hand and watches what reaches their script events and the audio
 * components they create. The fixture starts a game and builds a script subclass of the sound
 * notify whose ModifyAudioComponent override records each component in Spawned, so the tests read
 * the outcome from there in call order. Placement is checked for a character with a capsule, a
 * prop and a pawn without one. Other tests replace events on a single notify instance, or use the
 * plain notify bases.
 */
#include "Animation/AnimMontage.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Animation/AnimNotifies/AnimNotify_PlaySound.h"
#include "Animation/SkeletalMeshActor.h"
#include "Components/AudioComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/Pawn.h"
#include "ReflectionChecks.h"
#include "Sound/SoundBase.h"
#include "TestEngine.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <gtest/gtest.h>

// A sound with nothing of its own: the tests set its Duration directly, so they need no wave data.
UCLASS()
class UTestSound : public USoundBase
{
	DECLARE_UCLASS(UTestSound, USoundBase)
};

IMPLEMENT_UCLASS(UTestSound, "/Script/EngineTests") {}

namespace
{
// An ASSERT that fails in SetUp also keeps the test body from running, so the tests may use these
// pointers without checking them again.
class FAnimNotifyTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_NE(Engine.StartGame(), nullptr);
		Sound = NewObject<UTestSound>();
		// A finite length matters here, because the notify refuses a sound that loops
		// indefinitely.
		Sound->Duration = 1.0f;
		Animation = NewObject<UAnimMontage>();
		NotifyClass = Engine.DeclareScriptClass<UAnimNotify_PlaySound>(TEXT("BP_StepSound_C"));
		// Overrides on the class reach the notify created from it below. They capture the fixture,
		// so Spawned and the counter are filled during the Notify call itself.
		OverrideScriptEvent(
			NotifyClass, TEXT("ModifyAudioComponent"),
			[this](UAnimNotify_PlaySound*, UAudioComponent* Comp, USkeletalMeshComponent* Mesh, UAnimSequenceBase* Anim)
			{
				Spawned.Add(Comp);
				EXPECT_EQ(Anim, Animation);
			});
		// Counts a raise that the sound notify is expected not to make; the counter should stay at
		// zero.
		OverrideScriptEvent(NotifyClass, TEXT("Received_Notify"),
							[this](UAnimNotify*, USkeletalMeshComponent*, UAnimSequenceBase*)
							{
								++ReceivedNotifies;
								return true;
							});
		Notify = NewObject<UAnimNotify_PlaySound>(GetTransientPackage(), NotifyClass);
		Notify->Sound = Sound;
		Notify->VolumeMultiplier = 0.5f;
		Notify->PitchMultiplier = 1.5f;
		Character = Engine.SpawnActor<ACharacter>(ACharacter::StaticClass(), FTransform(FVector(0, 0, 100)));
		ASSERT_NE(Character, nullptr);
		// Doubling Z separates the scaled half height from the unscaled one: 88 becomes 176.
		Character->SetActorScale3D(FVector(1, 1, 2));
		USkeletalMesh* const Skeleton = NewObject<USkeletalMesh>();
		Skeleton->AddBone(TEXT("root"), NAME_None, FTransform());
		// The offset from the root keeps a sound placed at the hand apart from one placed at the
		// mesh origin.
		Skeleton->AddBone(TEXT("hand"), TEXT("root"), FTransform(FVector(30, 0, 40)));
		Character->GetMesh()->SetSkeletalMesh(Skeleton);
	}

	FTestEngine Engine;
	UTestSound* Sound = nullptr;
	UAnimMontage* Animation = nullptr;
	UClass* NotifyClass = nullptr;
	UAnimNotify_PlaySound* Notify = nullptr;
	ACharacter* Character = nullptr;
	TArray<UAudioComponent*> Spawned;
	int32 ReceivedNotifies = 0;
};
} // namespace

TEST_F(FAnimNotifyTest, PawnSoundsRiseToTheCapsuleMiddleUnlessTheyFollowASocket)
{
	USkeletalMeshComponent* const Mesh = Character->GetMesh();
	// Not following: at the mesh plus the scaled half height (88 x 2), with the mesh's rotation.
	Character->SetActorRotation(FRotator(0, 30, 0));
	// The first call runs with bFollow still at its default. The steps below change the same
	// notify further, so their order matters and Spawned grows by one each time.
	Notify->Notify(Mesh, Animation);
	ASSERT_EQ(Spawned.Num(), 1);
	// The lift is added along world Z and does not depend on the yaw set above.
	EXPECT_TRUE(Spawned[0]->GetComponentLocation().Equals(Mesh->GetComponentLocation() + FVector(0, 0, 176), 1e-2f));
	EXPECT_TRUE(Spawned[0]->GetComponentRotation().Equals(Mesh->GetComponentRotation(), 1e-2f));
	EXPECT_EQ(Spawned[0]->Sound, Sound);
	EXPECT_EQ(Spawned[0]->VolumeMultiplier, 0.5f);
	EXPECT_EQ(Spawned[0]->PitchMultiplier, 1.5f);
	EXPECT_TRUE(Spawned[0]->IsPlaying());
	// Without following, the component is placed once and has no parent to move with.
	EXPECT_EQ(Spawned[0]->GetAttachParent(), nullptr);

	// Following without a socket: attached to the mesh with the same lift as its offset.
	Notify->bFollow = true;
	Notify->Notify(Mesh, Animation);
	ASSERT_EQ(Spawned.Num(), 2);
	EXPECT_EQ(Spawned[1]->GetAttachParent(), Mesh);
	// The lift is now a relative offset, so the sound keeps its height as the mesh moves.
	EXPECT_TRUE(Spawned[1]->GetRelativeLocation().Equals(FVector(0, 0, 176), 1e-2f));

	// Following a socket: exactly at the socket.
	Notify->AttachName = TEXT("hand");
	Notify->Notify(Mesh, Animation);
	ASSERT_EQ(Spawned.Num(), 3);
	// The hand is a bone with no separate socket, yet its name serves as the attach point. No
	// capsule lift is added here.
	EXPECT_TRUE(Spawned[2]->GetComponentLocation().Equals(Mesh->GetSocketLocation(TEXT("hand")), 1e-2f));
	// The changed notify never raises Received_Notify.
	EXPECT_EQ(ReceivedNotifies, 0);
}

TEST_F(FAnimNotifyTest, NonPawnMeshesPlayAtTheMeshAndSilenceIsRespected)
{
	ASkeletalMeshActor* const Prop =
		Engine.SpawnActor<ASkeletalMeshActor>(ASkeletalMeshActor::StaticClass(), FTransform(FVector(5, 6, 7)));
	// The owner is an actor but no pawn, so the sound stays at the actor's position without a
	// lift.
	Notify->Notify(Prop->GetSkeletalMeshComponent(), Animation);
	ASSERT_EQ(Spawned.Num(), 1);
	EXPECT_TRUE(Spawned[0]->GetComponentLocation().Equals(FVector(5, 6, 7), 1e-3f));

	// A pawn whose root is no capsule: no lift, exactly at the mesh with the mesh's rotation.
	APawn* const Walker = Engine.SpawnActor<APawn>(APawn::StaticClass());
	USkeletalMeshComponent* const WalkerMesh = NewObject<USkeletalMeshComponent>(Walker);
	// The mesh itself becomes the root, so there is no capsule to take a half height from.
	Walker->SetRootComponent(WalkerMesh);
	WalkerMesh->RegisterComponent();
	WalkerMesh->SetWorldLocationAndRotation(FVector(40, 50, 60), FRotator(0, 70, 0));
	Notify->Notify(WalkerMesh, Animation);
	ASSERT_EQ(Spawned.Num(), 2);
	EXPECT_TRUE(Spawned[1]->GetComponentLocation().Equals(FVector(40, 50, 60), 1e-3f));
	EXPECT_TRUE(Spawned[1]->GetComponentRotation().Equals(FRotator(0, 70, 0), 1e-3f));

	// No mesh, a looping sound, or a script that returns no sound: nothing plays.
	Notify->Notify(nullptr, Animation);
	// Spawned is still expected to hold 2 entries after the three refused calls, so one check at
	// the end covers them.
	Sound->Duration = INDEFINITELY_LOOPING_DURATION;
	Notify->Notify(Prop->GetSkeletalMeshComponent(), Animation);
	// Restores a playable length, so that the next refusal can come from the script's null alone.
	Sound->Duration = 1.0f;
	// This override sits on the one instance and leaves the script class as it was.
	OverrideInstanceEvent(Notify, TEXT("GetSound"),
						  [](UAnimNotify_PlaySound*, USkeletalMeshComponent*, UAnimSequenceBase*) -> USoundBase*
						  { return nullptr; });
	Notify->Notify(Prop->GetSkeletalMeshComponent(), Animation);
	EXPECT_EQ(Spawned.Num(), 2);
	EXPECT_EQ(ReceivedNotifies, 0);

	// The events are reflected in /Script/Engine with their parameters.
	UFunction* const GetSound = UAnimNotify_PlaySound::StaticClass()->FindFunctionByName(TEXT("GetSound"));
	ASSERT_NE(GetSound, nullptr);
	EXPECT_EQ(UAnimNotify_PlaySound::StaticClass()->GetPackageName(), TEXT("/Script/Engine"));
	EXPECT_NE(UAnimNotify_PlaySound::StaticClass()->FindFunctionByName(TEXT("ModifyAudioComponent")), nullptr);
}

TEST_F(FAnimNotifyTest, NotifyBasesRaiseTheirScriptEvents)
{
	// A script class made straight from the native base, to show that the base does raise the
	// event the sound notify leaves out.
	UClass* const Plain = Engine.DeclareScriptClass<UAnimNotify>(TEXT("BP_Footstep_C"));
	int32 Fired = 0;
	OverrideScriptEvent(Plain, TEXT("Received_Notify"),
						[&Fired](UAnimNotify*, USkeletalMeshComponent*, UAnimSequenceBase*)
						{
							++Fired;
							return true;
						});
	// The object must be created from the script class; one of the native class would not carry
	// the override.
	UAnimNotify* const Footstep = NewObject<UAnimNotify>(GetTransientPackage(), Plain);
	Footstep->Notify(Character->GetMesh(), Animation);
	EXPECT_EQ(Fired, 1);

	UClass* const Span = Engine.DeclareScriptClass<UAnimNotifyState>(TEXT("BP_Trail_C"));
	// Stores the durations rather than a count, which shows both that the event came once and that
	// 0.75 was passed through unchanged.
	TArray<float> Begins;
	int32 Ends = 0;
	OverrideScriptEvent(Span, TEXT("Received_NotifyBegin"),
						[&Begins](UAnimNotifyState*, USkeletalMeshComponent*, UAnimSequenceBase*, float Total)
						{
							Begins.Add(Total);
							return true;
						});
	OverrideScriptEvent(Span, TEXT("Received_NotifyEnd"),
						[&Ends](UAnimNotifyState*, USkeletalMeshComponent*, UAnimSequenceBase*)
						{
							++Ends;
							return true;
						});
	UAnimNotifyState* const Trail = NewObject<UAnimNotifyState>(GetTransientPackage(), Span);
	Trail->NotifyBegin(Character->GetMesh(), Animation, 0.75f);
	Trail->NotifyEnd(Character->GetMesh(), Animation);
	EXPECT_EQ(Begins, (TArray<float>{0.75f}));
	EXPECT_EQ(Ends, 1);
}

TEST_F(FAnimNotifyTest, TheScriptChoosesTheSoundAndAdjustsItsComponent)
{
	UTestSound* const Chosen = NewObject<UTestSound>();
	Chosen->Duration = 2.0f;
	// Records the mesh of each query, so the comparison below also proves that the script is asked
	// exactly once per Notify.
	TArray<USkeletalMeshComponent*> AskedFor;
	// The lambdas here capture locals by reference, so the notify must not fire after this test
	// body has returned.
	OverrideInstanceEvent(Notify, TEXT("GetSound"),
						  [&](UAnimNotify_PlaySound* Self, USkeletalMeshComponent* Mesh, UAnimSequenceBase* Anim)
						  {
							  AskedFor.Add(Mesh);
							  EXPECT_EQ(Anim, Animation);
							  // Calls the native body directly. Going through GetSound again would
							  // come back into this override.
							  EXPECT_EQ(Self->GetSound_Implementation(Mesh, Anim), Sound) << "the native default";
							  return static_cast<USoundBase*>(Chosen);
						  });
	// Replaces the class-wide override from SetUp for this notify, which is why it has to add to
	// Spawned itself; the count of 1 below shows that the two do not both run.
	OverrideInstanceEvent(
		Notify, TEXT("ModifyAudioComponent"),
		[&](UAnimNotify_PlaySound*, UAudioComponent* Comp, USkeletalMeshComponent* Mesh, UAnimSequenceBase*)
		{
			EXPECT_EQ(Mesh, Character->GetMesh());
			Spawned.Add(Comp);
			// The notify carries a pitch of 1.5. The value set here has to win, so the event must
			// come after the notify has applied its own multipliers.
			Comp->SetPitchMultiplier(0.25f);
		});
	Notify->Notify(Character->GetMesh(), Animation);
	EXPECT_EQ(AskedFor, (TArray<USkeletalMeshComponent*>{Character->GetMesh()}));
	ASSERT_EQ(Spawned.Num(), 1);
	EXPECT_EQ(Spawned[0]->Sound, Chosen);
	EXPECT_FLOAT_EQ(Spawned[0]->PitchMultiplier, 0.25f) << "the script's change stays";

	for (const TCHAR* const Event : {TEXT("GetSound"), TEXT("ModifyAudioComponent")})
	{
		const UFunction* const Function = UAnimNotify_PlaySound::StaticClass()->FindFunctionByName(Event);
		ASSERT_NE(Function, nullptr);
		// HasAllFunctionFlags wants both bits at once, so a function that has just one of them
		// fails.
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_BlueprintNativeEvent | FUNC_Const)) << TCHAR_TO_UTF8(Event);
	}
	// Scripts override both and may also call them.
	constexpr EFunctionFlags CallableEvent = FUNC_BlueprintNativeEvent | FUNC_BlueprintCallable | FUNC_Const;
	ExpectFunctionFlags(UAnimNotify_PlaySound::StaticClass(), {{TEXT("GetSound"), CallableEvent, FUNC_BlueprintPure},
															   {TEXT("ModifyAudioComponent"), CallableEvent,
																FUNC_BlueprintPure}});
}
