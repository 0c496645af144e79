#include "World/HV_PropertyHelpers.h"

#include "UObject/UnrealType.h"

namespace
{
/** The property PropertyName of Object's class (or a base) when it is of kind TProperty; else null. */
template <typename TProperty>
const TProperty* FindTypedProperty(const UObject* Object, FName PropertyName)
{
	return CastField<TProperty>(Object->GetClass()->FindPropertyByName(PropertyName));
}

/** The shared rule of the three getters: none gives NoObjectValue, a missing or other-kind property MissingValue. */
template <typename TProperty, typename TValue>
bool GetTypedProperty(const UObject* Object, FName PropertyName, TValue& Out, TValue NoObjectValue, TValue MissingValue)
{
	if (Object == nullptr)
	{
		Out = NoObjectValue;
		return false;
	}
	const TProperty* const Property = FindTypedProperty<TProperty>(Object, PropertyName);
	if (Property == nullptr)
	{
		Out = MissingValue;
		return false;
	}
	Out = Property->GetPropertyValue_InContainer(Object);
	return true;
}

template <typename TProperty, typename TValue>
bool SetTypedProperty(UObject* Object, FName PropertyName, TValue NewValue)
{
	const TProperty* const Property = Object != nullptr ? FindTypedProperty<TProperty>(Object, PropertyName) : nullptr;
	if (Property == nullptr)
	{
		return false;
	}
	Property->SetPropertyValue_InContainer(Object, NewValue);
	return true;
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
	return GetTypedProperty<FBoolProperty>(Object, PropertyName, Out, false, false);
}

bool UHV_PropertyHelpers::GetFloatProperty(UObject* Object, FName PropertyName, float& Out)
{
	return GetTypedProperty<FFloatProperty>(Object, PropertyName, Out, 0.f, -1.f);
}

bool UHV_PropertyHelpers::GetIntProperty(UObject* Object, FName PropertyName, int32& Out)
{
	return GetTypedProperty<FIntProperty>(Object, PropertyName, Out, 0, 0);
}

bool UHV_PropertyHelpers::SetBoolProperty(UObject* Object, FName PropertyName, bool NewValue)
{
	return SetTypedProperty<FBoolProperty>(Object, PropertyName, NewValue);
}

bool UHV_PropertyHelpers::SetFloatProperty(UObject* Object, FName PropertyName, float NewValue)
{
	return SetTypedProperty<FFloatProperty>(Object, PropertyName, NewValue);
}

bool UHV_PropertyHelpers::SetIntProperty(UObject* Object, FName PropertyName, int32 NewValue)
{
	return SetTypedProperty<FIntProperty>(Object, PropertyName, NewValue);
}
