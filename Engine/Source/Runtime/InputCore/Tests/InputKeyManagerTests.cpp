/*
 * Checks the key and code maps of FInputKeyManager. The parameterised suite compares the codes of
 * chosen keys with fixed values, including keys that have one code or none; the last test walks
 * the whole key table and sends each coded key back through its code, then checks precedence and
 * unknown codes.
 */
#include "InputCoreTypes.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

namespace
{
// 0 stands for "no code".
struct FKeyCodeCase
{
	FKey Key;
	uint32 KeyCode;
	uint32 CharCode;
};

class FKeyCodeTest : public testing::TestWithParam<FKeyCodeCase>
{
};

// The last rows have neither code for different reasons: gamepad keys and mouse axes are
// registered but not in the code table, while Invalid and NotAKey are not registered at all.
const FKeyCodeCase KeyCodeCases[] = {
	{EKeys::A, 0x41, 'A'},
	{EKeys::Z, 0x5A, 'Z'},
	{EKeys::Seven, 0x37, '7'},
	{EKeys::SpaceBar, 0x20, ' '},
	{EKeys::Enter, 0x0D, 0},
	{EKeys::Escape, 0x1B, 0},
	{EKeys::Tab, 0x09, 0},
	{EKeys::Left, 0x25, 0},
	{EKeys::Up, 0x26, 0},
	{EKeys::Right, 0x27, 0},
	{EKeys::Down, 0x28, 0},
	{EKeys::LeftShift, 0xA0, 0},
	{EKeys::RightAlt, 0xA5, 0},
	{EKeys::F12, 0x7B, 0},
	{EKeys::NumPadZero, 0x60, 0},
	{EKeys::LeftMouseButton, 0x01, 0},
	{EKeys::Semicolon, 0xBA, ';'},
	{EKeys::Apostrophe, 0xDE, '\''},
	{EKeys::Ampersand, 0, '&'},
	{EKeys::Quote, 0, '"'},
	{EKeys::Gamepad_FaceButton_Bottom, 0, 0},
	{EKeys::Gamepad_LeftX, 0, 0},
	{EKeys::MouseX, 0, 0},
	{EKeys::Invalid, 0, 0},
	{FKey(TEXT("NotAKey")), 0, 0},
};

// Turns a null pointer into the 0 that the case table uses for a missing code.
uint32 CodeOrZero(const uint32* Code)
{
	return Code != nullptr ? *Code : 0;
}
} // namespace

TEST_P(FKeyCodeTest, GivesTheWindowsCodesOfAKey)
{
	const FKeyCodeCase& Case = GetParam();
	// Both pointers start out non-null, so a null seen after the call must have been written by
	// it.
	const uint32* KeyCode = reinterpret_cast<const uint32*>(this);
	const uint32* CharCode = reinterpret_cast<const uint32*>(this);
	FInputKeyManager::Get().GetCodesFromKey(Case.Key, KeyCode, CharCode);
	EXPECT_EQ(KeyCode == nullptr, Case.KeyCode == 0) << "a missing code is a null pointer";
	EXPECT_EQ(CharCode == nullptr, Case.CharCode == 0);
	EXPECT_EQ(CodeOrZero(KeyCode), Case.KeyCode);
	EXPECT_EQ(CodeOrZero(CharCode), Case.CharCode);
}

INSTANTIATE_TEST_SUITE_P(Keys, FKeyCodeTest, testing::ValuesIn(KeyCodeCases),
						 [](const testing::TestParamInfo<FKeyCodeCase>& Info)
						 { return UE::TestParamNames::FromText(*Info.param.Key.GetFName().ToString()); });

TEST(InputKeyManagerTest, EveryCodedKeyIsRegisteredAndComesBackFromItsCode)
{
	const FInputKeyManager& Manager = FInputKeyManager::Get();
	int32 Coded = 0;
	for (const FKeyDetails& Details : EKeys::GetAllKeys())
	{
		const uint32* KeyCode = nullptr;
		const uint32* CharCode = nullptr;
		Manager.GetCodesFromKey(Details.Key, KeyCode, CharCode);
		if (KeyCode != nullptr)
		{
			++Coded;
			// The 0 for the character leaves only the virtual-key map to answer. Two keys sharing
			// a code would fail here, as just one of them can come back.
			EXPECT_EQ(Manager.GetKeyFromCodes(*KeyCode, 0), Details.Key) << TCHAR_TO_UTF8(*Details.Key.ToString());
		}
		else if (CharCode != nullptr)
		{
			++Coded;
			EXPECT_EQ(Manager.GetKeyFromCodes(0, *CharCode), Details.Key) << TCHAR_TO_UTF8(*Details.Key.ToString());
		}
		if (Details.Key.IsGamepadKey())
		{
			EXPECT_EQ(KeyCode, nullptr);
			EXPECT_EQ(CharCode, nullptr);
		}
	}
	// Guards against the loop passing because it found hardly any codes to check.
	EXPECT_GT(Coded, 100);
	EXPECT_EQ(Manager.GetKeyFromCodes(0x41, '&'), EKeys::A) << "the virtual-key code comes first";
	EXPECT_EQ(Manager.GetKeyFromCodes(0xFFFF, 0xFFFF), EKeys::Invalid);
}
