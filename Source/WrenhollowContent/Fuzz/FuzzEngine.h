// The engine the game's fuzzers run in: booted once over the repository's
// project (its Config/ and Content/, so that the classes, items and tags
// that saves and content name resolve as in the game), with its saved files
// in a temporary folder, and never shut down.
#pragma once

/** Boots the engine on the first call; later calls do nothing. */
void BootFuzzEngine();
