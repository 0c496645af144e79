/*
 * Spawns a note actor for Blueprint and fills in its key and text, returning null when a check or
 * the spawn fails.
 */
#include "BugDB_Utils.h"

#include "BugDBNoteActor.h"
#include "Engine/Engine.h"
#include "Engine/World.h"

IMPLEMENT_UCLASS(UBugDB_Utils, "/Script/KW_Utils")
{
	Builder.Function(TEXT("CreateBugDBNote"), &UBugDB_Utils::CreateBugDBNote, FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("WorldContext"), TEXT("Content"), TEXT("Key"), TEXT("Location"), TEXT("Class")});
}

ABugDBNoteActor* UBugDB_Utils::CreateBugDBNote(UObject* WorldContext, FString Content, FString Key,
												FTransform Location, TSubclassOf<ABugDBNoteActor> Class)
{
	UClass* const NoteClass = Class.Get();
	if (NoteClass == nullptr || !NoteClass->IsChildOf(ABugDBNoteActor::StaticClass()) || WorldContext == nullptr ||
		GEngine == nullptr)
	{
		return nullptr;
	}
	UWorld* const World = GEngine->GetWorldFromContextObject(WorldContext, EGetWorldErrorMode::ReturnNull);
	if (World == nullptr)
	{
		return nullptr;
	}
	FActorSpawnParameters Parameters;
	// Transient keeps the note out of saved levels.
	Parameters.ObjectFlags |= RF_Transient;
	ABugDBNoteActor* const Note = World->SpawnActor<ABugDBNoteActor>(NoteClass, Location, Parameters);
	if (Note == nullptr)
	{
		return nullptr;
	}
	// Set after the spawn, so construction code of the class, and BeginPlay when the world is
	// already playing, run before these two values arrive.
	Note->Key = Key;
	Note->Contents = Content;
	return Note;
}
