// Checks every type registered in the test binary: no registration errors,
// a default object for every class, and every reflected property exported
// from it and imported back unchanged. Needs a running engine.
#pragma once

/** Adds one gtest failure per registration error or per property that does not round-trip. */
void ExpectEveryRegisteredTypeRoundTrips();
