#include "KW_SystemSaveGame.h"

IMPLEMENT_UCLASS(UKW_SystemSaveGame, "/Script/KW_SaveUtils") {}
