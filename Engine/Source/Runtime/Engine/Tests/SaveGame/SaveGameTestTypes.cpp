/*
 * Registers the properties of the save-game test types with the reflection system by name, and
 * gives the main test object a payload that can be recomputed from two numbers. FillForGeneration
 * writes that payload and HoldsGeneration rebuilds the same values to compare, so the formulas in
 * the two must change together.
 */
#include "SaveGameTestTypes.h"

IMPLEMENT_USTRUCT(FSaveGameTestRecord, "/Script/EngineTests")
{
	Builder.Property(TEXT("bValid"), &FSaveGameTestRecord::bValid);
	Builder.Property(TEXT("Time"), &FSaveGameTestRecord::Time);
	Builder.Property(TEXT("Label"), &FSaveGameTestRecord::Label);
}

IMPLEMENT_UCLASS(USaveGameTestObject, "/Script/EngineTests")
{
	Builder.Function(TEXT("OnEvent"), &USaveGameTestObject::OnEvent);
	Builder.Property(TEXT("Generation"), &USaveGameTestObject::Generation);
	Builder.Property(TEXT("Ratio"), &USaveGameTestObject::Ratio);
	Builder.Property(TEXT("Precise"), &USaveGameTestObject::Precise);
	Builder.Property(TEXT("bFlag"), &USaveGameTestObject::bFlag);
	Builder.Property(TEXT("Title"), &USaveGameTestObject::Title);
	Builder.Property(TEXT("Key"), &USaveGameTestObject::Key);
	Builder.Property(TEXT("Id"), &USaveGameTestObject::Id);
	Builder.Property(TEXT("Numbers"), &USaveGameTestObject::Numbers);
	Builder.Property(TEXT("Counts"), &USaveGameTestObject::Counts);
	Builder.Property(TEXT("Flags"), &USaveGameTestObject::Flags);
	Builder.Property(TEXT("Records"), &USaveGameTestObject::Records);
	Builder.Property(TEXT("Reference"), &USaveGameTestObject::Reference);
	Builder.Property(TEXT("Changed"), &USaveGameTestObject::Changed, CPF_BlueprintAssignable);
	// The flag matches the Transient specifier in the class declaration, which marks the value as
	// not to be persisted.
	Builder.Property(TEXT("Scratch"), &USaveGameTestObject::Scratch, CPF_Transient);
}

IMPLEMENT_UCLASS(UOtherSaveGameTestObject, "/Script/EngineTests")
{
	Builder.Property(TEXT("Value"), &UOtherSaveGameTestObject::Value);
}

IMPLEMENT_UCLASS(UNotASaveGameTestObject, "/Script/EngineTests")
{
	Builder.Property(TEXT("Generation"), &UNotASaveGameTestObject::Generation);
}

void USaveGameTestObject::FillForGeneration(int32 InGeneration, int32 PayloadEntries)
{
	Generation = InGeneration;
	Title = FString::Printf(TEXT("Generation %d"), InGeneration);
	// Emptying both containers first lets an object be refilled; otherwise Numbers would grow and
	// Counts could keep keys from a larger payload.
	Numbers.Reset();
	Counts.Reset();
	for (int32 Index = 0; Index < PayloadEntries; ++Index)
	{
		// For generation 3 with two entries, Numbers becomes 21, 22 and Counts maps Entry0 to 3
		// and Entry1 to 4.
		Numbers.Add(InGeneration * 7 + Index);
		Counts.Add(FName(*FString::Printf(TEXT("Entry%d"), Index)), InGeneration + Index);
	}
}

bool USaveGameTestObject::HoldsGeneration(int32 InGeneration, int32 PayloadEntries) const
{
	// Matching sizes keep Numbers[Index] in range below and, with every expected key found, rule
	// out extra entries in Counts.
	if (Generation != InGeneration || Title != FString::Printf(TEXT("Generation %d"), InGeneration) ||
		Numbers.Num() != PayloadEntries || Counts.Num() != PayloadEntries)
	{
		return false;
	}
	for (int32 Index = 0; Index < PayloadEntries; ++Index)
	{
		const int32* const Count = Counts.Find(FName(*FString::Printf(TEXT("Entry%d"), Index)));
		if (Numbers[Index] != InGeneration * 7 + Index || Count == nullptr || *Count != InGeneration + Index)
		{
			return false;
		}
	}
	return true;
}
