// What scripts see of the bridge's classes: names, packages, function flags and parameter names,
// event properties and their delegate signatures.
#include "SteamBridgeTestFixture.h"

#include "Engine/Texture2D.h"
#include "Misc/ConfigCacheIni.h"
#include "SteamBridgeSettings.h"
#include "SteamBridgeUtils.h"
#include "SteamApps.h"
#include "SteamFriends.h"
#include "SteamGameServerStats.h"
#include "SteamHTMLSurface.h"
#include "SteamInput.h"
#include "SteamMatchmaking.h"
#include "SteamScreenshots.h"
#include "SteamUGC.h"
#include "SteamUser.h"
#include "SteamUserStats.h"
#include "SteamUtils.h"
#include "TimerManager.h"
#include "UObject/UObjectIterator.h"

namespace
{
// One expected script function. Flags named in neither Required nor Forbidden are not checked, so
// a row states just the flags that matter for it.
struct FFunctionCase
{
	UClass* (*StaticClass)();
	const TCHAR* Name;
	// Every one of these bits must be set.
	EFunctionFlags Required;
	// Not one of these bits may be set; FUNC_None therefore forbids nothing.
	EFunctionFlags Forbidden;
	// Written in the form ParameterNames produces: declaration order, commas without spaces, and
	// ReturnValue last when there is one.
	const TCHAR* Parameters;
};

// The flags shared by the table's instance functions. Rows for static functions leave it out and
// spell out their own flags.
const EFunctionFlags Member = FUNC_Final | FUNC_Native | FUNC_Public | FUNC_BlueprintCallable;

// Joins the names with commas, adding a separator only once something has been collected. The
// return value counts as a parameter, so a plain getter gives "ReturnValue", GetStatInt32 gives
// "Name,Data,ReturnValue", and an event signature without parameters gives an empty string.
FString ParameterNames(const UFunction* Function)
{
	FString Names;
	for (const FProperty* Parameter : Function->GetParameters())
	{
		Names += (Names.IsEmpty() ? TEXT("") : TEXT(",")) + Parameter->GetName();
	}
	return Names;
}

TEST_F(FSteamBridgeTest, ScriptFunctionsCarryTheirFlagsAndParameterNames)
{
	// Flags cannot be inferred from a function's name: SetUserStatInt is expected to be pure while
	// GetVoice is not, and GetDigitalActionOrigins is pure while GetAnalogActionOrigins is not.
	// Scripts depend on these flags, because a pure function becomes a node without execution
	// pins, so a changed row means a changed script interface.
	const FFunctionCase Cases[] = {
		{&USteamUser::StaticClass, TEXT("GetSteamUser"), FUNC_Static | FUNC_BlueprintPure | FUNC_BlueprintCallable,
		 FUNC_Const, TEXT("ReturnValue")},
		{&USteamUser::StaticClass, TEXT("GetHSteamUser"), Member | FUNC_BlueprintPure, FUNC_Const | FUNC_Static,
		 TEXT("ReturnValue")},
		{&USteamUser::StaticClass, TEXT("GetVoice"), Member | FUNC_HasOutParms, FUNC_BlueprintPure | FUNC_Const,
		 TEXT("VoiceData,ReturnValue")},
		{&USteamUser::StaticClass, TEXT("DecompressVoice"), Member | FUNC_BlueprintPure | FUNC_HasOutParms, FUNC_Const,
		 TEXT("CompressedBuffer,UncompressedBuffer,ReturnValue")},
		{&USteamUser::StaticClass, TEXT("AdvertiseGame"), Member, FUNC_BlueprintPure | FUNC_HasOutParms,
		 TEXT("SteamID,IP,Port")},
		{&USteamUser::StaticClass, TEXT("GetGameBadgeLevel"), Member | FUNC_BlueprintPure, FUNC_Const,
		 TEXT("nSeries,bFoil,ReturnValue")},
		{&USteamUserStats::StaticClass, TEXT("GetSteamUserStats"),
		 FUNC_Static | FUNC_BlueprintPure | FUNC_BlueprintCallable, FUNC_Const, TEXT("ReturnValue")},
		{&USteamUserStats::StaticClass, TEXT("RequestUserStats"), Member | FUNC_Const, FUNC_BlueprintPure,
		 TEXT("SteamIDUser,ReturnValue")},
		{&USteamUserStats::StaticClass, TEXT("GetStatInt32"),
		 Member | FUNC_Const | FUNC_BlueprintPure | FUNC_HasOutParms, FUNC_Static, TEXT("Name,Data,ReturnValue")},
		{&USteamUserStats::StaticClass, TEXT("GetNumberOfCurrentPlayers"), Member | FUNC_Const | FUNC_BlueprintPure,
		 FUNC_HasOutParms, TEXT("ReturnValue")},
		{&USteamUserStats::StaticClass, TEXT("GetDownloadedLeaderboardEntry"),
		 Member | FUNC_Const | FUNC_BlueprintPure | FUNC_HasOutParms, FUNC_None,
		 TEXT("SteamLeaderboardEntries,index,LeaderboardEntry,Details,DetailsMax,ReturnValue")},
		{&USteamUserStats::StaticClass, TEXT("StoreStats"), Member | FUNC_Const, FUNC_BlueprintPure,
		 TEXT("ReturnValue")},
		{&USteamUtils::StaticClass, TEXT("GetEnteredGamepadTextInput"), Member | FUNC_HasOutParms, FUNC_BlueprintPure,
		 TEXT("Text,ReturnValue")},
		{&USteamUtils::StaticClass, TEXT("SetOverlayNotificationInset"), Member, FUNC_BlueprintPure, TEXT("Inset")},
		{&USteamApps::StaticClass, TEXT("BGetDLCDataByIndex"), Member | FUNC_BlueprintPure | FUNC_HasOutParms,
		 FUNC_Static, TEXT("DLC,AppID,bAvailable,Name,ReturnValue")},
		{&USteamApps::StaticClass, TEXT("InstallDLC"), Member, FUNC_BlueprintPure, TEXT("AppID")},
		{&USteamFriends::StaticClass, TEXT("GetFriendGamePlayed"), Member | FUNC_BlueprintPure | FUNC_HasOutParms,
		 FUNC_None, TEXT("SteamIDFriend,GameID,GameIP,GamePort,QueryPort,SteamIDLobby,ReturnValue")},
		{&USteamFriends::StaticClass, TEXT("ActivateGameOverlay"), Member, FUNC_BlueprintPure, TEXT("OverlayType")},
		{&USteamFriends::StaticClass, TEXT("GetFriendAvatar"),
		 Member | FUNC_Const | FUNC_BlueprintPure | FUNC_HasOutParms, FUNC_Static,
		 TEXT("SteamIDFriend,AvatarSize,ImageHandle,ReturnValue")},
		{&USteamScreenshots::StaticClass, TEXT("WriteScreenshot"), Member | FUNC_Const,
		 FUNC_BlueprintPure | FUNC_HasOutParms, TEXT("Image,ReturnValue")},
		{&USteamGameServerStats::StaticClass, TEXT("SetUserStatInt"), Member | FUNC_BlueprintPure, FUNC_HasOutParms,
		 TEXT("SteamIDUser,Name,Data,ReturnValue")},
		{&USteamHTMLSurface::StaticClass, TEXT("CreateBrowser"), Member | FUNC_BlueprintPure, FUNC_HasOutParms,
		 TEXT("UserAgent,UserCSS,ReturnValue")},
		{&USteamHTMLSurface::StaticClass, TEXT("Init"), Member, FUNC_BlueprintPure, TEXT("ReturnValue")},
		{&USteamInput::StaticClass, TEXT("GetDigitalActionOrigins"), Member | FUNC_BlueprintPure | FUNC_HasOutParms,
		 FUNC_None, TEXT("InputHandle,ActionSetHandle,DigitalActionHandle,Origins,ReturnValue")},
		{&USteamInput::StaticClass, TEXT("GetAnalogActionOrigins"), Member | FUNC_HasOutParms, FUNC_BlueprintPure,
		 TEXT("InputHandle,ActionSetHandle,AnalogActionHandle,Origins,ReturnValue")},
		{&USteamMatchmaking::StaticClass, TEXT("GetLobbyChatEntry"), Member | FUNC_HasOutParms, FUNC_BlueprintPure,
		 TEXT("SteamIDLobby,ChatID,SteamIDUser,Message,ChatEntryType,ReturnValue")},
		{&USteamUGC::StaticClass, TEXT("GetAppDependencies"), Member, FUNC_BlueprintPure,
		 TEXT("PublishedFileID,ReturnValue")},
		{&USteamUGC::StaticClass, TEXT("GetQueryUGCMetadata"), Member | FUNC_BlueprintPure | FUNC_HasOutParms,
		 FUNC_None, TEXT("handle,index,Metadata,Metadatasize,ReturnValue")},
		{&USteamBridgeUtils::StaticClass, TEXT("IsSteamEnabled"), FUNC_Static | FUNC_BlueprintCallable,
		 FUNC_BlueprintPure, TEXT("ReturnValue")},
		{&USteamBridgeUtils::StaticClass, TEXT("GetSteamIDAsString"), FUNC_Static | FUNC_BlueprintCallable,
		 FUNC_BlueprintPure, TEXT("SteamID,ReturnValue")},
	};
	for (const FFunctionCase& Case : Cases)
	{
		const UFunction* const Function = Case.StaticClass()->FindFunctionByName(Case.Name);
		// The checks below dereference Function, so a missing one ends the test here and the rows
		// after it go unchecked.
		ASSERT_NE(Function, nullptr) << TCHAR_TO_UTF8(Case.Name);
		// For GetSteamUser this asks for static, pure and callable together, and the next check
		// then rejects const.
		EXPECT_TRUE(Function->HasAllFunctionFlags(Case.Required)) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_FALSE(Function->HasAnyFunctionFlags(Case.Forbidden)) << TCHAR_TO_UTF8(Case.Name);
		// Names are FNames: the first spelling of a name in the process is the one every user shows
		// ("Index" of one class and "index" of another are one name), so the letters' case is not compared.
		EXPECT_EQ(ParameterNames(Function).Compare(Case.Parameters, ESearchCase::IgnoreCase), 0)
			<< TCHAR_TO_UTF8(*ParameterNames(Function)) << " / " << TCHAR_TO_UTF8(Case.Parameters);
	}
	// Textures cross to scripts as references to the engine's 2D texture class.
	for (const auto& [Function, Parameter] :
		 {std::pair{USteamFriends::StaticClass()->FindFunctionByName(TEXT("GetFriendAvatar")), TEXT("ReturnValue")},
		  std::pair{USteamScreenshots::StaticClass()->FindFunctionByName(TEXT("WriteScreenshot")), TEXT("Image")}})
	{
		// Function needs no null check, since both names were asserted to exist in the table
		// above. CastField gives null for a missing parameter as well as for one that is not an
		// object reference, so the next assertion catches both.
		const FObjectProperty* const Texture = CastField<FObjectProperty>(Function->FindPropertyByName(Parameter));
		ASSERT_NE(Texture, nullptr) << TCHAR_TO_UTF8(Parameter);
		EXPECT_EQ(Texture->PropertyClass, UTexture2D::StaticClass());
	}
	const UFunction* const SteamIDAsString =
		USteamBridgeUtils::StaticClass()->FindFunctionByName(TEXT("GetSteamIDAsString"));
	// Index 0 is SteamID, as the table row "SteamID,ReturnValue" has already established. Both
	// bits must be set, meaning that the parameter is passed by const reference.
	EXPECT_TRUE(SteamIDAsString->GetParameters()[0]->HasAllPropertyFlags(CPF_ConstParm | CPF_ReferenceParm));
}

TEST_F(FSteamBridgeTest, ClassesLiveInTheBridgePackageUnderTheirNamesWithoutU)
{
	// USteamBridgeUtils and USteamBridgeSettings are not among the wrappers that the sweep tests
	// run over, so their package and base class are checked here.
	for (UClass* const Class : {USteamUser::StaticClass(), USteamUserStats::StaticClass(),
								USteamBridgeUtils::StaticClass(), USteamBridgeSettings::StaticClass()})
	{
		EXPECT_PRED2(ExactlyEqual, Class->GetPackageName(), TEXT("/Script/SteamBridge"));
		EXPECT_EQ(Class->GetSuperClass(), UObject::StaticClass());
		EXPECT_TRUE(Class->IsNative());
	}
	EXPECT_PRED2(ExactlyEqual, USteamUser::StaticClass()->GetName(), TEXT("SteamUser"));
	EXPECT_PRED2(ExactlyEqual, FSteamID::StaticStruct()->GetName(), TEXT("SteamID"));
	// SteamValueText depends on this base: it recognises a handle record by IsChildOf(FUint64) and
	// only then prints its number, so an FSteamID with another base would no longer show as
	// decimal text.
	EXPECT_EQ(FSteamID::StaticStruct()->GetSuperStruct(), FUint64::StaticStruct());
	// GetOwnProperties lists what the structure itself declares as reflected, so 1 and 0 tell
	// whether the wrapped number can be seen from a script.
	EXPECT_EQ(FInt32::StaticStruct()->GetOwnProperties().Num(), 1) << "FInt32's value is visible to scripts";
	EXPECT_EQ(FUint64::StaticStruct()->GetOwnProperties().Num(), 0) << "FUint64's value is not";
	EXPECT_TRUE(USteamBridgeSettings::StaticClass()->HasAnyClassFlags(CLASS_Config));
	// The flag is false on the default object under the fixture's configuration; the settings test
	// at the end of the file covers the value true.
	EXPECT_FALSE(GetDefault<USteamBridgeSettings>()->bTest);
}

TEST_F(FSteamBridgeTest, EveryStructureIsANativeStructureTheModuleExports)
{
	int32 BridgeStructs = 0;
	// The iterator visits every script structure in the process, those of the engine included. The
	// native flag is therefore expected of all of them, while the export flag is expected only of
	// those in the bridge's package.
	for (TObjectIterator<UScriptStruct> It; It; ++It)
	{
		EXPECT_TRUE(It->HasAnyStructFlags(STRUCT_Native)) << TCHAR_TO_UTF8(*It->GetName());
		if (It->GetPackageName() == TEXT("/Script/SteamBridge"))
		{
			++BridgeStructs;
			EXPECT_TRUE(It->HasAllStructFlags(STRUCT_Native | STRUCT_RequiredAPI)) << TCHAR_TO_UTF8(*It->GetName());
		}
	}
	// Guards against a loop that matched nothing, in which case the export check above would pass
	// without having run. Adding or removing a bridge structure means changing this number.
	EXPECT_EQ(BridgeStructs, 42);
	// A structure from the engine serves as the counterexample: if the flag were set on
	// everything, the check in the loop would prove nothing.
	EXPECT_FALSE(FTimerHandle::StaticStruct()->HasAnyStructFlags(STRUCT_RequiredAPI))
		<< "only structures that ask for it are marked exported";
}

TEST_F(FSteamBridgeTest, EventsAreAssignableDelegatesWithTheirOwnSignatures)
{
	// The signature is listed apart from the event because one does not follow from the other:
	// m_IPCFailure uses OnIPCFailureDelegate, and m_OnGameWeb uses OnGameWebCallbackDelegate. An
	// empty Parameters text stands for an event that passes no values, such as
	// m_OnSteamServersConnected.
	const struct
	{
		UClass* (*StaticClass)();
		const TCHAR* Event;
		const TCHAR* Signature;
		const TCHAR* Parameters;
	} Cases[] = {
		{&USteamUser::StaticClass, TEXT("m_OnGameWeb"), TEXT("OnGameWebCallbackDelegate__DelegateSignature"),
		 TEXT("URL")},
		{&USteamUser::StaticClass, TEXT("m_IPCFailure"), TEXT("OnIPCFailureDelegate__DelegateSignature"),
		 TEXT("FailureType")},
		{&USteamUser::StaticClass, TEXT("m_OnSteamServersConnected"),
		 TEXT("OnSteamServersConnectedDelegate__DelegateSignature"), TEXT("")},
		{&USteamUserStats::StaticClass, TEXT("m_OnUserStatsReceived"),
		 TEXT("OnUserStatsReceivedDelegate__DelegateSignature"), TEXT("GameID,Result,SteamIDUser")},
		{&USteamUserStats::StaticClass, TEXT("m_OnLeaderboardScoreUploaded"),
		 TEXT("OnLeaderboardScoreUploadedDelegate__DelegateSignature"),
		 TEXT("bSuccess,SteamLeaderboard,Score,bScoreChanged,GlobalRankNew,GlobalRankPrevious")},
	};
	for (const auto& Case : Cases)
	{
		// CastField turns a property of another kind into null, so the assertion fails both when
		// the event is missing and when it is not a multicast delegate.
		const FMulticastDelegateProperty* const Property =
			CastField<FMulticastDelegateProperty>(Case.StaticClass()->FindPropertyByName(Case.Event));
		ASSERT_NE(Property, nullptr) << TCHAR_TO_UTF8(Case.Event);
		// This flag is what lets a script bind its own handler to the event.
		EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_BlueprintAssignable));
		// The signature function describes the event's parameters just as a UFunction describes
		// those of a call, so ParameterNames can read it too; it must exist before the next two
		// checks use it.
		ASSERT_NE(Property->SignatureFunction, nullptr);
		EXPECT_PRED2(ExactlyEqual, Property->SignatureFunction->GetName(), Case.Signature);
		EXPECT_PRED2(ExactlyEqual, ParameterNames(Property->SignatureFunction), Case.Parameters);
	}
	// Events in declaration order; the native delegate is not reflected.
	TArray<FString> Names;
	// Own properties only, so nothing inherited from UObject can shift the positions checked
	// below.
	for (const FProperty* Property : USteamUserStats::StaticClass()->GetOwnProperties())
	{
		Names.Add(Property->GetName());
	}
	// The same 12 stands as the event count of USteamUserStats in the sweep's table, so each
	// reflected property of this class is an event. A new event changes both numbers.
	EXPECT_EQ(Names.Num(), 12);
	// Positions 0, 9 and 11 fix the first, an inner and the last entry; an event inserted before
	// one of them moves it and fails the check.
	EXPECT_PRED2(ExactlyEqual, Names[0], TEXT("m_OnGlobalAchievementPercentagesReady"));
	EXPECT_PRED2(ExactlyEqual, Names[9], TEXT("m_OnUserStatsReceived"));
	EXPECT_PRED2(ExactlyEqual, Names[11], TEXT("m_OnUserStatsUnloaded"));
	EXPECT_FALSE(Names.Contains(TEXT("OnUserStatsReceivedNative")));
}
} // namespace

namespace
{
// Builds its own engine instead of using the fixture, because the configuration text has to be in
// place before start-up, when the default object takes its values from it.
TEST(SteamBridgeSettingsConfig, TheTestFlagIsReadFromTheEngineConfiguration)
{
	// The section name is the class's package path followed by its name without the U, here
	// /Script/SteamBridge and SteamBridgeSettings. A section under another name would leave bTest
	// at false.
	FTestEngine Engine(
		FTestEngine::FOptions().EngineIni(TEXT("[/Script/SteamBridge.SteamBridgeSettings]\nbTest=True\n")));
	EXPECT_TRUE(GetDefault<USteamBridgeSettings>()->bTest);
	// Ties the class to the engine's ini file, the one the option above fills.
	EXPECT_PRED2(ExactlyEqual, USteamBridgeSettings::StaticClass()->GetConfigName(), GEngineIni);
}
} // namespace
