/*
 * Gives the base-class answers for array and object access: references to static empty values,
 * which stay valid after the call.
 */
#include "Dom/JsonValue.h"

#include "Dom/JsonObject.h"

const TArray<TSharedPtr<FJsonValue>>& FJsonValue::AsArray() const
{
	static const TArray<TSharedPtr<FJsonValue>> Empty;
	return Empty;
}

const TSharedPtr<FJsonObject>& FJsonValue::AsObject() const
{
	static const TSharedPtr<FJsonObject> Null;
	return Null;
}
