/*
 * Checks the object system through GoogleTest: naming and lookup, initial values from default
 * objects and templates, replacement in place, sub-objects, duplication, iteration, and shutdown
 * followed by restart. Tests on the fixture build their objects inside a rooted package, which is
 * unrooted and collected afterwards. Default objects and the per-class name counters are shared by
 * the whole process, so a test that edits a default object must undo the edit, and made names are
 * compared relative to an earlier number. Tests that collect garbage midway keep their objects in
 * the Refs array of a rooted object. The last test stops the system and must start it again before
 * it ends.
 */
#include <gtest/gtest.h>

#include "CoreUObjectTestTypes.h"
#include "Logging/LogCaptureTestHooks.h"
#include "UObject/Package.h"
#include "UObject/UObjectIterator.h"

#include <map>
#include <utility>

namespace
{
// Reflection works during static initialisation, before the object system
// is started: the class and its default object are made on demand.
const int32 GSettingAtStaticInit = GetDefault<UTestComponent>()->Setting;
// Both values are captured before main runs, so no test has changed the default object yet;
// TypesWorkDuringStaticInitialisation compares them later.
const FString GClassPathAtStaticInit = UTestSpecialComponent::StaticClass()->GetPathName();

// A package of its own per test, collected at the end.
class FObjectTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Package = CreatePackage(*FString::Printf(TEXT("/Temp/ObjectTest%d"), NextPackage++));
		// Some tests collect garbage while they run, and the root keeps the package alive through
		// that.
		Package->AddToRoot();
	}
	void TearDown() override
	{
		// Unrooting has to come before the collection, or the package would survive it and stay
		// registered under its name.
		Package->RemoveFromRoot();
		CollectGarbage();
	}

	UPackage* Package = nullptr;
	// GoogleTest builds a new fixture object for each test, so the counter is static: the first
	// test gets /Temp/ObjectTest0, the next /Temp/ObjectTest1, and no package name is reused.
	static inline int32 NextPackage = 0;
};
} // namespace

TEST_F(FObjectTest, IdentityNamesAndPaths)
{
	UTestObject* const Object = NewObject<UTestObject>(Package, TEXT("Thing"));
	EXPECT_EQ(Object->GetName(), TEXT("Thing"));
	EXPECT_EQ(Object->GetOuter(), Package);
	EXPECT_EQ(Object->GetOutermost(), Package);
	// The separator depends on depth: a dot after the package, a colon below the top-level object,
	// and dots again further down. In the first package Deeper is
	// /Temp/ObjectTest0.Thing:Inner.Deeper.
	EXPECT_EQ(Object->GetPathName(), Package->GetName() + TEXT(".Thing"));
	EXPECT_EQ(Object->GetFullName(), TEXT("TestObject ") + Package->GetName() + TEXT(".Thing"));
	UTestObject* const Inner = NewObject<UTestObject>(Object, TEXT("Inner"));
	EXPECT_EQ(Inner->GetPathName(), Package->GetName() + TEXT(".Thing:Inner"));
	UTestObject* const Deeper = NewObject<UTestObject>(Inner, TEXT("Deeper"));
	EXPECT_EQ(Deeper->GetPathName(), Package->GetName() + TEXT(".Thing:Inner.Deeper"));
	// With neither class nor outer given, the full path alone has to lead back to the object,
	// across both kinds of separator.
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, *Deeper->GetPathName()), Deeper);
	EXPECT_EQ(StaticFindObject(UTestObject::StaticClass(), Package, TEXT("Thing")), Object);
	// The class acts as a filter: Thing exists under this name but is a plain UTestObject, so a
	// search for the derived class answers null.
	EXPECT_EQ(StaticFindObject(UTestDerived::StaticClass(), Package, TEXT("Thing")), nullptr);
	// The quoted form, a class name followed by the path in single quotes, is accepted as well as
	// the bare path.
	EXPECT_EQ(FindObject<UTestObject>(nullptr, *(TEXT("TestObject'") + Object->GetPathName() + TEXT("'"))), Object);
	EXPECT_TRUE(Deeper->IsIn(Object));
	EXPECT_EQ(Deeper->GetTypedOuter<UPackage>(), Package);
	EXPECT_EQ(Deeper->GetWorld(), nullptr);

	UTestObject* const Transient = NewObject<UTestObject>();
	EXPECT_EQ(Transient->GetOuter(), GetTransientPackage());
	EXPECT_EQ(GetTransientPackage()->GetName(), TEXT("/Engine/Transient"));
}

TEST_F(FObjectTest, CastAndIsA)
{
	UTestDerived* const Derived = NewObject<UTestDerived>(Package);
	UObject* const AsObject = Derived;
	EXPECT_EQ(Cast<UTestObject>(AsObject), Derived);
	EXPECT_EQ(Cast<UTestComponent>(AsObject), nullptr);
	EXPECT_EQ(Cast<UTestObject>(static_cast<UObject*>(nullptr)), nullptr);
	EXPECT_TRUE(AsObject->IsA<UTestObject>());
	EXPECT_EQ(CastChecked<UTestDerived>(AsObject), Derived);
	// An interface base can lie at another address than the UObject base. The static_cast from the
	// concrete type gives the adjusted pointer that the run-time cast must also arrive at.
	EXPECT_EQ(Cast<ITestUsable>(AsObject), static_cast<ITestUsable*>(Derived));
	EXPECT_EQ(Cast<ITestUsable>(static_cast<UObject*>(NewObject<UTestComponent>(Package))), nullptr);
}

TEST_F(FObjectTest, InitialValuesComeFromTheDefaultObjectOrTemplate)
{
	UTestObject* const Default = GetMutableDefault<UTestObject>();
	EXPECT_EQ(Default, UTestObject::StaticClass()->GetDefaultObject());
	EXPECT_EQ(Default->GetName(), TEXT("Default__TestObject"));
	// The default object outlives this test, so the old value is kept and put back. A failed
	// EXPECT does not leave the function, so the restore below still runs; an ASSERT in between
	// could skip it.
	const int32 OldValue = Default->IntValue;
	Default->IntValue = 99;
	UTestObject* const FromDefault = NewObject<UTestObject>(Package);
	EXPECT_EQ(FromDefault->IntValue, 99);
	Default->IntValue = OldValue;

	UTestObject* const Referenced = NewObject<UTestObject>(Package);
	UTestObject* const Template = NewObject<UTestObject>(Package);
	Template->Str = TEXT("Templated");
	// References are copied as pointers: the copy ends up pointing at this same Referenced object,
	// both here and in Refs. StaticDuplicateObject differs, as it makes a new Component for the
	// duplicate.
	Template->Other = Referenced;
	Template->Refs.Add(Referenced);
	Template->Pools.Add(TEXT("A"), FTestPoolSettings{false, 4});
	Template->bBitB = 1;
	Template->Fixed[2] = 30;
	UTestObject* const Copy =
		NewObject<UTestObject>(Package, UTestObject::StaticClass(), NAME_None, RF_NoFlags, Template);
	EXPECT_EQ(Copy->Str, TEXT("Templated"));
	EXPECT_EQ(Copy->Other, Referenced);
	ASSERT_EQ(Copy->Refs.Num(), 1);
	EXPECT_EQ(Copy->Refs[0], Referenced);
	EXPECT_EQ(Copy->Pools.FindRef(TEXT("A")).Weight, 4);
	EXPECT_EQ(Copy->bBitB, 1);
	EXPECT_EQ(Copy->Fixed[2], 30);
}

// A default object's values reach new objects whatever pieces its class's
// copy is made of: a class of one 4-byte value has no whole words, and whole
// words, single bytes, bit-field booleans and strings are copied each their own way.
TEST_F(FObjectTest, DefaultObjectValuesReachNewObjectsWhateverPiecesTheyTake)
{
	UTestComponent* const DefaultComponent = GetMutableDefault<UTestComponent>();
	const int32 OldSetting = DefaultComponent->Setting;
	DefaultComponent->Setting = 42;
	EXPECT_EQ(NewObject<UTestComponent>(Package)->Setting, 42);
	DefaultComponent->Setting = OldSetting;

	UTestObject* const Default = GetMutableDefault<UTestObject>();
	const int64 OldBig = Default->Big;
	const uint8 OldByte = Default->Byte;
	const uint8 OldBitA = Default->bBitA;
	const FString OldStr = Default->Str;
	// The cast comes before the shift because a 32-bit int cannot be shifted by 40. The low 32
	// bits of the result are zero, so a copy of only the lower half would read 0.
	Default->Big = int64(1) << 40;
	Default->Byte = 200;
	// The bit is flipped from whatever it was, so the new object can match only if the bit was
	// really copied, not left at its usual value.
	Default->bBitA = OldBitA == 0 ? 1 : 0;
	Default->Str = TEXT("From the default");
	const UTestObject* const Made = NewObject<UTestObject>(Package);
	EXPECT_EQ(Made->Big, int64(1) << 40);
	EXPECT_EQ(Made->Byte, 200);
	EXPECT_EQ(Made->bBitA, Default->bBitA);
	EXPECT_EQ(Made->Str, TEXT("From the default"));
	Default->Big = OldBig;
	Default->Byte = OldByte;
	Default->bBitA = OldBitA;
	Default->Str = OldStr;
}

// Every plain value of a template reaches the copy, whatever its size and
// place: values a byte copy reproduces are copied in pieces of a few sizes,
// and a fault at a piece's edge shows as one wrong value here.
TEST_F(FObjectTest, TemplateCopiesEveryPlainValue)
{
	UTestObject* const Template = NewObject<UTestObject>(Package);
	Template->IntValue = -12;
	// This and Precise are sums of powers of two (3.75 = 2 + 1 + 0.5 + 0.25), so they are stored
	// exactly and can be compared with plain equality.
	Template->FloatValue = 3.75f;
	Template->bNative = true;
	Template->bBitA = 1;
	Template->Big = -(int64(1) << 40);
	Template->Unsigned = 0xDEADBEEFu;
	Template->Precise = -6.125;
	Template->Byte = 0xA5;
	Template->Color = ETestColor::Blue;
	Template->Regular = TR_One;
	// Each element gets its own value, so a copy that drops, repeats or shifts an element shows up
	// as a mismatch.
	Template->Fixed[0] = 41;
	Template->Fixed[1] = 42;
	Template->Fixed[2] = 43;
	Template->Guid = FGuid(1, 2, 3, 4);
	Template->Location = FVector(-1.0, 2.5, 9.0);
	Template->TransientValue = 17;
	const UTestObject* const Copy =
		NewObject<UTestObject>(Package, UTestObject::StaticClass(), NAME_None, RF_NoFlags, Template);
	EXPECT_EQ(Copy->IntValue, -12);
	EXPECT_EQ(Copy->FloatValue, 3.75f);
	EXPECT_TRUE(Copy->bNative);
	EXPECT_EQ(Copy->bBitA, 1);
	EXPECT_EQ(Copy->Big, -(int64(1) << 40));
	EXPECT_EQ(Copy->Unsigned, 0xDEADBEEFu);
	EXPECT_EQ(Copy->Precise, -6.125);
	EXPECT_EQ(Copy->Byte, 0xA5);
	EXPECT_EQ(Copy->Color, ETestColor::Blue);
	EXPECT_EQ(Copy->Regular, TR_One);
	EXPECT_EQ(Copy->Fixed[0], 41);
	EXPECT_EQ(Copy->Fixed[1], 42);
	EXPECT_EQ(Copy->Fixed[2], 43);
	EXPECT_EQ(Copy->Guid, FGuid(1, 2, 3, 4));
	EXPECT_EQ(Copy->Location, FVector(-1.0, 2.5, 9.0));
	// An explicit template copies transient values too.
	EXPECT_EQ(Copy->TransientValue, 17);
}

TEST_F(FObjectTest, AbstractClassesAreRefused)
{
	// The capture has to exist before the call whose warning it is meant to hold.
	FScopedLogCapture Capture;
	EXPECT_EQ(NewObject<UObject>(Package, UTestAbstract::StaticClass()), nullptr);
	EXPECT_TRUE(Capture.Contains(NAME_None, ELogVerbosity::Warning, TEXT("abstract class TestAbstract")));
	// Only NewObject refuses an abstract class; its default object exists all the same.
	EXPECT_NE(UTestAbstract::StaticClass()->GetDefaultObject(), nullptr);
}

TEST_F(FObjectTest, ConstructingAnObjectOutsideNewObjectFails)
{
	// GoogleTest runs the statement in a child process and matches its error output against the
	// text, so the crash does not end this test run.
	EXPECT_DEATH(delete new UTestObject(), "never directly");
}

TEST_F(FObjectTest, SameNameReplacesInPlaceOtherClassIsRefused)
{
	UTestObject* const First = NewObject<UTestObject>(Package, TEXT("Slot"));
	First->IntValue = 123;
	const TWeakObjectPtr<UTestObject> Weak(First);
	// The second call rebuilds the object at the same address: IntValue goes from 123 back to its
	// initial 7, and the weak pointer taken earlier still resolves.
	UTestObject* const Second = NewObject<UTestObject>(Package, TEXT("Slot"));
	EXPECT_EQ(Second, First);
	EXPECT_EQ(Second->IntValue, 7);
	EXPECT_EQ(Weak.Get(), Second);

	FScopedLogCapture Capture;
	// An object of another class cannot take over the slot. The call returns null, logs an error
	// and leaves the existing object registered.
	EXPECT_EQ(NewObject<UTestComponent>(Package, TEXT("Slot")), nullptr);
	EXPECT_TRUE(Capture.Contains(NAME_None, ELogVerbosity::Error, TEXT("the name is taken")));
	EXPECT_EQ(FindObject<UTestObject>(Package, TEXT("Slot")), First);
}

TEST_F(FObjectTest, UniqueNamesCountPerClassAndSkipTakenNames)
{
	const FName A = MakeUniqueObjectName(Package, UTestComponent::StaticClass());
	// No object was made under A, yet B gets the following number: asking for a name already uses
	// it up.
	const FName B = MakeUniqueObjectName(Package, UTestComponent::StaticClass());
	EXPECT_NE(A, B);
	EXPECT_EQ(A.GetPlainNameString(), TEXT("TestComponent"));
	EXPECT_NE(A.GetNumber(), 0);
	EXPECT_EQ(B.GetNumber(), A.GetNumber() + 1);

	const FName Custom = MakeUniqueObjectName(Package, UTestComponent::StaticClass(), TEXT("Widget"));
	EXPECT_EQ(Custom.GetPlainNameString(), TEXT("Widget"));
	EXPECT_NE(Custom, FName(TEXT("Widget")));
	// A taken name is skipped.
	const FName Next(FName(TEXT("Widget")), Custom.GetNumber() + 1);
	// If Custom has number N, this object occupies N + 1, the number the next request would
	// otherwise be given.
	NewObject<UTestComponent>(Package, Next);
	const FName AfterTaken = MakeUniqueObjectName(Package, UTestComponent::StaticClass(), TEXT("Widget"));
	EXPECT_NE(AfterTaken, Next);
	// The returned name is only a free name; nothing is registered under it until an object is
	// created with it.
	EXPECT_EQ(FindObject<UTestComponent>(Package, *AfterTaken.ToString()), nullptr);

	UTestComponent* const Defaulted = NewObject<UTestComponent>(Package);
	EXPECT_EQ(Defaulted->GetFName().GetPlainNameString(), TEXT("TestComponent"));
	EXPECT_NE(Defaulted->GetFName().GetNumber(), 0);

	// NewObject without a name skips a taken one as MakeUniqueObjectName does.
	const FName Peek = MakeUniqueObjectName(Package, UTestComponent::StaticClass());
	// If Peek has number P, the counter would give P + 1 next. Squatter takes that by hand, so the
	// unnamed object made after it must become P + 2.
	const FName Taken(Peek, Peek.GetNumber() + 1);
	UTestComponent* const Squatter = NewObject<UTestComponent>(Package, Taken);
	UTestComponent* const Made = NewObject<UTestComponent>(Package);
	EXPECT_EQ(Made->GetFName(), FName(Peek, Peek.GetNumber() + 2));
	EXPECT_EQ(StaticFindObjectFast(nullptr, Package, Taken), Squatter);
	EXPECT_EQ(StaticFindObjectFast(nullptr, Package, Made->GetFName()), Made);
}

// A made name takes the class's running number, one count for every outer:
// a number once given is never given again (not after a rename, a destroy
// or a collection), and a name already taken under the outer is skipped.
// Each step runs, then one object is made under its outer; that object is
// named TestComponent_<the first one's number + Offset> and found by it.
TEST_F(FObjectTest, MadeNamesKeepTheirOrderThroughRenamesDestroysAndCollections)
{
	UTestObject* const Keeper = NewObject<UTestObject>(Package);
	// Made is an alias of this rooted object's Refs, so adding to Made is what keeps an object
	// alive through the collections in the steps.
	Keeper->AddToRoot();
	UTestObject* const Elsewhere = NewObject<UTestObject>(Package);
	Keeper->Refs.Add(Elsewhere);
	TArray<UObject*>& Made = Keeper->Refs;
	UTestComponent* const First = NewObject<UTestComponent>(Package);
	Made.Add(First);
	const FName FirstName = First->GetFName();
	// FirstName is captured by value, so offsets still count from the original number after First
	// itself has been renamed.
	const auto NameAt = [FirstName](int32 Offset) { return FName(FirstName, FirstName.GetNumber() + Offset); };
	struct FStep
	{
		const char* What;
		TFunction<void()> Before;
		UObject* Outer;
		int32 Offset;
	};
	// The steps depend on each other and must stay in this order. With N as the first number, a
	// step's offset includes the numbers used up by earlier steps and by its own Before, so adding
	// or moving a step shifts the offsets after it.
	const FStep Steps[] = {
		{"the next one", [] {}, Package, 1},
		{"under another outer, from the same count", [] {}, Elsewhere, 2},
		{"after the last one was destroyed and collected",
		 [&Made]
		 {
			 // The last entry is the object the previous step made under Elsewhere, number N + 2.
			 // Popping it drops Keeper's reference, and after its destruction the next name is
			 // still N + 3.
			 UObject* const Doomed = Made.Pop();
			 Doomed->MarkPendingKill();
			 CollectGarbage();
		 },
		 Package, 3},
		{"after the first was renamed, its old name is not given again",
		 [First] { EXPECT_TRUE(First->Rename(TEXT("RenamedAway"))); }, Package, 4},
		{"a name taken by a rename is skipped", [First, &NameAt] { EXPECT_TRUE(First->Rename(*NameAt(5).ToString())); },
		 Package, 6},
		{"a name taken under another outer is not skipped",
		 [&Made, &NameAt, Elsewhere] { Made.Add(NewObject<UTestComponent>(Elsewhere, NameAt(7))); }, Package, 7},
		{"a rename with no name takes the next number",
		 [First, &NameAt]
		 {
			 // Renaming without a name draws on the same counter as NewObject, so First becomes N
			 // + 8 and the object made next becomes N + 9.
			 EXPECT_TRUE(First->Rename(nullptr));
			 EXPECT_EQ(First->GetFName(), NameAt(8));
		 },
		 Package, 9},
		{"a rename into another outer keeps its number taken there",
		 [First, &NameAt, Elsewhere]
		 {
			 EXPECT_TRUE(First->Rename(*NameAt(10).ToString(), Elsewhere));
			 // First now holds N + 10 under Elsewhere, so this unnamed object skips it and uses N
			 // + 11, which leaves N + 12 for the step's own object. It is not added to Made, so
			 // the final loop does not look for it.
			 NewObject<UTestComponent>(Elsewhere)->MarkPendingKill();
		 },
		 Package, 12},
		{"after a collection that freed nothing of the class", [] { CollectGarbage(); }, Package, 13},
	};
	for (const FStep& Step : Steps)
	{
		Step.Before();
		UTestComponent* const Object = NewObject<UTestComponent>(Step.Outer);
		// The object must be held before the next step runs, since that step may collect garbage.
		Made.Add(Object);
		EXPECT_EQ(Object->GetFName(), NameAt(Step.Offset)) << Step.What;
		EXPECT_EQ(FindObject<UTestComponent>(Step.Outer, *Object->GetName()), Object) << Step.What;
	}
	// First has moved on to other names, and no later object was given its original number, so
	// this name must be free under the package.
	EXPECT_EQ(FindObject<UTestComponent>(Package, *FirstName.ToString()), nullptr);
	for (UObject* const Object : Made)
	{
		EXPECT_EQ(StaticFindObjectFast(nullptr, Object->GetOuter(), Object->GetFName()), Object)
			<< ToStd(Object->GetName());
	}
	Keeper->RemoveFromRoot();
}

// Objects come and go under several outers, with given and made names and
// renames, while a plain map keeps what the registry should answer: every
// live object is found by outer and name, nothing else is, and the
// short-name search finds the lowest-numbered live namesake.
TEST_F(FObjectTest, RegistryAnswersMatchAPlainMapThroughChurn)
{
	UTestObject* const Outers[] = {NewObject<UTestObject>(Package), NewObject<UTestObject>(Package),
								   NewObject<UTestObject>(Package)};
	// The values are weak pointers, so an object that was freed by mistake shows up as invalid and
	// is not read through a dangling pointer.
	std::map<std::pair<const UObject*, FString>, TWeakObjectPtr<UObject>> Model;
	// Everything made is kept by a rooted holder until it is destroyed on purpose.
	UTestObject* const Keeper = NewObject<UTestObject>(Package);
	Keeper->AddToRoot();
	TArray<UObject*>& Live = Keeper->Refs;
	uint32 Seed = 5;
	// A small generator with a fixed seed, so a failure repeats on each run. The multiplication
	// wraps, which is well defined for unsigned values, and the low 8 bits are dropped because
	// they repeat with a short period. From seed 5 the first state is 1022226848; shifted it is
	// 3993073, and modulo 3 that picks Outers[1].
	const auto Next = [&Seed](uint32 Bound)
	{
		Seed = Seed * 1664525u + 1013904223u;
		return (Seed >> 8) % Bound;
	};
	// The key is built from the object's current outer and name, so this has to run before either
	// of them changes.
	const auto Forget = [&Model](UObject* Object) { Model.erase({Object->GetOuter(), Object->GetName()}); };
	for (int32 Round = 0; Round < 40; ++Round)
	{
		for (int32 Step = 0; Step < 200; ++Step)
		{
			UObject* const Outer = Outers[Next(3)];
			// Out of ten values, 0 to 3 create under a given name, 4 to 6 under a made name, 7 and
			// 8 destroy, and 9 renames. While Live is empty the last two do nothing, because
			// Next(0) would divide by zero.
			const uint32 Action = Next(10);
			if (Action < 4)
			{
				// A given name; some repeat, so the object of that name is made again in its place.
				const FName Name(*FString::Printf(TEXT("Given_%d"), Next(300)));
				if (UObject* const Existing = StaticFindObjectFast(nullptr, Outer, Name))
				{
					// NewObject will reuse this object's address, so the old entry goes first.
					// Otherwise the same pointer would be in Live twice and the count check after
					// the round would fail.
					Live.Remove(Existing);
				}
				UObject* const Made = NewObject<UTestComponent>(Outer, Name);
				Live.Add(Made);
				Model[{Outer, Made->GetName()}] = Made;
			}
			else if (Action < 7)
			{
				UObject* const Made = NewObject<UTestComponent>(Outer);
				Live.Add(Made);
				Model[{Outer, Made->GetName()}] = Made;
			}
			else if (Action < 9 && Live.Num() > 0)
			{
				UObject* const Doomed = Live[int32(Next(uint32(Live.Num())))];
				Live.Remove(Doomed);
				Forget(Doomed);
				Doomed->MarkPendingKill();
			}
			else if (Live.Num() > 0)
			{
				UObject* const Moved = Live[int32(Next(uint32(Live.Num())))];
				// The old name and outer are saved before the rename, because afterwards the
				// object reports only the new ones and the old key could no longer be built.
				const FString OldName = Moved->GetName();
				UObject* const OldOuter = Moved->GetOuter();
				const FString NewName = FString::Printf(TEXT("Renamed_%d"), Next(1000));
				// The outer drawn for this step may differ from the current one, so a rename can
				// also move the object. The model changes only when Rename reports success.
				if (Moved->Rename(*NewName, Outer))
				{
					Model.erase({OldOuter, OldName});
					Model[{Outer, NewName}] = Moved;
				}
			}
		}
		// Collecting once per round, not after each destroy, lets up to 200 steps of creating and
		// renaming run alongside objects that are destroyed but not yet freed.
		CollectGarbage();
		for (const auto& [Key, Weak] : Model)
		{
			ASSERT_TRUE(Weak.IsValid()) << Round;
			ASSERT_EQ(StaticFindObjectFast(nullptr, const_cast<UObject*>(Key.first), FName(*Key.second)), Weak.Get())
				<< Round;
		}
		// Together with the loop above, equal counts show that no live object is absent from the
		// model and that no two share an outer and name.
		EXPECT_EQ(int32(Model.size()), Live.Num());
		if (Round == 39)
		{
			// This comes after the final round's collection, so the probes below still read live
			// objects, while TearDown can free everything.
			Keeper->RemoveFromRoot();
		}
		// Steps of 7 sample 43 of the 300 given names, from Given_0 to Given_294.
		for (int32 Probe = 0; Probe < 300; Probe += 7)
		{
			const FString Name = FString::Printf(TEXT("Given_%d"), Probe);
			UObject* Lowest = nullptr;
			for (UObject* const Outer : Outers)
			{
				const auto Found = Model.find({Outer, Name});
				if (Found == Model.end())
				{
					EXPECT_EQ(StaticFindObjectFast(nullptr, Outer, FName(*Name)), nullptr);
				}
				else if (Lowest == nullptr || Found->second->GetUniqueID() < Lowest->GetUniqueID())
				{
					Lowest = Found->second.Get();
				}
			}
			EXPECT_EQ(StaticFindObject(UTestComponent::StaticClass(), ANY_PACKAGE, *Name), Lowest) << Probe;
		}
	}
}

TEST_F(FObjectTest, DefaultSubobjectsAndClassOverride)
{
	UTestOwner* const Owner = NewObject<UTestOwner>(Package);
	ASSERT_NE(Owner->Component, nullptr);
	EXPECT_EQ(Owner->Component->GetOuter(), Owner);
	EXPECT_EQ(Owner->Component->GetName(), TEXT("Component"));
	EXPECT_TRUE(Owner->Component->HasAnyFlags(RF_DefaultSubObject));
	// Each owner has a component of its own; sharing the default object's would let an edit to one
	// instance reach the others.
	EXPECT_NE(Owner->Component, GetDefault<UTestOwner>()->Component);
	EXPECT_EQ(Owner->Component->GetClass(), UTestComponent::StaticClass());

	// The instance's sub-object starts from the default object's sub-object.
	GetMutableDefault<UTestOwner>()->Component->Setting = 8;
	UTestOwner* const Second = NewObject<UTestOwner>(Package);
	EXPECT_EQ(Second->Component->Setting, 8);
	// The default sub-object is shared state too, so its usual value 1 is put back for later
	// tests.
	GetMutableDefault<UTestOwner>()->Component->Setting = 1;

	UTestOwnerSpecial* const Special = NewObject<UTestOwnerSpecial>(Package);
	ASSERT_NE(Special->Component, nullptr);
	// The derived owner swaps the class of the sub-object, which is still reached through the same
	// Component member.
	EXPECT_EQ(Special->Component->GetClass(), UTestSpecialComponent::StaticClass());
}

TEST_F(FObjectTest, PostInitPropertiesRunsForDefaultObjectsToo)
{
	const int32 Before = UTestTracked::PostInitCount;
	GetDefault<UTestTracked>();
	NewObject<UTestTracked>(Package);
	// If the default object already existed, only the new instance adds to the count, so at least
	// one more is certain. The total of 2 below covers the default object and the instance
	// together.
	EXPECT_GE(UTestTracked::PostInitCount, Before + 1);
	EXPECT_GE(UTestTracked::PostInitCount, 2);
}

TEST_F(FObjectTest, DuplicateCopiesDeeplyWithUniqueName)
{
	UTestOwner* const Source = NewObject<UTestOwner>(Package, TEXT("Source"));
	// 42 differs from the default of 1, so finding it in the duplicate shows that the value came
	// from this component and not from the default object.
	Source->Component->Setting = 42;
	Source->SetFlags(RF_Transient);
	UObject* const Copy = StaticDuplicateObject(Source, Package, NAME_None);
	UTestOwner* const Typed = Cast<UTestOwner>(Copy);
	ASSERT_NE(Typed, nullptr);
	EXPECT_NE(Typed, Source);
	// Source and duplicate share the package, so the duplicate cannot keep the name; NAME_None
	// asks for a made one.
	EXPECT_NE(Typed->GetFName(), Source->GetFName());
	EXPECT_TRUE(Typed->HasAnyFlags(RF_Transient));
	ASSERT_NE(Typed->Component, nullptr);
	EXPECT_NE(Typed->Component, Source->Component);
	EXPECT_EQ(Typed->Component->GetOuter(), Typed);
	EXPECT_EQ(Typed->Component->Setting, 42);
}

TEST_F(FObjectTest, MarkPackageDirtyCounts)
{
	UTestObject* const Object = NewObject<UTestObject>(Package);
	const int32 Before = Package->GetDirtyCount();
	EXPECT_TRUE(Object->MarkPackageDirty());
	EXPECT_TRUE(Object->MarkPackageDirty());
	// Each call counts, even when the package is already dirty, so two calls add 2.
	EXPECT_EQ(Package->GetDirtyCount(), Before + 2);
	EXPECT_TRUE(Package->IsDirty());
}

TEST_F(FObjectTest, IteratorSeesLiveObjectsOfTheClass)
{
	UTestComponent* const A = NewObject<UTestComponent>(Package);
	UTestSpecialComponent* const B = NewObject<UTestSpecialComponent>(Package);
	UTestComponent* const Dead = NewObject<UTestComponent>(Package);
	// No collection follows, so the object still exists while the iterator runs, and it is the
	// iterator that has to leave it out.
	Dead->MarkPendingKill();
	TArray<UTestComponent*> Seen;
	for (TObjectIterator<UTestComponent> It; It; ++It)
	{
		Seen.Add(*It);
	}
	// Other components may be alive in the process, so the test checks membership and not the
	// number seen. Objects of derived classes count as members, the default object does not.
	EXPECT_TRUE(Seen.Contains(A));
	EXPECT_TRUE(Seen.Contains(B));
	EXPECT_FALSE(Seen.Contains(Dead));
	EXPECT_FALSE(Seen.Contains(GetMutableDefault<UTestComponent>()));
}

TEST(ObjectSystemTests, TypesWorkDuringStaticInitialisation)
{
	EXPECT_EQ(GSettingAtStaticInit, 1);
	EXPECT_EQ(GClassPathAtStaticInit, TEXT("/Script/CoreUObjectTests.TestSpecialComponent"));
}

TEST(ObjectSystemTests, InitializedWhileRunning)
{
	EXPECT_TRUE(UObjectInitialized());
	EXPECT_NE(FindObject<UPackage>(nullptr, TEXT("/Script/CoreUObjectTests")), nullptr);
	EXPECT_TRUE(FindObject<UPackage>(nullptr, TEXT("/Script/CoreUObjectTests"))->IsRooted());
}

TEST(ObjectSystemTests, RestartRecreatesDefaultObjectsWithFreshValues)
{
	// This edit is not undone by hand: the restart must discard the old default object and build a
	// new one with the initial value 1.
	GetMutableDefault<UTestComponent>()->Setting = 321;
	UTestComponent* const Loose = NewObject<UTestComponent>();
	// Being rooted protects an object from collection but not from shutdown, which the weak
	// pointer confirms below.
	Loose->AddToRoot();
	const TWeakObjectPtr<UTestComponent> Weak(Loose);
	const int32 DestroyedBefore = UTestTracked::Destroyed;
	// Makes sure a tracked object exists even when this test runs alone, so that shutdown has one
	// to destroy and the counter must rise.
	GetDefault<UTestTracked>();

	ShutdownUObject();
	EXPECT_FALSE(UObjectInitialized());
	EXPECT_FALSE(Weak.IsValid());
	// The class object itself is still usable after shutdown; only its default object is gone.
	EXPECT_EQ(UTestComponent::StaticClass()->ClassDefaultObject, nullptr);
	EXPECT_GT(UTestTracked::Destroyed, DestroyedBefore);

	InitUObject();
	EXPECT_TRUE(UObjectInitialized());
	EXPECT_EQ(GetDefault<UTestComponent>()->Setting, 1);
	// The restarted registry must find the class by path and give the same class object that
	// StaticClass returns.
	EXPECT_EQ(StaticFindObject(UClass::StaticClass(), nullptr, TEXT("/Script/CoreUObjectTests.TestComponent")),
			  UTestComponent::StaticClass());
	EXPECT_NE(NewObject<UTestComponent>(), nullptr);
}
