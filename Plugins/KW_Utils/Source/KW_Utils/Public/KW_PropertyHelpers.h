#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

class UClass;

/**
 * Reads and writes one reflected property of any object, or of a class's
 * default object, by name: a bool (native or one bit of a bit field), a
 * signed 32-bit int, a single-precision float or an FString, with no
 * conversion between kinds. Any property of the right kind is reached,
 * whatever its flags; a write is a plain store without notifications. Only
 * the first element of a fixed-size array is touched. Called from the game's
 * scripts only.
 */
UCLASS()
class KW_UTILS_API UKW_PropertyHelpers : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKW_PropertyHelpers, UBlueprintFunctionLibrary)
public:
	/** True with Out = the value; false with Out = false for a missing or other-kind property; null: false, Out
	 * untouched. */
	UFUNCTION(BlueprintCallable)
	static bool GetBoolProperty(UObject* Object, FName PropertyName, bool& Out);

	/** As GetBoolProperty; the fallback is 0. */
	UFUNCTION(BlueprintCallable)
	static bool GetIntProperty(UObject* Object, FName PropertyName, int32& Out);

	/** As GetBoolProperty; the fallback is -1.0. */
	UFUNCTION(BlueprintCallable)
	static bool GetFloatProperty(UObject* Object, FName PropertyName, float& Out);

	/** As GetBoolProperty, but Out stays untouched for a missing or other-kind property. */
	UFUNCTION(BlueprintCallable)
	static bool GetStringProperty(UObject* Object, FName PropertyName, FString& Out);

	/**
	 * Reads Class's default object: true for every class that is set, also when the
	 * property is missing (then Out = false); only a null class answers false.
	 */
	UFUNCTION(BlueprintCallable)
	static bool GetDefaultBoolProperty(UClass* Class, FName PropertyName, bool& Out);

	/** As GetDefaultBoolProperty; the fallback is 0. */
	UFUNCTION(BlueprintCallable)
	static bool GetDefaultIntProperty(UClass* Class, FName PropertyName, int32& Out);

	/** As GetDefaultBoolProperty; the fallback is -1.0. */
	UFUNCTION(BlueprintCallable)
	static bool GetDefaultFloatProperty(UClass* Class, FName PropertyName, float& Out);

	/** As GetDefaultBoolProperty, but Out stays untouched for a missing or other-kind property. */
	UFUNCTION(BlueprintCallable)
	static bool GetDefaultStringProperty(UClass* Class, FName PropertyName, FString& Out);

	/** Writes the bool (only its own bit of a bit field); false, writing nothing, without object or such property. */
	UFUNCTION(BlueprintCallable)
	static bool SetBoolProperty(UObject* Object, FName PropertyName, bool NewValue);

	UFUNCTION(BlueprintCallable)
	static bool SetIntProperty(UObject* Object, FName PropertyName, int32 NewValue);

	UFUNCTION(BlueprintCallable)
	static bool SetFloatProperty(UObject* Object, FName PropertyName, float NewValue);

	UFUNCTION(BlueprintCallable)
	static bool SetStringProperty(UObject* Object, FName PropertyName, FString NewValue);
};
