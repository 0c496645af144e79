/*
 * Holds the attributes and effects of an actor and keeps their values current. The tag map serves
 * lookups and the array serves ordered walks; AddNewAttribute fills both and subscribes to the
 * attribute's events. A deferred change marks the attribute dirty, which raises bAttributesDirty,
 * and the next tick or ImmediateAttributeRefresh recalculates the dirty ones. Updates, including
 * those of a parent component, are broadcast again from here. Effects exist once per class and
 * gather stacks. Listeners may change the lists while they run, so walks re-read the length at
 * each step.
 */
#include "KW_AttributeComponent.h"

#include "KW_Attribute_Base.h"
#include "KW_Effect.h"
#include "KW_SimpleAttribute.h"

IMPLEMENT_UCLASS(UKW_AttributeComponent, "/Script/KWAttributes")
{
	Builder.Function(TEXT("AddGameplayTag"), &UKW_AttributeComponent::AddGameplayTag, FUNC_BlueprintCallable,
					 {TEXT("NewTag")});
	Builder.Function(TEXT("AddNewAttribute"), &UKW_AttributeComponent::AddNewAttribute, FUNC_BlueprintCallable,
					 {TEXT("NewAttribute")});
	Builder.Function(TEXT("AddToAttributeBaseValue"), &UKW_AttributeComponent::AddToAttributeBaseValue,
					 FUNC_BlueprintCallable, {TEXT("AttributeTag"), TEXT("ValueToAdd")});
	Builder.Function(TEXT("ApplyAttributeModifier"), &UKW_AttributeComponent::ApplyAttributeModifier,
					 FUNC_BlueprintCallable, {TEXT("AttributeTag"), TEXT("Modifier"), TEXT("bDeferredRecalculate")});
	Builder.Function(TEXT("ApplyEffectStack"), &UKW_AttributeComponent::ApplyEffectStack, FUNC_BlueprintCallable,
					 {TEXT("EffectClass"), TEXT("TriggerValue"), TEXT("ApplyingHit"), TEXT("Applier")});
	// This handler and the next are bound with AddDynamic, which in Unreal finds the function by
	// its reflected name, so the names here must match the methods.
	Builder.Function(TEXT("AttributeWasDirtied"), &UKW_AttributeComponent::AttributeWasDirtied, FUNC_Protected,
					 {TEXT("Attribute")});
	Builder.Function(TEXT("AttributeWasUpdated"), &UKW_AttributeComponent::AttributeWasUpdated, FUNC_Protected,
					 {TEXT("Attribute")});
	Builder.Function(TEXT("ClearAttributeModifiers"), &UKW_AttributeComponent::ClearAttributeModifiers);
	Builder.Function(TEXT("GetAttribute"), &UKW_AttributeComponent::GetAttribute, FUNC_BlueprintCallable,
					 {TEXT("AttributeTag"), TEXT("bCreateIfMissing")});
	Builder.Function(TEXT("GetAttributeBaseValue"), &UKW_AttributeComponent::GetAttributeBaseValue,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("AttributeTag")});
	Builder.Function(TEXT("GetAttributeValue"), &UKW_AttributeComponent::GetAttributeValue,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("AttributeTag")});
	Builder.Function(TEXT("GetDebugString"), &UKW_AttributeComponent::GetDebugString, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetEffectInstance"), &UKW_AttributeComponent::GetEffectInstance, FUNC_BlueprintCallable,
					 {TEXT("EffectClass")});
	Builder.Function(TEXT("HasEffect"), &UKW_AttributeComponent::HasEffect, FUNC_BlueprintCallable,
					 {TEXT("EffectClass")});
	Builder.Function(TEXT("ImmediateAttributeRefresh"), &UKW_AttributeComponent::ImmediateAttributeRefresh);
	Builder.Function(TEXT("RemoveAttributeModifier"), &UKW_AttributeComponent::RemoveAttributeModifier,
					 FUNC_BlueprintCallable, {TEXT("ModifierToRemove"), TEXT("bDeferredRecalculate")});
	Builder.Function(TEXT("RemoveCurableEffects"), &UKW_AttributeComponent::RemoveCurableEffects,
					 FUNC_BlueprintCallable);
	Builder.Function(TEXT("RemoveEffect"), &UKW_AttributeComponent::RemoveEffect, FUNC_BlueprintCallable,
					 {TEXT("EffectClass")});
	Builder.Function(TEXT("RemoveGameplayTag"), &UKW_AttributeComponent::RemoveGameplayTag, FUNC_BlueprintCallable,
					 {TEXT("TagToRemove")});
	Builder.Function(TEXT("SetAllAttributesDirty"), &UKW_AttributeComponent::SetAllAttributesDirty,
					 FUNC_BlueprintCallable | FUNC_Protected);
	Builder.Function(TEXT("SetAttributeBaseValue"), &UKW_AttributeComponent::SetAttributeBaseValue,
					 FUNC_BlueprintCallable, {TEXT("AttributeTag"), TEXT("NewValue")});
	Builder.Function(TEXT("SetDirty"), &UKW_AttributeComponent::SetDirty, FUNC_Protected);
	Builder.Function(TEXT("SetParentAttributeComponent"), &UKW_AttributeComponent::SetParentAttributeComponent,
					 FUNC_BlueprintCallable, {TEXT("NewParentAttributeComponent")});

	// Listing the object references as properties lets Unreal's garbage collector see them, which
	// keeps the attributes and effects alive while the component holds them.
	Builder.Property(TEXT("Attributes"), &UKW_AttributeComponent::Attributes, CPF_NativeAccessSpecifierProtected);
	Builder.Property(TEXT("AttributeArray"), &UKW_AttributeComponent::AttributeArray, CPF_NativeAccessSpecifierPrivate);
	Builder.Property(TEXT("OnAttributeUpdated"), &UKW_AttributeComponent::OnAttributeUpdated, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnEffectAdded"), &UKW_AttributeComponent::OnEffectAdded, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnEffectRemoved"), &UKW_AttributeComponent::OnEffectRemoved, CPF_BlueprintAssignable);
	Builder.Property(TEXT("AppliedEffects"), &UKW_AttributeComponent::AppliedEffects);
	Builder.Property(TEXT("ParentAttributeComponent"), &UKW_AttributeComponent::ParentAttributeComponent,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_ExportObject | CPF_InstancedReference |
						 CPF_PersistentInstance);
	Builder.Property(TEXT("GameplayTags"), &UKW_AttributeComponent::GameplayTags,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("ApplicableStatDebugData"), &UKW_AttributeComponent::ApplicableStatDebugData,
					 CPF_BlueprintVisible);
}

namespace
{
// Scripts raised from Visit may add or remove elements: the length is read
// again at every step, so a walk never reads past the end.
template <typename ElementType, typename FunctionType>
void VisitInOrder(const TArray<ElementType*>& Array, FunctionType&& Visit)
{
	for (int32 Index = 0; Index < Array.Num(); ++Index)
	{
		if (ElementType* const Element = Array[Index])
		{
			Visit(Element);
		}
	}
}

// From the last element to the first; after a step that shrank the array the
// index is clamped to the new length.
template <typename ElementType, typename FunctionType>
void VisitFromLast(const TArray<ElementType*>& Array, FunctionType&& Visit)
{
	// Removing the current last element, index 4 of 5, gives min(4, 4) - 1 = 3, the next one down.
	// If a callback shrinks the array to 2, the step gives min(4, 2) - 1 = 1, again the last valid
	// index.
	for (int32 Index = Array.Num() - 1; Index >= 0; Index = FMath::Min(Index, Array.Num()) - 1)
	{
		if (ElementType* const Element = Array[Index])
		{
			Visit(Index, Element);
		}
	}
}
} // namespace

UKW_AttributeComponent::UKW_AttributeComponent()
{
	// Deferred recalculation, attribute ticks and effect ticks all run from TickComponent, so the
	// component has to tick.
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PostPhysics;
}

void UKW_AttributeComponent::AddGameplayTag(FGameplayTag NewTag)
{
	// The fast add takes any tag: an empty one would be stored, once per call.
	if (NewTag.IsValid() && !GameplayTags.HasTag(NewTag))
	{
		GameplayTags.AddTagFast(NewTag);
	}
}

void UKW_AttributeComponent::RemoveGameplayTag(FGameplayTag TagToRemove)
{
	if (TagToRemove.IsValid() && GameplayTags.HasTag(TagToRemove))
	{
		GameplayTags.RemoveTag(TagToRemove);
	}
}

void UKW_AttributeComponent::AddNewAttribute(UKW_Attribute_Base* NewAttribute)
{
	// The tag is the map key, so an attribute without a valid one could not be looked up and is
	// not added.
	if (NewAttribute == nullptr || !NewAttribute->AttributeTag.IsValid())
	{
		return;
	}
	Attributes.Add(NewAttribute->AttributeTag, NewAttribute);
	// Bound before the attribute is initialised and recalculated, so the first update already
	// reaches this component's listeners.
	NewAttribute->OnAttributeDirtied.AddDynamic(this, &UKW_AttributeComponent::AttributeWasDirtied);
	NewAttribute->OnAttributeUpdated.AddDynamic(this, &UKW_AttributeComponent::AttributeWasUpdated);
	// Set before InitializeAttribute, which may need the owner: a clamped attribute looks up its
	// limit through it and stops early without one.
	NewAttribute->OwningAttributeComponent = this;
	NewAttribute->InitializeAttribute();
	NewAttribute->RecalculateValue(false);
	// Added last. If initialisation creates another attribute, such as the limit of a clamped one,
	// that nested call finishes first, so the limit stands earlier in the array and is
	// recalculated before the attribute that depends on it.
	AttributeArray.Add(NewAttribute);
}

UKW_Attribute_Base* UKW_AttributeComponent::CreateSimpleAttribute(const FGameplayTag& AttributeTag, FName Name)
{
	UKW_SimpleAttribute* const Attribute =
		NewObject<UKW_SimpleAttribute>(this, UKW_SimpleAttribute::StaticClass(), Name);
	if (Attribute == nullptr)
	{
		return nullptr;
	}
	// The tag must be in place first, because AddNewAttribute turns away an attribute without a
	// valid one.
	Attribute->AttributeTag = AttributeTag;
	AddNewAttribute(Attribute);
	return Attribute;
}

// A map entry whose object is null counts as missing. With bCreateIfMissing a simple attribute is
// made in its place, so even a plain read can add an attribute to the component.
UKW_Attribute_Base* UKW_AttributeComponent::GetAttribute(const FGameplayTag AttributeTag, bool bCreateIfMissing)
{
	if (UKW_Attribute_Base* const* const Found = Attributes.Find(AttributeTag))
	{
		if (*Found != nullptr)
		{
			return *Found;
		}
	}
	if (!bCreateIfMissing)
	{
		return nullptr;
	}
	// Creating an object under a name already in use within this component would clash with the
	// existing one, so a free name is derived from the tag.
	const FName Name = MakeUniqueObjectName(this, UKW_SimpleAttribute::StaticClass(), AttributeTag.GetTagName());
	return CreateSimpleAttribute(AttributeTag, Name);
}

FKW_AttributeModifierUID UKW_AttributeComponent::ApplyAttributeModifier(FGameplayTag AttributeTag,
																		FKW_AttributeModifier Modifier,
																		bool bDeferredRecalculate)
{
	// Clears any ID the caller passed in, so the default ID comes back when no attribute could be
	// found or made.
	Modifier.ID = FKW_AttributeModifierUID();
	UKW_Attribute_Base* Attribute = nullptr;
	if (UKW_Attribute_Base* const* const Found = Attributes.Find(AttributeTag))
	{
		Attribute = *Found;
	}
	if (Attribute == nullptr)
	{
		Attribute = CreateSimpleAttribute(AttributeTag, AttributeTag.GetTagName());
	}
	if (Attribute != nullptr)
	{
		Attribute->AddModifier(Modifier, !bDeferredRecalculate);
	}
	return Modifier.ID;
}

// The ID does not tell which attribute holds the modifier, so every attribute is asked. Only one
// that really gave up the modifier is marked dirty or recalculated; the others are left alone.
void UKW_AttributeComponent::RemoveAttributeModifier(FKW_AttributeModifierUID ModifierToRemove,
													 bool bDeferredRecalculate)
{
	VisitInOrder(AttributeArray,
				 [&](UKW_Attribute_Base* Attribute)
				 {
					 if (!Attribute->RemoveFiledModifier(ModifierToRemove))
					 {
						 return;
					 }
					 if (bDeferredRecalculate)
					 {
						 Attribute->SetDirty();
					 }
					 else
					 {
						 Attribute->RecalculateValue(false);
					 }
				 });
}

// There is no deferred form: each attribute is recalculated at once, whether or not it had
// modifiers.
void UKW_AttributeComponent::ClearAttributeModifiers()
{
	VisitInOrder(AttributeArray,
				 [](UKW_Attribute_Base* Attribute)
				 {
					 Attribute->EmptyModifierMaps();
					 Attribute->RecalculateValue(false);
				 });
}

float UKW_AttributeComponent::GetAttributeValue(const FGameplayTag AttributeTag)
{
	// Answers before the lookup, because GetAttribute would otherwise create an attribute for the
	// empty tag.
	if (!AttributeTag.IsValid())
	{
		return 0.0f;
	}
	UKW_Attribute_Base* const Attribute = GetAttribute(AttributeTag, true);
	return Attribute != nullptr ? Attribute->GetValue() : 0.0f;
}

float UKW_AttributeComponent::GetAttributeBaseValue(const FGameplayTag AttributeTag)
{
	UKW_Attribute_Base* const Attribute = GetAttribute(AttributeTag, true);
	return Attribute != nullptr ? Attribute->GetBaseValue() : 0.0f;
}

// A change of zero returns before the lookup, so it neither creates a missing attribute nor sets
// off a recalculation.
void UKW_AttributeComponent::AddToAttributeBaseValue(const FGameplayTag AttributeTag, float ValueToAdd)
{
	// NaN fails the comparison, so it is skipped like zero.
	if (!(ValueToAdd != 0.0f && !FMath::IsNaN(ValueToAdd)))
	{
		return;
	}
	if (UKW_Attribute_Base* const Attribute = GetAttribute(AttributeTag, true))
	{
		Attribute->AddBaseValue(ValueToAdd);
	}
}

// Unlike in AddToAttributeBaseValue, zero is a real value here and is passed on. A missing
// attribute is created first.
void UKW_AttributeComponent::SetAttributeBaseValue(const FGameplayTag AttributeTag, float NewValue)
{
	if (UKW_Attribute_Base* const Attribute = GetAttribute(AttributeTag, true))
	{
		Attribute->SetBaseValue(NewValue);
	}
}

FString UKW_AttributeComponent::GetDebugString()
{
	return FString();
}

// Does not look at bAttributesDirty; it walks the attributes in any case and recalculates those
// that are dirty, without waiting for the tick.
void UKW_AttributeComponent::ImmediateAttributeRefresh()
{
	RecalculateDirtyAttributes();
}

// The component's flag only says that some attribute may need work; each attribute's own IsDirty
// decides, so unchanged ones are not recalculated and send no needless updates.
void UKW_AttributeComponent::RecalculateDirtyAttributes()
{
	VisitInOrder(AttributeArray,
				 [](UKW_Attribute_Base* Attribute)
				 {
					 if (Attribute->IsDirty())
					 {
						 Attribute->RecalculateValue(false);
					 }
				 });
	bAttributesDirty = false;
}

// Only marks the attributes; their values stay as they are until the next recalculation.
void UKW_AttributeComponent::SetAllAttributesDirty()
{
	VisitInOrder(AttributeArray, [](UKW_Attribute_Base* Attribute) { Attribute->SetDirty(); });
}

void UKW_AttributeComponent::SetDirty()
{
	bAttributesDirty = true;
}

void UKW_AttributeComponent::AttributeWasDirtied(UKW_Attribute_Base* Attribute)
{
	bAttributesDirty = true;
}

// Bound to this component's own attributes and also to the parent component's OnAttributeUpdated.
// A parent's update is thus broadcast again here and travels on to components that have this one
// as their parent.
void UKW_AttributeComponent::AttributeWasUpdated(UKW_Attribute_Base* Attribute)
{
	OnAttributeUpdated.Broadcast(Attribute);
}

void UKW_AttributeComponent::SetParentAttributeComponent(UKW_AttributeComponent* NewParentAttributeComponent)
{
	// The old parent is unbound first, or its updates would go on being forwarded. Passing the
	// same parent again unbinds and binds once, so no update arrives twice. Null just detaches.
	if (ParentAttributeComponent != nullptr)
	{
		ParentAttributeComponent->OnAttributeUpdated.RemoveDynamic(this, &UKW_AttributeComponent::AttributeWasUpdated);
	}
	ParentAttributeComponent = NewParentAttributeComponent;
	if (ParentAttributeComponent != nullptr)
	{
		ParentAttributeComponent->OnAttributeUpdated.AddDynamic(this, &UKW_AttributeComponent::AttributeWasUpdated);
	}
	// Runs once the new parent is in place, since the attributes bind against it. Their results
	// may depend on the parent, so all are then marked dirty.
	VisitInOrder(AttributeArray, [](UKW_Attribute_Base* Attribute) { Attribute->BindToParentAttribute(); });
	SetAllAttributesDirty();
}

// Drops entries whose object is null from both the array and the map, so that play starts with the
// two free of empty places.
void UKW_AttributeComponent::BeginPlay()
{
	Super::BeginPlay();
	// Counting down, a removal shifts only elements that have already been checked.
	for (int32 Index = AttributeArray.Num() - 1; Index >= 0; --Index)
	{
		if (AttributeArray[Index] == nullptr)
		{
			AttributeArray.RemoveAt(Index);
		}
	}
	// The keys are gathered first and removed afterwards, because the map must not change while it
	// is being iterated.
	TArray<FGameplayTag> Destroyed;
	for (const auto& Entry : Attributes)
	{
		if (Entry.Value == nullptr)
		{
			Destroyed.Add(Entry.Key);
		}
	}
	for (const FGameplayTag& Tag : Destroyed)
	{
		Attributes.Remove(Tag);
	}
}

void UKW_AttributeComponent::TickComponent(float DeltaTime, ELevelTick TickType,
										   FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Comes before the ticks below, so attributes and effects work with values that already
	// include the changes deferred since the last frame.
	if (bAttributesDirty)
	{
		RecalculateDirtyAttributes();
	}
	VisitInOrder(AttributeArray,
				 [DeltaTime](UKW_Attribute_Base* Attribute)
				 {
					 if (Attribute->bShouldTick)
					 {
						 Attribute->TickAttribute(DeltaTime);
					 }
				 });
	// From the end, so an effect removing itself does not disturb the ones before it.
	VisitFromLast(AppliedEffects,
				  [DeltaTime](int32, UKW_Effect* Effect)
				  {
					  // An effect can be marked as removed while it still stands in the list; it
					  // must not tick any more.
					  if (Effect->bAllowTick && !Effect->bAlreadyRemoved)
					  {
						  Effect->TickEffect(DeltaTime);
					  }
				  });
}

// Guards creation and lookup alike: null, a class not derived from UKW_Effect and an abstract
// class, which cannot be instantiated, are all refused.
bool UKW_AttributeComponent::IsSuitableEffectClass(const UClass* EffectClass)
{
	return EffectClass != nullptr && EffectClass->IsChildOf(UKW_Effect::StaticClass()) &&
		   !EffectClass->HasAnyClassFlags(CLASS_Abstract);
}

UKW_Effect* UKW_AttributeComponent::GetEffectInstance(TSubclassOf<UKW_Effect> EffectClass)
{
	if (!IsSuitableEffectClass(EffectClass))
	{
		return nullptr;
	}
	for (UKW_Effect* const Effect : AppliedEffects)
	{
		// Compares the exact class: an instance of a derived class does not match its base, so the
		// two are held and stacked separately.
		if (Effect != nullptr && Effect->GetClass() == EffectClass.Get())
		{
			return Effect;
		}
	}
	return nullptr;
}

bool UKW_AttributeComponent::HasEffect(TSubclassOf<UKW_Effect> EffectClass)
{
	return GetEffectInstance(EffectClass) != nullptr;
}

UKW_Effect* UKW_AttributeComponent::CreateEffect(UClass* EffectClass)
{
	FName Name = EffectClass->GetFName();
	const UObject* const Existing = StaticFindObjectFast(nullptr, this, Name);
	// The effect object is named after its class. An object of the same class under that name is
	// no obstacle, but Unreal does not allow one of another class to be replaced, so in that case
	// a unique name is made.
	if (Existing != nullptr && Existing->GetClass() != EffectClass)
	{
		Name = MakeUniqueObjectName(this, EffectClass, Name);
	}
	return NewObject<UKW_Effect>(this, EffectClass, Name);
}

// The first application creates the class's single instance; later ones find it and add a stack to
// it. An unsuitable class or a failed creation leaves the component unchanged.
void UKW_AttributeComponent::ApplyEffectStack(TSubclassOf<UKW_Effect> EffectClass, float TriggerValue,
											  FHitResult ApplyingHit, UObject* Applier)
{
	if (!IsSuitableEffectClass(EffectClass))
	{
		return;
	}
	UKW_Effect* Effect = GetEffectInstance(EffectClass);
	if (Effect == nullptr)
	{
		Effect = CreateEffect(EffectClass);
		if (Effect == nullptr)
		{
			return;
		}
		// Listed and given its owner before the broadcast, so a listener to OnEffectAdded already
		// finds it through GetEffectInstance. It has not yet received this call's stack at that
		// moment.
		AppliedEffects.Add(Effect);
		Effect->OwningAttributeComponent = this;
		OnEffectAdded.Broadcast(Effect);
	}
	// The last argument tells the effect that it was full before this call: with MaxStacks 3 it is
	// false at a count of 2 and true at 3. A full effect still receives the call and decides for
	// itself what to do.
	Effect->ApplyStack(TriggerValue, ApplyingHit, Applier, Effect->StackCount >= Effect->MaxStacks);
}

// The effect is told first, then the listeners. Both callers take it out of the list only
// afterwards, so HasEffect can still be true while the listeners run.
void UKW_AttributeComponent::AnnounceRemoval(UKW_Effect* Effect)
{
	Effect->EffectWasRemoved();
	OnEffectRemoved.Broadcast(Effect);
}

void UKW_AttributeComponent::RemoveEffect(TSubclassOf<UKW_Effect> EffectClass)
{
	UKW_Effect* const Effect = GetEffectInstance(EffectClass);
	if (Effect == nullptr)
	{
		return;
	}
	AnnounceRemoval(Effect);
	// Removes by value, not by a remembered index, because the listeners just called may have
	// moved the effect or taken it out already.
	AppliedEffects.Remove(Effect);
}

// Walks from the last effect to the first, so taking one out does not shift those still to be
// visited. Effects that are not curable stay in place.
void UKW_AttributeComponent::RemoveCurableEffects()
{
	VisitFromLast(AppliedEffects,
				  [this](int32 Index, UKW_Effect* Effect)
				  {
					  if (!Effect->bCurable)
					  {
						  return;
					  }
					  AnnounceRemoval(Effect);
					  // A listener may have changed the list: remove the effect where it now is.
					  if (AppliedEffects.IsValidIndex(Index) && AppliedEffects[Index] == Effect)
					  {
						  AppliedEffects.RemoveAt(Index);
					  }
					  else
					  {
						  AppliedEffects.RemoveSingle(Effect);
					  }
				  });
}
