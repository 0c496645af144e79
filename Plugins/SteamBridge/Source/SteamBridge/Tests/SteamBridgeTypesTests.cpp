// The records, enumerations and text conversions the wrapper classes share.
#include "SteamBridgeConversions.h"
#include "SteamBridgeTypes.generated.h"
#include "SteamworksFlat.h"
#include "TestEngine.h"
#include "TestStrings.h"
#include "UObject/Class.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
// Parsing is lenient by design of these cases: empty parts are skipped and not read as zero, so
// "10..1" fills the first two bytes with 10 and 1 and leaves the rest zero. A fifth part is
// ignored, and blanks, signs and trailing letters around a number do no harm.
TEST(SteamBridgeTypes, IPv4TextRoundTripsAndParsesLikeTheCLibrary)
{
	const struct
	{
		const TCHAR* Text;
		// The first part is the highest byte. A part above 255 is added unmasked and carries into
		// its neighbour: 300 is 0x12C, so 0x01020300 + 0x12C gives 0x0102042C.
		uint32 Address;
	} Parsed[] = {
		{TEXT("192.168.1.20"), 0xC0A80114u}, {TEXT("10..1"), 0x0A010000u},	   {TEXT(""), 0u},
		{TEXT("1.2.3.4.5"), 0x01020304u},	 {TEXT("1.2.3.300"), 0x0102042Cu}, {TEXT(" 7x.+8.-0.9"), 0x07080009u},
	};
	for (const auto& Case : Parsed)
	{
		EXPECT_EQ(StringToIPv4(Case.Text), Case.Address) << TCHAR_TO_UTF8(Case.Text);
	}
	EXPECT_PRED2(ExactlyEqual, IPv4ToString(0xC0A80114u), TEXT("192.168.1.20"));
	EXPECT_PRED2(ExactlyEqual, IPv4ToString(0), TEXT("0.0.0.0"));
	EXPECT_PRED2(ExactlyEqual, IPv4ToString(0xFFFFFFFFu), TEXT("255.255.255.255"));
}

// Codes from 0 to 255 pass unchanged, codes from 256 to 599 are divided by ten (418 becomes 41),
// and anything outside that range becomes 0.
TEST(SteamBridgeTypes, HttpStatusCodesFitInAByteAndKeepTheirClass)
{
	const struct
	{
		int32 Code;
		uint8 Byte;
	} Cases[] = {{200, 200}, {304, 30},	 {404, 40}, {500, 50}, {599, 59}, {0, 0},
				 {100, 100}, {255, 255}, {256, 25}, {418, 41}, {600, 0},  {-1, 0}};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(HTTPStatusToByte(Case.Code), Case.Byte) << Case.Code;
	}
	// Every valid code maps to a byte whose class is recoverable, and no two classes share a byte.
	TMap<uint8, int32> ClassOfByte;
	// The two forms cannot collide: 100 to 255 keep their value, while 256 to 599 land on 25 to
	// 59. Class 2 therefore has two ranges, 200 to 255 and 25 to 29.
	for (int32 Code = 100; Code <= 599; ++Code)
	{
		const uint8 Byte = HTTPStatusToByte(Code);
		const int32 Class = Code / 100;
		// The lookup must come before the Add below, or each code would only be compared with
		// itself. Codes such as 300 to 309 all give byte 30, so finding an earlier entry is normal
		// as long as its class agrees.
		const int32* const Seen = ClassOfByte.Find(Byte);
		EXPECT_TRUE(Seen == nullptr || *Seen == Class) << Code;
		ClassOfByte.Add(Byte, Class);
		// Three digits mean the code was kept, two mean it was divided, which tells the reader
		// whether to divide by 100 or by 10.
		EXPECT_EQ(Byte >= 100 ? Byte / 100 : Byte / 10, Class) << Code;
	}
}

TEST(SteamBridgeTypes, FixedTextsStopAtTheFirstZeroOrTheArrayEnd)
{
	// This array has no terminating zero, so the size passed along is the only thing that ends the
	// read.
	const char Full[4] = {'a', 'b', 'c', 'd'};
	EXPECT_PRED2(ExactlyEqual, SteamBridgeFixedText(Full, sizeof(Full)), TEXT("abcd"));
	EXPECT_PRED2(ExactlyEqual, SteamBridgeFixedText("ab\0cd", 5), TEXT("ab"));
	// The size counts bytes, not characters: five UTF-8 bytes and the terminator make 6, and they
	// decode to three characters.
	EXPECT_PRED2(ExactlyEqual, SteamBridgeFixedText("\xc3\xa9t\xc3\xa9", 6), TEXT("\u00e9t\u00e9"));
	EXPECT_PRED2(ExactlyEqual, SteamBridgeText(nullptr), TEXT(""));
}

TEST(SteamBridgeTypes, FlagMasksSetTheBitOfEachEntrysValue)
{
	EXPECT_EQ(SteamBridgeFlagMask(TArray<ESteamControllerLEDFlag_>{}), 0u);
	// An entry's value is a bit position, not a mask: value 1 gives 1 << 1 = 2.
	EXPECT_EQ(SteamBridgeFlagMask(TArray<ESteamControllerLEDFlag_>{ESteamControllerLEDFlag_::RestoreUserDefault}), 2u);
	// The bits are combined with OR, so the repeated entry changes nothing; bits 0 and 9 make
	// 0x201.
	EXPECT_EQ(SteamBridgeFlagMask(TArray<ESteamFriendFlags>{ESteamFriendFlags::Blocked, ESteamFriendFlags::Ignored,
															ESteamFriendFlags::Blocked}),
			  0x201u);
	// An entry that stands for a whole mask cannot be shifted like the others, so the extra
	// arguments name it and the mask it contributes.
	EXPECT_EQ(SteamBridgeFlagMask(TArray<ESteamFriendFlags>{ESteamFriendFlags::Immediate, ESteamFriendFlags::All},
								  ESteamFriendFlags::All, 0xFFFFu),
			  0xFFFFu);
}

TEST(SteamBridgeTypes, FlagWordsBecomeOneEntryPerSetBitAndArraysAreClamped)
{
	// Entries come lowest bit first: 6 has bits 1 and 2 set.
	EXPECT_EQ(SteamBridgeFlagArray<ESteamFavoriteFlags>(6),
			  (TArray<ESteamFavoriteFlags>{ESteamFavoriteFlags::Favorite, ESteamFavoriteFlags::History}));
	EXPECT_EQ(SteamBridgeFlagArray<ESteamFavoriteFlags>(0).Num(), 0);
	// Bits 0 and 31 each give an entry, so the top bit must not be lost to a signed comparison or
	// shift.
	EXPECT_EQ(SteamBridgeFlagArray<ESteamChatMemberStateChange>(0x80000001u).Num(), 2);
	const struct
	{
		uint32 Bits;
		// The position counts from one, which leaves 0 free to mean that no bit is set: 0x0C has
		// bit 2 lowest and gives 3.
		int32 Lowest;
	} Bits[] = {{0, 0}, {1, 1}, {0x0C, 3}, {0x80000000u, 32}};
	for (const auto& Case : Bits)
	{
		EXPECT_EQ(SteamBridgeLowestBit(Case.Bits), Case.Lowest) << Case.Bits;
	}
	const CSteamID Ids[3] = {CSteamID(7), CSteamID(8), CSteamID(9)};
	const auto ToScript = [](const CSteamID& Id) { return FSteamID(Id.ConvertToUint64()); };
	// The second argument is the reported count and the third the array's capacity; the count is
	// held between 0 and that capacity before an element is converted.
	EXPECT_EQ(SteamBridgeArrayOf<FSteamID>(Ids, 2, 3, ToScript), (TArray<FSteamID>{FSteamID(7), FSteamID(8)}));
	EXPECT_EQ(SteamBridgeArrayOf<FSteamID>(Ids, 99, 3, ToScript).Num(), 3) << "never beyond the array";
	EXPECT_EQ(SteamBridgeArrayOf<FSteamID>(Ids, -1, 3, ToScript).Num(), 0);
}

TEST(SteamBridgeTypes, HandleHashesFollowTheEngines64BitRule)
{
	// The low half plus 23 times the high half: here 0 + 1 * 23. Handles of 32 bits, below, hash
	// to their own bits, negative ones included.
	EXPECT_EQ(GetTypeHash(FSteamID(1ULL << 32)), 23u);
	EXPECT_EQ(GetTypeHash(FSteamID(76561197960287930ULL)), GetTypeHash(FSteamID(76561197960287930ULL)));
	EXPECT_EQ(GetTypeHash(FAppID(480)), 480u);
	EXPECT_EQ(GetTypeHash(FSteamFriendsGroupID(-2)), 0xFFFFFFFEu);
	EXPECT_EQ(GetTypeHash(FSteamItemDef(-7)), static_cast<uint32>(-7));
	EXPECT_EQ(FSteamID(5), FSteamID(5));
	EXPECT_EQ(FHServerListRequest().Value, nullptr);
}

TEST(SteamBridgeTypes, EnumerationsHoldTheirListedValues)
{
	EXPECT_EQ(static_cast<uint8>(ESteamResult::NoConnection), 3);
	EXPECT_EQ(static_cast<uint8>(ESteamResult::InvalidPassword), 5);
	EXPECT_EQ(static_cast<uint8>(ESteamResult::TooManyPending), 108);
	EXPECT_EQ(static_cast<uint8>(ESteamUGCMatchingUGCType::All), 254);
	EXPECT_EQ(static_cast<uint8>(ESteamItemPreviewType::ReservedMax), 255);
	EXPECT_EQ(static_cast<uint8>(ESteamItemFlags_::ItemConsumed), 9);
	EXPECT_EQ(static_cast<uint8>(ESteamFriendRelationship::Max), 8);
	EXPECT_EQ(static_cast<uint8>(ESteamWorkshopFileType::Community), 0);
	EXPECT_EQ(static_cast<uint8>(ESteamChatEntryType::LinkBlocked), 14);
	// These enumerations convert to int without a cast, and the HTTP ones hold values above 255,
	// so they cannot be compared through a byte as the others are.
	EXPECT_EQ(ESteamHTTPStatus::e_4xxUnknown, 418);
	EXPECT_EQ(ESteamHTTPStatus::e_5xxUnknown, 599);
	EXPECT_EQ(EFloatingGamepadTextInputModeModeNumeric, 3);
	EXPECT_EQ(ESteamInputGlyphSize_Count, 3);
	EXPECT_EQ(static_cast<uint8>(ESteamInputActionOrigin::Count), 236);
}

TEST(SteamBridgeTypes, EnumerationsAreReflectedWithEveryEntry)
{
	FTestEngine Engine;
	EXPECT_EQ(StaticEnum<ESteamTextFilteringContext>()->NumEnums(), 4);
	EXPECT_EQ(StaticEnum<ESteamUserRestrictions>()->NumEnums(), 7);
	EXPECT_EQ(StaticEnum<ESteamResult>()->NumEnums(), 108);
	EXPECT_EQ(StaticEnum<ESteamInputActionOrigin>()->NumEnums(), 237);
	EXPECT_EQ(StaticEnum<ESteamHTTPStatus::Type>()->NumEnums(), 44);
	EXPECT_EQ(StaticEnum<ESteamWorkshopFileType>()->NumEnums(), 18);
	// An index is a position in the list, not a value: no entry has the value 4, so index 4
	// already holds 5.
	EXPECT_EQ(StaticEnum<ESteamResult>()->GetValueByIndex(4), 5);
}

TEST(SteamBridgeTypes, WorkshopDetailsConvertFromSteamsRecord)
{
	// A default record must not look like a real file type, and zero would be Community.
	EXPECT_EQ(FSteamUGCDetails().FileType, ESteamWorkshopFileType::Max);
	const auto Record = std::make_unique<SteamUGCDetails_t>();
	std::memset(static_cast<void*>(Record.get()), 0, sizeof(SteamUGCDetails_t));
	Record->m_nPublishedFileId = 77;
	// Only the low byte survives the narrowing: 0x104 becomes 4.
	Record->m_eResult = static_cast<EResult>(0x104);
	Record->m_eFileType = static_cast<EWorkshopFileType>(15);
	Record->m_nCreatorAppID = 0xFFFFFFFFu;
	// The title is filled to its last byte with no terminator, so the conversion has to stop at
	// the array's end, after 129 characters.
	std::memset(Record->m_rgchTitle, 'T', sizeof(Record->m_rgchTitle));
	// Empty pieces between and after commas are dropped, but the blank before "c" is part of its
	// tag.
	std::strcpy(Record->m_rgchTags, "a,,b, c,");
	Record->m_bBanned = 2;
	Record->m_unVotesUp = 3;
	Record->m_flScore = 0.75f;
	const FSteamUGCDetails Details(*Record);
	EXPECT_EQ(Details.PublishedFileId.Value, 77u);
	EXPECT_EQ(static_cast<uint8>(Details.Result), 4) << "a code without an entry still arrives as its byte";
	EXPECT_EQ(Details.FileType, ESteamWorkshopFileType::GameManagedItem);
	EXPECT_EQ(Details.CreatorAppID, -1);
	EXPECT_EQ(Details.Title.Len(), 129);
	EXPECT_EQ(Details.Tags, (TArray<FString>{TEXT("a"), TEXT("b"), TEXT(" c")}));
	EXPECT_TRUE(Details.bBanned);
	EXPECT_FALSE(Details.bTagsTruncated);
	EXPECT_EQ(Details.VotesUp, 3);
	EXPECT_EQ(Details.Score, 0.75f);
	std::strcpy(Record->m_rgchTags, ",");
	EXPECT_EQ(FSteamUGCDetails(*Record).Tags.Num(), 0);
}
} // namespace
