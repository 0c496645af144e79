#include "WrenhollowTestTypes.h"

IMPLEMENT_UCLASS(UTestWorldSave, "/Script/WrenhollowTests")
{
	Builder.Property(TEXT("NamedData"), &UTestWorldSave::NamedData);
}

IMPLEMENT_UCLASS(UTestNotificationListener, "/Script/WrenhollowTests")
{
	Builder.Function(TEXT("OnNotified"), &UTestNotificationListener::OnNotified);
}
