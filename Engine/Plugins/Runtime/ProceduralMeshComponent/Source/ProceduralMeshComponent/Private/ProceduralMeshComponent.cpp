/*
 * Registers the tangent struct's two fields with reflection, both editable and visible to
 * Blueprints.
 */
#include "ProceduralMeshComponent.h"

IMPLEMENT_USTRUCT(FProcMeshTangent, "/Script/ProceduralMeshComponent")
{
	Builder.Property(TEXT("TangentX"), &FProcMeshTangent::TangentX, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bFlipTangentY"), &FProcMeshTangent::bFlipTangentY, CPF_Edit | CPF_BlueprintVisible);
}
