// The gamepad-navigation switch. Every source file that reads or writes it
// includes this header and registers it; the console manager hands the
// variable created first to every later registration, so the module has one.
#pragma once

#include "HAL/IConsoleManager.h"

static TAutoConsoleVariable<bool> CVarEnableGamePadNav(TEXT("kw.Slate.EnableGamePadNav"), true,
	TEXT("if false, nav in the UI will be disabled. requires call of InitKWGamepadSupport to begin working."),
	ECVF_Default);
