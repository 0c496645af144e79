// A world's instance of a material parameter collection: the current values
// of the collection's parameters in that world. A name the collection does not
// declare is refused. Left out: the render-side uniform buffer and deferred
// updates.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UMaterialParameterCollection;
class UWorld;

UCLASS()
class ENGINE_API UMaterialParameterCollectionInstance : public UObject
{
	DECLARE_UCLASS(UMaterialParameterCollectionInstance, UObject)
public:
	/** Makes this the instance of InCollection in InWorld, with every value at its default. */
	void SetCollection(UMaterialParameterCollection* InCollection, UWorld* InWorld);

	/** Stores Value; false and nothing stored when the collection declares no such scalar. */
	bool SetScalarParameterValue(FName ParameterName, float ParameterValue);

	/** Stores Value; false and nothing stored when the collection declares no such vector. */
	bool SetVectorParameterValue(FName ParameterName, const FLinearColor& ParameterValue);

	/** The current value (the default until set); false and OutValue untouched for an undeclared name. */
	bool GetScalarParameterValue(FName ParameterName, float& OutParameterValue) const;

	/** The current value (the default until set); false and OutValue untouched for an undeclared name. */
	bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutParameterValue) const;

	UMaterialParameterCollection* GetCollection() const { return Collection; }

protected:
	UPROPERTY()
	UMaterialParameterCollection* Collection = nullptr;

	TWeakObjectPtr<UWorld> World;

	TMap<FName, float> ScalarParameterValues;
	TMap<FName, FLinearColor> VectorParameterValues;
};
