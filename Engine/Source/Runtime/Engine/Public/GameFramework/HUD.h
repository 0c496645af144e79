// The HUD of a player controller: drawn once per frame in the HUD slot of
// the frame onto the engine's canvas. DrawHUD runs only when the HUD is shown
// and has a canvas. Positions are in canvas pixels.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

class APlayerController;
class UCanvas;
class UFont;

UCLASS(NotPlaceable, Transient)
class ENGINE_API AHUD : public AActor
{
	DECLARE_UCLASS(AHUD, AActor)
public:
	UFUNCTION(BlueprintCallable)
	void DrawLine(float StartScreenX, float StartScreenY, float EndScreenX, float EndScreenY, FLinearColor LineColor,
				  float LineThickness = 0.0f);

	UFUNCTION(BlueprintCallable)
	void DrawRect(FLinearColor RectColor, float ScreenX, float ScreenY, float ScreenW, float ScreenH);

	/** Draws Text at (ScreenX, ScreenY); with bScalePosition the position is scaled too. */
	UFUNCTION(BlueprintCallable)
	void DrawText(const FString& Text, FLinearColor TextColor, float ScreenX, float ScreenY, UFont* Font = nullptr,
				  float Scale = 1.0f, bool bScalePosition = false);

	UFUNCTION(BlueprintCallable)
	APlayerController* GetOwningPlayerController() const { return PlayerOwner; }

	UFUNCTION(BlueprintCallable)
	void ShowHUD() { bShowHUD = !bShowHUD; }

	/** Draws the frame on InCanvas: DrawHUD when shown and a canvas is given. */
	void PostRender(UCanvas* InCanvas);

	AHUD();

	UPROPERTY()
	APlayerController* PlayerOwner = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bShowHUD = true;

	/** The canvas of the draw in progress; null outside it. */
	UPROPERTY()
	UCanvas* Canvas = nullptr;

protected:
	/** The frame's drawing; raises the script event ReceiveDrawHUD. */
	virtual void DrawHUD();

	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveDrawHUD(int32 SizeX, int32 SizeY);
};
