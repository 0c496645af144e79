/*
 * Exercises the render target and custom primitive data helpers of UKW_GraphicsUtils, and their
 * exposure to scripts. The render thread hooks decide when, or whether, a target's texture
 * appears, and the wait tests measure how long WaitForRTToBeReady blocks in each case. Those hooks
 * are global state, so the fixture resets them around each test, and a test must set them before
 * it makes its target. The remaining tests look at resizing, at reads inside and outside the
 * stored range, and at the reflected function signatures.
 */
#include "Components/StaticMeshComponent.h"
#include "Engine/TextureRenderTarget2D.h"
#include "GameFramework/Actor.h"
#include "KW_GraphicsUtils.h"
#include "RenderThreadTestHooks.h"
#include "TestEngine.h"
#include "TextureResource.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
class KW_GraphicsUtilsTest : public testing::Test
{
protected:
	// Engine is a member, so it already exists when this body runs, and the destructor's reset
	// happens before Engine is torn down.
	KW_GraphicsUtilsTest() { RenderThreadTestHooks::Reset(); }
	~KW_GraphicsUtilsTest() override { RenderThreadTestHooks::Reset(); }

	UTextureRenderTarget2D* MakeTarget(uint32 Size)
	{
		UTextureRenderTarget2D* const Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
		// Creates the resource, which counts as the first update; the resize test counts on from
		// 1.
		Target->InitAutoFormat(Size, Size);
		return Target;
	}

	/** The shortest of several waits on Target: a wait that sleeps takes a millisecond every time, while
	 *  the scheduler only sometimes delays a wait that does not. */
	static double ShortestWait(UTextureRenderTarget2D* Target)
	{
		double Shortest = TimeWait(Target);
		// Starts at 1 because the first wait was measured above, making five in all.
		for (int32 Attempt = 1; Attempt < 5; ++Attempt)
		{
			Shortest = FMath::Min(Shortest, TimeWait(Target));
		}
		return Shortest;
	}

	/** Seconds WaitForRTToBeReady blocked on Target. */
	static double TimeWait(UTextureRenderTarget2D* Target)
	{
		const auto Start = std::chrono::steady_clock::now();
		UKW_GraphicsUtils::WaitForRTToBeReady(Target);
		return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
	}

	FTestEngine Engine;
};

TEST_F(KW_GraphicsUtilsTest, ResizingToTheCurrentSizeKeepsTheResource)
{
	UTextureRenderTarget2D* const Target = MakeTarget(32);
	const FTextureResource* const Resource = Target->GetResource();
	// An unchanged size must not recreate the resource: the pointer stays the same and the update
	// count stays at 1.
	UKW_GraphicsUtils::ResizeRenderTarget(Target, 32, 32);
	EXPECT_EQ(Target->GetResource(), Resource);
	EXPECT_EQ(Target->GetUpdateResourceCount(), 1);

	// Width and height differ so that swapped arguments would show.
	UKW_GraphicsUtils::ResizeRenderTarget(Target, 48, 16);
	EXPECT_EQ(Target->SizeX, 48);
	EXPECT_EQ(Target->SizeY, 16);
	EXPECT_EQ(Target->GetUpdateResourceCount(), 2);

	// Sizes no render target can have change nothing; neither does a null target.
	for (const FIntPoint Size : {FIntPoint(0, 16), FIntPoint(16, -1), FIntPoint(-5, -5)})
	{
		UKW_GraphicsUtils::ResizeRenderTarget(Target, Size.X, Size.Y);
		EXPECT_EQ(Target->SizeX, 48);
		EXPECT_EQ(Target->SizeY, 16);
	}
	EXPECT_EQ(Target->GetUpdateResourceCount(), 2);
	// There is no state to compare; the call only has to return.
	UKW_GraphicsUtils::ResizeRenderTarget(nullptr, 8, 8);
}

TEST_F(KW_GraphicsUtilsTest, TheWaitReturnsAtOnceForAReadyTargetOrNone)
{
	UTextureRenderTarget2D* const Target = MakeTarget(8);
	ASSERT_TRUE(Target->GetResource()->TextureRHI.IsValid());
	// The limit lies just under one millisecond, so a single 1 ms sleep in every attempt would
	// fail it.
	EXPECT_LT(ShortestWait(Target), 0.0009) << "no sleep before the first check";
	EXPECT_LT(ShortestWait(nullptr), 0.0009);
}

TEST_F(KW_GraphicsUtilsTest, TheWaitEndsWhenTheRenderThreadPublishesTheTexture)
{
	// Must come before MakeTarget, since the delay applies to the resource created there.
	RenderThreadTestHooks::SetResourceInitDelay(0.05f);
	UTextureRenderTarget2D* const Target = MakeTarget(8);
	ASSERT_FALSE(Target->GetResource()->TextureRHI.IsValid());
	const double Waited = TimeWait(Target);
	EXPECT_TRUE(Target->GetResource()->TextureRHI.IsValid());
	// The bound is below the 0.05 s delay because part of the delay may pass before timing starts.
	// The upper bound of 0.9 is under the one-second limit, which shows that the texture ended the
	// wait and not the timeout.
	EXPECT_GE(Waited, 0.03);
	EXPECT_LT(Waited, 0.9);
}

TEST_F(KW_GraphicsUtilsTest, TheWaitGivesUpAfterAboutASecondWhenTheTextureNeverComes)
{
	RenderThreadTestHooks::SetResourcesNeverInitialized();
	UTextureRenderTarget2D* const Target = MakeTarget(8);
	const double Waited = TimeWait(Target);
	EXPECT_FALSE(Target->GetResource()->TextureRHI.IsValid());
	EXPECT_GE(Waited, 1.0) << "1000 sleeps of at least 1 ms";
	// Loose on purpose: each sleep may last longer than the millisecond asked for, and a thousand
	// of them add up.
	EXPECT_LT(Waited, 10.0);

	// InitAutoFormat is not called, so this target never gets a resource.
	UTextureRenderTarget2D* const Empty = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
	EXPECT_GE(TimeWait(Empty), 1.0) << "a target without a resource waits just as long";
}

TEST_F(KW_GraphicsUtilsTest, CustomPrimitiveDataIsReadWithinRangeFromTheCurrentOrTheDefaultData)
{
	Engine.StartGame();
	AActor* const Actor = Engine.SpawnActor<AActor>();
	UStaticMeshComponent* const Mesh = NewObject<UStaticMeshComponent>(Actor);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		// Gives the defaults 1.5, 2.5 and 3.5 for the indices 0 to 2.
		Mesh->SetDefaultCustomPrimitiveDataFloat(Index, 1.5f + Index);
	}
	Actor->SetRootComponent(Mesh);
	Mesh->RegisterComponent();
	// Changes only the current value, so index 2 now reads 9 from the current data and 3.5 from
	// the defaults.
	Mesh->SetCustomPrimitiveDataFloat(2, 9.f);

	struct FCase
	{
		bool bDefault;
		int32 Index;
		bool bExpected;
		float Expected;
	};
	// Index 0 reads 1.5 from the current data although only the default was set, so the current
	// data starts from the defaults. Index 3 is the first one past the end, and -1 lies before the
	// start.
	for (const FCase Case : {FCase{false, 2, true, 9.f}, FCase{true, 2, true, 3.5f}, FCase{false, 0, true, 1.5f},
							 FCase{false, 3, false, 0.f}, FCase{true, 3, false, 0.f}, FCase{false, -1, false, 0.f},
							 FCase{true, -1, false, 0.f}})
	{
		// Neither a stored value nor 0, so the check proves that a failed read writes 0 instead of
		// leaving Value alone.
		float Value = -7.f;
		const bool bRead = Case.bDefault ? UKW_GraphicsUtils::GetDefaultCustomPrimitiveData(Mesh, Case.Index, Value)
										 : UKW_GraphicsUtils::GetCustomPrimitiveData(Mesh, Case.Index, Value);
		EXPECT_EQ(bRead, Case.bExpected) << Case.bDefault << " " << Case.Index;
		EXPECT_EQ(Value, Case.Expected) << Case.bDefault << " " << Case.Index;
	}
	EXPECT_EQ(Mesh->GetCustomPrimitiveData().Data.Num(), 3) << "reads never grow the data";
	EXPECT_EQ(Mesh->GetDefaultCustomPrimitiveData().Data.Num(), 3);

	float Value = -7.f;
	EXPECT_FALSE(UKW_GraphicsUtils::GetCustomPrimitiveData(nullptr, 0, Value));
	EXPECT_EQ(Value, 0.f);
	Value = -7.f;
	EXPECT_FALSE(UKW_GraphicsUtils::GetDefaultCustomPrimitiveData(nullptr, 0, Value));
	EXPECT_EQ(Value, 0.f);
}

TEST_F(KW_GraphicsUtilsTest, TheFunctionsAreStaticScriptCallablesWithTheirParameterNames)
{
	struct FCase
	{
		const TCHAR* Function;
		std::initializer_list<const TCHAR*> Parameters;
	};
	for (const FCase& Case :
		 {FCase{TEXT("GetCustomPrimitiveData"), {TEXT("Comp"), TEXT("Index"), TEXT("Value")}},
		  FCase{TEXT("GetDefaultCustomPrimitiveData"), {TEXT("Comp"), TEXT("Index"), TEXT("Value")}},
		  FCase{TEXT("ResizeRenderTarget"), {TEXT("RT"), TEXT("SizeX"), TEXT("SizeY")}},
		  FCase{TEXT("WaitForRTToBeReady"), {TEXT("RT")}}})
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Function));
		UFunction* const Function = UKW_GraphicsUtils::StaticClass()->FindFunctionByName(FName(Case.Function));
		ASSERT_NE(Function, nullptr);
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Static | FUNC_BlueprintCallable | FUNC_Native));
		EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_BlueprintPure));
		// NumParms also counts a return value, so it may exceed the number of names. The assertion
		// keeps the indexing below within the parameter list.
		ASSERT_GE(Function->NumParms, int32(Case.Parameters.size()));
		int32 Index = 0;
		for (const TCHAR* Parameter : Case.Parameters)
		{
			EXPECT_EQ(Function->GetParameters()[Index++]->GetName(), Parameter);
		}
	}
}
} // namespace
