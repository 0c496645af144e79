#pragma once

#include "AssetData.h"
#include "AssetIdentifier.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Kismet/KismetSystemLibrary.h"

class AActor;
class IAssetRegistry;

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
 * The studio's script library: trace functions that take the end as a point
 * or as an offset from the start, the interaction pick along a view ray, and
 * asset lookup, dependency walks and text files.
 */
UCLASS()
class KW_UTILS_API UKW_BPHelpers : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UKW_BPHelpers, UBlueprintFunctionLibrary)
public:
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
