/*
 * Guards the face that UKW_BPHelpers shows to scripts, by holding its reflected class against a
 * hand-written table. Each row gives a function and its parameters as plain strings, so the
 * compiler does not tie the table to the real declarations. The test starts an engine, hands the
 * class, the expected flags and the table to ExpectScriptFunctions, and then looks up one
 * enumeration through StaticEnum. No helper is run for its result here.
 */
#include "KW_BPHelpers.h"
#include "ScriptFunctionChecks.h"
#include "TestEngine.h"
#include "UObject/Class.h"

#include <gtest/gtest.h>

namespace
{
// A helper that is renamed, or whose parameters change, has to be changed in this table by hand
// too: the strings still compile after such a change, and the mismatch shows only when the test
// runs.
TEST(KW_BPHelpersReflection, ScriptsSeeEveryGeneralFunctionStaticFinalAndCallableWithItsParameters)
{
	// Created before the class and the enumeration are looked up, and kept on the stack so that it
	// lives until the last check.
	FTestEngine Engine;
	// The four flags are joined into one value for the whole table, so a function with other flags
	// would need a call of its own. Return values are not listed: GetEngineGlobalGamma gives back
	// a float, yet its list is empty. Outputs that are parameters do appear, such as OutActors and
	// the Return of KW_FastIsValid.
	ExpectScriptFunctions(
		UKW_BPHelpers::StaticClass(), FUNC_Static | FUNC_Final | FUNC_BlueprintCallable | FUNC_Native,
		{
			{TEXT("ActorQuickLoc"), true, {TEXT("Actor")}},
			{TEXT("ActorQuickRot"), true, {TEXT("Actor")}},
			{TEXT("ActorQuickTrans"), true, {TEXT("Actor")}},
			{TEXT("ComponentQuickLoc"), true, {TEXT("Comp")}},
			{TEXT("ComponentQuickRot"), true, {TEXT("Comp")}},
			{TEXT("ComponentQuickTrans"), true, {TEXT("Comp")}},
			{TEXT("OffsetVector"), true, {TEXT("Pos"), TEXT("Offset"), TEXT("OffsetMult")}},
			{TEXT("OnlyPitch"), true, {TEXT("In")}},
			{TEXT("OnlyYaw"), true, {TEXT("In")}},
			{TEXT("OnlyRoll"), true, {TEXT("In")}},
			{TEXT("MirrorRotationAcrossPlane"), false, {TEXT("Rotation"), TEXT("Plane")}},
			{TEXT("GetPlayerProjectionMatrix"), true, {TEXT("WorldContextObject")}},
			{TEXT("WeightedRandomSmall"), false, {TEXT("Weights")}},
			{TEXT("KW_FastIsValid"), false, {TEXT("In"), TEXT("Return")}},
			{TEXT("GetEngineGlobalGamma"), false, {}},
			{TEXT("SetEngineGlobalGamma"), false, {TEXT("NewGamma")}},
			{TEXT("KW_SetUnfocusedVolumeMultiplier"), false, {TEXT("Vol")}},
			{TEXT("GetLightMaxDrawDistance"), false, {TEXT("Light")}},
			{TEXT("SetLightMaxDrawDistance"), false, {TEXT("Light"), TEXT("Distance")}},
			{TEXT("GetLightMaxDrawDistanceFade"), false, {TEXT("Light")}},
			{TEXT("SetLightMaxDrawDistanceFade"), false, {TEXT("Light"), TEXT("Fade")}},
			{TEXT("GetIsNavigationRelevant"), false, {TEXT("Component")}},
			{TEXT("SetIsNavigationRelevant"), false, {TEXT("Component"), TEXT("bRelevant")}},
			{TEXT("GetCustomLinkID"), false, {TEXT("Comp")}},
			{TEXT("SetBlockDetectionParams"),
			 false,
			 {TEXT("Comp"), TEXT("DistanceThreshold"), TEXT("Interval"), TEXT("NumSamples")}},
			{TEXT("SetComponentVelocity"), false, {TEXT("Component"), TEXT("Velocity"), TEXT("bSetOnAllChildren")}},
			{TEXT("SetObjectTransient"), false, {TEXT("Object")}},
			{TEXT("RefreshTextureProps"), false, {TEXT("Texture")}},
			{TEXT("SetAspectRatioAxisConstraint"), false, {TEXT("WorldContextObject"), TEXT("Constraint")}},
			{TEXT("AddViewOriginToStreaming"),
			 false,
			 {TEXT("ViewOrigin"), TEXT("ScreenWidth"), TEXT("FOV"), TEXT("BoostFactor"), TEXT("bOverrideLocation"),
			  TEXT("Duration"), TEXT("ActorToBoost")}},
			{TEXT("SetFFloatSpringValue"), false, {TEXT("Cur"), TEXT("State")}},
			{TEXT("SetFFloatSpringVelocity"), false, {TEXT("Cur"), TEXT("Velocity")}},
			{TEXT("SetSubmixDry"), false, {TEXT("Submix"), TEXT("Dry")}},
			{TEXT("SetSubmixWet"), false, {TEXT("Submix"), TEXT("Wet")}},
			{TEXT("MarkObjectDirty"), false, {TEXT("Object")}},
			{TEXT("SetComponentTickInEditor"), false, {TEXT("Target"), TEXT("bTickInEditor")}},
			{TEXT("IsInUIInputMode"), false, {TEXT("WorldContextObject")}},
			{TEXT("IsFocusFixEnabled"), true, {TEXT("WorldContextObject")}},
			{TEXT("GetInputActionMapping"), false, {TEXT("ActionName")}},
			{TEXT("IsKeyUsedByAction"), false, {TEXT("ActionName"), TEXT("Key")}},
			{TEXT("CopyWidgetNavigation"), false, {TEXT("From"), TEXT("To")}},
			{TEXT("ToggleThumbstickUINavigation"), false, {TEXT("ThumbstickNavigationEnabled")}},
			{TEXT("JumpToMarkedFrameRecursively"),
			 false,
			 {TEXT("SequencePlayer"), TEXT("MarkedFrameLabel"), TEXT("Method")}},
			{TEXT("GetAudioPlaybackTime"), false, {TEXT("Component")}},
			{TEXT("GetWavesFromKWConcatenator"), false, {TEXT("Cue")}},
			{TEXT("CancelAllCancellableLatentActions"), false, {TEXT("Target")}},
			{TEXT("CancelAllLatentActions"), false, {TEXT("Target")}},
			{TEXT("StopTimelinesAndDelays"), false, {TEXT("Target")}},
			{TEXT("FindActorsOfClassInLevelInstance"),
			 false,
			 {TEXT("LevelStreaming"), TEXT("Class"), TEXT("OutActors")}},
			{TEXT("GetPostProcessVolumeLocalWeight"), false, {TEXT("Volume"), TEXT("WeightCheckPos")}},
			{TEXT("IsPIERunning"), false, {TEXT("WorldContextObject"), TEXT("bReturnFalseInNonEditor")}},
			{TEXT("KW_PrintString"),
			 false,
			 {TEXT("WorldContextObject"), TEXT("InString"), TEXT("bPrintToScreen"), TEXT("bPrintEvenInTest"),
			  TEXT("bPrintToLog"), TEXT("TextColor"), TEXT("Duration")}},
			{TEXT("KW_PrintText"),
			 false,
			 {TEXT("WorldContextObject"), TEXT("InText"), TEXT("bPrintToScreen"), TEXT("bPrintEvenInTest"),
			  TEXT("bPrintToLog"), TEXT("TextColor"), TEXT("Duration")}},
		});
	// The fast validity test's output is its reflected enumeration.
	const UEnum* const Outputs = StaticEnum<EFastValidReturn>();
	// Fatal on failure, because the next line reads through the pointer.
	ASSERT_NE(Outputs, nullptr);
	// Pins the number as well as the name. Invalid must stay 1, so putting another enumerator
	// before it, or swapping it with its neighbour, fails here even though C++ callers that use
	// the name would still compile.
	EXPECT_EQ(Outputs->GetValueByName(FName(TEXT("Invalid"))), 1);
}
} // namespace
