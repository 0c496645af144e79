// The engine the benchmarks of this binary run in: booted once, on first use,
// in a scratch project, and shut down at exit, so that benchmarks of different
// files share one engine loop.
#pragma once

/** Boots the engine on the first call; later calls find it running. */
void BootBenchmarkEngine();
