// The builders of the registration functions, and how a C++ member type
// becomes a property kind.
//
// A registration function gets a builder for its type and adds one line per
// reflected member, in declaration order:
//
//     Builder.Property(TEXT("Health"), &AMyActor::Health, CPF_Edit | CPF_BlueprintVisible);
//     Builder.BitfieldBool(TEXT("bHidden"), BITFIELD_ACCESSORS(AMyActor, bHidden), CPF_Edit);
//     Builder.Function(TEXT("Heal"), &AMyActor::Heal, FUNC_BlueprintCallable, {TEXT("Amount")});
//     Builder.Interface<IMyInterface>();
//
// Member types are deduced from the member pointers: bool, the integer and
// floating-point types, enums (FEnumProperty) and TEnumAsByte (FByteProperty),
// FName, FString, FText, object pointers (also to a class that is only
// declared where the pointer is used, from any module), UClass* and
// TSubclassOf, weak, soft and interface pointers, FSoftObjectPath, reflected
// structs, TArray, TSet, TMap and dynamic delegates; C arrays give ArrayDim.
// A member or function parameter of any other type, or one whose struct,
// enum or class is not registered, is reported at start-up as a registration
// error naming "Class::Member" (the reflection check of every module's tests
// fails on it), as is a second member of one name.
// Leaves out: metadata (categories, tooltips, clamps).
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_REFLECTIONBUILDER
#endif

#include "UObject/UnrealType.h"
#include "UObject/FunctionParams.h"
#include "Templates/EnumAsByte.h"

#include <bit>
#include <concepts>
#include <initializer_list>
#include <typeinfo>

class UInterface;

namespace UE::CoreUObject::Private
{
COREUOBJECT_API UScriptStruct* FindStructByCppType(const std::type_info& Type);
COREUOBJECT_API UEnum* FindEnumByCppType(const std::type_info& Type);
// The native class whose pointer type is PointerType (typeid(UMyClass*)), or null.
COREUOBJECT_API UClass* FindClassByPointerType(const std::type_info& PointerType);

// The class of a pointer type whose class may be only declared where the
// pointer is used: typeid of the pointer needs no definition, and every
// native class is known before any registration runs.
template <typename PointerType>
UClass* ResolveClassByPointerType()
{
	return FindClassByPointerType(typeid(PointerType));
}

template <typename T>
struct TIsTArray : std::false_type
{
};
template <typename T, typename A>
struct TIsTArray<TArray<T, A>> : std::true_type
{
	using ElementType = T;
};
template <typename T>
struct TIsTSet : std::false_type
{
};
template <typename T, typename K, typename A>
struct TIsTSet<TSet<T, K, A>> : std::true_type
{
	using ElementType = T;
};
template <typename T>
struct TIsTMap : std::false_type
{
};
template <typename K, typename V, typename A, typename F>
struct TIsTMap<TMap<K, V, A, F>> : std::true_type
{
	using KeyType = K;
	using ValueType = V;
};
template <typename T>
struct TIsSubclassOf : std::false_type
{
};
template <typename T>
struct TIsSubclassOf<TSubclassOf<T>> : std::true_type
{
	using Type = T;
};
template <typename T>
struct TIsWeakObjectPtr : std::false_type
{
};
template <typename T>
struct TIsWeakObjectPtr<TWeakObjectPtr<T>> : std::true_type
{
	using Type = T;
};
template <typename T>
struct TIsSoftObjectPtr : std::false_type
{
};
template <typename T>
struct TIsSoftObjectPtr<TSoftObjectPtr<T>> : std::true_type
{
	using Type = T;
};
template <typename T>
struct TIsSoftClassPtr : std::false_type
{
};
template <typename T>
struct TIsSoftClassPtr<TSoftClassPtr<T>> : std::true_type
{
	using Type = T;
};
template <typename T>
struct TIsScriptInterface : std::false_type
{
};
template <typename T>
struct TIsScriptInterface<TScriptInterface<T>> : std::true_type
{
	using Type = T;
};
template <typename T>
struct TIsEnumAsByte : std::false_type
{
};
template <typename T>
struct TIsEnumAsByte<TEnumAsByte<T>> : std::true_type
{
	using Type = T;
};

template <typename T>
concept CObjectClass = requires
{
	T::StaticClass();
}
&&requires(T* Object)
{
	static_cast<UObject*>(Object);
};

template <typename T>
concept CDeclaredStruct = requires
{
	T::StaticStruct();
};

template <typename T>
UScriptStruct* ResolveDeclaredStruct()
{
	return T::StaticStruct();
}

// The erased operations of one container type.
template <typename ArrayType>
inline constexpr FScriptArrayOps ArrayOpsOf = {
	[](const void* Array) { return static_cast<const ArrayType*>(Array)->Num(); },
	[](void* Array) { return reinterpret_cast<uint8*>(static_cast<ArrayType*>(Array)->GetData()); },
	[](void* Array, int32 NewNum) { static_cast<ArrayType*>(Array)->SetNum(NewNum); },
	[](void* Array, int32 NewNum)
	{
		if constexpr (std::is_trivially_copyable_v<typename ArrayType::ElementType>)
		{
			static_cast<ArrayType*>(Array)->SetNumUninitialized(NewNum);
		}
		else
		{
			static_cast<ArrayType*>(Array)->SetNum(NewNum);
		}
	},
};

template <typename SetType, typename ElementType>
inline constexpr FScriptSetOps SetOpsOf = {
	[](const void* Set) { return static_cast<const SetType*>(Set)->Num(); },
	[](void* Set, int32 ExpectedNum) { static_cast<SetType*>(Set)->Empty(ExpectedNum); },
	[](void* Set, void* Context, void (*Visit)(void*, void*))
	{
		for (const ElementType& Element : *static_cast<SetType*>(Set))
		{
			Visit(Context, const_cast<ElementType*>(&Element));
		}
	},
	[](void* Set, const void* Element) { static_cast<SetType*>(Set)->Add(*static_cast<const ElementType*>(Element)); },
	[](void* Set, void* Context, bool (*Pred)(void*, const void*))
	{
		TArray<ElementType> Doomed;
		for (const ElementType& Element : *static_cast<SetType*>(Set))
		{
			if (Pred(Context, &Element))
			{
				Doomed.Add(Element);
			}
		}
		for (const ElementType& Element : Doomed)
		{
			static_cast<SetType*>(Set)->Remove(Element);
		}
	},
	[](const void* Set, const void* Element)
	{ return static_cast<const SetType*>(Set)->Contains(*static_cast<const ElementType*>(Element)); },
};

template <typename MapType, typename KeyType, typename ValueType>
inline constexpr FScriptMapOps MapOpsOf = {
	[](const void* Map) { return static_cast<const MapType*>(Map)->Num(); },
	[](void* Map, int32 ExpectedNum) { static_cast<MapType*>(Map)->Empty(ExpectedNum); },
	[](void* Map, void* Context, void (*Visit)(void*, void*, void*))
	{
		for (auto& Pair : *static_cast<MapType*>(Map))
		{
			Visit(Context, const_cast<KeyType*>(&Pair.Key), &Pair.Value);
		}
	},
	[](void* Map, const void* Key, bool* bOutAdded) -> void*
	{
		MapType& Typed = *static_cast<MapType*>(Map);
		const int32 NumBefore = Typed.Num();
		void* const Value = &Typed.FindOrAdd(*static_cast<const KeyType*>(Key));
		if (bOutAdded != nullptr)
		{
			*bOutAdded = Typed.Num() != NumBefore;
		}
		return Value;
	},
	[](void* Map, const void* Key) -> void*
	{ return static_cast<MapType*>(Map)->Find(*static_cast<const KeyType*>(Key)); },
	[](void* Map, void* Context, bool (*Pred)(void*, const void*, const void*))
	{
		TArray<KeyType> Doomed;
		for (const auto& Pair : *static_cast<MapType*>(Map))
		{
			if (Pred(Context, &Pair.Key, &Pair.Value))
			{
				Doomed.Add(Pair.Key);
			}
		}
		for (const KeyType& Key : Doomed)
		{
			static_cast<MapType*>(Map)->Remove(Key);
		}
	},
};

template <typename T>
FNumericProperty* MakeNumericProperty(FName Name, EPropertyFlags Flags, int32 Offset, int32 ArrayDim)
{
	if constexpr (std::is_same_v<T, int8>)
	{
		return new FInt8Property(Name, Flags, Offset, ArrayDim);
	}
	else if constexpr (std::is_same_v<T, int16>)
	{
		return new FInt16Property(Name, Flags, Offset, ArrayDim);
	}
	else if constexpr (std::is_same_v<T, int32>)
	{
		return new FIntProperty(Name, Flags, Offset, ArrayDim);
	}
	else if constexpr (std::is_same_v<T, int64> || std::is_same_v<T, long long>)
	{
		return new FInt64Property(Name, Flags, Offset, ArrayDim);
	}
	else if constexpr (std::is_same_v<T, uint8>)
	{
		return new FByteProperty(Name, Flags, Offset, ArrayDim);
	}
	else if constexpr (std::is_same_v<T, uint16>)
	{
		return new FUInt16Property(Name, Flags, Offset, ArrayDim);
	}
	else if constexpr (std::is_same_v<T, uint32>)
	{
		return new FUInt32Property(Name, Flags, Offset, ArrayDim);
	}
	else if constexpr (std::is_same_v<T, uint64> || std::is_same_v<T, unsigned long long>)
	{
		return new FUInt64Property(Name, Flags, Offset, ArrayDim);
	}
	else if constexpr (std::is_same_v<T, float>)
	{
		return new FFloatProperty(Name, Flags, Offset, ArrayDim);
	}
	else if constexpr (std::is_same_v<T, double>)
	{
		return new FDoubleProperty(Name, Flags, Offset, ArrayDim);
	}
	else
	{
		return nullptr;
	}
}

// Parameter flags from the declared C++ parameter type.
template <typename T>
constexpr EPropertyFlags ParamFlagsOf()
{
	if constexpr (std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>)
	{
		return CPF_Parm | CPF_OutParm | CPF_ReferenceParm;
	}
	else if constexpr (std::is_reference_v<T>)
	{
		return CPF_Parm | CPF_ConstParm | CPF_ReferenceParm;
	}
	else
	{
		return CPF_Parm;
	}
}

template <typename T>
concept CDeclaredDelegate = requires
{
	T::StaticDelegateName();
	T::StaticParamNames();
};

// The signature function of a dynamic delegate type: parameters laid out
// as the delegate's parameter block, named as declared.
COREUOBJECT_API UFunction* CreateDelegateSignatureFunction(const TCHAR* DelegateName, const UStruct* Owner,
														   bool bMulticast, int32 ParmsSize, int32 ParmsAlignment);
COREUOBJECT_API void AddDelegateSignatureParameter(UFunction* Signature, FProperty* Parameter);
COREUOBJECT_API void FinishDelegateSignature(UFunction* Signature);

template <typename T>
FProperty* MakeProperty(FName Name, EPropertyFlags Flags, int32 Offset, int32 ArrayDim = 1);

template <typename Signature>
struct TDelegateSignatureBuilder;

template <typename RetType, typename... ParamTypes>
struct TDelegateSignatureBuilder<RetType(ParamTypes...)>
{
	static UFunction* Build(const TCHAR* DelegateName, const TArray<const TCHAR*>& Names, bool bMulticast,
							const UStruct* Owner)
	{
		using Layout = std::conditional_t<
			std::is_void_v<RetType>, TParamLayout<TParamStorage<ParamTypes>...>,
			TParamLayout<TParamStorage<ParamTypes>...,
						 TParamStorage<std::conditional_t<std::is_void_v<RetType>, int32, RetType>>>>;
		UFunction* const Signature =
			CreateDelegateSignatureFunction(DelegateName, Owner, bMulticast, Layout::Size, Layout::Alignment);
		[[maybe_unused]] int32 Index = 0;
		((AddDelegateSignatureParameter(
			  Signature,
			  MakeProperty<TParamStorage<ParamTypes>>(
				  Index < Names.Num() ? FName(Names[Index]) : FName(*FString::Printf(TEXT("Param%d"), Index)),
				  ParamFlagsOf<ParamTypes>(), Layout::Offsets[std::size_t(Index)], 1)),
		  ++Index),
		 ...);
		if constexpr (!std::is_void_v<RetType>)
		{
			AddDelegateSignatureParameter(
				Signature, MakeProperty<TParamStorage<RetType>>(FName(TEXT("ReturnValue")),
																CPF_Parm | CPF_OutParm | CPF_ReturnParm,
																Layout::Offsets[sizeof...(ParamTypes)], 1));
		}
		FinishDelegateSignature(Signature);
		return Signature;
	}
};

// One signature function per delegate type, shared by every property of it.
template <typename T>
UFunction* MakeDelegateSignature(const UStruct* Owner)
{
	static UFunction* Signature = nullptr;
	if (Signature == nullptr)
	{
		Signature = TDelegateSignatureBuilder<typename T::FSignature>::Build(
			T::StaticDelegateName(), T::StaticParamNames(), T::bIsMulticast, Owner);
	}
	return Signature;
}

// The property kind for a value of C++ type T (never null: a type without a
// kind gives an FOpaqueProperty, which member registration refuses).
template <typename T>
FProperty* MakeProperty(FName Name, EPropertyFlags Flags, int32 Offset, int32 ArrayDim)
{
	if constexpr (std::is_array_v<T>)
	{
		using ElementType = std::remove_all_extents_t<T>;
		return MakeProperty<ElementType>(Name, Flags, Offset, ArrayDim * int32(sizeof(T) / sizeof(ElementType)));
	}
	else if constexpr (std::is_same_v<T, bool>)
	{
		return new FBoolProperty(Name, Flags, Offset, ArrayDim);
	}
	else if constexpr (std::is_arithmetic_v<T>)
	{
		if (FNumericProperty* const Numeric = MakeNumericProperty<T>(Name, Flags, Offset, ArrayDim))
		{
			return Numeric;
		}
		return new FOpaqueProperty(Name, Flags, Offset, &CppTypeOpsOf<T>, ArrayDim, TEXT("number"));
	}
	else if constexpr (std::is_enum_v<T>)
	{
		using Underlying = std::underlying_type_t<T>;
		FNumericProperty* const UnderlyingProp =
			MakeNumericProperty<std::make_unsigned_t<Underlying>>(TEXT("UnderlyingType"), CPF_None, 0, 1);
		return new FEnumProperty(Name, Flags, Offset, ArrayDim, &CppTypeOpsOf<T>, UnderlyingProp, &typeid(T));
	}
	else if constexpr (TIsEnumAsByte<T>::value)
	{
		return new FByteProperty(Name, Flags, Offset, ArrayDim, &typeid(typename TIsEnumAsByte<T>::Type));
	}
	else if constexpr (std::is_same_v<T, FName>)
	{
		return new FNameProperty(Name, Flags, Offset, ArrayDim);
	}
	else if constexpr (std::is_same_v<T, FString>)
	{
		return new FStrProperty(Name, Flags, Offset, ArrayDim);
	}
	else if constexpr (std::is_same_v<T, FText>)
	{
		return new FTextProperty(Name, Flags, Offset, ArrayDim);
	}
	else if constexpr (std::is_same_v<T, UClass*>)
	{
		return new FClassProperty(Name, Flags, Offset, ArrayDim, &UObject::StaticClass);
	}
	else if constexpr (std::is_pointer_v<T> && CObjectClass<std::remove_cv_t<std::remove_pointer_t<T>>>)
	{
		return new FObjectProperty(Name, Flags, Offset, ArrayDim,
								   &std::remove_cv_t<std::remove_pointer_t<T>>::StaticClass);
	}
	else if constexpr (std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>)
	{
		// A class only declared here (its header not included), from this
		// module or another: found by its pointer type when the property is
		// linked. A pointer to anything but a registered class links to no
		// class, which registration reports.
		return new FObjectProperty(Name, Flags, Offset, ArrayDim,
								   &ResolveClassByPointerType<std::remove_cv_t<std::remove_pointer_t<T>>*>);
	}
	else if constexpr (TIsSubclassOf<T>::value)
	{
		return new FClassProperty(Name, Flags, Offset, ArrayDim, &TIsSubclassOf<T>::Type::StaticClass);
	}
	else if constexpr (TIsWeakObjectPtr<T>::value || std::is_same_v<T, FWeakObjectPtr>)
	{
		if constexpr (std::is_same_v<T, FWeakObjectPtr>)
		{
			return new FWeakObjectProperty(Name, Flags, Offset, ArrayDim, &UObject::StaticClass);
		}
		else
		{
			return new FWeakObjectProperty(Name, Flags, Offset, ArrayDim, &TIsWeakObjectPtr<T>::Type::StaticClass);
		}
	}
	else if constexpr (TIsSoftObjectPtr<T>::value)
	{
		return new FSoftObjectProperty(Name, Flags, Offset, ArrayDim, &TIsSoftObjectPtr<T>::Type::StaticClass);
	}
	else if constexpr (TIsSoftClassPtr<T>::value)
	{
		return new FSoftClassProperty(Name, Flags, Offset, ArrayDim, &UClass::StaticClass);
	}
	else if constexpr (std::is_same_v<T, FSoftObjectPath> || std::is_same_v<T, FSoftClassPath>)
	{
		return new FSoftObjectPathProperty(Name, Flags, Offset, ArrayDim);
	}
	else if constexpr (TIsScriptInterface<T>::value)
	{
		return new FInterfaceProperty(Name, Flags, Offset, ArrayDim,
									  &TIsScriptInterface<T>::Type::UClassType::StaticClass);
	}
	else if constexpr (std::is_base_of_v<FMulticastScriptDelegate, T>)
	{
		FMulticastDelegateProperty* const Property =
			new FMulticastDelegateProperty(Name, Flags, Offset, &CppTypeOpsOf<T>, ArrayDim);
		if constexpr (CDeclaredDelegate<T>)
		{
			Property->SignatureFactory = &MakeDelegateSignature<T>;
		}
		return Property;
	}
	else if constexpr (std::is_base_of_v<FScriptDelegate, T>)
	{
		FDelegateProperty* const Property = new FDelegateProperty(Name, Flags, Offset, &CppTypeOpsOf<T>, ArrayDim);
		if constexpr (CDeclaredDelegate<T>)
		{
			Property->SignatureFactory = &MakeDelegateSignature<T>;
		}
		return Property;
	}
	else if constexpr (TIsTArray<T>::value)
	{
		FProperty* const Inner = MakeProperty<typename TIsTArray<T>::ElementType>(Name, CPF_None, 0);
		return new FArrayProperty(Name, Flags, Offset, &CppTypeOpsOf<T>, ArrayDim, Inner, &ArrayOpsOf<T>);
	}
	else if constexpr (TIsTSet<T>::value)
	{
		using ElementType = typename TIsTSet<T>::ElementType;
		FProperty* const Element = MakeProperty<ElementType>(Name, CPF_None, 0);
		return new FSetProperty(Name, Flags, Offset, &CppTypeOpsOf<T>, ArrayDim, Element, &SetOpsOf<T, ElementType>);
	}
	else if constexpr (TIsTMap<T>::value)
	{
		using KeyType = typename TIsTMap<T>::KeyType;
		using ValueType = typename TIsTMap<T>::ValueType;
		FProperty* const Key = MakeProperty<KeyType>(TEXT("Key"), CPF_None, 0);
		FProperty* const Value = MakeProperty<ValueType>(TEXT("Value"), CPF_None, 0);
		return new FMapProperty(Name, Flags, Offset, &CppTypeOpsOf<T>, ArrayDim, Key, Value,
								&MapOpsOf<T, KeyType, ValueType>);
	}
	else if constexpr (CDeclaredStruct<T>)
	{
		return new FStructProperty(Name, Flags, Offset, &CppTypeOpsOf<T>, ArrayDim, &ResolveDeclaredStruct<T>,
								   &typeid(T));
	}
	else if constexpr (std::is_class_v<T> && std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>)
	{
		return new FStructProperty(Name, Flags, Offset, &CppTypeOpsOf<T>, ArrayDim, nullptr, &typeid(T));
	}
	else
	{
		return new FOpaqueProperty(Name, Flags, Offset, &CppTypeOpsOf<T>, ArrayDim, TEXT("unsupported type"));
	}
}

// Offset of a data member inside TContainer. A pointer to data member holds
// the member's offset on this ABI; converting a base's member pointer to the
// container's adds the base's offset.
template <typename TContainer, typename TValue>
int32 MemberOffset(TValue TContainer::*Member)
{
	static_assert(sizeof(Member) == sizeof(std::ptrdiff_t), "data member pointers are offsets on this ABI");
	return int32(std::bit_cast<std::ptrdiff_t>(Member));
}

template <typename T>
decltype(auto) ForwardParam(TParamStorage<T>& Stored)
{
	if constexpr (std::is_rvalue_reference_v<T>)
	{
		return MoveTemp(Stored);
	}
	else
	{
		return static_cast<TParamStorage<T>&>(Stored);
	}
}

// Native thunks: unpack the block, call, store the return value.
template <typename TClass, typename FunctionType, typename RetType, typename... ParamTypes>
void CallMemberThunk(UObject* Object, void* Parms, const void* Storage)
{
	FunctionType Function;
	std::memcpy(static_cast<void*>(&Function), Storage, sizeof(FunctionType));
	TClass* const Self = static_cast<TClass*>(Object);
	uint8* const Bytes = static_cast<uint8*>(Parms);
	if constexpr (std::is_void_v<RetType>)
	{
		ApplyParams<TParamStorage<ParamTypes>...>(
			Bytes, [&](TParamStorage<ParamTypes>&... Args) { (Self->*Function)(ForwardParam<ParamTypes>(Args)...); },
			std::index_sequence_for<ParamTypes...>{});
	}
	else
	{
		using Layout = TParamLayout<TParamStorage<ParamTypes>..., TParamStorage<RetType>>;
		auto* const Return =
			std::launder(reinterpret_cast<TParamStorage<RetType>*>(Bytes + Layout::Offsets[sizeof...(ParamTypes)]));
		*Return = ApplyParams<TParamStorage<ParamTypes>...>(
			Bytes,
			[&](TParamStorage<ParamTypes>&... Args) -> TParamStorage<RetType>
			{ return (Self->*Function)(ForwardParam<ParamTypes>(Args)...); },
			std::index_sequence_for<ParamTypes...>{});
	}
}

template <typename RetType, typename... ParamTypes>
void CallStaticThunk(UObject*, void* Parms, const void* Storage)
{
	using FunctionType = RetType (*)(ParamTypes...);
	FunctionType Function;
	std::memcpy(static_cast<void*>(&Function), Storage, sizeof(FunctionType));
	uint8* const Bytes = static_cast<uint8*>(Parms);
	if constexpr (std::is_void_v<RetType>)
	{
		ApplyParams<TParamStorage<ParamTypes>...>(
			Bytes, [&](TParamStorage<ParamTypes>&... Args) { Function(ForwardParam<ParamTypes>(Args)...); },
			std::index_sequence_for<ParamTypes...>{});
	}
	else
	{
		using Layout = TParamLayout<TParamStorage<ParamTypes>..., TParamStorage<RetType>>;
		auto* const Return =
			std::launder(reinterpret_cast<TParamStorage<RetType>*>(Bytes + Layout::Offsets[sizeof...(ParamTypes)]));
		*Return = ApplyParams<TParamStorage<ParamTypes>...>(
			Bytes,
			[&](TParamStorage<ParamTypes>&... Args) -> TParamStorage<RetType>
			{ return Function(ForwardParam<ParamTypes>(Args)...); },
			std::index_sequence_for<ParamTypes...>{});
	}
}

// Native type registration (see IMPLEMENT_UCLASS and friends).
struct FNativeClassParams
{
	const TCHAR* CppName;
	const TCHAR* PackageName;
	int32 Size;
	int32 Alignment;
	UClass* (*SuperStaticClass)();
	FClassConstructorFunction Constructor;
	void (*Register)(UClass* Class);
	void (*AddReferencedObjects)(UObject* Object, FReferenceCollector& Collector);
	bool bOverridesProcessEvent;
	bool bOverridesBeginDestroy;
	bool bOverridesFinishDestroy;
	bool bIsMetaClass;
	bool bIsReflectionType;
	// typeid of a pointer to the class, by which a parameter or member that
	// only sees the class declared (not defined) finds it.
	const std::type_info* PointerType;
};
COREUOBJECT_API UClass* CreateNativeClass(const FNativeClassParams& Params);

struct FNativeStructParams
{
	const TCHAR* CppName;
	const TCHAR* PackageName;
	int32 Size;
	int32 Alignment;
	UScriptStruct::ICppStructOps* Ops;
	UScriptStruct* (*SuperStaticStruct)();
	void (*Register)(UScriptStruct* Struct);
	const std::type_info* Type;
};
COREUOBJECT_API UScriptStruct* CreateNativeStruct(const FNativeStructParams& Params);

COREUOBJECT_API UEnum* CreateNativeEnum(const TCHAR* CppName, const TCHAR* PackageName, int32 CppForm,
										void (*Register)(UEnum* Enum), const std::type_info* Type);

template <typename TClass>
void ConstructInPlace(const FObjectInitializer& Initializer, void* Memory)
{
	if constexpr (std::is_abstract_v<TClass>)
	{
		UnusableTypeOperation();
	}
	else if constexpr (requires { new (Memory) TClass(Initializer); })
	{
		new (Memory) TClass(Initializer);
	}
	else
	{
		// Default-initialised: the memory comes zeroed, so this leaves what
		// value-initialisation would, without zeroing it a second time.
		new (Memory) TClass;
	}
}

// A struct with a text form of its own: bool ImportTextItem(const TCHAR*&) and
// void ExportTextItem(FString&) const.
template <typename T>
concept CHasOwnTextImport = requires(T& Struct, const TCHAR*& Text)
{
	{
		Struct.ImportTextItem(Text)
		} -> std::same_as<bool>;
};
template <typename T>
concept CHasOwnTextExport = requires(const T& Struct, FString& Text)
{
	Struct.ExportTextItem(Text);
};

template <typename T>
struct TCppStructOps final : UScriptStruct::ICppStructOps
{
	void Construct(void* Dest) const override { CppTypeOpsOf<T>.Construct(Dest); }
	void Destruct(void* Dest) const override { CppTypeOpsOf<T>.Destruct(Dest); }
	void Copy(void* Dest, const void* Src) const override { CppTypeOpsOf<T>.Copy(Dest, Src); }
	bool Identical(const void* A, const void* B) const override
	{
		return CppTypeOpsOf<T>.Identical != nullptr && CppTypeOpsOf<T>.Identical(A, B);
	}
	bool HasIdentical() const override { return CppTypeOpsOf<T>.Identical != nullptr; }
	uint32 GetStructTypeHash(const void* Src) const override
	{
		if constexpr (requires(const T& Value) { GetTypeHash(Value); })
		{
			return GetTypeHash(*static_cast<const T*>(Src));
		}
		else
		{
			return 0;
		}
	}
	bool HasGetTypeHash() const override
	{
		return requires(const T& Value)
		{
			GetTypeHash(Value);
		};
	}
	bool ImportTextItem(const TCHAR*& Buffer, void* Value) const override
	{
		if constexpr (CHasOwnTextImport<T>)
		{
			return static_cast<T*>(Value)->ImportTextItem(Buffer);
		}
		else
		{
			return false;
		}
	}
	bool ExportTextItem(FString& Out, const void* Value) const override
	{
		if constexpr (CHasOwnTextExport<T>)
		{
			static_cast<const T*>(Value)->ExportTextItem(Out);
			return true;
		}
		else
		{
			return false;
		}
	}
};
} // namespace UE::CoreUObject::Private

// Adds the members of a struct (or class) to its reflection data.
class COREUOBJECT_API FStructBuilderBase
{
public:
	explicit FStructBuilderBase(UStruct* InStruct) : Struct(InStruct) {}
	UStruct* GetStruct() const { return Struct; }

protected:
	// Refuses an unsupported or duplicate member with an error naming it.
	void AddMemberProperty(FProperty* Property);
	void AddBitfieldBool(const TCHAR* Name, int32 ByteOffset, uint8 Mask, EPropertyFlags Flags);
	void AddBitfieldBool(const TCHAR* Name, FBoolProperty::FBitGetter Getter, FBoolProperty::FBitSetter Setter,
						 EPropertyFlags Flags);
	// Learns the byte and mask of an accessor bit field from Sample (SampleSize bytes) at once.
	void AddProbedBitfieldBool(const TCHAR* Name, FBoolProperty::FBitGetter Getter, FBoolProperty::FBitSetter Setter,
							   EPropertyFlags Flags, void* Sample, int32 SampleSize);

	UStruct* Struct;
};

template <typename TStruct>
class TStructBuilder : public FStructBuilderBase
{
public:
	using FStructBuilderBase::FStructBuilderBase;

	// A data member; its type gives the property kind.
	template <typename TOwner, typename TValue>
	TStructBuilder& Property(const TCHAR* Name, TValue TOwner::*Member, EPropertyFlags Flags = CPF_None)
	{
		static_assert(std::is_base_of_v<TOwner, TStruct>, "the member must belong to the struct or a parent");
		TValue TStruct::*const AsStructMember = Member;
		AddMemberProperty(UE::CoreUObject::Private::MakeProperty<TValue>(
			FName(Name), Flags, UE::CoreUObject::Private::MemberOffset(AsStructMember)));
		return *this;
	}

	// Adds struct flags (every registered struct is already STRUCT_Native).
	TStructBuilder& StructFlags(EStructFlags Flags)
	{
		static_cast<UScriptStruct*>(Struct)->StructFlags |= Flags;
		return *this;
	}

	// A bit-field bool through accessors (BITFIELD_ACCESSORS(Struct, Member)). A struct has no
	// first object to learn the bit from, so a default-constructed sample is probed here.
	TStructBuilder& BitfieldBool(const TCHAR* Name, FBoolProperty::FBitGetter Getter, FBoolProperty::FBitSetter Setter,
								 EPropertyFlags Flags = CPF_None)
	{
		TStruct Sample{};
		AddProbedBitfieldBool(Name, Getter, Setter, Flags, &Sample, int32(sizeof(TStruct)));
		return *this;
	}
	// One bit of a bit field at an explicit byte offset and mask.
	TStructBuilder& BitfieldBool(const TCHAR* Name, int32 ByteOffset, uint8 Mask, EPropertyFlags Flags = CPF_None)
	{
		AddBitfieldBool(Name, ByteOffset, Mask, Flags);
		return *this;
	}
};

// Reads and writes one bit-field member (C++ has no member pointer to a bit field).
#define BITFIELD_ACCESSORS(TOwner, Member)                                                                             \
	[](const void* Object) -> bool { return static_cast<const TOwner*>(Object)->Member != 0; },                        \
		[](void* Object, bool bValue) { static_cast<TOwner*>(Object)->Member = bValue ? 1 : 0; }

class COREUOBJECT_API FClassBuilderBase : public FStructBuilderBase
{
public:
	explicit FClassBuilderBase(UClass* InClass) : FStructBuilderBase(InClass) {}
	UClass* GetClass() const { return static_cast<UClass*>(Struct); }

protected:
	void SetClassFlags(EClassFlags Flags);
	void SetConfigName(const TCHAR* Name);
	// Creates the function and its parameters from the erased description.
	UFunction* AddFunction(const TCHAR* Name, EFunctionFlags Flags, int32 ParmsSize, int32 ParmsAlignment,
						   FNativeFuncThunk Thunk, const void* Storage, int32 StorageSize);
	void AddParameter(UFunction* Function, FProperty* Parameter);
	void FinishFunction(UFunction* Function);
	void AddInterface(UClass* InterfaceClass, void* (*CastFunction)(UObject*));
	// Makes the class a script class and overrides the inherited event Name
	// with the member the thunk calls (see TClassBuilder::ScriptOverride).
	void AddScriptOverride(const TCHAR* Name, FNativeFuncThunk Thunk, const void* Storage, int32 StorageSize,
						   int32 ParmsSize);
	static FName ParamName(std::initializer_list<const TCHAR*> Names, int32 Index);
};

template <typename TClass>
class TClassBuilder : public FClassBuilderBase
{
public:
	using FClassBuilderBase::FClassBuilderBase;

	// Adds class flags (CLASS_Abstract, CLASS_Config, ...).
	TClassBuilder& ClassFlags(EClassFlags Flags)
	{
		SetClassFlags(Flags);
		return *this;
	}
	// The config file name: "Game", "Engine", "Input" or "GameUserSettings".
	TClassBuilder& ConfigName(const TCHAR* Name)
	{
		SetConfigName(Name);
		return *this;
	}

	template <typename TOwner, typename TValue>
	TClassBuilder& Property(const TCHAR* Name, TValue TOwner::*Member, EPropertyFlags Flags = CPF_None)
	{
		static_assert(std::is_base_of_v<TOwner, TClass>, "the member must belong to the class or a parent");
		TValue TClass::*const AsClassMember = Member;
		AddMemberProperty(UE::CoreUObject::Private::MakeProperty<TValue>(
			FName(Name), Flags, UE::CoreUObject::Private::MemberOffset(AsClassMember)));
		return *this;
	}

	// A bit-field bool through accessors (BITFIELD_ACCESSORS(Class, Member)).
	TClassBuilder& BitfieldBool(const TCHAR* Name, FBoolProperty::FBitGetter Getter, FBoolProperty::FBitSetter Setter,
								EPropertyFlags Flags = CPF_None)
	{
		AddBitfieldBool(Name, Getter, Setter, Flags);
		return *this;
	}
	// A bit-field bool at an explicit byte offset and mask.
	TClassBuilder& BitfieldBool(const TCHAR* Name, int32 ByteOffset, uint8 Mask, EPropertyFlags Flags = CPF_None)
	{
		AddBitfieldBool(Name, ByteOffset, Mask, Flags);
		return *this;
	}

	// A member function (FUNC_Native is added). ParamNames name the
	// parameters in order, as declared (misspellings included); missing ones
	// are "Param<N>". For a BlueprintNativeEvent register the _Implementation
	// under the event's name.
	template <typename TOwner, typename RetType, typename... ParamTypes>
	TClassBuilder& Function(const TCHAR* Name, RetType (TOwner::*Member)(ParamTypes...),
							EFunctionFlags Flags = FUNC_None, std::initializer_list<const TCHAR*> ParamNames = {})
	{
		using FunctionType = RetType (TClass::*)(ParamTypes...);
		const FunctionType AsClassMember = Member;
		AddTypedFunction<RetType, ParamTypes...>(
			Name, Flags | FUNC_Native,
			&UE::CoreUObject::Private::CallMemberThunk<TClass, FunctionType, RetType, ParamTypes...>, &AsClassMember,
			int32(sizeof(FunctionType)), ParamNames);
		return *this;
	}
	template <typename TOwner, typename RetType, typename... ParamTypes>
	TClassBuilder& Function(const TCHAR* Name, RetType (TOwner::*Member)(ParamTypes...) const,
							EFunctionFlags Flags = FUNC_None, std::initializer_list<const TCHAR*> ParamNames = {})
	{
		using FunctionType = RetType (TClass::*)(ParamTypes...) const;
		const FunctionType AsClassMember = Member;
		AddTypedFunction<RetType, ParamTypes...>(
			Name, Flags | FUNC_Native | FUNC_Const,
			&UE::CoreUObject::Private::CallMemberThunk<TClass, FunctionType, RetType, ParamTypes...>, &AsClassMember,
			int32(sizeof(FunctionType)), ParamNames);
		return *this;
	}
	// A static function (FUNC_Static | FUNC_Native are added).
	template <typename RetType, typename... ParamTypes>
	TClassBuilder& Function(const TCHAR* Name, RetType (*Static)(ParamTypes...), EFunctionFlags Flags = FUNC_None,
							std::initializer_list<const TCHAR*> ParamNames = {})
	{
		AddTypedFunction<RetType, ParamTypes...>(Name, Flags | FUNC_Native | FUNC_Static,
												 &UE::CoreUObject::Private::CallStaticThunk<RetType, ParamTypes...>,
												 &Static, int32(sizeof(Static)), ParamNames);
		return *this;
	}
	// A BlueprintImplementableEvent: no native body; the signature is given
	// as a function type (void(int32, float&)).
	template <typename Signature>
	TClassBuilder& Event(const TCHAR* Name, EFunctionFlags Flags = FUNC_BlueprintImplementableEvent,
						 std::initializer_list<const TCHAR*> ParamNames = {})
	{
		AddEventSignature(Name, Flags, ParamNames, static_cast<Signature*>(nullptr));
		return *this;
	}

	// Content written in C++: makes the class a script class (its name must
	// end in "_C") and overrides the script event Name that a parent declares
	// with Member, which takes the event's parameters and returns its result.
	// The override is found by name, exactly as a script class's is, so native
	// code raising the event reaches it and never calls Member itself. An
	// event no parent declares, or one with other parameters, is refused at
	// start-up with an error naming "Class::Name".
	template <typename TOwner, typename RetType, typename... ParamTypes>
	TClassBuilder& ScriptOverride(const TCHAR* Name, RetType (TOwner::*Member)(ParamTypes...))
	{
		using namespace UE::CoreUObject::Private;
		using FunctionType = RetType (TClass::*)(ParamTypes...);
		using Layout = std::conditional_t<
			std::is_void_v<RetType>, TParamLayout<TParamStorage<ParamTypes>...>,
			TParamLayout<TParamStorage<ParamTypes>...,
						 TParamStorage<std::conditional_t<std::is_void_v<RetType>, int32, RetType>>>>;
		const FunctionType AsClassMember = Member;
		AddScriptOverride(Name, &CallMemberThunk<TClass, FunctionType, RetType, ParamTypes...>, &AsClassMember,
						  int32(sizeof(FunctionType)), Layout::Size);
		return *this;
	}

	// Declares that the class implements IInterfaceType natively.
	template <typename IInterfaceType>
	TClassBuilder& Interface()
	{
		AddInterface(IInterfaceType::UClassType::StaticClass(),
					 [](UObject* Object) -> void*
					 { return static_cast<IInterfaceType*>(static_cast<TClass*>(Object)); });
		return *this;
	}

private:
	template <typename RetType, typename... ParamTypes>
	void AddEventSignature(const TCHAR* Name, EFunctionFlags Flags, std::initializer_list<const TCHAR*> ParamNames,
						   RetType (*)(ParamTypes...))
	{
		AddTypedFunction<RetType, ParamTypes...>(Name, Flags & ~FUNC_Native, nullptr, nullptr, 0, ParamNames);
	}

	template <typename RetType, typename... ParamTypes>
	void AddTypedFunction(const TCHAR* Name, EFunctionFlags Flags, FNativeFuncThunk Thunk, const void* Storage,
						  int32 StorageSize, [[maybe_unused]] std::initializer_list<const TCHAR*> ParamNames)
	{
		using namespace UE::CoreUObject::Private;
		using Layout = std::conditional_t<
			std::is_void_v<RetType>, TParamLayout<TParamStorage<ParamTypes>...>,
			TParamLayout<TParamStorage<ParamTypes>...,
						 TParamStorage<std::conditional_t<std::is_void_v<RetType>, int32, RetType>>>>;
		UFunction* const Function =
			AddFunction(Name, Flags, Layout::Size, Layout::Alignment, Thunk, Storage, StorageSize);
		if (Function == nullptr)
		{
			return;
		}
		[[maybe_unused]] int32 Index = 0;
		((AddParameter(Function,
					   MakeProperty<TParamStorage<ParamTypes>>(ParamName(ParamNames, Index), ParamFlagsOf<ParamTypes>(),
															   Layout::Offsets[std::size_t(Index)])),
		  ++Index),
		 ...);
		if constexpr (!std::is_void_v<RetType>)
		{
			AddParameter(Function, MakeProperty<TParamStorage<RetType>>(FName(TEXT("ReturnValue")),
																		CPF_Parm | CPF_OutParm | CPF_ReturnParm,
																		Layout::Offsets[sizeof...(ParamTypes)]));
		}
		FinishFunction(Function);
	}
};

class COREUOBJECT_API FEnumBuilder
{
public:
	explicit FEnumBuilder(UEnum* InEnum) : Enum(InEnum) {}

	// An entry by its short name ("OK"), in declaration order.
	template <typename TEnum>
	FEnumBuilder& Entry(const TCHAR* ShortName, TEnum Value, const TCHAR* DisplayName = nullptr)
	{
		AddEntry(ShortName, int64(Value), DisplayName);
		return *this;
	}

	UEnum* GetEnum() const { return Enum; }

private:
	void AddEntry(const TCHAR* ShortName, int64 Value, const TCHAR* DisplayName);
	UEnum* Enum;
};

namespace UE::CoreUObject::Private
{
template <typename T>
UClass* RegisterNativeClass(const TCHAR* CppName, const TCHAR* PackageName)
{
	FNativeClassParams Params;
	Params.CppName = CppName;
	Params.PackageName = PackageName;
	Params.Size = int32(sizeof(T));
	Params.Alignment = int32(alignof(T));
	if constexpr (std::is_same_v<T, UObject>)
	{
		Params.SuperStaticClass = nullptr;
	}
	else
	{
		static_assert(std::is_base_of_v<typename T::Super, T>, "DECLARE_UCLASS names the class's direct parent");
		Params.SuperStaticClass = &T::Super::StaticClass;
	}
	Params.bIsReflectionType = std::is_base_of_v<UField, T>;
	if constexpr (std::is_abstract_v<T> || std::is_base_of_v<UField, T>)
	{
		Params.Constructor = nullptr;
	}
	else
	{
		Params.Constructor = &ConstructInPlace<T>;
	}
	Params.Register = [](UClass* Class)
	{
		TClassBuilder<T> Builder(Class);
		T::StaticRegisterReflection(Builder);
	};
	Params.AddReferencedObjects = &T::AddReferencedObjects;
	// The member's class is UObject unless T or a parent declares its own.
	Params.bOverridesProcessEvent = !std::is_same_v<decltype(&T::ProcessEvent), void (UObject::*)(UFunction*, void*)>;
	Params.bOverridesBeginDestroy = !std::is_same_v<decltype(&T::BeginDestroy), void (UObject::*)()>;
	Params.bOverridesFinishDestroy = !std::is_same_v<decltype(&T::FinishDestroy), void (UObject::*)()>;
	Params.bIsMetaClass = std::is_same_v<T, UClass>;
	Params.PointerType = &typeid(T*);
	return CreateNativeClass(Params);
}

template <typename T>
UScriptStruct* RegisterNativeStruct(const TCHAR* CppName, const TCHAR* PackageName)
{
	static TCppStructOps<T> Ops;
	FNativeStructParams Params;
	Params.CppName = CppName;
	Params.PackageName = PackageName;
	Params.Size = int32(sizeof(T));
	Params.Alignment = int32(alignof(T));
	Params.Ops = &Ops;
	Params.SuperStaticStruct = nullptr;
	if constexpr (CDeclaredStruct<T>)
	{
		if constexpr (!std::is_void_v<typename T::WhSuperStruct>)
		{
			Params.SuperStaticStruct = &T::WhSuperStruct::StaticStruct;
		}
		Params.Register = [](UScriptStruct* Struct)
		{
			TStructBuilder<T> Builder(Struct);
			T::StaticRegisterReflection(Builder);
		};
	}
	else
	{
		Params.Register = [](UScriptStruct* Struct)
		{
			TStructBuilder<T> Builder(Struct);
			TBaseStructure<T>::Register(Builder);
		};
	}
	Params.Type = &typeid(T);
	return CreateNativeStruct(Params);
}

template <typename T>
UEnum* RegisterNativeEnum(const TCHAR* CppName, const TCHAR* PackageName, bool bNamespaced)
{
	const bool bEnumClass = !std::is_convertible_v<T, std::underlying_type_t<T>>;
	const UEnum::ECppForm Form = bNamespaced ? UEnum::ECppForm::Namespaced
											 : (bEnumClass ? UEnum::ECppForm::EnumClass : UEnum::ECppForm::Regular);
	return CreateNativeEnum(
		CppName, PackageName, int32(Form),
		[](UEnum* Enum)
		{
			FEnumBuilder Builder(Enum);
			TStaticEnum<T>::Register(Builder);
		},
		&typeid(T));
}
} // namespace UE::CoreUObject::Private

#ifdef WH_COREUOBJECT_ENTRY_REFLECTIONBUILDER
#include "CoreUObject.h"
#endif
