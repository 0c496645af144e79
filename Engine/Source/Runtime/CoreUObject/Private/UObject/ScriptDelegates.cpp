#include "UObject/ScriptDelegates.h"

#include "HAL/CompilerWarnings.h"
#include "ObjectSystem.h"

#include <memory>

namespace
{
// Out of line, so the call path stays short.
[[gnu::cold, gnu::noinline]] void ReportSignatureMismatch(const UObject* Target, FName FunctionName)
{
	UE_LOG(LogUObject, Error, TEXT("%s::%s does not match the delegate's signature; it was not called."),
		   *Target->GetClass()->GetName(), *FunctionName.ToString());
}

} // namespace

void FScriptDelegate::BindUFunction(UObject* InObject, const FName& InFunctionName)
{
	Object = InObject;
	FunctionName = InFunctionName;
	Function = InObject != nullptr ? InObject->FindFunction(InFunctionName) : nullptr;
	// Without a function (or an object in a slot) the binding never runs: it has no slot either, so a
	// call tests one pointer, and a kept slot's serial number is never 0.
	ObjectSlot = Function != nullptr && Object.GetSerialNumber() != 0
					 ? FUObjectArray::Get().IndexToItem(Object.GetObjectIndex())
					 : nullptr;
	// An object's class never changes, so whether its ProcessEvent is UObject's, and whether the class
	// may hold script overrides, hold for the binding's life; only the instance's own overrides are
	// left for each call to test.
	const bool bKeepsProcessEvent = InObject != nullptr && !InObject->GetClass()->bOverridesProcessEvent &&
									FObjectSystemInternals::IsNativeClassCopy(InObject);
	DirectThunk = Function != nullptr && bKeepsProcessEvent ? Function->NativeThunk : nullptr;
	ThunkStorage = Function != nullptr ? Function->NativeStorage : nullptr;
	ParmsSize = Function != nullptr ? Function->ParmsSize : 0;
	if (InObject != nullptr && Function == nullptr)
	{
		UE_LOG(LogUObject, Warning, TEXT("Bound %s to %s, which has no reflected function of that name."),
			   *InFunctionName.ToString(), *InObject->GetFullName());
	}
}

bool FScriptDelegate::IsBound() const
{
	return Function != nullptr && Object.Get() != nullptr;
}

bool FScriptDelegate::IsBoundToObject(const void* InObject) const
{
	return InObject != nullptr && Object.Get(true) == InObject;
}

inline bool FScriptDelegate::Run(void* Parms, int32 ExpectedParmsSize) const
{
	// A slot that still has the serial number holds the object. Nothing of the binding is read once
	// the function runs, so a handler may remove or destroy it (see ProcessMulticastDelegate).
	if (ObjectSlot == nullptr || !ObjectSlot->IsLiveWithSerial(Object.GetSerialNumber()))
	{
		return false;
	}
	UObject* const Target = ObjectSlot->Object.load(std::memory_order_acquire);
	if (ParmsSize != ExpectedParmsSize)
	{
		ReportSignatureMismatch(Target, FunctionName);
		return false;
	}
	// Without script overrides, ProcessEvent would run the native function:
	// it is run here directly. Otherwise ProcessEvent runs the override.
	if (DirectThunk != nullptr && UE::CoreUObject::Private::GetInstanceOverrides(Target) == nullptr)
	{
		DirectThunk(Target, Parms, ThunkStorage);
		return true;
	}
	Target->ProcessEvent(Function, Parms);
	return true;
}

bool FScriptDelegate::ProcessDelegate(void* Parms, int32 ExpectedParmsSize) const
{
	return Run(Parms, ExpectedParmsSize);
}

// One broadcast in progress: the list it walks (the delegate's own, or one
// it kept when the delegate's list changed under it) and the frame of the
// broadcast of the same delegate it runs inside, if any.
struct FMulticastScriptDelegate::FBroadcastFrame
{
	FBroadcastFrame* Outer = nullptr;
	const TArray<FScriptDelegate>* List = nullptr;
	// Made only when the list changes under the broadcast, so an ordinary
	// broadcast neither allocates nor frees.
	std::unique_ptr<TArray<FScriptDelegate>> Kept;
	// Set when the delegate is destroyed during the broadcast.
	bool bDelegateGone = false;
};

FMulticastScriptDelegate::FMulticastScriptDelegate(FMulticastScriptDelegate&& Other) noexcept
{
	Other.DetachBroadcasts();
	InvocationList = MoveTemp(Other.InvocationList);
}

FMulticastScriptDelegate& FMulticastScriptDelegate::operator=(const FMulticastScriptDelegate& Other)
{
	if (this != &Other)
	{
		DetachBroadcasts();
		InvocationList = Other.InvocationList;
	}
	return *this;
}

FMulticastScriptDelegate& FMulticastScriptDelegate::operator=(FMulticastScriptDelegate&& Other) noexcept
{
	if (this != &Other)
	{
		DetachBroadcasts();
		Other.DetachBroadcasts();
		InvocationList = MoveTemp(Other.InvocationList);
	}
	return *this;
}

FMulticastScriptDelegate::~FMulticastScriptDelegate()
{
	DetachBroadcasts(/*bKeepCopy*/ false);
	for (FBroadcastFrame* Frame = ActiveBroadcast; Frame != nullptr; Frame = Frame->Outer)
	{
		Frame->bDelegateGone = true;
	}
}

void FMulticastScriptDelegate::Add(const FScriptDelegate& Delegate)
{
	CompactInvocationList();
	DetachBroadcasts();
	InvocationList.Add(Delegate);
}

void FMulticastScriptDelegate::Clear()
{
	DetachBroadcasts(/*bKeepCopy*/ false);
	InvocationList.Empty();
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
			DetachBroadcasts();
			// The storage stays: a binding removed is often added again soon (an action's handlers).
			InvocationList.RemoveAt(Index, 1, false);
			return;
		}
	}
}

void FMulticastScriptDelegate::RemoveAll(const UObject* InObject)
{
	RemoveBindings([InObject](const FScriptDelegate& Binding)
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

// GCC sees the frame's address left behind when the delegate is destroyed during
// the broadcast; the pointer then died with the delegate.
PRAGMA_DISABLE_GCC_WARNING("-Wdangling-pointer")
void FMulticastScriptDelegate::ProcessMulticastDelegate(void* Parms, int32 ExpectedParmsSize) const
{
	// A binding reads nothing of itself once its function runs (see Run), so
	// a list of one needs no frame: changes during the call cannot reach it.
	const int32 Num = InvocationList.Num();
	if (Num == 1)
	{
		InvocationList.GetData()[0].Run(Parms, ExpectedParmsSize);
		return;
	}
	ProcessInvocationList(Parms, ExpectedParmsSize);
}

void FMulticastScriptDelegate::ProcessInvocationList(void* Parms, int32 ExpectedParmsSize) const
{
	// The list is walked in place. Handlers may change it (or destroy the
	// delegate) while it runs: every change first hands the list to the
	// broadcasts walking it (DetachBroadcasts), so each of them finishes the
	// list it began with. Nothing is copied unless that happens.
	FBroadcastFrame Frame;
	Frame.Outer = ActiveBroadcast;
	Frame.List = &InvocationList;
	ActiveBroadcast = &Frame;
	const int32 Num = InvocationList.Num();
	for (int32 Index = 0; Index < Num; ++Index)
	{
		Frame.List->GetData()[Index].Run(Parms, ExpectedParmsSize);
	}
	if (!Frame.bDelegateGone)
	{
		ActiveBroadcast = Frame.Outer;
	}
}
PRAGMA_RESTORE_GCC_WARNING

void FMulticastScriptDelegate::DetachBroadcasts(bool bKeepCopy) const
{
	// The broadcasts walking the delegate's own list are the innermost ones;
	// the outermost of them ends last, so it keeps the list for all of them.
	FBroadcastFrame* Keeper = nullptr;
	for (FBroadcastFrame* Frame = ActiveBroadcast; Frame != nullptr && Frame->List == &InvocationList;
		 Frame = Frame->Outer)
	{
		Keeper = Frame;
	}
	if (Keeper == nullptr)
	{
		return;
	}
	Keeper->Kept = std::make_unique<TArray<FScriptDelegate>>(MoveTemp(InvocationList));
	for (FBroadcastFrame* Frame = ActiveBroadcast; Frame != Keeper->Outer; Frame = Frame->Outer)
	{
		Frame->List = Keeper->Kept.get();
	}
	InvocationList.Empty();
	if (bKeepCopy)
	{
		InvocationList = *Keeper->Kept;
	}
}

void FMulticastScriptDelegate::CompactInvocationList() const
{
	RemoveBindings([](const FScriptDelegate& Binding) { return Binding.IsCompactable(); });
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
