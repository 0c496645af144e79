#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FTick);

/**
 * A component that only ticks and tells scripts so through OnTick, once per
 * tick, so that script logic runs in whatever tick group the component is
 * given. Its group, interval and enabled state are the engine's defaults
 * unless the owner or level sets them.
 */
UCLASS(Config = Engine)
class KW_UTILS_API UTickGroupComponent : public UActorComponent
{
	DECLARE_UCLASS(UTickGroupComponent, UActorComponent)
public:
	UTickGroupComponent();

	~UTickGroupComponent() override = default;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

protected:
	/** Broadcast after every tick of the component. */
	UPROPERTY(BlueprintAssignable)
	FTick OnTick;
};
