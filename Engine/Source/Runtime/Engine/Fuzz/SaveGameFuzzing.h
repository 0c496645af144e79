// What the save fuzzers share: one input loaded as a slot file is loaded.
#pragma once

#include "CoreMinimal.h"

class USaveGame;

/**
 * Loads Data through the whole slot-file frame, then once more with what
 * follows the frame's header framed anew (the size and check of what it now
 * holds), so that mutations which break the header's size or check still
 * reach the property reader. Use sees each save that loads.
 */
void LoadFuzzedSaveGame(const uint8* Data, size_t Size, TFunctionRef<void(USaveGame&)> Use);
