// Keys of input devices, the key table, key events and the map between keys
// and the platform's key codes.
//
// Models: FKey (a key is its key name: two keys are the same key when their
// names are, and input mappings, saves and configuration all name keys),
// EKeys (the keyboard, mouse and gamepad keys the game uses, each registered
// with what it is: gamepad key, mouse button, modifier, one-dimensional
// axis), EInputEvent and FInputKeyManager (Windows virtual-key and character
// codes of keys). A key made from a name that is not in the table is still a
// key with that name, but not a valid one. Leaves out: display names, key
// categories, touch and motion keys, and adding keys at run time.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

struct FKeyDetails;

USTRUCT(BlueprintType)
struct INPUTCORE_API FKey
{
	DECLARE_USTRUCT(FKey)

	FKey() = default;
	FKey(FName InName) : KeyName(InName) {}
	FKey(const TCHAR* InName) : KeyName(InName) {}

	/** True only for a key of the key table; EKeys::Invalid and unknown names are not valid. */
	bool IsValid() const;
	/** A button, stick or trigger of a gamepad. */
	bool IsGamepadKey() const;
	/** A button of the mouse (not its axes or wheel). */
	bool IsMouseButton() const;
	/** Shift, Control, Alt or Command. */
	bool IsModifierKey() const;
	/** A key whose value is one float (stick and trigger axes, mouse axes and wheel). */
	bool IsAxis1D() const;

	FName GetFName() const { return KeyName; }
	FString ToString() const { return KeyName.ToString(); }

	/** Reads a bare key name ("SpaceBar") or a quoted one; configuration writes keys so. */
	bool ImportTextItem(const TCHAR*& Buffer);
	/** Writes the bare key name. */
	void ExportTextItem(FString& Out) const;

	friend bool operator==(const FKey& A, const FKey& B) { return A.KeyName == B.KeyName; }
	friend bool operator!=(const FKey& A, const FKey& B) { return !(A == B); }
	friend uint32 GetTypeHash(const FKey& Key) { return GetTypeHash(Key.KeyName); }

private:
	const FKeyDetails* GetDetails() const;
	/** A registered key with any of the EKeyFlags bits of Flag. */
	bool HasFlag(uint8 Flag) const;

	UPROPERTY()
	FName KeyName;
};

/** What a registered key is; one bit each. */
namespace EKeyFlags
{
enum Type : uint8
{
	None = 0,
	GamepadKey = 1 << 0,
	MouseButton = 1 << 1,
	ModifierKey = 1 << 2,
	Axis1D = 1 << 3,
	GamepadAxis = GamepadKey | Axis1D,
};
} // namespace EKeyFlags

/** One entry of the key table. */
struct FKeyDetails
{
	FKey Key;
	uint8 Flags = EKeyFlags::None;

	bool HasFlag(EKeyFlags::Type Flag) const { return (Flags & Flag) != 0; }
};

// The key table: the C++ name of each key, which is also its key name, and
// what it is. EKeys declares one constant per entry; the table registers them.
// clang-format off
#define INPUTCORE_KEY_TABLE(Key) \
	/* mouse */ \
	Key(MouseX, Axis1D) \
	Key(MouseY, Axis1D) \
	Key(MouseScrollUp, None) \
	Key(MouseScrollDown, None) \
	Key(MouseWheelAxis, Axis1D) \
	Key(LeftMouseButton, MouseButton) \
	Key(RightMouseButton, MouseButton) \
	Key(MiddleMouseButton, MouseButton) \
	Key(ThumbMouseButton, MouseButton) \
	Key(ThumbMouseButton2, MouseButton) \
	/* keyboard */ \
	Key(BackSpace, None) \
	Key(Tab, None) \
	Key(Enter, None) \
	Key(Pause, None) \
	Key(CapsLock, None) \
	Key(Escape, None) \
	Key(SpaceBar, None) \
	Key(PageUp, None) \
	Key(PageDown, None) \
	Key(End, None) \
	Key(Home, None) \
	Key(Left, None) \
	Key(Up, None) \
	Key(Right, None) \
	Key(Down, None) \
	Key(Insert, None) \
	Key(Delete, None) \
	Key(Zero, None) \
	Key(One, None) \
	Key(Two, None) \
	Key(Three, None) \
	Key(Four, None) \
	Key(Five, None) \
	Key(Six, None) \
	Key(Seven, None) \
	Key(Eight, None) \
	Key(Nine, None) \
	Key(A, None) \
	Key(B, None) \
	Key(C, None) \
	Key(D, None) \
	Key(E, None) \
	Key(F, None) \
	Key(G, None) \
	Key(H, None) \
	Key(I, None) \
	Key(J, None) \
	Key(K, None) \
	Key(L, None) \
	Key(M, None) \
	Key(N, None) \
	Key(O, None) \
	Key(P, None) \
	Key(Q, None) \
	Key(R, None) \
	Key(S, None) \
	Key(T, None) \
	Key(U, None) \
	Key(V, None) \
	Key(W, None) \
	Key(X, None) \
	Key(Y, None) \
	Key(Z, None) \
	Key(NumPadZero, None) \
	Key(NumPadOne, None) \
	Key(NumPadTwo, None) \
	Key(NumPadThree, None) \
	Key(NumPadFour, None) \
	Key(NumPadFive, None) \
	Key(NumPadSix, None) \
	Key(NumPadSeven, None) \
	Key(NumPadEight, None) \
	Key(NumPadNine, None) \
	Key(Multiply, None) \
	Key(Add, None) \
	Key(Subtract, None) \
	Key(Decimal, None) \
	Key(Divide, None) \
	Key(F1, None) \
	Key(F2, None) \
	Key(F3, None) \
	Key(F4, None) \
	Key(F5, None) \
	Key(F6, None) \
	Key(F7, None) \
	Key(F8, None) \
	Key(F9, None) \
	Key(F10, None) \
	Key(F11, None) \
	Key(F12, None) \
	Key(NumLock, None) \
	Key(ScrollLock, None) \
	/* modifiers */ \
	Key(LeftShift, ModifierKey) \
	Key(RightShift, ModifierKey) \
	Key(LeftControl, ModifierKey) \
	Key(RightControl, ModifierKey) \
	Key(LeftAlt, ModifierKey) \
	Key(RightAlt, ModifierKey) \
	Key(LeftCommand, ModifierKey) \
	Key(RightCommand, ModifierKey) \
	/* punctuation with a key of its own on a US keyboard */ \
	Key(Semicolon, None) \
	Key(Equals, None) \
	Key(Comma, None) \
	Key(Hyphen, None) \
	Key(Period, None) \
	Key(Slash, None) \
	Key(Tilde, None) \
	Key(LeftBracket, None) \
	Key(Backslash, None) \
	Key(RightBracket, None) \
	Key(Apostrophe, None) \
	/* characters typed with Shift: a character code only */ \
	Key(Underscore, None) \
	Key(Ampersand, None) \
	Key(Asterix, None) \
	Key(Caret, None) \
	Key(Colon, None) \
	Key(Dollar, None) \
	Key(Exclamation, None) \
	Key(LeftParantheses, None) \
	Key(RightParantheses, None) \
	Key(Quote, None) \
	/* gamepad axes */ \
	Key(Gamepad_LeftX, GamepadAxis) \
	Key(Gamepad_LeftY, GamepadAxis) \
	Key(Gamepad_RightX, GamepadAxis) \
	Key(Gamepad_RightY, GamepadAxis) \
	Key(Gamepad_LeftTriggerAxis, GamepadAxis) \
	Key(Gamepad_RightTriggerAxis, GamepadAxis) \
	/* gamepad buttons */ \
	Key(Gamepad_LeftThumbstick, GamepadKey) \
	Key(Gamepad_RightThumbstick, GamepadKey) \
	Key(Gamepad_Special_Left, GamepadKey) \
	Key(Gamepad_Special_Right, GamepadKey) \
	Key(Gamepad_FaceButton_Bottom, GamepadKey) \
	Key(Gamepad_FaceButton_Right, GamepadKey) \
	Key(Gamepad_FaceButton_Left, GamepadKey) \
	Key(Gamepad_FaceButton_Top, GamepadKey) \
	Key(Gamepad_LeftShoulder, GamepadKey) \
	Key(Gamepad_RightShoulder, GamepadKey) \
	Key(Gamepad_LeftTrigger, GamepadKey) \
	Key(Gamepad_RightTrigger, GamepadKey) \
	Key(Gamepad_DPad_Up, GamepadKey) \
	Key(Gamepad_DPad_Down, GamepadKey) \
	Key(Gamepad_DPad_Right, GamepadKey) \
	Key(Gamepad_DPad_Left, GamepadKey) \
	Key(Gamepad_LeftStick_Up, GamepadKey) \
	Key(Gamepad_LeftStick_Down, GamepadKey) \
	Key(Gamepad_LeftStick_Right, GamepadKey) \
	Key(Gamepad_LeftStick_Left, GamepadKey) \
	Key(Gamepad_RightStick_Up, GamepadKey) \
	Key(Gamepad_RightStick_Down, GamepadKey) \
	Key(Gamepad_RightStick_Right, GamepadKey) \
	Key(Gamepad_RightStick_Left, GamepadKey)
// clang-format on

struct INPUTCORE_API EKeys
{
	/** "No key": the key named None. Not in the table, so not valid. */
	static const FKey Invalid;

#define INPUTCORE_DECLARE_KEY(Name, Flags) static const FKey Name;
	INPUTCORE_KEY_TABLE(INPUTCORE_DECLARE_KEY)
#undef INPUTCORE_DECLARE_KEY

	/** The table entry of Key, or null for a key that is not registered. */
	static const FKeyDetails* GetKeyDetails(const FKey& Key);

	/** Every registered key, in table order. */
	static const TArray<FKeyDetails>& GetAllKeys();
};

/** What happened to a key. */
UENUM(BlueprintType)
enum EInputEvent : int
{
	IE_Pressed = 0,
	IE_Released = 1,
	IE_Repeat = 2,
	IE_DoubleClick = 3,
	IE_Axis = 4,
	IE_MAX = 5,
};

/**
 * The map between keys and the platform's codes: the Windows virtual-key
 * code (A–Z are 0x41–0x5A, Space 0x20, Left Shift 0xA0, ...) and the
 * character a key types. A key may have both, only one of them (the
 * punctuation typed with Shift has only a character), or neither (gamepad
 * keys, mouse axes).
 */
class INPUTCORE_API FInputKeyManager
{
public:
	static FInputKeyManager& Get();

	/**
	 * Points KeyCode and CharCode at Key's codes, each null when Key has
	 * none. The pointed-to values live as long as the process.
	 */
	void GetCodesFromKey(const FKey Key, const uint32*& KeyCode, const uint32*& CharCode) const;

	/** The key of a virtual-key code, else of a character code, else EKeys::Invalid. */
	FKey GetKeyFromCodes(const uint32 KeyCode, const uint32 CharCode) const;

	FInputKeyManager(const FInputKeyManager&) = delete;
	FInputKeyManager& operator=(const FInputKeyManager&) = delete;

private:
	FInputKeyManager();

	TMap<FKey, uint32> KeyCodes;
	TMap<FKey, uint32> CharCodes;
	TMap<uint32, FKey> KeysByKeyCode;
	TMap<uint32, FKey> KeysByCharCode;
};
