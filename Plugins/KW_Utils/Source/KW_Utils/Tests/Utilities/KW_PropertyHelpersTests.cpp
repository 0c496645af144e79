#include "KW_PropertyHelpers.h"
#include "TestEngine.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

/** Properties of every kind the helpers handle and of kinds they refuse, none of them visible to scripts. */
UCLASS()
class UKW_PropertyTestBase : public UObject
{
	DECLARE_UCLASS(UKW_PropertyTestBase, UObject)
public:
	UPROPERTY()
	int32 Inherited = 11;
};

IMPLEMENT_UCLASS(UKW_PropertyTestBase, "/Script/KW_UtilsTests")
{
	Builder.Property(TEXT("Inherited"), &UKW_PropertyTestBase::Inherited);
}

UCLASS()
class UKW_PropertyTestObject : public UKW_PropertyTestBase
{
	DECLARE_UCLASS(UKW_PropertyTestObject, UKW_PropertyTestBase)
public:
	UPROPERTY()
	bool bNative = false;
	UPROPERTY()
	uint8 bLowBit : 1 = 0;
	UPROPERTY()
	uint8 bMiddleBit : 1 = 1;
	UPROPERTY()
	uint8 bHighBit : 1 = 0;
	UPROPERTY()
	int32 Count = 7;
	UPROPERTY()
	float Speed = 2.5f;
	UPROPERTY()
	FString Label = TEXT("start");
	UPROPERTY()
	FName Tag = TEXT("tag");
	UPROPERTY()
	uint8 Small = 3;
	UPROPERTY()
	int64 Wide = 9;
	UPROPERTY()
	double Precise = 1.0;
	UPROPERTY()
	int32 Pair[2] = {1, 2};

private:
	UPROPERTY()
	float Hidden = 4.f;
};

IMPLEMENT_UCLASS(UKW_PropertyTestObject, "/Script/KW_UtilsTests")
{
	Builder.Property(TEXT("bNative"), &UKW_PropertyTestObject::bNative);
	Builder.BitfieldBool(TEXT("bLowBit"), BITFIELD_ACCESSORS(UKW_PropertyTestObject, bLowBit));
	Builder.BitfieldBool(TEXT("bMiddleBit"), BITFIELD_ACCESSORS(UKW_PropertyTestObject, bMiddleBit));
	Builder.BitfieldBool(TEXT("bHighBit"), BITFIELD_ACCESSORS(UKW_PropertyTestObject, bHighBit));
	Builder.Property(TEXT("Count"), &UKW_PropertyTestObject::Count);
	Builder.Property(TEXT("Speed"), &UKW_PropertyTestObject::Speed);
	Builder.Property(TEXT("Label"), &UKW_PropertyTestObject::Label);
	Builder.Property(TEXT("Tag"), &UKW_PropertyTestObject::Tag);
	Builder.Property(TEXT("Small"), &UKW_PropertyTestObject::Small);
	Builder.Property(TEXT("Wide"), &UKW_PropertyTestObject::Wide);
	Builder.Property(TEXT("Precise"), &UKW_PropertyTestObject::Precise);
	Builder.Property(TEXT("Pair"), &UKW_PropertyTestObject::Pair);
	Builder.Property(TEXT("Hidden"), &UKW_PropertyTestObject::Hidden);
}

namespace
{
class KW_PropertyHelpersTest : public testing::Test
{
protected:
	UKW_PropertyTestObject* MakeObject() { return NewObject<UKW_PropertyTestObject>(GetTransientPackage()); }

	FTestEngine Engine;
};

TEST_F(KW_PropertyHelpersTest, GettersReadTheirKindAndAnswerTheFallbackForAnythingElse)
{
	UKW_PropertyTestObject* const Object = MakeObject();
	bool bOut = false;
	EXPECT_TRUE(UKW_PropertyHelpers::GetBoolProperty(Object, TEXT("bMiddleBit"), bOut));
	EXPECT_TRUE(bOut);
	EXPECT_FALSE(UKW_PropertyHelpers::GetBoolProperty(Object, TEXT("Count"), bOut));
	EXPECT_FALSE(bOut);

	int32 IntOut = -5;
	EXPECT_TRUE(UKW_PropertyHelpers::GetIntProperty(Object, TEXT("Inherited"), IntOut)) << "inherited";
	EXPECT_EQ(IntOut, 11);
	EXPECT_TRUE(UKW_PropertyHelpers::GetIntProperty(Object, TEXT("Pair"), IntOut)) << "the first element";
	EXPECT_EQ(IntOut, 1);
	for (const TCHAR* const Other : {TEXT("Speed"), TEXT("Small"), TEXT("Wide"), TEXT("Missing")})
	{
		IntOut = -5;
		EXPECT_FALSE(UKW_PropertyHelpers::GetIntProperty(Object, Other, IntOut)) << TCHAR_TO_UTF8(Other);
		EXPECT_EQ(IntOut, 0) << TCHAR_TO_UTF8(Other);
	}

	float FloatOut = 0.f;
	EXPECT_TRUE(UKW_PropertyHelpers::GetFloatProperty(Object, TEXT("Hidden"), FloatOut)) << "private, not visible";
	EXPECT_EQ(FloatOut, 4.f);
	for (const TCHAR* const Other : {TEXT("Count"), TEXT("Precise"), TEXT("Missing")})
	{
		FloatOut = 0.f;
		EXPECT_FALSE(UKW_PropertyHelpers::GetFloatProperty(Object, Other, FloatOut)) << TCHAR_TO_UTF8(Other);
		EXPECT_EQ(FloatOut, -1.f) << TCHAR_TO_UTF8(Other);
	}

	FString StringOut = TEXT("kept");
	EXPECT_TRUE(UKW_PropertyHelpers::GetStringProperty(Object, TEXT("Label"), StringOut));
	EXPECT_EQ(StringOut, TEXT("start"));
	StringOut = TEXT("kept");
	EXPECT_FALSE(UKW_PropertyHelpers::GetStringProperty(Object, TEXT("Tag"), StringOut)) << "a name is no string";
	EXPECT_EQ(StringOut, TEXT("kept"));
}

TEST_F(KW_PropertyHelpersTest, ANullObjectOrClassAnswersFalseAndLeavesTheOutputAlone)
{
	bool bOut = true;
	int32 IntOut = 5;
	float FloatOut = 5.f;
	FString StringOut = TEXT("kept");
	EXPECT_FALSE(UKW_PropertyHelpers::GetBoolProperty(nullptr, TEXT("bNative"), bOut));
	EXPECT_FALSE(UKW_PropertyHelpers::GetIntProperty(nullptr, TEXT("Count"), IntOut));
	EXPECT_FALSE(UKW_PropertyHelpers::GetFloatProperty(nullptr, TEXT("Speed"), FloatOut));
	EXPECT_FALSE(UKW_PropertyHelpers::GetStringProperty(nullptr, TEXT("Label"), StringOut));
	EXPECT_FALSE(UKW_PropertyHelpers::GetDefaultBoolProperty(nullptr, TEXT("bNative"), bOut));
	EXPECT_FALSE(UKW_PropertyHelpers::GetDefaultIntProperty(nullptr, TEXT("Count"), IntOut));
	EXPECT_FALSE(UKW_PropertyHelpers::GetDefaultFloatProperty(nullptr, TEXT("Speed"), FloatOut));
	EXPECT_FALSE(UKW_PropertyHelpers::GetDefaultStringProperty(nullptr, TEXT("Label"), StringOut));
	EXPECT_TRUE(bOut);
	EXPECT_EQ(IntOut, 5);
	EXPECT_EQ(FloatOut, 5.f);
	EXPECT_EQ(StringOut, TEXT("kept"));
	EXPECT_FALSE(UKW_PropertyHelpers::SetBoolProperty(nullptr, TEXT("bNative"), true));
	EXPECT_FALSE(UKW_PropertyHelpers::SetIntProperty(nullptr, TEXT("Count"), 1));
	EXPECT_FALSE(UKW_PropertyHelpers::SetFloatProperty(nullptr, TEXT("Speed"), 1.f));
	EXPECT_FALSE(UKW_PropertyHelpers::SetStringProperty(nullptr, TEXT("Label"), TEXT("x")));
}

TEST_F(KW_PropertyHelpersTest, DefaultGettersAnswerTrueForAnyClassAndReadTheDefaultObject)
{
	UKW_PropertyTestObject* const Default = GetMutableDefault<UKW_PropertyTestObject>();
	Default->Count = 42;
	Default->Label = TEXT("default");
	UClass* const Class = UKW_PropertyTestObject::StaticClass();

	int32 IntOut = -5;
	EXPECT_TRUE(UKW_PropertyHelpers::GetDefaultIntProperty(Class, TEXT("Count"), IntOut));
	EXPECT_EQ(IntOut, 42);
	IntOut = -5;
	EXPECT_TRUE(UKW_PropertyHelpers::GetDefaultIntProperty(Class, TEXT("Missing"), IntOut)) << "true all the same";
	EXPECT_EQ(IntOut, 0);

	bool bOut = true;
	EXPECT_TRUE(UKW_PropertyHelpers::GetDefaultBoolProperty(Class, TEXT("bMiddleBit"), bOut));
	EXPECT_TRUE(bOut);
	EXPECT_TRUE(UKW_PropertyHelpers::GetDefaultBoolProperty(Class, TEXT("Speed"), bOut));
	EXPECT_FALSE(bOut);

	float FloatOut = 0.f;
	EXPECT_TRUE(UKW_PropertyHelpers::GetDefaultFloatProperty(Class, TEXT("Inherited"), FloatOut));
	EXPECT_EQ(FloatOut, -1.f);

	FString StringOut = TEXT("kept");
	EXPECT_TRUE(UKW_PropertyHelpers::GetDefaultStringProperty(Class, TEXT("Label"), StringOut));
	EXPECT_EQ(StringOut, TEXT("default"));
	StringOut = TEXT("kept");
	EXPECT_TRUE(UKW_PropertyHelpers::GetDefaultStringProperty(Class, TEXT("Missing"), StringOut));
	EXPECT_EQ(StringOut, TEXT("kept"));
	Default->Count = 7;
	Default->Label = TEXT("start");
}

TEST_F(KW_PropertyHelpersTest, SettersStoreOnlyIntoTheirKindAndABitOnlyIntoItself)
{
	UKW_PropertyTestObject* const Object = MakeObject();
	EXPECT_TRUE(UKW_PropertyHelpers::SetBoolProperty(Object, TEXT("bLowBit"), true));
	EXPECT_TRUE(UKW_PropertyHelpers::SetBoolProperty(Object, TEXT("bMiddleBit"), false));
	EXPECT_EQ(Object->bLowBit, 1);
	EXPECT_EQ(Object->bMiddleBit, 0);
	EXPECT_EQ(Object->bHighBit, 0) << "the neighbouring bit keeps its value";
	EXPECT_TRUE(UKW_PropertyHelpers::SetBoolProperty(Object, TEXT("bHighBit"), true));
	EXPECT_EQ(Object->bLowBit, 1);
	EXPECT_EQ(Object->bMiddleBit, 0);
	EXPECT_TRUE(UKW_PropertyHelpers::SetBoolProperty(Object, TEXT("bNative"), true));
	EXPECT_TRUE(Object->bNative);

	EXPECT_TRUE(UKW_PropertyHelpers::SetIntProperty(Object, TEXT("Inherited"), 99));
	EXPECT_EQ(Object->Inherited, 99);
	EXPECT_TRUE(UKW_PropertyHelpers::SetIntProperty(Object, TEXT("Pair"), 5));
	EXPECT_EQ(Object->Pair[0], 5);
	EXPECT_EQ(Object->Pair[1], 2) << "only the first element";
	EXPECT_TRUE(UKW_PropertyHelpers::SetFloatProperty(Object, TEXT("Speed"), 9.5f));
	EXPECT_EQ(Object->Speed, 9.5f);
	EXPECT_TRUE(UKW_PropertyHelpers::SetStringProperty(Object, TEXT("Label"), TEXT("changed")));
	EXPECT_EQ(Object->Label, TEXT("changed"));

	// Other kinds and missing names take nothing.
	EXPECT_FALSE(UKW_PropertyHelpers::SetStringProperty(Object, TEXT("Tag"), TEXT("name")));
	EXPECT_EQ(Object->Tag, FName(TEXT("tag")));
	EXPECT_FALSE(UKW_PropertyHelpers::SetIntProperty(Object, TEXT("Small"), 200));
	EXPECT_EQ(Object->Small, 3);
	EXPECT_FALSE(UKW_PropertyHelpers::SetIntProperty(Object, TEXT("Wide"), 1));
	EXPECT_EQ(Object->Wide, 9);
	EXPECT_FALSE(UKW_PropertyHelpers::SetFloatProperty(Object, TEXT("Precise"), 3.f));
	EXPECT_EQ(Object->Precise, 1.0);
	EXPECT_FALSE(UKW_PropertyHelpers::SetFloatProperty(Object, TEXT("Count"), 3.f));
	EXPECT_EQ(Object->Count, 7);
	EXPECT_FALSE(UKW_PropertyHelpers::SetBoolProperty(Object, TEXT("Missing"), true));
}
} // namespace
