/*
 * Checks dialogue conditions, singly and as sets, and how a dialogue action reports its end. A
 * condition measures a named save entry or carried items and compares the result with a reference
 * value; a set joins several such results into one answer. The tests fill the fixture's save
 * entries and item counts before they evaluate anything. For actions, finish and jump callbacks
 * are bound to a listener that counts what reaches it.
 */
#include "Dialogue/HV_DialogueAction.h"
#include "Dialogue/HV_DialogueData.h"
#include "Dialogue/HV_GameScriptingUtils.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "WrenhollowGameFixture.h"

namespace
{
using EBehaviour = EHV_DialogueConditionBehaviour;

// The type is fixed to named save data, so the inventory and unknown-type checks overwrite it
// afterwards. Behaviour matters only within a set.
S_SaveDataCondition Named(const TCHAR* Name, EHV_Comparator Comparison, int32 Value,
						  EBehaviour Behaviour = EBehaviour::EDCB_ShowOR)
{
	S_SaveDataCondition Condition;
	Condition.Type = EHV_DialogueConditionType::EDCT_NamedSaveData;
	Condition.DataToCheck = Name;
	Condition.Comparison = Comparison;
	Condition.ValueToCompare = Value;
	Condition.Behaviour = Behaviour;
	return Condition;
}

// A named-data condition that is true exactly when the entry holds 1.
S_SaveDataCondition Flag(const TCHAR* Name, EBehaviour Behaviour)
{
	return Named(Name, EHV_Comparator::EC_Equal, 1, Behaviour);
}
} // namespace

TEST_F(FWrenhollowGameTest, SingleConditionsMeasureAndCompare)
{
	NamedSaveData.Add(TEXT("Talked"), 2);
	struct FCase
	{
		EHV_Comparator Comparison;
		int32 Reference;
		bool bExpected;
	};
	// The measured value stands on the left: the entry holds 2, so LessThan with 3 asks 2 < 3 and
	// is true. The last row uses comparator 9, which gives false even though both sides are 2.
	const FCase Cases[] = {
		{EHV_Comparator::EC_Equal, 2, true},
		{EHV_Comparator::EC_Equal, 3, false},
		{EHV_Comparator::EC_NotEqual, 3, true},
		{EHV_Comparator::EC_LessThan, 2, false},
		{EHV_Comparator::EC_LessThan, 3, true},
		{EHV_Comparator::EC_LessThanOrEqual, 2, true},
		{EHV_Comparator::EC_GreaterThan, 2, false},
		{EHV_Comparator::EC_GreaterThan, 1, true},
		{EHV_Comparator::EC_GreaterThanOrEqual, 2, true},
		{EHV_Comparator(9), 2, false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UHV_GameScriptingUtils::EvaluateSingleCondition(
					  Named(TEXT("Talked"), Case.Comparison, Case.Reference), GameInstance),
				  Case.bExpected)
			<< "comparator " << int32(Case.Comparison) << " against " << Case.Reference;
	}
	// The game instance's answer for an entry that does not exist is 0.
	EXPECT_FALSE(UHV_GameScriptingUtils::EvaluateSingleCondition(
		Named(TEXT("Missing"), EHV_Comparator::EC_GreaterThan, 0), GameInstance));

	UHV_Item* const A = MakeItem(TEXT("A"));
	UHV_Item* const B = MakeItem(TEXT("B"));
	// Counts are added up over the listed items: 2 + 3 = 5.
	CarriedCounts = {{A, 2}, {B, 3}};
	S_SaveDataCondition Inventory = Named(TEXT(""), EHV_Comparator::EC_Equal, 5);
	Inventory.Type = EHV_DialogueConditionType::EDCT_Inventory;
	Inventory.ItemsToCheck = {A, B};
	EXPECT_TRUE(UHV_GameScriptingUtils::EvaluateSingleCondition(Inventory, GameInstance));
	Inventory.ItemsToCheck.Reset();
	Inventory.ValueToCompare = 0;
	EXPECT_TRUE(UHV_GameScriptingUtils::EvaluateSingleCondition(Inventory, GameInstance)) << "no items measure 0";

	// The -1 is compared like any other measurement, so an unknown type does not fail by itself.
	S_SaveDataCondition Unknown = Named(TEXT("Talked"), EHV_Comparator::EC_Equal, -1);
	Unknown.Type = EHV_DialogueConditionType(7);
	EXPECT_TRUE(UHV_GameScriptingUtils::EvaluateSingleCondition(Unknown, GameInstance))
		<< "an unknown type measures -1";

	// Messages from earlier calls are cleared, so the empty list below speaks for the next call
	// alone.
	GEngine->ClearOnScreenDebugMessages();
	EXPECT_TRUE(UHV_GameScriptingUtils::EvaluateSingleCondition(Named(TEXT("Talked"), EHV_Comparator::EC_Equal, 2),
																GameInstance));
	EXPECT_TRUE(GEngine->GetOnScreenDebugMessages().IsEmpty()) << "only a missing game instance is reported";
	EXPECT_FALSE(
		UHV_GameScriptingUtils::EvaluateSingleCondition(Named(TEXT("Talked"), EHV_Comparator::EC_Equal, 2), nullptr));
	ASSERT_EQ(GEngine->GetOnScreenDebugMessages().Num(), 1);
	EXPECT_EQ(GEngine->GetOnScreenDebugMessages()[0].Text,
			  TEXT("EvaluateSingleCondition called with no game instance context!"));
}

TEST_F(FWrenhollowGameTest, ConditionSetsJoinLeftToRightByThePreviousBehaviour)
{
	struct FCase
	{
		const char* What;
		TArray<S_SaveDataCondition> Conditions;
		bool bExpected;
	};
	// X and Z true, Y false.
	NamedSaveData = {{TEXT("X"), 1}, {TEXT("Y"), 0}, {TEXT("Z"), 1}};
	// Shows and hides form two groups: a set passes when its shows hold and its hides do not.
	// Without a show it fails, but an empty set passes. Within a group, a condition's behaviour
	// joins it to the next one. Only "(Z or X) and Y" tells left-to-right from AND-first: (1 or 1)
	// and 0 = 0, whereas 1 or (1 and 0) = 1. In the last case the hides give 1 and 0 = 0, so X
	// still shows.
	const TArray<FCase> Cases = {
		{"empty", {}, true},
		{"(X or Y) and Z",
		 {Flag(TEXT("X"), EBehaviour::EDCB_ShowOR), Flag(TEXT("Y"), EBehaviour::EDCB_ShowAND),
		  Flag(TEXT("Z"), EBehaviour::EDCB_ShowOR)},
		 true},
		{"(X and Y) or Z, no precedence",
		 {Flag(TEXT("X"), EBehaviour::EDCB_ShowAND), Flag(TEXT("Y"), EBehaviour::EDCB_ShowOR),
		  Flag(TEXT("Z"), EBehaviour::EDCB_ShowOR)},
		 true},
		{"(Z or X) and Y",
		 {Flag(TEXT("Z"), EBehaviour::EDCB_ShowOR), Flag(TEXT("X"), EBehaviour::EDCB_ShowAND),
		  Flag(TEXT("Y"), EBehaviour::EDCB_ShowOR)},
		 false},
		{"show true, hide true",
		 {Flag(TEXT("X"), EBehaviour::EDCB_ShowOR), Flag(TEXT("Z"), EBehaviour::EDCB_HideOR)},
		 false},
		{"show true, hide false",
		 {Flag(TEXT("X"), EBehaviour::EDCB_ShowOR), Flag(TEXT("Y"), EBehaviour::EDCB_HideOR)},
		 true},
		{"hide false alone", {Flag(TEXT("Y"), EBehaviour::EDCB_HideOR)}, false},
		{"hides joined by AND",
		 {Flag(TEXT("X"), EBehaviour::EDCB_ShowOR), Flag(TEXT("Z"), EBehaviour::EDCB_HideAND),
		  Flag(TEXT("Y"), EBehaviour::EDCB_HideOR)},
		 true},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UHV_GameScriptingUtils::EvaluateConditionSet(Case.Conditions, GameInstance), Case.bExpected)
			<< Case.What;
	}

	// Every condition is evaluated, even when the result is already known.
	Events.Reset();
	// Y is false and joined by AND, so the shows fail whatever X holds; X and Z must still be
	// read, in list order.
	UHV_GameScriptingUtils::EvaluateConditionSet({Flag(TEXT("Y"), EBehaviour::EDCB_ShowAND),
												  Flag(TEXT("X"), EBehaviour::EDCB_ShowOR),
												  Flag(TEXT("Z"), EBehaviour::EDCB_HideOR)},
												 GameInstance);
	EXPECT_EQ(Events, (TArray<FString>{TEXT("Named(Y)"), TEXT("Named(X)"), TEXT("Named(Z)")}));
	EXPECT_FALSE(UHV_GameScriptingUtils::EvaluateConditionSet({Flag(TEXT("X"), EBehaviour::EDCB_ShowOR)}, nullptr));
}

TEST_F(FWrenhollowGameTest, DialogueActionEndsOnceAndSeesItsContextsWorld)
{
	UClass* const Script = DeclareScriptClass(TEXT("BP_GiveItemAction_C"), UHV_DialogueAction::StaticClass());
	TArray<AActor*> Contexts;
	OverrideScriptEvent(Script, TEXT("RunActionWithinContext"),
						[&Contexts](UHV_DialogueAction* Self, AActor* Context) { Contexts.Add(Context); });
	UTestNotificationListener* const Listener = NewObject<UTestNotificationListener>(GameInstance);
	AActor* const Speaker = Engine.SpawnActor<AActor>();

	UHV_DialogueAction* const Action = NewObject<UHV_DialogueAction>(GameInstance, Script);
	FDialogueActionEvent Finished;
	Finished.BindUFunction(Listener, TEXT("OnNotified"));
	// The jump event is left unbound, since this action only finishes.
	Action->RunAction(Speaker, Finished, FDialogueJumpEvent());
	EXPECT_EQ(Contexts, TArray<AActor*>{Speaker});
	EXPECT_EQ(Action->GetWorld(), Engine.GetWorld());
	Action->FinishAction();
	Action->FinishAction();
	EXPECT_EQ(Listener->Notifications, 1);

	// A jump reaches the jump handler once; the finish callback is dropped with it.
	UHV_DialogueAction* const Second = NewObject<UHV_DialogueAction>(GameInstance, Script);
	FDialogueJumpEvent Jumped;
	Jumped.BindUFunction(Listener, TEXT("OnJump"));
	Second->RunAction(Speaker, Finished, Jumped);
	UHV_DialogueData* const Next = NewObject<UHV_DialogueData>(GameInstance);
	Second->JumpToDialogue(Next, true);
	Second->FinishAction();
	// This call passes false for the greeting flag, so the true seen below shows that only the
	// first jump arrived. Notifications is still 1 from the first action, so finishing after a
	// jump reported nothing.
	Second->JumpToDialogue(Next, false);
	EXPECT_EQ(Listener->Jumps, TArray<UHV_DialogueData*>{Next});
	EXPECT_TRUE(Listener->bLastSkipGreeting);
	EXPECT_EQ(Listener->Notifications, 1);

	// A stale handler is skipped silently.
	UHV_DialogueAction* const Third = NewObject<UHV_DialogueAction>(GameInstance, Script);
	Third->RunAction(Speaker, Finished, Jumped);
	// The handler goes stale between run and finish. This comes after the other listener checks
	// because no callback reaches the listener from here on.
	Listener->MarkPendingKill();
	Third->FinishAction();
	EXPECT_EQ(Listener->Notifications, 1);

	// A class default object belongs to no world, and asking it for one must give null.
	EXPECT_EQ(GetDefault<UHV_DialogueAction>(Script)->GetWorld(), nullptr);
	Speaker->Destroy();
	// The action was created inside the game instance, so that object supplies the world once the
	// speaker is destroyed.
	EXPECT_EQ(Action->GetWorld(), GameInstance->GetWorld()) << "without a live context the outer's world";
}
