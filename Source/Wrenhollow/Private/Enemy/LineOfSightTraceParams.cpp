/*
 * Builds the shared trace query. The camera usually sits near the pawn and the line ends at the
 * component, so either actor could block the trace if it were not ignored.
 */
#include "Enemy/LineOfSightTraceParams.h"

#include "Components/ActorComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

FCollisionQueryParams MakeLineOfSightTraceParams(const UActorComponent* Component)
{
	FCollisionQueryParams Params(FName(TEXT("TRACE_LineOfSightCheck")), true);
	Params.bReturnFaceIndex = false;
	const UWorld* const World = Component->GetWorld();
	// Without a world or a controller, only the owner is ignored.
	if (const APlayerController* const Controller = World != nullptr ? World->GetFirstPlayerController() : nullptr)
	{
		Params.AddIgnoredActor(Controller->GetPawn());
	}
	Params.AddIgnoredActor(Component->GetOwner());
	return Params;
}
