/*
 * Exposes a library of gameplay helpers to Blueprints, among them line-of-sight and interaction
 * traces, spawner and camera checks, head-look smoothing and save file naming. The helpers here
 * keep no state between calls: HandleHeadLookTarget, for example, needs its previous outputs
 * passed back in as CurrentTarget and CurrentLookWeight. The wider checks build on simpler ones,
 * as UltraMoveLOSCheck repeats AOELOSCheck from several start points and GetSaveSlotName extends
 * the root folder string. Several checks answer true when there is no player or camera to measure
 * against, so callers must not read true as proof that one exists.
 */
#include "BlueprintUtils.h"

#include "HV_WorldMath.h"

#include "Animation/AnimInstance.h"
#include "Camera/PlayerCameraManager.h"
#include "CollisionQueryParams.h"
#include "Components/SceneComponent.h"
#include "Components/ShapeComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SplineComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/Engine.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Items/HV_DaggerStats.h"
#include "Items/HV_Item.h"
#include "Items/HV_WeaponStats.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetMathLibrary.h"
#include "KismetTraceUtils.h"
#include "KW_BPHelpers.h"
#include "Math/RotationMatrix.h"
#include "Misc/Paths.h"
#include "NavLinkCustomComponent.h"
#include "NiagaraComponent.h"
#include "SteamBridgeUtils.h"
#include "SteamUser.h"
#include "SteamworksFlat.h"
#include "UObject/ReflectionBuilder.h"

namespace
{
// Only actors carrying this tag stop an area effect in AOELOSCheck. Other hits are ignored.
const FName BlockAOETag(TEXT("BlockAOE"));

/** The camera manager's forward direction: its root component's, else +X. */
FVector CameraManagerForward(const APlayerCameraManager* Camera)
{
	const USceneComponent* const Root = Camera->GetRootComponent();
	return Root != nullptr ? Root->GetForwardVector() : FVector(1.f, 0.f, 0.f);
}
/** hv.UsingCheatSave, looked up at every use; a missing variable reads as false. */
bool IsUsingCheatSave()
{
	const IConsoleVariable* const Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("hv.UsingCheatSave"));
	return Variable != nullptr && Variable->GetBool();
}

/** The signed-in user's Steam ID; the user wrapper's default object exists first so its callbacks are registered. */
FSteamID CurrentSteamID()
{
	USteamUser::GetSteamUser();
	ISteamUser* const User = SteamUser();
	// Without a signed-in user the result is a default-constructed ID, so callers still get a
	// value to format.
	return User != nullptr ? FSteamID(User->GetSteamID().ConvertToUint64()) : FSteamID();
}
} // namespace

IMPLEMENT_UCLASS(UBlueprintUtils, "/Script/Wrenhollow")
{
	Builder.Function(TEXT("AOELOSCheck"), &UBlueprintUtils::AOELOSCheck, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("TargetPos"), TEXT("StartPos"), TEXT("TraceChannel"),
					  TEXT("ActorsToIgnore"), TEXT("bDrawDebug")});
	Builder.Function(TEXT("UltraMoveLOSCheck"), &UBlueprintUtils::UltraMoveLOSCheck, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("TargetPos"), TEXT("StartPos"), TEXT("AimDirection"),
					  TEXT("Size"), TEXT("TraceChannel"), TEXT("ActorsToIgnore"), TEXT("TraceRings"),
					  TEXT("TracesPerRing"), TEXT("bDrawDebug")});
	Builder.Function(TEXT("InteractTrace"), &UBlueprintUtils::InteractTrace, FUNC_BlueprintCallable,
					 {TEXT("WorldContextObject"), TEXT("Start"), TEXT("End"), TEXT("InteractThroughDistance"),
					  TEXT("Radius"), TEXT("InteractChannel"), TEXT("VisibilityChannel"), TEXT("bTraceComplex"),
					  TEXT("ActorsToIgnore"), TEXT("DrawDebugType"), TEXT("SelectedTarget"), TEXT("bIgnoreSelf"),
					  TEXT("TraceColor"), TEXT("TraceHitColor"), TEXT("DrawTime")});
	Builder.Function(
		TEXT("CheckSpawnerVis"), &UBlueprintUtils::CheckSpawnerVis, FUNC_BlueprintCallable,
		{TEXT("Spawner"), TEXT("MinSpawnDist"), TEXT("MaxSpawnDist"), TEXT("bHasLineOfSight"), TEXT("bInitialSpawn")});
	Builder.Function(TEXT("CheckSpawnerMaxDist"), &UBlueprintUtils::CheckSpawnerMaxDist, FUNC_BlueprintCallable,
					 {TEXT("Spawner"), TEXT("MaxSpawnDist")});
	Builder.Function(TEXT("IsCameraFacingActor"), &UBlueprintUtils::IsCameraFacingActor, FUNC_BlueprintCallable,
					 {TEXT("Actor"), TEXT("FacingPercent")});
	Builder.Function(TEXT("HandleHeadLookTarget"), &UBlueprintUtils::HandleHeadLookTarget, FUNC_BlueprintCallable,
					 {TEXT("CurrentTarget"), TEXT("bShouldLookAtPlayer"), TEXT("CurrentLookWeight"), TEXT("DeltaTime"),
					  TEXT("OrientationTransform"), TEXT("Mesh"), TEXT("HeadBone"), TEXT("ActorToLookAt"),
					  TEXT("NewLookWeightOut"), TEXT("NewLookPosOut"), TEXT("UnSmoothedLookTargetOut")});
	Builder.Function(TEXT("UpdateCameraManager"), &UBlueprintUtils::UpdateCameraManager, FUNC_BlueprintCallable,
					 {TEXT("CameraManager"), TEXT("DT")});
	Builder.Function(TEXT("GetGameSaveRootFolder"), &UBlueprintUtils::GetGameSaveRootFolder,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Function(TEXT("GetSaveSlotName"), &UBlueprintUtils::GetSaveSlotName,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure,
					 {TEXT("SlotIndex"), TEXT("bForceDemoName"), TEXT("bBackup"), TEXT("bSuspend"),
					  TEXT("SuspendIndex"), TEXT("BackupIndex")});
	// Pure nodes have no execution pins and are evaluated when their outputs are needed, so this
	// set suits queries. Functions registered with FUNC_BlueprintCallable alone run in execution
	// order.
	constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
	Builder.Function(TEXT("CancelAllCancellableLatentActions"), &UBlueprintUtils::CancelAllCancellableLatentActions,
					 FUNC_BlueprintCallable, {TEXT("Target")});
	Builder.Function(TEXT("CancelAllLatentActions"), &UBlueprintUtils::CancelAllLatentActions, FUNC_BlueprintCallable,
					 {TEXT("Target")});
	Builder.Function(TEXT("ForceMultipleTexturesStreamedForDuration"),
					 &UBlueprintUtils::ForceMultipleTexturesStreamedForDuration, FUNC_BlueprintCallable,
					 {TEXT("Textures"), TEXT("Duration")});
	Builder.Function(TEXT("ForceTextureStreamedForDuration"), &UBlueprintUtils::ForceTextureStreamedForDuration,
					 FUNC_BlueprintCallable, {TEXT("Texture"), TEXT("Duration")});
	Builder.Function(TEXT("GetChildClasses"), &UBlueprintUtils::GetChildClasses, Pure, {TEXT("Parent")});
	Builder.Function(TEXT("GetCustomLinkID"), &UBlueprintUtils::GetCustomLinkID, FUNC_BlueprintCallable,
					 {TEXT("Comp")});
	Builder.Function(TEXT("GetDaggerStats"), &UBlueprintUtils::GetDaggerStats, Pure, {TEXT("Weapon")});
	Builder.Function(TEXT("GetEngineGamma"), &UBlueprintUtils::GetEngineGamma, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetInputActionMapping"), &UBlueprintUtils::GetInputActionMapping, FUNC_BlueprintCallable,
					 {TEXT("ActionName")});
	Builder.Function(TEXT("GetLevelNameFromActor"), &UBlueprintUtils::GetLevelNameFromActor, Pure, {TEXT("Actor")});
	Builder.Function(TEXT("GetPlatform"), &UBlueprintUtils::GetPlatform, FUNC_BlueprintCallable, {TEXT("OutputPins")});
	Builder.Function(TEXT("GetRandomPointsOnStaticMesh"), &UBlueprintUtils::GetRandomPointsOnStaticMesh,
					 FUNC_BlueprintCallable,
					 {TEXT("Mesh"), TEXT("Count"), TEXT("PositionResults"), TEXT("NormalResults")});
	Builder.Function(TEXT("GetRootMotionMode"), &UBlueprintUtils::GetRootMotionMode, FUNC_BlueprintCallable,
					 {TEXT("AnimInstance")});
	Builder.Function(TEXT("GetSelfAndChildrenComponents"), &UBlueprintUtils::GetSelfAndChildrenComponents, Pure,
					 {TEXT("Parent"), TEXT("IncludeAllDescendants"), TEXT("Children")});
	Builder.Function(TEXT("GetUnitDirection2D"), &UBlueprintUtils::GetUnitDirection2D, Pure,
					 {TEXT("To"), TEXT("From")});
	Builder.Function(TEXT("GetWeaponStats"), &UBlueprintUtils::GetWeaponStats, Pure, {TEXT("Weapon")});
	Builder.Function(TEXT("IsDemoBuild_HV"), &UBlueprintUtils::IsDemoBuild_HV, Pure);
	Builder.Function(TEXT("IsKeyEventRepeat"), &UBlueprintUtils::IsKeyEventRepeat, FUNC_BlueprintCallable,
					 {TEXT("Event")});
	Builder.Function(TEXT("IsKeyUsedByAction"), &UBlueprintUtils::IsKeyUsedByAction, FUNC_BlueprintCallable,
					 {TEXT("ActionName"), TEXT("Key")});
	Builder.Function(TEXT("ItemReference"), &UBlueprintUtils::ItemReference, Pure, {TEXT("Item")});
	Builder.Function(TEXT("MarkSplineEdited"), &UBlueprintUtils::MarkSplineEdited, FUNC_BlueprintCallable,
					 {TEXT("Comp"), TEXT("Edited")});
	Builder.Function(TEXT("ResetPhysicsBodies"), &UBlueprintUtils::ResetPhysicsBodies, FUNC_BlueprintCallable,
					 {TEXT("Comp")});
	Builder.Function(TEXT("SetEngineGamma"), &UBlueprintUtils::SetEngineGamma, FUNC_BlueprintCallable,
					 {TEXT("NewGamma")});
	Builder.Function(TEXT("SetIsNavigationRelevant"), &UBlueprintUtils::SetIsNavigationRelevant, FUNC_BlueprintCallable,
					 {TEXT("Component"), TEXT("bRelevant")});
	Builder.Function(TEXT("SetNiagaraActive"), &UBlueprintUtils::SetNiagaraActive, FUNC_BlueprintCallable,
					 {TEXT("Comp"), TEXT("bActive"), TEXT("bResetIfTrue")});
	Builder.Function(TEXT("SetNiagaraTickWhenPaused"), &UBlueprintUtils::SetNiagaraTickWhenPaused,
					 FUNC_BlueprintCallable, {TEXT("WorldContext"), TEXT("bTickWhenPaused")});
	Builder.Function(TEXT("SetObjectDirty"), &UBlueprintUtils::SetObjectDirty, FUNC_BlueprintCallable,
					 {TEXT("Object")});
	Builder.Function(TEXT("SetShapeColor"), &UBlueprintUtils::SetShapeColor, FUNC_BlueprintCallable,
					 {TEXT("Color"), TEXT("ComponentToSetColorOn")});
	Builder.Function(TEXT("StopSlotAnimation"), &UBlueprintUtils::StopSlotAnimation, FUNC_BlueprintCallable,
					 {TEXT("InstanceToStopOn"), TEXT("InBlendOutTime"), TEXT("SlotNodeName")});
	Builder.Function(TEXT("StopTimelinesAndDelays"), &UBlueprintUtils::StopTimelinesAndDelays, FUNC_BlueprintCallable,
					 {TEXT("Target")});
	Builder.Function(TEXT("TickAllNiagara"), &UBlueprintUtils::TickAllNiagara, FUNC_BlueprintCallable,
					 {TEXT("WorldContext"), TEXT("DeltaTime")});
	Builder.Function(TEXT("WeightedRandomSmall"), &UBlueprintUtils::WeightedRandomSmall, FUNC_BlueprintCallable,
					 {TEXT("Weights")});
}

// Returns true when no actor tagged BlockAOE is hit between the two points. A missing context
// object also counts as clear, because no trace can be made.
bool UBlueprintUtils::AOELOSCheck(UObject* WorldContextObject, FVector TargetPos, FVector StartPos,
								  ETraceTypeQuery TraceChannel, TArray<AActor*> ActorsToIgnore, bool bDrawDebug)
{
	if (WorldContextObject == nullptr)
	{
		return true;
	}
	TArray<FHitResult> Hits;
	// A multi trace returns the overlaps on the way and ends with the first blocking hit. The
	// trace uses simple collision, ignores the context actor itself, and its debug lines stay for
	// 5 seconds.
	UKismetSystemLibrary::LineTraceMulti(WorldContextObject, StartPos, TargetPos, TraceChannel, false, ActorsToIgnore,
										 bDrawDebug ? EDrawDebugTrace::ForDuration : EDrawDebugTrace::None, Hits, true,
										 FLinearColor(1.f, 0.f, 0.f, 1.f), FLinearColor(0.f, 1.f, 0.f, 1.f), 5.0f);
	for (const FHitResult& Hit : Hits)
	{
		const AActor* const Actor = Hit.GetActor();
		if (Actor != nullptr && Actor->ActorHasTag(BlockAOETag))
		{
			return false;
		}
	}
	return true;
}

// A more lenient form of AOELOSCheck: the target counts as visible if it can be reached from
// StartPos or from any sample point on rings around it. The cost grows when everything is blocked,
// since 2 rings of 8 traces then need 1 + 2 * 8 = 17 traces.
bool UBlueprintUtils::UltraMoveLOSCheck(UObject* WorldContextObject, FVector TargetPos, FVector StartPos,
										FRotator AimDirection, FVector Size, ETraceTypeQuery TraceChannel,
										TArray<AActor*> ActorsToIgnore, int32 TraceRings, int32 TracesPerRing,
										bool bDrawDebug)
{
	// The straight trace comes first, so a clear line costs a single trace. A null context is
	// answered here as clear.
	if (WorldContextObject == nullptr ||
		AOELOSCheck(WorldContextObject, TargetPos, StartPos, TraceChannel, ActorsToIgnore, bDrawDebug))
	{
		return true;
	}
	const FRotationMatrix Aim(AimDirection);
	// The rings lie in the plane across the aim direction, spanned by its right and up axes, so
	// Size.Y sets their half-width and Size.Z their half-height.
	const FVector Right = Aim.GetScaledAxis(EAxis::Y);
	const FVector Up = Aim.GetScaledAxis(EAxis::Z);
	// Starts at 1 because ring 0 would be StartPos again, which has already been traced. With
	// TraceRings at 0 or below the loop does not run, so the division by it is not reached.
	for (int32 Ring = 1; Ring <= TraceRings; ++Ring)
	{
		// Rings are spaced evenly out to the full size: with 2 rings the fractions are 0.5 and 1.
		const float RingFraction = float(Ring) / float(TraceRings);
		for (int32 Trace = 0; Trace < TracesPerRing; ++Trace)
		{
			// Spreads the traces evenly around the ring without repeating the first: with 4 per
			// ring the angles are 0, 90, 180 and 270 degrees. For a Size.Y of 100, trace 0 on ring
			// 1 of 2 starts 50 units to the right of StartPos.
			const float Angle = float(Trace) / float(TracesPerRing) * 2.f * PI;
			const FVector Start =
				StartPos + (Right * FMath::Cos(Angle) * Size.Y + Up * FMath::Sin(Angle) * Size.Z) * RingFraction;
			// All traces end at the same TargetPos, and only the start moves. One clear trace is
			// enough, so the search stops at once.
			if (AOELOSCheck(WorldContextObject, TargetPos, Start, TraceChannel, ActorsToIgnore, bDrawDebug))
			{
				return true;
			}
		}
	}
	return false;
}

// Sweeps one sphere along the same path on two channels and lets PickInteractHit choose the target
// from both hit lists, given InteractThroughDistance. On the early returns SelectedTarget is left
// as the caller passed it, so it is meaningful only when the result is true.
bool UBlueprintUtils::InteractTrace(UObject* WorldContextObject, FVector Start, FVector End,
									float InteractThroughDistance, float Radius, ETraceTypeQuery InteractChannel,
									ETraceTypeQuery VisibilityChannel, bool bTraceComplex,
									const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
									FHitResult& SelectedTarget, bool bIgnoreSelf, FLinearColor TraceColor,
									FLinearColor TraceHitColor, float DrawTime)
{
	const ECollisionChannel Interact = UEngineTypes::ConvertToCollisionChannel(InteractChannel);
	const ECollisionChannel Visibility = UEngineTypes::ConvertToCollisionChannel(VisibilityChannel);

	// The parameters of the engine's script sphere trace.
	const FCollisionQueryParams Params = ConfigureCollisionParams(FName(TEXT("SphereTraceMulti")), bTraceComplex,
																  ActorsToIgnore, bIgnoreSelf, WorldContextObject);

	UWorld* const World = GEngine != nullptr
							  ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
							  : nullptr;
	if (World == nullptr)
	{
		return false;
	}
	const FCollisionShape Sphere = FCollisionShape::MakeSphere(Radius);
	TArray<FHitResult> InteractHits;
	// True only for a blocking hit. Overlaps are still listed in InteractHits, but on their own
	// they do not make a target.
	const bool bInteractBlocked =
		World->SweepMultiByChannel(InteractHits, Start, End, FQuat::Identity, Interact, Sphere, Params,
								   FCollisionResponseParams::DefaultResponseParam);
	TArray<FHitResult> VisibilityHits;
	// The return value is not needed: an empty visibility list is a valid input that means nothing
	// was hit on that channel.
	World->SweepMultiByChannel(VisibilityHits, Start, End, FQuat::Identity, Visibility, Sphere, Params,
							   FCollisionResponseParams::DefaultResponseParam);
	if (!bInteractBlocked)
	{
		return false;
	}
	return UKW_BPHelpers::PickInteractHit(InteractHits, VisibilityHits, InteractThroughDistance, SelectedTarget);
}

// Tells whether a spawner may spawn now. The initial spawn only needs the pawn within
// MaxSpawnDist. Later spawns also need the camera beyond MinSpawnDist and must not happen in the
// player's view. Without a world the answer is false, but without a controller, pawn or camera to
// measure from it is true.
bool UBlueprintUtils::CheckSpawnerVis(AActor* Spawner, float MinSpawnDist, float MaxSpawnDist, bool bHasLineOfSight,
									  bool bInitialSpawn)
{
	const UWorld* const World = Spawner != nullptr ? Spawner->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return false;
	}
	const APlayerController* const Controller = World->GetFirstPlayerController();
	if (Controller == nullptr)
	{
		return true;
	}
	const FVector SpawnerLocation = HV::ActorLocationOf(Spawner);
	// The initial spawn ignores MinSpawnDist and the view direction, and measures from the pawn
	// instead of the camera.
	if (bInitialSpawn)
	{
		const APawn* const Pawn = Controller->GetPawn();
		return Pawn == nullptr || FVector::Dist(SpawnerLocation, HV::ActorLocationOf(Pawn)) < MaxSpawnDist;
	}
	const APlayerCameraManager* const Camera = Controller->PlayerCameraManager;
	if (Camera == nullptr)
	{
		return true;
	}
	const FVector CameraLocation = Camera->GetCameraLocation();
	const float Distance = FVector::Dist(SpawnerLocation, CameraLocation);
	// Both limits are exclusive: with 500 and 3000, a distance of exactly 500 is refused. Writing
	// the test as a negated range also refuses a NaN distance.
	if (!(MinSpawnDist < Distance && Distance < MaxSpawnDist))
	{
		return false;
	}
	// The dot product of two unit vectors is the cosine of the angle between them, so 0.2
	// corresponds to about 78 degrees off the camera's forward direction.
	const float Facing = CameraManagerForward(Camera) | HV::SafeUnitVector(SpawnerLocation - CameraLocation);
	// Refuses only when both conditions hold. A spawner straight ahead but hidden may spawn, and
	// so may one behind the camera, even with line of sight.
	return !(Facing >= 0.2f && bHasLineOfSight);
}

// The distance half of CheckSpawnerVis, measured from the camera with no minimum and no view test.
// It likewise allows the spawn when there is no controller or camera, and refuses it without a
// world.
bool UBlueprintUtils::CheckSpawnerMaxDist(AActor* Spawner, float MaxSpawnDist)
{
	const UWorld* const World = Spawner != nullptr ? Spawner->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return false;
	}
	const APlayerController* const Controller = World->GetFirstPlayerController();
	if (Controller == nullptr || Controller->PlayerCameraManager == nullptr)
	{
		return true;
	}
	return FVector::Dist(HV::ActorLocationOf(Spawner), Controller->PlayerCameraManager->GetCameraLocation()) <
		   MaxSpawnDist;
}

// FacingPercent is compared with a cosine, not an angle or a share of the screen: 0.5 accepts
// actors less than 60 degrees from the view direction, and 1 is practically out of reach. Distance
// and obstacles play no part. Without an actor or camera the answer is false, unlike in the
// spawner checks.
bool UBlueprintUtils::IsCameraFacingActor(AActor* Actor, float FacingPercent)
{
	if (Actor == nullptr)
	{
		return false;
	}
	const APlayerController* const Controller = UGameplayStatics::GetPlayerController(Actor, 0);
	const APlayerCameraManager* const Camera = Controller != nullptr ? Controller->PlayerCameraManager : nullptr;
	if (Camera == nullptr)
	{
		return false;
	}
	const FVector Direction = HV::SafeUnitVector(HV::ActorLocationOf(Actor) - Camera->GetCameraLocation());
	// A NaN product compares false.
	return (Direction | Camera->GetCameraRotation().Vector()) > FacingPercent;
}

// Computes one frame of head look: how strongly to look and at which world position. The caller
// feeds NewLookWeightOut and NewLookPosOut back in as CurrentLookWeight and CurrentTarget on the
// next call, otherwise the smoothing starts over every frame. UnSmoothedLookTargetOut is the goal
// before easing.
void UBlueprintUtils::HandleHeadLookTarget(FVector CurrentTarget, bool bShouldLookAtPlayer, float CurrentLookWeight,
										   float DeltaTime, FTransform OrientationTransform,
										   USkeletalMeshComponent* Mesh, FName HeadBone, AActor* ActorToLookAt,
										   float& NewLookWeightOut, FVector& NewLookPosOut,
										   FVector& UnSmoothedLookTargetOut)
{
	// With no mesh or target every output is reset at once, without easing, so the caller never
	// reads stale values.
	if (Mesh == nullptr || ActorToLookAt == nullptr)
	{
		NewLookWeightOut = 0.f;
		NewLookPosOut = FVector::ZeroVector;
		UnSmoothedLookTargetOut = FVector::ZeroVector;
		return;
	}
	// Head and target are both taken into the space of OrientationTransform, so that +X means
	// straight ahead and the angle limits below are relative to that orientation.
	const FVector Head = OrientationTransform.InverseTransformPosition(Mesh->GetSocketLocation(HeadBone));
	// Aims 45 units above the actor's location, measured along the orientation's own Z axis.
	const FVector Target =
		OrientationTransform.InverseTransformPosition(HV::ActorLocationOf(ActorToLookAt)) + FVector(0.f, 0.f, 45.f);
	const FRotator LookRotation = FRotationMatrix::MakeFromX(Target - Head).Rotator();
	const FVector LookDirection = LookRotation.Vector();

	float DesiredWeight = 0.f;
	if (bShouldLookAtPlayer)
	{
		// The X of the normalized ground-plane direction is the cosine of the sideways angle: 1
		// straight ahead, 0.5 at 60 degrees, 0 at the side. The next line does the same for the up
		// and down angle.
		const float Horizontal = FVector(LookDirection.X, LookDirection.Y, 0.f).GetSafeNormal().X;
		const float Vertical = HV::SafeUnitVector(FVector(LookDirection.X, 0.f, LookDirection.Z)).X;
		// A target behind the head (X <= 0) is not looked at.
		if (Horizontal > 0.f && Vertical > 0.f)
		{
			// The worse of the two angles decides. The power of 0.7 softens the falloff: a
			// horizontal value of 0.5 becomes about 0.62, so with a vertical value of 1 the weight
			// is 0.62.
			DesiredWeight =
				FMath::Clamp(FMath::Min(FMath::Pow(Horizontal, 0.7f), FMath::Pow(Vertical, 0.7f)), 0.f, 1.f);
		}
	}
	// Eases by DeltaTime * 5 of the remaining gap: going from 0 to 1 with a DeltaTime of 0.1 gives
	// 0.5, and from 0.2 seconds on the goal is reached in one step. When the player should not be
	// looked at the goal is 0, so the weight fades out.
	NewLookWeightOut = FMath::FInterpTo(CurrentLookWeight, DesiredWeight, DeltaTime, 5.0f);

	// Limits the look to 35 degrees up or down and 90 to either side, so a yaw of 120 becomes 90.
	// The weight above was taken from the unclamped direction.
	const FRotator Clamped(UKismetMathLibrary::ClampAngle(LookRotation.Pitch, -35.f, 35.f),
						   UKismetMathLibrary::ClampAngle(LookRotation.Yaw, -90.f, 90.f), 0.f);
	// The goal is the target point moved 200 units along the clamped direction, and is converted
	// back to world space because both position outputs are world positions.
	UnSmoothedLookTargetOut = OrientationTransform.TransformPosition(Target + Clamped.Vector() * 200.f);
	// CurrentTarget must be a world position too, normally the previous NewLookPosOut. It eases at
	// the same rate as the weight.
	NewLookPosOut = FMath::VInterpTo(CurrentTarget, UnSmoothedLookTargetOut, DeltaTime, 5.0f);
}

// Runs the manager's camera update immediately, inside this call, with the caller's own time step.
// A null manager is ignored.
void UBlueprintUtils::UpdateCameraManager(APlayerCameraManager* CameraManager, float DT)
{
	if (CameraManager != nullptr)
	{
		CameraManager->UpdateCamera(DT);
	}
}

FString UBlueprintUtils::GetGameSaveRootFolder()
{
	FString Root;
	AppendGameSaveRootFolder(Root);
	return Root;
}

// Appends to Out instead of replacing it, so text already there is kept in front.
// GetGameSaveRootFolder starts from an empty string for that reason.
void UBlueprintUtils::AppendGameSaveRootFolder(FString& Out)
{
	// This marker is part of the returned string, so the result is not a plain disk path as it
	// stands.
	Out += TEXT("FULLPATH:");
	FPaths::AppendProjectSavedDir(Out);
	Out += TEXT("SaveGames/");
	// With Steam enabled each account gets its own subfolder, which keeps the saves of different
	// users on one machine apart. Otherwise the files sit directly in SaveGames.
	if (USteamBridgeUtils::IsSteamEnabled())
	{
		USteamBridgeUtils::AppendSteamIDAsString(CurrentSteamID(), Out);
		Out += TEXT("/");
	}
}

// Builds the full save file name by adding suffixes in a fixed order: demo, backup, suspend,
// cheat. Slot 1 with every option set, BackupIndex 2 and SuspendIndex 0 ends in
// World1_Demo_backup_2_Suspend_0_cheat.sav. The order is part of the name, so changing it would
// leave existing files unfound.
FString UBlueprintUtils::GetSaveSlotName(int32 SlotIndex, bool bForceDemoName, bool bBackup, bool bSuspend,
										 int32 SuspendIndex, int32 BackupIndex)
{
	FString Name = GetGameSaveRootFolder() + FString::Printf(TEXT("World%d"), SlotIndex);
	if (bForceDemoName)
	{
		Name += TEXT("_Demo");
	}
	if (bBackup)
	{
		Name += TEXT("_backup");
		// Index 0 or below names the unnumbered backup: World2_backup for 0, but World2_backup_3
		// for 3.
		if (BackupIndex > 0)
		{
			Name += FString::Printf(TEXT("_%d"), BackupIndex);
		}
	}
	if (bSuspend)
	{
		// Unlike the backup index, the suspend index is written even when it is 0.
		Name += FString::Printf(TEXT("_Suspend_%d"), SuspendIndex);
	}
	// Depends on a console variable and not on an argument, so the same arguments give a different
	// name once it is switched. This keeps cheat saves in separate files.
	if (IsUsingCheatSave())
	{
		Name += TEXT("_cheat");
	}
	return Name + TEXT(".sav");
}
