// The enemies' AI controller in the sample content: the game's controller,
// whose jump across a navigation link places the enemy at the link's end and
// lets it go on.
#pragma once

#include "CoreMinimal.h"
#include "Enemy/HV_AIController.h"

UCLASS()
class WRENHOLLOWCONTENT_API ABP_EnemyAI_C : public AHV_AIController
{
	DECLARE_UCLASS(ABP_EnemyAI_C, AHV_AIController)
public:
	void ExecuteNavLinkAction(AHV_NavLinkProxy* NavLink, FVector Destination);

	explicit ABP_EnemyAI_C(const FObjectInitializer& ObjectInitializer);
};
