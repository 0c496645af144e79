#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

/** Marks where a bug was reported: the note's text and the key of its report. Never ticks. */
UCLASS(Config = Engine)
class KW_UTILS_API ABugDBNoteActor : public AActor
{
	DECLARE_UCLASS(ABugDBNoteActor, AActor)
public:
	/** Root: a plain scene component named "RootComponent". */
	ABugDBNoteActor();

	/** The note's text. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Contents;
	/** The key under which the note's report is known. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Key;

protected:
	/** Asks the database to delete the report (which sends nothing) and destroys this actor. */
	UFUNCTION(BlueprintCallable)
	void Delete();
};
