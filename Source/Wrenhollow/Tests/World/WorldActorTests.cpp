/*
 * Checks small world classes whose behaviour is mostly left to scripts: an actor's aim point,
 * component hooks, instance bounds and an interaction priority. Where a script is involved, the
 * test declares a script class over the native one, replaces an event with a lambda, and calls the
 * native side to see that the event is reached. The override goes in before the first object of
 * the class is made, so that hooks run during creation are caught as well.
 */
#include "Engine/StaticMesh.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "UObject/UObjectGlobals.h"
#include "World/HV_Actor.h"
#include "World/HV_ConfigurableStaticMeshComponent.h"
#include "World/HV_InteractPriOverride.h"
#include "World/KW_ActorComponent.h"
#include "World/UKW_CustomBoundsComp.h"
#include "WrenhollowTestWorld.h"

#include <gtest/gtest.h>

namespace
{
class WorldActorTest : public testing::Test
{
protected:
	FWrenhollowTestWorld Test;
};

TEST_F(WorldActorTest, TargetLocationIsTheScriptsAimPoint)
{
	AHV_Actor* const Plain = Test.Engine.SpawnActor<AHV_Actor>();
	EXPECT_EQ(Plain->GetTargetLocation(nullptr), FVector::ZeroVector) << "no root";
	EXPECT_TRUE(Plain->PrimaryActorTick.bCanEverTick);

	UClass* const Scripted = DeclareScriptClass(TEXT("BP_AimedActor_C"), AHV_Actor::StaticClass());
	// The Z value reports whether the requester got through: 3 with an actor, 0 with null.
	OverrideScriptEvent(Scripted, TEXT("GetBPTargetLocation"),
						[](AHV_Actor* Self, AActor* RequestedBy)
						{ return FVector(1.f, 2.f, RequestedBy != nullptr ? 3.f : 0.f); });
	AHV_Actor* const Aimed = Test.Engine.SpawnActor<AHV_Actor>(Scripted);
	EXPECT_EQ(Aimed->GetTargetLocation(Test.Player), FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(Aimed->GetTargetLocation(nullptr), FVector(1.f, 2.f, 0.f));
}

TEST_F(WorldActorTest, ComponentHooksRunAtInitialisationAndEveryRegistration)
{
	// Statics can be used in the lambdas without a capture, but they outlive the test, so both are
	// set back to 0 before use.
	static int32 Constructions = 0;
	static int32 Registrations = 0;
	Constructions = 0;
	Registrations = 0;
	UClass* const ScriptComponent =
		DeclareScriptClass(TEXT("BP_ConstructedComponent_C"), UKW_ActorComponent::StaticClass());
	OverrideScriptEvent(ScriptComponent, TEXT("ConstructionScript"), [](UKW_ActorComponent* Self) { ++Constructions; });
	// The class default object is made with the first instance, and runs the hook too.
	NewObject<UKW_ActorComponent>(GetTransientPackage(), ScriptComponent);
	// One run for the class default object and one for the instance; the next instance adds just
	// one more.
	EXPECT_EQ(Constructions, 2);
	NewObject<UKW_ActorComponent>(GetTransientPackage(), ScriptComponent);
	EXPECT_EQ(Constructions, 3);
	EXPECT_TRUE(GetDefault<UKW_ActorComponent>()->PrimaryComponentTick.bCanEverTick);

	UClass* const ScriptMesh =
		DeclareScriptClass(TEXT("BP_RegisteredMesh_C"), UHV_ConfigurableStaticMeshComponent::StaticClass());
	OverrideScriptEvent(ScriptMesh, TEXT("BP_Registered"),
						[](UHV_ConfigurableStaticMeshComponent* Self) { ++Registrations; });
	AWrenhollowTestPost* const Owner = Test.SpawnPost(FVector::ZeroVector);
	// Creating the component does not register it, so the count starts with the explicit call
	// below.
	UHV_ConfigurableStaticMeshComponent* const Mesh = NewObject<UHV_ConfigurableStaticMeshComponent>(Owner, ScriptMesh);
	Mesh->RegisterComponent();
	EXPECT_EQ(Registrations, 1);
	Mesh->UnregisterComponent();
	// Registering again after an unregister raises the event a second time; it is not a once-only
	// hook.
	Mesh->RegisterComponent();
	EXPECT_EQ(Registrations, 2);
}

TEST_F(WorldActorTest, CustomBoundsNeverTickAndCoverEveryInstance)
{
	AWrenhollowTestPost* const Owner = Test.SpawnPost(FVector(0.f, 0.f, 0.f));
	UUKW_CustomBoundsComp* const Instances = NewObject<UUKW_CustomBoundsComp>(Owner);
	EXPECT_FALSE(Instances->PrimaryComponentTick.bCanEverTick);
	UStaticMesh* const Mesh = NewObject<UStaticMesh>();
	// The mesh reaches 10 each way, so instances at X 100 and -100 must give bounds from -110 to
	// 110 on X and -10 to 10 on Y and Z.
	Mesh->SetBounds(FBox(FVector(-10.f), FVector(10.f)));
	Instances->SetStaticMesh(Mesh);
	Instances->AddInstance(FTransform(FVector(100.f, 0.f, 0.f)));
	Instances->AddInstance(FTransform(FVector(-100.f, 0.f, 0.f)));
	// With the identity transform the bounds come out in the component's own space.
	const FBox Box = Instances->CalcBounds(FTransform::Identity).GetBox();
	EXPECT_TRUE(Box.Min.Equals(FVector(-110.f, -10.f, -10.f), 0.01f));
	EXPECT_TRUE(Box.Max.Equals(FVector(110.f, 10.f, 10.f), 0.01f));
}

TEST_F(WorldActorTest, InteractionPriorityOverrideIsScriptOnly)
{
	UClass* const Scripted = DeclareScriptClass(TEXT("BP_PriorityObject_C"), UObject::StaticClass());
	// The event sits on a plain UObject subclass, and the call still reaches it and gives 7.
	OverrideScriptEvent(Scripted, TEXT("GetInteractionPriOverride"), [](UObject* Self) { return 7; });
	EXPECT_EQ(
		IHV_InteractPriOverride::Execute_GetInteractionPriOverride(NewObject<UObject>(GetTransientPackage(), Scripted)),
		7);
	// An object without the event and a null object both answer 0, so callers cannot tell either
	// from an override of 0.
	EXPECT_EQ(IHV_InteractPriOverride::Execute_GetInteractionPriOverride(NewObject<UObject>()), 0);
	EXPECT_EQ(IHV_InteractPriOverride::Execute_GetInteractionPriOverride(nullptr), 0);
	EXPECT_TRUE(UHV_InteractPriOverride::StaticClass()->HasAnyClassFlags(CLASS_Interface));
}
} // namespace
