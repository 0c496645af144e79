/*
 * Keeps cursor state in memory, logging repeated Show values too.
 */
#include "GenericPlatform/ICursor.h"

void FHeadlessCursor::Show(bool bShow)
{
	bShown = bShow;
	ShowCalls.Add(bShow);
}

void FHeadlessCursor::SetPosition(const int32 X, const int32 Y)
{
	Position = FVector2D(float(X), float(Y));
}
