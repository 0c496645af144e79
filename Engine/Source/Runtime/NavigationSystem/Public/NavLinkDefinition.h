// A plain navigation link: two points an agent may cross between where the
// mesh itself does not join them (a jump down, a gap), in the space of the
// actor that holds it.
//
// Models the engine's ENavLinkDirection and FNavigationLink. Leaves out
// area classes, agent masks and the segment links.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

UENUM()
namespace ENavLinkDirection
{
enum Type : uint8
{
	BothWays,
	LeftToRight,
	RightToLeft,
};
}

USTRUCT(BlueprintType)
struct NAVIGATIONSYSTEM_API FNavigationLink
{
	DECLARE_USTRUCT(FNavigationLink)

	FNavigationLink() = default;
	FNavigationLink(const FVector& InLeft, const FVector& InRight) : Left(InLeft), Right(InRight) {}

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector Left = FVector(0.0f, -50.0f, 0.0f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FVector Right = FVector(0.0f, 50.0f, 0.0f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TEnumAsByte<ENavLinkDirection::Type> Direction = ENavLinkDirection::BothWays;

	/** How far from each end the link looks for the mesh to join. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float SnapRadius = 30.0f;
};
