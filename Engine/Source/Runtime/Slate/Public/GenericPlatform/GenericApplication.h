// The platform's side of the application: its cursor, the modifier keys it
// sees held, and its message pump.
//
// Models: GenericApplication and FGenericApplicationMessageHandler of the
// engine's application layer, as the headless platform of this build: the
// cursor is an FHeadlessCursor that records what it is asked, the modifier
// state follows the key events the application routes, and the pump delivers
// the key presses synthesised through "user32.dll" (our stand-in queues the
// records SendInput inserted), as the game window would receive them: a key
// up record is a key-up message, any other a key-down message, a repeat when
// the key is already down. Leaves out: windows, displays, raw input devices,
// mouse messages and force feedback.
#pragma once

#include "CoreMinimal.h"
#include "GenericPlatform/ICursor.h"
#include "Input/Events.h"

/** What the platform's messages are delivered to (the Slate application). */
class SLATE_API FGenericApplicationMessageHandler
{
public:
	virtual ~FGenericApplicationMessageHandler() = default;

	/** A key-down message: the key's virtual-key and character codes. */
	virtual bool OnKeyDown(const int32 KeyCode, const uint32 CharacterCode, const bool IsRepeat) { return false; }
	virtual bool OnKeyUp(const int32 KeyCode, const uint32 CharacterCode, const bool IsRepeat) { return false; }
	/** The application's window became active or inactive. */
	virtual void OnApplicationActivationChanged(const bool IsActive) {}
};

class SLATE_API GenericApplication
{
public:
	explicit GenericApplication(const TSharedPtr<ICursor>& InCursor);
	virtual ~GenericApplication();

	/** Where the pump delivers messages; not owned, may be null. */
	void SetMessageHandler(FGenericApplicationMessageHandler* InMessageHandler) { MessageHandler = InMessageHandler; }

	/** Delivers the platform's pending input messages to the message handler. */
	virtual void PumpMessages(const float TimeDelta);

	/** The modifier keys held now. */
	virtual FModifierKeysState GetModifierKeys() const;

	/** Records that Key went down or up; only modifier keys change the state. */
	void NoteKeyState(const FKey& Key, bool bIsDown);

	/** The mouse cursor; null on a platform without one (tests may take it away). */
	TSharedPtr<ICursor> Cursor;

private:
	FGenericApplicationMessageHandler* MessageHandler = nullptr;
	TSet<FKey> HeldModifiers;
	/** Virtual-key codes down since their key-down message. */
	TSet<uint32> HeldVirtualKeys;
	/** "user32.dll", looked for at the first pump; null when there is none. */
	void* User32Handle = nullptr;
	/** Its keyboard-input export, looked up with it; null when either is missing. */
	void* TakeKeyboardInputExport = nullptr;
	bool bLookedForUser32 = false;
	bool bCapsLocked = false;
};
