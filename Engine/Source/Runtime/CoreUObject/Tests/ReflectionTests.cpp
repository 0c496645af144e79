/*
 * Checks that classes, properties and functions registered at start-up can be found by name and
 * used through their descriptions. The tests begin with class identity and inheritance, then read
 * and write members through FProperty and call functions through ProcessEvent with a hand-made
 * parameter struct. Two classes are registered here as well: one whose registrations are mostly
 * refused, so the collected error messages can be compared, and one whose function uses a type
 * that is only declared. The tests lean on defaults set in the shared test types, such as IntValue
 * being 7 on a new UTestObject.
 */
#include <gtest/gtest.h>

#include "CoreUObjectTestTypes.h"
#include "UObject/CoreUObjectTestHooks.h"
#include "Logging/LogCaptureTestHooks.h"
#include "UObject/Package.h"

TEST(ReflectionTests, ClassIdentityAndPaths)
{
	// The reflected name drops the U of the C++ type, and the path puts the script package in
	// front: UTestObject becomes /Script/CoreUObjectTests.TestObject.
	UClass* const Class = UTestObject::StaticClass();
	EXPECT_EQ(Class->GetName(), TEXT("TestObject"));
	EXPECT_EQ(Class->GetPathName(), TEXT("/Script/CoreUObjectTests.TestObject"));
	EXPECT_EQ(Class->GetSuperClass(), UObject::StaticClass());
	EXPECT_TRUE(UTestDerived::StaticClass()->IsChildOf(Class));
	// Checked in both directions, because a test that only asked about the derived class would
	// also pass if IsChildOf ignored which side is the parent.
	EXPECT_FALSE(Class->IsChildOf(UTestDerived::StaticClass()));
	// The full path is enough to find a class, so no outer is passed.
	EXPECT_EQ(StaticFindObject(UClass::StaticClass(), nullptr, TEXT("/Script/CoreUObjectTests.TestObject")), Class);
	EXPECT_EQ(Class->GetClass(), UClass::StaticClass());
	// The chain of classes ends here: UClass describes itself, so walking GetClass() upwards
	// settles on one object instead of running on.
	EXPECT_EQ(UClass::StaticClass()->GetClass(), UClass::StaticClass());
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Native));
	EXPECT_TRUE(UTestAbstract::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_FALSE(UTestDerived::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
}

TEST(ReflectionTests, ConfigFlagsAndNameInherit)
{
	UClass* const Class = UTestConfigObject::StaticClass();
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Config));
	EXPECT_EQ(Class->ClassConfigName, FName(TEXT("Game")));
	// The config section is the class's full path, not its short name, so two classes of one name
	// in different packages get separate sections.
	EXPECT_EQ(Class->GetConfigSectionName(), TEXT("/Script/CoreUObjectTests.TestConfigObject"));
}

TEST(ReflectionTests, DerivedClassesLeaveParentOut)
{
	TArray<UClass*> Direct;
	// With false the search stops at direct children. The parent itself is left out in both modes,
	// so a caller that wants it has to add it.
	GetDerivedClasses(UTestComponent::StaticClass(), Direct, false);
	EXPECT_TRUE(Direct.Contains(UTestSpecialComponent::StaticClass()));
	EXPECT_FALSE(Direct.Contains(UTestComponent::StaticClass()));

	TArray<UClass*> Recursive;
	GetDerivedClasses(UObject::StaticClass(), Recursive, true);
	EXPECT_TRUE(Recursive.Contains(UTestSpecialComponent::StaticClass()));
	EXPECT_FALSE(Recursive.Contains(UObject::StaticClass()));
	// UTestSpecialComponent sits two steps below UObject, through UTestComponent, so the recursive
	// search above finds it and this one must not.
	TArray<UClass*> NotRecursive;
	GetDerivedClasses(UObject::StaticClass(), NotRecursive, false);
	EXPECT_FALSE(NotRecursive.Contains(UTestSpecialComponent::StaticClass()));
}

TEST(ReflectionTests, PropertiesHaveKindsOffsetsAndFlags)
{
	UClass* const Class = UTestDerived::StaticClass();
	FProperty* const IntProp = Class->FindPropertyByName(TEXT("IntValue"));
	ASSERT_NE(IntProp, nullptr);
	EXPECT_NE(CastField<FIntProperty>(IntProp), nullptr);
	EXPECT_TRUE(IntProp->HasAnyPropertyFlags(CPF_Edit));
	// The property was looked up through UTestDerived but still names UTestObject as its owner: an
	// inherited property is found in the parent, not copied into the child.
	EXPECT_EQ(IntProp->GetOwnerStruct(), UTestObject::StaticClass());

	struct FKindCase
	{
		const TCHAR* Name;
		const TCHAR* TypeName;
	};
	// One row for each kind of member, with the type name reflection must report. Color and
	// Regular are both enums but differ: Color has a kind of its own, while Regular is a byte
	// property that carries its enum, as checked near the end of this test. The last row,
	// DerivedValue, shows that a lookup covers a class's own members as well as inherited ones.
	const FKindCase Cases[] = {
		{TEXT("IntValue"), TEXT("IntProperty")},
		{TEXT("FloatValue"), TEXT("FloatProperty")},
		{TEXT("Str"), TEXT("StrProperty")},
		{TEXT("Name"), TEXT("NameProperty")},
		{TEXT("bNative"), TEXT("BoolProperty")},
		{TEXT("bBitA"), TEXT("BoolProperty")},
		{TEXT("Big"), TEXT("Int64Property")},
		{TEXT("Unsigned"), TEXT("UInt32Property")},
		{TEXT("Precise"), TEXT("DoubleProperty")},
		{TEXT("Byte"), TEXT("ByteProperty")},
		{TEXT("Text"), TEXT("TextProperty")},
		{TEXT("Color"), TEXT("EnumProperty")},
		{TEXT("Regular"), TEXT("ByteProperty")},
		{TEXT("Guid"), TEXT("StructProperty")},
		{TEXT("Location"), TEXT("StructProperty")},
		{TEXT("Other"), TEXT("ObjectProperty")},
		{TEXT("Refs"), TEXT("ArrayProperty")},
		{TEXT("Pools"), TEXT("MapProperty")},
		{TEXT("RefSet"), TEXT("SetProperty")},
		{TEXT("Weak"), TEXT("WeakObjectProperty")},
		{TEXT("OnChanged"), TEXT("MulticastDelegateProperty")},
		{TEXT("DerivedValue"), TEXT("IntProperty")},
	};
	for (const FKindCase& Case : Cases)
	{
		const FProperty* const Property = Class->FindPropertyByName(Case.Name);
		// A missing name ends the test here, since the next line reads through the pointer.
		ASSERT_NE(Property, nullptr) << ToStd(Case.Name);
		// Both sides become FString so that the text is compared and not the addresses of two
		// character arrays.
		EXPECT_EQ(FString(Property->GetTypeName()), FString(Case.TypeName)) << ToStd(Case.Name);
	}
	// Another kind is refused.
	EXPECT_EQ(CastField<FIntProperty>(Class->FindPropertyByName(TEXT("Byte"))), nullptr);
	// Width counts as part of the kind: a 64-bit integer is no FIntProperty and a double is no
	// FFloatProperty, so a successful cast tells the caller how many bytes it may touch.
	EXPECT_EQ(CastField<FIntProperty>(Class->FindPropertyByName(TEXT("Big"))), nullptr);
	EXPECT_EQ(CastField<FFloatProperty>(Class->FindPropertyByName(TEXT("Precise"))), nullptr);
	EXPECT_EQ(CastField<FStrProperty>(Class->FindPropertyByName(TEXT("Name"))), nullptr);
	// A cast to a broader kind succeeds, so code that handles numbers in general can take a byte
	// property too.
	EXPECT_NE(CastField<FNumericProperty>(Class->FindPropertyByName(TEXT("Byte"))), nullptr);
	// A fixed C array is one property with ArrayDim 3, not three properties and not an
	// ArrayProperty.
	EXPECT_EQ(Class->FindPropertyByName(TEXT("Fixed"))->ArrayDim, 3);
	EXPECT_EQ(Class->FindPropertyByName(TEXT("Missing")), nullptr);
	EXPECT_EQ(CastField<FByteProperty>(Class->FindPropertyByName(TEXT("Regular")))->Enum, StaticEnum<ETestRegular>());
}

TEST(ReflectionTests, ValuesByNameAndBitFields)
{
	UTestObject* const Object = NewObject<UTestObject>();
	const FIntProperty* const IntProp =
		CastField<FIntProperty>(Object->GetClass()->FindPropertyByName(TEXT("IntValue")));
	// A new object starts with IntValue 7; reading it through the property shows that the offset
	// is right before anything is written.
	EXPECT_EQ(IntProp->GetPropertyValue_InContainer(Object), 7);
	IntProp->SetPropertyValue_InContainer(Object, 42);
	EXPECT_EQ(Object->IntValue, 42);

	const FBoolProperty* const BitA = CastField<FBoolProperty>(Object->GetClass()->FindPropertyByName(TEXT("bBitA")));
	const FBoolProperty* const BitB = CastField<FBoolProperty>(Object->GetClass()->FindPropertyByName(TEXT("bBitB")));
	ASSERT_NE(BitA, nullptr);
	ASSERT_NE(BitB, nullptr);
	// Bit fields have no address of their own, so they are reached by a byte offset and a mask.
	// bBitA and bBitB share the byte and differ in the mask.
	EXPECT_FALSE(BitA->IsNativeBool());
	EXPECT_EQ(BitA->GetByteOffset(), BitB->GetByteOffset());
	EXPECT_NE(BitA->GetFieldMask(), BitB->GetFieldMask());
	// The two bits start out opposite, 0 and 1. Setting A must leave B at 1, and clearing B must
	// then leave A at 1; a write of the whole byte would fail one of these checks.
	Object->bBitA = 0;
	Object->bBitB = 1;
	BitA->SetPropertyValue_InContainer(Object, true);
	EXPECT_EQ(Object->bBitA, 1);
	EXPECT_EQ(Object->bBitB, 1);
	BitB->SetPropertyValue_InContainer(Object, false);
	EXPECT_EQ(Object->bBitA, 1);
	EXPECT_EQ(Object->bBitB, 0);
	EXPECT_TRUE(BitA->GetPropertyValue_InContainer(Object));
	EXPECT_FALSE(BitB->GetPropertyValue_InContainer(Object));

	const FBoolProperty* const Native =
		CastField<FBoolProperty>(Object->GetClass()->FindPropertyByName(TEXT("bNative")));
	EXPECT_TRUE(Native->IsNativeBool());
	Native->SetPropertyValue_InContainer(Object, true);
	EXPECT_TRUE(Object->bNative);
}

TEST(ReflectionTests, FunctionsCallByNameWithParameterNames)
{
	UTestObject* const Object = NewObject<UTestObject>();
	UFunction* const Add = Object->FindFunction(TEXT("Add"));
	ASSERT_NE(Add, nullptr);
	EXPECT_TRUE(Add->HasAllFunctionFlags(FUNC_Native | FUNC_BlueprintCallable));
	// The return value counts as a parameter: A, B and ReturnValue make 3.
	EXPECT_EQ(Add->NumParms, 3);
	EXPECT_EQ(Add->GetParameters()[0]->GetName(), TEXT("A"));
	ASSERT_NE(Add->GetReturnProperty(), nullptr);

	// ProcessEvent reads arguments from this block and writes the result back into it, so the
	// fields must have the types and the order of the function's parameters, with the return value
	// last.
	struct
	{
		int32 A;
		int32 B;
		int32 ReturnValue;
	} Parms{2, 3, 0};
	Object->ProcessEvent(Add, &Parms);
	// The arguments give 5; the other 7 equals the default IntValue of the object the call runs
	// on, so the total is 12.
	EXPECT_EQ(Parms.ReturnValue, 2 + 3 + 7);
	{
		// A function of another class is refused, not run on the wrong type.
		FScopedLogCapture Capture;
		// Set to -1 so that a call that ran after all would show as a changed value.
		Parms.ReturnValue = -1;
		NewObject<UTestComponent>()->ProcessEvent(Add, &Parms);
		EXPECT_EQ(Parms.ReturnValue, -1);
		EXPECT_TRUE(Capture.Contains(NAME_None, ELogVerbosity::Error, TEXT("belongs to another class")));
	}

	UFunction* const Describe = Object->FindFunction(TEXT("Describe"));
	ASSERT_NE(Describe, nullptr);
	EXPECT_TRUE(Describe->HasAllFunctionFlags(FUNC_Static | FUNC_HasOutParms));
	// Misspelt names are kept as registered.
	EXPECT_EQ(Describe->GetParameters()[1]->GetName(), TEXT("OutLenght"));
	// Parameter 1 is a non-const reference, so it carries both the out and the reference flag;
	// parameter 0 is marked const instead.
	EXPECT_TRUE(Describe->GetParameters()[1]->HasAllPropertyFlags(CPF_OutParm | CPF_ReferenceParm));
	EXPECT_TRUE(Describe->GetParameters()[0]->HasAnyPropertyFlags(CPF_ConstParm));

	UFunction* const Event = Object->FindFunction(TEXT("ReadNamedData"));
	ASSERT_NE(Event, nullptr);
	// An implementable event has no C++ body, so there is no thunk to call and FUNC_Native is not
	// set, yet it can still be found by name.
	EXPECT_FALSE(Event->HasNativeThunk());
	EXPECT_TRUE(Event->HasAllFunctionFlags(FUNC_BlueprintImplementableEvent));
	EXPECT_FALSE(Event->HasAnyFunctionFlags(FUNC_Native));
	EXPECT_NE(UTestDerived::StaticClass()->FindFunctionByName(TEXT("Add")), nullptr);
	// Add is declared in the parent, so the same lookup fails once parents are excluded.
	EXPECT_EQ(UTestDerived::StaticClass()->FindFunctionByName(TEXT("Add"), EIncludeSuperFlag::ExcludeSuper), nullptr);
}

// A class registered wrongly on purpose: duplicate names and a member of a
// type reflection cannot describe.
struct FUnregisteredStruct
{
	int32 Value = 0;
};

UCLASS()
class UTestFaulty : public UObject
{
	DECLARE_UCLASS(UTestFaulty, UObject)

	int32 First = 0;
	int32 Second = 0;
	int32* Pointer = nullptr;
	FUnregisteredStruct Unknown;
	UFUNCTION()
	void Act() {}
	UFUNCTION()
	void TakeRawPointer(int32* Value) {}
	UFUNCTION()
	void TakeUnregistered(FUnregisteredStruct* Value) {}
};

IMPLEMENT_UCLASS(UTestFaulty, "/Script/CoreUObjectTests")
{
	// Faulty on purpose, so the markers cannot agree (reflection-check: off).
	Builder.Property(TEXT("First"), &UTestFaulty::First);
	// Refused for its name alone: it points to another member, Second, but First is already taken.
	Builder.Property(TEXT("First"), &UTestFaulty::Second);
	Builder.Property(TEXT("Pointer"), &UTestFaulty::Pointer);
	Builder.Property(TEXT("Unknown"), &UTestFaulty::Unknown);
	// The text given here is the registered name, whatever the C++ member is called, so Second
	// becomes known as IntValue. This one is accepted.
	Builder.Property(TEXT("IntValue"), &UTestFaulty::Second);
	Builder.Function(TEXT("Act"), &UTestFaulty::Act);
	Builder.Function(TEXT("Act"), &UTestFaulty::Act);
	// One parameter that cannot be described is enough to refuse the function.
	Builder.Function(TEXT("TakeRawPointer"), &UTestFaulty::TakeRawPointer, FUNC_None, {TEXT("Value")});
	Builder.Function(TEXT("TakeUnregistered"), &UTestFaulty::TakeUnregistered, FUNC_None, {TEXT("Value")});
}

TEST(ReflectionTests, RegistrationErrorsNameTheMember)
{
	// Registration ran at start-up; the report keeps every message.
	const TArray<FString>& Errors = GetReflectionRegistrationErrors();
	// Looks for a fragment in any message, so the checks depend neither on the order of
	// registration nor on what other classes reported.
	auto HasError = [&Errors](const TCHAR* Fragment)
	{
		for (const FString& Error : Errors)
		{
			if (Error.Contains(Fragment))
			{
				return true;
			}
		}
		return false;
	};
	EXPECT_TRUE(HasError(TEXT("UTestFaulty::First: a member of this name is already registered")));
	EXPECT_TRUE(HasError(TEXT("UTestFaulty::Pointer: the member's type cannot be reflected")));
	EXPECT_TRUE(HasError(TEXT("UTestFaulty::Unknown: the struct type is not registered")));
	EXPECT_TRUE(HasError(TEXT("UTestFaulty::Act: a function of this name is already registered")));
	EXPECT_TRUE(HasError(TEXT("UTestFaulty::TakeRawPointer: the parameter Value has a type reflection cannot describe")));
	EXPECT_TRUE(HasError(TEXT("UTestFaulty::TakeUnregistered: the parameter Value has a type reflection cannot "
							  "describe: the pointer's type is not a registered class")));

	UClass* const Class = UTestFaulty::StaticClass();
	EXPECT_NE(Class->FindPropertyByName(TEXT("First")), nullptr);
	EXPECT_EQ(Class->FindPropertyByName(TEXT("Pointer")), nullptr);
	EXPECT_EQ(Class->FindPropertyByName(TEXT("Unknown")), nullptr);
	// The two that remain are First and IntValue; the duplicate, the raw pointer and the unknown
	// struct left nothing behind.
	EXPECT_EQ(Class->GetOwnProperties().Num(), 2);
}

// A class that this file only declares, defined and registered in another
// one: a function taking or returning a pointer to it is described all the
// same, with the class itself.
class UTestDefinedElsewhere;

UCLASS()
class UTestForwardUser : public UObject
{
	DECLARE_UCLASS(UTestForwardUser, UObject)
public:
	UFUNCTION(BlueprintCallable)
	static UTestDefinedElsewhere* Pass(UTestDefinedElsewhere* Object, const UTestDefinedElsewhere* Other)
	{
		return Object;
	}
};

IMPLEMENT_UCLASS(UTestForwardUser, "/Script/CoreUObjectTests")
{
	// Names are given for the two arguments only; the return value becomes a third parameter by
	// itself.
	Builder.Function(TEXT("Pass"), &UTestForwardUser::Pass, FUNC_BlueprintCallable, {TEXT("Object"), TEXT("Other")});
}

TEST(ReflectionTests, ParametersOfAClassOnlyDeclaredHereAreObjectReferencesToIt)
{
	// With the type only declared, its StaticClass() cannot be called here, so the class is found
	// by its path.
	UClass* const Elsewhere = FindObject<UClass>(nullptr, TEXT("/Script/CoreUObjectTests.TestDefinedElsewhere"));
	ASSERT_NE(Elsewhere, nullptr);
	const UFunction* const Pass = UTestForwardUser::StaticClass()->FindFunctionByName(TEXT("Pass"));
	ASSERT_NE(Pass, nullptr);
	ASSERT_EQ(Pass->GetParameters().Num(), 3);
	// The loop covers both arguments and the return value, const or not: each must be an object
	// property that points to the same class.
	for (const FProperty* Parameter : Pass->GetParameters())
	{
		const FObjectProperty* const Object = CastField<FObjectProperty>(Parameter);
		ASSERT_NE(Object, nullptr) << ToStd(Parameter->GetName());
		EXPECT_EQ(Object->PropertyClass, Elsewhere) << ToStd(Parameter->GetName());
	}
	for (const FString& Error : GetReflectionRegistrationErrors())
	{
		EXPECT_FALSE(Error.Contains(TEXT("UTestForwardUser"))) << ToStd(Error);
	}

	// Called by name, the object goes in and comes back out.
	UObject* const Given = NewObject<UObject>(GetTransientPackage(), Elsewhere);
	// UObject pointers stand in for pointers to the declared type, which keeps the block's layout
	// of three object pointers.
	struct FPassParms
	{
		UObject* Object;
		const UObject* Other;
		UObject* ReturnValue;
	} Parms{Given, nullptr, nullptr};
	// Pass is static and needs no particular instance, so the default object serves as the target.
	// The const_cast is there because ProcessEvent takes a non-const function.
	UTestForwardUser::StaticClass()->GetDefaultObject()->ProcessEvent(const_cast<UFunction*>(Pass), &Parms);
	EXPECT_EQ(Parms.ReturnValue, Given);
}

// Every registered class gets a default object, and every reflected property
// of every class can be set and read back by name.
TEST(ReflectionTests, EveryClassRoundTripsEveryProperty)
{
	const TArray<FString> Failures = CheckReflectionRoundTrip();
	for (const FString& Failure : Failures)
	{
		ADD_FAILURE() << ToStd(Failure);
	}
	TArray<UClass*> Classes;
	GetAllClasses(Classes);
	// Without this, a registry that had lost its classes would produce no failures and pass.
	EXPECT_GT(Classes.Num(), 15);
	CollectGarbage();
}

TEST(ReflectionTests, SetAndReadBackByNameThroughTheDefaultObject)
{
	UTestObject* const Object = NewObject<UTestObject>();
	const FProperty* const StrProp = UTestObject::StaticClass()->FindPropertyByName(TEXT("Str"));
	// ImportText returns the position behind the text it used, or null on failure. With
	// PPF_Delimited the value is quoted, and the quotes do not end up in the string.
	const TCHAR* const End =
		StrProp->ImportText(TEXT("\"Set by name\""), StrProp->ContainerPtrToValuePtr(Object), PPF_Delimited);
	ASSERT_NE(End, nullptr);
	EXPECT_EQ(Object->Str, TEXT("Set by name"));
	const FProperty* const PoolsProp = UTestObject::StaticClass()->FindPropertyByName(TEXT("Pools"));
	// A map is written as a list of (key,value) pairs. The empty () after B is a struct with no
	// fields given, which still makes an entry.
	ASSERT_NE(PoolsProp->ImportText(TEXT("((\"A\",(Weight=5)),(\"B\",()))"), PoolsProp->ContainerPtrToValuePtr(Object)),
			  nullptr);
	EXPECT_EQ(Object->Pools.Num(), 2);
	EXPECT_EQ(Object->Pools.FindRef(TEXT("A")).Weight, 5);
	// The outer bracket is not closed here, so the import reports failure even though the one pair
	// inside is complete.
	EXPECT_EQ(PoolsProp->ImportText(TEXT("((\"A\",(Weight=5))"), PoolsProp->ContainerPtrToValuePtr(Object)), nullptr);
	Object->MarkPendingKill();
}
