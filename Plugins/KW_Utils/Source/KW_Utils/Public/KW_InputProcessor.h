#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/IInputProcessor.h"

class UKW_InputSubsystem;

/**
 * The raw-input subsystem's Slate pre-processor ("VQ_Input"). Every handler
 * answers false, so every event goes on unchanged. Each broadcasts to its
 * owner's scripts first and updates the owner's records afterwards; double
 * clicks, the wheel, gestures and motion are not looked at.
 */
class KW_UTILS_API FKW_InputProcessor : public IInputProcessor
{
public:
	explicit FKW_InputProcessor(UKW_InputSubsystem* InOwner) : Owner(InOwner) {}

	void Tick(const float DeltaTime, FSlateApplication& SlateApp, TSharedRef<ICursor> Cursor) override {}
	bool HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) override;
	bool HandleKeyUpEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) override;
	bool HandleAnalogInputEvent(FSlateApplication& SlateApp, const FAnalogInputEvent& InAnalogInputEvent) override;
	bool HandleMouseMoveEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) override;
	bool HandleMouseButtonDownEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) override;
	bool HandleMouseButtonUpEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) override;
	const TCHAR* GetDebugName() const override { return TEXT("VQ_Input"); }

	/** The subsystem that owns this processor; it unregisters the processor before it goes. */
	UKW_InputSubsystem* Owner;
};
