// Readable, stable names for the cases of a parameterised GoogleTest suite.
//
// Without a name generator GoogleTest names the cases by index and CTest
// would see only "Suite.Case/3"; every INSTANTIATE_TEST_SUITE_P passes one.
// Names hold only letters, digits and underscores, as GoogleTest requires.
// Header only, so the tests of the lowest modules can use it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace UE::TestParamNames
{
/** "zero dt keeps current" -> "ZeroDtKeepsCurrent": each run of letters and digits begins upper-case, the rest goes. */
template <typename CharType>
std::string FromLabel(std::basic_string_view<CharType> Label)
{
	std::string Name;
	bool bWordStart = true;
	for (const CharType Character : Label)
	{
		const bool bAlphanumeric = Character < 0x80 && std::isalnum(static_cast<unsigned char>(Character));
		if (bAlphanumeric)
		{
			const char Ascii = static_cast<char>(Character);
			Name += bWordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(Ascii))) : Ascii;
		}
		bWordStart = !bAlphanumeric;
	}
	return Name;
}

inline std::string FromLabel(const char* Label)
{
	return FromLabel(std::string_view(Label));
}

/** A number, written as briefly as it reads back: 5 -> "5", -5 -> "Minus5", 0.25f -> "0p25", 1e-08f -> "1eMinus08". */
template <typename NumberType>
requires std::is_floating_point_v<NumberType> std::string FromNumber(NumberType Number)
{
	if (std::isnan(Number))
	{
		return "NaN";
	}
	if (std::isinf(Number))
	{
		return Number < 0 ? "MinusInf" : "Inf";
	}
	char Printed[64];
	const std::to_chars_result Result = std::to_chars(Printed, Printed + sizeof(Printed), Number);
	std::string Name;
	for (const char* Character = Printed; Character != Result.ptr; ++Character)
	{
		switch (*Character)
		{
			case '-':
				Name += "Minus";
				break;
			case '.':
				Name += 'p';
				break;
			case '+':
				break;
			default:
				Name += *Character;
		}
	}
	return Name;
}

/**
 * A case's input text as a name: "  -7" -> "Space_Space_Minus_7", "" -> "Empty". Letters, digits and
 * underscores stay; every other character is spelled out, so different texts give different names.
 */
template <typename CharType>
std::string FromText(std::basic_string_view<CharType> Text)
{
	static constexpr std::pair<char, const char*> Spellings[] = {
		{' ', "Space"},		 {'\t', "Tab"},		  {'\n', "Newline"},  {'\r', "Return"},		{'\0', "Nul"},
		{'-', "Minus"},		 {'+', "Plus"},		  {'.', "Dot"},		  {',', "Comma"},		{'/', "Slash"},
		{'\\', "Backslash"}, {':', "Colon"},	  {';', "Semicolon"}, {'"', "Quote"},		{'\'', "Apostrophe"},
		{'=', "Equals"},	 {'(', "Open"},		  {')', "Close"},	  {'[', "OpenBracket"}, {']', "CloseBracket"},
		{'{', "OpenBrace"},	 {'}', "CloseBrace"}, {'<', "Less"},	  {'>', "Greater"},		{'#', "Hash"},
		{'%', "Percent"},	 {'*', "Star"},		  {'!', "Bang"},	  {'?', "Question"},	{'&', "And"},
		{'|', "Bar"},		 {'$', "Dollar"},	  {'@', "At"},		  {'~', "Tilde"},		{'^', "Caret"},
		{'`', "Backtick"}};
	if (Text.empty())
	{
		return "Empty";
	}
	std::string Name;
	bool bInWord = false;
	for (const CharType Character : Text)
	{
		const bool bKept =
			Character < 0x80 && (std::isalnum(static_cast<unsigned char>(Character)) || Character == '_');
		if (bKept)
		{
			if (!bInWord && !Name.empty())
			{
				Name += '_';
			}
			Name += static_cast<char>(Character);
			bInWord = true;
			continue;
		}
		if (!Name.empty())
		{
			Name += '_';
		}
		const auto Spelling =
			std::find_if(std::begin(Spellings), std::end(Spellings),
						 [Character](const auto& Entry) { return CharType(Entry.first) == Character; });
		if (Spelling != std::end(Spellings))
		{
			Name += Spelling->second;
		}
		else
		{
			Name += 'U';
			Name += std::to_string(uint32_t(Character));
		}
		bInWord = false;
	}
	return Name;
}

inline std::string FromText(const char* Text)
{
	return FromText(std::string_view(Text));
}
inline std::string FromText(const char16_t* Text)
{
	return FromText(std::u16string_view(Text));
}

/** A name generator naming each case by one of its fields, a label: NamedBy(&FCase::Description). */
template <typename CaseType, typename FieldType>
auto NamedBy(FieldType CaseType::*Field)
{
	return [Field](const testing::TestParamInfo<CaseType>& Info) { return FromLabel(Info.param.*Field); };
}

/** A name generator naming each case by one of its fields, an input text: NamedByText(&FCase::Text). */
template <typename CaseType, typename FieldType>
auto NamedByText(FieldType CaseType::*Field)
{
	return [Field](const testing::TestParamInfo<CaseType>& Info) { return FromText(Info.param.*Field); };
}
} // namespace UE::TestParamNames
