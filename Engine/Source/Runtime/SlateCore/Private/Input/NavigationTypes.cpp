/*
 * Registers three navigation enums for reflection, pairing each value with its text name. Each
 * body hands its names to a builder, which knows just the entries listed here, so a value added to
 * an enum needs its own line.
 */
#include "Input/NavigationTypes.h"

IMPLEMENT_UENUM(EUINavigation, "/Script/SlateCore")
{
	Builder.Entry(TEXT("Left"), EUINavigation::Left);
	Builder.Entry(TEXT("Right"), EUINavigation::Right);
	Builder.Entry(TEXT("Up"), EUINavigation::Up);
	Builder.Entry(TEXT("Down"), EUINavigation::Down);
	Builder.Entry(TEXT("Next"), EUINavigation::Next);
	Builder.Entry(TEXT("Previous"), EUINavigation::Previous);
	Builder.Entry(TEXT("Num"), EUINavigation::Num);
	Builder.Entry(TEXT("Invalid"), EUINavigation::Invalid);
}

IMPLEMENT_UENUM(EUINavigationAction, "/Script/SlateCore")
{
	Builder.Entry(TEXT("Accept"), EUINavigationAction::Accept);
	Builder.Entry(TEXT("Back"), EUINavigationAction::Back);
	Builder.Entry(TEXT("Num"), EUINavigationAction::Num);
	Builder.Entry(TEXT("Invalid"), EUINavigationAction::Invalid);
}

// Unlike the two enums above, this one registers no Num or Invalid entry.
IMPLEMENT_UENUM(ENavigationGenesis, "/Script/SlateCore")
{
	Builder.Entry(TEXT("Keyboard"), ENavigationGenesis::Keyboard);
	Builder.Entry(TEXT("Controller"), ENavigationGenesis::Controller);
	Builder.Entry(TEXT("User"), ENavigationGenesis::User);
}
