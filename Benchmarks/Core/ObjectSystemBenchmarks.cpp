// The object system beside plain code written here: garbage collection
// beside a mark-and-sweep over the same graph, its cost with namesakes and
// after a peak; tagged saves beside a hand-written loop over the same values;
// native broadcasts of every binding kind and dynamic ones beside a loop over
// std::function (and shared-pointer bindings beside one that pins a weak
// pointer per call); an event thunk beside a virtual call; FName lookup beside a
// plain intern table; NewObject beside operator new of the same size; the
// allocations of FString::Printf.

#include "AllocationCounter.h"
#include "CoreBenchmarkTypes.h"
#include "Delegates/Delegate.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "Serialization/TaggedPropertySerialization.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
// Starts the object system once per process: the static's initialiser runs on the first call and
// later calls only test it. A benchmark that makes UObjects comes through here before its first
// NewObject, directly or through SharedSave.
void EnsureObjectSystem()
{
	static const bool bStarted = []()
	{
		InitUObject();
		return true;
	}();
	(void)bStarted;
}

// ---- Garbage collection ----

/** N owners with one sub-object each; every other one is kept by a rooted holder. */
UBenchActor* SpawnOwners(int32 Num, UBenchActor* Holder)
{
	for (int32 Index = 0; Index < Num; ++Index)
	{
		UBenchActor* const Actor = NewObject<UBenchActor>();
		// Even indices are kept: for Num = 5, owners 0, 2 and 4 stay reachable through Holder,
		// while 1 and 3 are garbage along with their components.
		if (Index % 2 == 0)
		{
			Holder->Links.Add(Actor);
		}
	}
	return Holder;
}

// The returned actor is rooted, so it and whatever its Links reach survive collections. Each call
// needs a matching ReleaseHolder, or the graph stays alive into later benchmarks.
UBenchActor* MakeHolder()
{
	UBenchActor* const Holder = NewObject<UBenchActor>();
	Holder->AddToRoot();
	return Holder;
}

void ReleaseHolder(UBenchActor* Holder)
{
	Holder->RemoveFromRoot();
	CollectGarbage();
}

// One collection of N owners (and their sub-objects), half of them garbage.
void BM_CollectOwnersHalfGarbage(benchmark::State& State)
{
	EnsureObjectSystem();
	const int32 Num = int32(State.range(0));
	UBenchActor* const Holder = MakeHolder();
	for (auto _ : State)
	{
		State.PauseTiming();
		// Drops the last iteration's survivors and collects them untimed, so that they don't add
		// to the next measurement. With Num = 1000, 1000 owners and 1000 components are then made,
		// and the timed call frees 500 of each.
		Holder->Links.Reset();
		CollectGarbage();
		SpawnOwners(Num, Holder);
		State.ResumeTiming();
		CollectGarbage();
	}
	ReleaseHolder(Holder);
}
BENCHMARK(BM_CollectOwnersHalfGarbage)->Arg(1000)->Arg(10000)->Arg(32000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A collection with 1,000 live objects, before and after the array held 200,000.
void BM_CollectThousandLive(benchmark::State& State)
{
	EnsureObjectSystem();
	UBenchActor* const Holder = MakeHolder();
	if (State.range(0) > 0)
	{
		// The peak has a holder of its own, so it can be released before the live set is made. An
		// argument of 200000 means that many owners plus a component each, 400,000 objects.
		UBenchActor* const Peak = MakeHolder();
		SpawnOwners(int32(State.range(0)), Peak);
		ReleaseHolder(Peak);
	}
	// Of 1000 owners 500 are kept, and with their 500 components they make the 1,000 live objects.
	// The collection that follows clears the other half, so the timed ones find none of it left to
	// free.
	SpawnOwners(1000, Holder);
	CollectGarbage();
	for (auto _ : State)
	{
		CollectGarbage();
	}
	ReleaseHolder(Holder);
}
BENCHMARK(BM_CollectThousandLive)->Arg(0)->Arg(200000)->Unit(benchmark::kMicrosecond);

// Marking only: a live graph of owners, each linked to the next four, no garbage.
void BM_CollectLiveGraph(benchmark::State& State)
{
	EnsureObjectSystem();
	const int32 Num = int32(State.range(0));
	UBenchActor* const Holder = MakeHolder();
	TArray<UBenchActor*> Owners;
	for (int32 Index = 0; Index < Num; ++Index)
	{
		Owners.Add(NewObject<UBenchActor>());
	}
	for (int32 Index = 0; Index < Num; ++Index)
	{
		for (int32 Link = 1; Link <= 4; ++Link)
		{
			// Scatters the links instead of following creation order: with Num = 50000, owner 0
			// links to 977, 1954, 2931 and 3908, and owner 1 to each of those plus 7. The modulo
			// wraps high indices back into the array.
			Owners[Index]->Links.Add(Owners[(Index * 7 + Link * 977) % Num]);
		}
		// The component targets form a ring through every owner, so the single link from Holder to
		// owner 0 keeps the whole graph alive.
		Owners[Index]->Component->Target = Owners[(Index + 1) % Num];
	}
	Holder->Links.Add(Owners[0]);
	for (auto _ : State)
	{
		CollectGarbage();
	}
	State.SetItemsProcessed(State.iterations() * Num * 2);
	ReleaseHolder(Holder);
}
BENCHMARK(BM_CollectLiveGraph)->Arg(50000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The references: the same graphs as plain nodes, marked from the root and
// swept. The object system always holds its types and default objects,
// which every collection walks; the plain graphs hold as many extra nodes,
// reachable from the root, so both walk the same number of live nodes.
struct FPlainNode
{
	std::vector<FPlainNode*> Links;
	FPlainNode* Component = nullptr;
	// Meaningful only during MarkAndSweep, which clears it first; survivors stay marked until the
	// next sweep.
	bool bMarked = false;
};

// Owns every node Make returns: a node is deleted by a sweep that finds it unreachable or by the
// destructor, never by callers. A pointer held outside the heap dangles once its node is swept.
// Copying is disabled because two heaps would delete the same nodes.
class FPlainHeap
{
public:
	/** A heap holding Permanent nodes the root reaches, as the object system holds its types. */
	explicit FPlainHeap(int32 Permanent)
	{
		Root = Make();
		for (int32 Index = 0; Index < Permanent; ++Index)
		{
			Root->Links.push_back(Make());
		}
	}
	FPlainHeap(const FPlainHeap&) = delete;
	FPlainHeap& operator=(const FPlainHeap&) = delete;
	~FPlainHeap()
	{
		for (FPlainNode* Node : Nodes)
		{
			delete Node;
		}
	}

	FPlainNode* Make()
	{
		Nodes.push_back(new FPlainNode());
		return Nodes.back();
	}

	/** An owner with its component, as UBenchActor has. */
	FPlainNode* MakeOwner()
	{
		FPlainNode* const Owner = Make();
		Owner->Component = Make();
		return Owner;
	}

	/** Clears every mark, marks what the root reaches and deletes the rest. */
	void MarkAndSweep()
	{
		for (FPlainNode* Node : Nodes)
		{
			Node->bMarked = false;
		}
		// Pending nodes wait on an explicit stack, so a chain of 100,000 owners costs no call
		// depth. The stack is empty again when the loop ends.
		Stack.push_back(Root);
		Root->bMarked = true;
		while (!Stack.empty())
		{
			FPlainNode* const Node = Stack.back();
			Stack.pop_back();
			const auto Visit = [this](FPlainNode* Next)
			{
				if (Next != nullptr && !Next->bMarked)
				{
					// Marking before pushing puts each node on the stack at most once, which is
					// also what ends the walk on a cyclic graph.
					Next->bMarked = true;
					Stack.push_back(Next);
				}
			};
			Visit(Node->Component);
			for (FPlainNode* const Next : Node->Links)
			{
				Visit(Next);
			}
		}
		SIZE_T Kept = 0;
		for (FPlainNode* Node : Nodes)
		{
			if (Node->bMarked)
			{
				// Compacts in place: Kept never passes the read position, so no unread pointer is
				// overwritten. With three nodes and the middle one unmarked, the first stays in
				// slot 0, the third moves to slot 1 and the resize leaves two.
				Nodes[Kept++] = Node;
			}
			else
			{
				delete Node;
			}
		}
		Nodes.resize(Kept);
	}

	FPlainNode* Root = nullptr;

private:
	std::vector<FPlainNode*> Nodes;
	std::vector<FPlainNode*> Stack;
};

void BM_PlainMarkSweepGraph(benchmark::State& State)
{
	EnsureObjectSystem();
	const int32 Num = int32(State.range(0));
	// The count is taken once the object system is up; earlier, its types and default objects
	// would be missing from it.
	FPlainHeap Heap(GetNumLiveObjects());
	std::vector<FPlainNode*> Owners;
	for (int32 Index = 0; Index < Num; ++Index)
	{
		Owners.push_back(Heap.MakeOwner());
	}
	for (int32 Index = 0; Index < Num; ++Index)
	{
		for (int32 Link = 1; Link <= 4; ++Link)
		{
			Owners[Index]->Links.push_back(Owners[(Index * 7 + Link * 977) % Num]);
		}
		Owners[Index]->Component->Links.push_back(Owners[(Index + 1) % Num]);
	}
	Heap.Root->Links.push_back(Owners[0]);
	for (auto _ : State)
	{
		Heap.MarkAndSweep();
	}
	State.SetItemsProcessed(State.iterations() * Num * 2);
}
BENCHMARK(BM_PlainMarkSweepGraph)->Arg(50000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The reference of BM_CollectOwnersHalfGarbage: N owners with a component
// each, every other one kept by the root, the rest deleted by the sweep.
void BM_PlainMarkSweepHalfGarbage(benchmark::State& State)
{
	EnsureObjectSystem();
	const int32 Num = int32(State.range(0));
	FPlainHeap Heap(GetNumLiveObjects());
	// Remembers how many links lead to the permanent nodes. Shrinking back to this length cuts off
	// just the owners of the last iteration, which the untimed sweep then deletes.
	const SIZE_T Kept = Heap.Root->Links.size();
	for (auto _ : State)
	{
		State.PauseTiming();
		Heap.Root->Links.resize(Kept);
		Heap.MarkAndSweep();
		for (int32 Index = 0; Index < Num; ++Index)
		{
			FPlainNode* const Owner = Heap.MakeOwner();
			if (Index % 2 == 0)
			{
				Heap.Root->Links.push_back(Owner);
			}
		}
		State.ResumeTiming();
		Heap.MarkAndSweep();
	}
}
BENCHMARK(BM_PlainMarkSweepHalfGarbage)->Arg(1000)->Arg(10000)->Arg(32000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// ---- Tagged saves ----

UBenchSave* MakeSave()
{
	UBenchSave* const Save = NewObject<UBenchSave>();
	// Stays rooted for the rest of the process, because SharedSave hands out this one object and
	// several benchmarks collect garbage in between.
	Save->AddToRoot();
	for (int32 Index = 0; Index < 8000; ++Index)
	{
		Save->Records.Add(FBenchRecord{Index, Index * 0.5f, FName(TEXT("Record"), Index % 50),
									   FString::Printf(TEXT("Note number %d of the run"), Index)});
	}
	for (int32 Index = 0; Index < 10000; ++Index)
	{
		Save->Counters.Add(FName(TEXT("Counter"), Index), Index * 3);
	}
	for (int32 Index = 0; Index < 10000; ++Index)
	{
		Save->Lines.Add(FString::Printf(TEXT("A line of the journal, entry %d, kept."), Index));
	}
	for (int32 Index = 0; Index < 5000; ++Index)
	{
		Save->Tags.Add(FName(TEXT("Tag"), Index % 200));
	}
	return Save;
}

UBenchSave* SharedSave()
{
	EnsureObjectSystem();
	static UBenchSave* const Save = MakeSave();
	return Save;
}

// The same values written by hand, as a game might without reflection.
void HandWrite(FArchive& Ar, UBenchSave& Save)
{
	// The record and counter counts go ahead of their elements, since HandRead must know how many
	// to take. HandRead follows this order field for field, so a change on one side needs the same
	// on the other.
	int32 Num = Save.Records.Num();
	Ar << Num;
	for (FBenchRecord& Record : Save.Records)
	{
		Ar << Record.Count << Record.Weight << Record.Label << Record.Note;
	}
	Num = Save.Counters.Num();
	Ar << Num;
	for (auto& Pair : Save.Counters)
	{
		// The key goes through a copy because the archive's operator takes a modifiable reference,
		// and a map key must not change in place.
		FName Key = Pair.Key;
		Ar << Key << Pair.Value;
	}
	Ar << Save.Lines;
	Ar << Save.Tags;
}

struct FHandLoaded
{
	TArray<FBenchRecord> Records;
	TMap<FName, int32> Counters;
	TArray<FString> Lines;
	TArray<FName> Tags;
};

void HandRead(FArchive& Ar, FHandLoaded& Out)
{
	int32 Num = 0;
	Ar << Num;
	Out.Records.SetNum(Num);
	for (FBenchRecord& Record : Out.Records)
	{
		Ar << Record.Count << Record.Weight << Record.Label << Record.Note;
	}
	Ar << Num;
	for (int32 Index = 0; Index < Num; ++Index)
	{
		FName Key;
		int32 Value = 0;
		Ar << Key << Value;
		Out.Counters.Add(Key, Value);
	}
	Ar << Out.Lines;
	Ar << Out.Tags;
}

// The size of the hand-written form, measured once. Hand-written and tagged benchmarks both report
// their byte rate from it, so the rates compare the same values even where the tagged bytes differ
// in number.
int64 PayloadBytes()
{
	static const int64 Bytes = []()
	{
		TArray<uint8> Out;
		FMemoryWriter Writer(Out);
		HandWrite(Writer, *SharedSave());
		return int64(Out.Num());
	}();
	return Bytes;
}

void BM_SaveHandWritten(benchmark::State& State)
{
	UBenchSave* const Save = SharedSave();
	TArray<uint8> Out;
	for (auto _ : State)
	{
		Out.Reset();
		FMemoryWriter Writer(Out);
		HandWrite(Writer, *Save);
		benchmark::DoNotOptimize(Out.GetData());
	}
	State.SetBytesProcessed(State.iterations() * PayloadBytes());
}
BENCHMARK(BM_SaveHandWritten)->Unit(benchmark::kMicrosecond);

void BM_SaveTagged(benchmark::State& State)
{
	UBenchSave* const Save = SharedSave();
	TArray<uint8> Out;
	// This untimed save gives the size ratio. The counter starts after it, and after PayloadBytes
	// has cached its result, so neither adds to allocs/op.
	FTaggedPropertySerializer::SaveObject(Save, Out);
	State.counters["file/payload"] = double(Out.Num()) / double(PayloadBytes());
	FAllocationCounter Allocations(State);
	for (auto _ : State)
	{
		Out.Reset();
		FTaggedPropertySerializer::SaveObject(Save, Out);
		benchmark::DoNotOptimize(Out.GetData());
	}
	State.SetBytesProcessed(State.iterations() * PayloadBytes());
}
BENCHMARK(BM_SaveTagged)->Unit(benchmark::kMicrosecond);

void BM_LoadHandWritten(benchmark::State& State)
{
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	HandWrite(Writer, *SharedSave());
	for (auto _ : State)
	{
		FHandLoaded Loaded;
		FMemoryReader Reader(Bytes);
		HandRead(Reader, Loaded);
		benchmark::DoNotOptimize(Loaded.Records.GetData());
	}
	State.SetBytesProcessed(State.iterations() * PayloadBytes());
}
BENCHMARK(BM_LoadHandWritten)->Unit(benchmark::kMicrosecond);

void BM_LoadTagged(benchmark::State& State)
{
	TArray<uint8> Bytes;
	FTaggedPropertySerializer::SaveObject(SharedSave(), Bytes);
	int32 Loads = 0;
	for (auto _ : State)
	{
		UObject* const Loaded = FTaggedPropertySerializer::LoadObject(Bytes, UBenchSave::StaticClass());
		benchmark::DoNotOptimize(Loaded);
		// Loaded objects are left unreferenced and pile up until every 64th load, when an untimed
		// collection frees them; the shared save is rooted and survives.
		if (++Loads % 64 == 0)
		{
			State.PauseTiming();
			CollectGarbage();
			State.ResumeTiming();
		}
	}
	State.SetBytesProcessed(State.iterations() * PayloadBytes());
}
BENCHMARK(BM_LoadTagged)->Unit(benchmark::kMicrosecond);

// Allocations of one save and one load beside the number of values (each
// string of the payload is one value that owns memory).
void BM_TaggedAllocationsPerValue(benchmark::State& State)
{
	UBenchSave* const Save = SharedSave();
	TArray<uint8> Bytes;
	FTaggedPropertySerializer::SaveObject(Save, Bytes);
	// Four fields per record, key and value per counter, one per line and tag: 32000 + 20000 +
	// 10000 + 5000 = 67000 values. The notes and lines are the owning ones, 8000 + 10000 = 18000.
	const double Values =
		double(Save->Records.Num() * 4 + Save->Counters.Num() * 2 + Save->Lines.Num() + Save->Tags.Num());
	const double OwningValues = double(Save->Records.Num() + Save->Lines.Num());
	int64 SaveAllocations = 0;
	int64 LoadAllocations = 0;
	for (auto _ : State)
	{
		TArray<uint8> Out;
		// Reserving before the first reading keeps this allocation out of the save's count.
		Out.Reserve(Bytes.Num());
		const int64 Before = GetAllocationCount();
		FTaggedPropertySerializer::SaveObject(Save, Out);
		const int64 Between = GetAllocationCount();
		UObject* const Loaded = FTaggedPropertySerializer::LoadObject(Bytes, UBenchSave::StaticClass());
		SaveAllocations += Between - Before;
		LoadAllocations += GetAllocationCount() - Between;
		benchmark::DoNotOptimize(Loaded);
		State.PauseTiming();
		CollectGarbage();
		State.ResumeTiming();
	}
	State.counters["save allocs/value"] = double(SaveAllocations) / double(State.iterations()) / Values;
	State.counters["load allocs/owning value"] = double(LoadAllocations) / double(State.iterations()) / OwningValues;
}
BENCHMARK(BM_TaggedAllocationsPerValue)->Iterations(5)->Unit(benchmark::kMicrosecond);

// ---- Broadcasts and events ----

DECLARE_MULTICAST_DELEGATE_OneParam(FBenchNativeEvent, int32);

void BM_StdFunctionLoop(benchmark::State& State)
{
	int64 Sum = 0;
	std::vector<std::function<void(int32)>> Handlers;
	for (int64 Index = 0; Index < State.range(0); ++Index)
	{
		Handlers.emplace_back([&Sum](int32 Value) { Sum += Value; });
	}
	int32 Value = 0;
	for (auto _ : State)
	{
		for (const std::function<void(int32)>& Handler : Handlers)
		{
			Handler(++Value);
		}
	}
	benchmark::DoNotOptimize(Sum);
}
BENCHMARK(BM_StdFunctionLoop)->Arg(1)->Arg(10)->Arg(100);

// The floor of a shared-pointer binding: the std::function loop with each
// handler holding its object through a std::weak_ptr, pinned for the call.
void BM_StdFunctionWeakPinLoop(benchmark::State& State)
{
	const std::shared_ptr<int64> Shared = std::make_shared<int64>(0);
	std::vector<std::function<void(int32)>> Handlers;
	for (int64 Index = 0; Index < State.range(0); ++Index)
	{
		Handlers.emplace_back(
			[Weak = std::weak_ptr<int64>(Shared)](int32 Value)
			{
				// lock yields null once the object is gone, and the handler then does nothing.
				// Shared outlives the loop, so here each call takes the full path: gain a strong
				// reference, add, release it.
				if (const std::shared_ptr<int64> Pinned = Weak.lock())
				{
					*Pinned += Value;
				}
			});
	}
	int32 Value = 0;
	for (auto _ : State)
	{
		for (const std::function<void(int32)>& Handler : Handlers)
		{
			Handler(++Value);
		}
	}
	benchmark::DoNotOptimize(*Shared);
}
BENCHMARK(BM_StdFunctionWeakPinLoop)->Arg(1)->Arg(10)->Arg(100);

// Every kind of native binding, each handler adding the value to a sum as the
// std::function loop's handlers do.
enum class EBinding
{
	Lambda,
	Raw,
	Static,
	SP,
	UObject,
	WeakLambda,
};

struct FBenchSharedListener : TSharedFromThis<FBenchSharedListener>
{
	void OnValue(int32 Value) { Sum += Value; }
	int64 Sum = 0;
};

int64 GStaticBroadcastSum = 0;
void AddToStaticSum(int32 Value)
{
	GStaticBroadcastSum += Value;
}

// Binding is resolved at compile time, so each instantiation holds a single kind of Add call. All
// handlers of a run share one target: the local Sum for Lambda and WeakLambda, the shared listener
// for Raw and SP, the rooted listener for UObject and the global sum for Static.
template <EBinding Binding>
void BM_NativeBroadcast(benchmark::State& State)
{
	EnsureObjectSystem();
	int64 Sum = 0;
	FBenchNativeEvent Event;
	const TSharedRef<FBenchSharedListener> Shared = MakeShared<FBenchSharedListener>();
	UBenchListener* const Listener = NewObject<UBenchListener>();
	Listener->AddToRoot();
	for (int64 Index = 0; Index < State.range(0); ++Index)
	{
		if constexpr (Binding == EBinding::Lambda)
		{
			Event.AddLambda([&Sum](int32 Value) { Sum += Value; });
		}
		else if constexpr (Binding == EBinding::Raw)
		{
			Event.AddRaw(&Shared.Get(), &FBenchSharedListener::OnValue);
		}
		else if constexpr (Binding == EBinding::Static)
		{
			Event.AddStatic(&AddToStaticSum);
		}
		else if constexpr (Binding == EBinding::SP)
		{
			Event.AddSP(Shared, &FBenchSharedListener::OnValue);
		}
		else if constexpr (Binding == EBinding::UObject)
		{
			Event.AddUObject(Listener, &UBenchListener::OnValue);
		}
		else
		{
			Event.AddWeakLambda(Listener, [&Sum](int32 Value) { Sum += Value; });
		}
	}
	int32 Value = 0;
	{
		// The block ends the counter's life right after the loop, so allocs/op covers the
		// broadcasts and not the teardown.
		FAllocationCounter Allocations(State);
		for (auto _ : State)
		{
			Event.Broadcast(++Value);
		}
	}
	benchmark::DoNotOptimize(Sum);
	benchmark::DoNotOptimize(Shared->Sum);
	benchmark::DoNotOptimize(GStaticBroadcastSum);
	Listener->RemoveFromRoot();
}
BENCHMARK_TEMPLATE(BM_NativeBroadcast, EBinding::Lambda)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK_TEMPLATE(BM_NativeBroadcast, EBinding::Raw)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK_TEMPLATE(BM_NativeBroadcast, EBinding::Static)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK_TEMPLATE(BM_NativeBroadcast, EBinding::SP)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK_TEMPLATE(BM_NativeBroadcast, EBinding::UObject)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK_TEMPLATE(BM_NativeBroadcast, EBinding::WeakLambda)->Arg(1)->Arg(10)->Arg(100);

void BM_DynamicBroadcast(benchmark::State& State)
{
	EnsureObjectSystem();
	UBenchListener* const Source = NewObject<UBenchListener>();
	Source->AddToRoot();
	TArray<UBenchListener*> Listeners;
	for (int64 Index = 0; Index < State.range(0); ++Index)
	{
		// Each binding gets a listener of its own, unlike the single target in BM_NativeBroadcast,
		// so a broadcast reaches as many objects as it has bindings. All stay rooted until the
		// loop is over.
		UBenchListener* const Listener = NewObject<UBenchListener>();
		Listener->AddToRoot();
		Listeners.Add(Listener);
		Source->OnChanged.AddDynamic(Listener, &UBenchListener::OnValue);
	}
	int32 Value = 0;
	{
		FAllocationCounter Allocations(State);
		for (auto _ : State)
		{
			Source->OnChanged.Broadcast(++Value);
		}
	}
	for (UBenchListener* const Listener : Listeners)
	{
		Listener->RemoveFromRoot();
	}
	Source->RemoveFromRoot();
	CollectGarbage();
}
BENCHMARK(BM_DynamicBroadcast)->Arg(1)->Arg(10)->Arg(100);

struct FVirtualScorer
{
	virtual ~FVirtualScorer() = default;
	virtual int32 Score(int32 Level) = 0;
};

struct FVirtualScorerImpl final : FVirtualScorer
{
	int32 Score(int32 Level) override { return Level + Bias; }
	int32 Bias = 1;
};

void BM_VirtualCall(benchmark::State& State)
{
	std::unique_ptr<FVirtualScorer> Scorer = std::make_unique<FVirtualScorerImpl>();
	// The pointer itself is volatile, so it is reloaded on each call and the compiler can't
	// conclude which class it points to. Otherwise it could replace the virtual call with a direct
	// one.
	FVirtualScorer* volatile Target = Scorer.get();
	int32 Level = 0;
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Target->Score(++Level));
	}
}
BENCHMARK(BM_VirtualCall);

void BM_EventThunkStaticName(benchmark::State& State)
{
	EnsureObjectSystem();
	UBenchListener* const Listener = NewObject<UBenchListener>();
	Listener->AddToRoot();
	// Volatile as in BM_VirtualCall, so both loops pay for the same reload. The listener's Sum is
	// still 0, so Score_Implementation returns Level unchanged.
	UBenchListener* volatile Target = Listener;
	int32 Level = 0;
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Target->Score(++Level));
	}
	Listener->RemoveFromRoot();
}
BENCHMARK(BM_EventThunkStaticName);

// ---- Names, objects, text ----

const TCHAR* const ExistingNames[] = {TEXT("PlayerCharacter"), TEXT("MainMenuWidget"), TEXT("Drops"),
									  TEXT("AmbientCrowSpline_Left"), TEXT("DefaultSceneRoot")};

void BM_PlainInternTable(benchmark::State& State)
{
	std::unordered_map<std::u16string_view, int32> Table;
	for (int32 Index = 0; Index < 20000; ++Index)
	{
		static std::vector<std::u16string> Storage;
		Storage.reserve(20000);
		// The three letters count in base 26, lowest first: index 0 gives FillerAaa and 677 gives
		// FillerBab. There are 26 * 26 * 26 = 17576 combinations, so indices from 17576 to 19999
		// repeat earlier texts.
		Storage.push_back(std::u16string(u"Filler") + std::u16string(1, char16_t(u'A' + Index % 26)) +
						  std::u16string(1, char16_t(u'a' + Index / 26 % 26)) +
						  std::u16string(1, char16_t(u'a' + Index / 676 % 26)));
		Table.emplace(Storage.back(), Index);
	}
	for (const TCHAR* const Name : ExistingNames)
	{
		Table.emplace(std::u16string_view(Name), int32(Table.size()));
	}
	SIZE_T Next = 0;
	for (auto _ : State)
	{
		const TCHAR* const Name = ExistingNames[Next++ % 5];
		benchmark::DoNotOptimize(Table.find(std::u16string_view(Name))->second);
	}
}
BENCHMARK(BM_PlainInternTable);

void BM_FNameOfExistingName(benchmark::State& State)
{
	for (int32 Index = 0; Index < 20000; ++Index)
	{
		// The same letter scheme as in BM_PlainInternTable, with a closing 0 to end the string.
		// This filling and the names below come before the counter, which therefore sees only the
		// lookups.
		const TCHAR Suffix[] = {TCHAR(u'A' + Index % 26), TCHAR(u'a' + Index / 26 % 26), TCHAR(u'a' + Index / 676 % 26),
								0};
		benchmark::DoNotOptimize(FName(*(FString(TEXT("Filler")) + Suffix)));
	}
	for (const TCHAR* const Name : ExistingNames)
	{
		benchmark::DoNotOptimize(FName(Name));
	}
	SIZE_T Next = 0;
	FAllocationCounter Allocations(State);
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(FName(ExistingNames[Next++ % 5]));
	}
}
BENCHMARK(BM_FNameOfExistingName);

// The reference for NewObject: operator new of the object's size, freed in
// batches outside the timing as the collector frees objects.
void BM_OperatorNewSmall(benchmark::State& State)
{
	std::vector<void*> Made;
	// Room for a whole batch up front, which clear keeps, so push_back never reallocates in timed
	// code.
	Made.reserve(4096);
	for (auto _ : State)
	{
		Made.push_back(::operator new(sizeof(UBenchSmall)));
		benchmark::DoNotOptimize(Made.back());
		if (Made.size() == 4096)
		{
			State.PauseTiming();
			for (void* const Memory : Made)
			{
				::operator delete(Memory);
			}
			Made.clear();
			State.ResumeTiming();
		}
	}
	for (void* const Memory : Made)
	{
		::operator delete(Memory);
	}
}
BENCHMARK(BM_OperatorNewSmall);

void BM_NewObjectSmall(benchmark::State& State)
{
	EnsureObjectSystem();
	int32 Made = 0;
	{
		FAllocationCounter Allocations(State);
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(NewObject<UBenchSmall>());
			// Nothing references the new objects, so an untimed collection can free each batch of
			// 4096, the batch size of BM_OperatorNewSmall. Pausing stops the clock but not the
			// counter, so whatever the collection allocates still goes into allocs/op.
			if (++Made % 4096 == 0)
			{
				State.PauseTiming();
				CollectGarbage();
				State.ResumeTiming();
			}
		}
	}
	CollectGarbage();
}
BENCHMARK(BM_NewObjectSmall);

void BM_SnprintfReference(benchmark::State& State)
{
	char Buffer[128];
	int32 Value = 0;
	for (auto _ : State)
	{
		++Value;
		// Formats into a fixed stack buffer, so the result needs no heap string: Value 3 gives
		// "Crow 3 at 1.50 of Spline".
		std::snprintf(Buffer, sizeof(Buffer), "Crow %d at %.2f of %s", Value, 0.5 * Value, "Spline");
		benchmark::DoNotOptimize(Buffer);
	}
}
BENCHMARK(BM_SnprintfReference);

void BM_FStringPrintf(benchmark::State& State)
{
	int32 Value = 0;
	FAllocationCounter Allocations(State);
	for (auto _ : State)
	{
		++Value;
		// The string is a temporary that dies at the end of the statement, so releasing it is
		// timed along with making it.
		benchmark::DoNotOptimize(FString::Printf(TEXT("Crow %d at %.2f of %s"), Value, 0.5 * Value, TEXT("Spline")));
	}
}
BENCHMARK(BM_FStringPrintf);
} // namespace
