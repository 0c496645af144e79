// A node of a sound cue's graph: it turns its inputs (ChildNodes) into the
// wave instances an active sound plays.
//
// Models the engine's USoundNode: the child slots, the virtuals a node
// overrides (duration, parse, child-count limits, the editor's connector
// operations), the hash that names each path through the graph, and priming
// of the wave players below a node. A node that keeps state for one active
// sound asks the active sound for a payload under its path's hash
// (FActiveSound::FindOrAddNodePayload). Leaves out the editor graph.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class FAudioDevice;
struct FActiveSound;
struct FSoundParseParameters;
struct FWaveInstance;

UCLASS(Abstract, EditInlineNew)
class ENGINE_API USoundNode : public UObject
{
	DECLARE_UCLASS(USoundNode, UObject)
public:
	/** The hash naming the path from a node (ParentWaveInstanceHash) to its ChildIndex-th input ChildNode. */
	static UPTRINT GetNodeWaveInstanceHash(const UPTRINT ParentWaveInstanceHash, const USoundNode* ChildNode,
										   const uint32 ChildIndex);

	/** Seconds the node plays; the longest of its inputs here (empty inputs count 0). */
	virtual float GetDuration() const;

	/** True when a concatenating node lies at or below this one. */
	virtual bool HasConcatenatorNode() const;

	/** Parses every input with its own path hash; nodes override this to shape what they play. */
	virtual void ParseNodes(FAudioDevice* AudioDevice, const UPTRINT NodeWaveInstanceHash, FActiveSound& ActiveSound,
							const FSoundParseParameters& ParseParams, TArray<FWaveInstance*>& WaveInstances);

	/** The most inputs the node takes; inputs beyond it are ignored. */
	virtual int32 GetMaxChildNodes() const { return 1; }

	/** The fewest inputs the node keeps. */
	virtual int32 GetMinChildNodes() const { return 0; }

	/** How many sounds the node plays at once. */
	virtual int32 GetNumSounds(const UPTRINT NodeWaveInstanceHash, FActiveSound& ActiveSound) const { return 1; }

	/** The editor's new node: as many inputs as the node needs (at least one). */
	virtual void CreateStartingConnectors();

	/** Adds an empty input slot at Index (0 to the input count) unless the node is full. */
	virtual void InsertChildNode(int32 Index);

	/** Removes the input slot at Index unless the node is at its fewest inputs. */
	virtual void RemoveChildNode(int32 Index);

	/** Primes the waves of the wave players among the inputs, and below them with bRecurse. */
	void PrimeChildWavePlayers(bool bRecurse);

	/** The inputs; an empty slot is null. */
	UPROPERTY()
	TArray<USoundNode*> ChildNodes;
};
