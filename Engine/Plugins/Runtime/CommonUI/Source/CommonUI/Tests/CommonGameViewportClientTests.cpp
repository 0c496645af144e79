/*
 * Starts a game whose engine configuration names the CommonUI viewport client, then checks that
 * the created client has that type, a console and the game's world.
 */
#include "CommonGameViewportClient.h"
#include "Engine/Console.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

TEST(CommonGameViewportClientTest, TheConfiguredClientIsSetUpAsTheEnginesAndCarriesInput)
{
	// The engine finds the class by this path, so it must match the registered package and class
	// name.
	FTestEngine Engine(FTestEngine::FOptions().EngineIni(
		TEXT("[/Script/Engine.Engine]\nGameViewportClientClassName=/Script/CommonUI.CommonGameViewportClient\n")));
	ASSERT_NE(Engine.StartGame(), nullptr);
	const UCommonGameViewportClient* const Client = Cast<UCommonGameViewportClient>(GEngine->GameViewport);
	ASSERT_NE(Client, nullptr);
	EXPECT_NE(Client->ViewportConsole, nullptr) << "the engine's set-up made the console";
	EXPECT_EQ(Client->GetWorld(), Engine.GetWorld());
	EXPECT_EQ(Client->GetClass()->GetPackageName(), TEXT("/Script/CommonUI"));
	ExpectEveryRegisteredTypeRoundTrips();
}
