/*
 * Wraps a save's body in a fixed-size header and checks that header before the body is handed
 * back. Writing takes three steps in order: BeginSaveGameFrame reserves zeroed header bytes, the
 * caller appends the body to the same array, and FinishSaveGameFrame measures and hashes what was
 * appended. Reading goes through OpenSaveGameFrame, which leaves every check to
 * DescribeSaveGameFrameFault, so the verdict and the reason given for it cannot disagree.
 */
#include "SaveGame/SaveGameFrame.h"

#include <cstring>
#include <xxhash.h>
#if defined(__x86_64__)
// Picks the widest vector unit of the running processor (the check of a
// 1 MiB save then costs a few tens of microseconds).
#include <xxh_x86dispatch.h>
#endif

namespace
{
// Copied to and from the file as raw memory, so field order, widths and byte order are the file
// format. The fields take 4 + 4 + 8 + 8 = 24 bytes, and the assertion below stops the build if
// padding or a new field changes that.
struct FSaveGameFrameHeader
{
	uint32 Magic;
	int32 FileVersion;
	int64 BodySize;
	uint64 BodyCheck;
};
static_assert(sizeof(FSaveGameFrameHeader) == UE::Engine::Private::SaveGameFrameHeaderSize);
} // namespace

uint64 UE::Engine::Private::ComputeSaveGameBodyCheck(TArrayView<const uint8> Body)
{
	return uint64(XXH3_64bits(Body.GetData(), size_t(Body.Num())));
}

void UE::Engine::Private::BeginSaveGameFrame(TArray<uint8>& Out)
{
	Out.Reset();
	Out.AddZeroed(SaveGameFrameHeaderSize);
}

void UE::Engine::Private::FinishSaveGameFrame(TArray<uint8>& Frame)
{
	check(Frame.Num() >= SaveGameFrameHeaderSize);
	const TArrayView<const uint8> Body(Frame.GetData() + SaveGameFrameHeaderSize,
									   Frame.Num() - SaveGameFrameHeaderSize);
	const FSaveGameFrameHeader Header{SaveGameMagic, SaveGameFileVersion, int64(Body.Num()),
									  ComputeSaveGameBodyCheck(Body)};
	std::memcpy(Frame.GetData(), &Header, sizeof(Header));
}

bool UE::Engine::Private::OpenSaveGameFrame(TArrayView<const uint8> Frame, TArrayView<const uint8>& OutBody)
{
	// Emptied first, so a refused frame cannot leave the caller with a view from an earlier call.
	OutBody = TArrayView<const uint8>();
	if (DescribeSaveGameFrameFault(Frame) != nullptr)
	{
		return false;
	}
	OutBody = TArrayView<const uint8>(Frame.GetData() + SaveGameFrameHeaderSize, Frame.Num() - SaveGameFrameHeaderSize);
	return true;
}

const TCHAR* UE::Engine::Private::DescribeSaveGameFrameFault(TArrayView<const uint8> Frame)
{
	if (Frame.Num() < SaveGameFrameHeaderSize)
	{
		return TEXT("shorter than a save's header");
	}
	// Copied out because the bytes of Frame need not be aligned for the header's 64-bit fields.
	FSaveGameFrameHeader Header;
	std::memcpy(&Header, Frame.GetData(), sizeof(Header));
	const TArrayView<const uint8> Body(Frame.GetData() + SaveGameFrameHeaderSize,
									   Frame.Num() - SaveGameFrameHeaderSize);
	if (Header.Magic != SaveGameMagic)
	{
		return TEXT("not a save file");
	}
	if (Header.FileVersion != SaveGameFileVersion)
	{
		return TEXT("a save of another version");
	}
	if (Header.BodySize != int64(Body.Num()))
	{
		return TEXT("cut short or lengthened");
	}
	// Last because it reads the whole body; the cheaper header comparisons have already turned
	// away foreign and truncated files.
	if (Header.BodyCheck != ComputeSaveGameBodyCheck(Body))
	{
		return TEXT("its check does not match its contents");
	}
	return nullptr;
}
