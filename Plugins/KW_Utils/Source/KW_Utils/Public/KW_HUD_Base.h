#pragma once

#include "CoreMinimal.h"
#include "GameFramework/HUD.h"

class UFont;

/** A queued debug line, in canvas pixels (origin top left). */
struct FKW_HUDDebugLine
{
	float StartX = 0.0f;
	float StartY = 0.0f;
	float EndX = 0.0f;
	float EndY = 0.0f;
	FLinearColor Color;
	/** 0 gives the engine's default thin line. */
	float Thickness = 0.0f;
};

/** A queued filled rectangle, in canvas pixels. */
struct FKW_HUDDebugRect
{
	float X = 0.0f;
	float Y = 0.0f;
	float Width = 0.0f;
	float Height = 0.0f;
	FLinearColor Color;
};

/** A queued text, in canvas pixels; the position is not scaled. */
struct FKW_HUDDebugText
{
	FString Text;
	float X = 0.0f;
	float Y = 0.0f;
	float Scale = 1.0f;
	FLinearColor Color;
};

/**
 * The studio's HUD: queues of debug lines, rectangles and texts that any
 * native code appends to during the frame. Each DrawHUD draws every line,
 * then every rectangle, then every text, in queue order, and empties the
 * queues; nothing else clears them, so elements queued while the HUD is not
 * drawn wait for the next draw. Game thread only.
 */
UCLASS()
class KW_UTILS_API AKW_HUD_Base : public AHUD
{
	DECLARE_UCLASS(AKW_HUD_Base, AHUD)
public:
	/**
	 * Queues Segments lines approximating a circle: line i joins the points at
	 * angles 2 pi (i - 1) / Segments and 2 pi i / Segments, X from the sine and
	 * Y from the cosine. Fewer than 1 segment queues nothing.
	 */
	void AddDebugCircle(FVector2D Center, float Radius, int32 Segments, const FLinearColor& Color);

	/** Font of every queued text; may be null. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UFont* DebugFont = nullptr;

	/** The canvas size of the last draw; (0, 0) before the first. */
	FVector2D CanvasSize = FVector2D(0.0f, 0.0f);

	TArray<FKW_HUDDebugLine> DebugLines;
	TArray<FKW_HUDDebugRect> DebugRects;
	TArray<FKW_HUDDebugText> DebugTexts;

	void DrawHUD() override;
};
