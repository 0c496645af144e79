/*
 * Stamps default-constructed paint arguments with the platform clock's current seconds.
 */
#include "Types/PaintArgs.h"

FPaintArgs::FPaintArgs() : CurrentTime(FPlatformTime::Seconds()) {}
