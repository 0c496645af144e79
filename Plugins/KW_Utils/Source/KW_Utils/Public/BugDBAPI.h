#pragma once

#include "CoreMinimal.h"
#include "KW_BugDBEntry.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"

class IHttpRequest;
class IHttpResponse;

/** Whether a request of the bug database went through. */
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FBugDBUtilDelegate, bool, Success);
/** The answer to a list request: whether it went through and the reports. */
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FBugDBFullListRequest, bool, Success, const TArray<FKW_BugDBEntry>&,
											 Data);

/**
 * The bug database's client: ReportBug posts one report (a text and where it
 * was made) to the endpoint of FKW_BugDBEndpoint as JSON and broadcasts
 * whether the exchange took place. Stateless between calls: any number of
 * reports may be in flight, each completing on the game thread; a report's
 * completion is only delivered while this object lives, so scripts keep it
 * until ReportBugReturnDelegate fires. Neither the access key nor a report's
 * body is ever logged.
 */
UCLASS()
class KW_UTILS_API UBugDBAPI : public UObject
{
	DECLARE_UCLASS(UBugDBAPI, UObject)
public:
	/**
	 * Posts the report: "Key" (the access key), "Mode" "WriteBug" and
	 * "Contents" {"Data": Contents, "PositionX/Y/Z": Location's translation,
	 * "RotationX/Y/Z": its rotation's pitch, yaw and roll in degrees}, with a
	 * 2-second time-out. ReportBugReturnDelegate then broadcasts true whenever
	 * the server answered, whatever its status code, and false when no answer
	 * came (no valid address, no connection, time-out).
	 */
	UFUNCTION(BlueprintCallable)
	void ReportBug(FTransform Location, FString Contents);
	/** Sends nothing and broadcasts nothing; kept for scripts. */
	UFUNCTION(BlueprintCallable)
	void DeleteBug(FString Key);
	/** Sends nothing and broadcasts nothing; kept for scripts. */
	UFUNCTION(BlueprintCallable)
	void RequestDBList();

	/** Never broadcast (RequestDBList sends nothing). */
	UPROPERTY(BlueprintAssignable)
	FBugDBFullListRequest FullListRequestReturnDelegate;
	/** One broadcast per ReportBug, with whether the exchange took place. */
	UPROPERTY(BlueprintAssignable)
	FBugDBUtilDelegate ReportBugReturnDelegate;
	/** Never broadcast (DeleteBug sends nothing). */
	UPROPERTY(BlueprintAssignable)
	FBugDBUtilDelegate DeleteBugReturnDelegate;

private:
	void OnReportBugComplete(TSharedPtr<IHttpRequest, ESPMode::ThreadSafe> Request,
							 TSharedPtr<IHttpResponse, ESPMode::ThreadSafe> Response, bool bWasSuccessful);
};
