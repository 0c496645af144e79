// The Core value types reflected as structs of /Script/CoreUObject, so that
// they can be members of reflected types.
#include "UObject/ReflectionBuilder.h"

// Each string is the name under which reflection knows the member beside it. Property hands back
// the builder, so calls can be chained or split over statements with the same result.
IMPLEMENT_EXTERNAL_USTRUCT(FVector, "/Script/CoreUObject")
{
	Builder.Property(TEXT("X"), &FVector::X).Property(TEXT("Y"), &FVector::Y).Property(TEXT("Z"), &FVector::Z);
}

IMPLEMENT_EXTERNAL_USTRUCT(FVector2D, "/Script/CoreUObject")
{
	Builder.Property(TEXT("X"), &FVector2D::X).Property(TEXT("Y"), &FVector2D::Y);
}

IMPLEMENT_EXTERNAL_USTRUCT(FVector4, "/Script/CoreUObject")
{
	Builder.Property(TEXT("X"), &FVector4::X).Property(TEXT("Y"), &FVector4::Y);
	Builder.Property(TEXT("Z"), &FVector4::Z).Property(TEXT("W"), &FVector4::W);
}

IMPLEMENT_EXTERNAL_USTRUCT(FRotator, "/Script/CoreUObject")
{
	// The members are listed as pitch, yaw, roll, so anything that walks them in listed order
	// meets yaw second, not last.
	Builder.Property(TEXT("Pitch"), &FRotator::Pitch).Property(TEXT("Yaw"), &FRotator::Yaw);
	Builder.Property(TEXT("Roll"), &FRotator::Roll);
}

IMPLEMENT_EXTERNAL_USTRUCT(FQuat, "/Script/CoreUObject")
{
	Builder.Property(TEXT("X"), &FQuat::X).Property(TEXT("Y"), &FQuat::Y);
	Builder.Property(TEXT("Z"), &FQuat::Z).Property(TEXT("W"), &FQuat::W);
}

IMPLEMENT_EXTERNAL_USTRUCT(FLinearColor, "/Script/CoreUObject")
{
	Builder.Property(TEXT("R"), &FLinearColor::R).Property(TEXT("G"), &FLinearColor::G);
	Builder.Property(TEXT("B"), &FLinearColor::B).Property(TEXT("A"), &FLinearColor::A);
}

IMPLEMENT_EXTERNAL_USTRUCT(FColor, "/Script/CoreUObject")
{
	// Blue comes first here, while FLinearColor above lists red first. Pairing the members of the
	// two by position would swap red and blue, so match them by name.
	Builder.Property(TEXT("B"), &FColor::B).Property(TEXT("G"), &FColor::G);
	Builder.Property(TEXT("R"), &FColor::R).Property(TEXT("A"), &FColor::A);
}

IMPLEMENT_EXTERNAL_USTRUCT(FIntPoint, "/Script/CoreUObject")
{
	Builder.Property(TEXT("X"), &FIntPoint::X).Property(TEXT("Y"), &FIntPoint::Y);
}

IMPLEMENT_EXTERNAL_USTRUCT(FBox, "/Script/CoreUObject")
{
	Builder.Property(TEXT("Min"), &FBox::Min).Property(TEXT("Max"), &FBox::Max);
	// The flag is reflected with the corners, so a copy made member by member also carries whether
	// the box holds anything.
	Builder.Property(TEXT("IsValid"), &FBox::IsValid);
}

// Its members are private; it travels as a whole value.
IMPLEMENT_EXTERNAL_USTRUCT(FTransform, "/Script/CoreUObject") {}

IMPLEMENT_EXTERNAL_USTRUCT(FGuid, "/Script/CoreUObject")
{
	Builder.Property(TEXT("A"), &FGuid::A).Property(TEXT("B"), &FGuid::B);
	Builder.Property(TEXT("C"), &FGuid::C).Property(TEXT("D"), &FGuid::D);
}

// Value types that travel as a whole (their members are not reflected).
IMPLEMENT_EXTERNAL_USTRUCT(FDateTime, "/Script/CoreUObject") {}

// The empty body lists no members, so a walk over this struct's properties finds nothing to read
// or set.
IMPLEMENT_EXTERNAL_USTRUCT(FTimespan, "/Script/CoreUObject") {}

IMPLEMENT_EXTERNAL_USTRUCT(FFrameNumber, "/Script/CoreUObject") {}

IMPLEMENT_EXTERNAL_USTRUCT(FFrameRate, "/Script/CoreUObject") {}

IMPLEMENT_EXTERNAL_USTRUCT(FFrameTime, "/Script/CoreUObject") {}

IMPLEMENT_EXTERNAL_USTRUCT(FBoxSphereBounds, "/Script/CoreUObject")
{
	Builder.Property(TEXT("Origin"), &FBoxSphereBounds::Origin)
		.Property(TEXT("BoxExtent"), &FBoxSphereBounds::BoxExtent);
	Builder.Property(TEXT("SphereRadius"), &FBoxSphereBounds::SphereRadius);
}

IMPLEMENT_EXTERNAL_USTRUCT(FPlane, "/Script/CoreUObject")
{
	// All four members are listed here, X, Y and Z included, so the entry is complete without
	// reading the one for FVector.
	Builder.Property(TEXT("X"), &FPlane::X).Property(TEXT("Y"), &FPlane::Y).Property(TEXT("Z"), &FPlane::Z);
	Builder.Property(TEXT("W"), &FPlane::W);
}

// The elements cannot be reached one by one through reflection, as the body names none.
IMPLEMENT_EXTERNAL_USTRUCT(FMatrix, "/Script/CoreUObject") {}

IMPLEMENT_EXTERNAL_USTRUCT(FRandomStream, "/Script/CoreUObject") {}
