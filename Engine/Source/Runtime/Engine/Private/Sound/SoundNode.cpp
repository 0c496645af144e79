/*
 * Default behaviour for a node in a sound tree: queries and parsing recurse through ChildNodes,
 * and subclasses override what they do differently. Inserting a child creates an empty slot, so
 * every walk over the children has to skip nulls. The minimum and maximum child counts, supplied
 * by methods, bound how far the list can be edited.
 */
#include "Sound/SoundNode.h"

#include "ActiveSound.h"
#include "Sound/SoundNodeWavePlayer.h"
#include "Sound/SoundWave.h"

IMPLEMENT_UCLASS(USoundNode, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract | CLASS_EditInlineNew);
	Builder.Property(TEXT("ChildNodes"), &USoundNode::ChildNodes);
}

UPTRINT USoundNode::GetNodeWaveInstanceHash(const UPTRINT ParentWaveInstanceHash, const USoundNode* ChildNode,
											const uint32 ChildIndex)
{
	// Mixes the parent's path with the child and its slot, so that one node reached along two paths
	// (or twice from one parent) gets two hashes.
	constexpr uint64 Prime = 0x100000001B3ull;
	uint64 Hash = static_cast<uint64>(ParentWaveInstanceHash) * Prime;
	Hash ^= static_cast<uint64>(reinterpret_cast<UPTRINT>(ChildNode));
	// The multiplier is odd, so multiplying loses nothing modulo 2^64: the same child in slots 0
	// and 1 of one parent always gets two different 64-bit values.
	Hash = (Hash ^ (static_cast<uint64>(ChildIndex) + 0x9E3779B97F4A7C15ull)) * Prime;
	return static_cast<UPTRINT>(Hash);
}

float USoundNode::GetDuration() const
{
	// Children count as playing together, so lengths of 2.0 and 3.5 give 3.5, not 5.5. A node
	// without children gives 0.
	float Longest = 0.0f;
	for (const USoundNode* const Child : ChildNodes)
	{
		if (Child != nullptr)
		{
			Longest = FMath::Max(Longest, Child->GetDuration());
		}
	}
	return Longest;
}

// Stops at the first child that says yes. This version never starts a yes itself; one can only
// come from an override further down.
bool USoundNode::HasConcatenatorNode() const
{
	for (const USoundNode* const Child : ChildNodes)
	{
		if (Child != nullptr && Child->HasConcatenatorNode())
		{
			return true;
		}
	}
	return false;
}

void USoundNode::ParseNodes(FAudioDevice* AudioDevice, const UPTRINT NodeWaveInstanceHash, FActiveSound& ActiveSound,
							const FSoundParseParameters& ParseParams, TArray<FWaveInstance*>& WaveInstances)
{
	// Children beyond the allowed maximum stay in the list but are not parsed.
	const int32 Inputs = FMath::Min(ChildNodes.Num(), GetMaxChildNodes());
	for (int32 ChildIndex = 0; ChildIndex < Inputs; ++ChildIndex)
	{
		if (USoundNode* const Child = ChildNodes[ChildIndex])
		{
			// Each child receives the same parameters but its own hash, derived from this node's
			// hash, the child and its slot.
			Child->ParseNodes(AudioDevice, GetNodeWaveInstanceHash(NodeWaveInstanceHash, Child, ChildIndex),
							  ActiveSound, ParseParams, WaveInstances);
		}
	}
}

void USoundNode::CreateStartingConnectors()
{
	// At least one insertion is tried even when the minimum is 0. InsertChildNode still applies
	// the maximum, so a node that allows no children gets none.
	for (int32 Remaining = FMath::Max(1, GetMinChildNodes()); Remaining > 0; --Remaining)
	{
		InsertChildNode(ChildNodes.Num());
	}
}

void USoundNode::InsertChildNode(int32 Index)
{
	// An index equal to the count is valid and appends. A full node is left unchanged without an
	// error.
	check(Index >= 0 && Index <= ChildNodes.Num());
	if (ChildNodes.Num() < GetMaxChildNodes())
	{
		ChildNodes.Insert(nullptr, Index);
	}
}

void USoundNode::RemoveChildNode(int32 Index)
{
	check(Index >= 0 && Index < ChildNodes.Num());
	// At the minimum the call does nothing, so callers should not assume the count went down.
	if (ChildNodes.Num() > GetMinChildNodes())
	{
		ChildNodes.RemoveAt(Index);
	}
}

// Primes the waves of wave players directly below this node, and of deeper ones only when
// recursing. The node itself is not examined, so calling this on a wave player does not prime its
// own wave.
void USoundNode::PrimeChildWavePlayers(bool bRecurse)
{
	for (USoundNode* const Child : ChildNodes)
	{
		if (Child == nullptr)
		{
			continue;
		}
		if (const USoundNodeWavePlayer* const WavePlayer = Cast<USoundNodeWavePlayer>(Child))
		{
			if (USoundWave* const Wave = WavePlayer->GetSoundWave())
			{
				Wave->Prime();
			}
		}
		if (bRecurse)
		{
			Child->PrimeChildWavePlayers(true);
		}
	}
}
