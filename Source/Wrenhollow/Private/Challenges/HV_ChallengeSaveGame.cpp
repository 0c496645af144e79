/*
 * Registers the saved challenge progress; bDirty is transient, so the mark for unsaved changes
 * stays out of the file.
 */
#include "Challenges/HV_ChallengeSaveGame.h"

IMPLEMENT_UCLASS(UHV_ChallengeSaveGame, "/Script/Wrenhollow")
{
	Builder.Property(TEXT("ChallengeStats"), &UHV_ChallengeSaveGame::ChallengeStats, CPF_Edit);
	Builder.Property(TEXT("CompletedChallenges"), &UHV_ChallengeSaveGame::CompletedChallenges, CPF_Edit);
	Builder.Property(TEXT("bDirty"), &UHV_ChallengeSaveGame::bDirty, CPF_Transient);
}
