// GetTypeHash for the built-in types and HashCombine. Hash containers call
// GetTypeHash(Key) unqualified, so a type declares its own overload next to
// itself (found by argument-dependent lookup). The values are stable within a
// process only where stated; containers never expose them.
#pragma once

#include "CoreTypes.h"

#include <cstring>
#include <type_traits>

/** Mixes a hash C into A (Bob Jenkins' 96-bit mix); order matters. */
[[nodiscard]] inline constexpr uint32 HashCombine(uint32 A, uint32 C)
{
	uint32 B = 0x9e3779b9u;
	A += B;

	A -= B;
	A -= C;
	A ^= (C >> 13);
	B -= C;
	B -= A;
	B ^= (A << 8);
	C -= A;
	C -= B;
	C ^= (B >> 13);
	A -= B;
	A -= C;
	A ^= (C >> 12);
	B -= C;
	B -= A;
	B ^= (A << 16);
	C -= A;
	C -= B;
	C ^= (B >> 5);
	A -= B;
	A -= C;
	A ^= (C >> 3);
	B -= C;
	B -= A;
	B ^= (A << 10);
	C -= A;
	C -= B;
	C ^= (B >> 15);

	return C;
}

/** Cheaper, lower-quality combination for hashes that are already well mixed. */
[[nodiscard]] inline constexpr uint32 HashCombineFast(uint32 A, uint32 B)
{
	return A ^ (B + 0x9e3779b9u + (A << 6) + (A >> 2));
}

// Integers up to 32 bits hash to their value; signed ones are sign-extended
// first, so GetTypeHash(int16(-1)) is 0xFFFFFFFF.
[[nodiscard]] inline constexpr uint32 GetTypeHash(const uint8 A)
{
	return A;
}
[[nodiscard]] inline constexpr uint32 GetTypeHash(const int8 A)
{
	return static_cast<uint32>(static_cast<int32>(A));
}
[[nodiscard]] inline constexpr uint32 GetTypeHash(const uint16 A)
{
	return A;
}
[[nodiscard]] inline constexpr uint32 GetTypeHash(const int16 A)
{
	return static_cast<uint32>(static_cast<int32>(A));
}
[[nodiscard]] inline constexpr uint32 GetTypeHash(const uint32 A)
{
	return A;
}
[[nodiscard]] inline constexpr uint32 GetTypeHash(const int32 A)
{
	return static_cast<uint32>(A);
}

/** Low word plus 23 times the high word, modulo 2^32. */
[[nodiscard]] inline constexpr uint32 GetTypeHash(const uint64 A)
{
	return static_cast<uint32>(A) + static_cast<uint32>(A >> 32) * 23u;
}

[[nodiscard]] inline constexpr uint32 GetTypeHash(const int64 A)
{
	return GetTypeHash(static_cast<uint64>(A));
}

// long and long long are distinct types on LP64 even when both are 64 bits.
template <typename T>
requires(std::is_integral_v<T> && sizeof(T) == 8 && !std::is_same_v<T, uint64> && !std::is_same_v<T, int64>)
	[[nodiscard]] inline constexpr uint32 GetTypeHash(const T A)
{
	return GetTypeHash(static_cast<uint64>(A));
}

[[nodiscard]] inline constexpr uint32 GetTypeHash(const bool A)
{
	return A ? 1u : 0u;
}
[[nodiscard]] inline constexpr uint32 GetTypeHash(const char A)
{
	return static_cast<uint32>(static_cast<uint8>(A));
}
[[nodiscard]] inline constexpr uint32 GetTypeHash(const char8_t A)
{
	return A;
}
[[nodiscard]] inline constexpr uint32 GetTypeHash(const char16_t A)
{
	return A;
}
[[nodiscard]] inline constexpr uint32 GetTypeHash(const char32_t A)
{
	return A;
}

/** The float's bit pattern, so 0.0f and -0.0f hash differently (as they compare equal, avoid them as keys). */
[[nodiscard]] inline uint32 GetTypeHash(const float Value)
{
	uint32 Bits = 0;
	std::memcpy(&Bits, &Value, sizeof(Bits));
	return Bits;
}

[[nodiscard]] inline uint32 GetTypeHash(const double Value)
{
	uint64 Bits = 0;
	std::memcpy(&Bits, &Value, sizeof(Bits));
	return GetTypeHash(Bits);
}

/** Pointer identity: distinct addresses (even of neighbouring array elements) hash apart. */
[[nodiscard]] inline uint32 PointerHash(const void* Key)
{
	return GetTypeHash(static_cast<uint64>(reinterpret_cast<UPTRINT>(Key)));
}

template <typename T>
[[nodiscard]] inline uint32 GetTypeHash(T* const Key)
{
	return PointerHash(static_cast<const void*>(Key));
}

[[nodiscard]] inline uint32 GetTypeHash(std::nullptr_t)
{
	return 0;
}

/** Enumerations hash as their underlying integer. */
template <typename E>
requires std::is_enum_v<E>
[[nodiscard]] inline constexpr uint32 GetTypeHash(const E Value)
{
	return GetTypeHash(static_cast<std::underlying_type_t<E>>(Value));
}
