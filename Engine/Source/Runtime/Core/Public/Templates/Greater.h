// Ordering function objects with the engine's names.
#pragma once

/** Compares with operator> (a descending sort). TGreater<> accepts any comparable pair. */
template <typename T = void>
struct TGreater
{
	constexpr bool operator()(const T& A, const T& B) const { return A > B; }
};

template <>
struct TGreater<void>
{
	template <typename T, typename U>
	constexpr bool operator()(T&& A, U&& B) const
	{
		return static_cast<T&&>(A) > static_cast<U&&>(B);
	}
};
