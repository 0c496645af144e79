/*
 * Ties an effect's life to an animation notify's span without storing a pointer to it. NotifyBegin
 * spawns the effect and tags it; NotifyEnd and GetSpawnedEffect search the mesh's children again
 * for that tag. The component tag is the link between begin and end, so one notify object can
 * serve several meshes at once.
 */
#include "AnimNotifyState_TimedNiagaraEffect.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"

IMPLEMENT_UCLASS(UAnimNotifyState_TimedNiagaraEffect, "/Script/Niagara")
{
	using ThisClass = UAnimNotifyState_TimedNiagaraEffect;
	Builder.Function(TEXT("GetSpawnedEffect"), &ThisClass::GetSpawnedEffect, FUNC_BlueprintCallable,
					 {TEXT("MeshComp")});
	Builder.Property(TEXT("Template"), &ThisClass::Template, CPF_Edit);
	Builder.Property(TEXT("SocketName"), &ThisClass::SocketName, CPF_Edit);
	Builder.Property(TEXT("LocationOffset"), &ThisClass::LocationOffset, CPF_Edit);
	Builder.Property(TEXT("RotationOffset"), &ThisClass::RotationOffset, CPF_Edit);
	Builder.Property(TEXT("bDestroyAtEnd"), &ThisClass::bDestroyAtEnd, CPF_Edit);
}

namespace
{
/** The effects among MeshComp's children that carry Tag. */
TArray<UFXSystemComponent*> TaggedEffects(const USceneComponent* MeshComp, FName Tag)
{
	TArray<UFXSystemComponent*> Effects;
	if (MeshComp == nullptr)
	{
		return Effects;
	}
	TArray<USceneComponent*> Children;
	// Passing false limits the search to direct children, which is where attaching to MeshComp
	// puts the effect.
	MeshComp->GetChildrenComponents(false, Children);
	for (USceneComponent* const Child : Children)
	{
		UFXSystemComponent* const Effect = Cast<UFXSystemComponent>(Child);
		// An effect whose destruction has begun is skipped, so it is neither handed out nor ended
		// a second time.
		if (Effect != nullptr && !Effect->IsBeingDestroyed() && Effect->ComponentTags.Contains(Tag))
		{
			Effects.Add(Effect);
		}
	}
	return Effects;
}
} // namespace

UFXSystemComponent* UAnimNotifyState_TimedNiagaraEffect::GetSpawnedEffect(UMeshComponent* MeshComp)
{
	const TArray<UFXSystemComponent*> Effects = TaggedEffects(MeshComp, GetSpawnedComponentTag());
	return Effects.Num() > 0 ? Effects[0] : nullptr;
}

void UAnimNotifyState_TimedNiagaraEffect::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation,
													  float TotalDuration)
{
	if (UFXSystemComponent* const Effect = SpawnEffect(MeshComp, Animation))
	{
		// Tagged here, so an overriding SpawnEffect need not do it, and before Super, so the
		// script event can already use GetSpawnedEffect.
		Effect->ComponentTags.AddUnique(GetSpawnedComponentTag());
	}
	Super::NotifyBegin(MeshComp, Animation, TotalDuration);
}

void UAnimNotifyState_TimedNiagaraEffect::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	// TaggedEffects returns its own array, so destroying effects in the body does not disturb the
	// iteration.
	for (UFXSystemComponent* const Effect : TaggedEffects(MeshComp, GetSpawnedComponentTag()))
	{
		// Untagged first: a notify of the same name beginning later must not find an effect that is ending.
		Effect->ComponentTags.Remove(GetSpawnedComponentTag());
		if (bDestroyAtEnd)
		{
			Effect->DestroyComponent();
		}
		else
		{
			Effect->Deactivate();
		}
	}
	Super::NotifyEnd(MeshComp, Animation);
}

UFXSystemComponent* UAnimNotifyState_TimedNiagaraEffect::SpawnEffect(USkeletalMeshComponent* MeshComp,
																	 UAnimSequenceBase* Animation)
{
	if (Template == nullptr || MeshComp == nullptr)
	{
		return nullptr;
	}
	// Auto-destroy is the inverse of bDestroyAtEnd: when that is false, NotifyEnd only
	// deactivates, and UNiagaraComponent::Deactivate then destroys the component.
	return UNiagaraFunctionLibrary::SpawnSystemAttached(Template, MeshComp, SocketName, LocationOffset, RotationOffset,
														EAttachLocation::KeepRelativeOffset, !bDestroyAtEnd);
}
