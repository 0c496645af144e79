/*
 * Computes SHA-256 digests, either in one call or piece by piece, and writes them as hex text.
 * Init sets the starting state and picks the compression function, Update feeds whole blocks to it
 * and buffers the rest, and Final pads that rest and reads the digest out of State. Both back ends
 * are reached through the hasher's CompressBlocks pointer, so the code around them is the same for
 * either. State, LengthDigits and Buffer must stay in step, since Final builds the padding from
 * the last two.
 */
#include "Hashing/KW_SHA256.h"

#include "Hashing/KW_SHA256Constants.h"
#include "Hashing/KW_SHA256ShaExtensions.h"
#include "Misc/AssertionMacros.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
FORCEINLINE uint32 LoadBigEndian32(const uint8* Bytes)
{
	return (uint32(Bytes[0]) << 24) | (uint32(Bytes[1]) << 16) | (uint32(Bytes[2]) << 8) | uint32(Bytes[3]);
}

FORCEINLINE void StoreBigEndian32(uint8* Bytes, uint32 Value)
{
	Bytes[0] = uint8(Value >> 24);
	Bytes[1] = uint8(Value >> 16);
	Bytes[2] = uint8(Value >> 8);
	Bytes[3] = uint8(Value);
}

// Each bit of X selects the bit of Y where it is 1 and of Z where it is 0: X = 1100, Y = 1010, Z =
// 0110 gives 1010.
FORCEINLINE uint32 Choose(uint32 X, uint32 Y, uint32 Z)
{
	return (X & Y) ^ (~X & Z);
}

// Each result bit is the value held by at least two inputs: bits 1, 1, 0 give 1 ^ 0 ^ 0 = 1, and
// 1, 0, 0 give 0.
FORCEINLINE uint32 Majority(uint32 X, uint32 Y, uint32 Z)
{
	return (X & Y) ^ (X & Z) ^ (Y & Z);
}

FORCEINLINE uint32 BigSigma0(uint32 X)
{
	return std::rotr(X, 2) ^ std::rotr(X, 13) ^ std::rotr(X, 22);
}

FORCEINLINE uint32 BigSigma1(uint32 X)
{
	return std::rotr(X, 6) ^ std::rotr(X, 11) ^ std::rotr(X, 25);
}

FORCEINLINE uint32 SmallSigma0(uint32 X)
{
	return std::rotr(X, 7) ^ std::rotr(X, 18) ^ (X >> 3);
}

FORCEINLINE uint32 SmallSigma1(uint32 X)
{
	return std::rotr(X, 17) ^ std::rotr(X, 19) ^ (X >> 10);
}

void CompressBlocksPortable(uint32* State, const uint8* Blocks, SIZE_T NumBlocks)
{
	for (; NumBlocks > 0; --NumBlocks, Blocks += KW_SHA256_BlockSize)
	{
		uint32 Schedule[64];
		for (int32 Index = 0; Index < 16; ++Index)
		{
			Schedule[Index] = LoadBigEndian32(Blocks + 4 * Index);
		}
		// Every word depends on earlier ones, so they are filled in ascending order; word 16 reads
		// words 14, 9, 1 and 0.
		for (int32 Index = 16; Index < 64; ++Index)
		{
			Schedule[Index] = SmallSigma1(Schedule[Index - 2]) + Schedule[Index - 7] +
							  SmallSigma0(Schedule[Index - 15]) + Schedule[Index - 16];
		}

		uint32 A = State[0], B = State[1], C = State[2], D = State[3];
		uint32 E = State[4], F = State[5], G = State[6], H = State[7];
		for (int32 Round = 0; Round < 64; ++Round)
		{
			// T1 and T2 need the old values of all eight variables, so they are computed before
			// the shift below. The shift runs from H up to A so that each variable is copied
			// before it is overwritten; E takes D before D takes C.
			const uint32 T1 = H + BigSigma1(E) + Choose(E, F, G) + KW_SHA256_RoundConstants[Round] + Schedule[Round];
			const uint32 T2 = BigSigma0(A) + Majority(A, B, C);
			H = G;
			G = F;
			F = E;
			E = D + T1;
			D = C;
			C = B;
			B = A;
			A = T1 + T2;
		}
		// Adding to the old state, rather than replacing it, chains this block to the ones before
		// it. Unsigned overflow wraps modulo 2^32, as the algorithm requires.
		State[0] += A;
		State[1] += B;
		State[2] += C;
		State[3] += D;
		State[4] += E;
		State[5] += F;
		State[6] += G;
		State[7] += H;
	}
}

// Adds Count to the four base-65536 digits, carrying from each digit into the
// next; a count past 2^64 wraps, as the standard's length field does.
void AddToLength(uint16 (&Digits)[4], uint64 Count)
{
	uint32 Carry = 0;
	for (int32 Index = 0; Index < 4; ++Index)
	{
		// The sum is at most 65535 + 65535 + 1, so it fits in 32 bits and the carry is 0 or 1.
		// Adding 1 to the digits {65535, 0, 0, 0} gives 65536: digit 0 becomes 0 and the carry
		// makes digit 1 equal to 1.
		const uint32 Sum = uint32(Digits[Index]) + uint32((Count >> (16 * Index)) & 0xFFFF) + Carry;
		Digits[Index] = uint16(Sum);
		Carry = Sum >> 16;
	}
}

uint64 LengthInBits(const uint16 (&Digits)[4])
{
	uint64 Bytes = 0;
	// Starts at the most significant digit, because each step shifts the earlier digits up by 16
	// bits.
	for (int32 Index = 3; Index >= 0; --Index)
	{
		Bytes = (Bytes << 16) | Digits[Index];
	}
	return Bytes << 3;
}
} // namespace

bool KW_SHA256_IsBackendSupported(EKW_SHA256Backend Backend)
{
	switch (Backend)
	{
		case EKW_SHA256Backend::Portable:
			return true;
		case EKW_SHA256Backend::ShaExtensions:
			return KW_SHA256_CpuHasShaExtensions();
	}
	// Reached only by a value outside the enum, which then fails the check in KW_SHA256_Init.
	return false;
}

EKW_SHA256Backend KW_SHA256_GetDefaultBackend()
{
	static const EKW_SHA256Backend DefaultBackend =
		KW_SHA256_CpuHasShaExtensions() ? EKW_SHA256Backend::ShaExtensions : EKW_SHA256Backend::Portable;
	return DefaultBackend;
}

void KW_SHA256_Init(FKW_SHA256Hasher& Hasher, EKW_SHA256Backend Backend)
{
	// Running the SHA instructions on a CPU without them would fault, so the choice is checked
	// before the pointer is set.
	checkf(KW_SHA256_IsBackendSupported(Backend), "The SHA-256 back end asked for is not supported by this CPU.");
	std::copy(std::begin(KW_SHA256_InitialState), std::end(KW_SHA256_InitialState), Hasher.State);
	std::fill(std::begin(Hasher.LengthDigits), std::end(Hasher.LengthDigits), uint16(0));
	// The false keeps the allocation, so a hasher used for several messages need not allocate its
	// buffer again.
	Hasher.Buffer.SetNum(0, false);
	Hasher.CompressBlocks =
		Backend == EKW_SHA256Backend::ShaExtensions ? &KW_SHA256_CompressBlocksShaExtensions : &CompressBlocksPortable;
}

void KW_SHA256_Update(FKW_SHA256Hasher& Hasher, const uint8* Data, SIZE_T Size)
{
	// The pointer is null until KW_SHA256_Init sets it, so this catches a hasher that was never
	// initialised.
	check(Hasher.CompressBlocks != nullptr);
	if (Size == 0)
	{
		return;
	}
	// Must come before the code below reduces Size, as the length covers every byte of the
	// message.
	AddToLength(Hasher.LengthDigits, Size);

	// Bytes held from an earlier call come first in the message, so they are
	// topped up to a whole block and compressed before any new block.
	const SIZE_T Held = SIZE_T(Hasher.Buffer.Num());
	if (Held > 0)
	{
		// Held is below the block size, so the subtraction cannot wrap. With 50 bytes held and 100
		// new ones, 14 complete the block, 64 of the other 86 are compressed directly and 22 are
		// buffered.
		const SIZE_T Taken = std::min(KW_SHA256_BlockSize - Held, Size);
		Hasher.Buffer.Append(Data, int32(Taken));
		Data += Taken;
		Size -= Taken;
		if (SIZE_T(Hasher.Buffer.Num()) < KW_SHA256_BlockSize)
		{
			return;
		}
		Hasher.CompressBlocks(Hasher.State, Hasher.Buffer.GetData(), 1);
		Hasher.Buffer.SetNum(0, false);
	}

	// Whole blocks are compressed straight from the caller's memory; copying
	// them through the buffer first would give the same digest, only slower.
	const SIZE_T WholeBlocks = Size / KW_SHA256_BlockSize;
	if (WholeBlocks > 0)
	{
		Hasher.CompressBlocks(Hasher.State, Data, WholeBlocks);
	}
	const SIZE_T TailSize = Size % KW_SHA256_BlockSize;
	if (TailSize > 0)
	{
		Hasher.Buffer.Append(Data + WholeBlocks * KW_SHA256_BlockSize, int32(TailSize));
	}
}

void KW_SHA256_Transform(FKW_SHA256Hasher& Hasher, const uint8* Block)
{
	check(Hasher.CompressBlocks != nullptr);
	Hasher.CompressBlocks(Hasher.State, Block, 1);
}

FKW_SHA256Digest KW_SHA256_Final(FKW_SHA256Hasher& Hasher)
{
	check(Hasher.CompressBlocks != nullptr);
	const SIZE_T Held = SIZE_T(Hasher.Buffer.Num());
	check(Held < KW_SHA256_BlockSize);

	// The padded tail is at most two blocks, so it is laid out on the stack
	// rather than by growing the buffer. A tail of 56 bytes or more leaves no
	// room for the 8-byte length, which then goes into a second block.
	uint8 Tail[2 * KW_SHA256_BlockSize] = {};
	if (Held > 0)
	{
		std::memcpy(Tail, Hasher.Buffer.GetData(), Held);
	}
	Tail[Held] = 0x80;
	// With 3 bytes held, one block is enough and the length starts at offset 56. With 60 held, two
	// blocks are used and it starts at offset 120; the zeros between come from Tail's initialiser.
	const SIZE_T TailBlocks = Held < KW_SHA256_BlockSize - 8 ? 1 : 2;
	uint8* const LengthField = Tail + TailBlocks * KW_SHA256_BlockSize - 8;
	const uint64 Bits = LengthInBits(Hasher.LengthDigits);
	StoreBigEndian32(LengthField, uint32(Bits >> 32));
	StoreBigEndian32(LengthField + 4, uint32(Bits));
	Hasher.CompressBlocks(Hasher.State, Tail, TailBlocks);
	// Only the buffer is reset here; State and the length keep their final values until the next
	// KW_SHA256_Init.
	Hasher.Buffer.SetNum(0, false);

	FKW_SHA256Digest Digest;
	for (int32 Index = 0; Index < 8; ++Index)
	{
		StoreBigEndian32(Digest.Bytes + 4 * Index, Hasher.State[Index]);
	}
	return Digest;
}

FKW_SHA256Digest KW_SHA256_HashBytes(const uint8* Data, SIZE_T Size, EKW_SHA256Backend Backend)
{
	FKW_SHA256Hasher Hasher;
	KW_SHA256_Init(Hasher, Backend);
	KW_SHA256_Update(Hasher, Data, Size);
	return KW_SHA256_Final(Hasher);
}

void KW_ToHexLower(const FKW_SHA256Digest& Digest, ANSICHAR (&OutText)[KW_SHA256_HexLength + 1])
{
	static constexpr ANSICHAR HexDigits[] = "0123456789abcdef";
	for (SIZE_T Index = 0; Index < KW_SHA256_DigestSize; ++Index)
	{
		// The high nibble comes first: byte 0xA7 gives 'a' and then '7'.
		OutText[2 * Index] = HexDigits[Digest.Bytes[Index] >> 4];
		OutText[2 * Index + 1] = HexDigits[Digest.Bytes[Index] & 0x0F];
	}
	OutText[KW_SHA256_HexLength] = '\0';
}
