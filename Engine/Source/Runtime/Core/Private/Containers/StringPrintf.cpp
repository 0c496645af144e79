// The engine of FString::Printf. Numbers are formatted by the C runtime
// (narrow snprintf, C locale conversions only); strings are copied as UTF-16
// so that width and precision count code units.
#include "Containers/UnrealString.h"

#include <cstdio>
#include <string>

namespace UE::String::Private
{
namespace
{
// One parsed directive. Flags is handed on to snprintf for numbers, while bLeftJustify serves the
// padding done here for strings and characters. A Width or Precision of -1 means none was given.
struct FDirective
{
	bool bLeftJustify = false;
	std::string Flags;
	int32 Width = -1;
	int32 Precision = -1;
	TCHAR Conversion = 0;
};

class FArgCursor
{
public:
	FArgCursor(const FFormatArg* InArgs, int32 InNum) : Args(InArgs), Num(InNum) {}

	// Null once the arguments run out: a '*' then counts as 0 and a conversion prints nothing.
	const FFormatArg* Next() { return Index < Num ? &Args[Index++] : nullptr; }

private:
	const FFormatArg* Args;
	int32 Num;
	int32 Index = 0;
};

// Reinterprets an integer argument as C varargs would after default promotion.
int64 AsSigned(const FFormatArg& Arg)
{
	switch (Arg.Kind)
	{
		case FFormatArg::EKind::Signed:
			return Arg.SignedValue;
		// A 4-byte 4294967295 becomes -1, as %d would show it, while a 2-byte 65535 stays 65535.
		case FFormatArg::EKind::Unsigned:
			// Narrower types are promoted to int and keep their value.
			return Arg.ByteWidth < 4	? int64(Arg.UnsignedValue)
				   : Arg.ByteWidth == 4 ? int64(int32(uint32(Arg.UnsignedValue)))
										: int64(Arg.UnsignedValue);
		case FFormatArg::EKind::Double:
			// The self-comparison is true only for NaN, which has no integer value and becomes 0.
			return Arg.DoubleValue != Arg.DoubleValue ? 0 : int64(Arg.DoubleValue);
		default:
			return int64(reinterpret_cast<UPTRINT>(Arg.PointerValue));
	}
}

uint64 AsUnsigned(const FFormatArg& Arg)
{
	switch (Arg.Kind)
	{
		case FFormatArg::EKind::Unsigned:
			return Arg.UnsignedValue;
		case FFormatArg::EKind::Signed:
			// Sign extension stops at 32 bits for int and narrower types, so %x of -1 prints
			// ffffffff and not sixteen digits.
			return Arg.ByteWidth <= 4 ? uint64(uint32(Arg.SignedValue)) : uint64(Arg.SignedValue);
		case FFormatArg::EKind::Double:
			// Negative values and NaN fail the comparison and give 0.
			return Arg.DoubleValue > 0.0 ? uint64(Arg.DoubleValue) : 0;
		default:
			return uint64(reinterpret_cast<UPTRINT>(Arg.PointerValue));
	}
}

// Integers are converted, so %f of 3 prints 3.000000.
double AsDouble(const FFormatArg& Arg)
{
	switch (Arg.Kind)
	{
		case FFormatArg::EKind::Double:
			return Arg.DoubleValue;
		case FFormatArg::EKind::Signed:
			return double(Arg.SignedValue);
		case FFormatArg::EKind::Unsigned:
			return double(Arg.UnsignedValue);
		default:
			return 0.0;
	}
}

// Rebuilds the directive for snprintf: flag '-', width 8, precision 3 and conversion 'f' give
// "%-8.3f". Length must match the type that the caller passes to AppendNarrow.
std::string NarrowDirective(const FDirective& Directive, const char* Length, char Conversion)
{
	std::string Result = "%" + Directive.Flags;
	if (Directive.Width >= 0)
	{
		Result += std::to_string(Directive.Width);
	}
	if (Directive.Precision >= 0)
	{
		Result += '.';
		Result += std::to_string(Directive.Precision);
	}
	Result += Length;
	Result.push_back(Conversion);
	return Result;
}

// Formats into the stack buffer and repeats on the heap only if the text did not fit. ValueType
// must be exactly what NarrowFormat names, as it goes through C varargs.
template <typename ValueType>
void AppendNarrow(std::u16string& Out, const std::string& NarrowFormat, ValueType Value)
{
	char Stack[128];
	const int Needed = std::snprintf(Stack, sizeof(Stack), NarrowFormat.c_str(), Value);
	if (Needed < 0)
	{
		return;
	}
	// Needed leaves out the terminator: 127 characters still fit, 128 need a heap buffer of 129.
	if (SIZE_T(Needed) < sizeof(Stack))
	{
		Out.append(Stack, Stack + Needed);
		return;
	}
	std::string Heap(SIZE_T(Needed) + 1, '\0');
	std::snprintf(Heap.data(), Heap.size(), NarrowFormat.c_str(), Value);
	Out.append(Heap.begin(), Heap.begin() + Needed);
}

// Cuts to the precision first and then pads with spaces to the width: "%5.2s" of "abc" gives three
// spaces and "ab".
void AppendPadded(std::u16string& Out, std::u16string_view Text, const FDirective& Directive)
{
	if (Directive.Precision >= 0 && Text.size() > SIZE_T(Directive.Precision))
	{
		Text = Text.substr(0, SIZE_T(Directive.Precision));
	}
	const SIZE_T Padding =
		Directive.Width > 0 && SIZE_T(Directive.Width) > Text.size() ? SIZE_T(Directive.Width) - Text.size() : 0;
	if (!Directive.bLeftJustify)
	{
		Out.append(Padding, u' ');
	}
	Out.append(Text);
	if (Directive.bLeftJustify)
	{
		Out.append(Padding, u' ');
	}
}

std::u16string StringOf(const FFormatArg& Arg)
{
	switch (Arg.Kind)
	{
		case FFormatArg::EKind::WideString:
			return Arg.WideValue != nullptr ? std::u16string(Arg.WideValue) : std::u16string(u"(null)");
		case FFormatArg::EKind::AnsiString:
		{
			if (Arg.AnsiValue == nullptr)
			{
				return u"(null)";
			}
			std::u16string Result;
			for (const char* Cursor = Arg.AnsiValue; *Cursor != '\0'; ++Cursor)
			{
				// Each byte becomes the unit of the same value. Without the unsigned cast, 0xE9
				// could be sign-extended to 0xFFE9.
				Result.push_back(TCHAR(static_cast<unsigned char>(*Cursor)));
			}
			return Result;
		}
		// An untyped pointer is never read as text, whatever its value.
		case FFormatArg::EKind::Pointer:
			return u"(null)";
		default:
			return std::u16string();
	}
}

void AppendConversion(std::u16string& Out, const FDirective& Directive, const FFormatArg& Arg)
{
	switch (Directive.Conversion)
	{
		case u'd':
		case u'i':
			// Every integer has been widened to 64 bits, so "ll" is right whatever length the
			// format named.
			AppendNarrow(Out, NarrowDirective(Directive, "ll", 'd'), (long long)AsSigned(Arg));
			break;
		case u'u':
		case u'x':
		case u'X':
		case u'o':
			AppendNarrow(Out, NarrowDirective(Directive, "ll", char(Directive.Conversion)),
						 (unsigned long long)AsUnsigned(Arg));
			break;
		case u'f':
		case u'F':
		case u'e':
		case u'E':
		case u'g':
		case u'G':
		case u'a':
		case u'A':
			AppendNarrow(Out, NarrowDirective(Directive, "", char(Directive.Conversion)), AsDouble(Arg));
			break;
		case u'p':
			AppendNarrow(Out, NarrowDirective(Directive, "", 'p'),
						 Arg.Kind == FFormatArg::EKind::Pointer
							 ? Arg.PointerValue
							 : reinterpret_cast<const void*>(UPTRINT(AsUnsigned(Arg))));
			break;
		case u'c':
		{
			const TCHAR Character = TCHAR(AsUnsigned(Arg));
			FDirective CharDirective = Directive;
			// Precision does not apply to a character; "%.0c" would otherwise cut it away.
			CharDirective.Precision = -1;
			AppendPadded(Out, std::u16string_view(&Character, 1), CharDirective);
			break;
		}
		case u's':
		case u'S':
			AppendPadded(Out, StringOf(Arg), Directive);
			break;
		// An unknown conversion prints nothing, though its argument has been consumed. %n ends
		// here too and never reaches snprintf.
		default:
			break;
	}
}

// These are skipped, not interpreted: each argument carries its own kind and width.
bool IsLengthModifier(TCHAR C)
{
	return C == u'h' || C == u'l' || C == u'L' || C == u'z' || C == u'j' || C == u't' || C == u'q';
}

// Reads a width or precision: digits, or '*' taking the next argument.
int32 ReadCount(const TCHAR*& Cursor, FArgCursor& Args, bool& bFromArgNegative)
{
	bFromArgNegative = false;
	if (*Cursor == u'*')
	{
		++Cursor;
		const FFormatArg* Arg = Args.Next();
		const int64 Value = Arg != nullptr ? AsSigned(*Arg) : 0;
		bFromArgNegative = Value < 0;
		// Returns the magnitude and leaves the sign to the caller: a negative width means
		// left-justify, a negative precision means none.
		return int32(Value < 0 ? -Value : Value);
	}
	int32 Value = 0;
	while (FChar::IsDigit(*Cursor))
	{
		// Stops growing at six digits, so the count cannot overflow: 1234567 gives 123456. Further
		// digits are still consumed and do not end up in the output.
		Value = Value < 100000 ? Value * 10 + FChar::ConvertCharDigitToInt(*Cursor) : Value;
		++Cursor;
	}
	return Value;
}
} // namespace

// Appends the formatted text to Out. Arguments are taken strictly in order, a '*' before the value
// it applies to: "%*.*f" with 8, 2 and 3.14159 gives four spaces and "3.14".
void AppendFormatted(std::u16string& Out, const TCHAR* Format, const FFormatArg* ArgArray, int32 NumArgs)
{
	if (Format == nullptr)
	{
		return;
	}
	// Room for the format and a typical argument each up front, so the text
	// is usually built in one allocation rather than grown several times.
	Out.reserve(Out.size() + std::char_traits<char16_t>::length(Format) + SIZE_T(NumArgs) * 16);
	FArgCursor Args(ArgArray, NumArgs);
	const TCHAR* Cursor = Format;
	while (*Cursor != 0)
	{
		if (*Cursor != u'%')
		{
			Out.push_back(*Cursor++);
			continue;
		}
		const TCHAR* DirectiveStart = Cursor++;
		if (*Cursor == u'%')
		{
			Out.push_back(u'%');
			++Cursor;
			continue;
		}
		FDirective Directive;
		// A leading '0' is taken as a flag here, so "%08d" has flag '0' and width 8.
		for (; *Cursor == u'-' || *Cursor == u'+' || *Cursor == u' ' || *Cursor == u'#' || *Cursor == u'0'; ++Cursor)
		{
			Directive.bLeftJustify |= *Cursor == u'-';
			Directive.Flags.push_back(char(*Cursor));
		}
		if (FChar::IsDigit(*Cursor) || *Cursor == u'*')
		{
			bool bNegative = false;
			Directive.Width = ReadCount(Cursor, Args, bNegative);
			if (bNegative && !Directive.bLeftJustify)
			{
				Directive.bLeftJustify = true;
				// The flag is added to the text as well, so that snprintf and AppendPadded justify
				// alike.
				Directive.Flags.push_back('-');
			}
		}
		if (*Cursor == u'.')
		{
			++Cursor;
			bool bNegative = false;
			Directive.Precision = ReadCount(Cursor, Args, bNegative);
			if (bNegative)
			{
				Directive.Precision = -1;
			}
		}
		while (IsLengthModifier(*Cursor))
		{
			++Cursor;
		}
		// The comparisons stop at the first mismatch, so nothing after the terminator is read.
		if (Cursor[0] == u'I' && Cursor[1] == u'6' && Cursor[2] == u'4')
		{
			Cursor += 3;
		}
		if (*Cursor == 0)
		{
			// A dangling '%' at the end is kept as written.
			Out.append(DirectiveStart, Cursor);
			break;
		}
		Directive.Conversion = *Cursor++;
		const FFormatArg* Arg = Args.Next();
		// With no argument left, the whole directive vanishes from the output.
		if (Arg != nullptr)
		{
			AppendConversion(Out, Directive, *Arg);
		}
	}
}
} // namespace UE::String::Private
