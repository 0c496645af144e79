// FOptionalSize: a size a widget may or may not override.
#pragma once

#include "CoreMinimal.h"

struct FOptionalSize
{
	/** Unset. */
	FOptionalSize() = default;
	FOptionalSize(float SpecifiedSize) : Size(SpecifiedSize) {}

	bool IsSet() const { return Size != Unspecified; }
	/** The size; Unspecified (-1) when unset. */
	float Get() const { return Size; }
	bool operator==(const FOptionalSize& Other) const { return Size == Other.Size; }

	static constexpr float Unspecified = -1.0f;

private:
	float Size = Unspecified;
};
