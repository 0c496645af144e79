/*
 * Keeps the process-wide list of linked modules and takes each from registration through creation
 * and startup to shutdown and deletion. Registration stores only an initializer; LoadModule calls
 * it later, on first request. The public methods that touch the list hold one recursive mutex, so
 * a module's own callbacks can call back in on the same thread while other threads wait. The load
 * order recorded after each startup decides the order of teardown at exit.
 */
#include "Modules/ModuleManager.h"

#include "Algo/Sort.h"
#include "Logging/LogMacros.h"

#include <new>

DEFINE_LOG_CATEGORY_STATIC(LogModuleManager, Log, All);

FModuleManager& FModuleManager::Get()
{
	// Never destroyed: modules the executable did not unload are left alone at
	// process exit rather than destroyed after the subsystems they use.
	alignas(FModuleManager) static unsigned char Storage[sizeof(FModuleManager)];
	// Placement new into static storage means no destructor is registered for exit.
	static FModuleManager* const Instance = new (Storage) FModuleManager();
	return *Instance;
}

// Linear search; the caller must hold Mutex, and the index stays good only while the list keeps
// its order.
int32 FModuleManager::FindIndex(const FName InModuleName) const
{
	for (int32 Index = 0; Index < Modules.Num(); ++Index)
	{
		if (Modules[Index].Name == InModuleName)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

void FModuleManager::RegisterStaticallyLinkedModule(const FName InModuleName,
													FInitializeStaticallyLinkedModule InInitializer)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const int32 Index = FindIndex(InModuleName);
	if (Index == INDEX_NONE)
	{
		FModuleInfo Info;
		Info.Name = InModuleName;
		Info.Initializer = InInitializer;
		Modules.Add(Info);
	}
	else if (Modules[Index].Module == nullptr && !Modules[Index].bIsLoading)
	{
		// A later registration replaces the initializer only while the module is neither loaded
		// nor starting up.
		Modules[Index].Initializer = InInitializer;
	}
}

IModuleInterface* FModuleManager::LoadModule(const FName InModuleName)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const int32 Index = FindIndex(InModuleName);
	if (Index == INDEX_NONE)
	{
		UE_LOG(LogModuleManager, Warning, TEXT("No module named '%s' is linked into this executable."),
			   *InModuleName.ToString());
		return nullptr;
	}
	// The pointer is already set during startup, so it alone does not prove that loading has
	// finished.
	if (Modules[Index].Module != nullptr && !Modules[Index].bIsLoading)
	{
		return Modules[Index].Module;
	}
	if (Modules[Index].bIsLoading)
	{
		UE_LOG(LogModuleManager, Error, TEXT("Module '%s' was asked to load itself while starting up."),
			   *InModuleName.ToString());
		return nullptr;
	}
	IModuleInterface* Module = Modules[Index].Initializer != nullptr ? Modules[Index].Initializer() : nullptr;
	if (Module == nullptr)
	{
		UE_LOG(LogModuleManager, Warning, TEXT("Module '%s' could not be created."), *InModuleName.ToString());
		return nullptr;
	}
	// StartupModule may load or register other modules, which can move the
	// entries: every access below goes through the index again.
	Modules[Index].Module = Module;
	// Set before StartupModule so that a nested request for the same module, let in by the
	// recursive mutex, is refused above instead of starting it twice.
	Modules[Index].bIsLoading = true;
	Module->StartupModule();
	Modules[Index].bIsLoading = false;
	// Numbered after startup returns, so a module loaded from inside another's StartupModule gets
	// the lower number: if A loads B, B takes n and A takes n + 1, and A is shut down first.
	Modules[Index].LoadOrder = NextLoadOrder++;
	return Module;
}

IModuleInterface& FModuleManager::LoadModuleChecked(const FName InModuleName)
{
	IModuleInterface* Module = LoadModule(InModuleName);
	checkf(Module != nullptr, "A module that must be linked into the executable is missing.");
	return *Module;
}

IModuleInterface* FModuleManager::GetModule(const FName InModuleName) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const int32 Index = FindIndex(InModuleName);
	// This also returns a module that is still inside StartupModule.
	return Index != INDEX_NONE ? Modules[Index].Module : nullptr;
}

bool FModuleManager::IsModuleLoaded(const FName InModuleName) const
{
	return GetModule(InModuleName) != nullptr;
}

bool FModuleManager::ModuleExists(const TCHAR* ModuleName) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	return FindIndex(FName(ModuleName)) != INDEX_NONE;
}

int32 FModuleManager::GetModuleCount() const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	return Modules.Num();
}

TArray<FName> FModuleManager::GetModuleNames() const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	TArray<FName> Names;
	for (const FModuleInfo& Info : Modules)
	{
		Names.Add(Info.Name);
	}
	return Names;
}

void FModuleManager::QueryModules(TArray<FModuleStatus>& OutModuleStatuses) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	OutModuleStatuses.Empty();
	for (const FModuleInfo& Info : Modules)
	{
		FModuleStatus Status;
		Status.Name = Info.Name.ToString();
		Status.bIsLoaded = Info.Module != nullptr;
		Status.bIsGameModule = Info.Module != nullptr && Info.Module->IsGameModule();
		OutModuleStatuses.Add(Status);
	}
}

void FModuleManager::LoadAllStaticallyLinkedModules()
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	// Loading may register more modules; they are loaded too.
	for (int32 Index = 0; Index < Modules.Num(); ++Index)
	{
		// The result is ignored, so one module that fails does not keep the rest from loading;
		// those already loaded return at once.
		LoadModule(Modules[Index].Name);
	}
}

// The caller holds Mutex and has checked that the entry has a module. ShutdownModule runs while
// the module can still be looked up; the entry is cleared before the delete, so lookups made from
// the destructor find null. The entry is indexed afresh after the callback because the list may
// have moved.
void FModuleManager::DestroyModule(int32 Index)
{
	IModuleInterface* Module = Modules[Index].Module;
	Module->ShutdownModule();
	Modules[Index].Module = nullptr;
	Modules[Index].LoadOrder = INDEX_NONE;
	delete Module;
}

bool FModuleManager::UnloadModule(const FName InModuleName)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	const int32 Index = FindIndex(InModuleName);
	// A module in the middle of startup is refused, since LoadModule still uses it after
	// StartupModule returns.
	if (Index == INDEX_NONE || Modules[Index].Module == nullptr || Modules[Index].bIsLoading)
	{
		return false;
	}
	DestroyModule(Index);
	return true;
}

void FModuleManager::UnloadModulesAtShutdown()
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	// Names are collected rather than indexes or pointers because the callbacks below may change
	// the list.
	TArray<FName> Order;
	for (const FModuleInfo& Info : Modules)
	{
		if (Info.Module != nullptr && !Info.bIsLoading && Info.Module->SupportsAutomaticShutdown())
		{
			Order.Add(Info.Name);
		}
	}
	// Highest load order first, so dependents go before the modules they loaded during startup.
	Algo::Sort(Order, [this](const FName& A, const FName& B)
			   { return Modules[FindIndex(A)].LoadOrder > Modules[FindIndex(B)].LoadOrder; });
	// A separate pass, so these callbacks run before this function shuts down or deletes its first
	// module.
	for (const FName& Name : Order)
	{
		Modules[FindIndex(Name)].Module->PreUnloadCallback();
	}
	for (const FName& Name : Order)
	{
		const int32 Index = FindIndex(Name);
		// An earlier module's shutdown may already have unloaded this one.
		if (Index != INDEX_NONE && Modules[Index].Module != nullptr)
		{
			DestroyModule(Index);
		}
	}
}
