// The module manager: modules linked into the executable register a factory
// under their name during static initialisation (IMPLEMENT_MODULE); loading
// a module by name creates its object through the factory and runs
// StartupModule; shutdown runs ShutdownModule in reverse load order and then
// destroys the objects. Models the engine's FModuleManager for statically
// linked modules; leaves out dynamic libraries, hot reload, module file
// discovery and the plug-in manager.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Misc/App.h"
#include "Misc/AssertionMacros.h"
#include "Modules/ModuleInterface.h"
#include "UObject/NameTypes.h"

#include <mutex>

// Creates a new module object (owned by the module manager afterwards).
using FInitializeStaticallyLinkedModule = IModuleInterface* (*)();

// The default implementation for a module with no start-up or shut-down code.
class CORE_API FDefaultModuleImpl : public IModuleInterface
{
};

// The default implementation for a game module.
class CORE_API FDefaultGameModuleImpl : public FDefaultModuleImpl
{
public:
	bool IsGameModule() const override { return true; }
};

struct FModuleStatus
{
	FString Name;
	bool bIsLoaded = false;
	// Known only once loaded (false before).
	bool bIsGameModule = false;
};

class CORE_API FModuleManager
{
public:
	// The process-wide manager; safe during static initialisation. It is never
	// destroyed: only UnloadModulesAtShutdown or UnloadModule destroy modules.
	static FModuleManager& Get();

	FModuleManager(const FModuleManager&) = delete;
	FModuleManager& operator=(const FModuleManager&) = delete;

	// Registers (or, while it is not loaded, replaces) the factory of a
	// module. Called by the IMPLEMENT_MODULE registrants at static
	// initialisation; the name is compared ignoring case.
	void RegisterStaticallyLinkedModule(const FName InModuleName, FInitializeStaticallyLinkedModule InInitializer);

	// Returns the loaded module, loading it first if needed (factory, then
	// StartupModule). Null, with a warning in the log, for a name that was never registered.
	IModuleInterface* LoadModule(const FName InModuleName);
	// As LoadModule; a missing module is a programmer error (the module must be linked in).
	IModuleInterface& LoadModuleChecked(const FName InModuleName);
	template <typename TModuleInterface>
	static TModuleInterface& LoadModuleChecked(const FName InModuleName)
	{
		return static_cast<TModuleInterface&>(Get().LoadModuleChecked(InModuleName));
	}
	// The loaded module or null (never loads).
	IModuleInterface* GetModule(const FName InModuleName) const;
	template <typename TModuleInterface>
	static TModuleInterface* GetModulePtr(const FName InModuleName)
	{
		return static_cast<TModuleInterface*>(Get().GetModule(InModuleName));
	}
	template <typename TModuleInterface>
	static TModuleInterface& GetModuleChecked(const FName InModuleName)
	{
		IModuleInterface* Module = Get().GetModule(InModuleName);
		check(Module != nullptr);
		return static_cast<TModuleInterface&>(*Module);
	}
	bool IsModuleLoaded(const FName InModuleName) const;
	// True when the module is registered (loaded or not).
	bool ModuleExists(const TCHAR* ModuleName) const;
	int32 GetModuleCount() const;
	// The registered modules' names, in registration order.
	TArray<FName> GetModuleNames() const;
	void QueryModules(TArray<FModuleStatus>& OutModuleStatuses) const;

	// Loads every registered module, in registration order.
	void LoadAllStaticallyLinkedModules();
	// Runs ShutdownModule and destroys one loaded module; false when it was not loaded.
	bool UnloadModule(const FName InModuleName);
	// Runs PreUnloadCallback on every loaded module, then, in reverse load
	// order, ShutdownModule and destruction of each. A module loaded by another
	// one's StartupModule counts as loaded first, so it outlives its user.
	// Modules that do not support automatic shutdown stay loaded.
	void UnloadModulesAtShutdown();

private:
	FModuleManager() = default;

	struct FModuleInfo
	{
		FName Name;
		FInitializeStaticallyLinkedModule Initializer = nullptr;
		IModuleInterface* Module = nullptr;
		// Set while the factory and StartupModule run, to catch a module that loads itself.
		bool bIsLoading = false;
		// Rises with each completed load; INDEX_NONE while not loaded.
		int32 LoadOrder = INDEX_NONE;
	};

	int32 FindIndex(const FName InModuleName) const;
	void DestroyModule(int32 Index);

	mutable std::recursive_mutex Mutex;
	TArray<FModuleInfo> Modules;
	int32 NextLoadOrder = 0;
};

// Registers ModuleClass under a name at static initialisation.
template <class ModuleClass>
class FStaticallyLinkedModuleRegistrant
{
public:
	explicit FStaticallyLinkedModuleRegistrant(const TCHAR* InModuleName)
	{
		FModuleManager::Get().RegisterStaticallyLinkedModule(FName(InModuleName), &InitializeModule);
	}

	static IModuleInterface* InitializeModule() { return new ModuleClass(); }
};

// IMPLEMENT_MODULE(FDefaultModuleImpl, KW_Utils);
#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName)                                                                  \
	static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(TEXT(#ModuleName));

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)

// The executable's primary game module: also sets the project name (a string
// literal) before anything reads it.
//   IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Wrenhollow, "Wrenhollow");
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName)                                           \
	static struct FProjectNameSetter##ModuleName                                                                       \
	{                                                                                                                  \
		FProjectNameSetter##ModuleName() { FApp::SetProjectName(TEXT(GameName)); }                                     \
	} ProjectNameSetter##ModuleName;                                                                                   \
	IMPLEMENT_MODULE(ModuleImplClass, ModuleName)
