/*
 * Converts Steam's record of one workshop item into the script-side structure, field by field.
 * Texts are taken from fixed character arrays along with the array's size, which bounds the read.
 * The comma-separated tag text is split into an array in the constructor body: "a,,b c" gives "a"
 * and "b c".
 */
#include "SteamBridgeConversions.h"
#include "SteamBridgeTypes.generated.h"
#include "SteamworksFlat.h"

// Enumerations keep only their low 8 bits, the width of the script enumerations' casts. Unsigned
// 32-bit ids, times and counts keep their bits but become signed, so 4294967295 reads as -1 in
// script.
FSteamUGCDetails::FSteamUGCDetails(const SteamUGCDetails_t& Record)
	: PublishedFileId(Record.m_nPublishedFileId),
	  Result(static_cast<ESteamResult>(static_cast<uint8>(Record.m_eResult))),
	  FileType(static_cast<ESteamWorkshopFileType>(static_cast<uint8>(Record.m_eFileType))),
	  CreatorAppID(static_cast<int32>(Record.m_nCreatorAppID)),
	  ConsumerAppID(static_cast<int32>(Record.m_nConsumerAppID)),
	  Title(SteamBridgeFixedText(Record.m_rgchTitle, sizeof(Record.m_rgchTitle))),
	  Description(SteamBridgeFixedText(Record.m_rgchDescription, sizeof(Record.m_rgchDescription))),
	  SteamIDOwner(Record.m_ulSteamIDOwner), TimeCreated(static_cast<int32>(Record.m_rtimeCreated)),
	  TimeUpdated(static_cast<int32>(Record.m_rtimeUpdated)),
	  TimeAddedToUserList(static_cast<int32>(Record.m_rtimeAddedToUserList)),
	  Visibility(static_cast<ESteamRemoteStoragePublishedFileVisibility>(static_cast<uint8>(Record.m_eVisibility))),
	  bBanned(Record.m_bBanned != 0), bAcceptedForUse(Record.m_bAcceptedForUse != 0),
	  bTagsTruncated(Record.m_bTagsTruncated != 0), File(Record.m_hFile), PreviewFile(Record.m_hPreviewFile),
	  FileName(SteamBridgeFixedText(Record.m_pchFileName, sizeof(Record.m_pchFileName))), FileSize(Record.m_nFileSize),
	  PreviewFileSize(Record.m_nPreviewFileSize), URL(SteamBridgeFixedText(Record.m_rgchURL, sizeof(Record.m_rgchURL))),
	  VotesUp(static_cast<int32>(Record.m_unVotesUp)), VotesDown(static_cast<int32>(Record.m_unVotesDown)),
	  Score(Record.m_flScore), NumChildren(static_cast<int32>(Record.m_unNumChildren))
{
	// Pieces between commas, empty ones dropped, not trimmed.
	SteamBridgeFixedText(Record.m_rgchTags, sizeof(Record.m_rgchTags)).ParseIntoArray(Tags, TEXT(","), true);
}
