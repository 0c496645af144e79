// Objects that carry asset user data: small objects of project-defined
// classes attached to a component or asset, found again by class.
#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Interface.h"

class UAssetUserData;

UINTERFACE()
class ENGINE_API UInterface_AssetUserData : public UInterface
{
	DECLARE_UINTERFACE(UInterface_AssetUserData, UInterface)
};

class ENGINE_API IInterface_AssetUserData
{
	DECLARE_IINTERFACE(IInterface_AssetUserData, UInterface_AssetUserData)
public:
	virtual ~IInterface_AssetUserData() = default;

	/** Adds InUserData, replacing any data of the same class; null does nothing. */
	virtual void AddAssetUserData(UAssetUserData* InUserData) {}

	/** The first data whose class is InUserDataClass or a subclass of it, or null. */
	virtual UAssetUserData* GetAssetUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) { return nullptr; }

	template <typename T>
	T* GetAssetUserData()
	{
		return static_cast<T*>(GetAssetUserDataOfClass(T::StaticClass()));
	}

	/** Removes every data of exactly that class. */
	virtual void RemoveUserDataOfClass(TSubclassOf<UAssetUserData> InUserDataClass) {}

	/** The data held, or null when the object keeps none. */
	virtual const TArray<UAssetUserData*>* GetAssetUserDataArray() const { return nullptr; }
};

/** The shared implementation over an object's data array. */
namespace AssetUserDataList
{
ENGINE_API void Add(TArray<UAssetUserData*>& List, UAssetUserData* InUserData);
ENGINE_API UAssetUserData* FindOfClass(const TArray<UAssetUserData*>& List, const UClass* InUserDataClass);
ENGINE_API void RemoveOfClass(TArray<UAssetUserData*>& List, const UClass* InUserDataClass);
} // namespace AssetUserDataList
