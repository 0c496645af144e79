#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "GameFramework/PlayerInput.h"
#include "Input/Events.h"
#include "InputCoreTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Kismet/KismetSystemLibrary.h"
#include "UObject/SoftObjectPtr.h"

class AActor;
class APlayerCameraManager;
class UActorComponent;
class UAnimInstance;
class UHV_DaggerStats;
class UHV_Item;
class UHV_WeaponStats;
class UNavLinkCustomComponent;
class UNiagaraComponent;
class UPrimitiveComponent;
class USceneComponent;
class UShapeComponent;
class USkeletalMeshComponent;
class USplineComponent;
class UStaticMeshComponent;
class UTexture2D;

/** The platform the game was built for: the execution outputs of GetPlatform. */
UENUM(BlueprintType)
enum class EPlatform : uint8
{
	PCSteam = 0,
	PCWinGDK = 1,
	PS5 = 2,
	XSX = 3,
	Switch = 4,
	Switch2 = 5
};

/**
 * The game's script library: spatial queries for gameplay decisions (area and
 * corridor line of sight, the interaction pick, spawner visibility, camera
 * facing, head look), the camera update, and save file names: the game keeps
 * its world and challenge saves under its own folder of the saved directory,
 * one subfolder per Steam user while Steam runs, and hands the engine's slot
 * functions full paths marked "FULLPATH:"; and the small services scripts
 * need that the engine does not offer them (item loading as a last resort,
 * points on a mesh surface, texture streaming, platform and demo switches,
 * display gamma, latent-action cancelling, montage stopping by slot, a
 * weighted pick). Stateless; game thread only.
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

	/** Appends GetGameSaveRootFolder() to Out, without a temporary string. */
	static void AppendGameSaveRootFolder(FString& Out);

	/**
	 * The root folder + "World" + slot, then "_Demo", "_backup" ["_" + backup index when above 0],
	 * "_Suspend_" + suspend index and "_cheat" (while hv.UsingCheatSave is true) as asked, and ".sav".
	 */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FString GetSaveSlotName(int32 SlotIndex, bool bForceDemoName, bool bBackup, bool bSuspend,
								   int32 SuspendIndex, int32 BackupIndex);

	/** Marks every pending CancellableDelay of Target cancelled: each ends at its next update without firing. */
	UFUNCTION(BlueprintCallable)
	static void CancelAllCancellableLatentActions(UObject* Target);

	/** Removes every pending latent action of Target; nothing without a world. */
	UFUNCTION(BlueprintCallable)
	static void CancelAllLatentActions(UObject* Target);

	/** Keeps all mip levels of each texture that is set resident for Duration seconds. */
	UFUNCTION(BlueprintCallable)
	static void ForceMultipleTexturesStreamedForDuration(const TArray<UTexture2D*>& Textures, float Duration);

	/** Keeps all of Texture's mip levels resident for Duration seconds; nothing for none. */
	UFUNCTION(BlueprintCallable)
	static void ForceTextureStreamedForDuration(UTexture2D* Texture, float Duration);

	/** Every loaded class derived from Parent at any depth (Parent itself excluded); empty for none. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static TArray<UClass*> GetChildClasses(UClass* Parent);

	/** The component's custom navigation-link identifier; 0 for none. */
	UFUNCTION(BlueprintCallable)
	static int32 GetCustomLinkID(UNavLinkCustomComponent* Comp);

	/** Weapon's stats when they are dagger stats; none otherwise. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static UHV_DaggerStats* GetDaggerStats(UHV_Item* Weapon);

	/** The engine's display gamma. */
	UFUNCTION(BlueprintCallable)
	static float GetEngineGamma();

	/** Every action mapping of that name in the input settings, in their order. */
	UFUNCTION(BlueprintCallable)
	static TArray<FInputActionKeyMapping> GetInputActionMapping(FName ActionName);

	/**
	 * The name of the persistent map of Actor's world (never of the streamed level
	 * holding it), without the world's streaming-levels prefix; None without actor or world.
	 */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FName GetLevelNameFromActor(AActor* Actor);

	/** Always PCSteam, through the output of the same name. */
	UFUNCTION(BlueprintCallable, meta = (ExpandEnumAsExecs = "OutputPins"))
	static EPlatform GetPlatform(EPlatform& OutputPins);

	/**
	 * Appends Count area-weighted random points of Mesh's surface (world space) and
	 * their normals (rotated and scaled, not renormalised), the same points for the
	 * same mesh and count. True when PositionResults holds any point; false for a mesh
	 * without CPU access or uniform sampling.
	 */
	UFUNCTION(BlueprintCallable)
	static bool GetRandomPointsOnStaticMesh(UStaticMeshComponent* Mesh, int32 Count, TArray<FVector>& PositionResults,
											TArray<FVector>& NormalResults);

	/** AnimInstance's root-motion mode as its number; -1 for none. */
	UFUNCTION(BlueprintCallable)
	static int32 GetRootMotionMode(UAnimInstance* AnimInstance);

	/** Children = Parent's attached components (every descendant when asked), then Parent; untouched for none. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static void GetSelfAndChildrenComponents(USceneComponent* Parent, bool IncludeAllDescendants,
											 TArray<USceneComponent*>& Children);

	/** The unit direction from From to To in the XY plane (Z = 0); zero when the two nearly coincide there. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FVector GetUnitDirection2D(FVector To, FVector From);

	/** Weapon's stats when they are weapon stats; none otherwise. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static UHV_WeaponStats* GetWeaponStats(UHV_Item* Weapon);

	/** Always false. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static bool IsDemoBuild_HV();

	/** Whether the key event is an automatic repeat. */
	UFUNCTION(BlueprintCallable)
	static bool IsKeyEventRepeat(const FKeyEvent& Event);

	/** Whether any action mapping of that name uses Key (keys compared by name). */
	UFUNCTION(BlueprintCallable)
	static bool IsKeyUsedByAction(FName ActionName, FKey Key);

	/**
	 * The item Item refers to: the one in memory when there is one, else loaded on
	 * the spot, which blocks the game thread and is reported on screen as a severe
	 * error. None for an empty reference or an asset that is missing or no item.
	 */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static UHV_Item* ItemReference(TSoftObjectPtr<UHV_Item> Item);

	UFUNCTION(BlueprintCallable)
	static void MarkSplineEdited(USplineComponent* Comp, bool Edited);

	/** Destroys and recreates Comp's physics state; nothing for none. */
	UFUNCTION(BlueprintCallable)
	static void ResetPhysicsBodies(UPrimitiveComponent* Comp);

	/** Sets the engine's display gamma, unclamped. */
	UFUNCTION(BlueprintCallable)
	static void SetEngineGamma(float NewGamma);

	UFUNCTION(BlueprintCallable)
	static void SetIsNavigationRelevant(UActorComponent* Component, bool bRelevant);

	/**
	 * Switches Comp on (restarting it with bResetIfTrue) or off, and makes bAutoActivate
	 * follow, so a later re-registration keeps the state; nothing for none or a
	 * component being destroyed.
	 */
	UFUNCTION(BlueprintCallable)
	static void SetNiagaraActive(UNiagaraComponent* Comp, bool bActive, bool bResetIfTrue);

	/** Whether all Niagara effects of WorldContext's world keep ticking while the game is paused. */
	UFUNCTION(BlueprintCallable)
	static void SetNiagaraTickWhenPaused(UObject* WorldContext, bool bTickWhenPaused);

	/** No effect. */
	UFUNCTION(BlueprintCallable)
	static void SetObjectDirty(UObject* Object);

	/** Sets the shape's colour and marks its render state dirty so that it shows. */
	UFUNCTION(BlueprintCallable)
	static void SetShapeColor(FColor Color, UShapeComponent* ComponentToSetColorOn);

	/**
	 * Stops every montage of the instance that plays on SlotNodeName, interrupted, blending out
	 * over InBlendOutTime seconds; with no slot name, every montage.
	 */
	UFUNCTION(BlueprintCallable)
	static void StopSlotAnimation(UAnimInstance* InstanceToStopOn, float InBlendOutTime, FName SlotNodeName);

	/** Stops Target's timeline components, then cancels its cancellable delays; other latent actions stay. */
	UFUNCTION(BlueprintCallable)
	static void StopTimelinesAndDelays(AActor* Target);

	/**
	 * Advances the pre-physics Niagara effects of WorldContext's world by DeltaTime once,
	 * also while the game is paused; nothing without a world or its Niagara manager.
	 */
	UFUNCTION(BlueprintCallable)
	static void TickAllNiagara(UObject* WorldContext, float DeltaTime);

	/** An index drawn by weight with the C runtime's rand() (see UKW_BPHelpers::WeightedRandomSmall). */
	UFUNCTION(BlueprintCallable)
	static int32 WeightedRandomSmall(const TArray<float>& Weights);
};
