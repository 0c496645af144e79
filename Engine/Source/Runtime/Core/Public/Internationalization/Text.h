// FText: display text that may come from the localization table.
//
// A text is an immutable, shared value: copies are cheap and thread-safe. A
// localized literal (NSLOCTEXT / LOCTEXT) keeps its namespace, key and native
// source and looks its display string up in FTextLocalizationManager every
// time it is read, so texts made before a culture switch show the new
// culture afterwards. Comparison is ordinal (by UTF-16 code unit), not ICU
// collation: "Default" and every other comparison level compare the display
// strings unit by unit. Number formatting follows en-US rules ("," groups of
// three, "." decimal point) whatever the current culture. FText::Format
// supports "{0}"-style ordered and "{Name}"-style named arguments with "`" as
// the escape character; argument modifiers (plural, gender, hangul) are left
// out, as are string tables, text history and serialisation.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

#include <memory>
#include <type_traits>
#include <utility>

class FFormatArgumentValue;

// Types FText::Format accepts as arguments (FFormatArgumentValue constructors).
template <typename T>
concept CFormatArgument = std::is_constructible_v<FFormatArgumentValue, T&&>;
// Integer types formatted as numbers: bool and character types are left out.
template <typename T>
concept CFormatInteger =
	std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, TCHAR> && !std::is_same_v<T, ANSICHAR>;

namespace ETextComparisonLevel
{
enum Type
{
	Default,
	Primary,
	Secondary,
	Tertiary,
	Quaternary,
	Quinary,
};
}

enum class ERoundingMode : uint8
{
	// Ties go to the even neighbour (the engine's default).
	HalfToEven,
	HalfFromZero,
	HalfToZero,
	FromZero,
	ToZero,
	ToNegativeInfinity,
	ToPositiveInfinity,
};

// How FText::AsNumber writes a number. The defaults give "1,234.5".
struct FNumberFormattingOptions
{
	bool AlwaysSign = false;
	bool UseGrouping = true;
	ERoundingMode RoundingMode = ERoundingMode::HalfToEven;
	int32 MinimumIntegralDigits = 1;
	int32 MaximumIntegralDigits = 324;
	int32 MinimumFractionalDigits = 0;
	int32 MaximumFractionalDigits = 3;

	FNumberFormattingOptions& SetAlwaysSign(bool bValue)
	{
		AlwaysSign = bValue;
		return *this;
	}
	FNumberFormattingOptions& SetUseGrouping(bool bValue)
	{
		UseGrouping = bValue;
		return *this;
	}
	FNumberFormattingOptions& SetRoundingMode(ERoundingMode Value)
	{
		RoundingMode = Value;
		return *this;
	}
	FNumberFormattingOptions& SetMinimumIntegralDigits(int32 Value)
	{
		MinimumIntegralDigits = Value;
		return *this;
	}
	FNumberFormattingOptions& SetMaximumIntegralDigits(int32 Value)
	{
		MaximumIntegralDigits = Value;
		return *this;
	}
	FNumberFormattingOptions& SetMinimumFractionalDigits(int32 Value)
	{
		MinimumFractionalDigits = Value;
		return *this;
	}
	FNumberFormattingOptions& SetMaximumFractionalDigits(int32 Value)
	{
		MaximumFractionalDigits = Value;
		return *this;
	}

	static const FNumberFormattingOptions& DefaultWithGrouping();
	static const FNumberFormattingOptions& DefaultNoGrouping();
};

using FFormatOrderedArguments = TArray<FFormatArgumentValue>;
class FFormatNamedArguments;

class CORE_API FText
{
public:
	// An empty text.
	FText() = default;

	static const FText& GetEmpty();

	// A text showing String as it is, never localized.
	static FText FromString(const FString& String);
	static FText FromString(FString&& String);
	static FText FromName(const FName& Name) { return FromString(Name.ToString()); }
	// As FromString, marked culture invariant.
	static FText AsCultureInvariant(const FString& String);
	static FText AsCultureInvariant(FString&& String);
	// A localized literal: shows the table's string for (Namespace, Key) when it
	// was made from Source, else Source. Used by NSLOCTEXT and LOCTEXT.
	static FText AsLocalizable(const FString& Namespace, const FString& Key, const FString& Source);

	// Formats a number (see FNumberFormattingOptions; null means the defaults).
	static FText AsNumber(int32 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(uint32 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(int64 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(uint64 Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(float Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsNumber(double Value, const FNumberFormattingOptions* Options = nullptr);
	// Other integer types (long long, int8, ...) through the 64-bit forms.
	template <CFormatInteger IntType>
	static FText AsNumber(IntType Value, const FNumberFormattingOptions* Options = nullptr)
	{
		if constexpr (std::is_signed_v<IntType>)
		{
			return AsNumber(int64(Value), Options);
		}
		else
		{
			return AsNumber(uint64(Value), Options);
		}
	}
	// Value × 100 as a number followed by "%".
	static FText AsPercent(float Value, const FNumberFormattingOptions* Options = nullptr);
	static FText AsPercent(double Value, const FNumberFormattingOptions* Options = nullptr);

	// Replaces "{0}", "{1}", ... in Pattern by the ordered arguments and
	// "{Name}" by the named ones (names ignore case). A reference to a missing
	// argument stays as written. "`{", "`}" and "``" give the character itself.
	static FText Format(const FText& Pattern, const FFormatOrderedArguments& Arguments);
	static FText Format(const FText& Pattern, const FFormatNamedArguments& Arguments);
	template <CFormatArgument... ArgTypes>
	static FText Format(const FText& Pattern, ArgTypes&&... Arguments)
	{
		return FormatOrdered(Pattern, std::forward<ArgTypes>(Arguments)...);
	}
	template <typename... ArgTypes>
	static FText FormatOrdered(const FText& Pattern, ArgTypes&&... Arguments);
	// Pairs of (name, value): FormatNamed(Pattern, TEXT("Count"), 3, TEXT("Who"), Name).
	template <typename... ArgTypes>
	static FText FormatNamed(const FText& Pattern, ArgTypes&&... Arguments);

	// The display string: for a localized literal, as the table has it now.
	// Returned by value (a localized literal is looked up on every call), so
	// keep the FString, not a pointer into it, beyond the full expression.
	FString ToString() const;
	// The source string of a localized literal (the display string otherwise).
	FString BuildSourceString() const;

	bool IsEmpty() const { return ToString().IsEmpty(); }
	bool IsEmptyOrWhitespace() const { return ToString().TrimStartAndEnd().IsEmpty(); }
	bool IsCultureInvariant() const;
	bool IsFromLocalizedLiteral() const;

	// Ordinal comparison of the display strings (not ICU collation); the level is accepted and ignored.
	int32 CompareTo(const FText& Other,
					ETextComparisonLevel::Type ComparisonLevel = ETextComparisonLevel::Default) const;
	// As CompareTo, ignoring ASCII case.
	int32 CompareToCaseIgnored(const FText& Other) const;
	bool EqualTo(const FText& Other, ETextComparisonLevel::Type ComparisonLevel = ETextComparisonLevel::Default) const
	{
		return CompareTo(Other, ComparisonLevel) == 0;
	}
	bool EqualToCaseIgnored(const FText& Other) const { return CompareToCaseIgnored(Other) == 0; }
	// True when both share the same data (or are both empty strings made without a source).
	bool IdenticalTo(const FText& Other) const;

	// ASCII-only case mapping of the display string, giving a plain text.
	FText ToLower() const { return FromString(ToString().ToLower()); }
	FText ToUpper() const { return FromString(ToString().ToUpper()); }
	static FText TrimPrecedingAndTrailing(const FText& Text) { return FromString(Text.ToString().TrimStartAndEnd()); }

private:
	struct FData;
	explicit FText(std::shared_ptr<const FData> InData) : Data(std::move(InData)) {}

	std::shared_ptr<const FData> Data;
};

// One argument of FText::Format: a number (formatted with AsNumber's
// defaults), a text or a string.
class CORE_API FFormatArgumentValue
{
public:
	enum class EType : uint8
	{
		Int,
		UInt,
		Double,
		Text,
	};

	FFormatArgumentValue() : FFormatArgumentValue(FText()) {}
	// Any integer type (bool and characters excluded), keeping its signedness.
	template <CFormatInteger IntType>
	FFormatArgumentValue(IntType Value)
		: Type(std::is_signed_v<IntType> ? EType::Int : EType::UInt), IntValue(int64(Value)), UIntValue(uint64(Value))
	{
	}
	FFormatArgumentValue(float Value) : Type(EType::Double), DoubleValue(Value), bSinglePrecision(true) {}
	FFormatArgumentValue(double Value) : Type(EType::Double), DoubleValue(Value) {}
	FFormatArgumentValue(const FText& Value) : Type(EType::Text), TextValue(Value) {}
	FFormatArgumentValue(FText&& Value) : Type(EType::Text), TextValue(std::move(Value)) {}
	FFormatArgumentValue(const FString& Value) : Type(EType::Text), TextValue(FText::FromString(Value)) {}
	FFormatArgumentValue(const TCHAR* Value) : Type(EType::Text), TextValue(FText::FromString(FString(Value))) {}

	EType GetType() const { return Type; }
	// The argument as Format writes it.
	FString ToFormattedString() const;

private:
	EType Type;
	int64 IntValue = 0;
	uint64 UIntValue = 0;
	double DoubleValue = 0.0;
	bool bSinglePrecision = false;
	FText TextValue;
};

// Named arguments for FText::Format. Names compare ignoring ASCII case; a
// repeated name replaces the earlier value.
class CORE_API FFormatNamedArguments
{
public:
	void Add(const FString& Name, const FFormatArgumentValue& Value);
	void Emplace(const FString& Name, const FFormatArgumentValue& Value) { Add(Name, Value); }
	// The value for Name, or null. The pointer is valid until the next Add.
	const FFormatArgumentValue* Find(const FString& Name) const;
	int32 Num() const { return Names.Num(); }

private:
	TArray<FString> Names;
	TArray<FFormatArgumentValue> Values;
};

template <typename... ArgTypes>
FText FText::FormatOrdered(const FText& Pattern, ArgTypes&&... Arguments)
{
	FFormatOrderedArguments Ordered;
	(Ordered.Add(FFormatArgumentValue(std::forward<ArgTypes>(Arguments))), ...);
	return Format(Pattern, Ordered);
}

namespace UE::Text::Private
{
inline void AddNamedArguments(FFormatNamedArguments&) {}
template <typename NameType, typename ValueType, typename... RestTypes>
void AddNamedArguments(FFormatNamedArguments& Out, NameType&& Name, ValueType&& Value, RestTypes&&... Rest)
{
	Out.Add(FString(std::forward<NameType>(Name)), FFormatArgumentValue(std::forward<ValueType>(Value)));
	AddNamedArguments(Out, std::forward<RestTypes>(Rest)...);
}
} // namespace UE::Text::Private

template <typename... ArgTypes>
FText FText::FormatNamed(const FText& Pattern, ArgTypes&&... Arguments)
{
	static_assert(sizeof...(ArgTypes) % 2 == 0, "FormatNamed takes pairs of name and value.");
	FFormatNamedArguments Named;
	UE::Text::Private::AddNamedArguments(Named, std::forward<ArgTypes>(Arguments)...);
	return Format(Pattern, Named);
}

inline FString LexToString(const FText& Text)
{
	return Text.ToString();
}

// A localized literal in namespace InNamespace (narrow string literals, as in the engine).
#define NSLOCTEXT(InNamespace, InKey, InTextLiteral)                                                                   \
	FText::AsLocalizable(FString(TEXT(InNamespace)), FString(TEXT(InKey)), FString(TEXT(InTextLiteral)))
// A localized literal in the namespace the including file defines as LOCTEXT_NAMESPACE.
#define LOCTEXT(InKey, InTextLiteral) NSLOCTEXT(LOCTEXT_NAMESPACE, InKey, InTextLiteral)
// A culture-invariant text literal.
#define INVTEXT(InTextLiteral) FText::AsCultureInvariant(FString(TEXT(InTextLiteral)))
