// Vocabulary shared by Slate's draw elements and its batcher: the draw
// effects a widget asks for, and the shader parameters a batch carries.
// There is no GPU here; these values are recorded, not rendered.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

/** How an element is drawn; a set of bits. */
enum class ESlateDrawEffect : uint8
{
	None = 0,
	/** Drawn greyed out, as for a disabled widget. */
	DisabledEffect = 1 << 0,
	/** Blending is off. */
	NoBlending = 1 << 1,
	PreMultipliedAlpha = 1 << 2,
	NoGamma = 1 << 3,
	InvertAlpha = 1 << 4,
	/** Vertices are not snapped to whole pixels. */
	NoPixelSnapping = 1 << 5,
	IgnoreTextureAlpha = 1 << 6,
	ReverseGamma = 1 << 7,
};
WH_DECLARE_FLAG_OPERATORS(ESlateDrawEffect)

/** Whether Effects holds any bit of Flags. */
inline constexpr bool HasAnyDrawEffect(ESlateDrawEffect Effects, ESlateDrawEffect Flags)
{
	return (Effects & Flags) != ESlateDrawEffect::None;
}

/** The extra parameters of a batch's shaders; all zero is the default every shader expects. */
struct SLATECORE_API FShaderParams
{
	FVector4 PixelParams = FVector4(0.0f, 0.0f, 0.0f, 0.0f);
	FVector4 PixelParams2 = FVector4(0.0f, 0.0f, 0.0f, 0.0f);

	FShaderParams() = default;

	static FShaderParams MakePixelShaderParams(const FVector4& PixelShaderParams,
											   const FVector4& InPixelShaderParams2 = FVector4(0.0f, 0.0f, 0.0f, 0.0f))
	{
		FShaderParams Params;
		Params.PixelParams = PixelShaderParams;
		Params.PixelParams2 = InPixelShaderParams2;
		return Params;
	}

	bool operator==(const FShaderParams& Other) const
	{
		return PixelParams == Other.PixelParams && PixelParams2 == Other.PixelParams2;
	}
};
