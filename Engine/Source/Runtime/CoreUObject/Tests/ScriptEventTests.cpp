/*
 * Checks which body runs when an event is called: the C++ implementation, an override of a script
 * class, or an override set on one object. Script classes are declared at run time over
 * UTestObject and given lambdas as overrides; objects of them are then called directly, by name,
 * through dynamic delegates and through an interface. The suite shares one rooted script class,
 * while the other script classes are made inside the test that uses them. Garbage is collected
 * after each test, so anything that must outlive a test has to be rooted.
 */
#include <gtest/gtest.h>

#include "CoreUObjectTestTypes.h"
#include "UObject/CoreUObjectTestHooks.h"

namespace
{
// One script class over UTestObject, with a defaults function and an
// override of the native event, shared by the suite.
class FScriptEventTest : public testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		// The lambda edits the class's default object, so objects made from this class start with
		// IntValue 50 instead of 7.
		Script = DeclareScriptClass(TEXT("BP_TestObject_C"), UTestObject::StaticClass(),
									[](UObject* Default) { static_cast<UTestObject*>(Default)->IntValue = 50; });
		// Without the root the collection in TearDown could take the class away while later tests
		// still use it.
		Script->AddToRoot();
		// An override gets the object first and then the event's own parameters.
		OverrideScriptEvent(Script, TEXT("GetScore"),
							[](UTestObject* Self, int32 Level) { return Level * 10 + Self->IntValue; });
	}
	static void TearDownTestSuite()
	{
		// The root goes first; with it still set, the collection below would keep the class alive.
		Script->RemoveFromRoot();
		Script = nullptr;
		CollectGarbage();
	}
	void TearDown() override { CollectGarbage(); }

	// Static because the framework builds a new fixture object for each test, while the class is
	// declared once.
	static inline UClass* Script = nullptr;
};
} // namespace

TEST_F(FScriptEventTest, ScriptClassIsTheObjectsClass)
{
	ASSERT_NE(Script, nullptr);
	EXPECT_EQ(Script->GetName(), TEXT("BP_TestObject_C"));
	EXPECT_TRUE(Script->IsChildOf(UTestObject::StaticClass()));
	EXPECT_FALSE(Script->IsNative());
	EXPECT_EQ(Script->GetNativeClass(), UTestObject::StaticClass());
	UTestObject* const Object = NewObject<UTestObject>(GetTransientPackage(), Script);
	ASSERT_NE(Object, nullptr);
	EXPECT_EQ(Object->GetClass(), Script);
	EXPECT_EQ(Object->IntValue, 50);
	EXPECT_EQ(Cast<UTestObject>(Object), Object);
	EXPECT_EQ(GetDefault<UTestObject>(Script)->IntValue, 50);
	// The script class has a default object of its own, so its 50 leaves the native default at 7.
	EXPECT_EQ(GetDefault<UTestObject>()->IntValue, 7);
	// Both are refused with null: the first name is already in use, and the second lacks the _C
	// ending the accepted names have.
	EXPECT_EQ(DeclareScriptClass(TEXT("BP_TestObject_C"), UTestObject::StaticClass()), nullptr);
	EXPECT_EQ(DeclareScriptClass(TEXT("NoSuffix"), UTestObject::StaticClass()), nullptr);
}

TEST_F(FScriptEventTest, NativeEventUsesOverrideImplementationBypassesIt)
{
	UTestObject* const Scripted = NewObject<UTestObject>(GetTransientPackage(), Script);
	UTestObject* const Native = NewObject<UTestObject>();
	// 3 * 10 + 50 = 80 from the override. The _Implementation call goes straight to the C++ body
	// and gives 4, the same as the native object.
	EXPECT_EQ(Scripted->GetScore(3), 80);
	EXPECT_EQ(Scripted->GetScore_Implementation(3), 4);
	EXPECT_EQ(Native->GetScore(3), 4);
	EXPECT_TRUE(HasScriptEventOverride(Scripted, TEXT("GetScore")));
	EXPECT_FALSE(HasScriptEventOverride(Native, TEXT("GetScore")));

	// A call by name goes through the same table.
	struct
	{
		int32 Level;
		int32 ReturnValue;
	} Parms{2, 0};
	Scripted->ProcessEvent(Scripted->FindFunction(TEXT("GetScore")), &Parms);
	EXPECT_EQ(Parms.ReturnValue, 70);
	// The block is reused with Level still 2, so the native body must overwrite the 70 with 3.
	Native->ProcessEvent(Native->FindFunction(TEXT("GetScore")), &Parms);
	EXPECT_EQ(Parms.ReturnValue, 3);
}

TEST_F(FScriptEventTest, ImplementableEventLeavesPresetValuesWithoutOverride)
{
	UTestObject* const Native = NewObject<UTestObject>();
	int32 Value = 77;
	// With no override the call returns false and leaves the caller's variable alone, so a caller
	// can put its fallback there first.
	EXPECT_FALSE(Native->ReadNamedData(TEXT("Key"), Value));
	EXPECT_EQ(Value, 77);

	UClass* const Reader = DeclareScriptClass(TEXT("BP_Reader_C"), UTestObject::StaticClass());
	OverrideScriptEvent(Reader, TEXT("ReadNamedData"),
						[](UTestObject* Self, FName Key, int32& OutValue)
						{
							// Writes only for the name Key. For Other it returns true without
							// touching the value, which is why the 9 below survives.
							OutValue = Key == FName(TEXT("Key")) ? 5 : OutValue;
							return true;
						});
	UTestObject* const Scripted = NewObject<UTestObject>(GetTransientPackage(), Reader);
	EXPECT_TRUE(Scripted->ReadNamedData(TEXT("Key"), Value));
	EXPECT_EQ(Value, 5);
	Value = 9;
	EXPECT_TRUE(Scripted->ReadNamedData(TEXT("Other"), Value));
	EXPECT_EQ(Value, 9);

	// A void event without an override does nothing; with one it runs.
	Native->Pinged(1);
	// Added after Scripted was created, and it still takes effect on that object.
	OverrideScriptEvent(Reader, TEXT("Pinged"), [](UTestObject* Self, int32 Count) { Self->Received.Add(Count); });
	Scripted->Pinged(4);
	EXPECT_EQ(Scripted->Received, (TArray<int32>{4}));
	EXPECT_TRUE(Native->Received.IsEmpty());
}

TEST_F(FScriptEventTest, MostDerivedAndInstanceOverridesWin)
{
	UClass* const Child = DeclareScriptClass(TEXT("BP_TestObjectChild_C"), Script);
	OverrideScriptEvent(Child, TEXT("GetScore"), [](UTestObject*, int32 Level) { return -Level; });
	UTestObject* const ChildObject = NewObject<UTestObject>(GetTransientPackage(), Child);
	// Child was declared without a defaults function, so the 50 comes from its parent script
	// class.
	EXPECT_EQ(ChildObject->IntValue, 50);
	EXPECT_EQ(ChildObject->GetScore(4), -4);

	UTestObject* const Scripted = NewObject<UTestObject>(GetTransientPackage(), Script);
	// An object's own override beats that of its class. Once cleared, the class override is back:
	// 4 * 10 + 50 = 90.
	OverrideInstanceEvent(Scripted, TEXT("GetScore"), [](UTestObject*, int32) { return 1000; });
	EXPECT_EQ(Scripted->GetScore(4), 1000);
	ClearInstanceEventOverrides(Scripted);
	EXPECT_EQ(Scripted->GetScore(4), 90);
}

TEST_F(FScriptEventTest, DynamicDelegatesReachScriptOverrides)
{
	UClass* const Listener = DeclareScriptClass(TEXT("BP_Listener_C"), UTestObject::StaticClass());
	OverrideScriptEvent(Listener, TEXT("OnValue"),
						[](UTestObject* Self, int32 Value) { Self->Received.Add(Value * 100); });
	UTestObject* const Object = NewObject<UTestObject>(GetTransientPackage(), Listener);
	Object->AddToRoot();
	FTestIntEvent Event;
	// The binding names the C++ function, but the broadcast runs the script override. A list of
	// exactly 200 also shows that the native body did not run besides it.
	Event.AddDynamic(Object, &UTestObject::OnValue);
	Event.Broadcast(2);
	EXPECT_EQ(Object->Received, (TArray<int32>{200}));
	Object->RemoveFromRoot();
}

// A binding settles what the object's class allows when it is made; an
// instance's own overrides may come and go after that, and each broadcast
// honours them.
TEST_F(FScriptEventTest, DynamicDelegatesReachInstanceOverridesMadeAfterBinding)
{
	UTestObject* const Object = NewObject<UTestObject>();
	Object->AddToRoot();
	FTestIntEvent Event;
	Event.AddDynamic(Object, &UTestObject::OnValue);
	Event.Broadcast(1);
	OverrideInstanceEvent(Object, TEXT("OnValue"), [](UTestObject* Self, int32 Value) { Self->Received.Add(-Value); });
	Event.Broadcast(2);
	ClearInstanceEventOverrides(Object);
	Event.Broadcast(3);
	// The sign tells which body ran: 1 from the native one, -2 while the override was in place, 3
	// after it was cleared.
	EXPECT_EQ(Object->Received, (TArray<int32>{1, -2, 3}));
	Object->RemoveFromRoot();
}

TEST_F(FScriptEventTest, InterfaceEventsDispatchNativelyOrToScripts)
{
	UTestObject* const Native = NewObject<UTestObject>();
	EXPECT_TRUE(Implements<ITestUsable>(Native));
	EXPECT_FALSE(Implements<ITestUsable>(NewObject<UTestComponent>()));
	EXPECT_EQ(ITestUsable::Execute_Use(Native, 3), 3);
	// The override takes a plain UObject, since the interface says nothing about the class behind
	// it.
	OverrideInstanceEvent(Native, TEXT("Use"), [](UObject*, int32 Strength) { return Strength * 100; });
	EXPECT_EQ(ITestUsable::Execute_Use(Native, 3), 300);
	// A null object is allowed and gives the return type's zero value.
	EXPECT_EQ(ITestUsable::Execute_Use(nullptr, 3), 0);

	TScriptInterface<ITestUsable> Interface(Native);
	EXPECT_EQ(Interface.GetObject(), Native);
	// An interface base can lie at another address than the object itself, so the expected pointer
	// comes from a static_cast, which applies the shift.
	EXPECT_EQ(Interface.GetInterface(), static_cast<ITestUsable*>(Native));
}
