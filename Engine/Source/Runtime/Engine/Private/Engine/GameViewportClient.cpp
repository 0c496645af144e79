#include "Engine/GameViewportClient.h"

IMPLEMENT_UCLASS(UGameViewportClient, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Transient);
}
