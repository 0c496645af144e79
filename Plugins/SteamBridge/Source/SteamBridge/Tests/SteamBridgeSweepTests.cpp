// Every script function of the wrapper classes, called through reflection as a script calls it,
// with Steam stopped and with the library absent: each answers its neutral value, leaves its
// outputs alone and never reaches Steam.
#include "SteamBridgeReflectionText.h"
#include "SteamBridgeTestFixture.h"

#include "HAL/FileManager.h"
#include "Modules/ModuleManager.h"
#include "SteamBridgeUtils.h"
#include "SteamApps.h"
#include "SteamFriends.h"
#include "SteamGameServer.h"
#include "SteamGameServerStats.h"
#include "SteamHTMLSurface.h"
#include "SteamHTTP.h"
#include "SteamIDUtils.h"
#include "SteamInput.h"
#include "SteamInventory.h"
#include "SteamMatchmaking.h"
#include "SteamMatchmakingServers.h"
#include "SteamMusic.h"
#include "SteamParties.h"
#include "SteamRemotePlay.h"
#include "SteamRemoteStorage.h"
#include "SteamScreenshots.h"
#include "SteamUGC.h"
#include "SteamUser.h"
#include "SteamUserStats.h"
#include "SteamUtils.h"
#include "SteamVideo.h"

#include <vector>

namespace
{
// What one wrapper class is expected to expose. The counts matter because the sweep walks whatever
// reflection lists: a function that dropped out of it would otherwise go unnoticed.
struct FWrapperCase
{
	// A function instead of a class pointer, so that the static table GWrappers needs no UClass
	// while it is being initialised.
	UClass* (*StaticClass)();
	// Script functions, the getter included.
	int32 FunctionCount;
	// Event properties, the declared but never broadcast ones included.
	int32 EventCount;
};

// GoogleTest finds this overload by argument lookup; without it a failing case would be printed as
// raw bytes.
void PrintTo(const FWrapperCase& Case, std::ostream* Stream)
{
	*Stream << TCHAR_TO_UTF8(*Case.StaticClass()->GetName());
}

// Results other than the zero value that a function gives while Steam is unavailable.
const TMap<FString, FString>& NonZeroNeutralResults()
{
	// The keys are bare function names without a class, so an entry applies to every wrapper that
	// has a function of that name.
	static const TMap<FString, FString> Results = {
		{TEXT("GetAvailableVoice"), TEXT("NotInitialized")},
		{TEXT("GetVoice"), TEXT("NotInitialized")},
		{TEXT("DecompressVoice"), TEXT("NotInitialized")},
		{TEXT("GetClanChatMessage"), TEXT("-1")},
		// Without Steam no ticket is valid.
		{TEXT("BeginAuthSession"), TEXT("InvalidTicket")},
	};
	return Results;
}

// Calls each of the class's own functions on the class default object, using two parameter blocks
// initialised alike. Parms goes through the call and Fresh stays untouched, so a neutral result
// and an output left alone both read the same as Fresh, and only the exceptions need listing. The
// caller puts Steam into the wanted state first; State merely labels failures.
void ExpectNeutralSweep(const FWrapperCase& Case, ISteamworksTestControl& Control, const TCHAR* State)
{
	UClass* const Class = Case.StaticClass();
	UObject* const Default = Class->GetDefaultObject();
	// Leaves only this helper; the calling test carries on after it.
	ASSERT_NE(Default, nullptr);
	EXPECT_EQ(Class->GetOwnFunctions().Num(), Case.FunctionCount) << TCHAR_TO_UTF8(*Class->GetName());
	// Drops the calls made while the test was being set up, so that the final check sees only
	// those made by the sweep.
	Control.ClearCallLog();
	for (UFunction* const Function : Class->GetOwnFunctions())
	{
		const FString Name = Function->GetName();
		// The spare bytes keep the buffer from being empty even when a function has no parameters
		// and ParmsSize is 0.
		std::vector<uint8> Parms(Function->ParmsSize + 16u);
		std::vector<uint8> Fresh(Function->ParmsSize + 16u);
		Function->InitializeParms(Parms.data());
		Function->InitializeParms(Fresh.data());
		Default->ProcessEvent(Function, Parms.data());
		for (const FProperty* Parameter : Function->GetParameters())
		{
			const bool bIsReturn = Parameter->HasAnyPropertyFlags(CPF_ReturnParm);
			if (bIsReturn && Parameter->IsA<FObjectProperty>())
			{
				// The getter answers the class default object; any other object result is null.
				const UObject* const ExpectedObject = Function->HasAnyFunctionFlags(FUNC_Static) ? Default : nullptr;
				EXPECT_EQ(*Parameter->ContainerPtrToValuePtr<UObject*>(Parms.data()), ExpectedObject)
					<< TCHAR_TO_UTF8(*Name);
				continue;
			}
			// Only the return value is looked up in the exceptions. For GetVoice, ReturnValue must
			// read "NotInitialized", while VoiceData is still compared with its fresh text.
			const FString* const Expected = bIsReturn ? NonZeroNeutralResults().Find(Name) : nullptr;
			const FString Text = SteamValueText(Parameter, Parameter->ContainerPtrToValuePtr<void>(Parms.data()));
			const FString FreshText = SteamValueText(Parameter, Parameter->ContainerPtrToValuePtr<void>(Fresh.data()));
			EXPECT_PRED2(ExactlyEqual, Text, Expected ? *Expected : FreshText)
				<< TCHAR_TO_UTF8(State) << ": " << TCHAR_TO_UTF8(*Class->GetName()) << "::" << TCHAR_TO_UTF8(*Name)
				<< " " << TCHAR_TO_UTF8(*Parameter->GetName());
		}
		// The vectors free only raw bytes, so strings and arrays inside the blocks have to be
		// destroyed first, and only after their last comparison.
		Function->DestroyParms(Parms.data());
		Function->DestroyParms(Fresh.data());
	}
	EXPECT_TRUE(Control.GetCallLog().empty()) << TCHAR_TO_UTF8(State) << ": a call reached Steam";
}

// Each row gives the class, its script functions and its events: USteamUserStats has 42 and 12.
// For USteamIDUtils, with 0 and 0, the sweep makes no calls and checks little more than the count.
const FWrapperCase GWrappers[] = {
	{&USteamApps::StaticClass, 19, 3},			 {&USteamMusic::StaticClass, 10, 2},
	{&USteamParties::StaticClass, 12, 6},		 {&USteamRemotePlay::StaticClass, 8, 2},
	{&USteamRemoteStorage::StaticClass, 27, 8},	 {&USteamUser::StaticClass, 23, 10},
	{&USteamUserStats::StaticClass, 42, 12},	 {&USteamUtils::StaticClass, 30, 5},
	{&USteamVideo::StaticClass, 5, 2},			 {&USteamFriends::StaticClass, 68, 18},
	{&USteamScreenshots::StaticClass, 10, 2},	 {&USteamGameServer::StaticClass, 32, 7},
	{&USteamGameServerStats::StaticClass, 9, 3}, {&USteamHTMLSurface::StaticClass, 35, 22},
	{&USteamHTTP::StaticClass, 26, 3},			 {&USteamIDUtils::StaticClass, 0, 0},
	{&USteamInput::StaticClass, 35, 0},			 {&USteamInventory::StaticClass, 34, 6},
	{&USteamMatchmaking::StaticClass, 37, 10},	 {&USteamMatchmakingServers::StaticClass, 8, 0},
	{&USteamUGC::StaticClass, 72, 16},
};

// Joins the fixture's running engine with GetParam, so each TEST_P below runs once for every row
// of GWrappers.
class SteamBridgeSweep : public FSteamBridgeTest, public testing::WithParamInterface<FWrapperCase>
{
};

TEST_P(SteamBridgeSweep, EveryFunctionIsNeutralWhileSteamIsStopped)
{
	Control().StopClient();
	ExpectNeutralSweep(GetParam(), Control(), TEXT("Steam stopped"));
}

TEST_P(SteamBridgeSweep, EveryFunctionIsNeutralWithoutTheLibrary)
{
	// The bridge starts again in an engine folder that has no library.
	const FString EmptyEngineDir = Engine->GetProject().GetProjectDir() / TEXT("NoEngine/");
	IFileManager::Get().MakeDirectory(*EmptyEngineDir, true);
	// The order matters: the engine folder has to change before the module loads again, because
	// the library path is built from that folder, and a module still loaded would keep the handle
	// it already has.
	FModuleManager::Get().UnloadModule(TEXT("SteamBridge"));
	FPaths::SetEngineDir(EmptyEngineDir);
	FSteamBridgeModule* const Module = &FModuleManager::LoadModuleChecked<FSteamBridgeModule>(TEXT("SteamBridge"));
	// The rest of the test rests on this: with a handle present it would merely repeat a sweep
	// with Steam available.
	ASSERT_EQ(Module->SteamDLLHandle, nullptr);
	// Steam itself runs (the engine's start-up still holds the library); only the bridge lacks it.
	ASSERT_TRUE(Control().StartClient());
	EXPECT_FALSE(USteamBridgeUtils::IsSteamEnabled());
	ExpectNeutralSweep(GetParam(), Control(), TEXT("library absent"));

	// Objects made while the library is absent register nothing and die quietly; the pump is harmless.
	UObject* const Extra = NewObject<UObject>(GetTransientPackage(), GetParam().StaticClass());
	ASSERT_NE(Extra, nullptr);
	EXPECT_TRUE(Module->Tick(0.0f));
	Extra->MarkPendingKill();
	// Collection comes before the pump, so a registration the object had left behind would now
	// lead to a destroyed object.
	Engine->CollectGarbage();
	Pump();
}

TEST_P(SteamBridgeSweep, TheClassIsAnExportedNativeObjectOfTheBridgePackageNamedWithoutU)
{
	UClass* const Class = GetParam().StaticClass();
	EXPECT_PRED2(ExactlyEqual, Class->GetPackageName(), TEXT("/Script/SteamBridge"));
	EXPECT_EQ(Class->GetSuperClass(), UObject::StaticClass());
	EXPECT_TRUE(Class->IsNative());
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_RequiredAPI)) << "the module exports every wrapper class";
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Config));
	EXPECT_TRUE(Class->GetName().StartsWith(TEXT("Steam")));

	int32 Events = 0;
	// Inherited properties are left out, so the total can be compared with the wrapper's own
	// EventCount.
	for (TFieldIterator<FProperty> It(Class, EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		Events += CastField<FMulticastDelegateProperty>(*It) != nullptr ? 1 : 0;
	}
	EXPECT_EQ(Events, GetParam().EventCount);
	// Checked in both directions: USteamInput, with no events, must not carry the flag.
	EXPECT_EQ(Class->HasAnyClassFlags(CLASS_HasInstancedReference), GetParam().EventCount > 0)
		<< "a class with events holds instanced references";
}

// GoogleTest accepts only letters, digits and underscores in a parameter name and wants each to be
// unique; class names such as SteamApps meet both conditions and make a failing wrapper easy to
// find.
std::string WrapperName(const testing::TestParamInfo<FWrapperCase>& Info)
{
	return TCHAR_TO_UTF8(*Info.param.StaticClass()->GetName());
}

INSTANTIATE_TEST_SUITE_P(Wrappers, SteamBridgeSweep, testing::ValuesIn(GWrappers), WrapperName);
} // namespace
