// WITH_ADDRESS_SANITIZER is 1 in a build checked by AddressSanitizer (GCC or
// clang), else 0: memory that pools or reshapes its pointers then behaves as
// plain allocations do, so the sanitizer sees every block and who holds it.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define WITH_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WITH_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef WITH_ADDRESS_SANITIZER
#define WITH_ADDRESS_SANITIZER 0
#endif
