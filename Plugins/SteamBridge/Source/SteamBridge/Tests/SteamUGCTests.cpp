// The workshop wrapper's id lists, string lists, sized text buffers and the all-types value.
#include "SteamBridgeTestFixture.h"

#include "SteamUGC.h"

#include <cstring>
#include <vector>

namespace
{
// Programs what single Steam functions write or return, calls the workshop wrapper, then compares
// its outputs and the logged arguments with fixed values. Out writers stand in for Steam's side of
// a call: they read the arguments, fill the buffers and set the result, until a later SetOutWriter
// for the same function replaces them. LastArg looks only at the newest logged call, so it has to
// be read before another Steam call is made.
class SteamUGCFunctions : public FSteamBridgeTest
{
protected:
	const FSteamworksCallArg* LastArg(const char* Name) const
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		return Log.empty() ? nullptr : Log.back().Find(Name);
	}

	USteamUGC* UGC() const { return USteamUGC::GetSteamUGC(); }
};

TEST_F(SteamUGCFunctions, ChildrenAreAppendedInFullAndSubscriptionsAsFarAsSteamWrote)
{
	// Only two of the four slots are filled, so the zero ids checked further down have to come
	// from the wrapper's own array and not from this writer.
	ASSERT_TRUE(Control().SetOutWriter("ISteamUGC::GetQueryUGCChildren",
									   [](const FSteamworksCallArgs& Args)
									   {
										   EXPECT_EQ(Args.Arg<uint32>(3), 4u);
										   Args.Arg<PublishedFileId_t*>(2)[0] = 11;
										   Args.Arg<PublishedFileId_t*>(2)[1] = 12;
										   Args.Result<bool>() = true;
									   }));
	TArray<FPublishedFileId> Children;
	EXPECT_TRUE(UGC()->GetQueryUGCChildren(FUGCQueryHandle(1), 0, Children, 4));
	EXPECT_TRUE(UGC()->GetQueryUGCChildren(FUGCQueryHandle(1), 0, Children, 4));
	// Each call adds all four requested slots, filled or not: the first takes indices 0 to 3, the
	// second 4 to 7. Index 4 is therefore id 11 again and index 6 an untouched slot.
	ASSERT_EQ(Children.Num(), 8);
	EXPECT_EQ(Children[4].Value, 11u);
	EXPECT_EQ(Children[6].Value, 0u) << "entries Steam did not fill are zero ids";

	ASSERT_TRUE(Control().SetOutWriter("ISteamUGC::GetSubscribedItems",
									   [](const FSteamworksCallArgs& Args)
									   {
										   EXPECT_EQ(Args.Arg<uint32>(1), 10u);
										   EXPECT_FALSE(Args.Arg<bool>(2));
										   for (uint32 Index = 0; Index < 3; ++Index)
										   {
											   Args.Arg<PublishedFileId_t*>(0)[Index] = 100 + Index;
										   }
										   Args.Result<uint32>() = 3;
									   }));
	TArray<FPublishedFileId> Items = {FPublishedFileId(7)};
	// One id was there before and three are added behind it, so the length is 1 + 3 = 4 and the
	// last id is 100 + 2 = 102.
	EXPECT_EQ(UGC()->GetSubscribedItems(Items, 10), 3);
	ASSERT_EQ(Items.Num(), 4);
	EXPECT_EQ(Items[0].Value, 7u);
	EXPECT_EQ(Items[3].Value, 102u);
	ASSERT_TRUE(Control().SetOutWriter("ISteamUGC::GetSubscribedItems",
									   [](const FSteamworksCallArgs& Args) { Args.Result<uint32>() = 50; }));
	// Steam claims 50 items though room for 2 was offered. The count is passed on as it is, but
	// the array grows by 2 only, from 4 to 6. A negative limit adds nothing.
	EXPECT_EQ(UGC()->GetSubscribedItems(Items, 2), 50);
	EXPECT_EQ(Items.Num(), 6) << "never more than MaxEntries";
	EXPECT_EQ(UGC()->GetSubscribedItems(Items, -3), 50);
	EXPECT_EQ(Items.Num(), 6);
}

TEST_F(SteamUGCFunctions, DetailsRequestsAskForNoMoreIdsThanTheArrayHolds)
{
	const TArray<FPublishedFileId> Ids = {FPublishedFileId(1), FPublishedFileId(2), FPublishedFileId(3)};
	// The count sent is the smaller of the limit and the array's length: a limit of 2 sends two of
	// the three ids, a limit of 5 sends three. Without that cap Steam would read past the array.
	UGC()->CreateQueryUGCDetailsRequest(Ids, 2);
	EXPECT_EQ(LastArg("pvecPublishedFileID")->Text, "1,2");
	EXPECT_EQ(LastArg("unNumPublishedFileIDs")->Text, "2");
	UGC()->CreateQueryUGCDetailsRequest(Ids, 5);
	EXPECT_EQ(LastArg("pvecPublishedFileID")->Text, "1,2,3");
	EXPECT_EQ(LastArg("unNumPublishedFileIDs")->Text, "3");
}

TEST_F(SteamUGCFunctions, TagListsSendEveryTextInOrder)
{
	std::vector<std::string> Seen;
	ASSERT_TRUE(Control().SetOutWriter("ISteamUGC::AddRequiredTagGroup",
									   [&Seen](const FSteamworksCallArgs& Args)
									   {
										   const SteamParamStringArray_t* const List =
											   Args.Arg<const SteamParamStringArray_t*>(1);
										   for (int32 Index = 0; Index < List->m_nNumStrings; ++Index)
										   {
											   // Copying each text into a std::string lets the
											   // check after the call work without the pointers
											   // Steam was given.
											   Seen.emplace_back(List->m_ppStrings[Index]);
										   }
										   Args.Result<bool>() = true;
									   }));
	EXPECT_TRUE(UGC()->AddRequiredTagGroup(FUGCQueryHandle(1), {TEXT("a"), TEXT("b"), TEXT("\u00e7")}));
	// The third tag is one character but two UTF-8 bytes, c3 a7, so this also pins the encoding.
	EXPECT_EQ(Seen, (std::vector<std::string>{"a", "b", "\xc3\xa7"}));
	UGC()->SetItemTags(FUGCUpdateHandle(2), {});
	// The call gives no choice about admin tags, so false is the wrapper's default.
	EXPECT_EQ(LastArg("bAllowAdminTags")->Text, "false");
	EXPECT_EQ(LastArg("pTags")->Text, "");
}

TEST_F(SteamUGCFunctions, TextBuffersHaveTheSizeTheScriptGives)
{
	ASSERT_TRUE(Control().SetOutWriter("ISteamUGC::GetQueryUGCKeyValueTag@Index",
									   [](const FSteamworksCallArgs& Args)
									   {
										   EXPECT_EQ(Args.Arg<uint32>(4), 8u);
										   EXPECT_EQ(Args.Arg<char*>(5), nullptr) << "a size of 0 passes no buffer";
										   EXPECT_EQ(Args.Arg<uint32>(6), 0u);
										   // Exactly eight bytes go into the eight-byte buffer,
										   // leaving no room for a terminating zero. The wrapper
										   // must end the key at the size it gave.
										   std::memcpy(Args.Arg<char*>(3), "abcdefgh", 8);
										   Args.Result<bool>() = true;
									   }));
	FString Key;
	FString Value = TEXT("old");
	EXPECT_TRUE(UGC()->GetQueryUGCKeyValueTag(FUGCQueryHandle(1), 0, 0, Key, 8, Value, 0));
	EXPECT_PRED2(ExactlyEqual, Key, TEXT("abcdefgh")) << "never read beyond the buffer";
	EXPECT_PRED2(ExactlyEqual, Value, TEXT(""));

	FString Metadata = TEXT("old");
	// A size of 0 still empties the string, so the caller doesn't mistake old text for an answer.
	UGC()->GetQueryUGCMetadata(FUGCQueryHandle(1), 0, Metadata, 0);
	EXPECT_PRED2(ExactlyEqual, Metadata, TEXT(""));
	ASSERT_TRUE(Control().SetOutWriter("ISteamUGC::GetItemInstallInfo",
									   [](const FSteamworksCallArgs& Args)
									   {
										   *Args.Arg<uint64*>(1) = ~0ULL;
										   // This text does carry its terminating zero, so the
										   // folder ends there and not at the 64th byte.
										   std::strcpy(Args.Arg<char*>(2), "/mods/\xc3\xa9");
										   EXPECT_EQ(Args.Arg<uint32>(3), 64u);
										   *Args.Arg<uint32*>(4) = 0xFFFFFFFFu;
										   Args.Result<bool>() = true;
									   }));
	int64 Size = 0;
	FString Folder;
	int32 Time = 0;
	EXPECT_TRUE(UGC()->GetItemInstallInfo(FPublishedFileId(5), Size, Folder, 64, Time));
	// The all-ones 64-bit size keeps its bits in a signed int64 and reads as -1; the 32-bit time
	// below does the same.
	EXPECT_EQ(Size, -1);
	EXPECT_PRED2(ExactlyEqual, Folder, TEXT("/mods/\u00e9"));
	EXPECT_EQ(Time, -1);
}

TEST_F(SteamUGCFunctions, MatchingTypeAllIsSteamsAllTypesValue)
{
	UGC()->CreateQueryAllUGCRequest(ESteamUGCQuery::RankedByVote, ESteamUGCMatchingUGCType::All, 480, 480, 1);
	// The name must match the logged parameter exactly, and this function spells it differently
	// from the user request below.
	EXPECT_EQ(LastArg("eMatchingeMatchingUGCTypeFileType")->Text, "-1");
	UGC()->CreateQueryUserUGCRequest(FAccountID(5), ESteamUserUGCList::Published, ESteamUGCMatchingUGCType::All,
									 ESteamUserUGCListSortOrder::CreationOrderDesc, 480, 480, -1);
	EXPECT_EQ(LastArg("eMatchingUGCType")->Text, "-1");
	// Page -1 goes out as an unsigned 32-bit number, 4294967296 - 1.
	EXPECT_EQ(LastArg("unPage")->Text, "4294967295");
	UGC()->CreateQueryAllUGCRequest(ESteamUGCQuery::RankedByVote, ESteamUGCMatchingUGCType::Artwork, 480, 480, 1);
	// An ordinary type next to All shows that -1 is not sent for whatever type is asked.
	EXPECT_EQ(LastArg("eMatchingeMatchingUGCTypeFileType")->Text, "4");
	UGC()->GetNumSubscribedItems();
	EXPECT_EQ(LastArg("bIncludeLocallyDisabled")->Text, "false");
}
} // namespace
