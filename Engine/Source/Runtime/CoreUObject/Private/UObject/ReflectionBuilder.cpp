/*
 * Fills in type objects at registration: properties on structs, functions, interfaces and event
 * overrides on classes, entries on enums, and standalone functions that describe delegate
 * signatures. A function is built in three steps: it is created, its parameters are added one by
 * one, and a finishing call links them and derives the data that depends on their offsets and
 * flags. Bad registrations are mostly reported to the type registry instead of stopping the
 * program, so one run can collect several errors.
 */
#include "UObject/ReflectionBuilder.h"

#include "ObjectSystem.h"

using namespace UE::CoreUObject::Private;

void FStructBuilderBase::AddMemberProperty(FProperty* Property)
{
	// The struct takes the property only through AddProperty, so a rejected one must be deleted
	// here or it would leak.
	if (Property->IsA<FOpaqueProperty>())
	{
		FTypeRegistry::Get().ReportError(Struct->GetCppName() + TEXT("::") + Property->GetName() +
										 TEXT(": the member's type cannot be reflected."));
		delete Property;
		return;
	}
	Struct->AddProperty(Property);
}

void FStructBuilderBase::AddBitfieldBool(const TCHAR* Name, int32 ByteOffset, uint8 Mask, EPropertyFlags Flags)
{
	// Clearing the lowest set bit leaves zero only for a single-bit mask: 0x04 & 0x03 is 0 and
	// passes, while 0x06 & 0x05 is 0x04 and is refused. The offset test relies on the struct's
	// size being set already.
	if (Mask == 0 || (Mask & (Mask - 1)) != 0 || ByteOffset < 0 || ByteOffset >= Struct->GetPropertiesSize())
	{
		FTypeRegistry::Get().ReportError(Struct->GetCppName() + TEXT("::") + Name +
										 TEXT(": a bit field needs one mask bit inside the type."));
		return;
	}
	Struct->AddProperty(new FBoolProperty(FName(Name), Flags, ByteOffset, Mask));
}

void FStructBuilderBase::AddBitfieldBool(const TCHAR* Name, FBoolProperty::FBitGetter Getter,
										 FBoolProperty::FBitSetter Setter, EPropertyFlags Flags)
{
	// No position is supplied for this bit, so offset 0 and mask 1 are passed and the accessors
	// are attached before the struct receives the property.
	FBoolProperty* const Property = new FBoolProperty(FName(Name), Flags, 0, uint8(1));
	Property->SetBitAccessors(Getter, Setter);
	Struct->AddProperty(Property);
}

void FStructBuilderBase::AddProbedBitfieldBool(const TCHAR* Name, FBoolProperty::FBitGetter Getter,
											   FBoolProperty::FBitSetter Setter, EPropertyFlags Flags, void* Sample,
											   int32 SampleSize)
{
	FBoolProperty* const Property = new FBoolProperty(FName(Name), Flags, 0, uint8(1));
	Property->SetBitAccessors(Getter, Setter);
	FString Error;
	// Detection works on the caller's sample memory and needs the accessors in place first. On
	// failure the property has not reached the struct, so it is deleted here.
	if (!Property->DetectBit(Sample, SampleSize, Error))
	{
		FTypeRegistry::Get().ReportError(Struct->GetCppName() + TEXT("::") + Name + TEXT(": ") + Error);
		delete Property;
		return;
	}
	Struct->AddProperty(Property);
}

void FClassBuilderBase::SetClassFlags(EClassFlags Flags)
{
	// Flags accumulate over calls; none can be cleared this way.
	GetClass()->ClassFlags |= Flags;
}

void FClassBuilderBase::SetConfigName(const TCHAR* Name)
{
	GetClass()->ClassConfigName = FName(Name);
}

// Returns null for a duplicate name. Callers must then skip AddParameter and FinishFunction, which
// both dereference the function.
UFunction* FClassBuilderBase::AddFunction(const TCHAR* Name, EFunctionFlags Flags, int32 ParmsSize,
										  int32 ParmsAlignment, FNativeFuncThunk Thunk, const void* Storage,
										  int32 StorageSize)
{
	UClass* const Class = GetClass();
	const FName FunctionName(Name);
	// Only this class is searched, so a function may reuse the name of one in a parent.
	if (Class->FindFunctionByName(FunctionName, EIncludeSuperFlag::ExcludeSuper) != nullptr)
	{
		FTypeRegistry::Get().ReportError(Class->GetCppName() + TEXT("::") + Name +
										 TEXT(": a function of this name is already registered."));
		return nullptr;
	}
	// Guards the copy below, which writes into a fixed-size buffer inside the function.
	checkf(StorageSize <= int32(sizeof(UFunction::NativeStorage)), "Member-function pointer too large.");
	UFunction* const Function = new UFunction(FunctionName, Class, Flags, ParmsSize, ParmsAlignment);
	Function->NativeThunk = Thunk;
	if (Storage != nullptr && StorageSize > 0)
	{
		std::memcpy(Function->NativeStorage, Storage, size_t(StorageSize));
	}
	SetObjectIdentity(Function, nullptr, FunctionName, Class, RF_Public);
	FTypeRegistry::Get().FinishTypeObject(Function);
	return Function;
}

void FClassBuilderBase::AddParameter(UFunction* Function, FProperty* Parameter)
{
	// Reported with the registration errors, which every module's reflection check fails on.
	if (Parameter->IsA<FOpaqueProperty>())
	{
		FTypeRegistry::Get().ReportError(Function->GetCppName() + TEXT(": the parameter ") + Parameter->GetName() +
										 TEXT(" has a type reflection cannot describe."));
	}
	Function->AddProperty(Parameter);
}

// Call once, after the last AddParameter: the count, return offset and out flag come from the
// parameters present now, and only here does the class receive the function.
void FClassBuilderBase::FinishFunction(UFunction* Function)
{
	int32 NumParms = 0;
	for (FProperty* Parameter : Function->GetOwnProperties())
	{
		++NumParms;
		FString Error;
		// Linking comes before the offset is read below. A failure is reported, but the loop goes
		// on so that later parameters are checked too.
		if (!Parameter->Link(Error))
		{
			FTypeRegistry::Get().ReportError(Function->GetCppName() + TEXT(": the parameter ") + Parameter->GetName() +
											 TEXT(" has a type reflection cannot describe: ") + Error);
		}
		// The return value is tested first, so one that also carries the out flag does not by
		// itself mark the function as having out parameters.
		if (Parameter->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			Function->ReturnValueOffset = uint16(Parameter->GetOffset_ForInternal());
		}
		else if (Parameter->HasAnyPropertyFlags(CPF_OutParm))
		{
			Function->FunctionFlags |= FUNC_HasOutParms;
		}
	}
	Function->NumParms = uint8(NumParms);
	GetClass()->AddFunction(Function);
}

void FClassBuilderBase::AddInterface(UClass* InterfaceClass, void* (*CastFunction)(UObject*))
{
	GetClass()->AddInterface(FImplementedInterface{InterfaceClass, CastFunction});
}

// Stores a handler under the event's name in the class's script data, without creating a
// UFunction. Each check that fails reports an error and leaves the class unchanged.
void FClassBuilderBase::AddScriptOverride(const TCHAR* Name, FNativeFuncThunk Thunk, const void* Storage,
										  int32 StorageSize, int32 ParmsSize)
{
	UClass* const Class = GetClass();
	const FString Where = Class->GetCppName() + TEXT("::") + Name;
	if (!Class->GetName().EndsWith(TEXT("_C"), ESearchCase::CaseSensitive))
	{
		FTypeRegistry::Get().ReportError(Where + TEXT(": only a script class (a name ending in _C) overrides events."));
		return;
	}
	// The event of a parent, or of an interface the class (or a parent) implements.
	const UClass* const Super = Class->GetSuperClass();
	// The search starts at the parent, so a function declared on this class itself cannot serve as
	// the event being overridden.
	const UFunction* Event =
		Super != nullptr ? Super->FindFunctionByName(FName(Name), EIncludeSuperFlag::IncludeSuper) : nullptr;
	// Runs only if no parent class had the function. It walks from this class upwards, and the
	// first interface match ends the search.
	for (const UClass* Owner = Class; Event == nullptr && Owner != nullptr; Owner = Owner->GetSuperClass())
	{
		for (const FImplementedInterface& Implemented : Owner->GetInterfaces())
		{
			if (Event == nullptr && Implemented.Class != nullptr)
			{
				Event = Implemented.Class->FindFunctionByName(FName(Name), EIncludeSuperFlag::IncludeSuper);
			}
		}
	}
	if (Event == nullptr || !Event->HasAnyFunctionFlags(FUNC_BlueprintEvent))
	{
		FTypeRegistry::Get().ReportError(Where + TEXT(": no parent declares a script event of this name."));
		return;
	}
	if (Event->ParmsSize != ParmsSize)
	{
		FTypeRegistry::Get().ReportError(Where + TEXT(": the override's parameters differ from the event's."));
		return;
	}
	checkf(StorageSize <= int32(sizeof(UFunction::NativeStorage)), "Member-function pointer too large.");
	// The handler runs long after this call, so the member pointer's bytes are copied into an
	// array that the lambda then owns.
	TArray<uint8> Member;
	Member.Append(static_cast<const uint8*>(Storage), StorageSize);
	// Created by the first override and shared by those that follow.
	if (Class->ScriptData == nullptr)
	{
		Class->ScriptData = new FScriptClassData();
	}
	Class->ClassFlags |= CLASS_CompiledFromBlueprint;
	Class->ScriptData->Overrides.Handlers.Add(
		FName(Name), FScriptEventOverrides::FEntry{[Thunk, Member = MoveTemp(Member)](UObject* Self, void* Parms)
												   { Thunk(Self, Parms, Member.GetData()); },
												   ParmsSize});
}

FName FClassBuilderBase::ParamName(std::initializer_list<const TCHAR*> Names, int32 Index)
{
	// Parameters beyond the supplied names get a numbered one: with two names, index 2 becomes
	// Param2.
	if (Index < int32(Names.size()))
	{
		return FName(Names.begin()[Index]);
	}
	return FName(*FString::Printf(TEXT("Param%d"), Index));
}

void FEnumBuilder::AddEntry(const TCHAR* ShortName, int64 Value, const TCHAR* DisplayName)
{
	Enum->AddEntry(ShortName, Value, DisplayName);
}

namespace UE::CoreUObject::Private
{
UFunction* CreateDelegateSignatureFunction(const TCHAR* DelegateName, const UStruct* Owner, bool bMulticast,
										   int32 ParmsSize, int32 ParmsAlignment)
{
	FString Name(DelegateName);
	// FOnHit becomes OnHit__DelegateSignature. The length test keeps a bare "F" from being reduced
	// to nothing.
	if (Name.Len() > 1 && Name[0] == 'F')
	{
		Name.RightChopInline(1);
	}
	Name += TEXT("__DelegateSignature");
	// A delegate without an owning struct is placed in the core package.
	const FString Package = Owner != nullptr ? Owner->GetPackageName() : FString(TEXT("/Script/CoreUObject"));
	const EFunctionFlags Flags = FUNC_Delegate | FUNC_Public | (bMulticast ? FUNC_MulticastDelegate : FUNC_None);
	UFunction* const Signature = new UFunction(FName(Name), *Package, Flags, ParmsSize, ParmsAlignment);
	FTypeRegistry::Get().FinishTypeObject(Signature);
	return Signature;
}

void AddDelegateSignatureParameter(UFunction* Signature, FProperty* Parameter)
{
	Signature->AddProperty(Parameter);
}

// Call after all parameters are added. It derives the same data as FinishFunction, but attaches
// the signature to no class.
void FinishDelegateSignature(UFunction* Signature)
{
	int32 NumParms = 0;
	for (FProperty* Parameter : Signature->GetOwnProperties())
	{
		++NumParms;
		FString Error;
		Parameter->Link(Error);
		if (Parameter->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			Signature->ReturnValueOffset = uint16(Parameter->GetOffset_ForInternal());
		}
		else if (Parameter->HasAnyPropertyFlags(CPF_OutParm))
		{
			Signature->FunctionFlags |= FUNC_HasOutParms;
		}
	}
	Signature->NumParms = uint8(NumParms);
}

// Constructing one of these objects makes the call that obtains the type; the returned pointer is
// not kept. The overloads differ only in the kind of type.
FDeferredRegistration::FDeferredRegistration(UClass* (*StaticClassFunction)())
{
	StaticClassFunction();
}

FDeferredRegistration::FDeferredRegistration(UScriptStruct* (*StaticStructFunction)())
{
	StaticStructFunction();
}

FDeferredRegistration::FDeferredRegistration(UEnum* (*StaticEnumFunction)())
{
	StaticEnumFunction();
}
} // namespace UE::CoreUObject::Private
