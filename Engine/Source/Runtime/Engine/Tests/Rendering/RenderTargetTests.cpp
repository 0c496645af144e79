/*
 * Checks when textures and render targets get a resource, when the render thread publishes the
 * texture inside it, and which bytes a transient texture holds. A resource appears on the calling
 * side at once, while its TextureRHI may become valid later. The render thread hooks delay or stop
 * that second step, and must be set before the target is made. Tests that depend on it poll with a
 * time limit, so a stuck render thread fails them instead of hanging them.
 */
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "HAL/PlatformProcess.h"
#include "RenderThreadTestHooks.h"
#include "TestEngine.h"
#include "TextureResource.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
/** A booted engine, with the render thread back to its default at both ends. */
class RenderResourceTest : public testing::Test
{
protected:
	RenderResourceTest() { RenderThreadTestHooks::Reset(); }
	// The destructor body runs before the Engine member is destroyed, so a delay or a stopped
	// render thread is already undone when the engine shuts down.
	~RenderResourceTest() override { RenderThreadTestHooks::Reset(); }

	UTextureRenderTarget2D* MakeTarget(uint32 SizeX, uint32 SizeY)
	{
		UTextureRenderTarget2D* const Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
		Target->InitAutoFormat(SizeX, SizeY);
		return Target;
	}

	/** Polls for up to Seconds until the target's texture is published. */
	static bool WaitForTexture(const UTexture& Texture, float Seconds)
	{
		// Adds up the requested sleeps rather than reading a clock, so the real wait can be longer
		// than Seconds.
		for (float Waited = 0.f; Waited < Seconds; Waited += 0.001f)
		{
			// The resource is tested first because a target may have none; its texture becomes
			// valid separately.
			if (Texture.GetResource() != nullptr && Texture.GetResource()->TextureRHI.IsValid())
			{
				return true;
			}
			FPlatformProcess::Sleep(0.001f);
		}
		return false;
	}

	FTestEngine Engine;
};

TEST_F(RenderResourceTest, ResizeToTheSameSizeKeepsTheResourceAndANewSizeReplacesIt)
{
	UTextureRenderTarget2D* const Target = MakeTarget(64, 32);
	const FTextureResource* const First = Target->GetResource();
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(First->GetSizeX(), 64u);
	EXPECT_EQ(First->GetSizeY(), 32u);
	EXPECT_TRUE(First->TextureRHI.IsValid()) << "by default the render thread keeps up at once";

	Target->ResizeTarget(64, 32);
	// The same pointer and an update count of 1 show that only the initial sizing built a
	// resource. The change to 128 below brings the count to 2.
	EXPECT_EQ(Target->GetResource(), First);
	EXPECT_EQ(Target->GetUpdateResourceCount(), 1);

	Target->ResizeTarget(128, 32);
	EXPECT_EQ(Target->SizeX, 128);
	EXPECT_EQ(Target->SizeY, 32);
	EXPECT_EQ(Target->GetUpdateResourceCount(), 2);
	ASSERT_NE(Target->GetResource(), nullptr);
	EXPECT_EQ(Target->GetResource()->GetSizeX(), 128u);
	EXPECT_EQ(Target->GetResource()->TextureRHI.GetReference()->GetSizeX(), 128u);
}

TEST_F(RenderResourceTest, ATargetWithoutPixelsHasNoResource)
{
	// A target that was never sized and one with a zero width both stay without a resource.
	EXPECT_EQ(NewObject<UTextureRenderTarget2D>(GetTransientPackage())->GetResource(), nullptr);
	EXPECT_EQ(MakeTarget(0, 16)->GetResource(), nullptr);
}

TEST_F(RenderResourceTest, ADelayedRenderThreadPublishesTheTextureLater)
{
	RenderThreadTestHooks::SetResourceInitDelay(0.05f);
	UTextureRenderTarget2D* const Target = MakeTarget(16, 16);
	ASSERT_NE(Target->GetResource(), nullptr);
	// Read straight after creation, well within the 50 ms delay, while the resource is still
	// queued.
	EXPECT_FALSE(Target->GetResource()->TextureRHI.IsValid());
	EXPECT_EQ(RenderThreadTestHooks::GetPendingResourceCount(), 1);
	// The limit of 5 seconds is far above the delay, and the wait ends as soon as the texture is
	// valid.
	EXPECT_TRUE(WaitForTexture(*Target, 5.f));
	EXPECT_EQ(RenderThreadTestHooks::GetPendingResourceCount(), 0);
}

TEST_F(RenderResourceTest, ANeverReadyRenderThreadLeavesTheTextureUnpublished)
{
	RenderThreadTestHooks::SetResourcesNeverInitialized();
	UTextureRenderTarget2D* const Target = MakeTarget(16, 16);
	ASSERT_NE(Target->GetResource(), nullptr);
	// Here the wait runs to its end, so the limit is kept short.
	EXPECT_FALSE(WaitForTexture(*Target, 0.05f));
}

TEST_F(RenderResourceTest, AResourceReleasedBeforeItsTurnIsDroppedSafely)
{
	RenderThreadTestHooks::SetResourceInitDelay(0.02f);
	UTextureRenderTarget2D* const Target = MakeTarget(16, 16);
	// The resize replaces the first resource and the release below drops the second, both meant to
	// happen within the 20 ms delay, so the queue must cope with two entries whose resources are
	// gone.
	Target->ResizeTarget(32, 32);
	const FTextureResource* const Second = Target->GetResource();
	Target->ReleaseResource();
	// At most 5000 sleeps of 1 ms, after which the check below fails if anything is still pending.
	for (int32 Attempt = 0; Attempt < 5000 && RenderThreadTestHooks::GetPendingResourceCount() > 0; ++Attempt)
	{
		FPlatformProcess::Sleep(0.001f);
	}
	EXPECT_EQ(RenderThreadTestHooks::GetPendingResourceCount(), 0);
	EXPECT_EQ(Target->GetResource(), nullptr);
	EXPECT_NE(Second, nullptr);
}

TEST_F(RenderResourceTest, TransientTexturesHoldZeroedReadableBytes)
{
	UTexture2D* const Texture = UTexture2D::CreateTransient(4, 2);
	ASSERT_NE(Texture, nullptr);
	ASSERT_NE(Texture->PlatformData, nullptr);
	EXPECT_EQ(Texture->GetSizeX(), 4);
	EXPECT_EQ(Texture->GetSizeY(), 2);
	EXPECT_EQ(Texture->GetPixelFormat(), PF_B8G8R8A8);
	ASSERT_EQ(Texture->PlatformData->Mips.Num(), 1);
	FByteBulkData& Bulk = Texture->PlatformData->Mips[0].BulkData;
	// Four bytes per pixel in this format, so 4 by 2 pixels take 32 bytes.
	ASSERT_EQ(Bulk.GetBulkDataSize(), 4 * 2 * 4);

	uint8* const Bytes = static_cast<uint8*>(Bulk.Lock(LOCK_READ_WRITE));
	EXPECT_TRUE(Bulk.IsLocked());
	// Checks each byte for zero before overwriting it. The largest value written is 31 * 3 = 93,
	// which fits in a byte, and reading it under a new lock shows that writes last beyond Unlock.
	for (int32 Index = 0; Index < 32; ++Index)
	{
		EXPECT_EQ(Bytes[Index], 0) << Index;
		Bytes[Index] = uint8(Index * 3);
	}
	Bulk.Unlock();
	const uint8* const Read = static_cast<const uint8*>(Bulk.LockReadOnly());
	EXPECT_EQ(Read[31], 93);
	Bulk.Unlock();
	EXPECT_FALSE(Bulk.IsLocked());

	EXPECT_EQ(Texture->GetResource(), nullptr) << "no resource until UpdateResource";
	EXPECT_FALSE(Texture->NeverStream);
	Texture->UpdateResource();
	// A repeated update counts again although nothing changed, unlike resizing a render target to
	// its current size.
	Texture->UpdateResource();
	EXPECT_EQ(Texture->GetUpdateResourceCount(), 2);
	ASSERT_NE(Texture->GetResource(), nullptr);
	EXPECT_EQ(Texture->GetResource()->GetSizeX(), 4u);
}

TEST_F(RenderResourceTest, TransientTexturesRefuseSizesAndFormatsWithoutPixels)
{
	EXPECT_EQ(UTexture2D::CreateTransient(0, 4), nullptr);
	EXPECT_EQ(UTexture2D::CreateTransient(4, -1), nullptr);
	EXPECT_EQ(UTexture2D::CreateTransient(4, 4, PF_Unknown), nullptr);
	// At four bytes per pixel this needs 2^34 bytes; a 32-bit product would wrap to 0, so the size
	// has to be checked in a wider type.
	EXPECT_EQ(UTexture2D::CreateTransient(65536, 65536), nullptr) << "more bytes than one mip can hold";
	UTexture2D* const Gray = UTexture2D::CreateTransient(3, 3, PF_G8);
	ASSERT_NE(Gray, nullptr);
	// One byte per pixel and no padding at the end of a row: 3 * 3 = 9.
	EXPECT_EQ(Gray->PlatformData->Mips[0].BulkData.GetBulkDataSize(), 9);
}

TEST_F(RenderResourceTest, ResidencyRequestsAreRecordedInOrder)
{
	UTexture2D* const Texture = UTexture2D::CreateTransient(2, 2);
	// The group argument is left out here, and the request must then record 0.
	Texture->SetForceMipLevelsToBeResident(5.f);
	Texture->SetForceMipLevelsToBeResident(1.5f, 3);
	const TArray<FForceMipLevelsResidentRequest>& Requests = Texture->GetForceMipLevelsResidentRequests();
	// The second request is added to the first and does not replace it, even though both are for
	// the same texture.
	ASSERT_EQ(Requests.Num(), 2);
	EXPECT_EQ(Requests[0].Seconds, 5.f);
	EXPECT_EQ(Requests[0].CinematicTextureGroups, 0);
	EXPECT_EQ(Requests[1].Seconds, 1.5f);
	EXPECT_EQ(Requests[1].CinematicTextureGroups, 3);
}
} // namespace
