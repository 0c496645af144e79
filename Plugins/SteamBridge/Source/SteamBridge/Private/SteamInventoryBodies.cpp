// The functions of USteamInventory with their own algorithm; the others are generated from the tables.
#include "SteamInventory.h"

namespace
{
/** A map of ids to quantities as Steam's two parallel arrays, in the map's iteration order. */
template <typename TKey, typename TSdkId>
struct TParallelArrays
{
	// Both arrays grow in the same pass, so one index refers to the same map entry in each, and
	// Num, taken from Ids, holds for Quantities too. Adding to one array alone would break that
	// pairing.
	explicit TParallelArrays(const TMap<TKey, int32>& Map)
	{
		for (const auto& Pair : Map)
		{
			Ids.Add(static_cast<TSdkId>(Pair.Key.Value));
			Quantities.Add(static_cast<uint32>(Pair.Value));
		}
	}

	uint32 Num() const { return static_cast<uint32>(Ids.Num()); }

	TArray<TSdkId> Ids;
	TArray<uint32> Quantities;
};
} // namespace

bool USteamInventory::GenerateItems(FSteamInventoryResult& ResultHandle, const TMap<FSteamItemDef, int32>& Items) const
{
	ISteamInventory* const Interface = SteamInventory();
	if (Interface == nullptr)
	{
		return false;
	}
	// The named object keeps both arrays alive while Steam reads through their pointers. An empty
	// map is passed on with a length of 0.
	const TParallelArrays<FSteamItemDef, SteamItemDef_t> Generated(Items);
	SteamInventoryResult_t Handle = ResultHandle.Value;
	const bool bResult =
		Interface->GenerateItems(&Handle, Generated.Ids.GetData(), Generated.Quantities.GetData(), Generated.Num());
	// The handle is written back even when the call fails, so the caller sees whatever Steam left
	// in it, or its old value if Steam wrote nothing.
	ResultHandle = FSteamInventoryResult(Handle);
	return bResult;
}

bool USteamInventory::ExchangeItems(FSteamInventoryResult& ResultHandle,
									const TMap<FSteamItemDef, int32>& ItemsGenerated,
									const TMap<FSteamItemInstanceID, int32>& ItemsDestroyed) const
{
	ISteamInventory* const Interface = SteamInventory();
	// An exchange needs entries on both sides. If either map is empty, the call ends here with
	// ResultHandle unchanged, unlike GenerateItems, which passes an empty map to Steam.
	if (Interface == nullptr || ItemsGenerated.Num() == 0 || ItemsDestroyed.Num() == 0)
	{
		return false;
	}
	// Each side has its own pair of arrays and its own length, so the two maps may differ in size.
	const TParallelArrays<FSteamItemDef, SteamItemDef_t> Generated(ItemsGenerated);
	const TParallelArrays<FSteamItemInstanceID, SteamItemInstanceID_t> Destroyed(ItemsDestroyed);
	SteamInventoryResult_t Handle = ResultHandle.Value;
	const bool bResult =
		Interface->ExchangeItems(&Handle, Generated.Ids.GetData(), Generated.Quantities.GetData(), Generated.Num(),
								 Destroyed.Ids.GetData(), Destroyed.Quantities.GetData(), Destroyed.Num());
	ResultHandle = FSteamInventoryResult(Handle);
	return bResult;
}

bool USteamInventory::GetItemsWithPrices(TArray<FSteamItemPriceData>& ItemData) const
{
	ISteamInventory* const Interface = SteamInventory();
	if (Interface == nullptr)
	{
		return false;
	}
	const int32 Count = static_cast<int32>(Interface->GetNumItemsWithPrices());
	TArray<SteamItemDef_t> Definitions;
	TArray<uint64> CurrentPrices;
	TArray<uint64> BasePrices;
	// Steam is given a single length for all three arrays, so they must be equally long. Index i
	// then holds one item's definition, current price and base price.
	Definitions.SetNumZeroed(FMath::Max(Count, 0));
	CurrentPrices.SetNumZeroed(Definitions.Num());
	BasePrices.SetNumZeroed(Definitions.Num());
	const bool bResult = Interface->GetItemsWithPrices(Definitions.GetData(), CurrentPrices.GetData(),
													   BasePrices.GetData(), static_cast<uint32>(Definitions.Num()));
	// Entries are added only on success and go after those already in ItemData; a failed call
	// leaves the caller's array as it was.
	if (bResult)
	{
		for (int32 Index = 0; Index < Definitions.Num(); ++Index)
		{
			FSteamItemPriceData Price;
			Price.ItemDef = FSteamItemDef(Definitions[Index]);
			Price.CurrentPrice = static_cast<int64>(CurrentPrices[Index]);
			Price.BasePrice = static_cast<int64>(BasePrices[Index]);
			ItemData.Add(Price);
		}
	}
	return bResult;
}
