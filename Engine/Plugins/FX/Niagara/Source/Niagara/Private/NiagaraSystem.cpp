/*
 * Registers the Niagara system asset class, with no functions or properties exposed.
 */
#include "NiagaraSystem.h"

IMPLEMENT_UCLASS(UNiagaraSystem, "/Script/Niagara") {}
