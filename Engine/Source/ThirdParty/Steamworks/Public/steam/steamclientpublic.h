// The Steamworks client library's plain types: fixed-width integers and the 64-bit Steam id.
// Models the SDK's public names so that code written against the SDK compiles unchanged; leaves
// out the id's account-type and universe helpers, which nothing here reads.
#pragma once

#include <cstdint>

typedef int8_t int8;
typedef uint8_t uint8;
typedef int16_t int16;
typedef uint16_t uint16;
typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;

// A user, clan, lobby, chat room or game server: one 64-bit value, copied unchanged both ways.
class CSteamID
{
public:
	constexpr CSteamID() = default;
	constexpr explicit CSteamID(uint64 SteamID) : m_steamid(SteamID) {}

	constexpr uint64 ConvertToUint64() const { return m_steamid; }
	constexpr void SetFromUint64(uint64 SteamID) { m_steamid = SteamID; }
	constexpr bool IsValid() const { return m_steamid != 0; }
	// The low 32 bits: the account id of an individual user.
	constexpr uint32 GetAccountID() const { return static_cast<uint32>(m_steamid); }

	constexpr bool operator==(const CSteamID& Other) const = default;

private:
	uint64 m_steamid = 0;
};

// The invalid id.
inline constexpr CSteamID k_steamIDNil;
