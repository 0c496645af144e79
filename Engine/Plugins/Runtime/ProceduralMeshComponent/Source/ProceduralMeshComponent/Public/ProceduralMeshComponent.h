// The types of the procedural mesh plug-in that mesh data is read into: a
// vertex tangent. Left out: the procedural mesh component itself and its
// sections.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** The tangent of a vertex, and whether the bitangent is flipped. */
USTRUCT(BlueprintType)
struct PROCEDURALMESHCOMPONENT_API FProcMeshTangent
{
	DECLARE_USTRUCT(FProcMeshTangent)

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector TangentX = FVector(1.f, 0.f, 0.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bFlipTangentY = false;
};
