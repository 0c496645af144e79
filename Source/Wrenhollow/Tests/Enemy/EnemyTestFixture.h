// An enemy script with a data asset and a target, shared by the enemy tests.
#pragma once

#include "Enemy/HV_EnemyAction.h"
#include "Enemy/HV_EnemyCharacterBase.h"
#include "Enemy/WH_EnemyData_base.h"
#include "WrenhollowTestWorld.h"

#include <gtest/gtest.h>

/** Receives an action's finish callback, as a script object would. */
UCLASS()
class UHV_TestActionListener : public UObject
{
	DECLARE_UCLASS(UHV_TestActionListener, UObject)
public:
	UFUNCTION()
	void OnFinished(EHV_EnemyActionResponse Response);

	TArray<FString>* Log = nullptr;
};

class FEnemyTest : public testing::Test
{
protected:
	FEnemyTest();

	/** Spawns an enemy of the test script at Location facing +X; its target is the player. */
	AHV_EnemyCharacterBase* SpawnEnemy(const FVector& Location = FVector::ZeroVector);

	/** Adds an attack usable from 0 to 250 units in state 0. */
	FHV_EnemyAttackConfig& AddAttack(float Weight = 1.0f);

	/** The listener's callback bound to OnFinished. */
	EnemyActionFinishedCallback MakeCallback();

	FWrenhollowTestWorld Test;
	UClass* EnemyClass = nullptr;
	UClass* DataClass = nullptr;
	UWH_EnemyData_base* Data = nullptr;
	AActor* Target = nullptr;
	FVector Forward = FVector(1.0f, 0.0f, 0.0f);
	float FacingPercent = 0.0f;
	bool bGiveData = true;
	UHV_TestActionListener* Listener = nullptr;
	/** Script events in the order they were raised, e.g. "EndPoison" or "ApplyPoisonDamageTick 2". */
	TArray<FString> Log;
};
