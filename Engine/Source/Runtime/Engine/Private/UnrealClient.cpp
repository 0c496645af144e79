/*
 * Stores the requested mouse position and records each call.
 */
#include "UnrealClient.h"

void FViewport::SetMouse(int32 X, int32 Y)
{
	MousePosition = FIntPoint(X, Y);
	SetMouseCalls.Add(MousePosition);
}
