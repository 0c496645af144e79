/*
 * Uses strings, names and guids as map keys, which ties each type's hash to its equality. Adding a
 * value under an equal key replaces the old value, so a test can tell from the count and the
 * stored number whether two keys were taken as one.
 */
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Misc/Guid.h"
#include "UObject/NameTypes.h"

#include "Strings/StringTestUtils.h"

#include <gtest/gtest.h>

using StringTests::Utf8;

namespace
{
TEST(StringKeyTest, StringKeysIgnoreCase)
{
	TMap<FString, int32> Map;
	Map.Add(FString(TEXT("Volume")), 1);
	Map.Add(FString(TEXT("VOLUME")), 2);
	EXPECT_EQ(Map.Num(), 1);
	const int32* Found = Map.Find(FString(TEXT("volume")));
	ASSERT_NE(Found, nullptr);
	EXPECT_EQ(*Found, 2);
	EXPECT_EQ(Map.Find(FString(TEXT("Volume2"))), nullptr);
}

TEST(StringKeyTest, NameKeysIgnoreCaseAndKeepNumbersApart)
{
	TMap<FName, int32> Pools;
	Pools.Add(FName(TEXT("KeyPool")), 1);
	Pools.Add(FName(TEXT("KeyPool_1")), 2);
	Pools.Add(FName(TEXT("keypool")), 3);
	Pools.Add(NAME_None, 4);
	// Four adds give three entries, because "keypool" lands on "KeyPool". The numbered name and
	// the none name are keys of their own.
	EXPECT_EQ(Pools.Num(), 3);
	ASSERT_NE(Pools.Find(FName(TEXT("KEYPOOL"))), nullptr);
	EXPECT_EQ(*Pools.Find(FName(TEXT("KEYPOOL"))), 3);
	EXPECT_EQ(*Pools.Find(FName(TEXT("KeyPool_1"))), 2);
	EXPECT_EQ(*Pools.Find(FName()), 4);
	EXPECT_EQ(Pools.Find(FName(TEXT("KeyPool_2"))), nullptr);
}

TEST(StringKeyTest, GuidKeysCompareAllWords)
{
	TMap<FGuid, int32> Map;
	const FGuid First = FGuid::NewGuid();
	const FGuid Second = FGuid::NewGuid();
	Map.Add(First, 1);
	Map.Add(Second, 2);
	// A guid rebuilt from the four words of First is the same key, so this replaces the value 1.
	Map.Add(FGuid(First.A, First.B, First.C, First.D), 3);
	EXPECT_EQ(Map.Num(), 2);
	EXPECT_EQ(*Map.Find(First), 3);
	EXPECT_EQ(*Map.Find(Second), 2);
	EXPECT_EQ(Map.Find(FGuid()), nullptr);
}
} // namespace
