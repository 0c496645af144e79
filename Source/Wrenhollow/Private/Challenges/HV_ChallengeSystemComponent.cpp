#include "Challenges/HV_ChallengeSystemComponent.h"

IMPLEMENT_UCLASS(UHV_ChallengeSystemComponent, "/Script/Wrenhollow") {}
