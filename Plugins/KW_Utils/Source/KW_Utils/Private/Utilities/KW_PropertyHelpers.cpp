/*
 * Reads and writes bool, int32, float and string properties of objects by name, through the
 * engine's reflection data. The public functions are thin wrappers: they pick the property kind
 * and, for reads, a fallback, then call one of three templates for an object read, a class-default
 * read or an object write. Those templates deal with null and share one lookup, which treats a
 * property of another kind like a missing one. Nothing is cached, so a call repeats the lookup by
 * name.
 */
#include "KW_PropertyHelpers.h"

#include "UObject/Class.h"
#include "UObject/UnrealType.h"

namespace
{
/** Object's property PropertyName (inherited ones too) when it is of kind TProperty; else null. */
template <typename TProperty>
const TProperty* FindTypedProperty(const UObject& Object, FName PropertyName)
{
	// CastField passes null through, so an unknown name and a wrong kind end alike. The kind must
	// fit exactly: asking for FIntProperty on a float or int64 property gives null, with no
	// conversion.
	return CastField<TProperty>(Object.GetClass()->FindPropertyByName(PropertyName));
}

/**
 * Copies the property into Out and answers true; without such a property
 * writes the fallback when there is one and answers false. The caller has
 * ruled out a null object.
 */
template <typename TProperty, typename TValue>
bool ReadProperty(const UObject& Object, FName PropertyName, TValue& Out, const TOptional<TValue>& Fallback)
{
	const TProperty* const Property = FindTypedProperty<TProperty>(Object, PropertyName);
	if (Property == nullptr)
	{
		// An unset fallback leaves Out as the caller passed it, which is how string reads behave.
		if (Fallback.IsSet())
		{
			Out = Fallback.GetValue();
		}
		return false;
	}
	// The property adds its own offset to the object's address, so the container has to be the
	// object the property was looked up on. For a fixed-size array property this reads element 0.
	Out = Property->GetPropertyValue_InContainer(&Object);
	return true;
}

// The null test must come first, because ReadProperty takes a reference. A null object therefore
// answers false without applying the fallback, whereas a missing property answers false after
// applying it.
template <typename TProperty, typename TValue>
bool GetObjectProperty(const UObject* Object, FName PropertyName, TValue& Out, const TOptional<TValue>& Fallback)
{
	return Object != nullptr && ReadProperty<TProperty>(*Object, PropertyName, Out, Fallback);
}

/** The default object's value; true for any class that is set, whether or not the property was found. */
template <typename TProperty, typename TValue>
bool GetDefaultProperty(const UClass* Class, FName PropertyName, TValue& Out, const TOptional<TValue>& Fallback)
{
	if (Class == nullptr)
	{
		return false;
	}
	// Passing false means a missing default object is not created here; Out then keeps its value.
	if (const UObject* const Default = Class->GetDefaultObject(false))
	{
		// The result is dropped on purpose of the contract above: a class without the named int
		// property gives Out = 0 and still answers true.
		ReadProperty<TProperty>(*Default, PropertyName, Out, Fallback);
	}
	return true;
}

// Answers false, with nothing written, for a null object, an unknown name or a property of another
// kind.
template <typename TProperty, typename TValue>
bool SetObjectProperty(UObject* Object, FName PropertyName, const TValue& NewValue)
{
	const TProperty* const Property = Object != nullptr ? FindTypedProperty<TProperty>(*Object, PropertyName) : nullptr;
	if (Property == nullptr)
	{
		return false;
	}
	// This stores straight into the object's memory. No setter or change notification runs, so
	// anything derived from the property has to be refreshed by the caller.
	Property->SetPropertyValue_InContainer(Object, NewValue);
	return true;
}

// TValue is deduced from both Out and the fallback, so these element types must match the Out
// parameters exactly.
const TOptional<bool> BoolFallback(false);
const TOptional<int32> IntFallback(0);
// A float read that finds no property gives -1, not the 0 of an int read.
const TOptional<float> FloatFallback(-1.f);
// Unset, so a failed string read that began with Out = "abc" ends with "abc".
const TOptional<FString> NoStringFallback;
} // namespace

IMPLEMENT_UCLASS(UKW_PropertyHelpers, "/Script/KW_Utils")
{
	constexpr EFunctionFlags Callable = FUNC_BlueprintCallable | FUNC_Final;
	Builder.Function(TEXT("GetBoolProperty"), &UKW_PropertyHelpers::GetBoolProperty, Callable,
					 {TEXT("Object"), TEXT("PropertyName"), TEXT("Out")});
	Builder.Function(TEXT("GetIntProperty"), &UKW_PropertyHelpers::GetIntProperty, Callable,
					 {TEXT("Object"), TEXT("PropertyName"), TEXT("Out")});
	Builder.Function(TEXT("GetFloatProperty"), &UKW_PropertyHelpers::GetFloatProperty, Callable,
					 {TEXT("Object"), TEXT("PropertyName"), TEXT("Out")});
	Builder.Function(TEXT("GetStringProperty"), &UKW_PropertyHelpers::GetStringProperty, Callable,
					 {TEXT("Object"), TEXT("PropertyName"), TEXT("Out")});
	Builder.Function(TEXT("GetDefaultBoolProperty"), &UKW_PropertyHelpers::GetDefaultBoolProperty, Callable,
					 {TEXT("Class"), TEXT("PropertyName"), TEXT("Out")});
	Builder.Function(TEXT("GetDefaultIntProperty"), &UKW_PropertyHelpers::GetDefaultIntProperty, Callable,
					 {TEXT("Class"), TEXT("PropertyName"), TEXT("Out")});
	Builder.Function(TEXT("GetDefaultFloatProperty"), &UKW_PropertyHelpers::GetDefaultFloatProperty, Callable,
					 {TEXT("Class"), TEXT("PropertyName"), TEXT("Out")});
	Builder.Function(TEXT("GetDefaultStringProperty"), &UKW_PropertyHelpers::GetDefaultStringProperty, Callable,
					 {TEXT("Class"), TEXT("PropertyName"), TEXT("Out")});
	Builder.Function(TEXT("SetBoolProperty"), &UKW_PropertyHelpers::SetBoolProperty, Callable,
					 {TEXT("Object"), TEXT("PropertyName"), TEXT("NewValue")});
	Builder.Function(TEXT("SetIntProperty"), &UKW_PropertyHelpers::SetIntProperty, Callable,
					 {TEXT("Object"), TEXT("PropertyName"), TEXT("NewValue")});
	Builder.Function(TEXT("SetFloatProperty"), &UKW_PropertyHelpers::SetFloatProperty, Callable,
					 {TEXT("Object"), TEXT("PropertyName"), TEXT("NewValue")});
	Builder.Function(TEXT("SetStringProperty"), &UKW_PropertyHelpers::SetStringProperty, Callable,
					 {TEXT("Object"), TEXT("PropertyName"), TEXT("NewValue")});
}

bool UKW_PropertyHelpers::GetBoolProperty(UObject* Object, FName PropertyName, bool& Out)
{
	return GetObjectProperty<FBoolProperty>(Object, PropertyName, Out, BoolFallback);
}

bool UKW_PropertyHelpers::GetIntProperty(UObject* Object, FName PropertyName, int32& Out)
{
	return GetObjectProperty<FIntProperty>(Object, PropertyName, Out, IntFallback);
}

bool UKW_PropertyHelpers::GetFloatProperty(UObject* Object, FName PropertyName, float& Out)
{
	return GetObjectProperty<FFloatProperty>(Object, PropertyName, Out, FloatFallback);
}

bool UKW_PropertyHelpers::GetStringProperty(UObject* Object, FName PropertyName, FString& Out)
{
	return GetObjectProperty<FStrProperty>(Object, PropertyName, Out, NoStringFallback);
}

bool UKW_PropertyHelpers::GetDefaultBoolProperty(UClass* Class, FName PropertyName, bool& Out)
{
	return GetDefaultProperty<FBoolProperty>(Class, PropertyName, Out, BoolFallback);
}

bool UKW_PropertyHelpers::GetDefaultIntProperty(UClass* Class, FName PropertyName, int32& Out)
{
	return GetDefaultProperty<FIntProperty>(Class, PropertyName, Out, IntFallback);
}

bool UKW_PropertyHelpers::GetDefaultFloatProperty(UClass* Class, FName PropertyName, float& Out)
{
	return GetDefaultProperty<FFloatProperty>(Class, PropertyName, Out, FloatFallback);
}

bool UKW_PropertyHelpers::GetDefaultStringProperty(UClass* Class, FName PropertyName, FString& Out)
{
	return GetDefaultProperty<FStrProperty>(Class, PropertyName, Out, NoStringFallback);
}

bool UKW_PropertyHelpers::SetBoolProperty(UObject* Object, FName PropertyName, bool NewValue)
{
	return SetObjectProperty<FBoolProperty>(Object, PropertyName, NewValue);
}

bool UKW_PropertyHelpers::SetIntProperty(UObject* Object, FName PropertyName, int32 NewValue)
{
	return SetObjectProperty<FIntProperty>(Object, PropertyName, NewValue);
}

bool UKW_PropertyHelpers::SetFloatProperty(UObject* Object, FName PropertyName, float NewValue)
{
	return SetObjectProperty<FFloatProperty>(Object, PropertyName, NewValue);
}

// NewValue's type fixes TValue, while the property kind is named explicitly; the two must agree
// for the store to compile.
bool UKW_PropertyHelpers::SetStringProperty(UObject* Object, FName PropertyName, FString NewValue)
{
	return SetObjectProperty<FStrProperty>(Object, PropertyName, NewValue);
}
