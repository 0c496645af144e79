#include "Misc/CoreMisc.h"

#include "Containers/Array.h"

#include <mutex>
#include <new>

namespace
{
struct FExecRegistry
{
	std::recursive_mutex Mutex;
	TArray<FSelfRegisteringExec*> Handlers;
};

FExecRegistry& GetExecRegistry()
{
	// Never destroyed, so handlers that are statics may unregister in any order at exit.
	alignas(FExecRegistry) static unsigned char Storage[sizeof(FExecRegistry)];
	static FExecRegistry* const Instance = new (Storage) FExecRegistry();
	return *Instance;
}
} // namespace

FSelfRegisteringExec::FSelfRegisteringExec()
{
	FExecRegistry& Registry = GetExecRegistry();
	std::lock_guard<std::recursive_mutex> Lock(Registry.Mutex);
	Registry.Handlers.Add(this);
}

FSelfRegisteringExec::~FSelfRegisteringExec()
{
	FExecRegistry& Registry = GetExecRegistry();
	std::lock_guard<std::recursive_mutex> Lock(Registry.Mutex);
	Registry.Handlers.Remove(this);
}

bool FSelfRegisteringExec::StaticExec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar)
{
	FExecRegistry& Registry = GetExecRegistry();
	TArray<FSelfRegisteringExec*> Snapshot;
	{
		std::lock_guard<std::recursive_mutex> Lock(Registry.Mutex);
		Snapshot = Registry.Handlers;
	}
	// A handler may destroy other handlers while it runs, so each one is checked
	// to be still registered before it is offered the command.
	for (FSelfRegisteringExec* Handler : Snapshot)
	{
		bool bStillRegistered = false;
		{
			std::lock_guard<std::recursive_mutex> Lock(Registry.Mutex);
			bStillRegistered = Registry.Handlers.Contains(Handler);
		}
		if (bStillRegistered && Handler->Exec(InWorld, Cmd, Ar))
		{
			return true;
		}
	}
	return false;
}
