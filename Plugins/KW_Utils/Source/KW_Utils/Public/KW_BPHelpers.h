#pragma once

#include "AssetData.h"
#include "AssetIdentifier.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/LocalPlayer.h"
#include "Engine/HitResult.h"
#include "GameFramework/PlayerInput.h"
#include "InputCoreTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Kismet/FloatSpringState.h"
#include "Kismet/KismetSystemLibrary.h"
#include "MovieSceneSequencePlayer.h"
#include "Templates/SubclassOf.h"

class AActor;
class IAssetRegistry;
class APostProcessVolume;
class UActorComponent;
class UAudioComponent;
class ULevelSequencePlayer;
class ULevelStreaming;
class ULightComponent;
class UNavLinkCustomComponent;
class UPathFollowingComponent;
class USceneComponent;
class USoundCue;
class USoundSubmix;
class USoundWave;
class UTexture2D;
class UWidget;

/** The two outputs of KW_FastIsValid. */
UENUM(BlueprintType)
enum class EFastValidReturn : uint8
{
	Valid = 0,
	Invalid = 1
};

/** How the trace functions read their second point. */
UENUM(BlueprintType)
enum class EHV_TraceType : uint8
{
	/** B is the end of the trace. */
	ETT_StartAndEnd = 0,
	/** The trace ends at A + B. */
	ETT_StartAndOffset = 1
};

/** One hit of the interaction pick, with the sweep it came from. */
struct FKW_InteractCandidate
{
	FHitResult Hit;
	/** True for the interact sweep's hits, false for the visibility sweep's. */
	bool bFromInteractSweep = false;
};

/**
 * The studio's script library: engine operations scripts otherwise lack
 * (null-tolerant transforms, light, navigation, streaming and sequencer
 * settings), small studio decisions (weighted random choice, the
 * post-process weight at a point, mirrored rotations), trace functions that
 * take the end as a point or as an offset from the start, the interaction
 * pick along a view ray, and asset lookup, dependency walks and text files.
 * Stateless; game thread only. Every function tolerates null objects and
 * answers with a neutral value.
 */
UCLASS()
class KW_UTILS_API UKW_BPHelpers : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKW_BPHelpers, UBlueprintFunctionLibrary)
public:
	/** World location of Actor's root component; the zero vector without actor or root. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FVector ActorQuickLoc(AActor* Actor);

	/** World rotation of Actor's root component; the zero rotator without actor or root. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FRotator ActorQuickRot(AActor* Actor);

	/** World transform of Actor's root component; identity without actor or root. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FTransform ActorQuickTrans(AActor* Actor);

	/** Comp's world location; the zero vector for null. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FVector ComponentQuickLoc(USceneComponent* Comp);

	/** Comp's world rotation; the zero rotator for null. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FRotator ComponentQuickRot(USceneComponent* Comp);

	/** Comp's world transform; identity for null. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FTransform ComponentQuickTrans(USceneComponent* Comp);

	/** Pos + Offset * OffsetMult. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FVector OffsetVector(FVector Pos, FVector Offset, float OffsetMult);

	/** (pitch of In, 0, 0). */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FRotator OnlyPitch(const FRotator& In);

	/** (0, yaw of In, 0). */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FRotator OnlyYaw(const FRotator& In);

	/** (0, 0, roll of In). */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FRotator OnlyRoll(const FRotator& In);

	/**
	 * Rotation mirrored across the plane through the origin with the normal
	 * (Plane.X, Plane.Y, Plane.Z): N * Q * N with N that normal as a pure
	 * quaternion. Plane.W is ignored; the normal is expected to be unit length.
	 */
	UFUNCTION(BlueprintCallable)
	static FRotator MirrorRotationAcrossPlane(FRotator Rotation, FPlane Plane);

	/** Player 0's projection matrix for the full view; identity without player, local player, viewport or projection.
	 */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static FMatrix GetPlayerProjectionMatrix(UObject* WorldContextObject);

	/**
	 * An index drawn by weight with one value of the C runtime's rand(): the first
	 * index where the draw, less the weights so far, is no longer above 0. -1 for
	 * no weights, and when rounding lets the draw outlast the last weight.
	 */
	UFUNCTION(BlueprintCallable)
	static int32 WeightedRandomSmall(TArray<float> Weights);

	/**
	 * WeightedRandomSmall with the draw given: RandValue is a value of rand(), of
	 * which the low 15 bits count, so that 0 is the smallest draw and 0x7FFF the largest.
	 */
	static int32 WeightedRandomSmallFromRand(const TArray<float>& Weights, int32 RandValue);

	/** Return = Valid when In is set and not pending kill, else Invalid. */
	UFUNCTION(BlueprintCallable, meta = (ExpandEnumAsExecs = "Return"))
	static void KW_FastIsValid(UObject* In, EFastValidReturn& Return);

	/** The engine's display gamma; 0 without an engine. */
	UFUNCTION(BlueprintCallable)
	static float GetEngineGlobalGamma();

	/** Sets the engine's display gamma, unclamped. */
	UFUNCTION(BlueprintCallable)
	static void SetEngineGlobalGamma(const float NewGamma);

	/** The volume scale used while the game window has no focus. */
	UFUNCTION(BlueprintCallable)
	static void KW_SetUnfocusedVolumeMultiplier(float Vol);

	/** Light's MaxDrawDistance; 0 for null. */
	UFUNCTION(BlueprintCallable)
	static float GetLightMaxDrawDistance(ULightComponent* Light);

	/** Writes Light's MaxDrawDistance without a render-state update. */
	UFUNCTION(BlueprintCallable)
	static void SetLightMaxDrawDistance(ULightComponent* Light, float Distance);

	/** Light's MaxDistanceFadeRange; 0 for null. */
	UFUNCTION(BlueprintCallable)
	static float GetLightMaxDrawDistanceFade(ULightComponent* Light);

	/** Writes Light's MaxDistanceFadeRange without a render-state update. */
	UFUNCTION(BlueprintCallable)
	static void SetLightMaxDrawDistanceFade(ULightComponent* Light, float Fade);

	/** Whether Component can ever affect navigation; false for null. */
	UFUNCTION(BlueprintCallable)
	static bool GetIsNavigationRelevant(UActorComponent* Component);

	UFUNCTION(BlueprintCallable)
	static void SetIsNavigationRelevant(UActorComponent* Component, bool bRelevant);

	/** The id of Comp's custom navigation link (unsigned, handed out as int32); 0 for null. */
	UFUNCTION(BlueprintCallable)
	static int32 GetCustomLinkID(UNavLinkCustomComponent* Comp);

	/**
	 * Stores Comp's block-detection distance, interval and sample count and restarts
	 * its block-detection sampling; nothing for null.
	 */
	UFUNCTION(BlueprintCallable)
	static void SetBlockDetectionParams(UPathFollowingComponent* Comp, float DistanceThreshold, float Interval,
										int32 NumSamples);

	/** Writes ComponentVelocity of Component and, when asked, of every attached descendant. */
	UFUNCTION(BlueprintCallable)
	static void SetComponentVelocity(USceneComponent* Component, FVector Velocity, bool bSetOnAllChildren);

	/** Adds RF_Transient to Object. */
	UFUNCTION(BlueprintCallable)
	static void SetObjectTransient(UObject* Object);

	/** Rebuilds Texture's resource, then marks its package dirty. */
	UFUNCTION(BlueprintCallable)
	static void RefreshTextureProps(UTexture2D* Texture);

	/** Sets the aspect-ratio constraint of the world's first local player; nothing without one. */
	UFUNCTION(BlueprintCallable)
	static void SetAspectRatioAxisConstraint(UObject* WorldContextObject,
											 TEnumAsByte<EAspectRatioAxisConstraint> Constraint);

	/**
	 * Hints the streaming manager to stream for a view at ViewOrigin: ScreenWidth
	 * pixels wide with a full field of view of FOV degrees, boosted by BoostFactor
	 * for Duration seconds; ActorToBoost is held weakly.
	 */
	UFUNCTION(BlueprintCallable)
	static void AddViewOriginToStreaming(const FVector& ViewOrigin, float ScreenWidth, float FOV, float BoostFactor,
										 bool bOverrideLocation, float Duration, AActor* ActorToBoost);

	/** Writes the spring's stored value (its first float). */
	UFUNCTION(BlueprintCallable)
	static void SetFFloatSpringValue(UPARAM(ref) FFloatSpringState& Cur, float State);

	/** Writes the spring's velocity (its second float). */
	UFUNCTION(BlueprintCallable)
	static void SetFFloatSpringVelocity(UPARAM(ref) FFloatSpringState& Cur, float Velocity);

	/**
	 * Sets Submix's dry level and hands every audio device the submix's output volume,
	 * its wet level and the new dry level; nothing for null.
	 */
	UFUNCTION(BlueprintCallable)
	static void SetSubmixDry(USoundSubmix* Submix, float Dry);

	/** As SetSubmixDry for the wet level. */
	UFUNCTION(BlueprintCallable)
	static void SetSubmixWet(USoundSubmix* Submix, float Wet);

	/** No effect in the game. */
	UFUNCTION(BlueprintCallable)
	static void MarkObjectDirty(UObject* Object);

	/** No effect in the game. */
	UFUNCTION(BlueprintCallable)
	static void SetComponentTickInEditor(UActorComponent* Target, bool bTickInEditor);

	/** Whether the world's game viewport ignores input, as the user-interface-only input mode leaves it. */
	UFUNCTION(BlueprintCallable)
	static bool IsInUIInputMode(const UObject* WorldContextObject);

	/**
	 * Whether scripts may apply the studio's focus work-arounds: a world with a local
	 * player, kw.DisableFocusHacks not set, and the in-game console not open.
	 */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static bool IsFocusFixEnabled(UObject* WorldContextObject);

	/** Every action mapping named ActionName in the input settings, in their order. */
	UFUNCTION(BlueprintCallable)
	static TArray<FInputActionKeyMapping> GetInputActionMapping(FName ActionName);

	/** Whether a mapping of ActionName uses a key of Key's name; modifiers are not compared. */
	UFUNCTION(BlueprintCallable)
	static bool IsKeyUsedByAction(FName ActionName, FKey Key);

	/**
	 * Copies From's focus navigation, every direction whole (rule, widget name, widget
	 * and custom delegate), onto To, giving To navigation rules first when it has none,
	 * and builds them into To's Slate widget. Nothing when either is null or From has
	 * no navigation.
	 */
	UFUNCTION(BlueprintCallable)
	static void CopyWidgetNavigation(UWidget* From, UWidget* To);

	/**
	 * Sets (does not toggle) analogue navigation of Slate's navigation configuration and
	 * installs that configuration again so that Slate takes the change; nothing without Slate.
	 */
	UFUNCTION(BlueprintCallable)
	static void ToggleThumbstickUINavigation(bool ThumbstickNavigationEnabled);

	/**
	 * Moves SequencePlayer to the marked frame labelled MarkedFrameLabel: the level
	 * sequence's own marked frame when it has one, else the first one found in a
	 * sequence of its master sub-track's sections (one level deep), offset by that
	 * section's start. Nothing when there is no such frame or no level sequence.
	 */
	UFUNCTION(BlueprintCallable)
	static void JumpToMarkedFrameRecursively(ULevelSequencePlayer* SequencePlayer, FString MarkedFrameLabel,
											 EUpdatePositionMethod Method);

	/**
	 * Seconds Component's sound has played, read on the audio thread (the call waits for
	 * it); 0 without an audio device or an active sound.
	 */
	UFUNCTION(BlueprintCallable)
	static float GetAudioPlaybackTime(UAudioComponent* Component);

	/**
	 * The waves of the wave players among the direct inputs of the first delay
	 * concatenator in Cue's graph (depth first), in input order; a player without a
	 * wave gives a null entry, other inputs none. Empty without cue or concatenator.
	 */
	UFUNCTION(BlueprintCallable)
	static TArray<USoundWave*> GetWavesFromKWConcatenator(USoundCue* Cue);

	/** Cancels every cancellable pending latent action of Target (UKW_TimerHelpers' rule). */
	UFUNCTION(BlueprintCallable)
	static void CancelAllCancellableLatentActions(UObject* Target);

	/** Removes every pending latent action of Target. */
	UFUNCTION(BlueprintCallable)
	static void CancelAllLatentActions(UObject* Target);

	/** Stops Target's timeline components, then cancels its cancellable latent actions. */
	UFUNCTION(BlueprintCallable)
	static void StopTimelinesAndDelays(AActor* Target);

	/**
	 * Appends the actors of LevelStreaming's loaded level that are Class or a
	 * subclass, in the level's order. A null LevelStreaming empties OutActors;
	 * no loaded level or no actor class leaves it as it was.
	 */
	UFUNCTION(BlueprintCallable)
	static void FindActorsOfClassInLevelInstance(ULevelStreaming* LevelStreaming, TSubclassOf<AActor> Class,
												 TArray<AActor*>& OutActors);

	/**
	 * The weight Volume would have at WeightCheckPos, without its own BlendWeight:
	 * 1 inside, falling linearly to 0 at BlendRadius outside (1 up to a radius
	 * below 1), 0 beyond it and 0 for null.
	 */
	UFUNCTION(BlueprintCallable)
	static float GetPostProcessVolumeLocalWeight(APostProcessVolume* Volume, FVector WeightCheckPos);

	/** In the game (no editor): !bReturnFalseInNonEditor. */
	UFUNCTION(BlueprintCallable)
	static bool IsPIERunning(UObject* WorldContextObject, bool bReturnFalseInNonEditor);

	/** Prints nothing in the game. */
	UFUNCTION(BlueprintCallable, meta = (AdvancedDisplay = "2"))
	static void KW_PrintString(const UObject* WorldContextObject, FString InString, bool bPrintToScreen,
							   bool bPrintEvenInTest, bool bPrintToLog, FLinearColor TextColor, float Duration);

	/** Prints nothing in the game. */
	UFUNCTION(BlueprintCallable, meta = (AdvancedDisplay = "2"))
	static void KW_PrintText(const UObject* WorldContextObject, const FText& InText, bool bPrintToScreen,
							 bool bPrintEvenInTest, bool bPrintToLog, FLinearColor TextColor, float Duration);

	UFUNCTION(BlueprintCallable)
	static bool HV_LineTraceSingle(const UObject* WorldContextObject, const EHV_TraceType TraceType, const FVector A,
								   const FVector B, ETraceTypeQuery TraceChannel, bool bTraceComplex,
								   const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
								   FHitResult& OutHit, bool bIgnoreSelf, FLinearColor TraceColor = FLinearColor::Red,
								   FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);
	UFUNCTION(BlueprintCallable)
	static bool HV_LineTraceMulti(const UObject* WorldContextObject, const EHV_TraceType TraceType, const FVector A,
								  const FVector B, ETraceTypeQuery TraceChannel, bool bTraceComplex,
								  const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
								  TArray<FHitResult>& OutHits, bool bIgnoreSelf,
								  FLinearColor TraceColor = FLinearColor::Red,
								  FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);
	UFUNCTION(BlueprintCallable)
	static bool HV_LineTraceSingleForObjects(const UObject* WorldContextObject, const EHV_TraceType TraceType,
											 const FVector A, const FVector B,
											 const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
											 bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
											 EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit, bool bIgnoreSelf,
											 FLinearColor TraceColor = FLinearColor::Red,
											 FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);
	UFUNCTION(BlueprintCallable)
	static bool HV_LineTraceMultiForObjects(const UObject* WorldContextObject, const EHV_TraceType TraceType,
											const FVector A, const FVector B,
											const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
											bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
											EDrawDebugTrace::Type DrawDebugType, TArray<FHitResult>& OutHits,
											bool bIgnoreSelf, FLinearColor TraceColor = FLinearColor::Red,
											FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);
	UFUNCTION(BlueprintCallable)
	static bool HV_SphereTraceSingle(const UObject* WorldContextObject, const EHV_TraceType TraceType, const FVector A,
									 const FVector B, const float Radius, ETraceTypeQuery TraceChannel,
									 bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
									 EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit, bool bIgnoreSelf,
									 FLinearColor TraceColor = FLinearColor::Red,
									 FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);
	UFUNCTION(BlueprintCallable)
	static bool HV_SphereTraceMulti(const UObject* WorldContextObject, const EHV_TraceType TraceType, const FVector A,
									const FVector B, const float Radius, ETraceTypeQuery TraceChannel,
									bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
									EDrawDebugTrace::Type DrawDebugType, TArray<FHitResult>& OutHits, bool bIgnoreSelf,
									FLinearColor TraceColor = FLinearColor::Red,
									FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);
	UFUNCTION(BlueprintCallable)
	static bool HV_SphereTraceSingleForObjects(const UObject* WorldContextObject, const EHV_TraceType TraceType,
											   const FVector A, const FVector B, const float Radius,
											   const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
											   bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
											   EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit,
											   bool bIgnoreSelf, FLinearColor TraceColor = FLinearColor::Red,
											   FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);
	UFUNCTION(BlueprintCallable)
	static bool HV_SphereTraceMultiForObjects(const UObject* WorldContextObject, const EHV_TraceType TraceType,
											  const FVector A, const FVector B, const float Radius,
											  const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
											  bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
											  EDrawDebugTrace::Type DrawDebugType, TArray<FHitResult>& OutHits,
											  bool bIgnoreSelf, FLinearColor TraceColor = FLinearColor::Red,
											  FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);

	/**
	 * Sweeps a sphere on InteractChannel and on VisibilityChannel and picks the
	 * interact hit (PickInteractHit). False, with SelectedTarget untouched, when
	 * the interact sweep found nothing blocking or the pick chose nothing.
	 */
	UFUNCTION(BlueprintCallable)
	static bool InteractTrace(const UObject* WorldContextObject, const FVector Start, const FVector End,
							  float InteractThroughDistance, float Radius, ETraceTypeQuery InteractChannel,
							  ETraceTypeQuery VisibilityChannel, bool bTraceComplex,
							  const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
							  FHitResult& SelectedTarget, bool bIgnoreSelf, FLinearColor TraceColor = FLinearColor::Red,
							  FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);

	/**
	 * Orders the interact hits and the visibility hits together (CompareInteractHits)
	 * and looks at the first interact hit only: chosen when no blocking visibility hit
	 * comes before it, or when it lies at most InteractThroughDistance behind the first
	 * such hit (a NaN difference also chooses it). OutTarget is written only when chosen.
	 */
	static bool PickInteractHit(const TArray<FHitResult>& InteractHits, const TArray<FHitResult>& VisibilityHits,
								float InteractThroughDistance, FHitResult& OutTarget);

	/**
	 * Whether A goes before B: hits of actors tagged "LowPri" before all others,
	 * then the nearer first (a NaN distance on either side answers true). Not a
	 * strict weak order with NaN distances; the array sort stays in bounds with it.
	 */
	static bool CompareInteractHits(const FKW_InteractCandidate& A, const FKW_InteractCandidate& B);

	// Asset lookup, dependency walk and text files (Private/Assets/KW_BPHelpers_Assets.cpp).

	/**
	 * The asset registry's record of the asset AnyAssetPath names, written in
	 * any usual form: an object path (/Game/A/B.B), a package name (/Game/A/B),
	 * export text (Texture2D'/Game/A/B.B'), a class name and one space in
	 * front (StaticMesh /Game/A/B.B), backslashes, a sub-object after a colon
	 * (dropped). Assets in memory count. The empty record on failure, with the
	 * reason in OutFailureReason (a path that trims to nothing writes none);
	 * maps and levels are refused.
	 */
	UFUNCTION(BlueprintCallable)
	static FAssetData KW_FindAssetData(FString AnyAssetPath, FString& OutFailureReason);

	/**
	 * Every package Root (a long package name, /Game/Maps/Level) depends on,
	 * directly or through others, each once, in the order first reached by a
	 * depth-first walk: Root's own dependencies of every kind, then below them
	 * hard game dependencies before soft game ones (editor-only and manage
	 * dependencies are not followed). Root itself appears only when a cycle
	 * leads back to it. Empty for a package the registry does not know.
	 */
	UFUNCTION(BlueprintCallable)
	static TArray<FName> GetDependenciesRecursively(FName Root);

	/**
	 * GetDependenciesRecursively narrowed to packages whose asset (/Game/A/B.B
	 * for /Game/A/B) is of a class in ClassFilter or a subclass; assets not in
	 * memory are loaded, synchronously, to find out. A name whose asset cannot
	 * be found or loaded stays; with an empty filter every name whose asset
	 * was found and loaded goes. For tools and loading screens, not per frame.
	 */
	UFUNCTION(BlueprintCallable)
	static TArray<FName> GetDependenciesRecursivelyFiltered(FName Root, TArray<UClass*> ClassFilter);

	/**
	 * Reads the whole text file at Path (as given, no content folder in
	 * front) into Contents: UTF-16 with either byte-order mark (even byte
	 * counts only), UTF-8 with or without one. False, Contents untouched,
	 * when the file cannot be read; an empty file gives true and "".
	 */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	static bool LoadTextFile(FString Path, FString& Contents);

	/** Opens the system's file browser on the folder Path (made absolute first). */
	UFUNCTION(BlueprintCallable)
	static void OpenFileExplorer(FString Path);

	/** AnyAssetPath as an object path (/Game/A/B.B); empty on failure, with the reason where one is known. */
	static FString KW_AnyPathToObjectPath(const FString& AnyAssetPath, FString& OutFailureReason);
	/** Path without a class name and one space in front; empty on failure. */
	static FString KW_StripClassPrefix(const FString& Path, FString& OutFailureReason);
	/** False, with the reason, when Text holds a character of RefusedCharacters or is longer than a path may be. */
	static bool KW_CheckPathText(const FString& Text, const TCHAR* RefusedCharacters, FString& OutFailureReason);
	/** Adds to Found, depth first, every package Identifier reaches through game dependencies. */
	static void KW_AddDependenciesRecursive(TSet<FName>& Found, const FAssetIdentifier& Identifier,
											const IAssetRegistry& Registry);

	/** The characters a folder part of an asset path may not hold, in the order they are tested. */
	static constexpr const TCHAR* InvalidFolderCharacters = TEXT("\\:*?\"<>|' ,.&!~\n\r\t@#");
	/** The characters an asset name may not hold, in the order they are tested. */
	static constexpr const TCHAR* InvalidObjectNameCharacters = TEXT("\"' ,/.:|&!~\n\r\t@#(){}[]=;^%$`");
};
