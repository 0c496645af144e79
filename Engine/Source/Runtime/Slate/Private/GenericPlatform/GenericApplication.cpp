/*
 * Feeds keyboard records from a user32.dll export to the message handler, and separately tracks
 * which modifier keys are down. PumpMessages uses HeldVirtualKeys to tell repeats from first
 * presses, while GetModifierKeys reports what NoteKeyState was told.
 */
#include "GenericPlatform/GenericApplication.h"

#include "HAL/PlatformProcess.h"
#include "User32TestControl.h"

GenericApplication::GenericApplication(const TSharedPtr<ICursor>& InCursor) : Cursor(InCursor) {}

GenericApplication::~GenericApplication()
{
	FPlatformProcess::FreeDllHandle(User32Handle);
}

void GenericApplication::PumpMessages(const float TimeDelta)
{
	if (!bLookedForUser32)
	{
		// Set before the lookup, so a missing library or export is not searched for again on every
		// pump.
		bLookedForUser32 = true;
		User32Handle = FPlatformProcess::GetDllHandle(TEXT("user32.dll"));
		TakeKeyboardInputExport = FPlatformProcess::GetDllExport(User32Handle, TEXT(USER32_TAKE_KEYBOARD_INPUT_EXPORT));
	}
	const auto Take = reinterpret_cast<User32TakeKeyboardInputFunction>(TakeKeyboardInputExport);
	// Without a handler the records are not taken at all, rather than taken and dropped.
	if (Take == nullptr || MessageHandler == nullptr)
	{
		return;
	}
	KEYBDINPUT Records[32];
	// Takes batches of up to 32 records until a call returns none.
	for (UINT Count = Take(Records, UE_ARRAY_COUNT(Records)); Count > 0; Count = Take(Records, UE_ARRAY_COUNT(Records)))
	{
		for (UINT Index = 0; Index < Count; ++Index)
		{
			const uint32 VirtualKey = Records[Index].wVk;
			if ((Records[Index].dwFlags & KEYEVENTF_KEYUP) != 0)
			{
				HeldVirtualKeys.Remove(VirtualKey);
				MessageHandler->OnKeyUp(int32(VirtualKey), 0, false);
			}
			else
			{
				// Must be read before the key is added: a second down without an up between them
				// is a repeat.
				const bool bIsRepeat = HeldVirtualKeys.Contains(VirtualKey);
				HeldVirtualKeys.Add(VirtualKey);
				MessageHandler->OnKeyDown(int32(VirtualKey), 0, bIsRepeat);
			}
		}
	}
}

FModifierKeysState GenericApplication::GetModifierKeys() const
{
	const auto Held = [this](const FKey& Key) { return HeldModifiers.Contains(Key); };
	return FModifierKeysState(Held(EKeys::LeftShift), Held(EKeys::RightShift), Held(EKeys::LeftControl),
							  Held(EKeys::RightControl), Held(EKeys::LeftAlt), Held(EKeys::RightAlt),
							  Held(EKeys::LeftCommand), Held(EKeys::RightCommand), bCapsLocked);
}

void GenericApplication::NoteKeyState(const FKey& Key, bool bIsDown)
{
	// Caps Lock is a toggle, so a press flips it and a release changes nothing.
	if (Key == EKeys::CapsLock && bIsDown)
	{
		bCapsLocked = !bCapsLocked;
	}
	if (!Key.IsModifierKey())
	{
		return;
	}
	if (bIsDown)
	{
		HeldModifiers.Add(Key);
	}
	else
	{
		HeldModifiers.Remove(Key);
	}
}
