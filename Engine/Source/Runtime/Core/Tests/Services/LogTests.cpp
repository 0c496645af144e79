/*
 * Drives the logging macros from category filtering through the GLog redirector to output devices,
 * and checks what arrives. A scoped capture in the fixture sees the lines that pass the filter,
 * and small devices defined here count or react to deliveries. The file and standard output
 * devices are checked by their real output, partly through GLog and partly by calling Serialize
 * directly. Categories and GLog are process-wide, so levels are put back after a test, and a local
 * device has to be detached before it goes out of scope.
 */
#include "Logging/LogMacros.h"

#include "Logging/LogCaptureTestHooks.h"
#include "Misc/OutputDeviceFile.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/OutputDeviceStdOut.h"
#include "ServicesTestUtils.h"
#include "TestFifo.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using ServicesTest::ToUtf8;

// Starts at level Log but compiles in all levels, so a test can raise it to Verbose at run time.
DEFINE_LOG_CATEGORY_STATIC(LogServicesTest, Log, All);
// The last argument is the compile-time ceiling: whatever level is set later, nothing more
// detailed than Warning gets through.
DEFINE_LOG_CATEGORY_STATIC(LogServicesCompiledOut, Log, Warning);

// Categories must be constant-initialised so that static initialisers of other
// files can log before dynamic initialisation reaches this one.
constinit FLogCategory<ELogVerbosity::Log, ELogVerbosity::All> LogServicesConstInit(TEXT("LogServicesConstInit"));

namespace
{
// Shows whether a log macro evaluated its arguments. Tests set it to 0 before relying on it.
int32 GArgumentEvaluations = 0;

int32 CountEvaluation()
{
	return ++GArgumentEvaluations;
}

class FClassWithCategory
{
public:
	DECLARE_LOG_CATEGORY_CLASS(LogClassCategory, Warning, All);
};
} // namespace

DEFINE_LOG_CATEGORY_CLASS(FClassWithCategory, LogClassCategory);

namespace
{
class LogTest : public testing::Test
{
protected:
	void TearDown() override
	{
		// The categories are globals, so a level changed by one test would otherwise change what
		// later tests let through.
		LogServicesTest.ResetToDefault();
		LogServicesCompiledOut.ResetToDefault();
	}

	// gtest builds a new fixture object for each test, so the capture is in place before the test
	// body logs and starts without lines from earlier tests.
	FScopedLogCapture Capture;
};

TEST_F(LogTest, MessageIsFormattedAndTaggedWithCategoryAndVerbosity)
{
	UE_LOG(LogServicesTest, Warning, TEXT("Save_%d in %s: %s"), -1, TEXT("slot"), *FString(TEXT("text")));
	UE_LOG(LogServicesTest, Log, TEXT("plain"));
	const TArray<FCapturedLogLine> Lines = Capture.GetLines();
	// An assertion that stops the test, because the lines below index into the array.
	ASSERT_EQ(Lines.Num(), 2);
	EXPECT_EQ(ToUtf8(Lines[0].Category.ToString()), "LogServicesTest");
	EXPECT_EQ(Lines[0].Verbosity, ELogVerbosity::Warning);
	EXPECT_EQ(ToUtf8(Lines[0].Text), "Save_-1 in slot: text");
	EXPECT_EQ(Lines[1].Verbosity, ELogVerbosity::Log);
	EXPECT_EQ(ToUtf8(Lines[1].Text), "plain");
}

TEST_F(LogTest, MessagesAboveTheCategoryLevelAreDroppedWithoutFormatting)
{
	GArgumentEvaluations = 0;
	// Verbose lies above the default level Log. The macro has to check the level before it
	// evaluates its arguments, so CountEvaluation does not run and the counter stays at 0.
	UE_LOG(LogServicesTest, Verbose, TEXT("%d"), CountEvaluation());
	EXPECT_EQ(Capture.GetLines().Num(), 0);
	EXPECT_EQ(GArgumentEvaluations, 0);

	LogServicesTest.SetVerbosity(ELogVerbosity::Verbose);
	UE_LOG(LogServicesTest, Verbose, TEXT("%d"), CountEvaluation());
	// With the level at Verbose, the line above passes and this one is still dropped, which leaves
	// one captured line and one evaluation.
	UE_LOG(LogServicesTest, VeryVerbose, TEXT("%d"), CountEvaluation());
	EXPECT_EQ(Capture.GetLines().Num(), 1);
	EXPECT_EQ(GArgumentEvaluations, 1);
	EXPECT_TRUE(UE_LOG_ACTIVE(LogServicesTest, Verbose));
	EXPECT_FALSE(UE_LOG_ACTIVE(LogServicesTest, VeryVerbose));
}

TEST_F(LogTest, CompileTimeLevelCannotBeRaisedAtRunTime)
{
	// The request is clamped to the compile-time ceiling, so GetVerbosity reports Warning and the
	// Log line below neither appears nor evaluates its argument.
	LogServicesCompiledOut.SetVerbosity(ELogVerbosity::VeryVerbose);
	EXPECT_EQ(LogServicesCompiledOut.GetVerbosity(), ELogVerbosity::Warning);
	GArgumentEvaluations = 0;
	UE_LOG(LogServicesCompiledOut, Log, TEXT("%d"), CountEvaluation());
	UE_LOG(LogServicesCompiledOut, Error, TEXT("kept"));
	EXPECT_EQ(GArgumentEvaluations, 0);
	ASSERT_EQ(Capture.GetLines().Num(), 1);
	EXPECT_EQ(ToUtf8(Capture.GetLines()[0].Text), "kept");
}

TEST_F(LogTest, ClassCategoryAndConditionalLog)
{
	UE_LOG(LogServicesConstInit, Log, TEXT("constant-initialised"));
	EXPECT_EQ(Capture.Count(FName(TEXT("LogServicesConstInit")), ELogVerbosity::Log), 1);
	// Drops the line just counted, so that the total of 1 below covers the class category alone.
	Capture.Clear();

	// The class category defaults to Warning, which drops this Log line. The next call fails its
	// condition, so the third is the one that remains.
	UE_LOG(FClassWithCategory::LogClassCategory, Log, TEXT("below its default level"));
	UE_CLOG(false, FClassWithCategory::LogClassCategory, Error, TEXT("condition false"));
	UE_CLOG(true, FClassWithCategory::LogClassCategory, Error, TEXT("condition %s"), TEXT("true"));
	EXPECT_EQ(Capture.GetLines().Num(), 1);
	// The fragment is in capitals while the logged text is in lower case: the search ignores case.
	EXPECT_TRUE(Capture.Contains(FName(TEXT("LogClassCategory")), ELogVerbosity::Error, TEXT("CONDITION TRUE")));
}

// One row of the prefix table. Expected is also the source of the test's name, and gtest needs
// those names to be unique, so no two rows should share it.
struct FFormatCase
{
	ELogVerbosity::Type Verbosity;
	const TCHAR* Category;
	const char* Expected;
};

class LogLineFormatTest : public testing::TestWithParam<FFormatCase>
{
};

TEST_P(LogLineFormatTest, FormatsCategoryAndVerbosityPrefix)
{
	const FFormatCase& Case = GetParam();
	// A null Category in the table stands for NAME_None, for which the category prefix is left out
	// altogether.
	const FName Category = Case.Category != nullptr ? FName(Case.Category) : FName(NAME_None);
	EXPECT_EQ(ToUtf8(FOutputDeviceHelper::FormatLogLine(Case.Verbosity, Category, TEXT("msg"))), Case.Expected);
}

// Log is the one verbosity here that adds no word of its own: "LogTemp: msg" against "LogTemp:
// Display: msg". With neither category nor verbosity word, the bare "msg" is left.
INSTANTIATE_TEST_SUITE_P(Prefixes, LogLineFormatTest,
						 testing::Values(FFormatCase{ELogVerbosity::Log, TEXT("LogTemp"), "LogTemp: msg"},
										 FFormatCase{ELogVerbosity::Warning, TEXT("LogTemp"), "LogTemp: Warning: msg"},
										 FFormatCase{ELogVerbosity::Error, TEXT("LogConfig"), "LogConfig: Error: msg"},
										 FFormatCase{ELogVerbosity::Display, TEXT("LogTemp"), "LogTemp: Display: msg"},
										 FFormatCase{ELogVerbosity::Verbose, TEXT("LogTemp"), "LogTemp: Verbose: msg"},
										 FFormatCase{ELogVerbosity::Warning, nullptr, "Warning: msg"},
										 FFormatCase{ELogVerbosity::Log, nullptr, "msg"}),
						 UE::TestParamNames::NamedBy(&FFormatCase::Expected));

class FCountingDevice : public FOutputDevice
{
public:
	// Ignores the content, since the test needs no more than the number of deliveries.
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override { ++Count; }
	using FOutputDevice::Serialize;
	int32 Count = 0;
};

TEST_F(LogTest, RedirectorAttachesEachDeviceOnceAndDetachesIt)
{
	FCountingDevice Device;
	GLog->AddOutputDevice(&Device);
	// A repeated add must not lead to double delivery, and a null device must be ignored. The
	// single removal further down is then enough to detach the device.
	GLog->AddOutputDevice(&Device);
	GLog->AddOutputDevice(nullptr);
	EXPECT_TRUE(GLog->IsRedirectingTo(&Device));
	UE_LOG(LogServicesTest, Log, TEXT("one"));
	EXPECT_EQ(Device.Count, 1);
	// The redirector was given the address of a local object, so it has to be detached before the
	// test returns.
	GLog->RemoveOutputDevice(&Device);
	EXPECT_FALSE(GLog->IsRedirectingTo(&Device));
	UE_LOG(LogServicesTest, Log, TEXT("two"));
	EXPECT_EQ(Device.Count, 1);
	EXPECT_EQ(Capture.GetLines().Num(), 2);
}

// A device that detaches itself and logs again while it is being written to.
class FReentrantDevice : public FOutputDevice
{
public:
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
	{
		// Only the first delivery detaches and logs. The count is raised before the nested UE_LOG,
		// so a nested delivery could not start another round.
		if (++Count == 1)
		{
			// Detaching comes before logging, so the nested line no longer reaches this device:
			// Count stays at 1 while the fixture's capture receives both lines.
			GLog->RemoveOutputDevice(this);
			UE_LOG(LogServicesTest, Log, TEXT("from inside a device"));
		}
	}
	using FOutputDevice::Serialize;
	int32 Count = 0;
};

TEST_F(LogTest, DeviceMayDetachAndLogFromInsideSerialize)
{
	FReentrantDevice Device;
	GLog->AddOutputDevice(&Device);
	UE_LOG(LogServicesTest, Log, TEXT("outer"));
	EXPECT_EQ(Device.Count, 1);
	EXPECT_FALSE(GLog->IsRedirectingTo(&Device));
	EXPECT_EQ(Capture.GetLines().Num(), 2);
}

TEST_F(LogTest, WorkerThreadsMayLogConcurrently)
{
	constexpr int32 ThreadCount = 4;
	constexpr int32 LinesPerThread = 250;
	std::vector<std::thread> Threads;
	for (int32 ThreadIndex = 0; ThreadIndex < ThreadCount; ++ThreadIndex)
	{
		// ThreadIndex is captured by value, because the loop goes on changing its own variable
		// while the thread runs.
		Threads.emplace_back(
			[ThreadIndex]
			{
				for (int32 Line = 0; Line < LinesPerThread; ++Line)
				{
					UE_LOG(LogServicesTest, Log, TEXT("thread %d line %d"), ThreadIndex, Line);
				}
			});
	}
	// Joining comes before counting so that all lines have been sent. It is also required by
	// std::thread, whose destructor ends the process if the thread is still joinable.
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	// 4 threads with 250 lines make 1000. A lower count would mean that lines were lost between
	// threads.
	EXPECT_EQ(Capture.Count(FName(TEXT("LogServicesTest")), ELogVerbosity::Log), ThreadCount * LinesPerThread);
	// Indices start at 0, so this is the last line of the last thread. Passing NAME_None leaves
	// the category out of the match.
	EXPECT_EQ(Capture.Count(NAME_None, ELogVerbosity::Log, TEXT("thread 3 line 249")), 1);
}

TEST_F(LogTest, FileDeviceWritesUtf8LinesAndCreatesItsFolder)
{
	ServicesTest::FScopedTempDir TempDir;
	const FString Path = TempDir.GetDir() + TEXT("Saved/Logs/Wrenhollow.log");
	{
		// The inner scope destroys the device before the file is read back. It is detached from
		// GLog first, so the redirector never holds the address of a destroyed device.
		FOutputDeviceFile File(*Path);
		GLog->AddOutputDevice(&File);
		UE_LOG(LogServicesTest, Warning, TEXT("caf\u00e9 %d"), 1);
		UE_LOG(LogServicesTest, Log, TEXT("second"));
		GLog->RemoveOutputDevice(&File);
		EXPECT_TRUE(File.IsOpened());
	}
	// The single character U+00E9 becomes the two bytes C3 A9. The lines have the same prefixes as
	// FormatLogLine gives, each ended by a newline.
	EXPECT_EQ(TempDir.ReadFile("Saved/Logs/Wrenhollow.log"),
			  "LogServicesTest: Warning: caf\xC3\xA9 1\nLogServicesTest: second\n");
}

TEST_F(LogTest, FileDeviceThatCannotOpenDropsLinesAndSaysSoOnce)
{
	ServicesTest::FScopedTempDir TempDir;
	// A regular file called Blocker makes it impossible to create the folder Blocker/Sub, which
	// gives the "Not a directory" error expected below.
	TempDir.WriteFile("Blocker", "a file where a folder is needed");
	const FString Path = TempDir.GetDir() + TEXT("Blocker/Sub/Log.log");
	FOutputDeviceFile File(*Path);
	// The capture starts after the device is constructed and still has to contain the message, so
	// the failure is reported on writing and not by the constructor.
	testing::internal::CaptureStderr();
	File.Serialize(TEXT("lost"), ELogVerbosity::Log, NAME_None);
	File.Serialize(TEXT("lost too"), ELogVerbosity::Log, NAME_None);
	const std::string Err = testing::internal::GetCapturedStderr();
	EXPECT_FALSE(File.IsOpened());
	// Comparing the whole text, not a part of it, shows that the second Serialize call adds no
	// second warning.
	EXPECT_EQ(Err, "LogInit: Warning: The log file " + std::string(TCHAR_TO_UTF8(*Path)) +
					   " cannot be opened (Not a directory); this run's log is not kept.\n");
}

// A pipe in the log file's place (with a reader, so that writing to it would
// work) is refused like a path that cannot be opened, without waiting on it.
TEST_F(LogTest, FileDeviceRefusesAPipeInItsPlaceWithoutWaiting)
{
	ServicesTest::FScopedTempDir TempDir;
	const FString Path = TempDir.GetDir() + TEXT("Wrenhollow.log");
	const FTestFifo Pipe(TCHAR_TO_UTF8(*Path));
	ASSERT_TRUE(Pipe.IsMade());
	FOutputDeviceFile File(*Path);
	testing::internal::CaptureStderr();
	File.Serialize(TEXT("not for the pipe"), ELogVerbosity::Log, NAME_None);
	const std::string Err = testing::internal::GetCapturedStderr();
	EXPECT_FALSE(File.IsOpened());
	EXPECT_FALSE(Pipe.WasWaitedOn());
	EXPECT_NE(Err.find("cannot be opened (it is not a regular file)"), std::string::npos) << Err;
}

TEST_F(LogTest, StdOutputSendsWarningsAndAboveToStderr)
{
	FOutputDeviceStdOutput Device;
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	Device.Serialize(TEXT("info"), ELogVerbosity::Log, FName(TEXT("LogTemp")));
	Device.Serialize(TEXT("bad"), ELogVerbosity::Error, FName(TEXT("LogTemp")));
	Device.Serialize(TEXT("careful"), ELogVerbosity::Warning, FName(TEXT("LogTemp")));
	Device.Serialize(TEXT("noise"), ELogVerbosity::Verbose, FName(TEXT("LogTemp")));
	// Flushing before the captures end makes sure that buffered text is part of what they return.
	Device.Flush();
	const std::string Err = testing::internal::GetCapturedStderr();
	const std::string Out = testing::internal::GetCapturedStdout();
	// The Verbose line is in neither stream. Within each stream the order of the calls is kept, so
	// the error comes before the warning.
	EXPECT_EQ(Out, "LogTemp: info\n");
	EXPECT_EQ(Err, "LogTemp: Error: bad\nLogTemp: Warning: careful\n");
}

TEST_F(LogTest, CaptureCountsByCategoryVerbosityAndFragment)
{
	UE_LOG(LogServicesTest, Warning, TEXT("Tried to use invalid random pool: \"Missing\""));
	UE_LOG(LogServicesTest, Warning, TEXT("something else"));
	// Differs in category and in letter case, yet the search with NAME_None counts it along with
	// the first line, giving 2. "something else" has the right verbosity but not the fragment.
	UE_LOG(LogTemp, Warning, TEXT("invalid RANDOM pool"));
	EXPECT_EQ(Capture.Count(FName(TEXT("LogServicesTest")), ELogVerbosity::Warning), 2);
	EXPECT_EQ(Capture.Count(NAME_None, ELogVerbosity::Warning, TEXT("invalid random pool")), 2);
	EXPECT_EQ(Capture.Count(FName(TEXT("LogServicesTest")), ELogVerbosity::Error), 0);
	Capture.Clear();
	EXPECT_EQ(Capture.GetLines().Num(), 0);
}
} // namespace
