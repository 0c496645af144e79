#include <gtest/gtest.h>

#include "CoreUObjectTestTypes.h"
#include "Serialization/MemoryWriter.h"
#include "Serialization/TaggedPropertySerialization.h"

namespace
{
class FTaggedSerializationTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Referenced = NewObject<UTestComponent>();
		Referenced->AddToRoot();
		Source = NewObject<UTestObject>();
		Source->AddToRoot();
		Source->IntValue = -12;
		Source->FloatValue = 0.25f;
		Source->Str = TEXT("Text with \"quotes\"");
		Source->Name = FName(TEXT("Pool_7"));
		Source->Text = FText::FromString(TEXT("Shown"));
		Source->Guid = FGuid(1, 2, 3, 4);
		Source->bBitB = 1;
		Source->Color = ETestColor::Blue;
		Source->Fixed[1] = 20;
		Source->Other = Referenced;
		Source->Refs.Add(Referenced);
		Source->Refs.Add(nullptr);
		Source->Pools.Add(TEXT("Z"), FTestPoolSettings{false, 2});
		Source->Pools.Add(TEXT("A"), FTestPoolSettings{true, 3});
		Source->Tags.Add(TEXT("Second"));
		Source->Tags.Add(TEXT("First"));
		Source->Holder.Ref = Referenced;
		Source->TransientValue = 99;
		Source->OnChanged.AddDynamic(Source, &UTestObject::OnValue);
	}
	void TearDown() override
	{
		Source->RemoveFromRoot();
		Referenced->RemoveFromRoot();
		CollectGarbage();
	}

	// Writes the stream header LoadObject expects for a UTestObject.
	static void WriteObjectHeader(FArchive& Writer)
	{
		uint32 Magic = FTaggedPropertySerializer::Magic;
		int32 Version = FTaggedPropertySerializer::Version;
		FString ClassPath = UTestObject::StaticClass()->GetPathName();
		Writer << Magic << Version << ClassPath;
	}

	// Writes a tag's fields up to its value: name, type, array index 0 and
	// the value's size in bytes.
	static void WriteTag(FArchive& Writer, const TCHAR* Name, const TCHAR* Type, int32 Size)
	{
		FName TagName(Name);
		FString TagType(Type);
		int32 Index = 0;
		Writer << TagName << TagType << Index << Size;
	}

	UTestComponent* Referenced = nullptr;
	UTestObject* Source = nullptr;
};
} // namespace

TEST_F(FTaggedSerializationTest, RoundTripRestoresSavedProperties)
{
	TArray<uint8> Bytes;
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Source, Bytes));
	UTestObject* const Loaded =
		Cast<UTestObject>(FTaggedPropertySerializer::LoadObject(Bytes, UTestObject::StaticClass()));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_NE(Loaded, Source);
	EXPECT_EQ(Loaded->IntValue, -12);
	EXPECT_EQ(Loaded->FloatValue, 0.25f);
	EXPECT_EQ(Loaded->Str, Source->Str);
	EXPECT_EQ(Loaded->Name.ToString(), TEXT("Pool_7"));
	EXPECT_EQ(Loaded->Text.ToString(), TEXT("Shown"));
	EXPECT_EQ(Loaded->Guid, FGuid(1, 2, 3, 4));
	EXPECT_EQ(Loaded->bBitB, 1);
	EXPECT_EQ(Loaded->Color, ETestColor::Blue);
	EXPECT_EQ(Loaded->Fixed[1], 20);
	EXPECT_EQ(Loaded->Other, Referenced);
	EXPECT_EQ(Loaded->Refs, Source->Refs);
	ASSERT_EQ(Loaded->Pools.Num(), 2);
	TArray<FName> Keys;
	Loaded->Pools.GenerateKeyArray(Keys);
	EXPECT_EQ(Keys[0], FName(TEXT("Z")));
	EXPECT_EQ(Loaded->Pools.FindRef(TEXT("A")).Weight, 3);
	EXPECT_TRUE(Loaded->Tags.Contains(TEXT("First")));
	EXPECT_EQ(Loaded->Holder.Ref, Referenced);
	// Transient values and delegates are not restored.
	EXPECT_EQ(Loaded->TransientValue, 0);
	EXPECT_FALSE(Loaded->OnChanged.IsBound());
}

TEST_F(FTaggedSerializationTest, ClassIsCheckedBeforeAnythingIsCreated)
{
	TArray<uint8> Bytes;
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Source, Bytes));
	CollectGarbage();
	const int32 Before = GetNumLiveObjects();
	EXPECT_EQ(FTaggedPropertySerializer::LoadObject(Bytes, UTestComponent::StaticClass()), nullptr);
	EXPECT_EQ(GetNumLiveObjects(), Before);
	EXPECT_NE(FTaggedPropertySerializer::LoadObject(Bytes, UObject::StaticClass()), nullptr);
}

TEST_F(FTaggedSerializationTest, UnresolvableReferencesLoadAsNull)
{
	UTestComponent* const Temporary = NewObject<UTestComponent>();
	Source->Other = Temporary;
	TArray<uint8> Bytes;
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Source, Bytes));
	Temporary->MarkPendingKill();
	CollectGarbage();
	UTestObject* const Loaded =
		Cast<UTestObject>(FTaggedPropertySerializer::LoadObject(Bytes, UTestObject::StaticClass()));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->Other, nullptr);
}

TEST_F(FTaggedSerializationTest, UnknownAndMismatchedTagsAreSkipped)
{
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	WriteObjectHeader(Writer);
	auto WriteIntTag = [&Writer](const TCHAR* Name, const TCHAR* Type, int32 Value)
	{
		WriteTag(Writer, Name, Type, 4);
		Writer << Value;
	};
	WriteIntTag(TEXT("NoLongerThere"), TEXT("IntProperty"), 1);
	WriteIntTag(TEXT("IntValue"), TEXT("FloatProperty"), 2);
	WriteIntTag(TEXT("Unsigned"), TEXT("UInt32Property"), 3);
	FName End = NAME_None;
	Writer << End;

	UTestObject* const Loaded =
		Cast<UTestObject>(FTaggedPropertySerializer::LoadObject(Bytes, UTestObject::StaticClass()));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->IntValue, 7);
	EXPECT_EQ(Loaded->Unsigned, 3u);
	EXPECT_EQ(Loaded->Str, TEXT("Hello"));
}

TEST_F(FTaggedSerializationTest, EveryTruncationFails)
{
	TArray<uint8> Bytes;
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Source, Bytes));
	for (int32 Length = 0; Length < Bytes.Num(); ++Length)
	{
		const TArray<uint8> Truncated(Bytes.GetData(), Length);
		EXPECT_EQ(FTaggedPropertySerializer::LoadObject(Truncated, UTestObject::StaticClass()), nullptr) << Length;
	}
	CollectGarbage();
}

TEST_F(FTaggedSerializationTest, ImpossibleCountsFail)
{
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	WriteObjectHeader(Writer);
	WriteTag(Writer, TEXT("Refs"), TEXT("ArrayProperty<ObjectProperty>"), 4);
	int32 Count = 0x7FFFFFFF;
	Writer << Count;
	FName End = NAME_None;
	Writer << End;
	EXPECT_EQ(FTaggedPropertySerializer::LoadObject(Bytes, UTestObject::StaticClass()), nullptr);

	TArray<uint8> BadMagic = Bytes;
	BadMagic[0] ^= 0xFF;
	EXPECT_EQ(FTaggedPropertySerializer::LoadObject(BadMagic, UTestObject::StaticClass()), nullptr);
	CollectGarbage();
}
