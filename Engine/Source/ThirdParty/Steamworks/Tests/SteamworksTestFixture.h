// A fixture that gives every test a library in its default state (both sides stopped, nothing
// queued, programmed or logged) with its calls logged, and leaves it that way, so tests never see
// each other's state.
#pragma once

#include "SteamworksTestControl.h"
#include "steam/steam_api.h"
#include "steam/steam_gameserver.h"

#include <gtest/gtest.h>

class FSteamworksTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Control().Reset();
		Control().SetCallLogging(true);
	}
	void TearDown() override { Control().Reset(); }

	static ISteamworksTestControl& Control() { return *SteamworksTestControl(); }

	// The last call in the log; fails the test when the log is empty.
	static const FSteamworksCall& LastCall()
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		static const FSteamworksCall Empty;
		EXPECT_FALSE(Log.empty());
		return Log.empty() ? Empty : Log.back();
	}
};

// A callback object owned by the test that counts and keeps the records it receives.
template <class TRecord, bool bGameServer = false>
class TRecordingListener
{
public:
	TRecordingListener() { Callback.Register(this, &TRecordingListener::OnRecord); }

	void OnRecord(TRecord* Record)
	{
		Records.push_back(*Record);
		if (OnReceived)
		{
			OnReceived(*Record);
		}
	}

	CCallback<TRecordingListener, TRecord, bGameServer> Callback;
	std::vector<TRecord> Records;
	std::function<void(const TRecord&)> OnReceived;
};
