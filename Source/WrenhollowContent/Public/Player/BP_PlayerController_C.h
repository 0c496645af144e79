// The sample content's player controller: the left stick, shaped by the
// game's stick handler, walks the possessed pawn; the stick's Y is the
// world's X (forward) and its X the world's Y (right).
#pragma once

#include "CoreMinimal.h"
#include "Core/HV_PlayerController.h"

UCLASS()
class WRENHOLLOWCONTENT_API ABP_PlayerController_C : public AHV_PlayerController
{
	DECLARE_UCLASS(ABP_PlayerController_C, AHV_PlayerController)
public:
	void ReceiveBeginPlay();

	/** The left stick handler's shaped output of a frame. */
	UFUNCTION()
	void OnMoveStick(FVector2D Out);
};
