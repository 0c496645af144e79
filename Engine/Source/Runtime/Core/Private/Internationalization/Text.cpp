/*
 * Implements display texts, number formatting and pattern expansion. A text is a shared pointer to
 * its data: plain and invariant texts hold their final string, while localized ones hold a
 * namespace, key and source and are looked up whenever they are shown. Numbers are turned into
 * decimal digit strings, rounded there, and then composed with sign, grouping and fraction by the
 * options. Formatting expands the pattern's current display string with the arguments and yields a
 * plain text, so a later culture switch does not change the result.
 */
#include "Internationalization/Text.h"

#include "Internationalization/TextLocalizationManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

struct FText::FData
{
	enum class EKind : uint8
	{
		String,
		CultureInvariant,
		Localized,
	};

	EKind Kind = EKind::String;
	// The display string for String and CultureInvariant; the native source for Localized.
	FString String;
	// Namespace and Key are filled for Localized only; the other kinds leave them empty.
	FString Namespace;
	FString Key;
};

namespace
{
// Rounds the decimal digit string Digits (no sign, no point) so that Keep
// digits remain, following Mode for a value of the given sign. Returns the
// kept digits, with a carry digit prepended when rounding overflows.
std::string RoundDigits(const std::string& Digits, SIZE_T Keep, ERoundingMode Mode, bool bNegative)
{
	// Nothing to discard; the digits are returned without padding.
	if (Keep >= Digits.size())
	{
		return Digits;
	}
	std::string Kept = Digits.substr(0, Keep);
	const char Next = Digits[Keep];
	// An exact half needs a 5 followed by zeros only. Keeping one digit, "2500" is an exact half
	// while "2501" is above it.
	const bool bRestNonZero = Digits.find_first_not_of('0', Keep + 1) != std::string::npos;
	const bool bAnyDiscarded = Next != '0' || bRestNonZero;
	const bool bAboveHalf = Next > '5' || (Next == '5' && bRestNonZero);
	const bool bExactHalf = Next == '5' && !bRestNonZero;
	bool bRoundUp = false;
	switch (Mode)
	{
		case ERoundingMode::HalfToEven:
			// A tie goes up only from an odd digit: "25" kept to one digit stays "2", but "35"
			// becomes "4". With no kept digit the value counts as zero, which is even.
			bRoundUp = bAboveHalf || (bExactHalf && !Kept.empty() && (Kept.back() - '0') % 2 == 1);
			break;
		case ERoundingMode::HalfFromZero:
			bRoundUp = bAboveHalf || bExactHalf;
			break;
		case ERoundingMode::HalfToZero:
			bRoundUp = bAboveHalf;
			break;
		case ERoundingMode::FromZero:
			bRoundUp = bAnyDiscarded;
			break;
		case ERoundingMode::ToZero:
			bRoundUp = false;
			break;
		case ERoundingMode::ToNegativeInfinity:
			// The digits carry no sign, so rounding toward negative infinity means a larger
			// magnitude for negative values and plain truncation for positive ones.
			bRoundUp = bNegative && bAnyDiscarded;
			break;
		case ERoundingMode::ToPositiveInfinity:
			bRoundUp = !bNegative && bAnyDiscarded;
			break;
	}
	if (!bRoundUp)
	{
		return Kept;
	}
	// Carries from the right: "129" becomes "130". If every digit was 9 the loop runs out, and
	// "99" becomes "100", one digit longer than Keep.
	for (SIZE_T Index = Kept.size(); Index-- > 0;)
	{
		if (Kept[Index] != '9')
		{
			++Kept[Index];
			return Kept;
		}
		Kept[Index] = '0';
	}
	return "1" + Kept;
}

// Writes sign, grouped integer digits and fraction digits by the options.
// IntegerDigits and FractionDigits hold decimal digits only.
FString ComposeNumber(bool bNegative, std::string IntegerDigits, std::string FractionDigits,
					  const FNumberFormattingOptions& Options)
{
	const SIZE_T MinFraction = SIZE_T(std::max(0, Options.MinimumFractionalDigits));
	// Drops trailing zeros down to the minimum, then pads up to it: "500" becomes "5" with a
	// minimum of 0 and "50" with a minimum of 2.
	while (FractionDigits.size() > MinFraction && FractionDigits.back() == '0')
	{
		FractionDigits.pop_back();
	}
	while (FractionDigits.size() < MinFraction)
	{
		FractionDigits.push_back('0');
	}
	const SIZE_T FirstSignificant = IntegerDigits.find_first_not_of('0');
	// Zero becomes an empty string here. Only MinimumIntegralDigits puts a digit back, so with a
	// minimum of 0 one half is written ".5".
	IntegerDigits = FirstSignificant == std::string::npos ? std::string() : IntegerDigits.substr(FirstSignificant);
	const SIZE_T MaxIntegral = SIZE_T(std::max(1, Options.MaximumIntegralDigits));
	if (IntegerDigits.size() > MaxIntegral)
	{
		// Over the maximum, the low digits are kept: 12345 with a maximum of 3 shows "345".
		IntegerDigits = IntegerDigits.substr(IntegerDigits.size() - MaxIntegral);
	}
	const SIZE_T MinIntegral = SIZE_T(std::max(0, Options.MinimumIntegralDigits));
	if (IntegerDigits.size() < MinIntegral)
	{
		IntegerDigits.insert(0, MinIntegral - IntegerDigits.size(), '0');
	}
	// Tested on the digits that will be shown, so a negative value rounded to zero gets no minus
	// sign. With AlwaysSign it gets a plus.
	const bool bIsZero = IntegerDigits.find_first_not_of('0') == std::string::npos &&
						 FractionDigits.find_first_not_of('0') == std::string::npos;

	FString Result;
	if (bNegative && !bIsZero)
	{
		Result.AppendChar(u'-');
	}
	else if (Options.AlwaysSign)
	{
		Result.AppendChar(u'+');
	}
	for (SIZE_T Index = 0; Index < IntegerDigits.size(); ++Index)
	{
		const SIZE_T Remaining = IntegerDigits.size() - Index;
		// A comma goes before each digit that has a multiple of three digits left, itself
		// included: "1234567" breaks at 6 and 3 remaining, giving "1,234,567". Padding zeros are
		// grouped too.
		if (Options.UseGrouping && Index > 0 && Remaining % 3 == 0)
		{
			Result.AppendChar(u',');
		}
		Result.AppendChar(TCHAR(IntegerDigits[Index]));
	}
	if (!FractionDigits.empty())
	{
		Result.AppendChar(u'.');
		for (const char Digit : FractionDigits)
		{
			Result.AppendChar(TCHAR(Digit));
		}
	}
	return Result;
}

const FNumberFormattingOptions& OptionsOrDefault(const FNumberFormattingOptions* Options)
{
	return Options != nullptr ? *Options : FNumberFormattingOptions::DefaultWithGrouping();
}

FString FormatInteger(bool bNegative, uint64 Magnitude, const FNumberFormattingOptions& Options)
{
	return ComposeNumber(bNegative, std::to_string(Magnitude), std::string(), Options);
}

FString FormatDouble(double Value, const FNumberFormattingOptions& Options)
{
	if (std::isnan(Value))
	{
		return FString(TEXT("NaN"));
	}
	// signbit also reports negative zero, whose sign ComposeNumber then drops.
	const bool bNegative = std::signbit(Value);
	if (std::isinf(Value))
	{
		return FString(bNegative ? TEXT("-Infinity") : TEXT("Infinity"));
	}
	// The upper bound of 100 is what keeps the longest output within Buffer: 309 + 1 + 124
	// characters and the terminator make 435.
	const int32 MaxFraction = std::clamp(Options.MaximumFractionalDigits, 0, 100);
	// The C runtime prints the binary value exactly to the digits asked for;
	// extra digits let the chosen rounding mode see what is discarded.
	const int32 Printed = MaxFraction + 24;
	const double Magnitude = std::fabs(Value);
	// At most 309 integer digits, the point and 124 fraction digits.
	char Buffer[440];
	const int Length = std::snprintf(Buffer, sizeof(Buffer), "%.*f", Printed, Magnitude);
	const std::string Text(Buffer, SIZE_T(Length));
	const SIZE_T Dot = Text.find('.');
	const std::string IntegerPart = Text.substr(0, Dot);
	const std::string Digits = IntegerPart + Text.substr(Dot + 1);
	// Keep counts the integer digits plus the wanted fraction digits. For 2.675 with two fraction
	// digits, the stored binary value prints as 2.67499..., so Keep is 3 and rounding to nearest
	// gives "267", shown as 2.67.
	std::string Rounded =
		RoundDigits(Digits, IntegerPart.size() + SIZE_T(MaxFraction), Options.RoundingMode, bNegative);
	// Measured from the end because a carry can add an integer digit: 9.99 to one fraction digit
	// rounds "99" up to "100", which splits into "10" and "0".
	const SIZE_T IntegerLength = Rounded.size() - SIZE_T(MaxFraction);
	return ComposeNumber(bNegative, Rounded.substr(0, IntegerLength), Rounded.substr(IntegerLength), Options);
}
} // namespace

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultWithGrouping()
{
	static const FNumberFormattingOptions Options;
	return Options;
}

const FNumberFormattingOptions& FNumberFormattingOptions::DefaultNoGrouping()
{
	static const FNumberFormattingOptions Options = FNumberFormattingOptions().SetUseGrouping(false);
	return Options;
}

const FText& FText::GetEmpty()
{
	static const FText Empty;
	return Empty;
}

FText FText::FromString(const FString& String)
{
	return FromString(FString(String));
}

FText FText::FromString(FString&& String)
{
	auto NewData = std::make_shared<FData>();
	NewData->String = std::move(String);
	return FText(std::move(NewData));
}

FText FText::AsCultureInvariant(const FString& String)
{
	return AsCultureInvariant(FString(String));
}

FText FText::AsCultureInvariant(FString&& String)
{
	auto NewData = std::make_shared<FData>();
	NewData->Kind = FData::EKind::CultureInvariant;
	NewData->String = std::move(String);
	return FText(std::move(NewData));
}

FText FText::AsLocalizable(const FString& Namespace, const FString& Key, const FString& Source)
{
	auto NewData = std::make_shared<FData>();
	NewData->Kind = FData::EKind::Localized;
	NewData->String = Source;
	NewData->Namespace = Namespace;
	NewData->Key = Key;
	return FText(std::move(NewData));
}

FText FText::AsNumber(int32 Value, const FNumberFormattingOptions* Options)
{
	return AsNumber(int64(Value), Options);
}

FText FText::AsNumber(uint32 Value, const FNumberFormattingOptions* Options)
{
	return AsNumber(uint64(Value), Options);
}

FText FText::AsNumber(int64 Value, const FNumberFormattingOptions* Options)
{
	// Negating after the conversion to unsigned also works for the smallest int64, whose
	// magnitude, 2^63, does not fit in int64.
	const uint64 Magnitude = Value < 0 ? 0u - uint64(Value) : uint64(Value);
	return FromString(FormatInteger(Value < 0, Magnitude, OptionsOrDefault(Options)));
}

FText FText::AsNumber(uint64 Value, const FNumberFormattingOptions* Options)
{
	return FromString(FormatInteger(false, Value, OptionsOrDefault(Options)));
}

FText FText::AsNumber(float Value, const FNumberFormattingOptions* Options)
{
	return AsNumber(double(Value), Options);
}

FText FText::AsNumber(double Value, const FNumberFormattingOptions* Options)
{
	return FromString(FormatDouble(Value, OptionsOrDefault(Options)));
}

FText FText::AsPercent(float Value, const FNumberFormattingOptions* Options)
{
	return AsPercent(double(Value), Options);
}

FText FText::AsPercent(double Value, const FNumberFormattingOptions* Options)
{
	// Percentages show whole numbers unless the caller asks for more.
	const FNumberFormattingOptions Whole = FNumberFormattingOptions().SetMaximumFractionalDigits(0);
	// Given options replace Whole entirely and are not merged with it. Under a round-to-nearest
	// mode 0.256 becomes "26%" by default. NaN and infinity also get the percent sign.
	return FromString(FormatDouble(Value * 100.0, Options != nullptr ? *Options : Whole) + TEXT("%"));
}

FString FText::ToString() const
{
	if (!Data)
	{
		return FString();
	}
	if (Data->Kind == FData::EKind::Localized)
	{
		// Looked up on each call and not stored, so an existing text follows a culture switch. The
		// source string is passed along with the key.
		return FTextLocalizationManager::Get().GetDisplayString(Data->Namespace, Data->Key, Data->String);
	}
	return Data->String;
}

FString FText::BuildSourceString() const
{
	// For a localized text this is the untranslated source, whatever the current culture.
	return Data ? Data->String : FString();
}

bool FText::IsCultureInvariant() const
{
	return Data && Data->Kind == FData::EKind::CultureInvariant;
}

bool FText::IsFromLocalizedLiteral() const
{
	return Data && Data->Kind == FData::EKind::Localized;
}

int32 FText::CompareTo(const FText& Other, ETextComparisonLevel::Type ComparisonLevel) const
{
	(void)ComparisonLevel;
	// Compares what is displayed, so the order of localized texts can change with the culture.
	return ToString().Compare(Other.ToString(), ESearchCase::CaseSensitive);
}

int32 FText::CompareToCaseIgnored(const FText& Other) const
{
	return ToString().Compare(Other.ToString(), ESearchCase::IgnoreCase);
}

bool FText::IdenticalTo(const FText& Other) const
{
	// Identity means shared data, not equal wording: two texts made separately from "OK" are not
	// identical. Copies of one text are.
	if (Data == Other.Data)
	{
		return true;
	}
	// Plain empty texts are the exception and match each other, with or without data. A localized
	// text with an empty source does not count as one, since it still has a key.
	const bool bThisPlainEmpty = !Data || (Data->Kind != FData::EKind::Localized && Data->String.IsEmpty());
	const bool bOtherPlainEmpty =
		!Other.Data || (Other.Data->Kind != FData::EKind::Localized && Other.Data->String.IsEmpty());
	return bThisPlainEmpty && bOtherPlainEmpty;
}

FString FFormatArgumentValue::ToFormattedString() const
{
	switch (Type)
	{
		case EType::Int:
			return FText::AsNumber(IntValue).ToString();
		case EType::UInt:
			return FText::AsNumber(UIntValue).ToString();
		case EType::Double:
			return bSinglePrecision ? FText::AsNumber(float(DoubleValue)).ToString()
									: FText::AsNumber(DoubleValue).ToString();
		case EType::Text:
			return TextValue.ToString();
	}
	return FString();
}

void FFormatNamedArguments::Add(const FString& Name, const FFormatArgumentValue& Value)
{
	// Names and Values are parallel arrays and must change together. Adding a name again replaces
	// its value in place, so each name occurs once.
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index] == Name)
		{
			Values[Index] = Value;
			return;
		}
	}
	Names.Add(Name);
	Values.Add(Value);
}

const FFormatArgumentValue* FFormatNamedArguments::Find(const FString& Name) const
{
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		if (Names[Index] == Name)
		{
			// Points into Values, so a later Add may invalidate it.
			return &Values[Index];
		}
	}
	return nullptr;
}

namespace
{
// Expands Pattern; Resolve(Name) returns the argument for "{Name}" or null.
template <typename ResolverType>
FString ExpandPattern(const FString& Pattern, ResolverType&& Resolve)
{
	FString Result;
	const int32 Length = Pattern.Len();
	int32 Index = 0;
	while (Index < Length)
	{
		const TCHAR Unit = Pattern[Index];
		// A backtick makes the next character literal, so "`{" writes "{" and two backticks write
		// one. A backtick at the very end falls through and is written as it is.
		if (Unit == u'`' && Index + 1 < Length)
		{
			Result.AppendChar(Pattern[Index + 1]);
			Index += 2;
			continue;
		}
		int32 Close = INDEX_NONE;
		if (Unit == u'{')
		{
			Close = Pattern.Find(TEXT("}"), ESearchCase::CaseSensitive, ESearchDir::FromStart, Index + 1);
		}
		// Covers ordinary characters and also an opening brace with no closing one, which is
		// written literally.
		if (Close == INDEX_NONE)
		{
			Result.AppendChar(Unit);
			++Index;
			continue;
		}
		// In "Hi {0}!" the brace is at 3 and Close is 5, so the name is the one character at 4 and
		// scanning resumes at 6.
		const FString Name = Pattern.Mid(Index + 1, Close - Index - 1);
		if (const FFormatArgumentValue* Argument = Resolve(Name))
		{
			// The inserted text is not scanned again, so braces inside an argument stay as they
			// are.
			Result += Argument->ToFormattedString();
		}
		else
		{
			// An unresolved placeholder is kept with its braces, which leaves it visible in the
			// result.
			Result += Pattern.Mid(Index, Close - Index + 1);
		}
		Index = Close + 1;
	}
	return Result;
}

bool ParseArgumentIndex(const FString& Name, int32& OutIndex)
{
	// Nine digits reach at most 999999999, which fits in int32, so the sum below cannot overflow.
	if (Name.IsEmpty() || Name.Len() > 9)
	{
		return false;
	}
	OutIndex = 0;
	for (int32 Index = 0; Index < Name.Len(); ++Index)
	{
		// Signs and spaces are refused as well, so "{-1}" and "{ 0 }" do not resolve. Leading
		// zeros are accepted: "{01}" means index 1.
		if (!FChar::IsDigit(Name[Index]))
		{
			return false;
		}
		OutIndex = OutIndex * 10 + FChar::ConvertCharDigitToInt(Name[Index]);
	}
	return true;
}
} // namespace

FText FText::Format(const FText& Pattern, const FFormatOrderedArguments& Arguments)
{
	return FromString(ExpandPattern(Pattern.ToString(),
									[&Arguments](const FString& Name) -> const FFormatArgumentValue*
									{
										int32 ArgumentIndex = 0;
										// A name that is not a number and an index beyond the
										// arguments both give null, so ExpandPattern leaves the
										// placeholder in place.
										return ParseArgumentIndex(Name, ArgumentIndex) &&
													   Arguments.IsValidIndex(ArgumentIndex)
												   ? &Arguments[ArgumentIndex]
												   : nullptr;
									}));
}

FText FText::Format(const FText& Pattern, const FFormatNamedArguments& Arguments)
{
	// Names are matched exactly as they stand between the braces, with no trimming; digits have no
	// special meaning here.
	return FromString(ExpandPattern(Pattern.ToString(),
									[&Arguments](const FString& Name) -> const FFormatArgumentValue*
									{ return Arguments.Find(Name); }));
}
