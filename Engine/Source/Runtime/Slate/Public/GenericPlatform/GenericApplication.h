// The platform's side of the application: its cursor, the modifier keys it
// sees held, and its message pump.
//
// Models: GenericApplication of the engine's application layer, as the
// headless platform of this build: the cursor is an FHeadlessCursor that
// records what it is asked, the modifier state follows the key events the
// application routes, and the pump delivers nothing. Leaves out: windows,
// displays, raw input devices and force feedback.
#pragma once

#include "CoreMinimal.h"
#include "GenericPlatform/ICursor.h"
#include "Input/Events.h"

class SLATE_API GenericApplication
{
public:
	explicit GenericApplication(const TSharedPtr<ICursor>& InCursor);
	virtual ~GenericApplication();

	/** Delivers the platform's pending input messages; nothing on this platform. */
	virtual void PumpMessages(const float TimeDelta) {}

	/** The modifier keys held now. */
	virtual FModifierKeysState GetModifierKeys() const;

	/** Records that Key went down or up; only modifier keys change the state. */
	void NoteKeyState(const FKey& Key, bool bIsDown);

	/** The mouse cursor; null on a platform without one (tests may take it away). */
	TSharedPtr<ICursor> Cursor;

private:
	TSet<FKey> HeldModifiers;
	bool bCapsLocked = false;
};
