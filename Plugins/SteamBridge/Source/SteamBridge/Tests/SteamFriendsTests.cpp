// The friends wrapper's functions with their own algorithm: flag masks, overlay dialog names,
// bounded message reads, member lists, clan lists, the friend's game record and avatar textures.
#include "SteamBridgeTestFixture.h"

#include "Engine/Texture2D.h"
#include "SteamFriends.h"

#include <cstring>
#include <vector>

namespace
{
class SteamFriendsFunctions : public FSteamBridgeTest
{
protected:
	// Looks only at the newest logged call, so it has to be read straight after the wrapper call
	// it checks. When a wrapper makes several library calls, the earlier ones must be reached
	// through the log itself. An empty log gives null.
	const FSteamworksCallArg* LastArg(const char* Name) const
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		return Log.empty() ? nullptr : Log.back().Find(Name);
	}

	USteamFriends* Friends() const { return USteamFriends::GetSteamFriends(); }

	// Counts the calls logged under the full "Interface::Method" key since the log was last
	// cleared, which is why tests clear it before the step they measure.
	int32 CallCount(const char* Key) const
	{
		int32 Count = 0;
		for (const FSteamworksCall& Call : Control().GetCallLog())
		{
			Count += Call.Key == Key ? 1 : 0;
		}
		return Count;
	}
};

/** Pixels numbered so that every byte of the image differs: R, G, B, A of pixel N are 4N .. 4N + 3. */
std::vector<uint8> NumberedRgba(uint32 Width, uint32 Height)
{
	// Widening the first factor makes the whole product size_t, so it is not computed in 32 bits.
	std::vector<uint8> Rgba(size_t(Width) * Height * 4);
	for (size_t Index = 0; Index < Rgba.size(); ++Index)
	{
		// Counting starts at 1: pixel 0 holds 1, 2, 3, 4 and pixel 1 holds 5, 6, 7, 8. Values
		// repeat only beyond 64 pixels, and the largest image built here has 20.
		Rgba[Index] = static_cast<uint8>(Index + 1);
	}
	return Rgba;
}

// Copies the first mip's bytes out while the lock is held, because the pointer is only good until
// Unlock.
std::vector<uint8> MipBytes(const UTexture2D& Texture)
{
	const FByteBulkData& BulkData = Texture.PlatformData->Mips[0].BulkData;
	const uint8* const Bytes = static_cast<const uint8*>(BulkData.LockReadOnly());
	std::vector<uint8> Result(Bytes, Bytes + BulkData.GetBulkDataSize());
	BulkData.Unlock();
	return Result;
}

// Three wrapper functions take the same flag array and must build the same mask, so each case goes
// through all of them.
TEST_F(SteamFriendsFunctions, FriendFlagsBecomeOneMask)
{
	using E = ESteamFriendFlags;
	// Each entry is a bit position, so Immediate (2) gives 4. All stands for 65535 as a whole. The
	// doubled ChatMember would give 8192 if the bits were added and not combined.
	const struct
	{
		TArray<ESteamFriendFlags> Flags;
		const char* Mask;
	} Cases[] = {
		{{}, "0"},
		{{E::Immediate}, "4"},
		{{E::Immediate, E::All}, "65535"},
		{{E::Blocked, E::Ignored}, "513"},
		{{E::ChatMember, E::ChatMember}, "4096"},
	};
	for (const auto& Case : Cases)
	{
		Friends()->GetFriendCount(Case.Flags);
		EXPECT_EQ(LastArg("iFriendFlags")->Text, Case.Mask);
		Friends()->GetFriendByIndex(3, Case.Flags);
		EXPECT_EQ(LastArg("iFriendFlags")->Text, Case.Mask);
		Friends()->HasFriend(FSteamID(1), Case.Flags);
		EXPECT_EQ(LastArg("iFriendFlags")->Text, Case.Mask);
	}
}

TEST_F(SteamFriendsFunctions, OverlayDialogsAreTheEnumeratorsNames)
{
	// The library takes the dialog as text, and the wrapper passes the bare enumerator name
	// without its type. Renaming an enumerator would therefore change which dialog is asked for.
	Friends()->ActivateGameOverlay(ESteamGameOverlayTypes::Achievements);
	EXPECT_EQ(LastArg("pchDialog")->Text, "Achievements");
	Friends()->ActivateGameOverlay(ESteamGameOverlayTypes::OfficialGameGroup);
	EXPECT_EQ(LastArg("pchDialog")->Text, "OfficialGameGroup");
	Friends()->ActivateGameOverlay(static_cast<ESteamGameOverlayTypes>(200));
	EXPECT_EQ(LastArg("pchDialog")->Text, "") << "a value that names no enumerator";
	Friends()->ActivateGameOverlayToUser(ESteamGameUserOverlayTypes::FriendAdd, FSteamID(76561197960287931ULL));
	EXPECT_EQ(LastArg("pchDialog")->Text, "FriendAdd");
	EXPECT_EQ(LastArg("steamID")->Text, "76561197960287931");

	// The bool selects one of two numeric modes, 1 for true and 0 for false.
	Friends()->ActivateGameOverlayToWebPage(TEXT("https://x.example"), true);
	EXPECT_EQ(LastArg("eMode")->Text, "1");
	Friends()->ActivateGameOverlayToWebPage(TEXT("https://x.example"), false);
	EXPECT_EQ(LastArg("eMode")->Text, "0");
	// Scripts have no unsigned 32-bit type here, so -1 carries the bits of 4294967295 through to
	// the library.
	Friends()->ActivateGameOverlayToStore(-1, ESteamOverlayToStoreFlag::AddToCartAndShow);
	EXPECT_EQ(LastArg("nAppID")->Text, "4294967295");
	EXPECT_EQ(LastArg("eFlag")->Text, "2");
}

TEST_F(SteamFriendsFunctions, MessagesAreReadFromABoundedBuffer)
{
	std::vector<int32> Capacities;
	// Builds an out-writer for either message call. Count is the value the library returns, and
	// the other parameters are the positions of the text, capacity and type arguments. They are
	// captured by value because the returned function runs after this one has ended; Capacities is
	// shared by reference to gather the sizes from every call.
	auto Writer = [&Capacities](int32 Count, size_t TextArg, size_t CapacityArg, size_t TypeArg)
	{
		return [&Capacities, Count, TextArg, CapacityArg, TypeArg](const FSteamworksCallArgs& Args)
		{
			Capacities.push_back(Args.Arg<int32>(CapacityArg));
			// Six bytes of UTF-8 and the terminating zero, seven in all, since the accented letter
			// takes two.
			std::strcpy(static_cast<char*>(Args.Arg<void*>(TextArg)), "h\xc3\xa9llo");
			*Args.Arg<EChatEntryType*>(TypeArg) = static_cast<EChatEntryType>(0x104);
			// The library's type is wider than a byte: 0x104 is cut to 4, which is Emote.
			Args.Result<int32>() = Count;
		};
	};
	ASSERT_TRUE(Control().SetOutWriter("ISteamFriends::GetClanChatMessage",
									   [&](const FSteamworksCallArgs& Args)
									   {
										   // The shared writer is built and run on the spot, then
										   // the sender is added, an output only the clan call
										   // has.
										   Writer(7, 2, 3, 4)(Args);
										   *Args.Arg<CSteamID*>(5) = CSteamID(76561197960287930ULL);
									   }));
	FString Message;
	ESteamChatEntryType Type = ESteamChatEntryType::Invalid;
	FSteamID Chatter;
	EXPECT_EQ(Friends()->GetClanChatMessage(FSteamID(9), 1, Message, Type, Chatter), 7);
	EXPECT_PRED2(ExactlyEqual, Message, TEXT("h\u00e9llo"));
	EXPECT_EQ(Type, ESteamChatEntryType::Emote);
	EXPECT_EQ(Chatter.Value, 76561197960287930ULL);

	// A count of 3 covers "h" and the two bytes of the accented letter. The buffer holds more text
	// after it, so decoding up to the terminator would give the full word.
	ASSERT_TRUE(Control().SetOutWriter("ISteamFriends::GetFriendMessage", Writer(3, 2, 3, 4)));
	FString FriendMessage;
	EXPECT_EQ(Friends()->GetFriendMessage(FSteamID(9), 1, FriendMessage, Type), 3);
	EXPECT_PRED2(ExactlyEqual, FriendMessage, TEXT("h\u00e9")) << "decoded within the count Steam returned";
	EXPECT_EQ(Capacities, (std::vector<int32>{8192, 8192})) << "a real buffer, announced with its true size";

	// A message that does not exist leaves every output as it was.
	ASSERT_TRUE(Control().SetOutWriter("ISteamFriends::GetClanChatMessage", Writer(-1, 2, 3, 4)));
	ASSERT_TRUE(Control().SetOutWriter("ISteamFriends::GetFriendMessage", Writer(-1, 2, 3, 4)));
	// The writers still fill the text and the type before they answer -1, so these values survive
	// only if the wrapper drops what it read after a negative count.
	Message = TEXT("kept");
	Type = ESteamChatEntryType::Typing;
	Chatter = FSteamID(5);
	EXPECT_EQ(Friends()->GetClanChatMessage(FSteamID(9), 99, Message, Type, Chatter), -1);
	// The two wrappers report a missing message differently: the clan call passes -1 on, this one
	// turns it into 0.
	EXPECT_EQ(Friends()->GetFriendMessage(FSteamID(9), 99, Message, Type), 0);
	EXPECT_PRED2(ExactlyEqual, Message, TEXT("kept"));
	EXPECT_EQ(Type, ESteamChatEntryType::Typing);
	EXPECT_EQ(Chatter.Value, 5u);
}

TEST_F(SteamFriendsFunctions, GroupMembersAreAppended)
{
	// The count is asked for first and sizes the list, then goes to the list call as its capacity.
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamFriends::GetFriendsGroupMembersCount", int32(2)));
	ASSERT_TRUE(Control().SetOutWriter("ISteamFriends::GetFriendsGroupMembersList",
									   [](const FSteamworksCallArgs& Args)
									   {
										   EXPECT_EQ(Args.Arg<int32>(2), 2);
										   Args.Arg<CSteamID*>(1)[0] = CSteamID(11ULL);
										   Args.Arg<CSteamID*>(1)[1] = CSteamID(12ULL);
									   }));
	TArray<FSteamID> Members;
	Friends()->GetFriendsGroupMembersList(FSteamFriendsGroupID(-1), Members);
	// The second call must leave the first two members in place: 2 + 2 = 4, with 11 and 12 again
	// at indexes 2 and 3.
	Friends()->GetFriendsGroupMembersList(FSteamFriendsGroupID(-1), Members);
	ASSERT_EQ(Members.Num(), 4);
	EXPECT_EQ(Members[2].Value, 11u);
	EXPECT_EQ(Members[3].Value, 12u);
	EXPECT_EQ(LastArg("friendsGroupID")->Text, "-1");

	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamFriends::GetFriendsGroupMembersCount", int32(-1)));
	// Clearing here leaves the count query as the only call the next check can see.
	Control().ClearCallLog();
	Friends()->GetFriendsGroupMembersList(FSteamFriendsGroupID(1), Members);
	EXPECT_EQ(Members.Num(), 4);
	EXPECT_EQ(Control().GetCallLog().size(), 1u) << "no list is asked for after a negative count";
}

// The requested number is held between 0 and the array's length: 5 becomes 3 and -4 becomes 0.
// With nothing to request, the library receives a null pointer and not the address of an empty
// array.
TEST_F(SteamFriendsFunctions, ClanActivityCountsAskForNoMoreClansThanTheArrayHolds)
{
	const TArray<FSteamID> Clans = {FSteamID(1), FSteamID(2), FSteamID(3)};
	const struct
	{
		int32 ClansToRequest;
		const char* Count;
		const char* Ids;
	} Cases[] = {{5, "3", "1,2,3"}, {2, "2", "1,2"}, {0, "0", "<null>"}, {-4, "0", "<null>"}};
	for (const auto& Case : Cases)
	{
		TArray<FSteamID> Copy = Clans;
		Friends()->DownloadClanActivityCounts(Copy, Case.ClansToRequest);
		EXPECT_EQ(LastArg("cClansToRequest")->Text, Case.Count) << Case.ClansToRequest;
		EXPECT_EQ(LastArg("psteamIDClans")->Text, Case.Ids) << Case.ClansToRequest;
		EXPECT_EQ(Copy.Num(), 3);
	}
}

TEST_F(SteamFriendsFunctions, AFriendWhoPlaysNothingGivesZeroes)
{
	// Every output starts with a value it must lose, so a wrapper that returned early without
	// writing would be noticed.
	FSteamID GameID(9);
	FString IP = TEXT("x");
	int32 GamePort = 9;
	int32 QueryPort = 9;
	FSteamID Lobby(9);
	EXPECT_FALSE(Friends()->GetFriendGamePlayed(FSteamID(1), GameID, IP, GamePort, QueryPort, Lobby));
	EXPECT_EQ(GameID.Value, 0u);
	// A zero address is still formatted as an address, not left empty.
	EXPECT_PRED2(ExactlyEqual, IP, TEXT("0.0.0.0"));
	EXPECT_EQ(GamePort + QueryPort, 0);
	EXPECT_EQ(Lobby.Value, 0u);

	ASSERT_TRUE(Control().SetOutWriter("ISteamFriends::GetFriendGamePlayed",
									   [](const FSteamworksCallArgs& Args)
									   {
										   FriendGameInfo_t* const Info = Args.Arg<FriendGameInfo_t*>(1);
										   Info->m_gameID = 480;
										   // The address is in host order with the first part
										   // highest: 0x7F is 127.
										   Info->m_unGameIP = 0x7F000001u;
										   // The largest 16-bit port must widen without a sign, or
										   // it would come back as -1.
										   Info->m_usGamePort = 65535;
										   Info->m_usQueryPort = 27016;
										   Info->m_steamIDLobby = CSteamID(109775241000000000ULL);
										   Args.Result<bool>() = true;
									   }));
	EXPECT_TRUE(Friends()->GetFriendGamePlayed(FSteamID(1), GameID, IP, GamePort, QueryPort, Lobby));
	EXPECT_EQ(GameID.Value, 480u);
	EXPECT_PRED2(ExactlyEqual, IP, TEXT("127.0.0.1"));
	EXPECT_EQ(GamePort, 65535);
	EXPECT_EQ(QueryPort, 27016);
	EXPECT_EQ(Lobby.Value, 109775241000000000ULL);
}

TEST_F(SteamFriendsFunctions, AnswersKeepTheirTextAndBits)
{
	// UTF-8 with a two-byte and a three-byte character, so a byte-by-byte conversion would give
	// the wrong text.
	const char* const Name = "J\xc3\xb6rg \xe6\x97\xa5";
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamFriends::GetPersonaName", Name));
	EXPECT_PRED2(ExactlyEqual, Friends()->GetPersonaName(), TEXT("J\u00f6rg \u65e5"));
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamFriends::GetFriendPersonaName", Name));
	EXPECT_PRED2(ExactlyEqual, Friends()->GetFriendPersonaName(FSteamID(1)), TEXT("J\u00f6rg \u65e5"));
	// The handle is wider than the script's int32: 0x1234567890 loses its leading 0x12.
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamFriends::GetFollowerCount", SteamAPICall_t(0x1234567890ULL)));
	EXPECT_EQ(Friends()->GetFollowerCount(FSteamID(1)), 0x34567890) << "the call handle's low 32 bits";
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamFriends::GetFriendCoplayGame", AppId_t(0xFFFFFFFFu)));
	EXPECT_EQ(Friends()->GetFriendCoplayGame(FSteamID(1)), -1);
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamFriends::GetFriendsGroupIDByIndex", FriendsGroupID_t(-2)));
	EXPECT_EQ(Friends()->GetFriendsGroupIDByIndex(0).Value, -2);
}
TEST_F(SteamFriendsFunctions, AvatarsOfEachSizeBecomeTexturesInBlueGreenRedAlphaOrder)
{
	// Handles and dimensions all differ, so an answer taken from the wrong size cannot pass for
	// the right one.
	const struct
	{
		ESteamAvatarSize Size;
		const char* Method;
		int32 Handle;
		uint32 Width;
		uint32 Height;
	} Cases[] = {
		{ESteamAvatarSize::Small, "ISteamFriends::GetSmallFriendAvatar", 11, 2, 1},
		{ESteamAvatarSize::Medium, "ISteamFriends::GetMediumFriendAvatar", 12, 3, 2},
		{ESteamAvatarSize::Large, "ISteamFriends::GetLargeFriendAvatar", 13, 4, 5},
	};
	// All three sizes are programmed before one is asked for, so a wrapper that chose the wrong
	// method would still get a picture and be caught by its handle.
	for (const auto& Case : Cases)
	{
		ASSERT_TRUE(SteamworksProgramReturn(Control(), Case.Method, Case.Handle));
		const std::vector<uint8> Rgba = NumberedRgba(Case.Width, Case.Height);
		Control().SetImage(Case.Handle, Case.Width, Case.Height, Rgba.data());
	}
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Method);
		Control().ClearCallLog();
		int32 Handle = -1;
		UTexture2D* const Texture = Friends()->GetFriendAvatar(FSteamID(76561197960287931ULL), Case.Size, Handle);
		EXPECT_EQ(Handle, Case.Handle);
		ASSERT_EQ(CallCount(Case.Method), 1);
		// The avatar request is the first call logged; the image queries follow it, so the newest
		// call would be the wrong one to look at.
		EXPECT_EQ(Control().GetCallLog().front().Find("steamIDFriend")->Text, "76561197960287931");
		ASSERT_NE(Texture, nullptr);
		EXPECT_EQ(Texture->GetSizeX(), static_cast<int32>(Case.Width));
		EXPECT_EQ(Texture->GetSizeY(), static_cast<int32>(Case.Height));
		EXPECT_EQ(Texture->GetPixelFormat(), PF_B8G8R8A8);
		EXPECT_EQ(Texture->PlatformData->Mips.Num(), 1);
		std::vector<uint8> Expected = NumberedRgba(Case.Width, Case.Height);
		for (size_t Pixel = 0; Pixel < Expected.size(); Pixel += 4)
		{
			// Red and blue trade places while green and alpha stay: 1, 2, 3, 4 becomes 3, 2, 1, 4.
			std::swap(Expected[Pixel], Expected[Pixel + 2]);
		}
		EXPECT_EQ(MipBytes(*Texture), Expected);
		EXPECT_FALSE(Texture->PlatformData->Mips[0].BulkData.IsLocked());
		EXPECT_TRUE(Texture->NeverStream);
		// The resource is created once, so the pixels have to be in the mip before that single
		// update.
		EXPECT_EQ(Texture->GetUpdateResourceCount(), 1);
		EXPECT_NE(Texture->GetResource(), nullptr);
	}

	Control().ClearCallLog();
	int32 Handle = -1;
	// The value 3 lies outside the three sizes. The handle must still be written, as 0 over the -1
	// it starts with.
	EXPECT_EQ(Friends()->GetFriendAvatar(FSteamID(1), static_cast<ESteamAvatarSize>(3), Handle), nullptr);
	EXPECT_EQ(Handle, 0) << "a size Steam does not have asks for no image";
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(CallCount(Case.Method), 0) << Case.Method;
	}
}

TEST_F(SteamFriendsFunctions, AnAvatarThatHasNotArrivedIsNullUntilItsImageIsThere)
{
	// A handle is programmed but no image is stored under it, as when the picture is still
	// loading.
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamFriends::GetLargeFriendAvatar", int32(21)));
	int32 Handle = 0;
	EXPECT_EQ(Friends()->GetFriendAvatar(FSteamID(5), ESteamAvatarSize::Large, Handle), nullptr);
	EXPECT_EQ(Handle, 21) << "the handle Steam gave is written even without the image";
	// The size query already fails, so no buffer is allocated and no pixels are asked for.
	EXPECT_EQ(CallCount("ISteamUtils::GetImageRGBA"), 0);

	const std::vector<uint8> Rgba = {10, 20, 30, 40};
	// The same handle now has an image, and a repeated call is enough to get the texture: the
	// earlier null is not remembered.
	Control().SetImage(21, 1, 1, Rgba.data());
	UTexture2D* const Texture = Friends()->GetFriendAvatar(FSteamID(5), ESteamAvatarSize::Large, Handle);
	ASSERT_NE(Texture, nullptr);
	EXPECT_EQ(MipBytes(*Texture), (std::vector<uint8>{30, 20, 10, 40}));
}

TEST_F(SteamFriendsFunctions, AvatarPixelsAreReadIntoExactlyTheImagesBytesOrNotAtAll)
{
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamFriends::GetSmallFriendAvatar", int32(4)));
	Control().SetImage(4, 3, 3, NumberedRgba(3, 3).data());
	// Sizes Steam might answer: none, one side empty, and sizes no texture can hold.
	const struct
	{
		uint32 Width;
		// 65536 x 65536 x 4 wraps to 0 in 32 bits, and 0xFFFFFFFF and 0x80000000 turn negative as
		// int32. 23171 is the smallest square side whose bytes pass the int32 limit: 23171 x 23171
		// x 4 = 2147580964, above 2147483647.
		uint32 Height;
	} Refused[] = {{0, 0}, {0, 3}, {3, 0}, {65536, 65536}, {0xFFFFFFFFu, 1}, {1, 0x80000000u}, {23171, 23171}};
	for (const auto& Size : Refused)
	{
		ASSERT_TRUE(Control().SetOutWriter("ISteamUtils::GetImageSize",
										   [Size](const FSteamworksCallArgs& Args)
										   {
											   *Args.Arg<uint32*>(1) = Size.Width;
											   *Args.Arg<uint32*>(2) = Size.Height;
										   }));
		Control().ClearCallLog();
		int32 Handle = 0;
		EXPECT_EQ(Friends()->GetFriendAvatar(FSteamID(2), ESteamAvatarSize::Small, Handle), nullptr)
			<< Size.Width << " x " << Size.Height;
		// The size has to be refused before the pixel read, not after a buffer of the wrong length
		// was handed over.
		EXPECT_EQ(CallCount("ISteamUtils::GetImageRGBA"), 0) << Size.Width << " x " << Size.Height;
	}
	// A writer that writes nothing replaces the one holding the last refused size, so the image's
	// own 3 x 3 comes through again.
	ASSERT_TRUE(Control().SetOutWriter("ISteamUtils::GetImageSize", [](const FSteamworksCallArgs&) {}));

	std::vector<int32> Capacities;
	ASSERT_TRUE(Control().SetOutWriter("ISteamUtils::GetImageRGBA", [&](const FSteamworksCallArgs& Args)
									   { Capacities.push_back(Args.Arg<int32>(2)); }));
	int32 Handle = 0;
	EXPECT_NE(Friends()->GetFriendAvatar(FSteamID(2), ESteamAvatarSize::Small, Handle), nullptr);
	// 3 x 3 x 4 = 36, announced in a single read.
	EXPECT_EQ(Capacities, std::vector<int32>{36}) << "the buffer announced is the image's own size";

	// A read Steam reports as failed gives no texture rather than one of zeroes.
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamUtils::GetImageRGBA", false));
	EXPECT_EQ(Friends()->GetFriendAvatar(FSteamID(2), ESteamAvatarSize::Small, Handle), nullptr);
}
} // namespace
