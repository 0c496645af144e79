/*
 * Lets scripts read and write bool, float and int properties of an object by name. Each call
 * forwards to the matching function of UKW_PropertyHelpers. The getters first pass through
 * GetOrNoObjectValue, which gives the output a defined value when there is no object, while the
 * setters forward directly.
 */
#include "World/HV_PropertyHelpers.h"

#include "KW_PropertyHelpers.h"

namespace
{
/**
 * The studio's getter Get, except that no object writes NoObjectValue (the
 * studio's getters leave the output alone then).
 */
template <typename TValue>
bool GetOrNoObjectValue(bool (*Get)(UObject*, FName, TValue&), UObject* Object, FName PropertyName, TValue& Out,
						TValue NoObjectValue)
{
	if (Object == nullptr)
	{
		// Overwrites whatever the caller's variable held before, so a reused variable does not
		// keep a stale value. The false result still tells this zero from one that was really
		// read.
		Out = NoObjectValue;
		return false;
	}
	// With an object present, the result and the handling of Out are entirely the studio getter's.
	return Get(Object, PropertyName, Out);
}
} // namespace

IMPLEMENT_UCLASS(UHV_PropertyHelpers, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Engine"));
	Builder.Function(TEXT("GetBoolProperty"), &UHV_PropertyHelpers::GetBoolProperty, FUNC_BlueprintCallable,
					 {TEXT("Object"), TEXT("PropertyName"), TEXT("Out")});
	Builder.Function(TEXT("GetFloatProperty"), &UHV_PropertyHelpers::GetFloatProperty, FUNC_BlueprintCallable,
					 {TEXT("Object"), TEXT("PropertyName"), TEXT("Out")});
	Builder.Function(TEXT("GetIntProperty"), &UHV_PropertyHelpers::GetIntProperty, FUNC_BlueprintCallable,
					 {TEXT("Object"), TEXT("PropertyName"), TEXT("Out")});
	Builder.Function(TEXT("SetBoolProperty"), &UHV_PropertyHelpers::SetBoolProperty, FUNC_BlueprintCallable,
					 {TEXT("Object"), TEXT("PropertyName"), TEXT("NewValue")});
	Builder.Function(TEXT("SetFloatProperty"), &UHV_PropertyHelpers::SetFloatProperty, FUNC_BlueprintCallable,
					 {TEXT("Object"), TEXT("PropertyName"), TEXT("NewValue")});
	Builder.Function(TEXT("SetIntProperty"), &UHV_PropertyHelpers::SetIntProperty, FUNC_BlueprintCallable,
					 {TEXT("Object"), TEXT("PropertyName"), TEXT("NewValue")});
}

bool UHV_PropertyHelpers::GetBoolProperty(UObject* Object, FName PropertyName, bool& Out)
{
	return GetOrNoObjectValue(&UKW_PropertyHelpers::GetBoolProperty, Object, PropertyName, Out, false);
}

bool UHV_PropertyHelpers::GetFloatProperty(UObject* Object, FName PropertyName, float& Out)
{
	// The literal must be 0.f: NoObjectValue takes part in deducing TValue, and a plain 0 would
	// deduce int against the getter's float and fail to compile.
	return GetOrNoObjectValue(&UKW_PropertyHelpers::GetFloatProperty, Object, PropertyName, Out, 0.f);
}

bool UHV_PropertyHelpers::GetIntProperty(UObject* Object, FName PropertyName, int32& Out)
{
	return GetOrNoObjectValue(&UKW_PropertyHelpers::GetIntProperty, Object, PropertyName, Out, 0);
}

bool UHV_PropertyHelpers::SetBoolProperty(UObject* Object, FName PropertyName, bool NewValue)
{
	// The setters have no output to fill, so a null object is passed on unchanged and the studio's
	// setter decides the result.
	return UKW_PropertyHelpers::SetBoolProperty(Object, PropertyName, NewValue);
}

bool UHV_PropertyHelpers::SetFloatProperty(UObject* Object, FName PropertyName, float NewValue)
{
	return UKW_PropertyHelpers::SetFloatProperty(Object, PropertyName, NewValue);
}

bool UHV_PropertyHelpers::SetIntProperty(UObject* Object, FName PropertyName, int32 NewValue)
{
	return UKW_PropertyHelpers::SetIntProperty(Object, PropertyName, NewValue);
}
