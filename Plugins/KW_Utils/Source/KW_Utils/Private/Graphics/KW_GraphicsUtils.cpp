#include "KW_GraphicsUtils.h"

#include "Engine/TextureRenderTarget2D.h"
#include "HAL/PlatformProcess.h"
#include "TextureResource.h"

IMPLEMENT_UCLASS(UKW_GraphicsUtils, "/Script/KW_Utils")
{
	Builder.Function(TEXT("ResizeRenderTarget"), &UKW_GraphicsUtils::ResizeRenderTarget, FUNC_BlueprintCallable,
					 {TEXT("RT"), TEXT("SizeX"), TEXT("SizeY")});
	Builder.Function(TEXT("WaitForRTToBeReady"), &UKW_GraphicsUtils::WaitForRTToBeReady, FUNC_BlueprintCallable,
					 {TEXT("RT")});
}

namespace
{
constexpr int32 ReadyAttempts = 1000;
constexpr float ReadyPollSeconds = 0.001f;

bool IsRenderTargetReady(const UTextureRenderTarget2D& RT)
{
	const FTextureResource* const Resource = RT.GetResource();
	return Resource != nullptr && Resource->TextureRHI.IsValid();
}
} // namespace

void UKW_GraphicsUtils::ResizeRenderTarget(UTextureRenderTarget2D* RT, int32 SizeX, int32 SizeY)
{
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
	for (int32 Attempt = 0; Attempt < ReadyAttempts; ++Attempt)
	{
		if (IsRenderTargetReady(*RT))
		{
			return;
		}
		FPlatformProcess::Sleep(ReadyPollSeconds);
	}
}
