/*
 * Exercises a skeletal mesh component from its bones up to the montages played on it. The fixture
 * builds a three-bone chain with one socket and puts it on an actor at X = 100, which the expected
 * world positions include. Animation tests first set an instance class, which creates the
 * animation instance, and then let engine ticks drive its updates and the blending of its
 * montages. A counting subclass makes those hook calls visible.
 */
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimMontageInstance.h"
#include "Animation/SkeletalMeshActor.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/SkeletalMeshSocket.h"
#include "Engine/World.h"
#include "TestEngine.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <gtest/gtest.h>

// Counts the native hooks, as an animation script's native base would.
UCLASS(Transient)
class UCountingAnimInstance : public UAnimInstance
{
	DECLARE_UCLASS(UCountingAnimInstance, UAnimInstance)
public:
	// Tells a repeated initialisation apart from a single one.
	int32 Initialized = 0;
	int32 Updates = 0;
	// The step of the latest update, for comparison with the engine's fixed frame step.
	float LastDelta = 0.0f;

protected:
	void NativeInitializeAnimation() override { ++Initialized; }
	void NativeUpdateAnimation(float DeltaSeconds) override
	{
		++Updates;
		LastDelta = DeltaSeconds;
	}
};

IMPLEMENT_UCLASS(UCountingAnimInstance, "/Script/EngineTests")
{
	// Repeats at registration the Transient that the class declaration states.
	Builder.ClassFlags(CLASS_Transient);
}

namespace
{
class FSkeletalMeshTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_NE(Engine.StartGame(), nullptr);
		Mesh = NewObject<USkeletalMesh>();
		// Indices follow the order of adding, and a parent must exist before its children. The
		// tests address bones by these numbers.
		ASSERT_EQ(Mesh->AddBone(TEXT("root"), NAME_None, FTransform(FVector(0, 0, 10))), 0);
		// The quarter turn makes a child's X offset come out on Y, so a composition that forgot
		// the parent's rotation would show.
		ASSERT_EQ(Mesh->AddBone(TEXT("spine"), TEXT("root"),
								FTransform(FRotator(0, 90, 0), FVector(0, 0, 50), FVector(1.0f))),
				  1);
		ASSERT_EQ(Mesh->AddBone(TEXT("hand"), TEXT("spine"), FTransform(FVector(20, 0, 0))), 2);
		Mesh->AddSocket(TEXT("weapon"), TEXT("hand"), FTransform(FVector(0, 0, 5)));
		Actor =
			Engine.SpawnActor<ASkeletalMeshActor>(ASkeletalMeshActor::StaticClass(), FTransform(FVector(100, 0, 0)));
		ASSERT_NE(Actor, nullptr);
		Component = Actor->GetSkeletalMeshComponent();
		Component->SetSkeletalMesh(Mesh);
	}

	FTestEngine Engine;
	USkeletalMesh* Mesh = nullptr;
	ASkeletalMeshActor* Actor = nullptr;
	USkeletalMeshComponent* Component = nullptr;
};
} // namespace

TEST_F(FSkeletalMeshTest, BonesAndSocketsComposeTheReferencePose)
{
	// A bone name already taken and an unknown parent are both refused with INDEX_NONE. Neither
	// leaves a bone behind, as the count of 3 below confirms.
	EXPECT_EQ(Mesh->AddBone(TEXT("hand"), TEXT("root"), FTransform()), INDEX_NONE);
	EXPECT_EQ(Mesh->AddBone(TEXT("tail"), TEXT("nothing"), FTransform()), INDEX_NONE);
	EXPECT_EQ(Component->GetNumBones(), 3);
	EXPECT_EQ(Component->GetBoneIndex(TEXT("spine")), 1);
	EXPECT_EQ(Component->GetBoneName(2), FName(TEXT("hand")));
	EXPECT_TRUE(Component->GetBoneName(7).IsNone());

	// The hand sits 20 along the spine's X, which the spine's yaw turns onto world Y.
	EXPECT_TRUE(Component->GetBoneTransform(2).GetLocation().Equals(FVector(100, 20, 60), 1e-3f));
	// The height adds up along the chain: root 10, spine 50 and socket 5 give 65.
	EXPECT_TRUE(Component->GetSocketLocation(TEXT("weapon")).Equals(FVector(100, 20, 65), 1e-3f));
	// Bone names work as socket names, too.
	EXPECT_TRUE(Component->GetSocketLocation(TEXT("spine")).Equals(FVector(100, 0, 60), 1e-3f));
	EXPECT_TRUE(Component->DoesSocketExist(TEXT("weapon")));
	EXPECT_TRUE(Component->DoesSocketExist(TEXT("root")));
	EXPECT_FALSE(Component->DoesSocketExist(TEXT("tail")));
	// An unknown name is the component itself.
	EXPECT_TRUE(Component->GetSocketLocation(TEXT("tail")).Equals(FVector(100, 0, 0), 1e-3f));
	// An invalid index falls back to the component's own transform as well.
	EXPECT_TRUE(Component->GetBoneTransform(-1).GetLocation().Equals(FVector(100, 0, 0), 1e-3f));
}

TEST_F(FSkeletalMeshTest, AnimInstanceIsMadeAtRegistrationAndUpdatedByTheTick)
{
	EXPECT_EQ(Component->GetAnimInstance(), nullptr);
	EXPECT_TRUE(Component->bTickInEditor);
	// The component is already registered, so setting the class makes and initialises the instance
	// at once, without waiting for a tick.
	Component->SetAnimInstanceClass(UCountingAnimInstance::StaticClass());
	UCountingAnimInstance* const Instance = Cast<UCountingAnimInstance>(Component->GetAnimInstance());
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(Instance->Initialized, 1);
	EXPECT_EQ(Instance->GetOwningComponent(), Component);
	EXPECT_EQ(Instance->GetOwningActor(), Actor);
	// The owner is a plain mesh actor, so there is no pawn to return.
	EXPECT_EQ(Instance->TryGetPawnOwner(), nullptr);

	Engine.TickFrames(3);
	EXPECT_EQ(Instance->Updates, 3);
	EXPECT_FLOAT_EQ(Instance->LastDelta, FTestEngine::DefaultStep);

	Component->bPauseAnims = true;
	Engine.TickFrames(2);
	// The count stands still although the engine went on ticking.
	EXPECT_EQ(Instance->Updates, 3);
	Component->bPauseAnims = false;
	// Nothing has marked the component as rendered yet, so this option holds the updates back just
	// as the pause did.
	Component->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered;
	Engine.TickFrames(2);
	EXPECT_EQ(Instance->Updates, 3);
	// Set by hand in place of a renderer. It still holds on the second tick, which brings the
	// count from 3 to 5.
	Component->bRecentlyRendered = true;
	Engine.TickFrames(2);
	EXPECT_EQ(Instance->Updates, 5);
}

TEST_F(FSkeletalMeshTest, MontagesPlayStopAndLeaveOnceBlendedOut)
{
	Component->SetAnimInstanceClass(UCountingAnimInstance::StaticClass());
	UAnimInstance* const Instance = Component->GetAnimInstance();
	UAnimMontage* const Attack = NewObject<UAnimMontage>();
	Attack->SequenceLength = 1.0f;
	// With no blend-in, one tick is enough to bring the weight to 1.
	Attack->BlendIn.SetBlendTime(0.0f);
	UAnimMontage* const Idle = NewObject<UAnimMontage>();
	Idle->SequenceLength = 5.0f;

	// Montage_Play returns the montage's length, or 0 when there is nothing to play. The play rate
	// does not shorten it: Idle at rate 2 still returns 5.
	EXPECT_EQ(Instance->Montage_Play(nullptr), 0.0f);
	EXPECT_EQ(Instance->Montage_Play(Attack), 1.0f);
	EXPECT_EQ(Instance->Montage_Play(Idle, 2.0f), 5.0f);
	// Starting Idle does not end Attack; both run side by side.
	EXPECT_EQ(Instance->MontageInstances.Num(), 2);
	EXPECT_TRUE(Instance->Montage_IsPlaying(Attack));
	Engine.Tick();
	EXPECT_EQ(Instance->GetActiveInstanceForMontage(Attack)->GetWeight(), 1.0f);

	Instance->Montage_Stop(0.5f, Attack);
	EXPECT_FALSE(Instance->Montage_IsPlaying(Attack));
	// Null asks whether any montage plays, and Idle still does.
	EXPECT_TRUE(Instance->Montage_IsPlaying(nullptr));
	FAnimMontageInstance* const Stopping = Instance->GetActiveInstanceForMontage(Attack);
	ASSERT_NE(Stopping, nullptr);
	EXPECT_TRUE(Stopping->WasInterrupted());
	EXPECT_EQ(Stopping->GetDesiredWeight(), 0.0f);

	// Stopped montages survive garbage collection while they blend out.
	Engine.CollectGarbage();
	// The test holds Attack by a raw pointer, which keeps nothing alive, so the reference must
	// come from the running instance.
	EXPECT_EQ(Stopping->Montage, Attack);
	// Longer than the 0.5 s blend-out, after which the instance leaves the list. Stopping must not
	// be used from here on.
	Engine.Advance(0.6f);
	EXPECT_EQ(Instance->MontageInstances.Num(), 1);
	EXPECT_EQ(Instance->GetActiveInstanceForMontage(Attack), nullptr);

	// Null stops every montage.
	Instance->Montage_Stop(0.0f);
	EXPECT_FALSE(Instance->Montage_IsPlaying(nullptr));
	// Stopping ends the play at once, but the list is cleared by the next tick, even with a blend
	// time of 0.
	Engine.Tick();
	EXPECT_TRUE(Instance->MontageInstances.IsEmpty());
}

TEST_F(FSkeletalMeshTest, CurveValuesAndRootMotionMode)
{
	Component->SetAnimInstanceClass(UCountingAnimInstance::StaticClass());
	UAnimInstance* const Instance = Component->GetAnimInstance();
	// A curve nobody has set reads as 0 rather than failing.
	EXPECT_EQ(Instance->GetCurveValue(TEXT("RotationSpeed")), 0.0f);
	Instance->AddCurveValue(TEXT("RotationSpeed"), 2.5f);
	EXPECT_EQ(Instance->GetCurveValue(TEXT("RotationSpeed")), 2.5f);
	EXPECT_EQ(Instance->RootMotionMode, ERootMotionMode::RootMotionFromMontagesOnly);
	EXPECT_EQ(StaticEnum<ERootMotionMode::Type>()->NumEnums(), 4);
}

TEST_F(FSkeletalMeshTest, AChildOnASocketFollowsTheBonesWhenItsParentIsPlacedAgainWhereItStands)
{
	USceneComponent* const Weapon = NewObject<USceneComponent>(Actor, USceneComponent::StaticClass(), TEXT("Weapon"));
	Weapon->RegisterComponent();
	// Snapping drops the weapon's own offset, so it lands exactly on the socket.
	ASSERT_TRUE(Weapon->AttachToComponent(Component, FAttachmentTransformRules::SnapToTargetIncludingScale,
										  TEXT("weapon")));
	ASSERT_TRUE(Weapon->GetComponentLocation().Equals(FVector(100, 20, 65), 1e-3f));

	// Another mesh moves the socket's bone; the child hears of it when its parent is next placed.
	USkeletalMesh* const Longer = NewObject<USkeletalMesh>();
	Longer->AddBone(TEXT("root"), NAME_None, FTransform(FVector(0, 0, 10)));
	// The hand now hangs straight on the root, 40 along Y. With the actor at X = 100 the socket
	// ends up at (100, 40, 10 + 5).
	Longer->AddBone(TEXT("hand"), TEXT("root"), FTransform(FVector(0, 40, 0)));
	Longer->AddSocket(TEXT("weapon"), TEXT("hand"), FTransform(FVector(0, 0, 5)));
	Component->SetSkeletalMesh(Longer);
	// The location does not change, so an early return for an unchanged transform would leave the
	// weapon at its old place, (100, 20, 65).
	Component->SetWorldLocation(Component->GetComponentLocation());
	EXPECT_TRUE(Weapon->GetComponentLocation().Equals(FVector(100, 40, 15), 1e-3f));
}
