// Small generic helpers with the engine's names: moves and forwards, Swap,
// the array-count macro and a few type traits the containers share.
#pragma once

#include "CoreTypes.h"

#include <type_traits>
#include <utility>

/** Casts to an rvalue reference; refuses const arguments, whose move would silently copy. */
template <typename T>
FORCEINLINE constexpr std::remove_reference_t<T>&& MoveTemp(T&& Object) noexcept
{
	static_assert(!std::is_const_v<std::remove_reference_t<T>>, "MoveTemp called on a const object");
	return static_cast<std::remove_reference_t<T>&&>(Object);
}

/** Like MoveTemp, but accepts const objects (they are copied). */
template <typename T>
FORCEINLINE constexpr std::remove_reference_t<T>&& MoveTempIfPossible(T&& Object) noexcept
{
	return static_cast<std::remove_reference_t<T>&&>(Object);
}

template <typename T>
FORCEINLINE constexpr T&& Forward(std::remove_reference_t<T>& Object) noexcept
{
	return static_cast<T&&>(Object);
}

template <typename T>
FORCEINLINE constexpr T&& Forward(std::remove_reference_t<T>&& Object) noexcept
{
	return static_cast<T&&>(Object);
}

/** Exchanges two values by move. */
template <typename T>
FORCEINLINE constexpr void Swap(T& A, T& B)
{
	T Temp = MoveTemp(A);
	A = MoveTemp(B);
	B = MoveTemp(Temp);
}

template <typename T>
FORCEINLINE constexpr void Exchange(T& A, T& B)
{
	Swap(A, B);
}

/** Copies a value, so that a function can take ownership of a temporary. */
template <typename T>
FORCEINLINE constexpr std::decay_t<T> CopyTemp(T&& Value)
{
	return std::decay_t<T>(Forward<T>(Value));
}

template <typename T, uint32 N>
char (&UE4ArrayCountHelper(const T (&)[N]))[N];

/** Number of elements of a C array, as a compile-time constant. */
#define UE_ARRAY_COUNT(Array) (sizeof(UE4ArrayCountHelper(Array)) + 0)
#define ARRAY_COUNT(Array) UE_ARRAY_COUNT(Array)

/** Whether T can be relocated by a plain byte copy (trivially copyable types). */
template <typename T>
inline constexpr bool TIsTriviallyRelocatable = std::is_trivially_copyable_v<T>;

/** Base of a class that must not be copied. */
class FNoncopyable
{
protected:
	FNoncopyable() = default;
	~FNoncopyable() = default;

public:
	FNoncopyable(const FNoncopyable&) = delete;
	FNoncopyable& operator=(const FNoncopyable&) = delete;
};

/** Restores a variable's value when the scope ends. */
template <typename T>
class TGuardValue : private FNoncopyable
{
public:
	TGuardValue(T& InReference, const T& NewValue) : Reference(InReference), OldValue(InReference)
	{
		Reference = NewValue;
	}
	~TGuardValue() { Reference = OldValue; }

private:
	T& Reference;
	T OldValue;
};
