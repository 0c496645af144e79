// The module's own SHA-256 (FIPS 180-4): an incremental hasher over raw bytes,
// the compression of 64-byte blocks and the lower-case hex text of a digest.
// Two interchangeable compression back ends give identical digests: a portable
// one and one on the CPU's SHA instructions, chosen at run time when the CPU
// reports them. Leaves out SHA-224 and the other members of the family.
#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"

/** Size in bytes of one SHA-256 message block. */
inline constexpr SIZE_T KW_SHA256_BlockSize = 64;

/** Size in bytes of a SHA-256 digest. */
inline constexpr SIZE_T KW_SHA256_DigestSize = 32;

/** Length of a digest's hex text in characters, terminator excluded. */
inline constexpr SIZE_T KW_SHA256_HexLength = 2 * KW_SHA256_DigestSize;

/** The compression functions available; every one gives the same digests. */
enum class EKW_SHA256Backend : uint8
{
	/** Plain C++, available everywhere. */
	Portable,
	/** The x86 SHA extensions (with SSSE3 and SSE4.1); only where the CPU reports them. */
	ShaExtensions,
};

/** A digest: the eight chaining words, each written big-endian, in order. */
struct FKW_SHA256Digest
{
	uint8 Bytes[KW_SHA256_DigestSize] = {};

	friend bool operator==(const FKW_SHA256Digest&, const FKW_SHA256Digest&) = default;
};

/**
 * Compresses NumBlocks consecutive 64-byte blocks starting at Blocks into the
 * eight chaining words State. Blocks need no particular alignment.
 */
using FKW_SHA256BlocksFunction = void (*)(uint32* State, const uint8* Blocks, SIZE_T NumBlocks);

/**
 * State of one message being hashed. Start it with KW_SHA256_Init, feed it with
 * KW_SHA256_Update in any number of pieces, end it with KW_SHA256_Final.
 */
struct FKW_SHA256Hasher
{
	/** The eight chaining words, starting from the standard initial hash value. */
	uint32 State[8] = {};
	/** Message length in bytes as a 64-bit count in base 65536, least significant digit first. */
	uint16 LengthDigits[4] = {};
	/** Input bytes not yet compressed; always fewer than one block between calls. */
	TArray<uint8> Buffer;
	/** The compression function of the back end chosen at KW_SHA256_Init. */
	FKW_SHA256BlocksFunction CompressBlocks = nullptr;
};

/** True when Backend can run on this CPU. */
bool KW_SHA256_IsBackendSupported(EKW_SHA256Backend Backend);

/** The fastest back end this CPU supports; CPUID is read once per process. */
EKW_SHA256Backend KW_SHA256_GetDefaultBackend();

/** Starts a new message on Hasher with Backend, which must be supported. */
void KW_SHA256_Init(FKW_SHA256Hasher& Hasher, EKW_SHA256Backend Backend = KW_SHA256_GetDefaultBackend());

/**
 * Appends Size bytes at Data (null allowed when Size is 0) to the message.
 * Complete blocks are compressed as soon as they are whole; only the partial
 * tail is kept in the buffer.
 */
void KW_SHA256_Update(FKW_SHA256Hasher& Hasher, const uint8* Data, SIZE_T Size);

/** Compresses one 64-byte block at Block into Hasher's chaining words, bypassing its buffer and length. */
void KW_SHA256_Transform(FKW_SHA256Hasher& Hasher, const uint8* Block);

/**
 * Pads the buffered tail with 0x80, zeros up to 56 modulo 64 and the message
 * length in bits (64-bit big-endian), compresses the last one or two blocks
 * and returns the digest. Hasher must be initialised again before reuse.
 */
FKW_SHA256Digest KW_SHA256_Final(FKW_SHA256Hasher& Hasher);

/** The digest of the Size bytes at Data (null allowed when Size is 0) in one call. */
FKW_SHA256Digest KW_SHA256_HashBytes(const uint8* Data, SIZE_T Size,
									 EKW_SHA256Backend Backend = KW_SHA256_GetDefaultBackend());

/**
 * Writes the 32 digest bytes as 64 lower-case hex digits (two per byte, most
 * significant nibble first) followed by a terminating NUL into OutText.
 */
void KW_ToHexLower(const FKW_SHA256Digest& Digest, ANSICHAR (&OutText)[KW_SHA256_HexLength + 1]);
