// Reading a reflected parameter block as text, as a test compares what a script function
// returned or what an event broadcast: values joined by ", ". Handle records show their one
// value in decimal (it is not reflected, so the text export would not show it).
#pragma once

#include "SteamBridgeTypes.generated.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

inline FString SteamValueText(const FProperty* Property, const void* Value)
{
	if (const FStructProperty* const Struct = CastField<FStructProperty>(Property))
	{
		if (Struct->Struct->IsChildOf(FUint64::StaticStruct()))
		{
			return FString::Printf(TEXT("%llu"), static_cast<const FUint64*>(Value)->Value);
		}
		if (Struct->Struct->IsChildOf(FUint32::StaticStruct()))
		{
			return FString::Printf(TEXT("%u"), static_cast<const FUint32*>(Value)->Value);
		}
		if (Struct->Struct->IsChildOf(FInt32::StaticStruct()))
		{
			return FString::Printf(TEXT("%d"), static_cast<const FInt32*>(Value)->Value);
		}
		if (Struct->Struct->IsChildOf(FInt16::StaticStruct()))
		{
			return FString::Printf(TEXT("%d"), static_cast<const FInt16*>(Value)->Value);
		}
	}
	FString Text;
	Property->ExportTextItem(Text, Value);
	return Text;
}

/** Every parameter of the block in order (the return value last, if any). */
inline FString SteamParamsText(const UFunction* Function, const void* Parms)
{
	FString Text;
	for (const FProperty* Parameter : Function->GetParameters())
	{
		if (!Text.IsEmpty())
		{
			Text += TEXT(", ");
		}
		Text += SteamValueText(Parameter, Parameter->ContainerPtrToValuePtr<void>(Parms));
	}
	return Text;
}
