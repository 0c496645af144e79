/*
 * Describes two plain structs to the reflection system: one that configures a single attribute and
 * one that carries a group of health, mana and stamina numbers. The property flags decide who may
 * change them: the settings can be edited on defaults and written from Blueprints, while
 * Blueprints can only read the value set.
 */
#include "KW_AttributeSettings.h"

IMPLEMENT_USTRUCT(FAttributeSettings, "/Script/KWAttributes")
{
	// CPF_DisableEditOnInstance, repeated on each field of this struct, allows editing on defaults
	// but not on placed instances.
	Builder.Property(TEXT("AttributeTag"), &FAttributeSettings::AttributeTag,
					 CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible);
	Builder.Property(TEXT("BaseValue"), &FAttributeSettings::BaseValue,
					 CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible);
	Builder.Property(TEXT("Clamped"), &FAttributeSettings::Clamped,
					 CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible);
	Builder.Property(TEXT("ClampByAttribute"), &FAttributeSettings::ClampByAttribute,
					 CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible);
	Builder.Property(TEXT("ClampAttributeName"), &FAttributeSettings::ClampAttributeName,
					 CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible);
	Builder.Property(TEXT("MaxValue"), &FAttributeSettings::MaxValue,
					 CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible);
}

IMPLEMENT_USTRUCT(FKW_BaseAttributeValueSet, "/Script/KWAttributes")
{
	// Health has a current value beside its maximum and regeneration; mana and stamina carry only
	// the latter two.
	Builder.Property(TEXT("CurrentHealth"), &FKW_BaseAttributeValueSet::CurrentHealth,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("MaxHealth"), &FKW_BaseAttributeValueSet::MaxHealth,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("HealthRegen"), &FKW_BaseAttributeValueSet::HealthRegen,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("MaxMana"), &FKW_BaseAttributeValueSet::MaxMana,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("ManaRegen"), &FKW_BaseAttributeValueSet::ManaRegen,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("MaxStamina"), &FKW_BaseAttributeValueSet::MaxStamina,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("StaminaRegen"), &FKW_BaseAttributeValueSet::StaminaRegen,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}
