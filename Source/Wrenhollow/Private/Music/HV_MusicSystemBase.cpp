#include "Music/HV_MusicSystemBase.h"

IMPLEMENT_UCLASS(AHV_MusicSystemBase, "/Script/Wrenhollow") {}
