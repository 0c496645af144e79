#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "GameplayTagContainer.h"
#include "KW_AttributeModifier.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"

class UKW_Attribute_Base;
class UKW_Effect;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FAttributeChanged, UKW_Attribute_Base*, Attribute);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FEffectChanged, UKW_Effect*, Effect);

/**
 * Holds an actor's attributes keyed by gameplay tag, its applied effects
 * (at most one instance per effect class, counting stacks) and a tag
 * container. Creates attributes on demand, recalculates the dirty ones once
 * per tick (post-physics), ticks attributes and effects, and relays every
 * attribute update through OnAttributeUpdated. A parent component lends its
 * attributes' modifiers to the attributes of the same tag here, and its
 * updates are relayed too. A component must not be its own parent or sit in a
 * cycle of parents. Scripts raised during a walk may add attributes or remove
 * effects: every walk re-reads the array's length at each step.
 */
UCLASS(ClassGroup = (Custom), meta = (BlueprintSpawnableComponent), Blueprintable)
class KWATTRIBUTES_API UKW_AttributeComponent : public UActorComponent
{
	DECLARE_UCLASS(UKW_AttributeComponent, UActorComponent)
public:
	/** Adds NewTag (with its parents) unless it is empty or the container already has it, explicitly or as a parent. */
	UFUNCTION(BlueprintCallable)
	void AddGameplayTag(FGameplayTag NewTag);

	/**
	 * Takes NewAttribute in under its tag (replacing the map entry, the earlier
	 * attribute stays in the array), binds to it, owns it, raises its
	 * InitializeAttribute and RecalculateValue(false). None or an empty tag does nothing.
	 */
	UFUNCTION(BlueprintCallable)
	void AddNewAttribute(UKW_Attribute_Base* NewAttribute);

	/** Raises AddBaseValue on the attribute of the tag (created when missing); 0 or NaN does nothing at all. */
	UFUNCTION(BlueprintCallable)
	void AddToAttributeBaseValue(const FGameplayTag AttributeTag, float ValueToAdd);

	/**
	 * Files Modifier, under a new identifier, on the attribute of the tag (created
	 * when missing). Returns the identifier to remove it with.
	 */
	UFUNCTION(BlueprintCallable)
	FKW_AttributeModifierUID ApplyAttributeModifier(FGameplayTag AttributeTag, FKW_AttributeModifier Modifier,
													bool bDeferredRecalculate);

	/**
	 * Adds a stack of EffectClass: the first application creates the instance
	 * (announced by OnEffectAdded); every application raises its ApplyStack.
	 * None, a class that is not an effect or an abstract class does nothing.
	 */
	UFUNCTION(BlueprintCallable)
	void ApplyEffectStack(TSubclassOf<UKW_Effect> EffectClass, float TriggerValue, FHitResult ApplyingHit,
						  UObject* Applier);

	/** Removes every attribute's own modifiers and recalculates each. */
	UFUNCTION()
	void ClearAttributeModifiers();

	/** The attribute of exactly that tag; with bCreateIfMissing a new simple attribute (not kept for an empty tag). */
	UFUNCTION(BlueprintCallable)
	UKW_Attribute_Base* GetAttribute(const FGameplayTag AttributeTag, bool bCreateIfMissing);

	/** The base value of the tag's attribute (created when missing). */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	float GetAttributeBaseValue(const FGameplayTag AttributeTag);

	/** The value of the tag's attribute (created when missing); 0 for an empty tag, which creates nothing. */
	UFUNCTION(BlueprintCallable, BlueprintPure)
	float GetAttributeValue(const FGameplayTag AttributeTag);

	/** Empty: a hook for script subclasses' debug displays. */
	UFUNCTION(BlueprintCallable)
	FString GetDebugString();

	/** The first applied effect whose class is exactly EffectClass, or none. */
	UFUNCTION(BlueprintCallable)
	UKW_Effect* GetEffectInstance(TSubclassOf<UKW_Effect> EffectClass);

	UFUNCTION(BlueprintCallable)
	bool HasEffect(TSubclassOf<UKW_Effect> EffectClass);

	/** Recalculates every dirty attribute now instead of at the next tick. */
	UFUNCTION()
	void ImmediateAttributeRefresh();

	/** Removes the modifier from every attribute that holds it, recalculating or marking each dirty. */
	UFUNCTION(BlueprintCallable)
	void RemoveAttributeModifier(FKW_AttributeModifierUID ModifierToRemove, bool bDeferredRecalculate);

	/** Removes every curable effect, last applied first, announcing each. */
	UFUNCTION(BlueprintCallable)
	void RemoveCurableEffects();

	/** Removes the instance of exactly EffectClass, announcing it; nothing when none is applied. */
	UFUNCTION(BlueprintCallable)
	void RemoveEffect(TSubclassOf<UKW_Effect> EffectClass);

	/** Removes an explicit tag (a tag held only as a parent stays); an empty tag does nothing. */
	UFUNCTION(BlueprintCallable)
	void RemoveGameplayTag(FGameplayTag TagToRemove);

	/** Raises SetBaseValue on the tag's attribute (created when missing). */
	UFUNCTION(BlueprintCallable)
	void SetAttributeBaseValue(const FGameplayTag AttributeTag, float NewValue);

	/**
	 * Links this component to a parent (none clears the link): relays the
	 * parent's updates, binds every attribute to the parent's attribute of its
	 * tag and marks every attribute dirty. Bindings made to an earlier parent's
	 * attributes stay.
	 */
	UFUNCTION(BlueprintCallable)
	void SetParentAttributeComponent(UKW_AttributeComponent* NewParentAttributeComponent);

	UKW_AttributeComponent();

	void BeginPlay() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

protected:
	/** Marks every attribute dirty and broadcasts each one's OnAttributeDirtied. */
	UFUNCTION(BlueprintCallable)
	void SetAllAttributesDirty();

	/** Asks for a recalculation of the dirty attributes at the next tick. */
	UFUNCTION()
	void SetDirty();

	/** Bound to every attribute's OnAttributeDirtied. */
	UFUNCTION()
	virtual void AttributeWasDirtied(UKW_Attribute_Base* Attribute);

	/** Bound to every attribute's (and the parent component's) OnAttributeUpdated: relays it. */
	UFUNCTION()
	virtual void AttributeWasUpdated(UKW_Attribute_Base* Attribute);

	/** The attributes by tag; a later attribute of a tag takes the entry. */
	UPROPERTY()
	TMap<FGameplayTag, UKW_Attribute_Base*> Attributes;

private:
	/** Every attribute taken in, once per addition, in order. */
	UPROPERTY()
	TArray<UKW_Attribute_Base*> AttributeArray;

public:
	UPROPERTY(BlueprintAssignable)
	FAttributeChanged OnAttributeUpdated;

	UPROPERTY(BlueprintAssignable)
	FEffectChanged OnEffectAdded;

	UPROPERTY(BlueprintAssignable)
	FEffectChanged OnEffectRemoved;

	/** The applied effects in application order; owned through this array. */
	UPROPERTY()
	TArray<UKW_Effect*> AppliedEffects;

	/** The component whose attributes lend their modifiers; none by default. */
	UPROPERTY(Instanced, BlueprintReadOnly)
	UKW_AttributeComponent* ParentAttributeComponent = nullptr;

	UPROPERTY(BlueprintReadOnly)
	FGameplayTagContainer GameplayTags;

	/** For script debug displays; no native code uses it. */
	UPROPERTY(BlueprintReadWrite)
	TArray<FName> ApplicableStatDebugData;

private:
	/** Raises RecalculateValue(false) on every dirty attribute, then clears bAttributesDirty. */
	void RecalculateDirtyAttributes();

	/** A new simple attribute of the tag under this component, named Name, taken in through AddNewAttribute. */
	UKW_Attribute_Base* CreateSimpleAttribute(const FGameplayTag& AttributeTag, FName Name);

	/** None, a class that is not an effect, and abstract classes are unsuitable. */
	static bool IsSuitableEffectClass(const UClass* EffectClass);

	/** A new instance of EffectClass under this component, named after the class where that name is free for it. */
	UKW_Effect* CreateEffect(UClass* EffectClass);

	/** Raises the effect's EffectWasRemoved and broadcasts OnEffectRemoved. */
	void AnnounceRemoval(UKW_Effect* Effect);

	/** Set when any attribute reports that it became dirty. */
	bool bAttributesDirty = false;
};
