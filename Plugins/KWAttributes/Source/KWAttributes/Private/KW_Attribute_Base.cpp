/*
 * Keeps one tagged number: a BaseValue, the modifiers filed on it, and the Value worked out from
 * both. Modifiers sit in add and multiply groups by priority, and ModifierIndex records where each
 * identifier was last filed, so groups and index must change together. A modifier change either
 * recalculates at once or marks the attribute dirty and announces it. An attribute with the same
 * tag on the parent component contributes its modifiers, not its value. InitializeAttribute sets
 * up that link, so the owning component and its parent must be set before it runs.
 */
#include "KW_Attribute_Base.h"

#include "KW_AttributeComponent.h"

IMPLEMENT_UCLASS(UKW_Attribute_Base, "/Script/KWAttributes")
{
	Builder.ClassFlags(CLASS_Abstract | CLASS_EditInlineNew);
	Builder.Property(TEXT("BaseValue"), &UKW_Attribute_Base::BaseValue,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_NativeAccessSpecifierProtected);
	Builder.Property(TEXT("Value"), &UKW_Attribute_Base::Value,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_NativeAccessSpecifierProtected);
	Builder.Property(TEXT("AttributeTag"), &UKW_Attribute_Base::AttributeTag,
					 CPF_Edit | CPF_BlueprintVisible | CPF_ExposeOnSpawn);
	Builder.Property(TEXT("bShouldTick"), &UKW_Attribute_Base::bShouldTick, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("OnAttributeDirtied"), &UKW_Attribute_Base::OnAttributeDirtied, CPF_BlueprintAssignable);
	Builder.Property(TEXT("OnAttributeUpdated"), &UKW_Attribute_Base::OnAttributeUpdated,
					 CPF_BlueprintAssignable | CPF_BlueprintCallable);
	Builder.Property(TEXT("OwningAttributeComponent"), &UKW_Attribute_Base::OwningAttributeComponent,
					 CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_ExportObject | CPF_InstancedReference |
						 CPF_PersistentInstance);

	Builder.Function(TEXT("MultiplyBaseValue"), &UKW_Attribute_Base::MultiplyBaseValue_Implementation,
					 FUNC_BlueprintNativeEvent | FUNC_BlueprintCallable, {TEXT("X")});
	Builder.Function(TEXT("SetBaseValue"), &UKW_Attribute_Base::SetBaseValue_Implementation,
					 FUNC_BlueprintNativeEvent | FUNC_BlueprintCallable, {TEXT("X")});
	Builder.Function(TEXT("AddBaseValue"), &UKW_Attribute_Base::AddBaseValue_Implementation,
					 FUNC_BlueprintNativeEvent | FUNC_BlueprintCallable, {TEXT("X")});
	Builder.Function(TEXT("RecalculateValue"), &UKW_Attribute_Base::RecalculateValue_Implementation,
					 FUNC_BlueprintNativeEvent | FUNC_BlueprintCallable, {TEXT("DeferEvent")});
	Builder.Function(TEXT("GetValue"), &UKW_Attribute_Base::GetValue_Implementation,
					 FUNC_BlueprintNativeEvent | FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Function(TEXT("TickAttribute"), &UKW_Attribute_Base::TickAttribute_Implementation,
					 FUNC_BlueprintNativeEvent, {TEXT("deltatime")});
	Builder.Function(TEXT("InitializeAttribute"), &UKW_Attribute_Base::InitializeAttribute_Implementation,
					 FUNC_BlueprintNativeEvent);
	Builder.Function(TEXT("GetBaseValue"), &UKW_Attribute_Base::GetBaseValue,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Function(TEXT("AddModifier"), &UKW_Attribute_Base::AddModifier, FUNC_BlueprintCallable,
					 {TEXT("Modifier"), TEXT("ImmediatelyRecalculate")});
	Builder.Function(TEXT("RemoveModifier"), &UKW_Attribute_Base::RemoveModifier, FUNC_BlueprintCallable,
					 {TEXT("Modifier"), TEXT("ImmediatelyRecalculate")});
	Builder.Function(TEXT("SetDirty"), &UKW_Attribute_Base::SetDirty, FUNC_BlueprintCallable);
	Builder.Function(TEXT("ClearModifiers"), &UKW_Attribute_Base::ClearModifiers, FUNC_None,
					 {TEXT("ImmediatelyRecalculate")});
	// Dynamic delegates find their target by function name, so this handler and ParentWasDirtied
	// must be registered even though Blueprints cannot call them.
	Builder.Function(TEXT("ParentComponentAttributeUpdated"), &UKW_Attribute_Base::ParentComponentAttributeUpdated,
					 FUNC_None, {TEXT("Attribute")});
	Builder.Function(TEXT("ParentWasDirtied"), &UKW_Attribute_Base::ParentWasDirtied, FUNC_Protected, {TEXT("Parent")});
}

// Hands the event name and the native body to ProcessNativeEvent, so that a Blueprint override can
// replace the _Implementation. The wrappers below do the same; calling an _Implementation directly
// would bypass such an override.
float UKW_Attribute_Base::MultiplyBaseValue(const float X)
{
	return ProcessNativeEvent(this, TEXT("MultiplyBaseValue"), &UKW_Attribute_Base::MultiplyBaseValue_Implementation,
							  X);
}

void UKW_Attribute_Base::SetBaseValue(const float X)
{
	ProcessNativeEvent(this, TEXT("SetBaseValue"), &UKW_Attribute_Base::SetBaseValue_Implementation, X);
}

float UKW_Attribute_Base::AddBaseValue(const float X)
{
	return ProcessNativeEvent(this, TEXT("AddBaseValue"), &UKW_Attribute_Base::AddBaseValue_Implementation, X);
}

float UKW_Attribute_Base::RecalculateValue(bool DeferEvent)
{
	return ProcessNativeEvent(this, TEXT("RecalculateValue"), &UKW_Attribute_Base::RecalculateValue_Implementation,
							  DeferEvent);
}

float UKW_Attribute_Base::GetValue()
{
	return ProcessNativeEvent(this, TEXT("GetValue"), &UKW_Attribute_Base::GetValue_Implementation);
}

void UKW_Attribute_Base::TickAttribute(float deltatime)
{
	ProcessNativeEvent(this, TEXT("TickAttribute"), &UKW_Attribute_Base::TickAttribute_Implementation, deltatime);
}

void UKW_Attribute_Base::InitializeAttribute()
{
	ProcessNativeEvent(this, TEXT("InitializeAttribute"), &UKW_Attribute_Base::InitializeAttribute_Implementation);
}

// Returns the new BaseValue, not the modified Value: with BaseValue 100, X 1.5 and one add
// modifier of 20, it returns 150 while Value becomes 170.
float UKW_Attribute_Base::MultiplyBaseValue_Implementation(const float X)
{
	BaseValue *= X;
	RecalculateValue(false);
	return BaseValue;
}

void UKW_Attribute_Base::SetBaseValue_Implementation(const float X)
{
	BaseValue = X;
	RecalculateValue(false);
}

float UKW_Attribute_Base::AddBaseValue_Implementation(const float X)
{
	BaseValue += X;
	RecalculateValue(false);
	return BaseValue;
}

float UKW_Attribute_Base::RecalculateValue_Implementation(bool DeferEvent)
{
	const UKW_Attribute_Base* const Parent = FindParentAttribute();
	Value = BaseValue;
	// Cleared before the broadcast below, so a listener that calls SetDirty in response leaves the
	// flag set.
	bIsDirty = false;

	for (const int32 Priority : PrioritiesInVisitOrder(Parent))
	{
		AddGroupTo(Value, AddModifierGroups, Priority);
		if (Parent != nullptr)
		{
			AddGroupTo(Value, Parent->AddModifierGroups, Priority);
		}
		// Starting at 1 leaves Value unchanged when the priority has no multiply modifiers, and
		// turns a single modifier of -0.25 into a factor of 0.75.
		float Factor = 1.0f;
		AddGroupTo(Factor, MultiplyModifierGroups, Priority);
		if (Parent != nullptr)
		{
			AddGroupTo(Factor, Parent->MultiplyModifierGroups, Priority);
		}
		Value = Factor * Value;
	}

	if (!DeferEvent)
	{
		OnAttributeUpdated.Broadcast(this);
	}
	return Value;
}

// Returns the cached result without recalculating, even while bIsDirty is set.
float UKW_Attribute_Base::GetValue_Implementation()
{
	return Value;
}

void UKW_Attribute_Base::TickAttribute_Implementation(float deltatime) {}

void UKW_Attribute_Base::InitializeAttribute_Implementation()
{
	BindToParentAttribute();
}

float UKW_Attribute_Base::GetBaseValue()
{
	return BaseValue;
}

// Adding an identifier again under the same priority and mode replaces its entry, so the amounts
// do not stack.
void UKW_Attribute_Base::AddModifier(FKW_AttributeModifier Modifier, bool ImmediatelyRecalculate)
{
	GroupsFor(Modifier.ModifierMode).FindOrAdd(Modifier.Priority).Add(Modifier.ID, Modifier);
	ModifierIndex.Add(Modifier.ID, FFiledModifier{Modifier.Priority, Modifier.ModifierMode});
	RecalculateOrMarkDirty(ImmediatelyRecalculate);
}

// An unknown identifier changes nothing and so triggers neither a recalculation nor a dirty event.
void UKW_Attribute_Base::RemoveModifier(FKW_AttributeModifierUID Modifier, bool ImmediatelyRecalculate)
{
	if (RemoveFiledModifier(Modifier))
	{
		RecalculateOrMarkDirty(ImmediatelyRecalculate);
	}
}

bool UKW_Attribute_Base::RemoveFiledModifier(const FKW_AttributeModifierUID& ModifierID)
{
	const FFiledModifier* const Filed = ModifierIndex.Find(ModifierID);
	if (Filed == nullptr)
	{
		return false;
	}
	// Only the entry the index records goes: a re-filed identifier's older entry stays in its group.
	if (FModifierGroup* const Group = GroupsFor(Filed->Mode).Find(Filed->Priority))
	{
		Group->Remove(ModifierID);
	}
	// Filed points into ModifierIndex, so this entry must go last, after its mode and priority
	// have led to the group.
	ModifierIndex.Remove(ModifierID);
	return true;
}

void UKW_Attribute_Base::SetDirty()
{
	bIsDirty = true;
	OnAttributeDirtied.Broadcast(this);
}

void UKW_Attribute_Base::ClearModifiers(bool ImmediatelyRecalculate)
{
	EmptyModifierMaps();
	RecalculateOrMarkDirty(ImmediatelyRecalculate);
}

// Empties the groups and the index together, since an index entry left behind would name a
// modifier that no group holds. Telling listeners is left to the caller.
void UKW_Attribute_Base::EmptyModifierMaps()
{
	AddModifierGroups.Empty();
	MultiplyModifierGroups.Empty();
	ModifierIndex.Empty();
}

// The immediate path ends in an updated event with a fresh Value; the other leaves Value as it was
// and sends only the dirtied event.
void UKW_Attribute_Base::RecalculateOrMarkDirty(bool ImmediatelyRecalculate)
{
	if (ImmediatelyRecalculate)
	{
		RecalculateValue(false);
	}
	else
	{
		SetDirty();
	}
}

UKW_Attribute_Base* UKW_Attribute_Base::FindParentAttribute() const
{
	if (OwningAttributeComponent == nullptr || OwningAttributeComponent->ParentAttributeComponent == nullptr)
	{
		return nullptr;
	}
	return OwningAttributeComponent->ParentAttributeComponent->GetAttribute(AttributeTag, false);
}

// Lists each priority once, in the order first met: the parent's index, then this attribute's own.
// Parent priorities 5, 1 and own priorities 1, 3 give 5, 1, 3, with no numeric sorting. The order
// matters to the result: from 100, an add of 10 followed by a multiply of 1.0 in another priority
// gives 220, while the reverse gives 210.
TArray<int32> UKW_Attribute_Base::PrioritiesInVisitOrder(const UKW_Attribute_Base* Parent) const
{
	TArray<int32> Priorities;
	const auto AppendFirstMet = [&Priorities](const TMap<FKW_AttributeModifierUID, FFiledModifier>& Index)
	{
		for (const auto& Entry : Index)
		{
			Priorities.AddUnique(Entry.Value.Priority);
		}
	};
	if (Parent != nullptr)
	{
		AppendFirstMet(Parent->ModifierIndex);
	}
	AppendFirstMet(ModifierIndex);
	return Priorities;
}

void UKW_Attribute_Base::AddGroupTo(float& Total, const FModifierGroups& Groups, int32 Priority)
{
	// One term at a time into the running total, so rounding follows the modifiers one by one.
	if (const FModifierGroup* const Group = Groups.Find(Priority))
	{
		for (const auto& Entry : *Group)
		{
			Total += Entry.Value.Modifier;
		}
	}
}

// Links straight to the parent's attribute if it exists already. Otherwise it listens to the
// parent component until ParentComponentAttributeUpdated sees an update for this tag and can
// finish the link.
void UKW_Attribute_Base::BindToParentAttribute()
{
	if (OwningAttributeComponent == nullptr || OwningAttributeComponent->ParentAttributeComponent == nullptr)
	{
		return;
	}
	UKW_AttributeComponent* const ParentComponent = OwningAttributeComponent->ParentAttributeComponent;
	if (UKW_Attribute_Base* const Parent = ParentComponent->GetAttribute(AttributeTag, false))
	{
		// Removing first keeps a repeated initialization from binding the same handler twice.
		Parent->OnAttributeDirtied.RemoveDynamic(this, &UKW_Attribute_Base::ParentWasDirtied);
		Parent->OnAttributeDirtied.AddDynamic(this, &UKW_Attribute_Base::ParentWasDirtied);
		// The parent's modifiers now count towards this attribute, so the cached Value may be out
		// of date.
		SetDirty();
		return;
	}
	ParentComponent->OnAttributeUpdated.RemoveDynamic(this, &UKW_Attribute_Base::ParentComponentAttributeUpdated);
	ParentComponent->OnAttributeUpdated.AddDynamic(this, &UKW_Attribute_Base::ParentComponentAttributeUpdated);
}

void UKW_Attribute_Base::ParentComponentAttributeUpdated(UKW_Attribute_Base* Attribute)
{
	// The component's event can concern other attributes, so the tag must match exactly; a parent
	// or child tag in the hierarchy does not count.
	if (Attribute == nullptr || !Attribute->AttributeTag.MatchesTagExact(AttributeTag))
	{
		return;
	}
	// The parent link may have been cleared since this binding was made (old
	// bindings stay), so there may be no parent left to bind to.
	if (OwningAttributeComponent == nullptr || OwningAttributeComponent->ParentAttributeComponent == nullptr)
	{
		return;
	}
	UKW_AttributeComponent* const ParentComponent = OwningAttributeComponent->ParentAttributeComponent;
	UKW_Attribute_Base* const Parent = ParentComponent->GetAttribute(AttributeTag, false);
	if (Parent == nullptr)
	{
		// An update the parent relays from its own parent: keep waiting for the parent's own attribute.
		return;
	}
	// The wait is over once the parent's attribute exists, so later component updates no longer
	// need to reach this handler.
	ParentComponent->OnAttributeUpdated.RemoveDynamic(this, &UKW_Attribute_Base::ParentComponentAttributeUpdated);
	Parent->OnAttributeUpdated.AddDynamic(this, &UKW_Attribute_Base::ParentWasDirtied);
	SetDirty();
}

void UKW_Attribute_Base::ParentWasDirtied(UKW_Attribute_Base* Parent)
{
	SetDirty();
}
