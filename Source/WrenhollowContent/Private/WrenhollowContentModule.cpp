#include "Modules/ModuleManager.h"

// The sample content's script classes register themselves in
// "/Script/WrenhollowContent" from their own sources.
IMPLEMENT_MODULE(FDefaultModuleImpl, WrenhollowContent)
