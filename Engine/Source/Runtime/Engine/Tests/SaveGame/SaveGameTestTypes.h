// Save-game classes for the slot-saving tests and the writer process that
// the crash test kills, declared with the same macros as production saves.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/SaveGame.h"
#include "UObject/ScriptDelegates.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FSaveGameTestEvent);

USTRUCT()
struct FSaveGameTestRecord
{
	DECLARE_USTRUCT(FSaveGameTestRecord)

	UPROPERTY()
	bool bValid = false;
	UPROPERTY()
	float Time = 0.0f;
	UPROPERTY()
	FString Label;

	friend bool operator==(const FSaveGameTestRecord& A, const FSaveGameTestRecord& B)
	{
		return A.bValid == B.bValid && A.Time == B.Time && A.Label == B.Label;
	}
};

UCLASS()
class USaveGameTestObject : public USaveGame
{
	DECLARE_UCLASS(USaveGameTestObject, USaveGame)
public:
	/** Fills every property from Generation, so that a loaded save shows which write it came from. */
	void FillForGeneration(int32 Generation, int32 PayloadEntries);
	/** Whether every property holds what FillForGeneration(Generation, ...) wrote. */
	bool HoldsGeneration(int32 Generation, int32 PayloadEntries) const;

	UFUNCTION()
	void OnEvent() {}

	UPROPERTY()
	int32 Generation = 0;
	UPROPERTY()
	float Ratio = 0.5f;
	UPROPERTY()
	double Precise = 0.25;
	UPROPERTY()
	bool bFlag = false;
	UPROPERTY()
	FString Title = TEXT("Untitled");
	UPROPERTY()
	FName Key;
	UPROPERTY()
	FGuid Id;
	UPROPERTY()
	TArray<int32> Numbers;
	UPROPERTY()
	TMap<FName, int32> Counts;
	UPROPERTY()
	TSet<FName> Flags;
	UPROPERTY()
	TMap<FGuid, FSaveGameTestRecord> Records;
	UPROPERTY()
	UObject* Reference = nullptr;
	UPROPERTY(BlueprintAssignable)
	FSaveGameTestEvent Changed;
	UPROPERTY(Transient)
	int32 Scratch = 0;
};

/** Another save class, for the class checks of loading. */
UCLASS()
class UOtherSaveGameTestObject : public USaveGame
{
	DECLARE_UCLASS(UOtherSaveGameTestObject, USaveGame)
public:
	UPROPERTY()
	int32 Value = 0;
};

/** Not a save game: a slot naming it must not create one. */
UCLASS()
class UNotASaveGameTestObject : public UObject
{
	DECLARE_UCLASS(UNotASaveGameTestObject, UObject)
public:
	UNotASaveGameTestObject() { ++Constructed; }

	UPROPERTY()
	int32 Generation = 0;

	static inline int32 Constructed = 0;
};
