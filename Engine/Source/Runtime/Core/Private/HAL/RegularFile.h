// Opening files that must be regular files, for the readers and writers of the platform layer.
#pragma once

#include "CoreTypes.h"

#include <cstdio>

namespace UE::Core::Private
{
/**
 * Opens Path (with open's Flags, as a stream of fopen's Mode) only when it is
 * a regular file, and gives its size in OutSize. The open does not wait: a
 * pipe or a device at the path is refused instead of blocking until someone
 * writes to it or reads from it. Null when refused or when it cannot be opened.
 */
std::FILE* OpenRegularFile(const char* Path, int Flags, const char* Mode, int64& OutSize);
} // namespace UE::Core::Private
