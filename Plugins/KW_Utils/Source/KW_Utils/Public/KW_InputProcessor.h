#pragma once

#include "CoreMinimal.h"
#include "KW_RawInputProcessor.h"

class UKW_InputSubsystem;

/** The raw-input subsystem's Slate pre-processor; it records every key (see TKW_RawInputProcessor). */
class KW_UTILS_API FKW_InputProcessor : public TKW_RawInputProcessor<UKW_InputSubsystem>
{
public:
	using TKW_RawInputProcessor::TKW_RawInputProcessor;
};
