#include "SteamworksCallRecorder.h"

#include "SteamworksLibrary.h"

#include <cstring>

namespace
{
constexpr uint64 MaxRecordedBytes = 64ull << 20;
}

std::string SteamworksArgText(const char* Text)
{
	return Text ? std::string(Text) : std::string("<null>");
}

std::string SteamworksArgText(CSteamID SteamID)
{
	return std::to_string(SteamID.ConvertToUint64());
}

std::string SteamworksArgText(const void* Handle)
{
	return std::to_string(reinterpret_cast<uintptr_t>(Handle));
}

std::string SteamworksArgText(SteamPartyBeaconLocation_t Location)
{
	return std::to_string(static_cast<long long>(Location.m_eType)) + ":" + std::to_string(Location.m_ulLocationID);
}

std::string SteamworksArgText(const SteamPartyBeaconLocation_t* Location)
{
	return Location ? SteamworksArgText(*Location) : std::string("<null>");
}

std::string SteamworksArgText(const SteamParamStringArray_t* Strings)
{
	if (!Strings)
	{
		return "<null>";
	}
	std::string Text;
	for (int32 Index = 0; Index < Strings->m_nNumStrings && Strings->m_ppStrings; ++Index)
	{
		if (Index > 0)
		{
			Text += ',';
		}
		Text += SteamworksArgText(Strings->m_ppStrings[Index]);
	}
	return Text;
}

std::string SteamworksArgText(const SteamNetworkingIdentity* Identity)
{
	return Identity ? std::string("<identity>") : std::string("<null>");
}

std::string SteamworksCountText(uint64 Count, const char* Unit)
{
	std::string Text(1, '<');
	Text += std::to_string(Count);
	Text += Unit;
	return Text;
}

FSteamworksCallRecorder::FSteamworksCallRecorder(ESteamworksMethod InMethod)
	: Method(static_cast<int32>(InMethod)), bLogged(FSteamworksLibrary::Get().bLogCalls)
{
	if (!bLogged)
	{
		return;
	}
	std::vector<FSteamworksCall>& Log = FSteamworksLibrary::Get().CallLog;
	LogIndex = Log.size();
	Log.push_back(FSteamworksCall{GSteamworksMethods[Method].Key, {}});
}

void FSteamworksCallRecorder::Add(const char* Name, std::string Text)
{
	if (!bLogged)
	{
		return;
	}
	// By index: an output writer may log further calls and grow the log.
	FSteamworksLibrary::Get().CallLog[LogIndex].Args.push_back(FSteamworksCallArg{Name, std::move(Text), {}});
}

void FSteamworksCallRecorder::AddBytes(const char* Name, const void* Data, uint64 Size)
{
	if (!bLogged)
	{
		return;
	}
	if (!Data || Size > MaxRecordedBytes)
	{
		Add(Name, Data ? SteamworksCountText(Size, " bytes>") : "<null>");
		return;
	}
	static const char Digits[] = "0123456789abcdef";
	const uint8* Bytes = static_cast<const uint8*>(Data);
	FSteamworksCallArg Arg{Name, {}, std::vector<uint8>(Bytes, Bytes + Size)};
	Arg.Text.reserve(static_cast<size_t>(Size) * 2);
	for (const uint8 Byte : Arg.Bytes)
	{
		Arg.Text.push_back(Digits[Byte >> 4]);
		Arg.Text.push_back(Digits[Byte & 15]);
	}
	FSteamworksLibrary::Get().CallLog[LogIndex].Args.push_back(std::move(Arg));
}

bool FSteamworksCallRecorder::ApplyProgrammedReturn(void* Result, uint32 Size) const
{
	const std::optional<std::vector<uint8>>& Programmed =
		FSteamworksLibrary::Get().ProgrammedReturns[static_cast<size_t>(Method)];
	if (!Programmed || Programmed->size() != Size)
	{
		return false;
	}
	std::memcpy(Result, Programmed->data(), Size);
	return true;
}

void FSteamworksCallRecorder::Finish(void* const* Arguments, void* Result) const
{
	// A copy: the writer may reprogram its own method.
	const FSteamworksOutWriter Writer = FSteamworksLibrary::Get().OutWriters[static_cast<size_t>(Method)];
	if (Writer)
	{
		Writer(FSteamworksCallArgs(Arguments, static_cast<size_t>(GSteamworksMethods[Method].ParamCount), Result));
	}
}
