#include "Kismet/GameplayStatics.h"

IMPLEMENT_UCLASS(UGameplayStatics, "/Script/Engine")
{
}
