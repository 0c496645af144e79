#include "ObjectSystem.h"

#include "Misc/ConfigCacheIni.h"

namespace UE::CoreUObject::Private
{
namespace
{
// Imports Text into a copy of the current value and keeps it only when the
// whole text was understood; a malformed value leaves the property as it was.
bool ImportIntoCopy(const FProperty* Property, void* Value, const TArray<FString>& Texts, bool bPerElement,
					UObject* Owner)
{
	void* const Scratch = AllocateObjectMemory(Property->ElementSize, Property->GetMinAlignment());
	Property->InitializeSingleValue(Scratch);
	Property->CopySingleValue(Scratch, Value);
	bool bOk = true;
	if (bPerElement)
	{
		const FArrayProperty* const Array = static_cast<const FArrayProperty*>(Property);
		Array->ArrayOps->Resize(Scratch, Texts.Num());
		for (int32 Index = 0; Index < Texts.Num() && bOk; ++Index)
		{
			const TCHAR* const End = Array->Inner->ImportText(
				*Texts[Index], Array->ArrayOps->GetData(Scratch) + Index * Array->Inner->ElementSize, PPF_None, Owner);
			bOk = End != nullptr && *SkipWhitespace(End) == 0;
		}
	}
	else
	{
		const TCHAR* const End = Property->ImportText(*Texts[0], Scratch, PPF_None, Owner);
		bOk = End != nullptr && *SkipWhitespace(End) == 0;
	}
	if (bOk)
	{
		Property->CopySingleValue(Value, Scratch);
	}
	Property->DestroySingleValue(Scratch);
	FreeObjectMemory(Scratch, Property->GetMinAlignment());
	return bOk;
}

// A whole-array value may end its list with a comma, as struct text may:
// "(a,b,)" reads as "(a,b)".
FString WithoutTrailingListComma(const FString& Text)
{
	FString Trimmed = Text.TrimStartAndEnd();
	if (!Trimmed.StartsWith(TEXT("(")) || !Trimmed.EndsWith(TEXT(")")))
	{
		return Text;
	}
	int32 Before = Trimmed.Len() - 2;
	while (Before > 0 && FChar::IsWhitespace(Trimmed[Before]))
	{
		--Before;
	}
	if (Before > 0 && Trimmed[Before] == TEXT(','))
	{
		Trimmed.RemoveAt(Before);
	}
	return Trimmed;
}

// One value "(a,b)" holds the whole array; otherwise each value ("+Key=")
// is one element. For arrays of structs the whole-array form starts "((".
bool IsWholeArrayText(const FArrayProperty* Array, const TArray<FString>& Texts)
{
	if (Texts.Num() != 1)
	{
		return false;
	}
	const FString Trimmed = Texts[0].TrimStartAndEnd();
	if (Array->Inner->IsA<FStructProperty>() || Array->Inner->IsA<FMapProperty>() ||
		Array->Inner->IsA<FArrayProperty>())
	{
		return Trimmed.StartsWith(TEXT("(")) && SkipWhitespace(*Trimmed + 1)[0] == '(';
	}
	return Trimmed.StartsWith(TEXT("("));
}
} // namespace

void ImportSectionInto(UObject* Object, const UClass* Class, const FConfigSection& Section,
					   EPropertyFlags RequiredFlags, const FString& SectionName, const FString& File,
					   TArray<FName>* OutUnusedKeys)
{
	TSet<FName> UsedKeys;
	for (const FProperty* Property : Class->GetAllProperties())
	{
		if (!Property->HasAllPropertyFlags(RequiredFlags))
		{
			continue;
		}
		TArray<FConfigValue> Values;
		Section.MultiFind(Property->GetFName(), Values);
		if (Values.Num() == 0)
		{
			continue;
		}
		UsedKeys.Add(Property->GetFName());
		TArray<FString> Texts;
		for (const FConfigValue& Value : Values)
		{
			Texts.Add(Value.GetValue());
		}
		const FArrayProperty* const Array = CastField<FArrayProperty>(Property);
		const bool bPerElement = Array != nullptr && !IsWholeArrayText(Array, Texts);
		if (!bPerElement)
		{
			// A plain key replaces the value; the last line wins.
			Texts = TArray<FString>{Array != nullptr ? WithoutTrailingListComma(Texts.Last()) : Texts.Last()};
		}
		if (!ImportIntoCopy(Property, Property->ContainerPtrToValuePtr(Object), Texts, bPerElement, Object))
		{
			// Named by the file the (last) value came from, which may be a default or the user's layer.
			const FString Source = Values.Last().GetSourceFile();
			UE_LOG(LogConfig, Warning, TEXT("[%s] %s in %s: the value could not be read; %s keeps its value."),
				   *SectionName, *Property->GetName(), Source.IsEmpty() ? *File : *Source,
				   *Property->GetQualifiedName());
		}
	}
	if (OutUnusedKeys != nullptr)
	{
		for (const FName& Key : Section.GetKeys())
		{
			if (!UsedKeys.Contains(Key))
			{
				OutUnusedKeys->AddUnique(Key);
			}
		}
	}
}

void LoadConfigInto(UObject* Object, const UClass* ConfigClass, const TCHAR* Filename)
{
	if (GConfig == nullptr || Object == nullptr || ConfigClass == nullptr)
	{
		return;
	}
	const FString File = Filename != nullptr ? FString(Filename) : ConfigClass->GetConfigName();
	if (File.IsEmpty())
	{
		return;
	}
	const FString SectionName = ConfigClass->GetConfigSectionName();
	const FConfigSection* const Section = GConfig->GetSection(*SectionName, false, File);
	if (Section == nullptr)
	{
		return;
	}
	ImportSectionInto(Object, ConfigClass, *Section, CPF_Config, SectionName, File, nullptr);
}
} // namespace UE::CoreUObject::Private
