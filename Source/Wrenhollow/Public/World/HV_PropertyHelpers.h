#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

/**
 * Reads and writes a bool, float or int property of any object by name, for
 * scripts. The property must be exactly of the asked kind (a native or
 * bit-field bool, a 32-bit float, a 32-bit signed integer); anything else
 * fails and leaves the object untouched.
 */
UCLASS(Config = Engine)
class WRENHOLLOW_API UHV_PropertyHelpers : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UHV_PropertyHelpers, UBlueprintFunctionLibrary)
public:
	/** Out: the value, or false when the object is none or has no such bool. */
	UFUNCTION(BlueprintCallable)
	static bool GetBoolProperty(UObject* Object, FName PropertyName, bool& Out);

	/** Out: the value; 0.0 for no object, -1.0 when the object has no such float. */
	UFUNCTION(BlueprintCallable)
	static bool GetFloatProperty(UObject* Object, FName PropertyName, float& Out);

	/** Out: the value, or 0 when the object is none or has no such int. */
	UFUNCTION(BlueprintCallable)
	static bool GetIntProperty(UObject* Object, FName PropertyName, int32& Out);

	/** A bit-field bool changes only its own bit. */
	UFUNCTION(BlueprintCallable)
	static bool SetBoolProperty(UObject* Object, FName PropertyName, bool NewValue);

	UFUNCTION(BlueprintCallable)
	static bool SetFloatProperty(UObject* Object, FName PropertyName, float NewValue);

	UFUNCTION(BlueprintCallable)
	static bool SetIntProperty(UObject* Object, FName PropertyName, int32 NewValue);
};
