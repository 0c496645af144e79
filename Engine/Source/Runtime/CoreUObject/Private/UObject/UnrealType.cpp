/*
 * Implements the reflected property types, which move C++ values between memory, text and
 * archives, compare them and report the object references they hold. Link resolves the enum, class
 * or struct behind a property, and the text and archive code relies on the result. Text import
 * returns the position after what it read, or null on failure. Serialization uses one function for
 * both directions and asks the archive which one is running. Containers reach their storage
 * through tables of operations and leave each element to an inner property, with PPF_Delimited set
 * so that nested values end at separators.
 */
#include "UObject/UnrealType.h"

#include "ObjectSystem.h"
#include "ScratchValue.h"
#include "Serialization/Archive.h"
#include "Serialization/TaggedPropertySerialization.h"
#include "UObject/ReflectionBuilder.h"

#include <cfloat>
#include <cstddef>
#include <cstring>
#include <charconv>
#include <cmath>
#include <string>

using namespace UE::CoreUObject::Private;

namespace
{
// The terminating zero counts as a delimiter, so a number at the very end of the buffer passes the
// same check as one followed by a comma.
bool IsDelimiter(TCHAR Character)
{
	return Character == 0 || Character == ',' || Character == ')' || Character == ' ' || Character == '\t' ||
		   Character == '\r' || Character == '\n';
}

// Reads a value token: a quoted string, or (delimited) text up to a
// delimiter, or (top level, unquoted) the whole rest of the buffer.
const TCHAR* ReadValueText(const TCHAR* Buffer, int32 PortFlags, FString& Out)
{
	const TCHAR* const Start = SkipWhitespace(Buffer);
	if (*Start == '"' || (PortFlags & PPF_Delimited) != 0)
	{
		return ReadToken(Start, Out);
	}
	// An unquoted string at top level keeps its inner spaces, commas and parentheses: "a, b  " is
	// read as "a, b". The returned position is the end of the buffer, so nothing can follow such a
	// value.
	Out = FString(Start);
	Out.TrimEndInline();
	return Start + FCString::Strlen(Start);
}

// std::from_chars works on char, so the text is narrowed first. A character from 128 up becomes
// '?', which is part of no number, so the parse fails instead of seeing a cut-down code as a
// digit.
std::string ToAscii(const TCHAR* Begin, const TCHAR* End)
{
	std::string Result;
	for (const TCHAR* It = Begin; It < End; ++It)
	{
		Result.push_back(*It < 128 ? char(*It) : '?');
	}
	return Result;
}

// An object path token: quotes optional, Class'...' allowed.
const TCHAR* ReadObjectPath(const TCHAR* Buffer, FString& Out)
{
	Buffer = SkipWhitespace(Buffer);
	if (*Buffer == '"')
	{
		return ReadToken(Buffer, Out);
	}
	Out.Empty();
	// Between single quotes a delimiter is part of the path, so Class'/Game/My Asset' is read
	// whole although it has a space in it. The quotes themselves stay in Out.
	bool bInQuote = false;
	while (*Buffer != 0 && (bInQuote || !IsDelimiter(*Buffer)))
	{
		if (*Buffer == '\'')
		{
			bInQuote = !bInQuote;
		}
		Out.AppendChar(*Buffer++);
	}
	// A single quote that is still open here ran to the end of the buffer, and the path is
	// refused.
	return bInQuote ? nullptr : Buffer;
}

// Runs the collector on a copy of a key; true when the collector changed it
// (the key referred to a pending-kill object). The copy is a scratch value,
// so a collection asks nothing of the heap per key.
bool KeyWouldChange(FReferenceCollector& Collector, const FProperty* KeyProp, const void* Key)
{
	// The stored key must not be changed in place, because its hash decides where the container
	// keeps it. The collector therefore works on the copy, and the comparison at the end shows
	// whether the reference was nulled.
	const FScratchValue Copy(KeyProp);
	KeyProp->CopySingleValue(Copy.Get(), Key);
	KeyProp->AddReferencedObjects(Collector, Copy.Get());
	return !KeyProp->Identical(Copy.Get(), Key);
}

// Reads a count written by a container and checks it against the bytes
// left (every element takes at least one byte).
bool SerializeCount(FArchive& Ar, int32& Count)
{
	Ar << Count;
	if (Ar.IsLoading())
	{
		// INDEX_NONE means that the archive cannot tell how much is left; then only a read error
		// or a negative count is refused. With 10 bytes left a count of 10 passes and a count of
		// 11 fails.
		const int64 Remaining = Ar.GetRemainingBytes();
		if (Ar.IsError() || Count < 0 || (Remaining != INDEX_NONE && int64(Count) > Remaining))
		{
			Ar.SetError();
			// The caller is left with zero, not with the damaged number, in case it looks at the
			// count after a failure.
			Count = 0;
			return false;
		}
	}
	return !Ar.IsError();
}

// Imports a container's text form, "(Item,Item,...)" or "()". Clear runs once
// the opening parenthesis is seen; ImportItem reads one item at the text it is
// given and returns the text after it, or null when the item is malformed.
template <typename FClearFn, typename FImportItemFn>
const TCHAR* ImportItemList(const TCHAR* Buffer, FClearFn&& Clear, FImportItemFn&& ImportItem)
{
	Buffer = SkipWhitespace(Buffer);
	if (*Buffer != '(')
	{
		return nullptr;
	}
	// Clearing waits for the parenthesis, so text that is no list at all leaves the old content
	// alone. An item that fails later comes after the clear, and by then the old content is gone.
	Clear();
	return ImportListItems(Buffer + 1, EListTrailingSeparator::Rejected, ImportItem);
}

// Serializes a hashed container (set or map): a checked count, then the
// elements. Saving runs SaveElements once; loading runs Empty, then
// LoadElement once per counted element until the archive fails.
template <typename FSaveElementsFn, typename FEmptyFn, typename FLoadElementFn>
void SerializeHashedContainer(FArchive& Ar, int32 Num, FSaveElementsFn&& SaveElements, FEmptyFn&& Empty,
							  FLoadElementFn&& LoadElement)
{
	// On loading, Num is overwritten with the stored count; on saving it keeps the number passed
	// in.
	if (!SerializeCount(Ar, Num))
	{
		return;
	}
	if (Ar.IsSaving())
	{
		SaveElements();
		return;
	}
	// Room for the elements is made up front only where the count was checked
	// against the bytes left, so that a damaged count cannot claim much memory.
	Empty(Ar.GetRemainingBytes() != INDEX_NONE ? Num : 0);
	// The archive is asked before each element, so a failed read ends the loop at once instead of
	// running through the rest of the count.
	for (int32 Index = 0; Index < Num && !Ar.IsError(); ++Index)
	{
		LoadElement();
	}
}
} // namespace

namespace UE::CoreUObject::Private
{
// The cast gives the variadic call exactly the type that %lld expects, whatever int64 is defined
// as on the platform.
void ExportNumber(FString& Out, int64 Value)
{
	Out += FString::Printf(TEXT("%lld"), static_cast<long long>(Value));
}

// A separate overload for unsigned values keeps those above the int64 maximum from being printed
// as negative numbers.
void ExportNumber(FString& Out, uint64 Value)
{
	Out += FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(Value));
}

// Without a precision std::to_chars writes the shortest text that reads back as the same value. A
// float has to be narrowed first: 0.1f held in a double would otherwise come out as
// 0.10000000149011612.
void ExportNumber(FString& Out, double Value, bool bSinglePrecision)
{
	// The shortest form of a double takes at most 24 characters, so there is room for the
	// terminator, which to_chars does not write itself.
	char Buffer[64];
	const std::to_chars_result Result = bSinglePrecision ? std::to_chars(Buffer, Buffer + sizeof(Buffer), float(Value))
														 : std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
	*Result.ptr = 0;
	Out += FString(Buffer);
}

// Finds the end of the digits by hand and leaves the conversion to std::from_chars. The digits
// must run up to a delimiter: "12,5" gives 12 and returns the position of the comma, while "12a"
// is refused. Out is written only on success.
const TCHAR* ImportSigned(const TCHAR* Buffer, int64 Min, int64 Max, int64& Out)
{
	const TCHAR* const Start = SkipWhitespace(Buffer);
	const TCHAR* End = Start;
	if (*End == '+' || *End == '-')
	{
		++End;
	}
	const TCHAR* const Digits = End;
	while (*End >= '0' && *End <= '9')
	{
		++End;
	}
	if (End == Digits || !IsDelimiter(*End))
	{
		return nullptr;
	}
	// from_chars takes a leading minus but not a leading plus, so "+5" is passed on as "5" and
	// "-5" as it stands.
	const std::string Text = ToAscii(*Start == '+' ? Start + 1 : Start, End);
	long long Value = 0;
	const std::from_chars_result Parsed = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
	// A number too big for long long is reported by from_chars itself. The limits then apply the
	// width of the target type: 300 with a Max of 255 is refused instead of wrapping to 44.
	if (Parsed.ec != std::errc() || Value < Min || Value > Max)
	{
		return nullptr;
	}
	Out = Value;
	return End;
}

// Works like ImportSigned but knows no minus sign, so "-1" has no digits at its start and fails
// instead of wrapping to a huge value. A plus is skipped before the digits are scanned.
const TCHAR* ImportUnsigned(const TCHAR* Buffer, uint64 Max, uint64& Out)
{
	const TCHAR* const Start = SkipWhitespace(Buffer);
	const TCHAR* End = *Start == '+' ? Start + 1 : Start;
	const TCHAR* const Digits = End;
	while (*End >= '0' && *End <= '9')
	{
		++End;
	}
	if (End == Digits || !IsDelimiter(*End))
	{
		return nullptr;
	}
	const std::string Text = ToAscii(Digits, End);
	unsigned long long Value = 0;
	const std::from_chars_result Parsed = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
	if (Parsed.ec != std::errc() || Value > Max)
	{
		return nullptr;
	}
	Out = Value;
	return End;
}

// Takes everything up to the next delimiter and then demands that from_chars uses all of it. That
// lets exponents, "inf" and "nan" through without a scanner for them, while "1.5x" fails because
// the x is left over.
const TCHAR* ImportFloating(const TCHAR* Buffer, double& Out, bool bSinglePrecision)
{
	const TCHAR* const Start = SkipWhitespace(Buffer);
	const TCHAR* End = Start;
	while (*End != 0 && !IsDelimiter(*End))
	{
		++End;
	}
	std::string Text = ToAscii(*Start == '+' ? Start + 1 : Start, End);
	// The suffix of a literal ("1.5f") follows a digit or a point; "inf" ends in an f of its own.
	if (Text.size() >= 2 && (Text.back() == 'f' || Text.back() == 'F') &&
		((Text[Text.size() - 2] >= '0' && Text[Text.size() - 2] <= '9') || Text[Text.size() - 2] == '.'))
	{
		// "2.f" becomes "2.", which from_chars still reads to its end. A lone "f" is too short for
		// the test above and fails in the parse.
		Text.pop_back();
	}
	double Value = 0.0;
	const std::from_chars_result Parsed = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
	// A range error is let past this check so that it can be logged below; text that is no number
	// fails without a message.
	if (Text.empty() || Parsed.ptr != Text.data() + Text.size() ||
		(Parsed.ec != std::errc() && Parsed.ec != std::errc::result_out_of_range))
	{
		return nullptr;
	}
	// Below FLT_MAX plus half its last place a value still rounds to FLT_MAX.
	const double FloatLimit = double(FLT_MAX) + std::ldexp(1.0, 103);
	// One step in the last place of FLT_MAX is 2 to the power 104, hence the half step of 2 to the
	// power 103 in the limit. A value exactly at the limit would round to infinity, so the test
	// includes it. An infinity written as such is a legal float and passes.
	const bool bBeyondFloat = bSinglePrecision && std::isfinite(Value) && std::fabs(Value) >= FloatLimit;
	if (Parsed.ec == std::errc::result_out_of_range || bBeyondFloat)
	{
		UE_LOG(LogUObject, Warning, TEXT("The number %s is out of range for a %s; it was not imported."),
			   *FString(Text.c_str()), bSinglePrecision ? TEXT("float") : TEXT("double"));
		return nullptr;
	}
	Out = Value;
	return End;
}

// Copies the memory as it stands, so it suits values that hold no pointers and own no storage.
void SerializeBytes(FArchive& Ar, void* Value, int32 Size)
{
	Ar.Serialize(Value, Size);
}
} // namespace UE::CoreUObject::Private

// ElementSize comes from the operations table and not from the caller, so steps through a fixed
// array match the C++ type. InOps is read here and must not be null.
FProperty::FProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, const FCppTypeOps* InOps, int32 InArrayDim)
	: PropertyFlags(InFlags), ArrayDim(InArrayDim), ElementSize(InOps->Size), NamePrivate(InName), Offset(InOffset),
	  Ops(InOps)
{
}

// A property without an owner still gets a printable name, so messages can be built before the
// owner is set.
FString FProperty::GetQualifiedName() const
{
	return (Owner != nullptr ? Owner->GetCppName() : FString(TEXT("<unowned>"))) + TEXT("::") + GetName();
}

// Null both when there is no owner and when the owner is not a class, such as a plain struct;
// dynamic_cast covers the two cases.
UClass* FProperty::GetOwnerClass() const
{
	return dynamic_cast<UClass*>(Owner);
}

// Handles a fixed array like a single value: ArrayDim elements lie ElementSize bytes apart, so
// with three elements of 4 bytes they start at 0, 4 and 8. DestroyValue and CopyCompleteValue take
// the same steps.
void FProperty::InitializeValue(void* Dest) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		InitializeSingleValue(static_cast<uint8*>(Dest) + Index * ElementSize);
	}
}

// Every element must hold a constructed value; afterwards the memory has to be initialized again
// before it is used as one.
void FProperty::DestroyValue(void* Dest) const
{
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		DestroySingleValue(static_cast<uint8*>(Dest) + Index * ElementSize);
	}
}

void FProperty::CopyCompleteValue(void* Dest, const void* Src) const
{
	// Copying a value onto itself changes nothing, and this check keeps the element copies from
	// getting the same address on both sides.
	if (Dest == Src)
	{
		return;
	}
	for (int32 Index = 0; Index < ArrayDim; ++Index)
	{
		CopySingleValue(static_cast<uint8*>(Dest) + Index * ElementSize,
						static_cast<const uint8*>(Src) + Index * ElementSize);
	}
}

// A type without a comparison counts as different, even when A and B are the same address. Callers
// must not take false as proof that the values differ.
bool FProperty::Identical(const void* A, const void* B, uint32) const
{
	return Ops->Identical != nullptr && Ops->Identical(A, B);
}

bool FByteProperty::Link(FString& OutError)
{
	// A plain byte has no enum to resolve and links as it is; only a byte declared with an enum
	// type can fail here.
	if (EnumType != nullptr)
	{
		Enum = FindEnumByCppType(*EnumType);
		if (Enum == nullptr)
		{
			OutError = TEXT("the enum type is not registered (IMPLEMENT_UENUM).");
			return false;
		}
	}
	return true;
}

void FByteProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
								   UObject* Parent, int32 PortFlags, UObject* Root) const
{
	const uint8 Value = *static_cast<const uint8*>(PropertyValue);
	// A byte that matches no enumerator is written as its number, so the value is not lost; the
	// import below takes either form.
	if (Enum != nullptr && Enum->IsValidEnumValue(Value))
	{
		ValueStr += Enum->GetNameStringByValue(Value);
		return;
	}
	ExportNumber(ValueStr, int64(Value));
}

const TCHAR* FByteProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const
{
	if (Enum != nullptr)
	{
		FString Token;
		const TCHAR* const End = ReadToken(Buffer, Token);
		if (End != nullptr)
		{
			const int64 Value = Enum->GetValueByNameString(Token);
			// A byte cannot hold -1, so INDEX_NONE can only mean that the name is unknown. The
			// numeric import then starts again from Buffer, not from the end of the token.
			if (Value != INDEX_NONE)
			{
				*static_cast<uint8*>(Data) = uint8(Value);
				return End;
			}
		}
	}
	return TProperty_Numeric::ImportText_Internal(Buffer, Data, PortFlags, Owner);
}

// InUnderlying is owned from here on and deleted by the destructor. It reads and writes the value
// at the width the enum really has, while this class deals with the names.
FEnumProperty::FEnumProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InArrayDim,
							 const FCppTypeOps* InOps, FNumericProperty* InUnderlying, const std::type_info* InEnumType)
	: FProperty(InName, InFlags, InOffset, InOps, InArrayDim), UnderlyingProp(InUnderlying), EnumType(InEnumType)
{
}

FEnumProperty::~FEnumProperty()
{
	delete UnderlyingProp;
}

// Before Link has found the enum there is no name to give, so a general word stands in.
FString FEnumProperty::GetCPPType() const
{
	return Enum != nullptr ? Enum->GetCppName() : FString(TEXT("enum"));
}

bool FEnumProperty::Link(FString& OutError)
{
	// An enum property needs its enum, since import refuses all text without it; a type that was
	// not registered therefore fails the link.
	Enum = FindEnumByCppType(*EnumType);
	if (Enum == nullptr)
	{
		OutError = TEXT("the enum type is not registered (IMPLEMENT_UENUM).");
		return false;
	}
	return true;
}

void FEnumProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
								   UObject* Parent, int32 PortFlags, UObject* Root) const
{
	const int64 Value = UnderlyingProp->GetSignedIntPropertyValue(PropertyValue);
	// Without a matching enumerator the number is written instead of a name.
	if (Enum != nullptr && Enum->IsValidEnumValue(Value))
	{
		ValueStr += Enum->GetNameStringByValue(Value);
		return;
	}
	ExportNumber(ValueStr, Value);
}

// Tries the token as an enumerator name first and as a number second. A number must belong to the
// enum, where FByteProperty would take any number that fits in a byte.
const TCHAR* FEnumProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const
{
	FString Token;
	const TCHAR* const End = ReadToken(Buffer, Token);
	if (End == nullptr || Enum == nullptr)
	{
		return nullptr;
	}
	const int64 Value = Enum->GetValueByNameString(Token);
	if (Value != INDEX_NONE || Enum->IsValidEnumValue(INDEX_NONE))
	{
		UnderlyingProp->SetIntPropertyValue(Data, Value);
		return End;
	}
	int64 Number = 0;
	// The number is parsed from the token, not from Buffer, so the pointer ImportSigned returns
	// only tells success from failure. The position handed back is the one after the token.
	if (ImportSigned(*Token, std::numeric_limits<int64>::min(), std::numeric_limits<int64>::max(), Number) != nullptr &&
		Enum->IsValidEnumValue(Number))
	{
		UnderlyingProp->SetIntPropertyValue(Data, Number);
		return End;
	}
	return nullptr;
}

// A native bool fills a whole byte at a known offset, so no bit has to be searched for and the
// detection counts as done.
FBoolProperty::FBoolProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InArrayDim)
	: FProperty(InName, InFlags, InOffset, &CppTypeOpsOf<bool>, InArrayDim), FieldMask(0xFF), bBitDetected(true)
{
}

// For a bit whose byte and mask are known beforehand. ArrayDim is 1 because C++ has no arrays of
// bit-fields.
FBoolProperty::FBoolProperty(FName InName, EPropertyFlags InFlags, int32 InByteOffset, uint8 InMask)
	: FProperty(InName, InFlags, InByteOffset, &CppTypeOpsOf<uint8>, 1), FieldMask(InMask), bBitDetected(true)
{
}

// A bit shares its byte with its neighbours, so only the masked bit may change: with mask 0x04,
// setting turns 0x81 into 0x85, and clearing turns 0x85 back into 0x81. A native bool is assigned
// as a bool, so that its byte holds a proper bool value.
void FBoolProperty::SetPropertyValue(void* Data, bool bValue) const
{
	uint8* const Byte = static_cast<uint8*>(Data);
	if (IsNativeBool())
	{
		*reinterpret_cast<bool*>(Byte) = bValue;
	}
	else
	{
		*Byte = bValue ? uint8(*Byte | FieldMask) : uint8(*Byte & ~FieldMask);
	}
}

void FBoolProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
								   UObject* Parent, int32 PortFlags, UObject* Root) const
{
	ValueStr += GetPropertyValue(PropertyValue) ? TEXT("True") : TEXT("False");
}

const TCHAR* FBoolProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const
{
	FString Token;
	const TCHAR* const End = ReadToken(Buffer, Token);
	if (End == nullptr)
	{
		return nullptr;
	}
	// Four spellings are accepted for each state. A token that is none of them fails and leaves
	// the value alone, so a typing error does not turn into False.
	if (Token == TEXT("True") || Token == TEXT("Yes") || Token == TEXT("On") || Token == TEXT("1"))
	{
		SetPropertyValue(Data, true);
		return End;
	}
	if (Token == TEXT("False") || Token == TEXT("No") || Token == TEXT("Off") || Token == TEXT("0"))
	{
		SetPropertyValue(Data, false);
		return End;
	}
	return nullptr;
}

void FBoolProperty::SerializeItem(FArchive& Ar, void* Value) const
{
	// Stored as a full byte of 0 or 1, so the data does not depend on which bit the value occupies
	// in memory.
	uint8 Byte = GetPropertyValue(Value) ? 1 : 0;
	Ar << Byte;
	if (Ar.IsLoading())
	{
		// Saving writes only 0 or 1, so a higher number means damaged data. The value in memory is
		// then left as it was.
		if (Byte > 1)
		{
			Ar.SetError();
			return;
		}
		SetPropertyValue(Value, Byte != 0);
	}
}

// A bit-field has no address, so its place is found by flipping it through the setter and
// comparing the object's bytes before and after. If byte 12 goes from 0x01 to 0x05, the offset is
// 12 and the mask 0x04. Object must be live, at least ObjectSize bytes long, and free to be
// changed for a moment.
bool FBoolProperty::DetectBit(void* Object, int32 ObjectSize, FString& OutError)
{
	uint8* const Bytes = static_cast<uint8*>(Object);
	TArray<uint8> Before(Bytes, ObjectSize);
	const bool bCurrent = Getter(Object);
	// Flipping the current state, instead of setting true, makes sure that there is a change to
	// find whatever the state was.
	Setter(Object, !bCurrent);
	int32 ChangedIndex = INDEX_NONE;
	int32 NumChanged = 0;
	for (int32 Index = 0; Index < ObjectSize; ++Index)
	{
		if (Bytes[Index] != Before[Index])
		{
			ChangedIndex = Index;
			++NumChanged;
		}
	}
	// The mask has to be taken before the next line restores the value; after that the bytes would
	// be equal again and the XOR would give zero.
	const uint8 Mask = ChangedIndex != INDEX_NONE ? uint8(Bytes[ChangedIndex] ^ Before[ChangedIndex]) : 0;
	// Restoring comes before the checks, so the object gets its old state back even when detection
	// fails.
	Setter(Object, bCurrent);
	bBitDetected = true;
	// Mask & (Mask - 1) removes the lowest set bit and leaves zero only for a single bit: 0x04 &
	// 0x03 is 0, but 0x06 & 0x05 is 0x04. A setter that touches a second byte is caught by the
	// count.
	if (NumChanged != 1 || Mask == 0 || (Mask & (Mask - 1)) != 0)
	{
		OutError = TEXT("the accessors do not address exactly one bit.");
		Getter = nullptr;
		return false;
	}
	SetOffset_Internal(ChangedIndex);
	FieldMask = Mask;
	return true;
}

void FNameProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
								   UObject* Parent, int32 PortFlags, UObject* Root) const
{
	const FString Text = static_cast<const FName*>(PropertyValue)->ToString();
	// Inside a list or struct the name is quoted, so that a comma or parenthesis in it is not
	// taken for the end of the value. At top level the bare text is enough.
	if (PortFlags & PPF_Delimited)
	{
		AppendQuoted(ValueStr, Text);
	}
	else
	{
		ValueStr += Text;
	}
}

// Mirrors the export: ReadValueText takes a token when delimited and the whole rest of the buffer
// otherwise. Data is written only when the read succeeded.
const TCHAR* FNameProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const
{
	FString Text;
	const TCHAR* const End = ReadValueText(Buffer, PortFlags, Text);
	if (End != nullptr)
	{
		*static_cast<FName*>(Data) = FName(Text);
	}
	return End;
}

void FNameProperty::SerializeItem(FArchive& Ar, void* Value) const
{
	Ar << *static_cast<FName*>(Value);
}

// Case counts, so "Abc" and "ABC" are different values and a change between them is seen.
bool FStrProperty::Identical(const void* A, const void* B, uint32) const
{
	return static_cast<const FString*>(A)->Equals(*static_cast<const FString*>(B), ESearchCase::CaseSensitive);
}

void FStrProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
								  UObject* Parent, int32 PortFlags, UObject* Root) const
{
	if (PortFlags & PPF_Delimited)
	{
		AppendQuoted(ValueStr, *static_cast<const FString*>(PropertyValue));
	}
	else
	{
		ValueStr += *static_cast<const FString*>(PropertyValue);
	}
}

const TCHAR* FStrProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const
{
	// Reading goes into a local string, so Data keeps its old value when the token is malformed.
	FString Text;
	const TCHAR* const End = ReadValueText(Buffer, PortFlags, Text);
	if (End != nullptr)
	{
		*static_cast<FString*>(Data) = MoveTemp(Text);
	}
	return End;
}

void FStrProperty::SerializeItem(FArchive& Ar, void* Value) const
{
	Ar << *static_cast<FString*>(Value);
}

// Two texts are equal when their strings are, case included; where a string came from, such as a
// namespace or key, plays no part.
bool FTextProperty::Identical(const void* A, const void* B, uint32) const
{
	return static_cast<const FText*>(A)->ToString().Equals(static_cast<const FText*>(B)->ToString(),
														   ESearchCase::CaseSensitive);
}

void FTextProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
								   UObject* Parent, int32 PortFlags, UObject* Root) const
{
	const FString Text = static_cast<const FText*>(PropertyValue)->ToString();
	if (PortFlags & PPF_Delimited)
	{
		AppendQuoted(ValueStr, Text);
	}
	else
	{
		ValueStr += Text;
	}
}

const TCHAR* FTextProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const
{
	// NSLOCTEXT("Namespace", "Key", "Source"), LOCTEXT("Key", "Source") and
	// INVTEXT("Source") keep their source string; otherwise a plain string.
	const TCHAR* Start = SkipWhitespace(Buffer);
	const FString Rest(Start);
	// None of the three names is the beginning of another, so the order in which they are tried
	// does not matter.
	for (const TCHAR* Macro : {TEXT("NSLOCTEXT"), TEXT("LOCTEXT"), TEXT("INVTEXT")})
	{
		if (!Rest.StartsWith(Macro, ESearchCase::CaseSensitive))
		{
			continue;
		}
		// From here on the text is committed to the macro form; a failure in it returns null and
		// is not tried again as a plain string.
		const TCHAR* Cursor = SkipWhitespace(Start + FCString::Strlen(Macro));
		if (*Cursor != '(')
		{
			return nullptr;
		}
		// The source string is the last argument.
		FString Argument;
		// The same Argument is passed for each item, so the last one read is what remains.
		// Namespace and key are checked as tokens but not kept.
		Cursor = ImportListItems(Cursor + 1, EListTrailingSeparator::Rejected,
								 [&Argument](const TCHAR* Item) { return ReadToken(Item, Argument); });
		if (Cursor != nullptr)
		{
			*static_cast<FText*>(Data) = FText::FromString(Argument);
		}
		return Cursor;
	}
	FString Text;
	const TCHAR* const End = ReadValueText(Buffer, PortFlags, Text);
	if (End != nullptr)
	{
		*static_cast<FText*>(Data) = FText::FromString(Text);
	}
	return End;
}

void FTextProperty::SerializeItem(FArchive& Ar, void* Value) const
{
	// Only the string is stored. The local serves both directions: saving writes it and leaves the
	// text untouched, loading fills it and builds a new text from it.
	FString Text = static_cast<FText*>(Value)->ToString();
	Ar << Text;
	if (Ar.IsLoading())
	{
		*static_cast<FText*>(Value) = FText::FromString(Text);
	}
}

// The class is passed as a function and not as a pointer; it is first asked for in Link.
FObjectPropertyBase::FObjectPropertyBase(FName InName, EPropertyFlags InFlags, int32 InOffset, const FCppTypeOps* InOps,
										 int32 InArrayDim, FClassResolver InClassResolver)
	: FProperty(InName, InFlags, InOffset, InOps, InArrayDim), ClassResolver(InClassResolver)
{
}

bool FObjectPropertyBase::Link(FString& OutError)
{
	// Without a resolver the property accepts objects of class UObject, which means any object. A
	// resolver that answers null stops the link, because the type checks on import and assignment
	// depend on PropertyClass.
	PropertyClass = ClassResolver != nullptr ? ClassResolver() : UObject::StaticClass();
	if (PropertyClass == nullptr)
	{
		OutError = TEXT("the pointer's type is not a registered class (IMPLEMENT_UCLASS).");
		return false;
	}
	return true;
}

void FObjectPropertyBase::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
										 UObject* Parent, int32 PortFlags, UObject* Root) const
{
	const UObject* const Object = GetObjectPropertyValue(PropertyValue);
	// Null is written as None, without quotes even when delimited, and the import turns that word
	// back into null.
	if (Object == nullptr)
	{
		ValueStr += TEXT("None");
		return;
	}
	if (PortFlags & PPF_Delimited)
	{
		AppendQuoted(ValueStr, Object->GetPathName());
	}
	else
	{
		ValueStr += Object->GetPathName();
	}
}

const TCHAR* FObjectPropertyBase::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags,
													  UObject* Owner) const
{
	FString Path;
	const TCHAR* const End = ReadObjectPath(Buffer, Path);
	if (End == nullptr)
	{
		return nullptr;
	}
	// An empty path and None both mean null and count as success. A path that finds no object
	// fails below instead and leaves the old pointer in place, so a mistyped path does not pass
	// for a deliberate null.
	if (Path.IsEmpty() || Path == TEXT("None"))
	{
		SetObjectPropertyValue(Data, nullptr);
		return End;
	}
	UObject* const Object = StaticLoadObject(PropertyClass, nullptr, *Path);
	if (Object == nullptr)
	{
		return nullptr;
	}
	SetObjectPropertyValue(Data, Object);
	return End;
}

void FObjectPropertyBase::SerializeItem(FArchive& Ar, void* Value) const
{
	// An address means nothing outside the running process, so the pointer is stored as a path,
	// with an empty path for null.
	FString Path;
	if (Ar.IsSaving())
	{
		if (const UObject* const Object = GetObjectPropertyValue(Value))
		{
			Path = Object->GetPathName();
		}
	}
	Ar << Path;
	// After a failed read the path cannot be relied on, so the pointer keeps its old value.
	if (Ar.IsLoading() && !Ar.IsError())
	{
		// The object is looked up among those in memory and not loaded, unlike in the text import.
		// One that is not found becomes null, without an archive error.
		UObject* const Object = Path.IsEmpty() ? nullptr : StaticFindObject(PropertyClass, nullptr, *Path);
		SetObjectPropertyValue(Value, Object);
	}
}

FString FObjectProperty::GetCPPType() const
{
	return (PropertyClass != nullptr ? PropertyClass->GetCppName() : FString(TEXT("UObject"))) + TEXT("*");
}

void FObjectProperty::SetObjectPropertyValue(void* Address, UObject* Value) const
{
	// The slot is a typed pointer in C++, so an object of another class must not get into it. Such
	// a value is stored as null, and the caller is not told.
	if (Value != nullptr && PropertyClass != nullptr && !Value->IsA(PropertyClass))
	{
		Value = nullptr;
	}
	*static_cast<UObject**>(Address) = Value;
}

void FObjectProperty::AddReferencedObjects(FReferenceCollector& Collector, void* Value) const
{
	// The collector gets a reference to the slot itself, so it can null the pointer when the
	// object is going away.
	Collector.AddReferencedObject(*static_cast<UObject**>(Value));
}

// Two classes are involved: the base is told that the pointer holds a UClass, and MetaResolver
// names the class that the stored class must derive from.
FClassProperty::FClassProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InArrayDim,
							   FClassResolver InMetaResolver)
	: FObjectProperty(InName, InFlags, InOffset, InArrayDim, &UClass::StaticClass), MetaResolver(InMetaResolver)
{
}

FString FClassProperty::GetCPPType() const
{
	return MetaClass != nullptr && MetaClass != UObject::StaticClass()
			   ? FString(TEXT("TSubclassOf<")) + MetaClass->GetCppName() + TEXT(">")
			   : FString(TEXT("UClass*"));
}

bool FClassProperty::Link(FString& OutError)
{
	FObjectProperty::Link(OutError);
	// MetaClass is allowed to be null; assignment then takes any class.
	MetaClass = MetaResolver != nullptr ? MetaResolver() : UObject::StaticClass();
	return true;
}

void FClassProperty::SetObjectPropertyValue(void* Address, UObject* Value) const
{
	// An ordinary object is no UClass, so the cast gives null and null is stored. A class passes
	// if it is MetaClass or derives from it.
	UClass* const Class = dynamic_cast<UClass*>(Value);
	*static_cast<UObject**>(Address) =
		Class != nullptr && (MetaClass == nullptr || Class->IsChildOf(MetaClass)) ? Class : nullptr;
}

FString FWeakObjectProperty::GetCPPType() const
{
	return FString(TEXT("TWeakObjectPtr<")) + (PropertyClass != nullptr ? PropertyClass->GetCppName() : FString()) +
		   TEXT(">");
}

void FWeakObjectProperty::SetObjectPropertyValue(void* Address, UObject* Value) const
{
	// The same class check as for a plain object pointer. The slot is a FWeakObjectPtr, however,
	// so it is assigned through that type and not written as a raw address.
	if (Value != nullptr && PropertyClass != nullptr && !Value->IsA(PropertyClass))
	{
		Value = nullptr;
	}
	*static_cast<FWeakObjectPtr*>(Address) = Value;
}

FString FSoftObjectProperty::GetCPPType() const
{
	return FString(TEXT("TSoftObjectPtr<")) + (PropertyClass != nullptr ? PropertyClass->GetCppName() : FString()) +
		   TEXT(">");
}

FString FSoftClassProperty::GetCPPType() const
{
	return TEXT("TSoftClassPtr");
}

void FSoftObjectProperty::SetObjectPropertyValue(void* Address, UObject* Value) const
{
	*static_cast<FSoftObjectPtr*>(Address) = FSoftObjectPtr(Value);
}

void FSoftObjectProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
										 UObject* Parent, int32 PortFlags, UObject* Root) const
{
	// The path is exported, not the object, so a pointer whose target is not loaded keeps its
	// meaning.
	const FString Path = static_cast<const FSoftObjectPtr*>(PropertyValue)->ToSoftObjectPath().ToString();
	if (PortFlags & PPF_Delimited)
	{
		AppendQuoted(ValueStr, Path);
	}
	else
	{
		// At top level an empty path becomes None, while the delimited form writes an empty pair
		// of quotes. The import reads both as an empty path.
		ValueStr += Path.IsEmpty() ? FString(TEXT("None")) : Path;
	}
}

// Nothing is looked up or loaded, so a path to an object that does not exist is accepted as it
// stands. Only a malformed token fails.
const TCHAR* FSoftObjectProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags,
													  UObject* Owner) const
{
	FString Path;
	const TCHAR* const End = ReadObjectPath(Buffer, Path);
	if (End == nullptr)
	{
		return nullptr;
	}
	*static_cast<FSoftObjectPtr*>(Data) =
		FSoftObjectPtr(Path == TEXT("None") ? FSoftObjectPath() : FSoftObjectPath(Path));
	return End;
}

void FSoftObjectProperty::SerializeItem(FArchive& Ar, void* Value) const
{
	FString Path = static_cast<FSoftObjectPtr*>(Value)->ToSoftObjectPath().ToString();
	Ar << Path;
	// Loading just puts the stored path into a new pointer; finding the target is left for later
	// use.
	if (Ar.IsLoading())
	{
		*static_cast<FSoftObjectPtr*>(Value) = FSoftObjectPtr(FSoftObjectPath(Path));
	}
}

void FSoftObjectPathProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
											 UObject* Parent, int32 PortFlags, UObject* Root) const
{
	const FString Path = static_cast<const FSoftObjectPath*>(PropertyValue)->ToString();
	// Unlike the soft pointer, an empty path writes nothing at all at top level instead of None.
	if (PortFlags & PPF_Delimited)
	{
		AppendQuoted(ValueStr, Path);
	}
	else
	{
		ValueStr += Path;
	}
}

const TCHAR* FSoftObjectPathProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags,
														  UObject* Owner) const
{
	FString Path;
	const TCHAR* const End = ReadObjectPath(Buffer, Path);
	if (End == nullptr)
	{
		return nullptr;
	}
	*static_cast<FSoftObjectPath*>(Data) = Path == TEXT("None") ? FSoftObjectPath() : FSoftObjectPath(Path);
	return End;
}

void FSoftObjectPathProperty::SerializeItem(FArchive& Ar, void* Value) const
{
	FString Path = static_cast<FSoftObjectPath*>(Value)->ToString();
	Ar << Path;
	if (Ar.IsLoading())
	{
		static_cast<FSoftObjectPath*>(Value)->SetPath(Path);
	}
}

bool FInterfaceProperty::Link(FString& OutError)
{
	// A missing interface class is no link error. InterfaceClass is then null, which makes the
	// import refuse object paths and makes loading store null.
	InterfaceClass = InterfaceResolver != nullptr ? InterfaceResolver() : nullptr;
	return true;
}

void FInterfaceProperty::AddReferencedObjects(FReferenceCollector& Collector, void* Value) const
{
	FScriptInterface* const Interface = static_cast<FScriptInterface*>(Value);
	// This is a copy of the pointer, so what the collector does to it has to be carried back by
	// hand: if it was nulled, the interface is cleared too.
	UObject* Object = Interface->GetObject();
	Collector.AddReferencedObject(Object);
	if (Object == nullptr)
	{
		Interface->SetObject(nullptr);
	}
}

void FInterfaceProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
										UObject* Parent, int32 PortFlags, UObject* Root) const
{
	const UObject* const Object = static_cast<const FScriptInterface*>(PropertyValue)->GetObject();
	ValueStr += Object != nullptr ? Object->GetPathName() : FString(TEXT("None"));
}

const TCHAR* FInterfaceProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags,
													 UObject* Owner) const
{
	FString Path;
	const TCHAR* const End = ReadObjectPath(Buffer, Path);
	if (End == nullptr)
	{
		return nullptr;
	}
	FScriptInterface* const Interface = static_cast<FScriptInterface*>(Data);
	if (Path.IsEmpty() || Path == TEXT("None"))
	{
		Interface->SetObject(nullptr);
		return End;
	}
	// The object is loaded as a plain UObject because an interface can be implemented by any
	// class. What is checked is whether its class implements InterfaceClass.
	UObject* const Object = StaticLoadObject(UObject::StaticClass(), nullptr, *Path);
	if (Object == nullptr || InterfaceClass == nullptr || !Object->GetClass()->ImplementsInterface(InterfaceClass))
	{
		return nullptr;
	}
	Interface->SetObject(Object);
	// Object and interface address belong together and must be set as a pair. The interface is a
	// base at its own offset inside the object, so the two addresses can differ.
	Interface->SetInterface(GetNativeInterfaceAddress(Object, InterfaceClass));
	return End;
}

void FInterfaceProperty::SerializeItem(FArchive& Ar, void* Value) const
{
	FScriptInterface* const Interface = static_cast<FScriptInterface*>(Value);
	FString Path = Interface->GetObject() != nullptr ? Interface->GetObject()->GetPathName() : FString();
	Ar << Path;
	if (Ar.IsLoading() && !Ar.IsError())
	{
		UObject* const Object = Path.IsEmpty() ? nullptr : StaticFindObject(nullptr, nullptr, *Path);
		// An object that is missing or does not implement the interface is loaded as null, and
		// both halves are cleared so that no old interface address stays behind.
		const bool bImplements =
			Object != nullptr && InterfaceClass != nullptr && Object->GetClass()->ImplementsInterface(InterfaceClass);
		Interface->SetObject(bImplements ? Object : nullptr);
		Interface->SetInterface(bImplements ? GetNativeInterfaceAddress(Object, InterfaceClass) : nullptr);
	}
}

FStructProperty::FStructProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, const FCppTypeOps* InOps,
								 int32 InArrayDim, FStructResolver InResolver, const std::type_info* InType)
	: FProperty(InName, InFlags, InOffset, InOps, InArrayDim), Resolver(InResolver), Type(InType)
{
}

FString FStructProperty::GetCPPType() const
{
	return Struct != nullptr ? Struct->GetCppName() : FString(TEXT("struct"));
}

bool FStructProperty::Link(FString& OutError)
{
	// A resolver given with the declaration comes first; otherwise the struct is looked up by its
	// C++ type.
	Struct = Resolver != nullptr ? Resolver() : FindStructByCppType(*Type);
	if (Struct == nullptr)
	{
		OutError = TEXT("the struct type is not registered (IMPLEMENT_USTRUCT or IMPLEMENT_EXTERNAL_USTRUCT).");
		return false;
	}
	// Registration of the inner struct is requested before the link succeeds, so the outer struct
	// does not depend on the order in which structs are met.
	Struct->ConditionalRegister();
	return true;
}

bool FStructProperty::ContainsObjectReference() const
{
	// The answer depends on the members, so a struct of plain numbers can be left out of the
	// reference walk altogether.
	return Struct != nullptr && Struct->HasObjectReferences();
}

void FStructProperty::AddReferencedObjects(FReferenceCollector& Collector, void* Value) const
{
	if (Struct != nullptr)
	{
		// Control goes back to the collector, which visits the struct's properties one by one. A
		// struct inside a struct arrives here again, so the nesting is followed to its end.
		Collector.AddReferencedObjectsInStruct(Struct, Value);
	}
}

bool FStructProperty::Identical(const void* A, const void* B, uint32) const
{
	// The struct's own comparison is preferred; the operations table is asked only when no struct
	// was linked.
	return Struct != nullptr ? Struct->CompareScriptStruct(A, B) : FProperty::Identical(A, B);
}

void FStructProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
									 UObject* Parent, int32 PortFlags, UObject* Root) const
{
	if (Struct != nullptr)
	{
		Struct->ExportText(ValueStr, PropertyValue);
	}
}

const TCHAR* FStructProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags,
												  UObject* Owner) const
{
	return Struct != nullptr ? Struct->ImportText(Buffer, Data) : nullptr;
}

void FStructProperty::SerializeItem(FArchive& Ar, void* Value) const
{
	// Without the struct the layout of the data is unknown, so the archive is put in error instead
	// of being left at a wrong position.
	if (Struct == nullptr)
	{
		Ar.SetError();
		return;
	}
	FTaggedPropertySerializer::SerializeProperties(Ar, Struct, Value);
}

// InInner describes one element and is owned from here on; the destructor deletes it. InArrayOps
// is only borrowed.
FArrayProperty::FArrayProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, const FCppTypeOps* InOps,
							   int32 InArrayDim, FProperty* InInner, const FScriptArrayOps* InArrayOps)
	: FProperty(InName, InFlags, InOffset, InOps, InArrayDim), Inner(InInner), ArrayOps(InArrayOps)
{
}

FArrayProperty::~FArrayProperty()
{
	delete Inner;
}

FString FArrayProperty::GetCPPType() const
{
	return FString(TEXT("TArray<")) + Inner->GetCPPType() + TEXT(">");
}

void FArrayProperty::AddReferencedObjects(FReferenceCollector& Collector, void* Value) const
{
	const int32 Num = ArrayOps->Num(Value);
	uint8* const Data = ArrayOps->GetData(Value);
	// An array of object pointers: the objects a few elements ahead are
	// fetched while the current one is followed, so the cache misses overlap.
	const bool bObjects = Inner->IsA<FObjectProperty>();
	constexpr int32 Ahead = 4;
	for (int32 Index = 0; Index < Num; ++Index)
	{
		// The test keeps the look ahead inside the array: with 10 elements, indexes 0 to 5 fetch 4
		// to 9, and the last four fetch nothing.
		if (bObjects && Index + Ahead < Num)
		{
			// The slot is read for its pointer and the object behind it is fetched. A prefetch is
			// only a hint, so a null pointer here does no harm.
			__builtin_prefetch(*reinterpret_cast<UObject* const*>(Data + (Index + Ahead) * Inner->ElementSize));
		}
		Inner->AddReferencedObjects(Collector, Data + Index * Inner->ElementSize);
	}
}

bool FArrayProperty::Identical(const void* A, const void* B, uint32) const
{
	// The casts are needed because GetData takes a mutable pointer; nothing is written through
	// them.
	void* const MutableA = const_cast<void*>(A);
	void* const MutableB = const_cast<void*>(B);
	const int32 Num = ArrayOps->Num(A);
	// Equal counts let the loop use one index for both arrays. Elements are compared in pairs, so
	// the same elements in another order are not identical.
	if (Num != ArrayOps->Num(B))
	{
		return false;
	}
	const uint8* const DataA = ArrayOps->GetData(MutableA);
	const uint8* const DataB = ArrayOps->GetData(MutableB);
	for (int32 Index = 0; Index < Num; ++Index)
	{
		if (!Inner->Identical(DataA + Index * Inner->ElementSize, DataB + Index * Inner->ElementSize))
		{
			return false;
		}
	}
	return true;
}

void FArrayProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
									UObject* Parent, int32 PortFlags, UObject* Root) const
{
	void* const Array = const_cast<void*>(PropertyValue);
	const int32 Num = ArrayOps->Num(Array);
	const uint8* const Data = ArrayOps->GetData(Array);
	ValueStr.AppendChar('(');
	for (int32 Index = 0; Index < Num; ++Index)
	{
		if (Index > 0)
		{
			ValueStr.AppendChar(',');
		}
		// Elements get PPF_Delimited whatever the array was given, so that strings are quoted: the
		// strings a,b and c give ("a,b","c"), which reads back as two elements and not three.
		Inner->ExportTextItem(ValueStr, Data + Index * Inner->ElementSize, nullptr, Parent, PortFlags | PPF_Delimited);
	}
	ValueStr.AppendChar(')');
}

const TCHAR* FArrayProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const
{
	return ImportItemList(
		Buffer, [this, Data]() { ArrayOps->Resize(Data, 0); },
		[this, Data, PortFlags, Owner](const TCHAR* Item)
		{
			const int32 Index = ArrayOps->Num(Data);
			// The array grows first and the text is read straight into the new element. Its
			// address is fetched after the resize because growing may move the storage.
			ArrayOps->Resize(Data, Index + 1);
			return Inner->ImportText(Item, ArrayOps->GetData(Data) + Index * Inner->ElementSize,
									 PortFlags | PPF_Delimited, Owner);
		});
}

void FArrayProperty::SerializeItem(FArchive& Ar, void* Value) const
{
	int32 Num = ArrayOps->Num(Value);
	if (!SerializeCount(Ar, Num))
	{
		return;
	}
	// Covers the number types, plain bytes included. Bools and enums derive from FProperty
	// directly and go through the loop below, where a bool can check its stored byte.
	if (CastField<FNumericProperty>(Inner) != nullptr)
	{
		// A number is stored as its bytes, so the whole run goes in one call:
		// the same bytes as element by element, without a call per element
		// (and, loading, without first clearing what is read over).
		if (Ar.IsLoading())
		{
			ArrayOps->ResizeForOverwrite(Value, Num);
		}
		if (Num > 0)
		{
			// The count is widened before the multiplication: 600 million elements of 4 bytes make
			// 2.4 billion bytes, which no longer fits in 32 bits.
			Ar.Serialize(ArrayOps->GetData(Value), int64(Num) * Inner->ElementSize);
		}
		if (Ar.IsLoading() && Ar.IsError())
		{
			// Nothing uninitialised is left behind by a short read.
			ArrayOps->Resize(Value, 0);
		}
		return;
	}
	if (Ar.IsLoading())
	{
		// Elements must be constructed before the loop, because SerializeItem reads into a live
		// value and may first look at what it holds.
		ArrayOps->Resize(Value, Num);
	}
	for (int32 Index = 0; Index < Num && !Ar.IsError(); ++Index)
	{
		Inner->SerializeItem(Ar, ArrayOps->GetData(Value) + Index * Inner->ElementSize);
	}
}

FSetProperty::FSetProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, const FCppTypeOps* InOps,
						   int32 InArrayDim, FProperty* InElement, const FScriptSetOps* InSetOps)
	: FProperty(InName, InFlags, InOffset, InOps, InArrayDim), ElementProp(InElement), SetOps(InSetOps)
{
}

FSetProperty::~FSetProperty()
{
	delete ElementProp;
}

FString FSetProperty::GetCPPType() const
{
	return FString(TEXT("TSet<")) + ElementProp->GetCPPType() + TEXT(">");
}

void FSetProperty::AddReferencedObjects(FReferenceCollector& Collector, void* Value) const
{
	// The operations table calls back with a bare context pointer, and the lambdas capture
	// nothing, so they get their state through this struct. The other set and map methods do the
	// same.
	struct FContext
	{
		FReferenceCollector& Collector;
		const FProperty* Element;
		bool bAnyChanged = false;
	} Context{Collector, ElementProp};
	SetOps->ForEach(Value, &Context,
					[](void* Raw, void* Element)
					{
						// The |= runs the call for every element. With a short-circuiting || the
						// elements after the first change would not be reported to the collector,
						// and their objects would look unused.
						FContext& C = *static_cast<FContext*>(Raw);
						C.bAnyChanged |= KeyWouldChange(C.Collector, C.Element, Element);
					});
	if (Context.bAnyChanged)
	{
		// Elements are removed in a second pass because the first is still walking the set. That
		// pass notes only whether anything changed, so each element is tested again here.
		SetOps->RemoveIf(Value, &Context,
						 [](void* Raw, const void* Element)
						 {
							 FContext& C = *static_cast<FContext*>(Raw);
							 return KeyWouldChange(C.Collector, C.Element, Element);
						 });
	}
}

bool FSetProperty::Identical(const void* A, const void* B, uint32) const
{
	// A set holds no duplicates, so with equal counts it is enough that each element of A is in B;
	// B has no room for an extra one.
	if (SetOps->Num(A) != SetOps->Num(B))
	{
		return false;
	}
	struct FContext
	{
		const FScriptSetOps* Ops;
		const void* Other;
		bool bSame = true;
	} Context{SetOps, B};
	SetOps->ForEach(const_cast<void*>(A), &Context,
					[](void* Raw, void* Element)
					{
						FContext& C = *static_cast<FContext*>(Raw);
						// ForEach walks to its end in any case, but once bSame is false the &&
						// skips the remaining lookups.
						C.bSame = C.bSame && C.Ops->Contains(C.Other, Element);
					});
	return Context.bSame;
}

void FSetProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
								  UObject* Parent, int32 PortFlags, UObject* Root) const
{
	struct FContext
	{
		FString& Out;
		const FProperty* Element;
		bool bFirst = true;
	} Context{ValueStr, ElementProp};
	ValueStr.AppendChar('(');
	// Elements come out in the order of the walk, so two sets that compare as identical can give
	// different text.
	SetOps->ForEach(const_cast<void*>(PropertyValue), &Context,
					[](void* Raw, void* Element)
					{
						FContext& C = *static_cast<FContext*>(Raw);
						if (!C.bFirst)
						{
							C.Out.AppendChar(',');
						}
						C.bFirst = false;
						C.Element->ExportTextItem(C.Out, Element, nullptr, nullptr, PPF_Delimited);
					});
	ValueStr.AppendChar(')');
}

const TCHAR* FSetProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const
{
	return ImportItemList(
		Buffer, [this, Data]() { SetOps->Empty(Data, 0); },
		[this, Data, Owner](const TCHAR* Item)
		{
			// The element is completed in a scratch value before it is added, because its place in
			// the set depends on the hash of the finished value.
			FScratchValue Element(ElementProp);
			Item = ElementProp->ImportText(Item, Element.Get(), PPF_Delimited, Owner);
			if (Item != nullptr)
			{
				SetOps->Add(Data, Element.Get());
			}
			return Item;
		});
}

void FSetProperty::SerializeItem(FArchive& Ar, void* Value) const
{
	SerializeHashedContainer(
		Ar, SetOps->Num(Value),
		[this, &Ar, Value]()
		{
			struct FContext
			{
				FArchive& Ar;
				const FProperty* Element;
			} Context{Ar, ElementProp};
			SetOps->ForEach(Value, &Context,
							[](void* Raw, void* Element)
							{
								FContext& C = *static_cast<FContext*>(Raw);
								C.Element->SerializeItem(C.Ar, Element);
							});
		},
		[this, Value](int32 ExpectedNum) { SetOps->Empty(Value, ExpectedNum); },
		[this, &Ar, Value]()
		{
			// Each element starts from a fresh scratch value, so nothing of the one before carries
			// over.
			FScratchValue Element(ElementProp);
			ElementProp->SerializeItem(Ar, Element.Get());
			// An element that was cut short by a read error is dropped and does not get into the
			// set.
			if (!Ar.IsError())
			{
				SetOps->Add(Value, Element.Get());
			}
		});
}

// Both inner properties are owned and deleted by the destructor; InMapOps is borrowed.
FMapProperty::FMapProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, const FCppTypeOps* InOps,
						   int32 InArrayDim, FProperty* InKey, FProperty* InValue, const FScriptMapOps* InMapOps)
	: FProperty(InName, InFlags, InOffset, InOps, InArrayDim), KeyProp(InKey), ValueProp(InValue), MapOps(InMapOps)
{
}

FMapProperty::~FMapProperty()
{
	delete KeyProp;
	delete ValueProp;
}

FString FMapProperty::GetCPPType() const
{
	return FString(TEXT("TMap<")) + KeyProp->GetCPPType() + TEXT(", ") + ValueProp->GetCPPType() + TEXT(">");
}

void FMapProperty::AddReferencedObjects(FReferenceCollector& Collector, void* Value) const
{
	struct FContext
	{
		FReferenceCollector& Collector;
		const FProperty* Key;
		const FProperty* Value;
		bool bAnyKeyChanged = false;
	} Context{Collector, KeyProp, ValueProp};
	MapOps->ForEach(Value, &Context,
					[](void* Raw, void* Key, void* PairValue)
					{
						FContext& C = *static_cast<FContext*>(Raw);
						// Each side is visited only if it can hold references, so a map from
						// numbers to objects makes no key copies. A reference in a value can be
						// nulled in place, while a changed key costs the whole pair its place in
						// the map.
						if (C.Key->ContainsObjectReference())
						{
							C.bAnyKeyChanged |= KeyWouldChange(C.Collector, C.Key, Key);
						}
						if (C.Value->ContainsObjectReference())
						{
							C.Value->AddReferencedObjects(C.Collector, PairValue);
						}
					});
	if (Context.bAnyKeyChanged)
	{
		MapOps->RemoveIf(Value, &Context,
						 [](void* Raw, const void* Key, const void*)
						 {
							 FContext& C = *static_cast<FContext*>(Raw);
							 return KeyWouldChange(C.Collector, C.Key, Key);
						 });
	}
}

bool FMapProperty::Identical(const void* A, const void* B, uint32) const
{
	// Equal counts and distinct keys make one direction enough, as for sets. The order of the
	// pairs plays no part, since each key is looked up in the other map.
	if (MapOps->Num(A) != MapOps->Num(B))
	{
		return false;
	}
	struct FContext
	{
		const FMapProperty* Self;
		void* Other;
		bool bSame = true;
	} Context{this, const_cast<void*>(B)};
	MapOps->ForEach(const_cast<void*>(A), &Context,
					[](void* Raw, void* Key, void* Value)
					{
						FContext& C = *static_cast<FContext*>(Raw);
						const void* const OtherValue = C.Self->MapOps->Find(C.Other, Key);
						C.bSame = C.bSame && OtherValue != nullptr && C.Self->ValueProp->Identical(Value, OtherValue);
					});
	return Context.bSame;
}

void FMapProperty::ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue,
								  UObject* Parent, int32 PortFlags, UObject* Root) const
{
	struct FContext
	{
		FString& Out;
		const FMapProperty* Self;
		bool bFirst = true;
	} Context{ValueStr, this};
	ValueStr.AppendChar('(');
	MapOps->ForEach(const_cast<void*>(PropertyValue), &Context,
					[](void* Raw, void* Key, void* Value)
					{
						FContext& C = *static_cast<FContext*>(Raw);
						if (!C.bFirst)
						{
							C.Out.AppendChar(',');
						}
						C.bFirst = false;
						// Each pair has parentheses of its own inside those of the map, so two
						// entries give ((1,"a"),(2,"b")). The import expects exactly this nesting.
						C.Out.AppendChar('(');
						C.Self->KeyProp->ExportTextItem(C.Out, Key, nullptr, nullptr, PPF_Delimited);
						C.Out.AppendChar(',');
						C.Self->ValueProp->ExportTextItem(C.Out, Value, nullptr, nullptr, PPF_Delimited);
						C.Out.AppendChar(')');
					});
	ValueStr.AppendChar(')');
}

const TCHAR* FMapProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32 PortFlags, UObject* Owner) const
{
	// Each item is a "(Key,Value)" pair.
	return ImportItemList(
		Buffer, [this, Data]() { MapOps->Empty(Data, 0); },
		[this, Data, Owner](const TCHAR* Item) -> const TCHAR*
		{
			// Whitespace is skipped before each mark of the pair, so "( 1 , 2 )" reads like
			// "(1,2)".
			Item = SkipWhitespace(Item);
			if (*Item != '(')
			{
				return nullptr;
			}
			FScratchValue Key(KeyProp);
			Item = KeyProp->ImportText(Item + 1, Key.Get(), PPF_Delimited, Owner);
			if (Item == nullptr)
			{
				return nullptr;
			}
			Item = SkipWhitespace(Item);
			if (*Item != ',')
			{
				return nullptr;
			}
			FScratchValue Value(ValueProp);
			Item = ValueProp->ImportText(Item + 1, Value.Get(), PPF_Delimited, Owner);
			if (Item == nullptr)
			{
				return nullptr;
			}
			Item = SkipWhitespace(Item);
			if (*Item != ')')
			{
				return nullptr;
			}
			// The map is touched only after the closing parenthesis was seen, so a broken pair
			// leaves no entry. A key that occurs twice in the text ends up with its last value.
			ValueProp->CopySingleValue(MapOps->FindOrAdd(Data, Key.Get(), nullptr), Value.Get());
			// Steps over the parenthesis of the pair, so that the list reader goes on at the comma
			// or the end of the list.
			return Item + 1;
		});
}

void FMapProperty::SerializeItem(FArchive& Ar, void* Value) const
{
	SerializeHashedContainer(
		Ar, MapOps->Num(Value),
		[this, &Ar, Value]()
		{
			struct FContext
			{
				FArchive& Ar;
				const FMapProperty* Self;
			} Context{Ar, this};
			MapOps->ForEach(Value, &Context,
							[](void* Raw, void* Key, void* PairValue)
							{
								FContext& C = *static_cast<FContext*>(Raw);
								// The key goes first because loading needs it complete before it
								// can find a place for the value.
								C.Self->KeyProp->SerializeItem(C.Ar, Key);
								C.Self->ValueProp->SerializeItem(C.Ar, PairValue);
							});
		},
		[this, Value](int32 ExpectedNum) { MapOps->Empty(Value, ExpectedNum); },
		[this, &Ar, Value]()
		{
			FScratchValue Key(KeyProp);
			KeyProp->SerializeItem(Ar, Key.Get());
			// A key that was not read in full must not create an entry.
			if (Ar.IsError())
			{
				return;
			}
			// The value is read in its place in the map, without a copy. A key
			// met again keeps its place, and its value starts again from the
			// defaults, as a new key's does.
			bool bAdded = false;
			void* const PairValue = MapOps->FindOrAdd(Value, Key.Get(), &bAdded);
			if (!bAdded)
			{
				// The place holds a live value, so it is destroyed before a new one is constructed
				// there; otherwise what it owns would leak.
				ValueProp->DestroySingleValue(PairValue);
				ValueProp->InitializeSingleValue(PairValue);
			}
			ValueProp->SerializeItem(Ar, PairValue);
		});
}

const TCHAR* FDelegateProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32, UObject*) const
{
	// An unbound delegate exports nothing, and nothing imports back as unbound (a struct holding
	// one round-trips); a binding written as text is not read.
	if (Buffer == nullptr || (*Buffer != TCHAR(0) && *Buffer != TEXT(',') && *Buffer != TEXT(')')))
	{
		return nullptr;
	}
	// Data may still hold a binding from before, and empty text has to clear it.
	static_cast<FScriptDelegate*>(Data)->Unbind();
	// The comma or parenthesis is not consumed; it belongs to whatever encloses the delegate.
	return Buffer;
}

const TCHAR* FMulticastDelegateProperty::ImportText_Internal(const TCHAR* Buffer, void* Data, int32, UObject*) const
{
	// Null is the failure result: no text is accepted, and Data is left as it was.
	return nullptr;
}

// Visits the references of a struct value in place. Properties that cannot hold any are passed
// over, and the rest report theirs through their own AddReferencedObjects, which may come back
// here for nested structs.
void FReferenceCollector::AddReferencedObjectsInStruct(const UStruct* Struct, void* Value)
{
	for (const FProperty* Property : Struct->GetAllProperties())
	{
		if (!Property->ContainsObjectReference())
		{
			continue;
		}
		// AddReferencedObjects handles one element, so a fixed array is walked here: with ArrayDim
		// 4 it is called four times, each time with the address of the next element.
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			Property->AddReferencedObjects(*this, Property->ContainerPtrToValuePtr(Value, Index));
		}
	}
}
