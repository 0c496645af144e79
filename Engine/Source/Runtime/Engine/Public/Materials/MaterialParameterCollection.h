// A material parameter collection: named scalar and vector parameters with
// defaults, shared by every material that reads the collection. Each world
// holds one instance of it with the current values
// (UMaterialParameterCollectionInstance). Left out: parameter ids and the
// uniform buffer layout.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

USTRUCT()
struct ENGINE_API FCollectionScalarParameter
{
	DECLARE_USTRUCT(FCollectionScalarParameter)

	UPROPERTY(EditAnywhere)
	FName ParameterName;

	UPROPERTY(EditAnywhere)
	float DefaultValue = 0.f;

	bool operator==(const FCollectionScalarParameter& Other) const = default;
};

USTRUCT()
struct ENGINE_API FCollectionVectorParameter
{
	DECLARE_USTRUCT(FCollectionVectorParameter)

	UPROPERTY(EditAnywhere)
	FName ParameterName;

	UPROPERTY(EditAnywhere)
	FLinearColor DefaultValue = FLinearColor(0.f, 0.f, 0.f, 0.f);

	bool operator==(const FCollectionVectorParameter& Other) const = default;
};

UCLASS()
class ENGINE_API UMaterialParameterCollection : public UObject
{
	DECLARE_UCLASS(UMaterialParameterCollection, UObject)
public:
	/** The declared scalar of that name, or null. */
	const FCollectionScalarParameter* GetScalarParameterByName(FName ParameterName) const;

	/** The declared vector of that name, or null. */
	const FCollectionVectorParameter* GetVectorParameterByName(FName ParameterName) const;

	UPROPERTY(EditAnywhere)
	TArray<FCollectionScalarParameter> ScalarParameters;

	UPROPERTY(EditAnywhere)
	TArray<FCollectionVectorParameter> VectorParameters;
};
