#include "UObject/ScriptDelegates.h"

#include "ObjectSystem.h"

#include <memory>
#include <vector>

void FScriptDelegate::BindUFunction(UObject* InObject, const FName& InFunctionName)
{
	Object = InObject;
	FunctionName = InFunctionName;
	if (InObject != nullptr && InObject->FindFunction(InFunctionName) == nullptr)
	{
		UE_LOG(LogUObject, Warning, TEXT("Bound %s to %s, which has no reflected function of that name."),
			   *InFunctionName.ToString(), *InObject->GetFullName());
	}
}

bool FScriptDelegate::IsBound() const
{
	const UObject* const Target = Object.Get();
	return Target != nullptr && Target->FindFunction(FunctionName) != nullptr;
}

bool FScriptDelegate::IsBoundToObject(const void* InObject) const
{
	return InObject != nullptr && Object.Get(true) == InObject;
}

bool FScriptDelegate::ProcessDelegate(void* Parms, int32 ExpectedParmsSize) const
{
	UObject* const Target = Object.Get();
	if (Target == nullptr)
	{
		return false;
	}
	UFunction* const Function = Target->FindFunction(FunctionName);
	if (Function == nullptr)
	{
		return false;
	}
	if (Function->ParmsSize != ExpectedParmsSize)
	{
		UE_LOG(LogUObject, Error, TEXT("%s::%s does not match the delegate's signature; it was not called."),
			   *Target->GetClass()->GetName(), *FunctionName.ToString());
		return false;
	}
	Target->ProcessEvent(Function, Parms);
	return true;
}

void FMulticastScriptDelegate::Add(const FScriptDelegate& Delegate)
{
	CompactInvocationList();
	InvocationList.Add(Delegate);
}

void FMulticastScriptDelegate::AddUnique(const FScriptDelegate& Delegate)
{
	if (!Contains(Delegate))
	{
		Add(Delegate);
	}
}

void FMulticastScriptDelegate::Remove(const UObject* InObject, FName InFunctionName)
{
	for (int32 Index = 0; Index < InvocationList.Num(); ++Index)
	{
		const FScriptDelegate& Binding = InvocationList[Index];
		if (Binding.GetFunctionName() == InFunctionName && Binding.GetUObjectEvenIfUnreachable() == InObject)
		{
			InvocationList.RemoveAt(Index);
			return;
		}
	}
}

void FMulticastScriptDelegate::RemoveAll(const UObject* InObject)
{
	InvocationList.RemoveAll([InObject](const FScriptDelegate& Binding)
							 { return Binding.GetUObjectEvenIfUnreachable() == InObject; });
}

bool FMulticastScriptDelegate::Contains(const UObject* InObject, FName InFunctionName) const
{
	for (const FScriptDelegate& Binding : InvocationList)
	{
		if (Binding.GetFunctionName() == InFunctionName && Binding.GetUObjectEvenIfUnreachable() == InObject)
		{
			return true;
		}
	}
	return false;
}

bool FMulticastScriptDelegate::IsBound() const
{
	for (const FScriptDelegate& Binding : InvocationList)
	{
		if (Binding.GetUObject() != nullptr)
		{
			return true;
		}
	}
	return false;
}

TArray<UObject*> FMulticastScriptDelegate::GetAllObjects() const
{
	TArray<UObject*> Result;
	for (const FScriptDelegate& Binding : InvocationList)
	{
		if (UObject* const Object = Binding.GetUObject())
		{
			Result.Add(Object);
		}
	}
	return Result;
}

void FMulticastScriptDelegate::ProcessMulticastDelegate(void* Parms, int32 ExpectedParmsSize) const
{
	// Handlers may change the list (or destroy objects) while it runs, so
	// the broadcast walks a copy; each binding's object is checked as it
	// comes. The copies live in buffers kept per nesting depth, so a
	// broadcast does not allocate once the buffers have grown.
	thread_local std::vector<std::unique_ptr<TArray<FScriptDelegate>>> Snapshots;
	thread_local SIZE_T Depth = 0;
	if (Snapshots.size() <= Depth)
	{
		Snapshots.push_back(std::make_unique<TArray<FScriptDelegate>>());
	}
	TArray<FScriptDelegate>& Snapshot = *Snapshots[Depth];
	Snapshot.Reset();
	Snapshot.Append(InvocationList);
	++Depth;
	for (const FScriptDelegate& Binding : Snapshot)
	{
		Binding.ProcessDelegate(Parms, ExpectedParmsSize);
	}
	--Depth;
	Snapshot.Reset();
}

void FMulticastScriptDelegate::CompactInvocationList() const
{
	InvocationList.RemoveAll([](const FScriptDelegate& Binding) { return Binding.IsCompactable(); });
}

namespace UE::CoreUObject::Private
{
FName GetFunctionNameFromMemberText(const TCHAR* Text)
{
	FString Name(Text);
	int32 Colon = Name.Find(TEXT("::"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	if (Colon != INDEX_NONE)
	{
		Name = Name.RightChop(Colon + 2);
	}
	Name.RemoveFromStart(TEXT("&"));
	Name.TrimStartAndEndInline();
	return FName(Name);
}
} // namespace UE::CoreUObject::Private
