#pragma once

#include "CoreMinimal.h"
#include "KW_RawInputProcessor.h"

class UHV_InputSubsystem;

/** The game input subsystem's Slate pre-processor ("VQ_Input"); it records valid keys only. */
class WRENHOLLOW_API FHV_InputPreProcessor : public TKW_RawInputProcessor<UHV_InputSubsystem>
{
public:
	using TKW_RawInputProcessor::TKW_RawInputProcessor;
};
