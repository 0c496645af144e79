/*
 * Gives enemy tests a scripted enemy whose answers come from fixture members and whose events are
 * written to one shared log. The overrides capture the fixture and read its members when called,
 * so a test may change the target, facing or data flag at any time. Attacks belong in the data
 * asset before the enemy is spawned, because spawning builds its action objects from them.
 */
#include "EnemyTestFixture.h"

#include "UObject/CoreUObjectTestHooks.h"

IMPLEMENT_UCLASS(UHV_TestActionListener, "/Script/WrenhollowTests")
{
	Builder.Function(TEXT("OnFinished"), &UHV_TestActionListener::OnFinished, FUNC_None, {TEXT("Response")});
}

void UHV_TestActionListener::OnFinished(EHV_EnemyActionResponse Response)
{
	// Any response other than EEAR_Finished is logged as cancelled.
	Log->Add(Response == EHV_EnemyActionResponse::EEAR_Finished ? TEXT("Callback Finished")
																: TEXT("Callback Cancelled"));
}

FEnemyTest::FEnemyTest()
{
	DataClass = DeclareScriptClass(TEXT("DA_TestEnemy_C"), UWH_EnemyData_base::StaticClass());
	Data = NewObject<UWH_EnemyData_base>(GetTransientPackage(), DataClass);
	// The fixture holds the asset and the listener by plain pointers, which garbage collection
	// does not see, so both are rooted.
	Data->AddToRoot();
	Target = Test.Player;
	Listener = NewObject<UHV_TestActionListener>();
	Listener->AddToRoot();
	Listener->Log = &Log;

	EnemyClass = DeclareScriptClass(TEXT("BP_TestEnemy_C"), AHV_EnemyCharacterBase::StaticClass());
	OverrideScriptEvent(EnemyClass, TEXT("GetData_BP"),
						[this](AHV_EnemyCharacterBase*) { return bGiveData ? Data : nullptr; });
	OverrideScriptEvent(EnemyClass, TEXT("GetTargetPlayer"), [this](AHV_EnemyCharacterBase*) { return Target; });
	OverrideScriptEvent(EnemyClass, TEXT("GetAIForwardVector"), [this](AHV_EnemyCharacterBase*) { return Forward; });
	OverrideScriptEvent(EnemyClass, TEXT("GetAIDefaultAttackFacingPercent"),
						[this](AHV_EnemyCharacterBase*) { return FacingPercent; });
	OverrideScriptEvent(EnemyClass, TEXT("ApplyPoisonDamageTick"),
						[this](AHV_EnemyCharacterBase*, float Amt)
						{ Log.Add(FString::Printf(TEXT("ApplyPoisonDamageTick %g"), Amt)); });
	for (const TCHAR* Event : {TEXT("EndPoison"), TEXT("EndWeaken"), TEXT("EndDisease"), TEXT("EndHeavy"),
							   TEXT("EndParalysis"), TEXT("RecoveryTimeEnded"), TEXT("BP_EndCurrentAttackState")})
	{
		// Each lambda keeps its own copy of the name, since it runs long after the loop has ended.
		const FString Name(Event);
		OverrideScriptEvent(EnemyClass, FName(Event), [this, Name](AHV_EnemyCharacterBase*) { Log.Add(Name); });
	}
	OverrideScriptEvent(EnemyClass, TEXT("BP_StartAttackState"),
						[this](AHV_EnemyCharacterBase*, int32 State)
						{ Log.Add(FString::Printf(TEXT("BP_StartAttackState %d"), State)); });
	OverrideScriptEvent(EnemyClass, TEXT("OnSubStateChanged"),
						[this](AHV_EnemyCharacterBase*, int32 Phase)
						{ Log.Add(FString::Printf(TEXT("OnSubStateChanged %d"), Phase)); });
	// The player stands 100 units in front of the enemies' usual place.
	Test.Player->SetActorLocation(FVector(100.0f, 0.0f, 0.0f));
}

AHV_EnemyCharacterBase* FEnemyTest::SpawnEnemy(const FVector& Location)
{
	return Test.Engine.SpawnActor<AHV_EnemyCharacterBase>(EnemyClass, FTransform(Location));
}

FHV_EnemyAttackConfig& FEnemyTest::AddAttack(float Weight)
{
	// The reference points into the array, so a later AddAttack can invalidate it. Set the attack
	// up before adding the next.
	FHV_EnemyAttackConfig& Attack = Data->AttackConfiguration.AddDefaulted_GetRef();
	Attack.Weight = Weight;
	return Attack;
}

EnemyActionFinishedCallback FEnemyTest::MakeCallback()
{
	// Bound by name, which works because OnFinished is registered with the listener's class above.
	EnemyActionFinishedCallback Callback;
	Callback.BindUFunction(Listener, TEXT("OnFinished"));
	return Callback;
}
