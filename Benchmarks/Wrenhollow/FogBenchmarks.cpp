// The fog pass (light updates, ranking, parameter writes and the render-target
// draw) over 1,000 candidate lights, beside its reference: ranking the same
// 1,000 positions by distance to the camera with std::sort, the least any
// ranking pass does. The "allocs/frame" counter shows that a frame allocates
// nothing once the first frames have sized the arrays.

#include "BenchmarkEngine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "Fog/HV_FogLightComponent.h"
#include "Fog/HV_FogProcessor.h"
#include "GameFramework/Actor.h"
#include "HAL/IConsoleManager.h"
#include "Materials/MaterialInterface.h"
#include "Materials/MaterialParameterCollection.h"
#include "Math/PerspectiveMatrix.h"
#include "Math/RandomStream.h"
#include "Misc/FileHelper.h"
#include "SceneView.h"
#include "UObject/Package.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

/** The level's processor and lights, as content would place them. */
UCLASS()
class ABenchmarkFogProcessor : public AHV_FogProcessor
{
	DECLARE_UCLASS(ABenchmarkFogProcessor, AHV_FogProcessor)
};

IMPLEMENT_UCLASS(ABenchmarkFogProcessor, "/Script/WrenhollowBenchmarks") {}

UCLASS()
class UBenchmarkFogLight : public UHV_FogLightComponent
{
	DECLARE_UCLASS(UBenchmarkFogLight, UHV_FogLightComponent)
};

IMPLEMENT_UCLASS(UBenchmarkFogLight, "/Script/WrenhollowBenchmarks") {}

UCLASS()
class UBenchmarkFogMaterial : public UMaterialInterface
{
	DECLARE_UCLASS(UBenchmarkFogMaterial, UMaterialInterface)
};

IMPLEMENT_UCLASS(UBenchmarkFogMaterial, "/Script/WrenhollowBenchmarks") {}

namespace
{

constexpr int32 NumLights = 1000;
constexpr float Frame60 = 1.f / 60.f;

/** 1,000 light positions around the camera: most ahead, some behind, some beyond their draw distance. */
std::vector<FVector> MakeLightPositions()
{
	FRandomStream Stream(1234);
	std::vector<FVector> Positions;
	Positions.reserve(NumLights);
	for (int32 Index = 0; Index < NumLights; ++Index)
	{
		Positions.push_back(FVector(Stream.FRandRange(-1000.f, 6000.f), Stream.FRandRange(-3000.f, 3000.f),
									Stream.FRandRange(-500.f, 500.f)));
	}
	return Positions;
}

/** A booted engine with a started game, a fog processor and 1,000 registered fog lights. */
class FFogBenchmarkWorld
{
public:
	FFogBenchmarkWorld()
	{
		BootBenchmarkEngine();
		if (const UGameEngine* const Engine = Cast<UGameEngine>(GEngine);
			Engine != nullptr && Engine->GameInstance == nullptr)
		{
			GEngine->Start();
		}
		const UGameEngine* const Engine = Cast<UGameEngine>(GEngine);
		World = Engine != nullptr && Engine->GameInstance != nullptr ? Engine->GameInstance->GetWorld() : nullptr;
		BuildLevel();
	}

	void RunFrame() { Processor->UpdateFogLights(Frame60, FVector::ZeroVector, Frustum); }

	bool IsReady() const { return Processor != nullptr && Processor->GetFogLightComps().Num() == NumLights; }

private:
	void BuildLevel()
	{
		if (World == nullptr)
		{
			return;
		}
		UMaterialParameterCollection* const Collection = NewObject<UMaterialParameterCollection>(World);
		Collection->ScalarParameters.Add(FCollectionScalarParameter{FName(TEXT("DrawCount")), 0.f});
		for (int32 Index = 0; Index < 128; ++Index)
		{
			Collection->VectorParameters.Add(
				FCollectionVectorParameter{FName(*FString::Printf(TEXT("Vector%d"), Index)), FLinearColor()});
		}
		UTextureRenderTarget2D* const Target = NewObject<UTextureRenderTarget2D>(World);
		Target->InitAutoFormat(256, 256);

		Processor = static_cast<AHV_FogProcessor*>(World->SpawnActor(ABenchmarkFogProcessor::StaticClass()));
		Processor->Params = Collection;
		Processor->LightTarget = Target;
		Processor->RTDataMaterialBase = NewObject<UBenchmarkFogMaterial>(World);
		for (const FVector& Position : MakeLightPositions())
		{
			const FTransform Transform(Position);
			AActor* const Owner = World->SpawnActor(AActor::StaticClass(), &Transform);
			UHV_FogLightComponent* const Light = NewObject<UBenchmarkFogLight>(Owner);
			Owner->SetRootComponent(Light);
			Light->RegisterComponent();
			Light->SetWorldLocation(Position);
		}

		FSceneViewProjectionData View;
		View.ViewRotationMatrix = MakeViewRotationMatrix(FRotator::ZeroRotator);
		View.ProjectionMatrix = FReversedZPerspectiveMatrix(FMath::DegreesToRadians(45.f), 16.f, 9.f, 10.f);
		GetViewFrustumBounds(Frustum.Frustum, View.ComputeViewProjectionMatrix(), false);
	}

	UWorld* World = nullptr;
	AHV_FogProcessor* Processor = nullptr;
	FHV_FrustumContainer Frustum;
};

void BM_RankPositionsByDistance(benchmark::State& State)
{
	const std::vector<FVector> Positions = MakeLightPositions();
	std::vector<int32> Order(Positions.size());
	for (auto _ : State)
	{
		for (int32 Index = 0; Index < int32(Order.size()); ++Index)
		{
			Order[Index] = Index;
		}
		std::sort(Order.begin(), Order.end(),
				  [&Positions](int32 A, int32 B) { return Positions[A].SizeSquared() < Positions[B].SizeSquared(); });
		benchmark::DoNotOptimize(Order.data());
	}
}
BENCHMARK(BM_RankPositionsByDistance);

void BM_FogPass1000Lights(benchmark::State& State)
{
	static FFogBenchmarkWorld World;
	if (!World.IsReady())
	{
		State.SkipWithError("the fog level could not be built");
		return;
	}
	// The first frames size the candidate list, the drawn list and the collection's values.
	for (int32 Frame = 0; Frame < 60; ++Frame)
	{
		World.RunFrame();
	}
	const int64 AllocationsBefore = GetAllocationCount();
	for (auto _ : State)
	{
		World.RunFrame();
	}
	State.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(GetAllocationCount() - AllocationsBefore) /
														static_cast<double>(State.iterations()));
}
BENCHMARK(BM_FogPass1000Lights);
} // namespace
