/*
 * Checks the settings of three small skeletal mesh bases. The stationary actor is spawned into a
 * started game, so that the work of its BeginPlay is included; the other two are read from their
 * classes and class defaults.
 */
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "HV_AnimInstance.h"
#include "HV_NoEdTickSkeletalMeshComponent.h"
#include "HV_StationarySkeletalMeshActor.h"
#include "TestEngine.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <gtest/gtest.h>

TEST(FHV_SkeletalMeshBasesTest, StationaryMeshNeverTicksOrAnimates)
{
	FTestEngine Engine;
	ASSERT_NE(Engine.StartGame(), nullptr);
	// A level script that enables the mesh's tick before start is overruled at BeginPlay.
	UClass* const Script = Engine.DeclareScriptClass<AHV_StationarySkeletalMeshActor>(
		TEXT("BP_PosedMesh_C"), [](AHV_StationarySkeletalMeshActor* Default)
		{ Default->GetSkeletalMeshComponent()->PrimaryComponentTick.bStartWithTickEnabled = true; });
	// The game has started, so spawning also begins play; the checks below see the mesh after the
	// script's tick setting was overruled.
	AHV_StationarySkeletalMeshActor* const Actor = Engine.SpawnActor<AHV_StationarySkeletalMeshActor>(Script);
	ASSERT_NE(Actor, nullptr);
	const USkeletalMeshComponent* const Mesh = Actor->GetSkeletalMeshComponent();
	EXPECT_FALSE(Actor->PrimaryActorTick.bCanEverTick);
	EXPECT_FALSE(Mesh->IsComponentTickEnabled());
	EXPECT_FALSE(Mesh->bTickInEditor);
	EXPECT_TRUE(Mesh->bPauseAnims);
	EXPECT_FALSE(Mesh->bCastDynamicShadow);
	EXPECT_FALSE(Mesh->bUseAsOccluder);
	EXPECT_TRUE(Mesh->bNoSkeletonUpdate);
	EXPECT_FALSE(Mesh->bPerBoneMotionBlur);
	EXPECT_EQ(Mesh->VisibilityBasedAnimTickOption, EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered);
	// A few more frames show that nothing switches the tick back on later.
	Engine.TickFrames(3);
	EXPECT_FALSE(Mesh->IsComponentTickEnabled());
}

TEST(FHV_SkeletalMeshBasesTest, NoEditorTickMeshAndAnimInstanceBase)
{
	FTestEngine Engine;
	// The engine's own default is checked first: if it were already false, the next line would
	// hold without the subclass doing anything.
	EXPECT_TRUE(GetDefault<USkeletalMeshComponent>()->bTickInEditor);
	EXPECT_FALSE(GetDefault<UHV_NoEdTickSkeletalMeshComponent>()->bTickInEditor);
	// Only the editor tick is given up; the component can still tick in the game.
	EXPECT_TRUE(GetDefault<UHV_NoEdTickSkeletalMeshComponent>()->PrimaryComponentTick.bCanEverTick);
	EXPECT_EQ(UHV_AnimInstance::StaticClass()->GetSuperClass(), UAnimInstance::StaticClass());
	EXPECT_TRUE(UHV_AnimInstance::StaticClass()->HasAnyClassFlags(CLASS_Transient));
}
