// FJsonObject: the members of one JSON object, by name.
//
// Models the engine's FJsonObject: members live in Values, a TMap, so they
// keep insertion order (a removed member's slot is reused by the next new
// one, as the map reuses slots); setting an existing name replaces its value
// in place. Names compare ignoring case, as FString keys do. Object members
// are shared: changing a child object after setting it changes the document.
// Leaves out: the typed getters (GetStringField, TryGetNumberField, ...).
#pragma once

#include "CoreMinimal.h"
#include "Containers/Map.h"
#include "Dom/JsonValue.h"

class JSON_API FJsonObject
{
public:
	/** Sets FieldName to Value; a null Value is stored as a JSON null. */
	void SetField(const FString& FieldName, const TSharedPtr<FJsonValue>& Value);
	/** The value of FieldName, or null when the object has no such member. */
	TSharedPtr<FJsonValue> TryGetField(const FString& FieldName) const;
	bool HasField(const FString& FieldName) const { return Values.Contains(FieldName); }
	void RemoveField(const FString& FieldName) { Values.Remove(FieldName); }

	void SetStringField(const FString& FieldName, const FString& StringValue);
	void SetNumberField(const FString& FieldName, double Number);
	void SetBoolField(const FString& FieldName, bool InValue);
	/** A null JsonObject is stored as a JSON null. */
	void SetObjectField(const FString& FieldName, const TSharedPtr<FJsonObject>& JsonObject);
	void SetArrayField(const FString& FieldName, const TArray<TSharedPtr<FJsonValue>>& Array);

	TMap<FString, TSharedPtr<FJsonValue>> Values;
};
