// TMap beside std::unordered_map and absl::flat_hash_map, each fed the same
// keys, at 1e3, 1e5 and 1e6
// entries: finds that hit and miss, inserts, remove-and-reinsert and
// iteration, with sequential keys and with keys in no order. TMap and std::unordered_map hash with GetTypeHash (the identity
// for integers, as std::hash is); Abseil mixes GetTypeHash with its own hash,
// as it expects. Key patterns that defeat a masked identity hash (multiples of
// 1024, aligned addresses) are measured beside sequential keys.

#include "Containers/Map.h"
#include "UObject/NameTypes.h"

#include <absl/container/flat_hash_map.h>
#include <absl/hash/hash.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace
{
template <typename KeyType>
struct FTypeHasher
{
	size_t operator()(const KeyType& Key) const { return GetTypeHash(Key); }
};

template <typename KeyType>
struct FAbslHasher
{
	size_t operator()(const KeyType& Key) const { return absl::Hash<uint32>()(GetTypeHash(Key)); }
};

// One interface over the three maps, so every benchmark body is written once.
template <typename KeyType>
struct FUnrealMap
{
	TMap<KeyType, int32> Map;
	void Reserve(int32 Num) { Map.Reserve(Num); }
	void Insert(const KeyType& Key, int32 Value) { Map.Add(Key, Value); }
	const int32* Find(const KeyType& Key) const { return Map.Find(Key); }
	void Remove(const KeyType& Key) { Map.Remove(Key); }
	int64 Sum() const
	{
		int64 Total = 0;
		for (const auto& Pair : Map)
		{
			Total += Pair.Value;
		}
		return Total;
	}
};

// std::unordered_map and absl::flat_hash_map share one interface.
template <typename StdLikeMapType>
struct TStdLikeMap
{
	StdLikeMapType Map;
	void Reserve(int32 Num) { Map.reserve(Num); }
	void Insert(const typename StdLikeMapType::key_type& Key, int32 Value) { Map[Key] = Value; }
	const int32* Find(const typename StdLikeMapType::key_type& Key) const
	{
		const auto Found = Map.find(Key);
		return Found != Map.end() ? &Found->second : nullptr;
	}
	void Remove(const typename StdLikeMapType::key_type& Key) { Map.erase(Key); }
	int64 Sum() const
	{
		int64 Total = 0;
		for (const auto& Pair : Map)
		{
			Total += Pair.second;
		}
		return Total;
	}
};

template <typename KeyType>
using FStdMap = TStdLikeMap<std::unordered_map<KeyType, int32, FTypeHasher<KeyType>>>;
template <typename KeyType>
using FAbslMap = TStdLikeMap<absl::flat_hash_map<KeyType, int32, FAbslHasher<KeyType>>>;

// Keys of each pattern; misses are keys of the same pattern outside the map.
enum class EKeys
{
	Sequential,
	/** Distinct keys spread over the whole int32 range, in no order. */
	Random,
	Multiples1024,
	Pointers,
};

/** A bijection of the 32-bit integers (MurmurHash3's finaliser), so distinct ordinals give distinct keys. */
int32 ScatterOrdinal(int32 Ordinal)
{
	uint32 Bits = uint32(Ordinal);
	Bits ^= Bits >> 16;
	Bits *= 0x85EBCA6Bu;
	Bits ^= Bits >> 13;
	Bits *= 0xC2B2AE35u;
	Bits ^= Bits >> 16;
	return int32(Bits);
}

std::vector<int32> MakeIntKeys(int32 Num, EKeys Pattern, int32 Offset = 0)
{
	std::vector<int32> Keys(Num);
	for (int32 Index = 0; Index < Num; ++Index)
	{
		const int32 Ordinal = Index + Offset;
		switch (Pattern)
		{
		case EKeys::Random:
			Keys[Index] = ScatterOrdinal(Ordinal);
			break;
		case EKeys::Multiples1024:
			Keys[Index] = Ordinal * 1024;
			break;
		default:
			Keys[Index] = Ordinal;
			break;
		}
	}
	return Keys;
}

std::vector<FName> MakeNameKeys(int32 Num, int32 Offset = 0)
{
	std::vector<FName> Keys(Num);
	for (int32 Index = 0; Index < Num; ++Index)
	{
		Keys[Index] = FName(*FString::Printf(TEXT("Key_%d_Name"), Index + Offset));
	}
	return Keys;
}

/** Sixteen-byte objects allocated one by one, as objects and components are. */
std::vector<const void*> MakePointerKeys(int32 Num)
{
	static std::vector<std::unique_ptr<char[]>> Storage;
	std::vector<const void*> Keys(Num);
	for (int32 Index = 0; Index < Num; ++Index)
	{
		Storage.push_back(std::make_unique<char[]>(16));
		Keys[Index] = Storage.back().get();
	}
	return Keys;
}

template <typename KeyType>
std::vector<KeyType> MakeKeys(int32 Num, EKeys Pattern, int32 Offset = 0)
{
	if constexpr (std::is_same_v<KeyType, FName>)
	{
		return MakeNameKeys(Num, Offset);
	}
	else if constexpr (std::is_pointer_v<KeyType>)
	{
		return MakePointerKeys(Num);
	}
	else
	{
		return MakeIntKeys(Num, Pattern, Offset);
	}
}

template <typename MapType, typename KeyType>
MapType& FilledMap(const std::vector<KeyType>& Keys)
{
	static std::unique_ptr<MapType> Map;
	static const std::vector<KeyType>* FilledWith = nullptr;
	if (FilledWith != &Keys || Map == nullptr)
	{
		Map = std::make_unique<MapType>();
		for (SIZE_T Index = 0; Index < Keys.size(); ++Index)
		{
			Map->Insert(Keys[Index], int32(Index));
		}
		FilledWith = &Keys;
	}
	return *Map;
}

template <typename KeyType>
const std::vector<KeyType>& CachedKeys(int32 Num, EKeys Pattern, int32 Offset)
{
	static std::vector<std::unique_ptr<std::vector<KeyType>>> Cache;
	static std::vector<std::tuple<int32, EKeys, int32>> CacheKeys;
	for (SIZE_T Index = 0; Index < CacheKeys.size(); ++Index)
	{
		if (CacheKeys[Index] == std::make_tuple(Num, Pattern, Offset))
		{
			return *Cache[Index];
		}
	}
	Cache.push_back(std::make_unique<std::vector<KeyType>>(MakeKeys<KeyType>(Num, Pattern, Offset)));
	CacheKeys.emplace_back(Num, Pattern, Offset);
	return *Cache.back();
}

template <typename MapType, typename KeyType, EKeys Pattern>
void BM_FindHit(benchmark::State& State)
{
	const int32 Num = int32(State.range(0));
	const std::vector<KeyType>& Keys = CachedKeys<KeyType>(Num, Pattern, 0);
	const MapType& Map = FilledMap<MapType>(Keys);
	SIZE_T Next = 0;
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Map.Find(Keys[Next]));
		Next = Next + 7919 < Keys.size() ? Next + 7919 : (Next + 7919) % Keys.size();
	}
}

template <typename MapType, typename KeyType, EKeys Pattern>
void BM_FindMiss(benchmark::State& State)
{
	const int32 Num = int32(State.range(0));
	const std::vector<KeyType>& Keys = CachedKeys<KeyType>(Num, Pattern, 0);
	const std::vector<KeyType>& Misses = CachedKeys<KeyType>(Num, Pattern, Num);
	const MapType& Map = FilledMap<MapType>(Keys);
	SIZE_T Next = 0;
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Map.Find(Misses[Next]));
		Next = Next + 7919 < Misses.size() ? Next + 7919 : (Next + 7919) % Misses.size();
	}
}

// Builds a whole map of Num keys per iteration; time is per insert.
template <typename MapType, typename KeyType, EKeys Pattern>
void BM_Insert(benchmark::State& State)
{
	const int32 Num = int32(State.range(0));
	const std::vector<KeyType>& Keys = CachedKeys<KeyType>(Num, Pattern, 0);
	for (auto _ : State)
	{
		MapType Map;
		for (int32 Index = 0; Index < Num; ++Index)
		{
			Map.Insert(Keys[Index], Index);
		}
		benchmark::DoNotOptimize(Map.Find(Keys[0]));
	}
	State.SetItemsProcessed(State.iterations() * Num);
}

template <typename MapType, typename KeyType, EKeys Pattern>
void BM_RemoveReinsert(benchmark::State& State)
{
	const int32 Num = int32(State.range(0));
	const std::vector<KeyType>& Keys = CachedKeys<KeyType>(Num, Pattern, 0);
	MapType& Map = FilledMap<MapType>(Keys);
	SIZE_T Next = 0;
	for (auto _ : State)
	{
		Map.Remove(Keys[Next]);
		Map.Insert(Keys[Next], int32(Next));
		Next = Next + 7919 < Keys.size() ? Next + 7919 : (Next + 7919) % Keys.size();
	}
}

template <typename MapType, typename KeyType, EKeys Pattern>
void BM_Iterate(benchmark::State& State)
{
	const int32 Num = int32(State.range(0));
	const std::vector<KeyType>& Keys = CachedKeys<KeyType>(Num, Pattern, 0);
	const MapType& Map = FilledMap<MapType>(Keys);
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Map.Sum());
	}
	State.SetItemsProcessed(State.iterations() * Num);
}

#define WH_MAP_OPERATIONS(Key, Pattern)                                                                                \
	BENCHMARK_TEMPLATE(BM_FindHit, FUnrealMap<Key>, Key, Pattern)->Arg(1000)->Arg(100000)->Arg(1000000);               \
	BENCHMARK_TEMPLATE(BM_FindHit, FStdMap<Key>, Key, Pattern)->Arg(1000)->Arg(100000)->Arg(1000000);                  \
	BENCHMARK_TEMPLATE(BM_FindHit, FAbslMap<Key>, Key, Pattern)->Arg(1000)->Arg(100000)->Arg(1000000);                 \
	BENCHMARK_TEMPLATE(BM_FindMiss, FUnrealMap<Key>, Key, Pattern)->Arg(1000)->Arg(100000)->Arg(1000000);              \
	BENCHMARK_TEMPLATE(BM_FindMiss, FStdMap<Key>, Key, Pattern)->Arg(1000)->Arg(100000)->Arg(1000000);                 \
	BENCHMARK_TEMPLATE(BM_FindMiss, FAbslMap<Key>, Key, Pattern)->Arg(1000)->Arg(100000)->Arg(1000000);                \
	BENCHMARK_TEMPLATE(BM_Insert, FUnrealMap<Key>, Key, Pattern)->Arg(1000)->Arg(100000)->Arg(1000000);                \
	BENCHMARK_TEMPLATE(BM_Insert, FStdMap<Key>, Key, Pattern)->Arg(1000)->Arg(100000)->Arg(1000000);                   \
	BENCHMARK_TEMPLATE(BM_Insert, FAbslMap<Key>, Key, Pattern)->Arg(1000)->Arg(100000)->Arg(1000000);                  \
	BENCHMARK_TEMPLATE(BM_RemoveReinsert, FUnrealMap<Key>, Key, Pattern)->Arg(1000)->Arg(100000)->Arg(1000000);        \
	BENCHMARK_TEMPLATE(BM_RemoveReinsert, FStdMap<Key>, Key, Pattern)->Arg(1000)->Arg(100000)->Arg(1000000);           \
	BENCHMARK_TEMPLATE(BM_Iterate, FUnrealMap<Key>, Key, Pattern)->Arg(1000)->Arg(100000)->Arg(1000000);               \
	BENCHMARK_TEMPLATE(BM_Iterate, FStdMap<Key>, Key, Pattern)->Arg(1000)->Arg(100000)->Arg(1000000)

WH_MAP_OPERATIONS(int32, EKeys::Sequential);
WH_MAP_OPERATIONS(FName, EKeys::Sequential);

// Keys in no order, found in no order: the hash index and the slots are both
// read at random, as in a table of ids.
BENCHMARK_TEMPLATE(BM_FindHit, FUnrealMap<int32>, int32, EKeys::Random)->Arg(100000)->Arg(1000000);
BENCHMARK_TEMPLATE(BM_FindHit, FAbslMap<int32>, int32, EKeys::Random)->Arg(100000)->Arg(1000000);
BENCHMARK_TEMPLATE(BM_FindMiss, FUnrealMap<int32>, int32, EKeys::Random)->Arg(100000)->Arg(1000000);
BENCHMARK_TEMPLATE(BM_FindMiss, FAbslMap<int32>, int32, EKeys::Random)->Arg(100000)->Arg(1000000);

// Pathological patterns beside sequential keys (within 1.5x of them is the goal).
BENCHMARK_TEMPLATE(BM_Insert, FUnrealMap<int32>, int32, EKeys::Multiples1024)->Arg(100000);
BENCHMARK_TEMPLATE(BM_Insert, FUnrealMap<int32>, int32, EKeys::Sequential)->Arg(100000);
BENCHMARK_TEMPLATE(BM_Insert, FStdMap<int32>, int32, EKeys::Multiples1024)->Arg(100000);
BENCHMARK_TEMPLATE(BM_FindHit, FUnrealMap<const void*>, const void*, EKeys::Pointers)->Arg(100000);
BENCHMARK_TEMPLATE(BM_FindHit, FUnrealMap<int32>, int32, EKeys::Sequential)->Arg(100000);
BENCHMARK_TEMPLATE(BM_FindHit, FStdMap<const void*>, const void*, EKeys::Pointers)->Arg(100000);
} // namespace
