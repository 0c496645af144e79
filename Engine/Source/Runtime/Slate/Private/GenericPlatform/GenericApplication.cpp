#include "GenericPlatform/GenericApplication.h"

GenericApplication::GenericApplication(const TSharedPtr<ICursor>& InCursor) : Cursor(InCursor) {}

GenericApplication::~GenericApplication() = default;

FModifierKeysState GenericApplication::GetModifierKeys() const
{
	const auto Held = [this](const FKey& Key) { return HeldModifiers.Contains(Key); };
	return FModifierKeysState(Held(EKeys::LeftShift), Held(EKeys::RightShift), Held(EKeys::LeftControl),
							  Held(EKeys::RightControl), Held(EKeys::LeftAlt), Held(EKeys::RightAlt),
							  Held(EKeys::LeftCommand), Held(EKeys::RightCommand), bCapsLocked);
}

void GenericApplication::NoteKeyState(const FKey& Key, bool bIsDown)
{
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
