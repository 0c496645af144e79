#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "UObject/Object.h"

class UKW_AttributeComponent;
class UTexture2D;

/**
 * A status an attribute component carries: a stack count with a maximum, a
 * curable flag, an icon, a display name and a tick switch. The component keeps
 * at most one instance per effect class and raises ApplyStack on every
 * application. What the effect does, how long it lasts and when it ends are
 * its script subclass's work; the native defaults count stacks and report.
 */
UCLASS(Abstract, Blueprintable, BlueprintType)
class KWATTRIBUTES_API UKW_Effect : public UObject
{
	DECLARE_UCLASS(UKW_Effect, UObject)
public:
	/** The class name followed by the stack count and the remaining time. */
	UFUNCTION(BlueprintNativeEvent)
	FString GetDebugString();

	/** DisplayName by default. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	FText GetDisplayText();

	/** DefaultIcon by default; may be none. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	UTexture2D* GetIcon();

	/** Seconds left; -1.0 by default, as effects have no native duration. */
	UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
	float GetRemainingTime();

	/** Raised when the component removes the effect; marks it bAlreadyRemoved by default. */
	UFUNCTION(BlueprintNativeEvent)
	void EffectWasRemoved();

	/** Raised on every application; by default clears bAlreadyRemoved and, unless EmptyStack, adds a stack. */
	UFUNCTION(BlueprintNativeEvent)
	void ApplyStack(float TriggerDamage, FHitResult ApplyingHit, UObject* Applier, bool EmptyStack);

	/** Raised by the component's tick while bAllowTick is set and the effect is not removed. */
	UFUNCTION(BlueprintNativeEvent)
	void TickEffect(float DeltaTime);

	/** The owning component's world, so world-context functions work in effect scripts; none without one. */
	UWorld* GetWorld() const override;

	UPROPERTY(BlueprintReadWrite)
	int32 StackCount = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bAllowTick = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bAlreadyRemoved = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bCurable = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 MaxStacks = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UTexture2D* DefaultIcon = nullptr;

	/** The component that applied the effect. */
	UPROPERTY(Instanced, BlueprintReadOnly)
	UKW_AttributeComponent* OwningAttributeComponent = nullptr;

	UPROPERTY(EditDefaultsOnly)
	FText DisplayName;

	/** The native defaults of the events above; a script override may call them as its parent's behaviour. */
	virtual FString GetDebugString_Implementation();
	virtual FText GetDisplayText_Implementation();
	virtual UTexture2D* GetIcon_Implementation();
	virtual float GetRemainingTime_Implementation();
	virtual void EffectWasRemoved_Implementation();
	virtual void ApplyStack_Implementation(float TriggerDamage, FHitResult ApplyingHit, UObject* Applier,
										   bool EmptyStack);
	virtual void TickEffect_Implementation(float DeltaTime);
};
