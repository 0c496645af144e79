/*
 * Runs the component inside a started game world, where begin play and ticks come from the
 * engine's lifecycle instead of direct calls. The tests share the game and the owner actor made in
 * SetUp, and the component has to be registered before it takes part.
 */
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "KW_AttributeTestSupport.h"
#include "KW_SimpleAttribute.h"

namespace
{
class KW_AttributeComponentWorldTest : public FKW_AttributeTestBase
{
protected:
	void SetUp() override
	{
		ASSERT_NE(Engine.StartGame(), nullptr);
		Owner = Engine.SpawnActor<AActor>();
	}

	UKW_AttributeComponent* AddComponent()
	{
		UKW_AttributeComponent* const Component = NewObject<UKW_AttributeComponent>(Owner);
		Component->RegisterComponent();
		return Component;
	}

	AActor* Owner = nullptr;
};

int32 NumOfArrayProperty(UObject* Object, const TCHAR* Name)
{
	// Reads the array through reflection, so a property's size can be checked by its name; -1
	// tells a missing property from an empty array.
	const FArrayProperty* const Property = CastField<FArrayProperty>(Object->GetClass()->FindPropertyByName(Name));
	return Property != nullptr ? Property->ArrayOps->Num(Property->ContainerPtrToValuePtr(Object)) : -1;
}
} // namespace

TEST_F(KW_AttributeComponentWorldTest, TheComponentTicksAfterPhysicsAndRecalculatesDeferredChangesThere)
{
	UKW_AttributeComponent* const Component = AddComponent();
	EXPECT_TRUE(Component->PrimaryComponentTick.bCanEverTick);
	EXPECT_EQ(Component->PrimaryComponentTick.TickGroup, TG_PostPhysics);
	ASSERT_TRUE(Component->HasBegunPlay());

	const FGameplayTag Health = Tag(TEXT("Stat.Health"));
	Component->SetAttributeBaseValue(Health, 10.0f);
	Component->ApplyAttributeModifier(Health, Modifier(0, EAMM_Multiply, 1.0f), true);
	// The deferred factor 1 + 1 is not applied yet; the engine tick turns 10 into 20.
	EXPECT_EQ(Component->GetAttributeValue(Health), 10.0f);
	Engine.Tick();
	EXPECT_EQ(Component->GetAttributeValue(Health), 20.0f);
}

TEST_F(KW_AttributeComponentWorldTest, EffectsSeeTheComponentsWorld)
{
	UKW_AttributeComponent* const Component = AddComponent();
	UClass* const Poison = Engine.DeclareScriptClass<UKW_Effect>(TEXT("Effect_Poison_C"));
	Component->ApplyEffectStack(Poison, 0.0f, FHitResult(), nullptr);
	UKW_Effect* const Effect = Component->GetEffectInstance(Poison);
	ASSERT_NE(Effect, nullptr);
	EXPECT_EQ(Effect->GetWorld(), Engine.GetWorld());
	// The world is looked up through the owner at call time, so losing the owner leaves none.
	Effect->OwningAttributeComponent = nullptr;
	EXPECT_EQ(Effect->GetWorld(), nullptr);
}

TEST_F(KW_AttributeComponentWorldTest, BeginPlayDropsAttributesThatWereDestroyed)
{
	// The component stays unregistered, so begin play has not run yet when the attribute is
	// destroyed.
	UKW_AttributeComponent* const Component = NewObject<UKW_AttributeComponent>(Owner);
	UKW_Attribute_Base* const Doomed = NewObject<UKW_SimpleAttribute>(GetTransientPackage());
	Doomed->AttributeTag = Tag(TEXT("Stat.Doomed"));
	Component->AddNewAttribute(Doomed);
	Component->GetAttribute(Tag(TEXT("Stat.Kept")), true);
	ASSERT_EQ(NumOfArrayProperty(Component, TEXT("AttributeArray")), 2);

	Doomed->MarkPendingKill();
	Engine.CollectGarbage();
	EXPECT_EQ(NumOfArrayProperty(Component, TEXT("AttributeArray")), 2) << "the reference was cleared, not removed";
	// Registering begins play, which drops the cleared entry: 2 becomes 1 and the kept attribute
	// can still be found.
	Component->RegisterComponent();
	ASSERT_TRUE(Component->HasBegunPlay());
	EXPECT_EQ(NumOfArrayProperty(Component, TEXT("AttributeArray")), 1);
	EXPECT_EQ(Component->GetAttribute(Tag(TEXT("Stat.Doomed")), false), nullptr);
	EXPECT_NE(Component->GetAttribute(Tag(TEXT("Stat.Kept")), false), nullptr);
	Engine.Tick();
}
