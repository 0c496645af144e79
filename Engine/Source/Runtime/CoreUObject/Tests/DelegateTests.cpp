/*
 * Checks how dynamic delegates bind, broadcast and forget their targets. The first fixture roots
 * two listeners and shares one event between them, and its tests cover duplicates, order, dead
 * objects, reused slots, failed binds and mismatched signatures. Two table-driven suites then let
 * a handler change or destroy the delegate in the middle of a broadcast, once with a later
 * listener bound and once with a sole binding. The last suite checks that a bound call takes the
 * same route as ProcessEvent. Listeners log the values they get in Received, and the tests compare
 * that log with the expected one.
 */
#include <gtest/gtest.h>

#include "CoreUObjectTestTypes.h"
#include "Logging/LogCaptureTestHooks.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <memory>

namespace
{
class FDynamicDelegateTest : public testing::Test
{
protected:
	void SetUp() override
	{
		A = NewObject<UTestObject>();
		B = NewObject<UTestObject>();
		// A raw pointer in a fixture is invisible to the collector, so without the root a
		// collection inside a test would destroy the listener.
		A->AddToRoot();
		B->AddToRoot();
	}
	void TearDown() override
	{
		A->RemoveFromRoot();
		B->RemoveFromRoot();
		// Runs after the roots are dropped, so the listeners of one test do not stay alive into
		// the next.
		CollectGarbage();
	}

	UTestObject* A = nullptr;
	UTestObject* B = nullptr;
	// Destroyed with the fixture, after TearDown has collected A and B, so it can still hold
	// bindings to objects that no longer exist.
	FTestIntEvent Event;
};
} // namespace

TEST_F(FDynamicDelegateTest, AddAllowsDuplicatesAddUniqueDoesNot)
{
	Event.AddDynamic(A, &UTestObject::OnValue);
	Event.AddDynamic(A, &UTestObject::OnValue);
	// The second unique add of the same object and function is ignored, so B gets one call per
	// broadcast while A, added twice, gets two.
	Event.AddUniqueDynamic(B, &UTestObject::OnValue);
	Event.AddUniqueDynamic(B, &UTestObject::OnValue);
	EXPECT_TRUE(Event.IsBound());
	EXPECT_TRUE(Event.IsAlreadyBound(A, &UTestObject::OnValue));
	EXPECT_FALSE(Event.IsAlreadyBound(A, &UTestObject::OnValueRemovingSelf));
	Event.Broadcast(1);
	EXPECT_EQ(A->Received, (TArray<int32>{1, 1}));
	EXPECT_EQ(B->Received, (TArray<int32>{1}));

	// RemoveDynamic removes one match.
	Event.RemoveDynamic(A, &UTestObject::OnValue);
	// One of A's two bindings is left, so A gets a single 2 after its two 1s.
	Event.Broadcast(2);
	EXPECT_EQ(A->Received, (TArray<int32>{1, 1, 2}));
	Event.Clear();
	EXPECT_FALSE(Event.IsBound());
	Event.Broadcast(3);
	EXPECT_EQ(B->Received, (TArray<int32>{1, 2}));
}

TEST_F(FDynamicDelegateTest, BroadcastRunsInOrderOverASnapshot)
{
	// The handler needs to know which event to remove itself from, so this must be set before the
	// broadcast.
	B->BroadcastSource = &Event;
	Event.AddDynamic(B, &UTestObject::OnValueRemovingSelf);
	Event.AddDynamic(A, &UTestObject::OnValue);
	// B runs first and removes itself, yet A, bound after it, must still get 5: the removal
	// neither skips nor shifts the rest of this broadcast.
	Event.Broadcast(5);
	EXPECT_EQ(B->Received, (TArray<int32>{5}));
	EXPECT_EQ(A->Received, (TArray<int32>{5}));
	// The removal now counts, so B's log stays at {5} and A's grows to {5, 6}.
	Event.Broadcast(6);
	EXPECT_EQ(B->Received, (TArray<int32>{5}));
	EXPECT_EQ(A->Received, (TArray<int32>{5, 6}));
}

TEST_F(FDynamicDelegateTest, DeadObjectsAreSkipped)
{
	UTestObject* const Doomed = NewObject<UTestObject>();
	Event.AddDynamic(Doomed, &UTestObject::OnValue);
	Event.AddDynamic(A, &UTestObject::OnValue);
	Doomed->MarkPendingKill();
	// Doomed is pending kill but not yet collected, so its log can still be read below. After
	// CollectGarbage the pointer must not be used.
	Event.Broadcast(7);
	EXPECT_TRUE(Doomed->Received.IsEmpty());
	CollectGarbage();
	Event.Broadcast(8);
	EXPECT_EQ(A->Received, (TArray<int32>{7, 8}));
	// The next binding added drops the one whose object is gone.
	Event.AddDynamic(B, &UTestObject::OnValue);
	// The list held Doomed and A. Adding B drops the dead entry, which leaves A and B: two
	// bindings, not three.
	EXPECT_EQ(Event.GetNumBindings(), 2);
	Event.RemoveDynamic(B, &UTestObject::OnValue);
	Event.RemoveDynamic(A, &UTestObject::OnValue);
	EXPECT_FALSE(Event.IsBound());
}

TEST_F(FDynamicDelegateTest, BindingToACollectedObjectDoesNotReachTheNextObjectInItsSlot)
{
	UTestObject* const Doomed = NewObject<UTestObject>();
	// The slot number is saved now because Doomed cannot be asked for it after the collection.
	const int32 Slot = Doomed->GetUniqueID();
	FTestIntQuery Query;
	Query.BindUFunction(Doomed, TEXT("Double"));
	FTestIntEvent Doubled;
	Doubled.AddDynamic(Doomed, &UTestObject::OnValue);
	Doomed->MarkPendingKill();
	CollectGarbage();
	UTestObject* const Successor = NewObject<UTestObject>();
	// The test proves nothing unless the new object really takes the freed slot, so it stops here
	// if it does not.
	ASSERT_EQ(Successor->GetUniqueID(), Slot);
	EXPECT_FALSE(Query.IsBound());
	// A call that reached the successor would return 8; 0 is what an unbound query returns.
	EXPECT_EQ(Query.Execute(4), 0);
	Doubled.Broadcast(3);
	EXPECT_TRUE(Successor->Received.IsEmpty());
}

TEST_F(FDynamicDelegateTest, SingleCastBindsByName)
{
	FTestIntQuery Query;
	EXPECT_FALSE(Query.IsBound());
	EXPECT_EQ(Query.Execute(3), 0);
	Query.BindUFunction(A, TEXT("Double"));
	EXPECT_TRUE(Query.IsBound());
	EXPECT_EQ(Query.Execute(4), 8);
	// The copy has its own binding, so it can be called through a const object and returns 10 for
	// 5.
	const FTestIntQuery Copy = Query;
	EXPECT_EQ(Copy.Execute(5), 10);
	{
		// Binding to an unknown name logs a message, and the capture is limited to this one call.
		FScopedLogCapture Capture;
		Query.BindUFunction(A, TEXT("NoSuchFunction"));
	}
	// A failed bind does not fall back to the earlier binding to Double; the delegate ends up
	// unbound.
	EXPECT_FALSE(Query.IsBound());
	Query.BindDynamic(A, &UTestObject::Double);
	EXPECT_TRUE(Query.IsBound());
	Query.Unbind();
	EXPECT_FALSE(Query.IsBound());
}

TEST_F(FDynamicDelegateTest, MismatchedHandlerIsNotCalled)
{
	FTestIntEvent Mismatch;
	// Add takes two integers while the event passes one. Binding accepts this, and the mismatch is
	// reported only when the broadcast reaches the handler.
	Mismatch.AddDynamic(A, &UTestObject::Add);
	// Must exist before the broadcast, or the error would be logged before anything captures it.
	FScopedLogCapture Capture;
	Mismatch.Broadcast(1);
	EXPECT_TRUE(Capture.Contains(NAME_None, ELogVerbosity::Error, TEXT("does not match the delegate's signature")));
}

TEST_F(FDynamicDelegateTest, SeveralParametersAndReflectedSignatures)
{
	A->OnPairChanged.AddDynamic(B, &UTestObject::OnPair);
	A->OnPairChanged.Broadcast(3, TEXT("Three"));
	EXPECT_EQ(B->Labels, (TArray<FString>{TEXT("Three=3")}));

	// Looks the signature up through the class's reflected property rather than through the C++
	// type, so it checks what the property itself records.
	const FMulticastDelegateProperty* const Property =
		CastField<FMulticastDelegateProperty>(UTestObject::StaticClass()->FindPropertyByName(TEXT("OnPairChanged")));
	ASSERT_NE(Property, nullptr);
	ASSERT_NE(Property->SignatureFunction, nullptr);
	EXPECT_EQ(Property->SignatureFunction->GetName(), TEXT("TestPairEvent__DelegateSignature"));
	EXPECT_TRUE(Property->SignatureFunction->HasAllFunctionFlags(FUNC_Delegate | FUNC_MulticastDelegate));
	ASSERT_EQ(Property->SignatureFunction->NumParms, 2);
	EXPECT_EQ(Property->SignatureFunction->GetParameters()[1]->GetName(), TEXT("Label"));
	// OnPair has the same parameters and no return value, so both parameter blocks must have the
	// same size.
	EXPECT_EQ(Property->SignatureFunction->ParmsSize, B->FindFunction(TEXT("OnPair"))->ParmsSize);
}

namespace
{
// What the first handler of a broadcast does to the delegate (once) while
// the broadcast runs, and what the listeners bound after it then receive
// from that broadcast (1) and from the next one (2).
struct FChangeDuringBroadcast
{
	const char* Name;
	// Takes the owning pointer by reference so that a change can destroy the delegate itself, not
	// just edit its list.
	void (*Change)(std::unique_ptr<FTestIntEvent>& Event, UTestObject* Later, UTestObject* Added);
	TArray<int32> LaterReceived;
	TArray<int32> AddedReceived;
};

class FDynamicBroadcastChangeTest : public testing::TestWithParam<FChangeDuringBroadcast>
{
protected:
	void SetUp() override
	{
		for (UTestObject*& Listener : Listeners)
		{
			Listener = NewObject<UTestObject>();
			Listener->AddToRoot();
		}
	}
	void TearDown() override
	{
		for (UTestObject* const Listener : Listeners)
		{
			Listener->RemoveFromRoot();
		}
		CollectGarbage();
	}

	// Binds First, whose handler makes the change once (to Later, or to First
	// itself without one), then Later when given; broadcasts 1 and, while the
	// delegate lives, 2.
	void BroadcastChangingOnce(UTestObject* Later)
	{
		const FChangeDuringBroadcast& Case = GetParam();
		// Listeners has fixed roles: 0 makes the change, 1 is the optional later listener, and 2
		// starts unbound and is bound only by a change that adds it.
		UTestObject* const First = Listeners[0];
		UTestObject* const Changed = Later != nullptr ? Later : First;
		auto Event = std::make_unique<FTestIntEvent>();
		bool bChanged = false;
		OverrideInstanceEvent(First, TEXT("OnValue"),
							  [&](UTestObject* Self, int32 Value)
							  {
								  // The value is logged before the change is made, so a nested
								  // broadcast's value follows the outer one in First's own log.
								  Self->Received.Add(Value);
								  if (!bChanged)
								  {
									  // Set before the change runs. Re-entering the broadcast
									  // calls this handler again, and with the flag still false it
									  // would recurse without end.
									  bChanged = true;
									  Case.Change(Event, Changed, Added());
								  }
							  });
		Event->AddDynamic(First, &UTestObject::OnValue);
		if (Later != nullptr)
		{
			Event->AddDynamic(Later, &UTestObject::OnValue);
		}
		Event->Broadcast(1);
		// The change may have reset the pointer, in which case there is no delegate left for a
		// second broadcast.
		if (Event != nullptr)
		{
			Event->Broadcast(2);
		}
		// The handler captures this function's locals by reference, so it must be gone before they
		// are.
		ClearInstanceEventOverrides(First);
	}
	UTestObject* Added() const { return Listeners[2]; }

	UTestObject* Listeners[3] = {};
};

void RemoveLater(std::unique_ptr<FTestIntEvent>& Event, UTestObject* Later, UTestObject*)
{
	Event->RemoveDynamic(Later, &UTestObject::OnValue);
}
void AddAdded(std::unique_ptr<FTestIntEvent>& Event, UTestObject*, UTestObject* Added)
{
	Event->AddDynamic(Added, &UTestObject::OnValue);
}
void ClearEvent(std::unique_ptr<FTestIntEvent>& Event, UTestObject*, UTestObject*)
{
	Event->Clear();
}
// The nested broadcast sends 100, which sets it apart in the logs from the outer 1 and the
// following 2.
void Reenter(std::unique_ptr<FTestIntEvent>& Event, UTestObject*, UTestObject*)
{
	Event->Broadcast(100);
}
void DestroyEvent(std::unique_ptr<FTestIntEvent>& Event, UTestObject*, UTestObject*)
{
	Event.reset();
}

// In each row the first list is what Later gets and the second what Added gets. For Reenter, First
// handles 1 and broadcasts 100, which reaches Later before the outer broadcast moves on, so Later
// logs {100, 1, 2}.
const FChangeDuringBroadcast ChangesDuringBroadcast[] = {
	{"RemoveLater", &RemoveLater, {1}, {}},
	{"RemoveAllOfLater",
	 [](std::unique_ptr<FTestIntEvent>& Event, UTestObject* Later, UTestObject*) { Event->RemoveAll(Later); },
	 {1},
	 {}},
	{"Add", &AddAdded, {1, 2}, {2}},
	{"Clear", &ClearEvent, {1}, {}},
	{"Reenter", &Reenter, {100, 1, 2}, {}},
	{"RemoveThenReenter",
	 [](std::unique_ptr<FTestIntEvent>& Event, UTestObject* Later, UTestObject*)
	 {
		 // The nested broadcast uses the list as it is now, so Later misses 100, but the outer one
		 // still delivers 1 from the list it began with.
		 Event->RemoveDynamic(Later, &UTestObject::OnValue);
		 Event->Broadcast(100);
	 },
	 {1},
	 {}},
	{"ReenterThenAdd",
	 [](std::unique_ptr<FTestIntEvent>& Event, UTestObject*, UTestObject* Added)
	 {
		 Event->Broadcast(100);
		 // Added is bound after the nested broadcast and after the outer one began, so of 100, 1
		 // and 2 it gets just 2.
		 Event->AddDynamic(Added, &UTestObject::OnValue);
	 },
	 {100, 1, 2},
	 {2}},
	{"Destroy", &DestroyEvent, {1}, {}},
};

TEST_P(FDynamicBroadcastChangeTest, LaterBindingsRunFromTheListAsTheBroadcastBegan)
{
	UTestObject* const Later = Listeners[1];
	BroadcastChangingOnce(Later);
	EXPECT_EQ(Later->Received, GetParam().LaterReceived);
	EXPECT_EQ(Added()->Received, GetParam().AddedReceived);
}

// The name becomes part of the test's name, so it must be unique within its table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Changes, FDynamicBroadcastChangeTest, testing::ValuesIn(ChangesDuringBroadcast),
						 [](const testing::TestParamInfo<FChangeDuringBroadcast>& Info) { return Info.param.Name; });

// A list of one binding runs it without a broadcast frame: the same changes,
// made by the sole binding's handler (Later is then the handler's own object),
// reach only later broadcasts.
const FChangeDuringBroadcast ChangesBySoleBinding[] = {
	{"RemoveSelf", &RemoveLater, {1}, {}},	{"Add", &AddAdded, {1, 2}, {2}},	 {"Clear", &ClearEvent, {1}, {}},
	{"Reenter", &Reenter, {1, 100, 2}, {}}, {"Destroy", &DestroyEvent, {1}, {}},
};

// A separate type gives this suite its own table; deriving from the base directly would run the
// tests below with both sets of cases.
class FDynamicSoleBindingChangeTest : public FDynamicBroadcastChangeTest
{
};

TEST_P(FDynamicSoleBindingChangeTest, ChangesReachOnlyLaterBroadcasts)
{
	BroadcastChangingOnce(nullptr);
	// There is no later listener here, so LaterReceived describes the sole binding's own log.
	// Reenter gives {1, 100, 2} because the handler logs 1 before it broadcasts 100.
	EXPECT_EQ(Listeners[0]->Received, GetParam().LaterReceived);
	EXPECT_EQ(Added()->Received, GetParam().AddedReceived);
}

INSTANTIATE_TEST_SUITE_P(Changes, FDynamicSoleBindingChangeTest, testing::ValuesIn(ChangesBySoleBinding),
						 [](const testing::TestParamInfo<FChangeDuringBroadcast>& Info) { return Info.param.Name; });
} // namespace

namespace
{
// A binding runs its function as ProcessEvent would: through an override of
// ProcessEvent, a script class's or the object's own handler, or else the
// native function, whether the function is the object's class's own or
// inherited.
struct FBoundFunctionCase
{
	const char* Name;
	UTestObject* (*Make)();
	const TCHAR* Function;
	TArray<int32> Received;
	// Whether the object's ProcessEvent override saw the call.
	bool bRecorded;
};

UTestObject* MakeScriptChildOfRecorder()
{
	// Static, so the class is declared once however often the case is made.
	static UClass* const Script = []()
	{
		UClass* const Class = DeclareScriptClass(TEXT("BP_TestEventRecorder_C"), UTestEventRecorder::StaticClass());
		// An unreferenced script class is collected, and this static pointer would then dangle on
		// the next use.
		Class->AddToRoot();
		return Class;
	}();
	return NewObject<UTestObject>(GetTransientPackage(), Script);
}

UTestObject* MakeWithOwnHandler()
{
	UTestObject* const Object = NewObject<UTestObject>();
	// Negates the value, so a result of -5 shows that this handler ran, where the native OnValue
	// would have logged 5.
	OverrideInstanceEvent(Object, TEXT("OnValue"), [](UTestObject* Self, int32 Value) { Self->Received.Add(-Value); });
	return Object;
}

// Rows that return a subclass cast to UTestObject* because the lambda's return type must match the
// function pointer in Make.
const FBoundFunctionCase BoundFunctionCases[] = {
	{"OwnFunction", [] { return NewObject<UTestObject>(); }, TEXT("OnValue"), {5}, false},
	{"InheritedFunction",
	 [] { return static_cast<UTestObject*>(NewObject<UTestDerived>()); },
	 TEXT("OnValue"),
	 {5},
	 false},
	{"OwnHandler", &MakeWithOwnHandler, TEXT("OnValue"), {-5}, false},
	{"ProcessEventOverride",
	 [] { return static_cast<UTestObject*>(NewObject<UTestEventRecorder>()); },
	 TEXT("OnRecordedValue"),
	 {5},
	 true},
	{"InheritedProcessEventOverride",
	 [] { return static_cast<UTestObject*>(NewObject<UTestEventRecorder>()); },
	 TEXT("OnValue"),
	 {5},
	 true},
	{"ScriptChildOfProcessEventOverride", &MakeScriptChildOfRecorder, TEXT("OnRecordedValue"), {5}, true},
};

class FDynamicBoundFunctionTest : public testing::TestWithParam<FBoundFunctionCase>
{
protected:
	void TearDown() override { CollectGarbage(); }
};

TEST_P(FDynamicBoundFunctionTest, BroadcastRunsTheFunctionAsProcessEventWould)
{
	const FBoundFunctionCase& Case = GetParam();
	UTestObject* const Object = Case.Make();
	// The object is unreferenced until now, so nothing between its making and this line may
	// collect garbage.
	Object->AddToRoot();
	FScriptDelegate Binding;
	// Binds by name, since the table holds function names and some of them exist only on the
	// recorder subclass.
	Binding.BindUFunction(Object, Case.Function);
	FTestIntEvent Event;
	Event.Add(Binding);
	Event.Broadcast(5);
	EXPECT_EQ(Object->Received, Case.Received);
	const UTestEventRecorder* const Recorder = Cast<UTestEventRecorder>(Object);
	// True only for a recorder whose log holds exactly this one function, so a missing, repeated
	// or differently named call fails the recorded cases.
	EXPECT_EQ(Recorder != nullptr && Recorder->Ran == TArray<FName>{FName(Case.Function)}, Case.bRecorded);
	ClearInstanceEventOverrides(Object);
	Object->RemoveFromRoot();
}

INSTANTIATE_TEST_SUITE_P(Targets, FDynamicBoundFunctionTest, testing::ValuesIn(BoundFunctionCases),
						 [](const testing::TestParamInfo<FBoundFunctionCase>& Info) { return Info.param.Name; });
} // namespace
