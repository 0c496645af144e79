// A test listener for every event of the wrapper classes: one reflected event per event property,
// named like the property and with its delegate's signature, so a binding to it passes the
// signature check. Each call is kept as "<event>(<parameters as text>)".
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

UCLASS()
class USteamEventRecorder : public UObject
{
	DECLARE_UCLASS(USteamEventRecorder, UObject)
public:
	/** Binds every multicast delegate property of Source that has a recorder event of its name. */
	void BindEveryEvent(UObject* Source);

	void ProcessEvent(UFunction* Function, void* Parms) override;

	TArray<FString> Calls;
};
