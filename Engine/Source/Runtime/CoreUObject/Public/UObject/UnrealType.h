// FProperty and its kinds: typed access to reflected members by name.
//
// Models the engine's property classes: a property knows its name, flags,
// offset in its container, element size and count (ArrayDim), and can
// initialise, copy, compare, destroy, export and import (the struct text
// format) and serialise one value. Each kind has its own cast flag, so that
// CastField<FIntProperty> refuses an FByteProperty or an FInt64Property.
// Containers (TArray, TMap, TSet) hold inner properties plus typed
// operations made where the member was registered. Leaves out: property
// metadata, replication, editor customisation and the engine's FField
// class hierarchy beyond the cast flags.
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_UNREALTYPE
#endif

#include "UObject/Object.h"
#include "UObject/Class.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/ScriptInterface.h"
#include "UObject/ScriptDelegates.h"
#include "Templates/SubclassOf.h"

#include <typeinfo>

class FArchive;
class FReferenceCollector;

// One bit per property kind; a kind's flags include its parents'.
enum EClassCastFlags : uint64
{
	CASTCLASS_None = 0,
	CASTCLASS_FProperty = 1ull << 0,
	CASTCLASS_FNumericProperty = 1ull << 1,
	CASTCLASS_FBoolProperty = 1ull << 2,
	CASTCLASS_FByteProperty = 1ull << 3,
	CASTCLASS_FInt8Property = 1ull << 4,
	CASTCLASS_FInt16Property = 1ull << 5,
	CASTCLASS_FIntProperty = 1ull << 6,
	CASTCLASS_FInt64Property = 1ull << 7,
	CASTCLASS_FUInt16Property = 1ull << 8,
	CASTCLASS_FUInt32Property = 1ull << 9,
	CASTCLASS_FUInt64Property = 1ull << 10,
	CASTCLASS_FFloatProperty = 1ull << 11,
	CASTCLASS_FDoubleProperty = 1ull << 12,
	CASTCLASS_FEnumProperty = 1ull << 13,
	CASTCLASS_FNameProperty = 1ull << 14,
	CASTCLASS_FStrProperty = 1ull << 15,
	CASTCLASS_FTextProperty = 1ull << 16,
	CASTCLASS_FObjectPropertyBase = 1ull << 17,
	CASTCLASS_FObjectProperty = 1ull << 18,
	CASTCLASS_FClassProperty = 1ull << 19,
	CASTCLASS_FWeakObjectProperty = 1ull << 20,
	CASTCLASS_FSoftObjectProperty = 1ull << 21,
	CASTCLASS_FSoftClassProperty = 1ull << 22,
	CASTCLASS_FInterfaceProperty = 1ull << 23,
	CASTCLASS_FStructProperty = 1ull << 24,
	CASTCLASS_FArrayProperty = 1ull << 25,
	CASTCLASS_FMapProperty = 1ull << 26,
	CASTCLASS_FSetProperty = 1ull << 27,
	CASTCLASS_FDelegateProperty = 1ull << 28,
	CASTCLASS_FMulticastDelegateProperty = 1ull << 29,
	CASTCLASS_FSoftObjectPathProperty = 1ull << 30,
	CASTCLASS_FOpaqueProperty = 1ull << 31,
};

// Construction, copy, comparison and destruction of one C++ type, erased.
struct FCppTypeOps
{
	int32 Size;
	int32 Alignment;
	void (*Construct)(void* Dest);
	void (*Destruct)(void* Dest);
	void (*Copy)(void* Dest, const void* Src);
	// Null when the type has no operator ==.
	bool (*Identical)(const void* A, const void* B);
	// Copy reproduces the bytes of the source (a trivially copyable type).
	bool bCopiesAsBytes;
};

namespace UE::CoreUObject::Private
{
[[noreturn]] COREUOBJECT_API void UnusableTypeOperation();
}

// Types that cannot be default-constructed or copied get operations that
// stop the program; reflection refuses members of such types at registration.
template <typename T>
inline constexpr FCppTypeOps CppTypeOpsOf = {
	int32(sizeof(T)),
	int32(alignof(T)),
	[](void* Dest)
	{
		if constexpr (std::is_default_constructible_v<T>)
		{
			new (Dest) T();
		}
		else
		{
			UE::CoreUObject::Private::UnusableTypeOperation();
		}
	},
	[](void* Dest) { static_cast<T*>(Dest)->~T(); },
	[](void* Dest, const void* Src)
	{
		if constexpr (std::is_copy_assignable_v<T>)
		{
			*static_cast<T*>(Dest) = *static_cast<const T*>(Src);
		}
		else
		{
			UE::CoreUObject::Private::UnusableTypeOperation();
		}
	},
	[]() -> bool (*)(const void*, const void*)
	{
		if constexpr (requires(const T& A, const T& B) { bool(A == B); })
		{
			return [](const void* A, const void* B)
			{ return bool(*static_cast<const T*>(A) == *static_cast<const T*>(B)); };
		}
		else
		{
			return nullptr;
		}
	}(),
	std::is_trivially_copyable_v<T>&& std::is_trivially_copy_assignable_v<T>,
};

// Where the value of a property appears, for the text forms.
enum EPropertyPortFlags : int32
{
	PPF_None = 0,
	// Inside a struct, array or map: strings and names are quoted.
	PPF_Delimited = 1 << 0,
};

// A reflected member (or function parameter, or container element).
class COREUOBJECT_API FProperty
{
public:
	static constexpr uint64 StaticClassCastFlags = CASTCLASS_FProperty;

	FProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, const FCppTypeOps* InOps, int32 InArrayDim = 1);
	virtual ~FProperty() = default;
	FProperty(const FProperty&) = delete;
	FProperty& operator=(const FProperty&) = delete;

	// Kind.
	virtual uint64 GetCastFlags() const { return StaticClassCastFlags; }
	bool IsA(uint64 CastFlags) const { return (GetCastFlags() & CastFlags) == CastFlags; }
	template <typename T>
	bool IsA() const
	{
		return IsA(T::StaticClassCastFlags);
	}
	// The kind's engine name ("IntProperty"); also the tag type in saves.
	virtual const TCHAR* GetTypeName() const = 0;
	// The C++ type ("int32", "TArray<FName>").
	virtual FString GetCPPType() const = 0;

	// Identity.
	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	// "Owner::Name", the form registration messages use.
	FString GetQualifiedName() const;
	UStruct* GetOwnerStruct() const { return Owner; }
	UClass* GetOwnerClass() const;
	void SetOwner(UStruct* InOwner) { Owner = InOwner; }

	// Flags (informational: access by name ignores them).
	EPropertyFlags PropertyFlags;
	EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
	bool HasAnyPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) != CPF_None; }
	bool HasAllPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) == Flags; }
	void SetPropertyFlags(EPropertyFlags Flags) { PropertyFlags |= Flags; }
	void ClearPropertyFlags(EPropertyFlags Flags) { PropertyFlags &= ~Flags; }

	// Layout. ArrayDim is the element count of a C array member (1 otherwise).
	int32 ArrayDim;
	int32 ElementSize;
	int32 GetSize() const { return ArrayDim * ElementSize; }
	int32 GetMinAlignment() const { return Ops->Alignment; }
	int32 GetOffset_ForInternal() const { return Offset; }
	int32 GetOffset_ForGC() const { return Offset; }
	void SetOffset_Internal(int32 InOffset) { Offset = InOffset; }

	// The address of element ArrayIndex inside Container (an object, struct or parameter block).
	template <typename ValueType = void>
	ValueType* ContainerPtrToValuePtr(void* Container, int32 ArrayIndex = 0) const
	{
		return reinterpret_cast<ValueType*>(static_cast<uint8*>(Container) + Offset + ArrayIndex * ElementSize);
	}
	template <typename ValueType = void>
	const ValueType* ContainerPtrToValuePtr(const void* Container, int32 ArrayIndex = 0) const
	{
		return reinterpret_cast<const ValueType*>(static_cast<const uint8*>(Container) + Offset +
												  ArrayIndex * ElementSize);
	}

	// Value operations on the ArrayDim elements at Dest (not a container).
	void InitializeValue(void* Dest) const;
	void DestroyValue(void* Dest) const;
	void CopyCompleteValue(void* Dest, const void* Src) const;
	void InitializeValue_InContainer(void* Container) const { InitializeValue(ContainerPtrToValuePtr(Container)); }
	void DestroyValue_InContainer(void* Container) const { DestroyValue(ContainerPtrToValuePtr(Container)); }
	void CopyCompleteValue_InContainer(void* Dest, const void* Src) const
	{
		CopyCompleteValue(ContainerPtrToValuePtr(Dest), ContainerPtrToValuePtr(Src));
	}
	bool Identical_InContainer(const void* A, const void* B, int32 ArrayIndex = 0) const
	{
		return Identical(ContainerPtrToValuePtr(A, ArrayIndex), ContainerPtrToValuePtr(B, ArrayIndex));
	}

	// One element.
	virtual void InitializeSingleValue(void* Dest) const { Ops->Construct(Dest); }
	virtual void DestroySingleValue(void* Dest) const { Ops->Destruct(Dest); }
	virtual void CopySingleValue(void* Dest, const void* Src) const { Ops->Copy(Dest, Src); }
	virtual bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const;

	// The struct text form of one element.
	virtual void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
								UObject* Parent = nullptr, int32 PortFlags = 0,
								UObject* ExportRootScope = nullptr) const = 0;
	// Parses one element from Buffer into Data; returns the text after it,
	// or null when the text is malformed (Data may then be half-written).
	const TCHAR* ImportText(const TCHAR* Buffer, void* Data, int32 PortFlags = 0, UObject* OwnerObject = nullptr) const
	{
		return Buffer != nullptr ? ImportText_Internal(Buffer, Data, PortFlags, OwnerObject) : nullptr;
	}

	// Binary value of one element (see TaggedPropertySerialization.h).
	virtual void SerializeItem(FArchive& Ar, void* Value) const = 0;

	// Object references held in one element, for the collector.
	virtual bool ContainsObjectReference() const { return false; }
	virtual void AddReferencedObjects(FReferenceCollector& Collector, void* Value) const {}

	// Called by the registry after every type is known; reports a missing
	// inner type. Returns false when the property cannot be used.
	virtual bool Link(FString& OutError) { return true; }

	const FCppTypeOps& GetCppTypeOps() const { return *Ops; }

protected:
	virtual const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags,
											 UObject* OwnerObject) const = 0;

private:
	FName NamePrivate;
	int32 Offset;
	const FCppTypeOps* Ops;
	UStruct* Owner = nullptr;
};

// CastField<FIntProperty>(Property): the property as that kind, or null.
template <typename T>
T* CastField(FProperty* Property)
{
	return Property != nullptr && Property->IsA<T>() ? static_cast<T*>(Property) : nullptr;
}
template <typename T>
const T* CastField(const FProperty* Property)
{
	return Property != nullptr && Property->IsA<T>() ? static_cast<const T*>(Property) : nullptr;
}
template <typename T>
T* CastFieldChecked(FProperty* Property)
{
	T* const Result = CastField<T>(Property);
	check(Result != nullptr);
	return Result;
}

#define WH_PROPERTY_KIND(TKind, TParent, CastFlag, TypeNameText)                                                       \
public:                                                                                                                \
	using Super = TParent;                                                                                             \
	static constexpr uint64 StaticClassCastFlags = TParent::StaticClassCastFlags | (CastFlag);                         \
	uint64 GetCastFlags() const override                                                                               \
	{                                                                                                                  \
		return StaticClassCastFlags;                                                                                   \
	}                                                                                                                  \
	const TCHAR* GetTypeName() const override                                                                          \
	{                                                                                                                  \
		return TEXT(TypeNameText);                                                                                     \
	}

// Typed access shared by the kinds whose value is one C++ type.
template <typename TBase, typename TCppType>
class TPropertyTypeFundamentals : public TBase
{
public:
	using TCppTypeT = TCppType;

	template <typename... ArgTypes>
	TPropertyTypeFundamentals(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InArrayDim,
							  ArgTypes&&... Args)
		: TBase(InName, InFlags, InOffset, &CppTypeOpsOf<TCppType>, InArrayDim, Forward<ArgTypes>(Args)...)
	{
	}

	static TCppType* GetPropertyValuePtr(void* A) { return static_cast<TCppType*>(A); }
	static const TCppType* GetPropertyValuePtr(const void* A) { return static_cast<const TCppType*>(A); }
	static const TCppType& GetPropertyValue(const void* A) { return *GetPropertyValuePtr(A); }
	static void SetPropertyValue(void* A, const TCppType& Value) { *GetPropertyValuePtr(A) = Value; }

	TCppType* GetPropertyValuePtr_InContainer(void* Container, int32 ArrayIndex = 0) const
	{
		return this->template ContainerPtrToValuePtr<TCppType>(Container, ArrayIndex);
	}
	const TCppType& GetPropertyValue_InContainer(const void* Container, int32 ArrayIndex = 0) const
	{
		return *this->template ContainerPtrToValuePtr<TCppType>(Container, ArrayIndex);
	}
	void SetPropertyValue_InContainer(void* Container, const TCppType& Value, int32 ArrayIndex = 0) const
	{
		*this->template ContainerPtrToValuePtr<TCppType>(Container, ArrayIndex) = Value;
	}
};

// Base of every number kind.
class COREUOBJECT_API FNumericProperty : public FProperty
{
	WH_PROPERTY_KIND(FNumericProperty, FProperty, CASTCLASS_FNumericProperty, "NumericProperty")
	using FProperty::FProperty;

	virtual bool IsFloatingPoint() const = 0;
	bool IsInteger() const { return !IsFloatingPoint(); }
	// The enum a byte holds (TEnumAsByte), or null.
	virtual UEnum* GetIntPropertyEnum() const { return nullptr; }
	virtual int64 GetSignedIntPropertyValue(const void* Data) const = 0;
	virtual uint64 GetUnsignedIntPropertyValue(const void* Data) const = 0;
	virtual double GetFloatingPointPropertyValue(const void* Data) const = 0;
	virtual void SetIntPropertyValue(void* Data, int64 Value) const = 0;
	virtual void SetFloatingPointPropertyValue(void* Data, double Value) const = 0;
	// The number as text ("3", "-1.5").
	virtual FString GetNumericPropertyValueToString(const void* Data) const = 0;
};

namespace UE::CoreUObject::Private
{
// Number text helpers shared by the numeric kinds.
COREUOBJECT_API void ExportNumber(FString& Out, int64 Value);
COREUOBJECT_API void ExportNumber(FString& Out, uint64 Value);
COREUOBJECT_API void ExportNumber(FString& Out, double Value, bool bSinglePrecision);
COREUOBJECT_API const TCHAR* ImportSigned(const TCHAR* Buffer, int64 Min, int64 Max, int64& Out);
COREUOBJECT_API const TCHAR* ImportUnsigned(const TCHAR* Buffer, uint64 Max, uint64& Out);
// Reads what ExportNumber writes ("1.5", "-inf", "nan"; a digit may carry an
// "f" suffix). A finite value beyond the float range, when bSinglePrecision,
// or beyond the double range is refused with a warning.
COREUOBJECT_API const TCHAR* ImportFloating(const TCHAR* Buffer, double& Out, bool bSinglePrecision = false);
COREUOBJECT_API void SerializeBytes(FArchive& Ar, void* Value, int32 Size);
} // namespace UE::CoreUObject::Private

template <typename TCppType>
class TProperty_Numeric : public TPropertyTypeFundamentals<FNumericProperty, TCppType>
{
public:
	using TPropertyTypeFundamentals<FNumericProperty, TCppType>::TPropertyTypeFundamentals;

	bool IsFloatingPoint() const override { return std::is_floating_point_v<TCppType>; }
	int64 GetSignedIntPropertyValue(const void* Data) const override
	{
		return int64(*static_cast<const TCppType*>(Data));
	}
	uint64 GetUnsignedIntPropertyValue(const void* Data) const override
	{
		return uint64(*static_cast<const TCppType*>(Data));
	}
	double GetFloatingPointPropertyValue(const void* Data) const override
	{
		return double(*static_cast<const TCppType*>(Data));
	}
	void SetIntPropertyValue(void* Data, int64 Value) const override
	{
		*static_cast<TCppType*>(Data) = TCppType(Value);
	}
	void SetFloatingPointPropertyValue(void* Data, double Value) const override
	{
		*static_cast<TCppType*>(Data) = TCppType(Value);
	}
	FString GetNumericPropertyValueToString(const void* Data) const override
	{
		FString Out;
		this->ExportTextItem(Out, Data);
		return Out;
	}

	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override
	{
		const TCppType Value = *static_cast<const TCppType*>(PropertyValue);
		if constexpr (std::is_floating_point_v<TCppType>)
		{
			UE::CoreUObject::Private::ExportNumber(ValueStr, double(Value), sizeof(TCppType) == 4);
		}
		else if constexpr (std::is_signed_v<TCppType>)
		{
			UE::CoreUObject::Private::ExportNumber(ValueStr, int64(Value));
		}
		else
		{
			UE::CoreUObject::Private::ExportNumber(ValueStr, uint64(Value));
		}
	}
	void SerializeItem(FArchive& Ar, void* Value) const override
	{
		UE::CoreUObject::Private::SerializeBytes(Ar, Value, int32(sizeof(TCppType)));
	}

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32, UObject*) const override
	{
		if constexpr (std::is_floating_point_v<TCppType>)
		{
			double Value = 0.0;
			const TCHAR* const End =
				UE::CoreUObject::Private::ImportFloating(Buffer, Value, sizeof(TCppType) == sizeof(float));
			if (End != nullptr)
			{
				*static_cast<TCppType*>(Data) = TCppType(Value);
			}
			return End;
		}
		else if constexpr (std::is_signed_v<TCppType>)
		{
			int64 Value = 0;
			const TCHAR* const End =
				UE::CoreUObject::Private::ImportSigned(Buffer, int64(std::numeric_limits<TCppType>::min()),
													   int64(std::numeric_limits<TCppType>::max()), Value);
			if (End != nullptr)
			{
				*static_cast<TCppType*>(Data) = TCppType(Value);
			}
			return End;
		}
		else
		{
			uint64 Value = 0;
			const TCHAR* const End =
				UE::CoreUObject::Private::ImportUnsigned(Buffer, uint64(std::numeric_limits<TCppType>::max()), Value);
			if (End != nullptr)
			{
				*static_cast<TCppType*>(Data) = TCppType(Value);
			}
			return End;
		}
	}
};

class COREUOBJECT_API FInt8Property : public TProperty_Numeric<int8>
{
	WH_PROPERTY_KIND(FInt8Property, TProperty_Numeric<int8>, CASTCLASS_FInt8Property, "Int8Property")
	using TProperty_Numeric::TProperty_Numeric;
	FString GetCPPType() const override { return TEXT("int8"); }
};
class COREUOBJECT_API FInt16Property : public TProperty_Numeric<int16>
{
	WH_PROPERTY_KIND(FInt16Property, TProperty_Numeric<int16>, CASTCLASS_FInt16Property, "Int16Property")
	using TProperty_Numeric::TProperty_Numeric;
	FString GetCPPType() const override { return TEXT("int16"); }
};
class COREUOBJECT_API FIntProperty : public TProperty_Numeric<int32>
{
	WH_PROPERTY_KIND(FIntProperty, TProperty_Numeric<int32>, CASTCLASS_FIntProperty, "IntProperty")
	using TProperty_Numeric::TProperty_Numeric;
	FString GetCPPType() const override { return TEXT("int32"); }
};
class COREUOBJECT_API FInt64Property : public TProperty_Numeric<int64>
{
	WH_PROPERTY_KIND(FInt64Property, TProperty_Numeric<int64>, CASTCLASS_FInt64Property, "Int64Property")
	using TProperty_Numeric::TProperty_Numeric;
	FString GetCPPType() const override { return TEXT("int64"); }
};
class COREUOBJECT_API FUInt16Property : public TProperty_Numeric<uint16>
{
	WH_PROPERTY_KIND(FUInt16Property, TProperty_Numeric<uint16>, CASTCLASS_FUInt16Property, "UInt16Property")
	using TProperty_Numeric::TProperty_Numeric;
	FString GetCPPType() const override { return TEXT("uint16"); }
};
class COREUOBJECT_API FUInt32Property : public TProperty_Numeric<uint32>
{
	WH_PROPERTY_KIND(FUInt32Property, TProperty_Numeric<uint32>, CASTCLASS_FUInt32Property, "UInt32Property")
	using TProperty_Numeric::TProperty_Numeric;
	FString GetCPPType() const override { return TEXT("uint32"); }
};
class COREUOBJECT_API FUInt64Property : public TProperty_Numeric<uint64>
{
	WH_PROPERTY_KIND(FUInt64Property, TProperty_Numeric<uint64>, CASTCLASS_FUInt64Property, "UInt64Property")
	using TProperty_Numeric::TProperty_Numeric;
	FString GetCPPType() const override { return TEXT("uint64"); }
};
class COREUOBJECT_API FFloatProperty : public TProperty_Numeric<float>
{
	WH_PROPERTY_KIND(FFloatProperty, TProperty_Numeric<float>, CASTCLASS_FFloatProperty, "FloatProperty")
	using TProperty_Numeric::TProperty_Numeric;
	FString GetCPPType() const override { return TEXT("float"); }
};
class COREUOBJECT_API FDoubleProperty : public TProperty_Numeric<double>
{
	WH_PROPERTY_KIND(FDoubleProperty, TProperty_Numeric<double>, CASTCLASS_FDoubleProperty, "DoubleProperty")
	using TProperty_Numeric::TProperty_Numeric;
	FString GetCPPType() const override { return TEXT("double"); }
};

// Finds a registered enum by its C++ type (see IMPLEMENT_UENUM).
using FEnumResolver = UEnum* (*)();

// uint8, or an enum held in one byte (TEnumAsByte) when Enum is set.
class COREUOBJECT_API FByteProperty : public TProperty_Numeric<uint8>
{
	WH_PROPERTY_KIND(FByteProperty, TProperty_Numeric<uint8>, CASTCLASS_FByteProperty, "ByteProperty")
	FByteProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InArrayDim,
				  const std::type_info* InEnumType = nullptr)
		: TProperty_Numeric(InName, InFlags, InOffset, InArrayDim), EnumType(InEnumType)
	{
	}
	FString GetCPPType() const override { return TEXT("uint8"); }
	UEnum* GetIntPropertyEnum() const override { return Enum; }
	bool Link(FString& OutError) override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override;

	UEnum* Enum = nullptr;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const override;

private:
	const std::type_info* EnumType;
};

// An enum type (enum class or plain) stored in its underlying integer.
class COREUOBJECT_API FEnumProperty : public FProperty
{
	WH_PROPERTY_KIND(FEnumProperty, FProperty, CASTCLASS_FEnumProperty, "EnumProperty")
	// Takes ownership of InUnderlying (offset 0 inside this property's value).
	FEnumProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InArrayDim, const FCppTypeOps* InOps,
				  FNumericProperty* InUnderlying, const std::type_info* InEnumType);
	~FEnumProperty() override;

	FString GetCPPType() const override;
	FNumericProperty* GetUnderlyingProperty() const { return UnderlyingProp; }
	UEnum* GetEnum() const { return Enum; }
	bool Link(FString& OutError) override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override;
	void SerializeItem(FArchive& Ar, void* Value) const override { UnderlyingProp->SerializeItem(Ar, Value); }

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const override;

private:
	FNumericProperty* UnderlyingProp;
	UEnum* Enum = nullptr;
	const std::type_info* EnumType;
};

// A native bool (FieldMask 0xFF) or one bit of a bit field (byte offset +
// mask). Reads and writes touch exactly the property's bit.
class COREUOBJECT_API FBoolProperty : public FProperty
{
	WH_PROPERTY_KIND(FBoolProperty, FProperty, CASTCLASS_FBoolProperty, "BoolProperty")
	// A native bool.
	FBoolProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InArrayDim);
	// One bit: the byte at InByteOffset of the container, under InMask.
	FBoolProperty(FName InName, EPropertyFlags InFlags, int32 InByteOffset, uint8 InMask);

	FString GetCPPType() const override { return IsNativeBool() ? TEXT("bool") : TEXT("uint8"); }
	bool IsNativeBool() const { return FieldMask == 0xFF; }
	uint8 GetFieldMask() const { return FieldMask; }
	uint8 GetByteMask() const { return FieldMask; }
	int32 GetByteOffset() const { return GetOffset_ForInternal(); }

	// Data is the address of the property's byte (ContainerPtrToValuePtr).
	bool GetPropertyValue(const void* Data) const { return (*static_cast<const uint8*>(Data) & FieldMask) != 0; }
	void SetPropertyValue(void* Data, bool bValue) const;
	bool GetPropertyValue_InContainer(const void* Container, int32 ArrayIndex = 0) const
	{
		return GetPropertyValue(ContainerPtrToValuePtr(Container, ArrayIndex));
	}
	void SetPropertyValue_InContainer(void* Container, bool bValue, int32 ArrayIndex = 0) const
	{
		SetPropertyValue(ContainerPtrToValuePtr(Container, ArrayIndex), bValue);
	}

	void InitializeSingleValue(void* Dest) const override { SetPropertyValue(Dest, false); }
	void DestroySingleValue(void* Dest) const override {}
	void CopySingleValue(void* Dest, const void* Src) const override { SetPropertyValue(Dest, GetPropertyValue(Src)); }
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override
	{
		return GetPropertyValue(A) == GetPropertyValue(B);
	}
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override;
	void SerializeItem(FArchive& Ar, void* Value) const override;

	// Bit fields registered with accessors learn their byte and mask from the
	// first constructed object of the class (C++ has no offsetof for bits).
	using FBitGetter = bool (*)(const void* Object);
	using FBitSetter = void (*)(void* Object, bool bValue);
	void SetBitAccessors(FBitGetter InGetter, FBitSetter InSetter)
	{
		Getter = InGetter;
		Setter = InSetter;
		bBitDetected = false;
	}
	bool NeedsBitDetection() const { return Getter != nullptr && !bBitDetected; }
	// Finds the byte and bit of the field by flipping it on a live Object.
	bool DetectBit(void* Object, int32 ObjectSize, FString& OutError);

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const override;

private:
	uint8 FieldMask;
	FBitGetter Getter = nullptr;
	FBitSetter Setter = nullptr;
	bool bBitDetected = false;
};

class COREUOBJECT_API FNameProperty : public TPropertyTypeFundamentals<FProperty, FName>
{
	WH_PROPERTY_KIND(FNameProperty, FProperty, CASTCLASS_FNameProperty, "NameProperty")
	using TPropertyTypeFundamentals::TPropertyTypeFundamentals;
	FString GetCPPType() const override { return TEXT("FName"); }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override;
	void SerializeItem(FArchive& Ar, void* Value) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const override;
};

class COREUOBJECT_API FStrProperty : public TPropertyTypeFundamentals<FProperty, FString>
{
	WH_PROPERTY_KIND(FStrProperty, FProperty, CASTCLASS_FStrProperty, "StrProperty")
	using TPropertyTypeFundamentals::TPropertyTypeFundamentals;
	FString GetCPPType() const override { return TEXT("FString"); }
	// Strings compare exactly (case included) for change detection.
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override;
	void SerializeItem(FArchive& Ar, void* Value) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const override;
};

class COREUOBJECT_API FTextProperty : public TPropertyTypeFundamentals<FProperty, FText>
{
	WH_PROPERTY_KIND(FTextProperty, FProperty, CASTCLASS_FTextProperty, "TextProperty")
	using TPropertyTypeFundamentals::TPropertyTypeFundamentals;
	FString GetCPPType() const override { return TEXT("FText"); }
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override;
	void SerializeItem(FArchive& Ar, void* Value) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const override;
};

// Resolves a class lazily (T::StaticClass), so registration order never matters.
using FClassResolver = UClass* (*)();

// Base of the kinds that refer to an object.
class COREUOBJECT_API FObjectPropertyBase : public FProperty
{
	WH_PROPERTY_KIND(FObjectPropertyBase, FProperty, CASTCLASS_FObjectPropertyBase, "ObjectPropertyBase")
	FObjectPropertyBase(FName InName, EPropertyFlags InFlags, int32 InOffset, const FCppTypeOps* InOps,
						int32 InArrayDim, FClassResolver InClassResolver);

	// The class referred objects must have (UObject for any).
	UClass* PropertyClass = nullptr;
	bool Link(FString& OutError) override;

	virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const = 0;
	// Stores Value; a value that is not of PropertyClass is stored as null.
	virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const = 0;
	UObject* GetObjectPropertyValue_InContainer(const void* Container, int32 ArrayIndex = 0) const
	{
		return GetObjectPropertyValue(ContainerPtrToValuePtr(Container, ArrayIndex));
	}
	void SetObjectPropertyValue_InContainer(void* Container, UObject* Value, int32 ArrayIndex = 0) const
	{
		SetObjectPropertyValue(ContainerPtrToValuePtr(Container, ArrayIndex), Value);
	}

	// Path text, "None" for null.
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override;
	void SerializeItem(FArchive& Ar, void* Value) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const override;

private:
	FClassResolver ClassResolver;
};

// A strong reference (T*): kept alive by the collector, cleared when pending kill.
class COREUOBJECT_API FObjectProperty : public FObjectPropertyBase
{
	WH_PROPERTY_KIND(FObjectProperty, FObjectPropertyBase, CASTCLASS_FObjectProperty, "ObjectProperty")
	FObjectProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InArrayDim,
					FClassResolver InClassResolver)
		: FObjectPropertyBase(InName, InFlags, InOffset, &CppTypeOpsOf<UObject*>, InArrayDim, InClassResolver)
	{
	}
	FString GetCPPType() const override;
	UObject* GetObjectPropertyValue(const void* Address) const override
	{
		return *static_cast<UObject* const*>(Address);
	}
	void SetObjectPropertyValue(void* Address, UObject* Value) const override;
	static UObject* GetPropertyValue(const void* Address) { return *static_cast<UObject* const*>(Address); }
	bool ContainsObjectReference() const override { return true; }
	void AddReferencedObjects(FReferenceCollector& Collector, void* Value) const override;
};

// A UClass* or TSubclassOf<T>: a reference to a class deriving from MetaClass.
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
	WH_PROPERTY_KIND(FClassProperty, FObjectProperty, CASTCLASS_FClassProperty, "ClassProperty")
	FClassProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InArrayDim,
				   FClassResolver InMetaResolver);
	FString GetCPPType() const override;
	bool Link(FString& OutError) override;
	void SetObjectPropertyValue(void* Address, UObject* Value) const override;

	UClass* MetaClass = nullptr;

private:
	FClassResolver MetaResolver;
};

class COREUOBJECT_API FWeakObjectProperty : public FObjectPropertyBase
{
	WH_PROPERTY_KIND(FWeakObjectProperty, FObjectPropertyBase, CASTCLASS_FWeakObjectProperty, "WeakObjectProperty")
	FWeakObjectProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InArrayDim,
						FClassResolver InClassResolver)
		: FObjectPropertyBase(InName, InFlags, InOffset, &CppTypeOpsOf<FWeakObjectPtr>, InArrayDim, InClassResolver)
	{
	}
	FString GetCPPType() const override;
	UObject* GetObjectPropertyValue(const void* Address) const override
	{
		return static_cast<const FWeakObjectPtr*>(Address)->Get();
	}
	void SetObjectPropertyValue(void* Address, UObject* Value) const override;
};

class COREUOBJECT_API FSoftObjectProperty : public FObjectPropertyBase
{
	WH_PROPERTY_KIND(FSoftObjectProperty, FObjectPropertyBase, CASTCLASS_FSoftObjectProperty, "SoftObjectProperty")
	FSoftObjectProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InArrayDim,
						FClassResolver InClassResolver)
		: FObjectPropertyBase(InName, InFlags, InOffset, &CppTypeOpsOf<FSoftObjectPtr>, InArrayDim, InClassResolver)
	{
	}
	FString GetCPPType() const override;
	UObject* GetObjectPropertyValue(const void* Address) const override
	{
		return static_cast<const FSoftObjectPtr*>(Address)->Get();
	}
	void SetObjectPropertyValue(void* Address, UObject* Value) const override;
	// The path text (quoted or not), "None" or empty for null.
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override;
	void SerializeItem(FArchive& Ar, void* Value) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const override;
};

class COREUOBJECT_API FSoftClassProperty : public FSoftObjectProperty
{
	WH_PROPERTY_KIND(FSoftClassProperty, FSoftObjectProperty, CASTCLASS_FSoftClassProperty, "SoftClassProperty")
	using FSoftObjectProperty::FSoftObjectProperty;
	FString GetCPPType() const override;
};

// An FSoftObjectPath (or FSoftClassPath) member, exported as its path text.
class COREUOBJECT_API FSoftObjectPathProperty : public TPropertyTypeFundamentals<FProperty, FSoftObjectPath>
{
	WH_PROPERTY_KIND(FSoftObjectPathProperty, FProperty, CASTCLASS_FSoftObjectPathProperty, "SoftObjectPathProperty")
	using TPropertyTypeFundamentals::TPropertyTypeFundamentals;
	FString GetCPPType() const override { return TEXT("FSoftObjectPath"); }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override;
	void SerializeItem(FArchive& Ar, void* Value) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const override;
};

// A TScriptInterface<I>: the object plus its interface address.
class COREUOBJECT_API FInterfaceProperty : public TPropertyTypeFundamentals<FProperty, FScriptInterface>
{
	WH_PROPERTY_KIND(FInterfaceProperty, FProperty, CASTCLASS_FInterfaceProperty, "InterfaceProperty")
	FInterfaceProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InArrayDim,
					   FClassResolver InInterfaceResolver)
		: TPropertyTypeFundamentals(InName, InFlags, InOffset, InArrayDim), InterfaceResolver(InInterfaceResolver)
	{
	}
	FString GetCPPType() const override { return TEXT("TScriptInterface"); }
	bool Link(FString& OutError) override;
	bool ContainsObjectReference() const override { return true; }
	void AddReferencedObjects(FReferenceCollector& Collector, void* Value) const override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override;
	void SerializeItem(FArchive& Ar, void* Value) const override;

	UClass* InterfaceClass = nullptr;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const override;

private:
	FClassResolver InterfaceResolver;
};

// Resolves a struct lazily: T::StaticStruct for declared structs, the
// C++-type registry for IMPLEMENT_EXTERNAL_USTRUCT ones.
using FStructResolver = UScriptStruct* (*)();

class COREUOBJECT_API FStructProperty : public FProperty
{
	WH_PROPERTY_KIND(FStructProperty, FProperty, CASTCLASS_FStructProperty, "StructProperty")
	FStructProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, const FCppTypeOps* InOps, int32 InArrayDim,
					FStructResolver InResolver, const std::type_info* InType);

	FString GetCPPType() const override;
	bool Link(FString& OutError) override;
	bool ContainsObjectReference() const override;
	void AddReferencedObjects(FReferenceCollector& Collector, void* Value) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override;
	void SerializeItem(FArchive& Ar, void* Value) const override;

	UScriptStruct* Struct = nullptr;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const override;

private:
	FStructResolver Resolver;
	const std::type_info* Type;
};

// Typed operations of TArray<T>, erased.
struct FScriptArrayOps
{
	int32 (*Num)(const void* Array);
	uint8* (*GetData)(void* Array);
	// New elements are default-constructed; surplus ones destroyed.
	void (*Resize)(void* Array, int32 NewNum);
	// As Resize, but new elements of a trivially copyable type are left
	// uninitialised, for a caller that overwrites every one of them.
	void (*ResizeForOverwrite)(void* Array, int32 NewNum);
};

class COREUOBJECT_API FArrayProperty : public FProperty
{
	WH_PROPERTY_KIND(FArrayProperty, FProperty, CASTCLASS_FArrayProperty, "ArrayProperty")
	// Takes ownership of InInner (an element at offset 0).
	FArrayProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, const FCppTypeOps* InOps, int32 InArrayDim,
				   FProperty* InInner, const FScriptArrayOps* InArrayOps);
	~FArrayProperty() override;

	FProperty* Inner;
	const FScriptArrayOps* ArrayOps;

	FString GetCPPType() const override;
	bool Link(FString& OutError) override { return Inner->Link(OutError); }
	bool ContainsObjectReference() const override { return Inner->ContainsObjectReference(); }
	void AddReferencedObjects(FReferenceCollector& Collector, void* Value) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	// "(a,b,c)".
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override;
	void SerializeItem(FArchive& Ar, void* Value) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const override;
};

// Typed operations of TSet<T> and TMap<K, V>, erased. Iteration follows the
// container's order.
struct FScriptSetOps
{
	int32 (*Num)(const void* Set);
	// Removes every element, with room for ExpectedNum new ones.
	void (*Empty)(void* Set, int32 ExpectedNum);
	void (*ForEach)(void* Set, void* Context, void (*Visit)(void* Context, void* Element));
	// Copies Element in (no effect when present).
	void (*Add)(void* Set, const void* Element);
	// Removes every element for which Pred answers true.
	void (*RemoveIf)(void* Set, void* Context, bool (*Pred)(void* Context, const void* Element));
	bool (*Contains)(const void* Set, const void* Element);
};

struct FScriptMapOps
{
	int32 (*Num)(const void* Map);
	// Removes every pair, with room for ExpectedNum new ones.
	void (*Empty)(void* Map, int32 ExpectedNum);
	void (*ForEach)(void* Map, void* Context, void (*Visit)(void* Context, void* Key, void* Value));
	// The value of Key, added (default-constructed) when absent; *bOutAdded,
	// when given, says whether it was.
	void* (*FindOrAdd)(void* Map, const void* Key, bool* bOutAdded);
	void* (*Find)(void* Map, const void* Key);
	void (*RemoveIf)(void* Map, void* Context, bool (*Pred)(void* Context, const void* Key, const void* Value));
};

class COREUOBJECT_API FSetProperty : public FProperty
{
	WH_PROPERTY_KIND(FSetProperty, FProperty, CASTCLASS_FSetProperty, "SetProperty")
	FSetProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, const FCppTypeOps* InOps, int32 InArrayDim,
				 FProperty* InElement, const FScriptSetOps* InSetOps);
	~FSetProperty() override;

	FProperty* ElementProp;
	const FScriptSetOps* SetOps;

	FString GetCPPType() const override;
	bool Link(FString& OutError) override { return ElementProp->Link(OutError); }
	bool ContainsObjectReference() const override { return ElementProp->ContainsObjectReference(); }
	void AddReferencedObjects(FReferenceCollector& Collector, void* Value) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override;
	void SerializeItem(FArchive& Ar, void* Value) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const override;
};

class COREUOBJECT_API FMapProperty : public FProperty
{
	WH_PROPERTY_KIND(FMapProperty, FProperty, CASTCLASS_FMapProperty, "MapProperty")
	FMapProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, const FCppTypeOps* InOps, int32 InArrayDim,
				 FProperty* InKey, FProperty* InValue, const FScriptMapOps* InMapOps);
	~FMapProperty() override;

	FProperty* KeyProp;
	FProperty* ValueProp;
	const FScriptMapOps* MapOps;

	FString GetCPPType() const override;
	bool Link(FString& OutError) override { return KeyProp->Link(OutError) && ValueProp->Link(OutError); }
	bool ContainsObjectReference() const override
	{
		return KeyProp->ContainsObjectReference() || ValueProp->ContainsObjectReference();
	}
	void AddReferencedObjects(FReferenceCollector& Collector, void* Value) const override;
	bool Identical(const void* A, const void* B, uint32 PortFlags = 0) const override;
	// "((Key,Value),(Key,Value))".
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override;
	void SerializeItem(FArchive& Ar, void* Value) const override;

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const override;
};

// A dynamic single-cast delegate member. Saved empty, never restored.
class COREUOBJECT_API FDelegateProperty : public FProperty
{
	WH_PROPERTY_KIND(FDelegateProperty, FProperty, CASTCLASS_FDelegateProperty, "DelegateProperty")
	using FProperty::FProperty;
	// The delegate type's signature ("OnThingDelegate__DelegateSignature"),
	// made when the property is linked; null for a delegate type not declared
	// with the DECLARE_DYNAMIC_* macros.
	UFunction* SignatureFunction = nullptr;
	UFunction* (*SignatureFactory)(const UStruct* Owner) = nullptr;
	bool Link(FString& OutError) override
	{
		if (SignatureFactory != nullptr)
		{
			SignatureFunction = SignatureFactory(GetOwnerStruct());
		}
		return true;
	}
	FString GetCPPType() const override { return TEXT("FScriptDelegate"); }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override
	{
	}
	void SerializeItem(FArchive& Ar, void* Value) const override {}

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32, UObject*) const override;
};

// A dynamic multicast delegate member (BlueprintAssignable events).
class COREUOBJECT_API FMulticastDelegateProperty : public FProperty
{
	WH_PROPERTY_KIND(FMulticastDelegateProperty, FProperty, CASTCLASS_FMulticastDelegateProperty,
					 "MulticastDelegateProperty")
	using FProperty::FProperty;
	// The delegate type's signature ("OnThingDelegate__DelegateSignature"),
	// made when the property is linked; null for a delegate type not declared
	// with the DECLARE_DYNAMIC_* macros.
	UFunction* SignatureFunction = nullptr;
	UFunction* (*SignatureFactory)(const UStruct* Owner) = nullptr;
	bool Link(FString& OutError) override
	{
		if (SignatureFactory != nullptr)
		{
			SignatureFunction = SignatureFactory(GetOwnerStruct());
		}
		return true;
	}
	FString GetCPPType() const override { return TEXT("FMulticastScriptDelegate"); }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override
	{
	}
	void SerializeItem(FArchive& Ar, void* Value) const override {}

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32, UObject*) const override;
};

// A parameter of a C++ type reflection has no kind for (a raw pointer to a
// non-object, ...). Kept only so that a function's parameter block stays
// callable; members of such a type are refused at registration.
class COREUOBJECT_API FOpaqueProperty : public FProperty
{
	WH_PROPERTY_KIND(FOpaqueProperty, FProperty, CASTCLASS_FOpaqueProperty, "OpaqueProperty")
	FOpaqueProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, const FCppTypeOps* InOps, int32 InArrayDim,
					const TCHAR* InCppTypeName)
		: FProperty(InName, InFlags, InOffset, InOps, InArrayDim), CppTypeName(InCppTypeName)
	{
	}
	FString GetCPPType() const override { return CppTypeName; }
	void ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue = nullptr,
						UObject* Parent = nullptr, int32 PortFlags = 0,
						UObject* ExportRootScope = nullptr) const override
	{
	}
	void SerializeItem(FArchive& Ar, void* Value) const override {}

protected:
	const TCHAR* ImportText_Internal(const TCHAR* Buffer, void* Data, int32, UObject*) const override
	{
		return nullptr;
	}

private:
	FString CppTypeName;
};

// Iterates the properties of a struct: its own first, then each parent's
// (IncludeSuper), as the engine's TFieldIterator does.
enum class EFieldIteratorFlags
{
	ExcludeSuper,
	IncludeSuper,
};

template <typename T>
class TFieldIterator
{
public:
	explicit TFieldIterator(const UStruct* InStruct, EFieldIteratorFlags SuperFlags = EFieldIteratorFlags::IncludeSuper)
		: Struct(InStruct), bIncludeSuper(SuperFlags == EFieldIteratorFlags::IncludeSuper)
	{
		if (Struct != nullptr)
		{
			Struct->ConditionalRegister();
		}
		Advance();
	}

	explicit operator bool() const { return Current != nullptr; }
	T* operator*() const { return Current; }
	T* operator->() const { return Current; }
	TFieldIterator& operator++()
	{
		++Index;
		Advance();
		return *this;
	}

private:
	void Advance()
	{
		Current = nullptr;
		while (Struct != nullptr)
		{
			const TArray<FProperty*>& Props = Struct->GetOwnProperties();
			while (Index < Props.Num())
			{
				if (T* const Cast = CastField<T>(Props[Index]))
				{
					Current = Cast;
					return;
				}
				++Index;
			}
			Struct = bIncludeSuper ? Struct->GetSuperStruct() : nullptr;
			Index = 0;
		}
	}

	const UStruct* Struct;
	bool bIncludeSuper;
	int32 Index = 0;
	T* Current = nullptr;
};

// Receives the object references the collector follows.
class COREUOBJECT_API FReferenceCollector
{
public:
	virtual ~FReferenceCollector() = default;
	// Reports a strong reference. The collector may set Object to null (a
	// pending-kill target).
	virtual void AddReferencedObject(UObject*& Object, const UObject* ReferencingObject = nullptr) = 0;
	template <typename T>
	void AddReferencedObject(T*& Object, const UObject* ReferencingObject = nullptr)
	{
		AddReferencedObject(reinterpret_cast<UObject*&>(Object), ReferencingObject);
	}
	template <typename T>
	void AddReferencedObjects(TArray<T*>& Objects, const UObject* ReferencingObject = nullptr)
	{
		for (T*& Object : Objects)
		{
			AddReferencedObject(Object, ReferencingObject);
		}
	}
	// Follows every object reference inside a struct value.
	void AddReferencedObjectsInStruct(const UStruct* Struct, void* Value);
};

#ifdef WH_COREUOBJECT_ENTRY_UNREALTYPE
#include "CoreUObject.h"
#endif
