/*
 * Registers both override maps as properties, so that save-game serialisation includes the
 * player's rebindings in the file.
 */
#include "KW_SystemSaveGame.h"

IMPLEMENT_UCLASS(UKW_SystemSaveGame, "/Script/KW_SaveUtils")
{
	Builder.Property(TEXT("ActionBindingOverrides"), &UKW_SystemSaveGame::ActionBindingOverrides,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("AxisBindingOverrides"), &UKW_SystemSaveGame::AxisBindingOverrides,
					 CPF_Edit | CPF_BlueprintVisible);
}
