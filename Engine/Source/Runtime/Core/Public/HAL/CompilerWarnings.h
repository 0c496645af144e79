// Silencing one GCC warning where GCC reports a fault that cannot happen.
//
// PRAGMA_DISABLE_GCC_WARNING("-Wrestrict") ... PRAGMA_RESTORE_GCC_WARNING
// around the code GCC misreads; each use says why. Clang does not know every
// GCC option (an unknown one is a warning of its own), so the pair is empty there.
#pragma once

#define UE_PRAGMA_TEXT(Text) _Pragma(#Text)
#if defined(__GNUC__) && !defined(__clang__)
#define PRAGMA_DISABLE_GCC_WARNING(Option) UE_PRAGMA_TEXT(GCC diagnostic push) UE_PRAGMA_TEXT(GCC diagnostic ignored Option)
#define PRAGMA_RESTORE_GCC_WARNING UE_PRAGMA_TEXT(GCC diagnostic pop)
#else
#define PRAGMA_DISABLE_GCC_WARNING(Option)
#define PRAGMA_RESTORE_GCC_WARNING
#endif
