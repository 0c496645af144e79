/*
 * Checks TMap, TSet and TMultiMap against one slot model: a new key takes the most recently freed
 * slot or else the next one at the end, and iteration follows slot order. Fixed scripts spell out
 * expected slots, while the churn tests apply each change to the container and to FReferenceSlots
 * in step and compare returned ids, lookups and order. The two must see the same additions and
 * removals in the same order, since the order of removals decides later slots. Other tests cover
 * element lifetime, keys with chosen hashes, and changes made during iteration.
 */
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

#include "ContainersTestTypes.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <vector>
#include <string>

using ContainersTest::FCollidingKey;
using ContainersTest::FGridKey;
using ContainersTest::FTracked;

namespace
{
/**
 * Runs a script of whitespace-separated steps on a map and a set: "+K" adds
 * key K (value K * 10), "-K" removes it, "E" empties and "R" resets.
 */
void RunScript(const std::string& Script, TMap<int32, int32>& Map, TSet<int32>& Set,
			   std::vector<int32>* OutSetIds = nullptr)
{
	// Steps are split at whitespace and applied to both containers, so they go through the same
	// history. Slots are recorded for "+" steps only, one per step even when the key was already
	// there.
	std::istringstream Steps(Script);
	std::string Step;
	while (Steps >> Step)
	{
		switch (Step[0])
		{
			case '+':
			{
				const int32 Key = std::stoi(Step.substr(1));
				Map.Add(Key, Key * 10);
				const FSetElementId Id = Set.Add(Key);
				if (OutSetIds != nullptr)
				{
					OutSetIds->push_back(Id.AsInteger());
				}
				break;
			}
			case '-':
				// The text after the sign is the key, so "-9" removes key 9, not minus nine.
				// Removing an absent key is a valid step.
				Map.Remove(std::stoi(Step.substr(1)));
				Set.Remove(std::stoi(Step.substr(1)));
				break;
			case 'E':
				Map.Empty();
				Set.Empty();
				break;
			case 'R':
				Map.Reset();
				Set.Reset();
				break;
			default:
				// FAIL records the error and returns from this function only; the caller carries
				// on with what was built so far.
				FAIL() << "bad step " << Step;
		}
	}
}

// Collects the keys in iteration order and checks on the way that each value still belongs to its
// key.
std::vector<int32> MapOrder(const TMap<int32, int32>& Map)
{
	std::vector<int32> Keys;
	for (const TPair<int32, int32>& Pair : Map)
	{
		EXPECT_EQ(Pair.Value, Pair.Key * 10);
		Keys.push_back(Pair.Key);
	}
	return Keys;
}

std::vector<int32> SetOrder(const TSet<int32>& Set)
{
	std::vector<int32> Keys;
	for (const int32 Key : Set)
	{
		Keys.push_back(Key);
	}
	return Keys;
}
} // namespace

// A script with the state it must lead to. ExpectedOrder lists the keys left at the end in slot
// order, so its length is also the expected count.
struct FSlotScript
{
	const char* Script;
	std::vector<int32> ExpectedOrder;
	/** The slot each "+" step lands in. */
	std::vector<int32> ExpectedSlots;
};

class MapSlotModel : public testing::TestWithParam<FSlotScript>
{
};

// In "+1 +2 +3 -1 -3 +4 +5 +6" slot 0 is freed, then slot 2. So 4 takes slot 2, 5 takes slot 0,
// and 6 finds no hole and opens slot 3. Reading the slots from 0 gives 5, 2, 4, 6.
TEST_P(MapSlotModel, NewKeysReuseTheMostRecentlyFreedSlotAndIterationFollowsSlots)
{
	TMap<int32, int32> Map;
	TSet<int32> Set;
	std::vector<int32> SetIds;
	RunScript(GetParam().Script, Map, Set, &SetIds);

	EXPECT_EQ(MapOrder(Map), GetParam().ExpectedOrder);
	EXPECT_EQ(SetOrder(Set), GetParam().ExpectedOrder);
	EXPECT_EQ(SetIds, GetParam().ExpectedSlots);
	EXPECT_EQ(Map.Num(), static_cast<int32>(GetParam().ExpectedOrder.size()));

	TArray<int32> Keys;
	Map.GenerateKeyArray(Keys);
	// The key list must agree with the ranged-for walk, so callers may use either for the order.
	EXPECT_EQ(std::vector<int32>(Keys.GetData(), Keys.GetData() + Keys.Num()), GetParam().ExpectedOrder);
}

INSTANTIATE_TEST_SUITE_P(Scripts, MapSlotModel,
						 testing::Values(FSlotScript{"+1 +2 +3", {1, 2, 3}, {0, 1, 2}},
										 FSlotScript{"+1 +2 +3 -2 +4", {1, 4, 3}, {0, 1, 2, 1}},
										 // Two holes: the later one (slot 2) is reused first.
										 FSlotScript{"+1 +2 +3 -1 -3 +4 +5 +6", {5, 2, 4, 6}, {0, 1, 2, 2, 0, 3}},
										 FSlotScript{"+1 +2 -2 -1 +3 +4 +5", {3, 4, 5}, {0, 1, 0, 1, 2}},
										 // The last slot freed is reused, not appended after.
										 FSlotScript{"+1 +2 +3 -3 +4", {1, 2, 4}, {0, 1, 2, 2}},
										 // Re-adding a key keeps its slot.
										 FSlotScript{"+1 +2 +3 +1", {1, 2, 3}, {0, 1, 2, 0}},
										 FSlotScript{"+1 -1 +1 -1 +2", {2}, {0, 0, 0}},
										 FSlotScript{"+1 -9 +2", {1, 2}, {0, 1}},
										 // Empty and Reset forget the free list too: new keys start again at slot 0.
										 FSlotScript{"+1 +2 +3 -2 E +4 +5 +6", {4, 5, 6}, {0, 1, 2, 0, 1, 2}},
										 FSlotScript{"+1 +2 +3 -1 -2 R +4 +5 +6", {4, 5, 6}, {0, 1, 2, 0, 1, 2}},
										 FSlotScript{"+7 +8 -7 -8 R +9", {9}, {0, 1, 0}}),
						 [](const testing::TestParamInfo<FSlotScript>& Info)
						 {
							 // "+1 -2 E R" -> "Add1Remove2EmptyReset".
							 std::string Name;
							 // Signs and spaces aren't allowed in test names, so each is turned
							 // into a word or dropped; digits pass through as they are.
							 for (const char* Step = Info.param.Script; *Step != '\0'; ++Step)
							 {
								 Name += *Step == '+'	? "Add"
										 : *Step == '-' ? "Remove"
										 : *Step == 'E' ? "Empty"
										 : *Step == 'R' ? "Reset"
										 : *Step == ' ' ? ""
														: std::string(1, *Step);
							 }
							 return Name;
						 });

namespace
{
/** The slot model written out plainly: a slot vector and a LIFO free list. */
class FReferenceSlots
{
public:
	// Returns the slot the key already has, or gives it a new one. The plain linear search uses no
	// hash, so nothing about hashing can influence the expected result.
	int32 Add(int64 Key)
	{
		for (SIZE_T Index = 0; Index < Slots.size(); ++Index)
		{
			// The key is wrapped in an optional, so an emptied slot never compares equal, not even
			// for key 0.
			if (Slots[Index] == std::optional<int64>(Key))
			{
				return int32(Index);
			}
		}
		int32 Index = int32(Slots.size());
		if (!Free.empty())
		{
			// Taking from the back makes the last freed slot the first reused.
			Index = Free.back();
			Free.pop_back();
			Slots[Index] = Key;
		}
		else
		{
			Slots.push_back(Key);
		}
		return Index;
	}
	// Empties the slot but leaves it in the vector, so the other keys keep their positions. An
	// absent key changes nothing and adds no free slot.
	void Remove(int64 Key)
	{
		for (SIZE_T Index = 0; Index < Slots.size(); ++Index)
		{
			if (Slots[Index] == std::optional<int64>(Key))
			{
				Slots[Index].reset();
				Free.push_back(int32(Index));
			}
		}
	}
	// Walks the slots from 0 and skips the holes, which is the order the containers must iterate
	// in.
	std::vector<int64> Order() const
	{
		std::vector<int64> Keys;
		for (const std::optional<int64>& Slot : Slots)
		{
			if (Slot.has_value())
			{
				Keys.push_back(*Slot);
			}
		}
		return Keys;
	}

private:
	std::vector<std::optional<int64>> Slots;
	std::vector<int32> Free;
};

struct FKeyPattern
{
	const char* Name;
	// Multiplies the plain numbers to make the keys. It must not be 0, because the test divides by
	// it to get the numbers back.
	int64 Stride;
};

class MapChurn : public testing::TestWithParam<FKeyPattern>
{
};
} // namespace

// Bucket choice must not show: after growth, removals and re-insertions the
// slots, the free-list order and lookups follow the plain model for keys that
// share their low bits (multiples of 1024, aligned addresses) as for others.
TEST_P(MapChurn, SlotsFollowTheModelAfterChurnWhateverTheKeyPattern)
{
	const int64 Stride = GetParam().Stride;
	TMap<int64, int32> Map;
	TSet<int64> Set;
	FReferenceSlots Model;
	for (int32 Round = 0; Round < 3; ++Round)
	{
		for (int32 Step = 0; Step < 600; ++Step)
		{
			// 7 and 600 share no factor, so each round visits 600 different numbers in mixed
			// order: step 86 gives 602 % 600 = 2. The round term moves every round to numbers not
			// used before.
			const int64 Key = (Step * 7 % 600 + Round * 600) * Stride;
			const int32 Expected = Model.Add(Key);
			// The value is the key without its stride, below 1800, so it fits 32 bits even where
			// the key doesn't.
			Map.Add(Key, int32(Key / Stride));
			ASSERT_EQ(Set.Add(Key).AsInteger(), Expected) << GetParam().Name << " key " << Key;
		}
		for (int32 Step = 0; Step < 900; Step += 3)
		{
			// The two terms add up to Step again, so the numbers are the multiples of 3 below 900.
			// Round 0 removes those below 600 and round 1 the rest; the other attempts meet absent
			// keys and must leave the free list alone.
			const int64 Key = (Step % 600 + (Step / 600) * 600) * Stride;
			Model.Remove(Key);
			Map.Remove(Key);
			Set.Remove(Key);
		}
	}
	std::vector<int64> MapKeys;
	for (const TPair<int64, int32>& Pair : Map)
	{
		ASSERT_EQ(Pair.Value, int32(Pair.Key / Stride));
		MapKeys.push_back(Pair.Key);
	}
	std::vector<int64> SetKeys;
	for (const int64 Key : Set)
	{
		SetKeys.push_back(Key);
	}
	EXPECT_EQ(SetKeys, Model.Order());
	EXPECT_EQ(MapKeys, Model.Order());
	for (const int64 Key : Model.Order())
	{
		ASSERT_NE(Map.Find(Key), nullptr) << Key;
		ASSERT_TRUE(Set.Contains(Key)) << Key;
	}
	// The keys added are all 0 or positive, so neither negative key can be present.
	EXPECT_EQ(Map.Find(-7), nullptr);
	EXPECT_FALSE(Set.Contains(-Stride));
}

INSTANTIATE_TEST_SUITE_P(Patterns, MapChurn,
						 testing::Values(FKeyPattern{"Sequential", 1}, FKeyPattern{"Multiples1024", 1024},
										 FKeyPattern{"AlignedAddresses", 16},
										 FKeyPattern{"HighBitsOnly", int64(1) << 32}),
						 [](const testing::TestParamInfo<FKeyPattern>& Info) { return std::string(Info.param.Name); });

TEST(MapReplace, AddOnAnExistingKeyReplacesTheValueInItsOwnSlot)
{
	TMap<int32, FTracked> Map;
	Map.Add(1, "one");
	Map.Add(2, "two");
	Map.Add(3, "three");
	// The address taken here shows afterwards that the value was replaced in place and not in a
	// new slot.
	const FTracked* const Before = Map.Find(2);

	FTracked& Replaced = Map.Add(2, "deux");

	EXPECT_EQ(&Replaced, Before);
	EXPECT_EQ(Map.Num(), 3);
	EXPECT_EQ(Map.FindRef(2).Text, "deux");
	std::vector<int32> Keys;
	for (const auto& Pair : Map)
	{
		Keys.push_back(Pair.Key);
	}
	EXPECT_EQ(Keys, (std::vector<int32>{1, 2, 3}));
}

TEST(MapReplace, ReplacingAStringKeyThatDiffersInCaseStoresTheNewKeyText)
{
	TMap<FString, int32> Map;
	Map.Add(FString(TEXT("Pool")), 1);
	Map.Add(FString(TEXT("POOL")), 2);
	ASSERT_EQ(Map.Num(), 1);
	for (const auto& Pair : Map)
	{
		// Needs the case-sensitive comparison: the plain one ignores case and would accept the old
		// "Pool" as well.
		EXPECT_TRUE(Pair.Key.Equals(FString(TEXT("POOL")), ESearchCase::CaseSensitive));
		EXPECT_EQ(Pair.Value, 2);
	}
}

TEST(MapOperations, FindOrAddFillsTheMostRecentlyFreedSlotAndLeavesAPresentKeyUntouched)
{
	TMap<FString, int32> Map;
	Map.Add(TEXT("a"), 1);
	Map.Add(TEXT("b"), 2);
	Map.Add(TEXT("c"), 3);
	Map.Remove(TEXT("b"));

	FString Present(TEXT("c"));
	// "c" is found, so only its value is written. The key is offered as an rvalue, and a map that
	// moved from it before searching would leave Present empty.
	Map.FindOrAdd(MoveTemp(Present)) = 30;
	EXPECT_EQ(Present, TEXT("c")) << "a key already there is not moved from";
	FString Absent(TEXT("d"));
	// The slot freed by "b" takes "d" with a default value of 0. "e" then finds no hole and goes
	// to the end, which gives the order a, d, c, e.
	EXPECT_EQ(Map.FindOrAdd(MoveTemp(Absent)), 0);
	Map.FindOrAdd(TEXT("e"), 5);

	std::vector<FString> Order;
	std::vector<int32> Values;
	for (const auto& Pair : Map)
	{
		Order.push_back(Pair.Key);
		Values.push_back(Pair.Value);
	}
	EXPECT_EQ(Order, (std::vector<FString>{TEXT("a"), TEXT("d"), TEXT("c"), TEXT("e")}));
	EXPECT_EQ(Values, (std::vector<int32>{1, 0, 30, 5}));
	EXPECT_EQ(Map.Num(), 4);
	EXPECT_EQ(Map.FindChecked(TEXT("d")), 0);
}

TEST(MapOperations, FindFindRefFindOrAddContainsAndRemove)
{
	TMap<int32, FTracked> Map;
	EXPECT_EQ(Map.Find(1), nullptr);
	// A missing key yields a default value and is not added, as the next check shows; FindOrAdd
	// below does add it.
	EXPECT_EQ(Map.FindRef(1).Text, "default");
	EXPECT_FALSE(Map.Contains(1));

	FTracked& Added = Map.FindOrAdd(1);
	EXPECT_EQ(Added.Text, "default");
	Added.Text = "changed";
	EXPECT_EQ(Map.FindOrAdd(1).Text, "changed");
	EXPECT_EQ(Map.FindOrAdd(2, FTracked("given")).Text, "given");
	// The default offered for a present key is dropped and the stored value stays.
	EXPECT_EQ(Map.FindOrAdd(2, FTracked("ignored")).Text, "given");
	EXPECT_TRUE(Map.Contains(2));
	EXPECT_EQ(Map.FindChecked(1).Text, "changed");
	EXPECT_EQ(Map[2].Text, "given");

	EXPECT_EQ(Map.Remove(1), 1);
	EXPECT_EQ(Map.Remove(1), 0);
	FTracked Removed;
	// Hands the value to the caller and removes the pair, so no separate lookup is needed first.
	EXPECT_TRUE(Map.RemoveAndCopyValue(2, Removed));
	EXPECT_EQ(Removed.Text, "given");
	EXPECT_TRUE(Map.IsEmpty());
}

TEST(MapOperations, KeyAndValueListsAreCopiesInSlotOrder)
{
	TMap<int32, int32> Map = {{5, 50}, {6, 60}, {7, 70}};
	Map.Remove(5);
	// 5 left slot 0 free, so 8 comes first in every list below.
	Map.Add(8, 80);

	// The old 99 shows that the call replaces the contents of the array and doesn't append to
	// them.
	TArray<int32> Keys = {99};
	Map.GenerateKeyArray(Keys);
	EXPECT_EQ(Keys, (TArray<int32>{8, 6, 7}));
	TArray<int32> Values;
	Map.GenerateValueArray(Values);
	EXPECT_EQ(Values, (TArray<int32>{80, 60, 70}));
	TArray<int32> Distinct;
	EXPECT_EQ(Map.GetKeys(Distinct), 3);
	EXPECT_EQ(Distinct, Keys);

	Keys[0] = 1;
	EXPECT_TRUE(Map.Contains(8));
	// Searches by value and returns the key, or nullptr when no pair holds that value.
	EXPECT_EQ(*Map.FindKey(60), 6);
	EXPECT_EQ(Map.FindKey(61), nullptr);
}

TEST(MapOperations, EmptyWithExpectedCountAndReserveKeepLookupsWorking)
{
	TMap<int32, int32> Map;
	Map.Reserve(100);
	for (int32 Key = 0; Key < 100; ++Key)
	{
		Map.Add(Key, -Key);
	}
	// The 10 is an expected count and no limit: the thousand additions that follow must all fit
	// and be found.
	Map.Empty(10);
	EXPECT_EQ(Map.Num(), 0);
	EXPECT_EQ(Map.Find(5), nullptr);
	for (int32 Key = 0; Key < 1000; ++Key)
	{
		Map.Add(Key, -Key);
	}
	for (int32 Key = 0; Key < 1000; ++Key)
	{
		ASSERT_EQ(Map.FindRef(Key), -Key);
	}
}

TEST(MapOperations, CopiesAreIndependent)
{
	TMap<int32, int32> Original = {{1, 10}, {2, 20}};
	TMap<int32, int32> Copy = Original;
	Copy.Add(3, 30);
	Copy.Remove(1);
	EXPECT_EQ(Original.Num(), 2);
	EXPECT_TRUE(Original.Contains(1));
	EXPECT_FALSE(Original.Contains(3));
	// Copy had 2 and 3 at this point. After the move it is empty but has to work as a map again.
	TMap<int32, int32> Moved = MoveTemp(Copy);
	EXPECT_EQ(Moved.Num(), 2);
	EXPECT_EQ(Copy.Num(), 0);
	Copy.Add(4, 40);
	EXPECT_EQ(Copy.Num(), 1);
}

TEST(MapStability, ValueReferencesSurviveLaterInsertionsAndOtherRemovals)
{
	TMap<int32, FTracked> Map;
	FTracked& First = Map.Add(0, "zero");
	for (int32 Key = 1; Key < 2000; ++Key)
	{
		Map.Add(Key, "other");
		// At 3, 6, 9 and so on the key before is removed, so 2, 5, 8 go and their slots are
		// reused, while key 0 is left alone. Its reference must hold although the map grows to
		// over a thousand pairs.
		if (Key % 3 == 0)
		{
			Map.Remove(Key - 1);
		}
	}
	EXPECT_EQ(&First, Map.Find(0));
	EXPECT_EQ(First.Text, "zero");
}

TEST(MapKeys, StringKeysIgnoreCaseAndNameKeysWork)
{
	TMap<FString, int32> Strings;
	Strings.Add(FString(TEXT("Health")), 3);
	EXPECT_EQ(Strings.FindRef(FString(TEXT("HEALTH"))), 3);
	EXPECT_TRUE(Strings.Contains(FString(TEXT("health"))));

	// Literal keys convert to the key type, so they hash like stored keys.
	TSet<FString> Tags = {FString(TEXT("Boss"))};
	EXPECT_TRUE(Tags.Contains(TEXT("BOSS")));
	EXPECT_EQ(Strings.FindRef(TEXT("health")), 3);
	EXPECT_EQ(Strings.Remove(TEXT("HeAlTh")), 1);
	Strings.Add(FString(TEXT("Mana")), 4);
	// The hash is taken from an FString and not from the literal, since the caller's hash has to
	// be the one the stored key was filed under. Case may differ between hash, search key and
	// stored key.
	ASSERT_NE(Strings.FindByHash(GetTypeHash(FString(TEXT("mana"))), TEXT("MANA")), nullptr);

	TMap<FName, int32> Names;
	Names.Add(FName(TEXT("Pool_3")), 7);
	ASSERT_NE(Names.Find(FName(TEXT("pool_3"))), nullptr);
	EXPECT_EQ(*Names.Find(FName(TEXT("pool_3"))), 7);
	// Names differing only in their number are different keys.
	EXPECT_EQ(Names.Find(FName(TEXT("Pool_4"))), nullptr);
}

TEST(MapKeys, UserStructsPointersEnumsAndCollidingHashes)
{
	TMap<FGridKey, int32> Grid;
	Grid.Add({1, 2}, 12);
	// The same two numbers the other way round are a different key and must not replace the first.
	Grid.Add({2, 1}, 21);
	EXPECT_EQ(Grid.FindRef({1, 2}), 12);
	EXPECT_EQ(Grid.FindRef({2, 1}), 21);

	int32 A = 0;
	int32 B = 0;
	TMap<const int32*, char> Pointers = {{&A, 'a'}, {&B, 'b'}};
	EXPECT_EQ(Pointers.FindRef(&B), 'b');

	enum class EColour : uint8
	{
		Red,
		Green
	};
	TSet<EColour> Colours = {EColour::Green};
	EXPECT_TRUE(Colours.Contains(EColour::Green));
	EXPECT_FALSE(Colours.Contains(EColour::Red));

	TMap<FCollidingKey, int32> Colliding;
	for (int32 Value = 0; Value < 200; ++Value)
	{
		Colliding.Add({Value}, Value);
	}
	// Removing the even values takes elements out all along one chain, so the odd ones must still
	// be reached past the gaps.
	for (int32 Value = 0; Value < 200; Value += 2)
	{
		Colliding.Remove({Value});
	}
	EXPECT_EQ(Colliding.Num(), 100);
	EXPECT_EQ(Colliding.Find({4}), nullptr);
	EXPECT_EQ(Colliding.FindRef({5}), 5);
}

TEST(MapIteration, IteratorsExposeKeyValueAndRemoveCurrent)
{
	TMap<int32, int32> Map;
	for (int32 Key = 0; Key < 10; ++Key)
	{
		Map.Add(Key, Key * Key);
	}
	for (auto It = Map.CreateIterator(); It; ++It)
	{
		// Keeps 0, 3, 6 and 9 and adds one to their squares, hence 1, 10, 37 and 82.
		if (It.Key() % 3 != 0)
		{
			It.RemoveCurrent();
		}
		else
		{
			It.Value() += 1;
		}
	}
	std::vector<std::pair<int32, int32>> Remaining;
	for (auto It = Map.CreateConstIterator(); It; ++It)
	{
		Remaining.emplace_back(It->Key, It.Value());
	}
	EXPECT_EQ(Remaining, (std::vector<std::pair<int32, int32>>{{0, 1}, {3, 10}, {6, 37}, {9, 82}}));

	// Freed slots are reused last-freed first: 8 was removed last.
	Map.Add(100, 0);
	EXPECT_EQ(Map.CreateConstIterator().Key(), 0);
	TArray<int32> Keys;
	Map.GenerateKeyArray(Keys);
	// 8 sat in slot 8, between 6 and 9, and 100 now appears in that place.
	EXPECT_EQ(Keys, (TArray<int32>{0, 3, 6, 100, 9}));

	// The binding is a reference, so assigning to Value writes into the map.
	for (auto& [Key, Value] : Map)
	{
		Value = Key;
	}
	EXPECT_EQ(Map.FindRef(100), 100);
}

namespace
{
// The bodies of the death tests are functions because a comma in TMap<int32, int32> would split
// the arguments of the EXPECT_DEATH macro.
void AddDuringRangedFor()
{
	TMap<int32, int32> Map;
	Map.Add(1, 1);
	Map.Add(2, 2);
	for (const auto& Pair : Map)
	{
		// The keys 11 and 12 are new, so this adds pairs; adding a present key would only replace
		// its value, which is allowed.
		Map.Add(Pair.Key + 10, 0);
	}
}

void RemoveDuringRangedFor()
{
	TMap<int32, int32> Map;
	Map.Add(1, 1);
	Map.Add(2, 2);
	Map.Add(3, 3);
	for (const auto& Pair : Map)
	{
		Map.Remove(Pair.Key);
	}
}

void RemoveBehindAnIterator()
{
	TSet<int32> Set;
	Set.Add(1);
	Set.Add(2);
	Set.Add(3);
	for (auto It = Set.CreateIterator(); It; ++It)
	{
		// Removes an element past the container's own function and not through the iterator, which
		// the iterator must notice even though its current element is still there.
		Set.Remove(2);
	}
}
} // namespace

TEST(MapIterationDeathTest, AddingOrRemovingDuringAWalkStopsTheProgram)
{
	EXPECT_DEATH(AddDuringRangedFor(), "Container has changed during ranged-for iteration");
	EXPECT_DEATH(RemoveDuringRangedFor(), "Container has changed during ranged-for iteration");
	EXPECT_DEATH(RemoveBehindAnIterator(), "Container has changed during ranged-for iteration");
}

TEST(MapIteration, ReplacingAValueDuringAWalkIsAllowed)
{
	TMap<int32, int32> Map = {{1, 1}, {2, 2}};
	for (const auto& Pair : Map)
	{
		// The key is present, so the pair is rewritten in its slot and the number of elements
		// stays the same, which keeps the walk valid.
		Map.Add(Pair.Key, Pair.Value * 5);
	}
	EXPECT_EQ(Map.FindRef(1), 5);
	EXPECT_EQ(Map.FindRef(2), 10);
}

TEST(MapSort, KeySortAndValueSortRenumberThePairs)
{
	TMap<int32, int32> Map = {{3, 1}, {1, 3}, {2, 2}};
	Map.Remove(1);
	// 0 takes the slot of the removed 1, so the order before sorting is 3, 0, 2 and neither sort
	// finds its result ready made.
	Map.Add(0, 9);
	Map.KeySort([](int32 A, int32 B) { return A < B; });
	TArray<int32> Keys;
	Map.GenerateKeyArray(Keys);
	EXPECT_EQ(Keys, (TArray<int32>{0, 2, 3}));

	// The values are 1 for key 3, 2 for key 2 and 9 for key 0, which puts the keys in the order 3,
	// 2, 0.
	Map.ValueSort([](int32 A, int32 B) { return A < B; });
	Map.GenerateKeyArray(Keys);
	EXPECT_EQ(Keys, (TArray<int32>{3, 2, 0}));
	// The sort leaves no holes, so the next key goes after the last.
	Map.Add(7, 0);
	Map.GenerateKeyArray(Keys);
	EXPECT_EQ(Keys, (TArray<int32>{3, 2, 0, 7}));
}

TEST(SetOperations, UnionIntersectDifferenceAndIncludes)
{
	const TSet<int32> A = {1, 2, 3, 4};
	const TSet<int32> B = {3, 4, 5};
	// The elements of the left set come first in their order, followed by those only the right one
	// has.
	EXPECT_EQ(A.Union(B).Array(), (TArray<int32>{1, 2, 3, 4, 5}));
	EXPECT_EQ(A.Intersect(B).Array(), (TArray<int32>{3, 4}));
	EXPECT_EQ(A.Difference(B).Array(), (TArray<int32>{1, 2}));
	EXPECT_TRUE(A.Includes(TSet<int32>{2, 4}));
	EXPECT_FALSE(A.Includes(B));

	TSet<int32> Set;
	// Starts as true so that the first Add must write false for the check to pass.
	bool bAlreadyInSet = true;
	Set.Add(5, &bAlreadyInSet);
	EXPECT_FALSE(bAlreadyInSet);
	Set.Add(5, &bAlreadyInSet);
	EXPECT_TRUE(bAlreadyInSet);
	EXPECT_EQ(Set.Num(), 1);
	EXPECT_EQ(*Set.Find(5), 5);
	EXPECT_EQ(Set[Set.FindId(5)], 5);
	// A missing element gives an id that must be tested with IsValidId before it is used to index
	// the set.
	EXPECT_FALSE(Set.FindId(6).IsValidId());
}

TEST(SetOperations, ShrinkDropsTrailingFreeSlotsAndKeepsTheReuseOrderOfTheOthers)
{
	TSet<int32> Set = {0, 1, 2, 3, 4};
	Set.Remove(1);
	Set.Remove(4);
	Set.Remove(3);
	// Slots 3 and 4 are free at the end and are dropped, slot 1 lies between elements and stays
	// free. So 7 takes slot 1, and 8 opens slot 3 again.
	Set.Shrink();
	EXPECT_EQ(Set.GetMaxIndex(), 3);
	EXPECT_EQ(Set.Add(7).AsInteger(), 1);
	EXPECT_EQ(Set.Add(8).AsInteger(), 3);

	Set.Remove(0);
	// Closes the hole left by 0 and moves the others down without changing their order, so 9 goes
	// after them into slot 3.
	Set.CompactStable();
	EXPECT_EQ(Set.Array(), (TArray<int32>{7, 2, 8}));
	EXPECT_EQ(Set.Add(9).AsInteger(), 3);
}

TEST(MultiMap, HoldsDuplicateKeysAndFindsThemInSlotOrder)
{
	TMultiMap<int32, FTracked> Multi;
	Multi.Add(1, "a");
	Multi.Add(2, "b");
	Multi.Add(1, "c");
	// Even an identical pair is stored again; nothing is replaced as in a plain map.
	Multi.Add(1, "a");
	EXPECT_EQ(Multi.Num(), 4);
	EXPECT_EQ(Multi.Num(1), 3);

	TArray<FTracked> Found;
	Multi.MultiFind(1, Found);
	EXPECT_EQ(Found, (TArray<FTracked>{"a", "c", "a"}));

	// Removes every pair that matches both key and value, here the first and the last one added,
	// and leaves "c".
	EXPECT_EQ(Multi.Remove(1, FTracked("a")), 2);
	Found.Reset();
	Multi.MultiFind(1, Found);
	EXPECT_EQ(Found, (TArray<FTracked>{"c"}));

	ASSERT_NE(Multi.FindPair(1, FTracked("c")), nullptr);
	EXPECT_EQ(Multi.FindPair(1, FTracked("z")), nullptr);
	EXPECT_EQ(Multi.Remove(1), 1);
	EXPECT_EQ(Multi.Num(), 1);
	EXPECT_EQ(Multi.FindRef(2).Text, "b");
}

namespace
{
/** A key whose hash is chosen by the test, so keys can share a hash and its probe run. */
struct FChosenHashKey
{
	int32 Value = 0;
	// Left out of the comparison, so keys with the same Value must be given the same Hash or the
	// set would look for them in the wrong place.
	uint32 Hash = 0;

	friend bool operator==(const FChosenHashKey& A, const FChosenHashKey& B) { return A.Value == B.Value; }
	friend uint32 GetTypeHash(const FChosenHashKey& Key) { return Key.Hash; }
};

class MapSharedHashChurn : public testing::TestWithParam<uint32>
{
};

/** A bijection of the 32-bit integers (MurmurHash3's finaliser): distinct values, hashes in no pattern. */
uint32 ScatteredHashOf(int32 Value)
{
	// Each xor with a shifted copy and each multiplication by an odd number can be undone in 32
	// bits, which is why no two values end in the same hash.
	uint32 Bits = uint32(Value);
	Bits ^= Bits >> 16;
	Bits *= 0x85EBCA6Bu;
	Bits ^= Bits >> 13;
	Bits *= 0xC2B2AE35u;
	Bits ^= Bits >> 16;
	return Bits;
}
} // namespace

// Keys that share a hash sit in one run of the index; removing any of them
// must leave the others findable wherever the run starts, wrapping past the
// end of the table included, and slots still follow the plain model.
TEST_P(MapSharedHashChurn, EveryOtherKeyStaysFindableAfterRemovalsFromTheRun)
{
	const uint32 SharedHash = GetParam();
	// The multiples of 3 share the hash under test and the others share 5, so two runs exist and
	// may meet in the index.
	const auto KeyOf = [SharedHash](int32 Value) { return FChosenHashKey{Value, Value % 3 == 0 ? SharedHash : 5}; };
	TSet<FChosenHashKey> Set;
	FReferenceSlots Model;
	for (const int32 Value : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})
	{
		ASSERT_EQ(Set.Add(KeyOf(Value)).AsInteger(), Model.Add(Value));
	}
	// Every removal is followed by a lookup of all ten keys, so a run broken by one step is
	// reported at that step and not hidden by a later one.
	for (const int32 Value : {3, 0, 8, 6, 1})
	{
		Set.Remove(KeyOf(Value));
		Model.Remove(Value);
		for (int32 Other = 0; Other < 10; ++Other)
		{
			const std::vector<int64> Live = Model.Order();
			const bool bExpected = std::find(Live.begin(), Live.end(), Other) != Live.end();
			ASSERT_EQ(Set.Contains(KeyOf(Other)), bExpected) << "key " << Other << " after removing " << Value;
		}
	}
	// The slots freed last were 8, 6 and 1, so 6 goes to slot 1, 11 to slot 6 and 3 to slot 8.
	for (const int32 Value : {6, 11, 3})
	{
		ASSERT_EQ(Set.Add(KeyOf(Value)).AsInteger(), Model.Add(Value));
	}
	std::vector<int64> Order;
	for (const FChosenHashKey& Key : Set)
	{
		Order.push_back(Key.Value);
	}
	EXPECT_EQ(Order, Model.Order());
}

INSTANTIATE_TEST_SUITE_P(SharedHashes, MapSharedHashChurn,
						 testing::Values(0u, 1u, 7u, 0x80000000u, 0xFFFFFFFFu, 0x9E3779B9u, 0x61C88647u, 12345u),
						 [](const testing::TestParamInfo<uint32>& Info)
						 {
							 char Hex[16];
							 // Always eight digits, so the name takes 12 characters and its
							 // terminator and fits the 16.
							 std::snprintf(Hex, sizeof(Hex), "Hash%08X", unsigned(Info.param));
							 return std::string(Hex);
						 });

namespace
{
/** Every way a set lets go of its elements, each tried on a churned set of tracked elements. */
struct FReleaseCase
{
	const char* Name;
	// A plain function pointer, so the cases can be lambdas as long as they capture nothing. The
	// map may hold any contents afterwards, as the test compares with its count at that time.
	void (*Release)(TMap<int32, FTracked>& Map);
};

class MapElementLifetime : public testing::TestWithParam<FReleaseCase>
{
};
} // namespace

// Slots hold elements in raw storage, so each element built must be destroyed
// exactly once, whether it was replaced, removed, moved, copied or compacted.
TEST_P(MapElementLifetime, EveryElementBuiltIsDestroyedOnce)
{
	FTracked::Live = 0;
	{
		TMap<int32, FTracked> Map;
		for (int32 Key = 0; Key < 300; ++Key)
		{
			Map.Add(Key, "value");
		}
		for (int32 Key = 0; Key < 300; Key += 4)
		{
			Map.Remove(Key);
			// Key + 1 is not a multiple of 4 and is still present, so this replaces a value and
			// leaves the freed slot empty.
			Map.Add(Key + 1, "replaced");
		}
		for (auto It = Map.CreateIterator(); It; ++It)
		{
			if (It.Key() % 7 == 0)
			{
				It.RemoveCurrent();
			}
		}
		// 75 pairs went in the first loop and 32 in the second, so 193 of the 300 elements should
		// be alive. Checking before the release keeps an earlier miscount from being blamed on it.
		ASSERT_EQ(FTracked::Live, Map.Num());
		GetParam().Release(Map);
		// Maps local to the release case are gone by now, so only the elements of Map may be
		// alive.
		EXPECT_EQ(FTracked::Live, Map.Num()) << GetParam().Name;
	}
	EXPECT_EQ(FTracked::Live, 0) << GetParam().Name;
}

INSTANTIATE_TEST_SUITE_P(Releases, MapElementLifetime,
						 testing::Values(FReleaseCase{"Destruction", [](TMap<int32, FTracked>&) {}},
										 FReleaseCase{"Empty", [](TMap<int32, FTracked>& Map) { Map.Empty(); }},
										 FReleaseCase{"Reset", [](TMap<int32, FTracked>& Map) { Map.Reset(); }},
										 FReleaseCase{"CompactAndShrink",
													  [](TMap<int32, FTracked>& Map)
													  {
														  Map.Shrink();
														  Map.Compact();
													  }},
										 FReleaseCase{"KeySort", [](TMap<int32, FTracked>& Map)
													  { Map.KeySort([](int32 A, int32 B) { return A > B; }); }},
										 FReleaseCase{"CopyAssignOverIt",
													  [](TMap<int32, FTracked>& Map)
													  {
														  const TMap<int32, FTracked> Small = {{1, "one"}, {2, "two"}};
														  Map = Small;
													  }},
										 FReleaseCase{"MoveAssignOverIt",
													  [](TMap<int32, FTracked>& Map) {
														  // The pairs held before must be destroyed, while the
														  // one from the temporary takes their place.
														  Map = TMap<int32, FTracked>{{1, "one"}};
													  }},
										 FReleaseCase{"MoveOutAndBack",
													  [](TMap<int32, FTracked>& Map)
													  {
														  // Map is left without its elements and then receives
														  // copies; those in Taken are destroyed when the case
														  // returns.
														  TMap<int32, FTracked> Taken = MoveTemp(Map);
														  Map = Taken;
													  }}),
						 [](const testing::TestParamInfo<FReleaseCase>& Info) { return std::string(Info.param.Name); });

TEST(SetOperations, ACopyKeepsTheSlotsAndTheFreeListOrderOfItsSource)
{
	TSet<int32> Original;
	for (int32 Key = 0; Key < 100; ++Key)
	{
		Original.Add(Key);
	}
	for (const int32 Key : {10, 70, 40, 99})
	{
		Original.Remove(Key);
	}
	TSet<int32> Copy(Original);
	TSet<int32> Assigned;
	// Gives the target contents of its own, which the assignment has to drop along with their
	// slot.
	Assigned.Add(-1);
	Assigned = Original;
	// Slots 99, 40, 70 and 10 are reused in that order and the fifth key opens slot 100. A copy
	// that packed its elements or lost the free list would return other slots.
	for (const int32 Key : {500, 501, 502, 503, 504})
	{
		const int32 Slot = Original.Add(Key).AsInteger();
		EXPECT_EQ(Copy.Add(Key).AsInteger(), Slot) << Key;
		EXPECT_EQ(Assigned.Add(Key).AsInteger(), Slot) << Key;
	}
	EXPECT_EQ(Copy.Array(), Original.Array());
	EXPECT_EQ(Assigned.Array(), Original.Array());
	EXPECT_FALSE(Copy.Contains(70));
	EXPECT_TRUE(Assigned.Contains(71));
}

TEST(SetOperations, CompactingAChurnedSetNumbersElementsByOrderAndKeepsThemFindable)
{
	TSet<int32> Set;
	for (int32 Key = 0; Key < 5000; ++Key)
	{
		Set.Add(Key * 1024);
	}
	for (int32 Key = 0; Key < 5000; Key += 3)
	{
		// 1667 keys go and 3333 stay, with a hole at every third slot.
		Set.Remove(Key * 1024);
	}
	const TArray<int32> Before = Set.Array();
	Set.CompactStable();

	ASSERT_EQ(Set.Array(), Before);
	EXPECT_EQ(Set.GetMaxIndex(), Set.Num());
	for (int32 Position = 0; Position < Before.Num(); ++Position)
	{
		// Position is the slot the key must have now: 1024 moves from slot 1 to 0, 2048 from 2 to
		// 1 and 4096 from 4 to 2. The lookup fails if the index still leads to the old slot.
		ASSERT_EQ(Set.FindId(Before[Position]).AsInteger(), Position) << Before[Position];
	}
	EXPECT_FALSE(Set.Contains(0));
	// 7 is no multiple of 1024, so it is new, and with no holes left it goes after the last
	// element.
	EXPECT_EQ(Set.Add(7).AsInteger(), Before.Num());
}

// A key changed in place no longer leads to its index entry; removing its pair
// must still take out that entry and leave every other key findable.
TEST(MapIteration, RemovingAPairWhoseKeyWasChangedInPlaceLeavesTheOthersFindable)
{
	TMap<int32, int32> Map;
	for (int32 Key = 0; Key < 100; ++Key)
	{
		Map.Add(Key, Key);
	}
	for (auto It = Map.CreateIterator(); It; ++It)
	{
		if (It.Key() == 40)
		{
			// From here on hashing the stored key leads to the place of 1000, so the removal can't
			// rely on it to find the entry filed under 40.
			It->Key = 1000;
			It.RemoveCurrent();
		}
	}
	EXPECT_EQ(Map.Num(), 99);
	EXPECT_FALSE(Map.Contains(40));
	EXPECT_FALSE(Map.Contains(1000));
	for (int32 Key = 0; Key < 100; ++Key)
	{
		if (Key != 40)
		{
			const int32* const Value = Map.Find(Key);
			ASSERT_NE(Value, nullptr) << Key;
			EXPECT_EQ(*Value, Key);
		}
	}
	Map.Add(500, 5);
	TArray<int32> Keys;
	Map.GenerateKeyArray(Keys);
	// The new key took the freed slot 40. There is no other hole, so position and slot are the
	// same.
	EXPECT_EQ(Keys[40], 500);
}

namespace
{
/** How the keys of a crowded-index case hash: patterns that pile many keys into one stretch of the index. */
struct FHashPattern
{
	const char* Name;
	// Must give the same result for the same value each time, because the keys are built anew for
	// every lookup and removal.
	uint32 (*HashOf)(int32 Value);
};

class MapCrowdedIndex : public testing::TestWithParam<FHashPattern>
{
protected:
	FChosenHashKey KeyOf(int32 Value) const { return FChosenHashKey{Value, GetParam().HashOf(Value)}; }

	/** Every value below 500 is found exactly when the model holds it, at the slot the model gives it. */
	void ExpectFindsFollowTheModel(const TSet<FChosenHashKey>& Set, const FReferenceSlots& Model,
								   const char* Stage) const
	{
		// Compares count, lookups and order in turn. A failed assertion leaves this helper but not
		// the test, so later stages still run and Stage tells which one failed first.
		const std::vector<int64> Live = Model.Order();
		ASSERT_EQ(Set.Num(), int32(Live.size())) << Stage;
		// Reaches past the highest value the tests add, 409, so keys that were never added are
		// looked up too.
		for (int32 Value = 0; Value < 500; ++Value)
		{
			const bool bExpected = std::find(Live.begin(), Live.end(), Value) != Live.end();
			const FChosenHashKey* const Found = Set.Find(KeyOf(Value));
			ASSERT_EQ(Found != nullptr, bExpected) << Stage << ": value " << Value;
			if (Found != nullptr)
			{
				ASSERT_EQ(Found->Value, Value) << Stage;
			}
		}
		std::vector<int64> Order;
		for (const FChosenHashKey& Key : Set)
		{
			Order.push_back(Key.Value);
		}
		ASSERT_EQ(Order, Live) << Stage;
	}
};
} // namespace

// Keys that share a whole hash, or only its low or only its high bits, pile up
// in long probe runs: lookups, removals from the middle of a run,
// re-insertions into the freed room and every growth of the index must keep
// each key findable and the slots on the model.
TEST_P(MapCrowdedIndex, KeysStayFindableThroughGrowthRemovalAndReinsertion)
{
	TSet<FChosenHashKey> Set;
	FReferenceSlots Model;
	for (int32 Value = 0; Value < 300; ++Value)
	{
		ASSERT_EQ(Set.Add(KeyOf(Value)).AsInteger(), Model.Add(Value)) << "value " << Value;
	}
	ExpectFindsFollowTheModel(Set, Model, "after growing");

	// Frees one slot in three all through the runs, the last of them slot 297.
	for (int32 Value = 0; Value < 300; Value += 3)
	{
		EXPECT_EQ(Set.Remove(KeyOf(Value)), 1) << "value " << Value;
		Model.Remove(Value);
	}
	ExpectFindsFollowTheModel(Set, Model, "after removing every third");

	// Going down from 297 matches the order of reuse, so each value gets its old slot back. With
	// all holes filled, 300 then opens slot 300.
	for (int32 Value = 297; Value >= 0; Value -= 3)
	{
		ASSERT_EQ(Set.Add(KeyOf(Value)).AsInteger(), Model.Add(Value)) << "value " << Value;
	}
	for (int32 Value = 300; Value < 400; ++Value)
	{
		ASSERT_EQ(Set.Add(KeyOf(Value)).AsInteger(), Model.Add(Value)) << "value " << Value;
	}
	ExpectFindsFollowTheModel(Set, Model, "after reinserting and growing again");

	for (int32 Value = 100; Value < 200; ++Value)
	{
		Set.Remove(KeyOf(Value));
		Model.Remove(Value);
	}
	ExpectFindsFollowTheModel(Set, Model, "after removing a block");

	// Only the room changes here. The hundred free slots from the block above must survive in
	// number and order.
	Set.Reserve(3000);
	ExpectFindsFollowTheModel(Set, Model, "after reserving");

	// The values 100 to 199 are gone already, so their removal must change nothing. The last slot
	// freed is 399, which is where 400 goes below, followed by 401 in 398.
	for (int32 Value = 0; Value < 400; ++Value)
	{
		Set.Remove(KeyOf(Value));
		Model.Remove(Value);
	}
	ExpectFindsFollowTheModel(Set, Model, "after removing everything");
	for (int32 Value = 400; Value < 410; ++Value)
	{
		ASSERT_EQ(Set.Add(KeyOf(Value)).AsInteger(), Model.Add(Value)) << "value " << Value;
	}
	ExpectFindsFollowTheModel(Set, Model, "after refilling");
}

// Removing an element whose key was changed in place, from the middle of a
// crowded run, must leave every other key findable and later additions working.
TEST_P(MapCrowdedIndex, RemovingAKeyChangedInPlaceInsideARunLeavesTheOthersFindable)
{
	TSet<FChosenHashKey> Set;
	FReferenceSlots Model;
	for (int32 Value = 0; Value < 200; ++Value)
	{
		ASSERT_EQ(Set.Add(KeyOf(Value)).AsInteger(), Model.Add(Value));
	}
	for (auto It = Set.CreateIterator(); It; ++It)
	{
		// The key put in its place differs in both value and hash, so neither leads to the entry
		// made for 150.
		if (It->Value == 150)
		{
			*It = FChosenHashKey{1000, It->Hash + 1};
			It.RemoveCurrent();
		}
	}
	Model.Remove(150);
	ExpectFindsFollowTheModel(Set, Model, "after removing the changed key");
	EXPECT_FALSE(Set.Contains(FChosenHashKey{1000, GetParam().HashOf(150) + 1}));
	// 150 is the only free slot, so the key returns to the place it had.
	ASSERT_EQ(Set.Add(KeyOf(150)).AsInteger(), Model.Add(150));
	ExpectFindsFollowTheModel(Set, Model, "after adding the key back");
}

// The patterns differ in which bits repeat: EqualLowBits turns 1 and 2 into 0x00015A5A and
// 0x00025A5A, EqualHighBits into 0xABCD0001 and 0xABCD0002.
INSTANTIATE_TEST_SUITE_P(
	Patterns, MapCrowdedIndex,
	testing::Values(FHashPattern{"OneHashForAll", [](int32) { return 7u; }},
					FHashPattern{"HashZeroForAll", [](int32) { return 0u; }},
					FHashPattern{"ThreeHashes", [](int32 Value) { return uint32(Value % 3) * 0x01000193u; }},
					FHashPattern{"EqualLowBits", [](int32 Value) { return (uint32(Value) << 16) | 0x5A5Au; }},
					FHashPattern{"EqualHighBits", [](int32 Value) { return 0xABCD0000u | uint32(Value); }},
					FHashPattern{"MultiplesOf4096", [](int32 Value) { return uint32(Value) * 4096u; }},
					// Hundreds of distinct hashes in no pattern: many pairs near each other
					// share a byte of their mix without sharing the hash.
					FHashPattern{"Scattered", ScatteredHashOf}),
	[](const testing::TestParamInfo<FHashPattern>& Info) { return std::string(Info.param.Name); });

// Many pairs under one key make one long run in the index: every one is
// counted and found in slot order, and removing some by value keeps the rest.
TEST(MultiMap, ManyPairsUnderOneKeyAreAllFoundInSlotOrder)
{
	TMultiMap<int32, int32> Multi;
	for (int32 Value = 0; Value < 100; ++Value)
	{
		// The 25 multiples of 4 go under key 5, and so does the value 5 itself. With the extra
		// pair added after the loop that makes 27.
		Multi.Add(Value % 4 == 0 ? 5 : Value, Value);
	}
	Multi.Add(5, 8);
	EXPECT_EQ(Multi.Num(5), 27);
	// Takes out 0, 8, 16 and so on up to 96. The value 8 was stored twice under this key, so its
	// removal reports 2.
	for (int32 Value = 0; Value < 100; Value += 8)
	{
		EXPECT_EQ(Multi.Remove(5, Value), Value == 8 ? 2 : 1) << "value " << Value;
	}
	TArray<int32> Found;
	Multi.MultiFind(5, Found);
	// What is left in slot order is 4, 5 and then 12, 20 up to 92, 13 values together.
	TArray<int32> Expected = {4, 5};
	for (int32 Value = 12; Value < 100; Value += 8)
	{
		Expected.Add(Value);
	}
	EXPECT_EQ(Found, Expected);
	for (int32 Value = 1; Value < 100; ++Value)
	{
		// Key 5 is left out because its first pair no longer holds the value 5.
		if (Value % 4 != 0 && Value != 5)
		{
			ASSERT_EQ(Multi.FindRef(Value), Value) << Value;
		}
	}
	EXPECT_EQ(Multi.Remove(5), 13);
	EXPECT_EQ(Multi.Num(5), 0);
}

// The index entry of a pair whose key was changed in place must go with the
// pair: the key added back into the freed slot is then counted and found once.
TEST(MultiMap, AKeyAddedBackAfterAPairChangedInPlaceWasRemovedIsFoundOnce)
{
	TMultiMap<int32, int32> Multi;
	for (int32 Key = 0; Key < 50; ++Key)
	{
		Multi.Add(Key, Key);
	}
	for (auto It = Multi.CreateIterator(); It; ++It)
	{
		if (It.Key() == 20)
		{
			It->Key = 1000;
			It.RemoveCurrent();
		}
	}
	// The pair goes into the freed slot 20. An old entry still leading to that slot would make the
	// same pair count twice.
	Multi.Add(20, 7);
	EXPECT_EQ(Multi.Num(20), 1);
	TArray<int32> Found;
	Multi.MultiFind(20, Found);
	EXPECT_EQ(Found, TArray<int32>{7});
	EXPECT_EQ(Multi.Remove(20), 1);
	EXPECT_EQ(Multi.Num(20), 0);
	// 50 pairs, less the changed one, plus the one added back, less that one again.
	EXPECT_EQ(Multi.Num(), 49);
}

namespace
{
class SetTinyTable : public testing::TestWithParam<int32>
{
};
} // namespace

// Sets of a few keys have fewer index positions than a probe tests at once,
// and their runs wrap past the end of the index: every key must be found
// exactly while the set holds it, through removals, re-additions, Empty with
// room kept, Reset and growth, with the slots on the model throughout.
TEST_P(SetTinyTable, KeysAreFoundExactlyWhileHeld)
{
	const int32 Count = GetParam();
	// Every other key shares one hash, so one run crowds the small index.
	const auto KeyOf = [](int32 Value) {
		// Depends on the value alone, so the same key can be rebuilt for each lookup.
		return FChosenHashKey{Value, Value % 2 == 0 ? 0xFFFFFFFFu : ScatteredHashOf(Value)};
	};
	TSet<FChosenHashKey> Set;
	FReferenceSlots Model;
	const auto ExpectHeld = [&](const char* Stage)
	{
		const std::vector<int64> Live = Model.Order();
		ASSERT_EQ(Set.Num(), int32(Live.size())) << Stage;
		// The highest value added is below 3 * Count, so at least two of those looked up were
		// never in the set.
		for (int32 Value = 0; Value < 3 * Count + 2; ++Value)
		{
			const bool bExpected = std::find(Live.begin(), Live.end(), Value) != Live.end();
			ASSERT_EQ(Set.Contains(KeyOf(Value)), bExpected) << Stage << ": value " << Value;
		}
		std::vector<int64> Order;
		for (const FChosenHashKey& Key : Set)
		{
			Order.push_back(Key.Value);
		}
		ASSERT_EQ(Order, Live) << Stage;
	};
	// Adds First up to but not including End, and requires the same slot from set and model each
	// time.
	const auto AddRange = [&](int32 First, int32 End)
	{
		for (int32 Value = First; Value < End; ++Value)
		{
			ASSERT_EQ(Set.Add(KeyOf(Value)).AsInteger(), Model.Add(Value)) << "value " << Value;
		}
	};

	AddRange(0, Count);
	ExpectHeld("after adding");
	for (int32 Value = 0; Value < Count; Value += 2)
	{
		EXPECT_EQ(Set.Remove(KeyOf(Value)), 1) << "value " << Value;
		Model.Remove(Value);
	}
	ExpectHeld("after removing every other");
	AddRange(Count, Count + 2);
	// Starts from the highest even value below Count, 4 for both 5 and 6. With 5 keys the slots 0,
	// 2 and 4 were freed; 5 and 6 took slots 4 and 2, so 4 goes to slot 0, and 2 and 0 open slots
	// 5 and 6.
	for (int32 Value = (Count - 1) / 2 * 2; Value >= 0; Value -= 2)
	{
		ASSERT_EQ(Set.Add(KeyOf(Value)).AsInteger(), Model.Add(Value)) << "value " << Value;
	}
	ExpectHeld("after adding back");

	Set.Empty(4 * Count);
	// Emptying forgets the free slots as well, so the model starts afresh and the next key is
	// expected in slot 0.
	Model = FReferenceSlots();
	ExpectHeld("after emptying with room kept");
	AddRange(Count, 3 * Count);
	ExpectHeld("after refilling past the room kept");

	Set.Reset();
	Model = FReferenceSlots();
	ExpectHeld("after resetting");
	AddRange(0, Count);
	ExpectHeld("after refilling");
}

// The end of the range is excluded, so the sizes run from 1 to 20.
INSTANTIATE_TEST_SUITE_P(Sizes, SetTinyTable, testing::Range(1, 21),
						 [](const testing::TestParamInfo<int32>& Info)
						 { return std::to_string(Info.param) + (Info.param == 1 ? "Key" : "Keys"); });
