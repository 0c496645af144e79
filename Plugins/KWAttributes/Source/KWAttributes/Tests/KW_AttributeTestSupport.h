// Shared pieces of the attribute tests: a booted engine, tags by name, a
// listener that records what the module's notifications carry, and script
// classes declared as content would declare them.
#pragma once

#include "CoreMinimal.h"
#include "GameplayTagsManager.h"
#include "KW_AttributeComponent.h"
#include "KW_Attribute_Base.h"
#include "KW_Effect.h"
#include "TestEngine.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <gtest/gtest.h>

/** Records every attribute and effect its bound functions receive, in order. */
UCLASS()
class UKW_AttributeTestListener : public UObject
{
	DECLARE_UCLASS(UKW_AttributeTestListener, UObject)
public:
	UFUNCTION()
	void OnAttribute(UKW_Attribute_Base* Attribute);

	UFUNCTION()
	void OnEffect(UKW_Effect* Effect);

	/** Binds OnAttribute to the delegate. */
	template <typename DelegateType>
	void ListenToAttributes(DelegateType& Delegate)
	{
		Delegate.AddDynamic(this, &UKW_AttributeTestListener::OnAttribute);
	}

	/** Binds OnEffect to the delegate. */
	template <typename DelegateType>
	void ListenToEffects(DelegateType& Delegate)
	{
		Delegate.AddDynamic(this, &UKW_AttributeTestListener::OnEffect);
	}

	void Reset()
	{
		Attributes.Reset();
		Effects.Reset();
	}

	TArray<UKW_Attribute_Base*> Attributes;
	TArray<UKW_Effect*> Effects;
	/** Runs inside OnEffect, after the effect was recorded. */
	TFunction<void(UKW_Effect*)> OnEffectHook;
};

/** A booted engine with helpers to make tags, components, attributes and listeners. */
class FKW_AttributeTestBase : public testing::Test
{
protected:
	static FGameplayTag Tag(const TCHAR* Name) { return UGameplayTagsManager::Get().AddNativeGameplayTag(FName(Name)); }

	/** A component in the transient package, rooted for the test's length. */
	UKW_AttributeComponent* NewComponent()
	{
		UKW_AttributeComponent* const Component = NewObject<UKW_AttributeComponent>(GetTransientPackage());
		Component->AddToRoot();
		return Component;
	}

	template <typename AttributeType>
	AttributeType* NewAttribute(const FGameplayTag& AttributeTag, float BaseValue = 0.0f, UClass* Class = nullptr)
	{
		AttributeType* const Attribute =
			NewObject<AttributeType>(GetTransientPackage(), Class != nullptr ? Class : AttributeType::StaticClass());
		Attribute->AddToRoot();
		Attribute->AttributeTag = AttributeTag;
		Attribute->SetBaseValue(BaseValue);
		return Attribute;
	}

	UKW_AttributeTestListener* NewListener()
	{
		UKW_AttributeTestListener* const Listener = NewObject<UKW_AttributeTestListener>(GetTransientPackage());
		Listener->AddToRoot();
		return Listener;
	}

	static FKW_AttributeModifier Modifier(int32 Priority, EKW_AttributeModifierMode Mode, float Amount)
	{
		FKW_AttributeModifier Result;
		Result.Priority = Priority;
		Result.ModifierMode = Mode;
		Result.Modifier = Amount;
		return Result;
	}

	/** One tick of the component as the engine runs it. */
	static void TickComponent(UKW_AttributeComponent* Component, float DeltaTime = FTestEngine::DefaultStep)
	{
		Component->TickComponent(DeltaTime, LEVELTICK_All, nullptr);
	}

	FTestEngine Engine;
};
