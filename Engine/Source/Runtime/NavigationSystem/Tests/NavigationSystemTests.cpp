/*
 * Checks how a navigation system is found from an object's world, which dirty areas it keeps, and
 * that the registered types survive a property round trip. The fixture creates the navigation
 * system without handing it to the world, so the lookup test can see the state before and after
 * SetNavigationSystem.
 */
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "NavigationSystem.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class NavigationSystemTest : public testing::Test
{
protected:
	// Members are initialised in this order, and it matters: World comes from Engine, and NavSys
	// takes World as its outer.
	FTestEngine Engine;
	UWorld* const World = Engine.StartGame();
	UNavigationSystemV1* const NavSys = NewObject<UNavigationSystemV1>(World);
};

TEST_F(NavigationSystemTest, FoundThroughAnyObjectOfTheWorldOnceTheWorldHoldsIt)
{
	AActor* const Actor = Engine.SpawnActor<AActor>();
	EXPECT_EQ(UNavigationSystemV1::GetNavigationSystem(Actor), nullptr) << "the world has none yet";
	World->SetNavigationSystem(NavSys);
	EXPECT_EQ(UNavigationSystemV1::GetNavigationSystem(Actor), NavSys);
	EXPECT_EQ(UNavigationSystemV1::GetNavigationSystem(World), NavSys);
	EXPECT_EQ(UNavigationSystemV1::GetNavigationSystem(nullptr), nullptr);
	EXPECT_EQ(UNavigationSystemV1::GetNavigationSystem(GetTransientPackage()), nullptr) << "no world";
}

TEST_F(NavigationSystemTest, RecordsOnlyValidAreasWithSomethingToRebuild)
{
	const FBox Area(FVector(-10.f, -20.f, 0.f), FVector(10.f, 20.f, 5.f));
	NavSys->AddDirtyArea(Area, ENavigationDirtyFlag::All);
	NavSys->AddDirtyArea(FBox(), ENavigationDirtyFlag::All);
	NavSys->AddDirtyArea(Area, 0);
	NavSys->AddDirtyArea(Area.ShiftBy(FVector(100.f, 0.f, 0.f)), ENavigationDirtyFlag::DynamicModifier);

	// The empty box and the zero flags are dropped, which leaves the first and last calls, in
	// order.
	ASSERT_EQ(NavSys->GetDirtyAreas().Num(), 2);
	EXPECT_TRUE(NavSys->HasDirtyAreasQueued());
	EXPECT_EQ(NavSys->GetDirtyAreas()[0].Bounds, Area);
	EXPECT_EQ(NavSys->GetDirtyAreas()[0].Flags, 3);
	// Min X is -10 + 100 = 90; the shift leaves Y and Z alone.
	EXPECT_EQ(NavSys->GetDirtyAreas()[1].Bounds.Min, FVector(90.f, -20.f, 0.f));
	EXPECT_EQ(NavSys->GetDirtyAreas()[1].Flags, 2);
}

TEST(NavigationSystemReflection, TypesRoundTripTheirProperties)
{
	FTestEngine Engine;
	ExpectEveryRegisteredTypeRoundTrips();
}
} // namespace
