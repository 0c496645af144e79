// Iterating a world's actors of a class: TActorIterator visits every live
// actor of class T (or a subclass) in every level, in spawn order, skipping
// actors destroyed on the way, so the loop body may spawn or destroy actors.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

template <typename T>
class TActorIterator
{
public:
	explicit TActorIterator(const UWorld* InWorld, UClass* InClass = T::StaticClass()) : World(InWorld), Class(InClass)
	{
		Advance();
	}

	explicit operator bool() const { return Current != nullptr; }
	T* operator*() const { return Current; }
	T* operator->() const { return Current; }
	TActorIterator& operator++()
	{
		Advance();
		return *this;
	}

private:
	void Advance()
	{
		Current = nullptr;
		if (World == nullptr || Class == nullptr)
		{
			return;
		}
		const TArray<ULevel*>& Levels = World->GetLevels();
		while (LevelIndex < Levels.Num())
		{
			const ULevel* const Level = Levels[LevelIndex];
			// Bounded by the count at each step: actors spawned during the loop are visited too.
			while (Level != nullptr && ActorIndex < Level->Actors.Num())
			{
				// Asking for an actor a few places ahead overlaps the misses on the actors of a large level.
				if (ActorIndex + PrefetchDistance < Level->Actors.Num())
				{
					__builtin_prefetch(Level->Actors[ActorIndex + PrefetchDistance]);
				}
				AActor* const Actor = Level->Actors[ActorIndex++];
				if (Actor != nullptr && !Actor->IsPendingKill() && Actor->IsA(Class))
				{
					Current = static_cast<T*>(Actor);
					return;
				}
			}
			++LevelIndex;
			ActorIndex = 0;
		}
	}

	static constexpr int32 PrefetchDistance = 8;

	const UWorld* World;
	UClass* Class;
	int32 LevelIndex = 0;
	int32 ActorIndex = 0;
	T* Current = nullptr;
};
