#include "UObject/UObjectGlobals.h"

#include "ObjectSystem.h"
#include "UObject/Package.h"

namespace
{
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
	FPackageLoaderHook Loader = nullptr;
};

FAsyncLoadingState& GetState()
{
	static FAsyncLoadingState State;
	return State;
}

void Complete(FAsyncRequest& Request)
{
	UPackage* Package = FindObject<UPackage>(nullptr, *Request.Name);
	if (Package == nullptr && GetState().Loader != nullptr)
	{
		Package = GetState().Loader(Request.Name, Request.Flags);
	}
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

int32 LoadPackageAsync(const FString& InName, FLoadPackageAsyncDelegate InCompletionDelegate, int32,
					   uint32 InPackageFlags)
{
	FAsyncLoadingState& State = GetState();
	const int32 Id = State.NextId++;
	State.Requests.Add(FAsyncRequest{Id, InName, MoveTemp(InCompletionDelegate), InPackageFlags, State.Delay});
	return Id;
}

void ProcessAsyncLoading()
{
	CompleteDue(false);
}

void FlushAsyncLoading()
{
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

void SetPackageLoaderHook(FPackageLoaderHook Hook)
{
	GetState().Loader = Hook;
}
