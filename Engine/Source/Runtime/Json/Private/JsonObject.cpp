/*
 * Stores and finds the members of a JSON object. The typed setters wrap their argument in the
 * matching value class and go through SetField, which puts a null value object in place of a null
 * pointer.
 */
#include "Dom/JsonObject.h"

void FJsonObject::SetField(const FString& FieldName, const TSharedPtr<FJsonValue>& Value)
{
	// Because of this substitution, a null result from TryGetField means that a member set through
	// these methods is absent, not that it is a JSON null.
	Values.Add(FieldName, Value.IsValid() ? Value : TSharedPtr<FJsonValue>(MakeShared<FJsonValueNull>()));
}

TSharedPtr<FJsonValue> FJsonObject::TryGetField(const FString& FieldName) const
{
	const TSharedPtr<FJsonValue>* const Found = Values.Find(FieldName);
	return Found != nullptr ? *Found : TSharedPtr<FJsonValue>();
}

void FJsonObject::SetStringField(const FString& FieldName, const FString& StringValue)
{
	SetField(FieldName, MakeShared<FJsonValueString>(StringValue));
}

void FJsonObject::SetNumberField(const FString& FieldName, double Number)
{
	SetField(FieldName, MakeShared<FJsonValueNumber>(Number));
}

void FJsonObject::SetBoolField(const FString& FieldName, bool InValue)
{
	SetField(FieldName, MakeShared<FJsonValueBoolean>(InValue));
}

void FJsonObject::SetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>& JsonObject)
{
	// Wrapping a null pointer would store a value of object type with nothing behind it.
	if (JsonObject.IsValid())
	{
		SetField(FieldName, MakeShared<FJsonValueObject>(JsonObject));
	}
	else
	{
		SetField(FieldName, MakeShared<FJsonValueNull>());
	}
}

void FJsonObject::SetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>& Array)
{
	SetField(FieldName, MakeShared<FJsonValueArray>(Array));
}
