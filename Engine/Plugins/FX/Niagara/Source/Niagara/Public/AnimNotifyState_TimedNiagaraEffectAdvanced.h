// The timed Niagara notify state that also knows how far through its span
// each mesh is.
//
// Models the engine's UAnimNotifyState_TimedNiagaraEffectAdvanced: the
// progress of a span is the world time since NotifyBegin over the span's
// length. Leaves out the per-frame tick that writes the progress into the
// effect's parameters.
#pragma once

#include "AnimNotifyState_TimedNiagaraEffect.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

UCLASS(Blueprintable, meta = (DisplayName = "Advanced Timed Niagara Effect"))
class NIAGARA_API UAnimNotifyState_TimedNiagaraEffectAdvanced : public UAnimNotifyState_TimedNiagaraEffect
{
	DECLARE_UCLASS(UAnimNotifyState_TimedNiagaraEffectAdvanced, UAnimNotifyState_TimedNiagaraEffect)
public:
	/** How far MeshComp is through its span, 0 to 1; 0 when no span runs for it. */
	UFUNCTION(BlueprintCallable)
	float GetNotifyProgress(UMeshComponent* MeshComp);

	void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration) override;
	void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

private:
	struct FSpan
	{
		TWeakObjectPtr<UMeshComponent> Mesh;
		float StartTime = 0.0f;
		float Duration = 0.0f;
	};
	TArray<FSpan> Spans;
};
