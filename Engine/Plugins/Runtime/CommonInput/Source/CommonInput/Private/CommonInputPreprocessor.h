#pragma once

#include "CommonInputTypeEnum.h"
#include "CoreMinimal.h"
#include "Framework/Application/IInputProcessor.h"

class UCommonInputSubsystem;

/**
 * The CommonInput pre-processor of one local player. It consumes only the
 * events of a blocked input kind; every other event goes on. Events of other
 * users are not its player's and are left alone. A key or button sets the
 * kind of its device (a gamepad key, else mouse and keyboard; a touch is
 * touch; a gamepad that simulates clicks counts as a gamepad); an analogue
 * value past 0.25 is gamepad use; a mouse move of more than 2 pixels wakes
 * the cursor and then sets the kind, smaller moves do nothing.
 */
class FCommonInputPreprocessor : public IInputProcessor
{
public:
	explicit FCommonInputPreprocessor(UCommonInputSubsystem& InInputSubsystem);

	void Tick(const float DeltaTime, FSlateApplication& SlateApp, TSharedRef<ICursor> Cursor) override {}
	bool HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) override;
	bool HandleKeyUpEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) override;
	bool HandleAnalogInputEvent(FSlateApplication& SlateApp, const FAnalogInputEvent& InAnalogInputEvent) override;
	bool HandleMouseMoveEvent(FSlateApplication& SlateApp, const FPointerEvent& InPointerEvent) override;
	bool HandleMouseButtonDownEvent(FSlateApplication& SlateApp, const FPointerEvent& InPointerEvent) override;
	bool HandleMouseButtonUpEvent(FSlateApplication& SlateApp, const FPointerEvent& InPointerEvent) override;
	bool HandleMouseButtonDoubleClickEvent(FSlateApplication& SlateApp, const FPointerEvent& InPointerEvent) override;
	const TCHAR* GetDebugName() const override { return TEXT("CommonInput"); }

	/** Blocks or unblocks a kind for Reason. */
	void SetInputTypeFilter(ECommonInputType InputType, FName Reason, bool bFilter);
	bool IsInputMethodBlocked(ECommonInputType InputType) const;

	/** The next mouse move is the game's own (it moved the mouse) and changes nothing. */
	bool bIgnoreNextMove = false;

private:
	/** Whether the event belongs to this preprocessor's player. */
	bool IsRelevantInput(const FInputEvent& InputEvent) const;
	/** The kind of a pointer event's device. */
	ECommonInputType GetPointerInputType(const FPointerEvent& PointerEvent) const;
	/** The common end of a key or button: a blocked kind is consumed, another becomes current. */
	bool ProcessInputOfType(const FInputEvent& InputEvent, ECommonInputType InputType);

	UCommonInputSubsystem& InputSubsystem;
	/** The reasons blocking each kind. */
	TSet<FName> FilterReasons[uint8(ECommonInputType::Count)];
};
