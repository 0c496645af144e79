/*
 * Boots four engines one after another in a single process and checks that a console variable,
 * which as a static outlives them all, starts each boot from its constructor default or that
 * boot's ini, whatever an earlier boot set.
 */
#include "TestEngine.h"

#include "HAL/IConsoleManager.h"

#include <gtest/gtest.h>

namespace
{
TAutoConsoleVariable<int32> CVarBootValue(TEXT("test.boot.Value"), 1, TEXT("A variable the boot tests set."));

// A console set during one boot must not outrank the next boot's ini.
TEST(TestEngineBootTest, ConsoleVariablesStartFromTheirDefaultsAtEachBoot)
{
	{
		FTestEngine Engine;
		CVarBootValue->Set(TEXT("5"), ECVF_SetByConsole);
		EXPECT_EQ(CVarBootValue.GetValueOnGameThread(), 5);
	}
	{
		FTestEngine Engine;
		EXPECT_EQ(CVarBootValue.GetValueOnGameThread(), 1);
		// The priority must be back as well as the value: left at console level, it would outrank
		// an ini.
		EXPECT_EQ(uint32(CVarBootValue->GetFlags()) & uint32(ECVF_SetByMask), uint32(ECVF_SetByConstructor));
	}
	{
		FTestEngine Engine(FTestEngine::FOptions().EngineIni(TEXT("[ConsoleVariables]\ntest.boot.Value=3\n")));
		EXPECT_EQ(CVarBootValue.GetValueOnGameThread(), 3);
		CVarBootValue->Set(TEXT("7"), ECVF_SetByConsole);
	}
	FTestEngine Engine(FTestEngine::FOptions().EngineIni(TEXT("[ConsoleVariables]\ntest.boot.Value=4\n")));
	EXPECT_EQ(CVarBootValue.GetValueOnGameThread(), 4);
}
} // namespace
