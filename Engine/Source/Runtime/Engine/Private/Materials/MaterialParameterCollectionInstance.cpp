/*
 * Keeps per-instance overrides of a collection's parameters in two maps keyed by name. Every set
 * or get first asks the collection whether the name is declared, and the declaration also supplies
 * the default when no override is stored. Until SetCollection supplies a non-null collection, all
 * four accessors return false.
 */
#include "Materials/MaterialParameterCollectionInstance.h"

#include "Engine/World.h"
#include "Materials/MaterialParameterCollection.h"

IMPLEMENT_UCLASS(UMaterialParameterCollectionInstance, "/Script/Engine")
{
	Builder.Property(TEXT("Collection"), &UMaterialParameterCollectionInstance::Collection, CPF_None);
}

namespace
{
/** Set and get share one shape for scalars and vectors: look the name up, then store or read. */
template <typename ValueType, typename ParameterType>
bool StoreDeclared(const ParameterType* Declared, TMap<FName, ValueType>& Values, FName ParameterName,
				   const ValueType& Value)
{
	if (Declared == nullptr)
	{
		return false;
	}
	// Overwrites an earlier override or adds the first; the collection's own default is not
	// changed.
	Values.FindOrAdd(ParameterName) = Value;
	return true;
}

template <typename ValueType, typename ParameterType>
bool ReadDeclared(const ParameterType* Declared, const TMap<FName, ValueType>& Values, FName ParameterName,
				  ValueType& OutValue)
{
	if (Declared == nullptr)
	{
		// OutValue is left as the caller had it, so it means nothing unless the result is true.
		return false;
	}
	const ValueType* const Stored = Values.Find(ParameterName);
	// With a declared default of 0.5 and no override this gives 0.5; after a set to 2 it gives 2.
	OutValue = Stored != nullptr ? *Stored : Declared->DefaultValue;
	return true;
}
} // namespace

void UMaterialParameterCollectionInstance::SetCollection(UMaterialParameterCollection* InCollection, UWorld* InWorld)
{
	Collection = InCollection;
	World = InWorld;
	// Overrides belong to the previous collection's names, so they are dropped even when the same
	// collection is set again.
	ScalarParameterValues.Empty();
	VectorParameterValues.Empty();
}

bool UMaterialParameterCollectionInstance::SetScalarParameterValue(FName ParameterName, float ParameterValue)
{
	// The null test must come first: && then skips the lookup through Collection.
	return Collection != nullptr && StoreDeclared(Collection->GetScalarParameterByName(ParameterName),
												  ScalarParameterValues, ParameterName, ParameterValue);
}

bool UMaterialParameterCollectionInstance::SetVectorParameterValue(FName ParameterName,
																   const FLinearColor& ParameterValue)
{
	return Collection != nullptr && StoreDeclared(Collection->GetVectorParameterByName(ParameterName),
												  VectorParameterValues, ParameterName, ParameterValue);
}

bool UMaterialParameterCollectionInstance::GetScalarParameterValue(FName ParameterName, float& OutParameterValue) const
{
	return Collection != nullptr && ReadDeclared(Collection->GetScalarParameterByName(ParameterName),
												 ScalarParameterValues, ParameterName, OutParameterValue);
}

bool UMaterialParameterCollectionInstance::GetVectorParameterValue(FName ParameterName,
																   FLinearColor& OutParameterValue) const
{
	return Collection != nullptr && ReadDeclared(Collection->GetVectorParameterByName(ParameterName),
												 VectorParameterValues, ParameterName, OutParameterValue);
}
