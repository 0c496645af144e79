/*
 * Registers the two parameter structs and the collection that holds an array of each, then looks
 * parameters up by name. Both getters go through one template, so scalars and vectors match by the
 * same rule, each within its own array.
 */
#include "Materials/MaterialParameterCollection.h"

IMPLEMENT_USTRUCT(FCollectionScalarParameter, "/Script/Engine")
{
	Builder.Property(TEXT("ParameterName"), &FCollectionScalarParameter::ParameterName, CPF_Edit);
	Builder.Property(TEXT("DefaultValue"), &FCollectionScalarParameter::DefaultValue, CPF_Edit);
}

IMPLEMENT_USTRUCT(FCollectionVectorParameter, "/Script/Engine")
{
	Builder.Property(TEXT("ParameterName"), &FCollectionVectorParameter::ParameterName, CPF_Edit);
	Builder.Property(TEXT("DefaultValue"), &FCollectionVectorParameter::DefaultValue, CPF_Edit);
}

IMPLEMENT_UCLASS(UMaterialParameterCollection, "/Script/Engine")
{
	Builder.Property(TEXT("ScalarParameters"), &UMaterialParameterCollection::ScalarParameters, CPF_Edit);
	Builder.Property(TEXT("VectorParameters"), &UMaterialParameterCollection::VectorParameters, CPF_Edit);
}

namespace
{
// Scans from the front, so the first of two entries with the same name wins; null when none
// matches. The pointer refers into the array itself, so adding or removing entries can leave it
// dangling.
template <typename ParameterType>
const ParameterType* FindByName(const TArray<ParameterType>& Parameters, FName ParameterName)
{
	return Parameters.FindByPredicate([ParameterName](const ParameterType& Parameter)
									  { return Parameter.ParameterName == ParameterName; });
}
} // namespace

const FCollectionScalarParameter* UMaterialParameterCollection::GetScalarParameterByName(FName ParameterName) const
{
	return FindByName(ScalarParameters, ParameterName);
}

const FCollectionVectorParameter* UMaterialParameterCollection::GetVectorParameterByName(FName ParameterName) const
{
	return FindByName(VectorParameters, ParameterName);
}
