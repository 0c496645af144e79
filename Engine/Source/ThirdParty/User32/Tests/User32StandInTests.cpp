#include "User32TestControl.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace
{
/** The stand-in, loaded by path as the platform loads it. */
class User32StandInTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Library = dlopen(USER32_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
		ASSERT_NE(Library, nullptr) << dlerror();
		Send = reinterpret_cast<SendInputFunction>(dlsym(Library, "SendInput"));
		Take = reinterpret_cast<User32TakeKeyboardInputFunction>(dlsym(Library, USER32_TAKE_KEYBOARD_INPUT_EXPORT));
		const auto Find = reinterpret_cast<User32TestControlFunction>(dlsym(Library, USER32_TEST_CONTROL_EXPORT));
		ASSERT_NE(Send, nullptr);
		ASSERT_NE(Take, nullptr);
		ASSERT_NE(Find, nullptr);
		Control = Find();
		// The state is static inside the library and outlives a test if something else keeps the
		// library loaded, so each test clears it.
		Control->Reset();
	}
	void TearDown() override
	{
		// GoogleTest runs TearDown even after a fatal failure in SetUp, so the handle may be null
		// here.
		if (Library != nullptr)
		{
			dlclose(Library);
		}
	}

	static INPUT Key(WORD VirtualKey, DWORD Flags)
	{
		// The empty braces zero the fields that are not set below.
		INPUT Record{};
		Record.type = INPUT_KEYBOARD;
		Record.ki.wVk = VirtualKey;
		Record.ki.dwFlags = Flags;
		return Record;
	}

	std::vector<KEYBDINPUT> TakeAll()
	{
		// Asks for at most 16 records, more than any test here queues, then shrinks to the number
		// received.
		std::vector<KEYBDINPUT> Records(16);
		Records.resize(Take(Records.data(), UINT(Records.size())));
		return Records;
	}

	void* Library = nullptr;
	SendInputFunction Send = nullptr;
	User32TakeKeyboardInputFunction Take = nullptr;
	IUser32TestControl* Control = nullptr;
};
} // namespace

TEST_F(User32StandInTest, RecordsEveryCallAndQueuesTheInsertedKeys)
{
	INPUT Records[] = {Key(0xA0, 0), Key(0x41, 0)};
	EXPECT_EQ(Send(2, Records, int(sizeof(INPUT))), 2u);
	INPUT Release[] = {Key(0x41, KEYEVENTF_KEYUP)};
	// 40 is sizeof(INPUT), as the header asserts.
	EXPECT_EQ(Send(1, Release, 40), 1u);

	const std::vector<FUser32SendInputCall>& Calls = Control->GetSendInputCalls();
	ASSERT_EQ(Calls.size(), 2u);
	EXPECT_EQ(Calls[0].Count, 2u);
	EXPECT_EQ(Calls[0].RecordSize, 40);
	ASSERT_EQ(Calls[0].Records.size(), 2u);
	EXPECT_EQ(Calls[0].Records[1].ki.wVk, 0x41);
	EXPECT_EQ(Calls[1].Records[0].ki.dwFlags, KEYEVENTF_KEYUP);

	const std::vector<KEYBDINPUT> Queued = TakeAll();
	ASSERT_EQ(Queued.size(), 3u);
	EXPECT_EQ(Queued[0].wVk, 0xA0);
	EXPECT_EQ(Queued[1].wVk, 0x41);
	EXPECT_EQ(Queued[2].dwFlags, KEYEVENTF_KEYUP);
	EXPECT_TRUE(TakeAll().empty()) << "taken records leave the queue";
}

TEST_F(User32StandInTest, ReportsTheInsertedCountItIsGiven)
{
	INPUT Records[] = {Key(0x41, 0), Key(0x42, 0), Key(0x43, 0)};
	Control->SetInsertedCount(1);
	EXPECT_EQ(Send(3, Records, 40), 1u);
	ASSERT_EQ(TakeAll().size(), 1u) << "only inserted records reach the queue";
	Control->SetInsertedCount(0);
	EXPECT_EQ(Send(3, Records, 40), 0u);
	EXPECT_TRUE(TakeAll().empty());
	Control->SetInsertedCount(7);
	EXPECT_EQ(Send(3, Records, 40), 3u) << "never more than were sent";
	EXPECT_EQ(Send(0, nullptr, 40), 0u);
	// The empty send with a null pointer is logged too: three sends of three records and that one
	// make four.
	EXPECT_EQ(Control->GetSendInputCalls().size(), 4u);
	Control->Reset();
	EXPECT_TRUE(Control->GetSendInputCalls().empty());
	EXPECT_TRUE(TakeAll().empty());
	EXPECT_EQ(Send(3, Records, 40), 3u) << "a reset reports every record again";
}

TEST_F(User32StandInTest, RefusesRecordsOfAnotherSize)
{
	INPUT Records[] = {Key(0x41, 0)};
	// Any size other than 40 is refused; the call is logged without its records.
	EXPECT_EQ(Send(1, Records, 28), 0u);
	ASSERT_EQ(Control->GetSendInputCalls().size(), 1u);
	EXPECT_EQ(Control->GetSendInputCalls()[0].RecordSize, 28);
	EXPECT_TRUE(Control->GetSendInputCalls()[0].Records.empty());
	EXPECT_TRUE(TakeAll().empty());
}

TEST(User32StandInVariantTest, TheVariantWithoutSendInputHasOnlyTheControl)
{
	void* const Library = dlopen(USER32_WITHOUT_SEND_INPUT_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
	ASSERT_NE(Library, nullptr) << dlerror();
	EXPECT_EQ(dlsym(Library, "SendInput"), nullptr);
	EXPECT_NE(dlsym(Library, USER32_TEST_CONTROL_EXPORT), nullptr);
	dlclose(Library);
}
