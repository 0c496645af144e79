/*
 * Implements the reflected types: structs, classes, functions and enums, with their properties,
 * entries and inheritance. The CreateNative functions only record sizes and callbacks and put the
 * type in the registry; the first query that needs members triggers ConditionalRegister, which
 * registers the super, runs the register callback and links the properties. From the finished
 * property list FStructRuntimeInfo derives copy plans and lists of object references, a cache
 * dropped whenever the properties or the super change. Script classes take another path: they are
 * built from a parent at run time and start out registered.
 */
#include "UObject/Class.h"

#include "ObjectSystem.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/Package.h"

#include <cstring>

using namespace UE::CoreUObject::Private;

IMPLEMENT_UCLASS(UField, "/Script/CoreUObject") {}
IMPLEMENT_UCLASS(UStruct, "/Script/CoreUObject") {}
IMPLEMENT_UCLASS(UScriptStruct, "/Script/CoreUObject") {}
IMPLEMENT_UCLASS(UClass, "/Script/CoreUObject") {}
IMPLEMENT_UCLASS(UFunction, "/Script/CoreUObject") {}
IMPLEMENT_UCLASS(UEnum, "/Script/CoreUObject") {}

namespace
{
// "UKW_Settings" -> "KW_Settings", "FVector" -> "Vector": the type letter
// goes when an upper-case letter follows it.
FString StripTypePrefix(const TCHAR* CppName)
{
	const FString Name(CppName);
	if (Name.Len() > 1 && (Name[0] == 'U' || Name[0] == 'A' || Name[0] == 'F') && Name[1] >= 'A' && Name[1] <= 'Z')
	{
		return Name.RightChop(1);
	}
	return Name;
}
} // namespace

UField::UField(FName InName, const TCHAR* InPackageName) : UObject(InName, FTypeObjectTag{}), PackageName(InPackageName)
{
}

UField::~UField() = default;

UStruct::UStruct(FName InName, const TCHAR* InPackageName, int32 InPropertiesSize, int32 InMinAlignment)
	: UField(InName, InPackageName), PropertiesSize(InPropertiesSize), MinAlignment(InMinAlignment)
{
}

// A struct owns the properties it declares. Inherited ones also appear in AllProperties, but they
// belong to the super and are not deleted here.
UStruct::~UStruct()
{
	for (FProperty* Property : OwnProperties)
	{
		delete Property;
	}
	delete RuntimeInfo;
}

// RuntimeInfo must be null on entry, as InvalidatePropertyCache leaves it, because the pointer is
// overwritten without deleting what it held.
FStructRuntimeInfo& UStruct::BuildRuntimeInfo() const
{
	RuntimeInfo = new FStructRuntimeInfo(*this);
	return *RuntimeInfo;
}

namespace UE::CoreUObject::Private
{
namespace
{
// A fixed array of such arrays does not count; it falls to the OtherReferenceProperties list
// instead.
bool IsArrayOfObjects(const FProperty* Property)
{
	const FArrayProperty* const Array = CastField<FArrayProperty>(Property);
	return Array != nullptr && Property->ArrayDim == 1 && Array->Inner->IsA<FObjectProperty>();
}

/** Bit-field booleans share their byte with other members, so they never copy as bytes. */
bool CopiesAsBytes(const FProperty* Property)
{
	const FBoolProperty* const Bool = CastField<FBoolProperty>(Property);
	return Bool != nullptr ? Bool->IsNativeBool() : Property->GetCppTypeOps().bCopiesAsBytes;
}

// Adds Property to Plan; byte-copied values gather in PendingRuns, which
// the caller hands to the plan once every property is in.
void AddToPlan(FStructRuntimeInfo::FCopyPlan& Plan, TArray<FStructRuntimeInfo::FCopyPlan::FRun>& PendingRuns,
			   const FProperty* Property)
{
	// Bit-fields must be caught before the test below. They do not copy as bytes, so they would
	// otherwise land among the typed copies, which work on whole elements rather than single bits.
	if (Property->IsA<FBoolProperty>() && !static_cast<const FBoolProperty*>(Property)->IsNativeBool())
	{
		Plan.Others.Add(Property);
		return;
	}
	if (!CopiesAsBytes(Property))
	{
		// Every other kind copies an element with its type's copy (see FProperty::CopySingleValue).
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			Plan.Typed.Add(FStructRuntimeInfo::FCopyPlan::FTypedCopy{
				Property->GetOffset_ForInternal() + Index * Property->ElementSize, Property->ElementSize,
				Property->GetCppTypeOps().Copy});
		}
		return;
	}
	const int32 Offset = Property->GetOffset_ForInternal();
	const int32 Size = Property->GetSize();
	// Only exactly adjacent runs join: a gap may hold a member reflection does not see.
	if (PendingRuns.Num() > 0 && PendingRuns.Last().Offset + PendingRuns.Last().Size == Offset)
	{
		// This relies on properties arriving sorted by offset. A 4-byte member at 0 and another at
		// 4 become one run of 8; a member at 12 then starts a new run, since bytes 8 to 11 are
		// unaccounted for.
		PendingRuns.Last().Size += Size;
	}
	else
	{
		PendingRuns.Add(FStructRuntimeInfo::FCopyPlan::FRun{Offset, Size});
	}
}

void FinishPlan(FStructRuntimeInfo::FCopyPlan& Plan, const TArray<FStructRuntimeInfo::FCopyPlan::FRun>& PendingRuns)
{
	for (const FStructRuntimeInfo::FCopyPlan::FRun& Run : PendingRuns)
	{
		Plan.AddRun(Run);
	}
	// True when Words holds the entire plan, which means CopyAllButWords would have nothing to do.
	// It must be worked out after every run has been added.
	Plan.bWordsOnly = Plan.Halves.IsEmpty() && Plan.Pairs.IsEmpty() && Plan.Bytes.IsEmpty() &&
					  Plan.LongRuns.IsEmpty() && Plan.Typed.IsEmpty() && Plan.Others.IsEmpty();
}
} // namespace

// Sorts each property into one of three reference lists: plain object pointers by offset, arrays
// of objects, and everything else that can hold a reference. It then builds two copy plans, one
// with all properties and one without the transient ones. The result is a snapshot, so a later
// property change needs a new object.
FStructRuntimeInfo::FStructRuntimeInfo(const UStruct& Struct)
{
	TArray<const FProperty*> ByOffset;
	for (const FProperty* Property : Struct.GetAllProperties())
	{
		ByOffset.Add(Property);
		if (FBoolProperty* const Bool = CastField<FBoolProperty>(const_cast<FProperty*>(Property));
			Bool != nullptr && !Bool->IsNativeBool())
		{
			BitfieldBooleans.Add(Bool);
		}
		bHasObjectReferences |= Property->ContainsObjectReference();
		// FClassProperty follows its pointer as FObjectProperty does.
		if (Property->IsA<FObjectProperty>())
		{
			for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
			{
				// A fixed array gives one offset per element: three 8-byte pointers starting at 16
				// add 16, 24 and 32.
				ObjectOffsets.Add(Property->GetOffset_ForGC() + Index * Property->ElementSize);
			}
		}
		else if (IsArrayOfObjects(Property))
		{
			ObjectArrays.Add(static_cast<const FArrayProperty*>(Property));
		}
		else if (Property->ContainsObjectReference())
		{
			OtherReferenceProperties.Add(Property);
		}
	}
	// Values are copied in memory order, so neighbouring members make one run.
	ByOffset.StableSort([](const FProperty& A, const FProperty& B)
						{ return A.GetOffset_ForInternal() < B.GetOffset_ForInternal(); });
	TArray<FCopyPlan::FRun> AllRuns;
	TArray<FCopyPlan::FRun> NonTransientRuns;
	for (const FProperty* Property : ByOffset)
	{
		AddToPlan(CopyAll, AllRuns, Property);
		if (!Property->HasAnyPropertyFlags(CPF_Transient))
		{
			// The second plan needs its own pending runs. Leaving out a transient member opens a
			// gap, so the members on either side of it stay in separate runs and its bytes are not
			// copied.
			AddToPlan(CopyNonTransient, NonTransientRuns, Property);
		}
	}
	FinishPlan(CopyAll, AllRuns);
	FinishPlan(CopyNonTransient, NonTransientRuns);
	if (const UClass* const Class = dynamic_cast<const UClass*>(&Struct))
	{
		// The search goes from the class upwards and stops at the nearest hook, so hooks further
		// up the chain are not recorded.
		for (const UClass* Walk = Class; Walk != nullptr; Walk = Walk->GetSuperClass())
		{
			// UObject's own hook reports nothing: the collector need not call it.
			if (Walk->ClassAddReferencedObjects != nullptr &&
				Walk->ClassAddReferencedObjects != &UObject::AddReferencedObjects)
			{
				AddReferencedObjects = Walk->ClassAddReferencedObjects;
				break;
			}
		}
		bInstancesAreFields = Class->IsChildOf(UField::StaticClass());
		bInstancesAreStructs = Class->IsChildOf(UStruct::StaticClass());
		bInstancesAreClasses = Class->IsChildOf(UClass::StaticClass());
		bInstancesArePackages = Class->IsChildOf(UPackage::StaticClass());
	}
}

namespace
{
// A few words compared in place: a call to memcmp would cost more than the words.
bool BytesMatch(const uint8* A, const uint8* B, int32 Size)
{
	uint64 Differences = 0;
	int32 Offset = 0;
	for (; Offset + 8 <= Size; Offset += 8)
	{
		uint64 WordA;
		uint64 WordB;
		std::memcpy(&WordA, A + Offset, 8);
		std::memcpy(&WordB, B + Offset, 8);
		Differences |= WordA ^ WordB;
	}
	for (; Offset < Size; ++Offset)
	{
		Differences |= uint64(A[Offset] ^ B[Offset]);
	}
	return Differences == 0;
}
} // namespace

// Splits a run into pieces of one fixed size, the largest of 8, 4, 2 or 1 bytes that fits in it,
// so that copying needs no length per piece. Runs above 64 bytes are kept whole for memcpy.
void FStructRuntimeInfo::FCopyPlan::AddRun(const FRun& Run)
{
	constexpr int32 MaxPieceRunSize = 64;
	if (Run.Size > MaxPieceRunSize)
	{
		LongRuns.Add(Run);
		return;
	}
	const auto AddPieces = [&Run](TArray<int32>& Pieces, int32 PieceSize)
	{
		int32 Covered = 0;
		for (; Covered + PieceSize <= Run.Size; Covered += PieceSize)
		{
			Pieces.Add(Run.Offset + Covered);
		}
		if (Covered < Run.Size)
		{
			// The last piece ends where the run ends, overlapping the one before.
			Pieces.Add(Run.Offset + Run.Size - PieceSize);
		}
	};
	if (Run.Size >= 8)
	{
		AddPieces(Words, 8);
	}
	else if (Run.Size >= 4)
	{
		AddPieces(Halves, 4);
	}
	else if (Run.Size >= 2)
	{
		AddPieces(Pairs, 2);
	}
	else
	{
		AddPieces(Bytes, 1);
	}
}

// Leaves Words out, so a caller has to copy those itself for the copy to be complete. Dest must
// already hold constructed values, because typed values are compared with and copied onto what is
// there.
void FStructRuntimeInfo::FCopyPlan::CopyAllButWords(void* Dest, const void* Source) const
{
	// The comparison is only a shortcut; larger values go straight to their type's copy.
	constexpr int32 MaxComparedSize = 64;
	uint8* const To = static_cast<uint8*>(Dest);
	const uint8* const From = static_cast<const uint8*>(Source);
	CopyPieces<4>(Halves, To, From);
	CopyPieces<2>(Pairs, To, From);
	CopyPieces<1>(Bytes, To, From);
	for (int32 Index = 0, Num = LongRuns.Num(); Index < Num; ++Index)
	{
		const FRun& Run = LongRuns.GetData()[Index];
		std::memcpy(To + Run.Offset, From + Run.Offset, SIZE_T(Run.Size));
	}
	for (int32 Index = 0, Num = Typed.Num(); Index < Num; ++Index)
	{
		const FTypedCopy& Value = Typed.GetData()[Index];
		// Equal bytes are an equal value for every type a property holds
		// (both containers empty, the same shared text): the copy would
		// change nothing, and most values copied from a default object
		// onto a new one are such.
		if (Value.Size > MaxComparedSize || !BytesMatch(To + Value.Offset, From + Value.Offset, Value.Size))
		{
			Value.Copy(To + Value.Offset, From + Value.Offset);
		}
	}
	for (int32 Index = 0, Num = Others.Num(); Index < Num; ++Index)
	{
		Others.GetData()[Index]->CopyCompleteValue_InContainer(Dest, Source);
	}
}
} // namespace UE::CoreUObject::Private

// The super is found on first use rather than at creation, so types can be created in any order. A
// null answer is remembered too, which keeps a root type from asking again.
UStruct* UStruct::GetSuperStruct() const
{
	if (!bSuperResolved)
	{
		if (SuperStruct == nullptr)
		{
			SuperStruct = ResolveSuperStruct();
		}
		bSuperResolved = true;
	}
	return SuperStruct;
}

void UStruct::SetSuperStruct(UStruct* InSuper)
{
	// Marking the super as resolved makes this value final, even when it is null: GetSuperStruct
	// will not consult ResolveSuperStruct afterwards.
	SuperStruct = InSuper;
	bSuperResolved = true;
	InvalidatePropertyCache();
}

// A struct counts as a child of itself. A null SomeBase gives false, since the walk ends before
// comparing against null.
bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
	for (const UStruct* Struct = this; Struct != nullptr; Struct = Struct->GetSuperStruct())
	{
		if (Struct == SomeBase)
		{
			return true;
		}
	}
	return false;
}

FProperty* UStruct::FindPropertyByName(FName InName) const
{
	// Registering this struct registers its supers as well, so the walk below can read each
	// OwnProperties directly.
	ConditionalRegister();
	for (const UStruct* Struct = this; Struct != nullptr; Struct = Struct->GetSuperStruct())
	{
		for (FProperty* Property : Struct->OwnProperties)
		{
			if (Property->GetFName() == InName)
			{
				return Property;
			}
		}
	}
	return nullptr;
}

const TArray<FProperty*>& UStruct::GetOwnProperties() const
{
	ConditionalRegister();
	return OwnProperties;
}

// Builds the list on demand with inherited properties first, from the root down, and then the
// struct's own. The reference stays valid as an object, but its contents are rebuilt after
// InvalidatePropertyCache, so do not change properties while iterating over it.
const TArray<FProperty*>& UStruct::GetAllProperties() const
{
	ConditionalRegister();
	if (!bAllPropertiesValid)
	{
		AllProperties.Reset();
		if (const UStruct* const Super = GetSuperStruct())
		{
			AllProperties.Append(Super->GetAllProperties());
		}
		AllProperties.Append(OwnProperties);
		bAllPropertiesValid = true;
	}
	return AllProperties;
}

bool UStruct::HasObjectReferences() const
{
	for (const FProperty* Property : GetAllProperties())
	{
		if (Property->ContainsObjectReference())
		{
			return true;
		}
	}
	return false;
}

// Both caches go together because RuntimeInfo is computed from the property list. References to
// the old runtime info dangle after this call.
void UStruct::InvalidatePropertyCache() const
{
	bAllPropertiesValid = false;
	delete RuntimeInfo;
	RuntimeInfo = nullptr;
}

// Registers once, in a fixed order: super, type object, register callback, linking. A nested call
// made while this is running returns at once, so code called from here may see a struct whose
// properties are incomplete.
void UStruct::ConditionalRegister() const
{
	if (bRegistered || bRegistering)
	{
		return;
	}
	bRegistering = true;
	// The super goes first because AddProperty checks new names against inherited members, and
	// UClass::RunRegistration copies flags the super must already have.
	if (const UStruct* const Super = GetSuperStruct())
	{
		Super->ConditionalRegister();
	}
	UStruct* const Mutable = const_cast<UStruct*>(this);
	FTypeRegistry::Get().FinishTypeObject(Mutable);
	RunRegistration();
	for (int32 Index = 0; Index < OwnProperties.Num();)
	{
		FString Error;
		// A property that cannot be linked is reported and dropped, and the rest carry on. Index
		// stays put after a removal because the next property has moved into its place.
		if (!OwnProperties[Index]->Link(Error))
		{
			FTypeRegistry::Get().ReportError(OwnProperties[Index]->GetQualifiedName() + TEXT(": ") + Error);
			delete OwnProperties[Index];
			Mutable->OwnProperties.RemoveAt(Index);
			continue;
		}
		++Index;
	}
	// The callback or a link may have asked for the property list while it was still incomplete.
	// Dropping it here makes the next query rebuild it from the properties that were kept.
	InvalidatePropertyCache();
	bRegistered = true;
	bRegistering = false;
}

// Takes ownership of Property in either case. A name already used here or in a super is reported,
// the property is deleted and false is returned, so the caller must not touch the pointer after a
// failure.
bool UStruct::AddProperty(FProperty* Property)
{
	for (const UStruct* Struct = this; Struct != nullptr; Struct = Struct->GetSuperStruct())
	{
		for (const FProperty* Existing : Struct->OwnProperties)
		{
			if (Existing->GetFName() == Property->GetFName())
			{
				FTypeRegistry::Get().ReportError(GetCppName() + TEXT("::") + Property->GetName() +
												 TEXT(": a member of this name is already registered in ") +
												 Struct->GetCppName() + TEXT("."));
				delete Property;
				return false;
			}
		}
	}
	Property->SetOwner(this);
	OwnProperties.Add(Property);
	InvalidatePropertyCache();
	return true;
}

// Dest is treated as ArrayDim elements spaced PropertiesSize apart: with a size of 24, element 2
// starts at byte 48. Only members that have a property are initialized.
void UStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	for (int32 Element = 0; Element < ArrayDim; ++Element)
	{
		for (const FProperty* Property : GetAllProperties())
		{
			Property->InitializeValue_InContainer(static_cast<uint8*>(Dest) + Element * PropertiesSize);
		}
	}
}

// Runs in the same order as InitializeStruct, inherited members first, rather than in reverse.
void UStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	for (int32 Element = 0; Element < ArrayDim; ++Element)
	{
		for (const FProperty* Property : GetAllProperties())
		{
			Property->DestroyValue_InContainer(static_cast<uint8*>(Dest) + Element * PropertiesSize);
		}
	}
}

UScriptStruct::UScriptStruct(FName InName, const TCHAR* InPackageName, int32 InSize, int32 InAlignment,
							 ICppStructOps* InOps)
	: UStruct(InName, InPackageName, InSize, InAlignment), CppStructOps(InOps)
{
}

UScriptStruct::~UScriptStruct() = default;

void UScriptStruct::RunRegistration() const
{
	if (RegisterFunction != nullptr)
	{
		RegisterFunction(const_cast<UScriptStruct*>(this));
	}
}

UStruct* UScriptStruct::ResolveSuperStruct() const
{
	return SuperStructFunction != nullptr ? SuperStructFunction() : nullptr;
}

// Uses the type's own construct operation instead of walking properties, so members that
// reflection does not know are set up too. DestroyStruct is its counterpart.
void UScriptStruct::InitializeStruct(void* Dest, int32 ArrayDim) const
{
	for (int32 Element = 0; Element < ArrayDim; ++Element)
	{
		CppStructOps->Construct(static_cast<uint8*>(Dest) + Element * PropertiesSize);
	}
}

void UScriptStruct::DestroyStruct(void* Dest, int32 ArrayDim) const
{
	for (int32 Element = 0; Element < ArrayDim; ++Element)
	{
		CppStructOps->Destruct(static_cast<uint8*>(Dest) + Element * PropertiesSize);
	}
}

void UScriptStruct::CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim) const
{
	for (int32 Element = 0; Element < ArrayDim; ++Element)
	{
		CppStructOps->Copy(static_cast<uint8*>(Dest) + Element * PropertiesSize,
						   static_cast<const uint8*>(Src) + Element * PropertiesSize);
	}
}

// The type's own comparison decides when it has one. Otherwise every element of every property
// must match, and members without a property have no influence on the result.
bool UScriptStruct::CompareScriptStruct(const void* A, const void* B) const
{
	if (CppStructOps->HasIdentical())
	{
		return CppStructOps->Identical(A, B);
	}
	for (const FProperty* Property : GetAllProperties())
	{
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			if (!Property->Identical_InContainer(A, B, Index))
			{
				return false;
			}
		}
	}
	return true;
}

// A type's own exporter goes first; if it declines, the properties are written as a list such as
// (X=1,Tags[0]=2,Tags[1]=3). Only fixed arrays get an index, which is the form ImportStructField
// reads back.
void UScriptStruct::ExportText(FString& Out, const void* Value) const
{
	if (CppStructOps != nullptr && CppStructOps->ExportTextItem(Out, Value))
	{
		return;
	}
	Out.AppendChar('(');
	bool bFirst = true;
	for (const FProperty* Property : GetAllProperties())
	{
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			if (!bFirst)
			{
				Out.AppendChar(',');
			}
			bFirst = false;
			Out += Property->GetName();
			if (Property->ArrayDim > 1)
			{
				Out += FString::Printf(TEXT("[%d]"), Index);
			}
			Out.AppendChar('=');
			Property->ExportTextItem(Out, Property->ContainerPtrToValuePtr(Value, Index), nullptr, nullptr,
									 PPF_Delimited);
		}
	}
	Out.AppendChar(')');
}

namespace
{
// Skips one value of the struct text format (balanced parentheses and
// quotes) up to the ',' or ')' that ends it. Null on unbalanced text.
const TCHAR* SkipValue(const TCHAR* Buffer)
{
	int32 Depth = 0;
	while (*Buffer != 0)
	{
		// Quoted text is consumed as one token, so commas and parentheses inside it do not affect
		// the depth.
		if (*Buffer == '"')
		{
			FString Ignored;
			Buffer = ReadToken(Buffer, Ignored);
			if (Buffer == nullptr)
			{
				return nullptr;
			}
			continue;
		}
		if (*Buffer == '(')
		{
			++Depth;
		}
		else if (*Buffer == ')')
		{
			if (Depth == 0)
			{
				return Buffer;
			}
			--Depth;
		}
		else if (*Buffer == ',' && Depth == 0)
		{
			return Buffer;
		}
		++Buffer;
	}
	return Depth == 0 ? Buffer : nullptr;
}

// One "Field=Value" item of a struct's text ("Field[Index]=Value" for a
// fixed array). An unknown field or index is skipped over, not rejected.
const TCHAR* ImportStructField(const UScriptStruct* Struct, const TCHAR* Buffer, void* Value)
{
	FString FieldName;
	Buffer = ReadToken(Buffer, FieldName);
	if (Buffer == nullptr || FieldName.IsEmpty())
	{
		return nullptr;
	}
	int32 ArrayIndex = 0;
	int32 Bracket = INDEX_NONE;
	if (FieldName.FindChar('[', Bracket) && FieldName.EndsWith(TEXT("]")))
	{
		// For Tags[2] the text after the bracket is "2]"; Atoi reads 2 and stops at the bracket,
		// and the name becomes Tags.
		ArrayIndex = FCString::Atoi(*FieldName.Mid(Bracket + 1));
		FieldName = FieldName.Left(Bracket);
	}
	Buffer = SkipWhitespace(Buffer);
	if (*Buffer != '=')
	{
		return nullptr;
	}
	Buffer = SkipWhitespace(Buffer + 1);
	const FProperty* const Property = Struct->FindPropertyByName(FName(FieldName));
	if (Property == nullptr || ArrayIndex < 0 || ArrayIndex >= Property->ArrayDim)
	{
		return SkipValue(Buffer);
	}
	return Property->ImportText(Buffer, Property->ContainerPtrToValuePtr(Value, ArrayIndex), PPF_Delimited);
}
} // namespace

// Text that opens with a parenthesis is read field by field, and fields it does not mention keep
// what Value already holds. Other text is left to the type's own importer, and null is returned if
// there is none or it refuses. A failure partway leaves the earlier fields changed.
const TCHAR* UScriptStruct::ImportText(const TCHAR* Buffer, void* Value) const
{
	Buffer = SkipWhitespace(Buffer);
	if (Buffer == nullptr)
	{
		return nullptr;
	}
	if (*Buffer != '(')
	{
		return CppStructOps != nullptr && CppStructOps->ImportTextItem(Buffer, Value) ? Buffer : nullptr;
	}
	return ImportListItems(Buffer + 1, EListTrailingSeparator::Accepted,
						   [this, Value](const TCHAR* Item) { return ImportStructField(this, Item, Value); });
}

UClass::UClass(FName InName, const TCHAR* InPackageName, int32 InSize, int32 InAlignment)
	: UStruct(InName, InPackageName, InSize, InAlignment)
{
}

UClass::~UClass()
{
	delete ScriptData;
	// The registry holds plain pointers, so the class must leave the list before its memory goes,
	// or GetDerivedClasses would walk onto it.
	FTypeRegistry::Get().Classes.Remove(this);
}

UStruct* UClass::ResolveSuperStruct() const
{
	return SuperClassFunction != nullptr ? SuperClassFunction() : nullptr;
}

// The register callback runs before inheritance so that a config name set by the class itself is
// already in place and wins over the super's. The super was registered earlier by
// ConditionalRegister, so its flags already include those of its own ancestors.
void UClass::RunRegistration() const
{
	UClass* const Mutable = const_cast<UClass*>(this);
	if (RegisterFunction != nullptr)
	{
		RegisterFunction(Mutable);
	}
	if (const UClass* const Super = GetSuperClass())
	{
		// A C++ class below a content class is content too: its objects look for script overrides.
		constexpr EClassFlags Inherited = CLASS_Config | CLASS_DefaultConfig | CLASS_Transient | CLASS_NotPlaceable |
										  CLASS_PerObjectConfig | CLASS_GlobalUserConfig | CLASS_Interface |
										  CLASS_CompiledFromBlueprint;
		Mutable->ClassFlags |= Super->ClassFlags & Inherited;
		if (ClassConfigName.IsNone())
		{
			Mutable->ClassConfigName = Super->ClassConfigName;
		}
	}
}

// Four known names map to the global ini variables. Other names are returned as they stand, and a
// class without a config name gives an empty string.
FString UClass::GetConfigName() const
{
	ConditionalRegister();
	if (ClassConfigName.IsNone())
	{
		return FString();
	}
	const FString Name = ClassConfigName.ToString();
	if (Name == TEXT("Game"))
	{
		return GGameIni;
	}
	if (Name == TEXT("Engine"))
	{
		return GEngineIni;
	}
	if (Name == TEXT("Input"))
	{
		return GInputIni;
	}
	if (Name == TEXT("GameUserSettings"))
	{
		return GGameUserSettingsIni;
	}
	return Name;
}

// Derives the prefix by comparing the two names: UField against Field gives U. A script class has
// the same text for both and therefore gives an empty string.
FString UClass::GetPrefixCPP() const
{
	if (CppName.Len() > 1 && CppName != GetName() && CppName.EndsWith(GetName()))
	{
		return CppName.Left(1);
	}
	return FString();
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded) const
{
	if (ClassDefaultObject == nullptr && bCreateIfNeeded)
	{
		ConditionalRegister();
		// ClassDefaultObject is tested again because registration may already have created it. The
		// two flags stop recursion: a request made while the class is registering or its default
		// object is being built gets the current pointer, which may be null, so callers must
		// handle null.
		if (ClassDefaultObject == nullptr && ClassConstructor != nullptr && !bCreatingDefaultObject && !bRegistering)
		{
			bCreatingDefaultObject = true;
			FStaticConstructObjectParameters Params(this);
			Params.Outer = GetOuter();
			Params.Name = FName(FString(TEXT("Default__")) + GetName());
			Params.SetFlags = RF_Public | RF_ClassDefaultObject | RF_ArchetypeObject;
			// The return value is not used. This method relies on construction to store the new
			// object in ClassDefaultObject, which is what it returns.
			StaticConstructObject_Internal(Params);
			bCreatingDefaultObject = false;
		}
	}
	return ClassDefaultObject;
}

UFunction* UClass::FindFunctionByName(FName InName, EIncludeSuperFlag IncludeSuper) const
{
	ConditionalRegister();
	// The cache may hold inherited functions, so a search limited to this class must bypass it.
	// Only hits are cached; a miss walks the chain each time and so still finds a function added
	// to a parent later.
	if (IncludeSuper == EIncludeSuperFlag::IncludeSuper)
	{
		if (UFunction* const* const Known = FunctionsByName.Find(InName))
		{
			return *Known;
		}
	}
	for (const UClass* Class = this; Class != nullptr; Class = Class->GetSuperClass())
	{
		Class->ConditionalRegister();
		for (UFunction* Function : Class->OwnFunctions)
		{
			if (Function->GetFName() == InName)
			{
				if (IncludeSuper == EIncludeSuperFlag::IncludeSuper)
				{
					FunctionsByName.Add(InName, Function);
				}
				return Function;
			}
		}
		if (IncludeSuper == EIncludeSuperFlag::ExcludeSuper)
		{
			break;
		}
	}
	return nullptr;
}

void UClass::AddFunction(UFunction* Function)
{
	OwnFunctions.Add(Function);
	// The new function may override an inherited one that is already cached under the same name.
	FunctionsByName.Reset();
}

// An interface derived from SomeInterface also counts, and interfaces declared by any super class
// are included.
bool UClass::ImplementsInterface(const UClass* SomeInterface) const
{
	ConditionalRegister();
	for (const UClass* Class = this; Class != nullptr; Class = Class->GetSuperClass())
	{
		Class->ConditionalRegister();
		for (const FImplementedInterface& Interface : Class->Interfaces)
		{
			if (Interface.Class != nullptr && Interface.Class->IsChildOf(SomeInterface))
			{
				return true;
			}
		}
	}
	return false;
}

// Searches as ImplementsInterface does, but passes over entries without a cast function. A class
// can therefore implement an interface and still give null here.
void* UClass::GetInterfaceAddress(UObject* Object, const UClass* InterfaceClass) const
{
	for (const UClass* Class = this; Class != nullptr; Class = Class->GetSuperClass())
	{
		Class->ConditionalRegister();
		for (const FImplementedInterface& Interface : Class->Interfaces)
		{
			if (Interface.Class != nullptr && Interface.Class->IsChildOf(InterfaceClass) &&
				Interface.CastFunction != nullptr)
			{
				return Interface.CastFunction(Object);
			}
		}
	}
	return nullptr;
}

// Returns the class itself when it is native, otherwise its nearest native ancestor, or null if
// the chain has none.
UClass* UClass::GetNativeClass() const
{
	const UClass* Class = this;
	while (Class != nullptr && !Class->IsNative())
	{
		Class = Class->GetSuperClass();
	}
	return const_cast<UClass*>(Class);
}

// InParmsSize must fit in 16 bits, because ParmsSize is stored as uint16. InOwner is read for the
// package and C++ names, so it cannot be null.
UFunction::UFunction(FName InName, UClass* InOwner, EFunctionFlags InFlags, int32 InParmsSize, int32 InParmsAlignment)
	: UStruct(InName, *InOwner->GetPackageName(), InParmsSize, InParmsAlignment), FunctionFlags(InFlags),
	  ParmsSize(uint16(InParmsSize)), OwnerClass(InOwner)
{
	CppName = InOwner->GetCppName() + TEXT("::") + InName.ToString();
	// A function has no registration step of its own: with the flag set, ConditionalRegister
	// returns at once and does not link its properties.
	bRegistered = true;
}

UFunction::UFunction(FName InName, const TCHAR* InPackageName, EFunctionFlags InFlags, int32 InParmsSize,
					 int32 InParmsAlignment)
	: UStruct(InName, InPackageName, InParmsSize, InParmsAlignment), FunctionFlags(InFlags),
	  ParmsSize(uint16(InParmsSize)), OwnerClass(nullptr)
{
	CppName = InName.ToString();
	bRegistered = true;
}

UFunction::~UFunction() = default;

FProperty* UFunction::GetReturnProperty() const
{
	for (FProperty* Property : OwnProperties)
	{
		if (Property->HasAnyPropertyFlags(CPF_ReturnParm))
		{
			return Property;
		}
	}
	return nullptr;
}

// Walks only the function's own properties, the return value included if there is one. Parms must
// be raw memory laid out for this function, and DestroyParms has to follow once the values are no
// longer needed.
void UFunction::InitializeParms(void* Parms) const
{
	for (const FProperty* Property : OwnProperties)
	{
		Property->InitializeValue_InContainer(Parms);
	}
}

void UFunction::DestroyParms(void* Parms) const
{
	for (const FProperty* Property : OwnProperties)
	{
		Property->DestroyValue_InContainer(Parms);
	}
}

UEnum::UEnum(FName InName, const TCHAR* InPackageName, ECppForm InForm) : UField(InName, InPackageName), CppForm(InForm)
{
}

void UEnum::RunRegistration() const
{
	ConditionalRegisterEnum();
}

void UEnum::ConditionalRegisterEnum() const
{
	if (bEnumRegistered)
	{
		return;
	}
	// Set before the callback runs, so a lookup made from inside it returns without registering
	// again and sees the entries added so far.
	bEnumRegistered = true;
	FTypeRegistry::Get().FinishTypeObject(const_cast<UEnum*>(this));
	if (RegisterFunction != nullptr)
	{
		RegisterFunction(const_cast<UEnum*>(this));
	}
}

// For an entry Red of an enum EColor, the regular form gives Red and the other forms give
// EColor::Red.
FString UEnum::GenerateFullEnumName(const TCHAR* ShortName) const
{
	if (CppForm == ECppForm::Regular)
	{
		return FString(ShortName);
	}
	return GetName() + TEXT("::") + ShortName;
}

// Names must be unique within the enum and a repeat is reported and refused, but values may
// repeat. Lookups by value then return the entry that was added first.
bool UEnum::AddEntry(const TCHAR* ShortName, int64 Value, const TCHAR* DisplayName)
{
	const FString Short(ShortName);
	for (const FEntry& Entry : Entries)
	{
		if (Entry.ShortName == Short)
		{
			FTypeRegistry::Get().ReportError(GetName() + TEXT("::") + Short +
											 TEXT(": an entry of this name is already registered."));
			return false;
		}
	}
	FEntry Entry;
	Entry.ShortName = Short;
	Entry.FullName = FName(GenerateFullEnumName(ShortName));
	Entry.Value = Value;
	Entry.DisplayName = DisplayName != nullptr ? FString(DisplayName) : FString();
	Entries.Add(MoveTemp(Entry));
	return true;
}

int32 UEnum::GetIndexByValue(int64 Value) const
{
	ConditionalRegisterEnum();
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		if (Entries[Index].Value == Value)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

FName UEnum::GetNameByValue(int64 Value) const
{
	const int32 Index = GetIndexByValue(Value);
	return Index != INDEX_NONE ? Entries[Index].FullName : FName(NAME_None);
}

FString UEnum::GetNameStringByValue(int64 Value) const
{
	const int32 Index = GetIndexByValue(Value);
	return Index != INDEX_NONE ? Entries[Index].ShortName : FString();
}

FName UEnum::GetNameByIndex(int32 Index) const
{
	ConditionalRegisterEnum();
	return Entries.IsValidIndex(Index) ? Entries[Index].FullName : FName(NAME_None);
}

FString UEnum::GetNameStringByIndex(int32 Index) const
{
	ConditionalRegisterEnum();
	return Entries.IsValidIndex(Index) ? Entries[Index].ShortName : FString();
}

// A bad index gives INDEX_NONE, which is also what an entry with the value -1 gives. Check the
// index first where that difference matters.
int64 UEnum::GetValueByIndex(int32 Index) const
{
	ConditionalRegisterEnum();
	return Entries.IsValidIndex(Index) ? Entries[Index].Value : INDEX_NONE;
}

int64 UEnum::GetValueByName(FName InName) const
{
	ConditionalRegisterEnum();
	for (const FEntry& Entry : Entries)
	{
		if (Entry.FullName == InName || FName(Entry.ShortName) == InName)
		{
			return Entry.Value;
		}
	}
	return INDEX_NONE;
}

// Accepts the short name alone or qualified by the enum, ignoring case and surrounding spaces. For
// EColor::Red the separator is at 6, the part before it must equal the enum's name, and chopping 8
// characters leaves Red. With several separators the last one counts.
int32 UEnum::GetIndexByNameString(const FString& InName) const
{
	ConditionalRegisterEnum();
	FString Short = InName.TrimStartAndEnd();
	int32 Colon = Short.Find(TEXT("::"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	if (Colon != INDEX_NONE)
	{
		if (!Short.Left(Colon).Equals(GetName(), ESearchCase::IgnoreCase))
		{
			return INDEX_NONE;
		}
		Short = Short.RightChop(Colon + 2);
	}
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		if (Entries[Index].ShortName.Equals(Short, ESearchCase::IgnoreCase))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

int64 UEnum::GetValueByNameString(const FString& InName) const
{
	const int32 Index = GetIndexByNameString(InName);
	return Index != INDEX_NONE ? Entries[Index].Value : INDEX_NONE;
}

FText UEnum::GetDisplayNameTextByIndex(int32 Index) const
{
	ConditionalRegisterEnum();
	if (!Entries.IsValidIndex(Index))
	{
		return FText();
	}
	const FEntry& Entry = Entries[Index];
	return FText::FromString(Entry.DisplayName.IsEmpty() ? Entry.ShortName : Entry.DisplayName);
}

FText UEnum::GetDisplayNameTextByValue(int64 Value) const
{
	// An unknown value becomes INDEX_NONE, which the index version turns into empty text.
	return GetDisplayNameTextByIndex(GetIndexByValue(Value));
}

int64 UEnum::GetMaxEnumValue() const
{
	ConditionalRegisterEnum();
	// Starting from 0 means that an enum with no entries, or with only negative values, reports 0.
	int64 Max = 0;
	for (const FEntry& Entry : Entries)
	{
		Max = Entry.Value > Max ? Entry.Value : Max;
	}
	return Max;
}

// Appends to Results without clearing it. Direct children are matched by their super class alone,
// while the recursive form uses IsChildOf, which is also true for the class itself and so needs
// the exclusion below.
void GetDerivedClasses(const UClass* ClassToLookFor, TArray<UClass*>& Results, bool bRecursive)
{
	for (UClass* Class : FTypeRegistry::Get().Classes)
	{
		if (Class == ClassToLookFor)
		{
			continue;
		}
		if (bRecursive ? Class->IsChildOf(ClassToLookFor) : Class->GetSuperClass() == ClassToLookFor)
		{
			Results.Add(Class);
		}
	}
}

void GetAllClasses(TArray<UClass*>& Results)
{
	Results.Append(FTypeRegistry::Get().Classes);
}

void GetAllScriptStructs(TArray<UScriptStruct*>& Results)
{
	Results.Append(FTypeRegistry::Get().Structs);
}

void GetAllEnums(TArray<UEnum*>& Results)
{
	Results.Append(FTypeRegistry::Get().Enums);
}

namespace UE::CoreUObject::Private
{
// Only records the description and lists the class as pending. The super is kept as a function and
// resolved later, so a class can be created before its parent. CppName keeps the type letter that
// the object name loses.
UClass* CreateNativeClass(const FNativeClassParams& Params)
{
	UClass* const Class =
		new UClass(FName(StripTypePrefix(Params.CppName)), Params.PackageName, Params.Size, Params.Alignment);
	Class->CppName = Params.CppName;
	Class->SuperClassFunction = Params.SuperStaticClass;
	Class->ClassConstructor = Params.Constructor;
	Class->RegisterFunction = Params.Register;
	Class->ClassAddReferencedObjects = Params.AddReferencedObjects;
	Class->bOverridesProcessEvent = Params.bOverridesProcessEvent;
	Class->bOverridesBeginDestroy = Params.bOverridesBeginDestroy;
	Class->bOverridesFinishDestroy = Params.bOverridesFinishDestroy;
	Class->ClassFlags = CLASS_Native | (Params.bIsReflectionType ? CLASS_Intrinsic : CLASS_None);
	FTypeRegistry& Registry = FTypeRegistry::Get();
	Registry.Classes.Add(Class);
	Registry.Pending.Add(Class);
	Registry.ClassesByPointerType[std::type_index(*Params.PointerType)] = Class;
	return Class;
}

UScriptStruct* CreateNativeStruct(const FNativeStructParams& Params)
{
	UScriptStruct* const Struct = new UScriptStruct(FName(StripTypePrefix(Params.CppName)), Params.PackageName,
													Params.Size, Params.Alignment, Params.Ops);
	Struct->CppName = Params.CppName;
	Struct->SuperStructFunction = Params.SuperStaticStruct;
	Struct->RegisterFunction = Params.Register;
	FTypeRegistry& Registry = FTypeRegistry::Get();
	Registry.Structs.Add(Struct);
	Registry.Pending.Add(Struct);
	Registry.StructsByType[std::type_index(*Params.Type)] = Struct;
	return Struct;
}

UEnum* CreateNativeEnum(const TCHAR* CppName, const TCHAR* PackageName, int32 CppForm, void (*Register)(UEnum* Enum),
						const std::type_info* Type)
{
	// Unlike classes and structs, an enum keeps its full C++ name as its object name, so qualified
	// entry names start with exactly what the source code uses.
	UEnum* const Enum = new UEnum(FName(CppName), PackageName, UEnum::ECppForm(CppForm));
	Enum->CppName = CppName;
	Enum->RegisterFunction = Register;
	FTypeRegistry& Registry = FTypeRegistry::Get();
	Registry.Enums.Add(Enum);
	Registry.Pending.Add(Enum);
	Registry.EnumsByType[std::type_index(*Type)] = Enum;
	return Enum;
}

// Builds a class at run time that has the size, alignment and constructor of its parent. Parent
// should already be registered, since its flags and config name are copied as they stand, and
// neither Parent nor Outer may be null.
UClass* FTypeRegistry::CreateScriptClass(const FString& Name, UClass* Parent, UObject* Outer)
{
	UClass* const Class =
		new UClass(FName(Name), *Outer->GetPathName(), Parent->GetPropertiesSize(), Parent->GetMinAlignment());
	Class->CppName = Name;
	Class->SetSuperStruct(Parent);
	Class->ClassConstructor = Parent->ClassConstructor;
	Class->bOverridesProcessEvent = Parent->bOverridesProcessEvent;
	Class->bOverridesBeginDestroy = Parent->bOverridesBeginDestroy;
	Class->bOverridesFinishDestroy = Parent->bOverridesFinishDestroy;
	constexpr EClassFlags Inherited = CLASS_Config | CLASS_DefaultConfig | CLASS_Transient | CLASS_NotPlaceable |
									  CLASS_PerObjectConfig | CLASS_GlobalUserConfig;
	Class->ClassFlags = (Parent->ClassFlags & Inherited) | CLASS_CompiledFromBlueprint;
	Class->ClassConfigName = Parent->ClassConfigName;
	// Registration is skipped for this class, which is why the inherited flags and config name are
	// copied above and its identity, index and name entry are set up by hand below.
	Class->bRegistered = true;
	SetObjectIdentity(Class, UClass::StaticClass(), FName(Name), Outer, RF_Public);
	FObjectSystemInternals::SetInternalIndex(Class, FUObjectArray::Get().AllocateIndex(Class));
	// The name registry receives only the object, so the name and outer have to be set before this
	// call.
	FObjectNameRegistry::Get().Add(Class);
	Classes.Add(Class);
	return Class;
}

// Returns null for a type that was not created through CreateNativeStruct. The lookup does not
// trigger registration, so the struct may still be waiting for its properties.
UScriptStruct* FindStructByCppType(const std::type_info& Type)
{
	const auto& Map = FTypeRegistry::Get().StructsByType;
	const auto Found = Map.find(std::type_index(Type));
	return Found != Map.end() ? Found->second : nullptr;
}

UClass* FindClassByPointerType(const std::type_info& PointerType)
{
	const auto& Map = FTypeRegistry::Get().ClassesByPointerType;
	const auto Found = Map.find(std::type_index(PointerType));
	return Found != Map.end() ? Found->second : nullptr;
}

UEnum* FindEnumByCppType(const std::type_info& Type)
{
	const auto& Map = FTypeRegistry::Get().EnumsByType;
	const auto Found = Map.find(std::type_index(Type));
	return Found != Map.end() ? Found->second : nullptr;
}
} // namespace UE::CoreUObject::Private
