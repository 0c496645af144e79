// Reflection markers, type-declaration macros and the flag vocabularies of the
// object system.
//
// Models the engine's ObjectMacros.h without a code generator: the markers
// (UCLASS, UPROPERTY, ...) expand to nothing and only document the header.
// A class names itself and its parent once with DECLARE_UCLASS in its body and
// lists its reflected members in one registration function written with
// IMPLEMENT_UCLASS in its .cpp, one builder line per member, in declaration
// order:
//
//     IMPLEMENT_UCLASS(UKW_Settings, "/Script/KW_Utils")
//     {
//         Builder.ClassFlags(CLASS_Config | CLASS_DefaultConfig).ConfigName(TEXT("Game"));
//         Builder.Property(TEXT("RandomPools"), &UKW_Settings::RandomPools, CPF_Edit | CPF_Config);
//         Builder.Function(TEXT("ResetRandomPools"), &UKW_Settings::Reset, FUNC_BlueprintCallable);
//     }
//
// Structs use DECLARE_USTRUCT / IMPLEMENT_USTRUCT the same way, enums
// IMPLEMENT_UENUM with Builder.Entry lines. Types the object system cannot
// change (math types) are registered from outside with
// IMPLEMENT_EXTERNAL_USTRUCT. The registration functions are queued during
// static initialisation and run package by package by
// ProcessNewlyLoadedUObjects (or on first use of a type before that).
// Leaves out: metadata, replication, editor-only flags' behaviour.
#pragma once

// The first CoreUObject header a file includes brings in the others after
// itself (see CoreUObject.h), so any of them is enough for IMPLEMENT_UCLASS.
#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY_OBJECTMACROS
#endif

#include "CoreTypes.h"

#include <new>
#include <type_traits>

class UObject;
class UClass;
class UScriptStruct;
class UEnum;
class FObjectInitializer;
template <typename TClass>
class TClassBuilder;
template <typename TStruct>
class TStructBuilder;
class FEnumBuilder;

// Markers: documentation only.
#define UCLASS(...)
#define USTRUCT(...)
#define UENUM(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UINTERFACE(...)
#define UMETA(...)
#define UPARAM(...)
#define UDELEGATE(...)
#define GENERATED_BODY(...)
#define GENERATED_UCLASS_BODY(...)
#define GENERATED_USTRUCT_BODY(...)
#define GENERATED_IINTERFACE_BODY(...)
#define GENERATED_UINTERFACE_BODY(...)

// Bitwise operators for the plain flag enums below.
#define WH_DECLARE_FLAG_OPERATORS(Enum)                                                                                \
	inline constexpr Enum operator|(Enum A, Enum B)                                                                    \
	{                                                                                                                  \
		return Enum(std::underlying_type_t<Enum>(A) | std::underlying_type_t<Enum>(B));                                \
	}                                                                                                                  \
	inline constexpr Enum operator&(Enum A, Enum B)                                                                    \
	{                                                                                                                  \
		return Enum(std::underlying_type_t<Enum>(A) & std::underlying_type_t<Enum>(B));                                \
	}                                                                                                                  \
	inline constexpr Enum operator^(Enum A, Enum B)                                                                    \
	{                                                                                                                  \
		return Enum(std::underlying_type_t<Enum>(A) ^ std::underlying_type_t<Enum>(B));                                \
	}                                                                                                                  \
	inline constexpr Enum operator~(Enum A)                                                                            \
	{                                                                                                                  \
		return Enum(~std::underlying_type_t<Enum>(A));                                                                 \
	}                                                                                                                  \
	inline constexpr Enum& operator|=(Enum& A, Enum B)                                                                 \
	{                                                                                                                  \
		return A = A | B;                                                                                              \
	}                                                                                                                  \
	inline constexpr Enum& operator&=(Enum& A, Enum B)                                                                 \
	{                                                                                                                  \
		return A = A & B;                                                                                              \
	}

// Struct flags. Every struct registered from C++ is native; RequiredAPI marks
// one its module exports.
enum EStructFlags : uint32
{
	STRUCT_NoFlags = 0x00000000u,
	STRUCT_Native = 0x00000001u,
	STRUCT_RequiredAPI = 0x00000200u,
};
WH_DECLARE_FLAG_OPERATORS(EStructFlags)

// Class flags.
enum EClassFlags : uint32
{
	CLASS_None = 0x00000000u,
	CLASS_Abstract = 0x00000001u,
	CLASS_DefaultConfig = 0x00000002u,
	CLASS_Config = 0x00000004u,
	CLASS_Transient = 0x00000008u,
	CLASS_Native = 0x00000080u,
	CLASS_NotPlaceable = 0x00000200u,
	CLASS_PerObjectConfig = 0x00000400u,
	CLASS_EditInlineNew = 0x00001000u,
	CLASS_CollapseCategories = 0x00002000u,
	CLASS_Interface = 0x00004000u,
	CLASS_Const = 0x00010000u,
	CLASS_CompiledFromBlueprint = 0x00040000u,
	CLASS_MinimalAPI = 0x00080000u,
	CLASS_RequiredAPI = 0x00100000u,
	CLASS_GlobalUserConfig = 0x00400000u,
	CLASS_HasInstancedReference = 0x00800000u,
	CLASS_Intrinsic = 0x10000000u,
	CLASS_Deprecated = 0x02000000u,
	CLASS_Hidden = 0x01000000u,
};
WH_DECLARE_FLAG_OPERATORS(EClassFlags)

// Property flags.
enum EPropertyFlags : uint64
{
	CPF_None = 0,
	CPF_Edit = 0x0000000000000001ull,
	CPF_ConstParm = 0x0000000000000002ull,
	CPF_BlueprintVisible = 0x0000000000000004ull,
	CPF_ExportObject = 0x0000000000000008ull,
	CPF_BlueprintReadOnly = 0x0000000000000010ull,
	CPF_Net = 0x0000000000000020ull,
	CPF_EditFixedSize = 0x0000000000000040ull,
	CPF_Parm = 0x0000000000000080ull,
	CPF_OutParm = 0x0000000000000100ull,
	CPF_ZeroConstructor = 0x0000000000000200ull,
	CPF_ReturnParm = 0x0000000000000400ull,
	CPF_DisableEditOnTemplate = 0x0000000000000800ull,
	CPF_Transient = 0x0000000000002000ull,
	CPF_Config = 0x0000000000004000ull,
	CPF_DisableEditOnInstance = 0x0000000000010000ull,
	CPF_EditConst = 0x0000000000020000ull,
	CPF_GlobalConfig = 0x0000000000040000ull,
	CPF_InstancedReference = 0x0000000000080000ull,
	CPF_DuplicateTransient = 0x0000000000200000ull,
	CPF_SaveGame = 0x0000000001000000ull,
	CPF_NoClear = 0x0000000002000000ull,
	CPF_BlueprintCallable = 0x0000000004000000ull,
	CPF_ReferenceParm = 0x0000000008000000ull,
	CPF_BlueprintAssignable = 0x0000000010000000ull,
	CPF_Deprecated = 0x0000000020000000ull,
	CPF_RepNotify = 0x0000000100000000ull,
	CPF_Interp = 0x0000000200000000ull,
	CPF_NonTransactional = 0x0000000400000000ull,
	CPF_EditorOnly = 0x0000000800000000ull,
	CPF_AssetRegistrySearchable = 0x0000010000000000ull,
	CPF_SimpleDisplay = 0x0000020000000000ull,
	CPF_AdvancedDisplay = 0x0000040000000000ull,
	CPF_Protected = 0x0000080000000000ull,
	CPF_BlueprintAuthorityOnly = 0x0000100000000000ull,
	CPF_ExposeOnSpawn = 0x0001000000000000ull,
	CPF_PersistentInstance = 0x0002000000000000ull,
	CPF_UObjectWrapper = 0x0004000000000000ull,
	CPF_NativeAccessSpecifierPublic = 0x0010000000000000ull,
	CPF_NativeAccessSpecifierProtected = 0x0020000000000000ull,
	CPF_NativeAccessSpecifierPrivate = 0x0040000000000000ull,
};
WH_DECLARE_FLAG_OPERATORS(EPropertyFlags)

// Function flags. Script events: a BlueprintNativeEvent has a native
// implementation (FUNC_Native), a BlueprintImplementableEvent has none.
enum EFunctionFlags : uint32
{
	FUNC_None = 0x00000000u,
	FUNC_Final = 0x00000001u,
	FUNC_BlueprintAuthorityOnly = 0x00000004u,
	FUNC_BlueprintCosmetic = 0x00000008u,
	FUNC_Net = 0x00000040u,
	FUNC_Exec = 0x00000200u,
	FUNC_Native = 0x00000400u,
	FUNC_Event = 0x00000800u,
	FUNC_Latent = 0x00001000u,
	FUNC_Static = 0x00002000u,
	FUNC_MulticastDelegate = 0x00010000u,
	FUNC_Public = 0x00020000u,
	FUNC_Private = 0x00040000u,
	FUNC_Protected = 0x00080000u,
	FUNC_Delegate = 0x00100000u,
	FUNC_HasOutParms = 0x00400000u,
	FUNC_HasDefaults = 0x00800000u,
	FUNC_BlueprintCallable = 0x04000000u,
	FUNC_BlueprintEvent = 0x08000000u,
	FUNC_BlueprintPure = 0x10000000u,
	FUNC_Const = 0x40000000u,

	FUNC_BlueprintNativeEvent = FUNC_Event | FUNC_BlueprintEvent | FUNC_Native,
	FUNC_BlueprintImplementableEvent = FUNC_Event | FUNC_BlueprintEvent,
};
WH_DECLARE_FLAG_OPERATORS(EFunctionFlags)

// Object flags.
enum EObjectFlags : uint32
{
	RF_NoFlags = 0x00000000u,
	RF_Public = 0x00000001u,
	RF_Standalone = 0x00000002u,
	RF_MarkAsNative = 0x00000004u,
	RF_Transactional = 0x00000008u,
	RF_ClassDefaultObject = 0x00000010u,
	RF_ArchetypeObject = 0x00000020u,
	RF_Transient = 0x00000040u,
	RF_MarkAsRootSet = 0x00000080u,
	RF_TagGarbageTemp = 0x00000100u,
	RF_NeedInitialization = 0x00000200u,
	RF_NeedLoad = 0x00000400u,
	RF_NeedPostLoad = 0x00001000u,
	RF_BeginDestroyed = 0x00008000u,
	RF_FinishDestroyed = 0x00010000u,
	RF_DefaultSubObject = 0x00040000u,
	RF_WasLoaded = 0x00080000u,
	RF_TextExportTransient = 0x00100000u,
	RF_LoadCompleted = 0x00200000u,
	RF_DuplicateTransient = 0x00800000u,
	RF_Dynamic = 0x04000000u,
	RF_AllFlags = 0x1fffffffu,
};
WH_DECLARE_FLAG_OPERATORS(EObjectFlags)

// Flags the object system keeps for itself (root set, pending kill, ...).
enum class EInternalObjectFlags : uint32
{
	None = 0,
	Native = 1u << 25,
	// The default object of a native class: kept by every collection.
	NativeDefaultObject = 1u << 26,
	PendingKill = 1u << 29,
	Unreachable = 1u << 28,
	RootSet = 1u << 30,
};
WH_DECLARE_FLAG_OPERATORS(EInternalObjectFlags)

namespace UE::CoreUObject::Private
{
template <typename T>
UClass* RegisterNativeClass(const TCHAR* CppName, const TCHAR* PackageName);
template <typename T>
UScriptStruct* RegisterNativeStruct(const TCHAR* CppName, const TCHAR* PackageName);
template <typename T>
UEnum* RegisterNativeEnum(const TCHAR* CppName, const TCHAR* PackageName, bool bNamespaced);

// Queues a type for registration at static-initialisation time.
struct FDeferredRegistration
{
	explicit FDeferredRegistration(UClass* (*StaticClassFunction)());
	explicit FDeferredRegistration(UScriptStruct* (*StaticStructFunction)());
	explicit FDeferredRegistration(UEnum* (*StaticEnumFunction)());
};

// The construction thunk of a class: runs the class's C++ constructor in the
// memory the object system allocated (the initializer knows where).
template <typename TClass>
void ConstructInPlace(const FObjectInitializer& Initializer, void* Memory);

template <typename... T>
struct TStructSuper
{
	using Type = void;
};
template <typename T>
struct TStructSuper<T>
{
	using Type = T;
};
} // namespace UE::CoreUObject::Private

// Inside a class body: names the class and its parent. Gives Super, ThisClass,
// StaticClass() and the registration function (written with IMPLEMENT_UCLASS).
// Leaves the access at public.
#define DECLARE_UCLASS(TClass, TSuperClass)                                                                            \
public:                                                                                                                \
	using Super = TSuperClass;                                                                                         \
	using ThisClass = TClass;                                                                                          \
	static UClass* StaticClass();                                                                                      \
	static void StaticRegisterReflection(::TClassBuilder<TClass>& Builder);                                            \
	template <typename>                                                                                                \
	friend void ::UE::CoreUObject::Private::ConstructInPlace(const FObjectInitializer&, void*);                        \
                                                                                                                       \
public:

// In the class's .cpp: defines StaticClass(), queues the class for the script
// package and opens the registration function's body:
//     IMPLEMENT_UCLASS(UMyClass, "/Script/MyModule") { Builder.Property(...); }
#define IMPLEMENT_UCLASS(TClass, PackageName)                                                                          \
	UClass* TClass::StaticClass()                                                                                      \
	{                                                                                                                  \
		static UClass* const Class =                                                                                   \
			::UE::CoreUObject::Private::RegisterNativeClass<TClass>(TEXT(#TClass), TEXT(PackageName));                 \
		return Class;                                                                                                  \
	}                                                                                                                  \
	static const ::UE::CoreUObject::Private::FDeferredRegistration WhDeferredRegistration_##TClass(                    \
		&TClass::StaticClass);                                                                                         \
	void TClass::StaticRegisterReflection([[maybe_unused]] ::TClassBuilder<TClass>& Builder)

// Inside a struct body: gives StaticStruct() and the registration function.
// An optional second argument names a reflected parent struct.
#define DECLARE_USTRUCT(TStruct, ...)                                                                                  \
public:                                                                                                                \
	using WhSuperStruct = typename ::UE::CoreUObject::Private::TStructSuper<__VA_ARGS__>::Type;                        \
	static UScriptStruct* StaticStruct();                                                                              \
	static void StaticRegisterReflection(::TStructBuilder<TStruct>& Builder);                                          \
                                                                                                                       \
public:

#define IMPLEMENT_USTRUCT(TStruct, PackageName)                                                                        \
	UScriptStruct* TStruct::StaticStruct()                                                                             \
	{                                                                                                                  \
		static UScriptStruct* const Struct =                                                                           \
			::UE::CoreUObject::Private::RegisterNativeStruct<TStruct>(TEXT(#TStruct), TEXT(PackageName));              \
		return Struct;                                                                                                 \
	}                                                                                                                  \
	static const ::UE::CoreUObject::Private::FDeferredRegistration WhDeferredRegistration_##TStruct(                   \
		&TStruct::StaticStruct);                                                                                       \
	void TStruct::StaticRegisterReflection([[maybe_unused]] ::TStructBuilder<TStruct>& Builder)

// For a struct whose declaration cannot carry DECLARE_USTRUCT (the math
// types): registers it by its C++ type; TBaseStructure<T>::Get() finds it.
#define IMPLEMENT_EXTERNAL_USTRUCT(TStruct, PackageName)                                                               \
	template <>                                                                                                        \
	UScriptStruct* TBaseStructure<TStruct>::Get()                                                                      \
	{                                                                                                                  \
		static UScriptStruct* const Struct =                                                                           \
			::UE::CoreUObject::Private::RegisterNativeStruct<TStruct>(TEXT(#TStruct), TEXT(PackageName));              \
		return Struct;                                                                                                 \
	}                                                                                                                  \
	static const ::UE::CoreUObject::Private::FDeferredRegistration WhDeferredRegistration_##TStruct(                   \
		&TBaseStructure<TStruct>::Get);                                                                                \
	template <>                                                                                                        \
	void TBaseStructure<TStruct>::Register([[maybe_unused]] ::TStructBuilder<TStruct>& Builder)

// The reflected struct of a type registered with IMPLEMENT_EXTERNAL_USTRUCT.
// Using Get() for a type that was never registered is a link error.
template <typename T>
struct TBaseStructure
{
	static UScriptStruct* Get();
	static void Register(TStructBuilder<T>& Builder);
};

// Shared by IMPLEMENT_UENUM and IMPLEMENT_UENUM_NAMESPACED: TEnum is the C++
// type, EnumName the name it is registered under (an identifier).
#define WH_IMPLEMENT_UENUM(TEnum, EnumName, PackageName, bNamespaced)                                                  \
	template <>                                                                                                        \
	UEnum* TStaticEnum<TEnum>::Get()                                                                                   \
	{                                                                                                                  \
		static UEnum* const Enum =                                                                                     \
			::UE::CoreUObject::Private::RegisterNativeEnum<TEnum>(TEXT(#EnumName), TEXT(PackageName), bNamespaced);    \
		return Enum;                                                                                                   \
	}                                                                                                                  \
	static const ::UE::CoreUObject::Private::FDeferredRegistration WhDeferredRegistration_##EnumName(                  \
		&TStaticEnum<TEnum>::Get);                                                                                     \
	template <>                                                                                                        \
	void TStaticEnum<TEnum>::Register([[maybe_unused]] FEnumBuilder& Builder)

// In the enum's .cpp: registers the enum with its entries.
//     IMPLEMENT_UENUM(EFoo, "/Script/MyModule") { Builder.Entry(TEXT("A"), EFoo::A); }
#define IMPLEMENT_UENUM(TEnum, PackageName) WH_IMPLEMENT_UENUM(TEnum, TEnum, PackageName, false)

// For an enum declared inside a namespace (the engine's "namespaced" form:
// namespace EFoo { enum Type { ... }; }), name it by its namespace:
//     IMPLEMENT_UENUM_NAMESPACED(EFoo, "/Script/MyModule") { ... }
#define IMPLEMENT_UENUM_NAMESPACED(TNamespace, PackageName)                                                            \
	WH_IMPLEMENT_UENUM(TNamespace::Type, TNamespace, PackageName, true)

// The reflected enum of an enum type registered with IMPLEMENT_UENUM.
template <typename TEnum>
struct TStaticEnum
{
	static UEnum* Get();
	static void Register(FEnumBuilder& Builder);
};

template <typename TEnum>
UEnum* StaticEnum()
{
	return TStaticEnum<TEnum>::Get();
}

// Marks the outer parameter of the finders as "search every package".
#define ANY_PACKAGE (reinterpret_cast<UObject*>(-1))

#ifdef WH_COREUOBJECT_ENTRY_OBJECTMACROS
#include "CoreUObject.h"
#endif
