/*
 * Describes the Quartz enums and structs to the reflection system under /Script/Engine. Each enum
 * block pairs a text name with an enumerator, and each struct block pairs a text name with a
 * pointer to the member it stands for. The blocks hold no timing logic; they only make these types
 * known by name. A value or member added to one of the types needs its own line here before
 * reflection can find it.
 */
#include "Sound/QuartzQuantizationUtilities.h"

// The compiler checks the enumerator on each line but not the text beside it, so a renamed
// enumerator needs its text changed by hand. Anything that looks a value up by name depends on
// that text.
IMPLEMENT_UENUM(EQuartzCommandQuantization, "/Script/Engine")
{
	Builder.Entry(TEXT("Bar"), EQuartzCommandQuantization::Bar);
	Builder.Entry(TEXT("Beat"), EQuartzCommandQuantization::Beat);
	Builder.Entry(TEXT("ThirtySecondNote"), EQuartzCommandQuantization::ThirtySecondNote);
	Builder.Entry(TEXT("SixteenthNote"), EQuartzCommandQuantization::SixteenthNote);
	Builder.Entry(TEXT("EighthNote"), EQuartzCommandQuantization::EighthNote);
	Builder.Entry(TEXT("QuarterNote"), EQuartzCommandQuantization::QuarterNote);
	Builder.Entry(TEXT("HalfNote"), EQuartzCommandQuantization::HalfNote);
	Builder.Entry(TEXT("WholeNote"), EQuartzCommandQuantization::WholeNote);
	Builder.Entry(TEXT("DottedSixteenthNote"), EQuartzCommandQuantization::DottedSixteenthNote);
	Builder.Entry(TEXT("DottedEighthNote"), EQuartzCommandQuantization::DottedEighthNote);
	Builder.Entry(TEXT("DottedQuarterNote"), EQuartzCommandQuantization::DottedQuarterNote);
	Builder.Entry(TEXT("DottedHalfNote"), EQuartzCommandQuantization::DottedHalfNote);
	Builder.Entry(TEXT("DottedWholeNote"), EQuartzCommandQuantization::DottedWholeNote);
	Builder.Entry(TEXT("SixteenthNoteTriplet"), EQuartzCommandQuantization::SixteenthNoteTriplet);
	Builder.Entry(TEXT("EighthNoteTriplet"), EQuartzCommandQuantization::EighthNoteTriplet);
	Builder.Entry(TEXT("QuarterNoteTriplet"), EQuartzCommandQuantization::QuarterNoteTriplet);
	Builder.Entry(TEXT("HalfNoteTriplet"), EQuartzCommandQuantization::HalfNoteTriplet);
	Builder.Entry(TEXT("Tick"), EQuartzCommandQuantization::Tick);
	Builder.Entry(TEXT("None"), EQuartzCommandQuantization::None);
}

// The spelling of this type differs from that of its neighbours, but it is the C++ name, so it has
// to be used exactly so wherever the type is mentioned.
IMPLEMENT_UENUM(EQuarztQuantizationReference, "/Script/Engine")
{
	Builder.Entry(TEXT("BarRelative"), EQuarztQuantizationReference::BarRelative);
	Builder.Entry(TEXT("TransportRelative"), EQuarztQuantizationReference::TransportRelative);
	Builder.Entry(TEXT("CurrentTimeRelative"), EQuarztQuantizationReference::CurrentTimeRelative);
}

// These five names also occur in EQuartzCommandQuantization, listed there in the opposite order.
// The two are separate types: convert between them case by case rather than by casting the number.
IMPLEMENT_UENUM(EQuartzTimeSignatureQuantization, "/Script/Engine")
{
	Builder.Entry(TEXT("HalfNote"), EQuartzTimeSignatureQuantization::HalfNote);
	Builder.Entry(TEXT("QuarterNote"), EQuartzTimeSignatureQuantization::QuarterNote);
	Builder.Entry(TEXT("EighthNote"), EQuartzTimeSignatureQuantization::EighthNote);
	Builder.Entry(TEXT("SixteenthNote"), EQuartzTimeSignatureQuantization::SixteenthNote);
	Builder.Entry(TEXT("ThirtySecondNote"), EQuartzTimeSignatureQuantization::ThirtySecondNote);
}

// The texts keep the full CommandOn prefix of the enumerators, so a lookup by name has to include
// it.
IMPLEMENT_UENUM(EQuartzCommandDelegateSubType, "/Script/Engine")
{
	Builder.Entry(TEXT("CommandOnFailedToQueue"), EQuartzCommandDelegateSubType::CommandOnFailedToQueue);
	Builder.Entry(TEXT("CommandOnQueued"), EQuartzCommandDelegateSubType::CommandOnQueued);
	Builder.Entry(TEXT("CommandOnCanceled"), EQuartzCommandDelegateSubType::CommandOnCanceled);
	Builder.Entry(TEXT("CommandOnAboutToStart"), EQuartzCommandDelegateSubType::CommandOnAboutToStart);
	Builder.Entry(TEXT("CommandOnStarted"), EQuartzCommandDelegateSubType::CommandOnStarted);
}

// CPF_Edit makes a property editable in the editor's details panels and CPF_BlueprintVisible
// exposes it to Blueprints. Every struct property below carries both, and none adds the read-only
// flag, so Blueprints may also write them.
IMPLEMENT_USTRUCT(FQuartzPulseOverrideStep, "/Script/Engine")
{
	Builder.Property(TEXT("NumberOfPulses"), &FQuartzPulseOverrideStep::NumberOfPulses,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("PulseDuration"), &FQuartzPulseOverrideStep::PulseDuration, CPF_Edit | CPF_BlueprintVisible);
}

// The member pointers tie each entry to the field's offset and type, so fields may be reordered in
// the struct without touching these lines.
IMPLEMENT_USTRUCT(FQuartzTimeSignature, "/Script/Engine")
{
	Builder.Property(TEXT("NumBeats"), &FQuartzTimeSignature::NumBeats, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("BeatType"), &FQuartzTimeSignature::BeatType, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("OptionalPulseOverride"), &FQuartzTimeSignature::OptionalPulseOverride,
					 CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_USTRUCT(FQuartzClockSettings, "/Script/Engine")
{
	Builder.Property(TEXT("TimeSignature"), &FQuartzClockSettings::TimeSignature, CPF_Edit | CPF_BlueprintVisible);
	// The leading b is part of the registered name, although the Unreal editor leaves it out of
	// the label it displays. A lookup must ask for "bIgnoreLevelChange".
	Builder.Property(TEXT("bIgnoreLevelChange"), &FQuartzClockSettings::bIgnoreLevelChange,
					 CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_USTRUCT(FQuartzQuantizationBoundary, "/Script/Engine")
{
	Builder.Property(TEXT("Quantization"), &FQuartzQuantizationBoundary::Quantization, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Multiplier"), &FQuartzQuantizationBoundary::Multiplier, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("CountingReferencePoint"), &FQuartzQuantizationBoundary::CountingReferencePoint,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bFireOnClockStart"), &FQuartzQuantizationBoundary::bFireOnClockStart,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bCancelCommandIfClockIsNotRunning"),
					 &FQuartzQuantizationBoundary::bCancelCommandIfClockIsNotRunning, CPF_Edit | CPF_BlueprintVisible);
}
