#include "Engine/EngineTypes.h"

const FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
const FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld, false);
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale(EAttachmentRule::SnapToTarget,
																						 EAttachmentRule::SnapToTarget,
																						 EAttachmentRule::KeepWorld,
																						 false);
const FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget,
																					  false);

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
