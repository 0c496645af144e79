/*
 * Exposes a library of helpers to Blueprint and implements its traces and its interaction pick.
 * The HV_ traces turn their two vectors into a start and an end through TraceEnd, then hand the
 * rest to UKismetSystemLibrary. InteractTrace makes two sphere sweeps along the same path, one on
 * the interact channel and one on the visibility channel; PickInteractHit merges both hit lists,
 * sorts them with CompareInteractHits and decides on the first interact hit. These functions keep
 * no state between calls, so results travel through return values and output parameters.
 */
#include "KW_BPHelpers.h"

#include "Components/AudioComponent.h"
#include "Components/LightComponent.h"
#include "Components/Widget.h"
#include "Engine/LevelStreaming.h"
#include "Engine/PostProcessVolume.h"
#include "Engine/Texture2D.h"
#include "GameFramework/Actor.h"
#include "LevelSequencePlayer.h"
#include "NavLinkCustomComponent.h"
#include "Navigation/PathFollowingComponent.h"
#include "Sound/SoundCue.h"
#include "Sound/SoundSubmix.h"
#include "Sound/SoundWave.h"

namespace
{
// FName comparison ignores case, so a tag typed as lowpri matches too.
const FName LowPriTag(TEXT("LowPri"));

// Gives the end point for the HV_ traces. With A (100, 0, 0) and B (0, 0, 50), ETT_StartAndOffset
// yields (100, 0, 50), while ETT_StartAndEnd yields B itself, (0, 0, 50). Values other than
// ETT_StartAndOffset also take B as a world position.
FVector TraceEnd(EHV_TraceType TraceType, const FVector& A, const FVector& B)
{
	return TraceType == EHV_TraceType::ETT_StartAndOffset ? A + B : B;
}

// A hit with no actor, or whose actor has since been destroyed, counts as untagged.
// CompareInteractHits relies on this to sort such hits by distance with the other untagged ones.
bool HasLowPriTag(const FHitResult& Hit)
{
	const AActor* const Actor = Hit.GetActor();
	return Actor != nullptr && Actor->ActorHasTag(LowPriTag);
}
} // namespace

// Decides how the HV_ traces read B: as a world position or as an offset from A.
IMPLEMENT_UENUM(EHV_TraceType, "/Script/KW_Utils")
{
	Builder.Entry(TEXT("ETT_StartAndEnd"), EHV_TraceType::ETT_StartAndEnd);
	Builder.Entry(TEXT("ETT_StartAndOffset"), EHV_TraceType::ETT_StartAndOffset);
}

// The parameter names the trace functions share after their channel or object types.
#define WH_HV_TRACE_PARAMS(Out)                                                                                        \
	TEXT("bTraceComplex"), TEXT("ActorsToIgnore"), TEXT("DrawDebugType"), TEXT(Out), TEXT("bIgnoreSelf"),              \
		TEXT("TraceColor"), TEXT("TraceHitColor"), TEXT("DrawTime")

// Registers the Blueprint side of the library. For the traces defined below, the name lists follow
// the order of the C++ parameters, so a changed signature needs its list changed with it. Graphs
// find functions and pins by name, which makes a rename a breaking change for existing assets.
// PickInteractHit and CompareInteractHits are not registered and are reached from C++ only.
IMPLEMENT_UCLASS(UKW_BPHelpers, "/Script/KW_Utils")
{
	constexpr EFunctionFlags Callable = FUNC_BlueprintCallable | FUNC_Final;
	// A pure node has no execution pins and is evaluated again for the nodes that read it.
	// Functions with side effects, or with a result that has to stay the same for several readers,
	// belong under Callable, which runs once when the flow reaches it.
	constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Final;
	Builder.Function(TEXT("ActorQuickLoc"), &UKW_BPHelpers::ActorQuickLoc, Pure, {TEXT("Actor")});
	Builder.Function(TEXT("ActorQuickRot"), &UKW_BPHelpers::ActorQuickRot, Pure, {TEXT("Actor")});
	Builder.Function(TEXT("ActorQuickTrans"), &UKW_BPHelpers::ActorQuickTrans, Pure, {TEXT("Actor")});
	Builder.Function(TEXT("ComponentQuickLoc"), &UKW_BPHelpers::ComponentQuickLoc, Pure, {TEXT("Comp")});
	Builder.Function(TEXT("ComponentQuickRot"), &UKW_BPHelpers::ComponentQuickRot, Pure, {TEXT("Comp")});
	Builder.Function(TEXT("ComponentQuickTrans"), &UKW_BPHelpers::ComponentQuickTrans, Pure, {TEXT("Comp")});
	Builder.Function(TEXT("OffsetVector"), &UKW_BPHelpers::OffsetVector, Pure,
					 {TEXT("Pos"), TEXT("Offset"), TEXT("OffsetMult")});
	Builder.Function(TEXT("OnlyPitch"), &UKW_BPHelpers::OnlyPitch, Pure, {TEXT("In")});
	Builder.Function(TEXT("OnlyYaw"), &UKW_BPHelpers::OnlyYaw, Pure, {TEXT("In")});
	Builder.Function(TEXT("OnlyRoll"), &UKW_BPHelpers::OnlyRoll, Pure, {TEXT("In")});
	Builder.Function(TEXT("MirrorRotationAcrossPlane"), &UKW_BPHelpers::MirrorRotationAcrossPlane, Callable,
					 {TEXT("Rotation"), TEXT("Plane")});
	Builder.Function(TEXT("GetPlayerProjectionMatrix"), &UKW_BPHelpers::GetPlayerProjectionMatrix, Pure,
					 {TEXT("WorldContextObject")});
	Builder.Function(TEXT("WeightedRandomSmall"), &UKW_BPHelpers::WeightedRandomSmall, Callable, {TEXT("Weights")});
	Builder.Function(TEXT("KW_FastIsValid"), &UKW_BPHelpers::KW_FastIsValid, Callable, {TEXT("In"), TEXT("Return")});
	Builder.Function(TEXT("GetEngineGlobalGamma"), &UKW_BPHelpers::GetEngineGlobalGamma, Callable);
	Builder.Function(TEXT("SetEngineGlobalGamma"), &UKW_BPHelpers::SetEngineGlobalGamma, Callable, {TEXT("NewGamma")});
	Builder.Function(TEXT("KW_SetUnfocusedVolumeMultiplier"), &UKW_BPHelpers::KW_SetUnfocusedVolumeMultiplier, Callable,
					 {TEXT("Vol")});
	Builder.Function(TEXT("GetLightMaxDrawDistance"), &UKW_BPHelpers::GetLightMaxDrawDistance, Callable,
					 {TEXT("Light")});
	Builder.Function(TEXT("SetLightMaxDrawDistance"), &UKW_BPHelpers::SetLightMaxDrawDistance, Callable,
					 {TEXT("Light"), TEXT("Distance")});
	Builder.Function(TEXT("GetLightMaxDrawDistanceFade"), &UKW_BPHelpers::GetLightMaxDrawDistanceFade, Callable,
					 {TEXT("Light")});
	Builder.Function(TEXT("SetLightMaxDrawDistanceFade"), &UKW_BPHelpers::SetLightMaxDrawDistanceFade, Callable,
					 {TEXT("Light"), TEXT("Fade")});
	Builder.Function(TEXT("GetIsNavigationRelevant"), &UKW_BPHelpers::GetIsNavigationRelevant, Callable,
					 {TEXT("Component")});
	Builder.Function(TEXT("SetIsNavigationRelevant"), &UKW_BPHelpers::SetIsNavigationRelevant, Callable,
					 {TEXT("Component"), TEXT("bRelevant")});
	Builder.Function(TEXT("GetCustomLinkID"), &UKW_BPHelpers::GetCustomLinkID, Callable, {TEXT("Comp")});
	Builder.Function(TEXT("SetBlockDetectionParams"), &UKW_BPHelpers::SetBlockDetectionParams, Callable,
					 {TEXT("Comp"), TEXT("DistanceThreshold"), TEXT("Interval"), TEXT("NumSamples")});
	Builder.Function(TEXT("SetComponentVelocity"), &UKW_BPHelpers::SetComponentVelocity, Callable,
					 {TEXT("Component"), TEXT("Velocity"), TEXT("bSetOnAllChildren")});
	Builder.Function(TEXT("SetObjectTransient"), &UKW_BPHelpers::SetObjectTransient, Callable, {TEXT("Object")});
	Builder.Function(TEXT("RefreshTextureProps"), &UKW_BPHelpers::RefreshTextureProps, Callable, {TEXT("Texture")});
	Builder.Function(TEXT("SetAspectRatioAxisConstraint"), &UKW_BPHelpers::SetAspectRatioAxisConstraint, Callable,
					 {TEXT("WorldContextObject"), TEXT("Constraint")});
	Builder.Function(TEXT("AddViewOriginToStreaming"), &UKW_BPHelpers::AddViewOriginToStreaming, Callable,
					 {TEXT("ViewOrigin"), TEXT("ScreenWidth"), TEXT("FOV"), TEXT("BoostFactor"),
					  TEXT("bOverrideLocation"), TEXT("Duration"), TEXT("ActorToBoost")});
	Builder.Function(TEXT("SetFFloatSpringValue"), &UKW_BPHelpers::SetFFloatSpringValue, Callable,
					 {TEXT("Cur"), TEXT("State")});
	Builder.Function(TEXT("SetFFloatSpringVelocity"), &UKW_BPHelpers::SetFFloatSpringVelocity, Callable,
					 {TEXT("Cur"), TEXT("Velocity")});
	Builder.Function(TEXT("SetSubmixDry"), &UKW_BPHelpers::SetSubmixDry, Callable, {TEXT("Submix"), TEXT("Dry")});
	Builder.Function(TEXT("SetSubmixWet"), &UKW_BPHelpers::SetSubmixWet, Callable, {TEXT("Submix"), TEXT("Wet")});
	Builder.Function(TEXT("MarkObjectDirty"), &UKW_BPHelpers::MarkObjectDirty, Callable, {TEXT("Object")});
	Builder.Function(TEXT("SetComponentTickInEditor"), &UKW_BPHelpers::SetComponentTickInEditor, Callable,
					 {TEXT("Target"), TEXT("bTickInEditor")});
	Builder.Function(TEXT("IsInUIInputMode"), &UKW_BPHelpers::IsInUIInputMode, Callable, {TEXT("WorldContextObject")});
	Builder.Function(TEXT("IsFocusFixEnabled"), &UKW_BPHelpers::IsFocusFixEnabled, Pure, {TEXT("WorldContextObject")});
	Builder.Function(TEXT("GetInputActionMapping"), &UKW_BPHelpers::GetInputActionMapping, Callable,
					 {TEXT("ActionName")});
	Builder.Function(TEXT("IsKeyUsedByAction"), &UKW_BPHelpers::IsKeyUsedByAction, Callable,
					 {TEXT("ActionName"), TEXT("Key")});
	Builder.Function(TEXT("CopyWidgetNavigation"), &UKW_BPHelpers::CopyWidgetNavigation, Callable,
					 {TEXT("From"), TEXT("To")});
	Builder.Function(TEXT("ToggleThumbstickUINavigation"), &UKW_BPHelpers::ToggleThumbstickUINavigation, Callable,
					 {TEXT("ThumbstickNavigationEnabled")});
	Builder.Function(TEXT("JumpToMarkedFrameRecursively"), &UKW_BPHelpers::JumpToMarkedFrameRecursively, Callable,
					 {TEXT("SequencePlayer"), TEXT("MarkedFrameLabel"), TEXT("Method")});
	Builder.Function(TEXT("GetAudioPlaybackTime"), &UKW_BPHelpers::GetAudioPlaybackTime, Callable, {TEXT("Component")});
	Builder.Function(TEXT("GetWavesFromKWConcatenator"), &UKW_BPHelpers::GetWavesFromKWConcatenator, Callable,
					 {TEXT("Cue")});
	Builder.Function(TEXT("CancelAllCancellableLatentActions"), &UKW_BPHelpers::CancelAllCancellableLatentActions,
					 Callable, {TEXT("Target")});
	Builder.Function(TEXT("CancelAllLatentActions"), &UKW_BPHelpers::CancelAllLatentActions, Callable,
					 {TEXT("Target")});
	Builder.Function(TEXT("StopTimelinesAndDelays"), &UKW_BPHelpers::StopTimelinesAndDelays, Callable,
					 {TEXT("Target")});
	Builder.Function(TEXT("FindActorsOfClassInLevelInstance"), &UKW_BPHelpers::FindActorsOfClassInLevelInstance,
					 Callable, {TEXT("LevelStreaming"), TEXT("Class"), TEXT("OutActors")});
	Builder.Function(TEXT("GetPostProcessVolumeLocalWeight"), &UKW_BPHelpers::GetPostProcessVolumeLocalWeight, Callable,
					 {TEXT("Volume"), TEXT("WeightCheckPos")});
	Builder.Function(TEXT("IsPIERunning"), &UKW_BPHelpers::IsPIERunning, Callable,
					 {TEXT("WorldContextObject"), TEXT("bReturnFalseInNonEditor")});
	Builder.Function(TEXT("KW_PrintString"), &UKW_BPHelpers::KW_PrintString, Callable,
					 {TEXT("WorldContextObject"), TEXT("InString"), TEXT("bPrintToScreen"), TEXT("bPrintEvenInTest"),
					  TEXT("bPrintToLog"), TEXT("TextColor"), TEXT("Duration")});
	Builder.Function(TEXT("KW_PrintText"), &UKW_BPHelpers::KW_PrintText, Callable,
					 {TEXT("WorldContextObject"), TEXT("InText"), TEXT("bPrintToScreen"), TEXT("bPrintEvenInTest"),
					  TEXT("bPrintToLog"), TEXT("TextColor"), TEXT("Duration")});
	// WH_HV_TRACE_PARAMS supplies the eight names the traces have in common; its argument names
	// the output, OutHit for a single hit or OutHits for an array. The names before it are the
	// ones that vary between traces.
	Builder.Function(TEXT("HV_LineTraceSingle"), &UKW_BPHelpers::HV_LineTraceSingle,
					 FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("TraceType"), TEXT("A"), TEXT("B"), TEXT("TraceChannel"),
					  WH_HV_TRACE_PARAMS("OutHit")});
	Builder.Function(TEXT("HV_LineTraceMulti"), &UKW_BPHelpers::HV_LineTraceMulti, FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("TraceType"), TEXT("A"), TEXT("B"), TEXT("TraceChannel"),
					  WH_HV_TRACE_PARAMS("OutHits")});
	Builder.Function(TEXT("HV_LineTraceSingleForObjects"), &UKW_BPHelpers::HV_LineTraceSingleForObjects,
					 FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("TraceType"), TEXT("A"), TEXT("B"), TEXT("ObjectTypes"),
					  WH_HV_TRACE_PARAMS("OutHit")});
	Builder.Function(TEXT("HV_LineTraceMultiForObjects"), &UKW_BPHelpers::HV_LineTraceMultiForObjects,
					 FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("TraceType"), TEXT("A"), TEXT("B"), TEXT("ObjectTypes"),
					  WH_HV_TRACE_PARAMS("OutHits")});
	Builder.Function(TEXT("HV_SphereTraceSingle"), &UKW_BPHelpers::HV_SphereTraceSingle,
					 FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("TraceType"), TEXT("A"), TEXT("B"), TEXT("Radius"),
					  TEXT("TraceChannel"), WH_HV_TRACE_PARAMS("OutHit")});
	Builder.Function(TEXT("HV_SphereTraceMulti"), &UKW_BPHelpers::HV_SphereTraceMulti,
					 FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("TraceType"), TEXT("A"), TEXT("B"), TEXT("Radius"),
					  TEXT("TraceChannel"), WH_HV_TRACE_PARAMS("OutHits")});
	Builder.Function(TEXT("HV_SphereTraceSingleForObjects"), &UKW_BPHelpers::HV_SphereTraceSingleForObjects,
					 FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("TraceType"), TEXT("A"), TEXT("B"), TEXT("Radius"),
					  TEXT("ObjectTypes"), WH_HV_TRACE_PARAMS("OutHit")});
	Builder.Function(TEXT("HV_SphereTraceMultiForObjects"), &UKW_BPHelpers::HV_SphereTraceMultiForObjects,
					 FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("TraceType"), TEXT("A"), TEXT("B"), TEXT("Radius"),
					  TEXT("ObjectTypes"), WH_HV_TRACE_PARAMS("OutHits")});
	Builder.Function(TEXT("InteractTrace"), &UKW_BPHelpers::InteractTrace, FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContextObject"), TEXT("Start"), TEXT("End"), TEXT("InteractThroughDistance"),
					  TEXT("Radius"), TEXT("InteractChannel"), TEXT("VisibilityChannel"), TEXT("bTraceComplex"),
					  TEXT("ActorsToIgnore"), TEXT("DrawDebugType"), TEXT("SelectedTarget"), TEXT("bIgnoreSelf"),
					  TEXT("TraceColor"), TEXT("TraceHitColor"), TEXT("DrawTime")});

	// Asset lookup, dependency walk and text files (Private/Assets/KW_BPHelpers_Assets.cpp).
	Builder.Function(TEXT("KW_FindAssetData"), &UKW_BPHelpers::KW_FindAssetData, FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("AnyAssetPath"), TEXT("OutFailureReason")});
	Builder.Function(TEXT("GetDependenciesRecursively"), &UKW_BPHelpers::GetDependenciesRecursively,
					 FUNC_BlueprintCallable | FUNC_Final, {TEXT("Root")});
	Builder.Function(TEXT("GetDependenciesRecursivelyFiltered"), &UKW_BPHelpers::GetDependenciesRecursivelyFiltered,
					 FUNC_BlueprintCallable | FUNC_Final, {TEXT("Root"), TEXT("ClassFilter")});
	// Registered as pure, so a graph may run it again for each node that uses an output.
	Builder.Function(TEXT("LoadTextFile"), &UKW_BPHelpers::LoadTextFile,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Final, {TEXT("Path"), TEXT("Contents")});
	Builder.Function(TEXT("OpenFileExplorer"), &UKW_BPHelpers::OpenFileExplorer, FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("Path")});
}

#undef WH_HV_TRACE_PARAMS

// Finds the first blocking hit on a channel along a line. The return value tells whether there was
// one, so check it before using OutHit. With bIgnoreSelf set, the actor given as
// WorldContextObject, or the one owning it, is left out along with ActorsToIgnore.
bool UKW_BPHelpers::HV_LineTraceSingle(const UObject* WorldContextObject, const EHV_TraceType TraceType,
									   const FVector A, const FVector B, ETraceTypeQuery TraceChannel,
									   bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
									   EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit, bool bIgnoreSelf,
									   FLinearColor TraceColor, FLinearColor TraceHitColor, float DrawTime)
{
	// The two colours and DrawTime matter only to debug drawing; with DrawDebugType None they have
	// no effect.
	return UKismetSystemLibrary::LineTraceSingle(WorldContextObject, A, TraceEnd(TraceType, A, B), TraceChannel,
												 bTraceComplex, ActorsToIgnore, DrawDebugType, OutHit, bIgnoreSelf,
												 TraceColor, TraceHitColor, DrawTime);
}

// Collects hits in order from A: the overlaps on the way and then the first blocking hit, where
// the trace stops. The result is true only when there was a blocking hit, so OutHits can hold
// overlaps while the call returns false.
bool UKW_BPHelpers::HV_LineTraceMulti(const UObject* WorldContextObject, const EHV_TraceType TraceType, const FVector A,
									  const FVector B, ETraceTypeQuery TraceChannel, bool bTraceComplex,
									  const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
									  TArray<FHitResult>& OutHits, bool bIgnoreSelf, FLinearColor TraceColor,
									  FLinearColor TraceHitColor, float DrawTime)
{
	return UKismetSystemLibrary::LineTraceMulti(WorldContextObject, A, TraceEnd(TraceType, A, B), TraceChannel,
												bTraceComplex, ActorsToIgnore, DrawDebugType, OutHits, bIgnoreSelf,
												TraceColor, TraceHitColor, DrawTime);
}

// Looks for objects by their type instead of by their response to a channel, so an object that
// ignores the trace channels can still be found. An empty ObjectTypes leaves nothing to look for
// and gives false.
bool UKW_BPHelpers::HV_LineTraceSingleForObjects(const UObject* WorldContextObject, const EHV_TraceType TraceType,
												 const FVector A, const FVector B,
												 const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
												 bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
												 EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit,
												 bool bIgnoreSelf, FLinearColor TraceColor, FLinearColor TraceHitColor,
												 float DrawTime)
{
	return UKismetSystemLibrary::LineTraceSingleForObjects(WorldContextObject, A, TraceEnd(TraceType, A, B),
														   ObjectTypes, bTraceComplex, ActorsToIgnore, DrawDebugType,
														   OutHit, bIgnoreSelf, TraceColor, TraceHitColor, DrawTime);
}

// Unlike the channel version, this does not stop at the first object: matches of the listed types
// are reported along the whole line, and the result is true when there was at least one hit.
bool UKW_BPHelpers::HV_LineTraceMultiForObjects(const UObject* WorldContextObject, const EHV_TraceType TraceType,
												const FVector A, const FVector B,
												const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
												bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
												EDrawDebugTrace::Type DrawDebugType, TArray<FHitResult>& OutHits,
												bool bIgnoreSelf, FLinearColor TraceColor, FLinearColor TraceHitColor,
												float DrawTime)
{
	return UKismetSystemLibrary::LineTraceMultiForObjects(WorldContextObject, A, TraceEnd(TraceType, A, B), ObjectTypes,
														  bTraceComplex, ActorsToIgnore, DrawDebugType, OutHits,
														  bIgnoreSelf, TraceColor, TraceHitColor, DrawTime);
}

// Sweeps a sphere rather than a line, which finds targets the centre line narrowly misses. The
// Distance of a hit is how far the centre travelled before contact, while ImpactPoint is where the
// surfaces touch: with radius 10 and a wall squarely across the path 100 units away, Distance is
// about 90.
bool UKW_BPHelpers::HV_SphereTraceSingle(const UObject* WorldContextObject, const EHV_TraceType TraceType,
										 const FVector A, const FVector B, const float Radius,
										 ETraceTypeQuery TraceChannel, bool bTraceComplex,
										 const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
										 FHitResult& OutHit, bool bIgnoreSelf, FLinearColor TraceColor,
										 FLinearColor TraceHitColor, float DrawTime)
{
	return UKismetSystemLibrary::SphereTraceSingle(WorldContextObject, A, TraceEnd(TraceType, A, B), Radius,
												   TraceChannel, bTraceComplex, ActorsToIgnore, DrawDebugType, OutHit,
												   bIgnoreSelf, TraceColor, TraceHitColor, DrawTime);
}

// Has the same result rule as HV_LineTraceMulti: overlaps alone fill OutHits but give false. The
// first sweep in InteractTrace depends on this rule too.
bool UKW_BPHelpers::HV_SphereTraceMulti(const UObject* WorldContextObject, const EHV_TraceType TraceType,
										const FVector A, const FVector B, const float Radius,
										ETraceTypeQuery TraceChannel, bool bTraceComplex,
										const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
										TArray<FHitResult>& OutHits, bool bIgnoreSelf, FLinearColor TraceColor,
										FLinearColor TraceHitColor, float DrawTime)
{
	return UKismetSystemLibrary::SphereTraceMulti(WorldContextObject, A, TraceEnd(TraceType, A, B), Radius,
												  TraceChannel, bTraceComplex, ActorsToIgnore, DrawDebugType, OutHits,
												  bIgnoreSelf, TraceColor, TraceHitColor, DrawTime);
}

// Combines the sweep of HV_SphereTraceSingle with the type filter of HV_LineTraceSingleForObjects,
// so channel responses play no part in the choice.
bool UKW_BPHelpers::HV_SphereTraceSingleForObjects(const UObject* WorldContextObject, const EHV_TraceType TraceType,
												   const FVector A, const FVector B, const float Radius,
												   const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
												   bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
												   EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit,
												   bool bIgnoreSelf, FLinearColor TraceColor,
												   FLinearColor TraceHitColor, float DrawTime)
{
	return UKismetSystemLibrary::SphereTraceSingleForObjects(WorldContextObject, A, TraceEnd(TraceType, A, B), Radius,
															 ObjectTypes, bTraceComplex, ActorsToIgnore, DrawDebugType,
															 OutHit, bIgnoreSelf, TraceColor, TraceHitColor, DrawTime);
}

// Reports the objects of the listed types that the sphere touches on its way, without ending at
// the first one.
bool UKW_BPHelpers::HV_SphereTraceMultiForObjects(const UObject* WorldContextObject, const EHV_TraceType TraceType,
												  const FVector A, const FVector B, const float Radius,
												  const TArray<TEnumAsByte<EObjectTypeQuery>>& ObjectTypes,
												  bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore,
												  EDrawDebugTrace::Type DrawDebugType, TArray<FHitResult>& OutHits,
												  bool bIgnoreSelf, FLinearColor TraceColor, FLinearColor TraceHitColor,
												  float DrawTime)
{
	return UKismetSystemLibrary::SphereTraceMultiForObjects(WorldContextObject, A, TraceEnd(TraceType, A, B), Radius,
															ObjectTypes, bTraceComplex, ActorsToIgnore, DrawDebugType,
															OutHits, bIgnoreSelf, TraceColor, TraceHitColor, DrawTime);
}

// Selects an interact hit that is not too far behind the first visibility blocker.
// InteractThroughDistance is that allowance in world units: 50 lets a target be reached up to 50
// units behind the blocker. Start and End are both world positions here. On false, SelectedTarget
// may not hold a chosen hit, so test the result first.
bool UKW_BPHelpers::InteractTrace(const UObject* WorldContextObject, const FVector Start, const FVector End,
								  float InteractThroughDistance, float Radius, ETraceTypeQuery InteractChannel,
								  ETraceTypeQuery VisibilityChannel, bool bTraceComplex,
								  const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType,
								  FHitResult& SelectedTarget, bool bIgnoreSelf, FLinearColor TraceColor,
								  FLinearColor TraceHitColor, float DrawTime)
{
	TArray<FHitResult> InteractHits;
	// True only for a blocking hit on InteractChannel. Overlaps alone end in false below, yet once
	// something blocks, the overlaps in front of it are in InteractHits too and can be selected.
	const bool bInteractBlocked = UKismetSystemLibrary::SphereTraceMulti(
		WorldContextObject, Start, End, Radius, InteractChannel, bTraceComplex, ActorsToIgnore, DrawDebugType,
		InteractHits, bIgnoreSelf, TraceColor, TraceHitColor, DrawTime);
	// The visibility sweep is always made, drawn yellow with blue hits.
	TArray<FHitResult> VisibilityHits;
	// Start, End and Radius have to match the first sweep, because PickInteractHit compares
	// distances from both. The return value is not needed, as blocking is read from the individual
	// hits later.
	UKismetSystemLibrary::SphereTraceMulti(
		WorldContextObject, Start, End, Radius, VisibilityChannel, bTraceComplex, ActorsToIgnore, DrawDebugType,
		VisibilityHits, bIgnoreSelf, FLinearColor(1.f, 1.f, 0.f, 1.f), FLinearColor(0.f, 0.f, 1.f, 1.f), DrawTime);
	if (!bInteractBlocked)
	{
		return false;
	}
	return PickInteractHit(InteractHits, VisibilityHits, InteractThroughDistance, SelectedTarget);
}

// Chooses from two hit lists without tracing, so their distances must be measured from the same
// start. With an allowance of 50 and a blocker at 100, all untagged, an interact hit at 90 sorts
// first and is taken, one at 120 is 20 behind and is taken, and one at 180 is 80 behind and
// refused. OutTarget is written only when the result is true.
bool UKW_BPHelpers::PickInteractHit(const TArray<FHitResult>& InteractHits, const TArray<FHitResult>& VisibilityHits,
									float InteractThroughDistance, FHitResult& OutTarget)
{
	TArray<FKW_InteractCandidate> Candidates;
	Candidates.Reserve(InteractHits.Num() + VisibilityHits.Num());
	for (const FHitResult& Hit : InteractHits)
	{
		// The flag records which sweep a hit came from; the walk after the sort needs it to tell
		// targets from blockers.
		Candidates.Add({Hit, true});
	}
	for (const FHitResult& Hit : VisibilityHits)
	{
		Candidates.Add({Hit, false});
	}
	// The walk below depends on this order: a blocker counts only if it sorts ahead of the
	// interact hit. TArray::Sort is not stable, so two interact hits with equal distance and tag
	// state may come in either order. A blocker tied with an interact hit gives the same answer
	// both ways when the allowance is zero or more, since their difference is 0.
	Candidates.Sort(&UKW_BPHelpers::CompareInteractHits);

	// Tracks the first blocker in sorted order; later blockers do not move it. With blockers at
	// 100 and 150 and an allowance of 50, an untagged interact hit at 160 is measured from 100 and
	// refused at 60.
	bool bBlockerSeen = false;
	// Meaningful only once bBlockerSeen is true.
	float BlockerDistance = 0.f;
	for (const FKW_InteractCandidate& Candidate : Candidates)
	{
		if (!Candidate.bFromInteractSweep)
		{
			// Visibility hits that merely overlap do not count as blockers and are skipped.
			if (!bBlockerSeen && Candidate.Hit.bBlockingHit)
			{
				bBlockerSeen = true;
				BlockerDistance = Candidate.Hit.Distance;
			}
			continue;
		}
		// Only the first interact hit is considered. Written as "not greater" so that
		// a NaN difference selects it.
		const bool bSelected = !bBlockerSeen || !(Candidate.Hit.Distance - BlockerDistance > InteractThroughDistance);
		if (bSelected)
		{
			OutTarget = Candidate.Hit;
		}
		// Ends the loop either way. Within the same tag group a later interact hit is at least as
		// far away, so it could not pass where this one failed.
		return bSelected;
	}
	// Reached when there were no interact hits, whatever the visibility list holds.
	return false;
}

// Orders hits tagged LowPri ahead of untagged ones, and by distance within each group. A tagged
// hit at 300 therefore comes before an untagged one at 100, and PickInteractHit considers it
// first. The tag counts in the same way for visibility hits, since both kinds are sorted together.
bool UKW_BPHelpers::CompareInteractHits(const FKW_InteractCandidate& A, const FKW_InteractCandidate& B)
{
	const bool bALowPri = HasLowPriTag(A.Hit);
	const bool bBLowPri = HasLowPriTag(B.Hit);
	if (bALowPri != bBLowPri)
	{
		return bALowPri;
	}
	// Equal distances give false in both directions, which a sort predicate needs.
	return !(A.Hit.Distance >= B.Hit.Distance);
}
