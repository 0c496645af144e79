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
struct FSpec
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
		case FFormatArg::EKind::Unsigned:
			// Narrower types are promoted to int and keep their value.
			return Arg.ByteWidth < 4	? int64(Arg.UnsignedValue)
				   : Arg.ByteWidth == 4 ? int64(int32(uint32(Arg.UnsignedValue)))
										: int64(Arg.UnsignedValue);
		case FFormatArg::EKind::Double:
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
			return Arg.ByteWidth <= 4 ? uint64(uint32(Arg.SignedValue)) : uint64(Arg.SignedValue);
		case FFormatArg::EKind::Double:
			return Arg.DoubleValue > 0.0 ? uint64(Arg.DoubleValue) : 0;
		default:
			return uint64(reinterpret_cast<UPTRINT>(Arg.PointerValue));
	}
}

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

std::string NarrowSpec(const FSpec& Spec, const char* Length, char Conversion)
{
	std::string Result = "%" + Spec.Flags;
	if (Spec.Width >= 0)
	{
		Result += std::to_string(Spec.Width);
	}
	if (Spec.Precision >= 0)
	{
		Result += "." + std::to_string(Spec.Precision);
	}
	Result += Length;
	Result.push_back(Conversion);
	return Result;
}

template <typename ValueType>
void AppendNarrow(std::u16string& Out, const std::string& NarrowFormat, ValueType Value)
{
	char Stack[128];
	const int Needed = std::snprintf(Stack, sizeof(Stack), NarrowFormat.c_str(), Value);
	if (Needed < 0)
	{
		return;
	}
	if (SIZE_T(Needed) < sizeof(Stack))
	{
		Out.append(Stack, Stack + Needed);
		return;
	}
	std::string Heap(SIZE_T(Needed) + 1, '\0');
	std::snprintf(Heap.data(), Heap.size(), NarrowFormat.c_str(), Value);
	Out.append(Heap.begin(), Heap.begin() + Needed);
}

void AppendPadded(std::u16string& Out, std::u16string_view Text, const FSpec& Spec)
{
	if (Spec.Precision >= 0 && Text.size() > SIZE_T(Spec.Precision))
	{
		Text = Text.substr(0, SIZE_T(Spec.Precision));
	}
	const SIZE_T Padding = Spec.Width > 0 && SIZE_T(Spec.Width) > Text.size() ? SIZE_T(Spec.Width) - Text.size() : 0;
	if (!Spec.bLeftJustify)
	{
		Out.append(Padding, u' ');
	}
	Out.append(Text);
	if (Spec.bLeftJustify)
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
				Result.push_back(TCHAR(static_cast<unsigned char>(*Cursor)));
			}
			return Result;
		}
		case FFormatArg::EKind::Pointer:
			return u"(null)";
		default:
			return std::u16string();
	}
}

void AppendConversion(std::u16string& Out, const FSpec& Spec, const FFormatArg& Arg)
{
	switch (Spec.Conversion)
	{
		case u'd':
		case u'i':
			AppendNarrow(Out, NarrowSpec(Spec, "ll", 'd'), (long long)AsSigned(Arg));
			break;
		case u'u':
		case u'x':
		case u'X':
		case u'o':
			AppendNarrow(Out, NarrowSpec(Spec, "ll", char(Spec.Conversion)), (unsigned long long)AsUnsigned(Arg));
			break;
		case u'f':
		case u'F':
		case u'e':
		case u'E':
		case u'g':
		case u'G':
		case u'a':
		case u'A':
			AppendNarrow(Out, NarrowSpec(Spec, "", char(Spec.Conversion)), AsDouble(Arg));
			break;
		case u'p':
			AppendNarrow(Out, NarrowSpec(Spec, "", 'p'),
						 Arg.Kind == FFormatArg::EKind::Pointer
							 ? Arg.PointerValue
							 : reinterpret_cast<const void*>(UPTRINT(AsUnsigned(Arg))));
			break;
		case u'c':
		{
			const TCHAR Character = TCHAR(AsUnsigned(Arg));
			FSpec CharSpec = Spec;
			CharSpec.Precision = -1;
			AppendPadded(Out, std::u16string_view(&Character, 1), CharSpec);
			break;
		}
		case u's':
		case u'S':
			AppendPadded(Out, StringOf(Arg), Spec);
			break;
		default:
			break;
	}
}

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
		return int32(Value < 0 ? -Value : Value);
	}
	int32 Value = 0;
	while (FChar::IsDigit(*Cursor))
	{
		Value = Value < 100000 ? Value * 10 + FChar::ConvertCharDigitToInt(*Cursor) : Value;
		++Cursor;
	}
	return Value;
}
} // namespace

void AppendFormatted(std::u16string& Out, const TCHAR* Format, const FFormatArg* ArgArray, int32 NumArgs)
{
	if (Format == nullptr)
	{
		return;
	}
	FArgCursor Args(ArgArray, NumArgs);
	const TCHAR* Cursor = Format;
	while (*Cursor != 0)
	{
		if (*Cursor != u'%')
		{
			Out.push_back(*Cursor++);
			continue;
		}
		const TCHAR* SpecStart = Cursor++;
		if (*Cursor == u'%')
		{
			Out.push_back(u'%');
			++Cursor;
			continue;
		}
		FSpec Spec;
		for (; *Cursor == u'-' || *Cursor == u'+' || *Cursor == u' ' || *Cursor == u'#' || *Cursor == u'0'; ++Cursor)
		{
			Spec.bLeftJustify |= *Cursor == u'-';
			Spec.Flags.push_back(char(*Cursor));
		}
		if (FChar::IsDigit(*Cursor) || *Cursor == u'*')
		{
			bool bNegative = false;
			Spec.Width = ReadCount(Cursor, Args, bNegative);
			if (bNegative && !Spec.bLeftJustify)
			{
				Spec.bLeftJustify = true;
				Spec.Flags.push_back('-');
			}
		}
		if (*Cursor == u'.')
		{
			++Cursor;
			bool bNegative = false;
			Spec.Precision = ReadCount(Cursor, Args, bNegative);
			if (bNegative)
			{
				Spec.Precision = -1;
			}
		}
		while (IsLengthModifier(*Cursor))
		{
			++Cursor;
		}
		if (Cursor[0] == u'I' && Cursor[1] == u'6' && Cursor[2] == u'4')
		{
			Cursor += 3;
		}
		if (*Cursor == 0)
		{
			// A dangling '%' at the end is kept as written.
			Out.append(SpecStart, Cursor);
			break;
		}
		Spec.Conversion = *Cursor++;
		const FFormatArg* Arg = Args.Next();
		if (Arg != nullptr)
		{
			AppendConversion(Out, Spec, *Arg);
		}
	}
}
} // namespace UE::String::Private
