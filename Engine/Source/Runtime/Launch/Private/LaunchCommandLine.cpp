/*
 * Turns the launcher's arguments into an FLaunchOptions, or into a one-line error message. A
 * single table supplies the names to match, the form quoted in errors and the lines of the usage
 * text. Parse looks for a help request first, then checks each argument against the table and
 * stores its value through ReadValue. The span is settled last, by ResolveSpan, because a span in
 * seconds depends on a step that may come later on the command line; FReadArguments carries what
 * it needs.
 */
#include "LaunchCommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace
{
// A new kind needs a row in the table and a case in ReadValue, and a place in IsFlag if it takes
// no value.
enum class EOptionKind
{
	ProjectDir,
	SavedDir,
	EngineDir,
	Map,
	Seed,
	Frames,
	Seconds,
	Step,
	NoSession,
	Verbose,
};

struct FOptionSpec
{
	// Without the leading dash; FindOption compares it ignoring case.
	const TCHAR* Name;
	EOptionKind Kind;
	/** The accepted form, as errors and the usage show it. */
	const TCHAR* Form;
	const TCHAR* Help;
};

// The usage lists the rows in this order. The ranges in the help texts repeat by hand the checks
// in ReadValue and ResolveSpan, so change both together.
const FOptionSpec Options[] = {
	{TEXT("ProjectDir"), EOptionKind::ProjectDir, TEXT("-ProjectDir=DIR"),
	 TEXT("the project folder holding Config/ and Content/; default: the current folder when it holds Config/, "
		  "else the project the game was built from")},
	{TEXT("SavedDir"), EOptionKind::SavedDir, TEXT("-SavedDir=DIR"),
	 TEXT("where Saved/ goes (logs, SaveGames/<user id>/); default: the project's Saved/")},
	{TEXT("EngineDir"), EOptionKind::EngineDir, TEXT("-EngineDir=DIR"),
	 TEXT("the engine folder holding Binaries/ThirdParty/; default: ../Engine/ beside the executable")},
	{TEXT("Map"), EOptionKind::Map, TEXT("-Map=NAME"),
	 TEXT("the map to play, by short name (under /Game/Maps/) or long name; default: the configured map")},
	{TEXT("Seed"), EOptionKind::Seed, TEXT("-Seed=N"),
	 TEXT("a whole number from 0 to 2147483647: seeds the random draws and fixes the clocks, so two runs print "
		  "the same; default: unseeded")},
	{TEXT("Frames"), EOptionKind::Frames, TEXT("-Frames=N"),
	 TEXT("the span as a whole number of frames, at least 1; default: 600 (10 s at the default step)")},
	{TEXT("Seconds"), EOptionKind::Seconds, TEXT("-Seconds=S"),
	 TEXT("the span in seconds of game time, more than 0 (not with -Frames); default: -Frames")},
	{TEXT("Step"), EOptionKind::Step, TEXT("-Step=DT"),
	 TEXT("the fixed frame step in seconds, more than 0 and at most the -Seconds span; default: 1/60")},
	{TEXT("NoSession"), EOptionKind::NoSession, TEXT("-NoSession"),
	 TEXT("run the game without the session's autopilot and printing")},
	{TEXT("Verbose"), EOptionKind::Verbose, TEXT("-Verbose"),
	 TEXT("after the summary, also list the modules loaded and the engine subsystems")},
};

// The frame count ends up in an int32, so this is the largest span; the error messages spell the
// number out.
constexpr int32 MaxFrames = std::numeric_limits<int32>::max();

// Compares the whole argument, so -help=1 is no help request and ends as an unknown option.
bool IsUsageArgument(const FString& Argument)
{
	return Argument.Equals(TEXT("-help"), ESearchCase::IgnoreCase) ||
		   Argument.Equals(TEXT("--help"), ESearchCase::IgnoreCase) ||
		   Argument.Equals(TEXT("-h"), ESearchCase::IgnoreCase);
}

bool IsFlag(EOptionKind Kind)
{
	return Kind == EOptionKind::NoSession || Kind == EOptionKind::Verbose;
}

// Returns a pointer into the static table, which stays valid and identifies the option however its
// name was capitalised; null when nothing matches, an empty name included.
const FOptionSpec* FindOption(const FString& Name)
{
	for (const FOptionSpec& Option : Options)
	{
		if (Name.Equals(Option.Name, ESearchCase::IgnoreCase))
		{
			return &Option;
		}
	}
	return nullptr;
}

// The copy is needed because the buffer of TCHAR_TO_UTF8 lives only until the end of the
// expression, while the parsers keep pointers into the text.
std::string ToUtf8(const FString& Text)
{
	return std::string(TCHAR_TO_UTF8(*Text));
}

/** The whole of Text as an integer; none for anything else (signs, spaces, fractions, overflow). */
std::optional<int64> ParseWholeNumber(const FString& Text)
{
	const std::string Utf8 = ToUtf8(Text);
	int64 Value = 0;
	// from_chars skips no spaces and takes no plus, but it does read a minus: "-5" gives -5, which
	// the callers' range checks turn away.
	const auto [End, Error] = std::from_chars(Utf8.data(), Utf8.data() + Utf8.size(), Value);
	// The end check rejects trailing text: "2.5" stops at the point and "12x" at the x. Overflow
	// is reported through Error.
	if (Utf8.empty() || Error != std::errc() || End != Utf8.data() + Utf8.size())
	{
		return std::nullopt;
	}
	return Value;
}

/** The whole of Text as a finite decimal number ("2", "0.5", "1e3"); none for anything else. */
std::optional<double> ParseNumber(const FString& Text)
{
	const std::string Utf8 = ToUtf8(Text);
	double Value = 0.0;
	// from_chars ignores the locale, so the decimal separator is a point everywhere.
	const auto [End, Error] = std::from_chars(Utf8.data(), Utf8.data() + Utf8.size(), Value);
	// from_chars also accepts "inf" and "nan" without an error, hence the isfinite test.
	if (Utf8.empty() || Error != std::errc() || End != Utf8.data() + Utf8.size() || !std::isfinite(Value))
	{
		return std::nullopt;
	}
	return Value;
}

// For example, -Seed=x gives "-Seed=x: the seed is not a whole number from 0 to 2147483647
// (-Seed=N)."
FString Malformed(const FString& Argument, const FOptionSpec& Option, const TCHAR* Why)
{
	return FString::Printf(TEXT("%s: %s (%s)."), *Argument, Why, Option.Form);
}

/** What the arguments gave, before the span is worked out from them. */
struct FReadArguments
{
	// Kept as int64 so that a count beyond int32 can be seen and refused before it is narrowed.
	std::optional<int64> Frames;
	std::optional<double> Seconds;
	FString SecondsArgument;
	// Empty when -Step was not given, by which ResolveSpan tells a chosen step from the default
	// one. Both argument texts are kept as typed, for its messages.
	FString StepArgument;
};

/** Stores one option's value; false with OutError when it is malformed. */
bool ReadValue(const FOptionSpec& Option, const FString& Argument, const FString& Value, FLaunchOptions& Out,
			   FReadArguments& Read, FString& OutError)
{
	switch (Option.Kind)
	{
	case EOptionKind::ProjectDir:
	case EOptionKind::SavedDir:
	case EOptionKind::EngineDir:
	case EOptionKind::Map:
	{
		// -Map= is refused because the launcher takes an empty string to mean that the option was
		// not given.
		if (Value.IsEmpty())
		{
			OutError = Malformed(Argument, Option, TEXT("the value is missing"));
			return false;
		}
		FString& Target = Option.Kind == EOptionKind::ProjectDir ? Out.ProjectDir
						  : Option.Kind == EOptionKind::SavedDir ? Out.SavedDir
						  : Option.Kind == EOptionKind::EngineDir ? Out.EngineDir
																  : Out.Map;
		Target = Value;
		return true;
	}
	case EOptionKind::Seed:
	{
		const std::optional<int64> Seed = ParseWholeNumber(Value);
		if (!Seed || *Seed < 0 || *Seed > std::numeric_limits<int32>::max())
		{
			OutError = Malformed(Argument, Option, TEXT("the seed is not a whole number from 0 to 2147483647"));
			return false;
		}
		// A separate flag is needed because 0 is a valid seed.
		Out.bSeeded = true;
		Out.Seed = int32(*Seed);
		return true;
	}
	case EOptionKind::Frames:
		Read.Frames = ParseWholeNumber(Value);
		if (!Read.Frames || *Read.Frames < 1 || *Read.Frames > MaxFrames)
		{
			OutError = Malformed(Argument, Option, TEXT("the span is not a whole number of frames from 1 to 2147483647"));
			return false;
		}
		return true;
	case EOptionKind::Seconds:
		Read.Seconds = ParseNumber(Value);
		Read.SecondsArgument = Argument;
		if (!Read.Seconds || !(*Read.Seconds > 0.0))
		{
			OutError = Malformed(Argument, Option, TEXT("the span is not a number of seconds above 0"));
			return false;
		}
		return true;
	case EOptionKind::Step:
	{
		const std::optional<double> Step = ParseNumber(Value);
		// The step is stored as a float, so it is checked again after narrowing: 1e39 would become
		// infinity and 1e-50 would become 0, by which ResolveSpan would then divide.
		if (!Step || !(*Step > 0.0) || !std::isfinite(float(*Step)) || !(float(*Step) > 0.0f))
		{
			OutError = Malformed(Argument, Option, TEXT("the step is not a number of seconds above 0"));
			return false;
		}
		Out.Step = float(*Step);
		Read.StepArgument = Argument;
		return true;
	}
	// Not reached from Parse, which refuses a flag with a value and calls this only when there is
	// one.
	case EOptionKind::NoSession:
	case EOptionKind::Verbose:
		break;
	}
	return true;
}

/** Works the frame count out of -Frames or -Seconds and the step; false with OutError when they do not fit. */
bool ResolveSpan(const FReadArguments& Read, FLaunchOptions& Out, FString& OutError)
{
	if (Read.Frames && Read.Seconds)
	{
		OutError = TEXT("-Frames and -Seconds both give the span: give one of them (-Frames=N or -Seconds=S).");
		return false;
	}
	if (Read.Frames)
	{
		Out.Frames = int32(*Read.Frames);
		return true;
	}
	// With neither option given, Out.Frames keeps the default it got when Parse reset the options.
	if (!Read.Seconds)
	{
		return true;
	}
	// The same comparison is made twice to choose the message: this one blames the step the user
	// typed, the next one the span when the step is the default.
	if (double(Out.Step) > *Read.Seconds && !Read.StepArgument.IsEmpty())
	{
		OutError = FString::Printf(TEXT("%s is longer than the span %s: the step must be at most the span (-Step=DT)."),
								   *Read.StepArgument, *Read.SecondsArgument);
		return false;
	}
	if (double(Out.Step) > *Read.Seconds)
	{
		OutError = FString::Printf(TEXT("%s is shorter than the default step of %g s: the span must be at least one "
										"step (-Seconds=S, or a shorter -Step=DT)."),
								   *Read.SecondsArgument, double(Out.Step));
		return false;
	}
	// Rounds up so that the frames cover the whole span: 1 s at a step of 0.3 s is 3.33 steps, so
	// 4 frames.
	const double Frames = std::ceil(*Read.Seconds / double(Out.Step));
	// Tested while still a double, because converting a value outside int32's range is undefined.
	if (Frames > double(MaxFrames))
	{
		OutError = FString::Printf(TEXT("%s takes more than 2147483647 frames at a step of %g s: choose a shorter "
										"span or a longer step (-Seconds=S, -Step=DT)."),
								   *Read.SecondsArgument, double(Out.Step));
		return false;
	}
	Out.Frames = FMath::Max(1, int32(Frames));
	return true;
}
} // namespace

// On false OutError is set and OutOptions may be partly filled, so use the options only on true. A
// help request also returns true, with only bShowUsage changed from the defaults.
bool FLaunchCommandLine::Parse(const TArray<FString>& Arguments, FLaunchOptions& OutOptions, FString& OutError)
{
	OutOptions = FLaunchOptions();
	// A separate pass, so that a help request wins over errors anywhere on the line: "-Bogus
	// --help" shows the usage.
	for (const FString& Argument : Arguments)
	{
		if (IsUsageArgument(Argument))
		{
			OutOptions.bShowUsage = true;
			return true;
		}
	}
	FReadArguments Read;
	// Holds table rows, not typed names, so -seed=1 and -SEED=2 count as the same option given
	// twice.
	TArray<const FOptionSpec*> Given;
	for (const FString& Argument : Arguments)
	{
		// A bare word or a double dash leaves Option null, so --Seed=1 is reported as unknown.
		const bool bOption = Argument.StartsWith(TEXT("-")) && !Argument.StartsWith(TEXT("--"));
		int32 Equals = INDEX_NONE;
		const bool bHasValue = Argument.FindChar(TEXT('='), Equals);
		// The name ends at the first equals sign, so a value may contain more of them: in
		// -SavedDir=/a=b the sign is at index 9, the name is the 8 characters from index 1 and the
		// value is "/a=b".
		const FOptionSpec* const Option = bOption ? FindOption(bHasValue ? Argument.Mid(1, Equals - 1) : Argument.Mid(1))
												  : nullptr;
		if (Option == nullptr)
		{
			OutError = FString::Printf(TEXT("%s: unknown option; the options are -Name=Value or -Name, as --help lists them."),
									   *Argument);
			return false;
		}
		if (Given.Contains(Option))
		{
			OutError = FString::Printf(TEXT("%s: %s is given twice; give it once (%s)."), *Argument, Option->Form,
									   Option->Form);
			return false;
		}
		Given.Add(Option);
		// One comparison catches both mistakes: a flag written with a value and a valued option
		// written without one.
		if (IsFlag(Option->Kind) == bHasValue)
		{
			OutError = FString::Printf(TEXT("%s: the option is written %s."), *Argument, Option->Form);
			return false;
		}
		// Uses |= so that options after -Verbose do not clear it again.
		OutOptions.bVerbose |= Option->Kind == EOptionKind::Verbose;
		if (bHasValue && !ReadValue(*Option, Argument, Argument.Mid(Equals + 1), OutOptions, Read, OutError))
		{
			return false;
		}
	}
	// Runs after the loop so that -Seconds and -Step may come in either order.
	return ResolveSpan(Read, OutOptions, OutError);
}

FString FLaunchCommandLine::GetUsage(const FString& ProgramName)
{
	FString Usage = FString::Printf(TEXT("Usage: %s [options]\n"
										 "Plays the game headless for a fixed span of frames and prints the session.\n"
										 "\n"
										 "Options:\n"),
									*ProgramName);
	for (const FOptionSpec& Option : Options)
	{
		Usage += FString::Printf(TEXT("  %s\n      %s\n"), Option.Form, Option.Help);
	}
	// Written by hand, as the help spellings are in IsUsageArgument and not in the table. The exit
	// statuses restate those of LaunchMain.cpp and must change with them.
	Usage += FString::Printf(TEXT("  -help, --help, -h\n      print this text and exit\n"
								  "\n"
								  "Exit status: 0 when the game played and every save was written; 1 when the engine "
								  "failed to start, a save failed or the output could not be written; 2 for a command-line error; 128 + N when signal N "
								  "(SIGINT, SIGTERM, SIGHUP) ended the run early, after a clean shutdown with its summary "
								  "and saves (a second signal ends it at once).\n"
								  "\n"
								  "Example:\n"
								  "  %s -Map=Hollow -Seconds=60 -Seed=1 -SavedDir=/tmp/wrenhollow\n"),
							 *ProgramName);
	return Usage;
}
