// A sound cue: a graph of sound nodes whose first node is played.
//
// Models the engine's USoundCue: the first node, the cue's volume and pitch
// multipliers (applied to everything it plays), its duration from the graph,
// and the depth-first search for nodes of a class. Leaves out the editor
// graph and attenuation overrides.
#pragma once

#include "CoreMinimal.h"
#include "Sound/SoundBase.h"
#include "Sound/SoundNode.h"

UCLASS(BlueprintType)
class ENGINE_API USoundCue : public USoundBase
{
	DECLARE_UCLASS(USoundCue, USoundBase)
public:
	/**
	 * Appends to OutNodes every node of class T at or below Node, depth first,
	 * each once; a node's inputs are visited up to its GetMaxChildNodes.
	 */
	template <typename T>
	void RecursiveFindNode(USoundNode* Node, TArray<T*>& OutNodes)
	{
		if (Node == nullptr)
		{
			return;
		}
		if (T* const Found = Cast<T>(Node))
		{
			OutNodes.AddUnique(Found);
		}
		const int32 Inputs = FMath::Min(Node->ChildNodes.Num(), Node->GetMaxChildNodes());
		for (int32 ChildIndex = 0; ChildIndex < Inputs; ++ChildIndex)
		{
			RecursiveFindNode<T>(Node->ChildNodes[ChildIndex], OutNodes);
		}
	}

	/** The duration of the graph from FirstNode; 0 without one. */
	float GetDuration() const override;

	/** Parses FirstNode with the cue's multipliers applied. */
	void Parse(FAudioDevice* AudioDevice, const UPTRINT NodeWaveInstanceHash, FActiveSound& ActiveSound,
			   const FSoundParseParameters& ParseParams, TArray<FWaveInstance*>& WaveInstances) override;

	/** The node played; null: the cue is silent. */
	UPROPERTY()
	USoundNode* FirstNode = nullptr;

	/** Scales the volume of everything the cue plays. */
	UPROPERTY(EditAnywhere)
	float VolumeMultiplier = 0.75f;

	/** Scales the pitch of everything the cue plays. */
	UPROPERTY(EditAnywhere)
	float PitchMultiplier = 1.0f;
};
