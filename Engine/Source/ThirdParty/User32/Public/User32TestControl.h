// Test control of the user32 stand-in library: every SendInput call is
// recorded (the record count, the record size it was given and a copy of the
// records), the count it reports as inserted can be set (all, fewer, none),
// and the keyboard records it inserted wait in a queue that the platform's
// message pump takes them from, as the game window would receive them.
// Ours; tests and the platform's message pump use it. Game thread only.
#pragma once

#include "WinUserInput.h"

#include <vector>

/** One SendInput call as the library received it. */
struct FUser32SendInputCall
{
	UINT Count = 0;
	int RecordSize = 0;
	/** The records, when the size was sizeof(INPUT); none otherwise. */
	std::vector<INPUT> Records;
};

class IUser32TestControl
{
public:
	/** Forgets the calls and the queue and reports every record as inserted again. */
	virtual void Reset() = 0;

	/** Every SendInput call since the last Reset, oldest first. */
	virtual const std::vector<FUser32SendInputCall>& GetSendInputCalls() const = 0;

	/**
	 * The count SendInput reports as inserted (and so queues): Inserted < 0 is
	 * all of them (the default); otherwise at most Inserted.
	 */
	virtual void SetInsertedCount(int Inserted) = 0;

protected:
	~IUser32TestControl() = default;
};

/** The library's exports besides SendInput, by name. */
#define USER32_TEST_CONTROL_EXPORT "User32TestControl"
#define USER32_TAKE_KEYBOARD_INPUT_EXPORT "User32TakeKeyboardInput"

using User32TestControlFunction = IUser32TestControl* (*)();

/** Moves up to Capacity queued keyboard records into Records, oldest first; returns how many. */
using User32TakeKeyboardInputFunction = UINT (*)(KEYBDINPUT* Records, UINT Capacity);
