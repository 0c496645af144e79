// TUniquePtr and MakeUnique: sole ownership of a heap object, over
// std::unique_ptr, with the engine's method names. Arrays (TUniquePtr<T[]>)
// are not supported.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <memory>
#include <type_traits>

template <typename ObjectType, typename DeleterType = std::default_delete<ObjectType>>
class TUniquePtr
{
public:
	TUniquePtr() = default;
	TUniquePtr(std::nullptr_t) {}
	/** Takes ownership of Object (may be null). */
	explicit TUniquePtr(ObjectType* Object) : Storage(Object) {}

	template <typename OtherType, typename OtherDeleter>
	requires std::is_convertible_v<OtherType*, ObjectType*> TUniquePtr(TUniquePtr<OtherType, OtherDeleter>&& Other)
		: Storage(MoveTemp(Other.Storage))
	{
	}

	TUniquePtr(TUniquePtr&&) noexcept = default;
	TUniquePtr& operator=(TUniquePtr&&) noexcept = default;
	TUniquePtr(const TUniquePtr&) = delete;
	TUniquePtr& operator=(const TUniquePtr&) = delete;

	TUniquePtr& operator=(std::nullptr_t)
	{
		Storage.reset();
		return *this;
	}

	[[nodiscard]] bool IsValid() const { return Storage != nullptr; }
	[[nodiscard]] explicit operator bool() const { return IsValid(); }
	/** The object, or null. */
	[[nodiscard]] ObjectType* Get() const { return Storage.get(); }
	[[nodiscard]] ObjectType* operator->() const
	{
		checkf(IsValid(), "Dereferencing a null unique pointer");
		return Storage.get();
	}
	[[nodiscard]] ObjectType& operator*() const
	{
		checkf(IsValid(), "Dereferencing a null unique pointer");
		return *Storage;
	}

	/** Gives up ownership and returns the object (the caller deletes it). */
	[[nodiscard]] ObjectType* Release() { return Storage.release(); }
	/** Deletes the held object and takes Object instead. */
	void Reset(ObjectType* Object = nullptr) { Storage.reset(Object); }

	template <typename OtherType, typename OtherDeleter>
	[[nodiscard]] bool operator==(const TUniquePtr<OtherType, OtherDeleter>& Other) const
	{
		return Get() == Other.Get();
	}
	[[nodiscard]] bool operator==(std::nullptr_t) const { return !IsValid(); }

	friend uint32 GetTypeHash(const TUniquePtr& Pointer) { return PointerHash(Pointer.Get()); }

private:
	template <typename, typename>
	friend class TUniquePtr;

	std::unique_ptr<ObjectType, DeleterType> Storage;
};

/** Builds an object owned by a new unique pointer. */
template <typename ObjectType, typename... ArgTypes>
[[nodiscard]] TUniquePtr<ObjectType> MakeUnique(ArgTypes&&... Args)
{
	return TUniquePtr<ObjectType>(new ObjectType(Forward<ArgTypes>(Args)...));
}
