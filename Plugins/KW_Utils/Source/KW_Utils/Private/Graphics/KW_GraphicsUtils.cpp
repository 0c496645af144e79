/*
 * Gives Blueprints access to a primitive component's custom data floats and helps them resize a
 * render target and wait for its texture. The two getters share ReadPrimitiveData and differ only
 * in which of the component's arrays they pass to it. ResizeRenderTarget and WaitForRTToBeReady
 * are separate calls: resizing does not wait, so a caller that needs the texture calls the wait
 * afterwards.
 */
#include "KW_GraphicsUtils.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/TextureRenderTarget2D.h"
#include "HAL/PlatformProcess.h"
#include "TextureResource.h"

IMPLEMENT_UCLASS(UKW_GraphicsUtils, "/Script/KW_Utils")
{
	Builder.Function(TEXT("GetCustomPrimitiveData"), &UKW_GraphicsUtils::GetCustomPrimitiveData, FUNC_BlueprintCallable,
					 {TEXT("Comp"), TEXT("Index"), TEXT("Value")});
	Builder.Function(TEXT("GetDefaultCustomPrimitiveData"), &UKW_GraphicsUtils::GetDefaultCustomPrimitiveData,
					 FUNC_BlueprintCallable, {TEXT("Comp"), TEXT("Index"), TEXT("Value")});
	Builder.Function(TEXT("ResizeRenderTarget"), &UKW_GraphicsUtils::ResizeRenderTarget, FUNC_BlueprintCallable,
					 {TEXT("RT"), TEXT("SizeX"), TEXT("SizeY")});
	Builder.Function(TEXT("WaitForRTToBeReady"), &UKW_GraphicsUtils::WaitForRTToBeReady, FUNC_BlueprintCallable,
					 {TEXT("RT")});
}

namespace
{
constexpr int32 ReadyAttempts = 1000;
constexpr float ReadyPollSeconds = 0.001f;

/** Value = Data[Index] when Index is valid, else 0 and false; the array is never changed. */
bool ReadPrimitiveData(const TArray<float>& Data, int32 Index, float& Value)
{
	Value = 0.f;
	if (!Data.IsValidIndex(Index))
	{
		return false;
	}
	Value = Data[Index];
	return true;
}

// Both tests are needed, because a resource object can exist before its RHI texture has been
// created.
bool IsRenderTargetReady(const UTextureRenderTarget2D& RT)
{
	const FTextureResource* const Resource = RT.GetResource();
	return Resource != nullptr && Resource->TextureRHI.IsValid();
}
} // namespace

bool UKW_GraphicsUtils::GetCustomPrimitiveData(UPrimitiveComponent* Comp, int32 Index, float& Value)
{
	// Set here as well as in the helper, because a null Comp ends the expression below before the
	// helper runs.
	Value = 0.f;
	return Comp != nullptr && ReadPrimitiveData(Comp->GetCustomPrimitiveData().Data, Index, Value);
}

bool UKW_GraphicsUtils::GetDefaultCustomPrimitiveData(UPrimitiveComponent* Comp, int32 Index, float& Value)
{
	Value = 0.f;
	return Comp != nullptr && ReadPrimitiveData(Comp->GetDefaultCustomPrimitiveData().Data, Index, Value);
}

void UKW_GraphicsUtils::ResizeRenderTarget(UTextureRenderTarget2D* RT, int32 SizeX, int32 SizeY)
{
	// Negative sizes must stop here: cast to uint32, -1 would become 4294967295.
	if (RT == nullptr || SizeX <= 0 || SizeY <= 0)
	{
		return;
	}
	RT->ResizeTarget(uint32(SizeX), uint32(SizeY));
}

void UKW_GraphicsUtils::WaitForRTToBeReady(UTextureRenderTarget2D* RT)
{
	if (RT == nullptr)
	{
		return;
	}
	// Blocks the calling thread between polls and gives up after 1000 sleeps of 1 ms, so after
	// roughly a second or more. The caller is not told whether the target became ready.
	for (int32 Attempt = 0; Attempt < ReadyAttempts; ++Attempt)
	{
		if (IsRenderTargetReady(*RT))
		{
			return;
		}
		FPlatformProcess::Sleep(ReadyPollSeconds);
	}
}
