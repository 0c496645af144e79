// The in-game console of a game viewport: open or closed. Scripts and the
// studio's focus work-arounds ask whether it is open.
//
// Models: UConsole of the engine as a stand-in: its state is set by
// FakeGotoState ("Typing" or "Open" open it, None closes it), as the
// console's own key handling would. Leaves out: typing, history, the
// console's drawing and its key bindings.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS(Within = GameViewportClient, Transient, Config = Input)
class ENGINE_API UConsole : public UObject
{
	DECLARE_UCLASS(UConsole, UObject)
public:
	/** True while the console is open in any form. */
	virtual bool ConsoleActive() const;

	/** Switches the console to state NextStateName; None closes it. */
	virtual void FakeGotoState(FName NextStateName);

	FName GetConsoleState() const { return ConsoleState; }

private:
	FName ConsoleState;
};
