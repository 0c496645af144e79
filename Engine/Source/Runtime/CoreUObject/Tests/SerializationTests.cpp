/*
 * Checks the tagged binary format in which objects are saved: what comes back after a round trip,
 * which damaged streams are refused, and what happens to tags that no longer fit the class. The
 * fixture fills one UTestObject with many kinds of values and keeps it rooted along with the
 * component it refers to. FStream builds streams by hand, so a test can lay out older, odd or
 * broken data that SaveObject would not write. In these streams the body comes before the tables
 * of names and tags it refers to, and its keys are table positions plus one. A skipped tag still
 * lets the object load, while a broken frame or an impossible count makes LoadObject return null.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "CoreUObjectTestTypes.h"
#include "Serialization/MemoryWriter.h"
#include "Serialization/TaggedPropertySerialization.h"

#include <cstring>

namespace
{
// The tag type of a property of UTestObject that holds no inner types.
FString GetTagTypeOf(const TCHAR* PropertyName)
{
	// The property must exist, since the result of the lookup is used at once.
	return UTestObject::StaticClass()->FindPropertyByName(PropertyName)->GetTypeName();
}

// The tag type of UTestObject::Pools, a map of names to a struct.
FString GetPoolsTagType()
{
	const FMapProperty* const Pools =
		CastField<FMapProperty>(UTestObject::StaticClass()->FindPropertyByName(TEXT("Pools")));
	// Inner types are part of the tag type, giving the form MapProperty<key type,value type(struct
	// name)>. A hand-built tag needs this full text to match the property.
	return FString(Pools->GetTypeName()) + TEXT("<") + Pools->KeyProp->GetTypeName() + TEXT(",") +
		   Pools->ValueProp->GetTypeName() + TEXT("(") +
		   CastField<FStructProperty>(Pools->ValueProp)->Struct->GetName() + TEXT(")>");
}

class FTaggedSerializationTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// Both objects are rooted because the tests collect garbage while still using them, and a
		// saved reference can only be resolved while its target lives.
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
		// A null between the references must keep its place in the array.
		Source->Refs.Add(nullptr);
		// Z is added before A so that a loader that sorted the keys would be noticed.
		Source->Pools.Add(TEXT("Z"), FTestPoolSettings{false, 2});
		Source->Pools.Add(TEXT("A"), FTestPoolSettings{true, 3});
		Source->Tags.Add(TEXT("Second"));
		Source->Tags.Add(TEXT("First"));
		Source->Holder.Ref = Referenced;
		// This value and the binding below are set so that the round trip can show they do not
		// come back.
		Source->TransientValue = 99;
		Source->OnChanged.AddDynamic(Source, &UTestObject::OnValue);
	}
	void TearDown() override
	{
		Source->RemoveFromRoot();
		Referenced->RemoveFromRoot();
		CollectGarbage();
	}

	// Writes the stream header LoadObject expects for an object of Class.
	static void WriteObjectHeader(FArchive& Writer, const UClass* Class = UTestObject::StaticClass())
	{
		// Copies, because the archive's << operator takes a reference it could also write to. The
		// order matters: the version lies directly behind the four bytes of Magic, where the
		// version test patches it.
		uint32 Magic = FTaggedPropertySerializer::Magic;
		int32 Version = FTaggedPropertySerializer::Version;
		FString ClassPath = Class->GetPathName();
		Writer << Magic << Version << ClassPath;
	}

	// Builds a stream by hand, field by field, as the format lays it out:
	// body size, body, base table, tag table. A name is written as the index
	// of its base string in Names and its number.
	struct FStream
	{
		TArray<FString> Names;
		struct FTagSpec
		{
			uint32 Name;
			FString Type;
			// The element of a fixed C array the tag belongs to; 0 for an ordinary property.
			uint32 ArrayIndex;
			uint32 NameNumber = 0;
		};
		TArray<FTagSpec> Tags;
		TArray<uint8> Body;
		// Decides the class path in the header; a stream for another class has to set it before
		// Build.
		const UClass* Class = UTestObject::StaticClass();

		static void Varint(TArray<uint8>& Out, uint32 Value)
		{
			// Seven bits go into each byte, lowest first, and the top bit says that more follow.
			// 300 becomes 0xAC 0x02. The loop tests at the end so that 0 still writes one byte.
			do
			{
				Out.Add(uint8((Value & 0x7F) | (Value >= 0x80 ? 0x80 : 0)));
				Value >>= 7;
			} while (Value != 0);
		}
		// A tag of the body: key (table index + 1), value size, value bytes.
		void Tag(uint32 Key, const TArray<uint8>& Value)
		{
			// The body is not closed here: callers add a key of 0 after their last tag, which is
			// why real keys start at 1.
			Varint(Body, Key);
			Varint(Body, uint32(Value.Num()));
			Body.Append(Value);
		}
		// The counts are written as given, so a test can make one of them impossible.
		TArray<uint8> Build(uint32 NameCount, uint32 TagCount) const
		{
			TArray<uint8> Bytes;
			FMemoryWriter Writer(Bytes);
			WriteObjectHeader(Writer, Class);
			// The body size is a plain 32-bit number, unlike the counts and indices, which are
			// written as varints.
			uint32 BodySize = uint32(Body.Num());
			Writer << BodySize;
			Writer.Serialize(const_cast<uint8*>(Body.GetData()), Body.Num());
			// Varint fills byte arrays, not archives, so each number is built in a small buffer
			// and then passed on. The buffer is emptied before its next use, or the old bytes
			// would be written again.
			TArray<uint8> Tables;
			Varint(Tables, NameCount);
			Writer.Serialize(Tables.GetData(), Tables.Num());
			// Taken by value because << needs a string it may change.
			for (FString Name : Names)
			{
				Writer << Name;
			}
			Tables.Reset();
			Varint(Tables, TagCount);
			Writer.Serialize(Tables.GetData(), Tables.Num());
			for (const FTagSpec& Tag : Tags)
			{
				// A tag is its name index, name number, type text and array index, in that order.
				TArray<uint8> Field;
				Varint(Field, Tag.Name);
				Varint(Field, Tag.NameNumber);
				Writer.Serialize(Field.GetData(), Field.Num());
				FString Type = Tag.Type;
				Writer << Type;
				Field.Reset();
				Varint(Field, Tag.ArrayIndex);
				Writer.Serialize(Field.GetData(), Field.Num());
			}
			return Bytes;
		}
		TArray<uint8> Build() const { return Build(uint32(Names.Num()), uint32(Tags.Num())); }
	};

	static TArray<uint8> Int32Bytes(int32 Value)
	{
		// Goes through the same archive as real saves, so the byte order agrees.
		TArray<uint8> Bytes;
		FMemoryWriter Writer(Bytes);
		Writer << Value;
		return Bytes;
	}

	UTestComponent* Referenced = nullptr;
	UTestObject* Source = nullptr;
};
} // namespace

TEST_F(FTaggedSerializationTest, RoundTripRestoresSavedProperties)
{
	TArray<uint8> Bytes;
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Source, Bytes));
	// The expected class is passed for the check inside LoadObject; the cast only gives the result
	// its static type.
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
	// A reference loads as the same live object, not as a copy of it.
	EXPECT_EQ(Loaded->Other, Referenced);
	EXPECT_EQ(Loaded->Refs, Source->Refs);
	ASSERT_EQ(Loaded->Pools.Num(), 2);
	TArray<FName> Keys;
	Loaded->Pools.GenerateKeyArray(Keys);
	// Insertion order is kept, so Z is still first.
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
	// Clears leftovers first, so that the count taken next can only move because of the load.
	CollectGarbage();
	const int32 Before = GetNumLiveObjects();
	EXPECT_EQ(FTaggedPropertySerializer::LoadObject(Bytes, UTestComponent::StaticClass()), nullptr);
	EXPECT_EQ(GetNumLiveObjects(), Before);
	// The expected class may be a parent of the stored one.
	EXPECT_NE(FTaggedPropertySerializer::LoadObject(Bytes, UObject::StaticClass()), nullptr);
}

TEST_F(FTaggedSerializationTest, UnresolvableReferencesLoadAsNull)
{
	UTestComponent* const Temporary = NewObject<UTestComponent>();
	Source->Other = Temporary;
	TArray<uint8> Bytes;
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Source, Bytes));
	// Source is rooted and still refers to Temporary, so a collection alone would keep it. Marking
	// it lets the collection remove it, and the saved reference then has no target.
	Temporary->MarkPendingKill();
	CollectGarbage();
	UTestObject* const Loaded =
		Cast<UTestObject>(FTaggedPropertySerializer::LoadObject(Bytes, UTestObject::StaticClass()));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->Other, nullptr);
}

TEST_F(FTaggedSerializationTest, UnknownAndMismatchedTagsAreSkipped)
{
	FStream Stream;
	Stream.Names = {TEXT("NoLongerThere"), TEXT("IntValue"), TEXT("Unsigned")};
	// By key: 1 names a property the class lacks, 2 is IntValue with the wrong type, 3 is a good
	// tag, and 4 is IntValue at element 5 although it has only one element.
	Stream.Tags = {FStream::FTagSpec{0u, TEXT("IntProperty"), 0u}, FStream::FTagSpec{1u, TEXT("FloatProperty"), 0u},
				   FStream::FTagSpec{2u, TEXT("UInt32Property"), 0u}, FStream::FTagSpec{1u, TEXT("IntProperty"), 5u}};
	Stream.Tag(1, Int32Bytes(1));
	Stream.Tag(2, Int32Bytes(2));
	Stream.Tag(3, Int32Bytes(3));
	Stream.Tag(4, Int32Bytes(4));
	// The closing key of the body.
	Stream.Body.Add(0);

	UTestObject* const Loaded =
		Cast<UTestObject>(FTaggedPropertySerializer::LoadObject(Stream.Build(), UTestObject::StaticClass()));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_EQ(Loaded->IntValue, 7) << "wrong type and out-of-range array index are both skipped";
	// The good tag lies between bad ones, so it only loads if each skipped value is stepped over
	// by its stored size.
	EXPECT_EQ(Loaded->Unsigned, 3u);
	// Str has no tag in the stream and keeps its default.
	EXPECT_EQ(Loaded->Str, TEXT("Hello"));
}

TEST_F(FTaggedSerializationTest, EveryTruncationFails)
{
	TArray<uint8> Bytes;
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Source, Bytes));
	// Starts at 0 for the empty stream and stops one byte short of the whole, so the last byte of
	// the tag table is needed too.
	for (int32 Length = 0; Length < Bytes.Num(); ++Length)
	{
		const TArray<uint8> Truncated(Bytes.GetData(), Length);
		EXPECT_EQ(FTaggedPropertySerializer::LoadObject(Truncated, UTestObject::StaticClass()), nullptr) << Length;
	}
	CollectGarbage();
}

// Each stream is well framed but for one count or index that cannot be right.
TEST_F(FTaggedSerializationTest, ImpossibleCountsAndIndicesFail)
{
	// The value holds a count and no elements, so only a count of 0 fits it.
	const auto RefsStream = [](int32 Count)
	{
		FStream Stream;
		Stream.Names = {TEXT("Refs")};
		Stream.Tags = {FStream::FTagSpec{0u, TEXT("ArrayProperty<ObjectProperty>"), 0u}};
		Stream.Tag(1, Int32Bytes(Count));
		Stream.Body.Add(0);
		return Stream;
	};
	// Proves that the common layout loads, so each failure below comes from the single thing
	// changed there.
	const TArray<uint8> Sound = RefsStream(0).Build();
	ASSERT_NE(FTaggedPropertySerializer::LoadObject(Sound, UTestObject::StaticClass()), nullptr);

	EXPECT_EQ(FTaggedPropertySerializer::LoadObject(RefsStream(0x7FFFFFFF).Build(), UTestObject::StaticClass()),
			  nullptr);
	EXPECT_EQ(FTaggedPropertySerializer::LoadObject(RefsStream(-1).Build(), UTestObject::StaticClass()), nullptr);
	// Here the body is good and the name table claims far more entries than follow; the next check
	// does the same to the tag table.
	EXPECT_EQ(FTaggedPropertySerializer::LoadObject(RefsStream(0).Build(0x7FFFFFF, 1), UTestObject::StaticClass()),
			  nullptr);
	EXPECT_EQ(FTaggedPropertySerializer::LoadObject(RefsStream(0).Build(1, 0x7FFFFFF), UTestObject::StaticClass()),
			  nullptr);

	FStream UnknownKey = RefsStream(0);
	// Puts key 2 with a size of 0 in front of the body. The tag table has one entry, so key 2
	// points past its end and there is no type to skip it by.
	UnknownKey.Body.Insert(uint8(2), 0);
	UnknownKey.Body.Insert(uint8(0), 1);
	EXPECT_EQ(FTaggedPropertySerializer::LoadObject(UnknownKey.Build(), UTestObject::StaticClass()), nullptr);

	FStream OversizedValue = RefsStream(0);
	// Byte 1 of the body is the size of the first value. It was 4 and now claims 100, with only
	// five bytes left in the body.
	OversizedValue.Body[1] = 100;
	EXPECT_EQ(FTaggedPropertySerializer::LoadObject(OversizedValue.Build(), UTestObject::StaticClass()), nullptr);

	// A name value: base index, then number (0x80000000 is beyond any name's number).
	for (const TArray<uint8>& BadName :
		 {TArray<uint8>{5}, TArray<uint8>{1, 0}, TArray<uint8>{0, 0x80, 0x80, 0x80, 0x80, 0x08}})
	{
		// The name table has one entry. The values are index 5 without a number, index 1 just past
		// the table, and index 0 with a number whose five bytes decode to 8 << 28, that is
		// 0x80000000.
		FStream NameValue;
		NameValue.Names = {TEXT("Name")};
		NameValue.Tags = {FStream::FTagSpec{0u, TEXT("NameProperty"), 0u}};
		NameValue.Tag(1, BadName);
		NameValue.Body.Add(0);
		EXPECT_EQ(FTaggedPropertySerializer::LoadObject(NameValue.Build(), UTestObject::StaticClass()), nullptr);
	}

	FStream TagNameNumberBeyondRange = RefsStream(0);
	// The same limit holds for the number of a tag's own name, not just for name values.
	TagNameNumberBeyondRange.Tags[0].NameNumber = 0x80000000u;
	EXPECT_EQ(FTaggedPropertySerializer::LoadObject(TagNameNumberBeyondRange.Build(), UTestObject::StaticClass()),
			  nullptr);

	FStream TagNameOutsideTable = RefsStream(0);
	TagNameOutsideTable.Tags = {FStream::FTagSpec{3u, TEXT("ArrayProperty<ObjectProperty>"), 0u}};
	EXPECT_EQ(FTaggedPropertySerializer::LoadObject(TagNameOutsideTable.Build(), UTestObject::StaticClass()), nullptr);

	TArray<uint8> BadMagic = Sound;
	BadMagic[0] ^= 0xFF;
	EXPECT_EQ(FTaggedPropertySerializer::LoadObject(BadMagic, UTestObject::StaticClass()), nullptr);
	CollectGarbage();
}

// A number array is its count, then its elements' bytes, whatever its length
// (the size in front of it takes one, two or three bytes), and a count beyond
// the bytes that follow is refused.
TEST_F(FTaggedSerializationTest, NumberArraysAreTheirCountThenTheirBytesAtEveryLength)
{
	// The value takes 4 + 4 * Num bytes. 31 gives 128, the first size that needs two varint bytes,
	// and 4095 gives 16384, the first that needs three.
	for (const int32 Num : {0, 1, 31, 32, 4095, 4096, 40000})
	{
		TArray<int32> Numbers;
		for (int32 Index = 0; Index < Num; ++Index)
		{
			// Gives -3, 4, 11 and so on, so a negative number is among them.
			Numbers.Add(Index * 7 - 3);
		}
		// The count is a separate argument so that it can disagree with the bytes that follow.
		const auto Layout = [&Numbers](int32 Count)
		{
			TArray<uint8> Value = Int32Bytes(Count);
			Value.Append(reinterpret_cast<const uint8*>(Numbers.GetData()), Numbers.Num() * int32(sizeof(int32)));
			return Value;
		};
		const auto StreamOf = [](const TArray<uint8>& Value)
		{
			FStream Stream;
			// Numbers is a property of this class, not of the default UTestObject.
			Stream.Class = UTestConfigObject::StaticClass();
			Stream.Names = {TEXT("Numbers")};
			Stream.Tags = {FStream::FTagSpec{0u, TEXT("ArrayProperty<IntProperty>"), 0u}};
			Stream.Tag(1, Value);
			Stream.Body.Add(0);
			return Stream.Build();
		};
		const UTestConfigObject* const HandBuilt = Cast<UTestConfigObject>(
			FTaggedPropertySerializer::LoadObject(StreamOf(Layout(Num)), UTestConfigObject::StaticClass()));
		ASSERT_NE(HandBuilt, nullptr) << Num;
		EXPECT_EQ(HandBuilt->Numbers, Numbers) << Num;

		UTestConfigObject* const Saved = NewObject<UTestConfigObject>();
		Saved->Numbers = Numbers;
		TArray<uint8> Bytes;
		ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Saved, Bytes));
		TArray<uint8> SizedValue;
		FStream::Varint(SizedValue, uint32(Layout(Num).Num()));
		SizedValue.Append(Layout(Num));
		// The saved bytes are searched for the size, count and elements as one unbroken run. The
		// view is given a length, so zero bytes do not end it early.
		const std::string_view Written(reinterpret_cast<const char*>(Bytes.GetData()), size_t(Bytes.Num()));
		EXPECT_NE(Written.find(std::string_view(reinterpret_cast<const char*>(SizedValue.GetData()),
												size_t(SizedValue.Num()))),
				  std::string_view::npos)
			<< Num;
		const UTestConfigObject* const Reloaded =
			Cast<UTestConfigObject>(FTaggedPropertySerializer::LoadObject(Bytes, UTestConfigObject::StaticClass()));
		ASSERT_NE(Reloaded, nullptr) << Num;
		EXPECT_EQ(Reloaded->Numbers, Numbers) << Num;

		// One element more is claimed than is stored. With Num at 0 that is a count of 1 and
		// nothing behind it.
		EXPECT_EQ(FTaggedPropertySerializer::LoadObject(StreamOf(Layout(Num + 1)), UTestConfigObject::StaticClass()),
				  nullptr)
			<< Num;
	}
	CollectGarbage();
}

// Bindings point at objects of the run that saved them: a delegate is stored
// as an empty invocation list and a loaded object starts with no bindings.
TEST_F(FTaggedSerializationTest, DelegatesSaveAsEmptyListsAndLoadWithoutBindings)
{
	UTestObject* const Listener = NewObject<UTestObject>();
	// OnChanged now has two bindings, since the fixture already bound Source to it, while
	// OnPairChanged has one.
	Source->OnChanged.AddDynamic(Listener, &UTestObject::OnValue);
	Source->OnPairChanged.AddDynamic(Listener, &UTestObject::OnPair);
	TArray<uint8> Bytes;
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Source, Bytes));
	EXPECT_TRUE(Source->OnChanged.IsBound()) << "saving leaves the source's bindings alone";

	UTestObject* const Loaded =
		Cast<UTestObject>(FTaggedPropertySerializer::LoadObject(Bytes, UTestObject::StaticClass()));
	ASSERT_NE(Loaded, nullptr);
	EXPECT_FALSE(Loaded->OnChanged.IsBound());
	EXPECT_FALSE(Loaded->OnPairChanged.IsBound());
	// A broadcast on the loaded object must be harmless and must not reach the old listener, which
	// would have recorded a 3.
	Loaded->OnChanged.Broadcast(3);
	EXPECT_TRUE(Listener->Received.IsEmpty());
	EXPECT_EQ(Loaded->IntValue, Source->IntValue) << "the properties around the delegates still load";

	// Bytes for a delegate never reach the property, whatever they hold.
	FStream Stream;
	Stream.Names = {TEXT("OnChanged"), TEXT("IntValue")};
	// The type is taken from the property itself, so the tag is not dropped merely for a type that
	// does not match.
	Stream.Tags = {FStream::FTagSpec{0u, GetTagTypeOf(TEXT("OnChanged")), 0u},
				   FStream::FTagSpec{1u, TEXT("IntProperty"), 0u}};
	Stream.Tag(1, Int32Bytes(7));
	Stream.Tag(2, Int32Bytes(41));
	Stream.Body.Add(0);
	UTestObject* const Forged =
		Cast<UTestObject>(FTaggedPropertySerializer::LoadObject(Stream.Build(), UTestObject::StaticClass()));
	ASSERT_NE(Forged, nullptr);
	EXPECT_FALSE(Forged->OnChanged.IsBound());
	// The delegate's four bytes are stepped over, and the tag behind them is read from the right
	// place.
	EXPECT_EQ(Forged->IntValue, 41);
}

// A struct without == can still be an array element of a saved property.
TEST_F(FTaggedSerializationTest, ArraysOfStructsWithoutEqualityRoundTrip)
{
	UTestRecordHolder* const Holder = NewObject<UTestRecordHolder>();
	Holder->Records.Add(FTestRecord{3, FName(TEXT("Crow")), TEXT("first")});
	// The second record has a negative count, a numbered name and an empty string, so those are
	// covered inside an array too.
	Holder->Records.Add(FTestRecord{-1, FName(TEXT("Crow_2")), TEXT("")});
	const FProperty* const Property = UTestRecordHolder::StaticClass()->FindPropertyByName(TEXT("Records"));
	ASSERT_NE(Property, nullptr);
	// The comparison with the default object must notice the two added records.
	EXPECT_FALSE(Property->Identical_InContainer(Holder, UTestRecordHolder::StaticClass()->GetDefaultObject()));

	TArray<uint8> Bytes;
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Holder, Bytes));
	UTestRecordHolder* const Loaded =
		Cast<UTestRecordHolder>(FTaggedPropertySerializer::LoadObject(Bytes, UTestRecordHolder::StaticClass()));
	ASSERT_NE(Loaded, nullptr);
	ASSERT_EQ(Loaded->Records.Num(), 2);
	EXPECT_EQ(Loaded->Records[0].Count, 3);
	EXPECT_EQ(Loaded->Records[1].Label, FName(TEXT("Crow_2")));
	EXPECT_EQ(Loaded->Records[0].Note, TEXT("first"));
	EXPECT_TRUE(Loaded->Records[1].Note.IsEmpty());
}

// Names keep their base and number exactly, whatever their text looks like,
// and a numbered name shares its base's table entry with its namesakes.
TEST_F(FTaggedSerializationTest, NamesRoundTripWithTheirNumbers)
{
	// Covers the empty name, no number, number 0 and the highest one allowed, 0x7FFFFFFF, just
	// below the value refused in the test for impossible indices. Leading_07 has a zero in front
	// of its digits, which must not be lost.
	const FName Cases[] = {FName(),
						   FName(TEXT("Plain")),
						   FName(TEXT("Crow"), 3),
						   FName(TEXT("Crow"), 0),
						   FName(TEXT("Crow"), 0x7FFFFFFF),
						   FName(TEXT("Leading_07")),
						   FName(TEXT("MiXeD_Case"), 12)};
	for (const FName& Name : Cases)
	{
		Source->Name = Name;
		Source->Tags.Reset();
		Source->Tags.Add(Name);
		// Flipping the lowest bit gives a second name with the same base: 3 becomes 2, 0 becomes
		// 1, 12 becomes 13. Both are in one set, so mixing up their numbers would show.
		Source->Tags.Add(FName(Name, Name.GetNumber() ^ 1));
		TArray<uint8> Bytes;
		ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Source, Bytes));
		UTestObject* const Loaded =
			Cast<UTestObject>(FTaggedPropertySerializer::LoadObject(Bytes, UTestObject::StaticClass()));
		ASSERT_NE(Loaded, nullptr) << ToStd(Name.ToString());
		EXPECT_EQ(Loaded->Name, Name) << ToStd(Name.ToString());
		EXPECT_EQ(Loaded->Name.GetPlainNameString(), Name.GetPlainNameString()) << ToStd(Name.ToString());
		EXPECT_EQ(Loaded->Name.GetNumber(), Name.GetNumber()) << ToStd(Name.ToString());
		// Compared as arrays, so the order of the set's elements has to survive as well.
		EXPECT_EQ(Loaded->Tags.Array(), Source->Tags.Array()) << ToStd(Name.ToString());
	}
}

// A stream of another version of the format is refused, never read as this one.
TEST_F(FTaggedSerializationTest, OtherFormatVersionsAreRefused)
{
	TArray<uint8> Bytes;
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Source, Bytes));
	// The unpatched bytes load, so the refusals below are due to the version alone.
	ASSERT_NE(FTaggedPropertySerializer::LoadObject(Bytes, UTestObject::StaticClass()), nullptr);
	// The version follows the magic number, which is a uint32, so it starts at byte 4.
	constexpr int32 VersionAt = int32(sizeof(uint32));
	for (const int32 Version : {1, FTaggedPropertySerializer::Version - 1, FTaggedPropertySerializer::Version + 1})
	{
		// Each round patches a fresh copy, leaving the rest of the stream intact.
		TArray<uint8> Other = Bytes;
		std::memcpy(Other.GetData() + VersionAt, &Version, sizeof(Version));
		EXPECT_EQ(FTaggedPropertySerializer::LoadObject(Other, UTestObject::StaticClass()), nullptr) << Version;
	}
	CollectGarbage();
}

// A key stored twice keeps its first place and takes the second value, read
// from the value type's defaults: nothing of the first value survives.
TEST_F(FTaggedSerializationTest, RepeatedMapKeyTakesTheLastValueFromDefaults)
{
	const FString PoolsType = GetPoolsTagType();
	FStream Stream;
	// The tags refer to these by position: 0 is the map, 2 and 3 are the struct's fields, while 1
	// and 4 serve as the map's keys.
	Stream.Names = {TEXT("Pools"), TEXT("Z"), TEXT("Weight"), TEXT("bAutoRandomize"), TEXT("A")};
	Stream.Tags = {FStream::FTagSpec{0u, PoolsType, 0u}, FStream::FTagSpec{2u, TEXT("IntProperty"), 0u},
				   FStream::FTagSpec{3u, TEXT("BoolProperty"), 0u}};
	// The count is the number of stored entries, with the repeated key included.
	TArray<uint8> Map = Int32Bytes(3);
	// An entry is the key's name index and number, the struct's tags, and a closing 0. The struct
	// uses the stream's shared tag table: key 2 is Weight with four bytes, key 3 the bool with
	// one, here false.
	const auto Entry = [&Map](uint8 KeyName, int32 Weight, bool bWithAuto)
	{
		Map.Append({KeyName, 0});
		Map.Append({2, 4});
		Map.Append(Int32Bytes(Weight));
		if (bWithAuto)
		{
			Map.Append({3, 1, 0});
		}
		Map.Add(0);
	};
	Entry(1, 5, true);
	Entry(4, 6, true);
	// Z comes again with weight 9 and no bool. The bool must then be the default, true, and not
	// the false stored with the first Z.
	Entry(1, 9, false);
	Stream.Tag(1, Map);
	Stream.Body.Add(0);

	UTestObject* const Loaded =
		Cast<UTestObject>(FTaggedPropertySerializer::LoadObject(Stream.Build(), UTestObject::StaticClass()));
	ASSERT_NE(Loaded, nullptr);
	TArray<FName> Keys;
	Loaded->Pools.GenerateKeyArray(Keys);
	EXPECT_EQ(Keys, (TArray<FName>{FName(TEXT("Z")), FName(TEXT("A"))}));
	EXPECT_EQ(Loaded->Pools.FindRef(TEXT("Z")).Weight, 9);
	EXPECT_TRUE(Loaded->Pools.FindRef(TEXT("Z")).bAutoRandomize) << "the first value's bool is not kept";
	EXPECT_FALSE(Loaded->Pools.FindRef(TEXT("A")).bAutoRandomize);
}

// Map values of a small struct laid out as it is written today are read by
// copying their values; each other layout (another order, an extra tag, a
// value of another size) reads as tag by tag, and a bool that is neither 0
// nor 1 is refused in either layout.
TEST_F(FTaggedSerializationTest, MapValuesLoadAlikeInEveryLayout)
{
	const FString PoolsType = GetPoolsTagType();
	// Keys: 1 the map, 2 bAutoRandomize, 3 Weight, 4 a property the struct no longer has.
	const auto PoolsStream = [&PoolsType](const TArray<uint8>& Value)
	{
		FStream Stream;
		Stream.Names = {TEXT("Pools"), TEXT("Z"), TEXT("bAutoRandomize"), TEXT("Weight"), TEXT("Gone")};
		Stream.Tags = {FStream::FTagSpec{0u, PoolsType, 0u}, FStream::FTagSpec{2u, TEXT("BoolProperty"), 0u},
					   FStream::FTagSpec{3u, TEXT("IntProperty"), 0u}, FStream::FTagSpec{4u, TEXT("IntProperty"), 0u}};
		TArray<uint8> Map = Int32Bytes(1);
		// The map key Z: name index 1, number 0.
		Map.Append({1, 0});
		Map.Append(Value);
		Stream.Tag(1, Map);
		Stream.Body.Add(0);
		return Stream.Build();
	};
	// Size is what the tag claims and must be at least 4; the extra bytes are zeros behind the
	// number.
	const auto Weight = [](int32 Value, uint8 Size = 4)
	{
		TArray<uint8> Bytes = {3, Size};
		Bytes.Append(Int32Bytes(Value));
		Bytes.AddZeroed(Size - 4);
		return Bytes;
	};
	const auto Concat = [](std::initializer_list<TArray<uint8>> Parts)
	{
		TArray<uint8> Bytes;
		for (const TArray<uint8>& Part : Parts)
		{
			Bytes.Append(Part);
		}
		// Closes the struct's list of tags, so the parts must not bring their own closing 0.
		Bytes.Add(0);
		return Bytes;
	};
	struct FCase
	{
		const char* Layout;
		TArray<uint8> Value;
		// When this is false the two fields below it are not looked at.
		bool bLoads;
		bool bAuto;
		int32 Weight;
	};
	// In the extra tag row, key 4 carries four bytes of 9 that must be stepped over. The wider
	// weight has eight bytes, of which the first four give 3. With the weight missing, the
	// struct's default of 1 stays.
	const FCase Cases[] = {
		{"as written", Concat({{2, 1, 0}, Weight(5)}), true, false, 5},
		{"as written, bool set", Concat({{2, 1, 1}, Weight(-6)}), true, true, -6},
		{"as written, bool of 2", Concat({{2, 1, 2}, Weight(5)}), false, false, 0},
		{"other order", Concat({Weight(8), {2, 1, 0}}), true, false, 8},
		{"extra tag", Concat({{2, 1, 0}, {4, 4, 9, 9, 9, 9}, Weight(7)}), true, false, 7},
		{"wider weight", Concat({{2, 1, 0}, Weight(3, 8)}), true, false, 3},
		{"weight missing", Concat({{2, 1, 0}}), true, false, 1},
		{"other order, bool of 2", Concat({Weight(8), {2, 1, 2}}), false, false, 0},
	};
	for (const FCase& Case : Cases)
	{
		// Adds the row's name to failures inside this round, as the checks themselves do not print
		// it.
		SCOPED_TRACE(Case.Layout);
		UTestObject* const Loaded = Cast<UTestObject>(
			FTaggedPropertySerializer::LoadObject(PoolsStream(Case.Value), UTestObject::StaticClass()));
		ASSERT_EQ(Loaded != nullptr, Case.bLoads);
		// A null result was expected if the assertion above passed, and there is no map to look
		// at.
		if (Loaded == nullptr)
		{
			continue;
		}
		const FTestPoolSettings* const Pool = Loaded->Pools.Find(TEXT("Z"));
		ASSERT_NE(Pool, nullptr);
		EXPECT_EQ(Pool->bAutoRandomize, Case.bAuto);
		EXPECT_EQ(Pool->Weight, Case.Weight);
	}
	CollectGarbage();
}

// A save is appended behind what the array already holds (the slot writer
// keeps room for its header there); a failed save leaves the array as it was.
TEST_F(FTaggedSerializationTest, SaveObjectAppendsAndLeavesTheBytesBeforeAlone)
{
	// A save into an empty array, as the measure for the bytes that must appear behind the prefix.
	TArray<uint8> Alone;
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Source, Alone));
	const TArray<uint8> Before = {1, 2, 3};
	TArray<uint8> Bytes = Before;
	ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Source, Bytes));
	ASSERT_EQ(Bytes.Num(), Before.Num() + Alone.Num());
	EXPECT_EQ(TArray<uint8>(Bytes.GetData(), Before.Num()), Before);
	// The appended part equals the separate save byte for byte, so nothing in it depends on where
	// it starts in the array.
	EXPECT_EQ(TArray<uint8>(Bytes.GetData() + Before.Num(), Alone.Num()), Alone);

	// A null object makes the save fail, and the length must stay at prefix plus first save.
	EXPECT_FALSE(FTaggedPropertySerializer::SaveObject(nullptr, Bytes));
	EXPECT_EQ(Bytes.Num(), Before.Num() + Alone.Num());
}

// The passes of a thread share one set of tables and plans, emptied between
// them: a save writes the same bytes whichever saves and loads, of larger or
// smaller classes, ran before it.
TEST_F(FTaggedSerializationTest, ASaveWritesTheSameBytesWhateverPassesRanBefore)
{
	UTestRecordHolder* const Holder = NewObject<UTestRecordHolder>();
	Holder->Records.AddDefaulted(2);
	Holder->Records[1].Count = 4;
	UTestDerived* const Derived = NewObject<UTestDerived>();
	Derived->Pools.Add(TEXT("Only"), FTestPoolSettings{true, 9});
	// Three different classes, so that each pass needs other tags and names than the one before
	// it.
	const UObject* const Objects[] = {Source, Holder, Derived};
	TArray<uint8> FirstBytes[UE_ARRAY_COUNT(Objects)];
	for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(Objects)); ++Index)
	{
		ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Objects[Index], FirstBytes[Index]));
	}
	// The order contains each change from one of the three objects to another, and object 0 twice
	// in a row, so entries left over from any of them would alter the bytes.
	const int32 Order[] = {0, 1, 2, 1, 0, 2, 0, 0, 1};
	for (const int32 Index : Order)
	{
		TArray<uint8> Bytes;
		ASSERT_TRUE(FTaggedPropertySerializer::SaveObject(Objects[Index], Bytes));
		EXPECT_EQ(Bytes, FirstBytes[Index]) << "a save of " << TCHAR_TO_UTF8(*Objects[Index]->GetClass()->GetName());
		// A load follows each save, so loads also come between the saves being compared.
		EXPECT_NE(FTaggedPropertySerializer::LoadObject(Bytes, UObject::StaticClass()), nullptr);
	}
	const UTestRecordHolder* const Loaded =
		Cast<UTestRecordHolder>(FTaggedPropertySerializer::LoadObject(FirstBytes[1], UObject::StaticClass()));
	ASSERT_NE(Loaded, nullptr);
	ASSERT_EQ(Loaded->Records.Num(), 2);
	EXPECT_EQ(Loaded->Records[1].Count, 4);
}
