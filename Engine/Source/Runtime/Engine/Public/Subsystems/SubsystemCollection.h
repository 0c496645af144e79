// The set of subsystems of one outer object. Initialize creates one instance
// of every concrete (non-abstract) subclass of the collection's base class,
// in class registration order, and calls Initialize on each; Deinitialize
// calls Deinitialize in reverse order and drops them. Live subsystems are
// rooted, so the collector keeps them for as long as their outer runs.
#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"
#include "UObject/Class.h"

class ENGINE_API FSubsystemCollectionBase
{
public:
	explicit FSubsystemCollectionBase(UClass* InBaseClass);
	FSubsystemCollectionBase(const FSubsystemCollectionBase&) = delete;
	FSubsystemCollectionBase& operator=(const FSubsystemCollectionBase&) = delete;
	virtual ~FSubsystemCollectionBase();

	/** Creates and initialises the subsystems of Outer; a second call does nothing. */
	void Initialize(UObject* Outer);

	/** Deinitialises every subsystem, newest first, and releases them to the collector. */
	void Deinitialize();

	bool IsInitialized() const { return Outer != nullptr; }

	/** The subsystem of exactly Class, or of a subclass of it; null when there is none. */
	USubsystem* GetSubsystemInternal(UClass* Class) const
	{
		// Lookups by the exact class are the common case and stay on the fast path.
		for (USubsystem* Subsystem : Subsystems)
		{
			if (Subsystem->GetClass() == Class)
			{
				return Subsystem;
			}
		}
		return FindSubsystemDerivedFrom(Class);
	}

	/** Every subsystem, in creation order. */
	const TArray<USubsystem*>& GetSubsystems() const { return Subsystems; }

private:
	USubsystem* FindSubsystemDerivedFrom(UClass* Class) const;

	UClass* BaseClass = nullptr;
	UObject* Outer = nullptr;
	TArray<USubsystem*> Subsystems;
};

/** A collection whose subsystems derive from TBaseType. */
template <typename TBaseType>
class FSubsystemCollection : public FSubsystemCollectionBase
{
public:
	FSubsystemCollection() : FSubsystemCollectionBase(TBaseType::StaticClass()) {}

	template <typename TSubsystemClass>
	TSubsystemClass* GetSubsystem() const
	{
		return static_cast<TSubsystemClass*>(GetSubsystemInternal(TSubsystemClass::StaticClass()));
	}
};
