/*
 * Registers the viewport client class as transient and configured from the Engine settings, and
 * hands initialisation to the base class unchanged.
 */
#include "CommonGameViewportClient.h"

IMPLEMENT_UCLASS(UCommonGameViewportClient, "/Script/CommonUI")
{
	Builder.ClassFlags(CLASS_Transient | CLASS_Config).ConfigName(TEXT("Engine"));
}

void UCommonGameViewportClient::Init(FWorldContext& WorldContext, UGameInstance* OwningGameInstance,
									 bool bCreateNewAudioDevice)
{
	Super::Init(WorldContext, OwningGameInstance, bCreateNewAudioDevice);
}
