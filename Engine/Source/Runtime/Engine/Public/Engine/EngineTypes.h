// Small engine enumerations and records shared by the engine object, worlds,
// actors and components: world types, end-of-play reasons, mobility,
// attachment rules, teleport and move flags, stencil masks. Left out: the
// networking, physics and rendering enumerations no caller needs.
#pragma once

#include "CoreMinimal.h"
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
