// The three coordinate axes as the engine names them (EAxis::X, Y, Z), for the
// axis accessors of matrices and transforms. Left out: EAxisList.
#pragma once

#include "CoreTypes.h"

namespace EAxis
{
enum Type
{
	None,
	X,
	Y,
	Z,
};
}
