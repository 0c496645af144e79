// Reflected types the CoreUObject tests share, declared with the same macros
// as production classes.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/Interface.h"
#include "UObject/ScriptDelegates.h"
#include "Containers/StringConv.h"

#include <string>

// For test failure messages.
inline std::string ToStd(const FString& Text)
{
	// The converted UTF-8 buffer is a temporary that dies at the end of this statement, so the
	// returned string must copy the bytes, as it does here.
	return std::string(TCHAR_TO_UTF8(*Text));
}

UENUM()
enum class ETestColor : uint8
{
	// Values do not rise in declaration order: index 1 is Green with value 5, and value 3 is Blue
	// at index 2. A lookup that confuses index with value therefore gives a visibly wrong answer.
	Red = 1,
	Green = 5,
	Blue = 3,
};

UENUM()
namespace ETestNamespaced
{
enum Type
{
	// With no explicit values these are 0 and 1, so looking up value 1 must give
	// ETestNamespaced::Second.
	First,
	Second,
};
}

UENUM()
enum ETestRegular
{
	// Enumerators of a plain enum carry no scope, so the full name and the short name are the same
	// text, such as TR_Two.
	TR_One = 10,
	TR_Two = 20,
};

USTRUCT()
struct FTestPoolSettings
{
	DECLARE_USTRUCT(FTestPoolSettings)

	UPROPERTY(EditAnywhere)
	bool bAutoRandomize = true;
	UPROPERTY(EditAnywhere)
	int32 Weight = 1;

	friend bool operator==(const FTestPoolSettings& A, const FTestPoolSettings& B)
	{
		// Any field added to the struct must be compared here too, or two settings that differ
		// only in it count as equal.
		return A.bAutoRandomize == B.bAutoRandomize && A.Weight == B.Weight;
	}
};

USTRUCT()
struct FTestRefHolder
{
	// Holds references inside a struct, one direct and one in an array, so the collector must
	// descend through UTestObject::Holder to reach either.
	DECLARE_USTRUCT(FTestRefHolder)

	UPROPERTY()
	UObject* Ref = nullptr;
	UPROPERTY()
	TArray<UObject*> More;
};

// Has no ==: an array of it is still a property (its equality check says so).
USTRUCT()
struct FTestRecord
{
	DECLARE_USTRUCT(FTestRecord)

	UPROPERTY()
	int32 Count = 0;
	UPROPERTY()
	FName Label;
	UPROPERTY()
	FString Note;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FTestIntEvent, int32, Value);
DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(int32, FTestIntQuery, int32, Value);
// The signature function's reflected name comes from the type name without its F:
// TestPairEvent__DelegateSignature.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FTestPairEvent, int32, Number, const FString&, Label);

UINTERFACE()
class UTestUsable : public UInterface
{
	DECLARE_UINTERFACE(UTestUsable, UInterface)
};

class ITestUsable
{
	DECLARE_IINTERFACE(ITestUsable, UTestUsable)

	UFUNCTION(BlueprintNativeEvent)
	virtual int32 Use_Implementation(int32 Strength) { return Strength; }
	// Takes the target as a plain UObject, so a caller needs no ITestUsable pointer.
	static int32 Execute_Use(UObject* Object, int32 Strength);
};

UCLASS()
class UTestObject : public UObject, public ITestUsable
{
	DECLARE_UCLASS(UTestObject, UObject)

	UFUNCTION(BlueprintCallable)
	int32 Add(int32 A, int32 B) { return A + B + IntValue; }
	UFUNCTION(BlueprintCallable)
	static FString Describe(const FString& Prefix, int32& OutLength);
	UFUNCTION()
	void OnValue(int32 Value);
	UFUNCTION()
	void OnValueRemovingSelf(int32 Value);
	UFUNCTION()
	int32 Double(int32 Value) { return Value * 2; }
	// The label comes first in the text although it is the second parameter: (3, "Three") is
	// stored as "Three=3".
	UFUNCTION()
	void OnPair(int32 Number, const FString& Label) { Labels.Add(FString::Printf(TEXT("%s=%d"), *Label, Number)); }

	// Callers use this name, while native subclasses override GetScore_Implementation, whose
	// default turns level 4 into 5.
	UFUNCTION(BlueprintNativeEvent)
	int32 GetScore(int32 Level);
	virtual int32 GetScore_Implementation(int32 Level) { return Level + 1; }

	UFUNCTION(BlueprintImplementableEvent)
	bool ReadNamedData(FName Key, int32& OutValue);
	UFUNCTION(BlueprintImplementableEvent)
	void Pinged(int32 Count);

	UPROPERTY(EditAnywhere)
	int32 IntValue = 7;
	UPROPERTY()
	float FloatValue = 1.5f;
	UPROPERTY()
	FString Str = TEXT("Hello");
	UPROPERTY()
	FName Name = TEXT("Pool_3");
	UPROPERTY()
	bool bNative = false;
	// C++ has no pointer to a bit-field member, so this and bBitB cannot be described by member
	// pointer as ordinary fields can.
	UPROPERTY()
	uint8 bBitA : 1;
	UPROPERTY()
	uint8 bBitB : 1;
	UPROPERTY()
	int64 Big = 5;
	UPROPERTY()
	uint32 Unsigned = 9;
	UPROPERTY()
	double Precise = 2.25;
	UPROPERTY()
	uint8 Byte = 4;
	UPROPERTY()
	FText Text;
	UPROPERTY()
	ETestColor Color = ETestColor::Green;
	// Stores the enum in one byte, so each ETestRegular value must stay within 0 to 255.
	UPROPERTY()
	TEnumAsByte<ETestRegular> Regular = TR_Two;
	UPROPERTY()
	int32 Fixed[3] = {1, 2, 3};
	UPROPERTY()
	FGuid Guid;
	UPROPERTY()
	FVector Location;
	// A strong reference: it keeps its target alive through a collection, unless the target is
	// pending kill, in which case the collection sets this to null.
	UPROPERTY()
	UObject* Other = nullptr;
	// A pending-kill element becomes null but keeps its place, so the array's length and the other
	// indices do not change.
	UPROPERTY()
	TArray<UObject*> Refs;
	UPROPERTY()
	TMap<FName, FTestPoolSettings> Pools;
	UPROPERTY()
	TMap<FString, UObject*> RefMap;
	// Unlike Refs, a pending-kill element is removed at collection, and the next element added
	// takes its slot.
	UPROPERTY()
	TSet<UObject*> RefSet;
	UPROPERTY()
	TSet<FName> Tags;
	UPROPERTY()
	FTestRefHolder Holder;
	// Does not keep its target alive; once the target is collected this reads as invalid.
	UPROPERTY()
	TWeakObjectPtr<UObject> Weak;
	UPROPERTY(Transient)
	int32 TransientValue = 0;
	UPROPERTY(BlueprintAssignable)
	FTestIntEvent OnChanged;

	UPROPERTY(BlueprintAssignable)
	FTestPairEvent OnPairChanged;

	// Received and Labels are plain members without UPROPERTY. They hold values rather than object
	// pointers, so the collector has nothing to follow in them.
	TArray<int32> Received;
	TArray<FString> Labels;
	// Not owned. A test sets it before binding OnValueRemovingSelf, and the event must stay alive
	// while that handler can run.
	FTestIntEvent* BroadcastSource = nullptr;
};

UCLASS()
class UTestRecordHolder : public UObject
{
	DECLARE_UCLASS(UTestRecordHolder, UObject)

	UPROPERTY()
	TArray<FTestRecord> Records;
};

UCLASS(Abstract)
class UTestAbstract : public UObject
{
	DECLARE_UCLASS(UTestAbstract, UObject)
};

UCLASS()
class UTestDerived : public UTestObject
{
	DECLARE_UCLASS(UTestDerived, UTestObject)

	UPROPERTY()
	int32 DerivedValue = 11;
};

UCLASS()
class UTestComponent : public UObject
{
	DECLARE_UCLASS(UTestComponent, UObject)

	UPROPERTY()
	int32 Setting = 1;
};

UCLASS()
class UTestSpecialComponent : public UTestComponent
{
	DECLARE_UCLASS(UTestSpecialComponent, UTestComponent)
};

UCLASS()
class UTestOwner : public UObject
{
	DECLARE_UCLASS(UTestOwner, UObject)

	explicit UTestOwner(const FObjectInitializer& ObjectInitializer);

	// The sub-object has the same short name, Component, under every owner, so a search by name
	// needs the outer to tell them apart.
	UPROPERTY(Instanced)
	UTestComponent* Component = nullptr;
};

UCLASS()
class UTestOwnerSpecial : public UTestOwner
{
	DECLARE_UCLASS(UTestOwnerSpecial, UTestOwner)

	explicit UTestOwnerSpecial(const FObjectInitializer& ObjectInitializer);
};

// Counts constructions and destructions, to show that destroying runs the destructor.
UCLASS()
class UTestTracked : public UObject
{
	DECLARE_UCLASS(UTestTracked, UObject)

	UTestTracked() { ++Constructed; }
	~UTestTracked() override { ++Destroyed; }
	void PostInitProperties() override
	{
		Super::PostInitProperties();
		++PostInitCount;
	}

	// The counters are shared by the whole process and are not reset here, so a test should save
	// the value first and compare the difference.
	static inline int32 Constructed = 0;
	static inline int32 Destroyed = 0;
	static inline int32 PostInitCount = 0;

	UPROPERTY()
	UObject* Ref = nullptr;
	// Both elements of the fixed array must be followed by the collector, not just the first.
	UPROPERTY()
	UObject* Pair[2] = {};
};

// Notes, as it begins destruction, its slot, what the weak pointer it
// watches resolves to then, and whether its name under its outer still finds it.
UCLASS()
class UTestDestroyWatcher : public UObject
{
	DECLARE_UCLASS(UTestDestroyWatcher, UObject)

	void BeginDestroy() override;

	struct FSeen
	{
		int32 Slot = INDEX_NONE;
		UObject* Watched = nullptr;
		bool bSelfUnreachable = false;
		bool bFoundByName = false;
	};
	// Static, because the records must outlive the watchers that write them. Tests reset it before
	// a run so that earlier destructions are not counted.
	static inline TArray<FSeen> Seen;

	// Weak and outside reflection, so watching an object never keeps it alive and cannot change
	// what a collection destroys.
	TWeakObjectPtr<UObject> Watched;
};

// What the destroy hooks of the two recorders below saw: for each hook run,
// which hook, the slot of its object, and the flags every watched object
// had at that moment.
struct FDestroyHookLog
{
	struct FRecord
	{
		bool bFinish = false;
		int32 Slot = INDEX_NONE;
		// Parallel to FDestroyHookLog::Watched: entry i holds the flags of watched object i at the
		// time of the hook.
		TArray<EObjectFlags> WatchedFlags;
	};
	// Raw pointers the collector does not see. Set the list just before the collection and reset
	// it right after, since the watched objects are gone by then.
	static inline TArray<const UObject*> Watched;
	static inline TArray<FRecord> Records;

	static void Note(const UObject* Object, bool bFinish);
};

// Overrides BeginDestroy only, and notes it in FDestroyHookLog.
UCLASS()
class UTestBeginDestroyRecorder : public UObject
{
	DECLARE_UCLASS(UTestBeginDestroyRecorder, UObject)

	void BeginDestroy() override;
};

// Overrides FinishDestroy only, and notes it in FDestroyHookLog.
UCLASS()
class UTestFinishDestroyRecorder : public UObject
{
	DECLARE_UCLASS(UTestFinishDestroyRecorder, UObject)

	void FinishDestroy() override;
};

// Notes the name of every function its ProcessEvent runs, then runs it.
UCLASS()
class UTestEventRecorder : public UTestObject
{
	DECLARE_UCLASS(UTestEventRecorder, UTestObject)

	void ProcessEvent(UFunction* Function, void* Parms) override;

	// Declared on the recorder itself, while OnValue is inherited, so a test can bind to either
	// kind and expect both in Ran.
	UFUNCTION()
	void OnRecordedValue(int32 Value) { Received.Add(Value); }

	TArray<FName> Ran;
};

UCLASS(Config = Game)
class UTestConfigObject : public UObject
{
	DECLARE_UCLASS(UTestConfigObject, UObject)

	UTestConfigObject() { Pools.Add(NAME_None, FTestPoolSettings()); }

	// Never starts empty: the constructor adds a default entry under NAME_None.
	UPROPERTY(Config)
	TMap<FName, FTestPoolSettings> Pools;
	UPROPERTY(Config)
	int32 Number = 3;
	UPROPERTY(Config)
	TArray<FString> Names;
	UPROPERTY(Config)
	TArray<int32> Numbers;
	UPROPERTY(Config)
	bool bEnabled = false;
	UPROPERTY(Config)
	FString Title = TEXT("Default");
	UPROPERTY(Config)
	FTestPoolSettings Single;
	UPROPERTY(Config)
	ETestColor Color = ETestColor::Red;
	UPROPERTY()
	int32 NotConfig = 5;
};
