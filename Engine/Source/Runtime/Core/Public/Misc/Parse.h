// FParse: reads "Key=Value" options and "-Switch" flags out of a command line
// or any text of white-space separated options.
//
// A Match is found ignoring ASCII case, outside double-quoted stretches, and
// only where it does not continue an identifier (the character before it is
// not a letter, digit or '_'), so "Frames=" does not match "-MaxFrames=5".
// Leaves out the engine's line, hex-number and GUID readers.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

struct CORE_API FParse
{
	// Finds Match (usually ending in '=') in Stream and reads the value after
	// it: a double-quoted value up to the closing quote (quotes removed),
	// otherwise up to white space, and also up to ',' or ')' when
	// bShouldStopOnSeparator. Returns false and leaves Value alone when Match
	// is absent. Null streams or matches are never found.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator = true);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FName& Name);
	// Numbers are read from the value with FCString::Atoi / Atoi64 / Atof /
	// Atod rules, so a malformed number gives 0 (and still returns true).
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int32& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int64& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, float& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, double& Value);

	// Reads a boolean value after Match: "true", "yes", "on" and "1" give
	// true, "false", "no", "off" and "0" false (ignoring case). Returns false
	// and leaves OnOff alone when Match is absent or the value is none of these.
	static bool Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff);

	// True when Stream holds the switch "-Param" or "/Param" as a whole word
	// (ignoring case), outside quotes.
	static bool Param(const TCHAR* Stream, const TCHAR* Param);

	// Reads the next white-space separated token from Stream and advances it;
	// a double-quoted token keeps its inner spaces and loses its quotes.
	// Returns false at the end of the stream.
	static bool Token(const TCHAR*& Stream, FString& Arg);
};
