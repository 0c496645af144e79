/*
 * Tests actor components in a running game world: attachment and transforms, destruction,
 * visibility and tags, render data, bounds, volumes, timelines, user data and data tables. The
 * shared fixture starts a game before each test and offers a helper that creates and registers a
 * component but leaves attaching it to the test. Most scene tests spawn an actor, build a small
 * hierarchy under its root, change one thing and compare world positions or bounds with values
 * worked out by hand. A parameterised fixture repeats one destroy scenario for a middle component
 * and for the root, with and without promoting children. The small reflected types declared here
 * serve the asset and table tests.
 */
#include "Components/BrushComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Components/TimelineComponent.h"
#include "Engine/AssetUserData.h"
#include "Engine/DataAsset.h"
#include "Engine/DataTable.h"
#include "Engine/PostProcessVolume.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "FrameworkTestTypes.h"
#include "TestEngine.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
class FComponentTest : public testing::Test
{
protected:
	// The journal is cleared before the game starts, so nothing recorded by an earlier test
	// remains. A fatal failure here keeps the test body from running, so tests can use World
	// without checking it.
	void SetUp() override
	{
		Journal().Reset();
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
	}

	// Makes the owner the component's outer and registers it, in that order. Scene components come
	// back unattached, so a test that wants one to follow the actor must attach it itself.
	template <typename T>
	T* AddComponent(AActor* Owner, const TCHAR* Name)
	{
		T* const Component = NewObject<T>(Owner, T::StaticClass(), FName(Name));
		Component->RegisterComponent();
		return Component;
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
};

// Gives the mesh only a box centred on its origin, which is all the bounds tests need: a half size
// of 10 reaches from -10 to 10 on each axis.
UStaticMesh* MakeMesh(const FVector& HalfSize)
{
	UStaticMesh* const Mesh = NewObject<UStaticMesh>();
	Mesh->SetBounds(FBox(-HalfSize, HalfSize));
	return Mesh;
}
} // namespace

// Adds nothing to its base; it exists so that user data can be looked up both by its own class and
// by the base class.
UCLASS()
class UTestUserData : public UAssetUserData
{
	DECLARE_UCLASS(UTestUserData, UAssetUserData)
};
IMPLEMENT_UCLASS(UTestUserData, "/Script/EngineTests") {}

// A native class without properties, whose name supplies the type half of the primary asset id
// checked below.
UCLASS()
class UTestItemData : public UPrimaryDataAsset
{
	DECLARE_UCLASS(UTestItemData, UPrimaryDataAsset)
};
IMPLEMENT_UCLASS(UTestItemData, "/Script/EngineTests") {}

USTRUCT()
struct FTestRow : public FTableRowBase
{
	DECLARE_USTRUCT(FTestRow, FTableRowBase)

	UPROPERTY()
	int32 Value = 0;
};
IMPLEMENT_USTRUCT(FTestRow, "/Script/EngineTests")
{
	// Registers the member under its name so that reflection can find it; a field left out here
	// would be unknown to code that goes through the struct description.
	Builder.Property(TEXT("Value"), &FTestRow::Value);
}

TEST_F(FComponentTest, ChildrenFollowTheirParentAndAttachmentRefusesCycles)
{
	ARecordingActor* const Actor =
		Engine.SpawnActor<ARecordingActor>(ARecordingActor::StaticClass(), FTransform(FVector(100.0f, 0.0f, 0.0f)));
	USceneComponent* const Child = AddComponent<USceneComponent>(Actor, TEXT("Child"));
	ASSERT_TRUE(
		Child->AttachToComponent(Actor->GetRootComponent(), FAttachmentTransformRules::SnapToTargetIncludingScale));
	Child->SetRelativeLocation(FVector(0.0f, 10.0f, 0.0f));
	USceneComponent* const GrandChild = AddComponent<USceneComponent>(Actor, TEXT("GrandChild"));
	// A new component has an identity relative transform, so keeping it puts GrandChild exactly
	// where Child is.
	GrandChild->AttachToComponent(Child, FAttachmentTransformRules::KeepRelativeTransform);

	Actor->SetActorLocation(FVector(200.0f, 0.0f, 0.0f));
	EXPECT_EQ(Child->GetComponentLocation(), FVector(200.0f, 10.0f, 0.0f));
	EXPECT_EQ(GrandChild->GetComponentLocation(), FVector(200.0f, 10.0f, 0.0f));
	Actor->SetActorRotation(FRotator(0.0f, 90.0f, 0.0f));
	// A yaw of 90 degrees turns the offset (0, 10, 0) into (-10, 0, 0), and 200 - 10 gives 190.
	// The comparison has a tolerance because the rotation is not exact in floating point.
	EXPECT_TRUE(Child->GetComponentLocation().Equals(FVector(190.0f, 0.0f, 0.0f), 1e-3f));
	EXPECT_TRUE(Child->GetForwardVector().Equals(FVector(0.0f, 1.0f, 0.0f), 1e-4f));

	TArray<USceneComponent*> Descendants;
	// The first argument asks for all descendants; direct children alone would give 1, since
	// GrandChild hangs below Child.
	Actor->GetRootComponent()->GetChildrenComponents(true, Descendants);
	EXPECT_EQ(Descendants.Num(), 2);
	EXPECT_FALSE(
		Actor->GetRootComponent()->AttachToComponent(GrandChild, FAttachmentTransformRules::KeepWorldTransform))
		<< "a parent cannot attach below its own child";
	EXPECT_FALSE(Child->AttachToComponent(Child, FAttachmentTransformRules::KeepWorldTransform));

	const FVector WorldBefore = GrandChild->GetComponentLocation();
	// GrandChild moves from Child up to the root, so its relative transform has to be recomputed
	// for the world place to stay the same.
	GrandChild->AttachToComponent(Actor->GetRootComponent(), FAttachmentTransformRules::KeepWorldTransform);
	EXPECT_TRUE(GrandChild->GetComponentLocation().Equals(WorldBefore, 1e-3f)) << "KeepWorld keeps the world place";

	AActor* const Bare = Engine.SpawnActor<AActor>();
	EXPECT_EQ(Bare->GetActorLocation(), FVector::ZeroVector) << "no root, zero location";
	// Without a root component there is nothing to move, and the call reports that by returning
	// false.
	EXPECT_FALSE(Bare->SetActorLocation(FVector(1.0f, 2.0f, 3.0f)));
}

TEST_F(FComponentTest, PlacingAgainWhereItStandsAppliesRelativeValuesWrittenDirectly)
{
	ARecordingActor* const Actor =
		Engine.SpawnActor<ARecordingActor>(ARecordingActor::StaticClass(), FTransform(FVector(100.0f, 0.0f, 0.0f)));
	USceneComponent* const Child = AddComponent<USceneComponent>(Actor, TEXT("Child"));
	ASSERT_TRUE(Child->AttachToComponent(Actor->GetRootComponent(), FAttachmentTransformRules::KeepRelativeTransform));
	Child->SetRelativeLocation(FVector(0.0f, 10.0f, 0.0f));
	ASSERT_EQ(Child->GetComponentLocation(), FVector(100.0f, 10.0f, 0.0f));

	// The property written alone leaves the world transform behind until the next placement.
	Child->RelativeLocation = FVector(0.0f, 30.0f, 0.0f);
	// The value passed equals the one just written to the property. A setter that stopped at that
	// comparison would leave the world location at y = 10 instead of 30.
	Child->SetRelativeLocation(FVector(0.0f, 30.0f, 0.0f));
	EXPECT_EQ(Child->GetComponentLocation(), FVector(100.0f, 30.0f, 0.0f));
	Child->RelativeRotation = FRotator(0.0f, 90.0f, 0.0f);
	// The same rule for rotation: the property already holds the new yaw, yet the call must still
	// update the world transform.
	Child->SetRelativeRotation(FRotator(0.0f, 90.0f, 0.0f));
	EXPECT_TRUE(Child->GetForwardVector().Equals(FVector(0.0f, 1.0f, 0.0f), 1e-4f));
}

/** The components of a destroy case: root, a middle component under it, and two leaves under the middle. */
enum class EPart
{
	// Stands for no component, and also for a component that is neither the root nor the middle.
	None,
	Root,
	Middle,
};

// One row of the destroy test: which component goes, whether its children are promoted, and the
// hierarchy and leaf position expected afterwards.
struct FDestroyCase
{
	const char* Name;
	EPart Destroyed;
	bool bPromoteChildren;
	EPart RootAfter;
	/** The parent of the middle component's children afterwards (of the middle itself when the root goes). */
	EPart ParentAfter;
	/** Where the first leaf is once the actor moved from x = 100 to x = 200. */
	FVector LeafAfterMove;
};

class FDestroyComponentTest : public FComponentTest, public testing::WithParamInterface<FDestroyCase>
{
};

// Builds root, middle and two leaves, destroys one of the upper two, and checks the hierarchy
// before moving the actor. The move at the end shows which components still follow the actor,
// something the parent pointers alone would not prove.
TEST_P(FDestroyComponentTest, ChildrenKeepTheirPlaceAndArePromotedOnlyWhenAsked)
{
	const FDestroyCase& Case = GetParam();
	ARecordingActor* const Actor =
		Engine.SpawnActor<ARecordingActor>(ARecordingActor::StaticClass(), FTransform(FVector(100.0f, 0.0f, 0.0f)));
	USceneComponent* const Root = Actor->GetRootComponent();
	USceneComponent* const Middle = AddComponent<USceneComponent>(Actor, TEXT("Middle"));
	Middle->AttachToComponent(Root, FAttachmentTransformRules::SnapToTargetIncludingScale);
	Middle->SetRelativeLocation(FVector(0.0f, 10.0f, 0.0f));
	USceneComponent* Leaves[2] = {};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		Leaves[Index] = AddComponent<USceneComponent>(Actor, Index == 0 ? TEXT("LeafA") : TEXT("LeafB"));
		Leaves[Index]->AttachToComponent(Middle, FAttachmentTransformRules::SnapToTargetIncludingScale);
		// The leaves sit at different heights, 5 and 6, so they do not coincide. With the middle
		// at y = 10, the first leaf starts at (100, 10, 5).
		Leaves[Index]->SetRelativeLocation(FVector(0.0f, 0.0f, 5.0f + Index));
	}
	// Turns a pointer into the enum used by the case table; a null parent or root becomes None.
	auto PartOf = [Root, Middle](const USceneComponent* Component)
	{ return Component == Root ? EPart::Root : (Component == Middle ? EPart::Middle : EPart::None); };
	USceneComponent* const Destroyed = Case.Destroyed == EPart::Root ? Root : Middle;
	const FVector LeafBefore = Leaves[0]->GetComponentLocation();

	Destroyed->DestroyComponent(Case.bPromoteChildren);

	EXPECT_EQ(PartOf(Actor->GetRootComponent()), Case.RootAfter);
	EXPECT_TRUE(Leaves[0]->GetComponentLocation().Equals(LeafBefore, 1e-3f)) << "the world place is kept";
	for (const UActorComponent* Component : Actor->GetComponents())
	{
		const USceneComponent* const Scene = Cast<USceneComponent>(Component);
		ASSERT_NE(Scene, nullptr);
		// Compares addresses only, so the destroyed component is not used here.
		EXPECT_NE(Scene->GetAttachParent(), Destroyed) << "nothing stays attached to a destroyed component";
	}
	if (Case.Destroyed == EPart::Root)
	{
		// When the root goes, the leaves keep the middle as their parent, so the middle's own
		// parent is what the case describes.
		EXPECT_EQ(PartOf(Middle->GetAttachParent()), Case.ParentAfter);
		EXPECT_EQ(Leaves[0]->GetAttachParent(), Middle);
	}
	else
	{
		EXPECT_EQ(PartOf(Leaves[0]->GetAttachParent()), Case.ParentAfter);
		EXPECT_EQ(PartOf(Leaves[1]->GetAttachParent()), Case.ParentAfter);
		// Checks the link from the parent's side too: the root must list the leaf exactly when the
		// leaf was promoted to it.
		EXPECT_TRUE(Root->GetAttachChildren().Contains(Leaves[1]) == (Case.ParentAfter == EPart::Root));
	}
	// In the RootLetsGo case the actor has no root any more, so this moves nothing and the leaf
	// stays at x = 100.
	Actor->SetActorLocation(FVector(200.0f, 0.0f, 0.0f));
	EXPECT_TRUE(Leaves[0]->GetComponentLocation().Equals(Case.LeafAfterMove, 1e-3f))
		<< TCHAR_TO_UTF8(*Leaves[0]->GetComponentLocation().ToString());
}

// The expected positions follow from who is root after the destroy. In MiddlePromotes the leaf
// hangs on the root and keeps its offset (0, 10, 5), giving (200, 10, 5). In RootPromotes the
// middle becomes the root and is itself placed at (200, 0, 0), so its old y of 10 is lost and the
// leaf ends at (200, 0, 5). The lambda turns Name into the test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
	Destroy, FDestroyComponentTest,
	testing::Values(
		FDestroyCase{"MiddleLetsGo", EPart::Middle, false, EPart::Root, EPart::None, FVector(100.0f, 10.0f, 5.0f)},
		FDestroyCase{"MiddlePromotes", EPart::Middle, true, EPart::Root, EPart::Root, FVector(200.0f, 10.0f, 5.0f)},
		FDestroyCase{"RootLetsGo", EPart::Root, false, EPart::None, EPart::None, FVector(100.0f, 10.0f, 5.0f)},
		FDestroyCase{"RootPromotes", EPart::Root, true, EPart::Middle, EPart::None, FVector(200.0f, 0.0f, 5.0f)}),
	[](const testing::TestParamInfo<FDestroyCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FComponentTest, VisibilityAndTagsAndComponentQueries)
{
	ARecordingActor* const Actor = Engine.SpawnActor<ARecordingActor>();
	URecordingComponent* const Root = Actor->Recorder;
	EXPECT_TRUE(Root->IsVisible());
	Root->SetHiddenInGame(true);
	EXPECT_FALSE(Root->IsVisible());
	// Unhiding first makes the next check depend on the visibility flag alone; either switch is
	// enough to make the component invisible.
	Root->SetHiddenInGame(false);
	Root->SetVisibility(false);
	EXPECT_FALSE(Root->IsVisible());

	UStaticMeshComponent* const Mesh = AddComponent<UStaticMeshComponent>(Actor, TEXT("Mesh"));
	Mesh->ComponentTags.Add(TEXT("NoFog"));
	Actor->Tags.Add(TEXT("LowPri"));
	EXPECT_TRUE(Actor->ActorHasTag(TEXT("LowPri")));
	EXPECT_FALSE(Actor->ActorHasTag(TEXT("BlockAOE")));
	// An entry equal to None is really added, so the checks below show that the lookup rejects the
	// name itself instead of just not finding it.
	Actor->Tags.Add(NAME_None);
	Mesh->ComponentTags.Add(NAME_None);
	EXPECT_FALSE(Actor->ActorHasTag(NAME_None)) << "an empty tag slot matches nothing";
	EXPECT_FALSE(Mesh->ComponentHasTag(NAME_None));
	EXPECT_EQ(Actor->GetComponentsByTag(UPrimitiveComponent::StaticClass(), TEXT("NoFog")).Num(), 1);
	// Class and tag must both match: the only component with this tag is a mesh, not a recording
	// component.
	EXPECT_EQ(Actor->GetComponentsByTag(URecordingComponent::StaticClass(), TEXT("NoFog")).Num(), 0);
	TArray<USceneComponent*> Scene;
	Actor->GetComponents(Scene);
	ASSERT_EQ(Scene.Num(), 2);
	EXPECT_EQ(Scene[0], Root) << "stable order: the order they were made";
	EXPECT_EQ(Actor->FindComponentByClass<UStaticMeshComponent>(), Mesh);

	Mesh->DestroyComponent();
	EXPECT_EQ(Actor->GetComponents().Num(), 1);
	// Destroying takes the component off the actor's list at once but only marks the object, so
	// the pointer can still be read here.
	EXPECT_TRUE(Mesh->IsPendingKill());
}

TEST_F(FComponentTest, CustomPrimitiveDataGrowsWithZerosAndRenderStateMarksOnlyChanges)
{
	AStaticMeshActor* const Actor = Engine.SpawnActor<AStaticMeshActor>();
	UStaticMeshComponent* const Mesh = Actor->GetStaticMeshComponent();
	const int32 MarksBefore = Mesh->GetRenderStateDirtyMarks();
	// Writing index 2 of an empty array grows it to three floats and fills the gap with zeros.
	Mesh->SetCustomPrimitiveDataFloat(2, 5.0f);
	const TArray<float> Current = {0.0f, 0.0f, 5.0f};
	EXPECT_EQ(Mesh->GetCustomPrimitiveData().Data, Current);
	// Four floats starting at index 1 occupy 1 to 4, so only index 0 is padded. The defaults are
	// kept apart from the values set above.
	Mesh->SetDefaultCustomPrimitiveDataVector4(1, FVector4(1.0f, 2.0f, 3.0f, 4.0f));
	const TArray<float> Defaults = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f};
	EXPECT_EQ(Mesh->GetDefaultCustomPrimitiveData().Data, Defaults);
	Mesh->SetCustomPrimitiveDataFloat(-1, 1.0f);
	EXPECT_EQ(Mesh->GetCustomPrimitiveData().Data.Num(), 3) << "a negative index does nothing";

	const int32 AfterData = Mesh->GetRenderStateDirtyMarks();
	EXPECT_GT(AfterData, MarksBefore);
	Mesh->SetRenderCustomDepth(true);
	Mesh->SetRenderCustomDepth(true);
	Mesh->SetCustomDepthStencilWriteMask(ERendererStencilMask::ERSM_4);
	Mesh->SetRenderInMainPass(true);
	// Four calls give two marks: the first custom depth call and the stencil mask change
	// something, while the repeated call and the main pass flag, already true, do not.
	EXPECT_EQ(Mesh->GetRenderStateDirtyMarks(), AfterData + 2) << "only changes mark";
}

TEST_F(FComponentTest, MeshAndShapeBounds)
{
	AStaticMeshActor* const Actor =
		Engine.SpawnActor<AStaticMeshActor>(AStaticMeshActor::StaticClass(), FTransform(FVector(0.0f, 0.0f, 50.0f)));
	UStaticMeshComponent* const Mesh = Actor->GetStaticMeshComponent();
	UStaticMesh* const Cube = MakeMesh(FVector(10.0f, 10.0f, 10.0f));
	EXPECT_TRUE(Mesh->SetStaticMesh(Cube));
	EXPECT_FALSE(Mesh->SetStaticMesh(Cube)) << "the same mesh";
	EXPECT_EQ(Mesh->Bounds.Origin, FVector(0.0f, 0.0f, 50.0f));
	EXPECT_EQ(Mesh->Bounds.BoxExtent, FVector(10.0f, 10.0f, 10.0f));
	const FBox ActorBox = Actor->GetComponentsBoundingBox();
	// The mesh is centred at z = 50 with a half size of 10, so its lowest corner is at z = 40.
	EXPECT_EQ(ActorBox.Min, FVector(-10.0f, -10.0f, 40.0f));
	// Mobility changes only after the first mesh is set, because a static component refuses a new
	// mesh here.
	Mesh->SetMobility(EComponentMobility::Static);
	EXPECT_FALSE(Mesh->SetStaticMesh(MakeMesh(FVector(1.0f, 1.0f, 1.0f)))) << "static in a running world";

	UInstancedStaticMeshComponent* const Instances =
		AddComponent<UInstancedStaticMeshComponent>(Actor, TEXT("Instances"));
	Instances->AttachToComponent(Mesh, FAttachmentTransformRules::SnapToTargetIncludingScale);
	Instances->SetStaticMesh(Cube);
	Instances->AddInstance(FTransform(FVector(100.0f, 0.0f, 0.0f)));
	Instances->AddInstance(FTransform(FVector(-100.0f, 0.0f, 0.0f)));
	const FBox Union = Instances->Bounds.GetBox();
	// The instances are relative to a component at z = 50, so their boxes together span x from
	// -110 to 110 and z from 40 to 60.
	EXPECT_TRUE(Union.Min.Equals(FVector(-110.0f, -10.0f, 40.0f), 1e-3f));
	EXPECT_TRUE(Union.Max.Equals(FVector(110.0f, 10.0f, 60.0f), 1e-3f));
	// Only two instances exist, so index 5 is out of range and is refused.
	EXPECT_FALSE(Instances->RemoveInstance(5));

	UCapsuleComponent* const Capsule = AddComponent<UCapsuleComponent>(Actor, TEXT("Capsule"));
	// The radius is 20 and the requested half height 10, so the half height is raised to 20.
	// Doubling the z scale below then gives 40.
	Capsule->SetCapsuleSize(20.0f, 10.0f);
	EXPECT_FLOAT_EQ(Capsule->GetUnscaledCapsuleHalfHeight(), 20.0f) << "the half height is at least the radius";
	Capsule->AttachToComponent(Mesh, FAttachmentTransformRules::SnapToTargetNotIncludingScale);
	Actor->SetActorScale3D(FVector(1.0f, 1.0f, 2.0f));
	Capsule->SetWorldScale3D(FVector(1.0f, 1.0f, 2.0f));
	EXPECT_FLOAT_EQ(Capsule->GetScaledCapsuleHalfHeight(), 40.0f);
}

TEST_F(FComponentTest, ActorBoundsLeaveOutPrimitivesWithoutCollisionUnlessAsked)
{
	AStaticMeshActor* const Actor = Engine.SpawnActor<AStaticMeshActor>();
	UStaticMesh* const Cube = MakeMesh(FVector(10.0f, 10.0f, 10.0f));
	Actor->GetStaticMeshComponent()->SetStaticMesh(Cube);
	UStaticMeshComponent* const Far = AddComponent<UStaticMeshComponent>(Actor, TEXT("Far"));
	Far->AttachToComponent(Actor->GetRootComponent(), FAttachmentTransformRules::SnapToTargetIncludingScale);
	Far->SetStaticMesh(Cube);
	Far->SetRelativeLocation(FVector(1000.0f, 0.0f, 0.0f));
	// Far is centred at x = 1000 with a half size of 10, so its right edge at 1010 decides the
	// maximum while it counts.
	EXPECT_FLOAT_EQ(Actor->GetComponentsBoundingBox().Max.X, 1010.0f) << "both collide";

	Far->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	EXPECT_FLOAT_EQ(Actor->GetComponentsBoundingBox().Max.X, 10.0f);
	// Passing true includes components without collision, which brings the far mesh back into the
	// box.
	EXPECT_FLOAT_EQ(Actor->GetComponentsBoundingBox(true).Max.X, 1010.0f);
	Actor->GetStaticMeshComponent()->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	// IsValid tells an empty box from a real one of zero size, so callers should check it before
	// using Min and Max.
	EXPECT_FALSE(Actor->GetComponentsBoundingBox().IsValid) << "nothing collides: an empty box";
}

TEST_F(FComponentTest, PostProcessVolumeDistanceRules)
{
	APostProcessVolume* const Volume = Engine.SpawnActor<APostProcessVolume>();
	// Starts at a value the volume would not return here, so the check for -1 proves that the
	// output is written even when the answer is false.
	float Distance = 99.0f;
	EXPECT_FALSE(Volume->EncompassesPoint(FVector::ZeroVector, 0.0f, &Distance));
	EXPECT_FLOAT_EQ(Distance, -1.0f) << "no brush: cannot be computed";
	Volume->GetBrushComponent()->BrushExtent = FVector(100.0f, 100.0f, 100.0f);
	// BrushExtent was assigned directly, so the bounds are refreshed by hand before the volume is
	// queried.
	Volume->GetBrushComponent()->UpdateBounds();
	EXPECT_TRUE(Volume->EncompassesPoint(FVector(50.0f, 0.0f, 0.0f), 0.0f, &Distance));
	EXPECT_FLOAT_EQ(Distance, 0.0f);
	// The point lies 130 - 100 = 30 outside the box. A radius of 10 falls short, but the distance
	// is still reported; a radius of exactly 30 counts as inside.
	EXPECT_FALSE(Volume->EncompassesPoint(FVector(130.0f, 0.0f, 0.0f), 10.0f, &Distance));
	EXPECT_NEAR(Distance, 30.0f, 1e-3f);
	EXPECT_TRUE(Volume->EncompassesPoint(FVector(130.0f, 0.0f, 0.0f), 30.0f, &Distance));
	// An unbound volume contains any point at distance 0, whatever its brush.
	Volume->bUnbound = true;
	EXPECT_TRUE(Volume->EncompassesPoint(FVector(1e6f, 0.0f, 0.0f), 0.0f, &Distance));
	EXPECT_FLOAT_EQ(Distance, 0.0f);
}

TEST_F(FComponentTest, TimelineStopsInPlaceAndAssetsNameThemselves)
{
	ARecordingActor* const Actor = Engine.SpawnActor<ARecordingActor>();
	UTimelineComponent* const Timeline = AddComponent<UTimelineComponent>(Actor, TEXT("Timeline"));
	Timeline->SetTimelineLength(1.0f);
	Timeline->PlayFromStart();
	// Three steps of 0.1 reach about 0.3 of a timeline of length 1, so it is still playing when
	// stopped.
	Engine.TickFrames(3, 0.1f);
	EXPECT_TRUE(Timeline->IsPlaying());
	Timeline->Stop();
	const float StoppedAt = Timeline->GetPlaybackPosition();
	Engine.TickFrames(3, 0.1f);
	EXPECT_FALSE(Timeline->IsPlaying());
	EXPECT_FLOAT_EQ(Timeline->GetPlaybackPosition(), StoppedAt);
	// Rules out a timeline that never advanced, for which the equality above would hold at zero.
	EXPECT_GT(StoppedAt, 0.0f);

	UTestItemData* const Item = NewObject<UTestItemData>(GetTransientPackage(), FName(TEXT("Sword")));
	EXPECT_EQ(Item->GetPrimaryAssetId().ToString(), TEXT("TestItemData:Sword"));
	// The script class derives from the native one, but the id keeps the native class name as its
	// type, so assets of both share one type.
	UClass* const Scripted = Engine.DeclareScriptClass<UTestItemData>(TEXT("DA_Item_C"));
	UTestItemData* const FromScript = NewObject<UTestItemData>(GetTransientPackage(), Scripted, FName(TEXT("Axe")));
	EXPECT_EQ(FromScript->GetPrimaryAssetId().ToString(), TEXT("TestItemData:Axe")) << "the nearest native class";

	UTestUserData* const Data = NewObject<UTestUserData>(Actor->Recorder);
	Actor->Recorder->AddAssetUserData(Data);
	// Asking for the base class finds the derived object too.
	EXPECT_EQ(Actor->Recorder->GetAssetUserDataOfClass(UAssetUserData::StaticClass()), Data);
	EXPECT_EQ(Actor->Recorder->GetAssetUserData<UTestUserData>(), Data);
	Actor->Recorder->RemoveUserDataOfClass(UTestUserData::StaticClass());
	EXPECT_EQ(Actor->Recorder->GetAssetUserDataOfClass(UTestUserData::StaticClass()), nullptr);
}

TEST_F(FComponentTest, DataTableRowsByNameAndType)
{
	UDataTable* const Table = NewObject<UDataTable>();
	Table->RowStruct = FTestRow::StaticStruct();
	FTestRow Row;
	Row.Value = 3;
	Table->AddRow(TEXT("Three"), Row);
	Row.Value = 4;
	Table->AddRow(TEXT("Four"), Row);
	// Adding under an existing name replaces the value, 3 by 33, without making a new row, so the
	// table still has two.
	Row.Value = 33;
	Table->AddRow(TEXT("Three"), Row);
	const TArray<FName> Names = {FName(TEXT("Three")), FName(TEXT("Four"))};
	EXPECT_EQ(Table->GetRowNames(), Names) << "a replaced row keeps its place";
	ASSERT_NE(Table->FindRow<FTestRow>(TEXT("Three"), TEXT("test")), nullptr);
	EXPECT_EQ(Table->FindRow<FTestRow>(TEXT("Three"), TEXT("test"))->Value, 33);
	// The last argument turns off the missing row warning, since absence is expected here.
	EXPECT_EQ(Table->FindRow<FTestRow>(TEXT("Five"), TEXT("test"), false), nullptr);
	TArray<FTestRow*> All;
	Table->GetAllRows(TEXT("test"), All);
	EXPECT_EQ(All.Num(), 2);
}
