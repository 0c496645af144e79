/*
 * Loads one fuzzer input as it came and then again with a fresh frame around its payload.
 */
#include "SaveGameFuzzing.h"

#include "GameFramework/SaveGame.h"
#include "Kismet/GameplayStatics.h"
#include "SaveGame/SaveGameFrame.h"

void LoadFuzzedSaveGame(const uint8* Data, size_t Size, TFunctionRef<void(USaveGame&)> Use)
{
	using UE::Engine::Private::SaveGameFrameHeaderSize;
	const TArray<uint8> Bytes(Data, int32(Size));
	if (USaveGame* const Loaded = UGameplayStatics::LoadGameFromMemory(Bytes))
	{
		Use(*Loaded);
	}
	// An input no longer than the header has no payload to frame again, and the length given to
	// Append would be zero or negative.
	if (Bytes.Num() > SaveGameFrameHeaderSize)
	{
		TArray<uint8> Reframed;
		UE::Engine::Private::BeginSaveGameFrame(Reframed);
		Reframed.Append(Bytes.GetData() + SaveGameFrameHeaderSize, Bytes.Num() - SaveGameFrameHeaderSize);
		UE::Engine::Private::FinishSaveGameFrame(Reframed);
		if (USaveGame* const Loaded = UGameplayStatics::LoadGameFromMemory(Reframed))
		{
			Use(*Loaded);
		}
	}
}
