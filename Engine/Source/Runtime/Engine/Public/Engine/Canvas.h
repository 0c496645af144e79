// The drawing surface the HUD draws on (recording stand-in): every draw call
// of a frame is kept in order for inspection instead of being rasterised.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

class UFont;
class UMaterialInterface;

/** One recorded draw call. */
struct ENGINE_API FCanvasDrawItem
{
	enum class EKind : uint8
	{
		Line,
		Rect,
		Text,
		Box,
		Material,
	};

	EKind Kind = EKind::Line;
	FLinearColor Color;
	/** Line: start; rect and text: position. */
	FVector2D Position;
	/** Line: end; rect, box and material: size. */
	FVector2D Extent;
	float Thickness = 0.0f;
	FString Text;
	UFont* Font = nullptr;
	float Scale = 1.0f;
	/** Material: the material and the part of its texture space drawn, turned by Rotation degrees about PivotPoint. */
	UMaterialInterface* Material = nullptr;
	FVector2D CoordinatePosition;
	FVector2D CoordinateSize;
	float Rotation = 0.0f;
	FVector2D PivotPoint;
};

UCLASS(Transient)
class ENGINE_API UCanvas : public UObject
{
	DECLARE_UCLASS(UCanvas, UObject)
public:
	/** Starts a frame: the size is set and the recorded calls are cleared. */
	void Init(int32 InSizeX, int32 InSizeY);

	void K2_DrawLine(FVector2D ScreenPositionA, FVector2D ScreenPositionB, float Thickness, FLinearColor RenderColor);
	void DrawRect(FLinearColor Color, float X, float Y, float Width, float Height);
	void DrawText(UFont* InFont, const FString& Text, FLinearColor Color, float X, float Y, float Scale);
	/** The outline of a box, its lines Thickness wide. */
	void K2_DrawBox(FVector2D ScreenPosition, FVector2D ScreenSize, float Thickness = 1.0f,
					FLinearColor RenderColor = FLinearColor(1.f, 1.f, 1.f, 1.f));
	/** RenderMaterial over a screen rectangle; a null material draws nothing. */
	void K2_DrawMaterial(UMaterialInterface* RenderMaterial, FVector2D ScreenPosition, FVector2D ScreenSize,
						 FVector2D CoordinatePosition, FVector2D CoordinateSize = FVector2D(1.f, 1.f),
						 float Rotation = 0.f, FVector2D PivotPoint = FVector2D(0.5f, 0.5f));

	const TArray<FCanvasDrawItem>& GetDrawItems() const { return DrawItems; }

	UPROPERTY(BlueprintReadOnly)
	int32 SizeX = 0;

	UPROPERTY(BlueprintReadOnly)
	int32 SizeY = 0;

private:
	TArray<FCanvasDrawItem> DrawItems;
};
