/*
 * Lets a static mesh actor join clusters by default and allows Blueprints to change that.
 */
#include "KW_StaticMeshActor.h"

IMPLEMENT_UCLASS(AKW_StaticMeshActor, "/Script/KW_Utils")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Engine"));
	Builder.Function(TEXT("SetClusteringEnabled"), &AKW_StaticMeshActor::SetClusteringEnabled, FUNC_BlueprintCallable,
					 {TEXT("bEnabled")});
}

AKW_StaticMeshActor::AKW_StaticMeshActor()
{
	bCanBeInCluster = true;
}

void AKW_StaticMeshActor::SetClusteringEnabled(bool bEnabled)
{
	// An actor with two components stays out of clusters even when true is passed.
	bCanBeInCluster = GetComponents().Num() == 1 && bEnabled;
}
