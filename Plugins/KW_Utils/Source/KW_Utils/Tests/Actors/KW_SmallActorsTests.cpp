/*
 * Exercises a ticking component and a static-mesh actor in a running test game, then inspects
 * their reflected classes together with that of the distance-controlled effect. A test subclass
 * hands out the component's protected event, and a counter object bound to it turns broadcasts
 * into a number the test can compare. The behaviour tests change one condition at a time and read
 * the result, while the last test reads only class metadata and spawns no actor itself.
 */
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "HV_NiagaraEnvironmentFX.h"
#include "KW_StaticMeshActor.h"
#include "ReflectionChecks.h"
#include "ScriptFunctionChecks.h"
#include "TestEngine.h"
#include "TickGroupComponent.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

/** Counts the OnTick broadcasts of the component it listens to. */
UCLASS()
class UKW_TickCounter : public UObject
{
	DECLARE_UCLASS(UKW_TickCounter, UObject)
public:
	UFUNCTION()
	void Count() { ++Ticks; }

	// Never reset, so the expected values in the test are running totals across all its phases.
	int32 Ticks = 0;
};

IMPLEMENT_UCLASS(UKW_TickCounter, "/Script/KW_UtilsTests")
{
	// Dynamic delegates find their target by function name, so this name must match the method
	// passed to AddDynamic.
	Builder.Function(TEXT("Count"), &UKW_TickCounter::Count);
}

/** Opens the protected event to the test. */
UCLASS()
class UKW_TestTickGroupComponent : public UTickGroupComponent
{
	DECLARE_UCLASS(UKW_TestTickGroupComponent, UTickGroupComponent)
public:
	// Returned by reference so that a binding lands in the component's own delegate; a copy would
	// take the binding and the counter would stay at 0.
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
	// Bound before registration, so the zero checked below shows that registering does not itself
	// broadcast.
	Component->Event().AddDynamic(Counter, &UKW_TickCounter::Count);
	Component->RegisterComponent();
	EXPECT_EQ(Counter->Ticks, 0);

	Engine.TickFrames(3);
	EXPECT_EQ(Counter->Ticks, 3);

	// Two frames pass while ticking is disabled and the total stays 3. Enabling it again adds one
	// for the next frame, giving 4, and unregistering then freezes it there.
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
	// The switch depends on the component count, so the test first confirms that the actor starts
	// with the mesh component alone.
	ASSERT_EQ(Actor->GetComponents().Num(), 1);
	Actor->SetClusteringEnabled(false);
	EXPECT_FALSE(Actor->bCanBeInCluster);
	Actor->SetClusteringEnabled(true);
	EXPECT_TRUE(Actor->bCanBeInCluster);

	// The extra component is owned by the actor but never attached to its root: ownership alone is
	// enough to block clustering.
	USceneComponent* const Extra = NewObject<USceneComponent>(Actor);
	Extra->RegisterComponent();
	// The flag was true just before this call, so a false result shows that the switch actively
	// clears it instead of ignoring the request.
	Actor->SetClusteringEnabled(true);
	EXPECT_FALSE(Actor->bCanBeInCluster) << "a second component keeps clustering off";
	Actor->SetClusteringEnabled(false);
	EXPECT_FALSE(Actor->bCanBeInCluster);
}
TEST_F(KW_SmallActorsTest, ScriptsSeeTheEventTheSwitchAndTheDistancesAndEachClassReadsTheEngineConfig)
{
	for (const UClass* const Class : {UTickGroupComponent::StaticClass(), AKW_StaticMeshActor::StaticClass(),
									  AHV_NiagaraEnvironmentFX::StaticClass()})
	{
		EXPECT_TRUE(Class->HasAllClassFlags(CLASS_Config)) << TCHAR_TO_UTF8(*Class->GetName());
		EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Engine"))) << TCHAR_TO_UTF8(*Class->GetName());
	}

	// OnTick: an event scripts bind to, of a signature without parameters.
	const FMulticastDelegateProperty* const OnTick =
		CastField<FMulticastDelegateProperty>(UTickGroupComponent::StaticClass()->FindPropertyByName(TEXT("OnTick")));
	// A missing property, or one of another kind, leaves the cast null; the assertion ends the
	// test before the signature is read through it.
	ASSERT_NE(OnTick, nullptr);
	ExpectPropertyFlags(UTickGroupComponent::StaticClass(),
						{{TEXT("OnTick"), CPF_BlueprintAssignable | CPF_NativeAccessSpecifierProtected, CPF_Edit}});
	ASSERT_NE(OnTick->SignatureFunction, nullptr);
	// Reflection drops the F of the delegate type FTick and appends the suffix used for delegate
	// signatures.
	EXPECT_EQ(OnTick->SignatureFunction->GetName(), TEXT("Tick__DelegateSignature"));
	EXPECT_EQ(OnTick->SignatureFunction->NumParms, 0);
	const TArray<FProperty*>& Fields = UTickGroupComponent::StaticClass()->GetOwnProperties();
	ASSERT_EQ(Fields.Num(), 1) << "the component's only field";
	EXPECT_EQ(Fields[0], OnTick);

	ExpectScriptFunctions(AKW_StaticMeshActor::StaticClass(), FUNC_BlueprintCallable | FUNC_Native,
						  {{TEXT("SetClusteringEnabled"), false, {TEXT("bEnabled")}}});
	const UFunction* const Switch = AKW_StaticMeshActor::StaticClass()->FindFunctionByName(TEXT("SetClusteringEnabled"));
	ASSERT_NE(Switch, nullptr);
	EXPECT_FALSE(Switch->HasAnyFunctionFlags(FUNC_Static)) << "a member of the actor";
	EXPECT_TRUE(AKW_StaticMeshActor::StaticClass()->GetOwnProperties().IsEmpty()) << "no fields of its own";

	// The two distances, in this order, editable and writable by scripts.
	const TArray<FProperty*>& Distances = AHV_NiagaraEnvironmentFX::StaticClass()->GetOwnProperties();
	// Asserted rather than expected, because the next lines index entries 0 and 1.
	ASSERT_EQ(Distances.Num(), 2);
	EXPECT_EQ(Distances[0]->GetName(), TEXT("DeactivateDistance"));
	EXPECT_EQ(Distances[1]->GetName(), TEXT("Hysterisis"));
	for (const FProperty* const Distance : Distances)
	{
		EXPECT_NE(CastField<FFloatProperty>(Distance), nullptr) << TCHAR_TO_UTF8(*Distance->GetName());
		// Script write access takes two checks: the property must be visible to Blueprints and
		// must also lack the read-only flag tested next.
		EXPECT_TRUE(Distance->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible)) << TCHAR_TO_UTF8(*Distance->GetName());
		EXPECT_FALSE(Distance->HasAnyPropertyFlags(CPF_BlueprintReadOnly)) << TCHAR_TO_UTF8(*Distance->GetName());
	}
}
} // namespace
