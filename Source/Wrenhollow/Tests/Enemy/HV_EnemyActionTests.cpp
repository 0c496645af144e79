/*
 * Follows an enemy action from its creation through running, cancelling and finishing, mostly by
 * comparing the shared event log with an exact sequence. Actions are built from the attack data
 * when the enemy spawns, subscribe to its stagger and death events when run, and unsubscribe when
 * they finish. Tests reset the log just before the step they examine, so earlier events do not mix
 * in.
 */
#include "EnemyTestFixture.h"
#include "UObject/CoreUObjectTestHooks.h"

namespace
{
// Adds an action class whose script logs its events. Its cancel handler finishes the action only
// while bFinishOnCancel is set, which lets a test hold a cancel open.
class FHV_EnemyActionTest : public FEnemyTest
{
protected:
	FHV_EnemyActionTest()
	{
		ActionClass = DeclareScriptClass(TEXT("BP_TestAction_C"), UHV_EnemyAction::StaticClass());
		OverrideScriptEvent(ActionClass, TEXT("InitAction_BP"),
							[this](UHV_EnemyAction* Self, AHV_EnemyCharacterBase* Context)
							{ Log.Add(FString::Printf(TEXT("InitAction_BP %d"), Self->AttackIndex)); });
		OverrideScriptEvent(ActionClass, TEXT("RunAction_BP"), [this](UHV_EnemyAction*) { Log.Add(TEXT("Run")); });
		// The script records the reason and then calls its parent's behaviour.
		OverrideScriptEvent(ActionClass, TEXT("CancelAction"),
							[this](UHV_EnemyAction* Self, EHV_EnemyActionCancelReason Reason)
							{
								Log.Add(FString::Printf(TEXT("CancelAction %d"), int32(Reason)));
								if (bFinishOnCancel)
								{
									Self->FinishAction(EHV_EnemyActionResponse::EEAR_Cancelled);
								}
							});
	}

	// True if either subscription remains, so a false answer proves that both are gone.
	bool IsSubscribed(const AHV_EnemyCharacterBase* Enemy, const UHV_EnemyAction* Action) const
	{
		return Enemy->OnEnemyStaggered.Contains(Action, TEXT("OnEnemyStaggered")) ||
			   Enemy->OnEnemyDied.Contains(Action, TEXT("OnEnemyDied"));
	}

	UClass* ActionClass = nullptr;
	bool bFinishOnCancel = true;
};

// The array keeps one slot per attack so that indices match. An attack without an override, or
// with a class that is not an action, leaves a null slot, and running it returns false just like
// an index past the end.
TEST_F(FHV_EnemyActionTest, OneActionObjectPerAttackIsBuiltBeforeBeginPlay)
{
	AddAttack();
	AddAttack().ActionOverride = ActionClass;
	AddAttack().ActionOverride = AHV_EnemyCharacterBase::StaticClass();
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	ASSERT_EQ(Enemy->ActionObjects.Num(), 3);
	EXPECT_EQ(Enemy->ActionObjects[0], nullptr);
	ASSERT_NE(Enemy->ActionObjects[1], nullptr);
	EXPECT_EQ(Enemy->ActionObjects[2], nullptr);
	UHV_EnemyAction* const Action = Enemy->GetActionForAttackIndex(1);
	EXPECT_EQ(Action, Enemy->ActionObjects[1]);
	EXPECT_EQ(Action->AttackIndex, 1);
	EXPECT_EQ(Action->OwningActor, Enemy);
	EXPECT_EQ(Action->GetOuter(), Enemy);
	EXPECT_EQ(Action->GetWorld(), Enemy->GetWorld());
	EXPECT_EQ(Log, (TArray<FString>{TEXT("InitAction_BP 1")}));
	EXPECT_EQ(Enemy->GetActionForAttackIndex(3), nullptr);

	Log.Reset();
	EXPECT_FALSE(Enemy->RunActionForAttackIndex(0));
	EXPECT_FALSE(Enemy->RunActionForAttackIndex(3));
	EXPECT_TRUE(Enemy->RunActionForAttackIndex(1));
	EXPECT_EQ(Log, (TArray<FString>{TEXT("BP_StartAttackState 1"), TEXT("Run")}));

	// Refreshing the cache builds new action objects, so pointers taken earlier no longer belong
	// to the enemy's attacks.
	Enemy->RefreshDataCache();
	EXPECT_NE(Enemy->GetActionForAttackIndex(1), Action);
}

// Running twice still leaves one subscription per event, so a stagger cancels once. The order is
// the cancel, the end of the attack state, then the callback. Reason 0 stands for a stagger and 1
// for a death.
TEST_F(FHV_EnemyActionTest, AStaggerCancelsTheRunningActionOnceAndInOrder)
{
	AddAttack().ActionOverride = ActionClass;
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	UHV_EnemyAction* const Action = Enemy->GetActionForAttackIndex(0);
	Log.Reset();
	Action->RunAction(MakeCallback());
	Action->RunAction(MakeCallback());
	EXPECT_EQ(Enemy->OnEnemyStaggered.GetAllObjects().Num(), 1);
	EXPECT_EQ(Enemy->OnEnemyDied.GetAllObjects().Num(), 1);

	Log.Reset();
	Enemy->OnEnemyStaggered.Broadcast(Enemy);
	EXPECT_EQ(Log,
			  (TArray<FString>{TEXT("CancelAction 0"), TEXT("BP_EndCurrentAttackState"), TEXT("Callback Cancelled")}));
	EXPECT_FALSE(IsSubscribed(Enemy, Action));
	Log.Reset();
	Enemy->OnEnemyStaggered.Broadcast(Enemy);
	EXPECT_TRUE(Log.IsEmpty());

	Action->RunAction(MakeCallback());
	Log.Reset();
	Enemy->OnEnemyDied.Broadcast(false, Enemy);
	EXPECT_EQ(Log,
			  (TArray<FString>{TEXT("CancelAction 1"), TEXT("BP_EndCurrentAttackState"), TEXT("Callback Cancelled")}));

	Action->RunAction(MakeCallback());
	Log.Reset();
	Action->FinishAction(EHV_EnemyActionResponse::EEAR_Finished);
	EXPECT_EQ(Log, (TArray<FString>{TEXT("BP_EndCurrentAttackState"), TEXT("Callback Finished")}));
	Log.Reset();
	// A second finish still ends the attack state, but the callback was used up by the first.
	Action->FinishAction(EHV_EnemyActionResponse::EEAR_Finished);
	EXPECT_EQ(Log, (TArray<FString>{TEXT("BP_EndCurrentAttackState")}));
}

// Unsubscribing belongs to finishing, not to cancelling. A script that cancels without finishing
// stays subscribed and its caller hears nothing.
TEST_F(FHV_EnemyActionTest, ACancelThatDoesNotFinishKeepsTheActionSubscribed)
{
	AddAttack().ActionOverride = ActionClass;
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	UHV_EnemyAction* const Action = Enemy->GetActionForAttackIndex(0);
	bFinishOnCancel = false;
	Action->RunAction(MakeCallback());
	Enemy->OnEnemyStaggered.Broadcast(Enemy);
	EXPECT_TRUE(IsSubscribed(Enemy, Action));
	// The log still holds the init and run entries, so only callback entries are counted.
	EXPECT_EQ(Log.FilterByPredicate([](const FString& Entry) { return Entry.StartsWith(TEXT("Callback")); }).Num(), 0);
}

// The plain class keeps the native cancel, which finishes the action. Two of the three attacks
// have action objects, so two entries appear. The null slot is skipped, and no callback is logged
// as neither action was run.
TEST_F(FHV_EnemyActionTest, CancellingAllFinishesEveryActionObjectEvenIdleOnes)
{
	UClass* const PlainClass = DeclareScriptClass(TEXT("BP_PlainAction_C"), UHV_EnemyAction::StaticClass());
	AddAttack().ActionOverride = PlainClass;
	AddAttack();
	AddAttack().ActionOverride = PlainClass;
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	Log.Reset();
	Enemy->CancelAllActionObjects();
	EXPECT_EQ(Log, (TArray<FString>{TEXT("BP_EndCurrentAttackState"), TEXT("BP_EndCurrentAttackState")}));
}

// With no enemy there is no attack state to start or end, so the callback is the only entry.
TEST_F(FHV_EnemyActionTest, AnActionWithoutAnEnemyStillAnswersItsCallback)
{
	UHV_EnemyAction* const Action = NewObject<UHV_EnemyAction>();
	Action->RunAction(MakeCallback());
	Action->ForceStartAttackState();
	Action->FinishAction(EHV_EnemyActionResponse::EEAR_Finished);
	EXPECT_EQ(Log, (TArray<FString>{TEXT("Callback Finished")}));
	EXPECT_EQ(Action->GetWorld(), nullptr);
	EXPECT_TRUE(Action->CanExecuteAction());

	// A callback whose object is gone is not called.
	UHV_TestActionListener* const Gone = NewObject<UHV_TestActionListener>();
	Gone->Log = &Log;
	EnemyActionFinishedCallback ToGone;
	ToGone.BindUFunction(Gone, TEXT("OnFinished"));
	Action->RunAction(ToGone);
	Gone->MarkPendingKill();
	Log.Reset();
	Action->FinishAction(EHV_EnemyActionResponse::EEAR_Finished);
	EXPECT_TRUE(Log.IsEmpty());
}
} // namespace
