/*
 * Registers the enums, structs and classes that the CoreUObject tests share, and holds those of
 * their methods that are not inline. Each IMPLEMENT_ block hands a Builder the names, members and
 * flags by which reflection later finds them. The event methods of UTestObject do no work
 * themselves but look up an override by name, so the text they pass must be the same as the
 * registered one. Several classes exist to be watched: they write down calls or destruction steps
 * first and then pass on to Super, so the order of the entries is the order in which things began.
 */
#include "CoreUObjectTestTypes.h"

IMPLEMENT_UENUM(ETestColor, "/Script/CoreUObjectTests")
{
	Builder.Entry(TEXT("Red"), ETestColor::Red)
		.Entry(TEXT("Green"), ETestColor::Green)
		.Entry(TEXT("Blue"), ETestColor::Blue);
}

IMPLEMENT_UENUM_NAMESPACED(ETestNamespaced, "/Script/CoreUObjectTests")
{
	Builder.Entry(TEXT("First"), ETestNamespaced::First).Entry(TEXT("Second"), ETestNamespaced::Second);
}

// An unscoped enum, so its enumerators are used without a qualifier. One entry is given an extra
// text and the other is not, which covers both forms of Entry.
IMPLEMENT_UENUM(ETestRegular, "/Script/CoreUObjectTests")
{
	Builder.Entry(TEXT("TR_One"), TR_One, TEXT("One")).Entry(TEXT("TR_Two"), TR_Two);
}

IMPLEMENT_USTRUCT(FTestPoolSettings, "/Script/CoreUObjectTests")
{
	Builder.Property(TEXT("bAutoRandomize"), &FTestPoolSettings::bAutoRandomize, CPF_Edit);
	Builder.Property(TEXT("Weight"), &FTestPoolSettings::Weight, CPF_Edit);
}

IMPLEMENT_USTRUCT(FTestRefHolder, "/Script/CoreUObjectTests")
{
	Builder.Property(TEXT("Ref"), &FTestRefHolder::Ref);
	Builder.Property(TEXT("More"), &FTestRefHolder::More);
}

IMPLEMENT_USTRUCT(FTestRecord, "/Script/CoreUObjectTests")
{
	Builder.Property(TEXT("Count"), &FTestRecord::Count);
	Builder.Property(TEXT("Label"), &FTestRecord::Label);
	Builder.Property(TEXT("Note"), &FTestRecord::Note);
}

IMPLEMENT_UCLASS(UTestRecordHolder, "/Script/CoreUObjectTests")
{
	Builder.Property(TEXT("Records"), &UTestRecordHolder::Records);
}

IMPLEMENT_UCLASS(UTestUsable, "/Script/CoreUObjectTests")
{
	// Marks the class as the reflected side of an interface that is never created itself; the
	// callable side is ITestUsable.
	Builder.ClassFlags(CLASS_Interface | CLASS_Abstract);
	// Declared from a signature alone, with no method pointer. The native body is supplied at the
	// call, in Execute_Use.
	Builder.Event<int32(int32)>(TEXT("Use"), FUNC_BlueprintNativeEvent, {TEXT("Strength")});
}

// Lets a caller raise Use on an object it knows only as a UObject. The event is found by name, and
// Use_Implementation is handed over as the native body.
int32 ITestUsable::Execute_Use(UObject* Object, int32 Strength)
{
	return ExecuteInterfaceEvent<ITestUsable>(Object, TEXT("Use"), &ITestUsable::Use_Implementation, Strength);
}

IMPLEMENT_UCLASS(UTestObject, "/Script/CoreUObjectTests")
{
	Builder.Interface<ITestUsable>();
	Builder.Function(TEXT("Add"), &UTestObject::Add, FUNC_BlueprintCallable, {TEXT("A"), TEXT("B")});
	Builder.Function(TEXT("Describe"), &UTestObject::Describe, FUNC_BlueprintCallable,
					 {TEXT("Prefix"), TEXT("OutLenght")});
	Builder.Function(TEXT("OnValue"), &UTestObject::OnValue, FUNC_None, {TEXT("Value")});
	Builder.Function(TEXT("OnValueRemovingSelf"), &UTestObject::OnValueRemovingSelf, FUNC_None, {TEXT("Value")});
	Builder.Function(TEXT("Double"), &UTestObject::Double, FUNC_None, {TEXT("Value")});
	Builder.Function(TEXT("OnPair"), &UTestObject::OnPair, FUNC_None, {TEXT("Number"), TEXT("Label")});
	// Bound to the _Implementation body, not to GetScore, because GetScore itself only raises the
	// event.
	Builder.Function(TEXT("GetScore"), &UTestObject::GetScore_Implementation, FUNC_BlueprintNativeEvent,
					 {TEXT("Level")});
	// There is no native body to point to, so the signature is given as a template argument. The
	// reference in int32& is what makes OutValue a parameter the override can write back.
	Builder.Event<bool(FName, int32&)>(TEXT("ReadNamedData"), FUNC_BlueprintImplementableEvent,
									   {TEXT("Key"), TEXT("OutValue")});
	Builder.Event<void(int32)>(TEXT("Pinged"), FUNC_BlueprintImplementableEvent, {TEXT("Count")});
	Builder.Property(TEXT("IntValue"), &UTestObject::IntValue, CPF_Edit);
	Builder.Property(TEXT("FloatValue"), &UTestObject::FloatValue);
	Builder.Property(TEXT("Str"), &UTestObject::Str);
	Builder.Property(TEXT("Name"), &UTestObject::Name);
	Builder.Property(TEXT("bNative"), &UTestObject::bNative);
	// Bitfields have no address and so need accessors in place of a pointer to member.
	Builder.BitfieldBool(TEXT("bBitA"), BITFIELD_ACCESSORS(UTestObject, bBitA));
	Builder.BitfieldBool(TEXT("bBitB"), BITFIELD_ACCESSORS(UTestObject, bBitB));
	Builder.Property(TEXT("Big"), &UTestObject::Big);
	Builder.Property(TEXT("Unsigned"), &UTestObject::Unsigned);
	Builder.Property(TEXT("Precise"), &UTestObject::Precise);
	Builder.Property(TEXT("Byte"), &UTestObject::Byte);
	Builder.Property(TEXT("Text"), &UTestObject::Text);
	Builder.Property(TEXT("Color"), &UTestObject::Color);
	Builder.Property(TEXT("Regular"), &UTestObject::Regular);
	Builder.Property(TEXT("Fixed"), &UTestObject::Fixed);
	Builder.Property(TEXT("Guid"), &UTestObject::Guid);
	Builder.Property(TEXT("Location"), &UTestObject::Location);
	Builder.Property(TEXT("Other"), &UTestObject::Other);
	Builder.Property(TEXT("Refs"), &UTestObject::Refs);
	Builder.Property(TEXT("Pools"), &UTestObject::Pools);
	Builder.Property(TEXT("RefMap"), &UTestObject::RefMap);
	Builder.Property(TEXT("RefSet"), &UTestObject::RefSet);
	Builder.Property(TEXT("Tags"), &UTestObject::Tags);
	Builder.Property(TEXT("Holder"), &UTestObject::Holder);
	Builder.Property(TEXT("Weak"), &UTestObject::Weak);
	// Transient properties are left out when an object is saved, unlike the others here.
	Builder.Property(TEXT("TransientValue"), &UTestObject::TransientValue, CPF_Transient);
	Builder.Property(TEXT("OnChanged"), &UTestObject::OnChanged, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnPairChanged"), &UTestObject::OnPairChanged, CPF_BlueprintAssignable);
}

// Gives two results: "abc" returns "abc!" and sets OutLength to 3, the length without the added
// mark.
FString UTestObject::Describe(const FString& Prefix, int32& OutLength)
{
	OutLength = Prefix.Len();
	return Prefix + TEXT("!");
}

void UTestObject::OnValue(int32 Value)
{
	// Keeps the values in the order they arrive, so a test can check both how often and in what
	// order it was called.
	Received.Add(Value);
}

void UTestObject::OnValueRemovingSelf(int32 Value)
{
	Received.Add(Value);
	// With no source set this behaves just like OnValue. Otherwise it unbinds itself after
	// recording the value, so when called from a broadcast of that source it changes the bindings
	// while they are being run, and later broadcasts no longer reach it.
	if (BroadcastSource != nullptr)
	{
		BroadcastSource->RemoveDynamic(this, &UTestObject::OnValueRemovingSelf);
	}
}

int32 UTestObject::GetScore(int32 Level)
{
	// Runs the override registered for this object's class if there is one, and otherwise
	// GetScore_Implementation.
	return ProcessNativeEvent(this, TEXT("GetScore"), &UTestObject::GetScore_Implementation, Level);
}

void UTestObject::Pinged(int32 Count)
{
	// No native body is passed, as the event has none.
	ProcessImplementableEvent<void, int32>(this, TEXT("Pinged"), Count);
}

bool UTestObject::ReadNamedData(FName Key, int32& OutValue)
{
	// int32& is spelled out so that OutValue travels as a reference and the override writes to the
	// caller's variable. The false before the arguments is a value of the return type, which
	// Pinged, returning void, does without.
	return ProcessImplementableEvent<bool, FName, int32&>(this, TEXT("ReadNamedData"), false, Key, OutValue);
}

IMPLEMENT_UCLASS(UTestAbstract, "/Script/CoreUObjectTests")
{
	Builder.ClassFlags(CLASS_Abstract);
}

IMPLEMENT_UCLASS(UTestDerived, "/Script/CoreUObjectTests")
{
	Builder.Property(TEXT("DerivedValue"), &UTestDerived::DerivedValue);
}

IMPLEMENT_UCLASS(UTestComponent, "/Script/CoreUObjectTests")
{
	Builder.Property(TEXT("Setting"), &UTestComponent::Setting);
}

IMPLEMENT_UCLASS(UTestSpecialComponent, "/Script/CoreUObjectTests") {}

UTestOwner::UTestOwner(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	// The name matters beyond this class: UTestOwnerSpecial uses it to choose another class for
	// the same component.
	Component = CreateDefaultSubobject<UTestComponent>(TEXT("Component"));
}

IMPLEMENT_UCLASS(UTestOwner, "/Script/CoreUObjectTests")
{
	// Marks the component as an instance belonging to its owner, not a reference to an object
	// shared with others.
	Builder.Property(TEXT("Component"), &UTestOwner::Component, CPF_InstancedReference);
}

// The replacement class has to be set on the initializer before it reaches Super, because the
// parent's constructor is what creates the component. In this constructor's body it would be too
// late.
UTestOwnerSpecial::UTestOwnerSpecial(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer.SetDefaultSubobjectClass<UTestSpecialComponent>(TEXT("Component")))
{
}

IMPLEMENT_UCLASS(UTestOwnerSpecial, "/Script/CoreUObjectTests") {}

void UTestEventRecorder::ProcessEvent(UFunction* Function, void* Parms)
{
	// Recorded before the function runs, so an event raised from inside another is listed after
	// it.
	Ran.Add(Function->GetFName());
	Super::ProcessEvent(Function, Parms);
}

IMPLEMENT_UCLASS(UTestEventRecorder, "/Script/CoreUObjectTests")
{
	Builder.Function(TEXT("OnRecordedValue"), &UTestEventRecorder::OnRecordedValue, FUNC_None, {TEXT("Value")});
}

IMPLEMENT_UCLASS(UTestDestroyWatcher, "/Script/CoreUObjectTests") {}

void UTestDestroyWatcher::BeginDestroy()
{
	// Stores what holds as destruction starts: whether the watched object can still be reached,
	// whether this one is marked unreachable, and whether a lookup by name in its outer still
	// finds it. It has to come before Super::BeginDestroy(), which may change that state.
	Seen.Add(FSeen{GetUniqueID(), Watched.Get(), IsUnreachable(),
				   StaticFindObjectFast(nullptr, GetOuter(), GetFName()) == this});
	Super::BeginDestroy();
}

// Adds one record for each hook that runs, with the state of all watched objects at that moment.
// Being static, it shares Watched and Records among all callers. The object is kept by its id,
// since a pointer would be of no use once it is gone.
void FDestroyHookLog::Note(const UObject* Object, bool bFinish)
{
	FRecord Record{bFinish, Object->GetUniqueID(), {}};
	for (const UObject* Other : Watched)
	{
		// Keeps only the two destruction flags, one entry for each watched object in the order of
		// Watched. An object that has begun but not finished gives RF_BeginDestroyed alone. The
		// watched pointers must still be valid here, as their flags are read.
		Record.WatchedFlags.Add(Other->GetFlags() & (RF_BeginDestroyed | RF_FinishDestroyed));
	}
	Records.Add(MoveTemp(Record));
}

IMPLEMENT_UCLASS(UTestBeginDestroyRecorder, "/Script/CoreUObjectTests") {}

void UTestBeginDestroyRecorder::BeginDestroy()
{
	FDestroyHookLog::Note(this, /*bFinish*/ false);
	Super::BeginDestroy();
}

IMPLEMENT_UCLASS(UTestFinishDestroyRecorder, "/Script/CoreUObjectTests") {}

void UTestFinishDestroyRecorder::FinishDestroy()
{
	FDestroyHookLog::Note(this, /*bFinish*/ true);
	Super::FinishDestroy();
}

IMPLEMENT_UCLASS(UTestTracked, "/Script/CoreUObjectTests")
{
	Builder.Property(TEXT("Ref"), &UTestTracked::Ref);
	Builder.Property(TEXT("Pair"), &UTestTracked::Pair);
}

IMPLEMENT_UCLASS(UTestConfigObject, "/Script/CoreUObjectTests")
{
	// Ties the class to the Game configuration. Only properties marked CPF_Config take part, so
	// NotConfig, registered last without it, must keep its own value.
	Builder.ClassFlags(CLASS_Config).ConfigName(TEXT("Game"));
	Builder.Property(TEXT("Pools"), &UTestConfigObject::Pools, CPF_Config);
	Builder.Property(TEXT("Number"), &UTestConfigObject::Number, CPF_Config);
	Builder.Property(TEXT("Names"), &UTestConfigObject::Names, CPF_Config);
	Builder.Property(TEXT("Numbers"), &UTestConfigObject::Numbers, CPF_Config);
	Builder.Property(TEXT("bEnabled"), &UTestConfigObject::bEnabled, CPF_Config);
	Builder.Property(TEXT("Title"), &UTestConfigObject::Title, CPF_Config);
	Builder.Property(TEXT("Single"), &UTestConfigObject::Single, CPF_Config);
	Builder.Property(TEXT("Color"), &UTestConfigObject::Color, CPF_Config);
	Builder.Property(TEXT("NotConfig"), &UTestConfigObject::NotConfig);
}
