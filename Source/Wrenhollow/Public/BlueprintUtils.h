#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Kismet/KismetSystemLibrary.h"

class AActor;
class APlayerCameraManager;
class USkeletalMeshComponent;

/**
 * The game's script library: spatial queries for gameplay decisions (area and
 * corridor line of sight, the interaction pick, spawner visibility, camera
 * facing, head look), the camera update, and save file names: the game keeps
 * its world and challenge saves under its own folder of the saved directory,
 * one subfolder per Steam user while Steam runs, and hands the engine's slot
 * functions full paths marked "FULLPATH:". Stateless; game thread only.
 */
UCLASS()
class WRENHOLLOW_API UBlueprintUtils : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UBlueprintUtils, UBlueprintFunctionLibrary)
public:
	/**
	 * Whether an area effect at StartPos reaches TargetPos: false only when a hit of
	 * the line (overlaps and the first block) belongs to an actor tagged "BlockAOE".
	 * True without a context object.
	 */
	UFUNCTION(BlueprintCallable)
	static bool AOELOSCheck(UObject* WorldContextObject, FVector TargetPos, FVector StartPos,
							ETraceTypeQuery TraceChannel, TArray<AActor*> ActorsToIgnore, bool bDrawDebug);

	/**
	 * Whether any line to TargetPos is free: the centre line, then TraceRings rings of
	 * TracesPerRing starts around StartPos in the aim's right-up plane, widening to
	 * Size.Y by Size.Z; the first free one answers true.
	 */
	UFUNCTION(BlueprintCallable)
	static bool UltraMoveLOSCheck(UObject* WorldContextObject, FVector TargetPos, FVector StartPos,
								  FRotator AimDirection, FVector Size, ETraceTypeQuery TraceChannel,
								  TArray<AActor*> ActorsToIgnore, int32 TraceRings, int32 TracesPerRing,
								  bool bDrawDebug);

	/**
	 * Sweeps a sphere on both channels and picks the target with
	 * UKW_BPHelpers::PickInteractHit; false when the interact sweep blocks on
	 * nothing. Draws nothing.
	 */
	UFUNCTION(BlueprintCallable)
	static bool InteractTrace(UObject* WorldContextObject, FVector Start, FVector End, float InteractThroughDistance,
							  float Radius, ETraceTypeQuery InteractChannel, ETraceTypeQuery VisibilityChannel,
							  bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
							  EDrawDebugTrace::Type DrawDebugType, FHitResult& SelectedTarget, bool bIgnoreSelf,
							  FLinearColor TraceColor, FLinearColor TraceHitColor, float DrawTime);

	/**
	 * Whether a spawner may spawn now: on the initial spawn, when the pawn is nearer
	 * than MaxSpawnDist; otherwise when the camera is strictly between the two
	 * distances and does not face the spawner (facing 0.2 or more) with line of sight.
	 */
	UFUNCTION(BlueprintCallable)
	static bool CheckSpawnerVis(AActor* Spawner, float MinSpawnDist, float MaxSpawnDist, bool bHasLineOfSight,
								bool bInitialSpawn);

	/** Whether the camera is nearer than MaxSpawnDist to the spawner (true without a camera). */
	UFUNCTION(BlueprintCallable)
	static bool CheckSpawnerMaxDist(AActor* Spawner, float MaxSpawnDist);

	/** Whether player 0's camera looks towards Actor: the dot product of view and direction above FacingPercent. */
	UFUNCTION(BlueprintCallable)
	static bool IsCameraFacingActor(AActor* Actor, float FacingPercent);

	/** Per frame: the smoothed head-look weight and point of a character looking at ActorToLookAt. */
	UFUNCTION(BlueprintCallable)
	static void HandleHeadLookTarget(FVector CurrentTarget, bool bShouldLookAtPlayer, float CurrentLookWeight,
									 float DeltaTime, FTransform OrientationTransform, USkeletalMeshComponent* Mesh,
									 FName HeadBone, AActor* ActorToLookAt, float& NewLookWeightOut,
									 FVector& NewLookPosOut, FVector& UnSmoothedLookTargetOut);

	/** Runs CameraManager's camera update with DT as the frame time, also while paused; nothing without a manager. */
	UFUNCTION(BlueprintCallable)
	static void UpdateCameraManager(APlayerCameraManager* CameraManager, float DT);

	/**
	 * "FULLPATH:" + saved directory + "SaveGames/", followed by the signed-in user's Steam ID in
	 * decimal and "/" while Steam is enabled.
	 */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FString GetGameSaveRootFolder();

	/**
	 * The root folder + "World" + slot, then "_Demo", "_backup" ["_" + backup index when above 0],
	 * "_Suspend_" + suspend index and "_cheat" (while hv.UsingCheatSave is true) as asked, and ".sav".
	 */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FString GetSaveSlotName(int32 SlotIndex, bool bForceDemoName, bool bBackup, bool bSuspend,
								   int32 SuspendIndex, int32 BackupIndex);
};
