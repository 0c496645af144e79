/*
 * Posts a bug report as JSON to a configured HTTP endpoint and tells Blueprint listeners whether
 * the request succeeded. ReportBug builds the body and starts the request, then returns;
 * OnReportBugComplete runs later and broadcasts ReportBugReturnDelegate. Listeners therefore have
 * to be bound before the completion arrives, and the object must be kept referenced until then.
 */
#include "BugDBAPI.h"

#include "Dom/JsonObject.h"
#include "HttpModule.h"
#include "Interfaces/IHttpResponse.h"
#include "KW_BugDBEndpoint.h"
#include "Serialization/JsonSerializer.h"

IMPLEMENT_UCLASS(UBugDBAPI, "/Script/KW_Utils")
{
	Builder.Function(TEXT("ReportBug"), &UBugDBAPI::ReportBug, FUNC_BlueprintCallable,
					 {TEXT("Location"), TEXT("Contents")});
	Builder.Function(TEXT("DeleteBug"), &UBugDBAPI::DeleteBug, FUNC_BlueprintCallable, {TEXT("Key")});
	Builder.Function(TEXT("RequestDBList"), &UBugDBAPI::RequestDBList, FUNC_BlueprintCallable);
	Builder.Property(TEXT("FullListRequestReturnDelegate"), &UBugDBAPI::FullListRequestReturnDelegate,
					 CPF_BlueprintAssignable);
	Builder.Property(TEXT("ReportBugReturnDelegate"), &UBugDBAPI::ReportBugReturnDelegate, CPF_BlueprintAssignable);
	Builder.Property(TEXT("DeleteBugReturnDelegate"), &UBugDBAPI::DeleteBugReturnDelegate, CPF_BlueprintAssignable);
}

void UBugDBAPI::ReportBug(FTransform Location, FString Contents)
{
	const FKW_BugDBEndpoint Endpoint = FKW_BugDBEndpoint::Load();
	const TSharedRef<FJsonObject> Root = MakeShared<FJsonObject>();
	Root->SetStringField(TEXT("Key"), FString::Printf(TEXT("%s"), *Endpoint.BugDBKey));
	Root->SetStringField(TEXT("Mode"), TEXT("WriteBug"));

	const TSharedRef<FJsonObject> ContentsObject = MakeShared<FJsonObject>();
	ContentsObject->SetStringField(TEXT("Data"), Contents);
	const FVector Position = Location.GetTranslation();
	const FRotator Rotation = Location.GetRotation().Rotator();
	ContentsObject->SetNumberField(TEXT("PositionX"), Position.X);
	ContentsObject->SetNumberField(TEXT("PositionY"), Position.Y);
	ContentsObject->SetNumberField(TEXT("PositionZ"), Position.Z);
	// The rotation is sent under axis names: pitch as X, yaw as Y, roll as Z. A transform turned
	// to yaw 90 sends RotationY 90 with the other two at 0. Scale is not sent.
	ContentsObject->SetNumberField(TEXT("RotationX"), Rotation.Pitch);
	ContentsObject->SetNumberField(TEXT("RotationY"), Rotation.Yaw);
	ContentsObject->SetNumberField(TEXT("RotationZ"), Rotation.Roll);
	Root->SetObjectField(TEXT("Contents"), ContentsObject);

	FString Body;
	FJsonSerializer::Serialize(Root, TJsonWriterFactory<>::Create(&Body));

	const TSharedRef<IHttpRequest, ESPMode::ThreadSafe> Request = FHttpModule::Get().CreateRequest();
	Request->SetVerb(TEXT("POST"));
	Request->SetHeader(TEXT("Content-Type"), TEXT("application/json"));
	Request->SetURL(Endpoint.BugDBURL);
	Request->SetContentAsString(Body);
	// A request that takes longer than two seconds fails, which reaches listeners as false.
	Request->SetTimeout(2.0f);
	// A weak binding: the request does not keep this object alive.
	Request->OnProcessRequestComplete().BindUObject(this, &UBugDBAPI::OnReportBugComplete);
	// The completion delegate is bound before this starts the request, so no result is missed.
	Request->ProcessRequest();
}

void UBugDBAPI::DeleteBug(FString Key)
{
}

void UBugDBAPI::RequestDBList()
{
}

// The flag goes on as received and Response is not read, so a status code or reply text does not
// reach listeners.
void UBugDBAPI::OnReportBugComplete(TSharedPtr<IHttpRequest, ESPMode::ThreadSafe> Request,
									TSharedPtr<IHttpResponse, ESPMode::ThreadSafe> Response, bool bWasSuccessful)
{
	ReportBugReturnDelegate.Broadcast(bWasSuccessful);
}
