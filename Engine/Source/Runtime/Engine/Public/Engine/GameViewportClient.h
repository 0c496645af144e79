// The game's viewport client: the link between the game window's viewport
// and the local players seen through it. The game engine makes it of the
// class [/Script/Engine.Engine] GameViewportClientClassName names, with its
// viewport, when the game starts; the input that Slate hands to the game
// viewport arrives here and goes to the player controller of the event's
// local player, unless the client ignores input (the user-interface-only
// input mode), in which case it goes nowhere.
//
// Models: UGameViewportClient of the engine. The viewport's mouse capture and
// the editor's simulate-in-editor state are set by tests; views built for
// it update in real time unless told otherwise. Leaves out: split
// screen, drawing, the debug console's commands and the transition screens.
#pragma once

#include "CoreMinimal.h"
#include "SceneView.h"
#include "UObject/Object.h"
#include "UnrealClient.h"

class UConsole;
class UGameInstance;
class UWorld;
struct FWorldContext;

UCLASS(Transient, Config = Engine)
class ENGINE_API UGameViewportClient : public UObject, public FViewportClient
{
	DECLARE_UCLASS(UGameViewportClient, UObject)
public:
	/**
	 * Sets the client up for the context's world and its game instance and
	 * makes the in-game console. Called once by the engine, after the
	 * viewport is attached.
	 */
	virtual void Init(FWorldContext& WorldContext, UGameInstance* OwningGameInstance,
					  bool bCreateNewAudioDevice = true);

	/**
	 * The mouse position inside the viewport. False (MousePosition untouched)
	 * with no viewport, no Slate application, or a negative coordinate (the
	 * mouse is outside the window).
	 */
	bool GetMousePosition(FVector2D& MousePosition) const;

	/** Whether this client shows the editor's simulate view; never in a game. */
	virtual bool IsSimulateInEditorViewport() const { return bIsSimulateInEditorViewport; }
	void SetIsSimulateInEditorViewport(bool bInIsSimulateInEditorViewport)
	{
		bIsSimulateInEditorViewport = bInIsSimulateInEditorViewport;
	}

	/** Whether input is kept from the game (the user-interface-only input mode sets it). */
	bool IgnoreInput() const { return bIgnoreInput; }
	void SetIgnoreInput(bool bInIgnoreInput) { bIgnoreInput = bInIgnoreInput; }

	/** Whether the mouse is over the viewport (since MouseEnter, until MouseLeave). */
	bool IsMouseOverClient() const { return bIsMouseOverClient; }

	/** The game instance's current world (it changes with travel); null before Init. */
	UWorld* GetWorld() const override;
	UGameInstance* GetGameInstance() const { return GameInstance; }

	bool InputKey(FViewport* InViewport, int32 ControllerId, FKey Key, EInputEvent Event, float AmountDepressed = 1.0f,
				  bool bGamepad = false) override;
	bool InputAxis(FViewport* InViewport, int32 ControllerId, FKey Key, float Delta, float DeltaTime,
				   int32 NumSamples = 1, bool bGamepad = false) override;
	void MouseEnter(FViewport* InViewport, int32 X, int32 Y) override;
	void MouseLeave(FViewport* InViewport) override;

	/** The window's viewport; not owned, null while the game has no window. */
	FViewport* Viewport = nullptr;

	/** The in-game console, made by Init. */
	UPROPERTY()
	UConsole* ViewportConsole = nullptr;

	FEngineShowFlags EngineShowFlags;

	/** Whether the viewport is redrawn every frame; views built for it update in real time. */
	bool IsRealtime() const { return bIsRealtime; }
	void SetRealtime(bool bInRealtime) { bIsRealtime = bInRealtime; }

protected:
	/** The player controller of the local player of ControllerId, or null. */
	class APlayerController* FindPlayerController(int32 ControllerId) const;

	UPROPERTY()
	UGameInstance* GameInstance = nullptr;

private:
	bool bIgnoreInput = false;
	bool bIsSimulateInEditorViewport = false;
	bool bIsMouseOverClient = false;
	bool bIsRealtime = true;
};
