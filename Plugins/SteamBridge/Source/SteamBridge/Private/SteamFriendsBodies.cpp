// The functions of USteamFriends with their own algorithm; the others are generated from the tables.
#include "SteamFriends.h"

#include "Engine/Texture2D.h"
#include "SteamBridgeConversions.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// Chat and friend messages are read into a buffer of this size, announced to Steam as it is.
constexpr int32 MessageCapacity = 8192;

/** The overlay dialog an enumerator names: the part after "::" of its full name, or empty. */
FString OverlayDialogName(const TCHAR* EnumName, int64 Value)
{
	// The enum is found by its name at run time. If it is missing, "Invalid" contains no "::", so
	// the split fails and Dialog stays empty; a name such as "EType::Entry" gives "Entry".
	const UEnum* const Enum = Cast<UEnum>(StaticFindObject(UEnum::StaticClass(), ANY_PACKAGE, EnumName));
	const FString FullName = Enum != nullptr ? Enum->GetNameByValue(Value).ToString() : FString(TEXT("Invalid"));
	FString Dialog;
	FullName.Split(TEXT("::"), nullptr, &Dialog);
	return Dialog;
}

/** Steam's avatar image of one size for a friend; 0 (no image) for a size Steam does not have. */
int32 FriendAvatarHandle(ISteamFriends& Interface, CSteamID Friend, ESteamAvatarSize AvatarSize)
{
	switch (AvatarSize)
	{
		case ESteamAvatarSize::Small:
			return Interface.GetSmallFriendAvatar(Friend);
		case ESteamAvatarSize::Medium:
			return Interface.GetMediumFriendAvatar(Friend);
		case ESteamAvatarSize::Large:
			return Interface.GetLargeFriendAvatar(Friend);
		default:
			return 0;
	}
}

/** Steam's RGBA pixels in the texture's B8G8R8A8 byte order: red and blue change places. */
void SwapRedAndBlue(TArray<uint8>& Pixels)
{
	// The bound of Index + 3 leaves an incomplete last pixel untouched. Bytes 10, 20, 30, 40
	// become 30, 20, 10, 40, with green and alpha in place.
	for (int32 Index = 0; Index + 3 < Pixels.Num(); Index += 4)
	{
		Swap(Pixels[Index], Pixels[Index + 2]);
	}
}

/** A transient B8G8R8A8 texture holding Pixels (exactly its mip's size), with its render resource made. */
UTexture2D* TextureFromPixels(int32 Width, int32 Height, const TArray<uint8>& Pixels)
{
	UTexture2D* const Texture = UTexture2D::CreateTransient(Width, Height, PF_B8G8R8A8);
	if (Texture == nullptr)
	{
		return nullptr;
	}
	FByteBulkData& BulkData = Texture->PlatformData->Mips[0].BulkData;
	// The copy below takes its length from Pixels, so the mip must have the same size; a 64 by 64
	// image needs 64 * 64 * 4 = 16384 bytes.
	check(BulkData.GetBulkDataSize() == Pixels.Num());
	FMemory::Memcpy(BulkData.Lock(LOCK_READ_WRITE), Pixels.GetData(), Pixels.Num());
	BulkData.Unlock();
	// The pixels exist only in this one mip, so there is nothing to stream. The render resource is
	// made last because it is built from the bulk data, which must be filled and unlocked by then.
	Texture->NeverStream = true;
	Texture->UpdateResource();
	return Texture;
}
} // namespace

bool USteamFriends::GetFriendGamePlayed(FSteamID SteamIDFriend, FSteamID& GameID, FString& GameIP, int32& GamePort,
										int32& QueryPort, FSteamID& SteamIDLobby)
{
	ISteamFriends* const Interface = SteamFriends();
	if (Interface == nullptr)
	{
		return false;
	}
	FriendGameInfo_t Info{};
	const bool bResult = Interface->GetFriendGamePlayed(CSteamID(SteamIDFriend.Value), &Info);
	GameID = FSteamID(Info.m_gameID);
	GameIP = IPv4ToString(Info.m_unGameIP);
	GamePort = Info.m_usGamePort;
	QueryPort = Info.m_usQueryPort;
	SteamIDLobby = FSteamID(Info.m_steamIDLobby.ConvertToUint64());
	return bResult;
}

void USteamFriends::GetFriendsGroupMembersList(FSteamFriendsGroupID FriendsGroupID, TArray<FSteamID>& MemberSteamIDs)
{
	ISteamFriends* const Interface = SteamFriends();
	if (Interface == nullptr)
	{
		return;
	}
	const int32 Count = Interface->GetFriendsGroupMembersCount(FriendsGroupID.Value);
	if (Count < 0)
	{
		return;
	}
	// Steam writes into this array in place, so it must already have Count elements when its
	// pointer is passed.
	TArray<CSteamID> Members;
	Members.SetNum(Count);
	Interface->GetFriendsGroupMembersList(FriendsGroupID.Value, Members.GetData(), Count);
	// Members are appended, so entries the caller already had in MemberSteamIDs stay in front of
	// them.
	for (const CSteamID& Member : Members)
	{
		MemberSteamIDs.Add(FSteamID(Member.ConvertToUint64()));
	}
}

FSteamAPICall USteamFriends::DownloadClanActivityCounts(TArray<FSteamID>& SteamClanIDs, int32 ClansToRequest) const
{
	ISteamFriends* const Interface = SteamFriends();
	if (Interface == nullptr)
	{
		return FSteamAPICall();
	}
	// Steam reads the array's own IDs, never more of them than it holds.
	const int32 Count = FMath::Clamp(ClansToRequest, 0, SteamClanIDs.Num());
	// The IDs are repacked as Steam's own type in the same order. With three IDs in the array, a
	// request for 5 sends three and a request for -1 sends none.
	TArray<CSteamID> Clans;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Clans.Add(CSteamID(SteamClanIDs[Index].Value));
	}
	return FSteamAPICall(Interface->DownloadClanActivityCounts(Clans.GetData(), Count));
}

void USteamFriends::ActivateGameOverlay(ESteamGameOverlayTypes OverlayType)
{
	ISteamFriends* const Interface = SteamFriends();
	if (Interface == nullptr)
	{
		return;
	}
	// Steam selects the dialog by text, and that text is the enumerator's own spelling, so
	// renaming an enumerator changes what is sent.
	const FString Dialog = OverlayDialogName(TEXT("ESteamGameOverlayTypes"), static_cast<int64>(OverlayType));
	// The converted UTF-8 text is a temporary that lives until the end of this statement, so its
	// pointer must not be kept for later use.
	Interface->ActivateGameOverlay(TCHAR_TO_UTF8(*Dialog));
}

void USteamFriends::ActivateGameOverlayToUser(ESteamGameUserOverlayTypes OverlayType, FSteamID SteamID)
{
	ISteamFriends* const Interface = SteamFriends();
	if (Interface == nullptr)
	{
		return;
	}
	// The enum name given here must match the parameter's type, since the value is looked up in
	// whichever enum the text names.
	const FString Dialog = OverlayDialogName(TEXT("ESteamGameUserOverlayTypes"), static_cast<int64>(OverlayType));
	Interface->ActivateGameOverlayToUser(TCHAR_TO_UTF8(*Dialog), CSteamID(SteamID.Value));
}

int32 USteamFriends::GetClanChatMessage(FSteamID SteamIDClanChat, int32 MessageID, FString& Message,
										ESteamChatEntryType& ChatEntryType, FSteamID& SteamIDChatter)
{
	ISteamFriends* const Interface = SteamFriends();
	if (Interface == nullptr)
	{
		return -1;
	}
	TArray<char> Buffer;
	Buffer.SetNumZeroed(MessageCapacity);
	EChatEntryType EntryType{};
	CSteamID Chatter;
	const int32 Count = Interface->GetClanChatMessage(CSteamID(SteamIDClanChat.Value), MessageID, Buffer.GetData(),
													  MessageCapacity, &EntryType, &Chatter);
	// A negative count is reported as -1, the same as a missing interface, and leaves all three
	// outputs as the caller passed them.
	if (Count < 0)
	{
		return -1;
	}
	SteamIDChatter = FSteamID(Chatter.ConvertToUint64());
	// The count is capped so that decoding stays inside the buffer, and the text ends earlier at a
	// zero byte. The returned Count is Steam's own and can differ from the length of Message,
	// which is measured in characters after decoding.
	Message = SteamBridgeFixedText(Buffer.GetData(), FMath::Min(Count, MessageCapacity));
	ChatEntryType = static_cast<ESteamChatEntryType>(static_cast<uint8>(EntryType));
	return Count;
}

int32 USteamFriends::GetFriendMessage(FSteamID SteamIDFriend, int32 MessageIndex, FString& Message,
									  ESteamChatEntryType& ChatEntryType)
{
	ISteamFriends* const Interface = SteamFriends();
	if (Interface == nullptr)
	{
		return 0;
	}
	TArray<char> Buffer;
	Buffer.SetNumZeroed(MessageCapacity);
	EChatEntryType EntryType{};
	const int32 Count = Interface->GetFriendMessage(CSteamID(SteamIDFriend.Value), MessageIndex, Buffer.GetData(),
													MessageCapacity, &EntryType);
	// Failure gives 0 here, where GetClanChatMessage gives -1. Message and ChatEntryType are not
	// touched.
	if (Count < 0)
	{
		return 0;
	}
	Message = SteamBridgeFixedText(Buffer.GetData(), FMath::Min(Count, MessageCapacity));
	ChatEntryType = static_cast<ESteamChatEntryType>(static_cast<uint8>(EntryType));
	return Count;
}

UTexture2D* USteamFriends::GetFriendAvatar(FSteamID SteamIDFriend, ESteamAvatarSize AvatarSize,
										   int32& ImageHandle) const
{
	ISteamFriends* const Interface = SteamFriends();
	if (Interface == nullptr)
	{
		return nullptr;
	}
	// The handle is handed out before the checks that follow, so the caller can receive it
	// together with a null texture. It stays unchanged only when the friends interface is missing.
	ImageHandle = FriendAvatarHandle(*Interface, CSteamID(SteamIDFriend.Value), AvatarSize);
	ISteamUtils* const Utils = SteamUtils();
	if (Utils == nullptr)
	{
		return nullptr;
	}
	// The result of GetImageSize is not looked at. The sizes start at zero, so a call that writes
	// nothing is caught by the zero test below.
	uint32 Width = 0;
	uint32 Height = 0;
	Utils->GetImageSize(ImageHandle, &Width, &Height);
	// Not arrived yet (the avatar-loaded event follows), or a size no texture can hold.
	const uint64 ByteCount = uint64(Width) * Height * 4;
	// The product is taken in 64 bits because 32768 * 32768 * 4 would wrap to 0 in 32. With each
	// side at most INT32_MAX it cannot wrap in 64 bits either, and the limit on ByteCount keeps it
	// within the array's int32 size.
	if (Width == 0 || Height == 0 || Width > INT32_MAX || Height > INT32_MAX || ByteCount > INT32_MAX)
	{
		return nullptr;
	}
	TArray<uint8> Pixels;
	Pixels.SetNumZeroed(static_cast<int32>(ByteCount));
	if (!Utils->GetImageRGBA(ImageHandle, Pixels.GetData(), Pixels.Num()))
	{
		return nullptr;
	}
	// The swap works in place and must come before the texture copies the bytes.
	SwapRedAndBlue(Pixels);
	return TextureFromPixels(static_cast<int32>(Width), static_cast<int32>(Height), Pixels);
}
