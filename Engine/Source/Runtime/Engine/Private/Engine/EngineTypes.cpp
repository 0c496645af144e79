/*
 * Defines the shared attachment rule constants, registers the basic engine enums for reflection,
 * and converts between collision channels and the trace and object type queries. The enum tables
 * pair each enumerator with a text name, written out by hand or generated for numbered series. The
 * conversions keep no state of their own: they ask UCollisionProfile, which holds the mapping, and
 * turn a failed lookup into the query enum's MAX value.
 */
#include "Engine/EngineTypes.h"

#include "Engine/CollisionProfile.h"

// A single rule covers location, rotation and scale alike.
const FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld, false);
// Rules in the order location, rotation, scale. Only the scale keeps its world value: a component
// of world scale 2 snapped to a parent of scale 3 stays at 2, where the constant below would take
// on the parent's scale.
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale(EAttachmentRule::SnapToTarget,
																						 EAttachmentRule::SnapToTarget,
																						 EAttachmentRule::KeepWorld,
																						 false);
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget,
																					  false);

// The namespaced form registers enumerators that live in a namespace; their entry names carry no
// prefix, as in "Destroyed".
IMPLEMENT_UENUM_NAMESPACED(EEndPlayReason, "/Script/Engine")
{
	Builder.Entry(TEXT("Destroyed"), EEndPlayReason::Destroyed);
	Builder.Entry(TEXT("LevelTransition"), EEndPlayReason::LevelTransition);
	Builder.Entry(TEXT("EndPlayInEditor"), EEndPlayReason::EndPlayInEditor);
	Builder.Entry(TEXT("RemovedFromWorld"), EEndPlayReason::RemovedFromWorld);
	Builder.Entry(TEXT("Quit"), EEndPlayReason::Quit);
}

IMPLEMENT_UENUM_NAMESPACED(EComponentMobility, "/Script/Engine")
{
	Builder.Entry(TEXT("Static"), EComponentMobility::Static);
	Builder.Entry(TEXT("Stationary"), EComponentMobility::Stationary);
	Builder.Entry(TEXT("Movable"), EComponentMobility::Movable);
}

IMPLEMENT_UENUM(EAttachmentRule, "/Script/Engine")
{
	Builder.Entry(TEXT("KeepRelative"), EAttachmentRule::KeepRelative);
	Builder.Entry(TEXT("KeepWorld"), EAttachmentRule::KeepWorld);
	Builder.Entry(TEXT("SnapToTarget"), EAttachmentRule::SnapToTarget);
}

IMPLEMENT_UENUM(ETeleportType, "/Script/Engine")
{
	Builder.Entry(TEXT("None"), ETeleportType::None);
	Builder.Entry(TEXT("TeleportPhysics"), ETeleportType::TeleportPhysics);
	Builder.Entry(TEXT("ResetPhysics"), ETeleportType::ResetPhysics);
}

IMPLEMENT_UENUM(ERendererStencilMask, "/Script/Engine")
{
	Builder.Entry(TEXT("ERSM_Default"), ERendererStencilMask::ERSM_Default);
	Builder.Entry(TEXT("ERSM_255"), ERendererStencilMask::ERSM_255);
	Builder.Entry(TEXT("ERSM_1"), ERendererStencilMask::ERSM_1);
	Builder.Entry(TEXT("ERSM_2"), ERendererStencilMask::ERSM_2);
	Builder.Entry(TEXT("ERSM_4"), ERendererStencilMask::ERSM_4);
	Builder.Entry(TEXT("ERSM_8"), ERendererStencilMask::ERSM_8);
	Builder.Entry(TEXT("ERSM_16"), ERendererStencilMask::ERSM_16);
	Builder.Entry(TEXT("ERSM_32"), ERendererStencilMask::ERSM_32);
	Builder.Entry(TEXT("ERSM_64"), ERendererStencilMask::ERSM_64);
	Builder.Entry(TEXT("ERSM_128"), ERendererStencilMask::ERSM_128);
}

namespace
{
/** Registers the entries Prefix1 .. Prefix32 (TraceTypeQuery1, ...) and Prefix_MAX. */
template <typename TEnum>
void AddNumberedEntries(FEnumBuilder& Builder, const TCHAR* Prefix)
{
	// Names count from one, values from zero: Index 0 gives TraceTypeQuery1 with value 0, and
	// Index 31 gives TraceTypeQuery32 with value 31. The enumerators must be declared in that
	// order for names and values to agree.
	for (int32 Index = 0; Index < 32; ++Index)
	{
		// The formatted string lives only until the end of this statement, so Entry must not keep
		// the bare pointer.
		Builder.Entry(*FString::Printf(TEXT("%s%d"), Prefix, Index + 1), static_cast<TEnum>(Index));
	}
	// The value 32 follows the last query and doubles as the "no such query" result of the
	// conversions below.
	Builder.Entry(*FString::Printf(TEXT("%s_MAX"), Prefix), static_cast<TEnum>(32));
}

// Indexed by channel value, so the order must be that of ECollisionChannel: ECC_WorldStatic is 0,
// ECC_GameTraceChannel1 is 14 and ECC_MAX is 33.
constexpr const TCHAR* ChannelNames[] = {TEXT("ECC_WorldStatic"),
										 TEXT("ECC_WorldDynamic"),
										 TEXT("ECC_Pawn"),
										 TEXT("ECC_Visibility"),
										 TEXT("ECC_Camera"),
										 TEXT("ECC_PhysicsBody"),
										 TEXT("ECC_Vehicle"),
										 TEXT("ECC_Destructible"),
										 TEXT("ECC_EngineTraceChannel1"),
										 TEXT("ECC_EngineTraceChannel2"),
										 TEXT("ECC_EngineTraceChannel3"),
										 TEXT("ECC_EngineTraceChannel4"),
										 TEXT("ECC_EngineTraceChannel5"),
										 TEXT("ECC_EngineTraceChannel6"),
										 TEXT("ECC_GameTraceChannel1"),
										 TEXT("ECC_GameTraceChannel2"),
										 TEXT("ECC_GameTraceChannel3"),
										 TEXT("ECC_GameTraceChannel4"),
										 TEXT("ECC_GameTraceChannel5"),
										 TEXT("ECC_GameTraceChannel6"),
										 TEXT("ECC_GameTraceChannel7"),
										 TEXT("ECC_GameTraceChannel8"),
										 TEXT("ECC_GameTraceChannel9"),
										 TEXT("ECC_GameTraceChannel10"),
										 TEXT("ECC_GameTraceChannel11"),
										 TEXT("ECC_GameTraceChannel12"),
										 TEXT("ECC_GameTraceChannel13"),
										 TEXT("ECC_GameTraceChannel14"),
										 TEXT("ECC_GameTraceChannel15"),
										 TEXT("ECC_GameTraceChannel16"),
										 TEXT("ECC_GameTraceChannel17"),
										 TEXT("ECC_GameTraceChannel18"),
										 TEXT("ECC_OverlapAll_Deprecated"),
										 TEXT("ECC_MAX")};
// Catches a channel added to or removed from only one side: 34 names require ECC_MAX to be 33. It
// compares counts alone, so two swapped names would still compile.
static_assert(UE_ARRAY_COUNT(ChannelNames) == ECC_MAX + 1);
} // namespace

IMPLEMENT_UENUM(ECollisionChannel, "/Script/Engine")
{
	// The bound is inclusive, so that ECC_MAX itself gets an entry; the assertion above guarantees
	// a name for that last index.
	for (int32 Index = 0; Index <= ECC_MAX; ++Index)
	{
		Builder.Entry(ChannelNames[Index], static_cast<ECollisionChannel>(Index));
	}
}

IMPLEMENT_UENUM(ECollisionResponse, "/Script/Engine")
{
	Builder.Entry(TEXT("ECR_Ignore"), ECR_Ignore);
	Builder.Entry(TEXT("ECR_Overlap"), ECR_Overlap);
	Builder.Entry(TEXT("ECR_Block"), ECR_Block);
	Builder.Entry(TEXT("ECR_MAX"), ECR_MAX);
}

IMPLEMENT_UENUM(ETraceTypeQuery, "/Script/Engine")
{
	AddNumberedEntries<ETraceTypeQuery>(Builder, TEXT("TraceTypeQuery"));
}

IMPLEMENT_UENUM(EObjectTypeQuery, "/Script/Engine")
{
	AddNumberedEntries<EObjectTypeQuery>(Builder, TEXT("ObjectTypeQuery"));
}

IMPLEMENT_UENUM_NAMESPACED(ECollisionEnabled, "/Script/Engine")
{
	Builder.Entry(TEXT("NoCollision"), ECollisionEnabled::NoCollision);
	Builder.Entry(TEXT("QueryOnly"), ECollisionEnabled::QueryOnly);
	Builder.Entry(TEXT("PhysicsOnly"), ECollisionEnabled::PhysicsOnly);
	Builder.Entry(TEXT("QueryAndPhysics"), ECollisionEnabled::QueryAndPhysics);
}

IMPLEMENT_UCLASS(UEngineTypes, "/Script/Engine") {}

ECollisionChannel UEngineTypes::ConvertToCollisionChannel(ETraceTypeQuery TraceType)
{
	// The flag picks the mapping: true for trace types, false for object types. The overload, and
	// with it the flag, follows from the argument's enum type, so a plain integer must first be
	// cast to the right one. TraceTypeQuery1 asks for index 0.
	return UCollisionProfile::Get()->ConvertToCollisionChannel(true, static_cast<int32>(TraceType));
}

ECollisionChannel UEngineTypes::ConvertToCollisionChannel(EObjectTypeQuery ObjectType)
{
	return UCollisionProfile::Get()->ConvertToCollisionChannel(false, static_cast<int32>(ObjectType));
}

EObjectTypeQuery UEngineTypes::ConvertToObjectType(ECollisionChannel CollisionChannel)
{
	const int32 Index = UCollisionProfile::Get()->ConvertToQueryIndex(false, CollisionChannel);
	// A channel that is no object type comes back as ObjectTypeQuery_MAX, so callers must compare
	// with that before using the result. Index 2, for example, becomes ObjectTypeQuery3.
	return Index == INDEX_NONE ? ObjectTypeQuery_MAX : static_cast<EObjectTypeQuery>(Index);
}

ETraceTypeQuery UEngineTypes::ConvertToTraceType(ECollisionChannel CollisionChannel)
{
	const int32 Index = UCollisionProfile::Get()->ConvertToQueryIndex(true, CollisionChannel);
	// Same rule as for object types, with TraceTypeQuery_MAX marking a channel that has no trace
	// query.
	return Index == INDEX_NONE ? TraceTypeQuery_MAX : static_cast<ETraceTypeQuery>(Index);
}
