// Fixed-width integer and character types, and the few compiler helpers the
// whole code base shares. TCHAR is a UTF-16 code unit, as on the engine's
// Windows builds: characters outside the BMP are surrogate pairs and string
// lengths count code units.
#pragma once

#include <cstddef>
#include <cstdint>

using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = std::uint64_t;
using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = std::int64_t;

using ANSICHAR = char;
using UTF8CHAR = char8_t;
using TCHAR = char16_t;
using WIDECHAR = char16_t;

using UPTRINT = std::uintptr_t;
using PTRINT = std::intptr_t;
using SIZE_T = std::size_t;

#define TEXT_PASTE(x) u##x
#define TEXT(x) TEXT_PASTE(x)

inline constexpr int32 INDEX_NONE = -1;

enum EForceInit
{
	ForceInit,
	ForceInitToZero
};

enum ENoInit
{
	NoInit
};

#define FORCEINLINE inline __attribute__((always_inline))
#define FORCENOINLINE __attribute__((noinline))
#define LIKELY(x) __builtin_expect(!!(x), 1)
#define UNLIKELY(x) __builtin_expect(!!(x), 0)
