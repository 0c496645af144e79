#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "KW_StaticMeshActor.h"
#include "TestEngine.h"
#include "TickGroupComponent.h"

#include <gtest/gtest.h>

/** Counts the OnTick broadcasts of the component it listens to. */
UCLASS()
class UKW_TickCounter : public UObject
{
	DECLARE_UCLASS(UKW_TickCounter, UObject)
public:
	UFUNCTION()
	void Count() { ++Ticks; }

	int32 Ticks = 0;
};

IMPLEMENT_UCLASS(UKW_TickCounter, "/Script/KW_UtilsTests")
{
	Builder.Function(TEXT("Count"), &UKW_TickCounter::Count);
}

/** Opens the protected event to the test. */
UCLASS()
class UKW_TestTickGroupComponent : public UTickGroupComponent
{
	DECLARE_UCLASS(UKW_TestTickGroupComponent, UTickGroupComponent)
public:
	FTick& Event() { return OnTick; }
};

IMPLEMENT_UCLASS(UKW_TestTickGroupComponent, "/Script/KW_UtilsTests") {}

namespace
{
class KW_SmallActorsTest : public testing::Test
{
protected:
	KW_SmallActorsTest() { World = Engine.StartGame(); }

	FTestEngine Engine;
	UWorld* World = nullptr;
};

TEST_F(KW_SmallActorsTest, TheTickGroupComponentAnnouncesEachTickFromTheFrameAfterRegistration)
{
	AActor* const Owner = Engine.SpawnActor<AActor>();
	UKW_TestTickGroupComponent* const Component = NewObject<UKW_TestTickGroupComponent>(Owner);
	EXPECT_TRUE(Component->PrimaryComponentTick.bCanEverTick);
	EXPECT_EQ(Component->PrimaryComponentTick.TickGroup, TG_DuringPhysics) << "a component's default group";
	EXPECT_EQ(Component->GetComponentTickInterval(), 0.f);
	UKW_TickCounter* const Counter = NewObject<UKW_TickCounter>(Owner);
	Component->Event().AddDynamic(Counter, &UKW_TickCounter::Count);
	Component->RegisterComponent();
	EXPECT_EQ(Counter->Ticks, 0);

	Engine.TickFrames(3);
	EXPECT_EQ(Counter->Ticks, 3);

	Component->SetComponentTickEnabled(false);
	Engine.TickFrames(2);
	EXPECT_EQ(Counter->Ticks, 3);
	Component->SetComponentTickEnabled(true);
	Engine.Tick();
	EXPECT_EQ(Counter->Ticks, 4);
	Component->UnregisterComponent();
	Engine.TickFrames(2);
	EXPECT_EQ(Counter->Ticks, 4);
}

TEST_F(KW_SmallActorsTest, ClusteringStaysPossibleOnlyWhileTheMeshIsTheActorsOnlyComponent)
{
	AKW_StaticMeshActor* const Actor = Engine.SpawnActor<AKW_StaticMeshActor>();
	EXPECT_TRUE(Actor->bCanBeInCluster);
	ASSERT_EQ(Actor->GetComponents().Num(), 1);
	Actor->SetClusteringEnabled(false);
	EXPECT_FALSE(Actor->bCanBeInCluster);
	Actor->SetClusteringEnabled(true);
	EXPECT_TRUE(Actor->bCanBeInCluster);

	USceneComponent* const Extra = NewObject<USceneComponent>(Actor);
	Extra->RegisterComponent();
	Actor->SetClusteringEnabled(true);
	EXPECT_FALSE(Actor->bCanBeInCluster) << "a second component keeps clustering off";
	Actor->SetClusteringEnabled(false);
	EXPECT_FALSE(Actor->bCanBeInCluster);
}
} // namespace
