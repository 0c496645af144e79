// FJsonSerializer: writes a JSON object through a writer (see JsonWriter.h
// for the layout, escaping and number format).
//
// Models the engine's FJsonSerializer::Serialize for objects. Leaves out:
// reading documents (Deserialize) and serialising bare arrays.
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "Serialization/JsonWriter.h"

namespace UE::Json::Private
{
/** The document of Object in the pretty or condensed layout. */
JSON_API FString WriteDocument(const FJsonObject& Object, bool bPretty);
} // namespace UE::Json::Private

class FJsonSerializer
{
public:
	/** Writes Object to Writer and closes the writer; false when the writer has no string. */
	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedRef<FJsonObject>& Object,
						  const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer)
	{
		Writer->WriteDocument(UE::Json::Private::WriteDocument(*Object, PrintPolicy::bPretty));
		return Writer->Close();
	}

	/** As above; false, writing nothing, for a null object. */
	template <class CharType, class PrintPolicy>
	static bool Serialize(const TSharedPtr<FJsonObject>& Object,
						  const TSharedRef<TJsonWriter<CharType, PrintPolicy>>& Writer)
	{
		return Object.IsValid() && Serialize(Object.ToSharedRef(), Writer);
	}
};
