// TObjectIterator<T> / FObjectIterator: every live object of a class.
//
// Models the engine's object iterators over the global object array, in slot
// order. Objects pending kill are skipped unless asked for. FObjectIterator
// includes class default objects; TObjectIterator leaves them out by default,
// as in the engine.
// Objects created during the walk may or may not be visited; destroying one
// during the walk is safe.
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_UOBJECTITERATOR
#endif

#include "UObject/Object.h"

class COREUOBJECT_API FObjectIterator
{
public:
	explicit FObjectIterator(UClass* InClass = nullptr, bool bOnlyGCedObjects = false,
							 EObjectFlags AdditionalExclusionFlags = RF_NoFlags, bool bIncludePendingKill = false);

	explicit operator bool() const { return Current != nullptr; }
	UObject* operator*() const { return Current; }
	UObject* operator->() const { return Current; }
	FObjectIterator& operator++()
	{
		Advance();
		return *this;
	}

private:
	void Advance();

	UClass* Class;
	EObjectFlags ExclusionFlags;
	bool bIncludePendingKill;
	int32 Index = -1;
	UObject* Current = nullptr;
};

template <typename T>
class TObjectIterator
{
public:
	explicit TObjectIterator(EObjectFlags AdditionalExclusionFlags = RF_ClassDefaultObject,
							 bool bIncludePendingKill = false)
		: It(T::StaticClass(), false, AdditionalExclusionFlags, bIncludePendingKill)
	{
	}

	explicit operator bool() const { return bool(It); }
	T* operator*() const { return static_cast<T*>(*It); }
	T* operator->() const { return static_cast<T*>(*It); }
	TObjectIterator& operator++()
	{
		++It;
		return *this;
	}

private:
	FObjectIterator It;
};

#ifdef WH_COREUOBJECT_ENTRY_UOBJECTITERATOR
#include "CoreUObject.h"
#endif
