// The inventory wrapper's two-call lists, texts and buffers, its maps as parallel arrays and its
// price list.
#include "SteamBridgeTestFixture.h"

#include "SteamInventory.h"

#include <cstring>
#include <vector>

namespace
{
// Plays Steam's side of the inventory calls, above all those made twice: once with a null buffer
// to learn the size, then again with a buffer of that size. One writer serves both rounds by
// testing the buffer pointer. The tests also pin which outputs are appended to and which are
// replaced, and that the keys and values of a map keep matching positions once split into two
// arrays.
class SteamInventoryFunctions : public FSteamBridgeTest
{
protected:
	const FSteamworksCallArg* LastArg(const char* Name) const
	{
		const std::vector<FSteamworksCall>& Log = Control().GetCallLog();
		return Log.empty() ? nullptr : Log.back().Find(Name);
	}

	USteamInventory* Inventory() const { return USteamInventory::GetSteamInventory(); }
};

TEST_F(SteamInventoryFunctions, ResultItemsKeepOnlyTheKnownFlags)
{
	// Runs twice for one wrapper call. In the first round Items is null and just the count goes
	// out; in the second the count comes in as the capacity, which must be the 2 reported before.
	ASSERT_TRUE(Control().SetOutWriter("ISteamInventory::GetResultItems",
									   [](const FSteamworksCallArgs& Args)
									   {
										   uint32* const Count = Args.Arg<uint32*>(2);
										   SteamItemDetails_t* const Items = Args.Arg<SteamItemDetails_t*>(1);
										   if (Items != nullptr)
										   {
											   EXPECT_EQ(*Count, 2u);
											   // 0x301 is 0x1 + 0x100 + 0x200, giving NoTrade,
											   // ItemRemoved and ItemConsumed in rising bit order.
											   Items[0] = {~0ULL, 100, 65535, 0x301};
											   // Bit 0x2 matches no known flag and is dropped,
											   // leaving ItemConsumed.
											   Items[1] = {5, 200, 1, 0x200 | 0x2};
										   }
										   *Count = 2;
										   Args.Result<bool>() = true;
									   }));
	TArray<FSteamItemDetails> Items;
	// The blank entry keeps index 0, so Steam's items are expected at 1 and 2.
	Items.AddDefaulted();
	EXPECT_TRUE(Inventory()->GetResultItems(FSteamInventoryResult(3), Items));
	ASSERT_EQ(Items.Num(), 3) << "appended behind what the array held";
	EXPECT_EQ(Items[1].ItemID.Value, ~0ULL);
	EXPECT_EQ(Items[1].Definition.Value, 100);
	EXPECT_EQ(Items[1].Quantity, 65535);
	EXPECT_EQ(Items[1].Flags, (TArray<ESteamItemFlags_>{ESteamItemFlags_::NoTrade, ESteamItemFlags_::ItemRemoved,
														ESteamItemFlags_::ItemConsumed}));
	EXPECT_EQ(Items[2].Flags, (TArray<ESteamItemFlags_>{ESteamItemFlags_::ItemConsumed}));
}

TEST_F(SteamInventoryFunctions, TwoCallFunctionsStopAfterAFailedCount)
{
	const bool bFalse = false;
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamInventory::GetItemDefinitionIDs", bFalse));
	TArray<FSteamItemDef> Ids = {FSteamItemDef(1)};
	// Emptied so that the size checked below counts the calls of this one request: a failed count
	// must leave 1, with no second round.
	Control().ClearCallLog();
	EXPECT_FALSE(Inventory()->GetItemDefinitionIDs(Ids));
	EXPECT_EQ(Ids.Num(), 1);
	EXPECT_EQ(Control().GetCallLog().size(), 1u);

	ASSERT_TRUE(Control().SetOutWriter("ISteamInventory::GetItemDefinitionProperty",
									   [](const FSteamworksCallArgs& Args)
									   {
										   // Six bytes: two for U+00E9, three for "pic" and one
										   // for the terminator. The copy below takes the
										   // literal's own terminator along, and the size is left
										   // alone in the second round.
										   uint32* const Size = Args.Arg<uint32*>(3);
										   if (Args.Arg<char*>(2) == nullptr)
										   {
											   *Size = 6;
										   }
										   else
										   {
											   std::memcpy(Args.Arg<char*>(2), "\xc3\xa9pic", 6);
										   }
										   Args.Result<bool>() = true;
									   }));
	FString Value = TEXT("old");
	EXPECT_TRUE(Inventory()->GetItemDefinitionProperty(FSteamItemDef(7), TEXT("name"), Value));
	EXPECT_PRED2(ExactlyEqual, Value, TEXT("\u00e9pic"));

	ASSERT_TRUE(Control().SetOutWriter("ISteamInventory::SerializeResult",
									   [](const FSteamworksCallArgs& Args)
									   {
										   *Args.Arg<uint32*>(2) = 10;
										   if (Args.Arg<void*>(1) != nullptr)
										   {
											   std::memset(Args.Arg<void*>(1), 0xCD, 10);
										   }
										   Args.Result<bool>() = true;
									   }));
	// Three bytes go in and ten come out, so this buffer is replaced, whereas the item lists above
	// are appended to.
	TArray<uint8> Buffer = {1, 2, 3};
	EXPECT_TRUE(Inventory()->SerializeResult(FSteamInventoryResult(1), Buffer));
	ASSERT_EQ(Buffer.Num(), 10);
	EXPECT_EQ(Buffer[0], 0xCD);
}

TEST_F(SteamInventoryFunctions, MapsBecomeParallelArrays)
{
	FSteamInventoryResult Handle;
	TMap<FSteamItemDef, int32> Items;
	Items.Add(FSteamItemDef(100), 2);
	Items.Add(FSteamItemDef(200), 1);
	Inventory()->GenerateItems(Handle, Items);
	// Position ties a definition to its quantity: 100 goes with 2 and 200 with 1. Both texts
	// follow the order in which the pairs were added.
	EXPECT_EQ(LastArg("pArrayItemDefs")->Text, "100,200");
	EXPECT_EQ(LastArg("punArrayQuantity")->Text, "2,1");
	EXPECT_EQ(LastArg("unArrayLength")->Text, "2");
	// An empty map still reaches Steam here, with length 0; ExchangeItems below refuses one before
	// calling.
	Inventory()->GenerateItems(Handle, {});
	EXPECT_EQ(LastArg("unArrayLength")->Text, "0");

	Control().ClearCallLog();
	EXPECT_FALSE(Inventory()->ExchangeItems(Handle, Items, {}));
	EXPECT_TRUE(Control().GetCallLog().empty()) << "no Steam call with an empty map";
	TMap<FSteamItemInstanceID, int32> Destroyed;
	// Quantities are unsigned on Steam's side, so -1 arrives as 2^32 - 1.
	Destroyed.Add(FSteamItemInstanceID(~0ULL), -1);
	Inventory()->ExchangeItems(Handle, Items, Destroyed);
	EXPECT_EQ(LastArg("pArrayDestroy")->Text, "18446744073709551615");
	EXPECT_EQ(LastArg("punArrayDestroyQuantity")->Text, "4294967295");
	// Two items generated against one destroyed: each pair of arrays has its own length.
	EXPECT_EQ(LastArg("unArrayGenerateLength")->Text, "2");

	Inventory()->GetItemsByID(Handle, {FSteamItemInstanceID(5), FSteamItemInstanceID(7)});
	EXPECT_EQ(LastArg("pInstanceIDs")->Text, "5,7");
	EXPECT_EQ(LastArg("unCountInstanceIDs")->Text, "2");
	Inventory()->AddPromoItems(Handle, {FSteamItemDef(-1)});
	// Item definitions stay signed, unlike the quantities above.
	EXPECT_EQ(LastArg("pArrayItemDefs")->Text, "-1");
	Inventory()->DeserializeResult(Handle, {9, 8});
	// The caller has no say in this argument; the wrapper supplies false itself.
	EXPECT_EQ(LastArg("bRESERVED_MUST_BE_FALSE")->Text, "false");
}

TEST_F(SteamInventoryFunctions, PricesAreAppendedWithTheirBits)
{
	// The size of the price list comes from a function of its own, not from a first call with null
	// buffers.
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamInventory::GetNumItemsWithPrices", uint32(2)));
	ASSERT_TRUE(Control().SetOutWriter("ISteamInventory::GetItemsWithPrices",
									   [](const FSteamworksCallArgs& Args)
									   {
										   EXPECT_EQ(Args.Arg<uint32>(3), 2u);
										   // Just the second of the two entries is filled. It
										   // lands at index 2, behind the blank one the array
										   // already held.
										   Args.Arg<SteamItemDef_t*>(0)[1] = 20;
										   // All 64 bits set read back as -1 in the signed price.
										   Args.Arg<uint64*>(1)[1] = ~0ULL;
										   Args.Arg<uint64*>(2)[1] = 99;
										   Args.Result<bool>() = true;
									   }));
	TArray<FSteamItemPriceData> Prices;
	Prices.AddDefaulted();
	EXPECT_TRUE(Inventory()->GetItemsWithPrices(Prices));
	ASSERT_EQ(Prices.Num(), 3);
	EXPECT_EQ(Prices[2].ItemDef.Value, 20);
	EXPECT_EQ(Prices[2].CurrentPrice, -1);
	EXPECT_EQ(Prices[2].BasePrice, 99);
	const bool bFalse = false;
	// A null writer removes the one above; otherwise its true would stand in the way of the
	// programmed false.
	ASSERT_TRUE(Control().SetOutWriter("ISteamInventory::GetItemsWithPrices", nullptr));
	ASSERT_TRUE(SteamworksProgramReturn(Control(), "ISteamInventory::GetItemsWithPrices", bFalse));
	EXPECT_FALSE(Inventory()->GetItemsWithPrices(Prices));
	// A failed answer adds no blank entries, although the array held three before the call.
	EXPECT_EQ(Prices.Num(), 3);
}
} // namespace
