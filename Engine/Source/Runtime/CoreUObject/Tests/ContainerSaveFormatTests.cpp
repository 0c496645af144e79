// The bytes of a save holding maps, sets and arrays of structs, names and
// numbers, pinned. Containers and small structs are written and read along
// quicker paths than their properties' own element-by-element ones; the
// bytes below were written element by element, so a save must still come
// out as them and they must still load.

#include <gtest/gtest.h>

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
	UPROPERTY()
	TArray<FName> Names;
};

UCLASS()
class UFormatContainers : public UObject
{
	DECLARE_UCLASS(UFormatContainers, UObject)
public:
	// Empty: its structs enter the tag table where they are first written, further down.
	UPROPERTY()
	TMap<int32, FFormatOuter> Unused;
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
	UPROPERTY()
	TMap<FString, FFormatOuter> Named;
	UPROPERTY()
	TArray<FGuid> Guids;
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

namespace
{
// Name numbers of one, two and three varint bytes.
const FName SmallNumbered(TEXT("Counter"), 4);
const FName MiddleNumbered(TEXT("Counter"), 200);
const FName LargeNumbered(TEXT("Big"), 100000);

UFormatContainers* MakeFilledSave()
{
	UFormatContainers* const Save = NewObject<UFormatContainers>();
	Save->ByGuid.Add(FGuid(1, 2, 3, 4), FFormatInner{true, -7, 2.5});
	Save->ByGuid.Add(FGuid(0xFFFFFFFFu, 0, 9, 300), FFormatInner{false, 300, -0.125});
	Save->Counts.Add(SmallNumbered, 10);
	Save->Counts.Add(FName(TEXT("Alpha")), -1);
	Save->Counts.Add(MiddleNumbered, 7);
	Save->Counts.Add(LargeNumbered, 1 << 20);
	Save->Seen.Add(MiddleNumbered);
	Save->Seen.Add(FName(TEXT("Beta")));
	Save->Ids.Add(5);
	Save->Ids.Add(-1);
	Save->Ids.Add(int64(1) << 40);
	Save->Outers.Add(FFormatOuter{TEXT("first"), FFormatInner{true, 1, 0.5}, {FName(TEXT("Alpha")), SmallNumbered}});
	Save->Outers.Add(FFormatOuter{});
	Save->Named.Add(TEXT("k"), FFormatOuter{TEXT("named"), FFormatInner{false, 2, 3.0}, {FName(TEXT("Gamma"))}});
	Save->Guids.Add(FGuid(5, 6, 7, 8));
	return Save;
}

TArray<uint8> FromHex(const char* Hex)
{
	TArray<uint8> Bytes;
	for (const char* Digit = Hex; Digit[0] != 0 && Digit[1] != 0; Digit += 2)
	{
		Bytes.Add(uint8(std::stoi(std::string(Digit, 2), nullptr, 16)));
	}
	return Bytes;
}

std::string ToHex(const TArray<uint8>& Bytes)
{
	static constexpr char Digits[] = "0123456789abcdef";
	std::string Hex;
	for (const uint8 Byte : Bytes)
	{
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

class FContainerSaveFormatTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Save = MakeFilledSave();
		Save->AddToRoot();
	}
	void TearDown() override
	{
		Save->RemoveFromRoot();
		CollectGarbage();
	}

	UFormatContainers* Save = nullptr;
};
} // namespace

TEST_F(FContainerSaveFormatTest, SaveIsByteForByteThePinnedOne)
{
	TArray<uint8> Bytes;
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Save, Bytes));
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
	EXPECT_EQ(GuidKeys, (TArray<FGuid>{FGuid(1, 2, 3, 4), FGuid(0xFFFFFFFFu, 0, 9, 300)}));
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

	ASSERT_EQ(Loaded->Outers.Num(), 2);
	EXPECT_EQ(Loaded->Outers[0].Label, TEXT("first"));
	EXPECT_TRUE(Loaded->Outers[0].Inner.bOn);
	EXPECT_EQ(Loaded->Outers[0].Inner.Small, 1);
	EXPECT_EQ(Loaded->Outers[0].Inner.Amount, 0.5);
	EXPECT_EQ(Loaded->Outers[0].Names, (TArray<FName>{FName(TEXT("Alpha")), SmallNumbered}));
	EXPECT_TRUE(Loaded->Outers[1].Label.IsEmpty());
	EXPECT_TRUE(Loaded->Outers[1].Names.IsEmpty());

	ASSERT_EQ(Loaded->Named.Num(), 1);
	const FFormatOuter* const Named = Loaded->Named.Find(TEXT("k"));
	ASSERT_NE(Named, nullptr);
	EXPECT_EQ(Named->Label, TEXT("named"));
	EXPECT_FALSE(Named->Inner.bOn);
	EXPECT_EQ(Named->Inner.Small, 2);
	EXPECT_EQ(Named->Inner.Amount, 3.0);
	EXPECT_EQ(Named->Names, (TArray<FName>{FName(TEXT("Gamma"))}));

	EXPECT_EQ(Loaded->Guids, (TArray<FGuid>{FGuid(5, 6, 7, 8)}));
}
