/*
 * Times SHA-256 over one buffer at three sizes: the project's hash with its default backend, the
 * same hash held to the portable backend, OpenSSL, and the script-facing call. Each benchmark
 * builds its input before the timed loop, then turns the iteration count into bytes per second, so
 * results compare directly at equal sizes.
 */
#include "Hashing/KW_SHA256.h"
#include "KW_HashingUtils.h"

#include <benchmark/benchmark.h>
#include <openssl/sha.h>

#include <vector>

namespace
{
std::vector<uint8> MakeInput(SIZE_T Size)
{
	std::vector<uint8> Bytes(Size);
	for (SIZE_T Index = 0; Index < Size; ++Index)
	{
		// The cast wraps modulo 256: indices 0, 1 and 2 give 7, 138 and 13.
		Bytes[Index] = uint8(Index * 131 + 7);
	}
	return Bytes;
}

void SetThroughput(benchmark::State& State, SIZE_T Size)
{
	// Call after the loop, when the iteration count is final.
	State.SetBytesProcessed(int64(State.iterations()) * int64(Size));
}

void BM_SHA256_Ours(benchmark::State& State)
{
	const std::vector<uint8> Input = MakeInput(SIZE_T(State.range(0)));
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(KW_SHA256_HashBytes(Input.data(), Input.size()));
	}
	SetThroughput(State, Input.size());
}

void BM_SHA256_OursPortable(benchmark::State& State)
{
	const std::vector<uint8> Input = MakeInput(SIZE_T(State.range(0)));
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(KW_SHA256_HashBytes(Input.data(), Input.size(), EKW_SHA256Backend::Portable));
	}
	SetThroughput(State, Input.size());
}

void BM_SHA256_OpenSSL(benchmark::State& State)
{
	const std::vector<uint8> Input = MakeInput(SIZE_T(State.range(0)));
	uint8 Digest[SHA256_DIGEST_LENGTH];
	for (auto _ : State)
	{
		SHA256(Input.data(), Input.size(), Digest);
		benchmark::DoNotOptimize(Digest);
	}
	SetThroughput(State, Input.size());
}

// The script-facing call: the same hash plus the array and the hex string.
void BM_SHA256_HashBytesText(benchmark::State& State)
{
	const std::vector<uint8> Source = MakeInput(SIZE_T(State.range(0)));
	TArray<uint8> Input;
	// Copied outside the timing; the largest size, 1,048,576, fits int32.
	Input.Append(Source.data(), int32(Source.size()));
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(UKW_HashingUtils::SHA256HashBytes(Input));
	}
	SetThroughput(State, Source.size());
}
} // namespace

// At 64 bytes, padding adds a second block, doubling the work per input byte; at 1 << 20 it adds
// one to 16,384.
BENCHMARK(BM_SHA256_Ours)->Arg(64)->Arg(1024)->Arg(1 << 20);
BENCHMARK(BM_SHA256_OpenSSL)->Arg(64)->Arg(1024)->Arg(1 << 20);
BENCHMARK(BM_SHA256_OursPortable)->Arg(64)->Arg(1024)->Arg(1 << 20);
BENCHMARK(BM_SHA256_HashBytesText)->Arg(64)->Arg(1024)->Arg(1 << 20);
