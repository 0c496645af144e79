// HV.SaveSlot: the world-save slot, expected from configuration and looked
// up by name at every use; a missing variable reads as slot 0.
#pragma once

#include "HAL/IConsoleManager.h"

namespace UE::Wrenhollow
{
inline int32 ReadSaveSlot()
{
	const IConsoleVariable* const Slot = IConsoleManager::Get().FindConsoleVariable(TEXT("HV.SaveSlot"));
	return Slot != nullptr ? Slot->GetInt() : 0;
}
} // namespace UE::Wrenhollow
