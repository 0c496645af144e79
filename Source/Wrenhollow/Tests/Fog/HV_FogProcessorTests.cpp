/*
 * Drives the fog light processor frame by frame and checks which lights it selects, how they fade,
 * and what it writes to the parameter collection and draws to the render target. Lights register
 * with the processor when they are created. A frame then culls and ranks them, updates the list of
 * visible lights, and writes positions from Vector0 and strength, radius and exponent from
 * Vector64. Most tests pass a fixed camera and frustum straight to the update, while the last one
 * goes through the tick and the player's viewport. The light budget is a console variable shared
 * by all tests, so the fixture sets it before and after each one.
 */
#include "Camera/PlayerCameraManager.h"
#include "Engine/Canvas.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "Fog/HV_FogLightActorBase.h"
#include "Fog/HV_FogLightComponent.h"
#include "Fog/HV_FogProcessor.h"
#include "GameFramework/PlayerController.h"
#include "HV_ConsoleVariables.h"
#include "Materials/MaterialInterface.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "Math/PerspectiveMatrix.h"
#include "SceneView.h"
#include "TestEngine.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"
#include "UnrealClient.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A fixed step makes the fades exact: at 2 units per second each frame moves a fade by 2/60, about
// 0.033.
constexpr float Frame60 = 1.f / 60.f;

/** Sentinel default of every vector: shows which slots a frame did not write. */
const FLinearColor Unwritten(7.f, 7.f, 7.f, 7.f);
// Slots inside the budget that have no light get these two values, which differ from the sentinel,
// so a cleared slot can be told from one that was not written.
const FLinearColor EmptyPosition(0.f, 0.f, -1000.f, 0.f);
const FLinearColor EmptyParameters(0.f, 0.f, 0.f, 0.f);

/**
 * A started game with a fog processor (script subclass) holding a 64 x 32
 * render target, a material and a collection declaring "DrawCount" and
 * "Vector0" ... "Vector127". The camera sits at the origin looking along +X
 * with a 90-degree view.
 */
class HV_FogProcessorTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// The budget is set before the game starts, so no frame can run with a value left over
		// from elsewhere.
		SetBudget(32);
		World = Engine.StartGame();
		ASSERT_NE(World, nullptr);
		LightClass = Engine.DeclareScriptClass<UHV_FogLightComponent>(TEXT("BP_FogLight_C"));
		UClass* const ProcessorClass = Engine.DeclareScriptClass<AHV_FogProcessor>(TEXT("BP_FogProcessor_C"));
		UClass* const MaterialClass = Engine.DeclareScriptClass<UMaterialInterface>(TEXT("M_FogLights_C"));

		Collection = NewObject<UMaterialParameterCollection>(GetTransientPackage(), FName(TEXT("MPC_Fog")));
		// The default of -1 cannot come from a frame, as the budget is at least 1. Reading -1
		// later therefore proves that no frame wrote the parameters.
		Collection->ScalarParameters.Add(FCollectionScalarParameter{FName(TEXT("DrawCount")), -1.f});
		// The 128 vectors are two blocks of 64, the largest budget: slot N has its position in
		// VectorN and its parameters in Vector(N + 64).
		for (int32 Index = 0; Index < 128; ++Index)
		{
			Collection->VectorParameters.Add(
				FCollectionVectorParameter{FName(*FString::Printf(TEXT("Vector%d"), Index)), Unwritten});
		}
		Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage(), FName(TEXT("RT_FogLights")));
		Target->InitAutoFormat(64, 32);
		Material = NewObject<UMaterialInterface>(GetTransientPackage(), MaterialClass, FName(TEXT("M_FogLights")));

		// The processor has to exist before the first light is added, because a light looks for it
		// only while being created.
		Processor = Engine.SpawnActor<AHV_FogProcessor>(ProcessorClass);
		ASSERT_NE(Processor, nullptr);
		Processor->Params = Collection;
		Processor->LightTarget = Target;
		Processor->RTDataMaterialBase = Material;

		// The half angle of 45 degrees with equal width and height gives a square 90-degree view.
		// The last argument of the bounds call leaves out the near plane, so lights very close to
		// the camera are not cut off by it.
		FSceneViewProjectionData View;
		View.ViewRotationMatrix = MakeViewRotationMatrix(FRotator::ZeroRotator);
		View.ProjectionMatrix = FReversedZPerspectiveMatrix(FMath::DegreesToRadians(45.f), 1.f, 1.f, 10.f);
		GetViewFrustumBounds(Frustum.Frustum, View.ComputeViewProjectionMatrix(), false);
	}

	// Restores the budget for whichever test runs next, since the console variable outlives the
	// fixture.
	void TearDown() override { SetBudget(32); }

	// At the console's priority, which any earlier set (by code or the console) gives way to.
	static void SetBudget(int32 Value) { CVarMaxFogLights->Set(Value, ECVF_SetByConsole); }

	/** A fog light on its own actor at Location; it registers with the processor as it is created. */
	UHV_FogLightComponent* AddLight(const FVector& Location)
	{
		// The light becomes the actor's root only after the spawn, so the spawn transform does not
		// place it and its location is set explicitly below. It has registered by then, which does
		// no harm as positions are read when a frame runs.
		AActor* const Owner = Engine.SpawnActor<AActor>(AActor::StaticClass(), FTransform(Location));
		UHV_FogLightComponent* const Light = NewObject<UHV_FogLightComponent>(Owner, LightClass);
		Owner->SetRootComponent(Light);
		Light->RegisterComponent();
		Light->SetWorldLocation(Location);
		return Light;
	}

	// Calls the update directly with the camera at the origin, so these tests need no player,
	// camera or viewport.
	void RunFrame(float DeltaSeconds = Frame60)
	{
		Processor->UpdateFogLights(DeltaSeconds, FVector::ZeroVector, Frustum);
	}

	UMaterialParameterCollectionInstance* Instance() const { return World->GetParameterCollectionInstance(Collection); }

	// A failed lookup is recorded as a test failure and returns 0, so a missing parameter cannot
	// pass unnoticed as a real value.
	float DrawCount() const
	{
		float Value = 0.f;
		EXPECT_TRUE(Instance()->GetScalarParameterValue(TEXT("DrawCount"), Value));
		return Value;
	}

	FLinearColor Vector(int32 Index) const
	{
		FLinearColor Value;
		EXPECT_TRUE(Instance()->GetVectorParameterValue(FName(*FString::Printf(TEXT("Vector%d"), Index)), Value));
		return Value;
	}

	template <typename ValueType>
	static void SetProtected(UHV_FogLightComponent* Light, const TCHAR* Name, ValueType Value)
	{
		// Reflection reaches properties that the test cannot access in C++. The write goes through
		// a raw typed pointer, so ValueType must match the property's own type: passing 1 for a
		// float would store the bits of an integer.
		FProperty* const Property = UHV_FogLightComponent::StaticClass()->FindPropertyByName(FName(Name));
		ASSERT_NE(Property, nullptr);
		*Property->ContainerPtrToValuePtr<ValueType>(Light) = Value;
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
	UClass* LightClass = nullptr;
	UMaterialParameterCollection* Collection = nullptr;
	UTextureRenderTarget2D* Target = nullptr;
	UMaterialInterface* Material = nullptr;
	AHV_FogProcessor* Processor = nullptr;
	FHV_FrustumContainer Frustum;
};

struct FBudgetCase
{
	int32 Setting;
	int32 Budget;
};

// Combines the fixture with a parameter, so each budget case runs against a newly built world.
class HV_FogBudget : public HV_FogProcessorTest, public testing::WithParamInterface<FBudgetCase>
{
};

TEST_P(HV_FogBudget, DrawCountIsTheClampedBudgetAndEmptySlotsAreWrittenUpToIt)
{
	SetBudget(GetParam().Setting);
	const int32 Budget = GetParam().Budget;
	EXPECT_EQ(AHV_FogProcessor::GetLightBudget(), Budget);
	RunFrame();
	EXPECT_EQ(DrawCount(), float(Budget));
	// The loop covers all 64 possible slots, not just the budget, to show that nothing beyond it
	// is written. With a budget of 8, slots 0 to 7 and 64 to 71 are cleared and the others keep
	// the sentinel.
	for (int32 Slot = 0; Slot < 64; ++Slot)
	{
		const bool bWritten = Slot < Budget;
		EXPECT_EQ(Vector(Slot), bWritten ? EmptyPosition : Unwritten) << Slot;
		EXPECT_EQ(Vector(Slot + 64), bWritten ? EmptyParameters : Unwritten) << Slot;
	}
}

INSTANTIATE_TEST_SUITE_P(Budgets, HV_FogBudget,
						 testing::Values(FBudgetCase{0, 1}, FBudgetCase{-5, 1}, FBudgetCase{1, 1}, FBudgetCase{8, 8},
										 FBudgetCase{64, 64}, FBudgetCase{100, 64}),
						 [](const testing::TestParamInfo<FBudgetCase>& Info)
						 {
							 // Test names may not contain a minus sign, so -5 becomes "Minus5".
							 const int32 Setting = Info.param.Setting;
							 return (Setting < 0 ? "Minus" : "") + std::to_string(Setting < 0 ? -Setting : Setting);
						 });

TEST_F(HV_FogProcessorTest, TheNearestLightsAreDrawnInRankOrderThenTheMaterialOverACleanTarget)
{
	// Three lights compete for two places and are added out of order, so the result can come only
	// from their distance and not from the order of creation.
	SetBudget(2);
	UHV_FogLightComponent* const Far = AddLight(FVector(300.f, 0.f, 0.f));
	UHV_FogLightComponent* const Near = AddLight(FVector(100.f, 0.f, 0.f));
	UHV_FogLightComponent* const Middle = AddLight(FVector(200.f, 10.f, 0.f));
	Middle->SetWorldScale3D(FVector(2.f, 1.f, 1.f));
	Middle->LightExponent = 3.f;
	ASSERT_EQ(Processor->GetFogLightComps().Num(), 3);
	EXPECT_EQ(Near->OwningProcessor, Processor);

	RunFrame();
	const TArray<UHV_FogLightComponent*> Expected{Near, Middle};
	EXPECT_EQ(Processor->GetVisibleLights(), Expected);
	EXPECT_TRUE(Near->bInVisibleLights);
	EXPECT_FALSE(Far->bInVisibleLights);
	EXPECT_FALSE(Far->bWithinLightBudget);

	EXPECT_EQ(DrawCount(), 2.f);
	EXPECT_EQ(Vector(0), FLinearColor(100.f, 0.f, 0.f, 1.f));
	EXPECT_EQ(Vector(1), FLinearColor(200.f, 10.f, 0.f, 1.f));
	// A light not yet in the list fades towards 0 in its first frame: 1 - 2/60.
	const float FirstFade = FMath::FInterpConstantTo(1.f, 0.f, Frame60, 2.f);
	EXPECT_EQ(Vector(64), FLinearColor(FirstFade, 50.f, 1.f, 1.f));
	EXPECT_EQ(Vector(65), FLinearColor(FirstFade, 100.f, 3.f, 1.f)) << "radius is world scale X times 50";
	RunFrame();
	// The fade goes from about 0.967 back to 1 and stops there, because the light is now in the
	// list and within the budget.
	EXPECT_EQ(Vector(64).R, FMath::FInterpConstantTo(FirstFade, 1.f, Frame60, 2.f)) << "drawn lights fade back in";
	// Slot 2 lies just beyond the budget of 2, so it still shows the sentinel after two frames.
	EXPECT_EQ(Vector(2), Unwritten);

	UCanvas* const Canvas = World->GetCanvasForDrawMaterialToRenderTarget();
	const TArray<FCanvasDrawItem>& Items = Canvas->GetDrawItems();
	// Two frames have run but there are only two items, so the canvas holds the drawing of the
	// latest frame alone. Their order matters: the box has to come first or it would cover the
	// material.
	ASSERT_EQ(Items.Num(), 2);
	EXPECT_EQ(Items[0].Kind, FCanvasDrawItem::EKind::Box);
	EXPECT_EQ(Items[0].Position, FVector2D(0.f, 0.f));
	EXPECT_EQ(Items[0].Extent, FVector2D(64.f, 32.f));
	// The box is drawn as an outline, and a thickness far greater than the 64 x 32 target makes
	// that outline cover the whole surface in opaque black.
	EXPECT_EQ(Items[0].Thickness, 10000.f);
	EXPECT_EQ(Items[0].Color, FLinearColor(0.f, 0.f, 0.f, 1.f));
	EXPECT_EQ(Items[1].Kind, FCanvasDrawItem::EKind::Material);
	EXPECT_EQ(Items[1].Material, Material);
	EXPECT_EQ(Items[1].Extent, FVector2D(64.f, 32.f));
	EXPECT_EQ(Items[1].CoordinatePosition, FVector2D(0.f, 0.f));
	EXPECT_EQ(Items[1].CoordinateSize, FVector2D(1.f, 1.f));
	EXPECT_EQ(Items[1].Rotation, 0.f);
	EXPECT_EQ(Items[1].PivotPoint, FVector2D(0.5f, 0.5f));
}

TEST_F(HV_FogProcessorTest, ANearerLightTakesOverOnlyAfterTheDrawnOneHasFadedOut)
{
	SetBudget(1);
	UHV_FogLightComponent* const Old = AddLight(FVector(200.f, 0.f, 0.f));
	RunFrame();
	ASSERT_EQ(Processor->GetVisibleLights(), TArray<UHV_FogLightComponent*>{Old});

	UHV_FogLightComponent* const Newcomer = AddLight(FVector(100.f, 0.f, 0.f));
	int32 Frames = 0;
	// The limit of 100 frames turns a light that never leaves into a failed count below, where the
	// loop would otherwise hang.
	while (Processor->GetVisibleLights().Contains(Old) && Frames < 100)
	{
		EXPECT_FALSE(Processor->GetVisibleLights().Contains(Newcomer)) << Frames;
		RunFrame();
		++Frames;
	}
	// Two units of fade per second: 1 to 0 takes 30 frames, and the light leaves in the frame it reaches 0.
	EXPECT_EQ(Frames, 31);
	EXPECT_TRUE(Old->bFadedOut);
	EXPECT_FALSE(Processor->GetVisibleLights().Contains(Newcomer)) << "added only in the next frame";
	// The place became free in the previous frame, after the chance to fill it had passed, so it
	// takes one more frame for the new light to enter.
	RunFrame();
	EXPECT_EQ(Processor->GetVisibleLights(), TArray<UHV_FogLightComponent*>{Newcomer});
	EXPECT_EQ(Vector(0), FLinearColor(100.f, 0.f, 0.f, 1.f));
}

TEST_F(HV_FogProcessorTest, ALightBehindTheCameraIsCulledButStillTakesARank)
{
	SetBudget(1);
	// At distance 100 this light is nearer than the one at 200, so it ranks first even though the
	// camera cannot see it.
	UHV_FogLightComponent* const Behind = AddLight(FVector(-100.f, 0.f, 0.f));
	UHV_FogLightComponent* const Ahead = AddLight(FVector(200.f, 0.f, 0.f));
	RunFrame();
	EXPECT_TRUE(Behind->bCulled);
	// Culling sets the fade to 0 at once, with no gradual fade. The light still wants to be drawn,
	// and that is what keeps its rank.
	EXPECT_TRUE(Behind->bFadedOut);
	EXPECT_EQ(Behind->Fade, 0.f);
	EXPECT_TRUE(Behind->bWantsDraw);
	EXPECT_FALSE(Behind->bInVisibleLights);
	// The culled light holds rank 0, so the light ahead ranks outside the budget...
	EXPECT_FALSE(Ahead->bWithinLightBudget);
	// ...but the empty list takes it, and it fades out from the next frame on.
	EXPECT_EQ(Processor->GetVisibleLights(), TArray<UHV_FogLightComponent*>{Ahead});
	// Forty frames are more than the 30 a full fade needs. The list ends up empty although one
	// light is in view, because the culled one still holds the only place in the budget.
	for (int32 Frame = 0; Frame < 40; ++Frame)
	{
		RunFrame();
	}
	EXPECT_EQ(Processor->GetVisibleLights().Num(), 0);
}

TEST_F(HV_FogProcessorTest, DistanceFadeEndsAtMaxDrawDistWhereCullingStartsJustBeyond)
{
	struct FCase
	{
		float Distance;
		bool bCulled;
		float DistanceFade;
	};
	// Radius 50: the fade runs from 900 to 1000.
	for (const FCase Case :
		 {FCase{800.f, false, 1.f}, FCase{950.f, false, 0.5f}, FCase{1000.f, false, 0.f}, FCase{1000.5f, true, 0.f}})
	{
		UHV_FogLightComponent* const Light = AddLight(FVector(Case.Distance, 0.f, 0.f));
		Light->MaxDrawDist = 1000.f;
		RunFrame();
		EXPECT_EQ(Light->bCulled, Case.bCulled) << Case.Distance;
		EXPECT_NEAR(Light->DistanceFade, Case.DistanceFade, 1e-4f) << Case.Distance;
		EXPECT_EQ(Light->bWantsDraw, Case.DistanceFade > 0.001f) << Case.Distance;
		// Removes the light so that the next distance is tested with no other light in the world.
		Light->DestroyComponent();
	}
}

TEST_F(HV_FogProcessorTest, InvertedMaskFaintnessAndHiddenOwnersShapeTheStrength)
{
	UHV_FogLightComponent* const Inverted = AddLight(FVector(100.f, 0.f, 0.f));
	SetProtected(Inverted, TEXT("InvertFogMask"), true);
	SetProtected(Inverted, TEXT("Opacity"), 0.5f);
	UHV_FogLightComponent* const Faint = AddLight(FVector(150.f, 0.f, 0.f));
	SetProtected(Faint, TEXT("Opacity"), 0.001f);
	UHV_FogLightComponent* const Hidden = AddLight(FVector(120.f, 0.f, 0.f));
	Hidden->GetOwner()->SetActorHiddenInGame(true);
	RunFrame();
	// Inverting the mask turns the sign of the strength, so the first frame gives -0.5 * 0.967,
	// about -0.483. The size still comes from opacity times fade.
	EXPECT_EQ(Vector(64).R, -0.5f * FMath::FInterpConstantTo(1.f, 0.f, Frame60, 2.f));
	// An opacity of 0.001 is already too faint to draw, so this light is culled even though it is
	// in view and close.
	EXPECT_TRUE(Faint->bCulled);
	EXPECT_TRUE(Hidden->bCulled);
	EXPECT_EQ(Processor->GetVisibleLights(), TArray<UHV_FogLightComponent*>{Inverted});
}

TEST_F(HV_FogProcessorTest, MissingAssetsSkipOnlyTheirOwnPart)
{
	AddLight(FVector(100.f, 0.f, 0.f));
	UCanvas* const Canvas = World->GetCanvasForDrawMaterialToRenderTarget();

	Processor->LightTarget = nullptr;
	RunFrame();
	EXPECT_EQ(Canvas->GetDrawItems().Num(), 0) << "no target, no canvas";
	EXPECT_EQ(Vector(0), FLinearColor(100.f, 0.f, 0.f, 1.f)) << "the parameters are still written";

	// InitAutoFormat is not called on this target, so it has no resource to draw to. The frame has
	// to treat it like a missing target.
	UTextureRenderTarget2D* const WithoutResource = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
	Processor->LightTarget = WithoutResource;
	RunFrame();
	EXPECT_EQ(Canvas->GetDrawItems().Num(), 0);

	Processor->LightTarget = Target;
	Processor->Params = nullptr;
	// Earlier frames have already written the budget to DrawCount, so it is set to a value no
	// frame could produce. If it is still -3 afterwards, the frame wrote no parameters.
	Instance()->SetScalarParameterValue(TEXT("DrawCount"), -3.f);
	RunFrame();
	EXPECT_EQ(DrawCount(), -3.f);
	EXPECT_EQ(Canvas->GetDrawItems().Num(), 2) << "the target is still drawn";
	EXPECT_EQ(Processor->GetVisibleLights().Num(), 1) << "selection still runs";
}

TEST_F(HV_FogProcessorTest, HiddenDestroyedAndDeadLightsLeaveTheArrays)
{
	UHV_FogLightComponent* const Shown = AddLight(FVector(100.f, 0.f, 0.f));
	UHV_FogLightComponent* const Dead = AddLight(FVector(200.f, 0.f, 0.f));
	UHV_FogLightComponent* const Destroyed = AddLight(FVector(300.f, 0.f, 0.f));
	RunFrame();
	ASSERT_EQ(Processor->GetVisibleLights().Num(), 3);

	// Hiding and destroying a light take it out of both arrays within the call, so the checks come
	// before any frame has run.
	Shown->SetVisibility(false);
	EXPECT_FALSE(Processor->GetFogLightComps().Contains(Shown));
	EXPECT_FALSE(Processor->GetVisibleLights().Contains(Shown));
	Destroyed->DestroyComponent();
	EXPECT_FALSE(Processor->GetFogLightComps().Contains(Destroyed));
	EXPECT_FALSE(Processor->GetVisibleLights().Contains(Destroyed));
	// A light marked as dead is checked only after the next frame, which has to drop it from both
	// arrays before using it.
	Dead->MarkPendingKill();
	RunFrame();
	EXPECT_EQ(Processor->GetFogLightComps().Num(), 0);
	EXPECT_EQ(Processor->GetVisibleLights().Num(), 0);

	// The low fade is a marker: showing the light again must register it and reset the fade to 1,
	// so it does not resume from where it was.
	Shown->Fade = 0.2f;
	Shown->SetVisibility(true);
	EXPECT_TRUE(Processor->GetFogLightComps().Contains(Shown));
	EXPECT_EQ(Shown->Fade, 1.f);
	RunFrame();
	EXPECT_EQ(Processor->GetVisibleLights(), TArray<UHV_FogLightComponent*>{Shown});
}

TEST_F(HV_FogProcessorTest, LoweringTheBudgetWritesOnlyTheFirstSlotsWhileTheRestFadeOut)
{
	SetBudget(3);
	for (const float Distance : {100.f, 200.f, 300.f})
	{
		AddLight(FVector(Distance, 0.f, 0.f));
	}
	RunFrame();
	ASSERT_EQ(Processor->GetVisibleLights().Num(), 3);
	SetBudget(1);
	RunFrame();
	// The visible list may be longer than the budget for a while. Only the slots written are
	// limited, so DrawCount is already 1 while three lights remain in the list.
	EXPECT_EQ(Processor->GetVisibleLights().Num(), 3) << "kept until they fade out";
	EXPECT_EQ(DrawCount(), 1.f);
	EXPECT_EQ(Vector(0).R, 100.f);
	for (int32 Frame = 0; Frame < 40; ++Frame)
	{
		RunFrame();
	}
	EXPECT_EQ(Processor->GetVisibleLights().Num(), 1);
}

TEST_F(HV_FogProcessorTest, LightsAreUntickedUndrawnMeshesThatSyncTheirPropertiesOnRegister)
{
	int32 Syncs = 0;
	// The override is installed before the light is created, because the event fires during
	// registration and would otherwise be missed.
	OverrideScriptEvent(LightClass, TEXT("SyncProperties"), [&Syncs](UHV_FogLightComponent* Self) { ++Syncs; });
	UHV_FogLightComponent* const Light = AddLight(FVector(100.f, 0.f, 0.f));
	EXPECT_EQ(Syncs, 1);
	EXPECT_FALSE(Light->PrimaryComponentTick.bCanEverTick);
	EXPECT_FALSE(Light->bRenderInMainPass);
	EXPECT_EQ(Light->MaxDrawDist, 5000.f);
	EXPECT_EQ(Light->BaseRadius, 50.f);
	EXPECT_TRUE(Light->bWithinLightBudget);
	EXPECT_EQ(Processor->GetFogLightComps().Num(), 1) << "created and begun play, registered once";

	UClass* const ActorClass = Engine.DeclareScriptClass<AHV_FogLightActorBase>(TEXT("BP_FogLightActor_C"));
	AHV_FogLightActorBase* const Carrier = Engine.SpawnActor<AHV_FogLightActorBase>(ActorClass);
	ASSERT_NE(Carrier, nullptr);
	ASSERT_NE(Carrier->GetRootComponent(), nullptr);
	// The native carrier supplies only a plain scene component as its root, which gives script
	// subclasses something to attach their light to.
	EXPECT_EQ(Carrier->GetRootComponent()->GetClass(), USceneComponent::StaticClass());
	EXPECT_EQ(Carrier->GetRootComponent()->GetFName(), FName(TEXT("RootComponent")));
	EXPECT_EQ(Carrier->FogLightComponent, nullptr) << "script subclasses provide the light";
}

TEST_F(HV_FogProcessorTest, LightsMadeBeforeAnyProcessorStayUnregistered)
{
	// The fixture's processor has to go first, or the new light would find it and register.
	Processor->Destroy();
	UHV_FogLightComponent* const Orphan = AddLight(FVector(100.f, 0.f, 0.f));
	EXPECT_EQ(Orphan->OwningProcessor, nullptr);
	UClass* const ProcessorClass = Engine.DeclareScriptClass<AHV_FogProcessor>(TEXT("BP_LateFogProcessor_C"));
	AHV_FogProcessor* const Late = Engine.SpawnActor<AHV_FogProcessor>(ProcessorClass);
	// Turning visibility off and on re-registers a light that has an owning processor. This one
	// has none, and the toggle must not make it search again, even though a processor now exists.
	Orphan->SetVisibility(false);
	Orphan->SetVisibility(true);
	EXPECT_EQ(Orphan->OwningProcessor, nullptr);
	EXPECT_EQ(Late->GetFogLightComps().Num(), 0) << "never picked up later";
	// Destroying a light that has no processor must work as well, with nothing to unregister from.
	Orphan->DestroyComponent();
}

TEST_F(HV_FogProcessorTest, TheTickUsesThePlayersViewAndSkipsWithoutAViewport)
{
	// One light lies along +X and the other along +Y, so which of them is culled shows where the
	// tick believes the camera is looking. The fixture's own frustum is not used here.
	UHV_FogLightComponent* const Ahead = AddLight(FVector(500.f, 0.f, 0.f));
	UHV_FogLightComponent* const Aside = AddLight(FVector(0.f, 500.f, 0.f));
	ULocalPlayer* const Player = World->GetFirstLocalPlayerFromController();
	ASSERT_NE(Player, nullptr);
	Player->ViewportClient = nullptr;
	Processor->Tick(Frame60);
	EXPECT_EQ(DrawCount(), -1.f) << "no viewport client: the frame is skipped";
	EXPECT_EQ(Processor->GetVisibleLights().Num(), 0);

	FViewport Viewport(FIntPoint(1280, 720));
	// The client exists but has no viewport yet, which is the second stage at which the tick has
	// to give up without writing anything.
	UGameViewportClient* const Client = NewObject<UGameViewportClient>(Player);
	Player->ViewportClient = Client;
	Processor->Tick(Frame60);
	EXPECT_EQ(DrawCount(), -1.f) << "no viewport";

	Client->Viewport = &Viewport;
	APlayerCameraManager* const Camera = World->GetFirstPlayerController()->PlayerCameraManager;
	AActor* const Eye = Engine.SpawnActor<AActor>();
	// A plain actor has no root component and so no rotation of its own. This root provides one,
	// and a yaw of 90 degrees turns the view from +X to +Y.
	USceneComponent* const EyeRoot = NewObject<USceneComponent>(Eye);
	Eye->SetRootComponent(EyeRoot);
	EyeRoot->RegisterComponent();
	EyeRoot->SetWorldRotation(FRotator(0.f, 90.f, 0.f));
	Camera->SetViewTarget(Eye);
	// Updates the camera by hand so that it takes on the new view target before the tick reads the
	// player's view.
	Camera->UpdateCamera(0.f);
	Processor->Tick(Frame60);
	EXPECT_EQ(DrawCount(), 32.f);
	EXPECT_TRUE(Ahead->bCulled) << "the camera looks along +Y";
	EXPECT_FALSE(Aside->bCulled);
	EXPECT_EQ(Processor->GetVisibleLights(), TArray<UHV_FogLightComponent*>{Aside});
	// The viewport is a local variable, so the client's pointer is cleared before it goes out of
	// scope and the pointer would dangle.
	Client->Viewport = nullptr;
}
} // namespace
