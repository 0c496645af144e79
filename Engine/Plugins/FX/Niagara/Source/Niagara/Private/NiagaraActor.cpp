/*
 * Wraps one Niagara component as the root of an actor and listens for its finish event. The
 * constructor creates the component, PostInitializeComponents binds the handler, and the handler
 * destroys the actor if asked to.
 */
#include "NiagaraActor.h"

#include "NiagaraComponent.h"

IMPLEMENT_UCLASS(ANiagaraActor, "/Script/Niagara")
{
	using ThisClass = ANiagaraActor;
	Builder.Function(TEXT("SetDestroyOnSystemFinish"), &ThisClass::SetDestroyOnSystemFinish, FUNC_BlueprintCallable,
					 {TEXT("bShouldDestroyOnSystemFinish")});
	Builder.Function(TEXT("OnNiagaraSystemFinished"), &ThisClass::OnNiagaraSystemFinished, FUNC_None,
					 {TEXT("FinishedComponent")});
	Builder.Property(TEXT("NiagaraComponent"), &ThisClass::NiagaraComponent,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

ANiagaraActor::ANiagaraActor(const FObjectInitializer& ObjectInitializer)
{
	NiagaraComponent = CreateDefaultSubobject<UNiagaraComponent>(TEXT("NiagaraComponent0"));
	SetRootComponent(NiagaraComponent);
}

void ANiagaraActor::SetDestroyOnSystemFinish(bool bShouldDestroyOnSystemFinish)
{
	bDestroyOnSystemFinish = bShouldDestroyOnSystemFinish;
}

void ANiagaraActor::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (NiagaraComponent != nullptr)
	{
		// The unique form keeps a repeated initialisation from binding the handler twice.
		NiagaraComponent->OnSystemFinished.AddUniqueDynamic(this, &ANiagaraActor::OnNiagaraSystemFinished);
	}
}

void ANiagaraActor::OnNiagaraSystemFinished(UNiagaraComponent* FinishedComponent)
{
	// The flag is read when the event fires, so it must be set before the system finishes; setting
	// it later does not destroy the actor.
	if (bDestroyOnSystemFinish)
	{
		Destroy();
	}
}
