/*
 * Checks how an attribute turns its base value and modifiers into a value, for the simple and the
 * clamped kind. Two tables of cases feed the parameterized tests: one for the resulting value, one
 * for what a base value change stores and returns. The remaining tests follow state that builds up
 * over several calls: the order of priority groups after removals, the dirty flag and its
 * notifications, identifiers used as keys, and script overrides of the events.
 */
#include "KW_AttributeTestSupport.h"
#include "KW_ClampedAttribute.h"
#include "KW_SimpleAttribute.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

struct FModifierRow
{
	// Names the group a modifier belongs to; it is not a rank, as groups run in the order they are
	// first met.
	int32 Priority;
	EKW_AttributeModifierMode Mode;
	float Amount;
};

/** An attribute kind: simple, or clamped with a MaxValue. */
struct FKind
{
	bool bClamped = false;
	float MaxValue = 0.0f;
};
constexpr FKind Simple{};
constexpr FKind ClampedAt(float MaxValue)
{
	return FKind{true, MaxValue};
}

struct FValueCase
{
	const char* Name;
	FKind Kind;
	float BaseValue;
	std::vector<FModifierRow> Modifiers;
	float ExpectedValue;
};

void PrintTo(const FValueCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

bool SameFloat(float A, float B)
{
	// NaN compares unequal to itself, so plain equality would fail the cases that expect NaN.
	return (std::isnan(A) && std::isnan(B)) || A == B;
}

class KW_AttributeModifiersTest : public FKW_AttributeTestBase
{
protected:
	UKW_Attribute_Base* NewOfKind(const FKind& Kind, float BaseValue)
	{
		if (!Kind.bClamped)
		{
			return NewAttribute<UKW_SimpleAttribute>(Tag(TEXT("Stat.Health")), BaseValue);
		}
		UKW_ClampedAttribute* const Clamped = NewAttribute<UKW_ClampedAttribute>(Tag(TEXT("Stat.Health")));
		// MaxValue goes in before the base value, because a base change recalculates at once: with
		// the default limit of 0, a base value of 10 would give the value 0.
		Clamped->MaxValue = Kind.MaxValue;
		Clamped->SetBaseValue(BaseValue);
		return Clamped;
	}
};

class KW_AttributeValueTable : public KW_AttributeModifiersTest, public testing::WithParamInterface<FValueCase>
{
};

// A mode value other than add and multiply, for the case that shows it is treated as a multiplier.
const EKW_AttributeModifierMode OtherMode = static_cast<EKW_AttributeModifierMode>(7);
} // namespace

TEST_P(KW_AttributeValueTable, ModifiersApplyPerPriorityGroupInFirstMetOrder)
{
	const FValueCase& Case = GetParam();
	UKW_Attribute_Base* const Attribute = NewOfKind(Case.Kind, Case.BaseValue);
	float Returned = 0.0f;
	for (const FModifierRow& Row : Case.Modifiers)
	{
		// Here true recalculates at once, the reverse of the component's ApplyAttributeModifier,
		// where true defers.
		Attribute->AddModifier(Modifier(Row.Priority, Row.Mode, Row.Amount), true);
	}
	// Recalculating once more must not change the result: it starts from the base value, not from
	// the last value, so the additions do not pile up.
	Returned = Attribute->RecalculateValue(false);
	EXPECT_PRED2(SameFloat, Attribute->GetValue(), Case.ExpectedValue);
	EXPECT_PRED2(SameFloat, Returned, Case.ExpectedValue);
	EXPECT_FALSE(Attribute->IsDirty());
}

// Expected values follow (value + addends) x (1 + multipliers), group after group. In
// GroupsAreNotTakenInNumericOrder group 9 is met first: (2 + 1) x (1 + 1) = 6, then group 1 gives
// 6 x 2 = 12; taking group 1 first would give (2 x 2 + 1) x 2 = 10. The clamp limits the final
// value from above and leaves NaN alone. The case names become parts of test names, so they must
// be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
	Cases, KW_AttributeValueTable,
	testing::Values(
		FValueCase{"AddGroupMetFirstRunsFirst", Simple, 10.0f, {{5, EAMM_Add, 10.0f}, {1, EAMM_Multiply, 0.5f}}, 30.0f},
		FValueCase{
			"MultiplyGroupMetFirstRunsFirst", Simple, 10.0f, {{1, EAMM_Multiply, 0.5f}, {5, EAMM_Add, 10.0f}}, 25.0f},
		FValueCase{
			"MultipliersOfOneGroupAddUp", Simple, 10.0f, {{0, EAMM_Multiply, 0.5f}, {0, EAMM_Multiply, 0.5f}}, 20.0f},
		FValueCase{"ZeroMultiplierLeavesTheValue", Simple, 10.0f, {{0, EAMM_Multiply, 0.0f}}, 10.0f},
		FValueCase{"MinusOneMultiplierGivesZero", Simple, 10.0f, {{0, EAMM_Multiply, -1.0f}}, 0.0f},
		FValueCase{"AnyOtherModeMultiplies", Simple, 10.0f, {{0, OtherMode, 1.0f}}, 20.0f},
		FValueCase{
			"AddsOfAGroupComeBeforeItsFactor", Simple, 0.0f, {{0, EAMM_Multiply, 1.0f}, {0, EAMM_Add, 3.0f}}, 6.0f},
		FValueCase{"GroupsAreNotTakenInNumericOrder",
				   Simple,
				   2.0f,
				   {{9, EAMM_Add, 1.0f}, {1, EAMM_Multiply, 1.0f}, {9, EAMM_Multiply, 1.0f}},
				   12.0f},
		FValueCase{"NoModifiersGiveTheBaseValue", Simple, -4.5f, {}, -4.5f},
		// Each addend and each factor term joins on its own: 1e8 + 4 rounds back to 1e8 every
		// time, and 1 + 3e-8 stays 1, where sums taken first (8, 6e-8) would show.
		FValueCase{"AddendsJoinTheValueOneByOne", Simple, 1e8f, {{0, EAMM_Add, 4.0f}, {0, EAMM_Add, 4.0f}}, 1e8f},
		FValueCase{
			"FactorTermsJoinOneByOne", Simple, 1.0f, {{0, EAMM_Multiply, 3e-8f}, {0, EAMM_Multiply, 3e-8f}}, 1.0f},
		FValueCase{"NaNAddendSpreads", Simple, 10.0f, {{0, EAMM_Add, NaN}, {1, EAMM_Add, 1.0f}}, NaN},
		FValueCase{"NaNMultiplierSpreads", Simple, 10.0f, {{0, EAMM_Multiply, NaN}}, NaN},
		FValueCase{"NaNBaseValueSpreads", Simple, NaN, {{0, EAMM_Add, 1.0f}}, NaN},
		FValueCase{"ClampedValueStopsAtMaxValue", ClampedAt(25.0f), 10.0f, {{0, EAMM_Add, 100.0f}}, 25.0f},
		FValueCase{"ClampedValueBelowMaxValueIsKept", ClampedAt(25.0f), 10.0f, {{0, EAMM_Multiply, 1.0f}}, 20.0f},
		FValueCase{"ClampIsFromAboveOnly", ClampedAt(25.0f), -30.0f, {{0, EAMM_Add, -5.0f}}, -35.0f},
		FValueCase{"DefaultMaxValueOfZeroCapsEverything", ClampedAt(0.0f), 0.0f, {{0, EAMM_Add, 5.0f}}, 0.0f},
		FValueCase{"ClampKeepsANaNValue", ClampedAt(25.0f), 10.0f, {{0, EAMM_Add, NaN}}, NaN}),
	[](const testing::TestParamInfo<FValueCase>& Info) { return std::string(Info.param.Name); });

namespace
{
enum class EBaseOperation
{
	Add,
	Multiply,
};

struct FBaseOperationCase
{
	const char* Name;
	FKind Kind;
	float StartBase;
	float ModifierAmount;
	EBaseOperation Operation;
	float X;
	float ExpectedBase;
	// A simple attribute returns its new base value, a clamped one its value after modifiers, so
	// this can differ from ExpectedBase.
	float ExpectedResult;
};

void PrintTo(const FBaseOperationCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

class KW_AttributeBaseOperationTable : public KW_AttributeModifiersTest,
									   public testing::WithParamInterface<FBaseOperationCase>
{
};
} // namespace

TEST_P(KW_AttributeBaseOperationTable, ChangesTheBaseValueAndReturnsWhatTheKindReports)
{
	const FBaseOperationCase& Case = GetParam();
	UKW_Attribute_Base* const Attribute = NewOfKind(Case.Kind, Case.StartBase);
	Attribute->AddModifier(Modifier(0, EAMM_Add, Case.ModifierAmount), true);
	// The listener is bound after the modifier is in place, so what it records comes from the base
	// value operation.
	UKW_AttributeTestListener* const Listener = NewListener();
	Listener->ListenToAttributes(Attribute->OnAttributeUpdated);

	const float Result =
		Case.Operation == EBaseOperation::Add ? Attribute->AddBaseValue(Case.X) : Attribute->MultiplyBaseValue(Case.X);

	EXPECT_PRED2(SameFloat, Attribute->GetBaseValue(), Case.ExpectedBase);
	EXPECT_PRED2(SameFloat, Result, Case.ExpectedResult);
	// The value is derived from the expected base value plus the one modifier, with the clamp
	// applied last: 15 + 4 = 19 stays under a limit of 20.
	EXPECT_PRED2(SameFloat, Attribute->GetValue(),
				 Case.Kind.bClamped ? FMath::Min(Case.Kind.MaxValue, Case.ExpectedBase + Case.ModifierAmount)
									: Case.ExpectedBase + Case.ModifierAmount);
	EXPECT_FALSE(Listener->Attributes.IsEmpty()) << "every base change recalculates and broadcasts";
}

// The first and third cases both reach base value 15 with a +4 modifier: the simple kind returns
// 15, the clamped kind 19. Where the sum passes the limit, the base value itself is capped, 10 + 5
// = 15 to 12. Adding NaN ends at the limit here, whereas a NaN brought in by a modifier is kept by
// the value clamp.
INSTANTIATE_TEST_SUITE_P(Cases, KW_AttributeBaseOperationTable,
						 testing::Values(FBaseOperationCase{"SimpleAddReturnsTheBaseValue", Simple, 10.0f, 4.0f,
															EBaseOperation::Add, 5.0f, 15.0f, 15.0f},
										 FBaseOperationCase{"SimpleMultiplyReturnsTheBaseValue", Simple, 10.0f, 4.0f,
															EBaseOperation::Multiply, 3.0f, 30.0f, 30.0f},
										 FBaseOperationCase{"ClampedAddReturnsTheValue", ClampedAt(20.0f), 10.0f, 4.0f,
															EBaseOperation::Add, 5.0f, 15.0f, 19.0f},
										 FBaseOperationCase{"ClampedAddCapsTheBaseValue", ClampedAt(12.0f), 10.0f, 0.0f,
															EBaseOperation::Add, 5.0f, 12.0f, 12.0f},
										 FBaseOperationCase{"ClampedMultiplyCapsTheBaseValue", ClampedAt(12.0f), 10.0f,
															0.0f, EBaseOperation::Multiply, 3.0f, 12.0f, 12.0f},
										 FBaseOperationCase{"DefaultClampedAttributeStaysAtZero", ClampedAt(0.0f), 0.0f,
															0.0f, EBaseOperation::Add, 5.0f, 0.0f, 0.0f},
										 FBaseOperationCase{"ClampedAddOfNaNFallsBackToMaxValue", ClampedAt(12.0f),
															10.0f, 0.0f, EBaseOperation::Add, NaN, 12.0f, 12.0f}),
						 [](const testing::TestParamInfo<FBaseOperationCase>& Info)
						 { return std::string(Info.param.Name); });

TEST_F(KW_AttributeModifiersTest, ANewModifierTakesTheMostRecentlyFreedIndexSlot)
{
	UKW_Attribute_Base* const Attribute = NewAttribute<UKW_SimpleAttribute>(Tag(TEXT("Stat.Health")), 1.0f);
	const FKW_AttributeModifier First = Modifier(1, EAMM_Add, 1.0f);
	Attribute->AddModifier(First, true);
	Attribute->AddModifier(Modifier(2, EAMM_Multiply, 1.0f), true);
	// Priority 1 runs first: (1 + 1) x (1 + 1) = 4.
	EXPECT_EQ(Attribute->GetValue(), 4.0f);

	Attribute->RemoveModifier(First.ID, true);
	EXPECT_EQ(Attribute->GetValue(), 2.0f);

	// Priority 3 lands in the freed first slot, so its group runs before priority 2's: (1 + 10) x 2.
	Attribute->AddModifier(Modifier(3, EAMM_Add, 10.0f), true);
	// Had priority 3 been put at the end, the result would be 1 x 2 + 10 = 12.
	EXPECT_EQ(Attribute->GetValue(), 22.0f);
}

TEST_F(KW_AttributeModifiersTest, RefilingAnIdentifierLeavesTheEarlierEntryInItsGroup)
{
	UKW_Attribute_Base* const Attribute = NewAttribute<UKW_SimpleAttribute>(Tag(TEXT("Stat.Health")), 0.0f);
	FKW_AttributeModifier Refiled = Modifier(1, EAMM_Add, 5.0f);
	Attribute->AddModifier(Refiled, true);
	EXPECT_EQ(Attribute->GetValue(), 5.0f);

	// Filing the same identifier under another priority points its index entry at priority 2, but
	// the +5 stays in group 1. Groups are visited through the index, so the result is 0 x (1 + 1)
	// = 0.
	Refiled.Priority = 2;
	Refiled.ModifierMode = EAMM_Multiply;
	Refiled.Modifier = 1.0f;
	Attribute->AddModifier(Refiled, true);
	EXPECT_EQ(Attribute->GetValue(), 0.0f) << "priority 1 is no longer listed in the index";

	const FKW_AttributeModifier Other = Modifier(1, EAMM_Add, 1.0f);
	// Priority 2 is still met first: 0 x 2 = 0, then group 1 adds 5 + 1 = 6. In the opposite order
	// the result would be 12.
	Attribute->AddModifier(Other, true);
	EXPECT_EQ(Attribute->GetValue(), 6.0f) << "the stale +5 counts again once priority 1 is visited";

	Attribute->RemoveModifier(Refiled.ID, true);
	EXPECT_EQ(Attribute->GetValue(), 6.0f) << "only the indexed multiply entry went";

	// With this identifier gone no index entry names priority 1, so its group is not visited and
	// the base value 0 remains.
	Attribute->RemoveModifier(Other.ID, true);
	EXPECT_EQ(Attribute->GetValue(), 0.0f);
}

TEST_F(KW_AttributeModifiersTest, DeferredChangesMarkDirtyAndBroadcastOnlyTheDirtiedNotification)
{
	UKW_Attribute_Base* const Attribute = NewAttribute<UKW_SimpleAttribute>(Tag(TEXT("Stat.Health")), 10.0f);
	UKW_AttributeTestListener* const Dirtied = NewListener();
	UKW_AttributeTestListener* const Updated = NewListener();
	Dirtied->ListenToAttributes(Attribute->OnAttributeDirtied);
	Updated->ListenToAttributes(Attribute->OnAttributeUpdated);

	const FKW_AttributeModifier Added = Modifier(0, EAMM_Add, 5.0f);
	// With false the modifier is stored and the attribute marked dirty, but the new value and the
	// update notification wait for a recalculation.
	Attribute->AddModifier(Added, false);
	EXPECT_TRUE(Attribute->IsDirty());
	EXPECT_EQ(Attribute->GetValue(), 10.0f);
	EXPECT_EQ(Dirtied->Attributes, TArray<UKW_Attribute_Base*>{Attribute});
	EXPECT_TRUE(Updated->Attributes.IsEmpty());

	Attribute->RemoveModifier(FKW_AttributeModifierUID(), false);
	Attribute->RemoveModifier(FKW_AttributeModifierUID(), true);
	EXPECT_EQ(Dirtied->Attributes.Num(), 1) << "an unknown identifier reports nothing";
	EXPECT_TRUE(Updated->Attributes.IsEmpty());

	EXPECT_EQ(Attribute->RecalculateValue(false), 15.0f);
	EXPECT_FALSE(Attribute->IsDirty());
	EXPECT_EQ(Updated->Attributes.Num(), 1);

	Dirtied->Reset();
	Attribute->ClearModifiers(false);
	EXPECT_EQ(Attribute->GetValue(), 15.0f) << "cleared modifiers count until the next recalculation";
	EXPECT_EQ(Dirtied->Attributes.Num(), 1);
	// No modifier is left to clear, yet true still recalculates, now from the base value 10 alone.
	Attribute->ClearModifiers(true);
	EXPECT_EQ(Attribute->GetValue(), 10.0f);
}

TEST_F(KW_AttributeModifiersTest, ADeferredRecalculationIsSilentOnlyForTheUnclampedKind)
{
	UKW_Attribute_Base* const SimpleAttribute = NewOfKind(Simple, 3.0f);
	UKW_Attribute_Base* const ClampedAttribute = NewOfKind(ClampedAt(2.0f), 3.0f);
	UKW_AttributeTestListener* const Listener = NewListener();
	Listener->ListenToAttributes(SimpleAttribute->OnAttributeUpdated);
	Listener->ListenToAttributes(ClampedAttribute->OnAttributeUpdated);

	// The argument asks for the broadcast to be deferred. The simple kind then stays silent, while
	// the clamped kind caps 3 to 2 and broadcasts anyway.
	EXPECT_EQ(SimpleAttribute->RecalculateValue(true), 3.0f);
	EXPECT_TRUE(Listener->Attributes.IsEmpty());
	EXPECT_EQ(ClampedAttribute->RecalculateValue(true), 2.0f);
	EXPECT_EQ(Listener->Attributes, TArray<UKW_Attribute_Base*>{ClampedAttribute});
}

TEST_F(KW_AttributeModifiersTest, DefaultIdentifiersAreDistinctAndHashAsKeys)
{
	const FKW_AttributeModifierUID A;
	const FKW_AttributeModifierUID B;
	const FKW_AttributeModifierUID CopyOfA = A;
	EXPECT_NE(A, B);
	EXPECT_EQ(A, CopyOfA);
	EXPECT_EQ(GetTypeHash(A), GetTypeHash(CopyOfA));

	TMap<FKW_AttributeModifierUID, int32> Map;
	for (int32 Index = 0; Index < 1000; ++Index)
	{
		Map.Add(FKW_AttributeModifierUID(), Index);
	}
	Map.Add(A, -1);
	EXPECT_EQ(Map.Num(), 1001);
	EXPECT_EQ(Map.FindRef(CopyOfA), -1);

	TSet<uint32> Hashes;
	for (const auto& Entry : Map)
	{
		Hashes.Add(GetTypeHash(Entry.Key));
	}
	// Among 1001 keys a few collisions are tolerated: 996 distinct hashes are enough.
	EXPECT_GT(Hashes.Num(), 995) << "the hash spreads fresh identifiers";
}

TEST_F(KW_AttributeModifiersTest, ScriptOverridesOfTheEventsAreHonoured)
{
	UClass* const ScriptClass = DeclareScriptClass(TEXT("Attribute_Doubling_C"), UKW_SimpleAttribute::StaticClass());
	ASSERT_NE(ScriptClass, nullptr);
	// The override calls the native default by its own name; calling GetValue here would come back
	// to this override without end.
	OverrideScriptEvent(ScriptClass, TEXT("GetValue"),
						[](UKW_Attribute_Base* Self) { return Self->GetValue_Implementation() * 2.0f; });
	// Passing true whatever was asked holds back the broadcast; the 1 is added to the returned
	// number.
	OverrideScriptEvent(ScriptClass, TEXT("RecalculateValue"),
						[](UKW_Attribute_Base* Self, bool DeferEvent)
						{ return Self->RecalculateValue_Implementation(true) + 1.0f; });

	UKW_Attribute_Base* const Attribute = NewAttribute<UKW_Attribute_Base>(Tag(TEXT("Stat.Health")), 4.0f, ScriptClass);
	UKW_AttributeTestListener* const Listener = NewListener();
	Listener->ListenToAttributes(Attribute->OnAttributeUpdated);

	EXPECT_EQ(Attribute->GetValue(), 8.0f);
	// 4 + 1 = 5 is the base value, which the simple kind returns; neither the doubling nor the
	// override's extra 1 shows in it.
	EXPECT_EQ(Attribute->AddBaseValue(1.0f), 5.0f) << "the base change raised the overridden recalculation";
	EXPECT_TRUE(Listener->Attributes.IsEmpty()) << "the override deferred the broadcast";
}
