/*
 * Exercises single and multicast delegates through their life: binding, running, copying, losing
 * the bound object and being changed by their own handlers. Handlers record calls in locals
 * captured by reference, and the tests compare that record with the expected order or sum.
 * Multicast lists run the most recent binding first, so expected sequences read backwards from the
 * order of adding. Many handlers read their captures after changing the delegate, which shows
 * whether the running binding was kept alive. Weak bindings rely on tracked listeners or shared
 * pointers to tell when an object is gone.
 */
#include "Delegates/Delegate.h"

#include "Containers/UnrealString.h"
#include "DelegateTestObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using DelegateTest::FListener;

// For the types that return a value, the return type comes first and the delegate name second.
// FTestSaveDelegate mixes a const reference, a const value and a plain value in one signature.
DECLARE_DELEGATE_OneParam(FTestIntDelegate, int32) DECLARE_DELEGATE_RetVal(int32, FTestIntGetter)
	DECLARE_DELEGATE_RetVal_TwoParams(int32, FTestAdder, int32, int32)
		DECLARE_DELEGATE_ThreeParams(FTestSaveDelegate, const FString&, const int32, bool)
			DECLARE_MULTICAST_DELEGATE_OneParam(FTestIntEvent, int32) DECLARE_MULTICAST_DELEGATE(FTestSimpleEvent)

				namespace
{
	// A plain function has no captures, so its effect goes into this global, which the test using
	// it resets first.
	int32 GStaticTotal = 0;
	void AddToStaticTotal(int32 Value)
	{
		GStaticTotal += Value;
	}
	int32 Add(int32 A, int32 B)
	{
		return A + B;
	}

	// The base class lets a binding made from a plain pointer find the shared ownership of the
	// object; without it the pointer forms of BindSP and AddSP could not hold a weak reference.
	struct FSharedListener : TSharedFromThis<FSharedListener>
	{
		void OnValue(int32 Value) { Total += Value; }
		int32 Total = 0;
	};
}

TEST(Delegate, EveryBindingKindRunsAndReturnsItsResult)
{
	FListener Listener;
	FTestIntDelegate Delegate;
	EXPECT_FALSE(Delegate.IsBound());

	// Each Bind call replaces the previous binding, so one delegate can be reused for the whole
	// sequence.
	Delegate.BindRaw(&Listener, &FListener::OnValue);
	Delegate.Execute(2);
	Delegate.BindUObject(&Listener, &FListener::OnValue);
	Delegate.Execute(3);
	// Binding through a const pointer selects the const method, which counts in a mutable field
	// and leaves Total alone.
	Delegate.BindUObject(static_cast<const FListener*>(&Listener), &FListener::OnValueConst);
	Delegate.Execute(0);
	// Values given after the method are stored and passed after the call's own arguments:
	// Execute(4) calls the method with (4, 10) and adds 40.
	Delegate.BindUObject(&Listener, &FListener::OnValueWithPayload, 10);
	Delegate.Execute(4);
	EXPECT_EQ(Listener.Total, 2 + 3 + 40);
	EXPECT_EQ(Listener.ConstCalls, 1);

	GStaticTotal = 0;
	Delegate.BindStatic(&AddToStaticTotal);
	Delegate.Execute(5);
	EXPECT_EQ(GStaticTotal, 5);

	int32 LambdaTotal = 0;
	// A payload may be a class type: the stored string has length 3, so executing with 2 adds 2 *
	// 3 = 6.
	Delegate.BindLambda([&LambdaTotal](int32 Value, const std::string& Payload)
						{ LambdaTotal += Value * static_cast<int32>(Payload.size()); },
						std::string("abc"));
	EXPECT_TRUE(Delegate.ExecuteIfBound(2));
	EXPECT_EQ(LambdaTotal, 6);

	const TSharedRef<FSharedListener> Shared = MakeShared<FSharedListener>();
	Delegate.BindSP(Shared, &FSharedListener::OnValue);
	Delegate.Execute(7);
	// Only a plain pointer is given here, yet the binding is still tied to the shared object. With
	// the 7 from the previous binding the total becomes 8.
	Delegate.BindSP(&Shared.Get(), &FSharedListener::OnValue);
	Delegate.Execute(1);
	EXPECT_EQ(Shared->Total, 8);

	EXPECT_EQ(FTestIntGetter::CreateUObject(&Listener, &FListener::GetTotal).Execute(), Listener.Total);
	EXPECT_EQ(FTestAdder::CreateStatic(&Add).Execute(2, 3), 5);
	// The call supplies 2 and 3 and the payload supplies 4 as the last parameter, giving 24.
	EXPECT_EQ(FTestAdder::CreateLambda([](int32 A, int32 B, int32 C) { return A * B * C; }, 4).Execute(2, 3), 24);
}

TEST(Delegate, UnbindAndExecuteIfBoundOnAnUnboundDelegate)
{
	int32 Calls = 0;
	FTestIntDelegate Delegate = FTestIntDelegate::CreateLambda([&Calls](int32) { ++Calls; });
	EXPECT_TRUE(Delegate.GetHandle().IsValid());
	// Unbinding drops the handle along with the functor, so the handle that was valid a line
	// earlier is now invalid.
	Delegate.Unbind();
	EXPECT_FALSE(Delegate.IsBound());
	EXPECT_FALSE(Delegate.ExecuteIfBound(1));
	EXPECT_FALSE(Delegate.GetHandle().IsValid());
	EXPECT_EQ(Calls, 0);
}

TEST(Delegate, CopiesAreIndependentValuesWithTheSameHandle)
{
	int32 Counter = 0;
	// Counter is captured by value and the lambda is mutable, so the functor carries state of its
	// own that a copy must duplicate.
	FTestIntDelegate Original = FTestIntDelegate::CreateLambda([Counter](int32 Value) mutable { Counter += Value; });
	FTestIntDelegate Copy = Original;
	EXPECT_EQ(Copy.GetHandle(), Original.GetHandle());
	Original.Unbind();
	EXPECT_TRUE(Copy.IsBound());
	EXPECT_TRUE(Copy.ExecuteIfBound(1));

	FTestIntDelegate Assigned;
	Assigned = Copy;
	// Overwriting Copy with an empty delegate must not reach Assigned, which was copied from it.
	Copy = FTestIntDelegate();
	EXPECT_TRUE(Assigned.IsBound());
	// Handles identify a binding and not a delegate object: copies share one, while a newly
	// created binding gets another.
	EXPECT_NE(FTestIntDelegate::CreateLambda([](int32) {}).GetHandle(), Assigned.GetHandle());
}

TEST(Delegate, SignaturesWithConstReferenceAndConstValueParameters)
{
	FString SeenSlot;
	int32 SeenUser = -1;
	bool bSeenSuccess = false;
	FTestSaveDelegate Delegate;
	Delegate.BindLambda(
		[&](const FString& Slot, const int32 User, bool bSuccess)
		{
			// A string and two scalars of different types are recorded separately, so swapped or
			// dropped arguments would show.
			SeenSlot = Slot;
			SeenUser = User;
			bSeenSuccess = bSuccess;
		});
	EXPECT_TRUE(Delegate.ExecuteIfBound(FString(TEXT("Save_3")), 0, true));
	EXPECT_EQ(SeenSlot, FString(TEXT("Save_3")));
	EXPECT_EQ(SeenUser, 0);
	EXPECT_TRUE(bSeenSuccess);
}

TEST(DelegateWeak, ObjectBindingsDoNotRunOnceTheObjectIsGone)
{
	auto Listener = std::make_unique<FListener>();
	FTestIntDelegate Method = FTestIntDelegate::CreateUObject(Listener.get(), &FListener::OnValue);
	int32 LambdaCalls = 0;
	// The lambda does not touch the listener; the listener passed beside it just decides whether
	// the lambda may run.
	FTestIntDelegate Weak =
		FTestIntDelegate::CreateWeakLambda(Listener.get(), [&LambdaCalls](int32) { ++LambdaCalls; });
	FTestIntGetter Getter = FTestIntGetter::CreateUObject(Listener.get(), &FListener::GetTotal);
	EXPECT_TRUE(Method.ExecuteIfBound(1));
	EXPECT_TRUE(Weak.ExecuteIfBound(1));
	EXPECT_TRUE(Method.IsBoundToObject(Listener.get()));

	// Destruction empties the listener's slot in the table. Newcomer takes a new slot and serial
	// even if it lands at the same address, so the old bindings don't match it.
	Listener.reset();
	// A new object may reuse the memory; the binding must still count as gone.
	auto Newcomer = std::make_unique<FListener>();

	EXPECT_FALSE(Method.IsBound());
	EXPECT_FALSE(Method.ExecuteIfBound(1));
	EXPECT_FALSE(Weak.IsBound());
	EXPECT_FALSE(Weak.ExecuteIfBound(1));
	EXPECT_FALSE(Getter.IsBound());
	// The single call is the one made before the listener was destroyed.
	EXPECT_EQ(LambdaCalls, 1);
	EXPECT_EQ(Newcomer->Calls, 0);
}

TEST(DelegateWeak, SharedPointerBindingsDoNotKeepTheObjectAlive)
{
	TSharedPtr<FSharedListener> Shared = MakeShared<FSharedListener>();
	const TWeakPtr<FSharedListener> Watch = Shared;
	FTestIntDelegate Delegate = FTestIntDelegate::CreateSP(Shared.ToSharedRef(), &FSharedListener::OnValue);
	EXPECT_TRUE(Delegate.ExecuteIfBound(3));
	EXPECT_EQ(Shared->Total, 3);
	Shared.Reset();
	// The weak pointer shows that the object really is destroyed, which it would not be if the
	// delegate held a strong reference.
	EXPECT_FALSE(Watch.IsValid());
	EXPECT_FALSE(Delegate.IsBound());
	EXPECT_FALSE(Delegate.ExecuteIfBound(3));
}

// A handler that lets go of the last shared pointer to its own object goes
// on with a live object: the binding holds it until the call returns.
TEST(DelegateWeak, SharedPointerBindingsHoldTheObjectUntilTheCallReturns)
{
	// The two flags are references to locals of the test, so they can be read after the object is
	// destroyed.
	struct FSelfReleasing : TSharedFromThis<FSelfReleasing>
	{
		FSelfReleasing(bool& bInDestroyed, bool& bInDestroyedDuringCall)
			: bDestroyed(bInDestroyed), bDestroyedDuringCall(bInDestroyedDuringCall)
		{
		}
		~FSelfReleasing() { bDestroyed = true; }
		void OnValue(int32 Value)
		{
			// Releases the last owner outside the binding while this method is still running. The
			// flag is sampled straight afterwards, and the write to Total needs the object to be
			// alive.
			Owner->Reset();
			bDestroyedDuringCall = bDestroyed;
			Total += Value;
		}
		TSharedPtr<FSelfReleasing>* Owner = nullptr;
		bool& bDestroyed;
		bool& bDestroyedDuringCall;
		int32 Total = 0;
	};
	// Single and multicast delegates are both run, since each must hold the object for the length
	// of the call.
	for (const bool bMulticast : {false, true})
	{
		SCOPED_TRACE(bMulticast ? "broadcast" : "single");
		bool bDestroyed = false;
		bool bDestroyedDuringCall = false;
		TSharedPtr<FSelfReleasing> Owner = MakeShared<FSelfReleasing>(bDestroyed, bDestroyedDuringCall);
		// Gives the object the address of the very pointer that owns it, so that the handler can
		// clear it.
		Owner->Owner = &Owner;
		FTestIntDelegate Single;
		FTestIntEvent Event;
		if (bMulticast)
		{
			Event.AddSP(Owner.ToSharedRef(), &FSelfReleasing::OnValue);
			Event.Broadcast(1);
		}
		else
		{
			Single.BindSP(Owner.ToSharedRef(), &FSelfReleasing::OnValue);
			EXPECT_TRUE(Single.ExecuteIfBound(1));
		}
		EXPECT_FALSE(bDestroyedDuringCall);
		// The object outlives the call by no more than that: once the binding lets go, nothing
		// owns it.
		EXPECT_TRUE(bDestroyed);
		EXPECT_FALSE(Owner.IsValid());
	}
}

TEST(Delegate, AHandlerMayRebindOrUnbindItsOwnDelegateWhileRunning)
{
	FTestIntDelegate Delegate;
	std::string Seen;
	Delegate.BindLambda(
		[&Delegate, &Seen, Text = std::string("captured text that lives on the heap")](int32)
		{
			// Replaces the binding whose functor is running. If that destroyed the functor at
			// once, the reads of Seen and Text below would use freed captures.
			Delegate.BindLambda([](int32) {});
			// The running functor's captures must still be readable.
			Seen = Text;
		});
	Delegate.Execute(0);
	EXPECT_EQ(Seen, "captured text that lives on the heap");
	Delegate.BindLambda([&Delegate](int32) { Delegate.Unbind(); });
	// True means that a binding ran, even though it unbound itself and the delegate is empty
	// afterwards.
	EXPECT_TRUE(Delegate.ExecuteIfBound(0));
	EXPECT_FALSE(Delegate.IsBound());
}

TEST(DelegateDeathTest, ExecutingAnUnboundDelegateStopsTheProgram)
{
	// Execute requires a binding and aborts without one; ExecuteIfBound is the form that returns
	// false instead.
	EXPECT_DEATH(FTestIntDelegate().Execute(1), "not bound");
}

TEST(MulticastDelegate, BroadcastCallsEveryBindingMostRecentFirst)
{
	std::vector<std::string> Calls;
	FTestIntEvent Event;
	EXPECT_FALSE(Event.IsBound());
	Event.AddLambda([&Calls](int32) { Calls.push_back("first"); });
	Event.AddLambda([&Calls](int32) { Calls.push_back("second"); });
	Event.Add(FTestIntDelegate::CreateLambda([&Calls](int32) { Calls.push_back("third"); }));
	EXPECT_TRUE(Event.IsBound());
	Event.Broadcast(0);
	EXPECT_EQ(Calls, (std::vector<std::string>{"third", "second", "first"}));

	// An unbound delegate is not added to the list, and the invalid handle tells the caller so.
	EXPECT_FALSE(Event.Add(FTestIntDelegate()).IsValid());
}

TEST(MulticastDelegate, RemoveByHandleRemoveAllByObjectAndClear)
{
	FListener A;
	FListener B;
	FTestIntEvent Event;
	const FDelegateHandle HandleA = Event.AddUObject(&A, &FListener::OnValue);
	Event.AddRaw(&A, &FListener::OnValue);
	// Does nothing when called, so A's total counts two of its three bindings. It still belongs to
	// A for RemoveAll.
	Event.AddWeakLambda(&A, [](int32) {});
	Event.AddUObject(&B, &FListener::OnValue);

	Event.Broadcast(1);
	EXPECT_EQ(A.Total, 2);
	EXPECT_EQ(B.Total, 1);

	EXPECT_TRUE(Event.Remove(HandleA));
	// Removal by handle works once; a handle already removed, or an empty one, gives false and
	// changes nothing.
	EXPECT_FALSE(Event.Remove(HandleA));
	EXPECT_FALSE(Event.Remove(FDelegateHandle()));
	// One of A's three bindings went by handle, so two are left: the raw one and the weak lambda.
	// B's binding must survive.
	EXPECT_EQ(Event.RemoveAll(&A), 2);
	EXPECT_FALSE(Event.IsBoundToObject(&A));
	EXPECT_TRUE(Event.IsBoundToObject(&B));
	Event.Broadcast(1);
	EXPECT_EQ(A.Total, 2);
	EXPECT_EQ(B.Total, 2);

	Event.Clear();
	EXPECT_FALSE(Event.IsBound());
}

TEST(MulticastDelegate, HandlersMayRemoveThemselvesAndOthersDuringABroadcast)
{
	FTestIntEvent Event;
	std::vector<std::string> Calls;
	// The handles are captured by reference because they receive their values after the lambdas
	// are created.
	FDelegateHandle First;
	FDelegateHandle Self;
	First = Event.AddLambda([&](int32) { Calls.push_back("first"); });
	Event.AddLambda([&](int32) { Calls.push_back("middle"); });
	Self = Event.AddLambda(
		[&](int32)
		{
			Calls.push_back("remover");
			// The remover was added last and so runs first. It removes itself while running, then
			// removes a binding that the walk has not reached yet, which must therefore not run.
			Event.Remove(Self);
			Event.Remove(First);
		});

	Event.Broadcast(0);
	EXPECT_EQ(Calls, (std::vector<std::string>{"remover", "middle"}));
	Calls.clear();
	Event.Broadcast(0);
	EXPECT_EQ(Calls, (std::vector<std::string>{"middle"}));
}

TEST(MulticastDelegate, BindingsAddedDuringABroadcastRunFromTheNextOne)
{
	FTestIntEvent Event;
	int32 LateCalls = 0;
	bool bAdded = false;
	Event.AddLambda(
		[&](int32)
		{
			// The guard limits the addition to one, so the second broadcast makes exactly one late
			// call.
			if (!bAdded)
			{
				bAdded = true;
				Event.AddLambda([&LateCalls](int32) { ++LateCalls; });
			}
		});
	Event.Broadcast(0);
	EXPECT_EQ(LateCalls, 0);
	Event.Broadcast(0);
	EXPECT_EQ(LateCalls, 1);
}

TEST(MulticastDelegate, AListThatGrowsDuringABroadcastIsWalkedToItsEnd)
{
	// Enough additions that the list moves to larger storage while the
	// bindings added before it still wait their turn.
	constexpr int32 Added = 64;
	FTestIntEvent Event;
	std::vector<int32> Calls;
	// Entries encode the broadcast value in the tens and the handler in the units: 21 means
	// handler 1 in broadcast 2.
	Event.AddLambda([&Calls](int32 Value) { Calls.push_back(Value * 10 + 1); });
	bool bAdded = false;
	Event.AddLambda(
		[&](int32 Value)
		{
			Calls.push_back(Value * 10 + 2);
			if (!bAdded)
			{
				bAdded = true;
				for (int32 Index = 0; Index < Added; ++Index)
				{
					Event.AddLambda([&Calls](int32 Value) { Calls.push_back(Value * 10 + 3); });
				}
			}
		});
	Event.Broadcast(1);
	// The 64 new bindings stay out of this broadcast, and the oldest one still gets its turn after
	// the list has grown.
	EXPECT_EQ(Calls, (std::vector<int32>{12, 11}));
	Calls.clear();
	Event.Broadcast(2);
	// The new bindings come first as 64 entries of 23, at indexes 0 to 63. The adder's 22 follows
	// at index 64 and the oldest binding's 21 at index 65.
	ASSERT_EQ(Calls.size(), size_t(Added + 2));
	EXPECT_EQ(Calls.front(), 23);
	EXPECT_EQ(Calls[Added], 22);
	EXPECT_EQ(Calls.back(), 21);
}

TEST(MulticastDelegate, AHandlerMayClearOrDestroyTheDelegate)
{
	auto Event = std::make_unique<FTestSimpleEvent>();
	int32 Calls = 0;
	Event->AddLambda([&Calls] { ++Calls; });
	// Added last, so it runs first and destroys the delegate. The counting binding still runs
	// afterwards, which is why Calls becomes 1.
	Event->AddLambda([&Event] { Event.reset(); });
	Event->Broadcast();
	EXPECT_EQ(Event, nullptr);
	EXPECT_EQ(Calls, 1);

	FTestSimpleEvent Clearing;
	Clearing.AddLambda([&Calls] { ++Calls; });
	// Clearing differs from destroying: the bindings not yet reached are removed and do not run,
	// so Calls stays at 1.
	Clearing.AddLambda([&Clearing] { Clearing.Clear(); });
	Clearing.Broadcast();
	EXPECT_EQ(Calls, 1);
}

// A handler that assigns or moves another list into the delegate it runs
// from: the broadcast finishes the bindings it began with, the assigned ones
// run from the next broadcast, and the delegate goes on working afterwards.
TEST(MulticastDelegate, AHandlerMayAssignOrMoveAnotherListIntoTheDelegate)
{
	// The copy and move forms must behave alike, so the same checks run for both.
	for (const bool bMove : {false, true})
	{
		SCOPED_TRACE(bMove ? "move" : "copy");
		std::vector<std::string> Calls;
		FTestSimpleEvent Replacement;
		// Copying and moving keep the handle, which is why it can later remove the binding from
		// Event.
		const FDelegateHandle ReplacementHandle =
			Replacement.AddLambda([&Calls] { Calls.push_back("replacement"); });
		FTestSimpleEvent Event;
		Event.AddLambda([&Calls] { Calls.push_back("first"); });
		Event.AddLambda(
			[&]
			{
				Calls.push_back("assigner");
				if (bMove)
				{
					// The list being walked is replaced in the middle of its walk, with "first"
					// still to run.
					Event = MoveTemp(Replacement);
				}
				else
				{
					Event = Replacement;
				}
			});
		Event.AddLambda([&Calls] { Calls.push_back("last"); });
		Event.Broadcast();
		EXPECT_EQ(Calls, (std::vector<std::string>{"last", "assigner", "first"}));

		Calls.clear();
		Event.Broadcast();
		EXPECT_EQ(Calls, (std::vector<std::string>{"replacement"}));
		// Removing the one binding that was taken over leaves the list empty, so none of the old
		// bindings came back after the walk.
		EXPECT_TRUE(Event.Remove(ReplacementHandle));
		EXPECT_FALSE(Event.IsBound());
		Calls.clear();
		Event.Broadcast();
		EXPECT_TRUE(Calls.empty());
	}
}

TEST(MulticastDelegate, BroadcastSkipsBindingsWhoseObjectIsGone)
{
	FTestIntEvent Event;
	auto Doomed = std::make_unique<FListener>();
	FListener Survivor;
	Event.AddUObject(Doomed.get(), &FListener::OnValue);
	int32 WeakLambdaCalls = 0;
	Event.AddWeakLambda(Doomed.get(), [&WeakLambdaCalls](int32) { ++WeakLambdaCalls; });
	TSharedPtr<FSharedListener> Shared = MakeShared<FSharedListener>();
	// The shared reference, the shared pointer and the plain pointer each add a separate binding
	// to the same object, so one broadcast adds 3 to its total.
	Event.AddSP(Shared.ToSharedRef(), &FSharedListener::OnValue);
	Event.AddSP(Shared, &FSharedListener::OnValue);
	Event.AddSP(Shared.Get(), &FSharedListener::OnValue);
	Event.Broadcast(1);
	EXPECT_EQ(Shared->Total, 3);
	// The three bindings hold no lasting reference; the count is back to the test's own pointer
	// after the broadcast.
	EXPECT_EQ(Shared.GetSharedReferenceCount(), 1);

	Doomed.reset();
	Shared.Reset();
	// Bound means that something can still run: entries whose objects are gone don't count.
	EXPECT_FALSE(Event.IsBound());
	Event.Broadcast(5);
	EXPECT_EQ(WeakLambdaCalls, 1); // only the broadcast before the object went away

	// A live binding must work alongside, or in place of, the dead ones added before it.
	Event.AddUObject(&Survivor, &FListener::OnValue);
	EXPECT_TRUE(Event.IsBound());
	Event.Broadcast(5);
	EXPECT_EQ(Survivor.Total, 5);
}

TEST(MulticastDelegate, CopiesHoldTheirOwnLists)
{
	FTestIntEvent Original;
	int32 Calls = 0;
	const FDelegateHandle Handle = Original.AddLambda([&Calls](int32) { ++Calls; });
	FTestIntEvent Copy = Original;
	EXPECT_TRUE(Original.Remove(Handle));
	Original.Broadcast(0);
	EXPECT_EQ(Calls, 0);
	Copy.Broadcast(0);
	EXPECT_EQ(Calls, 1);
	// The copy kept the handle together with its own entry, so removing it from Original did not
	// affect the removal here.
	EXPECT_TRUE(Copy.Remove(Handle));
}

// A broadcast started by a handler, and a destruction or removal inside it:
// the outer walk goes on over the bindings it had, none runs twice, and a
// binding removed by the inner one is not run by the outer one.
TEST(MulticastDelegate, NestedBroadcastsSurviveRemovalAndDestruction)
{
	auto Event = std::make_unique<FTestSimpleEvent>();
	std::vector<std::string> Calls;
	bool bNested = false;
	FDelegateHandle Last;
	Event->AddLambda([&Calls] { Calls.push_back("first"); });
	Last = Event->AddLambda([&Calls] { Calls.push_back("removed"); });
	Event->AddLambda(
		[&]
		{
			Calls.push_back("nester");
			if (!bNested)
			{
				// Set before the inner broadcast, because that broadcast runs this same handler
				// again and would otherwise recurse without end.
				bNested = true;
				Event->Remove(Last);
				Event->Broadcast();
				Event.reset();
			}
		});
	Event->Broadcast();
	EXPECT_EQ(Event, nullptr);
	// The outer walk calls the nester, whose inner broadcast calls the nester and "first". The
	// delegate is then destroyed, and the outer walk skips the removed binding and ends with its
	// own "first".
	EXPECT_EQ(Calls, (std::vector<std::string>{"nester", "nester", "first", "first"}));
}

// A list of one binding runs without the loop: whatever its handler does to
// the list, the handler's captures live until it returns, nothing it adds
// runs before the next broadcast, and the list goes on working (or is gone).
struct FSoleBindingChange
{
	const char* Name;
	// Takes the owning pointer by reference so that a case can destroy the delegate, and the
	// handle so that a case can remove the running binding.
	void (*Change)(std::unique_ptr<FTestSimpleEvent>& Event, FDelegateHandle Self, std::vector<std::string>& Calls);
	std::vector<std::string> FirstBroadcast;
	// Empty when the change leaves no binding or no delegate.
	std::vector<std::string> SecondBroadcast;
};

// Each lambda captures nothing, so it converts to the plain function pointer in Change. In the
// "Add" case the second broadcast gives "added" before "sole", as the newest binding runs first.
const FSoleBindingChange SoleBindingChanges[] = {
	{"RemoveSelf", [](auto& Event, FDelegateHandle Self, auto&) { Event->Remove(Self); }, {"sole"}, {}},
	{"Clear", [](auto& Event, FDelegateHandle, auto&) { Event->Clear(); }, {"sole"}, {}},
	{"Destroy", [](auto& Event, FDelegateHandle, auto&) { Event.reset(); }, {"sole"}, {}},
	{"Add",
	 [](auto& Event, FDelegateHandle, auto& Calls) { Event->AddLambda([&Calls] { Calls.push_back("added"); }); },
	 {"sole"},
	 {"added", "sole"}},
	{"AssignAnotherList",
	 [](auto& Event, FDelegateHandle, auto& Calls)
	 {
		 // Other is destroyed when the change returns, so the assigned list must stand on its own
		 // by the second broadcast.
		 FTestSimpleEvent Other;
		 Other.AddLambda([&Calls] { Calls.push_back("other"); });
		 *Event = Other;
	 },
	 {"sole"},
	 {"other"}},
	{"ReenterThenRemoveSelf",
	 [](auto& Event, FDelegateHandle Self, auto&)
	 {
		 // Runs the same binding again from inside itself. The inner call finds the change already
		 // made and just records "sole"; the outer call records the second one after removing the
		 // binding.
		 Event->Broadcast();
		 Event->Remove(Self);
	 },
	 {"sole", "sole"},
	 {}},
};

TEST(MulticastDelegate, TheSoleBindingMayChangeTheListWhileItRuns)
{
	for (const FSoleBindingChange& Case : SoleBindingChanges)
	{
		SCOPED_TRACE(Case.Name);
		auto Event = std::make_unique<FTestSimpleEvent>();
		std::vector<std::string> Calls;
		bool bChanged = false;
		// The handle exists only after AddLambda returns, so the lambda captures shared storage
		// that is filled in afterwards. The shared pointer also keeps it readable from within the
		// binding.
		auto Self = std::make_shared<FDelegateHandle>();
		*Self = Event->AddLambda(
			// The text lives on the heap, so reading it after the change shows whether the binding survived.
			[&, Self, Text = std::string("sole binding, long enough for the heap")]
			{
				if (!bChanged)
				{
					// Set before the change, so that a nested broadcast does not apply it a second
					// time.
					bChanged = true;
					Case.Change(Event, *Self, Calls);
				}
				// The first four characters are "sole". Recording after the change means that a
				// captured string freed too early would be read here.
				Calls.push_back(Text.substr(0, 4));
			});
		Event->Broadcast();
		EXPECT_EQ(Calls, Case.FirstBroadcast);
		Calls.clear();
		// The case that destroys the delegate leaves nothing to broadcast, and its second record
		// stays empty.
		if (Event != nullptr)
		{
			Event->Broadcast();
		}
		EXPECT_EQ(Calls, Case.SecondBroadcast);
	}
}

// Lists let go of in two broadcasts, one begun inside the other after the
// first release: each is finished by its own walk and freed once.
TEST(MulticastDelegate, ListsLetGoOfInNestedBroadcastsAreEachFreedOnce)
{
	std::vector<std::string> Calls;
	FTestSimpleEvent Event;
	FTestSimpleEvent Final;
	Final.AddLambda([&Calls] { Calls.push_back("final"); });
	FTestSimpleEvent Replacement;
	Replacement.AddLambda(
		[&, Text = std::string("replacement, long enough for the heap")]
		{
			// Runs inside the inner broadcast and replaces the list that this very binding came
			// from, the second release while both walks are open.
			Event = Final;
			Calls.push_back(Text.substr(0, 11));
		});
	Event.AddLambda([&Calls] { Calls.push_back("first"); });
	Event.AddLambda(
		[&, Text = std::string("replacer, long enough for the heap")]
		{
			// Releases the list of the outer walk, then starts a walk over the new one. Both this
			// functor and "first" must stay usable until the outer walk ends.
			Event = Replacement;
			Event.Broadcast();
			Calls.push_back(Text.substr(0, 8));
		});
	Event.Broadcast();
	// The innermost handler records first, then the replacer as it returns, then the outer walk
	// goes on to "first". By then Event holds the final list, which the next broadcast runs.
	EXPECT_EQ(Calls, (std::vector<std::string>{"replacement", "replacer", "first"}));
	Calls.clear();
	Event.Broadcast();
	EXPECT_EQ(Calls, (std::vector<std::string>{"final"}));
}

TEST(MulticastDelegate, MovingAndAssigningKeepTheBindings)
{
	FTestIntEvent Source;
	int32 Total = 0;
	Source.AddLambda([&Total](int32 Value) { Total += Value; });
	// Removed before the move, so the moved list must not bring it back; if it did, the first
	// broadcast would add 200 more.
	const FDelegateHandle Removed = Source.AddLambda([&Total](int32 Value) { Total += 100 * Value; });
	Source.Remove(Removed);
	FTestIntEvent Moved(MoveTemp(Source));
	Moved.Broadcast(2);
	EXPECT_EQ(Total, 2);
	FTestIntEvent Assigned;
	// A copy, so both lists add to the same total: 2 + 3 + 1 = 6.
	Assigned = Moved;
	Assigned.Broadcast(3);
	Moved.Broadcast(1);
	EXPECT_EQ(Total, 6);
	EXPECT_FALSE(Source.IsBound());
}

// Bindings' memory is reused as soon as a binding goes: handlers that
// remove themselves and add new bindings, round after round, each see their
// own captures, and a binding freed while its call runs is not reused under it.
TEST(MulticastDelegate, HandlersThatReplaceThemselvesKeepTheirCapturesThroughReuse)
{
	FTestIntEvent Event;
	std::vector<std::string> Seen;
	// Captured by reference in its own lambda so that a handler can add its successor; it must
	// outlive the broadcasts below.
	std::function<void(int32)> AddGeneration;
	AddGeneration = [&](int32 Generation)
	{
		auto Handle = std::make_shared<FDelegateHandle>();
		*Handle = Event.AddLambda(
			[&, Handle, Generation, Text = std::string(40, char('a' + Generation % 26))](int32 Round)
			{
				// Frees the running binding before new ones are made, so its storage would be the
				// natural place for them if it were given out too early.
				Event.Remove(*Handle);
				// Each handler leaves one or two successors, so the list stays a few dozen long.
				AddGeneration(Generation + 1);
				// Seen holds the handlers finished so far in this round, so the size check limits
				// branching as well as the two remainders do.
				if (Round % 8 == 0 && Generation % 3 == 0 && Seen.size() < 32)
				{
					AddGeneration(Generation + 2);
				}
				// Read after the binding was removed and others were made.
				Seen.push_back(Text);
			});
	};
	AddGeneration(0);
	for (int32 Round = 0; Round < 400; ++Round)
	{
		// Starts the count used by that limit afresh and drops strings already checked.
		Seen.clear();
		Event.Broadcast(Round);
		for (const std::string& Text : Seen)
		{
			ASSERT_EQ(Text.size(), 40u);
			// Each generation's text is one letter repeated 40 times, so a string partly
			// overwritten by another generation would mix letters or change length.
			ASSERT_EQ(Text, std::string(40, Text[0]));
		}
		// Single delegates are created and freed between the rounds as well, with a handler that
		// unbinds itself, so their storage takes part in the reuse.
		FTestIntDelegate Single = FTestIntDelegate::CreateLambda([&Single](int32) { Single.Unbind(); });
		Single.Execute(Round);
		ASSERT_FALSE(Single.IsBound());
	}
}

// Bindings made on one thread may go on another; the memory they leave is
// used again there.
TEST(Delegate, BindingsMayBeFreedOnAnotherThread)
{
	std::vector<FTestIntDelegate> Made;
	int32 Sum = 0;
	for (int32 Index = 0; Index < 2000; ++Index)
	{
		// Each functor stores its own index, so the sum reveals a lost, repeated or damaged
		// binding.
		Made.push_back(FTestIntDelegate::CreateLambda([&Sum, Index](int32 Value) { Sum += Value + Index; }));
	}
	// The thread is joined at once, so Sum is not used by two threads at the same time and needs
	// no lock.
	std::thread(
		[&Made, &Sum]()
		{
			for (FTestIntDelegate& Delegate : Made)
			{
				Delegate.Execute(1);
			}
			// Destroys on this thread the 2000 bindings made on the other one, then creates a new
			// binding here that can take up the released memory.
			Made.clear();
			FTestIntDelegate Local = FTestIntDelegate::CreateLambda([&Sum](int32 Value) { Sum -= Value; });
			Local.Execute(2000);
		})
		.join();
	// Each of the 2000 calls adds 1 + Index, giving 2000 + 1999000. The local delegate then takes
	// 2000 away, which leaves 1999000.
	EXPECT_EQ(Sum, 2000 + 1999 * 2000 / 2 - 2000);
}
