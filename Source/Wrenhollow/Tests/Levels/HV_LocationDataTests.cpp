/*
 * Checks the location data asset and the destination interface: default values, the choice between
 * two pictures, survival through garbage collection, dispatch to script overrides, and what
 * reflection exposes. The picture tests put values in the fixture's NamedSaveData and count the
 * reads in its Events log, which shows whether a condition was evaluated at all. The destination
 * test declares a script class whose events are lambdas, then calls them through the interface's
 * Execute functions. The last two tests pin function and property names that scripts and assets
 * depend on.
 */
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Levels/HV_Destination.h"
#include "Levels/HV_LevelList.h"
#include "Levels/HV_LocationData.h"
#include "Music/HV_MusicAreaData.h"
#include "ScriptFunctionChecks.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "UObject/Package.h"
#include "WrenhollowGameFixture.h"

#include <gtest/gtest.h>

#include <iterator>

namespace
{
class HV_LocationDataTest : public FWrenhollowGameTest
{
protected:
	// The location is not rooted, so a test that collects garbage must add it to the root first.
	// The picture is created inside the location and stored in Image, the one shown by default.
	UHV_LocationData* MakeLocation(const TCHAR* Name)
	{
		UHV_LocationData* const Location = NewObject<UHV_LocationData>(GetTransientPackage(), Name);
		Location->Image = NewObject<UTexture2D>(Location, TEXT("Day"));
		return Location;
	}

	// Counts the save data reads logged since the test began. The log is not cleared between
	// queries, so the expected numbers in a test add up.
	int32 NamedReads() const
	{
		return Events.FilterByPredicate([](const FString& Event) { return Event.StartsWith(TEXT("Named(")); }).Num();
	}
};

TEST_F(HV_LocationDataTest, ALocationStartsAsASavePointLandingAtTheOrigin)
{
	const UHV_LocationData* const Location = MakeLocation(TEXT("LD_Chapel"));
	EXPECT_EQ(Location->LocationType, EHV_LocationType::HVLT_SavePoint);
	EXPECT_TRUE(Location->TeleportDestTransform.Equals(FTransform::Identity, 0.f));
	EXPECT_EQ(Location->AltImage, nullptr);
	EXPECT_EQ(Location->AreaMusic, nullptr);
	EXPECT_EQ(Location->LevelList, nullptr);
	EXPECT_FALSE(Location->bMusicIsTemp);
	EXPECT_FALSE(Location->bLevelListIsFromTriggers);
	EXPECT_TRUE(Location->SortImportKey.IsNone());
	EXPECT_EQ(Location->Sort, 0);
	EXPECT_TRUE(Location->Name.IsEmpty());

	// The asset id joins the class name without its U prefix to the object's own name, so renaming
	// either changes the id.
	const FPrimaryAssetId Id = Location->GetPrimaryAssetId();
	EXPECT_EQ(Id.PrimaryAssetType.GetName(), FName(TEXT("HV_LocationData")));
	EXPECT_EQ(Id.PrimaryAssetName, FName(TEXT("LD_Chapel")));
	// Pins the enumerator's number, so a new entry that shifts it fails here.
	EXPECT_EQ(StaticEnum<EHV_LocationType>()->GetValueByName(FName(TEXT("HVLT_SpecialTeleport"))), 2);
}

TEST_F(HV_LocationDataTest, TheAlternativePictureShowsWhileItsConditionHolds)
{
	UHV_LocationData* const Location = MakeLocation(TEXT("LD_Tower"));
	Location->AltImageCondition.Type = EHV_DialogueConditionType::EDCT_NamedSaveData;
	Location->AltImageCondition.DataToCheck = TEXT("TowerBurnt");
	Location->AltImageCondition.Comparison = EHV_Comparator::EC_Equal;
	Location->AltImageCondition.ValueToCompare = 1;
	UWorld* const World = Engine.GetWorld();

	EXPECT_EQ(Location->GetAreaImage(World), Location->Image);
	EXPECT_EQ(NamedReads(), 0) << "no alternative: the condition is not evaluated";

	Location->AltImage = NewObject<UTexture2D>(Location, TEXT("Burnt"));
	EXPECT_EQ(Location->GetAreaImage(World), Location->Image);
	NamedSaveData.Add(TEXT("TowerBurnt"), 1);
	EXPECT_EQ(Location->GetAreaImage(World), Location->AltImage);
	// One read for each query made since the alternative was set: the first found no TowerBurnt
	// value equal to 1, the second did. The query without a world comes after this count.
	EXPECT_EQ(NamedReads(), 2);
	EXPECT_EQ(Location->GetAreaImage(nullptr), Location->Image) << "no game instance: the condition does not hold";
}

TEST_F(HV_LocationDataTest, TheLocationKeepsItsMusicAreaAndLevelListThroughCollection)
{
	UHV_LocationData* const Location = MakeLocation(TEXT("LD_Gate"));
	Location->AddToRoot();
	// Neither object is rooted, and living in the transient package does not keep an object alive.
	// Only the location's own references can carry them through the collection, so this fails if
	// either field is hidden from the collector.
	Location->AreaMusic = NewObject<UHV_MusicAreaData>(GetTransientPackage(), TEXT("MA_Gate"));
	Location->LevelList = NewObject<UHV_LevelList>(GetTransientPackage(), TEXT("LL_Gate"));
	Engine.CollectGarbage();
	ASSERT_NE(Location->AreaMusic, nullptr);
	EXPECT_EQ(Location->AreaMusic->GetFName(), FName(TEXT("MA_Gate")));
	ASSERT_NE(Location->LevelList, nullptr);
	EXPECT_EQ(Location->LevelList->GetFName(), FName(TEXT("LL_Gate")));
	ASSERT_NE(Location->Image, nullptr);
	Location->RemoveFromRoot();
}

TEST_F(HV_LocationDataTest, DestinationsAnswerThroughTheirScriptsOnly)
{
	UHV_LocationData* const Data = MakeLocation(TEXT("LD_Dock"));
	UClass* const Script = DeclareScriptClass(TEXT("BP_Teleporter_C"), AActor::StaticClass());
	// The lambdas below capture Calls and Stored by reference, so both must outlive every event
	// call made in this test.
	TArray<FString> Calls;
	TScriptInterface<IHV_Destination> Stored;
	OverrideScriptEvent(Script, TEXT("GetLocationData"), [Data](AActor*) { return Data; });
	OverrideScriptEvent(Script, TEXT("IsRenderer"), [](AActor*) { return true; });
	OverrideScriptEvent(Script, TEXT("ReceiveTeleport"),
						[&Calls](AActor*, AActor* Actor, FName Mode)
						{ Calls.Add(FString::Printf(TEXT("%s/%s"), *Actor->GetName(), *Mode.ToString())); });
	OverrideScriptEvent(Script, TEXT("SetThumbnailRenderer"),
						[&Stored](AActor*, const TScriptInterface<IHV_Destination>& Renderer) { Stored = Renderer; });
	OverrideScriptEvent(Script, TEXT("GetThumbnailRenderer"), [&Stored](AActor*) { return Stored; });
	OverrideScriptEvent(Script, TEXT("UpdateTeleportTransform"), [&Calls](AActor*) { Calls.Add(TEXT("Update")); });

	AActor* const Teleporter = Engine.SpawnActor<AActor>(Script);
	AActor* const Traveller = Engine.SpawnActor<AActor>();
	EXPECT_EQ(IHV_Destination::Execute_GetLocationData(Teleporter), Data);
	EXPECT_TRUE(IHV_Destination::Execute_IsRenderer(Teleporter));
	IHV_Destination::Execute_ReceiveTeleport(Teleporter, Traveller, TEXT("Fade"));
	IHV_Destination::Execute_UpdateTeleportTransform(Teleporter);
	// Traveller is a plain actor without the interface's events; it serves only as an object whose
	// identity must come back unchanged through the setter and getter.
	IHV_Destination::Execute_SetThumbnailRenderer(Teleporter, TScriptInterface<IHV_Destination>(Traveller));
	EXPECT_EQ(IHV_Destination::Execute_GetThumbnailRenderer(Teleporter).GetObject(), Traveller);
	// Comparing the whole array checks the arguments, the order of the two calls and that neither
	// ran twice.
	EXPECT_EQ(Calls, TArray<FString>({Traveller->GetName() + TEXT("/Fade"), TEXT("Update")}));

	// Without a script answer there is nothing: no native default exists.
	EXPECT_EQ(IHV_Destination::Execute_GetLocationData(Traveller), nullptr);
	EXPECT_FALSE(IHV_Destination::Execute_IsRenderer(Traveller));
	// Teleporter's class overrides other events but not this one, so an event left out falls back
	// to an empty result on its own.
	EXPECT_EQ(IHV_Destination::Execute_GetAltThumbnailRenderer(Teleporter).GetObject(), nullptr);
	EXPECT_EQ(IHV_Destination::Execute_GetLocationData(nullptr), nullptr);
	// There is no result to compare; the check is that a call on a null target returns.
	IHV_Destination::Execute_SetAltThumbnailRenderer(nullptr, TScriptInterface<IHV_Destination>());
}

TEST_F(HV_LocationDataTest, ScriptsSeeTheDestinationEventsAndTheImageQuery)
{
	EXPECT_TRUE(UHV_Destination::StaticClass()->HasAllClassFlags(CLASS_Interface | CLASS_Abstract));
	// These are script-implemented events without a native body, unlike the image query below,
	// which is checked for the native flag. The parameter names are part of the check, so renaming
	// one fails.
	ExpectScriptFunctions(UHV_Destination::StaticClass(), FUNC_BlueprintCallable | FUNC_BlueprintImplementableEvent,
						  {
							  {TEXT("GetAltThumbnailRenderer"), false, {}},
							  {TEXT("GetLocationData"), false, {}},
							  {TEXT("GetThumbnailRenderer"), false, {}},
							  {TEXT("IsRenderer"), false, {}},
							  {TEXT("ReceiveTeleport"), false, {TEXT("Actor"), TEXT("Mode")}},
							  {TEXT("SetAltThumbnailRenderer"), false, {TEXT("Renderer")}},
							  {TEXT("SetThumbnailRenderer"), false, {TEXT("Renderer")}},
							  {TEXT("UpdateTeleportTransform"), false, {}},
						  });
	ExpectScriptFunctions(UHV_LocationData::StaticClass(), FUNC_BlueprintCallable | FUNC_Native,
						  {{TEXT("GetAreaImage"), false, {TEXT("WorldContextObject")}}});
	for (const TCHAR* const Name : {TEXT("Name"), TEXT("AltImageCondition"), TEXT("LocationType"),
									TEXT("TeleportDestTransform"), TEXT("bLevelListIsFromTriggers")})
	{
		const FProperty* const Property = UHV_LocationData::StaticClass()->FindPropertyByName(FName(Name));
		// Must be an ASSERT, because the next line dereferences the property.
		ASSERT_NE(Property, nullptr) << TCHAR_TO_UTF8(Name);
		EXPECT_TRUE(Property->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible)) << TCHAR_TO_UTF8(Name);
	}
}
TEST_F(HV_LocationDataTest, TheFourteenFieldsAreReflectedInTheirOrderEditableAndWritableByScripts)
{
	const TCHAR* const Expected[] = {TEXT("Name"),
									 TEXT("AreaName"),
									 TEXT("Description"),
									 TEXT("Image"),
									 TEXT("AltImage"),
									 TEXT("AltImageCondition"),
									 TEXT("AreaMusic"),
									 TEXT("bMusicIsTemp"),
									 TEXT("LocationType"),
									 TEXT("LevelList"),
									 TEXT("bLevelListIsFromTriggers"),
									 TEXT("SortImportKey"),
									 TEXT("Sort"),
									 TEXT("TeleportDestTransform")};
	const TArray<FProperty*>& Properties = UHV_LocationData::StaticClass()->GetOwnProperties();
	// Stops the test on a different count, since the loop indexes Expected by the property's
	// position and would run past its end if the class had more.
	ASSERT_EQ(Properties.Num(), int32(std::size(Expected)));
	for (int32 Index = 0; Index < Properties.Num(); ++Index)
	{
		EXPECT_EQ(Properties[Index]->GetName(), Expected[Index]) << Index;
		EXPECT_TRUE(Properties[Index]->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible)) << Index;
		// Edit and BlueprintVisible alone would also fit a field scripts can only read, so the
		// read-only flag must be absent as well.
		EXPECT_FALSE(Properties[Index]->HasAnyPropertyFlags(CPF_BlueprintReadOnly)) << Index;
	}
	EXPECT_EQ(sizeof(EHV_LocationType), 1u);
}
} // namespace
