/*
 * Registers USaveGame as abstract, so saves are made from subclasses.
 */
#include "GameFramework/SaveGame.h"

IMPLEMENT_UCLASS(USaveGame, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Abstract);
}
