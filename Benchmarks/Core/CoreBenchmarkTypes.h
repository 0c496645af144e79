// Reflected types the core benchmarks measure, declared as game code declares
// them: an actor-like owner with one default sub-object (every owner's
// sub-object shares one name), a save object with a property payload of
// arrays of structs, maps, strings and names, and a listener whose handler
// a dynamic delegate calls and whose event a script class may override.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"

USTRUCT()
struct FBenchRecord
{
	DECLARE_USTRUCT(FBenchRecord)

	UPROPERTY()
	int32 Count = 0;
	UPROPERTY()
	float Weight = 0.0f;
	UPROPERTY()
	FName Label;
	UPROPERTY()
	FString Note;
};

UCLASS()
class UBenchComponent : public UObject
{
	DECLARE_UCLASS(UBenchComponent, UObject)

	UPROPERTY()
	UObject* Target = nullptr;
};

UCLASS()
class UBenchActor : public UObject
{
	DECLARE_UCLASS(UBenchActor, UObject)

	explicit UBenchActor(const FObjectInitializer& ObjectInitializer);

	UPROPERTY()
	UBenchComponent* Component = nullptr;
	UPROPERTY()
	TArray<UObject*> Links;
};

UCLASS()
class UBenchSave : public UObject
{
	DECLARE_UCLASS(UBenchSave, UObject)

	UPROPERTY()
	TArray<FBenchRecord> Records;
	UPROPERTY()
	TMap<FName, int32> Counters;
	UPROPERTY()
	TArray<FString> Lines;
	UPROPERTY()
	TArray<FName> Tags;
};

UCLASS()
class UBenchSmall : public UObject
{
	DECLARE_UCLASS(UBenchSmall, UObject)

	UPROPERTY()
	int32 Value = 1;
	UPROPERTY()
	float Scale = 1.0f;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FBenchEvent, int32, Value);

UCLASS()
class UBenchListener : public UObject
{
	DECLARE_UCLASS(UBenchListener, UObject)

	UFUNCTION()
	void OnValue(int32 Value) { Sum += Value; }

	UFUNCTION(BlueprintNativeEvent)
	int32 Score(int32 Level);
	virtual int32 Score_Implementation(int32 Level) { return Level + Sum; }

	UPROPERTY(BlueprintAssignable)
	FBenchEvent OnChanged;

	int64 Sum = 0;
};
