/*
 * Checks rendering features that need a running world: drawing on a canvas into a render target,
 * parameter collection instances, the player's projection and scene view, and the area samplers of
 * static meshes. The fixture puts the render thread hooks back to their defaults and starts a game
 * before each test. Results are read from recorded draw items, matrices and frustum planes, so no
 * pixels are compared. Several tests force a garbage collection to prove that a world or player
 * holds on to its objects.
 */
#include "Camera/PlayerCameraManager.h"
#include "Components/SceneComponent.h"
#include "ConvexVolume.h"
#include "Engine/Canvas.h"
#include "Engine/GameViewportClient.h"
#include "Engine/LocalPlayer.h"
#include "Engine/StaticMesh.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/KismetRenderingLibrary.h"
#include "Materials/MaterialInterface.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "RenderThreadTestHooks.h"
#include "SceneView.h"
#include "TestEngine.h"
#include "UObject/Package.h"
#include "UnrealClient.h"

#include <gtest/gtest.h>

namespace
{
class RenderingInWorldTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// The hook settings do not belong to this fixture's engine, so a delay set elsewhere is
		// cleared before the game starts.
		RenderThreadTestHooks::Reset();
		World = Engine.StartGame();
		// A fatal failure in SetUp makes gtest skip the test body, so the tests can use World
		// without checking it again.
		ASSERT_NE(World, nullptr);
	}

	FTestEngine Engine;
	UWorld* World = nullptr;
};

TEST_F(RenderingInWorldTest, DrawingIntoARenderTargetRecordsTheCallsInOrder)
{
	UTextureRenderTarget2D* const Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
	Target->InitAutoFormat(256, 128);
	// The material object is created from a script class declared on top of UMaterialInterface,
	// not from the interface class itself.
	UClass* const MaterialClass = Engine.DeclareScriptClass<UMaterialInterface>(TEXT("M_Test_C"));
	UMaterialInterface* const Material = NewObject<UMaterialInterface>(GetTransientPackage(), MaterialClass);

	UCanvas* Canvas = nullptr;
	FVector2D Size;
	FDrawToRenderTargetContext Context;
	// Begin fills in Canvas, Size and Context. The same Context has to be handed to the End call
	// that closes the drawing.
	UKismetRenderingLibrary::BeginDrawCanvasToRenderTarget(World, Target, Canvas, Size, Context);
	ASSERT_NE(Canvas, nullptr);
	// The canvas belongs to the world and is used again for later drawings, so its contents last
	// only until the next Begin.
	EXPECT_EQ(Canvas, World->GetCanvasForDrawMaterialToRenderTarget());
	EXPECT_EQ(Size, FVector2D(256.f, 128.f));
	EXPECT_EQ(Context.RenderTarget, Target);
	Canvas->K2_DrawMaterial(Material, FVector2D(1.f, 2.f), FVector2D(3.f, 4.f), FVector2D(0.25f, 0.5f));
	Canvas->K2_DrawBox(FVector2D(5.f, 6.f), FVector2D(7.f, 8.f), 2.f, FLinearColor(1.f, 0.f, 0.f, 1.f));
	// The third call has no material and must leave no item, which is why two items are expected
	// from three calls.
	Canvas->K2_DrawMaterial(nullptr, FVector2D(0.f, 0.f), Size, FVector2D(0.f, 0.f));
	UKismetRenderingLibrary::EndDrawCanvasToRenderTarget(World, Context);

	// The items can still be read after End. They have to be checked before the second Begin
	// below, which empties the list.
	const TArray<FCanvasDrawItem>& Items = Canvas->GetDrawItems();
	ASSERT_EQ(Items.Num(), 2) << "a null material draws nothing";
	EXPECT_EQ(Items[0].Kind, FCanvasDrawItem::EKind::Material);
	EXPECT_EQ(Items[0].Material, Material);
	EXPECT_EQ(Items[0].Position, FVector2D(1.f, 2.f));
	EXPECT_EQ(Items[0].Extent, FVector2D(3.f, 4.f));
	EXPECT_EQ(Items[0].CoordinatePosition, FVector2D(0.25f, 0.5f));
	// The material call above passed neither a coordinate size nor a pivot, so this and the next
	// value are the defaults: the whole texture, turned about its centre.
	EXPECT_EQ(Items[0].CoordinateSize, FVector2D(1.f, 1.f));
	EXPECT_EQ(Items[0].PivotPoint, FVector2D(0.5f, 0.5f));
	EXPECT_EQ(Items[1].Kind, FCanvasDrawItem::EKind::Box);
	EXPECT_EQ(Items[1].Thickness, 2.f);
	EXPECT_EQ(Items[1].Color, FLinearColor(1.f, 0.f, 0.f, 1.f));

	// The next begin starts from a clean canvas.
	UKismetRenderingLibrary::BeginDrawCanvasToRenderTarget(World, Target, Canvas, Size, Context);
	EXPECT_EQ(Canvas->GetDrawItems().Num(), 0);
}

TEST_F(RenderingInWorldTest, NoTargetNoResourceOrNoWorldGivesNoCanvas)
{
	// Without InitAutoFormat the target has no size and so no resource to draw into.
	UTextureRenderTarget2D* const WithoutResource = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
	UTextureRenderTarget2D* const Ready = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
	Ready->InitAutoFormat(8, 8);
	struct FCase
	{
		UObject* Context;
		UTextureRenderTarget2D* Target;
	};
	// Each case lacks one thing: the target, the target's resource, the context object, or a world
	// behind the context object.
	for (const FCase Case : {FCase{World, nullptr}, FCase{World, WithoutResource}, FCase{nullptr, Ready},
							 FCase{GetTransientPackage(), Ready}})
	{
		// The outputs start with values that are plainly not empty, so the checks prove that a
		// refused Begin clears them. The made-up pointer is only compared and must never be
		// followed.
		UCanvas* Canvas = reinterpret_cast<UCanvas*>(0x10);
		FVector2D Size(5.f, 5.f);
		FDrawToRenderTargetContext Context;
		Context.RenderTarget = Ready;
		UKismetRenderingLibrary::BeginDrawCanvasToRenderTarget(Case.Context, Case.Target, Canvas, Size, Context);
		EXPECT_EQ(Canvas, nullptr);
		EXPECT_EQ(Size, FVector2D(0.f, 0.f));
		EXPECT_EQ(Context.RenderTarget, nullptr);
		// End has to accept the empty context that a refused Begin leaves behind.
		UKismetRenderingLibrary::EndDrawCanvasToRenderTarget(Case.Context, Context);
	}
}

TEST_F(RenderingInWorldTest, EachWorldKeepsOneInstancePerCollection)
{
	UMaterialParameterCollection* const First = NewObject<UMaterialParameterCollection>(GetTransientPackage());
	First->ScalarParameters.Add(FCollectionScalarParameter{FName(TEXT("Wet")), 0.5f});
	UMaterialParameterCollection* const Second = NewObject<UMaterialParameterCollection>(GetTransientPackage());
	UMaterialParameterCollectionInstance* const Instance = World->GetParameterCollectionInstance(First);
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(Instance->GetCollection(), First);
	// Asking again gives the same object, so values set through one caller are seen by the next.
	// Another collection gets its own instance, and null gets none.
	EXPECT_EQ(World->GetParameterCollectionInstance(First), Instance);
	EXPECT_NE(World->GetParameterCollectionInstance(Second), Instance);
	EXPECT_EQ(World->GetParameterCollectionInstance(nullptr), nullptr);

	EXPECT_TRUE(Instance->SetScalarParameterValue(TEXT("Wet"), 0.9f));
	// A local pointer does not keep an object alive through a collection. Reading back 0.9 and not
	// the default 0.5 shows that the old instance survived and was not made anew.
	Engine.CollectGarbage();
	float Wet = 0.f;
	ASSERT_TRUE(World->GetParameterCollectionInstance(First)->GetScalarParameterValue(TEXT("Wet"), Wet));
	EXPECT_EQ(Wet, 0.9f) << "the world keeps its instances alive";
}

TEST_F(RenderingInWorldTest, ThePlayersProjectionFollowsTheCameraFieldOfViewAndViewport)
{
	ULocalPlayer* const Player = World->GetFirstLocalPlayerFromController();
	ASSERT_NE(Player, nullptr);
	FSceneViewProjectionData Data;
	EXPECT_FALSE(Player->GetProjectionData(nullptr, eSSP_FULL, Data));
	// A viewport without area is refused like a missing one, as it has no aspect ratio to project
	// with.
	FViewport Empty(FIntPoint(0, 0));
	EXPECT_FALSE(Player->GetProjectionData(&Empty, eSSP_FULL, Data));

	APlayerCameraManager* const Camera = World->GetFirstPlayerController()->PlayerCameraManager;
	AActor* const Eye = Engine.SpawnActor<AActor>();
	USceneComponent* const EyeRoot = NewObject<USceneComponent>(Eye);
	// The actor takes its location from its root component, so the root must be set before the
	// camera can view from (0, 0, 100).
	Eye->SetRootComponent(EyeRoot);
	EyeRoot->RegisterComponent();
	EyeRoot->SetWorldLocation(FVector(0.f, 0.f, 100.f));
	Camera->SetViewTarget(Eye);
	Camera->DefaultFOV = 60.f;
	// The camera manager takes up the new view target and field of view during the tick;
	// projecting before it would use the old view.
	Engine.Tick();
	FViewport Wide(FIntPoint(200, 100));
	ASSERT_TRUE(Player->GetProjectionData(&Wide, eSSP_FULL, Data));
	EXPECT_EQ(Data.ViewOrigin, FVector(0.f, 0.f, 100.f));
	FConvexVolume Frustum;
	// The near plane is left out, so the side planes meet at the eye. The sphere 10 behind it is
	// still outside, because it lies 5 beyond the left and right planes and its radius is only 1.
	GetViewFrustumBounds(Frustum, Data.ComputeViewProjectionMatrix(), false);
	// 60 degrees across 200 pixels: at 1000 ahead the view is 1154.7 wide and 577.4 tall.
	EXPECT_TRUE(Frustum.IntersectSphere(FVector(1000.f, 570.f, 100.f), 1.f));
	EXPECT_FALSE(Frustum.IntersectSphere(FVector(1000.f, 590.f, 100.f), 1.f));
	// Half the height at this distance is about 288.7, and the eye is at Z 100, so the upper edge
	// is near 388.7: a sphere at 380 is inside and one at 400 is not.
	EXPECT_TRUE(Frustum.IntersectSphere(FVector(1000.f, 0.f, 380.f), 1.f));
	EXPECT_FALSE(Frustum.IntersectSphere(FVector(1000.f, 0.f, 400.f), 1.f));
	EXPECT_FALSE(Frustum.IntersectSphere(FVector(-10.f, 0.f, 100.f), 1.f));

	FSceneViewFamilyContext Family(FSceneViewFamily::ConstructionValues(&Wide, World->Scene, FEngineShowFlags()));
	FVector ViewLocation;
	// Starts away from zero so that both outcomes show: the refused call must leave it alone, and
	// the successful one must overwrite it with the camera's zero rotation.
	FRotator ViewRotation(1.f, 2.f, 3.f);
	EXPECT_EQ(Player->CalcSceneView(&Family, ViewLocation, ViewRotation, &Empty), nullptr);
	EXPECT_EQ(ViewRotation, FRotator(1.f, 2.f, 3.f));
	const FSceneView* const SceneView = Player->CalcSceneView(&Family, ViewLocation, ViewRotation, &Wide);
	ASSERT_NE(SceneView, nullptr);
	// One call was refused and one succeeded, so a single view proves that the refusal added
	// nothing to the family.
	EXPECT_EQ(Family.Views.Num(), 1);
	EXPECT_EQ(SceneView->Family, &Family);
	EXPECT_EQ(ViewLocation, FVector(0.f, 0.f, 100.f));
	EXPECT_EQ(ViewRotation, FRotator::ZeroRotator);
	// The scene view and GetProjectionData must agree for the same viewport, or culling and
	// projection would use different frustums.
	EXPECT_TRUE(SceneView->ViewMatrices.GetViewProjectionMatrix().Equals(Data.ComputeViewProjectionMatrix()));
	EXPECT_TRUE(SceneView->ViewFrustum.IntersectSphere(FVector(1000.f, 570.f, 100.f), 1.f));
	EXPECT_FALSE(SceneView->ViewFrustum.IntersectSphere(FVector(1000.f, 590.f, 100.f), 1.f));

	UGameViewportClient* const Client = NewObject<UGameViewportClient>(Player);
	Client->Viewport = &Wide;
	Player->ViewportClient = Client;
	// Having the player as its outer does not keep the client alive; the player's ViewportClient
	// reference has to do that.
	Engine.CollectGarbage();
	EXPECT_EQ(Player->ViewportClient, Client) << "the player keeps its viewport client";
}

TEST_F(RenderingInWorldTest, MeshSamplersAreBuiltOnlyWhenUniformSamplingIsSupported)
{
	UStaticMesh* const Mesh = NewObject<UStaticMesh>(GetTransientPackage());
	// A mesh without render data must accept this call.
	Mesh->InitResources();
	EXPECT_FALSE(Mesh->bAllowCPUAccess);
	Mesh->RenderData = MakeUnique<FStaticMeshRenderData>();
	FStaticMeshLODResources& LOD = Mesh->RenderData->AddLOD();
	// A right triangle with two sides of length 2, so its area is 2 * 2 / 2 = 2.
	LOD.VertexBuffers.PositionVertexBuffer.Init(
		TArray<FVector>{FVector(0.f, 0.f, 0.f), FVector(2.f, 0.f, 0.f), FVector(0.f, 2.f, 0.f)});
	LOD.IndexBuffer.SetIndices(TArray<uint32>{0, 1, 2}, EIndexBufferStride::AutoDetect);
	LOD.Sections.Add(FStaticMeshSection{0, 0, 1, 0, 2});
	// Geometry and section are complete here, but the sampling flag is still off, so no sampler
	// may be built.
	Mesh->InitResources();
	EXPECT_EQ(LOD.AreaWeightedSectionSamplers.Num(), 0);
	Mesh->bSupportUniformlyDistributedSampling = true;
	Mesh->InitResources();
	// Samplers are built when the resources are initialised, so the flag took effect only through
	// the second call. There is one for each section, and the total weight is the triangle's area.
	ASSERT_EQ(LOD.AreaWeightedSectionSamplers.Num(), 1);
	EXPECT_FLOAT_EQ(LOD.AreaWeightedSampler.GetTotalWeight(), 2.f);
}
} // namespace
