// Element types shared by the container tests.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <string>

namespace ContainersTest
{
/**
 * A non-trivial element that counts live instances, so a test can tell that
 * every constructed element was destroyed exactly once (and AddressSanitizer
 * catches use of moved or freed storage through the heap string).
 */
struct FTracked
{
	static inline int32 Live = 0;

	std::string Text;

	FTracked() : Text("default") { ++Live; }
	FTracked(const char* InText) : Text(InText) { ++Live; }
	FTracked(const FTracked& Other) : Text(Other.Text) { ++Live; }
	FTracked(FTracked&& Other) noexcept : Text(std::move(Other.Text)) { ++Live; }
	FTracked& operator=(const FTracked&) = default;
	FTracked& operator=(FTracked&&) noexcept = default;
	~FTracked() { --Live; }

	friend bool operator==(const FTracked& A, const FTracked& B) { return A.Text == B.Text; }
	friend bool operator<(const FTracked& A, const FTracked& B) { return A.Text < B.Text; }
};

/** A key with its own hash, declared beside it and found by argument-dependent lookup. */
struct FGridKey
{
	int32 X = 0;
	int32 Y = 0;

	friend bool operator==(const FGridKey& A, const FGridKey& B) { return A.X == B.X && A.Y == B.Y; }
	friend uint32 GetTypeHash(const FGridKey& Key) { return HashCombine(GetTypeHash(Key.X), GetTypeHash(Key.Y)); }
};

/** A key whose hashes all collide, so every lookup walks one long chain. */
struct FCollidingKey
{
	int32 Value = 0;

	friend bool operator==(const FCollidingKey& A, const FCollidingKey& B) { return A.Value == B.Value; }
	friend uint32 GetTypeHash(const FCollidingKey&) { return 7; }
};
} // namespace ContainersTest
