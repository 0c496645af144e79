// Text-to-value rules shared by console variables and config reads.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

namespace UE::Core::Private
{
// "true", "yes", "on" -> 1 and "false", "no", "off" -> 0 (any case, surrounding
// white space ignored); otherwise -1 (not a word).
int32 ParseBoolWord(const TCHAR* Text);
// A bool word, or else any number that is not zero ("0.5" is true, "abc" false).
bool ParseBoolText(const TCHAR* Text);
// A bool word as 1/0, or else C atoi.
int32 ParseIntText(const TCHAR* Text);
// A bool word as 1/0, or else C atof.
float ParseFloatText(const TCHAR* Text);
// Truncates toward zero, saturating at the int32 range; NaN gives 0.
int32 SaturatingFloatToInt(float Value);
// Shortest fixed-looking text that reads back as the same float: "0.5", "32.0", "1e+10".
FString FloatToText(float Value);
} // namespace UE::Core::Private
