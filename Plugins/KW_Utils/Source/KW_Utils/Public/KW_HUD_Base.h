#pragma once

#include "CoreMinimal.h"
#include "GameFramework/HUD.h"
#include "KW_HUDDebugElements.h"

class UFont;

/**
 * The studio's HUD: queues of debug lines, rectangles and texts that any
 * native code appends to during the frame (game thread only). The next
 * DrawHUD draws every line, then every rectangle, then every text, each
 * group in queue order, on top of the engine's own drawing, and empties the
 * queues. Elements queued while the HUD is not drawn wait for the next draw.
 */
UCLASS(Config = Game)
class KW_UTILS_API AKW_HUD_Base : public AHUD
{
	DECLARE_UCLASS(AKW_HUD_Base, AHUD)
public:
	/**
	 * Queues Segments lines (thickness 0) around Center; the first starts straight
	 * below the centre and they run counter-clockwise on screen. Fewer than 1
	 * segment queues nothing.
	 */
	void AddDebugCircle(FVector2D Center, float Radius, int32 Segments, const FLinearColor& Color);

	~AKW_HUD_Base() override;

	void DrawHUD() override;

	/** Passed to every queued text; none is passed on as is. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UFont* DebugFont = nullptr;

	/** The last drawn canvas's width and height; (0, 0) until the first draw. */
	FVector2D CanvasSize = FVector2D(0.0f, 0.0f);

	TArray<FKW_HUDDebugLine> DebugLines;
	TArray<FKW_HUDDebugRect> DebugRects;
	TArray<FKW_HUDDebugText> DebugTexts;
};
