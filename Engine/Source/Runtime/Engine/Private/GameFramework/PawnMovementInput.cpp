/*
 * Movement input adds up across calls until one consume returns the sum and zeroes it.
 */
#include "GameFramework/Pawn.h"

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
	ControlInputVector += WorldDirection * ScaleValue;
}

FVector APawn::ConsumeMovementInputVector()
{
	LastControlInputVector = ControlInputVector;
	ControlInputVector = FVector::ZeroVector;
	return LastControlInputVector;
}
