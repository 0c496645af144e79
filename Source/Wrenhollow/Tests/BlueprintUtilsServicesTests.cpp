/*
 * Runs the static helpers of UBlueprintUtils inside a started test game and checks what they
 * return or change, from latent actions, textures and montages to level names and weighted picks.
 * A shared fixture owns the engine and starts the game; two fixtures derived from it add an
 * animation instance and a counter of on-screen reports. The small reflected classes at the top
 * give the tests something to observe: recorded callbacks, a stale collision body, a known class
 * tree. Tests that depend on time start the work, call the helper, then advance the clock before
 * they look, so the order of those steps carries the meaning. Many also pass null, which has to
 * come back harmlessly with a fixed fallback value.
 */
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimMontageInstance.h"
#include "BlueprintUtils.h"
#include "Components/CapsuleComponent.h"
#include "Components/SceneComponent.h"
#include "Components/SplineComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Components/TimelineComponent.h"
#include "Engine/Engine.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/InputSettings.h"
#include "Items/HV_DaggerStats.h"
#include "Items/HV_Item.h"
#include "Items/HV_WeaponStats.h"
#include "KW_TimerHelpers.h"
#include "NavLinkCustomComponent.h"
#include "ScriptFunctionChecks.h"
#include "StaticMeshResources.h"
#include "TestEngine.h"
#include "UObject/AssetStore.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <type_traits>

/** A latent-action target that records which outputs fired, with the cool-down's outcome. */
UCLASS()
class AHV_LatentRecorder : public AActor
{
	DECLARE_UCLASS(AHV_LatentRecorder, AActor)
public:
	UFUNCTION()
	void Resume(int32 Linkage) { Fired.Add(Linkage); }

	// The parameters are in the opposite order to the FLatentActionInfo constructor: Info(1, 10)
	// makes an action with UUID 1 and linkage 10, and 10 is what appears in Fired when it
	// completes. Give actions pending at the same time different UUIDs so that they stay separate.
	FLatentActionInfo Info(int32 UUID, int32 Linkage) { return FLatentActionInfo(Linkage, UUID, TEXT("Resume"), this); }

	TArray<int32> Fired;
	// Passed to Cooldown as its output and read again after time has advanced. As a field of the
	// actor it lives as long as the target of the latent action does.
	EKW_CooldownReturn CooldownReturn = EKW_CooldownReturn::Then;
};

IMPLEMENT_UCLASS(AHV_LatentRecorder, "/Script/WrenhollowTests")
{
	// Latent actions find their callback by name, so this string must stay equal to the one Info
	// passes; otherwise no output would reach Fired.
	Builder.Function(TEXT("Resume"), &AHV_LatentRecorder::Resume, FUNC_None, {TEXT("Linkage")});
}

/** A capsule that can change its size without rebuilding its collision body. */
UCLASS()
class UHV_TestStaleCapsule : public UCapsuleComponent
{
	DECLARE_UCLASS(UHV_TestStaleCapsule, UCapsuleComponent)
public:
	// Writes the size fields directly instead of going through SetCapsuleSize, so the collision
	// body keeps its former shape. The half height never drops below the radius: with a half
	// height of 50, a radius of 40 leaves it at 50, while a radius of 60 would raise it to 60.
	void GrowWithoutRebuild(float Radius)
	{
		CapsuleRadius = Radius;
		CapsuleHalfHeight = FMath::Max(CapsuleHalfHeight, Radius);
	}
};

IMPLEMENT_UCLASS(UHV_TestStaleCapsule, "/Script/WrenhollowTests") {}

// Top of a three-level chain, root, child, grandchild, that gives the child-class test both a
// direct and an indirect descendant. Another class derived from any of them would change the count
// of two expected there.
UCLASS()
class UHV_TestFamilyRoot : public UObject
{
	DECLARE_UCLASS(UHV_TestFamilyRoot, UObject)
};
IMPLEMENT_UCLASS(UHV_TestFamilyRoot, "/Script/WrenhollowTests") {}

UCLASS()
class UHV_TestFamilyChild : public UHV_TestFamilyRoot
{
	DECLARE_UCLASS(UHV_TestFamilyChild, UHV_TestFamilyRoot)
};
IMPLEMENT_UCLASS(UHV_TestFamilyChild, "/Script/WrenhollowTests") {}

UCLASS()
class UHV_TestFamilyGrandChild : public UHV_TestFamilyChild
{
	DECLARE_UCLASS(UHV_TestFamilyGrandChild, UHV_TestFamilyChild)
};
IMPLEMENT_UCLASS(UHV_TestFamilyGrandChild, "/Script/WrenhollowTests") {}

namespace
{
class BlueprintUtilsServicesTest : public testing::Test
{
protected:
	// The engine member is already constructed when this body runs, so the game can be started
	// here. GoogleTest builds a new fixture for each test, which therefore starts with its own
	// world.
	BlueprintUtilsServicesTest() { World = Engine.StartGame(); }

	// Creates a component owned by the actor, registers it, then attaches it if a parent is given.
	// For a type that is not a scene component the parent argument has no effect.
	template <typename T>
	T* AddComponent(AActor* Owner, USceneComponent* Parent = nullptr)
	{
		T* const Component = NewObject<T>(Owner);
		Component->RegisterComponent();
		// Decided at compile time because the function is also used for UTimelineComponent, which
		// has no AttachToComponent; an ordinary if would not compile for it.
		if constexpr (std::is_base_of_v<USceneComponent, T>)
		{
			if (Parent != nullptr)
			{
				Component->AttachToComponent(Parent, FAttachmentTransformRules::KeepRelativeTransform);
			}
		}
		return Component;
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
};

TEST_F(BlueprintUtilsServicesTest, OnlyCancellableDelaysAreCancelledAndOtherLatentActionsRunOn)
{
	AHV_LatentRecorder* const Actor = Engine.SpawnActor<AHV_LatentRecorder>();
	// Both actions last 0.1 s and the clock later moves 0.5 s, so whatever has not been cancelled
	// has had time to fire.
	UKW_TimerHelpers::CancellableDelay(Actor, CD_Run, 0.1f, false, false, Actor->Info(1, 10));
	UKW_TimerHelpers::Cooldown(Actor, CD_Run, Actor->CooldownReturn, 0.1f, Actor->Info(2, 20));
	UTimelineComponent* const Timeline = AddComponent<UTimelineComponent>(Actor);
	Timeline->SetTimelineLength(5.f);
	Timeline->PlayFromStart();

	UBlueprintUtils::StopTimelinesAndDelays(Actor);
	EXPECT_FALSE(Timeline->IsPlaying());
	Engine.Advance(0.5f);
	// The cool-down, cancellable too, is no delay: it goes on and fires.
	EXPECT_FALSE(Actor->Fired.Contains(10)) << "the delay was cancelled";
	EXPECT_TRUE(Actor->Fired.Contains(20));
	EXPECT_EQ(Actor->CooldownReturn, EKW_CooldownReturn::CooledDown);

	// The cool-down has left 20 in the list; without emptying it the IsEmpty checks below would
	// fail.
	Actor->Fired.Empty();
	UKW_TimerHelpers::CancellableDelay(Actor, CD_Run, 0.1f, false, false, Actor->Info(3, 30));
	UBlueprintUtils::CancelAllCancellableLatentActions(Actor);
	Engine.Advance(0.5f);
	EXPECT_TRUE(Actor->Fired.IsEmpty());

	UKW_TimerHelpers::CancellableDelay(Actor, CD_Run, 0.1f, false, false, Actor->Info(4, 40));
	UKW_TimerHelpers::Cooldown(Actor, CD_Run, Actor->CooldownReturn, 0.1f, Actor->Info(5, 50));
	// The broadest of the three calls: it removes the pending cool-down as well, which
	// StopTimelinesAndDelays left running above.
	UBlueprintUtils::CancelAllLatentActions(Actor);
	Engine.Advance(0.5f);
	EXPECT_TRUE(Actor->Fired.IsEmpty()) << "removing every action fires nothing";

	// No result to check: with a null target these calls just have to return.
	UBlueprintUtils::CancelAllCancellableLatentActions(nullptr);
	UBlueprintUtils::CancelAllLatentActions(nullptr);
	UBlueprintUtils::StopTimelinesAndDelays(nullptr);
}

TEST_F(BlueprintUtilsServicesTest, TexturesAreKeptResidentForTheDurationWithoutCinematicGroups)
{
	UTexture2D* const First = UTexture2D::CreateTransient(4, 4);
	UTexture2D* const Second = UTexture2D::CreateTransient(4, 4);
	// The null entry in the middle must be skipped without losing the texture after it. Second
	// gets one request of 3 s from this list and another of 7 s from the single call, so its
	// request at index 1 is the later one.
	UBlueprintUtils::ForceMultipleTexturesStreamedForDuration({First, nullptr, Second}, 3.f);
	UBlueprintUtils::ForceTextureStreamedForDuration(Second, 7.f);
	UBlueprintUtils::ForceTextureStreamedForDuration(nullptr, 7.f);
	// An assertion rather than an expectation, because the next lines index into the array.
	ASSERT_EQ(First->GetForceMipLevelsResidentRequests().Num(), 1);
	EXPECT_EQ(First->GetForceMipLevelsResidentRequests()[0].Seconds, 3.f);
	EXPECT_EQ(First->GetForceMipLevelsResidentRequests()[0].CinematicTextureGroups, 0);
	ASSERT_EQ(Second->GetForceMipLevelsResidentRequests().Num(), 2);
	EXPECT_EQ(Second->GetForceMipLevelsResidentRequests()[1].Seconds, 7.f);
}

TEST_F(BlueprintUtilsServicesTest, ChildClassesAreEveryDescendantButTheParent)
{
	// Checks the count and the membership but no order. The count of 2 also proves that the parent
	// itself is left out, since both descendants are found.
	const TArray<UClass*> Children = UBlueprintUtils::GetChildClasses(UHV_TestFamilyRoot::StaticClass());
	EXPECT_EQ(Children.Num(), 2);
	EXPECT_TRUE(Children.Contains(UHV_TestFamilyChild::StaticClass()));
	EXPECT_TRUE(Children.Contains(UHV_TestFamilyGrandChild::StaticClass()));
	EXPECT_TRUE(UBlueprintUtils::GetChildClasses(UHV_TestFamilyGrandChild::StaticClass()).IsEmpty());
	EXPECT_TRUE(UBlueprintUtils::GetChildClasses(nullptr).IsEmpty());
}

TEST_F(BlueprintUtilsServicesTest, StatsAreHandedOutOnlyAsTheirOwnClass)
{
	UHV_Item* const Dagger = NewObject<UHV_Item>(GetTransientPackage());
	Dagger->StatData = NewObject<UHV_DaggerStats>(Dagger);
	UHV_Item* const Sword = NewObject<UHV_Item>(GetTransientPackage());
	Sword->StatData = NewObject<UHV_WeaponStats>(Sword);
	UHV_Item* const Plain = NewObject<UHV_Item>(GetTransientPackage());

	EXPECT_EQ(UBlueprintUtils::GetDaggerStats(Dagger), Dagger->StatData);
	// Null although the item does have stats: the object's class decides, so a caller cannot
	// receive dagger stats through the weapon getter, nor the reverse.
	EXPECT_EQ(UBlueprintUtils::GetWeaponStats(Dagger), nullptr);
	EXPECT_EQ(UBlueprintUtils::GetWeaponStats(Sword), Sword->StatData);
	EXPECT_EQ(UBlueprintUtils::GetDaggerStats(Sword), nullptr);
	// This item was never given any stats, and the getters answer it just as they answer a null
	// item.
	EXPECT_EQ(UBlueprintUtils::GetDaggerStats(Plain), nullptr);
	EXPECT_EQ(UBlueprintUtils::GetWeaponStats(Plain), nullptr);
	EXPECT_EQ(UBlueprintUtils::GetDaggerStats(nullptr), nullptr);
	EXPECT_EQ(UBlueprintUtils::GetWeaponStats(nullptr), nullptr);
}

TEST_F(BlueprintUtilsServicesTest, TheSwitchesAnswerTheSteamBuildAndGammaIsTheEngines)
{
	// Starts on a value other than the expected one, so the check of Output fails if the helper
	// returns the platform but forgets to write the output parameter.
	EPlatform Output = EPlatform::Switch2;
	EXPECT_EQ(UBlueprintUtils::GetPlatform(Output), EPlatform::PCSteam);
	EXPECT_EQ(Output, EPlatform::PCSteam);
	EXPECT_FALSE(UBlueprintUtils::IsDemoBuild_HV());
	ASSERT_NE(StaticEnum<EPlatform>(), nullptr);
	// Pins the number behind the enumerator; inserting or reordering entries before it would
	// change the value and fail here.
	EXPECT_EQ(StaticEnum<EPlatform>()->GetValueByName(FName(TEXT("Switch2"))), 5);

	UBlueprintUtils::SetEngineGamma(1.8f);
	EXPECT_EQ(GEngine->DisplayGamma, 1.8f);
	EXPECT_EQ(UBlueprintUtils::GetEngineGamma(), 1.8f);
	// A negative gamma comes back unchanged, which shows that the setter stores the number without
	// clamping it.
	UBlueprintUtils::SetEngineGamma(-4.f);
	EXPECT_EQ(UBlueprintUtils::GetEngineGamma(), -4.f);
}

TEST_F(BlueprintUtilsServicesTest, TheLevelNameIsThePersistentMapsWithoutTheStreamingPrefix)
{
	AActor* const Actor = Engine.SpawnActor<AActor>();
	World->URL.Map = TEXT("UEDPIE_0_Overworld");
	EXPECT_EQ(UBlueprintUtils::GetLevelNameFromActor(Actor), FName(TEXT("UEDPIE_0_Overworld")));
	// With this prefix set, UEDPIE_0_Overworld loses its first nine characters and becomes
	// Overworld. Before it was set, the same map name came back whole.
	World->StreamingLevelsPrefix = TEXT("UEDPIE_0_");
	EXPECT_EQ(UBlueprintUtils::GetLevelNameFromActor(Actor), FName(TEXT("Overworld")));
	// A map travelled to by its package: the short name, the prefix then taken off it.
	World->URL.Map = TEXT("/Game/Maps/UEDPIE_0_Overworld");
	EXPECT_EQ(UBlueprintUtils::GetLevelNameFromActor(Actor), FName(TEXT("Overworld")));
	EXPECT_EQ(UBlueprintUtils::GetLevelNameFromActor(nullptr), NAME_None);
	// Created as a plain object instead of being spawned, so it belongs to no world, and the
	// helper has to return NAME_None instead of following a null world.
	AActor* const Worldless = NewObject<AActor>(GetTransientPackage());
	EXPECT_EQ(UBlueprintUtils::GetLevelNameFromActor(Worldless), NAME_None);
}

TEST_F(BlueprintUtilsServicesTest, ComponentsListTheirChildrenThenThemselves)
{
	AActor* const Actor = Engine.SpawnActor<AActor>();
	USceneComponent* const Root = AddComponent<USceneComponent>(Actor);
	Actor->SetRootComponent(Root);
	USceneComponent* const Child = AddComponent<USceneComponent>(Actor, Root);
	USceneComponent* const GrandChild = AddComponent<USceneComponent>(Actor, Child);

	// Filled beforehand to show that the helper replaces the contents: the call without
	// descendants must give exactly Child and Root, with no GrandChild left over.
	TArray<USceneComponent*> Found = {GrandChild};
	UBlueprintUtils::GetSelfAndChildrenComponents(Root, false, Found);
	EXPECT_EQ(Found, TArray<USceneComponent*>({Child, Root}));
	// Array equality is sensitive to order, so this fixes the sequence too: the component passed
	// in comes last, after its descendants.
	UBlueprintUtils::GetSelfAndChildrenComponents(Root, true, Found);
	EXPECT_EQ(Found, TArray<USceneComponent*>({Child, GrandChild, Root}));
	UBlueprintUtils::GetSelfAndChildrenComponents(GrandChild, true, Found);
	EXPECT_EQ(Found, TArray<USceneComponent*>({GrandChild}));

	TArray<USceneComponent*> Untouched;
	UBlueprintUtils::GetSelfAndChildrenComponents(nullptr, true, Untouched);
	EXPECT_TRUE(Untouched.IsEmpty());
}

TEST_F(BlueprintUtilsServicesTest, TheUnitDirectionIgnoresHeightAndVanishesForCoincidentPoints)
{
	// In the first case the offset is (3, 4) once height is dropped, its length is 5, and the
	// result is (0.6, 0.8, 0). The last two cases bracket the cut-off: points about 0.00001 apart
	// count as coincident and give zero, while points 0.01 apart still give a full unit vector.
	const struct
	{
		FVector To;
		FVector From;
		FVector Expected;
	} Cases[] = {
		{FVector(3.f, 4.f, -2.f), FVector(0.f, 0.f, 5.f), FVector(0.6f, 0.8f, 0.f)},
		{FVector(1.f, 0.f, 9.f), FVector(0.f, 0.f, 0.f), FVector(1.f, 0.f, 0.f)},
		{FVector(5.f, 5.f, 100.f), FVector(5.f, 5.f, -100.f), FVector::ZeroVector},
		{FVector(5.00001f, 5.f, 0.f), FVector(5.f, 5.f, 0.f), FVector::ZeroVector},
		{FVector(0.f, -0.01f, 0.f), FVector(0.f, 0.f, 0.f), FVector(0.f, -1.f, 0.f)},
	};
	for (const auto& Case : Cases)
	{
		const FVector Direction = UBlueprintUtils::GetUnitDirection2D(Case.To, Case.From);
		EXPECT_TRUE(Direction.Equals(Case.Expected, 1e-5f))
			<< Direction.X << ", " << Direction.Y << ", " << Direction.Z;
	}
}

TEST_F(BlueprintUtilsServicesTest, ComponentSettersReachTheirFieldsAndRebuildWhatTheyMust)
{
	AActor* const Actor = Engine.SpawnActor<AActor>();
	USplineComponent* const Spline = AddComponent<USplineComponent>(Actor);
	UBlueprintUtils::MarkSplineEdited(Spline, true);
	EXPECT_TRUE(Spline->bSplineHasBeenEdited);
	UBlueprintUtils::MarkSplineEdited(Spline, false);
	EXPECT_FALSE(Spline->bSplineHasBeenEdited);

	UHV_TestStaleCapsule* const Capsule = AddComponent<UHV_TestStaleCapsule>(Actor);
	Actor->SetRootComponent(Capsule);
	Capsule->SetCapsuleSize(10.f, 50.f);
	Capsule->SetCollisionResponseToChannel(ECC_Visibility, ECR_Block);
	// Taken after the setup calls, which may mark the render state themselves, so that the check
	// below measures the colour change alone: exactly one more mark.
	const int32 DirtyMarks = Capsule->GetRenderStateDirtyMarks();
	UBlueprintUtils::SetShapeColor(FColor(1, 2, 3, 4), Capsule);
	EXPECT_EQ(Capsule->ShapeColor, FColor(1, 2, 3, 4));
	EXPECT_EQ(Capsule->GetRenderStateDirtyMarks(), DirtyMarks + 1);

	// A line 30 units beside the capsule's axis meets it only once its body is rebuilt wider.
	const auto HitsBeside = [this]
	{
		FHitResult Hit;
		return World->LineTraceSingleByChannel(Hit, FVector(-100.f, 30.f, 0.f), FVector(100.f, 30.f, 0.f),
											   ECC_Visibility);
	};
	EXPECT_FALSE(HitsBeside());
	// The trace passes 30 units from the axis. The radius field goes from 10 to 40, enough to
	// reach it, but the trace tests the body, which is still 10 wide until ResetPhysicsBodies
	// rebuilds it.
	Capsule->GrowWithoutRebuild(40.f);
	EXPECT_FALSE(HitsBeside()) << "the body still has the old size";
	UBlueprintUtils::ResetPhysicsBodies(Capsule);
	EXPECT_TRUE(HitsBeside());

	UBlueprintUtils::MarkSplineEdited(nullptr, true);
	UBlueprintUtils::ResetPhysicsBodies(nullptr);
	UBlueprintUtils::SetShapeColor(FColor::Red, nullptr);
	UBlueprintUtils::SetIsNavigationRelevant(Capsule, false);
	EXPECT_FALSE(Capsule->CanEverAffectNavigation());
	UBlueprintUtils::SetObjectDirty(Capsule);
}

class BlueprintUtilsMontageTest : public BlueprintUtilsServicesTest
{
protected:
	// Makes a montage with a single track on the given slot. Its 5 s outlast the 1.15 s the
	// montage test plays, so nothing in it stops merely by reaching its end.
	UAnimMontage* Montage(const TCHAR* Slot)
	{
		UAnimMontage* const Made = NewObject<UAnimMontage>(GetTransientPackage());
		Made->SequenceLength = 5.f;
		Made->SlotAnimTracks.Add(FSlotAnimationTrack(Slot));
		return Made;
	}

	// Initialised after the base fixture's constructor has run, so the game is already started
	// when the object is created.
	UAnimInstance* const Instance = NewObject<UAnimInstance>(GetTransientPackage());
};

TEST_F(BlueprintUtilsMontageTest, OnlyPlayingMontagesOnTheSlotAreStoppedInterrupted)
{
	UAnimMontage* const Upper = Montage(TEXT("UpperBody"));
	UAnimMontage* const Full = Montage(TEXT("FullBody"));
	Instance->Montage_Play(Upper);
	Instance->Montage_Play(Full);
	// One second is enough for Upper to blend in fully, which the assertion on its weight
	// confirms; the half-way check further down needs that starting weight of 1.
	Instance->UpdateMontages(1.f);
	// Fetched before the stop, so that the same instance can still be examined while it blends
	// out.
	const FAnimMontageInstance* const Stopped = Instance->GetActiveInstanceForMontage(Upper);
	ASSERT_NE(Stopped, nullptr);
	ASSERT_EQ(Stopped->GetWeight(), 1.f);
	// A slot that no montage uses must leave both of them playing; an unknown name is not treated
	// like NAME_None, which stops everything.
	UBlueprintUtils::StopSlotAnimation(Instance, 0.3f, TEXT("Nowhere"));
	EXPECT_TRUE(Instance->Montage_IsPlaying(Upper));
	EXPECT_TRUE(Instance->Montage_IsPlaying(Full));

	UBlueprintUtils::StopSlotAnimation(Instance, 0.3f, TEXT("UpperBody"));
	EXPECT_FALSE(Stopped->IsPlaying());
	EXPECT_TRUE(Stopped->WasInterrupted());
	EXPECT_TRUE(Instance->Montage_IsPlaying(Full));
	// It blends out over the given time.
	Instance->UpdateMontages(0.15f);
	// Half of the 0.3 s blend has passed (0.15 / 0.3), so the weight has fallen from 1 to about
	// 0.5.
	EXPECT_NEAR(Stopped->GetWeight(), 0.5f, 0.05f);

	UBlueprintUtils::StopSlotAnimation(Instance, 0.3f, NAME_None);
	EXPECT_FALSE(Instance->Montage_IsPlaying(Full)) << "no slot name stops every montage";
	UBlueprintUtils::StopSlotAnimation(nullptr, 0.3f, NAME_None);

	// Without an instance the answer is -1 rather than one of the modes.
	EXPECT_EQ(UBlueprintUtils::GetRootMotionMode(nullptr), -1);
	Instance->RootMotionMode = ERootMotionMode::RootMotionFromEverything;
	EXPECT_EQ(UBlueprintUtils::GetRootMotionMode(Instance), int32(ERootMotionMode::RootMotionFromEverything));
}

class BlueprintUtilsItemReferenceTest : public BlueprintUtilsServicesTest
{
protected:
	// Counts the on-screen messages whose text matches exactly, and checks the colour and display
	// time of each match on the way. It counts whatever the engine holds at that moment, so a test
	// clears the messages first and then compares running totals.
	int32 EmergencyReports() const
	{
		int32 Reports = 0;
		for (const FOnScreenDebugMessage& Message : GEngine->GetOnScreenDebugMessages())
		{
			if (Message.Text == TEXT("Item Ref emergency loaded, this is a severe error."))
			{
				EXPECT_EQ(Message.DisplayColor, FColor::Red);
				EXPECT_EQ(Message.TimeToDisplay, 10.f);
				++Reports;
			}
		}
		return Reports;
	}

	// Builds the reference from a path alone and loads nothing, which lets a test decide whether
	// the asset is in memory when ItemReference sees it.
	static TSoftObjectPtr<UHV_Item> Reference(const TCHAR* Path)
	{
		return TSoftObjectPtr<UHV_Item>(FSoftObjectPath(Path));
	}
};

TEST_F(BlueprintUtilsItemReferenceTest, ALoadedItemIsReturnedQuietlyAnUnloadedOneIsLoadedAndReported)
{
	GEngine->ClearOnScreenDebugMessages();
	// An unset reference is not an emergency: it gives null, and the count of 0 below covers this
	// call as well.
	EXPECT_EQ(UBlueprintUtils::ItemReference(TSoftObjectPtr<UHV_Item>()), nullptr);

	// Package path and object name together form the path /Game/Items/Sword.Sword that is looked
	// up below, so the two strings have to agree with it.
	UHV_Item* const Loaded = NewObject<UHV_Item>(CreatePackage(TEXT("/Game/Items/Sword")), TEXT("Sword"));
	// Rooted so that garbage collection cannot remove it while only a soft reference names it;
	// RemoveFromRoot at the end of the test undoes this.
	Loaded->AddToRoot();
	EXPECT_EQ(UBlueprintUtils::ItemReference(Reference(TEXT("/Game/Items/Sword.Sword"))), Loaded);
	EXPECT_EQ(EmergencyReports(), 0);

	// The callback creates the item when the package is loaded and not before, which is why the
	// reference still resolves to null just below.
	FAssetStore::Get().RegisterPackage(TEXT("/Game/Items/Lazy"),
									   [](UPackage* Package) { NewObject<UHV_Item>(Package, TEXT("Lazy")); });
	const TSoftObjectPtr<UHV_Item> Lazy = Reference(TEXT("/Game/Items/Lazy.Lazy"));
	ASSERT_EQ(Lazy.Get(), nullptr);
	UHV_Item* const LazyItem = UBlueprintUtils::ItemReference(Lazy);
	ASSERT_NE(LazyItem, nullptr);
	EXPECT_EQ(LazyItem->GetFName(), FName(TEXT("Lazy")));
	EXPECT_EQ(EmergencyReports(), 1);
	EXPECT_EQ(UBlueprintUtils::ItemReference(Lazy), LazyItem);
	EXPECT_EQ(EmergencyReports(), 1) << "now in memory: no second report";
	Loaded->RemoveFromRoot();
}

TEST_F(BlueprintUtilsItemReferenceTest, AMissingOrForeignAssetGivesNoneAndIsReportedEveryTime)
{
	GEngine->ClearOnScreenDebugMessages();
	EXPECT_EQ(UBlueprintUtils::ItemReference(Reference(TEXT("/Game/Items/Gone.Gone"))), nullptr);
	// The same missing path again: a failed load is not remembered, so each request adds its own
	// report and the total is 2.
	EXPECT_EQ(UBlueprintUtils::ItemReference(Reference(TEXT("/Game/Items/Gone.Gone"))), nullptr);
	EXPECT_EQ(EmergencyReports(), 2);

	// This object is in memory but is a texture, so it cannot be returned as an item. The helper
	// gives null and reports it as it does a missing asset, bringing the total to 3.
	UTexture2D* const Texture = NewObject<UTexture2D>(CreatePackage(TEXT("/Game/Items/Picture")), TEXT("Picture"));
	Texture->AddToRoot();
	EXPECT_EQ(UBlueprintUtils::ItemReference(Reference(TEXT("/Game/Items/Picture.Picture"))), nullptr);
	EXPECT_EQ(EmergencyReports(), 3);
	Texture->RemoveFromRoot();
}

TEST_F(BlueprintUtilsServicesTest, AZeroDrawOfTheCRuntimeAloneChoosesAZeroWeight)
{
	// Seeds whose first value of rand() has its low 15 bits clear: the smallest draw.
	int32 ZeroSeed = -1;
	// Up to 200 seeds tried before the zero seed, each known to give a first draw that is not
	// zero; they serve as the contrasting cases.
	TArray<int32> OtherSeeds;
	// Which seed gives a zero draw depends on the C library's rand(), so it is searched for at run
	// time. The upper bound ends the loop if there is none, and the assertion after it then fails.
	for (int32 Seed = 1; ZeroSeed < 0 && Seed < 50'000'000; ++Seed)
	{
		std::srand(unsigned(Seed));
		if ((std::rand() & 0x7FFF) == 0)
		{
			ZeroSeed = Seed;
		}
		else if (OtherSeeds.Num() < 200)
		{
			OtherSeeds.Add(Seed);
		}
	}
	ASSERT_GT(ZeroSeed, 0);
	// The search has already used up this seed's first value, so the generator is seeded again.
	// Nothing may call rand() between here and the helper, or the helper would see a different
	// draw.
	std::srand(unsigned(ZeroSeed));
	// With weights 0, 0, 1 the smallest draw picks index 0 despite its weight of zero, whereas
	// each of the other seeds must pick index 2, the one entry that has weight.
	EXPECT_EQ(UBlueprintUtils::WeightedRandomSmall({0.f, 0.f, 1.f}), 0);
	for (const int32 Seed : OtherSeeds)
	{
		std::srand(unsigned(Seed));
		ASSERT_EQ(UBlueprintUtils::WeightedRandomSmall({0.f, 0.f, 1.f}), 2) << "seed " << Seed;
	}
	EXPECT_EQ(UBlueprintUtils::WeightedRandomSmall({1.f}), 0);
	// An empty list has no index to give, so the result is -1, which callers must check before
	// using it as an index.
	EXPECT_EQ(UBlueprintUtils::WeightedRandomSmall({}), -1);
}
} // namespace

namespace
{
TEST_F(BlueprintUtilsServicesTest, ScriptsSeeTheServicesWithTheirPurityAndParameterNames)
{
	// Each row holds a function's name, whether scripts see it as pure, and its parameter names in
	// order. Renaming a parameter or changing a function's purity in the library needs the same
	// change here, since scripts depend on both.
	ExpectScriptFunctions(
		UBlueprintUtils::StaticClass(), FUNC_Static | FUNC_BlueprintCallable | FUNC_Native,
		{
			{TEXT("CancelAllCancellableLatentActions"), false, {TEXT("Target")}},
			{TEXT("CancelAllLatentActions"), false, {TEXT("Target")}},
			{TEXT("ForceMultipleTexturesStreamedForDuration"), false, {TEXT("Textures"), TEXT("Duration")}},
			{TEXT("ForceTextureStreamedForDuration"), false, {TEXT("Texture"), TEXT("Duration")}},
			{TEXT("GetChildClasses"), true, {TEXT("Parent")}},
			{TEXT("GetCustomLinkID"), false, {TEXT("Comp")}},
			{TEXT("GetDaggerStats"), true, {TEXT("Weapon")}},
			{TEXT("GetEngineGamma"), false, {}},
			{TEXT("GetInputActionMapping"), false, {TEXT("ActionName")}},
			{TEXT("GetLevelNameFromActor"), true, {TEXT("Actor")}},
			{TEXT("GetPlatform"), false, {TEXT("OutputPins")}},
			{TEXT("GetRandomPointsOnStaticMesh"),
			 false,
			 {TEXT("Mesh"), TEXT("Count"), TEXT("PositionResults"), TEXT("NormalResults")}},
			{TEXT("GetRootMotionMode"), false, {TEXT("AnimInstance")}},
			{TEXT("GetSelfAndChildrenComponents"),
			 true,
			 {TEXT("Parent"), TEXT("IncludeAllDescendants"), TEXT("Children")}},
			{TEXT("GetUnitDirection2D"), true, {TEXT("To"), TEXT("From")}},
			{TEXT("GetWeaponStats"), true, {TEXT("Weapon")}},
			{TEXT("IsDemoBuild_HV"), true, {}},
			{TEXT("IsKeyEventRepeat"), false, {TEXT("Event")}},
			{TEXT("IsKeyUsedByAction"), false, {TEXT("ActionName"), TEXT("Key")}},
			{TEXT("ItemReference"), true, {TEXT("Item")}},
			{TEXT("MarkSplineEdited"), false, {TEXT("Comp"), TEXT("Edited")}},
			{TEXT("ResetPhysicsBodies"), false, {TEXT("Comp")}},
			{TEXT("SetEngineGamma"), false, {TEXT("NewGamma")}},
			{TEXT("SetIsNavigationRelevant"), false, {TEXT("Component"), TEXT("bRelevant")}},
			{TEXT("SetNiagaraActive"), false, {TEXT("Comp"), TEXT("bActive"), TEXT("bResetIfTrue")}},
			{TEXT("SetNiagaraTickWhenPaused"), false, {TEXT("WorldContext"), TEXT("bTickWhenPaused")}},
			{TEXT("SetObjectDirty"), false, {TEXT("Object")}},
			{TEXT("SetShapeColor"), false, {TEXT("Color"), TEXT("ComponentToSetColorOn")}},
			{TEXT("StopSlotAnimation"),
			 false,
			 {TEXT("InstanceToStopOn"), TEXT("InBlendOutTime"), TEXT("SlotNodeName")}},
			{TEXT("StopTimelinesAndDelays"), false, {TEXT("Target")}},
			{TEXT("TickAllNiagara"), false, {TEXT("WorldContext"), TEXT("DeltaTime")}},
			{TEXT("WeightedRandomSmall"), false, {TEXT("Weights")}},
		});
}
} // namespace

namespace
{
TEST_F(BlueprintUtilsServicesTest, InputAndNavigationQueriesAnswerAsTheStudiosLibraryDoes)
{
	UInputSettings* const Settings = UInputSettings::GetInputSettings();
	Settings->AddActionMapping(FInputActionKeyMapping(TEXT("Interact"), EKeys::E), false);
	// The extra true makes this mapping require Shift. IsKeyUsedByAction still finds the key
	// below, so it compares keys without regard to modifiers, and it looks beyond the first
	// mapping.
	Settings->AddActionMapping(FInputActionKeyMapping(TEXT("Interact"), EKeys::Gamepad_FaceButton_Left, true), false);
	const TArray<FInputActionKeyMapping> Interact = UBlueprintUtils::GetInputActionMapping(TEXT("Interact"));
	ASSERT_EQ(Interact.Num(), 2);
	EXPECT_EQ(Interact[1].Key, EKeys::Gamepad_FaceButton_Left);
	EXPECT_TRUE(UBlueprintUtils::IsKeyUsedByAction(TEXT("Interact"), EKeys::Gamepad_FaceButton_Left));
	EXPECT_FALSE(UBlueprintUtils::IsKeyUsedByAction(TEXT("Interact"), EKeys::SpaceBar));

	const FKeyEvent First(EKeys::E, FModifierKeysState(), 0, false, 0, 0);
	// Differs from the first event in the fourth argument alone, the repeat flag, so the different
	// answers can come from nothing else.
	const FKeyEvent Repeat(EKeys::E, FModifierKeysState(), 0, true, 0, 0);
	EXPECT_FALSE(UBlueprintUtils::IsKeyEventRepeat(First));
	EXPECT_TRUE(UBlueprintUtils::IsKeyEventRepeat(Repeat));

	UNavLinkCustomComponent* const Link = NewObject<UNavLinkCustomComponent>(Engine.SpawnActor<AActor>());
	Link->SetLinkId(12);
	EXPECT_EQ(UBlueprintUtils::GetCustomLinkID(Link), 12);
	// A missing component gives 0, so a caller cannot tell it from a link whose ID is 0.
	EXPECT_EQ(UBlueprintUtils::GetCustomLinkID(nullptr), 0);
}
} // namespace
