#pragma once

#include "CollisionQueryParams.h"

class UActorComponent;

/**
 * The query parameters both line-of-sight components build at begin play: the
 * tag "TRACE_LineOfSightCheck", complex tracing, no face indices or physical
 * materials, ignoring the first player's pawn and the component's owner.
 */
FCollisionQueryParams MakeLineOfSightTraceParams(const UActorComponent* Component);
