// The functions of USteamUGC with their own algorithm; the others are generated from the tables.
#include "SteamUGC.h"

#include <string>
#include <vector>

namespace
{
/** UTF-8 copies of a list of texts and the string-array record pointing at them; valid while it lives. */
class FSteamStringList
{
public:
	// Fills Copies completely before any pointer is taken: a growing vector moves its strings, and
	// a short string may keep its characters inside itself, so an earlier c_str() could dangle.
	explicit FSteamStringList(const TArray<FString>& Texts)
	{
		for (const FString& Text : Texts)
		{
			Copies.emplace_back(TCHAR_TO_UTF8(*Text));
		}
		for (const std::string& Copy : Copies)
		{
			Pointers.push_back(Copy.c_str());
		}
		// Record points into this object's own vectors, so neither may change after this, and the
		// list must outlive the Steam call that gets the record.
		Record.m_ppStrings = Pointers.data();
		Record.m_nNumStrings = static_cast<int32>(Pointers.size());
	}

	const SteamParamStringArray_t* Get() const { return &Record; }

private:
	std::vector<std::string> Copies;
	std::vector<const char*> Pointers;
	SteamParamStringArray_t Record{};
};

// Appends behind whatever Out already holds. Count must not exceed Ids.Num(), so callers bound it
// first.
void AppendIds(TArray<FPublishedFileId>& Out, const TArray<PublishedFileId_t>& Ids, int32 Count)
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Out.Add(FPublishedFileId(Ids[Index]));
	}
}
} // namespace

FUGCQueryHandle USteamUGC::CreateQueryUGCDetailsRequest(TArray<FPublishedFileId> PublishedFileIDs,
														int32 NumPublishedFileIDs) const
{
	ISteamUGC* const Interface = SteamUGC();
	if (Interface == nullptr)
	{
		return FUGCQueryHandle();
	}
	// The caller's count may only shorten the list: 5 for an array of 3 passes 3 ids, and a
	// negative count passes none.
	const int32 Count = FMath::Clamp(NumPublishedFileIDs, 0, PublishedFileIDs.Num());
	TArray<PublishedFileId_t> Ids;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Ids.Add(PublishedFileIDs[Index].Value);
	}
	return FUGCQueryHandle(Interface->CreateQueryUGCDetailsRequest(Ids.GetData(), static_cast<uint32>(Count)));
}

// Reads into a zeroed buffer of MaxEntries ids and appends that whole buffer, even when Steam
// returns false. With MaxEntries 10 and 3 children written, the caller gets 3 ids followed by 7
// zero ids.
bool USteamUGC::GetQueryUGCChildren(FUGCQueryHandle handle, int32 index, TArray<FPublishedFileId>& PublishedFileIDs,
									int32 MaxEntries) const
{
	ISteamUGC* const Interface = SteamUGC();
	if (Interface == nullptr)
	{
		return false;
	}
	TArray<PublishedFileId_t> Children;
	Children.SetNumZeroed(FMath::Max(MaxEntries, 0));
	const bool bResult = Interface->GetQueryUGCChildren(handle.Value, static_cast<uint32>(index), Children.GetData(),
														static_cast<uint32>(Children.Num()));
	// Every entry, the ones Steam left as zero ids too.
	AppendIds(PublishedFileIDs, Children, Children.Num());
	return bResult;
}

bool USteamUGC::AddRequiredTagGroup(FUGCQueryHandle handle, const TArray<FString>& Tags) const
{
	ISteamUGC* const Interface = SteamUGC();
	if (Interface == nullptr)
	{
		return false;
	}
	// A named local keeps the UTF-8 texts alive until the call below has returned.
	const FSteamStringList List(Tags);
	return Interface->AddRequiredTagGroup(handle.Value, List.Get());
}

bool USteamUGC::SetItemTags(FUGCUpdateHandle UpdateHandle, const TArray<FString>& Tags) const
{
	ISteamUGC* const Interface = SteamUGC();
	if (Interface == nullptr)
	{
		return false;
	}
	const FSteamStringList List(Tags);
	// The last argument tells Steam not to allow admin tags.
	return Interface->SetItemTags(UpdateHandle.Value, List.Get(), false);
}

// Unlike GetQueryUGCChildren, appends only the entries Steam reports as written.
int32 USteamUGC::GetSubscribedItems(TArray<FPublishedFileId>& PublishedFileIDs, int32 MaxEntries) const
{
	ISteamUGC* const Interface = SteamUGC();
	if (Interface == nullptr)
	{
		return 0;
	}
	TArray<PublishedFileId_t> Items;
	Items.SetNumZeroed(FMath::Max(MaxEntries, 0));
	const uint32 Written = Interface->GetSubscribedItems(Items.GetData(), static_cast<uint32>(Items.Num()), false);
	// The minimum keeps AppendIds inside the buffer, while the return value stays Steam's own
	// number: a report of 5 for a buffer of 2 would append 2 ids and return 5.
	AppendIds(PublishedFileIDs, Items, static_cast<int32>(FMath::Min<uint32>(Written, Items.Num())));
	return static_cast<int32>(Written);
}
