#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/IInputProcessor.h"
#include "Framework/Application/SlateApplication.h"

/**
 * The body of a raw-input pre-processor ("VQ_Input"): every key, mouse-button,
 * analogue and mouse-move event is broadcast through the owner's notification
 * first and recorded in the owner's KeyStates and AnalogueValues afterwards,
 * so a listener that asks for the key's state still sees the previous one.
 * Every handler answers false: nothing is consumed. Double clicks, the wheel,
 * gestures and motion are not looked at. The studio's raw-input subsystem and
 * the game's input subsystem are its owners; an owner decides with
 * RecordsKey(Key) which keys' states it keeps, and unregisters the processor
 * before it goes.
 */
template <typename TOwner>
class TKW_RawInputProcessor : public IInputProcessor
{
public:
	explicit TKW_RawInputProcessor(TOwner* InOwner) : Owner(InOwner) {}

	void Tick(const float DeltaTime, FSlateApplication& SlateApp, TSharedRef<ICursor> Cursor) override {}

	bool HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) override
	{
		Owner->OnButtonDown.Broadcast(InKeyEvent.GetKey());
		RecordKey(InKeyEvent.GetKey(), true);
		return false;
	}

	bool HandleKeyUpEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) override
	{
		Owner->OnButtonUp.Broadcast(InKeyEvent.GetKey());
		RecordKey(InKeyEvent.GetKey(), false);
		return false;
	}

	bool HandleAnalogInputEvent(FSlateApplication& SlateApp, const FAnalogInputEvent& InAnalogInputEvent) override
	{
		const FKey Key = InAnalogInputEvent.GetKey();
		Owner->OnAnalogue.Broadcast(Key, InAnalogInputEvent.GetAnalogValue());
		if (TOwner::RecordsKey(Key))
		{
			Owner->AnalogueValues.Add(Key, InAnalogInputEvent.GetAnalogValue());
		}
		return false;
	}

	bool HandleMouseMoveEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) override
	{
		Owner->OnMouseMove.Broadcast(MouseEvent.GetCursorDelta());
		return false;
	}

	bool HandleMouseButtonDownEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) override
	{
		Owner->OnMouseButtonDown.Broadcast(MouseEvent);
		RecordKey(MouseEvent.GetEffectingButton(), true);
		return false;
	}

	bool HandleMouseButtonUpEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) override
	{
		Owner->OnMouseButtonUp.Broadcast(MouseEvent);
		RecordKey(MouseEvent.GetEffectingButton(), false);
		return false;
	}

	const TCHAR* GetDebugName() const override { return TEXT("VQ_Input"); }

	/** The subsystem that owns this processor. */
	TOwner* Owner;

private:
	void RecordKey(const FKey& Key, bool bDown)
	{
		if (TOwner::RecordsKey(Key))
		{
			Owner->KeyStates.Add(Key, bDown);
		}
	}
};

/** Makes an owner's processor and registers it at the front of Slate's list; null without a Slate application. */
template <typename TProcessor, typename TOwner>
TSharedPtr<TProcessor> RegisterRawInputProcessor(TOwner* Owner)
{
	if (!FSlateApplication::IsInitialized())
	{
		return nullptr;
	}
	const TSharedPtr<TProcessor> Processor = MakeShared<TProcessor>(Owner);
	FSlateApplication::Get().RegisterInputPreProcessor(Processor, 0);
	return Processor;
}

/** Unregisters a processor from Slate (when both still exist) and releases it. */
template <typename TProcessor>
void UnregisterRawInputProcessor(TSharedPtr<TProcessor>& Processor)
{
	if (Processor && FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().UnregisterInputPreProcessor(Processor);
	}
	Processor.Reset();
}
