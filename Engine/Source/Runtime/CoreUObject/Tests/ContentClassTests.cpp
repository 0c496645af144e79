// Content classes written in C++: native classes named "..._C" whose event
// overrides are registered by name, and so are found exactly as a script
// class's are.
#include <gtest/gtest.h>

#include "CoreUObjectTestTypes.h"
#include "UObject/CoreUObjectTestHooks.h"

/** A content class with state of its own, overriding three events of its parent. */
UCLASS()
class UBP_ScoreKeeper_C : public UTestObject
{
	DECLARE_UCLASS(UBP_ScoreKeeper_C, UTestObject)
public:
	// Depends on both the argument and the object's Bonus, so a result shows that the right object
	// was used: level 5 with Bonus 3 gives 15.
	int32 GetScore(int32 Level) { return Level * Bonus; }
	bool ReadNamedData(FName Key, int32& OutValue)
	{
		// For a key other than Known the parameter is assigned its own value, so whatever the
		// caller put there stays.
		OutValue = Key == FName(TEXT("Known")) ? Bonus : OutValue;
		return Key == FName(TEXT("Known"));
	}
	// Adds Bonus before recording, which tells this override's entries from those of another that
	// records the count in a different way.
	void Pinged(int32 Count) { Received.Add(Count + Bonus); }

	UPROPERTY()
	int32 Bonus = 100;
};

IMPLEMENT_UCLASS(UBP_ScoreKeeper_C, "/Script/CoreUObjectTests")
{
	Builder.Property(TEXT("Bonus"), &UBP_ScoreKeeper_C::Bonus);
	// The text must name an event that a parent declares, and the method's parameters must match
	// that event's; otherwise the registration is refused, as the faulty classes below show.
	Builder.ScriptOverride(TEXT("GetScore"), &UBP_ScoreKeeper_C::GetScore);
	Builder.ScriptOverride(TEXT("ReadNamedData"), &UBP_ScoreKeeper_C::ReadNamedData);
	Builder.ScriptOverride(TEXT("Pinged"), &UBP_ScoreKeeper_C::Pinged);
}

/** A C++ class below a content class: content too, with its parent's overrides. */
UCLASS()
class UBP_ScoreKeeperChild_C : public UBP_ScoreKeeper_C
{
	DECLARE_UCLASS(UBP_ScoreKeeperChild_C, UBP_ScoreKeeper_C)
};

// Registers no override of its own, so the scores its objects give must come from the parent's
// registration.
IMPLEMENT_UCLASS(UBP_ScoreKeeperChild_C, "/Script/CoreUObjectTests") {}

/** Overrides registered wrongly on purpose. */
UCLASS()
class UTestMisnamedContent : public UTestObject
{
	DECLARE_UCLASS(UTestMisnamedContent, UTestObject)
public:
	// The signature is right, so the class name, lacking _C, is the only fault. Returning 0 makes
	// it visible if this body runs, because the native one gives 2 for level 1.
	int32 GetScore(int32 Level) { return 0; }
};

IMPLEMENT_UCLASS(UTestMisnamedContent, "/Script/CoreUObjectTests")
{
	Builder.ScriptOverride(TEXT("GetScore"), &UTestMisnamedContent::GetScore);
}

// Named as a content class must be, so each refusal below comes from the override itself: a wrong
// parameter type, a function that is not a script event, and a name the parent does not have.
UCLASS()
class UBP_FaultyContent_C : public UTestObject
{
	DECLARE_UCLASS(UBP_FaultyContent_C, UTestObject)
public:
	int32 GetScore(FString Level) { return 0; }
	// UTestObject does register OnValue, but as a plain function without event flags, so it cannot
	// be overridden this way.
	void OnValue(int32 Value) {}
	void Unknown() {}
};

IMPLEMENT_UCLASS(UBP_FaultyContent_C, "/Script/CoreUObjectTests")
{
	Builder.ScriptOverride(TEXT("GetScore"), &UBP_FaultyContent_C::GetScore);
	Builder.ScriptOverride(TEXT("OnValue"), &UBP_FaultyContent_C::OnValue);
	Builder.ScriptOverride(TEXT("Unknown"), &UBP_FaultyContent_C::Unknown);
}

namespace
{
class FContentClassTest : public testing::Test
{
protected:
	// The tests create objects without rooting them, so a collection after each one clears them
	// away.
	void TearDown() override { CollectGarbage(); }
};

TEST_F(FContentClassTest, AContentClassIsNativeAndNamedAsAScriptClass)
{
	UClass* const Class = UBP_ScoreKeeper_C::StaticClass();
	EXPECT_EQ(Class->GetName(), TEXT("BP_ScoreKeeper_C"));
	EXPECT_TRUE(Class->IsNative());
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_CompiledFromBlueprint));
	// A content class is its own native class, whereas a class made by script would have a native
	// class above it.
	EXPECT_EQ(Class->GetNativeClass(), Class);
	EXPECT_TRUE(UBP_ScoreKeeperChild_C::StaticClass()->HasAnyClassFlags(CLASS_CompiledFromBlueprint));
	EXPECT_FALSE(UTestObject::StaticClass()->HasAnyClassFlags(CLASS_CompiledFromBlueprint));
	// Looking the class up by its path must give the very same object as StaticClass().
	EXPECT_EQ(StaticLoadObject(UClass::StaticClass(), nullptr, TEXT("/Script/CoreUObjectTests.BP_ScoreKeeper_C")),
			  Class);
}

TEST_F(FContentClassTest, EventsReachTheOverridesWithTheObjectsOwnState)
{
	UBP_ScoreKeeper_C* const Keeper = NewObject<UBP_ScoreKeeper_C>();
	Keeper->Bonus = 3;
	UTestObject* const AsParent = Keeper;
	// The qualified call rules out virtual dispatch and the method of the same name in the
	// subclass, so 15 (5 * 3) can only come from the event lookup in UTestObject::GetScore.
	EXPECT_EQ(AsParent->UTestObject::GetScore(5), 15) << "the native event raises the override";
	EXPECT_EQ(AsParent->GetScore_Implementation(5), 6) << "the native body stays reachable directly";

	int32 Value = -1;
	EXPECT_TRUE(AsParent->UTestObject::ReadNamedData(TEXT("Known"), Value));
	EXPECT_EQ(Value, 3);
	// Set back to -1 because the call before wrote 3; otherwise an untouched value could not be
	// told from a written one.
	Value = -1;
	EXPECT_FALSE(AsParent->UTestObject::ReadNamedData(TEXT("Other"), Value));
	EXPECT_EQ(Value, -1) << "an out parameter the override leaves keeps the caller's value";

	AsParent->UTestObject::Pinged(4);
	EXPECT_EQ(Keeper->Received, (TArray<int32>{7}));
	EXPECT_TRUE(HasScriptEventOverride(Keeper, TEXT("Pinged")));

	// Laid out as ProcessEvent expects its parameters: the arguments in order, then the return
	// value. The call reads Level and writes 2 * 3 into ReturnValue.
	struct
	{
		int32 Level;
		int32 ReturnValue;
	} Parms{2, 0};
	Keeper->ProcessEvent(Keeper->FindFunction(TEXT("GetScore")), &Parms);
	EXPECT_EQ(Parms.ReturnValue, 6) << "a call by name goes through the same table";
}

TEST_F(FContentClassTest, ChildrenInheritAndScriptClassesStillOverride)
{
	UTestObject* const Child = NewObject<UBP_ScoreKeeperChild_C>();
	// The child keeps the default Bonus of 100, so level 2 gives 200.
	EXPECT_EQ(Child->UTestObject::GetScore(2), 200);

	// The callback changes the new class's default object, and instances start from it, so the
	// variant has Bonus 9 without any assignment on the instance.
	UClass* const Script = DeclareScriptClass(TEXT("BP_ScoreKeeperVariant_C"), UBP_ScoreKeeper_C::StaticClass(),
											  [](UObject* Default) { static_cast<UBP_ScoreKeeper_C*>(Default)->Bonus = 9; });
	ASSERT_NE(Script, nullptr);
	OverrideScriptEvent(Script, TEXT("Pinged"), [](UBP_ScoreKeeper_C* Self, int32 Count) { Self->Received.Add(-Count); });
	UBP_ScoreKeeper_C* const Variant = NewObject<UBP_ScoreKeeper_C>(GetTransientPackage(), Script);
	UTestObject* const AsParent = Variant;
	EXPECT_EQ(AsParent->UTestObject::GetScore(2), 18) << "the content override, with the variant's defaults";
	AsParent->UTestObject::Pinged(5);
	// The content class's own override would have recorded 5 + 9 = 14.
	EXPECT_EQ(Variant->Received, (TArray<int32>{-5})) << "the most derived override wins";
}

TEST_F(FContentClassTest, FaultyOverridesAreRefusedNamingTheEvent)
{
	// The errors were gathered when the classes were registered; this test only reads them.
	const TArray<FString>& Errors = GetReflectionRegistrationErrors();
	auto HasError = [&Errors](const TCHAR* Fragment)
	{ return Errors.ContainsByPredicate([Fragment](const FString& Error) { return Error.Contains(Fragment); }); };
	const TCHAR* const Expected[] = {
		TEXT("UTestMisnamedContent::GetScore: only a script class (a name ending in _C) overrides events."),
		TEXT("UBP_FaultyContent_C::GetScore: the override's parameters differ from the event's."),
		TEXT("UBP_FaultyContent_C::OnValue: no parent declares a script event of this name."),
		TEXT("UBP_FaultyContent_C::Unknown: no parent declares a script event of this name."),
	};
	for (const TCHAR* Message : Expected)
	{
		EXPECT_TRUE(HasError(Message)) << ToStd(FString(Message));
	}
	UTestObject* const Misnamed = NewObject<UTestMisnamedContent>();
	// 2 is the native result; the refused override would have returned 0.
	EXPECT_EQ(Misnamed->UTestObject::GetScore(1), 2) << "a refused override leaves the native body";
	UTestObject* const Faulty = NewObject<UBP_FaultyContent_C>();
	EXPECT_EQ(Faulty->UTestObject::GetScore(1), 2);
	EXPECT_FALSE(HasScriptEventOverride(Faulty, TEXT("OnValue")));
}
} // namespace
