/*
 * Tests the life of effects on an attribute component: applying, stacking, looking up, ticking,
 * curing and removing. Applying a class creates one instance of it, owned by the component and
 * announced through OnEffectAdded; applying it again reuses that instance and runs its ApplyStack
 * event. Removal takes the instance out of AppliedEffects, flags it as removed and announces it
 * through OnEffectRemoved. Several tests change the list from inside a broadcast or a tick,
 * because the component's walks over it must survive that.
 */
#include "KW_AttributeTestSupport.h"
#include "KW_SimpleAttribute.h"

namespace
{
class KW_EffectTest : public FKW_AttributeTestBase
{
protected:
	// Two separate listeners keep additions and removals in lists of their own, so a test can
	// check the count and order of either.
	void SetUp() override
	{
		Component = NewComponent();
		Listener = NewListener();
		Listener->ListenToEffects(Component->OnEffectAdded);
		Removed = NewListener();
		Removed->ListenToEffects(Component->OnEffectRemoved);
	}

	/** A script effect class; Defaults adjusts its default object. */
	UClass* DeclareEffect(const TCHAR* Name, TFunction<void(UKW_Effect*)> Defaults = nullptr,
						  UClass* Parent = UKW_Effect::StaticClass())
	{
		// The lambda holds its own copy of Defaults, so it does not depend on the parameter
		// outliving this call.
		UClass* const Class = DeclareScriptClass(Name, Parent,
												 [Defaults](UObject* DefaultObject)
												 {
													 if (Defaults)
													 {
														 Defaults(static_cast<UKW_Effect*>(DefaultObject));
													 }
												 });
		// Rooting the class keeps it alive while the test holds it through a plain pointer.
		Class->AddToRoot();
		return Class;
	}

	/** Counts the ticks every effect of Class receives. */
	void CountTicks(UClass* Class)
	{
		// The override takes the place of the event's own behaviour for this class. Counts are
		// kept per instance, so effects of different classes do not mix, and an instance that
		// never ticks has no entry and reads as 0.
		OverrideScriptEvent(Class, TEXT("TickEffect"),
							[this](UKW_Effect* Self, float DeltaTime) { ++Ticks.FindOrAdd(Self); });
	}

	void Apply(UClass* Class, float TriggerValue = 0.0f)
	{
		Component->ApplyEffectStack(Class, TriggerValue, FHitResult(), nullptr);
	}

	UKW_AttributeComponent* Component = nullptr;
	UKW_AttributeTestListener* Listener = nullptr;
	UKW_AttributeTestListener* Removed = nullptr;
	// Keyed by address, so an instance's count can still be read after the component has dropped
	// it.
	TMap<UKW_Effect*, int32> Ticks;
};

void Curable(UKW_Effect* Effect)
{
	Effect->bCurable = true;
}
} // namespace

TEST_F(KW_EffectTest, RepeatedApplicationsStackOneInstanceUpToMaxStacks)
{
	UClass* const Poison = DeclareEffect(TEXT("Effect_Poison_C"), [](UKW_Effect* Effect) { Effect->MaxStacks = 2; });
	TArray<bool> EmptyStacks;
	TArray<float> Triggers;
	UObject* const Applier = NewListener();
	OverrideScriptEvent(Poison, TEXT("ApplyStack"),
						[&](UKW_Effect* Self, float TriggerDamage, FHitResult Hit, UObject* InApplier, bool EmptyStack)
						{
							EmptyStacks.Add(EmptyStack);
							Triggers.Add(TriggerDamage);
							EXPECT_EQ(InApplier, Applier);
							// The override replaces the event, so it passes the call on to the
							// native body to keep the normal stacking behaviour.
							Self->ApplyStack_Implementation(TriggerDamage, Hit, InApplier, EmptyStack);
						});

	for (int32 Index = 0; Index < 3; ++Index)
	{
		Component->ApplyEffectStack(Poison, float(Index), FHitResult(), Applier);
	}
	ASSERT_EQ(Component->AppliedEffects.Num(), 1);
	UKW_Effect* const Instance = Component->AppliedEffects[0];
	EXPECT_EQ(Listener->Effects, TArray<UKW_Effect*>{Instance});
	// Three applications against a maximum of 2: the third finds the stacks full, so the count
	// stays at 2.
	EXPECT_EQ(Instance->StackCount, 2);
	// The event runs for the third application as well, with EmptyStack set to tell it that no
	// stack was added.
	EXPECT_EQ(EmptyStacks, (TArray<bool>{false, false, true}));
	EXPECT_EQ(Triggers, (TArray<float>{0.0f, 1.0f, 2.0f}));
	EXPECT_EQ(Instance->GetOuter(), Component);
	// The instance takes its class's name when that name is free within the component.
	EXPECT_EQ(Instance->GetFName(), Poison->GetFName());
	EXPECT_EQ(Instance->OwningAttributeComponent, Component);
	EXPECT_EQ(Component->GetEffectInstance(Poison), Instance);
}

TEST_F(KW_EffectTest, TheDefaultMaxStacksNeverAddsAStack)
{
	UClass* const Burn = DeclareEffect(TEXT("Effect_Burn_C"));
	Apply(Burn);
	Apply(Burn);
	ASSERT_TRUE(Component->HasEffect(Burn));
	// The effect is applied even though its stack count stays at 0, so a count of 0 does not mean
	// that it is absent.
	EXPECT_EQ(Component->GetEffectInstance(Burn)->StackCount, 0);
}

TEST_F(KW_EffectTest, AClassAndItsSubclassKeepSeparateInstancesFoundByExactClass)
{
	UClass* const Poison = DeclareEffect(TEXT("Effect_Poison_C"));
	UClass* const StrongPoison = DeclareEffect(TEXT("Effect_StrongPoison_C"), nullptr, Poison);
	// The subclass goes first, so a lookup that accepted derived classes would wrongly find it
	// when asked for Poison.
	Apply(StrongPoison);
	EXPECT_FALSE(Component->HasEffect(Poison)) << "a subclass instance does not match";
	Apply(Poison);
	ASSERT_EQ(Component->AppliedEffects.Num(), 2);
	EXPECT_EQ(Component->GetEffectInstance(Poison)->GetClass(), Poison);
	EXPECT_EQ(Component->GetEffectInstance(StrongPoison)->GetClass(), StrongPoison);

	Component->RemoveEffect(Poison);
	EXPECT_FALSE(Component->HasEffect(Poison));
	EXPECT_TRUE(Component->HasEffect(StrongPoison));
}

TEST_F(KW_EffectTest, UnsuitableClassesDoNothing)
{
	UClass* const NotAnEffect = UKW_SimpleAttribute::StaticClass();
	// Covers null, a class that is not an effect, and the effect base class itself. The cast gives
	// the list a single element type, which a bare nullptr would prevent.
	for (UClass* Class : {static_cast<UClass*>(nullptr), NotAnEffect, UKW_Effect::StaticClass()})
	{
		Component->ApplyEffectStack(Class, 1.0f, FHitResult(), nullptr);
		Component->RemoveEffect(Class);
		EXPECT_FALSE(Component->HasEffect(Class));
		EXPECT_EQ(Component->GetEffectInstance(Class), nullptr);
	}
	EXPECT_TRUE(Component->AppliedEffects.IsEmpty());
	EXPECT_TRUE(Listener->Effects.IsEmpty());
	EXPECT_TRUE(Removed->Effects.IsEmpty());
}

TEST_F(KW_EffectTest, RemovingAnnouncesTheEffectAndAReapplicationStartsAFreshInstance)
{
	UClass* const Poison = DeclareEffect(TEXT("Effect_Poison_C"), [](UKW_Effect* Effect) { Effect->MaxStacks = 5; });
	Component->RemoveEffect(Poison);
	EXPECT_TRUE(Removed->Effects.IsEmpty()) << "removing a class that is not applied broadcasts nothing";

	Apply(Poison);
	Apply(Poison);
	// Fetched before the removal, because afterwards the component no longer finds it by class.
	UKW_Effect* const First = Component->GetEffectInstance(Poison);
	Component->RemoveEffect(Poison);
	EXPECT_EQ(Removed->Effects, TArray<UKW_Effect*>{First});
	EXPECT_TRUE(First->bAlreadyRemoved);
	EXPECT_TRUE(Component->AppliedEffects.IsEmpty());

	Apply(Poison);
	UKW_Effect* const Second = Component->GetEffectInstance(Poison);
	ASSERT_NE(Second, nullptr);
	// The two applications before the removal shared one instance and one announcement; the new
	// instance makes the second.
	EXPECT_EQ(Listener->Effects.Num(), 2);
	EXPECT_EQ(Second->StackCount, 1) << "stacks start again from 0";
	EXPECT_FALSE(Second->bAlreadyRemoved);
}

TEST_F(KW_EffectTest, AnEffectNameTakenByAnotherClassGivesAUniqueName)
{
	UClass* const Poison = DeclareEffect(TEXT("Effect_Poison_C"));
	// Takes the name the effect would get. Creating an object of another class under a name in use
	// is a fatal error in Unreal, so the component has to pick a different one.
	UKW_SimpleAttribute* const Squatter =
		NewObject<UKW_SimpleAttribute>(Component, UKW_SimpleAttribute::StaticClass(), Poison->GetFName());
	ASSERT_NE(Squatter, nullptr);
	Apply(Poison);
	UKW_Effect* const Instance = Component->GetEffectInstance(Poison);
	ASSERT_NE(Instance, nullptr);
	EXPECT_NE(Instance->GetFName(), Poison->GetFName());
	// The fallback name still begins with the class name.
	EXPECT_TRUE(Instance->GetName().StartsWith(Poison->GetName()));
	EXPECT_TRUE(IsValid(Squatter));
}

TEST_F(KW_EffectTest, CuringRemovesCurableEffectsFromTheLastBackwards)
{
	UClass* const A = DeclareEffect(TEXT("Effect_A_C"), &Curable);
	UClass* const B = DeclareEffect(TEXT("Effect_B_C"));
	UClass* const C = DeclareEffect(TEXT("Effect_C_C"), &Curable);
	Apply(A);
	Apply(B);
	Apply(C);
	UKW_Effect* const InstanceA = Component->GetEffectInstance(A);
	UKW_Effect* const InstanceB = Component->GetEffectInstance(B);
	UKW_Effect* const InstanceC = Component->GetEffectInstance(C);

	Component->RemoveCurableEffects();
	EXPECT_EQ(Component->AppliedEffects, TArray<UKW_Effect*>{InstanceB});
	// C was applied last and is removed first, then A. B is not curable and is passed over.
	EXPECT_EQ(Removed->Effects, (TArray<UKW_Effect*>{InstanceC, InstanceA}));
	EXPECT_TRUE(InstanceA->bAlreadyRemoved);
	EXPECT_FALSE(InstanceB->bAlreadyRemoved);
}

TEST_F(KW_EffectTest, AListenerRemovingEffectsDuringACureDoesNotDerailIt)
{
	UClass* const A = DeclareEffect(TEXT("Effect_A_C"), &Curable);
	UClass* const B = DeclareEffect(TEXT("Effect_B_C"));
	UClass* const C = DeclareEffect(TEXT("Effect_C_C"), &Curable);
	Apply(A);
	Apply(B);
	Apply(C);
	UKW_Effect* const InstanceC = Component->GetEffectInstance(C);
	// The hook removes B while the cure is still announcing C. It runs again for B and A, and the
	// test for InstanceC keeps it from acting then.
	Removed->OnEffectHook = [&](UKW_Effect* Effect)
	{
		if (Effect == InstanceC)
		{
			Component->RemoveEffect(B);
		}
	};
	// The list starts as A, B, C. Once C and B are gone only index 0 is left, while a backwards
	// walk would go on to index 1, so the index has to be checked against the shrunken list. A
	// must still be cured.
	Component->RemoveCurableEffects();
	EXPECT_TRUE(Component->AppliedEffects.IsEmpty());
	EXPECT_EQ(Removed->Effects.Num(), 3);
}

TEST_F(KW_EffectTest, TicksReachTickingEffectsThatAreNotRemoved)
{
	UClass* const Ticking =
		DeclareEffect(TEXT("Effect_Ticking_C"), [](UKW_Effect* Effect) { Effect->bAllowTick = true; });
	UClass* const Idle = DeclareEffect(TEXT("Effect_Idle_C"));
	UClass* const Stale = DeclareEffect(TEXT("Effect_Stale_C"), [](UKW_Effect* Effect) { Effect->bAllowTick = true; });
	for (UClass* Class : {Ticking, Idle, Stale})
	{
		CountTicks(Class);
		Apply(Class);
	}
	// The flag is set by hand and the effect stays in AppliedEffects, so its count of 0 shows that
	// the flag alone stops ticks.
	Component->GetEffectInstance(Stale)->bAlreadyRemoved = true;

	TickComponent(Component);
	TickComponent(Component);
	EXPECT_EQ(Ticks.FindRef(Component->GetEffectInstance(Ticking)), 2);
	EXPECT_EQ(Ticks.FindRef(Component->GetEffectInstance(Idle)), 0);
	EXPECT_EQ(Ticks.FindRef(Component->GetEffectInstance(Stale)), 0);
}

TEST_F(KW_EffectTest, ATickThatCuresTheEffectsDoesNotDerailTheWalk)
{
	const auto CurableTicking = [](UKW_Effect* Effect)
	{
		Effect->bCurable = true;
		Effect->bAllowTick = true;
	};
	UClass* const Lasting =
		DeclareEffect(TEXT("Effect_Lasting_C"), [](UKW_Effect* Effect) { Effect->bAllowTick = true; });
	UClass* const Cured = DeclareEffect(TEXT("Effect_Cured_C"), CurableTicking);
	UClass* const Cure = DeclareEffect(TEXT("Effect_Cure_C"), CurableTicking);
	CountTicks(Lasting);
	CountTicks(Cured);
	OverrideScriptEvent(Cure, TEXT("TickEffect"),
						[this](UKW_Effect* Self, float DeltaTime)
						{
							++Ticks.FindOrAdd(Self);
							// Cures the ticking effect itself along with Cured, so the list
							// shrinks from three entries to one in the middle of the walk.
							Self->OwningAttributeComponent->RemoveCurableEffects();
						});
	// The order matters: ticks run from the last effect backwards, so Cure must be applied last to
	// act before the others have their turn.
	Apply(Lasting);
	Apply(Cured);
	Apply(Cure);
	UKW_Effect* const LastingInstance = Component->GetEffectInstance(Lasting);
	UKW_Effect* const CuredInstance = Component->GetEffectInstance(Cured);

	TickComponent(Component);
	EXPECT_EQ(Component->AppliedEffects, TArray<UKW_Effect*>{LastingInstance});
	EXPECT_EQ(Ticks.FindRef(CuredInstance), 0) << "cured before its turn";
	// Lasting is at index 0 before and after the cure and must tick exactly once, neither skipped
	// nor repeated.
	EXPECT_EQ(Ticks.FindRef(LastingInstance), 1);
}

TEST_F(KW_EffectTest, NativeDefaultsReportTheDisplayDataAndADebugLine)
{
	UClass* const Poison = DeclareEffect(TEXT("Effect_Poison_C"),
										 [](UKW_Effect* Effect)
										 {
											 Effect->MaxStacks = 3;
											 Effect->DisplayName = FText::FromString(TEXT("Poisoned"));
										 });
	Apply(Poison);
	Apply(Poison);
	UKW_Effect* const Instance = Component->GetEffectInstance(Poison);
	// The native default is -1, and the debug line below prints it as it is.
	EXPECT_EQ(Instance->GetRemainingTime(), -1.0f);
	EXPECT_EQ(Instance->GetDisplayText().ToString(), TEXT("Poisoned"));
	EXPECT_EQ(Instance->GetIcon(), nullptr);
	EXPECT_EQ(Instance->GetDebugString(), TEXT("Effect_Poison_C Stacks=2 Time Remaining=-1"));

	// Overrides the event on this one instance, not on its class. The debug line must ask the
	// event for the time, and the new value shows the number format: digits grouped by commas and
	// the fraction kept.
	OverrideInstanceEvent(Instance, TEXT("GetRemainingTime"), [](UKW_Effect* Self) { return 1234.5f; });
	EXPECT_EQ(Instance->GetDebugString(), TEXT("Effect_Poison_C Stacks=2 Time Remaining=1,234.5"));
}
