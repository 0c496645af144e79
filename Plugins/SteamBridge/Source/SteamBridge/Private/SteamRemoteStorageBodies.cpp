// The functions of USteamRemoteStorage with their own algorithm; the others are generated from the tables.
#include "SteamRemoteStorage.h"

int32 USteamRemoteStorage::FileRead(FString FileName, TArray<uint8>& Data, int32 DataToRead) const
{
	ISteamRemoteStorage* const Interface = SteamRemoteStorage();
	if (Interface == nullptr)
	{
		return 0;
	}
	// A negative size reads nothing.
	Data.SetNumZeroed(FMath::Max(DataToRead, 0));
	const int32 Read = Interface->FileRead(TCHAR_TO_UTF8(*FileName), Data.GetData(), Data.Num());
	Data.SetNumZeroed(FMath::Clamp(Read, 0, Data.Num()));
	return Read;
}
