// Loading configuration text, at two sizes ten times apart: 4,000 and 40,000
// sections of two keys each, and 8,000 and 80,000 keys in one section. The
// smaller size is the reference of the larger one (goal: ten times the text
// in at most 15 times the time, that is, loading grows linearly). Writing
// the user layer of as many changed sections is measured the same way.

#include "Misc/ConfigCacheIni.h"

#include <benchmark/benchmark.h>

namespace
{
FString SectionsText(int32 NumSections)
{
	FString Text;
	for (int32 Index = 0; Index < NumSections; ++Index)
	{
		Text += FString::Printf(TEXT("[/Script/Module.Class%d]\nEnabled=True\n+Values=%d\n"), Index, Index);
	}
	return Text;
}

FString KeysText(int32 NumKeys)
{
	FString Text(TEXT("[/Script/Module.Settings]\n"));
	for (int32 Index = 0; Index < NumKeys; ++Index)
	{
		Text += FString::Printf(TEXT("Key%d=%d\n"), Index, Index);
	}
	return Text;
}

void CombineText(benchmark::State& State, const FString& Text)
{
	for (auto _ : State)
	{
		FConfigFile File;
		File.CombineFromBuffer(Text, TEXT("Benchmark.ini"));
		benchmark::DoNotOptimize(File.Num());
	}
	State.SetItemsProcessed(int64(State.iterations()) * State.range(0));
}

void BM_ConfigCombineSections(benchmark::State& State)
{
	CombineText(State, SectionsText(int32(State.range(0))));
}
BENCHMARK(BM_ConfigCombineSections)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

void BM_ConfigCombineKeys(benchmark::State& State)
{
	CombineText(State, KeysText(int32(State.range(0))));
}
BENCHMARK(BM_ConfigCombineKeys)->Arg(8000)->Arg(80000)->Unit(benchmark::kMillisecond);

// Every section of the defaults changed by the user: the user layer holds them all.
void BM_ConfigUserLayerText(benchmark::State& State)
{
	const int32 NumSections = int32(State.range(0));
	FConfigFile File;
	File.CombineFromBuffer(SectionsText(NumSections), TEXT("Default.ini"));
	File.MarkAsDefaultLayer();
	for (int32 Index = 0; Index < NumSections; ++Index)
	{
		File.SetString(*FString::Printf(TEXT("/Script/Module.Class%d"), Index), TEXT("Enabled"), TEXT("False"));
	}
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(File.GetUserLayerText().Len());
	}
	State.SetItemsProcessed(int64(State.iterations()) * NumSections);
}
BENCHMARK(BM_ConfigUserLayerText)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);
} // namespace
