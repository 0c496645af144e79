#include <gtest/gtest.h>

#include "CoreUObjectTestTypes.h"
#include "Delegates/Delegate.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <algorithm>
#include <atomic>
#include <ostream>
#include <string>
#include <thread>

namespace
{
class FGarbageCollectionTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Holder = NewObject<UTestObject>();
		Holder->AddToRoot();
	}
	void TearDown() override
	{
		Holder->RemoveFromRoot();
		CollectGarbage();
	}

	UTestObject* Holder = nullptr;
};
} // namespace

TEST_F(FGarbageCollectionTest, UnreferencedObjectsAreDestroyedWithTheirDestructor)
{
	const int32 DestroyedBefore = UTestTracked::Destroyed;
	UTestTracked* const Loose = NewObject<UTestTracked>();
	const TWeakObjectPtr<UTestTracked> Weak(Loose);
	EXPECT_TRUE(Weak.IsValid());
	CollectGarbage();
	EXPECT_EQ(UTestTracked::Destroyed, DestroyedBefore + 1);
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_EQ(Weak.Get(), nullptr);
	EXPECT_TRUE(Weak.IsStale());
	// Class default objects are roots.
	EXPECT_NE(UTestTracked::StaticClass()->ClassDefaultObject, nullptr);
}

TEST_F(FGarbageCollectionTest, ReferencesInEveryContainerKeepObjectsAlive)
{
	auto Make = [] { return NewObject<UTestTracked>(); };
	UTestTracked* const ViaPointer = Make();
	UTestTracked* const ViaArray = Make();
	UTestTracked* const ViaMapValue = Make();
	UTestTracked* const ViaSet = Make();
	UTestTracked* const ViaStruct = Make();
	UTestTracked* const ViaStructArray = Make();
	UTestTracked* const ViaChain = Make();
	UTestTracked* const Unreferenced = Make();
	Holder->Other = ViaPointer;
	Holder->Refs.Add(ViaArray);
	Holder->RefMap.Add(TEXT("Key"), ViaMapValue);
	Holder->RefSet.Add(ViaSet);
	Holder->Holder.Ref = ViaStruct;
	Holder->Holder.More.Add(ViaStructArray);
	ViaPointer->Ref = ViaChain;
	Holder->Weak = Unreferenced;

	TArray<TWeakObjectPtr<UTestTracked>> Alive = {ViaPointer, ViaArray,		  ViaMapValue, ViaSet,
												  ViaStruct,  ViaStructArray, ViaChain};
	const TWeakObjectPtr<UTestTracked> Gone(Unreferenced);
	CollectGarbage();
	for (const TWeakObjectPtr<UTestTracked>& Weak : Alive)
	{
		EXPECT_TRUE(Weak.IsValid());
	}
	EXPECT_FALSE(Gone.IsValid());
	EXPECT_FALSE(Holder->Weak.IsValid());
}

// An object whose array reaches more objects than any collection has held
// before makes the walk's list grow while the object's turn still has its map
// and set values to follow; the slots the collection frees are the ones the
// next objects take, and the live count follows both.
TEST_F(FGarbageCollectionTest, AWalkGrowingItsListMidTurnStillFollowsTheRestAndFreedSlotsAreReused)
{
	constexpr int32 NumLinked = 40000;
	for (int32 Index = 0; Index < NumLinked; ++Index)
	{
		Holder->Refs.Add(NewObject<UTestTracked>());
	}
	UTestTracked* const ViaMapValue = NewObject<UTestTracked>();
	UTestTracked* const ViaSet = NewObject<UTestTracked>();
	Holder->RefMap.Add(TEXT("Key"), ViaMapValue);
	Holder->RefSet.Add(ViaSet);
	const TWeakObjectPtr<UTestTracked> WeakMapValue(ViaMapValue);
	const TWeakObjectPtr<UTestTracked> WeakSet(ViaSet);
	const TWeakObjectPtr<UObject> WeakLast(Holder->Refs.Last());
	CollectGarbage();
	EXPECT_TRUE(WeakMapValue.IsValid());
	EXPECT_TRUE(WeakSet.IsValid());
	EXPECT_TRUE(WeakLast.IsValid());

	TArray<int32> FreedSlots;
	for (int32 Index = 0; Index < NumLinked; Index += 2)
	{
		FreedSlots.Add(Holder->Refs[Index]->GetUniqueID());
	}
	TArray<UObject*> Kept;
	for (int32 Index = 1; Index < NumLinked; Index += 2)
	{
		Kept.Add(Holder->Refs[Index]);
	}
	Holder->Refs = Kept;
	const int32 LiveBefore = GetNumLiveObjects();
	CollectGarbage();
	EXPECT_EQ(GetNumLiveObjects(), LiveBefore - FreedSlots.Num());
	TArray<int32> TakenSlots;
	for (int32 Index = 0; Index < FreedSlots.Num(); ++Index)
	{
		UTestTracked* const Made = NewObject<UTestTracked>();
		Holder->Refs.Add(Made);
		TakenSlots.Add(Made->GetUniqueID());
	}
	EXPECT_EQ(GetNumLiveObjects(), LiveBefore);
	FreedSlots.Sort();
	TakenSlots.Sort();
	EXPECT_EQ(TakenSlots, FreedSlots);
	EXPECT_TRUE(WeakMapValue.IsValid());
	EXPECT_TRUE(WeakLast.IsValid());
}

TEST_F(FGarbageCollectionTest, PendingKillTargetsAreClearedFromProperties)
{
	UTestTracked* const Doomed = NewObject<UTestTracked>();
	Holder->Other = Doomed;
	Holder->Refs.Add(Doomed);
	Holder->RefMap.Add(TEXT("Key"), Doomed);
	Holder->RefSet.Add(Doomed);
	Holder->Holder.Ref = Doomed;
	const TWeakObjectPtr<UTestTracked> Weak(Doomed);
	Doomed->MarkPendingKill();
	EXPECT_TRUE(Doomed->IsPendingKill());
	EXPECT_FALSE(IsValid(Doomed));
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_NE(Weak.Get(true), nullptr);

	CollectGarbage();
	EXPECT_EQ(Holder->Other, nullptr);
	ASSERT_EQ(Holder->Refs.Num(), 1);
	EXPECT_EQ(Holder->Refs[0], nullptr);
	EXPECT_EQ(Holder->RefMap.FindRef(TEXT("Key")), nullptr);
	EXPECT_EQ(Holder->RefSet.Num(), 0);
	EXPECT_EQ(Holder->Holder.Ref, nullptr);
	EXPECT_EQ(Weak.Get(true), nullptr);
}

TEST_F(FGarbageCollectionTest, EveryElementOfFixedAndLongArraysIsFollowed)
{
	UTestTracked* const Owner = NewObject<UTestTracked>();
	UTestTracked* const Doomed = NewObject<UTestTracked>();
	Holder->Other = Owner;
	Owner->Pair[0] = Doomed;
	Owner->Pair[1] = NewObject<UTestTracked>();
	// Longer than the collector looks ahead, with the pending-kill target past its first look.
	constexpr int32 Num = 20;
	constexpr int32 DoomedAt = 13;
	TArray<TWeakObjectPtr<UTestTracked>> Alive = {Owner, Cast<UTestTracked>(Owner->Pair[1])};
	for (int32 Index = 0; Index < Num; ++Index)
	{
		UTestTracked* const Element = Index == DoomedAt ? Doomed : NewObject<UTestTracked>();
		Holder->Refs.Add(Element);
		if (Element != Doomed)
		{
			Alive.Add(Element);
		}
	}
	Doomed->MarkPendingKill();
	CollectGarbage();
	for (const TWeakObjectPtr<UTestTracked>& Weak : Alive)
	{
		EXPECT_TRUE(Weak.IsValid());
	}
	EXPECT_EQ(Owner->Pair[0], nullptr);
	ASSERT_EQ(Holder->Refs.Num(), Num);
	for (int32 Index = 0; Index < Num; ++Index)
	{
		EXPECT_EQ(Holder->Refs[Index] == nullptr, Index == DoomedAt) << Index;
	}
}

TEST_F(FGarbageCollectionTest, ConditionalBeginDestroyFreesAtTheNextCollection)
{
	const int32 DestroyedBefore = UTestTracked::Destroyed;
	UTestTracked* const Object = NewObject<UTestTracked>();
	Holder->Other = Object;
	EXPECT_TRUE(Object->ConditionalBeginDestroy());
	EXPECT_FALSE(Object->ConditionalBeginDestroy());
	EXPECT_TRUE(Object->HasBegunDestroy());
	CollectGarbage();
	EXPECT_EQ(UTestTracked::Destroyed, DestroyedBefore + 1);
	EXPECT_EQ(Holder->Other, nullptr);
}

TEST_F(FGarbageCollectionTest, RootedObjectsSurvive)
{
	UTestTracked* const Rooted = NewObject<UTestTracked>();
	Rooted->AddToRoot();
	const TWeakObjectPtr<UTestTracked> Weak(Rooted);
	CollectGarbage();
	EXPECT_TRUE(Weak.IsValid());
	Rooted->RemoveFromRoot();
	CollectGarbage();
	EXPECT_FALSE(Weak.IsValid());
}

// A slot keeps no trace of the root it held: its next object lives or dies
// by its own flags, rooted or not.
TEST_F(FGarbageCollectionTest, ObjectsInTheSlotOfACollectedRootFollowTheirOwnRootFlag)
{
	for (const bool bRootTheNext : {false, true})
	{
		SCOPED_TRACE(bRootTheNext ? "rooted" : "not rooted");
		UTestTracked* const First = NewObject<UTestTracked>();
		First->AddToRoot();
		CollectGarbage();
		const int32 Slot = First->GetUniqueID();
		First->RemoveFromRoot();
		CollectGarbage();
		UTestTracked* const Next = NewObject<UTestTracked>();
		ASSERT_EQ(Next->GetUniqueID(), Slot);
		if (bRootTheNext)
		{
			Next->AddToRoot();
		}
		const TWeakObjectPtr<UTestTracked> Weak(Next);
		CollectGarbage();
		EXPECT_EQ(Weak.IsValid(), bRootTheNext);
		if (bRootTheNext)
		{
			Next->RemoveFromRoot();
		}
	}
}

TEST_F(FGarbageCollectionTest, ScriptClassesAreCollectedWhenUnreferenced)
{
	UClass* const Script = DeclareScriptClass(TEXT("BP_Collectable_C"), UTestTracked::StaticClass());
	ASSERT_NE(Script, nullptr);
	UObject* const Instance = NewObject<UObject>(GetTransientPackage(), Script);
	Holder->Other = Instance;
	const TWeakObjectPtr<UClass> WeakClass(Script);
	CollectGarbage();
	EXPECT_TRUE(WeakClass.IsValid());
	Holder->Other = nullptr;
	CollectGarbage();
	EXPECT_FALSE(WeakClass.IsValid());
	TArray<UClass*> Classes;
	GetAllClasses(Classes);
	EXPECT_FALSE(Classes.Contains(Script));
}

TEST_F(FGarbageCollectionTest, WeakReadsFromAnotherThreadAreSafe)
{
	UTestTracked* const Object = NewObject<UTestTracked>();
	const TWeakObjectPtr<UTestTracked> Weak(Object);
	std::atomic<bool> bStop{false};
	std::atomic<int32> SawNull{0};
	std::thread Reader(
		[&]
		{
			while (!bStop.load())
			{
				if (!Weak.IsValid())
				{
					SawNull.store(1);
				}
			}
		});
	Object->MarkPendingKill();
	CollectGarbage();
	while (SawNull.load() == 0)
	{
		std::this_thread::yield();
	}
	bStop.store(true);
	Reader.join();
	EXPECT_FALSE(Weak.IsValid());
}

TEST_F(FGarbageCollectionTest, NativeDelegatesHoldObjectsWeakly)
{
	DECLARE_DELEGATE_RetVal_OneParam(int32, FQuery, int32);
	UTestObject* const Target = NewObject<UTestObject>();
	FQuery Query;
	Query.BindUObject(Target, &UTestObject::Double);
	EXPECT_TRUE(Query.IsBound());
	EXPECT_EQ(Query.Execute(4), 8);
	Target->MarkPendingKill();
	EXPECT_FALSE(Query.IsBound());
	CollectGarbage();
	EXPECT_FALSE(Query.IsBound());
}

// Object bindings check the object's slot and serial number in place: one
// killed by an earlier handler is skipped in the same broadcast, and once it
// is collected the next object to take its slot is never called in its stead.
TEST_F(FGarbageCollectionTest, NativeMulticastSkipsAnObjectKilledMidBroadcastAndNeverCallsItsSlotsNextObject)
{
	DECLARE_MULTICAST_DELEGATE_OneParam(FNativeIntEvent, int32);
	UTestObject* const Victim = NewObject<UTestObject>();
	const int32 VictimSlot = Victim->GetUniqueID();
	FNativeIntEvent Event;
	Event.AddUObject(Victim, &UTestObject::OnValue);
	int32 WeakLambdaCalls = 0;
	Event.AddWeakLambda(Victim, [&WeakLambdaCalls](int32) { ++WeakLambdaCalls; });
	// Added last, so it runs first.
	UTestObject* ToKill = Victim;
	Event.AddLambda(
		[&ToKill](int32)
		{
			if (ToKill != nullptr)
			{
				ToKill->MarkPendingKill();
				ToKill = nullptr;
			}
		});
	Event.Broadcast(1);
	EXPECT_TRUE(Victim->Received.IsEmpty());
	EXPECT_EQ(WeakLambdaCalls, 0);

	CollectGarbage();
	UTestObject* const Successor = NewObject<UTestObject>();
	ASSERT_EQ(Successor->GetUniqueID(), VictimSlot) << "the freed slot is reused";
	Event.Broadcast(2);
	EXPECT_TRUE(Successor->Received.IsEmpty());
	EXPECT_EQ(WeakLambdaCalls, 0);
	TDelegate<void(int32)> Single = TDelegate<void(int32)>::CreateUObject(Successor, &UTestObject::OnValue);
	EXPECT_TRUE(Single.ExecuteIfBound(3));
	EXPECT_EQ(Successor->Received, (TArray<int32>{3}));
}

// A pending-kill set element or map key leaves its container at collection;
// its slot is free and the next element added takes it.
TEST_F(FGarbageCollectionTest, PendingKillSetElementsAndMapKeysFreeTheirSlots)
{
	UTestTracked* const First = NewObject<UTestTracked>();
	UTestTracked* const Doomed = NewObject<UTestTracked>();
	UTestTracked* const Last = NewObject<UTestTracked>();
	for (UObject* const Object :
		 {static_cast<UObject*>(First), static_cast<UObject*>(Doomed), static_cast<UObject*>(Last)})
	{
		Holder->RefSet.Add(Object);
	}
	Doomed->MarkPendingKill();
	CollectGarbage();
	ASSERT_EQ(Holder->RefSet.Num(), 2);
	UTestTracked* const Added = NewObject<UTestTracked>();
	EXPECT_EQ(Holder->RefSet.Add(Added).AsInteger(), 1) << "the freed slot is reused";
	TArray<UObject*> Order;
	for (UObject* const Object : Holder->RefSet)
	{
		Order.Add(Object);
	}
	EXPECT_EQ(Order, (TArray<UObject*>{First, Added, Last}));
}

// Many objects share one short name (every owner's sub-object does): collecting
// some of them keeps lookups of the others, by outer and by short name, right.
TEST_F(FGarbageCollectionTest, NamesakesStayFindableWhileOthersAreCollected)
{
	TArray<UTestOwner*> Owners;
	for (int32 Index = 0; Index < 200; ++Index)
	{
		UTestOwner* const Owner = NewObject<UTestOwner>();
		Owners.Add(Owner);
		if (Index % 3 == 0)
		{
			Holder->Refs.Add(Owner);
		}
	}
	CollectGarbage();
	for (int32 Index = 0; Index < Owners.Num(); ++Index)
	{
		if (Index % 3 != 0)
		{
			continue;
		}
		UObject* const Component = StaticFindObjectFast(nullptr, Owners[Index], TEXT("Component"));
		ASSERT_NE(Component, nullptr) << Index;
		EXPECT_EQ(Component, Owners[Index]->Component);
	}
	// The short-name search sees only live namesakes: a survivor's or a default object's.
	const auto FoundOwnerIsLive = [this]()
	{
		UObject* const Found = StaticFindObject(UTestComponent::StaticClass(), ANY_PACKAGE, TEXT("Component"));
		return Found != nullptr &&
			   (Holder->Refs.Contains(Found->GetOuter()) || Found->GetOuter()->HasAnyFlags(RF_ClassDefaultObject));
	};
	EXPECT_TRUE(FoundOwnerIsLive());
	Holder->Refs.Reset();
	CollectGarbage();
	EXPECT_TRUE(FoundOwnerIsLive());
}

// Whatever mix of neighbours in the name table a collection takes out
// (a few, half, nearly all), every survivor is still found under its name, no
// collected name is, and the freed names can be made again.
TEST_F(FGarbageCollectionTest, CollectionKeepsEverySurvivorFindableAndFreesTheCollectedNames)
{
	struct FKeepCase
	{
		const char* Label;
		bool (*Keeps)(int32 Index);
	};
	const FKeepCase Cases[] = {
		{"every other", [](int32 Index) { return Index % 2 == 0; }},
		{"one in seven", [](int32 Index) { return Index % 7 == 3; }},
		{"first half", [](int32 Index) { return Index < 1500; }},
		{"scattered", [](int32 Index) { return (uint32(Index) * 2654435761u) >> 30 == 1; }},
		{"only the last", [](int32 Index) { return Index == 2999; }},
		{"all but one in a hundred", [](int32 Index) { return Index % 100 != 0; }},
	};
	constexpr int32 Num = 3000;
	for (const FKeepCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		UTestObject* const Outer = NewObject<UTestObject>();
		Holder->Refs.Add(Outer);
		const auto NameOf = [](int32 Index) { return FName(TEXT("Item"), NAME_EXTERNAL_TO_INTERNAL(Index)); };
		TArray<UObject*> Made;
		for (int32 Index = 0; Index < Num; ++Index)
		{
			Made.Add(NewObject<UTestObject>(Outer, NameOf(Index)));
			if (Case.Keeps(Index))
			{
				Holder->Refs.Add(Made.Last());
			}
		}
		CollectGarbage();
		for (int32 Index = 0; Index < Num; ++Index)
		{
			UObject* const Found = StaticFindObjectFast(nullptr, Outer, NameOf(Index));
			ASSERT_EQ(Found, Case.Keeps(Index) ? Made[Index] : nullptr) << Index;
		}
		for (int32 Index = 0; Index < Num; ++Index)
		{
			if (!Case.Keeps(Index))
			{
				UObject* const Again = NewObject<UTestObject>(Outer, NameOf(Index));
				Holder->Refs.Add(Again);
				ASSERT_EQ(StaticFindObjectFast(nullptr, Outer, NameOf(Index)), Again) << Index;
			}
		}
		const FName Unique = MakeUniqueObjectName(Outer, UTestObject::StaticClass(), TEXT("Item"));
		EXPECT_EQ(StaticFindObjectFast(nullptr, Outer, Unique), nullptr);
		Holder->Refs.Reset();
		CollectGarbage();
	}
}

// A burst of objects grows the name registry far past what is left once it
// is collected; the collections after it shrink the registry, and a second,
// larger burst grows it again. Throughout, every live object is found by its
// outer and name and by its short name, no collected one is, a rename moves
// an object's name, and made names go on with the class's count.
TEST_F(FGarbageCollectionTest, RegistryShrunkAfterABurstAndGrownAgainFindsEveryObject)
{
	UTestObject* const Outers[] = {NewObject<UTestObject>(), NewObject<UTestObject>()};
	Holder->Refs.Append({Outers[0], Outers[1]});
	struct FMade
	{
		UObject* Outer;
		FName Name;
		UObject* Object;
	};
	// Made names under alternating outers, with every KeepEvery-th one kept by the holder.
	const auto Burst = [&Outers, this](int32 Num, int32 KeepEvery, TArray<FMade>& OutKept, TArray<FMade>& OutGone)
	{
		for (int32 Index = 0; Index < Num; ++Index)
		{
			UObject* const Outer = Outers[Index % 2];
			UTestComponent* const Object = NewObject<UTestComponent>(Outer);
			const bool bKept = Index % KeepEvery == 0;
			if (bKept)
			{
				Holder->Refs.Add(Object);
			}
			(bKept ? OutKept : OutGone).Add(FMade{Outer, Object->GetFName(), Object});
		}
	};
	const auto ExpectFound = [](const TArray<FMade>& Made, const char* What)
	{
		for (const FMade& Each : Made)
		{
			ASSERT_EQ(StaticFindObjectFast(nullptr, Each.Outer, Each.Name), Each.Object) << What;
		}
	};
	TArray<FMade> Kept;
	TArray<FMade> Gone;
	Burst(30000, 100, Kept, Gone);
	CollectGarbage();
	CollectGarbage();
	ExpectFound(Kept, "survivors after the shrink");
	for (const FMade& Each : Gone)
	{
		ASSERT_EQ(StaticFindObjectFast(nullptr, Each.Outer, Each.Name), nullptr);
	}
	for (const FMade& Each : Kept)
	{
		ASSERT_EQ(FindObject<UTestComponent>(Each.Outer, *Each.Name.ToString()), Each.Object);
		ASSERT_EQ(StaticFindObject(UTestComponent::StaticClass(), ANY_PACKAGE, *Each.Name.ToString()), Each.Object);
	}
	// A rename into the shrunk registry leaves the old name and takes the new one.
	FMade& Moved = Kept[1];
	const FName NewName(TEXT("RenamedAfterShrink"));
	ASSERT_TRUE(Moved.Object->Rename(*NewName.ToString(), Outers[1]));
	EXPECT_EQ(StaticFindObjectFast(nullptr, Moved.Outer, Moved.Name), nullptr);
	Moved.Outer = Outers[1];
	Moved.Name = NewName;
	ExpectFound(Kept, "survivors after a rename");
	const FName LastOfBurst = Gone.Last().Name;
	UTestComponent* const Next = NewObject<UTestComponent>(Outers[0]);
	Holder->Refs.Add(Next);
	EXPECT_EQ(Next->GetFName(), FName(LastOfBurst, LastOfBurst.GetNumber() + 1));

	TArray<FMade> Second;
	Burst(60000, 1, Second, Gone);
	ExpectFound(Kept, "first survivors after growing again");
	ExpectFound(Second, "the second burst");
	EXPECT_EQ(StaticFindObjectFast(nullptr, Outers[0], Next->GetFName()), Next);
}

// After a peak of objects collapses, weak pointers to survivors stay valid,
// those to the collected ones stay null even when new objects take their slots.
TEST_F(FGarbageCollectionTest, WeakPointersHoldAfterACollectionShrinksTheObjectArray)
{
	// The class default object is made on first use; it must not count as a survivor.
	GetDefault<UTestTracked>();
	const int32 LiveBefore = GetNumLiveObjects();
	TArray<TWeakObjectPtr<UTestTracked>> Survivors;
	TArray<TWeakObjectPtr<UTestTracked>> Collected;
	for (int32 Index = 0; Index < 3000; ++Index)
	{
		UTestTracked* const Object = NewObject<UTestTracked>();
		if (Index % 100 == 99)
		{
			Holder->Refs.Add(Object);
			Survivors.Add(Object);
		}
		else
		{
			Collected.Add(Object);
		}
	}
	CollectGarbage();
	EXPECT_EQ(GetNumLiveObjects(), LiveBefore + Survivors.Num());
	for (int32 Index = 0; Index < 3000; ++Index)
	{
		NewObject<UTestTracked>();
	}
	for (const TWeakObjectPtr<UTestTracked>& Weak : Survivors)
	{
		ASSERT_TRUE(Weak.IsValid());
		EXPECT_TRUE(Holder->Refs.Contains(Weak.Get()));
	}
	for (const TWeakObjectPtr<UTestTracked>& Weak : Collected)
	{
		ASSERT_FALSE(Weak.IsValid());
		EXPECT_EQ(Weak.Get(true), nullptr);
	}
	CollectGarbage();
	EXPECT_EQ(GetNumLiveObjects(), LiveBefore + Survivors.Num());
}

// A collection destroys in slot order; while the doomed begin destruction,
// weak pointers to any of them already resolve to nothing and they count as
// unreachable, while weak pointers to survivors still resolve; afterwards new
// objects in the freed slots are never mistaken for the collected ones.
TEST_F(FGarbageCollectionTest, WeakPointersResolveAsTheCollectionDecidesFromTheFirstDestruction)
{
	UTestDestroyWatcher::Seen.Reset();
	TArray<UTestDestroyWatcher*> Watchers;
	for (int32 Index = 0; Index < 300; ++Index)
	{
		Watchers.Add(NewObject<UTestDestroyWatcher>());
	}
	TSet<const UObject*> Survivors;
	for (int32 Index = 0; Index < Watchers.Num(); ++Index)
	{
		Watchers[Index]->Watched = Watchers[(Index * 37 + 11) % Watchers.Num()];
		if (Index % 3 == 0)
		{
			Holder->Refs.Add(Watchers[Index]);
			Survivors.Add(Watchers[Index]);
		}
	}
	TArray<TWeakObjectPtr<UTestDestroyWatcher>> Weak;
	TMap<int32, const UObject*> ExpectedWatched;
	for (UTestDestroyWatcher* Watcher : Watchers)
	{
		Weak.Add(Watcher);
		if (!Survivors.Contains(Watcher))
		{
			const UObject* const Target = Watcher->Watched.Get();
			ExpectedWatched.Add(Watcher->GetUniqueID(), Survivors.Contains(Target) ? Target : nullptr);
		}
	}
	CollectGarbage();
	ASSERT_EQ(UTestDestroyWatcher::Seen.Num(), Watchers.Num() - Survivors.Num());
	for (int32 Index = 0; Index < UTestDestroyWatcher::Seen.Num(); ++Index)
	{
		const UTestDestroyWatcher::FSeen& Seen = UTestDestroyWatcher::Seen[Index];
		if (Index > 0)
		{
			EXPECT_LT(UTestDestroyWatcher::Seen[Index - 1].Slot, Seen.Slot);
		}
		EXPECT_TRUE(Seen.bSelfUnreachable);
		ASSERT_TRUE(ExpectedWatched.Contains(Seen.Slot));
		EXPECT_EQ(Seen.Watched, ExpectedWatched[Seen.Slot]);
	}
	for (int32 Index = 0; Index < 400; ++Index)
	{
		NewObject<UTestDestroyWatcher>();
	}
	for (int32 Index = 0; Index < Weak.Num(); ++Index)
	{
		EXPECT_EQ(Weak[Index].Get(), Survivors.Contains(Watchers[Index]) ? Watchers[Index] : nullptr) << Index;
	}
	UTestDestroyWatcher::Seen.Reset();
}

// However many objects a collection dooms (few, or enough that their names
// leave the registry in one pass), every destroy hook still finds each of
// them by its name.
TEST_F(FGarbageCollectionTest, DestroyHooksFindEveryDoomedObjectByName)
{
	for (const int32 Num : {3, 20000})
	{
		UTestDestroyWatcher::Seen.Reset();
		for (int32 Index = 0; Index < Num; ++Index)
		{
			NewObject<UTestDestroyWatcher>(Holder);
		}
		CollectGarbage();
		ASSERT_EQ(UTestDestroyWatcher::Seen.Num(), Num);
		int32 Found = 0;
		for (const UTestDestroyWatcher::FSeen& Seen : UTestDestroyWatcher::Seen)
		{
			Found += Seen.bFoundByName ? 1 : 0;
		}
		EXPECT_EQ(Found, Num);
	}
	UTestDestroyWatcher::Seen.Reset();
}

namespace
{
// The doomed objects of a collection in slot order: P keeps UObject's destroy
// hooks, B overrides BeginDestroy, F overrides FinishDestroy.
struct FDestroyHookCase
{
	const char* Name;
	const char* Doomed;
};

const FDestroyHookCase DestroyHookCases[] = {
	{"PlainBeforeBeginHook", "PPPBPP"},
	{"PlainBeforeFinishHook", "PPPFPP"},
	{"FinishHookBeforeBeginHook", "PPFPPBP"},
	{"BeginHookBeforeFinishHook", "PBPPFP"},
	{"HooksFirst", "BFPPP"},
	{"HooksOnly", "FBFB"},
};

void PrintTo(const FDestroyHookCase& Case, std::ostream* Out)
{
	*Out << Case.Name << " (" << Case.Doomed << ")";
}

char KindOf(const UObject* Object)
{
	if (Object->IsA(UTestBeginDestroyRecorder::StaticClass()))
	{
		return 'B';
	}
	return Object->IsA(UTestFinishDestroyRecorder::StaticClass()) ? 'F' : 'P';
}

class FDestroyHookOrderTest : public FGarbageCollectionTest, public testing::WithParamInterface<FDestroyHookCase>
{
};
} // namespace

// Every BeginDestroy runs before any FinishDestroy, each in slot order, and
// each hook sees every doomed object's flags as if each had run UObject's
// own hooks in that order too: objects up to the one whose BeginDestroy runs
// have begun destruction and none has finished; while FinishDestroy runs,
// all have begun and exactly those before it have finished.
TEST_P(FDestroyHookOrderTest, OverriddenHooksRunInSlotOrderAndSeeEveryDoomedObjectsFlagsInStep)
{
	const std::string Pattern = GetParam().Doomed;
	TArray<UObject*> Candidates;
	for (int32 Index = 0; Index < 12; ++Index)
	{
		Candidates.Add(NewObject<UTestObject>());
		Candidates.Add(NewObject<UTestBeginDestroyRecorder>());
		Candidates.Add(NewObject<UTestFinishDestroyRecorder>());
	}
	std::sort(Candidates.GetData(), Candidates.GetData() + Candidates.Num(),
			  [](const UObject* A, const UObject* B) { return A->GetUniqueID() < B->GetUniqueID(); });
	// The doomed are picked in slot order to follow the pattern; the rest are kept.
	TArray<const UObject*> Doomed;
	TArray<int32> DoomedSlots;
	for (UObject* Candidate : Candidates)
	{
		if (SIZE_T(Doomed.Num()) < Pattern.size() && KindOf(Candidate) == Pattern[SIZE_T(Doomed.Num())])
		{
			Doomed.Add(Candidate);
			DoomedSlots.Add(Candidate->GetUniqueID());
		}
		else
		{
			Holder->Refs.Add(Candidate);
		}
	}
	ASSERT_EQ(SIZE_T(Doomed.Num()), Pattern.size());

	FDestroyHookLog::Records.Reset();
	FDestroyHookLog::Watched = Doomed;
	CollectGarbage();
	FDestroyHookLog::Watched.Reset();

	TArray<TPair<bool, int32>> ExpectedHooks;
	for (const bool bFinish : {false, true})
	{
		for (int32 Index = 0; Index < Doomed.Num(); ++Index)
		{
			if (Pattern[SIZE_T(Index)] == (bFinish ? 'F' : 'B'))
			{
				ExpectedHooks.Add(TPair<bool, int32>(bFinish, DoomedSlots[Index]));
			}
		}
	}
	ASSERT_EQ(FDestroyHookLog::Records.Num(), ExpectedHooks.Num());
	for (int32 Hook = 0; Hook < ExpectedHooks.Num(); ++Hook)
	{
		const FDestroyHookLog::FRecord& Record = FDestroyHookLog::Records[Hook];
		EXPECT_EQ(Record.bFinish, ExpectedHooks[Hook].Key) << Hook;
		EXPECT_EQ(Record.Slot, ExpectedHooks[Hook].Value) << Hook;
		ASSERT_EQ(Record.WatchedFlags.Num(), Doomed.Num());
		for (int32 Index = 0; Index < Doomed.Num(); ++Index)
		{
			const EObjectFlags Expected =
				Record.bFinish ? (DoomedSlots[Index] < Record.Slot ? RF_BeginDestroyed | RF_FinishDestroyed
																   : RF_BeginDestroyed)
							   : (DoomedSlots[Index] <= Record.Slot ? RF_BeginDestroyed : RF_NoFlags);
			EXPECT_EQ(Record.WatchedFlags[Index], Expected) << "hook " << Hook << ", doomed " << Index;
		}
	}
	FDestroyHookLog::Records.Reset();
}

INSTANTIATE_TEST_SUITE_P(Mixes, FDestroyHookOrderTest, testing::ValuesIn(DestroyHookCases),
						 [](const testing::TestParamInfo<FDestroyHookCase>& Info) { return Info.param.Name; });
