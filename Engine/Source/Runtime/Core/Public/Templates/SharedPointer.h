// Reference-counted pointers with the engine's names, over std::shared_ptr:
// TSharedPtr (nullable), TSharedRef (never null), TWeakPtr (does not keep the
// object alive; Pin() to use it), MakeShared, MakeShareable and
// TSharedFromThis (AsShared / SharedThis). Reference counts are always
// thread-safe; the ESPMode parameter is accepted for signature compatibility
// only. Custom deleters are supported through MakeShareable(Object, Deleter),
// custom allocators through MakeSharedWithAllocator.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <memory>
#include <type_traits>

enum class ESPMode : uint8
{
	NotThreadSafe = 0,
	Fast = 0,
	ThreadSafe = 1
};

template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedRef;
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedPtr;
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TWeakPtr;
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedFromThis;

/** An object that MakeShareable handed over for a shared pointer to own; convert it at once. */
template <typename ObjectType, typename DeleterType = std::default_delete<ObjectType>>
struct TRawPtrProxy
{
	ObjectType* Object;
	DeleterType Deleter;
};

namespace UE::Core::Private
{
/** Where the shared pointers keep their std::shared_ptr; lets the three types read each other's. */
struct FSharedPointerAccess
{
	template <typename PointerType>
	static const auto& Std(const PointerType& Pointer)
	{
		return Pointer.Storage;
	}

	template <typename PointerType, typename StdType>
	static PointerType Make(StdType&& Storage)
	{
		PointerType Result;
		Result.Storage = Forward<StdType>(Storage);
		return Result;
	}
};
} // namespace UE::Core::Private

/** A shared, never-null reference to an object. */
template <typename ObjectType, ESPMode Mode>
class TSharedRef
{
public:
	/** Takes ownership of a new object (must not be null). */
	explicit TSharedRef(ObjectType* InObject) : Storage(InObject) { CheckValid(); }

	template <typename OtherType, typename DeleterType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedRef(TRawPtrProxy<OtherType, DeleterType>&& Proxy)
		: Storage(Proxy.Object, MoveTemp(Proxy.Deleter))
	{
		CheckValid();
	}

	template <typename OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedRef(const TSharedRef<OtherType, Mode>& Other)
		: Storage(Other.Storage)
	{
	}

	TSharedRef(const TSharedRef&) = default;
	TSharedRef& operator=(const TSharedRef&) = default;
	// A moved-from reference would be null, so moves copy.
	TSharedRef(TSharedRef&& Other) : Storage(Other.Storage) {}
	TSharedRef& operator=(TSharedRef&& Other)
	{
		Storage = Other.Storage;
		return *this;
	}

	[[nodiscard]] ObjectType& Get() const { return *Storage; }
	[[nodiscard]] ObjectType* operator->() const { return Storage.get(); }
	[[nodiscard]] ObjectType& operator*() const { return *Storage; }

	/** Always true; present so generic code can ask. */
	[[nodiscard]] bool IsValid() const { return true; }
	[[nodiscard]] int32 GetSharedReferenceCount() const { return static_cast<int32>(Storage.use_count()); }
	[[nodiscard]] bool IsUnique() const { return Storage.use_count() == 1; }

	[[nodiscard]] TSharedPtr<ObjectType, Mode> ToSharedPtr() const;
	[[nodiscard]] TWeakPtr<ObjectType, Mode> ToWeakPtr() const;

	template <typename OtherType>
	[[nodiscard]] bool operator==(const TSharedRef<OtherType, Mode>& Other) const
	{
		return Storage.get() == Other.Storage.get();
	}
	template <typename OtherType>
	[[nodiscard]] bool operator==(const TSharedPtr<OtherType, Mode>& Other) const
	{
		return Storage.get() == UE::Core::Private::FSharedPointerAccess::Std(Other).get();
	}

	friend uint32 GetTypeHash(const TSharedRef& Ref) { return PointerHash(Ref.Storage.get()); }

private:
	template <typename, ESPMode>
	friend class TSharedRef;
	template <typename, ESPMode>
	friend class TSharedPtr;
	template <typename, ESPMode>
	friend class TWeakPtr;
	friend struct UE::Core::Private::FSharedPointerAccess;

	TSharedRef() = default;
	explicit TSharedRef(std::shared_ptr<ObjectType> InStorage) : Storage(MoveTemp(InStorage)) { CheckValid(); }

	void CheckValid() const { checkf(Storage != nullptr, "A shared reference must not be null"); }

	std::shared_ptr<ObjectType> Storage;
};

/** A shared pointer that may be null. */
template <typename ObjectType, ESPMode Mode>
class TSharedPtr
{
public:
	TSharedPtr() = default;
	TSharedPtr(std::nullptr_t) {}

	/** Takes ownership of a new object (null gives an empty pointer). */
	explicit TSharedPtr(ObjectType* InObject) : Storage(InObject) {}

	template <typename OtherType, typename DeleterType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedPtr(TRawPtrProxy<OtherType, DeleterType>&& Proxy)
	{
		if (Proxy.Object != nullptr)
		{
			Storage = std::shared_ptr<ObjectType>(Proxy.Object, MoveTemp(Proxy.Deleter));
		}
	}

	template <typename OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedPtr(const TSharedPtr<OtherType, Mode>& Other)
		: Storage(Other.Storage)
	{
	}
	template <typename OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedPtr(TSharedPtr<OtherType, Mode>&& Other)
		: Storage(MoveTemp(Other.Storage))
	{
	}
	template <typename OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TSharedPtr(const TSharedRef<OtherType, Mode>& Other)
		: Storage(Other.Storage)
	{
	}

	TSharedPtr(const TSharedPtr&) = default;
	TSharedPtr(TSharedPtr&&) noexcept = default;
	TSharedPtr& operator=(const TSharedPtr&) = default;
	TSharedPtr& operator=(TSharedPtr&&) noexcept = default;
	TSharedPtr& operator=(std::nullptr_t)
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
		checkf(IsValid(), "Dereferencing a null shared pointer");
		return Storage.get();
	}
	[[nodiscard]] ObjectType& operator*() const
	{
		checkf(IsValid(), "Dereferencing a null shared pointer");
		return *Storage;
	}

	void Reset() { Storage.reset(); }
	[[nodiscard]] int32 GetSharedReferenceCount() const { return static_cast<int32>(Storage.use_count()); }
	[[nodiscard]] bool IsUnique() const { return Storage.use_count() == 1; }

	/** A reference to the object, which must not be null. */
	[[nodiscard]] TSharedRef<ObjectType, Mode> ToSharedRef() const
	{
		checkf(IsValid(), "ToSharedRef on a null shared pointer");
		return TSharedRef<ObjectType, Mode>(Storage);
	}

	template <typename OtherType>
	[[nodiscard]] bool operator==(const TSharedPtr<OtherType, Mode>& Other) const
	{
		return Storage.get() == Other.Storage.get();
	}
	[[nodiscard]] bool operator==(std::nullptr_t) const { return !IsValid(); }

	friend uint32 GetTypeHash(const TSharedPtr& Ptr) { return PointerHash(Ptr.Storage.get()); }

private:
	template <typename, ESPMode>
	friend class TSharedRef;
	template <typename, ESPMode>
	friend class TSharedPtr;
	template <typename, ESPMode>
	friend class TWeakPtr;
	friend struct UE::Core::Private::FSharedPointerAccess;

	std::shared_ptr<ObjectType> Storage;
};

/** A pointer that does not keep its object alive; Pin() gives a shared pointer, null once the object is gone. */
template <typename ObjectType, ESPMode Mode>
class TWeakPtr
{
public:
	TWeakPtr() = default;
	TWeakPtr(std::nullptr_t) {}

	template <typename OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TWeakPtr(const TSharedPtr<OtherType, Mode>& Shared)
		: Storage(Shared.Storage)
	{
	}
	template <typename OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TWeakPtr(const TSharedRef<OtherType, Mode>& Shared)
		: Storage(Shared.Storage)
	{
	}
	template <typename OtherType>
	requires std::is_convertible_v<OtherType*, ObjectType*> TWeakPtr(const TWeakPtr<OtherType, Mode>& Other)
		: Storage(Other.Storage)
	{
	}

	TWeakPtr& operator=(std::nullptr_t)
	{
		Storage.reset();
		return *this;
	}

	/** A shared pointer to the object, or null when it is gone. */
	[[nodiscard]] TSharedPtr<ObjectType, Mode> Pin() const
	{
		return UE::Core::Private::FSharedPointerAccess::Make<TSharedPtr<ObjectType, Mode>>(Storage.lock());
	}
	[[nodiscard]] bool IsValid() const { return !Storage.expired(); }
	void Reset() { Storage.reset(); }

	/** Whether both point at the same object (including both empty). */
	template <typename OtherType>
	[[nodiscard]] bool HasSameObject(const OtherType* Other) const
	{
		return Pin().Get() == Other;
	}

	template <typename OtherType>
	[[nodiscard]] bool operator==(const TWeakPtr<OtherType, Mode>& Other) const
	{
		return !Storage.owner_before(Other.Storage) && !Other.Storage.owner_before(Storage);
	}

private:
	template <typename, ESPMode>
	friend class TWeakPtr;
	friend struct UE::Core::Private::FSharedPointerAccess;

	std::weak_ptr<ObjectType> Storage;
};

template <typename ObjectType, ESPMode Mode>
TSharedPtr<ObjectType, Mode> TSharedRef<ObjectType, Mode>::ToSharedPtr() const
{
	return TSharedPtr<ObjectType, Mode>(*this);
}

template <typename ObjectType, ESPMode Mode>
TWeakPtr<ObjectType, Mode> TSharedRef<ObjectType, Mode>::ToWeakPtr() const
{
	return TWeakPtr<ObjectType, Mode>(*this);
}

/**
 * Base of a class whose objects can hand out shared references to themselves
 * (AsShared), once a shared pointer owns them.
 */
template <typename ObjectType, ESPMode Mode>
class TSharedFromThis : public std::enable_shared_from_this<ObjectType>
{
public:
	/** A reference to this object; it must already be owned by a shared pointer. */
	[[nodiscard]] TSharedRef<ObjectType, Mode> AsShared()
	{
		return UE::Core::Private::FSharedPointerAccess::Make<TSharedPtr<ObjectType, Mode>>(this->shared_from_this())
			.ToSharedRef();
	}
	[[nodiscard]] TSharedRef<const ObjectType, Mode> AsShared() const
	{
		return UE::Core::Private::FSharedPointerAccess::Make<TSharedPtr<const ObjectType, Mode>>(
				   this->shared_from_this())
			.ToSharedRef();
	}
	[[nodiscard]] TWeakPtr<ObjectType, Mode> AsWeak() { return TWeakPtr<ObjectType, Mode>(AsShared()); }
	/** Whether a shared pointer owns this object yet. */
	[[nodiscard]] bool DoesSharedInstanceExist() const { return !this->weak_from_this().expired(); }

protected:
	/** A reference typed as the derived class. */
	template <typename OtherType>
	[[nodiscard]] static TSharedRef<OtherType, Mode> SharedThis(OtherType* This)
	{
		return UE::Core::Private::FSharedPointerAccess::Make<TSharedPtr<OtherType, Mode>>(
				   std::static_pointer_cast<OtherType>(This->shared_from_this()))
			.ToSharedRef();
	}
	template <typename OtherType>
	[[nodiscard]] static TSharedRef<const OtherType, Mode> SharedThis(const OtherType* This)
	{
		return UE::Core::Private::FSharedPointerAccess::Make<TSharedPtr<const OtherType, Mode>>(
				   std::static_pointer_cast<const OtherType>(This->shared_from_this()))
			.ToSharedRef();
	}
};

/** Builds an object owned by a new shared reference. */
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe, typename... ArgTypes>
[[nodiscard]] TSharedRef<ObjectType, Mode> MakeShared(ArgTypes&&... Args)
{
	return UE::Core::Private::FSharedPointerAccess::Make<TSharedPtr<ObjectType, Mode>>(
			   std::make_shared<ObjectType>(Forward<ArgTypes>(Args)...))
		.ToSharedRef();
}

/** MakeShared with the object and its reference counts in memory from Allocator (a standard allocator). */
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe, typename AllocatorType, typename... ArgTypes>
[[nodiscard]] TSharedRef<ObjectType, Mode> MakeSharedWithAllocator(const AllocatorType& Allocator, ArgTypes&&... Args)
{
	return UE::Core::Private::FSharedPointerAccess::Make<TSharedPtr<ObjectType, Mode>>(
			   std::allocate_shared<ObjectType>(Allocator, Forward<ArgTypes>(Args)...))
		.ToSharedRef();
}

/** Hands a new object to the shared pointer or reference it is converted to. */
template <typename ObjectType>
[[nodiscard]] TRawPtrProxy<ObjectType> MakeShareable(ObjectType* Object)
{
	return TRawPtrProxy<ObjectType>{Object, std::default_delete<ObjectType>()};
}

/** Like MakeShareable(Object), with Deleter(Object) called in place of delete. */
template <typename ObjectType, typename DeleterType>
[[nodiscard]] TRawPtrProxy<ObjectType, DeleterType> MakeShareable(ObjectType* Object, DeleterType&& Deleter)
{
	return TRawPtrProxy<ObjectType, DeleterType>{Object, Forward<DeleterType>(Deleter)};
}

template <typename ToType, typename FromType, ESPMode Mode>
[[nodiscard]] TSharedPtr<ToType, Mode> StaticCastSharedPtr(const TSharedPtr<FromType, Mode>& Pointer)
{
	return UE::Core::Private::FSharedPointerAccess::Make<TSharedPtr<ToType, Mode>>(
		std::static_pointer_cast<ToType>(UE::Core::Private::FSharedPointerAccess::Std(Pointer)));
}

template <typename ToType, typename FromType, ESPMode Mode>
[[nodiscard]] TSharedRef<ToType, Mode> StaticCastSharedRef(const TSharedRef<FromType, Mode>& Ref)
{
	return StaticCastSharedPtr<ToType>(Ref.ToSharedPtr()).ToSharedRef();
}

template <typename ToType, typename FromType, ESPMode Mode>
[[nodiscard]] TSharedPtr<ToType, Mode> ConstCastSharedPtr(const TSharedPtr<FromType, Mode>& Pointer)
{
	return UE::Core::Private::FSharedPointerAccess::Make<TSharedPtr<ToType, Mode>>(
		std::const_pointer_cast<ToType>(UE::Core::Private::FSharedPointerAccess::Std(Pointer)));
}

template <typename ToType, typename FromType, ESPMode Mode>
[[nodiscard]] TSharedRef<ToType, Mode> ConstCastSharedRef(const TSharedRef<FromType, Mode>& Ref)
{
	return ConstCastSharedPtr<ToType>(Ref.ToSharedPtr()).ToSharedRef();
}
