// TOptional: a value that may be unset, over std::optional. Reading an unset
// optional with GetValue() is a programmer error (check); Get(Default) is the
// neutral way to read it.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/UnrealTemplate.h"

#include <optional>
#include <type_traits>

/** Tag for constructing an unset optional explicitly: TOptional<int32>(NullOpt). */
struct FNullOpt
{
	explicit constexpr FNullOpt(int) {}
};
inline constexpr FNullOpt NullOpt{0};

template <typename OptionalType>
class TOptional
{
public:
	TOptional() = default;
	TOptional(FNullOpt) {}
	TOptional(const OptionalType& InValue) : Storage(InValue) {}
	TOptional(OptionalType&& InValue) : Storage(MoveTemp(InValue)) {}

	TOptional& operator=(const OptionalType& InValue)
	{
		Storage = InValue;
		return *this;
	}
	TOptional& operator=(OptionalType&& InValue)
	{
		Storage = MoveTemp(InValue);
		return *this;
	}

	/** Constructs a value in place, replacing any held one, and returns it. */
	template <typename... ArgTypes>
	OptionalType& Emplace(ArgTypes&&... Args)
	{
		return Storage.emplace(Forward<ArgTypes>(Args)...);
	}

	[[nodiscard]] bool IsSet() const { return Storage.has_value(); }
	[[nodiscard]] explicit operator bool() const { return IsSet(); }
	void Reset() { Storage.reset(); }

	/** The value; the optional must be set. */
	[[nodiscard]] OptionalType& GetValue()
	{
		checkf(IsSet(), "It is an error to call GetValue() on an unset TOptional");
		return *Storage;
	}
	[[nodiscard]] const OptionalType& GetValue() const
	{
		checkf(IsSet(), "It is an error to call GetValue() on an unset TOptional");
		return *Storage;
	}
	[[nodiscard]] OptionalType* operator->() { return &GetValue(); }
	[[nodiscard]] const OptionalType* operator->() const { return &GetValue(); }
	[[nodiscard]] OptionalType& operator*() { return GetValue(); }
	[[nodiscard]] const OptionalType& operator*() const { return GetValue(); }

	/** The value when set, otherwise DefaultValue. */
	[[nodiscard]] const OptionalType& Get(const OptionalType& DefaultValue) const
	{
		return IsSet() ? *Storage : DefaultValue;
	}

	/** A pointer to the value, or null when unset. */
	[[nodiscard]] OptionalType* GetPtrOrNull() { return IsSet() ? &*Storage : nullptr; }
	[[nodiscard]] const OptionalType* GetPtrOrNull() const { return IsSet() ? &*Storage : nullptr; }

	/** Equal when both are unset, or both are set to equal values. */
	friend bool operator==(const TOptional& A, const TOptional& B) { return A.Storage == B.Storage; }

private:
	std::optional<OptionalType> Storage;
};

template <typename T>
[[nodiscard]] TOptional<std::decay_t<T>> MakeOptional(T&& Value)
{
	return TOptional<std::decay_t<T>>(Forward<T>(Value));
}
