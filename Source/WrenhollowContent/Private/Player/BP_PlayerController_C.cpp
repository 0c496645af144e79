/*
 * Turns the left stick's output into pawn movement along the world axes, whichever way the pawn
 * faces.
 */
#include "Player/BP_PlayerController_C.h"

#include "GameFramework/Pawn.h"
#include "Input/AnalogueStickHandler.h"

IMPLEMENT_UCLASS(ABP_PlayerController_C, "/Script/WrenhollowContent")
{
	Builder.Function(TEXT("OnMoveStick"), &ABP_PlayerController_C::OnMoveStick, FUNC_None, {TEXT("Out")});
	Builder.ScriptOverride(TEXT("ReceiveBeginPlay"), &ABP_PlayerController_C::ReceiveBeginPlay);
}

void ABP_PlayerController_C::ReceiveBeginPlay()
{
	LeftStickHandler->Output.AddDynamic(this, &ABP_PlayerController_C::OnMoveStick);
}

void ABP_PlayerController_C::OnMoveStick(FVector2D Out)
{
	if (APawn* const Pawn = GetPawn(); Pawn != nullptr && !Out.IsZero())
	{
		// Stick Y is forward and becomes world X, so an output of (0, 1) moves the pawn along +X.
		Pawn->AddMovementInput(FVector(Out.Y, Out.X, 0.0f), 1.0f);
	}
}
