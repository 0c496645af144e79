/*
 * Gives stackable effects their native defaults and exposes them to script. Each public event goes
 * through ProcessNativeEvent with its name and its _Implementation, so callers should use the
 * plain name and leave the _Implementation to overrides that want the parent behaviour. Applying
 * and removing share StackCount and bAlreadyRemoved, while the world is borrowed from the owning
 * component.
 */
#include "KW_Effect.h"

#include "Engine/Texture2D.h"
#include "Internationalization/Text.h"
#include "KW_AttributeComponent.h"

IMPLEMENT_UCLASS(UKW_Effect, "/Script/KWAttributes")
{
	// The base class can't be instantiated; the component's ApplyEffectStack ignores abstract
	// classes, so only concrete subclasses are ever applied.
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Function(TEXT("GetDebugString"), &UKW_Effect::GetDebugString_Implementation, FUNC_BlueprintNativeEvent);
	Builder.Function(TEXT("GetDisplayText"), &UKW_Effect::GetDisplayText_Implementation,
					 FUNC_BlueprintNativeEvent | FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetIcon"), &UKW_Effect::GetIcon_Implementation,
					 FUNC_BlueprintNativeEvent | FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetRemainingTime"), &UKW_Effect::GetRemainingTime_Implementation,
					 FUNC_BlueprintNativeEvent | FUNC_BlueprintCallable);
	Builder.Function(TEXT("EffectWasRemoved"), &UKW_Effect::EffectWasRemoved_Implementation, FUNC_BlueprintNativeEvent);
	Builder.Function(TEXT("ApplyStack"), &UKW_Effect::ApplyStack_Implementation, FUNC_BlueprintNativeEvent,
					 {TEXT("TriggerDamage"), TEXT("ApplyingHit"), TEXT("Applier"), TEXT("EmptyStack")});
	Builder.Function(TEXT("TickEffect"), &UKW_Effect::TickEffect_Implementation, FUNC_BlueprintNativeEvent,
					 {TEXT("DeltaTime")});
	// Without CPF_Edit the count is hidden from property panels: it is running state, changed by
	// ApplyStack or by script.
	Builder.Property(TEXT("StackCount"), &UKW_Effect::StackCount, CPF_BlueprintVisible);
	Builder.Property(TEXT("bAllowTick"), &UKW_Effect::bAllowTick, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bAlreadyRemoved"), &UKW_Effect::bAlreadyRemoved, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bCurable"), &UKW_Effect::bCurable, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("MaxStacks"), &UKW_Effect::MaxStacks, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("DefaultIcon"), &UKW_Effect::DefaultIcon, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("OwningAttributeComponent"), &UKW_Effect::OwningAttributeComponent,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_ExportObject | CPF_InstancedReference |
						 CPF_PersistentInstance);
	// Editable on class defaults only, and not visible to Blueprint graphs as a variable; scripts
	// get the text from GetDisplayText.
	Builder.Property(TEXT("DisplayName"), &UKW_Effect::DisplayName, CPF_Edit | CPF_DisableEditOnInstance);
}

FString UKW_Effect::GetDebugString()
{
	return ProcessNativeEvent(this, TEXT("GetDebugString"), &UKW_Effect::GetDebugString_Implementation);
}

FText UKW_Effect::GetDisplayText()
{
	return ProcessNativeEvent(this, TEXT("GetDisplayText"), &UKW_Effect::GetDisplayText_Implementation);
}

UTexture2D* UKW_Effect::GetIcon()
{
	return ProcessNativeEvent(this, TEXT("GetIcon"), &UKW_Effect::GetIcon_Implementation);
}

float UKW_Effect::GetRemainingTime()
{
	return ProcessNativeEvent(this, TEXT("GetRemainingTime"), &UKW_Effect::GetRemainingTime_Implementation);
}

void UKW_Effect::EffectWasRemoved()
{
	ProcessNativeEvent(this, TEXT("EffectWasRemoved"), &UKW_Effect::EffectWasRemoved_Implementation);
}

void UKW_Effect::ApplyStack(float TriggerDamage, FHitResult ApplyingHit, UObject* Applier, bool EmptyStack)
{
	ProcessNativeEvent(this, TEXT("ApplyStack"), &UKW_Effect::ApplyStack_Implementation, TriggerDamage, ApplyingHit,
					   Applier, EmptyStack);
}

void UKW_Effect::TickEffect(float DeltaTime)
{
	ProcessNativeEvent(this, TEXT("TickEffect"), &UKW_Effect::TickEffect_Implementation, DeltaTime);
}

// An effect is a plain object with no world of its own. Until OwningAttributeComponent is set this
// returns null, so overrides needing timers or spawning must not run before then.
UWorld* UKW_Effect::GetWorld() const
{
	return OwningAttributeComponent != nullptr ? OwningAttributeComponent->GetWorld() : nullptr;
}

FString UKW_Effect::GetDebugString_Implementation()
{
	// The time comes from the event, not its native default, so a script's own countdown shows up
	// here. With two stacks and the default time, the text after the class name is " Stacks=2 Time
	// Remaining=-1". AsNumber formats for the current culture, so the string is for display and
	// not for parsing.
	const FText Details = FText::Format(NSLOCTEXT("KWEffect", "EffectDebug", " Stacks={0} Time Remaining={1}"),
										FText::AsNumber(StackCount), FText::AsNumber(GetRemainingTime()));
	return GetClass()->GetName() + Details.ToString();
}

FText UKW_Effect::GetDisplayText_Implementation()
{
	return DisplayName;
}

UTexture2D* UKW_Effect::GetIcon_Implementation()
{
	return DefaultIcon;
}

float UKW_Effect::GetRemainingTime_Implementation()
{
	// Negative means the effect keeps no countdown; a timed subclass overrides the event.
	return -1.0f;
}

void UKW_Effect::EffectWasRemoved_Implementation()
{
	// Only the mark changes: StackCount keeps its value, and taking the instance out of
	// AppliedEffects is the component's work.
	bAlreadyRemoved = true;
}

void UKW_Effect::ApplyStack_Implementation(float TriggerDamage, FHitResult ApplyingHit, UObject* Applier,
										   bool EmptyStack)
{
	// Cleared even for an empty stack, so any application makes a removed instance count as live
	// again. From StackCount 1, a normal call gives 2, while a call with EmptyStack true leaves 1.
	// The damage, hit and applier are unused here and serve overrides.
	bAlreadyRemoved = false;
	if (!EmptyStack)
	{
		++StackCount;
	}
}

void UKW_Effect::TickEffect_Implementation(float DeltaTime) {}
