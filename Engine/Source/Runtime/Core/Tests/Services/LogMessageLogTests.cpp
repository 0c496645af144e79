/*
 * Sends messages to named logs through temporary FMessageLog objects and reads them back in two
 * ways. One test looks at the records kept by FMessageLogTestHooks, the other at the engine log
 * lines that a scoped capture collects. The records outlive the FMessageLog objects that made
 * them, so the fixture empties them around its tests.
 */
#include "Logging/MessageLog.h"

#include "Logging/LogCaptureTestHooks.h"
#include "Logging/MessageLogTestHooks.h"
#include "ServicesTestUtils.h"

#include <gtest/gtest.h>

using ServicesTest::ToUtf8;

namespace
{
class MessageLogTest : public testing::Test
{
protected:
	// Resetting before as well as after keeps messages sent by tests outside this fixture from
	// shifting the indices and totals asserted here.
	void SetUp() override { FMessageLogTestHooks::Reset(); }
	void TearDown() override { FMessageLogTestHooks::Reset(); }
};

TEST_F(MessageLogTest, EveryCallIsRecordedWithLogSeverityAndText)
{
	const FText Missing = FText::FromString(FString(TEXT("Tried to use invalid random pool: \"Pool_3\"")));
	FMessageLog(FName(TEXT("PIE"))).Error(Missing);
	FMessageLog(FName(TEXT("PIE"))).Error(Missing);
	FMessageLog(FName(TEXT("MapCheck"))).Warning(FText::FromString(FString(TEXT("careful"))));
	FMessageLog(FName(TEXT("PIE"))).Info(FText::FromString(FString(TEXT("note"))));
	FMessageLog(FName(TEXT("PIE")))
		.Message(EMessageSeverity::PerformanceWarning, FText::FromString(FString(TEXT("slow"))));

	const TArray<FRecordedMessage> Messages = FMessageLogTestHooks::GetMessages();
	ASSERT_EQ(Messages.Num(), 5);
	EXPECT_EQ(ToUtf8(Messages[0].LogName.ToString()), "PIE");
	EXPECT_EQ(Messages[0].Severity, EMessageSeverity::Error);
	EXPECT_EQ(ToUtf8(Messages[0].Text), "Tried to use invalid random pool: \"Pool_3\"");
	EXPECT_EQ(Messages[2].Severity, EMessageSeverity::Warning);
	EXPECT_EQ(Messages[3].Severity, EMessageSeverity::Info);
	EXPECT_EQ(Messages[4].Severity, EMessageSeverity::PerformanceWarning);

	// Name, severity and text must match together. The two identical errors are both kept and give
	// 2, while the same text asked for as a Warning gives 0.
	EXPECT_EQ(FMessageLogTestHooks::CountMessages(FName(TEXT("PIE")), EMessageSeverity::Error, Missing.ToString()), 2);
	EXPECT_EQ(FMessageLogTestHooks::CountMessages(FName(TEXT("PIE")), EMessageSeverity::Warning, Missing.ToString()),
			  0);
	// Four of the five calls name PIE; the MapCheck warning makes up the total of 5.
	EXPECT_EQ(FMessageLogTestHooks::Num(FName(TEXT("PIE"))), 4);
	EXPECT_EQ(FMessageLogTestHooks::Num(), 5);

	FMessageLogTestHooks::Reset();
	EXPECT_EQ(FMessageLogTestHooks::Num(), 0);
}

TEST_F(MessageLogTest, MessagesAreMirroredToTheEngineLog)
{
	FScopedLogCapture Capture;
	FMessageLog(FName(TEXT("PIE"))).Error(FText::FromString(FString(TEXT("broken"))));
	FMessageLog(FName(TEXT("PIE"))).Warning(FText::FromString(FString(TEXT("odd"))));
	const FName Category(TEXT("LogMessageLog"));
	// The log's name moves into the text as a bracketed prefix, since both lines share one engine
	// category.
	EXPECT_EQ(Capture.Count(Category, ELogVerbosity::Error, TEXT("[PIE] broken")), 1);
	EXPECT_EQ(Capture.Count(Category, ELogVerbosity::Warning, TEXT("[PIE] odd")), 1);
}
} // namespace
