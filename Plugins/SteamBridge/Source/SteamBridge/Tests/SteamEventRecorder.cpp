/*
 * Turns the events an object broadcasts into lines of text that a test can compare. Binding
 * matches delegate properties to reflected events of the same name, and a later broadcast arrives
 * in ProcessEvent, which adds to Calls in arrival order and runs no script.
 */
#include "SteamEventRecorder.h"

#include "SteamBridgeReflectionText.h"
#include "SteamBridgeEventList.generated.h"
#include "UObject/ReflectionBuilder.h"

void USteamEventRecorder::BindEveryEvent(UObject* Source)
{
	for (FProperty* const Property : Source->GetClass()->GetOwnProperties())
	{
		if (!Property->IsA<FMulticastDelegateProperty>() ||
			GetClass()->FindFunctionByName(Property->GetFName()) == nullptr)
		{
			continue;
		}
		FScriptDelegate Binding;
		Binding.BindUFunction(this, Property->GetFName());
		Property->ContainerPtrToValuePtr<FMulticastScriptDelegate>(Source)->Add(Binding);
	}
}

void USteamEventRecorder::ProcessEvent(UFunction* Function, void* Parms)
{
	Calls.Add(FString::Printf(TEXT("%s(%s)"), *Function->GetName(), *SteamParamsText(Function, Parms)));
}

// The delegate type supplies the signature, so an event cannot drift from its property.
#define STEAM_RECORDER_EVENT(Owner, Property)                                                                          \
	Builder.Event<decltype(Owner::Property)::FSignature>(TEXT(#Property),                                              \
														 FUNC_BlueprintImplementableEvent | FUNC_Public);

IMPLEMENT_UCLASS(USteamEventRecorder, "/Script/SteamBridgeTests")
{
	STEAM_BRIDGE_EVENT_LIST(STEAM_RECORDER_EVENT)
}
