/*
 * Marks one bug record in the world, holding its text and key; Delete hands the key to a UBugDBAPI
 * and then destroys the actor.
 */
#include "BugDBNoteActor.h"

#include "BugDBAPI.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"

IMPLEMENT_UCLASS(ABugDBNoteActor, "/Script/KW_Utils")
{
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Engine"));
	Builder.Property(TEXT("Contents"), &ABugDBNoteActor::Contents, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Key"), &ABugDBNoteActor::Key, CPF_Edit | CPF_BlueprintVisible);
	Builder.Function(TEXT("Delete"), &ABugDBNoteActor::Delete, FUNC_BlueprintCallable | FUNC_Protected);
}

ABugDBNoteActor::ABugDBNoteActor()
{
	PrimaryActorTick.bCanEverTick = false;
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));
}

void ABugDBNoteActor::Delete()
{
	UBugDBAPI* const API = NewObject<UBugDBAPI>(GetWorld());
	API->DeleteBug(Key);
	// Destroyed last, because Key is read from this actor. The second argument lets the level be
	// marked as modified.
	Destroy(false, true);
}
