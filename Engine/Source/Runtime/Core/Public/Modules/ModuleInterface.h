// IModuleInterface: what the module manager knows of a module object: its
// start-up and shut-down hooks and three capability flags. Models the
// engine's IModuleInterface; leaves out the hot-reload hooks.
#pragma once

#include "CoreTypes.h"

class CORE_API IModuleInterface
{
public:
	virtual ~IModuleInterface() = default;

	// Called once, right after the module object is created by its loader.
	virtual void StartupModule() {}
	// Called once before the module object is destroyed, in reverse load order at shutdown.
	virtual void PreUnloadCallback() {}
	virtual void ShutdownModule() {}

	virtual bool SupportsDynamicReloading() { return true; }
	virtual bool SupportsAutomaticShutdown() { return true; }
	virtual bool IsGameModule() const { return false; }
};
