#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Templates/SubclassOf.h"

class ABugDBNoteActor;

/** Script functions of the bug database client. */
UCLASS()
class KW_UTILS_API UBugDB_Utils : public UBlueprintFunctionLibrary
{
	DECLARE_UCLASS(UBugDB_Utils, UBlueprintFunctionLibrary)
public:
	/**
	 * Spawns a note of Class (ABugDBNoteActor or a subclass) at Location in
	 * WorldContext's world, transient (never saved with the level), with its
	 * Key and Contents set. Null, spawning nothing, without a note class or a
	 * world; null when the spawn fails.
	 */
	UFUNCTION(BlueprintCallable)
	static ABugDBNoteActor* CreateBugDBNote(UObject* WorldContext, FString Content, FString Key, FTransform Location,
											TSubclassOf<ABugDBNoteActor> Class);
};
