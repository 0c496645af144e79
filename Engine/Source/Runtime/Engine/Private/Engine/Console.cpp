/*
 * Holds the console's state as a name, where None means inactive and another name active.
 */
#include "Engine/Console.h"

IMPLEMENT_UCLASS(UConsole, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Transient | CLASS_Config).ConfigName(TEXT("Input"));
}

bool UConsole::ConsoleActive() const
{
	return !ConsoleState.IsNone();
}

void UConsole::FakeGotoState(FName NextStateName)
{
	ConsoleState = NextStateName;
}
