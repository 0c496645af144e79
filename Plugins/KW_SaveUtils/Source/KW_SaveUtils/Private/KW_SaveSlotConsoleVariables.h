// The current save slot: the number in the studio's slot names ("Save_3").
// Read through its game-thread value each time a name is built.
#pragma once

#include "HAL/IConsoleManager.h"

static TAutoConsoleVariable<int32> CVarCurrentSaveSlot(TEXT("KW.CurrentSaveSlot"), 0, TEXT("Save slot for KW saves"),
	ECVF_Default);
