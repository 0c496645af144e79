/*
 * Gives an item to the player who touches its capsule, then removes itself. A placed pickup also
 * stores a named flag in the world state and reads it at begin play, so one already taken does not
 * come back; an unplaced one neither reads nor writes the flag.
 */
#include "World/BP_Pickup_C.h"

#include "Components/CapsuleComponent.h"
#include "Core/BP_GameInstance_C.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Items/HV_Item.h"
#include "Kismet/GameplayStatics.h"
#include "Saves/HV_SaveGameUtils.h"

IMPLEMENT_UCLASS(ABP_Pickup_C, "/Script/WrenhollowContent")
{
	Builder.Property(TEXT("Trigger"), &ABP_Pickup_C::Trigger,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("Item"), &ABP_Pickup_C::Item, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Count"), &ABP_Pickup_C::Count, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bPlaced"), &ABP_Pickup_C::bPlaced, CPF_Edit | CPF_BlueprintVisible);
	Builder.ScriptOverride(TEXT("ReceiveBeginPlay"), &ABP_Pickup_C::ReceiveBeginPlay);
	Builder.ScriptOverride(TEXT("ReceiveActorBeginOverlap"), &ABP_Pickup_C::ReceiveActorBeginOverlap);
}

ABP_Pickup_C::ABP_Pickup_C()
{
	Trigger = CreateDefaultSubobject<UCapsuleComponent>(TEXT("Trigger"));
	Trigger->SetCapsuleSize(80.0f, 100.0f, false);
	Trigger->SetCollisionProfileName(TEXT("Pickup"));
	Trigger->SetCanEverAffectNavigation(false);
	RootComponent = Trigger;
}

// The key comes from the object name, so "Pickup_3" yields "Taken.Pickup_3". Renaming a placed
// pickup gives it a new key, and saves holding the old one no longer hide it.
FName ABP_Pickup_C::TakenFlag() const
{
	return FName(*(FString(TEXT("Taken.")) + GetName()));
}

void ABP_Pickup_C::ReceiveBeginPlay()
{
	bool bTaken = false;
	// The stored value decides, not bTaken: a value of 0 counts as not taken.
	if (bPlaced && UHV_SaveGameUtils::GetNamedSaveData(this, TakenFlag(), bTaken) > 0)
	{
		Destroy();
	}
}

void ABP_Pickup_C::ReceiveActorBeginOverlap(AActor* OtherActor)
{
	// Other actors, including pawns that are not the first player's, pass through. The destruction
	// check keeps a second overlap from giving the item twice.
	if (OtherActor == nullptr || OtherActor != UGameplayStatics::GetPlayerPawn(this, 0) || IsActorBeingDestroyed())
	{
		return;
	}
	UBP_GameInstance_C* const Game = Cast<UBP_GameInstance_C>(GetWorld()->GetGameInstance());
	if (Game == nullptr)
	{
		return;
	}
	Game->GiveItem(Item, Count);
	if (bPlaced)
	{
		Game->SetWorldState(TakenFlag(), 1);
	}
	Destroy();
}
