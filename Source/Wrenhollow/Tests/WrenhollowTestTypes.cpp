/*
 * Registers the two test doubles with reflection under the tests' script package, so that the map
 * and both handlers can be found by name.
 */
#include "WrenhollowTestTypes.h"

#include "Dialogue/HV_DialogueData.h"

IMPLEMENT_UCLASS(UTestWorldSave, "/Script/WrenhollowTests")
{
	Builder.Property(TEXT("NamedData"), &UTestWorldSave::NamedData);
}

IMPLEMENT_UCLASS(UTestNotificationListener, "/Script/WrenhollowTests")
{
	Builder.Function(TEXT("OnNotified"), &UTestNotificationListener::OnNotified);
	Builder.Function(TEXT("OnJump"), &UTestNotificationListener::OnJump, FUNC_None,
					 {TEXT("Dialogue"), TEXT("bSkipGreeting")});
}
