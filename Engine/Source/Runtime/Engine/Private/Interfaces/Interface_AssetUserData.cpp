/*
 * Registers the asset user data classes and keeps lists of such data with at most one entry per
 * exact class, as long as entries go in through Add.
 */
#include "Interfaces/Interface_AssetUserData.h"

#include "Engine/AssetUserData.h"

IMPLEMENT_UCLASS(UInterface_AssetUserData, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Interface | CLASS_Abstract);
}

IMPLEMENT_UCLASS(UAssetUserData, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract | CLASS_EditInlineNew);
}

namespace AssetUserDataList
{
void Add(TArray<UAssetUserData*>& List, UAssetUserData* InUserData)
{
	if (InUserData == nullptr)
	{
		return;
	}
	// The newcomer replaces an entry of its own class; entries of parent or derived classes stay.
	RemoveOfClass(List, InUserData->GetClass());
	List.Add(InUserData);
}

UAssetUserData* FindOfClass(const TArray<UAssetUserData*>& List, const UClass* InUserDataClass)
{
	for (UAssetUserData* Data : List)
	{
		// Accepts derived classes too, unlike RemoveOfClass, and returns the first match in list
		// order.
		if (Data != nullptr && InUserDataClass != nullptr && Data->IsA(InUserDataClass))
		{
			return Data;
		}
	}
	return nullptr;
}

void RemoveOfClass(TArray<UAssetUserData*>& List, const UClass* InUserDataClass)
{
	// Runs backwards because RemoveAt shifts later entries down.
	for (int32 Index = List.Num() - 1; Index >= 0; --Index)
	{
		if (List[Index] != nullptr && List[Index]->GetClass() == InUserDataClass)
		{
			List.RemoveAt(Index);
		}
	}
}
} // namespace AssetUserDataList
