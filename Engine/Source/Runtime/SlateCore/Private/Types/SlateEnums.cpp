/*
 * Registers three enums for reflection under /Script/SlateCore, each body chaining name and value
 * pairs onto Builder. The names are hand-written strings, so the compiler cannot notice one that
 * differs from its enumerator.
 */
#include "Types/SlateEnums.h"

IMPLEMENT_UENUM(EHorizontalAlignment, "/Script/SlateCore")
{
	Builder.Entry(TEXT("HAlign_Fill"), HAlign_Fill)
		.Entry(TEXT("HAlign_Left"), HAlign_Left)
		.Entry(TEXT("HAlign_Center"), HAlign_Center)
		.Entry(TEXT("HAlign_Right"), HAlign_Right);
}

IMPLEMENT_UENUM(EVerticalAlignment, "/Script/SlateCore")
{
	Builder.Entry(TEXT("VAlign_Fill"), VAlign_Fill)
		.Entry(TEXT("VAlign_Top"), VAlign_Top)
		.Entry(TEXT("VAlign_Center"), VAlign_Center)
		.Entry(TEXT("VAlign_Bottom"), VAlign_Bottom);
}

// These names omit the enum's scope, while the alignment names above keep the prefix that belongs
// to their enumerators.
IMPLEMENT_UENUM(EUINavigationRule, "/Script/SlateCore")
{
	Builder.Entry(TEXT("Escape"), EUINavigationRule::Escape)
		.Entry(TEXT("Explicit"), EUINavigationRule::Explicit)
		.Entry(TEXT("Wrap"), EUINavigationRule::Wrap)
		.Entry(TEXT("Stop"), EUINavigationRule::Stop)
		.Entry(TEXT("Custom"), EUINavigationRule::Custom)
		.Entry(TEXT("CustomBoundary"), EUINavigationRule::CustomBoundary)
		.Entry(TEXT("Invalid"), EUINavigationRule::Invalid);
}
