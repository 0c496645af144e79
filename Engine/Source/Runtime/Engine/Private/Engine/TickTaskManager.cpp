#include "Engine/TickTaskManager.h"

FTickTaskManager::~FTickTaskManager()
{
	for (TArray<FTickFunction*>& Group : Groups)
	{
		for (FTickFunction* Function : Group)
		{
			if (Function != nullptr)
			{
				Function->Manager = nullptr;
				Function->ListIndex = INDEX_NONE;
			}
		}
	}
	for (FTickFunction* Function : Pending)
	{
		Function->Manager = nullptr;
	}
}

void FTickTaskManager::Add(FTickFunction& Function)
{
	Function.Manager = this;
	Function.RelativeTickCooldown = 0.0f;
	Function.TimeSinceLastTick = 0.0f;
	++NumLive;
	if (bInFrame)
	{
		Function.ListIndex = INDEX_NONE;
		Pending.Add(&Function);
		return;
	}
	Activate(Function);
}

void FTickTaskManager::Activate(FTickFunction& Function)
{
	// The last demotable and newly spawned groups are not run groups of their own.
	const ETickingGroup Group = FMath::Min(Function.TickGroup.GetValue(), TG_LastDemotable);
	Function.RegisteredGroup = Group;
	Function.ListIndex = Groups[Group].Add(&Function);
}

void FTickTaskManager::Remove(FTickFunction& Function)
{
	if (Function.ListIndex == INDEX_NONE)
	{
		Pending.RemoveSingle(&Function);
	}
	else
	{
		Groups[Function.RegisteredGroup][Function.ListIndex] = nullptr;
		bGroupHasHoles[Function.RegisteredGroup] = true;
	}
	Function.Manager = nullptr;
	Function.ListIndex = INDEX_NONE;
	--NumLive;
}

void FTickTaskManager::RunGroups(ETickingGroup First, ETickingGroup Last, float DeltaSeconds, ELevelTick TickType,
								 bool bPaused)
{
	const FGraphEventRef NoEvent;
	for (int32 Group = First; Group <= Last; ++Group)
	{
		// The list neither grows nor moves during the frame (new ones wait in
		// Pending, removed entries become null in place), so its storage is walked directly.
		FTickFunction* const* const Entries = Groups[Group].GetData();
		const int32 Count = Groups[Group].Num();
		for (int32 Index = 0; Index < Count; ++Index)
		{
			FTickFunction* const Function = Entries[Index];
			if (Function == nullptr || !Function->bEnabled || (bPaused && !Function->bTickEvenWhenPaused))
			{
				continue;
			}
			float TickDelta = DeltaSeconds;
			if (Function->TickInterval > 0.0f)
			{
				Function->TimeSinceLastTick += DeltaSeconds;
				Function->RelativeTickCooldown -= DeltaSeconds;
				if (Function->RelativeTickCooldown > 0.0f)
				{
					continue;
				}
				TickDelta = Function->TimeSinceLastTick;
				Function->TimeSinceLastTick = 0.0f;
				Function->RelativeTickCooldown =
					FMath::Max(Function->RelativeTickCooldown + Function->TickInterval, 0.0f);
			}
			// Last: the function may unregister or even delete itself inside.
			Function->ExecuteTick(TickDelta, TickType, ENamedThreads::GameThread, NoEvent);
		}
	}
}

void FTickTaskManager::EndFrame()
{
	bInFrame = false;
	for (int32 Group = 0; Group < TG_MAX; ++Group)
	{
		if (bGroupHasHoles[Group])
		{
			Compact(ETickingGroup(Group));
		}
	}
	if (Pending.Num() > 0)
	{
		TArray<FTickFunction*> Activated = MoveTemp(Pending);
		Pending.Reset();
		for (FTickFunction* Function : Activated)
		{
			Activate(*Function);
		}
	}
}

void FTickTaskManager::Compact(ETickingGroup Group)
{
	TArray<FTickFunction*>& List = Groups[Group];
	int32 Kept = 0;
	for (int32 Index = 0; Index < List.Num(); ++Index)
	{
		if (FTickFunction* const Function = List[Index])
		{
			Function->ListIndex = Kept;
			List[Kept++] = Function;
		}
	}
	List.SetNum(Kept, false);
	bGroupHasHoles[Group] = false;
}
