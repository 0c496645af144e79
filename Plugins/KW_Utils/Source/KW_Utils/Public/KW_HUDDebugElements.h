#pragma once

#include "CoreMinimal.h"

/** A queued debug line, in canvas pixels from the top left; thickness 0 is the engine's thin line. */
struct FKW_HUDDebugLine
{
	float StartX = 0.0f;
	float StartY = 0.0f;
	float EndX = 0.0f;
	float EndY = 0.0f;
	FLinearColor Color;
	float Thickness = 0.0f;
};

/** A queued filled debug rectangle, in canvas pixels from the top left. */
struct FKW_HUDDebugRect
{
	float X = 0.0f;
	float Y = 0.0f;
	float Width = 0.0f;
	float Height = 0.0f;
	FLinearColor Color;
};

/** A queued debug text at (X, Y) in canvas pixels, drawn Scale times its size; the position is not scaled. */
struct FKW_HUDDebugText
{
	FString Text;
	float X = 0.0f;
	float Y = 0.0f;
	float Scale = 1.0f;
	FLinearColor Color;
};
