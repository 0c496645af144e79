/*
 * Translates between keys and Windows codes in both directions. CodeTable is the single source:
 * the constructor of the one manager spreads its rows over four maps, one pair for virtual-key
 * codes and one for characters, and the two lookups only read them. Since nothing alters the maps
 * after construction, pointers to their values can be handed out.
 */
#include "InputCoreTypes.h"

namespace
{
// A key's Windows codes; 0 stands for "none" (no key has code 0).
struct FKeyCodes
{
	// An address, because the constants are defined in another file and may not be constructed yet
	// when this table is set up. The manager's constructor reads through it, so Get must first be
	// called after the EKeys constants exist.
	const FKey* Key;
	uint32 VirtualKey;
	uint32 Character;
};

// The public Windows virtual-key list (VK_*), and the character each key
// types without Shift; letters type their capital, as Windows reports them.
// clang-format off
const FKeyCodes CodeTable[] = {
	{&EKeys::LeftMouseButton, 0x01, 0}, {&EKeys::RightMouseButton, 0x02, 0}, {&EKeys::MiddleMouseButton, 0x04, 0},
	{&EKeys::ThumbMouseButton, 0x05, 0}, {&EKeys::ThumbMouseButton2, 0x06, 0},
	{&EKeys::BackSpace, 0x08, 0}, {&EKeys::Tab, 0x09, 0}, {&EKeys::Enter, 0x0D, 0}, {&EKeys::Pause, 0x13, 0},
	{&EKeys::CapsLock, 0x14, 0}, {&EKeys::Escape, 0x1B, 0}, {&EKeys::SpaceBar, 0x20, ' '},
	{&EKeys::PageUp, 0x21, 0}, {&EKeys::PageDown, 0x22, 0}, {&EKeys::End, 0x23, 0}, {&EKeys::Home, 0x24, 0},
	{&EKeys::Left, 0x25, 0}, {&EKeys::Up, 0x26, 0}, {&EKeys::Right, 0x27, 0}, {&EKeys::Down, 0x28, 0},
	{&EKeys::Insert, 0x2D, 0}, {&EKeys::Delete, 0x2E, 0},
	{&EKeys::Zero, 0x30, '0'}, {&EKeys::One, 0x31, '1'}, {&EKeys::Two, 0x32, '2'}, {&EKeys::Three, 0x33, '3'},
	{&EKeys::Four, 0x34, '4'}, {&EKeys::Five, 0x35, '5'}, {&EKeys::Six, 0x36, '6'}, {&EKeys::Seven, 0x37, '7'},
	{&EKeys::Eight, 0x38, '8'}, {&EKeys::Nine, 0x39, '9'},
	{&EKeys::A, 0x41, 'A'}, {&EKeys::B, 0x42, 'B'}, {&EKeys::C, 0x43, 'C'}, {&EKeys::D, 0x44, 'D'},
	{&EKeys::E, 0x45, 'E'}, {&EKeys::F, 0x46, 'F'}, {&EKeys::G, 0x47, 'G'}, {&EKeys::H, 0x48, 'H'},
	{&EKeys::I, 0x49, 'I'}, {&EKeys::J, 0x4A, 'J'}, {&EKeys::K, 0x4B, 'K'}, {&EKeys::L, 0x4C, 'L'},
	{&EKeys::M, 0x4D, 'M'}, {&EKeys::N, 0x4E, 'N'}, {&EKeys::O, 0x4F, 'O'}, {&EKeys::P, 0x50, 'P'},
	{&EKeys::Q, 0x51, 'Q'}, {&EKeys::R, 0x52, 'R'}, {&EKeys::S, 0x53, 'S'}, {&EKeys::T, 0x54, 'T'},
	{&EKeys::U, 0x55, 'U'}, {&EKeys::V, 0x56, 'V'}, {&EKeys::W, 0x57, 'W'}, {&EKeys::X, 0x58, 'X'},
	{&EKeys::Y, 0x59, 'Y'}, {&EKeys::Z, 0x5A, 'Z'},
	{&EKeys::LeftCommand, 0x5B, 0}, {&EKeys::RightCommand, 0x5C, 0},
	{&EKeys::NumPadZero, 0x60, 0}, {&EKeys::NumPadOne, 0x61, 0}, {&EKeys::NumPadTwo, 0x62, 0},
	{&EKeys::NumPadThree, 0x63, 0}, {&EKeys::NumPadFour, 0x64, 0}, {&EKeys::NumPadFive, 0x65, 0},
	{&EKeys::NumPadSix, 0x66, 0}, {&EKeys::NumPadSeven, 0x67, 0}, {&EKeys::NumPadEight, 0x68, 0},
	{&EKeys::NumPadNine, 0x69, 0},
	{&EKeys::Multiply, 0x6A, 0}, {&EKeys::Add, 0x6B, 0}, {&EKeys::Subtract, 0x6D, 0}, {&EKeys::Decimal, 0x6E, 0},
	{&EKeys::Divide, 0x6F, 0},
	{&EKeys::F1, 0x70, 0}, {&EKeys::F2, 0x71, 0}, {&EKeys::F3, 0x72, 0}, {&EKeys::F4, 0x73, 0},
	{&EKeys::F5, 0x74, 0}, {&EKeys::F6, 0x75, 0}, {&EKeys::F7, 0x76, 0}, {&EKeys::F8, 0x77, 0},
	{&EKeys::F9, 0x78, 0}, {&EKeys::F10, 0x79, 0}, {&EKeys::F11, 0x7A, 0}, {&EKeys::F12, 0x7B, 0},
	{&EKeys::NumLock, 0x90, 0}, {&EKeys::ScrollLock, 0x91, 0},
	{&EKeys::LeftShift, 0xA0, 0}, {&EKeys::RightShift, 0xA1, 0}, {&EKeys::LeftControl, 0xA2, 0},
	{&EKeys::RightControl, 0xA3, 0}, {&EKeys::LeftAlt, 0xA4, 0}, {&EKeys::RightAlt, 0xA5, 0},
	{&EKeys::Semicolon, 0xBA, ';'}, {&EKeys::Equals, 0xBB, '='}, {&EKeys::Comma, 0xBC, ','},
	{&EKeys::Hyphen, 0xBD, '-'}, {&EKeys::Period, 0xBE, '.'}, {&EKeys::Slash, 0xBF, '/'},
	{&EKeys::Tilde, 0xC0, '`'}, {&EKeys::LeftBracket, 0xDB, '['}, {&EKeys::Backslash, 0xDC, '\\'},
	{&EKeys::RightBracket, 0xDD, ']'}, {&EKeys::Apostrophe, 0xDE, '\''},
	{&EKeys::Underscore, 0, '_'}, {&EKeys::Ampersand, 0, '&'}, {&EKeys::Asterix, 0, '*'},
	{&EKeys::Caret, 0, '^'}, {&EKeys::Colon, 0, ':'}, {&EKeys::Dollar, 0, '$'},
	{&EKeys::Exclamation, 0, '!'}, {&EKeys::LeftParantheses, 0, '('}, {&EKeys::RightParantheses, 0, ')'},
	{&EKeys::Quote, 0, '"'},
};
// clang-format on
} // namespace

FInputKeyManager& FInputKeyManager::Get()
{
	// Created by the first call, which is when CodeTable is read; later calls return the same
	// object.
	static FInputKeyManager Manager;
	return Manager;
}

FInputKeyManager::FInputKeyManager()
{
	for (const FKeyCodes& Codes : CodeTable)
	{
		// A zero code is left out of the maps, and that absence is what later turns into a null
		// pointer or a failed lookup. Semicolon (0xBA, ';') enters all four maps, Enter (0x0D, 0)
		// only the virtual-key pair, and Ampersand (0, '&') only the character pair.
		if (Codes.VirtualKey != 0)
		{
			KeyCodes.Add(*Codes.Key, Codes.VirtualKey);
			// Add replaces the value of a code that is already present, so a code may stand in
			// only one row. With a repeat, both keys would report the code but only the later one
			// would come back from it.
			KeysByKeyCode.Add(Codes.VirtualKey, *Codes.Key);
		}
		// The number pad rows have no character, which keeps characters unique too: '*' leads to
		// Asterix and not to Multiply.
		if (Codes.Character != 0)
		{
			CharCodes.Add(*Codes.Key, Codes.Character);
			KeysByCharCode.Add(Codes.Character, *Codes.Key);
		}
	}
}

void FInputKeyManager::GetCodesFromKey(const FKey Key, const uint32*& KeyCode, const uint32*& CharCode) const
{
	// Find returns the address of the value inside the map, or null for a key without that code,
	// so both outputs are overwritten whatever they held before.
	KeyCode = KeyCodes.Find(Key);
	CharCode = CharCodes.Find(Key);
}

FKey FInputKeyManager::GetKeyFromCodes(const uint32 KeyCode, const uint32 CharCode) const
{
	// The character counts only when the virtual-key code is unknown: (0xBA, ':') gives Semicolon,
	// while (0, ':') gives Colon. Passing 0 skips a step, as 0 is in neither map. Characters must
	// match exactly, so (0, 'a') gives Invalid because letters are stored as capitals.
	if (const FKey* const ByKeyCode = KeysByKeyCode.Find(KeyCode))
	{
		return *ByKeyCode;
	}
	if (const FKey* const ByCharCode = KeysByCharCode.Find(CharCode))
	{
		return *ByCharCode;
	}
	return EKeys::Invalid;
}
