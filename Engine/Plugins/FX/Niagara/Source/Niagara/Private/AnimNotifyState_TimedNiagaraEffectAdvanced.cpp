/*
 * Adds a progress query to the timed effect by recording, per mesh, when its span began and how
 * long it lasts. NotifyBegin writes the record, GetNotifyProgress derives a fraction from it on
 * demand, and NotifyEnd drops it.
 */
#include "AnimNotifyState_TimedNiagaraEffectAdvanced.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"

IMPLEMENT_UCLASS(UAnimNotifyState_TimedNiagaraEffectAdvanced, "/Script/Niagara")
{
	Builder.Function(TEXT("GetNotifyProgress"), &UAnimNotifyState_TimedNiagaraEffectAdvanced::GetNotifyProgress,
					 FUNC_BlueprintCallable, {TEXT("MeshComp")});
}

namespace
{
float WorldTimeOf(const UMeshComponent* MeshComp)
{
	const UWorld* const World = MeshComp != nullptr ? MeshComp->GetWorld() : nullptr;
	return World != nullptr ? World->GetTimeSeconds() : 0.0f;
}
} // namespace

float UAnimNotifyState_TimedNiagaraEffectAdvanced::GetNotifyProgress(UMeshComponent* MeshComp)
{
	for (const FSpan& Span : Spans)
	{
		if (MeshComp != nullptr && Span.Mesh.Get() == MeshComp)
		{
			// A span of 2 s begun at world time 10 gives 0.75 at 11.5 and stays at 1 after 12. A
			// zero or negative duration counts as complete, which also avoids the division.
			return Span.Duration > 0.0f
					   ? FMath::Clamp((WorldTimeOf(MeshComp) - Span.StartTime) / Span.Duration, 0.0f, 1.0f)
					   : 1.0f;
		}
	}
	return 0.0f;
}

void UAnimNotifyState_TimedNiagaraEffectAdvanced::NotifyBegin(USkeletalMeshComponent* MeshComp,
															  UAnimSequenceBase* Animation, float TotalDuration)
{
	Super::NotifyBegin(MeshComp, Animation, TotalDuration);
	if (MeshComp == nullptr)
	{
		return;
	}
	// Removing the mesh's old record first keeps one span per mesh, so a repeated begin restarts
	// progress. Records of destroyed meshes go too.
	Spans.RemoveAll([MeshComp](const FSpan& Span) { return !Span.Mesh.IsValid() || Span.Mesh.Get() == MeshComp; });
	Spans.Add({MeshComp, WorldTimeOf(MeshComp), TotalDuration});
}

void UAnimNotifyState_TimedNiagaraEffectAdvanced::NotifyEnd(USkeletalMeshComponent* MeshComp,
															UAnimSequenceBase* Animation)
{
	Super::NotifyEnd(MeshComp, Animation);
	Spans.RemoveAll([MeshComp](const FSpan& Span) { return !Span.Mesh.IsValid() || Span.Mesh.Get() == MeshComp; });
}
