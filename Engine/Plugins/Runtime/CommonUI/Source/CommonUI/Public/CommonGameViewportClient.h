// The CommonUI plug-in's game viewport client, as far as the game builds on
// it: a base class whose set-up is the engine client's. Stand-in: the
// plug-in's input routing to its action router is left out.
#pragma once

#include "CoreMinimal.h"
#include "Engine/GameViewportClient.h"

UCLASS(Within = Engine, Transient, Config = Engine)
class COMMONUI_API UCommonGameViewportClient : public UGameViewportClient
{
	DECLARE_UCLASS(UCommonGameViewportClient, UGameViewportClient)
public:
	void Init(FWorldContext& WorldContext, UGameInstance* OwningGameInstance,
			  bool bCreateNewAudioDevice = true) override;
};
