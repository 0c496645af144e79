/*
 * Keeps the table of Steamworks functions usable whether or not a library is loaded. Load replaces
 * the neutral entries with the library's exports, and Release puts the neutral ones back before
 * the library is freed. Three entries go through tracking functions that record callbacks and
 * contexts, then forward to the real export. Release uses those records to undo what was set up
 * under the library.
 */
#include "SteamworksRuntime.h"

#include "HAL/PlatformProcess.h"

#include <set>
#include <type_traits>

namespace
{
// The answer of an absent library: nothing happens and every result is zero.
template <typename Signature>
struct TAbsentFlat;
template <typename Result, typename... Args>
struct TAbsentFlat<Result(Args...)>
{
	static Result Call(Args...)
	{
		// A void result can't be value-initialised, so that case returns nothing.
		if constexpr (!std::is_void_v<Result>)
		{
			return Result{};
		}
	}
};

// Accessors read the slot the context init returns: without a library it holds no interface.
void* AbsentContextInit(void* ContextInitData)
{
	SteamInternalContext* const Context = static_cast<SteamInternalContext*>(ContextInitData);
	Context->m_uCounter = 0;
	Context->m_pInterface = nullptr;
	return &Context->m_pInterface;
}

// Resolved holds the library's own exports, without the tracking functions. These forward through
// it; going through STEAMWORKS_FLAT_TABLE would make them call themselves.
struct FLoadedLibrary
{
	void* Handle = nullptr;
	FSteamworksFlatTable Resolved;
	std::set<CCallbackBase*> Callbacks;
	std::set<SteamInternalContext*> Contexts;
};

FLoadedLibrary& Loaded()
{
	static FLoadedLibrary Library;
	return Library;
}

void TrackedRegister(CCallbackBase* Callback, int Id)
{
	Loaded().Callbacks.insert(Callback);
	Loaded().Resolved.SteamAPI_RegisterCallback(Callback, Id);
}

void TrackedUnregister(CCallbackBase* Callback)
{
	Loaded().Callbacks.erase(Callback);
	Loaded().Resolved.SteamAPI_UnregisterCallback(Callback);
}

// May run again and again for one context; the set keeps it once.
void* TrackedContextInit(void* ContextInitData)
{
	Loaded().Contexts.insert(static_cast<SteamInternalContext*>(ContextInitData));
	return Loaded().Resolved.SteamInternal_ContextInit(ContextInitData);
}

constexpr FSteamworksFlatTable MakeAbsentTable()
{
	FSteamworksFlatTable Table;
// Result and Parameters side by side form a function type: bool and (int) become
// TAbsentFlat<bool(int)>.
#define STEAMWORKS_ABSENT_ENTRY(Result, Name, Parameters) Table.Name = &TAbsentFlat<Result Parameters>::Call;
	STEAMWORKS_FLAT_FUNCTION_LIST(STEAMWORKS_ABSENT_ENTRY)
#undef STEAMWORKS_ABSENT_ENTRY
	Table.SteamInternal_ContextInit = &AbsentContextInit;
	return Table;
}
} // namespace

// Constant-initialised: a wrapper object built during static initialisation already finds it.
constinit FSteamworksFlatTable STEAMWORKS_FLAT_TABLE = MakeAbsentTable();

bool FSteamworksRuntime::Load(const FString& Path)
{
	// One library at a time: the previous one is gone even if loading the new one fails.
	Release();
	void* const Handle = FPlatformProcess::GetDllHandle(*Path);
	if (Handle == nullptr)
	{
		return false;
	}
	// Resolved into a local table, so a library that lacks even one export never reaches the
	// shared table.
	FSteamworksFlatTable Resolved;
	bool bComplete = true;
#define STEAMWORKS_RESOLVE_ENTRY(Result, Name, Parameters)                                                             \
	Resolved.Name = reinterpret_cast<decltype(Resolved.Name)>(FPlatformProcess::GetDllExport(Handle, TEXT(#Name)));    \
	bComplete = bComplete && Resolved.Name != nullptr;
	STEAMWORKS_FLAT_FUNCTION_LIST(STEAMWORKS_RESOLVE_ENTRY)
#undef STEAMWORKS_RESOLVE_ENTRY
	if (!bComplete)
	{
		FPlatformProcess::FreeDllHandle(Handle);
		return false;
	}
	FLoadedLibrary& Library = Loaded();
	Library.Handle = Handle;
	// Must be set before the tracking functions go into the table, since they forward through it.
	Library.Resolved = Resolved;
	STEAMWORKS_FLAT_TABLE = Resolved;
	STEAMWORKS_FLAT_TABLE.SteamAPI_RegisterCallback = &TrackedRegister;
	STEAMWORKS_FLAT_TABLE.SteamAPI_UnregisterCallback = &TrackedUnregister;
	STEAMWORKS_FLAT_TABLE.SteamInternal_ContextInit = &TrackedContextInit;
	return true;
}

void FSteamworksRuntime::Release()
{
	FLoadedLibrary& Library = Loaded();
	if (Library.Handle == nullptr)
	{
		return;
	}
	// The library clears each object's registered flag, so the objects' destructors skip it later.
	for (CCallbackBase* Callback : Library.Callbacks)
	{
		// Called through Resolved because TrackedUnregister would erase from the set this loop is
		// walking.
		Library.Resolved.SteamAPI_UnregisterCallback(Callback);
	}
	Library.Callbacks.clear();
	// A context resolved under this library must resolve again under the next one.
	for (SteamInternalContext* Context : Library.Contexts)
	{
		Context->m_uCounter = 0;
		Context->m_pInterface = nullptr;
	}
	Library.Contexts.clear();
	// Restored before the library is freed, so no entry points into unloaded code.
	STEAMWORKS_FLAT_TABLE = MakeAbsentTable();
	Library.Resolved = FSteamworksFlatTable();
	FPlatformProcess::FreeDllHandle(Library.Handle);
	Library.Handle = nullptr;
}

bool FSteamworksRuntime::IsLoaded()
{
	return Loaded().Handle != nullptr;
}

void* FSteamworksRuntime::GetHandle()
{
	return Loaded().Handle;
}
