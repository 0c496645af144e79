/*
 * Exercises the functions that write fog values into the default custom primitive data of mesh
 * components. Each fixture starts a game and builds a small attachment tree, and the tests then
 * call the library on one component or the whole actor and compare the resulting float arrays. In
 * those arrays element 0 holds the flag bits, elements 1 to 6 the first fog set and elements 9 to
 * 14 the second, each set being four colour channels, then the fade range, then the start
 * distance. Several tests make calls in sequence on the same mesh, so later expectations build on
 * the values left by earlier ones.
 */
#include "Components/StaticMeshComponent.h"
#include "Fog/HV_FogData_Base.h"
#include "Fog/HV_FogFunctions.h"
#include "GameFramework/Actor.h"
#include "TestEngine.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
const FLinearColor Alpha(0.1f, 0.2f, 0.3f, 0.4f);
const FLinearColor Beta(0.5f, 0.6f, 0.7f, 0.8f);

/** A started game with one actor whose root mesh has a child mesh, which has a grandchild mesh and a plain scene child.
 */
class HV_FogFunctionsTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// A fatal failure in SetUp makes the framework skip the test body, so no test runs on null
		// components.
		ASSERT_NE(Engine.StartGame(), nullptr);
		Actor = Engine.SpawnActor<AActor>();
		Root = AddMesh(nullptr);
		Child = AddMesh(Root);
		Grandchild = AddMesh(Child);
		// This component is not a primitive and so has no custom data. It is here so that calls
		// which include children have to get past a descendant they cannot write to.
		USceneComponent* const Plain = NewObject<USceneComponent>(Actor);
		Plain->SetupAttachment(Child);
		Plain->RegisterComponent();
	}

	// Builds the tree from the top down: a null Parent makes the mesh the actor's root, and any
	// other value attaches it below that component. The root or the attachment is settled before
	// registration, so the mesh registers with its final place in the tree.
	UStaticMeshComponent* AddMesh(USceneComponent* Parent)
	{
		UStaticMeshComponent* const Mesh = NewObject<UStaticMeshComponent>(Actor);
		if (Parent == nullptr)
		{
			Actor->SetRootComponent(Mesh);
		}
		else
		{
			Mesh->SetupAttachment(Parent);
		}
		Mesh->RegisterComponent();
		return Mesh;
	}

	// Returns a reference to the component's array, not a copy, so the comparison sees the values
	// as they stand when the expectation runs.
	static const TArray<float>& Data(const UPrimitiveComponent* Comp)
	{
		return Comp->GetDefaultCustomPrimitiveData().Data;
	}

	static TArray<float> Expected(std::initializer_list<float> Values)
	{
		TArray<float> Result;
		for (const float Value : Values)
		{
			Result.Add(Value);
		}
		return Result;
	}

	// Name becomes the object's name, which the asset id check relies on. Start comes before Range
	// here, although the arrays store the range first.
	UHV_FogData_Base* MakeData(const TCHAR* Name, const FLinearColor& Color, float Start, float Range)
	{
		UHV_FogData_Base* const Data = NewObject<UHV_FogData_Base>(GetTransientPackage(), FName(Name));
		Data->FogColor = Color;
		Data->FogStartDist = Start;
		Data->FogFadeRange = Range;
		return Data;
	}

	// The framework creates a new fixture for each test, so every test gets its own engine and
	// meshes whose arrays begin empty.
	FTestEngine Engine;
	AActor* Actor = nullptr;
	UStaticMeshComponent* Root = nullptr;
	UStaticMeshComponent* Child = nullptr;
	UStaticMeshComponent* Grandchild = nullptr;
};

TEST_F(HV_FogFunctionsTest, AnEmptyArrayGrowsToHoldTheFlagAndTheSet)
{
	// The arguments give start 100 and then range 25, but the array stores them the other way
	// round: element 5 is 25 and element 6 is 100.
	UHV_FogFunctions::SetFogPropsOnPrimComp(Root, Alpha, 100.f, 25.f, false, false);
	EXPECT_EQ(Data(Root), Expected({1.f, 0.1f, 0.2f, 0.3f, 0.4f, 25.f, 100.f}));

	// The fifth argument selects the second set, which begins at element 9. The array therefore
	// grows to 15 elements, and the skipped elements 1 to 8 are filled with zero.
	UHV_FogFunctions::SetFogPropsOnPrimComp(Child, Beta, 300.f, 50.f, true, false);
	EXPECT_EQ(Data(Child),
			  Expected({1.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.5f, 0.6f, 0.7f, 0.8f, 50.f, 300.f}));
	EXPECT_EQ(Data(Grandchild).Num(), 0) << "children only with bIncludeChildren";
}

TEST_F(HV_FogFunctionsTest, TheFlagIsRoundedToItsLowByteBeforeBitZeroIsSet)
{
	// The value 2.6 rounds to 3, which already has bit 0. The value 300 keeps only 300 - 256 = 44,
	// and setting bit 0 gives 45. The value 4 has bit 0 clear and becomes 5.
	for (const auto& [Stored, Flag] : {std::pair{2.6f, 3.f}, std::pair{300.f, 45.f}, std::pair{4.f, 5.f}})
	{
		Root->SetDefaultCustomPrimitiveDataFloat(0, Stored);
		UHV_FogFunctions::SetFogPropsOnPrimComp(Root, Alpha, 1.f, 2.f, false, false);
		EXPECT_EQ(Data(Root)[0], Flag) << Stored;
	}
}

TEST_F(HV_FogFunctionsTest, ChildrenOfATaggedParentStillReceiveTheSet)
{
	// The tag shields only the component that carries it. The walk still goes on to its children,
	// so a tagged parent does not protect the meshes below it.
	Root->ComponentTags.Add(FName(TEXT("NoFog")));
	UHV_FogFunctions::SetFogPropsOnPrimComp(Root, Alpha, 100.f, 25.f, false, true);
	EXPECT_EQ(Data(Root).Num(), 0);
	EXPECT_EQ(Data(Child), Expected({1.f, 0.1f, 0.2f, 0.3f, 0.4f, 25.f, 100.f}));
	EXPECT_EQ(Data(Grandchild), Data(Child)) << "every descendant, not only direct children";

	Grandchild->ComponentTags.Add(FName(TEXT("NoFog")));
	// Child already holds 7 elements from the call above. This call overwrites the first set and
	// extends the array to 15, while the newly tagged Grandchild stays at 7.
	UHV_FogFunctions::SetAllFogPropsOnPrimComp(Child, Alpha, 1.f, 2.f, Beta, 3.f, 4.f, true);
	EXPECT_EQ(Data(Grandchild).Num(), 7) << "a tagged descendant is left as it was";
	EXPECT_EQ(Data(Child),
			  Expected({1.f, 0.1f, 0.2f, 0.3f, 0.4f, 2.f, 1.f, 0.f, 0.f, 0.5f, 0.6f, 0.7f, 0.8f, 4.f, 3.f}));
}

TEST_F(HV_FogFunctionsTest, DataAssetVariantsWriteOnlyTheSetsOfTheGivenAssets)
{
	UHV_FogData_Base* const AlphaData = MakeData(TEXT("DA_AlphaFog"), Alpha, 10.f, 20.f);
	UHV_FogData_Base* const BetaData = MakeData(TEXT("DA_BetaFog"), Beta, 30.f, 40.f);

	// Writing element 3 first leaves a marker inside the first set. The 7 has to survive the next
	// call, because a null first asset means that its set is not touched at all.
	Root->SetDefaultCustomPrimitiveDataFloat(3, 7.f);
	UHV_FogFunctions::SetAllFogPropsOnPrimCompUsingDAs(Root, nullptr, BetaData, false);
	EXPECT_EQ(Data(Root), Expected({1.f, 0.f, 0.f, 7.f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.5f, 0.6f, 0.7f, 0.8f, 40.f, 30.f}));

	// With no asset given, not even the flag in element 0 is written, so the array of Child stays
	// empty after these calls. The null component in the third call is accepted too.
	UHV_FogFunctions::SetAllFogPropsOnPrimCompUsingDAs(Child, nullptr, nullptr, true);
	UHV_FogFunctions::SetFogPropsOnPrimCompUsingDA(Child, nullptr, false, true);
	UHV_FogFunctions::SetAllFogPropsOnPrimCompUsingDAs(nullptr, AlphaData, BetaData, true);
	EXPECT_EQ(Data(Child).Num(), 0);

	UHV_FogFunctions::SetFogPropsOnPrimCompUsingDA(Child, AlphaData, false, true);
	EXPECT_EQ(Data(Child), Expected({1.f, 0.1f, 0.2f, 0.3f, 0.4f, 20.f, 10.f}));
	EXPECT_EQ(Data(Grandchild), Data(Child));

	// The actor variant needs no flag for children, as it goes through the meshes the actor owns.
	// Root's earlier marker 7 is now replaced by the 0.3 of the first set.
	UHV_FogFunctions::SetFogPropsOnActorUsingDAs(Actor, AlphaData, BetaData);
	for (const UStaticMeshComponent* Mesh : {Root, Child, Grandchild})
	{
		EXPECT_EQ(Data(Mesh),
				  Expected({1.f, 0.1f, 0.2f, 0.3f, 0.4f, 20.f, 10.f, 0.f, 0.f, 0.5f, 0.6f, 0.7f, 0.8f, 40.f, 30.f}));
	}
	// The id joins a fixed type name with the object's own name, so renaming the object changes
	// its id.
	EXPECT_EQ(AlphaData->GetPrimaryAssetId(),
			  FPrimaryAssetId(FPrimaryAssetType(TEXT("HV_FogData")), FName(TEXT("DA_AlphaFog"))));
}

TEST_F(HV_FogFunctionsTest, ActorVariantsWriteEveryOwnedPrimitiveButTaggedOnes)
{
	Child->ComponentTags.Add(FName(TEXT("NoFog")));
	// The last argument selects the second set, which is why Root ends up with 15 elements and not
	// 7.
	UHV_FogFunctions::SetFogPropsOnActor(Actor, Beta, 5.f, 6.f, true);
	EXPECT_EQ(Data(Root).Num(), 15);
	EXPECT_EQ(Data(Child).Num(), 0);
	EXPECT_EQ(Data(Grandchild), Data(Root));

	UHV_FogFunctions::SetAllFogPropsOnActor(Actor, Alpha, 1.f, 2.f, Beta, 3.f, 4.f);
	EXPECT_EQ(Data(Root),
			  Expected({1.f, 0.1f, 0.2f, 0.3f, 0.4f, 2.f, 1.f, 0.f, 0.f, 0.5f, 0.6f, 0.7f, 0.8f, 4.f, 3.f}));
	EXPECT_EQ(Data(Child).Num(), 0);

	// A tagged actor only stops the stencil function.
	Actor->Tags.Add(FName(TEXT("NoFog")));
	// The tag on the actor does not hold this call back: element 6, the start distance, changes
	// from 1 to 9.
	UHV_FogFunctions::SetFogPropsOnActor(Actor, Alpha, 9.f, 9.f, false);
	EXPECT_EQ(Data(Root)[6], 9.f);
	UHV_FogFunctions::SetPrimitiveStencilValOnActor_BP(Actor, true, 3);
	EXPECT_EQ(Data(Root)[0], 1.f);
	Actor->Tags.Reset();
	// With the actor's tag gone, bit 3 is added to the stored 1, giving 1 + 8 = 9. The same call
	// left the flag at 1 while the tag was present.
	UHV_FogFunctions::SetPrimitiveStencilValOnActor_BP(Actor, true, 3);
	EXPECT_EQ(Data(Root)[0], 9.f);
	EXPECT_EQ(Data(Grandchild)[0], 9.f);
	EXPECT_EQ(Data(Child).Num(), 0) << "a tagged component keeps its data";

	// Null actors and components must simply be ignored. There is nothing to compare afterwards,
	// so the test passes if these calls return.
	UHV_FogFunctions::SetFogPropsOnActor(nullptr, Alpha, 1.f, 1.f, false);
	UHV_FogFunctions::SetAllFogPropsOnActor(nullptr, Alpha, 1.f, 1.f, Beta, 1.f, 1.f);
	UHV_FogFunctions::SetFogPropsOnActorUsingDAs(nullptr, nullptr, nullptr);
	UHV_FogFunctions::SetPrimitiveStencilValOnActor_BP(nullptr, true, 1);
	UHV_FogFunctions::SetFogPropsOnPrimComp(nullptr, Alpha, 1.f, 1.f, false, true);
}

TEST_F(HV_FogFunctionsTest, StencilBitsAreSetAndClearedWithTheBitNumberWrapped)
{
	struct FCase
	{
		float Stored;
		bool bVal;
		int32 Bit;
		float Expected;
	};
	// Bit 3 is worth 8, so 1 becomes 9 and clearing it gives 1 again. Bit 35 wraps to 3, and -1
	// wraps to 31, whose value is 2147483648, a power of two that a float holds exactly.
	for (const FCase Case : {FCase{1.f, true, 3, 9.f}, FCase{9.f, false, 3, 1.f}, FCase{1.f, true, 35, 9.f},
							 FCase{0.f, true, -1, 2147483648.f}})
	{
		Root->SetDefaultCustomPrimitiveDataFloat(0, Case.Stored);
		UHV_FogFunctions::SetPrimitiveStencilVal_BP(Root, Case.bVal, Case.Bit);
		EXPECT_EQ(Data(Root)[0], Case.Expected) << Case.Bit;
	}
	// Bit 2 is worth 4, and the result is exactly 4: unlike the fog setters, the stencil function
	// leaves bit 0 alone and adds no elements for the sets.
	UHV_FogFunctions::SetPrimitiveStencilVal_BP(Child, true, 2);
	EXPECT_EQ(Data(Child), Expected({4.f})) << "an empty array grows to element 0";
	UHV_FogFunctions::SetPrimitiveStencilVal_BP(nullptr, true, 2);
}

TEST_F(HV_FogFunctionsTest, TheLibraryIsScriptCallableWithItsParameterNames)
{
	const UClass* const Class = UHV_FogFunctions::StaticClass();
	struct FCase
	{
		const TCHAR* Function;
		int32 NumParms;
		const TCHAR* LastParameter;
	};
	// Scripts bind to functions and parameters by name, so renaming or reordering them would break
	// callers without a compile error. The count and the last name together catch an added,
	// removed or moved final parameter.
	for (const FCase Case : {FCase{TEXT("SetFogPropsOnPrimComp"), 6, TEXT("bIncludeChildren")},
							 FCase{TEXT("SetAllFogPropsOnPrimComp"), 8, TEXT("bIncludeChildren")},
							 FCase{TEXT("SetAllFogPropsOnPrimCompUsingDAs"), 4, TEXT("bIncludeChildren")},
							 FCase{TEXT("SetFogPropsOnPrimCompUsingDA"), 4, TEXT("bIncludeChildren")},
							 FCase{TEXT("SetFogPropsOnActor"), 5, TEXT("bBetaFog")},
							 FCase{TEXT("SetAllFogPropsOnActor"), 7, TEXT("BetaFogFadeRange")},
							 FCase{TEXT("SetFogPropsOnActorUsingDAs"), 3, TEXT("Beta")},
							 FCase{TEXT("SetPrimitiveStencilVal_BP"), 3, TEXT("Bit")},
							 FCase{TEXT("SetPrimitiveStencilValOnActor_BP"), 3, TEXT("Bit")}})
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Function));
		UFunction* const Function = Class->FindFunctionByName(FName(Case.Function));
		ASSERT_NE(Function, nullptr);
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Static | FUNC_BlueprintCallable));
		// This has to be a fatal check, since the next line uses the expected count as an index
		// into the parameter list.
		ASSERT_EQ(Function->NumParms, Case.NumParms);
		EXPECT_EQ(Function->GetParameters()[Case.NumParms - 1]->GetName(), Case.LastParameter);
	}
}
} // namespace
