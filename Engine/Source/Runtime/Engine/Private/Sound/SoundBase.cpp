/*
 * Registers the abstract base class of sounds and implements its asset user data interface. The
 * three methods pass the object's own AssetUserData array to the shared AssetUserDataList helpers,
 * which do the work.
 */
#include "Sound/SoundBase.h"

#include "Engine/AssetUserData.h"

IMPLEMENT_UCLASS(USoundBase, "/Script/Engine")
{
	// Abstract classes cannot be instantiated; only concrete subclasses can.
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Interface<IInterface_AssetUserData>();
	Builder.Property(TEXT("Duration"), &USoundBase::Duration, CPF_Edit);
	// Marks the entries as instanced subobjects, edited in place as part of the sound.
	Builder.Property(TEXT("AssetUserData"), &USoundBase::AssetUserData, CPF_Edit | CPF_InstancedReference);
}

void USoundBase::AddAssetUserData(UAssetUserData* InUserData)
{
	AssetUserDataList::Add(AssetUserData, InUserData);
}

UAssetUserData* USoundBase::GetAssetUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass)
{
	return AssetUserDataList::FindOfClass(AssetUserData, InUserDataClass);
}

void USoundBase::RemoveUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass)
{
	AssetUserDataList::RemoveOfClass(AssetUserData, InUserDataClass);
}
