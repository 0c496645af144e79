#include "Kismet/FloatSpringState.h"

// The engine keeps the spring state out of reflection's property list; it is
// a plain record for scripts to pass around.
IMPLEMENT_USTRUCT(FFloatSpringState, "/Script/Engine") {}
