/*
 * Places components in a tree and keeps each one's world transform equal to its relative transform
 * combined with that of its parent or parent's socket. The transform setters funnel into
 * SetRelativeTransformInternal, which skips a placement that changes nothing and otherwise updates
 * the component and then its descendants. World-space setters first convert to the parent's space.
 * An attachment made with SetupAttachment is only a stored wish until OnRegister adds the
 * component to the parent's AttachChildren. Destroying a single component hands its children on or
 * releases them where they stand.
 */
#include "Components/SceneComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

#include <cstring>
#include <type_traits>

// Exposes the class to reflection. The name lists follow the order of each function's parameters.
// The relative transform properties are read-only for Blueprints, so scripts go through the
// setters, which also refresh ComponentToWorld.
IMPLEMENT_UCLASS(USceneComponent, "/Script/Engine")
{
	Builder.Function(TEXT("GetAttachParent"), &USceneComponent::GetAttachParent, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetChildrenComponents"), &USceneComponent::GetChildrenComponents, FUNC_BlueprintCallable,
					 {TEXT("bIncludeAllDescendants"), TEXT("Children")});
	Builder.Function(TEXT("GetComponentLocation"), &USceneComponent::GetComponentLocation, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetComponentRotation"), &USceneComponent::GetComponentRotation, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetComponentScale"), &USceneComponent::GetComponentScale, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetForwardVector"), &USceneComponent::GetForwardVector, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetRightVector"), &USceneComponent::GetRightVector, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetUpVector"), &USceneComponent::GetUpVector, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetRelativeLocation"), &USceneComponent::SetRelativeLocation, FUNC_BlueprintCallable,
					 {TEXT("NewLocation")});
	Builder.Function(TEXT("SetRelativeRotation"), &USceneComponent::SetRelativeRotation, FUNC_BlueprintCallable,
					 {TEXT("NewRotation")});
	Builder.Function(TEXT("SetRelativeScale3D"), &USceneComponent::SetRelativeScale3D, FUNC_BlueprintCallable,
					 {TEXT("NewScale3D")});
	Builder.Function(TEXT("SetWorldLocation"), &USceneComponent::SetWorldLocation, FUNC_BlueprintCallable,
					 {TEXT("NewLocation")});
	Builder.Function(TEXT("SetWorldRotation"), &USceneComponent::SetWorldRotation, FUNC_BlueprintCallable,
					 {TEXT("NewRotation")});
	Builder.Function(TEXT("SetWorldScale3D"), &USceneComponent::SetWorldScale3D, FUNC_BlueprintCallable,
					 {TEXT("NewScale")});
	Builder.Function(TEXT("AddWorldOffset"), &USceneComponent::AddWorldOffset, FUNC_BlueprintCallable,
					 {TEXT("DeltaLocation")});
	Builder.Function(TEXT("GetSocketLocation"), &USceneComponent::GetSocketLocation, FUNC_BlueprintCallable,
					 {TEXT("InSocketName")});
	Builder.Function(TEXT("GetSocketRotation"), &USceneComponent::GetSocketRotation, FUNC_BlueprintCallable,
					 {TEXT("InSocketName")});
	Builder.Function(TEXT("IsVisible"), &USceneComponent::IsVisible, FUNC_BlueprintCallable);
	Builder.Function(TEXT("SetVisibility"), &USceneComponent::SetVisibility, FUNC_BlueprintCallable,
					 {TEXT("bNewVisibility"), TEXT("bPropagateToChildren")});
	Builder.Function(TEXT("SetHiddenInGame"), &USceneComponent::SetHiddenInGame, FUNC_BlueprintCallable,
					 {TEXT("NewHidden"), TEXT("bPropagateToChildren")});
	Builder.Function(TEXT("SetMobility"), &USceneComponent::SetMobility, FUNC_BlueprintCallable, {TEXT("NewMobility")});
	Builder.Property(TEXT("RelativeLocation"), &USceneComponent::RelativeLocation,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("RelativeRotation"), &USceneComponent::RelativeRotation,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("RelativeScale3D"), &USceneComponent::RelativeScale3D,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("ComponentVelocity"), &USceneComponent::ComponentVelocity);
	Builder.Property(TEXT("Mobility"), &USceneComponent::Mobility, CPF_Edit);
	Builder.Property(TEXT("bVisible"), &USceneComponent::bVisible, CPF_Edit);
	Builder.Property(TEXT("bHiddenInGame"), &USceneComponent::bHiddenInGame, CPF_Edit);
	Builder.Property(TEXT("AttachParent"), &USceneComponent::AttachParent);
	Builder.Property(TEXT("AttachSocketName"), &USceneComponent::AttachSocketName);
	Builder.Property(TEXT("AttachChildren"), &USceneComponent::AttachChildren);
}

namespace
{
/** The same bits: values equal but for the sign of a zero still lead to different results further on. */
template <typename T>
bool IsBitwiseEqual(const T& A, const T& B)
{
	// The comparison covers raw bytes, so the type must be plain data made of whole floats. 0.0
	// and -0.0 count as different here although == calls them equal, while a NaN matches a NaN
	// with the same bits.
	static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(float) == 0, "packed floats only");
	return std::memcmp(&A, &B, sizeof(T)) == 0;
}

// Compares the three parts separately, so padding between them cannot affect the result.
bool IsBitwiseEqual(const FTransform& A, const FTransform& B)
{
	return IsBitwiseEqual(A.GetRotation(), B.GetRotation()) && IsBitwiseEqual(A.GetTranslation(), B.GetTranslation()) &&
		   IsBitwiseEqual(A.GetScale3D(), B.GetScale3D());
}
} // namespace

USceneComponent::USceneComponent() = default;

// Appends to Children without clearing it. Descendants come depth first: for children A and B,
// where A has a child C, the order is A, C, B.
void USceneComponent::GetChildrenComponents(bool bIncludeAllDescendants, TArray<USceneComponent*>& Children) const
{
	for (USceneComponent* Child : AttachChildren)
	{
		if (Child == nullptr)
		{
			continue;
		}
		Children.Add(Child);
		if (bIncludeAllDescendants)
		{
			Child->GetChildrenComponents(true, Children);
		}
	}
}

// Neither the parent's child list nor any transform changes here; OnRegister does that part. For a
// component that is already registered, AttachToComponent does the whole job.
void USceneComponent::SetupAttachment(USceneComponent* InParent, FName InSocketName)
{
	if (InParent == this)
	{
		return;
	}
	AttachParent = InParent;
	AttachSocketName = InSocketName;
}

// Moves this component under a new parent, with separate rules for location, rotation and scale. A
// refused attachment returns false and leaves everything as it was.
bool USceneComponent::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
										FName SocketName)
{
	if (Parent == nullptr || Parent == this)
	{
		return false;
	}
	// Attaching to one's own descendant would close a loop, and walks along the parents or
	// children would then never end.
	for (const USceneComponent* Walk = Parent; Walk != nullptr; Walk = Walk->AttachParent)
	{
		if (Walk == this)
		{
			return false;
		}
	}
	// Saved before the detach below, which writes the transform again by way of a rotator.
	const FTransform WorldBefore = ComponentToWorld;
	DetachFromComponent();
	AttachParent = Parent;
	AttachSocketName = SocketName;
	Parent->AttachChildren.AddUnique(this);
	// Needs AttachParent and AttachSocketName to be set already, since it reads both.
	NoteJoinedParent();
	const FTransform ParentWorld = ParentToWorld();
	// The relative transform that leaves the component where it was. With world X at 100 and an
	// unrotated, unscaled parent at X 30, it holds X 70.
	const FTransform KeptRelative = WorldBefore.GetRelativeTransform(ParentWorld);
	// A rule other than KeepRelative and KeepWorld snaps to the parent: no offset, no rotation,
	// unit scale.
	auto Pick = [](EAttachmentRule Rule, const auto& Relative, const auto& World, const auto& Snapped) {
		return Rule == EAttachmentRule::KeepRelative ? Relative
													 : (Rule == EAttachmentRule::KeepWorld ? World : Snapped);
	};
	SetRelativeTransformInternal(
		Pick(AttachmentRules.LocationRule, RelativeLocation, KeptRelative.GetLocation(), FVector::ZeroVector),
		Pick(AttachmentRules.RotationRule, RelativeRotation, KeptRelative.Rotator(), FRotator::ZeroRotator),
		Pick(AttachmentRules.ScaleRule, RelativeScale3D, KeptRelative.GetScale3D(), FVector(1.0f, 1.0f, 1.0f)));
	return true;
}

void USceneComponent::DetachFromComponent()
{
	if (AttachParent != nullptr)
	{
		AttachParent->AttachChildren.Remove(this);
		// Cleared before the transform is set, so that ParentToWorld gives the identity and the
		// world values can serve directly as relative ones.
		AttachParent = nullptr;
		AttachSocketName = NAME_None;
		// Stays where it is in the world.
		const FTransform World = ComponentToWorld;
		SetRelativeTransformInternal(World.GetLocation(), World.Rotator(), World.GetScale3D());
	}
}

// The parent is asked for a socket transform even when the socket name is none, so a parent class
// can decide what its children follow. Without a parent, relative and world space are the same.
FTransform USceneComponent::ParentToWorld() const
{
	return AttachParent != nullptr ? AttachParent->GetSocketTransform(AttachSocketName) : FTransform();
}

// The relative transform applies first and the parent's second. A relative X of 10 under an
// unrotated parent at X 100 with scale 2 gives a world X of 120.
FTransform USceneComponent::ComputeComponentToWorld() const
{
	return GetRelativeTransform() * ParentToWorld();
}

// Marks all ancestors when this component sits on a socket or brings along a subtree that may
// contain such a component. IsPlacedAt relies on the mark. Detaching does not clear it, which can
// only cost an unneeded update.
void USceneComponent::NoteJoinedParent()
{
	if (AttachSocketName.IsNone() && !bMayHaveSocketAttachedDescendant)
	{
		return;
	}
	for (USceneComponent* Ancestor = AttachParent; Ancestor != nullptr; Ancestor = Ancestor->AttachParent)
	{
		Ancestor->bMayHaveSocketAttachedDescendant = true;
	}
}

// True only if an update would change nothing. Equal relative values are not enough: the parent
// may have moved or been replaced, so the world transform is computed again and compared too.
bool USceneComponent::IsPlacedAt(const FVector& Location, const FRotator& Rotation, const FVector& Scale) const
{
	return IsBitwiseEqual(Location, RelativeLocation) && IsBitwiseEqual(Rotation, RelativeRotation) &&
		   IsBitwiseEqual(Scale, RelativeScale3D) && !bMayHaveSocketAttachedDescendant &&
		   IsBitwiseEqual(ComputeComponentToWorld(), ComponentToWorld);
}

// The component's own transform must be stored before the children are visited, because theirs are
// built on it. OnUpdateTransform therefore runs while the children still have their old placement.
void USceneComponent::UpdateComponentToWorld()
{
	ComponentToWorld = ComputeComponentToWorld();
	OnUpdateTransform();
	for (USceneComponent* Child : AttachChildren)
	{
		if (Child != nullptr)
		{
			Child->UpdateComponentToWorld();
		}
	}
}

void USceneComponent::SetRelativeTransformInternal(const FVector& Location, const FRotator& Rotation,
												   const FVector& Scale)
{
	// Placed again where it stands, the update would give the transform, bounds, body and children (none of them
	// on a socket, whose bones may have moved) they already have: most of a crowd stands still in a frame.
	if (IsPlacedAt(Location, Rotation, Scale))
	{
		return;
	}
	RelativeLocation = Location;
	RelativeRotation = Rotation;
	RelativeScale3D = Scale;
	UpdateComponentToWorld();
}

void USceneComponent::SetRelativeLocation(FVector NewLocation)
{
	SetRelativeTransformInternal(NewLocation, RelativeRotation, RelativeScale3D);
}

void USceneComponent::SetRelativeRotation(FRotator NewRotation)
{
	SetRelativeTransformInternal(RelativeLocation, NewRotation, RelativeScale3D);
}

void USceneComponent::SetRelativeScale3D(FVector NewScale3D)
{
	SetRelativeTransformInternal(RelativeLocation, RelativeRotation, NewScale3D);
}

void USceneComponent::SetRelativeTransform(const FTransform& NewTransform)
{
	SetRelativeTransformInternal(NewTransform.GetLocation(), NewTransform.Rotator(), NewTransform.GetScale3D());
}

void USceneComponent::SetRelativeLocationAndRotation(FVector NewLocation, FRotator NewRotation)
{
	SetRelativeTransformInternal(NewLocation, NewRotation, RelativeScale3D);
}

// The current parent transform, including the socket, is divided out, so the result holds only
// until the parent moves; from then on the component follows it.
void USceneComponent::SetWorldTransform(const FTransform& NewTransform)
{
	SetRelativeTransform(NewTransform.GetRelativeTransform(ParentToWorld()));
}

// Starts from the full world transform and replaces one part, which keeps the world rotation and
// scale. The other world setters work the same way.
void USceneComponent::SetWorldLocation(FVector NewLocation)
{
	FTransform World = ComponentToWorld;
	World.SetLocation(NewLocation);
	SetWorldTransform(World);
}

void USceneComponent::SetWorldRotation(FRotator NewRotation)
{
	FTransform World = ComponentToWorld;
	World.SetRotation(NewRotation.Quaternion());
	SetWorldTransform(World);
}

void USceneComponent::SetWorldScale3D(FVector NewScale)
{
	FTransform World = ComponentToWorld;
	World.SetScale3D(NewScale);
	SetWorldTransform(World);
}

void USceneComponent::SetWorldLocationAndRotation(FVector NewLocation, FRotator NewRotation)
{
	FTransform World = ComponentToWorld;
	World.SetLocation(NewLocation);
	World.SetRotation(NewRotation.Quaternion());
	SetWorldTransform(World);
}

void USceneComponent::AddWorldOffset(FVector DeltaLocation)
{
	SetWorldLocation(GetComponentLocation() + DeltaLocation);
}

// Delta is an offset in world space, whereas NewRotation is the final world rotation and not a
// change to it.
bool USceneComponent::MoveComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep, FHitResult* OutHit,
									EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
	// A registered static component stays put once play has begun, and false tells the caller that
	// nothing moved.
	if (Mobility == EComponentMobility::Static && IsRegistered() && !AreDynamicDataChangesAllowed())
	{
		return false;
	}
	SetWorldLocationAndRotation(GetComponentLocation() + Delta, NewRotation);
	return true;
}

void USceneComponent::SetVisibility(bool bNewVisibility, bool bPropagateToChildren)
{
	if (bVisible != bNewVisibility)
	{
		bVisible = bNewVisibility;
		OnVisibilityChanged();
	}
	// Runs even if this component's own flag did not change, since children may still differ from
	// it.
	if (bPropagateToChildren)
	{
		for (USceneComponent* Child : AttachChildren)
		{
			if (Child != nullptr)
			{
				Child->SetVisibility(bNewVisibility, true);
			}
		}
	}
}

// Follows the pattern of SetVisibility: the callback runs only on a real change, while propagation
// reaches the children regardless.
void USceneComponent::SetHiddenInGame(bool NewHidden, bool bPropagateToChildren)
{
	if (bHiddenInGame != NewHidden)
	{
		bHiddenInGame = NewHidden;
		OnHiddenInGameChanged();
	}
	if (bPropagateToChildren)
	{
		for (USceneComponent* Child : AttachChildren)
		{
			if (Child != nullptr)
			{
				Child->SetHiddenInGame(NewHidden, true);
			}
		}
	}
}

// Only registered static components are ever restricted, and only after their world has begun
// play. Without a world, changes are allowed.
bool USceneComponent::AreDynamicDataChangesAllowed() const
{
	if (IsRegistered() && Mobility == EComponentMobility::Static)
	{
		const UWorld* const World = GetWorld();
		return World == nullptr || !World->HasBegunPlay();
	}
	return true;
}

void USceneComponent::OnRegister()
{
	Super::OnRegister();
	// The attachment set up in the constructor takes effect with registration.
	if (AttachParent != nullptr)
	{
		// The unique add keeps a component that registers again from being listed twice.
		AttachParent->AttachChildren.AddUnique(this);
		NoteJoinedParent();
	}
	else if (AActor* const Owner = GetOwner(); Owner != nullptr && Owner->GetRootComponent() == nullptr)
	{
		// The first component to register without a parent becomes the root if the actor has none
		// yet.
		Owner->SetRootComponent(this);
	}
	// Comes after the attachment so that the world transform, and that of children already
	// attached, includes the parent.
	UpdateComponentToWorld();
}

void USceneComponent::DestroyComponent(bool bPromoteChildren)
{
	// Promotion has to happen while the attachments still exist, so it runs before the base class
	// destroys the component.
	if (bPromoteChildren && !IsBeingDestroyed())
	{
		PromoteChildren();
	}
	Super::DestroyComponent(bPromoteChildren);
}

// Gives the children a new parent without moving them in the world. Normally that is this
// component's own parent. For an actor's root, the first child takes over: with children A, B and
// C, A becomes the root and B and C are attached to A.
void USceneComponent::PromoteChildren()
{
	// Each new attachment removes a child from AttachChildren, so the loop needs a copy.
	const TArray<USceneComponent*> Children = AttachChildren;
	USceneComponent* NewParent = AttachParent;
	AActor* const Owner = GetOwner();
	if (Owner != nullptr && Owner->GetRootComponent() == this && Children.Num() > 0 && Children[0] != nullptr)
	{
		NewParent = Children[0];
		// Must leave this component before becoming root, otherwise the new root would still hang
		// below the old one.
		NewParent->DetachFromComponent();
		Owner->SetRootComponent(NewParent);
	}
	// A component that is neither attached nor a root with children has nobody to pass them to;
	// OnComponentDestroyed then releases them.
	if (NewParent == nullptr)
	{
		return;
	}
	for (USceneComponent* Child : Children)
	{
		if (Child != nullptr && Child != NewParent)
		{
			Child->AttachToComponent(NewParent, FAttachmentTransformRules::KeepWorldTransform);
		}
	}
}

void USceneComponent::OnComponentDestroyed(bool bDestroyingHierarchy)
{
	// The whole actor going takes its components together; a single component lets its children go.
	if (!bDestroyingHierarchy)
	{
		// A copy again, as DetachFromComponent edits the parent's list. Each child keeps its world
		// placement.
		const TArray<USceneComponent*> Children = AttachChildren;
		for (USceneComponent* Child : Children)
		{
			if (Child != nullptr)
			{
				Child->DetachFromComponent();
			}
		}
		DetachFromComponent();
	}
	Super::OnComponentDestroyed(bDestroyingHierarchy);
}
