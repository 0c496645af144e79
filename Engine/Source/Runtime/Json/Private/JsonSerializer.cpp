/*
 * Turns a tree of FJsonObject and FJsonValue into JSON text. WriteDocument has the ToJson
 * overloads build an nlohmann document, then dumps that and converts the UTF-8 back to FString.
 * The ordered document type keeps members in the order in which Values yields them.
 */
#include "Serialization/JsonSerializer.h"

#include "Containers/StringConv.h"
#include "Modules/ModuleManager.h"

#include <nlohmann/json.hpp>

IMPLEMENT_MODULE(FDefaultModuleImpl, Json)

namespace
{
using FOrderedJson = nlohmann::ordered_json;

// UTF-8 of Text, zero characters included (the converters stop at the first one).
std::string ToUtf8(const FString& Text)
{
	std::string Result;
	const TCHAR* const Characters = *Text;
	const int32 Length = Text.Len();
	int32 Start = 0;
	// Converts the runs between zero characters and puts each zero back by hand. For "a", zero,
	// "b" (Length 3), the first pass appends "a" and a zero and moves Start to 2; the second
	// appends "b" and moves Start to 4, which ends the loop.
	while (Start <= Length)
	{
		int32 End = Start;
		while (End < Length && Characters[End] != 0)
		{
			++End;
		}
		if (End > Start)
		{
			const FTCHARToUTF8 Segment(Characters + Start, End - Start);
			Result.append(Segment.Get(), static_cast<size_t>(Segment.Length()));
		}
		if (End < Length)
		{
			Result.push_back('\0');
		}
		Start = End + 1;
	}
	return Result;
}

// Declared early because the two overloads call each other.
FOrderedJson ToJson(const FJsonObject& Object);

FOrderedJson ToJson(const TSharedPtr<FJsonValue>& Value)
{
	if (!Value.IsValid())
	{
		return nullptr;
	}
	switch (Value->Type)
	{
		case EJson::String:
			return ToUtf8(Value->AsString());
		case EJson::Number:
			return Value->AsNumber();
		case EJson::Boolean:
			return Value->AsBool();
		case EJson::Array:
		{
			// Made an array explicitly: a default document is null, so an empty array would be
			// written as null instead of [].
			FOrderedJson Array = FOrderedJson::array();
			for (const TSharedPtr<FJsonValue>& Element : Value->AsArray())
			{
				Array.push_back(ToJson(Element));
			}
			return Array;
		}
		case EJson::Object:
			return Value->AsObject().IsValid() ? ToJson(*Value->AsObject()) : FOrderedJson(nullptr);
		case EJson::None:
		case EJson::Null:
		default:
			return nullptr;
	}
}

// Descends into child objects by recursion, so an object must not contain itself, directly or
// through a child.
FOrderedJson ToJson(const FJsonObject& Object)
{
	FOrderedJson Result = FOrderedJson::object();
	for (const auto& Member : Object.Values)
	{
		Result[ToUtf8(Member.Key)] = ToJson(Member.Value);
	}
	return Result;
}
} // namespace

FString UE::Json::Private::WriteDocument(const FJsonObject& Object, bool bPretty)
{
	// Ill-formed UTF-8 cannot arise from the converter (it writes U+FFFD), but
	// the replacing handler keeps dump from throwing whatever happens.
	const std::string Text = ToJson(Object).dump(bPretty ? 1 : -1, '\t', false, FOrderedJson::error_handler_t::replace);
	return FString(FUTF8ToTCHAR(Text.data(), static_cast<int32>(Text.size())).Get());
}
