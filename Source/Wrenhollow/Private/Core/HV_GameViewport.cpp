/*
 * Sends a mouse-enter event once the engine's viewport setup is done, at the current cursor
 * position.
 */
#include "Core/HV_GameViewport.h"

IMPLEMENT_UCLASS(UHV_GameViewport, "/Script/Wrenhollow")
{
	Builder.ClassFlags(CLASS_Config | CLASS_Transient).ConfigName(TEXT("Engine"));
}

void UHV_GameViewport::Init(FWorldContext& WorldContext, UGameInstance* OwningGameInstance, bool bCreateNewAudioDevice)
{
	Super::Init(WorldContext, OwningGameInstance, bCreateNewAudioDevice);
	FVector2D MousePosition(0.0f, 0.0f);
	if (!GetMousePosition(MousePosition))
	{
		// Discards anything a failed query left behind, so the event lands at 0,0.
		MousePosition = FVector2D(0.0f, 0.0f);
	}
	MouseEnter(Viewport, FMath::TruncToInt(MousePosition.X), FMath::TruncToInt(MousePosition.Y));
}
