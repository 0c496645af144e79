// A component with a transform and a place in its actor's attachment tree.
// The world transform is kept up to date: a change of a parent's transform
// moves its children with it. Visibility is the component's own flag and the
// hidden-in-game flag. A destroyed component lets go of its children, which
// keep their place in the world; with bPromoteChildren they move up to its
// parent instead (the first child becomes the actor's root when the root
// goes, and the other children attach to it). Left out: sockets beyond the component's own
// transform (skeletal meshes add bones), physics volumes, overlap updates on
// move (the collision world adds sweeps).
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

struct FHitResult;

UCLASS(BlueprintType)
class ENGINE_API USceneComponent : public UActorComponent
{
	DECLARE_UCLASS(USceneComponent, UActorComponent)
public:
	UFUNCTION(BlueprintCallable)
	USceneComponent* GetAttachParent() const { return AttachParent; }

	/** The direct children, or with bIncludeAllDescendants every descendant depth-first, appended to Children. */
	UFUNCTION(BlueprintCallable)
	void GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const;

	const TArray<USceneComponent*>& GetAttachChildren() const { return AttachChildren; }

	/** Only in a constructor: the parent this component attaches to when registered. */
	void SetupAttachment(USceneComponent* InParent, FName InSocketName = NAME_None);

	/** Attaches to Parent now; false for null, self or a parent that is attached below this one. */
	bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
						   FName SocketName = NAME_None);
	void DetachFromComponent();

	// Transforms.
	const FTransform& GetComponentTransform() const { return ComponentToWorld; }
	UFUNCTION(BlueprintCallable)
	FVector GetComponentLocation() const { return ComponentToWorld.GetLocation(); }
	UFUNCTION(BlueprintCallable)
	FRotator GetComponentRotation() const { return ComponentToWorld.Rotator(); }
	FQuat GetComponentQuat() const { return ComponentToWorld.GetRotation(); }
	UFUNCTION(BlueprintCallable)
	FVector GetComponentScale() const { return ComponentToWorld.GetScale3D(); }
	UFUNCTION(BlueprintCallable)
	FVector GetForwardVector() const { return ComponentToWorld.GetUnitAxis(EAxis::X); }
	UFUNCTION(BlueprintCallable)
	FVector GetRightVector() const { return ComponentToWorld.GetUnitAxis(EAxis::Y); }
	UFUNCTION(BlueprintCallable)
	FVector GetUpVector() const { return ComponentToWorld.GetUnitAxis(EAxis::Z); }

	FVector GetRelativeLocation() const { return RelativeLocation; }
	FRotator GetRelativeRotation() const { return RelativeRotation; }
	FVector GetRelativeScale3D() const { return RelativeScale3D; }
	FTransform GetRelativeTransform() const { return FTransform(RelativeRotation, RelativeLocation, RelativeScale3D); }

	UFUNCTION(BlueprintCallable)
	void SetRelativeLocation(FVector NewLocation);
	UFUNCTION(BlueprintCallable)
	void SetRelativeRotation(FRotator NewRotation);
	UFUNCTION(BlueprintCallable)
	void SetRelativeScale3D(FVector NewScale3D);
	void SetRelativeTransform(const FTransform& NewTransform);
	void SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation);
	UFUNCTION(BlueprintCallable)
	void SetWorldLocation(FVector NewLocation);
	UFUNCTION(BlueprintCallable)
	void SetWorldRotation(FRotator NewRotation);
	UFUNCTION(BlueprintCallable)
	void SetWorldScale3D(FVector NewScale);
	void SetWorldTransform(const FTransform& NewTransform);
	void SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation);
	UFUNCTION(BlueprintCallable)
	void AddWorldOffset(FVector DeltaLocation);

	/**
	 * Moves by Delta (world space) and turns to NewRotation; true when it moved.
	 * The sweep is the collision world's: here the move never sweeps and OutHit is untouched.
	 */
	bool MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep = false,
					   FHitResult* OutHit = nullptr, EMoveComponentFlags MoveFlags = MOVECOMP_NoFlags,
					   ETeleportType Teleport = ETeleportType::None);

	/** The world transform of a socket; the component's own transform here. */
	virtual FTransform GetSocketTransform(FName InSocketName) const { return ComponentToWorld; }
	UFUNCTION(BlueprintCallable)
	FVector GetSocketLocation(FName InSocketName) const { return GetSocketTransform(InSocketName).GetLocation(); }
	UFUNCTION(BlueprintCallable)
	FRotator GetSocketRotation(FName InSocketName) const { return GetSocketTransform(InSocketName).Rotator(); }
	virtual bool DoesSocketExist(FName InSocketName) const { return false; }

	/** Visible and not hidden in game. */
	UFUNCTION(BlueprintCallable)
	bool IsVisible() const { return bVisible && !bHiddenInGame; }
	UFUNCTION(BlueprintCallable)
	void SetVisibility(bool bNewVisibility, bool bPropagateToChildren = false);
	UFUNCTION(BlueprintCallable)
	void SetHiddenInGame(bool NewHidden, bool bPropagateToChildren = false);

	UFUNCTION(BlueprintCallable)
	void SetMobility(EComponentMobility::Type NewMobility) { Mobility = NewMobility; }

	/** False for a registered static component once its world has begun play. */
	bool AreDynamicDataChangesAllowed() const override;

	/** Recomputes the world transform from the parent and the relative transform, then the children's. */
	void UpdateComponentToWorld();

	USceneComponent();

	void OnRegister() override;
	void DestroyComponent(bool bPromoteChildren = false) override;
	void OnComponentDestroyed(bool bDestroyingHierarchy) override;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FVector RelativeLocation = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FRotator RelativeRotation = FRotator::ZeroRotator;

	UPROPERTY(EditAnywhere, BlueprintReadOnly)
	FVector RelativeScale3D = FVector(1.0f, 1.0f, 1.0f);

	/** The velocity the component reports (movement code sets it). */
	UPROPERTY()
	FVector ComponentVelocity = FVector::ZeroVector;

	UPROPERTY(EditAnywhere)
	TEnumAsByte<EComponentMobility::Type> Mobility = EComponentMobility::Movable;

	UPROPERTY(EditAnywhere)
	bool bVisible = true;

	UPROPERTY(EditAnywhere)
	bool bHiddenInGame = false;

protected:
	/** After a visibility or hidden-in-game change. */
	virtual void OnVisibilityChanged() {}
	virtual void OnHiddenInGameChanged() {}
	/** After the world transform changed. */
	virtual void OnUpdateTransform() {}

	UPROPERTY()
	USceneComponent* AttachParent = nullptr;

	UPROPERTY()
	FName AttachSocketName;

	UPROPERTY()
	TArray<USceneComponent*> AttachChildren;

private:
	void SetRelativeTransformInternal(const FVector& Location, const FRotator& Rotation, const FVector& Scale);
	FTransform ParentToWorld() const;
	FTransform ComputeComponentToWorld() const;
	/** Marks the ancestors when this component brings a socket attachment below them. */
	void NoteJoinedParent();
	/** Whether setting these relative values would recompute only what the component already holds. */
	bool IsPlacedAt(const FVector& Location, const FRotator& Rotation, const FVector& Scale) const;
	/** Hands the children to this component's parent, or makes the first the owner's new root. */
	void PromoteChildren();

	FTransform ComponentToWorld;
	/**
	 * Whether a component on a socket was ever attached below this one. Its bones
	 * may move while this component stands still, so every placement updates the
	 * subtree; kept here so that a placement need not look at the children.
	 */
	bool bMayHaveSocketAttachedDescendant = false;
};
