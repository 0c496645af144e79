#pragma once

#include "CommonGameViewportClient.h"
#include "CoreMinimal.h"

/**
 * The game's viewport client. Its set-up is the engine's, after which it
 * behaves as if the mouse had just entered it, at the mouse position when
 * that can be read and at (0, 0) otherwise, so its cursor set-up runs at
 * once rather than on the first real mouse movement.
 */
UCLASS(Config = Engine, Transient)
class WRENHOLLOW_API UHV_GameViewport : public UCommonGameViewportClient
{
	DECLARE_UCLASS(UHV_GameViewport, UCommonGameViewportClient)
public:
	void Init(FWorldContext& WorldContext, UGameInstance* OwningGameInstance,
			  bool bCreateNewAudioDevice = true) override;
};
