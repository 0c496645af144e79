// Records one call of an interface fake in the library's call log while logging is on, applies
// the method's programmed result and runs its output writer. Argument texts follow
// FSteamworksCallArg.
#pragma once

#include "SteamworksMethods.generated.h"

#include <charconv>
#include <string>
#include <type_traits>

template <class T>
requires std::is_integral_v<T> std::string SteamworksArgText(T Value)
{
	if constexpr (std::is_same_v<T, bool>)
	{
		return Value ? "true" : "false";
	}
	else if constexpr (std::is_signed_v<T>)
	{
		return std::to_string(static_cast<long long>(Value));
	}
	else
	{
		return std::to_string(static_cast<unsigned long long>(Value));
	}
}

template <class T>
requires std::is_enum_v<T> std::string SteamworksArgText(T Value)
{
	return std::to_string(static_cast<long long>(Value));
}

template <class T>
requires std::is_floating_point_v<T> std::string SteamworksArgText(T Value)
{
	char Buffer[64];
	const std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
	return std::string(Buffer, Result.ptr);
}

std::string SteamworksArgText(const char* Text);
std::string SteamworksArgText(CSteamID SteamID);
std::string SteamworksArgText(const void* Handle);
std::string SteamworksArgText(SteamPartyBeaconLocation_t Location);
std::string SteamworksArgText(const SteamPartyBeaconLocation_t* Location);
std::string SteamworksArgText(const SteamParamStringArray_t* Strings);
std::string SteamworksArgText(const SteamNetworkingIdentity* Identity);
// "<Count" followed by Unit, for buffers recorded by size only: "<12 bytes>".
std::string SteamworksCountText(uint64 Count, const char* Unit);

class FSteamworksCallRecorder
{
public:
	explicit FSteamworksCallRecorder(ESteamworksMethod Method);
	FSteamworksCallRecorder(const FSteamworksCallRecorder&) = delete;
	FSteamworksCallRecorder& operator=(const FSteamworksCallRecorder&) = delete;

	void Add(const char* Name, std::string Text);
	// A read-only buffer of Size bytes; null or implausibly large buffers are recorded by size only.
	void AddBytes(const char* Name, const void* Data, uint64 Size);

	template <class T>
	void AddArray(const char* Name, const T* Items, uint64 Count)
	{
		if (!bLogged)
		{
			return;
		}
		if (!Items || Count > MaxArrayCount)
		{
			Add(Name, Items ? SteamworksCountText(Count, " items>") : "<null>");
			return;
		}
		std::string Text;
		for (uint64 Index = 0; Index < Count; ++Index)
		{
			if (Index > 0)
			{
				Text += ',';
			}
			Text += SteamworksArgText(Items[Index]);
		}
		Add(Name, std::move(Text));
	}

	// Copies the programmed result into Result; false when none is programmed.
	bool ApplyProgrammedReturn(void* Result, uint32 Size) const;
	// Runs the method's output writer with the call's parameter addresses and result.
	void Finish(void* const* Arguments, void* Result) const;

private:
	static constexpr uint64 MaxArrayCount = 1u << 20;

	int32 Method;
	// Decided when the call starts, so an output writer that switches logging cannot split a record.
	bool bLogged;
	size_t LogIndex = 0;
};
