/*
 * Stores and finds script overrides of reflected events, held per class in ScriptData and per
 * object in a set allocated on demand. A script class is declared first and given handlers
 * afterwards; a lookup tries the object's own set and then walks up its class chain. The parameter
 * size stored with a handler is compared during the search, not when the handler is added. The
 * remaining functions answer interface queries or serve tests, by collecting registration errors
 * and by sending default values through text and back.
 */
#include "UObject/CoreUObjectTestHooks.h"

#include "ObjectSystem.h"
#include "UObject/Interface.h"
#include "UObject/Package.h"

using namespace UE::CoreUObject::Private;

IMPLEMENT_UCLASS(UInterface, "/Script/CoreUObject")
{
	// Abstract makes StaticConstructObject_Internal refuse instances; the class default object is
	// exempt from that check.
	Builder.ClassFlags(CLASS_Interface | CLASS_Abstract);
}

namespace UE::CoreUObject::Private
{
// The instance's handler wins over a class's, and a derived class's handler over its parent's,
// because the walk starts at the object's own class and stops at the first hit.
const FScriptEventOverrides::FEntry* SearchScriptEventOverride(const UObject* Object, FName EventName, int32 ParmsSize)
{
	const FScriptEventOverrides* const Instance = GetInstanceOverrides(const_cast<UObject*>(Object));
	const FScriptEventOverrides::FEntry* Found = Instance != nullptr ? Instance->Handlers.Find(EventName) : nullptr;
	for (const UClass* Class = Object->GetClass(); Found == nullptr && Class != nullptr; Class = Class->GetSuperClass())
	{
		if (Class->ScriptData != nullptr)
		{
			Found = Class->ScriptData->Overrides.Handlers.Find(EventName);
		}
	}
	// The nearest handler decides. If its size differs the result is null, and a handler of the
	// right size further up the chain is not tried.
	if (Found != nullptr && Found->ParmsSize != ParmsSize)
	{
		UE_LOG(LogUObject, Error, TEXT("%s: the script override of %s expects other parameters; it is ignored."),
			   *Object->GetFullName(), *EventName.ToString());
		return nullptr;
	}
	return Found;
}

// Called while a class default object is being constructed, after its parent's values were copied
// in, so whatever Defaults writes replaces the inherited values.
void ApplyScriptClassDefaults(UClass* Class, UObject* DefaultObject)
{
	if (Class->ScriptData != nullptr && Class->ScriptData->Defaults)
	{
		Class->ScriptData->Defaults(DefaultObject);
	}
}

void* GetNativeInterfaceAddress(UObject* Object, const UClass* InterfaceClass)
{
	if (Object == nullptr || InterfaceClass == nullptr || Object->GetClass() == nullptr)
	{
		return nullptr;
	}
	return Object->GetClass()->GetInterfaceAddress(Object, InterfaceClass);
}
} // namespace UE::CoreUObject::Private

// Looks in the same places as SearchScriptEventOverride but goes by name alone. Sizes are not
// compared, so true does not promise that the search returns a handler.
bool HasScriptEventOverride(const UObject* Object, FName EventName)
{
	if (Object == nullptr)
	{
		return false;
	}
	if (const FScriptEventOverrides* const Instance = GetInstanceOverrides(const_cast<UObject*>(Object)))
	{
		if (Instance->Handlers.Contains(EventName))
		{
			return true;
		}
	}
	for (const UClass* Class = Object->GetClass(); Class != nullptr; Class = Class->GetSuperClass())
	{
		if (Class->ScriptData != nullptr && Class->ScriptData->Overrides.Handlers.Contains(EventName))
		{
			return true;
		}
	}
	return false;
}

bool ObjectImplementsInterface(const UObject* Object, const UClass* InterfaceClass)
{
	return Object != nullptr && InterfaceClass != nullptr && Object->GetClass()->ImplementsInterface(InterfaceClass);
}

UClass* DeclareScriptClass(const TCHAR* Name, UClass* Parent, TFunction<void(UObject*)> Defaults,
						   const TCHAR* PackageName)
{
	const FString ClassName(Name);
	// "Door_C" passes, while "_C" alone is two characters long and is refused because no name
	// stands before the suffix.
	if (Parent == nullptr || !ClassName.EndsWith(TEXT("_C"), ESearchCase::CaseSensitive) || ClassName.Len() < 3)
	{
		UE_LOG(LogUObject, Error, TEXT("Script class %s needs a parent and a name ending in _C."), Name);
		return nullptr;
	}
	Parent->ConditionalRegister();
	UPackage* const Package = CreatePackage(PackageName);
	// CreatePackage gives null when the name already belongs to an object that is not a package.
	if (Package == nullptr || StaticFindObjectFast(nullptr, Package, FName(Name)) != nullptr)
	{
		UE_LOG(LogUObject, Error, TEXT("Script class %s: the name is already taken in %s."), Name, PackageName);
		return nullptr;
	}
	UClass* const Class = FTypeRegistry::Get().CreateScriptClass(ClassName, Parent, Package);
	// SetScriptEventOverride accepts a class only if it has this data, so it must be attached
	// before handlers are added.
	Class->ScriptData = new FScriptClassData();
	Class->ScriptData->Defaults = MoveTemp(Defaults);
	return Class;
}

void SetScriptEventOverride(UClass* ScriptClass, FName EventName, FScriptEventHandler Handler, int32 ParmsSize)
{
	if (ScriptClass == nullptr || ScriptClass->ScriptData == nullptr)
	{
		UE_LOG(LogUObject, Error, TEXT("Only script classes take event overrides (%s)."), *EventName.ToString());
		return;
	}
	ScriptClass->ScriptData->Overrides.Handlers.Add(EventName,
													FScriptEventOverrides::FEntry{MoveTemp(Handler), ParmsSize});
}

void SetInstanceEventOverride(UObject* Object, FName EventName, FScriptEventHandler Handler, int32 ParmsSize)
{
	if (Object == nullptr)
	{
		return;
	}
	// This refers to the object's stored pointer, so the assignment below attaches the new set to
	// the object. Once it is non-null, a bound FScriptDelegate goes through ProcessEvent instead
	// of the native thunk, even for events that have no handler here.
	FScriptEventOverrides*& Overrides = GetInstanceOverrides(Object);
	if (Overrides == nullptr)
	{
		Overrides = new FScriptEventOverrides();
	}
	Overrides->Handlers.Add(EventName, FScriptEventOverrides::FEntry{MoveTemp(Handler), ParmsSize});
}

void ClearInstanceEventOverrides(UObject* Object)
{
	if (Object != nullptr)
	{
		FScriptEventOverrides*& Overrides = GetInstanceOverrides(Object);
		delete Overrides;
		// The lookups and FScriptDelegate::Run test this pointer, so leaving it set would have
		// them read freed memory. Null also lets delegates call the native thunk directly again.
		Overrides = nullptr;
	}
}

const TArray<FString>& GetReflectionRegistrationErrors()
{
	return FTypeRegistry::Get().Errors;
}

// Errors are only appended, so the ones past the old count came from this call: with 3 before and
// 5 after, entries 3 and 4 are returned. They may include errors of other types registered along
// the way.
TArray<FString> RegisterTypeForTest(UStruct* Type)
{
	const int32 Before = FTypeRegistry::Get().Errors.Num();
	Type->ConditionalRegister();
	TArray<FString> Result;
	const TArray<FString>& Errors = FTypeRegistry::Get().Errors;
	for (int32 Index = Before; Index < Errors.Num(); ++Index)
	{
		Result.Add(Errors[Index]);
	}
	return Result;
}

TArray<FString> CheckReflectionRoundTrip()
{
	TArray<FString> Failures;
	TArray<UClass*> Classes;
	GetAllClasses(Classes);
	for (UClass* Class : Classes)
	{
		if (Class->ClassConstructor == nullptr)
		{
			continue;
		}
		UObject* const Default = Class->GetDefaultObject();
		// The second call must return the same pointer, which shows that the default object is
		// kept and not made anew on each request.
		if (Default == nullptr || Default != Class->GetDefaultObject())
		{
			Failures.Add(Class->GetCppName() + TEXT(": no stable default object."));
			continue;
		}
		// Abstract classes get only the default object check, since NewObject would refuse them.
		if (Class->HasAnyClassFlags(CLASS_Abstract))
		{
			continue;
		}
		UObject* const Object = NewObject<UObject>(GetTransientPackage(), Class);
		if (Object == nullptr)
		{
			Failures.Add(Class->GetCppName() + TEXT(": cannot be created."));
			continue;
		}
		for (const FProperty* Property : Class->GetAllProperties())
		{
			if (Property->IsA<FDelegateProperty>() || Property->IsA<FMulticastDelegateProperty>())
			{
				continue;
			}
			for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
			{
				FString Exported;
				const void* const Source = Property->ContainerPtrToValuePtr(Default, Index);
				void* const Target = Property->ContainerPtrToValuePtr(Object, Index);
				Property->ExportTextItem(Exported, Source, nullptr, nullptr, PPF_Delimited);
				// The new object starts with the default's values, so a correct import leaves it
				// identical to the source. A null result means that the text could not be parsed.
				if (Property->ImportText(*Exported, Target, PPF_Delimited, Object) == nullptr)
				{
					Failures.Add(Property->GetQualifiedName() + TEXT(": cannot import its own text ") + Exported);
				}
				else if (!Property->Identical(Target, Source))
				{
					Failures.Add(Property->GetQualifiedName() + TEXT(": differs after a round trip of ") + Exported);
				}
			}
		}
		Object->MarkPendingKill();
	}
	return Failures;
}
