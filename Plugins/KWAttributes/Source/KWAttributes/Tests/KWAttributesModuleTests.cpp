/*
 * Starts the test engine, then checks that the module is loaded and registered types round-trip
 * their properties.
 */
#include "Modules/ModuleManager.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"

#include <gtest/gtest.h>

TEST(KWAttributesModule, IsRegisteredAndEveryTypeRoundTripsItsProperties)
{
	FTestEngine Engine;
	EXPECT_NE(FModuleManager::Get().GetModule(FName(TEXT("KWAttributes"))), nullptr);
	ExpectEveryRegisteredTypeRoundTrips();
}
