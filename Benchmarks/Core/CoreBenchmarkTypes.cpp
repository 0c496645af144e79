/*
 * Describes the benchmark types to the reflection system: each IMPLEMENT block gives a builder the
 * text name and member pointer of what it registers. Fields left out, such as UBenchListener's
 * Sum, stay plain C++ members. The listener's Score hands its call to ProcessNativeEvent under the
 * name its block registers.
 */
#include "CoreBenchmarkTypes.h"

#include "UObject/ScriptMacros.h"

IMPLEMENT_USTRUCT(FBenchRecord, "/Script/CoreBenchmarks")
{
	Builder.Property(TEXT("Count"), &FBenchRecord::Count);
	Builder.Property(TEXT("Weight"), &FBenchRecord::Weight);
	Builder.Property(TEXT("Label"), &FBenchRecord::Label);
	Builder.Property(TEXT("Note"), &FBenchRecord::Note);
}

IMPLEMENT_UCLASS(UBenchComponent, "/Script/CoreBenchmarks")
{
	Builder.Property(TEXT("Target"), &UBenchComponent::Target);
}

UBenchActor::UBenchActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	Component = CreateDefaultSubobject<UBenchComponent>(TEXT("Component"));
}

IMPLEMENT_UCLASS(UBenchActor, "/Script/CoreBenchmarks")
{
	Builder.Property(TEXT("Component"), &UBenchActor::Component, CPF_InstancedReference);
	Builder.Property(TEXT("Links"), &UBenchActor::Links);
}

IMPLEMENT_UCLASS(UBenchSave, "/Script/CoreBenchmarks")
{
	Builder.Property(TEXT("Records"), &UBenchSave::Records);
	Builder.Property(TEXT("Counters"), &UBenchSave::Counters);
	Builder.Property(TEXT("Lines"), &UBenchSave::Lines);
	Builder.Property(TEXT("Tags"), &UBenchSave::Tags);
}

IMPLEMENT_UCLASS(UBenchSmall, "/Script/CoreBenchmarks")
{
	Builder.Property(TEXT("Value"), &UBenchSmall::Value);
	Builder.Property(TEXT("Scale"), &UBenchSmall::Scale);
}

int32 UBenchListener::Score(int32 Level)
{
	// Static, so the text is turned into a name on the first call only; it must match the name
	// registered below.
	static const FName NAME_Score(TEXT("Score"));
	return ProcessNativeEvent(this, NAME_Score, &UBenchListener::Score_Implementation, Level);
}

IMPLEMENT_UCLASS(UBenchListener, "/Script/CoreBenchmarks")
{
	Builder.Function(TEXT("OnValue"), &UBenchListener::OnValue, FUNC_None, {TEXT("Value")});
	// Registers the implementation under the event's name; Score itself would send the call back
	// into ProcessNativeEvent.
	Builder.Function(TEXT("Score"), &UBenchListener::Score_Implementation, FUNC_BlueprintNativeEvent, {TEXT("Level")});
	Builder.Property(TEXT("OnChanged"), &UBenchListener::OnChanged, CPF_BlueprintAssignable);
}
