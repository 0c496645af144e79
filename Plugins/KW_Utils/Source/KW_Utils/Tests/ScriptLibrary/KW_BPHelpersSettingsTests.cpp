/*
 * Tests the helpers that read or write engine settings, components, textures, streaming hints and
 * springs. Each test calls a helper and then looks at the engine object itself, so a setter and
 * getter that merely agreed with each other would not pass. Streaming hints and the unfocused
 * volume outlive a single test, which is why the fixture clears or resets them. Calls with null
 * objects are mixed in to show that they are tolerated.
 */
#include "Components/LightComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/Engine.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "KW_BPHelpers.h"
#include "Misc/App.h"
#include "StreamingManagerTestHooks.h"
#include "TestEngine.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

/** The light kind of these tests: the abstract light with nothing added. */
UCLASS()
class UKW_TestLightComponent : public ULightComponent
{
	// The abstract light cannot be instantiated, and this adds just what is needed to create one.
	DECLARE_UCLASS(UKW_TestLightComponent, ULightComponent)
};

IMPLEMENT_UCLASS(UKW_TestLightComponent, "/Script/KW_UtilsTests") {}

namespace
{
// Starts a game for each test, since the tests spawn actors and register components in its world.
class KW_BPHelpersSettingsTest : public testing::Test
{
protected:
	KW_BPHelpersSettingsTest()
	{
		World = Engine.StartGame();
		// Recorded views are shared between tests, and the streaming test expects exactly two.
		// Clearing both here and in the destructor keeps the count right whichever test ran
		// before.
		StreamingManagerTestHooks::ClearRecordedViews();
	}
	~KW_BPHelpersSettingsTest() override
	{
		StreamingManagerTestHooks::ClearRecordedViews();
		// The multiplier belongs to the application and not to the test engine, so the 0.25 set by
		// the first test would carry over into later ones.
		FApp::SetUnfocusedVolumeMultiplier(1.f);
	}

	// Creates a component owned by the actor and registers it, attaching it only when a parent is
	// given. Without a parent it stays loose, so a caller that wants a root must set it on the
	// actor.
	template <typename T>
	T* AddComponent(AActor* Owner, USceneComponent* Parent = nullptr)
	{
		T* const Component = NewObject<T>(Owner);
		Component->RegisterComponent();
		if (Parent != nullptr)
		{
			Component->AttachToComponent(Parent, FAttachmentTransformRules::KeepRelativeTransform);
		}
		return Component;
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
};

// The negative gamma makes no sense as a setting, but it must come back unchanged: the helper
// passes values on without a range check.
TEST_F(KW_BPHelpersSettingsTest, GammaAndTheUnfocusedVolumeGoStraightToTheEngine)
{
	UKW_BPHelpers::SetEngineGlobalGamma(3.5f);
	EXPECT_EQ(GEngine->DisplayGamma, 3.5f);
	EXPECT_EQ(UKW_BPHelpers::GetEngineGlobalGamma(), 3.5f);
	UKW_BPHelpers::SetEngineGlobalGamma(-1.f);
	EXPECT_EQ(UKW_BPHelpers::GetEngineGlobalGamma(), -1.f) << "no clamping";

	UKW_BPHelpers::KW_SetUnfocusedVolumeMultiplier(0.25f);
	EXPECT_EQ(FApp::GetUnfocusedVolumeMultiplier(), 0.25f);
}

// The light serves both halves of the test, because it is also a component that can affect
// navigation. Relevance is checked as true first, so the later false comes from the setter and not
// from the default.
TEST_F(KW_BPHelpersSettingsTest, LightDistancesAndNavigationRelevanceAreReadAndWrittenDirectly)
{
	AActor* const Actor = Engine.SpawnActor<AActor>();
	UKW_TestLightComponent* const Light = AddComponent<UKW_TestLightComponent>(Actor);
	UKW_BPHelpers::SetLightMaxDrawDistance(Light, 1500.f);
	UKW_BPHelpers::SetLightMaxDrawDistanceFade(Light, 250.f);
	EXPECT_EQ(Light->MaxDrawDistance, 1500.f);
	EXPECT_EQ(Light->MaxDistanceFadeRange, 250.f);
	EXPECT_EQ(UKW_BPHelpers::GetLightMaxDrawDistance(Light), 1500.f);
	EXPECT_EQ(UKW_BPHelpers::GetLightMaxDrawDistanceFade(Light), 250.f);

	EXPECT_TRUE(UKW_BPHelpers::GetIsNavigationRelevant(Light));
	UKW_BPHelpers::SetIsNavigationRelevant(Light, false);
	EXPECT_FALSE(Light->CanEverAffectNavigation());
	EXPECT_FALSE(UKW_BPHelpers::GetIsNavigationRelevant(Light));

	// Null objects read as 0 or false and take no writes.
	EXPECT_EQ(UKW_BPHelpers::GetLightMaxDrawDistance(nullptr), 0.f);
	EXPECT_EQ(UKW_BPHelpers::GetLightMaxDrawDistanceFade(nullptr), 0.f);
	EXPECT_FALSE(UKW_BPHelpers::GetIsNavigationRelevant(nullptr));
	UKW_BPHelpers::SetLightMaxDrawDistance(nullptr, 1.f);
	UKW_BPHelpers::SetLightMaxDrawDistanceFade(nullptr, 1.f);
	UKW_BPHelpers::SetIsNavigationRelevant(nullptr, true);
}

// The tree is Root with Child and Sibling below it, and GrandChild below Child. That gives one
// component two levels down and one on a second branch, so a walk that stopped at direct children
// or followed a single branch would fail.
TEST_F(KW_BPHelpersSettingsTest, VelocityReachesEveryDescendantOnlyWhenAsked)
{
	AActor* const Actor = Engine.SpawnActor<AActor>();
	USceneComponent* const Root = AddComponent<USceneComponent>(Actor);
	Actor->SetRootComponent(Root);
	USceneComponent* const Child = AddComponent<USceneComponent>(Actor, Root);
	USceneComponent* const GrandChild = AddComponent<USceneComponent>(Actor, Child);
	USceneComponent* const Sibling = AddComponent<USceneComponent>(Actor, Root);

	const FVector Velocity(1.f, 2.f, 3.f);
	// Called on Child, which has a child of its own, so that a velocity leaking downwards would be
	// seen on GrandChild.
	UKW_BPHelpers::SetComponentVelocity(Child, Velocity, false);
	EXPECT_EQ(Child->ComponentVelocity, Velocity);
	EXPECT_EQ(GrandChild->ComponentVelocity, FVector::ZeroVector);

	const FVector Faster(10.f, 0.f, 0.f);
	// Child already holds (1, 2, 3) from the first call, so this also shows that an older velocity
	// is overwritten.
	UKW_BPHelpers::SetComponentVelocity(Root, Faster, true);
	for (const USceneComponent* const Component : {Root, Child, GrandChild, Sibling})
	{
		EXPECT_EQ(Component->ComponentVelocity, Faster);
	}
	UKW_BPHelpers::SetComponentVelocity(nullptr, Faster, true);
}

TEST_F(KW_BPHelpersSettingsTest, ObjectFlagsAndTexturesAreRefreshedOnRequest)
{
	UPackage* const Package = CreatePackage(TEXT("/Game/Textures/T_Refresh"));
	UTexture2D* const Texture = NewObject<UTexture2D>(Package, TEXT("T_Refresh"));
	// Cleared so that the dirty flag seen after the refresh can come only from the refresh.
	Package->SetDirtyFlag(false);
	// Compared as a difference, because creating the texture may already have counted as an
	// update.
	const int32 UpdatesBefore = Texture->GetUpdateResourceCount();
	UKW_BPHelpers::RefreshTextureProps(Texture);
	EXPECT_EQ(Texture->GetUpdateResourceCount(), UpdatesBefore + 1);
	EXPECT_TRUE(Package->IsDirty());
	UKW_BPHelpers::RefreshTextureProps(nullptr);

	EXPECT_FALSE(Texture->HasAnyFlags(RF_Transient));
	UKW_BPHelpers::SetObjectTransient(Texture);
	EXPECT_TRUE(Texture->HasAnyFlags(RF_Transient));
	UKW_BPHelpers::SetObjectTransient(nullptr);

	// The editor-only pair changes nothing in the game.
	Package->SetDirtyFlag(false);
	UKW_BPHelpers::MarkObjectDirty(Texture);
	EXPECT_FALSE(Package->IsDirty());
	AActor* const Actor = Engine.SpawnActor<AActor>();
	USceneComponent* const Component = AddComponent<USceneComponent>(Actor);
	const bool bTickInEditor = Component->bTickInEditor;
	// Passes the opposite of the current value, so a write would show whatever the default is.
	UKW_BPHelpers::SetComponentTickInEditor(Component, !bTickInEditor);
	EXPECT_EQ(Component->bTickInEditor, bTickInEditor);
}

// The expected size is the screen width divided by the tangent of half the field of view. For 1920
// and 90 degrees that is 1920 / tan 45 = 1920; for 1000 and 60 degrees it is 1000 / tan 30, about
// 1732. The second call also shows that a hint without an actor is still recorded.
TEST_F(KW_BPHelpersSettingsTest, AStreamingHintCarriesTheFieldOfViewScreenSize)
{
	AActor* const Boosted = Engine.SpawnActor<AActor>();
	UKW_BPHelpers::AddViewOriginToStreaming(FVector(1.f, 2.f, 3.f), 1920.f, 90.f, 2.f, true, 5.f, Boosted);
	UKW_BPHelpers::AddViewOriginToStreaming(FVector::ZeroVector, 1000.f, 60.f, 1.f, false, 0.f, nullptr);
	const TArray<StreamingManagerTestHooks::FRecordedView>& Views = StreamingManagerTestHooks::GetRecordedViews();
	// Fatal, because both views are indexed below.
	ASSERT_EQ(Views.Num(), 2);
	EXPECT_EQ(Views[0].ViewOrigin, FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(Views[0].ScreenSize, 1920.f);
	EXPECT_NEAR(Views[0].FOVScreenSize, 1920.f, 1e-2f) << "a 90 degree view: the tangent of its half is 1";
	EXPECT_EQ(Views[0].BoostFactor, 2.f);
	EXPECT_TRUE(Views[0].bOverrideLocation);
	EXPECT_EQ(Views[0].Duration, 5.f);
	EXPECT_EQ(Views[0].ActorToBoost.Get(), Boosted);
	EXPECT_NEAR(Views[1].FOVScreenSize, 1000.f * FMath::Sqrt(3.f), 1e-1f);
	EXPECT_FALSE(Views[1].ActorToBoost.IsValid());
}

// The spring keeps its current value in PrevTarget. Each setter must leave the other field alone:
// the value stays 4 after the velocity becomes -2.
TEST_F(KW_BPHelpersSettingsTest, SpringSettersWriteTheValueThenTheVelocity)
{
	FFloatSpringState Spring;
	UKW_BPHelpers::SetFFloatSpringValue(Spring, 4.f);
	EXPECT_EQ(Spring.PrevTarget, 4.f);
	EXPECT_EQ(Spring.Velocity, 0.f);
	UKW_BPHelpers::SetFFloatSpringVelocity(Spring, -2.f);
	EXPECT_EQ(Spring.PrevTarget, 4.f);
	EXPECT_EQ(Spring.Velocity, -2.f);
}
} // namespace
