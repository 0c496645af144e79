// FString::Find beside std::u16string::find over the same text: a word near
// the end of 16 KiB of prose, an absent word, both case-sensitive and
// ignoring case (the reference is the case-sensitive standard search, which
// has no other), and a periodic pattern in a run of one letter, where a
// search that restarts at every position does quadratic work.

#include "Containers/UnrealString.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
const std::u16string& Prose()
{
	static const std::u16string Text = []()
	{
		const char16_t* const Words[] = {u"the ",	  u"crow ",	  u"flew ",	 u"over ",	  u"a ",	  u"quiet ",
										 u"village ", u"where ",  u"every ", u"lantern ", u"burned ", u"low, ",
										 u"and ",	  u"nobody ", u"spoke ", u"of ",	  u"Night. "};
		std::u16string Built;
		uint32 Seed = 7;
		while (Built.size() < 16 * 1024)
		{
			Seed = Seed * 1664525u + 1013904223u;
			Built += Words[(Seed >> 8) % (sizeof(Words) / sizeof(Words[0]))];
		}
		Built += u"Wrenhollow ends here.";
		return Built;
	}();
	return Text;
}

enum class ENeedle
{
	NearEnd,
	Absent,
	Periodic,
};

const std::u16string& Haystack(ENeedle Needle)
{
	static const std::u16string Run(64 * 1024, u'a');
	return Needle == ENeedle::Periodic ? Run : Prose();
}

std::u16string NeedleText(ENeedle Needle)
{
	switch (Needle)
	{
		case ENeedle::NearEnd:
			return u"Wrenhollow ends";
		case ENeedle::Absent:
			return u"lanterns burned";
		case ENeedle::Periodic:
			return std::u16string(255, u'a') + u"b";
	}
	return {};
}

template <ENeedle Needle>
void BM_StdU16StringFind(benchmark::State& State)
{
	const std::u16string& Text = Haystack(Needle);
	const std::u16string Pattern = NeedleText(Needle);
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Text.find(Pattern));
	}
	State.SetBytesProcessed(State.iterations() * int64(Text.size() * sizeof(char16_t)));
}

template <ENeedle Needle, ESearchCase::Type SearchCase>
void BM_FStringFind(benchmark::State& State)
{
	const FString Text(Haystack(Needle));
	const FString Pattern(NeedleText(Needle));
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Text.Find(Pattern, SearchCase));
	}
	State.SetBytesProcessed(State.iterations() * int64(Text.Len() * sizeof(TCHAR)));
}

BENCHMARK_TEMPLATE(BM_StdU16StringFind, ENeedle::NearEnd);
BENCHMARK_TEMPLATE(BM_FStringFind, ENeedle::NearEnd, ESearchCase::CaseSensitive);
BENCHMARK_TEMPLATE(BM_FStringFind, ENeedle::NearEnd, ESearchCase::IgnoreCase);
BENCHMARK_TEMPLATE(BM_StdU16StringFind, ENeedle::Absent);
BENCHMARK_TEMPLATE(BM_FStringFind, ENeedle::Absent, ESearchCase::CaseSensitive);
BENCHMARK_TEMPLATE(BM_FStringFind, ENeedle::Absent, ESearchCase::IgnoreCase);
BENCHMARK_TEMPLATE(BM_StdU16StringFind, ENeedle::Periodic);
BENCHMARK_TEMPLATE(BM_FStringFind, ENeedle::Periodic, ESearchCase::CaseSensitive);
BENCHMARK_TEMPLATE(BM_FStringFind, ENeedle::Periodic, ESearchCase::IgnoreCase);
} // namespace
