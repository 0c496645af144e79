// The engine the benchmarks of a binary run in: booted once, on first use,
// in a scratch project, and shut down at exit, so that benchmarks of different
// files share one engine loop.
#pragma once

#include "CoreMinimal.h"

/**
 * Boots the engine on the first call, with DefaultGameIni (when not null) as
 * the scratch project's game configuration; later calls find it running and
 * ignore their configuration.
 */
void BootBenchmarkEngine(const TCHAR* DefaultGameIni = nullptr);
