/*
 * Game instance subsystem that keeps a raw input preprocessor registered for as long as it lives
 * and answers Blueprint queries about keys. The queries are static: they find the subsystem
 * through the caller's game instance, then read its AnalogueValues and KeyStates maps.
 */
#include "Input/HV_InputSubsystem.h"

#include "Engine/GameInstance.h"
#include "Input/HV_InputPreProcessor.h"
#include "Kismet/GameplayStatics.h"

IMPLEMENT_UCLASS(UHV_InputSubsystem, "/Script/Wrenhollow")
{
	using ThisClass = UHV_InputSubsystem;
	Builder.Function(TEXT("GetAnalogueValue"), &ThisClass::GetAnalogueValue, FUNC_BlueprintPure,
					 {TEXT("WorldContexObject"), TEXT("Key")});
	Builder.Function(TEXT("IsKeyDown"), &ThisClass::IsKeyDown, FUNC_BlueprintPure,
					 {TEXT("WorldContexObject"), TEXT("Key")});
	Builder.Property(TEXT("OnButtonDown"), &ThisClass::OnButtonDown, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnButtonUp"), &ThisClass::OnButtonUp, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnMouseButtonDown"), &ThisClass::OnMouseButtonDown, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnMouseButtonUp"), &ThisClass::OnMouseButtonUp, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnAnalogue"), &ThisClass::OnAnalogue, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnMouseMove"), &ThisClass::OnMouseMove, CPF_BlueprintAssignable);
}

void UHV_InputSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	Super::Initialize(Collection);
	// The preprocessor is handed this subsystem, so the reference is kept for Deinitialize to
	// unregister it.
	InputPreProcessor = RegisterRawInputProcessor<FHV_InputPreProcessor>(this);
}

void UHV_InputSubsystem::Deinitialize()
{
	// Done before the base class shuts down, so that input stops reaching a subsystem that is
	// being torn down.
	UnregisterRawInputProcessor(InputPreProcessor);
	Super::Deinitialize();
}

// Returns null when the context leads to no game instance; the queries turn that into 0 or false.
UHV_InputSubsystem* UHV_InputSubsystem::Find(const UObject* WorldContextObject)
{
	const UGameInstance* const GameInstance = UGameplayStatics::GetGameInstance(WorldContextObject);
	return GameInstance != nullptr ? GameInstance->GetSubsystem<UHV_InputSubsystem>() : nullptr;
}

float UHV_InputSubsystem::GetAnalogueValue(UObject* WorldContexObject, FKey Key)
{
	const UHV_InputSubsystem* const Subsystem = Find(WorldContexObject);
	// FindRef gives the default for a key without an entry, so such a key reads as 0 here and as
	// not down in IsKeyDown.
	return Subsystem != nullptr ? Subsystem->AnalogueValues.FindRef(Key) : 0.0f;
}

bool UHV_InputSubsystem::IsKeyDown(UObject* WorldContexObject, FKey Key)
{
	const UHV_InputSubsystem* const Subsystem = Find(WorldContexObject);
	return Subsystem != nullptr && Subsystem->KeyStates.FindRef(Key);
}
