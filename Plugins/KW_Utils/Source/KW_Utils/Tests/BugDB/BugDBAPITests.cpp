/*
 * Sends bug reports through the client to a loopback HTTP server and checks both what arrives
 * there and what the client broadcasts back. A sending test starts the server first, because its
 * port goes into the ini text the engine is built with, and then makes the client on that engine.
 * Answers are delivered while the engine ticks, so a test waits by ticking until the recorder
 * holds enough results, and then compares the whole list. Declaration order matters: the client
 * refers to the engine and has to be destroyed before it. The later tests spawn note actors in a
 * game world and compare the registered delegates, functions and properties with fixed names.
 */
#include "Async/TaskGraphInterfaces.h"
#include "BugDBAPI.h"
#include "BugDBNoteActor.h"
#include "BugDB_Utils.h"
#include "Components/SceneComponent.h"
#include "Containers/StringConv.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "Logging/LogCaptureTestHooks.h"
#include "LoopbackHttpServer.h"
#include "ScopedFileDescriptorLimit.h"
#include "TestEngine.h"
#include "UObject/Class.h"
#include "UObject/UObjectIterator.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

// Records what ReportBugReturnDelegate broadcasts, bound by name as a script would.
UCLASS()
class UKW_BugDBResultRecorder : public UObject
{
	DECLARE_UCLASS(UKW_BugDBResultRecorder, UObject)
public:
	// AddDynamic binds by function name and the call goes through reflection, so the method needs
	// this mark as well as the registration below, under the same name and with the same
	// parameter.
	UFUNCTION()
	void OnResult(bool Success)
	{
		Results.Add(Success);
		// Once false it stays false, whatever calls follow. It is also true when no call came at
		// all, so a test has to look at Results too.
		bAllOnGameThread = bAllOnGameThread && IsInGameThread();
	}

	// One entry per broadcast in order of arrival, so a repeated completion shows up as an extra
	// entry.
	TArray<bool> Results;
	bool bAllOnGameThread = true;
};

IMPLEMENT_UCLASS(UKW_BugDBResultRecorder, "/Script/KW_UtilsTests")
{
	Builder.Function(TEXT("OnResult"), &UKW_BugDBResultRecorder::OnResult, FUNC_None, {TEXT("Success")});
}

namespace
{
using FOrderedJson = nlohmann::ordered_json;

constexpr const TCHAR* DummyKey = TEXT("testkeyabc");

// Address and key are engine settings and have to be in the options before the engine is
// constructed; there is no call that hands them to the client.
FTestEngine::FOptions EndpointAt(const FString& URL)
{
	return FTestEngine::FOptions().EngineIni(FString(TEXT("[/Script/KW_Utils.BugDB]\nBugDBURL=")) + URL +
											 TEXT("\nBugDBKey=") + DummyKey + TEXT("\n"));
}

std::string ToUtf8(const FString& Text)
{
	// The length is passed along so that the conversion covers the whole string and does not
	// depend on a terminator. Utf8.Length() counts bytes, not characters: U+4E16 alone takes
	// three.
	const FTCHARToUTF8 Utf8(*Text, Text.Len());
	return std::string(Utf8.Get(), static_cast<size_t>(Utf8.Length()));
}

std::vector<std::string> KeysOf(const FOrderedJson& Object)
{
	std::vector<std::string> Keys;
	// ordered_json keeps the members in the order of the text, so comparing this list checks the
	// order as well. The plain json type would sort them by name and hide a change.
	for (const auto& Member : Object.items())
	{
		Keys.push_back(Member.key());
	}
	return Keys;
}

/** A client with a recorder bound to its report delegate. */
struct FClient
{
	explicit FClient(FTestEngine& InEngine) : Engine(InEngine)
	{
		API = NewObject<UBugDBAPI>();
		// Only raw pointers in this struct refer to the two objects, and those do not hold off
		// garbage collection. Rooting keeps them until the destructor releases them.
		API->AddToRoot();
		Recorder = NewObject<UKW_BugDBResultRecorder>();
		Recorder->AddToRoot();
		API->ReportBugReturnDelegate.AddDynamic(Recorder, &UKW_BugDBResultRecorder::OnResult);
	}
	~FClient()
	{
		API->RemoveFromRoot();
		Recorder->RemoveFromRoot();
	}

	bool WaitForResults(int32 Count, double Seconds = 10.0)
	{
		// Count is the total since the client was made, not the number of new results. The wait
		// also ends when there are more than Count, which is why the tests compare the full array
		// afterwards. It returns false when the time runs out first.
		return TickEngineUntil(Engine, [this, Count] { return Recorder->Results.Num() >= Count; }, Seconds);
	}

	// Not owned; the engine must be declared before the client.
	FTestEngine& Engine;
	UBugDBAPI* API = nullptr;
	UKW_BugDBResultRecorder* Recorder = nullptr;
};

TEST(BugDBAPITest, AReportPostsItsJsonBodyWithTheKeyAndMode)
{
	FLoopbackHttpServer Server(200);
	FTestEngine Engine(EndpointAt(Server.GetURL(TEXT("/bugdb"))));
	FClient Client(Engine);
	Client.API->ReportBug(FTransform::Identity, TEXT("abc"));
	ASSERT_TRUE(Client.WaitForResults(1));
	EXPECT_EQ(Client.Recorder->Results, (TArray<bool>{true}));

	const auto Received = Server.GetRequests();
	// An assertion rather than an expectation, since the lines below index the first request.
	ASSERT_EQ(Received.size(), 1u);
	EXPECT_EQ(Received[0].Method, "POST");
	EXPECT_EQ(Received[0].Target, "/bugdb");
	EXPECT_EQ(Received[0].CountHeaders("Content-Type"), 1);
	EXPECT_EQ(Received[0].Header("Content-Type"), "application/json");

	const FOrderedJson Body = FOrderedJson::parse(Received[0].Body);
	EXPECT_EQ(KeysOf(Body), (std::vector<std::string>{"Key", "Mode", "Contents"}));
	EXPECT_EQ(Body["Key"], "testkeyabc");
	EXPECT_EQ(Body["Mode"], "WriteBug");
	EXPECT_EQ(KeysOf(Body["Contents"]), (std::vector<std::string>{"Data", "PositionX", "PositionY", "PositionZ",
																   "RotationX", "RotationY", "RotationZ"}));
	EXPECT_EQ(Body["Contents"]["Data"], "abc");
	for (const char* Number : {"PositionX", "PositionY", "PositionZ", "RotationX", "RotationY", "RotationZ"})
	{
		// Checked first because get<double>() throws on a value that is not a number, such as a
		// quoted "0".
		ASSERT_TRUE(Body["Contents"][Number].is_number()) << Number;
		EXPECT_EQ(Body["Contents"][Number].get<double>(), 0.0) << Number;
	}
	// The engine writer's pretty layout: tab indentation, one member per line.
	EXPECT_NE(Received[0].Body.find("\n\t\"Key\": \"testkeyabc\",\n"), std::string::npos) << Received[0].Body;
}

TEST(BugDBAPITest, PositionAndRotationAreTheTransformsTranslationAndPitchYawRoll)
{
	FLoopbackHttpServer Server(200);
	FTestEngine Engine(EndpointAt(Server.GetURL()));
	FClient Client(Engine);
	const struct
	{
		FRotator Rotation;
		FVector Translation;
	} Cases[] = {
		{FRotator(0.0f, 90.0f, 0.0f), FVector(1.5f, -2.0f, 300.25f)},
		{FRotator(30.0f, -45.0f, 10.0f), FVector(0.1f, 0.0f, -7.0f)},
	};
	for (const auto& Case : Cases)
	{
		// Both reports are sent before the first wait, so they are in flight together.
		Client.API->ReportBug(FTransform(Case.Rotation, Case.Translation), TEXT("where"));
	}
	ASSERT_TRUE(Client.WaitForResults(2));
	auto Received = Server.GetRequests();
	ASSERT_EQ(Received.size(), 2u);
	for (const auto& Case : Cases)
	{
		// The two reports may arrive in either order; find this one by its position.
		const FOrderedJson* Match = nullptr;
		// Filled completely before Match is set: a later push_back could move the elements and
		// leave the pointer dangling.
		std::vector<FOrderedJson> Bodies;
		for (const auto& Request : Received)
		{
			Bodies.push_back(FOrderedJson::parse(Request.Body)["Contents"]);
		}
		for (const FOrderedJson& Contents : Bodies)
		{
			// Z identifies the case, as 300.25 and -7 differ. The expected side is widened from
			// float too: 0.1f becomes about 0.1000000015, which is not equal to the double 0.1.
			if (Contents["PositionZ"].get<double>() == static_cast<double>(Case.Translation.Z))
			{
				Match = &Contents;
				// Single-precision values widened to double.
				EXPECT_EQ(Contents["PositionX"].get<double>(), static_cast<double>(Case.Translation.X));
				EXPECT_EQ(Contents["PositionY"].get<double>(), static_cast<double>(Case.Translation.Y));
				// X, Y and Z of the rotation stand for pitch, yaw and roll, so the second case
				// gives 30, -45 and 10. FTransform holds a quaternion, and the way there and back
				// costs some precision, hence the tolerance.
				EXPECT_NEAR(Contents["RotationX"].get<double>(), Case.Rotation.Pitch, 1e-3);
				EXPECT_NEAR(Contents["RotationY"].get<double>(), Case.Rotation.Yaw, 1e-3);
				EXPECT_NEAR(Contents["RotationZ"].get<double>(), Case.Rotation.Roll, 1e-3);
			}
		}
		EXPECT_NE(Match, nullptr);
	}
}

TEST(BugDBAPITest, TheReportTextReadsBackExactlyWhateverItHolds)
{
	FLoopbackHttpServer Server(200);
	FTestEngine Engine(EndpointAt(Server.GetURL()));
	FClient Client(Engine);
	// Holds what JSON must escape (quote, backslash, control characters) and characters of two,
	// three and four UTF-8 bytes. The last one lies above U+FFFF and takes a surrogate pair where
	// TCHAR has 16 bits.
	const FString Text = TEXT("He said \"no\" \\ C:\\dir\ttab\nline\r\x01\x1f Gr\u00fc\u00dfe \u4e16\u754c \U0001D11E");
	Client.API->ReportBug(FTransform::Identity, Text);
	ASSERT_TRUE(Client.WaitForResults(1));
	const auto Received = Server.GetRequests();
	ASSERT_EQ(Received.size(), 1u);
	// Compared after parsing, so it does not matter whether the writer escapes a character or
	// sends its bytes.
	EXPECT_EQ(FOrderedJson::parse(Received[0].Body)["Contents"]["Data"].get<std::string>(), ToUtf8(Text));
}

TEST(BugDBAPITest, TheResultSaysWhetherAnyAnswerCame)
{
	using EMode = FLoopbackHttpServer::EMode;
	struct FCase
	{
		const char* Name;
		int StatusCode;
		// Without a server the report goes to a closed port and StatusCode is not used.
		bool bServer;
		bool bExpected;
		// The defaults let the plain cases leave out the last two values.
		EMode Mode = EMode::Answer;
		int64 BodyBytes = 0;
	};
	// A server that rejects the report still answers: the status code is not read.
	// An answer of any length is one; an answer cut inside its headers is none.
	const FCase Cases[] = {
		{"200", 200, true, true},
		{"500", 500, true, true},
		{"refused", 0, false, false},
		{"a 100 MB answer", 200, true, true, EMode::LargeBody, 100 * 1000 * 1000},
		{"an answer cut inside its headers", 200, true, false, EMode::CutShort, 30},
	};
	for (const FCase& Case : Cases)
	{
		std::unique_ptr<FLoopbackHttpServer> Server;
		// Starts out as an address nobody listens on, so the connection is refused. A case with a
		// server replaces it before the engine reads it.
		FString URL = FString::Printf(TEXT("http://127.0.0.1:%d/"), FLoopbackHttpServer::FindClosedPort());
		if (Case.bServer)
		{
			Server = std::make_unique<FLoopbackHttpServer>(Case.StatusCode, Case.Mode, Case.BodyBytes);
			URL = Server->GetURL();
		}
		FTestEngine Engine(EndpointAt(URL));
		FClient Client(Engine);
		Client.API->ReportBug(FTransform::Identity, TEXT("result"));
		ASSERT_TRUE(Client.WaitForResults(1)) << Case.Name;
		// The whole array is compared, so the outcome must be right and must be broadcast exactly
		// once.
		EXPECT_EQ(Client.Recorder->Results, (TArray<bool>{Case.bExpected})) << Case.Name;
	}
}

TEST(BugDBAPITest, ThePlaceholderAddressFailsWithoutLoggingTheKeyOrTheReport)
{
	// Starts before the engine does, so lines logged while the settings are loaded are searched
	// too.
	FScopedLogCapture Capture;
	// The shipped configuration's address is the placeholder "blah".
	FTestEngine Engine(FTestEngine::FOptions().EngineIni(TEXT("[/Script/KW_Utils.BugDB]\nBugDBURL=blah\nBugDBKey=secretkeyz\n")));
	FClient Client(Engine);
	Client.API->ReportBug(FTransform::Identity, TEXT("report text never logged"));
	EXPECT_TRUE(Client.Recorder->Results.IsEmpty()) << "completion comes from the ticker, not from ReportBug";
	ASSERT_TRUE(Client.WaitForResults(1));
	EXPECT_EQ(Client.Recorder->Results, (TArray<bool>{false}));
	for (const FCapturedLogLine& Line : Capture.GetLines())
	{
		// Contains ignores case by default, so the key would also be found in upper case.
		EXPECT_FALSE(Line.Text.Contains(TEXT("secretkeyz"))) << TCHAR_TO_UTF8(*Line.Text);
		EXPECT_FALSE(Line.Text.Contains(TEXT("never logged"))) << TCHAR_TO_UTF8(*Line.Text);
	}
}

TEST(BugDBAPITest, AServerThatNeverAnswersTimesOutAfterTwoSeconds)
{
	FLoopbackHttpServer Server(200, FLoopbackHttpServer::EMode::NeverAnswer);
	FScopedLogCapture Capture;
	FTestEngine Engine(EndpointAt(Server.GetURL()));
	FClient Client(Engine);
	// A steady clock, because a change of the system time during the wait would spoil the
	// measurement.
	const auto Start = std::chrono::steady_clock::now();
	Client.API->ReportBug(FTransform::Identity, TEXT("stuck report"));
	// The limit lies well above the 5 s checked below, so a timeout that comes somewhat late fails
	// there with its measured time and not here.
	ASSERT_TRUE(Client.WaitForResults(1, 15.0));
	const double Elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
	EXPECT_EQ(Client.Recorder->Results, (TArray<bool>{false}));
	// The report did reach the server, so the failure comes from the missing answer. A count of
	// one also shows that it was not sent again after the timeout.
	EXPECT_EQ(Server.GetRequestCount(), 1);
	// Allows 0.1 s below the two seconds for coarse timing and 3 s above them for a busy machine.
	EXPECT_GE(Elapsed, 1.9);
	EXPECT_LT(Elapsed, 5.0);
	for (const FCapturedLogLine& Line : Capture.GetLines())
	{
		EXPECT_FALSE(Line.Text.Contains(DummyKey)) << TCHAR_TO_UTF8(*Line.Text);
		EXPECT_FALSE(Line.Text.Contains(TEXT("stuck report"))) << TCHAR_TO_UTF8(*Line.Text);
	}
}

TEST(BugDBAPITest, ReportsInFlightEachCompleteOnceOnTheGameThread)
{
	FLoopbackHttpServer Server(200);
	FTestEngine Engine(EndpointAt(Server.GetURL()));
	FClient First(Engine);
	FClient Second(Engine);
	// Two reports one after the other on the same object, and more on another.
	First.API->ReportBug(FTransform::Identity, TEXT("one"));
	First.API->ReportBug(FTransform::Identity, TEXT("two"));
	for (int32 Index = 0; Index < 6; ++Index)
	{
		Second.API->ReportBug(FTransform::Identity, FString::Printf(TEXT("many %d"), Index));
	}
	ASSERT_TRUE(First.WaitForResults(2));
	ASSERT_TRUE(Second.WaitForResults(6));
	// The waits stop as soon as enough results are in. These extra frames give a second completion
	// of the same report time to appear before the arrays are compared.
	Engine.TickFrames(30);
	EXPECT_EQ(First.Recorder->Results, (TArray<bool>{true, true}));
	EXPECT_EQ(Second.Recorder->Results, (TArray<bool>{true, true, true, true, true, true}));
	EXPECT_TRUE(First.Recorder->bAllOnGameThread && Second.Recorder->bAllOnGameThread);
	// Two from the first client and six from the second.
	EXPECT_EQ(Server.GetRequestCount(), 8);
}

// A thousand reports in flight at once, in a process that may open few
// files, all reach a healthy server and all report success.
TEST(BugDBAPITest, AThousandReportsWithFewDescriptorsAllSucceed)
{
	FLoopbackHttpServer Server(200);
	FTestEngine Engine(EndpointAt(Server.GetURL()));
	FClient Client(Engine);
	constexpr int32 Reports = 1000;
	// Declared last, so the server, the engine and the client are set up before the limit applies.
	// With 1000 reports and 128 descriptors the reports cannot all have a connection at once; the
	// others have to wait their turn instead of failing.
	const FScopedFileDescriptorLimit Limit(128);
	ASSERT_TRUE(Limit.IsSet());
	for (int32 Index = 0; Index < Reports; ++Index)
	{
		Client.API->ReportBug(FTransform::Identity, FString::Printf(TEXT("report %d"), Index));
	}
	ASSERT_TRUE(Client.WaitForResults(Reports, 60.0));
	// WaitForResults counts failures as well, so the successes are counted separately.
	EXPECT_EQ(Client.Recorder->Results.FilterByPredicate([](bool bSuccess) { return bSuccess; }).Num(), Reports);
	EXPECT_EQ(Server.GetRequestCount(), Reports);
}

TEST(BugDBAPITest, ACollectedClientGetsNoCompletion)
{
	FLoopbackHttpServer Server(200);
	FTestEngine Engine(EndpointAt(Server.GetURL()));
	UKW_BugDBResultRecorder* const Recorder = NewObject<UKW_BugDBResultRecorder>();
	// The recorder has to survive the collection below. Otherwise an empty result list could just
	// mean that the receiver was gone.
	Recorder->AddToRoot();
	{
		// Deliberately not rooted: a local pointer does not keep an object from being collected.
		UBugDBAPI* const API = NewObject<UBugDBAPI>();
		API->ReportBugReturnDelegate.AddDynamic(Recorder, &UKW_BugDBResultRecorder::OnResult);
		API->ReportBug(FTransform::Identity, TEXT("orphan"));
		// The request does not keep its client alive.
		Engine.CollectGarbage();
		bool bClientAlive = false;
		// The iterator skips class default objects by default, so anything it finds is a client
		// that survived.
		for (TObjectIterator<UBugDBAPI> It; It; ++It)
		{
			bClientAlive = true;
		}
		EXPECT_FALSE(bClientAlive);
	}
	// The request goes on without its client. Only when the server has it do the frames below give
	// its answer the chance to come back.
	ASSERT_TRUE(TickEngineUntil(Engine, [&Server] { return Server.GetRequestCount() == 1; }));
	Engine.TickFrames(30);
	EXPECT_TRUE(Recorder->Results.IsEmpty());
	Recorder->RemoveFromRoot();
}

TEST(BugDBAPITest, DeleteAndListSendAndBroadcastNothing)
{
	FLoopbackHttpServer Server(200);
	FTestEngine Engine(EndpointAt(Server.GetURL()));
	FClient Client(Engine);
	// The report delegate is already bound to this recorder, so a broadcast on either delegate
	// would land in the same array.
	Client.API->DeleteBugReturnDelegate.AddDynamic(Client.Recorder, &UKW_BugDBResultRecorder::OnResult);
	Client.API->DeleteBug(TEXT("key"));
	Client.API->RequestDBList();
	// There is no result to wait for, so a fixed number of frames gives an unexpected request time
	// to show up.
	Engine.TickFrames(30);
	EXPECT_EQ(Server.GetRequestCount(), 0);
	EXPECT_TRUE(Client.Recorder->Results.IsEmpty());
}

TEST(BugDBNoteTest, CreateBugDBNoteSpawnsATransientNoteOrNothing)
{
	FTestEngine Engine;
	UWorld* const World = Engine.StartGame();
	ASSERT_NE(World, nullptr);
	// Plays the part of a class derived from the note in script.
	UClass* const ScriptNote = Engine.DeclareScriptClass<ABugDBNoteActor>(TEXT("BP_BugNote_C"));
	const FTransform Where(FRotator(0.0f, 45.0f, 0.0f), FVector(10.0f, 20.0f, 30.0f));

	const auto CountNotes = [World]
	{
		int32 Count = 0;
		// The iterator also visits subclasses, so notes of the script class are counted.
		for (TActorIterator<ABugDBNoteActor> It(World); It; ++It)
		{
			++Count;
		}
		return Count;
	};
	// Three calls that must give null: no class, a class that is not a note, and no world. The
	// count after them shows that no note was left behind.
	EXPECT_EQ(UBugDB_Utils::CreateBugDBNote(World, TEXT("c"), TEXT("k"), Where, nullptr), nullptr);
	EXPECT_EQ(UBugDB_Utils::CreateBugDBNote(World, TEXT("c"), TEXT("k"), Where, AActor::StaticClass()), nullptr);
	EXPECT_EQ(UBugDB_Utils::CreateBugDBNote(nullptr, TEXT("c"), TEXT("k"), Where, ABugDBNoteActor::StaticClass()),
			  nullptr);
	EXPECT_EQ(CountNotes(), 0);

	for (UClass* const Class : {ABugDBNoteActor::StaticClass(), ScriptNote})
	{
		ABugDBNoteActor* const Note = UBugDB_Utils::CreateBugDBNote(World, TEXT("the text"), TEXT("the key"), Where, Class);
		ASSERT_NE(Note, nullptr);
		// Exactly the class asked for, so a script subclass must not end up as the native base
		// class.
		EXPECT_EQ(Note->GetClass(), Class);
		EXPECT_EQ(Note->GetWorld(), World);
		EXPECT_EQ(Note->Contents, TEXT("the text"));
		EXPECT_EQ(Note->Key, TEXT("the key"));
		// A transient note is not saved with its level.
		EXPECT_TRUE(Note->HasAnyFlags(RF_Transient));
		EXPECT_TRUE(Note->GetActorLocation().Equals(FVector(10.0f, 20.0f, 30.0f)));
		EXPECT_NEAR(Note->GetActorRotation().Yaw, 45.0f, 1e-3f);
	}
	EXPECT_EQ(CountNotes(), 2);
}

TEST(BugDBNoteTest, ANoteNeverTicksAndDeleteDestroysItWithoutARequest)
{
	FLoopbackHttpServer Server(200);
	// The address leads to a working server, so a request made by Delete would be counted there.
	FTestEngine Engine(EndpointAt(Server.GetURL()));
	UWorld* const World = Engine.StartGame();
	ASSERT_NE(World, nullptr);
	ABugDBNoteActor* const Note = UBugDB_Utils::CreateBugDBNote(World, TEXT("text"), TEXT("key"), FTransform::Identity,
																 ABugDBNoteActor::StaticClass());
	ASSERT_NE(Note, nullptr);
	EXPECT_FALSE(Note->PrimaryActorTick.bCanEverTick);
	ASSERT_NE(Note->GetRootComponent(), nullptr);
	EXPECT_EQ(Note->GetRootComponent()->GetClass(), USceneComponent::StaticClass());
	EXPECT_EQ(Note->GetRootComponent()->GetFName(), FName(TEXT("RootComponent")));

	// Delete is protected: scripts reach it through the class's function table.
	UFunction* const Delete = Note->FindFunction(TEXT("Delete"));
	ASSERT_NE(Delete, nullptr);
	// HasAllFunctionFlags needs both flags to be set, where the "any" form would accept one of
	// them.
	EXPECT_TRUE(Delete->HasAllFunctionFlags(FUNC_Protected | FUNC_BlueprintCallable));
	Note->ProcessEvent(Delete, nullptr);
	// Either state counts as destroyed, so the test does not depend on how far the destruction has
	// got when the call returns.
	EXPECT_TRUE(Note->IsPendingKill() || Note->IsActorBeingDestroyed());
	Engine.TickFrames(30);
	EXPECT_EQ(Server.GetRequestCount(), 0);
}

TEST(BugDBReflectionTest, TheClientsTypesRegisterTheirMembers)
{
	FTestEngine Engine;
	UClass* const API = UBugDBAPI::StaticClass();
	const struct
	{
		const TCHAR* Name;
		const TCHAR* Signature;
		std::vector<const TCHAR*> Parameters;
	} Delegates[] = {
		{TEXT("FullListRequestReturnDelegate"),
		 TEXT("BugDBFullListRequest__DelegateSignature"),
		 {TEXT("Success"), TEXT("Data")}},
		{TEXT("ReportBugReturnDelegate"), TEXT("BugDBUtilDelegate__DelegateSignature"), {TEXT("Success")}},
		{TEXT("DeleteBugReturnDelegate"), TEXT("BugDBUtilDelegate__DelegateSignature"), {TEXT("Success")}},
	};
	// The report and delete delegates share one signature, which is what lets a single recorder
	// function be bound to both. The list delegate also passes Data and needs a function of its
	// own.
	for (const auto& Delegate : Delegates)
	{
		const FMulticastDelegateProperty* const Property =
			CastField<FMulticastDelegateProperty>(API->FindPropertyByName(Delegate.Name));
		ASSERT_NE(Property, nullptr) << TCHAR_TO_UTF8(Delegate.Name);
		EXPECT_TRUE(Property->HasAnyPropertyFlags(CPF_BlueprintAssignable)) << TCHAR_TO_UTF8(Delegate.Name);
		ASSERT_NE(Property->SignatureFunction, nullptr) << TCHAR_TO_UTF8(Delegate.Name);
		EXPECT_EQ(Property->SignatureFunction->GetName(), Delegate.Signature);
		// Has to stop the test on a mismatch, because the loop below uses the same index for both
		// lists.
		ASSERT_EQ(Property->SignatureFunction->NumParms, static_cast<int32>(Delegate.Parameters.size()));
		for (int32 Index = 0; Index < Property->SignatureFunction->NumParms; ++Index)
		{
			EXPECT_EQ(Property->SignatureFunction->GetParameters()[Index]->GetName(), Delegate.Parameters[Index]);
		}
	}
	for (const TCHAR* Name : {TEXT("ReportBug"), TEXT("DeleteBug"), TEXT("RequestDBList")})
	{
		const UFunction* const Function = API->FindFunctionByName(Name);
		ASSERT_NE(Function, nullptr) << TCHAR_TO_UTF8(Name);
		EXPECT_TRUE(Function->HasAnyFunctionFlags(FUNC_BlueprintCallable)) << TCHAR_TO_UTF8(Name);
	}
	const UFunction* const Create = UBugDB_Utils::StaticClass()->FindFunctionByName(TEXT("CreateBugDBNote"));
	ASSERT_NE(Create, nullptr);
	EXPECT_TRUE(Create->HasAnyFunctionFlags(FUNC_Static));
	const UScriptStruct* const Entry = FKW_BugDBEntry::StaticStruct();
	for (const TCHAR* Name : {TEXT("Location"), TEXT("Contents"), TEXT("Key"), TEXT("bDeleted")})
	{
		EXPECT_NE(Entry->FindPropertyByName(Name), nullptr) << TCHAR_TO_UTF8(Name);
	}
	// A fresh entry has the identity transform and is not marked as deleted.
	const FKW_BugDBEntry Defaults;
	EXPECT_TRUE(Defaults.Location.Equals(FTransform::Identity));
	EXPECT_FALSE(Defaults.bDeleted);
	EXPECT_TRUE(ABugDBNoteActor::StaticClass()->HasAnyClassFlags(CLASS_Config));
}
} // namespace
