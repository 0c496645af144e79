/*
 * Checks the key sender against a user32 that records each call and can be told how many events to
 * report as inserted. The fixture starts a game and clears the recorded calls around each test; it
 * also restores the library, because one test takes it or its export away. Some tests read the
 * recorded records back by field or byte offset, and one follows the keys through an engine tick
 * into Slate, where a recorder notes what arrives.
 */
#include "Framework/Application/SlateApplication.h"
#include "ReflectionChecks.h"
#include "SimpleHotkeyLibrary.h"
#include "TestEngine.h"
#include "UObject/Class.h"
#include "User32StandInPaths.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{
/** Every key event Slate routes, as it arrives. */
class FKeyRecorder : public IInputProcessor
{
public:
	void Tick(const float, FSlateApplication&, TSharedRef<ICursor>) override {}
	bool HandleKeyDownEvent(FSlateApplication&, const FKeyEvent& Event) override
	{
		Downs.Add(Event);
		// False means not handled, so Slate goes on routing the event and the recorder merely
		// watches.
		return false;
	}
	bool HandleKeyUpEvent(FSlateApplication&, const FKeyEvent& Event) override
	{
		Ups.Add(Event.GetKey());
		return false;
	}
	// Presses are kept whole because the tests ask for their Shift and repeat state; for releases
	// the key is enough.
	TArray<FKeyEvent> Downs;
	TArray<FKey> Ups;
};

class SimpleHotkeyLibraryTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_NE(Engine.StartGame(), nullptr);
		Control = User32.Get();
		ASSERT_NE(Control, nullptr) << "the user32 stand-in is built beside the engine";
		Control->Reset();
	}
	void TearDown() override
	{
		FUser32TestHandle::Restore();
		// TearDown also runs after a fatal failure in SetUp, when Control may still be null.
		if (Control != nullptr)
		{
			Control->Reset();
		}
	}

	// Also checks that exactly one call was recorded. The static empty call gives the caller
	// something valid to refer to when there was none, so the test fails with a message and does
	// not crash.
	const FUser32SendInputCall& OnlyCall() const
	{
		static const FUser32SendInputCall None;
		const std::vector<FUser32SendInputCall>& Calls = Control->GetSendInputCalls();
		EXPECT_EQ(Calls.size(), 1u);
		return Calls.empty() ? None : Calls.back();
	}

	FTestEngine Engine;
	FUser32TestHandle User32;
	IUser32TestControl* Control = nullptr;
};

/** The record as the 40 bytes Windows reads. */
std::vector<uint8> Bytes(const INPUT& Record)
{
	std::vector<uint8> Out(sizeof(INPUT));
	std::memcpy(Out.data(), &Record, sizeof(INPUT));
	return Out;
}

// Copies the bytes instead of casting the pointer, which keeps clear of alignment and aliasing
// trouble. Offset + 4 must not exceed the size of the buffer, as nothing here checks it.
uint32 ReadU32(const std::vector<uint8>& Bytes, size_t Offset)
{
	uint32 Value = 0;
	std::memcpy(&Value, Bytes.data() + Offset, sizeof(Value));
	return Value;
}

uint16 ReadU16(const std::vector<uint8>& Bytes, size_t Offset)
{
	uint16 Value = 0;
	std::memcpy(&Value, Bytes.data() + Offset, sizeof(Value));
	return Value;
}
} // namespace

TEST_F(SimpleHotkeyLibraryTest, SendsOneKeyboardRecordPerKeyInTheDocumentedLayout)
{
	EXPECT_TRUE(USimpleHotkeyLibrary::GenerateKeyPressEvent({EKeys::LeftShift, EKeys::A}, true));
	const FUser32SendInputCall& Press = OnlyCall();
	EXPECT_EQ(Press.Count, 2u);
	// On 64-bit Windows a record is 4 bytes of type, 4 of padding and a 32-byte union sized by its
	// mouse member. The keyboard fields therefore start at offset 8.
	EXPECT_EQ(Press.RecordSize, 40);
	ASSERT_EQ(Press.Records.size(), 2u);
	// The virtual-key codes of left Shift and A, in the order the keys are given.
	const uint16 Expected[] = {0xA0, 0x41};
	for (size_t Index = 0; Index < 2; ++Index)
	{
		const std::vector<uint8> Record = Bytes(Press.Records[Index]);
		EXPECT_EQ(ReadU32(Record, 0), 1u) << "INPUT_KEYBOARD";
		EXPECT_EQ(ReadU16(Record, 8), Expected[Index]) << "wVk";
		EXPECT_EQ(ReadU16(Record, 10), 0u) << "wScan";
		EXPECT_EQ(ReadU32(Record, 12), 0u) << "dwFlags: a press";
		EXPECT_EQ(ReadU32(Record, 16), 0u) << "time";
		for (const size_t Padding : {4, 5, 6, 7, 20, 21, 22, 23})
		{
			EXPECT_EQ(Record[Padding], 0u) << "padding " << Padding;
		}
		for (size_t Extra = 24; Extra < 40; ++Extra)
		{
			EXPECT_EQ(Record[Extra], 0u) << "dwExtraInfo and the rest of the union " << Extra;
		}
	}

	// Clears the press, so the one call OnlyCall finds next is the release.
	Control->Reset();
	EXPECT_TRUE(USimpleHotkeyLibrary::GenerateKeyPressEvent({EKeys::LeftShift, EKeys::A}, false));
	const FUser32SendInputCall& Release = OnlyCall();
	ASSERT_EQ(Release.Records.size(), 2u);
	EXPECT_EQ(ReadU32(Bytes(Release.Records[1]), 12), 2u) << "KEYEVENTF_KEYUP";
	EXPECT_EQ(Release.Records[1].ki.wVk, 0x41);
}

TEST_F(SimpleHotkeyLibraryTest, KeysWithoutAVirtualKeyCodeSendTheirCharacterOrNone)
{
	EXPECT_TRUE(USimpleHotkeyLibrary::GenerateKeyPressEvent(
		{EKeys::Ampersand, EKeys::Gamepad_FaceButton_Bottom, EKeys::Invalid, FKey(TEXT("NotAKey"))}, true));
	const FUser32SendInputCall& Call = OnlyCall();
	ASSERT_EQ(Call.Records.size(), 4u);
	// The character code 0x26 is placed in wVk unchanged. The other three keys have neither code
	// and get 0xFFFF, yet none is dropped: four keys make four records.
	EXPECT_EQ(Call.Records[0].ki.wVk, WORD('&')) << "a key with a character code only";
	EXPECT_EQ(Call.Records[1].ki.wVk, 0xFFFF) << "gamepad keys are sent all the same";
	EXPECT_EQ(Call.Records[2].ki.wVk, 0xFFFF);
	EXPECT_EQ(Call.Records[3].ki.wVk, 0xFFFF);
}

TEST_F(SimpleHotkeyLibraryTest, TheAnswerIsWhetherEveryEventWasInserted)
{
	// Three keys are sent each time, so only a count of 3 is a success. With -1, user32 reports as
	// many as it was given.
	const struct
	{
		int Inserted;
		bool bExpected;
	} Cases[] = {{-1, true}, {3, true}, {2, false}, {0, false}};
	for (const auto& Case : Cases)
	{
		Control->SetInsertedCount(Case.Inserted);
		EXPECT_EQ(USimpleHotkeyLibrary::GenerateKeyPressEvent({EKeys::W, EKeys::A, EKeys::S}, true), Case.bExpected)
			<< Case.Inserted;
	}
	Control->SetInsertedCount(0);
	EXPECT_TRUE(USimpleHotkeyLibrary::GenerateKeyPressEvent({}, true)) << "no keys: zero asked, zero inserted";
	// Four cases and the empty list make five: even without keys the function is called, with a
	// count of 0.
	ASSERT_EQ(Control->GetSendInputCalls().size(), 5u);
	EXPECT_EQ(Control->GetSendInputCalls().back().Count, 0u);
}

TEST_F(SimpleHotkeyLibraryTest, WithoutTheLibraryOrItsExportNothingIsSent)
{
	FUser32TestHandle::MakeLibraryAbsent();
	EXPECT_FALSE(USimpleHotkeyLibrary::GenerateKeyPressEvent({EKeys::A}, true));
	FUser32TestHandle::MakeExportAbsent();
	EXPECT_FALSE(USimpleHotkeyLibrary::GenerateKeyPressEvent({EKeys::A}, true));
	// An empty list, true elsewhere, is false here because the lookup fails before any records are
	// counted.
	EXPECT_FALSE(USimpleHotkeyLibrary::GenerateKeyPressEvent({}, true));
	EXPECT_TRUE(Control->GetSendInputCalls().empty());
	// The next call succeeds without any further setup because the library is looked up anew each
	// time and a failure is not remembered.
	FUser32TestHandle::Restore();
	EXPECT_TRUE(USimpleHotkeyLibrary::GenerateKeyPressEvent({EKeys::A}, true));
}

TEST_F(SimpleHotkeyLibraryTest, SynthesisedKeysReachSlateAtTheNextFrameAsTheWindowWouldSeeThem)
{
	const TSharedPtr<FKeyRecorder> Recorder = MakeShared<FKeyRecorder>();
	FSlateApplication::Get().RegisterInputPreProcessor(Recorder);
	ASSERT_TRUE(USimpleHotkeyLibrary::GenerateKeyPressEvent({EKeys::LeftShift, EKeys::A}, true));
	EXPECT_EQ(Recorder->Downs.Num(), 0) << "nothing arrives during the call";
	// The tick pumps the waiting key messages, and only then does the recorder see them.
	Engine.Tick();
	ASSERT_EQ(Recorder->Downs.Num(), 2);
	EXPECT_EQ(Recorder->Downs[0].GetKey(), EKeys::LeftShift);
	EXPECT_EQ(Recorder->Downs[1].GetKey(), EKeys::A);
	EXPECT_TRUE(Recorder->Downs[1].IsShiftDown()) << "Shift held with A types a capital A";

	// A has not been released since the first press, so this one must arrive as a repeat.
	ASSERT_TRUE(USimpleHotkeyLibrary::GenerateKeyPressEvent({EKeys::A}, true));
	Engine.Tick();
	ASSERT_EQ(Recorder->Downs.Num(), 3);
	EXPECT_TRUE(Recorder->Downs[2].IsRepeat()) << "both keys count as held until released";

	ASSERT_TRUE(USimpleHotkeyLibrary::GenerateKeyPressEvent({EKeys::LeftShift, EKeys::A}, false));
	Engine.Tick();
	// The outer parentheses keep the macro from splitting the braced list at its comma.
	EXPECT_EQ(Recorder->Ups, (TArray<FKey>{EKeys::LeftShift, EKeys::A}));
	// Slate outlives this test body, so the recorder is taken out of its input path here.
	FSlateApplication::Get().UnregisterInputPreProcessor(Recorder);
}

TEST_F(SimpleHotkeyLibraryTest, TheLibraryIsReflectedWithItsParameterNames)
{
	const UFunction* const Function =
		USimpleHotkeyLibrary::StaticClass()->FindFunctionByName(FName(TEXT("GenerateKeyPressEvent")));
	ASSERT_NE(Function, nullptr);
	EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_BlueprintCallable | FUNC_Static));
	// Two declared parameters make three, since the return value is listed as well, after them.
	ASSERT_EQ(Function->GetParameters().Num(), 3);
	EXPECT_EQ(Function->GetParameters()[0]->GetFName(), FName(TEXT("InKeys")));
	// The array is taken by const reference, and reflection has to carry both facts.
	EXPECT_TRUE(Function->GetParameters()[0]->HasAllPropertyFlags(CPF_ConstParm | CPF_ReferenceParm));
	EXPECT_EQ(Function->GetParameters()[1]->GetFName(), FName(TEXT("bPressed")));
	EXPECT_EQ(USimpleHotkeyLibrary::StaticClass()->GetPackageName(), TEXT("/Script/KW_WindowsUtils"));
	ExpectEveryRegisteredTypeRoundTrips();
}
