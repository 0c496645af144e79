// FName from text beside an intern table over absl::flat_hash_map (strings
// kept in a deque, hashed as bytes, compared case-sensitively): looking up
// names that exist in tables of 1e3 and 1e5 names, and adding names never
// seen before. The queries cycle through 4,096 names picked across the whole
// table, so the larger table is read from beyond the cache as a game's would
// be. FName's table is the process's own and only grows: it also holds the
// reflected types' names and whatever earlier benchmarks added, so run these
// in registration order (without random interleaving).

#include "AllocationCounter.h"
#include "UObject/NameTypes.h"

#include <absl/container/flat_hash_map.h>
#include <absl/hash/hash.h>
#include <benchmark/benchmark.h>

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace
{
struct FBytesHash
{
	size_t operator()(std::u16string_view Text) const
	{
		return absl::Hash<absl::string_view>()(
			absl::string_view(reinterpret_cast<const char*>(Text.data()), Text.size() * sizeof(char16_t)));
	}
};

/** The reference: an index from text to a number, over strings it owns. */
class FAbslInternTable
{
public:
	int32 FindOrAdd(std::u16string_view Text)
	{
		const auto Found = Index.find(Text);
		if (Found != Index.end())
		{
			return Found->second;
		}
		const int32 Number = int32(Index.size());
		Index.emplace(Storage.emplace_back(Text), Number);
		return Number;
	}

private:
	std::deque<std::u16string> Storage;
	absl::flat_hash_map<std::u16string_view, int32, FBytesHash> Index;
};

/** "Prefix_" and four letters from Ordinal, then a word: no digits, so FName keeps the whole text. */
std::u16string NameText(std::u16string_view Prefix, uint32 Ordinal)
{
	std::u16string Text(Prefix);
	Text += u'_';
	for (int32 Letter = 0; Letter < 4; ++Letter)
	{
		Text += char16_t((Letter == 0 ? u'A' : u'a') + Ordinal % 26);
		Ordinal /= 26;
	}
	Text += Ordinal % 2 == 0 ? u"Component" : u"Actor";
	return Text;
}

/** Num names under Prefix, and 4,096 of them picked across the set for the queries. */
struct FNameSet
{
	std::vector<std::u16string> Texts;
	std::vector<const char16_t*> Queries;
};

const FNameSet& NameSet(int32 Num)
{
	static std::vector<std::unique_ptr<FNameSet>> Sets;
	for (const std::unique_ptr<FNameSet>& Set : Sets)
	{
		if (int32(Set->Texts.size()) == Num)
		{
			return *Set;
		}
	}
	auto Set = std::make_unique<FNameSet>();
	const std::u16string Prefix = u"Set" + std::u16string(1, char16_t(u'A' + Sets.size()));
	for (int32 Index = 0; Index < Num; ++Index)
	{
		Set->Texts.push_back(NameText(Prefix, uint32(Index)));
	}
	uint32 Seed = 99;
	for (int32 Query = 0; Query < 4096; ++Query)
	{
		Seed = Seed * 1664525u + 1013904223u;
		Set->Queries.push_back(Set->Texts[(Seed >> 4) % uint32(Num)].c_str());
	}
	Sets.push_back(std::move(Set));
	return *Sets.back();
}

void BM_AbslInternExisting(benchmark::State& State)
{
	const FNameSet& Set = NameSet(int32(State.range(0)));
	FAbslInternTable Table;
	for (const std::u16string& Text : Set.Texts)
	{
		Table.FindOrAdd(Text);
	}
	SIZE_T Next = 0;
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Table.FindOrAdd(std::u16string_view(Set.Queries[Next++ % 4096])));
	}
}
BENCHMARK(BM_AbslInternExisting)->Arg(1000)->Arg(100000);

void BM_FNameExisting(benchmark::State& State)
{
	const FNameSet& Set = NameSet(int32(State.range(0)));
	for (const std::u16string& Text : Set.Texts)
	{
		benchmark::DoNotOptimize(FName(Text.c_str()));
	}
	SIZE_T Next = 0;
	FAllocationCounter Allocations(State);
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(FName(Set.Queries[Next++ % 4096]));
	}
}
BENCHMARK(BM_FNameExisting)->Arg(1000)->Arg(100000);

/** Names no earlier run made: every call gets a prefix of its own. */
std::vector<std::u16string> FreshNames(int32 Num)
{
	static uint32 Calls = 0;
	const uint32 Call = Calls++;
	const std::u16string Prefix =
		u"Fresh" + std::u16string(1, char16_t(u'A' + Call % 26)) + std::u16string(1, char16_t(u'a' + Call / 26 % 26));
	std::vector<std::u16string> Texts;
	Texts.reserve(Num);
	for (int32 Index = 0; Index < Num; ++Index)
	{
		Texts.push_back(NameText(Prefix, uint32(Index)));
	}
	return Texts;
}

constexpr int32 NewNamesPerRun = 200000;

void BM_AbslInternNew(benchmark::State& State)
{
	const std::vector<std::u16string> Texts = FreshNames(NewNamesPerRun);
	FAbslInternTable Table;
	SIZE_T Next = 0;
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Table.FindOrAdd(std::u16string_view(Texts[Next++].c_str())));
	}
}
BENCHMARK(BM_AbslInternNew)->Iterations(NewNamesPerRun);

void BM_FNameNew(benchmark::State& State)
{
	const std::vector<std::u16string> Texts = FreshNames(NewNamesPerRun);
	SIZE_T Next = 0;
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(FName(Texts[Next++].c_str()));
	}
}
BENCHMARK(BM_FNameNew)->Iterations(NewNamesPerRun);
} // namespace
