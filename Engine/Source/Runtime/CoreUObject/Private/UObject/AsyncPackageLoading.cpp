/*
 * Serves package loads, both at once and through a queue that advances only when it is called. A
 * queued request carries a count of calls left; ProcessAsyncLoading lowers the counts and
 * completes what is due, while FlushAsyncLoading completes everything. Both ways of loading end in
 * ResolvePackage, and completion delegates run on the stack of whoever processes or flushes. The
 * queue, id counter, delay and loader hook share one function-local static state.
 */
#include "UObject/UObjectGlobals.h"

#include "ObjectSystem.h"
#include "UObject/AssetStore.h"
#include "UObject/Package.h"

namespace
{
UPackage* LoadFromAssetStore(const FString& PackageName, uint32 PackageFlags)
{
	return FAssetStore::Get().LoadPackage(PackageName, EPackageFlags(PackageFlags));
}

struct FAsyncRequest
{
	int32 Id;
	FString Name;
	FLoadPackageAsyncDelegate Delegate;
	uint32 Flags;
	int32 CallsLeft;
};

struct FAsyncLoadingState
{
	TArray<FAsyncRequest> Requests;
	int32 NextId = 1;
	int32 Delay = 1;
	FPackageLoaderHook Loader = &LoadFromAssetStore;
};

FAsyncLoadingState& GetState()
{
	static FAsyncLoadingState State;
	return State;
}

// The loader first: a package in memory may still be waiting for its
// first load to build its objects.
UPackage* ResolvePackage(const FString& Name, uint32 Flags)
{
	if (UPackage* const Loaded = GetState().Loader(Name, Flags))
	{
		return Loaded;
	}
	return FindObject<UPackage>(nullptr, *Name);
}

void Complete(FAsyncRequest& Request)
{
	UPackage* const Package = ResolvePackage(Request.Name, Request.Flags);
	Request.Delegate.ExecuteIfBound(FName(Request.Name), Package,
									Package != nullptr ? EAsyncLoadingResult::Succeeded : EAsyncLoadingResult::Failed);
}

// Completes the requests that are due; requests made by completion
// delegates wait for a later call.
void CompleteDue(bool bAll)
{
	TArray<FAsyncRequest> Due;
	TArray<FAsyncRequest>& Requests = GetState().Requests;
	for (int32 Index = 0; Index < Requests.Num();)
	{
		// A flush short-circuits before the decrement. Otherwise a request with CallsLeft 2 drops
		// to 1 and stays, then reaches 0 on the next call and is taken.
		if (bAll || --Requests[Index].CallsLeft <= 0)
		{
			Due.Add(MoveTemp(Requests[Index]));
			Requests.RemoveAt(Index);
			continue;
		}
		++Index;
	}
	for (FAsyncRequest& Request : Due)
	{
		Complete(Request);
	}
}
} // namespace

UPackage* LoadPackage(UPackage*, const TCHAR* InLongPackageName, uint32)
{
	return InLongPackageName != nullptr && *InLongPackageName != 0 ? ResolvePackage(InLongPackageName, 0) : nullptr;
}

int32 LoadPackageAsync(const FString& InName, FLoadPackageAsyncDelegate InCompletionDelegate, int32,
					   uint32 InPackageFlags)
{
	FAsyncLoadingState& State = GetState();
	const int32 Id = State.NextId++;
	// The longer of the two delays wins. State.Delay is at least 1, so a request is not due before
	// the next processing call.
	const int32 Delay = FMath::Max(State.Delay, FAssetStore::Get().GetAsyncLoadDelay(InName));
	State.Requests.Add(FAsyncRequest{Id, InName, MoveTemp(InCompletionDelegate), InPackageFlags, Delay});
	return Id;
}

void ProcessAsyncLoading()
{
	CompleteDue(false);
}

void FlushAsyncLoading()
{
	// Delegates may queue new requests while they run, so one pass may not empty the queue.
	while (GetState().Requests.Num() > 0)
	{
		CompleteDue(true);
	}
}

int32 GetNumAsyncPackages()
{
	return GetState().Requests.Num();
}

void SetAsyncLoadingDelay(int32 NumCalls)
{
	GetState().Delay = NumCalls < 1 ? 1 : NumCalls;
}

FPackageLoaderHook SetPackageLoaderHook(FPackageLoaderHook Hook)
{
	const FPackageLoaderHook Previous = GetState().Loader;
	// Null restores the default loader, so ResolvePackage can call the hook unchecked.
	GetState().Loader = Hook != nullptr ? Hook : &LoadFromAssetStore;
	return Previous;
}
