// Small engine enumerations and records shared by the engine object, worlds,
// actors and components: world types, end-of-play reasons, mobility,
// attachment rules, teleport and move flags, stencil masks; and the collision
// vocabulary: channels, responses, the script-facing trace and object type
// queries and their configured mapping (UEngineTypes). Left out: the
// networking, physics-only and rendering enumerations no caller needs.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

namespace EWorldType
{
enum Type : uint8
{
	None,
	Game,
	Editor,
	PIE,
	EditorPreview,
	GamePreview,
	GameRPC,
	Inactive
};
}

/** What GetWorldFromContextObject does when the object has no world. */
enum class EGetWorldErrorMode : uint8
{
	ReturnNull,
	LogAndReturnNull,
	Assert
};

/** What kind of world tick runs. */
enum ELevelTick
{
	LEVELTICK_TimeOnly = 0,
	LEVELTICK_ViewportsOnly = 1,
	LEVELTICK_All = 2,
	LEVELTICK_PauseTick = 3
};

/** Why an actor or component leaves play. */
UENUM(BlueprintType)
namespace EEndPlayReason
{
enum Type : int
{
	/** Destroy was called on the actor. */
	Destroyed,
	/** The world is being replaced by another (map change). */
	LevelTransition,
	/** The play-in-editor session ended. */
	EndPlayInEditor,
	/** The actor's level was removed from the world (streaming). */
	RemovedFromWorld,
	/** The application is shutting down. */
	Quit,
};
}

/** Whether a scene component may move or change at run time. */
UENUM(BlueprintType)
namespace EComponentMobility
{
enum Type : uint8
{
	Static,
	Stationary,
	Movable
};
}

/** How attaching keeps or resets each part of a component's transform. */
UENUM()
enum class EAttachmentRule : uint8
{
	KeepRelative,
	KeepWorld,
	SnapToTarget,
};

/** The rules of one attachment, for location, rotation and scale. */
struct ENGINE_API FAttachmentTransformRules
{
	static const FAttachmentTransformRules KeepRelativeTransform;
	static const FAttachmentTransformRules KeepWorldTransform;
	static const FAttachmentTransformRules SnapToTargetNotIncludingScale;
	static const FAttachmentTransformRules SnapToTargetIncludingScale;

	FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeldSimulatedBodies)
		: LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bWeldSimulatedBodies(bInWeldSimulatedBodies)
	{
	}
	FAttachmentTransformRules(EAttachmentRule InLocationRule, EAttachmentRule InRotationRule,
							  EAttachmentRule InScaleRule, bool bInWeldSimulatedBodies)
		: LocationRule(InLocationRule), RotationRule(InRotationRule), ScaleRule(InScaleRule),
		  bWeldSimulatedBodies(bInWeldSimulatedBodies)
	{
	}

	EAttachmentRule LocationRule;
	EAttachmentRule RotationRule;
	EAttachmentRule ScaleRule;
	bool bWeldSimulatedBodies;
};

/** Whether a move is a teleport (no velocity from it). */
UENUM()
enum class ETeleportType : uint8
{
	None,
	TeleportPhysics,
	ResetPhysics,
};

/** Options of MoveComponent. */
enum EMoveComponentFlags
{
	MOVECOMP_NoFlags = 0x0000,
	MOVECOMP_IgnoreBases = 0x0001,
	MOVECOMP_SkipPhysicsMove = 0x0002,
	MOVECOMP_NeverIgnoreBlockingOverlaps = 0x0004,
	MOVECOMP_DisableBlockingOverlapDispatch = 0x0008,
};

/** Which bits of the custom-depth stencil a primitive writes. */
UENUM()
enum class ERendererStencilMask : uint8
{
	ERSM_Default,
	ERSM_255,
	ERSM_1,
	ERSM_2,
	ERSM_4,
	ERSM_8,
	ERSM_16,
	ERSM_32,
	ERSM_64,
	ERSM_128,
};

/** Where the game runs; this build is always standalone. */
enum ENetMode
{
	NM_Standalone,
	NM_DedicatedServer,
	NM_ListenServer,
	NM_Client,
	NM_MAX,
};

/**
 * Collision channels: the object type of a primitive, and the channel a query
 * traces on. Channels 14 and up are the project's own (named in the collision
 * profile's configuration, see UCollisionProfile).
 */
enum ECollisionChannel : int32
{
	ECC_WorldStatic,
	ECC_WorldDynamic,
	ECC_Pawn,
	ECC_Visibility,
	ECC_Camera,
	ECC_PhysicsBody,
	ECC_Vehicle,
	ECC_Destructible,
	ECC_EngineTraceChannel1,
	ECC_EngineTraceChannel2,
	ECC_EngineTraceChannel3,
	ECC_EngineTraceChannel4,
	ECC_EngineTraceChannel5,
	ECC_EngineTraceChannel6,
	ECC_GameTraceChannel1,
	ECC_GameTraceChannel2,
	ECC_GameTraceChannel3,
	ECC_GameTraceChannel4,
	ECC_GameTraceChannel5,
	ECC_GameTraceChannel6,
	ECC_GameTraceChannel7,
	ECC_GameTraceChannel8,
	ECC_GameTraceChannel9,
	ECC_GameTraceChannel10,
	ECC_GameTraceChannel11,
	ECC_GameTraceChannel12,
	ECC_GameTraceChannel13,
	ECC_GameTraceChannel14,
	ECC_GameTraceChannel15,
	ECC_GameTraceChannel16,
	ECC_GameTraceChannel17,
	ECC_GameTraceChannel18,
	ECC_OverlapAll_Deprecated,
	ECC_MAX
};

/** How a primitive answers a query on one channel; the weaker of two responses wins. */
enum ECollisionResponse : int32
{
	ECR_Ignore,
	ECR_Overlap,
	ECR_Block,
	ECR_MAX
};

/** A trace channel as scripts name it; mapped to a channel by UEngineTypes::ConvertToCollisionChannel. */
enum ETraceTypeQuery : int32
{
	TraceTypeQuery1,
	TraceTypeQuery2,
	TraceTypeQuery3,
	TraceTypeQuery4,
	TraceTypeQuery5,
	TraceTypeQuery6,
	TraceTypeQuery7,
	TraceTypeQuery8,
	TraceTypeQuery9,
	TraceTypeQuery10,
	TraceTypeQuery11,
	TraceTypeQuery12,
	TraceTypeQuery13,
	TraceTypeQuery14,
	TraceTypeQuery15,
	TraceTypeQuery16,
	TraceTypeQuery17,
	TraceTypeQuery18,
	TraceTypeQuery19,
	TraceTypeQuery20,
	TraceTypeQuery21,
	TraceTypeQuery22,
	TraceTypeQuery23,
	TraceTypeQuery24,
	TraceTypeQuery25,
	TraceTypeQuery26,
	TraceTypeQuery27,
	TraceTypeQuery28,
	TraceTypeQuery29,
	TraceTypeQuery30,
	TraceTypeQuery31,
	TraceTypeQuery32,
	TraceTypeQuery_MAX
};

/** An object type as scripts name it; mapped to a channel by UEngineTypes::ConvertToCollisionChannel. */
enum EObjectTypeQuery : int32
{
	ObjectTypeQuery1,
	ObjectTypeQuery2,
	ObjectTypeQuery3,
	ObjectTypeQuery4,
	ObjectTypeQuery5,
	ObjectTypeQuery6,
	ObjectTypeQuery7,
	ObjectTypeQuery8,
	ObjectTypeQuery9,
	ObjectTypeQuery10,
	ObjectTypeQuery11,
	ObjectTypeQuery12,
	ObjectTypeQuery13,
	ObjectTypeQuery14,
	ObjectTypeQuery15,
	ObjectTypeQuery16,
	ObjectTypeQuery17,
	ObjectTypeQuery18,
	ObjectTypeQuery19,
	ObjectTypeQuery20,
	ObjectTypeQuery21,
	ObjectTypeQuery22,
	ObjectTypeQuery23,
	ObjectTypeQuery24,
	ObjectTypeQuery25,
	ObjectTypeQuery26,
	ObjectTypeQuery27,
	ObjectTypeQuery28,
	ObjectTypeQuery29,
	ObjectTypeQuery30,
	ObjectTypeQuery31,
	ObjectTypeQuery32,
	ObjectTypeQuery_MAX
};

/** Whether a primitive takes part in queries; the physics half is not modelled. */
namespace ECollisionEnabled
{
enum Type : int32
{
	NoCollision,
	QueryOnly,
	PhysicsOnly,
	QueryAndPhysics
};
}

/** A primitive's response to each of the 32 channels. Default: block all. */
struct FCollisionResponseContainer
{
	FCollisionResponseContainer() { SetAllChannels(ECR_Block); }
	explicit FCollisionResponseContainer(ECollisionResponse DefaultResponse) { SetAllChannels(DefaultResponse); }

	void SetAllChannels(ECollisionResponse NewResponse)
	{
		for (uint8& Response : EnumArray)
		{
			Response = static_cast<uint8>(NewResponse);
		}
	}
	/** Out-of-range channels are ignored. */
	void SetResponse(ECollisionChannel Channel, ECollisionResponse NewResponse)
	{
		if (Channel >= 0 && Channel < NumChannels)
		{
			EnumArray[Channel] = static_cast<uint8>(NewResponse);
		}
	}
	/** Out-of-range channels answer ignore. */
	ECollisionResponse GetResponse(ECollisionChannel Channel) const
	{
		return Channel >= 0 && Channel < NumChannels ? static_cast<ECollisionResponse>(EnumArray[Channel]) : ECR_Ignore;
	}

	bool operator==(const FCollisionResponseContainer& Other) const
	{
		for (int32 Index = 0; Index < NumChannels; ++Index)
		{
			if (EnumArray[Index] != Other.EnumArray[Index])
			{
				return false;
			}
		}
		return true;
	}

	static constexpr int32 NumChannels = 32;
	uint8 EnumArray[NumChannels];
};

/** The script-facing conversions between channels and trace or object type queries. */
UCLASS()
class ENGINE_API UEngineTypes : public UObject
{
	DECLARE_UCLASS(UEngineTypes, UObject)
public:
	/** The channel of a trace type, as the collision profile maps them; ECC_MAX when unmapped. */
	static ECollisionChannel ConvertToCollisionChannel(ETraceTypeQuery TraceType);

	/** The channel of an object type, as the collision profile maps them; ECC_MAX when unmapped. */
	static ECollisionChannel ConvertToCollisionChannel(EObjectTypeQuery ObjectType);

	/** The object type naming a channel; ObjectTypeQuery_MAX when the channel is no object type. */
	static EObjectTypeQuery ConvertToObjectType(ECollisionChannel CollisionChannel);

	/** The trace type naming a channel; TraceTypeQuery_MAX when the channel is no trace type. */
	static ETraceTypeQuery ConvertToTraceType(ECollisionChannel CollisionChannel);
};

/** Where a spawned component goes relative to the component it attaches to. */
namespace EAttachLocation
{
UENUM()
enum Type : uint8
{
	/** The given location is an offset from the parent. */
	KeepRelativeOffset,
	/** The given location is a world position, kept. */
	KeepWorldPosition,
	/** Snapped to the parent (the location is an offset from it). */
	SnapToTarget,
	SnapToTargetIncludingScale,
};
}
