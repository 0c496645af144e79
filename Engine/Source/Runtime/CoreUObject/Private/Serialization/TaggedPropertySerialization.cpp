#include "Serialization/TaggedPropertySerialization.h"

#include "../UObject/ObjectSystem.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

using namespace UE::CoreUObject::Private;

namespace
{
// The full type of a property, inner types included, so that a tag whose
// stored layout differs from the current property is recognised and skipped.
FString GetTagType(const FProperty* Property)
{
	FString Type = Property->GetTypeName();
	if (const FArrayProperty* const Array = CastField<FArrayProperty>(Property))
	{
		Type += TEXT("<") + GetTagType(Array->Inner) + TEXT(">");
	}
	else if (const FSetProperty* const Set = CastField<FSetProperty>(Property))
	{
		Type += TEXT("<") + GetTagType(Set->ElementProp) + TEXT(">");
	}
	else if (const FMapProperty* const Map = CastField<FMapProperty>(Property))
	{
		Type += TEXT("<") + GetTagType(Map->KeyProp) + TEXT(",") + GetTagType(Map->ValueProp) + TEXT(">");
	}
	else if (const FStructProperty* const Struct = CastField<FStructProperty>(Property))
	{
		Type += TEXT("(") + (Struct->Struct != nullptr ? Struct->Struct->GetName() : FString()) + TEXT(")");
	}
	return Type;
}

bool IsSavedProperty(const FProperty* Property)
{
	return !Property->HasAnyPropertyFlags(CPF_Transient);
}

bool IsDelegate(const FProperty* Property)
{
	return Property->IsA<FDelegateProperty>() || Property->IsA<FMulticastDelegateProperty>();
}

void SaveProperties(FArchive& Ar, const UStruct* Struct, void* Data)
{
	for (const FProperty* Property : Struct->GetAllProperties())
	{
		if (!IsSavedProperty(Property))
		{
			continue;
		}
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			TArray<uint8> Value;
			if (!IsDelegate(Property))
			{
				FMemoryWriter ValueWriter(Value);
				Property->SerializeItem(ValueWriter, Property->ContainerPtrToValuePtr(Data, Index));
				if (ValueWriter.IsError())
				{
					Ar.SetError();
					return;
				}
			}
			FName Name = Property->GetFName();
			FString Type = GetTagType(Property);
			int32 ArrayIndex = Index;
			int32 Size = Value.Num();
			Ar << Name;
			Ar << Type;
			Ar << ArrayIndex;
			Ar << Size;
			Ar.Serialize(Value.GetData(), Size);
		}
	}
	FName End = NAME_None;
	Ar << End;
}

void LoadProperties(FArchive& Ar, const UStruct* Struct, void* Data)
{
	for (;;)
	{
		FName Name;
		Ar << Name;
		if (Ar.IsError() || Name.IsNone())
		{
			return;
		}
		FString Type;
		int32 ArrayIndex = 0;
		int32 Size = 0;
		Ar << Type;
		Ar << ArrayIndex;
		Ar << Size;
		const int64 Remaining = Ar.GetRemainingBytes();
		if (Ar.IsError() || Size < 0 || (Remaining != INDEX_NONE && int64(Size) > Remaining))
		{
			Ar.SetError();
			return;
		}
		TArray<uint8> Value;
		Value.SetNumUninitialized(Size);
		Ar.Serialize(Value.GetData(), Size);
		if (Ar.IsError())
		{
			return;
		}
		const FProperty* const Property = Struct->FindPropertyByName(Name);
		if (Property == nullptr || !IsSavedProperty(Property) || IsDelegate(Property) || ArrayIndex < 0 ||
			ArrayIndex >= Property->ArrayDim || Type != GetTagType(Property))
		{
			continue;
		}
		FMemoryReader ValueReader(Value);
		Property->SerializeItem(ValueReader, Property->ContainerPtrToValuePtr(Data, ArrayIndex));
		if (ValueReader.IsError())
		{
			Ar.SetError();
			return;
		}
	}
}
} // namespace

void FTaggedPropertySerializer::SerializeProperties(FArchive& Ar, const UStruct* Struct, void* Data)
{
	if (Struct == nullptr || Data == nullptr)
	{
		Ar.SetError();
		return;
	}
	if (Ar.IsLoading())
	{
		LoadProperties(Ar, Struct, Data);
	}
	else
	{
		SaveProperties(Ar, Struct, Data);
	}
}

bool FTaggedPropertySerializer::SaveObject(const UObject* Object, TArray<uint8>& Out)
{
	if (Object == nullptr)
	{
		return false;
	}
	FMemoryWriter Writer(Out);
	uint32 Header = Magic;
	int32 FormatVersion = Version;
	FString ClassPath = Object->GetClass()->GetPathName();
	Writer << Header;
	Writer << FormatVersion;
	Writer << ClassPath;
	SaveProperties(Writer, Object->GetClass(), const_cast<UObject*>(Object));
	return !Writer.IsError();
}

UObject* FTaggedPropertySerializer::LoadObject(const TArray<uint8>& Data, const UClass* RequiredBase, UObject* Outer)
{
	FMemoryReader Reader(Data);
	uint32 Header = 0;
	int32 FormatVersion = 0;
	FString ClassPath;
	Reader << Header;
	Reader << FormatVersion;
	Reader << ClassPath;
	if (Reader.IsError() || Header != Magic || FormatVersion != Version)
	{
		return nullptr;
	}
	UClass* const Class = StaticLoadClass(RequiredBase, nullptr, *ClassPath);
	if (Class == nullptr || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	UObject* const Object = NewObject<UObject>(Outer, Class);
	if (Object == nullptr)
	{
		return nullptr;
	}
	LoadProperties(Reader, Class, Object);
	if (Reader.IsError())
	{
		// Nothing half-loaded survives: the next collection frees it.
		Object->MarkPendingKill();
		return nullptr;
	}
	return Object;
}
