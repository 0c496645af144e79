#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

/** One report of the bug database as a list request would return it. */
USTRUCT(BlueprintType)
struct KW_UTILS_API FKW_BugDBEntry
{
	DECLARE_USTRUCT(FKW_BugDBEntry)

	/** Where the report was made. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FTransform Location = FTransform::Identity;
	/** The report's text. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Contents;
	/** The key the database knows the report by. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Key;
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bDeleted = false;
};
