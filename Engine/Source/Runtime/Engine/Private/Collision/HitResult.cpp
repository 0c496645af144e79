/*
 * Registers the fields of FHitResult with the reflection system under /Script/Engine, so that code
 * which works by property name can reach them. Every entry pairs a text name with a member pointer
 * and leaves the property flags at their default.
 */
#include "Engine/HitResult.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

IMPLEMENT_USTRUCT(FHitResult, "/Script/Engine")
{
	// The compiler checks the member pointer but not the text, so a renamed member needs its
	// string changed by hand.
	Builder.Property(TEXT("FaceIndex"), &FHitResult::FaceIndex);
	Builder.Property(TEXT("Time"), &FHitResult::Time);
	Builder.Property(TEXT("Distance"), &FHitResult::Distance);
	Builder.Property(TEXT("Location"), &FHitResult::Location);
	Builder.Property(TEXT("ImpactPoint"), &FHitResult::ImpactPoint);
	Builder.Property(TEXT("Normal"), &FHitResult::Normal);
	Builder.Property(TEXT("ImpactNormal"), &FHitResult::ImpactNormal);
	Builder.Property(TEXT("TraceStart"), &FHitResult::TraceStart);
	Builder.Property(TEXT("TraceEnd"), &FHitResult::TraceEnd);
	Builder.Property(TEXT("PenetrationDepth"), &FHitResult::PenetrationDepth);
	Builder.Property(TEXT("Item"), &FHitResult::Item);
	Builder.Property(TEXT("bBlockingHit"), &FHitResult::bBlockingHit);
	Builder.Property(TEXT("bStartPenetrating"), &FHitResult::bStartPenetrating);
	Builder.Property(TEXT("Actor"), &FHitResult::Actor);
	Builder.Property(TEXT("Component"), &FHitResult::Component);
	Builder.Property(TEXT("BoneName"), &FHitResult::BoneName);
	Builder.Property(TEXT("MyBoneName"), &FHitResult::MyBoneName);
}
