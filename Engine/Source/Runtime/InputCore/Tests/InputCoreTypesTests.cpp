/*
 * Checks that a key is identified by its name, that the key table classifies and registers the
 * keys consistently, and that keys survive the trip to and from text. Two parameterised suites
 * carry the tabular cases: one compares the kind queries with expected answers, the other feeds
 * property text through the reflected struct, which brings in more than FKey::ImportTextItem
 * alone. The remaining tests cover equality and hashing, the table's index, export and the
 * reflected enum.
 */
#include "InputCoreTypes.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"
#include "UObject/Class.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

namespace
{
// A key with the expected answer of each query. Where bValid is false the other four must be false
// as well, because a flag can only come from a table entry.
struct FKeyKindCase
{
	FKey Key;
	bool bValid;
	bool bGamepad;
	bool bMouseButton;
	bool bModifier;
	bool bAxis1D;
	// Told apart in the case's name when the key is written otherwise than the table writes it.
	const char* Spelling = "";
};

class FKeyKindTest : public testing::TestWithParam<FKeyKindCase>
{
};

// The rows cover each flag alone, gamepad and axis together (Gamepad_LeftY), and registered keys
// without flags (MouseScrollUp). The lower-case row is valid because FName comparison ignores
// case.
const FKeyKindCase KeyKindCases[] = {
	{EKeys::A, true, false, false, false, false},
	{EKeys::SpaceBar, true, false, false, false, false},
	{EKeys::LeftShift, true, false, false, true, false},
	{EKeys::RightCommand, true, false, false, true, false},
	{EKeys::LeftMouseButton, true, false, true, false, false},
	{EKeys::MouseX, true, false, false, false, true},
	{EKeys::MouseScrollUp, true, false, false, false, false},
	{EKeys::Gamepad_FaceButton_Bottom, true, true, false, false, false},
	{EKeys::Gamepad_DPad_Down, true, true, false, false, false},
	{EKeys::Gamepad_LeftY, true, true, false, false, true},
	{EKeys::Gamepad_RightTriggerAxis, true, true, false, false, true},
	{EKeys::Ampersand, true, false, false, false, false},
	{EKeys::Invalid, false, false, false, false, false},
	// Saves and configuration may name keys the table does not know.
	{FKey(TEXT("Gamepad_Unknown")), false, false, false, false, false},
	{FKey(TEXT("spacebar")), true, false, false, false, false, "LowerCase"},
};
} // namespace

TEST_P(FKeyKindTest, ReportsWhatTheKeyTableSays)
{
	const FKeyKindCase& Case = GetParam();
	EXPECT_EQ(Case.Key.IsValid(), Case.bValid) << TCHAR_TO_UTF8(*Case.Key.ToString());
	EXPECT_EQ(Case.Key.IsGamepadKey(), Case.bGamepad);
	EXPECT_EQ(Case.Key.IsMouseButton(), Case.bMouseButton);
	EXPECT_EQ(Case.Key.IsModifierKey(), Case.bModifier);
	EXPECT_EQ(Case.Key.IsAxis1D(), Case.bAxis1D);
}

// googletest needs a distinct name for each case of a suite; Spelling keeps the two space bar rows
// apart, whose key names differ only in case.
INSTANTIATE_TEST_SUITE_P(Keys, FKeyKindTest, testing::ValuesIn(KeyKindCases),
						 [](const testing::TestParamInfo<FKeyKindCase>& Info)
						 { return UE::TestParamNames::FromText(*Info.param.Key.GetFName().ToString()) + Info.param.Spelling; });

TEST(KeyTest, AKeyIsItsName)
{
	EXPECT_EQ(FKey(TEXT("SpaceBar")), EKeys::SpaceBar);
	EXPECT_EQ(FKey(FName(TEXT("Gamepad_LeftX"))), EKeys::Gamepad_LeftX);
	EXPECT_NE(EKeys::A, EKeys::B);
	// Equal keys must hash alike, or the map lookup below could miss a key made from text.
	EXPECT_EQ(GetTypeHash(FKey(TEXT("W"))), GetTypeHash(EKeys::W));
	EXPECT_TRUE(EKeys::Invalid.GetFName().IsNone());
	EXPECT_EQ(EKeys::Gamepad_FaceButton_Right.ToString(), FString(TEXT("Gamepad_FaceButton_Right")));

	TMap<FKey, int32> ByKey;
	ByKey.Add(EKeys::Enter, 1);
	EXPECT_EQ(ByKey.FindRef(FKey(TEXT("Enter"))), 1);
}

TEST(KeyTest, TheTableRegistersEveryConstantOnceUnderItsOwnName)
{
	TSet<FName> Names;
	for (const FKeyDetails& Details : EKeys::GetAllKeys())
	{
		EXPECT_FALSE(Names.Contains(Details.Key.GetFName())) << TCHAR_TO_UTF8(*Details.Key.ToString());
		Names.Add(Details.Key.GetFName());
		// Compares addresses, not contents: the name index must lead back to this very element. If
		// a name stood in the table twice, the index would hold the later position and the earlier
		// element would fail here.
		EXPECT_EQ(EKeys::GetKeyDetails(Details.Key), &Details);
	}
	// A lower bound, so that keys can be added without touching the test.
	EXPECT_GT(Names.Num(), 140);
	EXPECT_EQ(EKeys::GetKeyDetails(EKeys::Invalid), nullptr);
}

namespace
{
// Text of a key property: Rest is what follows the key, or null when the
// text must be refused.
struct FKeyTextCase
{
	const TCHAR* Text;
	const TCHAR* KeyName;
	const TCHAR* Rest;
};

class FKeyTextTest : public testing::TestWithParam<FKeyTextCase>
{
};

// The bracketed row is refused by FKey::ImportTextItem, since "(" cannot start a bare name, and is
// expected to be read as the struct's property list instead. "None" is accepted although the key
// it gives is not valid. ",A" fails because no name character comes before the comma.
const FKeyTextCase KeyTextCases[] = {
	{TEXT("SpaceBar"), TEXT("SpaceBar"), TEXT("")},
	{TEXT("Gamepad_FaceButton_Bottom)"), TEXT("Gamepad_FaceButton_Bottom"), TEXT(")")},
	{TEXT("\"Enter\",Next"), TEXT("Enter"), TEXT(",Next")},
	{TEXT("(KeyName=W)"), TEXT("W"), TEXT("")},
	{TEXT("None"), TEXT("None"), TEXT("")},
	{TEXT("\"Unclosed"), nullptr, nullptr},
	{TEXT(",A"), nullptr, nullptr},
	{TEXT(""), nullptr, nullptr},
};
} // namespace

TEST_P(FKeyTextTest, ConfigurationNamesKeysBareOrQuoted)
{
	const FKeyTextCase& Case = GetParam();
	// No row names Z, so a key still equal to Z was not written.
	FKey Key = EKeys::Z;
	const TCHAR* const Rest = FKey::StaticStruct()->ImportText(Case.Text, &Key);
	if (Case.Rest == nullptr)
	{
		EXPECT_EQ(Rest, nullptr);
		EXPECT_EQ(Key, EKeys::Z) << "a refused text leaves the key alone";
		return;
	}
	// Ends the test on null, because the next line reads the text behind Rest.
	ASSERT_NE(Rest, nullptr);
	// Wrapped in FString to compare the characters; two plain pointers would be compared by
	// address.
	EXPECT_EQ(FString(Rest), FString(Case.Rest));
	EXPECT_EQ(Key, FKey(Case.KeyName));
}

INSTANTIATE_TEST_SUITE_P(Keys, FKeyTextTest, testing::ValuesIn(KeyTextCases),
						 UE::TestParamNames::NamedByText(&FKeyTextCase::Text));

TEST(KeyTest, ExportsItsBareName)
{
	FString Text;
	// Exporting through the struct shows that the bare name is used rather than a bracketed
	// property list.
	FKey::StaticStruct()->ExportText(Text, &EKeys::Gamepad_DPad_Up);
	EXPECT_EQ(Text, FString(TEXT("Gamepad_DPad_Up")));
}

TEST(KeyTest, EveryRegisteredTypeRoundTrips)
{
	FTestEngine Engine;
	const UEnum* const InputEvent = StaticEnum<EInputEvent>();
	ASSERT_NE(InputEvent, nullptr);
	// Looks the enum up by value and then by name, so an entry registered under the wrong name or
	// number shows in either direction.
	EXPECT_EQ(InputEvent->GetNameByValue(IE_Pressed), FName(TEXT("IE_Pressed")));
	EXPECT_EQ(InputEvent->GetValueByName(FName(TEXT("IE_Released"))), int64(IE_Released));
	ExpectEveryRegisteredTypeRoundTrips();
}
