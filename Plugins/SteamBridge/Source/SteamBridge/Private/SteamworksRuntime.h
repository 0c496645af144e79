#pragma once

#include "CoreMinimal.h"
#include "SteamworksFlat.h"

/**
 * The Steamworks library as the bridge loaded it: fills the flat table from the library's exports
 * and empties it again on release. Tracks what the library keeps pointers to on the bridge's
 * behalf (registered callback objects and resolved accessor contexts), so that releasing the
 * library unregisters the callbacks and forgets the contexts: after a release nothing the library
 * holds points into objects that may die, and nothing the objects hold points into the library.
 * A callback registered while no library is loaded is not registered (its flag stays clear).
 * Game thread only.
 */
class FSteamworksRuntime
{
public:
	/** Loads the library at Path and resolves every flat function; false, with the table left absent, when that fails.
	 */
	static bool Load(const FString& Path);

	/** Unregisters every tracked callback, forgets the contexts, empties the table and releases the library. */
	static void Release();

	static bool IsLoaded();

	/** The handle of the loaded library, or null. */
	static void* GetHandle();
};
