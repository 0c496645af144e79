/*
 * Registers the listener class and holds the input configuration that the tests start the game
 * with.
 */
#include "InputTestTypes.h"

IMPLEMENT_UCLASS(UInputListener, "/Script/EngineTests") {}

// Each + line appends one array element, and tests rely on the order: Shift+F is ActionMappings[3]
// and S is AxisMappings[1].
const TCHAR* const TestInputIni = TEXT("[/Script/Engine.InputSettings]\n"
									   "+ActionMappings=(ActionName=\"Jump\",Key=SpaceBar)\n"
									   "+ActionMappings=(ActionName=\"Jump\",Key=Gamepad_FaceButton_Bottom)\n"
									   "+ActionMappings=(ActionName=\"Fire\",Key=LeftMouseButton)\n"
									   "+ActionMappings=(ActionName=\"Fire\",bShift=True,Key=F)\n"
									   "+AxisMappings=(AxisName=\"MoveForward\",Scale=1.000000,Key=W)\n"
									   "+AxisMappings=(AxisName=\"MoveForward\",Scale=-1.000000,Key=S)\n"
									   "+AxisMappings=(AxisName=\"MoveForward\",Scale=1.000000,Key=Gamepad_LeftY)\n"
									   "+AxisMappings=(AxisName=\"LookUp\",Scale=1.000000,Key=MouseY)\n");
