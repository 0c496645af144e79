/*
 * Makes rendering helpers on first request and keeps them in the world's properties, so later
 * requests return the same object.
 */
#include "Engine/Canvas.h"
#include "Engine/World.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"

UMaterialParameterCollectionInstance*
UWorld::GetParameterCollectionInstance(const UMaterialParameterCollection* Collection)
{
	if (Collection == nullptr)
	{
		return nullptr;
	}
	for (UMaterialParameterCollectionInstance* Instance : ParameterCollectionInstances)
	{
		if (Instance != nullptr && Instance->GetCollection() == Collection)
		{
			return Instance;
		}
	}
	// The first request for this collection creates its instance with the world as outer. Adding
	// it to the registered array keeps it from garbage collection and lets the search above find
	// it next time.
	UMaterialParameterCollectionInstance* const Instance = NewObject<UMaterialParameterCollectionInstance>(this);
	Instance->SetCollection(const_cast<UMaterialParameterCollection*>(Collection), this);
	ParameterCollectionInstances.Add(Instance);
	return Instance;
}

UCanvas* UWorld::GetCanvasForDrawMaterialToRenderTarget()
{
	if (CanvasForDrawMaterialToRenderTarget == nullptr)
	{
		static const FName NAME_CanvasForDrawMaterialToRenderTarget(TEXT("CanvasForDrawMaterialToRenderTarget"));
		CanvasForDrawMaterialToRenderTarget =
			NewObject<UCanvas>(this, UCanvas::StaticClass(), NAME_CanvasForDrawMaterialToRenderTarget);
	}
	return CanvasForDrawMaterialToRenderTarget;
}
