// The bytes of a save holding maps, sets and arrays of structs, names and
// numbers, pinned. Containers and small structs are written and read along
// quicker paths than their properties' own element-by-element ones; the
// bytes below were written element by element, so a save must still come
// out as them and they must still load.

#include <gtest/gtest.h>

#include "CoreUObjectTestTypes.h"
#include "Serialization/TaggedPropertySerialization.h"
#include "UObject/ReflectionBuilder.h"
#include "UObject/UObjectGlobals.h"

#include <string>

// Numbers and a bool only: a block of one size and shape.
USTRUCT()
struct FFormatInner
{
	DECLARE_USTRUCT(FFormatInner)

	UPROPERTY()
	bool bOn = false;
	UPROPERTY()
	int16 Small = 0;
	// On the usual alignments the members start at bytes 0, 2 and 8, so the struct has padding in
	// memory that belongs to no property. The amounts used below (2.5, -0.125, 0.5 and 3.0) are
	// exact in binary, which lets the load test compare them without a tolerance.
	UPROPERTY()
	double Amount = 0.0;
};

// A string, a nested struct and names: a block of its own size each time.
USTRUCT()
struct FFormatOuter
{
	DECLARE_USTRUCT(FFormatOuter)

	UPROPERTY()
	FString Label;
	UPROPERTY()
	FFormatInner Inner;
	// An array inside a struct that is itself an array element in Outers and a map value in Named,
	// so containers nest two deep.
	UPROPERTY()
	TArray<FName> Names;
};

// The object behind PinnedSave. MakeFilledSave() fills it, one test saves it and compares the
// bytes, and another loads the pinned bytes back into this class. The pin belongs to exactly these
// properties and those values: changing a value that MakeFilledSave() adds makes the byte
// comparison fail although the serializer is unchanged.
UCLASS()
class UFormatContainers : public UObject
{
	DECLARE_UCLASS(UFormatContainers, UObject)
public:
	// Empty: its structs enter the tag table where they are first written, further down.
	UPROPERTY()
	TMap<int32, FFormatOuter> Unused;
	// Key and value are both structs of plain numbers, with no text, name or container in either.
	UPROPERTY()
	TMap<FGuid, FFormatInner> ByGuid;
	UPROPERTY()
	TMap<FName, int32> Counts;
	UPROPERTY()
	TSet<FName> Seen;
	UPROPERTY()
	TSet<int64> Ids;
	UPROPERTY()
	TArray<FFormatOuter> Outers;
	// The opposite of ByGuid: both the key and the value hold text, so entries differ in length
	// from one to the next.
	UPROPERTY()
	TMap<FString, FFormatOuter> Named;
	UPROPERTY()
	TArray<FGuid> Guids;
};

// Two bits of one byte and numbers of every width: a block of one size and shape.
USTRUCT()
struct FFormatWidths
{
	DECLARE_USTRUCT(FFormatWidths)

	UPROPERTY()
	uint8 bLow : 1 = 0;
	// Shares a byte with bLow on the usual layouts, so setting one bit must leave the other alone.
	// The values below cover neither bit, low only, high only and both.
	UPROPERTY()
	uint8 bHigh : 1 = 0;
	UPROPERTY()
	int8 Tiny = 0;
	UPROPERTY()
	uint16 Short = 0;
	UPROPERTY()
	float Ratio = 0.0f;
	UPROPERTY()
	int64 Wide = 0;
};

// One bool: a block shorter than a word.
USTRUCT()
struct FFormatFlag
{
	DECLARE_USTRUCT(FFormatFlag)

	UPROPERTY()
	bool bSet = false;
};

// Text that is not ASCII around structs of numbers: a block of its own size each time.
USTRUCT()
struct FFormatNested
{
	DECLARE_USTRUCT(FFormatNested)

	UPROPERTY()
	FString Text;
	UPROPERTY()
	FFormatWidths Widths;
	UPROPERTY()
	TArray<FFormatWidths> More;
};

// The object behind PinnedEdgeCaseSave, for cases UFormatContainers leaves out: bitfields, a
// struct of one bool, text beyond ASCII, numbers at the ends of their ranges and typed containers
// with nothing in them. Three of its containers stay empty on purpose, and the load test checks
// that they come back empty.
UCLASS()
class UFormatEdgeCases : public UObject
{
	DECLARE_UCLASS(UFormatEdgeCases, UObject)
public:
	// A key of a known size before a value of its own size each time.
	UPROPERTY()
	TMap<int32, FFormatNested> ByNumber;
	UPROPERTY()
	TMap<FName, FFormatWidths> Widths;
	UPROPERTY()
	TArray<FFormatFlag> Flags;
	UPROPERTY()
	TSet<FName> NoNames;
	UPROPERTY()
	TArray<FGuid> NoGuids;
	// The same struct as key and as value, so a mix-up of the two would go unnoticed by type; the
	// different numbers in each are what tell them apart.
	UPROPERTY()
	TMap<FGuid, FGuid> GuidPairs;
	UPROPERTY()
	TSet<FGuid> GuidSet;
	UPROPERTY()
	TArray<FFormatNested> NoNested;
};

IMPLEMENT_USTRUCT(FFormatInner, "/Script/CoreUObjectTests")
{
	Builder.Property(TEXT("bOn"), &FFormatInner::bOn);
	Builder.Property(TEXT("Small"), &FFormatInner::Small);
	Builder.Property(TEXT("Amount"), &FFormatInner::Amount);
}

IMPLEMENT_USTRUCT(FFormatOuter, "/Script/CoreUObjectTests")
{
	Builder.Property(TEXT("Label"), &FFormatOuter::Label);
	Builder.Property(TEXT("Inner"), &FFormatOuter::Inner);
	Builder.Property(TEXT("Names"), &FFormatOuter::Names);
}

// Registration follows the order of declaration. Unused comes ahead of Outers and Named, which
// share its value struct, and this sets up the case described at its declaration: a struct type
// named early by an empty map but first written later.
IMPLEMENT_UCLASS(UFormatContainers, "/Script/CoreUObjectTests")
{
	Builder.Property(TEXT("Unused"), &UFormatContainers::Unused);
	Builder.Property(TEXT("ByGuid"), &UFormatContainers::ByGuid);
	Builder.Property(TEXT("Counts"), &UFormatContainers::Counts);
	Builder.Property(TEXT("Seen"), &UFormatContainers::Seen);
	Builder.Property(TEXT("Ids"), &UFormatContainers::Ids);
	Builder.Property(TEXT("Outers"), &UFormatContainers::Outers);
	Builder.Property(TEXT("Named"), &UFormatContainers::Named);
	Builder.Property(TEXT("Guids"), &UFormatContainers::Guids);
}

IMPLEMENT_USTRUCT(FFormatWidths, "/Script/CoreUObjectTests")
{
	// A bitfield has no address, so no pointer to member can be formed for it as for the other
	// fields. BITFIELD_ACCESSORS stands in for the pointer, and the bool is registered through
	// BitfieldBool.
	Builder.BitfieldBool(TEXT("bLow"), BITFIELD_ACCESSORS(FFormatWidths, bLow));
	Builder.BitfieldBool(TEXT("bHigh"), BITFIELD_ACCESSORS(FFormatWidths, bHigh));
	Builder.Property(TEXT("Tiny"), &FFormatWidths::Tiny);
	Builder.Property(TEXT("Short"), &FFormatWidths::Short);
	Builder.Property(TEXT("Ratio"), &FFormatWidths::Ratio);
	Builder.Property(TEXT("Wide"), &FFormatWidths::Wide);
}

IMPLEMENT_USTRUCT(FFormatFlag, "/Script/CoreUObjectTests")
{
	Builder.Property(TEXT("bSet"), &FFormatFlag::bSet);
}

IMPLEMENT_USTRUCT(FFormatNested, "/Script/CoreUObjectTests")
{
	Builder.Property(TEXT("Text"), &FFormatNested::Text);
	Builder.Property(TEXT("Widths"), &FFormatNested::Widths);
	Builder.Property(TEXT("More"), &FFormatNested::More);
}

IMPLEMENT_UCLASS(UFormatEdgeCases, "/Script/CoreUObjectTests")
{
	Builder.Property(TEXT("ByNumber"), &UFormatEdgeCases::ByNumber);
	Builder.Property(TEXT("Widths"), &UFormatEdgeCases::Widths);
	Builder.Property(TEXT("Flags"), &UFormatEdgeCases::Flags);
	Builder.Property(TEXT("NoNames"), &UFormatEdgeCases::NoNames);
	Builder.Property(TEXT("NoGuids"), &UFormatEdgeCases::NoGuids);
	Builder.Property(TEXT("GuidPairs"), &UFormatEdgeCases::GuidPairs);
	Builder.Property(TEXT("GuidSet"), &UFormatEdgeCases::GuidSet);
	Builder.Property(TEXT("NoNested"), &UFormatEdgeCases::NoNested);
}

namespace
{
// Name numbers of one, two and three varint bytes.
const FName SmallNumbered(TEXT("Counter"), 4);
// A varint byte carries seven bits: 4 is below 128 and takes one byte, 200 is below 16384 and
// takes two, and 100000 is below 2097152 and takes three.
const FName MiddleNumbered(TEXT("Counter"), 200);
const FName LargeNumbered(TEXT("Big"), 100000);

// Builds the object that PinnedSave describes. The order of the Add calls matters, because the
// pinned bytes and the key arrays checked after loading both follow it. Unused is left empty. The
// object is returned without being rooted; SetUp does that.
UFormatContainers* MakeFilledSave()
{
	UFormatContainers* const Save = NewObject<UFormatContainers>();
	Save->ByGuid.Add(FGuid(1, 2, 3, 4), FFormatInner{true, -7, 2.5});
	Save->ByGuid.Add(FGuid(0xFFFFFFFFu, 0, 9, 300), FFormatInner{false, 300, -0.125});
	Save->Counts.Add(SmallNumbered, 10);
	Save->Counts.Add(FName(TEXT("Alpha")), -1);
	Save->Counts.Add(MiddleNumbered, 7);
	Save->Counts.Add(LargeNumbered, 1 << 20);
	// Counts already holds this name as a key, so the save meets one name in two containers.
	Save->Seen.Add(MiddleNumbered);
	Save->Seen.Add(FName(TEXT("Beta")));
	Save->Ids.Add(5);
	Save->Ids.Add(-1);
	// The cast comes before the shift because shifting a 32-bit int by 40 is undefined. The
	// result, 1099511627776, does not fit 32 bits, so a reader or writer that narrowed the element
	// would lose it.
	Save->Ids.Add(int64(1) << 40);
	Save->Outers.Add(FFormatOuter{TEXT("first"), FFormatInner{true, 1, 0.5}, {FName(TEXT("Alpha")), SmallNumbered}});
	// An element with every field at its default. It must still count as an element, so that
	// Outers loads with two entries and not one.
	Save->Outers.Add(FFormatOuter{});
	Save->Named.Add(TEXT("k"), FFormatOuter{TEXT("named"), FFormatInner{false, 2, 3.0}, {FName(TEXT("Gamma"))}});
	Save->Guids.Add(FGuid(5, 6, 7, 8));
	return Save;
}

// Needed because the callers pass plain bools while the bit members hold only 0 or 1. Starting
// from a default FFormatWidths and setting all six fields leaves nothing to chance between calls.
FFormatWidths MakeWidths(bool bLow, bool bHigh, int8 Tiny, uint16 Short, float Ratio, int64 Wide)
{
	FFormatWidths Widths;
	Widths.bLow = bLow ? 1 : 0;
	Widths.bHigh = bHigh ? 1 : 0;
	Widths.Tiny = Tiny;
	Widths.Short = Short;
	Widths.Ratio = Ratio;
	Widths.Wide = Wide;
	return Widths;
}

// Text of two, three and four UTF-8 bytes a character.
const TCHAR* const WideText = TEXT("Gr\u00FC\u00DFe \u6771\u4EAC \U0001F600");

// Builds the object that PinnedEdgeCaseSave describes, and also serves as the expected value when
// that save is loaded. NoNames, NoGuids and NoNested are not touched, so they are saved empty. As
// in MakeFilledSave(), the order of the Add calls is part of what is pinned.
UFormatEdgeCases* MakeEdgeCaseSave()
{
	UFormatEdgeCases* const Save = NewObject<UFormatEdgeCases>();
	// 65535 is the top of uint16, and the negative Tiny and Wide show whether signs survive. More
	// is empty here but has an element in the next entry, so the two values differ in length.
	Save->ByNumber.Add(7, FFormatNested{WideText, MakeWidths(true, false, -3, 65535, 1.5f, -2), {}});
	// 127 is the top of int8 and 1 << 62 sets a bit far above the low 32. -0.0f equals 0.0f under
	// ==, so the comparison of bytes is what shows a lost sign.
	Save->ByNumber.Add(-1, FFormatNested{TEXT(""), FFormatWidths{}, {MakeWidths(false, true, 127, 1, -0.0f, int64(1) << 62)}});
	Save->Widths.Add(FName(TEXT("Low")), MakeWidths(true, false, 1, 2, 3.0f, 4));
	// -128 is the bottom of int8, and the two bytes of 0x1234 differ, so swapping them would show.
	// The name carries a number, unlike the other two keys.
	Save->Widths.Add(FName(TEXT("High"), 9), MakeWidths(false, true, -128, 0x1234, 0.5f, -1));
	Save->Widths.Add(FName(TEXT("Both")), MakeWidths(true, true, 0, 0, 0.0f, 0));
	Save->Flags.Add(FFormatFlag{true});
	Save->Flags.Add(FFormatFlag{false});
	Save->GuidPairs.Add(FGuid(1, 2, 3, 4), FGuid(5, 6, 7, 8));
	// The parts are 1 shifted by 7, 14, 21 and 28, so each is the smallest number that needs one
	// more group of seven bits than the part before could fill. The last part being neither 0 nor
	// 4 also matters to AKeyLaidOutOtherwiseStartsFromANewKey.
	Save->GuidPairs.Add(FGuid(0x80, 0x4000, 0x200000, 0x10000000), FGuid());
	Save->GuidSet.Add(FGuid(9, 10, 11, 12));
	return Save;
}

// Turns pairs of hex digits into bytes, high digit first, so "1f" gives 31. An empty text gives an
// empty array, and a single digit left over at the end is dropped.
TArray<uint8> FromHex(const char* Hex)
{
	TArray<uint8> Bytes;
	// Digit[1] is read only once Digit[0] is known not to be the terminator, which keeps the loop
	// inside the string.
	for (const char* Digit = Hex; Digit[0] != 0 && Digit[1] != 0; Digit += 2)
	{
		// The two digits are copied into a string of their own because std::stoi reads as many
		// digits as it finds; given the rest of the text it would run on and overflow.
		Bytes.Add(uint8(std::stoi(std::string(Digit, 2), nullptr, 16)));
	}
	return Bytes;
}

// The reverse of FromHex(). Digits are lower case because the pins are, and the tests compare text
// with text.
std::string ToHex(const TArray<uint8>& Bytes)
{
	static constexpr char Digits[] = "0123456789abcdef";
	std::string Hex;
	for (const uint8 Byte : Bytes)
	{
		// High half first: 0x5A gives '5' from the shift and then 'a' from the mask.
		Hex += Digits[Byte >> 4];
		Hex += Digits[Byte & 0xF];
	}
	return Hex;
}

// MakeFilledSave() as written element by element.
const char* const PinnedSave =
	"424f4857030000002a0000002f5363726970742f436f7265554f626a65637454657374732e466f726d6174436f6e7461696e6572"
	"730053010000010400000000025a020000000904010000000a04020000000b04030000000c0404000000000d01010e02f9ff0f08"
	"0000000000000440000904ffffffff0a04000000000b04090000000c042c010000000d01000e022c010f08000000000000c0bf00"
	"031f040000000f040a0000001000ffffffff0fc8010700000011a08d06000010000409020000000fc8011200051c030000000500"
	"000000000000ffffffffffffffff0000000000010000065002000000100a0600000066697273740011120d01010e0201000f0800"
	"0000000000e03f0012080200000010000f040010040000000011120d01000e0200000f0800000000000000000012040000000000"
	"073301000000020000006b00100a060000006e616d65640011120d01000e0202000f080000000000000840001206010000001600"
	"00081d010000000904050000000a04060000000b04070000000c040800000000001707000000556e757365640007000000427947"
	"7569640007000000436f756e747300050000005365656e000400000049647300070000004f757465727300060000004e616d6564"
	"000600000047756964730002000000410002000000420002000000430002000000440004000000624f6e0006000000536d616c6c"
	"0007000000416d6f756e740008000000436f756e7465720006000000416c70686100040000004269670005000000426574610006"
	"0000004c6162656c0006000000496e6e657200060000004e616d6573000600000047616d6d6100120000350000004d617050726f"
	"70657274793c496e7450726f70657274792c53747275637450726f706572747928466f726d61744f75746572293e000001003e00"
	"00004d617050726f70657274793c53747275637450726f70657274792847756964292c53747275637450726f706572747928466f"
	"726d6174496e6e6572293e00000200260000004d617050726f70657274793c4e616d6550726f70657274792c496e7450726f7065"
	"7274793e000003001a00000053657450726f70657274793c4e616d6550726f70657274793e000004001b00000053657450726f70"
	"657274793c496e74363450726f70657274793e000005002b000000417272617950726f70657274793c53747275637450726f7065"
	"72747928466f726d61744f75746572293e00000600350000004d617050726f70657274793c53747250726f70657274792c537472"
	"75637450726f706572747928466f726d61744f75746572293e0000070024000000417272617950726f70657274793c5374727563"
	"7450726f70657274792847756964293e000008000f00000055496e74333250726f7065727479000009000f00000055496e743332"
	"50726f706572747900000a000f00000055496e74333250726f706572747900000b000f00000055496e74333250726f7065727479"
	"00000c000d000000426f6f6c50726f706572747900000d000e000000496e74313650726f706572747900000e000f000000446f75"
	"626c6550726f7065727479000013000c00000053747250726f7065727479000014001c00000053747275637450726f7065727479"
	"28466f726d6174496e6e657229000015001c000000417272617950726f70657274793c4e616d6550726f70657274793e0000";

// MakeEdgeCaseSave() as written element by element.
const char* const PinnedEdgeCaseSave =
	"424f485703000000290000002f5363726970742f436f7265554f626a65637454657374732e466f726d6174456467654361736573"
	"00af010000019c010200000007000000091cf4ffffff47007200fc00df00650020007167ac4e20003dd800de00000a1e0c01010d"
	"01000e01fd0f02ffff10040000c03f1108feffffffffffffff000b040000000000ffffffff0904000000000a1e0c01000d01000e"
	"01000f02000010040000000011080000000000000000000b22010000000c01000d01010e017f0f02010010040000008011080000"
	"000000000040000002640300000010000c01010d01000e01010f020200100400004040110804000000000000000011090c01000d"
	"01010e01800f02341210040000003f1108ffffffffffffffff0012000c01010d01010e01000f0200001004000000001108000000"
	"000000000000030c0200000012010100120100000404000000000504000000000668020000001304010000001404020000001504"
	"03000000160404000000001304050000001404060000001504070000001604080000000013048000000014040040000015040000"
	"20001604000000100013040000000014040000000015040000000016040000000000071d0100000013040900000014040a000000"
	"15040b00000016040c0000000008040000000000180900000042794e756d62657200070000005769647468730006000000466c61"
	"677300080000004e6f4e616d657300080000004e6f4775696473000a000000477569645061697273000800000047756964536574"
	"00090000004e6f4e657374656400050000005465787400050000004d6f72650005000000624c6f77000600000062486967680005"
	"00000054696e79000600000053686f72740006000000526174696f00050000005769646500040000004c6f770005000000486967"
	"680005000000426f746800050000006253657400020000004100020000004200020000004300020000004400160000360000004d"
	"617050726f70657274793c496e7450726f70657274792c53747275637450726f706572747928466f726d61744e6573746564293e"
	"00000100370000004d617050726f70657274793c4e616d6550726f70657274792c53747275637450726f706572747928466f726d"
	"6174576964746873293e000002002a000000417272617950726f70657274793c53747275637450726f706572747928466f726d61"
	"74466c6167293e000003001a00000053657450726f70657274793c4e616d6550726f70657274793e000004002400000041727261"
	"7950726f70657274793c53747275637450726f70657274792847756964293e00000500370000004d617050726f70657274793c53"
	"747275637450726f70657274792847756964292c53747275637450726f70657274792847756964293e0000060022000000536574"
	"50726f70657274793c53747275637450726f70657274792847756964293e000007002c000000417272617950726f70657274793c"
	"53747275637450726f706572747928466f726d61744e6573746564293e000008000c00000053747250726f706572747900000100"
	"1d00000053747275637450726f706572747928466f726d617457696474687329000009002c000000417272617950726f70657274"
	"793c53747275637450726f706572747928466f726d6174576964746873293e00000a000d000000426f6f6c50726f706572747900"
	"000b000d000000426f6f6c50726f706572747900000c000d000000496e743850726f706572747900000d000f00000055496e7431"
	"3650726f706572747900000e000e000000466c6f617450726f706572747900000f000e000000496e74363450726f706572747900"
	"0013000d000000426f6f6c50726f7065727479000014000f00000055496e74333250726f7065727479000015000f00000055496e"
	"74333250726f7065727479000016000f00000055496e74333250726f7065727479000017000f00000055496e74333250726f7065"
	"7274790000";

// Gives each test a freshly filled, rooted save and collects garbage after it. Only
// SaveIsByteForByteThePinnedOne uses Save; the others load from the pins or build an edge-case
// object themselves.
class FContainerSaveFormatTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Save = MakeFilledSave();
		// The fixture's pointer is not a reference the garbage collector knows of, so rooting is
		// what keeps the object alive until TearDown.
		Save->AddToRoot();
	}
	void TearDown() override
	{
		// Must come before the collection, since a rooted object would survive it and stay around
		// for the following tests.
		Save->RemoveFromRoot();
		CollectGarbage();
	}

	UFormatContainers* Save = nullptr;
};
} // namespace

// Saving is checked against the pin and loading starts from the pin, not from bytes just saved. A
// mistake made alike in writer and reader would pass a round trip but fails here.
TEST_F(FContainerSaveFormatTest, SaveIsByteForByteThePinnedOne)
{
	TArray<uint8> Bytes;
	// ASSERT ends the test on a failed save, so that the bytes are compared only when there is a
	// finished save to look at.
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Save, Bytes));
	// Comparing as hex text makes a mismatch readable in the failure message.
	EXPECT_EQ(ToHex(Bytes), PinnedSave);
}

TEST_F(FContainerSaveFormatTest, PinnedSaveLoadsEveryElement)
{
	const UFormatContainers* const Loaded = Cast<UFormatContainers>(
		FTaggedPropertySerializer::LoadObject(FromHex(PinnedSave), UFormatContainers::StaticClass()));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_TRUE(Loaded->Unused.IsEmpty());

	TArray<FGuid> GuidKeys;
	Loaded->ByGuid.GenerateKeyArray(GuidKeys);
	// Arrays compare element by element in order, so this checks the order of the entries as well
	// as their presence. The extra parentheses are needed because the preprocessor would split the
	// braced list at its commas.
	EXPECT_EQ(GuidKeys, (TArray<FGuid>{FGuid(1, 2, 3, 4), FGuid(0xFFFFFFFFu, 0, 9, 300)}));
	// FindRef returns a default value for a missing key; the key array checked above rules that
	// case out.
	const FFormatInner First = Loaded->ByGuid.FindRef(FGuid(1, 2, 3, 4));
	EXPECT_TRUE(First.bOn);
	EXPECT_EQ(First.Small, -7);
	EXPECT_EQ(First.Amount, 2.5);
	const FFormatInner Second = Loaded->ByGuid.FindRef(FGuid(0xFFFFFFFFu, 0, 9, 300));
	EXPECT_FALSE(Second.bOn);
	EXPECT_EQ(Second.Small, 300);
	EXPECT_EQ(Second.Amount, -0.125);

	TArray<FName> CountKeys;
	Loaded->Counts.GenerateKeyArray(CountKeys);
	EXPECT_EQ(CountKeys, (TArray<FName>{SmallNumbered, FName(TEXT("Alpha")), MiddleNumbered, LargeNumbered}));
	EXPECT_EQ(Loaded->Counts.FindRef(SmallNumbered), 10);
	EXPECT_EQ(Loaded->Counts.FindRef(FName(TEXT("Alpha"))), -1);
	EXPECT_EQ(Loaded->Counts.FindRef(MiddleNumbered), 7);
	EXPECT_EQ(Loaded->Counts.FindRef(LargeNumbered), 1 << 20);

	EXPECT_EQ(Loaded->Seen.Array(), (TArray<FName>{MiddleNumbered, FName(TEXT("Beta"))}));
	EXPECT_EQ(Loaded->Ids.Array(), (TArray<int64>{5, -1, int64(1) << 40}));

	// ASSERT, because the lines below index elements 0 and 1.
	ASSERT_EQ(Loaded->Outers.Num(), 2);
	EXPECT_EQ(Loaded->Outers[0].Label, TEXT("first"));
	EXPECT_TRUE(Loaded->Outers[0].Inner.bOn);
	EXPECT_EQ(Loaded->Outers[0].Inner.Small, 1);
	EXPECT_EQ(Loaded->Outers[0].Inner.Amount, 0.5);
	EXPECT_EQ(Loaded->Outers[0].Names, (TArray<FName>{FName(TEXT("Alpha")), SmallNumbered}));
	// The second element was added with defaults only and must not pick up anything from the
	// first, such as its label or names.
	EXPECT_TRUE(Loaded->Outers[1].Label.IsEmpty());
	EXPECT_TRUE(Loaded->Outers[1].Names.IsEmpty());

	ASSERT_EQ(Loaded->Named.Num(), 1);
	const FFormatOuter* const Named = Loaded->Named.Find(TEXT("k"));
	// Find returns null for a missing key, so the test stops here before the pointer is followed.
	ASSERT_NE(Named, nullptr);
	EXPECT_EQ(Named->Label, TEXT("named"));
	EXPECT_FALSE(Named->Inner.bOn);
	EXPECT_EQ(Named->Inner.Small, 2);
	EXPECT_EQ(Named->Inner.Amount, 3.0);
	EXPECT_EQ(Named->Names, (TArray<FName>{FName(TEXT("Gamma"))}));

	EXPECT_EQ(Loaded->Guids, (TArray<FGuid>{FGuid(5, 6, 7, 8)}));
}

TEST_F(FContainerSaveFormatTest, EdgeCaseSaveIsByteForByteThePinnedOne)
{
	UFormatEdgeCases* const Edges = MakeEdgeCaseSave();
	TArray<uint8> Bytes;
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Edges, Bytes));
	EXPECT_EQ(ToHex(Bytes), PinnedEdgeCaseSave);
}

TEST_F(FContainerSaveFormatTest, PinnedEdgeCaseSaveLoadsEveryElement)
{
	const UFormatEdgeCases* const Loaded = Cast<UFormatEdgeCases>(
		FTaggedPropertySerializer::LoadObject(FromHex(PinnedEdgeCaseSave), UFormatEdgeCases::StaticClass()));
	ASSERT_NE(Loaded, nullptr);
	const UFormatEdgeCases* const Expected = MakeEdgeCaseSave();
	// Goes through the class's registered properties instead of a list written out here, so a
	// property added to UFormatEdgeCases is compared too. The name in the message tells which one
	// differs.
	for (const FProperty* Property : UFormatEdgeCases::StaticClass()->GetAllProperties())
	{
		EXPECT_TRUE(Property->Identical_InContainer(Loaded, Expected)) << ToStd(Property->GetName());
	}
	TArray<int32> NumberKeys;
	Loaded->ByNumber.GenerateKeyArray(NumberKeys);
	// The order of the keys is checked separately, as equality of two maps need not take it into
	// account.
	EXPECT_EQ(NumberKeys, (TArray<int32>{7, -1}));
	EXPECT_EQ(Loaded->ByNumber.FindRef(7).Text, WideText);
	// Checked against literals and not against Expected, so these values do not depend on
	// MakeEdgeCaseSave() being right.
	const FFormatWidths High = Loaded->Widths.FindRef(FName(TEXT("High"), 9));
	EXPECT_FALSE(High.bLow);
	EXPECT_TRUE(High.bHigh);
	EXPECT_EQ(High.Tiny, -128);
	EXPECT_EQ(High.Short, 0x1234);
	EXPECT_EQ(High.Ratio, 0.5f);
	EXPECT_EQ(High.Wide, -1);
	EXPECT_TRUE(Loaded->NoNames.IsEmpty());
	EXPECT_TRUE(Loaded->NoGuids.IsEmpty());
	EXPECT_TRUE(Loaded->NoNested.IsEmpty());
}

// Every save cut short is refused, whichever block the cut falls in.
TEST_F(FContainerSaveFormatTest, EveryTruncationOfThePinnedSavesFails)
{
	for (const char* const Pinned : {PinnedSave, PinnedEdgeCaseSave})
	{
		const TArray<uint8> Bytes = FromHex(Pinned);
		// Compares pointers, not text. That works because the list above holds copies of the two
		// pointers themselves.
		const UClass* const Class =
			Pinned == PinnedSave ? UFormatContainers::StaticClass() : UFormatEdgeCases::StaticClass();
		// Runs from an empty input to one byte short of the whole; the full length is left out
		// because it loads.
		for (int32 Length = 0; Length < Bytes.Num(); ++Length)
		{
			// Each round loads a copy of the first Length bytes, and a failure prints the length
			// that was wrongly accepted.
			EXPECT_EQ(FTaggedPropertySerializer::LoadObject(TArray<uint8>(Bytes.GetData(), Length), Class), nullptr)
				<< Length;
		}
	}
}

// Changes of a few bytes of the pinned edge-case save, each at a place that
// must occur once in it.
struct FEdgeCaseChange
{
	// Only a label for failure messages; it plays no part in the search.
	const char* Change;
	// Hex digits as they stand in PinnedEdgeCaseSave. They must start on a whole byte and occur
	// once.
	const char* Find;
	// Each change in this file is as long as what it replaces, so no later byte moves and only the
	// intended value differs.
	const char* Replace;
};

// Applies one change to a copy of the pinned text and returns the bytes, leaving the pin as it is
// for other tests.
TArray<uint8> ChangedEdgeCaseSave(const FEdgeCaseChange& Change)
{
	std::string Hex = PinnedEdgeCaseSave;
	const size_t At = Hex.find(Change.Find);
	// The place must exist, start at an even digit (an odd one would begin in the middle of a
	// byte) and not occur again. Searching on from At + 1 finds overlapping repeats too. EXPECT is
	// used because ASSERT can only stand in a function returning void; if nothing is found, the
	// replace below throws std::out_of_range.
	EXPECT_TRUE(At != std::string::npos && At % 2 == 0 && Hex.find(Change.Find, At + 1) == std::string::npos)
		<< Change.Change;
	Hex.replace(At, std::string(Change.Find).size(), Change.Replace);
	return FromHex(Hex.c_str());
}

// A key laid out otherwise than as written, behind one laid out as written,
// starts from a new key's state: the second guid key's last part is stored
// under a tag of no part of a guid, so it is skipped and that part reads 0,
// not the first key's.
TEST_F(FContainerSaveFormatTest, AKeyLaidOutOtherwiseStartsFromANewKey)
{
	const UFormatEdgeCases* const Loaded = Cast<UFormatEdgeCases>(FTaggedPropertySerializer::LoadObject(
		ChangedEdgeCaseSave({"skipped part", "160400000010", "010400000010"}), UFormatEdgeCases::StaticClass()));
	ASSERT_NE(Loaded, nullptr);
	TArray<FGuid> Keys;
	Loaded->GuidPairs.GenerateKeyArray(Keys);
	// The three possible outcomes differ: 0 for a part skipped in a new key, 4 if the first key's
	// last part were left over, and 0x10000000 if the changed tag were read as before.
	EXPECT_EQ(Keys, (TArray<FGuid>{FGuid(1, 2, 3, 4), FGuid(0x80, 0x4000, 0x200000, 0)}));
}

// A bool of a block shorter than a word is 0 or 1, whatever its other bits.
TEST_F(FContainerSaveFormatTest, ABoolOtherThanZeroOrOneIsRefused)
{
	// 2 and 0x80 have the lowest bit clear and 0x81 has it set, so a reader that looked at that
	// bit alone would accept all three as 0 or 1. The last change leaves the first element valid,
	// so checking only the first bool is not enough.
	const FEdgeCaseChange Changes[] = {
		{"bool of 2", "030c020000001201010012010000", "030c020000001201020012010000"},
		{"bool of 0x81", "030c020000001201010012010000", "030c020000001201810012010000"},
		{"second bool of 0x80", "030c020000001201010012010000", "030c020000001201010012018000"},
	};
	for (const FEdgeCaseChange& Change : Changes)
	{
		EXPECT_EQ(FTaggedPropertySerializer::LoadObject(ChangedEdgeCaseSave(Change), UFormatEdgeCases::StaticClass()),
				  nullptr)
			<< Change.Change;
	}
}
