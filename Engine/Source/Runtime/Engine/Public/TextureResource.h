// The rendering side of a texture, as far as game code looks at it: the
// texture's resource and the rendering-side texture it points at. The stand-in
// render thread (RenderingThread.h) creates the rendering-side texture some
// time after the resource is made and publishes it through TextureRHI, as the
// engine's rendering thread does when it initialises the resource. Left out:
// RHI commands, formats, samplers, mips on the rendering side.
#pragma once

#include "CoreMinimal.h"

#include <atomic>

/** A texture of the rendering side; only its size is modelled. */
class ENGINE_API FRHITexture
{
public:
	FRHITexture(uint32 InSizeX, uint32 InSizeY) : SizeX(InSizeX), SizeY(InSizeY) {}

	uint32 GetSizeX() const { return SizeX; }
	uint32 GetSizeY() const { return SizeY; }

private:
	uint32 SizeX;
	uint32 SizeY;
};

/**
 * The rendering-side texture of a resource, written once by the render thread
 * and read by the game thread without a lock (release/acquire ordering).
 */
class ENGINE_API FTextureRHIRef
{
public:
	FTextureRHIRef() = default;
	FTextureRHIRef(const FTextureRHIRef&) = delete;
	FTextureRHIRef& operator=(const FTextureRHIRef&) = delete;

	/** The published texture; null until the render thread has created it. */
	FRHITexture* GetReference() const { return Texture.load(std::memory_order_acquire); }
	bool IsValid() const { return GetReference() != nullptr; }
	explicit operator bool() const { return IsValid(); }

	/** Publishes InTexture (render thread). */
	void Publish(FRHITexture* InTexture) { Texture.store(InTexture, std::memory_order_release); }

private:
	std::atomic<FRHITexture*> Texture{nullptr};
};

/** A texture's resource: made on the game thread, initialised by the render thread. */
class ENGINE_API FTextureResource
{
public:
	FTextureResource(uint32 InSizeX, uint32 InSizeY) : RHITexture(InSizeX, InSizeY) {}
	FTextureResource(const FTextureResource&) = delete;
	FTextureResource& operator=(const FTextureResource&) = delete;
	virtual ~FTextureResource() = default;

	uint32 GetSizeX() const { return RHITexture.GetSizeX(); }
	uint32 GetSizeY() const { return RHITexture.GetSizeY(); }

	/** Creates the rendering-side texture and publishes it; the render thread's work. */
	void InitRHI() { TextureRHI.Publish(&RHITexture); }

	/** Null until InitRHI has run. */
	FTextureRHIRef TextureRHI;

private:
	FRHITexture RHITexture;
};
