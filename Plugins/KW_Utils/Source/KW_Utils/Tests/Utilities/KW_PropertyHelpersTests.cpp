/*
 * Checks reading and writing properties by name, on objects and on class default objects. The test
 * classes register supported kinds beside near relatives that must be refused; each test then
 * compares the answer, the output and the field itself. A null object or class leaves the output
 * alone, while a wrong kind or missing name writes a fallback for bool, int and float but leaves a
 * string as it was. Default getters answer true for any class that is not null, even when no such
 * property exists, so their answer alone does not prove a read.
 */
#include "KW_PropertyHelpers.h"
#include "ScriptFunctionChecks.h"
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
	// Declared on the parent so that the tests can show a lookup by name reaching inherited
	// properties.
	UPROPERTY()
	int32 Inherited = 11;
};

IMPLEMENT_UCLASS(UKW_PropertyTestBase, "/Script/KW_UtilsTests")
{
	// The text is the name the helpers look up, and the member pointer ties it to the storage. A
	// name changed here must change in the tests too.
	Builder.Property(TEXT("Inherited"), &UKW_PropertyTestBase::Inherited);
}

UCLASS()
class UKW_PropertyTestObject : public UKW_PropertyTestBase
{
	DECLARE_UCLASS(UKW_PropertyTestObject, UKW_PropertyTestBase)
public:
	UPROPERTY()
	bool bNative = false;
	// These three bits are packed next to each other, so a write that missed its mask would show
	// in a neighbour. Only the middle one starts set, which gives the setter test both a bit to
	// set and a bit to clear.
	UPROPERTY()
	uint8 bLowBit : 1 = 0;
	UPROPERTY()
	uint8 bMiddleBit : 1 = 1;
	UPROPERTY()
	uint8 bHighBit : 1 = 0;
	// The starting numbers differ from the getters' fallbacks, 0 for int and -1 for float, so a
	// successful read cannot be mistaken for a refused one.
	UPROPERTY()
	int32 Count = 7;
	UPROPERTY()
	float Speed = 2.5f;
	UPROPERTY()
	FString Label = TEXT("start");
	// Text-like, but a name property and not a string property, so the string helpers must refuse
	// it.
	UPROPERTY()
	FName Tag = TEXT("tag");
	// This and the next two are a narrower integer, a wider integer and a wider floating-point
	// number. The int and float helpers must refuse them and not convert.
	UPROPERTY()
	uint8 Small = 3;
	UPROPERTY()
	int64 Wide = 9;
	UPROPERTY()
	double Precise = 1.0;
	// A fixed array registered under one name. Its elements differ so that a test can see that the
	// helpers work on the first.
	UPROPERTY()
	int32 Pair[2] = {1, 2};

private:
	// Reflection ignores C++ access, so the float getter reaches this although outside code could
	// not name it.
	UPROPERTY()
	float Hidden = 4.f;
};

IMPLEMENT_UCLASS(UKW_PropertyTestObject, "/Script/KW_UtilsTests")
{
	Builder.Property(TEXT("bNative"), &UKW_PropertyTestObject::bNative);
	// A bit-field has no address and no member pointer can be formed to it, so the builder is
	// given accessors instead.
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

/** A class whose default object nobody asks for, so that it is never made. */
UCLASS()
class UKW_PropertyTestUnbuilt : public UObject
{
	DECLARE_UCLASS(UKW_PropertyTestUnbuilt, UObject)
public:
	// Of the four names ReadDefaults asks for, this class has only Count and Label. The getters
	// still answer true for all four, as there is no default object to read from.
	UPROPERTY()
	int32 Count = 3;
	UPROPERTY()
	FString Label = TEXT("unbuilt");
};

IMPLEMENT_UCLASS(UKW_PropertyTestUnbuilt, "/Script/KW_UtilsTests")
{
	Builder.Property(TEXT("Count"), &UKW_PropertyTestUnbuilt::Count);
	Builder.Property(TEXT("Label"), &UKW_PropertyTestUnbuilt::Label);
}

namespace
{
class KW_PropertyHelpersTest : public testing::Test
{
protected:
	// Each call makes a new object, so what one test stores does not show in another.
	UKW_PropertyTestObject* MakeObject() { return NewObject<UKW_PropertyTestObject>(GetTransientPackage()); }

	FTestEngine Engine;
};

/** Outputs holding values no getter writes, so that a check shows whether a call left them alone. */
struct FSentinelOutputs
{
	/** Runs the four default-object getters on Class into the outputs; each must answer bExpected. */
	void ReadDefaults(UClass* Class, bool bExpected)
	{
		EXPECT_EQ(UKW_PropertyHelpers::GetDefaultBoolProperty(Class, TEXT("bNative"), bOut), bExpected);
		EXPECT_EQ(UKW_PropertyHelpers::GetDefaultIntProperty(Class, TEXT("Count"), IntOut), bExpected);
		EXPECT_EQ(UKW_PropertyHelpers::GetDefaultFloatProperty(Class, TEXT("Speed"), FloatOut), bExpected);
		EXPECT_EQ(UKW_PropertyHelpers::GetDefaultStringProperty(Class, TEXT("Label"), StringOut), bExpected);
	}

	// Compares with the initial values of the fields below, so the two must be changed together.
	void ExpectUntouched() const
	{
		EXPECT_TRUE(bOut);
		EXPECT_EQ(IntOut, 5);
		EXPECT_EQ(FloatOut, 5.f);
		EXPECT_EQ(StringOut, TEXT("kept"));
	}

	// True, 5 and 5 differ from the fallbacks false, 0 and -1, so a getter that fell back instead
	// of leaving its output alone would be noticed.
	bool bOut = true;
	int32 IntOut = 5;
	float FloatOut = 5.f;
	FString StringOut = TEXT("kept");
};

TEST_F(KW_PropertyHelpersTest, GettersReadTheirKindAndAnswerTheFallbackForAnythingElse)
{
	UKW_PropertyTestObject* const Object = MakeObject();
	bool bOut = false;
	EXPECT_TRUE(UKW_PropertyHelpers::GetBoolProperty(Object, TEXT("bMiddleBit"), bOut));
	EXPECT_TRUE(bOut);
	EXPECT_FALSE(UKW_PropertyHelpers::GetBoolProperty(Object, TEXT("Count"), bOut));
	// The read before left this true, so finding false shows that the refused call wrote its
	// fallback.
	EXPECT_FALSE(bOut);

	int32 IntOut = -5;
	EXPECT_TRUE(UKW_PropertyHelpers::GetIntProperty(Object, TEXT("Inherited"), IntOut)) << "inherited";
	EXPECT_EQ(IntOut, 11);
	EXPECT_TRUE(UKW_PropertyHelpers::GetIntProperty(Object, TEXT("Pair"), IntOut)) << "the first element";
	EXPECT_EQ(IntOut, 1);
	// A float, a uint8, an int64 and a name that does not exist: only an exact int32 counts as an
	// int.
	for (const TCHAR* const Other : {TEXT("Speed"), TEXT("Small"), TEXT("Wide"), TEXT("Missing")})
	{
		// Set again each round, or the 0 written in the round before would satisfy the check.
		IntOut = -5;
		EXPECT_FALSE(UKW_PropertyHelpers::GetIntProperty(Object, Other, IntOut)) << TCHAR_TO_UTF8(Other);
		EXPECT_EQ(IntOut, 0) << TCHAR_TO_UTF8(Other);
	}

	float FloatOut = 0.f;
	EXPECT_TRUE(UKW_PropertyHelpers::GetFloatProperty(Object, TEXT("Hidden"), FloatOut)) << "private, not visible";
	EXPECT_EQ(FloatOut, 4.f);
	// The int32 and the double are refused too, although both hold numbers a float could
	// represent.
	for (const TCHAR* const Other : {TEXT("Count"), TEXT("Precise"), TEXT("Missing")})
	{
		FloatOut = 0.f;
		EXPECT_FALSE(UKW_PropertyHelpers::GetFloatProperty(Object, Other, FloatOut)) << TCHAR_TO_UTF8(Other);
		EXPECT_EQ(FloatOut, -1.f) << TCHAR_TO_UTF8(Other);
	}

	FString StringOut = TEXT("kept");
	EXPECT_TRUE(UKW_PropertyHelpers::GetStringProperty(Object, TEXT("Label"), StringOut));
	EXPECT_EQ(StringOut, TEXT("start"));
	// Unlike the other getters, the string getter has no fallback to write. The output is reset
	// because it still holds the text just read.
	StringOut = TEXT("kept");
	EXPECT_FALSE(UKW_PropertyHelpers::GetStringProperty(Object, TEXT("Tag"), StringOut)) << "a name is no string";
	EXPECT_EQ(StringOut, TEXT("kept"));
}

TEST_F(KW_PropertyHelpersTest, ANullObjectOrClassAnswersFalseAndLeavesTheOutputAlone)
{
	FSentinelOutputs Outputs;
	EXPECT_FALSE(UKW_PropertyHelpers::GetBoolProperty(nullptr, TEXT("bNative"), Outputs.bOut));
	EXPECT_FALSE(UKW_PropertyHelpers::GetIntProperty(nullptr, TEXT("Count"), Outputs.IntOut));
	EXPECT_FALSE(UKW_PropertyHelpers::GetFloatProperty(nullptr, TEXT("Speed"), Outputs.FloatOut));
	EXPECT_FALSE(UKW_PropertyHelpers::GetStringProperty(nullptr, TEXT("Label"), Outputs.StringOut));
	Outputs.ReadDefaults(nullptr, false);
	// One check covers all eight getter calls above, since they share the same four outputs.
	Outputs.ExpectUntouched();
	// The setters have no output to watch, so their answer is all there is to check.
	EXPECT_FALSE(UKW_PropertyHelpers::SetBoolProperty(nullptr, TEXT("bNative"), true));
	EXPECT_FALSE(UKW_PropertyHelpers::SetIntProperty(nullptr, TEXT("Count"), 1));
	EXPECT_FALSE(UKW_PropertyHelpers::SetFloatProperty(nullptr, TEXT("Speed"), 1.f));
	EXPECT_FALSE(UKW_PropertyHelpers::SetStringProperty(nullptr, TEXT("Label"), TEXT("x")));
}

TEST_F(KW_PropertyHelpersTest, DefaultGettersAnswerTrueForAnyClassAndReadTheDefaultObject)
{
	// The default object is shared through its class and serves as the pattern for new objects, so
	// the edits made here have to be undone at the end.
	UKW_PropertyTestObject* const Default = GetMutableDefault<UKW_PropertyTestObject>();
	// 42 is not the initial value 7, so reading it back proves that the getter looks at the
	// default object as it is now.
	Default->Count = 42;
	Default->Label = TEXT("default");
	UClass* const Class = UKW_PropertyTestObject::StaticClass();

	int32 IntOut = -5;
	EXPECT_TRUE(UKW_PropertyHelpers::GetDefaultIntProperty(Class, TEXT("Count"), IntOut));
	EXPECT_EQ(IntOut, 42);
	IntOut = -5;
	EXPECT_TRUE(UKW_PropertyHelpers::GetDefaultIntProperty(Class, TEXT("Missing"), IntOut)) << "true all the same";
	// The output received the int fallback while the answer was true, so a caller cannot tell a
	// missing property from one that holds 0.
	EXPECT_EQ(IntOut, 0);

	bool bOut = true;
	EXPECT_TRUE(UKW_PropertyHelpers::GetDefaultBoolProperty(Class, TEXT("bMiddleBit"), bOut));
	EXPECT_TRUE(bOut);
	// A float asked for as a bool: the answer stays true and the output, true until now, drops to
	// the fallback.
	EXPECT_TRUE(UKW_PropertyHelpers::GetDefaultBoolProperty(Class, TEXT("Speed"), bOut));
	EXPECT_FALSE(bOut);

	float FloatOut = 0.f;
	// The inherited property is an int32, so the float getter finds the name but not the kind and
	// writes -1.
	EXPECT_TRUE(UKW_PropertyHelpers::GetDefaultFloatProperty(Class, TEXT("Inherited"), FloatOut));
	EXPECT_EQ(FloatOut, -1.f);

	FString StringOut = TEXT("kept");
	EXPECT_TRUE(UKW_PropertyHelpers::GetDefaultStringProperty(Class, TEXT("Label"), StringOut));
	EXPECT_EQ(StringOut, TEXT("default"));
	StringOut = TEXT("kept");
	EXPECT_TRUE(UKW_PropertyHelpers::GetDefaultStringProperty(Class, TEXT("Missing"), StringOut));
	// A missing string leaves no trace at all: the answer is true and the text is the caller's
	// own.
	EXPECT_EQ(StringOut, TEXT("kept"));
	// Other tests count on a new object starting with 7 and "start". No check above is fatal, so
	// these lines are reached even when one fails.
	Default->Count = 7;
	Default->Label = TEXT("start");
}

TEST_F(KW_PropertyHelpersTest, AClassWithoutADefaultObjectAnswersTrueAndLeavesTheOutputAlone)
{
	UClass* const Class = UKW_PropertyTestUnbuilt::StaticClass();
	// Passing false asks for the default object without making it. Were it already there, the
	// getters would read from it and this test would check a different case.
	ASSERT_EQ(Class->GetDefaultObject(false), nullptr);
	FSentinelOutputs Outputs;
	Outputs.ReadDefaults(Class, true);
	Outputs.ExpectUntouched();
	EXPECT_EQ(Class->GetDefaultObject(false), nullptr) << "reading does not make the default object";
}

TEST_F(KW_PropertyHelpersTest, SettersStoreOnlyIntoTheirKindAndABitOnlyIntoItself)
{
	UKW_PropertyTestObject* const Object = MakeObject();
	// Low, middle and high start as 0, 1, 0. The first two calls make them 1, 0, 0 and the third,
	// on the high bit, makes them 1, 0, 1.
	EXPECT_TRUE(UKW_PropertyHelpers::SetBoolProperty(Object, TEXT("bLowBit"), true));
	EXPECT_TRUE(UKW_PropertyHelpers::SetBoolProperty(Object, TEXT("bMiddleBit"), false));
	EXPECT_EQ(Object->bLowBit, 1);
	EXPECT_EQ(Object->bMiddleBit, 0);
	EXPECT_EQ(Object->bHighBit, 0) << "the neighbouring bit keeps its value";
	EXPECT_TRUE(UKW_PropertyHelpers::SetBoolProperty(Object, TEXT("bHighBit"), true));
	EXPECT_EQ(Object->bLowBit, 1);
	EXPECT_EQ(Object->bMiddleBit, 0);
	// A plain bool goes through the same setter as the single bits.
	EXPECT_TRUE(UKW_PropertyHelpers::SetBoolProperty(Object, TEXT("bNative"), true));
	EXPECT_TRUE(Object->bNative);

	EXPECT_TRUE(UKW_PropertyHelpers::SetIntProperty(Object, TEXT("Inherited"), 99));
	EXPECT_EQ(Object->Inherited, 99);
	// The name stands for the whole array, but the store goes to element 0 alone.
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
	// 200 would fit in a uint8, so the refusal is about the kind of the property and not the range
	// of the value.
	EXPECT_FALSE(UKW_PropertyHelpers::SetIntProperty(Object, TEXT("Small"), 200));
	EXPECT_EQ(Object->Small, 3);
	EXPECT_FALSE(UKW_PropertyHelpers::SetIntProperty(Object, TEXT("Wide"), 1));
	EXPECT_EQ(Object->Wide, 9);
	// 3 is exact as a double and as an int32, so here again nothing but the kind can be the
	// reason.
	EXPECT_FALSE(UKW_PropertyHelpers::SetFloatProperty(Object, TEXT("Precise"), 3.f));
	EXPECT_EQ(Object->Precise, 1.0);
	EXPECT_FALSE(UKW_PropertyHelpers::SetFloatProperty(Object, TEXT("Count"), 3.f));
	EXPECT_EQ(Object->Count, 7);
	EXPECT_FALSE(UKW_PropertyHelpers::SetBoolProperty(Object, TEXT("Missing"), true));
}
TEST_F(KW_PropertyHelpersTest, ScriptsSeeTwelveStaticFunctionsWithTheValueAsTheThirdParameter)
{
	const EFunctionFlags Flags = FUNC_Static | FUNC_Final | FUNC_BlueprintCallable | FUNC_Native;
	ExpectScriptFunctions(UKW_PropertyHelpers::StaticClass(), Flags,
						  {
							  {TEXT("GetBoolProperty"), false, {TEXT("Object"), TEXT("PropertyName"), TEXT("Out")}},
							  {TEXT("GetIntProperty"), false, {TEXT("Object"), TEXT("PropertyName"), TEXT("Out")}},
							  {TEXT("GetFloatProperty"), false, {TEXT("Object"), TEXT("PropertyName"), TEXT("Out")}},
							  {TEXT("GetStringProperty"), false, {TEXT("Object"), TEXT("PropertyName"), TEXT("Out")}},
							  {TEXT("GetDefaultBoolProperty"), false, {TEXT("Class"), TEXT("PropertyName"), TEXT("Out")}},
							  {TEXT("GetDefaultIntProperty"), false, {TEXT("Class"), TEXT("PropertyName"), TEXT("Out")}},
							  {TEXT("GetDefaultFloatProperty"), false, {TEXT("Class"), TEXT("PropertyName"), TEXT("Out")}},
							  {TEXT("GetDefaultStringProperty"),
							   false,
							   {TEXT("Class"), TEXT("PropertyName"), TEXT("Out")}},
							  {TEXT("SetBoolProperty"), false, {TEXT("Object"), TEXT("PropertyName"), TEXT("NewValue")}},
							  {TEXT("SetIntProperty"), false, {TEXT("Object"), TEXT("PropertyName"), TEXT("NewValue")}},
							  {TEXT("SetFloatProperty"), false, {TEXT("Object"), TEXT("PropertyName"), TEXT("NewValue")}},
							  {TEXT("SetStringProperty"),
							   false,
							   {TEXT("Object"), TEXT("PropertyName"), TEXT("NewValue")}},
						  });
	// The getters hand their value out; the setters take theirs in.
	const auto Parameter = [](const TCHAR* Function, const TCHAR* Name) -> const FProperty*
	{
		// Either step can find nothing; both cases come back as null, for the caller to assert on.
		const UFunction* const Found = UKW_PropertyHelpers::StaticClass()->FindFunctionByName(FName(Function));
		return Found != nullptr ? Found->FindPropertyByName(FName(Name)) : nullptr;
	};
	// One getter that takes an object and one that takes a class, of different kinds, stand for
	// the two families.
	for (const TCHAR* const Getter : {TEXT("GetBoolProperty"), TEXT("GetDefaultStringProperty")})
	{
		const FProperty* const Out = Parameter(Getter, TEXT("Out"));
		ASSERT_NE(Out, nullptr) << TCHAR_TO_UTF8(Getter);
		EXPECT_TRUE(Out->HasAnyPropertyFlags(CPF_OutParm)) << TCHAR_TO_UTF8(Getter);
	}
	const FProperty* const NewValue = Parameter(TEXT("SetStringProperty"), TEXT("NewValue"));
	ASSERT_NE(NewValue, nullptr);
	EXPECT_FALSE(NewValue->HasAnyPropertyFlags(CPF_OutParm));
}
} // namespace
