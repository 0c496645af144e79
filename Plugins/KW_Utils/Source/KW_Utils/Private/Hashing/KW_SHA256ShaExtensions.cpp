#include "Hashing/KW_SHA256ShaExtensions.h"

#include "Hashing/KW_SHA256Constants.h"
#include "Misc/AssertionMacros.h"

#if defined(__x86_64__) || defined(__i386__)

#include <cpuid.h>
#include <immintrin.h>

// Only the functions below are compiled for the SHA extensions, so the module
// still runs on CPUs without them as long as CPUID is asked first.
#define KW_SHA_TARGET __attribute__((target("sha,sse4.1,ssse3")))

namespace
{
// The SHA instructions keep the working variables as two vectors, ABEF and
// CDGH (A in the highest lane). Four rounds on the message words Words (W[i]
// in the lowest lane): each instruction runs two rounds, and after two rounds
// the old ABEF is the new CDGH, so the vectors swap roles and end as they began.
KW_SHA_TARGET FORCEINLINE void FourRounds(__m128i& Abef, __m128i& Cdgh, __m128i Words, int32 FirstRound)
{
	const __m128i Constants = _mm_load_si128(reinterpret_cast<const __m128i*>(KW_SHA256_RoundConstants + FirstRound));
	__m128i Input = _mm_add_epi32(Words, Constants);
	Cdgh = _mm_sha256rnds2_epu32(Cdgh, Abef, Input);
	Input = _mm_shuffle_epi32(Input, 0x0E);
	Abef = _mm_sha256rnds2_epu32(Abef, Cdgh, Input);
}

// W[i..i+3] from the sixteen words before them, held four to a vector from
// the oldest (Oldest = W[i-16..i-13]) to the newest (Newest = W[i-4..i-1]).
KW_SHA_TARGET FORCEINLINE __m128i NextWords(__m128i Oldest, __m128i Older, __m128i Newer, __m128i Newest)
{
	const __m128i Partial = _mm_add_epi32(_mm_sha256msg1_epu32(Oldest, Older), _mm_alignr_epi8(Newest, Newer, 4));
	return _mm_sha256msg2_epu32(Partial, Newest);
}

KW_SHA_TARGET FORCEINLINE __m128i LoadWords(const uint8* Bytes, __m128i ByteSwap)
{
	return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes)), ByteSwap);
}

// CPUID is slow (a trap under most hypervisors), so it is asked once.
bool QueryCpuForShaExtensions()
{
	unsigned int Eax = 0, Ebx = 0, Ecx = 0, Edx = 0;
	if (__get_cpuid(1, &Eax, &Ebx, &Ecx, &Edx) == 0)
	{
		return false;
	}
	const bool bHasSsse3 = (Ecx & bit_SSSE3) != 0;
	const bool bHasSse41 = (Ecx & bit_SSE4_1) != 0;
	if (__get_cpuid_count(7, 0, &Eax, &Ebx, &Ecx, &Edx) == 0)
	{
		return false;
	}
	const bool bHasSha = (Ebx & (1u << 29)) != 0;
	return bHasSsse3 && bHasSse41 && bHasSha;
}
} // namespace

bool KW_SHA256_CpuHasShaExtensions()
{
	static const bool bHasShaExtensions = QueryCpuForShaExtensions();
	return bHasShaExtensions;
}

KW_SHA_TARGET void KW_SHA256_CompressBlocksShaExtensions(uint32* State, const uint8* Blocks, SIZE_T NumBlocks)
{
	const __m128i ByteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);

	// State holds A..H in memory order; regroup it as ABEF and CDGH once for all
	// blocks. Vector names list the words from the highest lane down.
	const __m128i FirstHalf = _mm_loadu_si128(reinterpret_cast<const __m128i*>(State));
	const __m128i SecondHalf = _mm_loadu_si128(reinterpret_cast<const __m128i*>(State + 4));
	const __m128i Cdab = _mm_shuffle_epi32(FirstHalf, 0xB1);
	const __m128i Efgh = _mm_shuffle_epi32(SecondHalf, 0x1B);
	__m128i Abef = _mm_alignr_epi8(Cdab, Efgh, 8);
	__m128i Cdgh = _mm_blend_epi16(Efgh, Cdab, 0xF0);

	for (; NumBlocks > 0; --NumBlocks, Blocks += 64)
	{
		const __m128i SavedAbef = Abef;
		const __m128i SavedCdgh = Cdgh;

		__m128i W0 = LoadWords(Blocks, ByteSwap);
		__m128i W1 = LoadWords(Blocks + 16, ByteSwap);
		__m128i W2 = LoadWords(Blocks + 32, ByteSwap);
		__m128i W3 = LoadWords(Blocks + 48, ByteSwap);
		FourRounds(Abef, Cdgh, W0, 0);
		FourRounds(Abef, Cdgh, W1, 4);
		FourRounds(Abef, Cdgh, W2, 8);
		FourRounds(Abef, Cdgh, W3, 12);
		for (int32 Round = 16; Round < 64; Round += 16)
		{
			W0 = NextWords(W0, W1, W2, W3);
			FourRounds(Abef, Cdgh, W0, Round);
			W1 = NextWords(W1, W2, W3, W0);
			FourRounds(Abef, Cdgh, W1, Round + 4);
			W2 = NextWords(W2, W3, W0, W1);
			FourRounds(Abef, Cdgh, W2, Round + 8);
			W3 = NextWords(W3, W0, W1, W2);
			FourRounds(Abef, Cdgh, W3, Round + 12);
		}

		Abef = _mm_add_epi32(Abef, SavedAbef);
		Cdgh = _mm_add_epi32(Cdgh, SavedCdgh);
	}

	const __m128i Feba = _mm_shuffle_epi32(Abef, 0x1B);
	const __m128i Dchg = _mm_shuffle_epi32(Cdgh, 0xB1);
	_mm_storeu_si128(reinterpret_cast<__m128i*>(State), _mm_blend_epi16(Feba, Dchg, 0xF0));
	_mm_storeu_si128(reinterpret_cast<__m128i*>(State + 4), _mm_alignr_epi8(Dchg, Feba, 8));
}

#else

bool KW_SHA256_CpuHasShaExtensions()
{
	return false;
}

void KW_SHA256_CompressBlocksShaExtensions(uint32* State, const uint8* Blocks, SIZE_T NumBlocks)
{
	checkNoEntry();
}

#endif
