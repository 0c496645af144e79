// One case per SDK method form of every interface, generated from the tables: the method is
// served by the running library, the call is logged under its key with every argument as passed,
// and the call returns the value programmed for it.
#include "SteamworksTestFixture.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

namespace
{
// Helper that a sweep case uses to run one SDK method: find its interface, program a result, make
// the call, then check the return value and the log. It keeps the key as a bare pointer, so the
// string must outlive the object.
class FSteamworksSweep
{
public:
	explicit FSteamworksSweep(const char* InKey) : Key(InKey) {}

	// The cast from void* is unchecked, so T must be the interface that the version string names.
	// The result is null when the version is not served on the chosen side.
	template <class T>
	T* Find(const char* Version, bool bGameServer)
	{
		void* Interface = bGameServer
							  ? SteamInternal_FindOrCreateGameServerInterface(SteamGameServer_GetHSteamUser(), Version)
							  : SteamInternal_FindOrCreateUserInterface(SteamAPI_GetHSteamUser(), Version);
		return static_cast<T*>(Interface);
	}

	void Missing() { ADD_FAILURE() << Key << ": its interface is not served."; }

	void Program(const void* Value, uint32 Size)
	{
		EXPECT_TRUE(SteamworksTestControl()->ProgramReturn(Key, Value, Size))
			<< Key << ": the result could not be programmed.";
	}

	// Expected lists the arguments in the order they are logged, as pairs of name and text. The
	// log must hold exactly one call, so a case may make no other logged call before this check.
	// The size assertion comes before the loop because the loop indexes Args without a bounds
	// check.
	void Check(bool bReturned, std::initializer_list<std::pair<const char*, const char*>> Expected)
	{
		EXPECT_TRUE(bReturned) << Key << " did not return its programmed value.";
		const std::vector<FSteamworksCall>& Log = SteamworksTestControl()->GetCallLog();
		ASSERT_EQ(Log.size(), 1u) << Key << " was not logged exactly once.";
		EXPECT_EQ(Log[0].Key, Key);
		ASSERT_EQ(Log[0].Args.size(), Expected.size()) << Key;
		size_t Index = 0;
		for (const auto& [Name, Text] : Expected)
		{
			EXPECT_EQ(Log[0].Args[Index].Name, Name) << Key;
			EXPECT_EQ(Log[0].Args[Index].Text, Text) << Key << " argument " << Name;
			++Index;
		}
	}

private:
	const char* Key;
};

struct FSteamworksSweepCase
{
	const char* Key;
	void (*Run)(FSteamworksSweep& Sweep);
};

#include "SteamworksSweep.generated.inl"

class SteamworksInterfaceSweep : public FSteamworksTest, public testing::WithParamInterface<FSteamworksSweepCase>
{
protected:
	void SetUp() override
	{
		FSteamworksTest::SetUp();
		ASSERT_TRUE(Control().StartClient());
		// Both sides run because a case may ask for an interface of either one.
		ASSERT_TRUE(Control().StartGameServer(0x0A000001u, 27015, 27016));
	}
};

TEST_P(SteamworksInterfaceSweep, IsServedLoggedWithItsArgumentsAndReturnsItsProgrammedValue)
{
	FSteamworksSweep Sweep(GetParam().Key);
	GetParam().Run(Sweep);
}

std::string CaseName(const testing::TestParamInfo<FSteamworksSweepCase>& Info)
{
	std::string Name = Info.param.Key;
	for (char& Character : Name)
	{
		// GoogleTest allows only letters, digits and underscores here, so
		// ISteamUserStats::SetStat@Int32 becomes ISteamUserStats__SetStat_Int32. The cast is
		// needed because std::isalnum is undefined for negative char values.
		if (!std::isalnum(static_cast<unsigned char>(Character)))
		{
			Character = '_';
		}
	}
	return Name;
}

INSTANTIATE_TEST_SUITE_P(AllMethods, SteamworksInterfaceSweep, testing::ValuesIn(GSteamworksSweepCases), CaseName);

TEST_F(FSteamworksTest, SweepCoversEveryMethodOfTheTables)
{
	// Equal counts are asserted first so that the loop stays inside the array. The loop then
	// compares by position, so the cases must be in the same order as the library's method table.
	ASSERT_EQ(static_cast<int32>(std::size(GSteamworksSweepCases)), Control().GetMethodCount());
	for (int32 Index = 0; Index < Control().GetMethodCount(); ++Index)
	{
		EXPECT_STREQ(GSteamworksSweepCases[Index].Key, Control().GetMethodKey(Index));
	}
}
} // namespace
