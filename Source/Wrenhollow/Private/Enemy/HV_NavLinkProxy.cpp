/*
 * A navigation link that stays reserved for a while after use. ReleaseReservation starts a timer,
 * and when it fires OnReleaseTimer clears the holder and enables the smart link again.
 */
#include "Enemy/HV_NavLinkProxy.h"

#include "AIController.h"
#include "Engine/World.h"

IMPLEMENT_UCLASS(AHV_NavLinkProxy, "/Script/Wrenhollow")
{
	using ThisClass = AHV_NavLinkProxy;
	Builder.Function(TEXT("RefreshPathVisualizer"), &ThisClass::RefreshPathVisualizer);
	Builder.Property(TEXT("JumpLength"), &ThisClass::JumpLength,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("LinkRightPos"), &ThisClass::LinkRightPos, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("LinkLeftPos"), &ThisClass::LinkLeftPos, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ArcHeight"), &ThisClass::ArcHeight, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("JumpPath"), &ThisClass::JumpPath, CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("ReservedBy"), &ThisClass::ReservedBy, CPF_Transient);
}

AHV_NavLinkProxy::AHV_NavLinkProxy(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	// The engine's base constructor adds a default point link; removing it leaves the smart link
	// as the one in use.
	PointLinks.Empty();
	bSmartLinkIsRelevant = true;
}

void AHV_NavLinkProxy::RefreshPathVisualizer() {}

void AHV_NavLinkProxy::PostLoad()
{
	Super::PostLoad();
}

void AHV_NavLinkProxy::PostRegisterAllComponents()
{
	Super::PostRegisterAllComponents();
}

void AHV_NavLinkProxy::ReleaseReservation()
{
	// The delay is spread between half and one and a half times ReleaseDelay: 2 gives 1 to 3
	// seconds. ReleaseDelay must be above zero, since the timer manager does not start a timer
	// with a rate of zero. Another call restarts the wait, because the handle is reused.
	const float Delay = ReleaseDelay * 0.5f + FMath::FRand() * ReleaseDelay;
	GetWorldTimerManager().SetTimer(ReleaseTimerHandle, this, &AHV_NavLinkProxy::OnReleaseTimer, Delay, false);
}

void AHV_NavLinkProxy::OnReleaseTimer()
{
	ReservedBy = nullptr;
	SetSmartLinkEnabled(true);
}
