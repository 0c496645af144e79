/*
 * Checks how properties read their values from text: a successful import returns the position just
 * after the value, and a refused one returns null. Tables of cases drive the container and float
 * tests, which look up a property by name and import straight into that field of a new object.
 * Further tests cover text macros and the round trip of special floats through export and import.
 * The objects are marked for destruction once the checks are done.
 */
#include "TestParamNames.h"

#include <gtest/gtest.h>

#include "CoreUObjectTestTypes.h"
#include "Logging/LogCaptureTestHooks.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace
{
// One property's text: Rest is the text left after the value, or null when
// the text must be rejected; Num is the container's size after an import.
struct FListImportCase
{
	const TCHAR* Property;
	const TCHAR* Text;
	// An empty string is not the same as null here: empty means the whole text was consumed. For
	// rejected rows Num is not compared.
	const TCHAR* Rest;
	int32 Num;
};

// Names other than Tags and Pools fall through to Refs, so rows for another container need their
// own branch here.
int32 ContainerNum(const UTestObject& Object, const FName Property)
{
	if (Property == FName(TEXT("Tags")))
	{
		return Object.Tags.Num();
	}
	if (Property == FName(TEXT("Pools")))
	{
		return Object.Pools.Num();
	}
	return Object.Refs.Num();
}

class FListImportTest : public testing::TestWithParam<FListImportCase>
{
};

// Parsing stops at the bracket that closes the list, so "(A)(B)" yields one element and leaves
// "(B)". In Pools, each element is a bracketed pair whose second part is a list of fields. One
// trailing comma is accepted inside the fields, as in (Weight=5,), but a doubled comma or one
// after the last pair is refused. Unknown fields are skipped together with their nested brackets.
const FListImportCase ListImportCases[] = {
	{TEXT("Tags"), TEXT("()"), TEXT(""), 0},
	{TEXT("Tags"), TEXT(" ( A , B ) tail"), TEXT(" tail"), 2},
	{TEXT("Tags"), TEXT("(A)(B)"), TEXT("(B)"), 1},
	{TEXT("Tags"), TEXT("(A,B"), nullptr, 0},
	{TEXT("Tags"), TEXT("A,B)"), nullptr, 0},
	{TEXT("Refs"), TEXT("(None, None)"), TEXT(""), 2},
	{TEXT("Refs"), TEXT("(None"), nullptr, 0},
	{TEXT("Pools"), TEXT("((A,(Weight=5,)), (B,()))"), TEXT(""), 2},
	{TEXT("Pools"), TEXT("(A,())"), nullptr, 0},
	{TEXT("Pools"), TEXT("((A ()))"), nullptr, 0},
	{TEXT("Pools"), TEXT("((A,()),)"), nullptr, 0},
	{TEXT("Pools"), TEXT("((A,())"), nullptr, 0},
	{TEXT("Pools"), TEXT("((A,(Weight=5 Extra=1)))"), nullptr, 0},
	{TEXT("Pools"), TEXT("((A,( )))"), TEXT(""), 1},
	{TEXT("Pools"), TEXT("((A,(Unknown=(1,2), Weight=5 , )))"), TEXT(""), 1},
	{TEXT("Pools"), TEXT("((A,(Weight=5,,)))"), nullptr, 0},
	{TEXT("Pools"), TEXT("((A,(=5)))"), nullptr, 0},
};
} // namespace

TEST_P(FListImportTest, AcceptsOnlyWellFormedLists)
{
	const FListImportCase& Case = GetParam();
	UTestObject* const Object = NewObject<UTestObject>();
	const FProperty* const Property = UTestObject::StaticClass()->FindPropertyByName(FName(Case.Property));
	ASSERT_NE(Property, nullptr);
	// The value pointer addresses the field inside Object, so the import writes there directly and
	// ContainerNum can read the result back.
	const TCHAR* const End = Property->ImportText(Case.Text, Property->ContainerPtrToValuePtr(Object));
	if (Case.Rest == nullptr)
	{
		EXPECT_EQ(End, nullptr);
	}
	else
	{
		ASSERT_NE(End, nullptr);
		EXPECT_EQ(FString(End), FString(Case.Rest));
		EXPECT_EQ(ContainerNum(*Object, FName(Case.Property)), Case.Num);
	}
	Object->MarkPendingKill();
}

INSTANTIATE_TEST_SUITE_P(Containers, FListImportTest, testing::ValuesIn(ListImportCases),
						 [](const testing::TestParamInfo<FListImportCase>& Info) {
							 // The test framework needs unique names made of plain identifier
							 // characters, so the raw text is converted, with the property name in
							 // front.
							 return UE::TestParamNames::FromText(Info.param.Property) + "_" +
									UE::TestParamNames::FromText(Info.param.Text);
						 });

TEST(TextImportTests, TextMacrosKeepTheirSourceString)
{
	UTestObject* const Object = NewObject<UTestObject>();
	const FProperty* const Property = UTestObject::StaticClass()->FindPropertyByName(TEXT("Text"));
	ASSERT_NE(Property, nullptr);
	void* const Value = Property->ContainerPtrToValuePtr(Object);

	// Of the three arguments, the last one becomes the visible string. The space before the second
	// comma is tolerated, and the text after the closing bracket is left for the caller.
	const TCHAR* const End = Property->ImportText(TEXT("NSLOCTEXT(\"Ns\", \"Key\" , \"Source\") tail"), Value);
	ASSERT_NE(End, nullptr);
	EXPECT_EQ(FString(End), FString(TEXT(" tail")));
	EXPECT_EQ(Object->Text.ToString(), TEXT("Source"));

	// A macro without an argument is still accepted and gives an empty text.
	ASSERT_NE(Property->ImportText(TEXT("INVTEXT( )"), Value), nullptr);
	EXPECT_EQ(Object->Text.ToString(), TEXT(""));
	ASSERT_NE(Property->ImportText(TEXT("LOCTEXT(\"Key\", \"Source\")"), Value), nullptr);
	// A missing comma and a missing closing bracket are both refused. The field still holds
	// "Source" from the previous import, so "Only" was not written before the failure was found.
	EXPECT_EQ(Property->ImportText(TEXT("LOCTEXT(\"Key\" \"Source\")"), Value), nullptr);
	EXPECT_EQ(Property->ImportText(TEXT("INVTEXT(\"Only\""), Value), nullptr);
	EXPECT_EQ(Object->Text.ToString(), TEXT("Source"));
	Object->MarkPendingKill();
}

namespace
{
// Text, the float read back (when accepted), and whether a range warning is logged.
struct FFloatImportCase
{
	const TCHAR* Text;
	bool bAccepted;
	// Ignored for refused rows, where the test checks for the field's earlier value instead.
	float Expected;
	bool bWarns;
};

class FFloatImportTest : public testing::TestWithParam<FFloatImportCase>
{
};

// An f suffix is accepted after a number, but not after inf or on its own. 1e39 exceeds FLT_MAX,
// about 3.4e38, so it is refused with a warning instead of turning into infinity, while a
// spelled-out inf is accepted without one.
const FFloatImportCase FloatImportCases[] = {
	{TEXT("1.5"), true, 1.5f, false},
	{TEXT("1.5f"), true, 1.5f, false},
	{TEXT("2.f"), true, 2.0f, false},
	{TEXT("-3e2"), true, -300.0f, false},
	{TEXT("inf"), true, std::numeric_limits<float>::infinity(), false},
	{TEXT("-inf"), true, -std::numeric_limits<float>::infinity(), false},
	{TEXT("inff"), false, 0.0f, false},
	{TEXT("1e39"), false, 0.0f, true},
	{TEXT("-1e39"), false, 0.0f, true},
	{TEXT("3.4028234e38"), true, FLT_MAX, false},
	{TEXT("f"), false, 0.0f, false},
	{TEXT("1.5x"), false, 0.0f, false},
};
} // namespace

// Import reads exactly what export writes, and refuses what a float cannot hold.
TEST_P(FFloatImportTest, ImportsWhatExportWritesAndRefusesOutOfRange)
{
	const FFloatImportCase& Case = GetParam();
	UTestObject* const Object = NewObject<UTestObject>();
	const FProperty* const Property = UTestObject::StaticClass()->FindPropertyByName(TEXT("FloatValue"));
	ASSERT_NE(Property, nullptr);
	// The capture has to exist before the import, or the range warning would be missed.
	FScopedLogCapture Log;
	const TCHAR* const End = Property->ImportText(Case.Text, Property->ContainerPtrToValuePtr(Object));
	EXPECT_EQ(End != nullptr, Case.bAccepted) << ToStd(Case.Text);
	// After a refusal the field must still hold 1.5, the value it had before the import.
	EXPECT_EQ(Object->FloatValue, Case.bAccepted ? Case.Expected : 1.5f) << ToStd(Case.Text);
	EXPECT_EQ(Log.Contains(NAME_None, ELogVerbosity::Warning, TEXT("out of range")), Case.bWarns) << ToStd(Case.Text);
	Object->MarkPendingKill();
}

INSTANTIATE_TEST_SUITE_P(Floats, FFloatImportTest, testing::ValuesIn(FloatImportCases),
						 UE::TestParamNames::NamedByText(&FFloatImportCase::Text));

TEST(TextImportTests, ExportedSpecialFloatsImportBack)
{
	UTestObject* const Object = NewObject<UTestObject>();
	const FProperty* const Property = UTestObject::StaticClass()->FindPropertyByName(TEXT("FloatValue"));
	ASSERT_NE(Property, nullptr);
	// These values sit at the edges of the format: 1.0e-40 is below the smallest normal float,
	// about 1.2e-38, and must not be lost or refused on the way back.
	for (const float Value :
		 {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), FLT_MAX, -0.0f, 1.0e-40f})
	{
		Object->FloatValue = Value;
		FString Text;
		Property->ExportTextItem(Text, Property->ContainerPtrToValuePtr(Object));
		// Overwrites the field so that a match below can come only from the import.
		Object->FloatValue = 7.0f;
		ASSERT_NE(Property->ImportText(*Text, Property->ContainerPtrToValuePtr(Object)), nullptr) << ToStd(Text);
		EXPECT_EQ(Object->FloatValue, Value) << ToStd(Text);
	}
	// NaN is unequal even to itself, so it cannot join the loop's equality check and is tested
	// with isnan.
	Object->FloatValue = std::numeric_limits<float>::quiet_NaN();
	FString Text;
	Property->ExportTextItem(Text, Property->ContainerPtrToValuePtr(Object));
	ASSERT_NE(Property->ImportText(*Text, Property->ContainerPtrToValuePtr(Object)), nullptr) << ToStd(Text);
	EXPECT_TRUE(std::isnan(Object->FloatValue));
	Object->MarkPendingKill();
}
