// The frame of a save-game file around the object's tagged properties:
// magic, file version, the size of the body and a 64-bit check of the body
// (XXH3 of xxHash), then the body. A file cut short, lengthened or changed in
// any byte is refused before the body is read, exactly like a malformed one,
// so that every caller's fallback (a backup, a fresh save) takes over.
#pragma once

#include "CoreMinimal.h"
#include "Containers/ArrayView.h"

namespace UE::Engine::Private
{
inline constexpr uint32 SaveGameMagic = 0x53415647; // "GVAS"
inline constexpr int32 SaveGameFileVersion = 2;
// Magic, version, body size, body check.
inline constexpr int32 SaveGameFrameHeaderSize = int32(sizeof(uint32) + sizeof(int32) + sizeof(int64) + sizeof(uint64));

/** The check a frame records for Body. */
uint64 ComputeSaveGameBodyCheck(TArrayView<const uint8> Body);

/** Makes Out an empty frame: room for the header, to which the body is then appended. */
void BeginSaveGameFrame(TArray<uint8>& Out);

/** Fills the header of a frame begun by BeginSaveGameFrame, whose body now follows it. */
void FinishSaveGameFrame(TArray<uint8>& Frame);

/**
 * The body of a whole, undamaged frame: the header must carry the magic and
 * the version, its size must be exactly what follows, and its check must
 * match the body. False (OutBody left empty) otherwise.
 */
bool OpenSaveGameFrame(TArrayView<const uint8> Frame, TArrayView<const uint8>& OutBody);

/** Why OpenSaveGameFrame refuses Frame ("not a save file", "cut short or lengthened", ...); null when it opens. */
const TCHAR* DescribeSaveGameFrameFault(TArrayView<const uint8> Frame);
} // namespace UE::Engine::Private
