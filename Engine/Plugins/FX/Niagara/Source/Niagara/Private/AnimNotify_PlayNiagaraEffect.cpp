/*
 * Spawns a one-shot effect when an animation reaches the notify, either attached to a socket or
 * free in the world. Notify calls the virtual SpawnEffect and keeps the result weakly, so the
 * notify does not keep a finished effect alive. There is one slot per notify object, overwritten
 * by each Notify whatever the mesh.
 */
#include "AnimNotify_PlayNiagaraEffect.h"

#include "Animation/AnimSequenceBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"

IMPLEMENT_UCLASS(UAnimNotify_PlayNiagaraEffect, "/Script/Niagara")
{
	using ThisClass = UAnimNotify_PlayNiagaraEffect;
	Builder.ClassFlags(CLASS_Const | CLASS_CollapseCategories);
	Builder.Function(TEXT("GetSpawnedEffect"), &ThisClass::GetSpawnedEffect, FUNC_BlueprintCallable);
	Builder.Property(TEXT("Template"), &ThisClass::Template, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("LocationOffset"), &ThisClass::LocationOffset,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("RotationOffset"), &ThisClass::RotationOffset,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("Scale"), &ThisClass::Scale, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("Attached"), &ThisClass::Attached, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("SocketName"), &ThisClass::SocketName,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

UFXSystemComponent* UAnimNotify_PlayNiagaraEffect::GetSpawnedEffect()
{
	return SpawnedEffect.Get();
}

void UAnimNotify_PlayNiagaraEffect::Notify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	// Stored before Super so that the script event can already read it through GetSpawnedEffect; a
	// failed spawn clears the previous effect.
	SpawnedEffect = SpawnEffect(MeshComp, Animation);
	Super::Notify(MeshComp, Animation);
}

UFXSystemComponent* UAnimNotify_PlayNiagaraEffect::SpawnEffect(USkeletalMeshComponent* MeshComp,
															   UAnimSequenceBase* Animation)
{
	if (Template == nullptr || MeshComp == nullptr)
	{
		return nullptr;
	}
	if (Attached)
	{
		UNiagaraComponent* const Effect = UNiagaraFunctionLibrary::SpawnSystemAttached(
			Template, MeshComp, SocketName, LocationOffset, RotationOffset, EAttachLocation::KeepRelativeOffset, true);
		if (Effect != nullptr)
		{
			// SpawnSystemAttached takes no scale, so it is applied afterwards.
			Effect->SetRelativeScale3D(Scale);
		}
		return Effect;
	}
	const FTransform Socket = MeshComp->GetSocketTransform(SocketName);
	// The socket's scale and rotation act on the offset: at (100, 0, 0) with yaw 90 and unit
	// scale, an offset of (10, 0, 0) lands at (100, 10, 0).
	const FVector Location = Socket.TransformPosition(LocationOffset);
	// The offset rotation applies first, then the socket's, so the offset is in socket space;
	// swapping the factors would turn it about world axes.
	const FRotator Rotation = (Socket.GetRotation() * FQuat(RotationOffset)).Rotator();
	return UNiagaraFunctionLibrary::SpawnSystemAtLocation(MeshComp, Template, Location, Rotation, Scale, true);
}
