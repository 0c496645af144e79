#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "KW_AttributeModifier.h"
#include "UObject/Object.h"
#include "UObject/ScriptDelegates.h"

class UKW_Attribute_Base;
class UKW_AttributeComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FAttributeUpdate, UKW_Attribute_Base*, Attribute);

/**
 * One named number of an actor, keyed by a gameplay tag: a base value,
 * modifiers in priority groups and the current value worked out from both.
 * The owning component (may be none) supplies a parent component whose
 * attribute of the same tag lends its modifiers too, one level deep. A
 * deferred change only marks the attribute dirty; the component recalculates
 * dirty attributes on its next tick. Script subclasses override the events.
 */
UCLASS(Abstract, EditInlineNew, BlueprintType, Blueprintable)
class KWATTRIBUTES_API UKW_Attribute_Base : public UObject
{
	DECLARE_UCLASS(UKW_Attribute_Base, UObject)
public:
	/** Multiplies the base value by X and recalculates; returns the base value (clamped kinds: the value). */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	float MultiplyBaseValue(const float X);

	/** Sets the base value and recalculates. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	void SetBaseValue(const float X);

	/** Adds X to the base value and recalculates; returns the base value (clamped kinds: the value). */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	float AddBaseValue(const float X);

	/**
	 * Works the value out from the base value and the modifiers of this and the
	 * parent attribute, clears the dirty mark and, unless DeferEvent, broadcasts
	 * OnAttributeUpdated. Returns the new value.
	 */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	float RecalculateValue(bool DeferEvent);

	/** The current value. */
	UFUNCTION(BlueprintCallable, BlueprintPure, BlueprintNativeEvent)
	float GetValue();

	/** Raised by the component every tick while bShouldTick is set. */
	UFUNCTION(BlueprintNativeEvent)
	void TickAttribute(float deltatime);

	/** Raised once by the component that takes the attribute in, before its first recalculation. */
	UFUNCTION(BlueprintNativeEvent)
	void InitializeAttribute();

	/** Removes the modifier filed under that identifier; an unknown identifier changes and reports nothing. */
	UFUNCTION(BlueprintCallable)
	void RemoveModifier(FKW_AttributeModifierUID Modifier, bool ImmediatelyRecalculate);

	/** Marks the attribute dirty and broadcasts OnAttributeDirtied. */
	UFUNCTION(BlueprintCallable)
	void SetDirty();

	/** Drops this attribute's own modifiers (the parent's still count), then recalculates or marks dirty. */
	UFUNCTION()
	void ClearModifiers(bool ImmediatelyRecalculate);

	/**
	 * Bound to the parent component's OnAttributeUpdated while no parent attribute
	 * of this tag exists: the first update of such an attribute binds to it.
	 */
	UFUNCTION()
	void ParentComponentAttributeUpdated(UKW_Attribute_Base* Attribute);

	/**
	 * Links to the parent component's attribute of this tag, or waits for one to
	 * appear; does nothing without an owning component or parent component.
	 */
	void BindToParentAttribute();

	/** Whether the value must be recalculated. */
	bool IsDirty() const { return bIsDirty; }

	/** Empties the three modifier maps without recalculating. */
	void EmptyModifierMaps();

	/** Removes the modifier from its group and the index; false when it was not filed. */
	bool RemoveFiledModifier(const FKW_AttributeModifierUID& ModifierID);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, meta = (ExposeOnSpawn = "true"))
	FGameplayTag AttributeTag;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bShouldTick = false;

	UPROPERTY(BlueprintAssignable)
	FAttributeUpdate OnAttributeDirtied;

	UPROPERTY(BlueprintAssignable, BlueprintCallable)
	FAttributeUpdate OnAttributeUpdated;

	/** The component that took the attribute in; none until then. */
	UPROPERTY(Instanced, BlueprintReadOnly)
	UKW_AttributeComponent* OwningAttributeComponent = nullptr;

	/** The native defaults of the events above; a script override may call them as its parent's behaviour. */
	virtual float MultiplyBaseValue_Implementation(const float X);
	virtual void SetBaseValue_Implementation(const float X);
	virtual float AddBaseValue_Implementation(const float X);
	virtual float RecalculateValue_Implementation(bool DeferEvent);
	virtual float GetValue_Implementation();
	virtual void TickAttribute_Implementation(float deltatime);
	virtual void InitializeAttribute_Implementation();

	// Declared after the event defaults: the virtual slots follow the events' order, then these two.
	UFUNCTION(BlueprintCallable, BlueprintPure)
	virtual float GetBaseValue();

	/**
	 * Files Modifier under its ID in the group of its priority and mode, replacing
	 * an entry of that ID in that group; recalculates at once or marks dirty.
	 */
	UFUNCTION(BlueprintCallable)
	virtual void AddModifier(FKW_AttributeModifier Modifier, bool ImmediatelyRecalculate);

protected:
	/** Bound to the parent attribute's notifications: marks this attribute dirty. */
	UFUNCTION()
	void ParentWasDirtied(UKW_Attribute_Base* Parent);

	/** Recalculates (event, not deferred) or marks dirty, as a modifier change asks. */
	void RecalculateOrMarkDirty(bool ImmediatelyRecalculate);

	/** The parent component's attribute of this tag, looked up without creating; none without a parent. */
	UKW_Attribute_Base* FindParentAttribute() const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float BaseValue = 0.0f;

	/** The current value. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	float Value = 0.0f;

private:
	using FModifierGroup = TMap<FKW_AttributeModifierUID, FKW_AttributeModifier>;
	using FModifierGroups = TMap<int32, FModifierGroup>;

	/** Where a modifier was filed: its priority and its mode. */
	struct FFiledModifier
	{
		int32 Priority = 0;
		EKW_AttributeModifierMode Mode = EAMM_Add;
	};

	static bool IsAddMode(EKW_AttributeModifierMode Mode) { return Mode == EAMM_Add; }
	FModifierGroups& GroupsFor(EKW_AttributeModifierMode Mode)
	{
		return IsAddMode(Mode) ? AddModifierGroups : MultiplyModifierGroups;
	}

	/** Priorities in the order first met walking Parent's index (when any) and then this index. */
	TArray<int32> PrioritiesInVisitOrder(const UKW_Attribute_Base* Parent) const;

	/** Adds the modifiers of Groups' group Priority to Total, one by one; a missing group adds nothing. */
	static void AddGroupTo(float& Total, const FModifierGroups& Groups, int32 Priority);

	/** Modifiers of mode EAMM_Add, one group per priority; groups are never removed when empty. */
	FModifierGroups AddModifierGroups;
	/** Every other modifier, grouped the same way. */
	FModifierGroups MultiplyModifierGroups;
	/** Where each modifier was filed; walked in slot order to order the groups. */
	TMap<FKW_AttributeModifierUID, FFiledModifier> ModifierIndex;

	bool bIsDirty = false;
};
