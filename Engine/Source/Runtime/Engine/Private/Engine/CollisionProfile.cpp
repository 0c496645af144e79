/*
 * Resolves collision channels and named profiles from configuration. Engine channels are fixed in
 * the tables here, while custom ones come from DefaultChannelResponses. Query indices number the
 * trace and object channels separately, engine channels first. A profile lookup starts from the
 * default responses and lays the profile's own on top, using ECC_MAX throughout to mean that no
 * channel was found.
 */
#include "Engine/CollisionProfile.h"

#include "UObject/UObjectGlobals.h"

namespace
{
// Array order defines the query index: Visibility is 0 and Camera is 1, so reordering would change
// what stored indices mean.
constexpr ECollisionChannel EngineTraceChannels[] = {ECC_Visibility, ECC_Camera};
constexpr ECollisionChannel EngineObjectChannels[] = {ECC_WorldStatic, ECC_WorldDynamic, ECC_Pawn,
													  ECC_PhysicsBody, ECC_Vehicle,		 ECC_Destructible};
} // namespace

IMPLEMENT_USTRUCT(FCustomChannelSetup, "/Script/Engine")
{
	Builder.Property(TEXT("Channel"), &FCustomChannelSetup::Channel);
	Builder.Property(TEXT("DefaultResponse"), &FCustomChannelSetup::DefaultResponse);
	Builder.Property(TEXT("bTraceType"), &FCustomChannelSetup::bTraceType);
	Builder.Property(TEXT("bStaticObject"), &FCustomChannelSetup::bStaticObject);
	Builder.Property(TEXT("Name"), &FCustomChannelSetup::Name);
}

IMPLEMENT_USTRUCT(FResponseChannel, "/Script/Engine")
{
	Builder.Property(TEXT("Channel"), &FResponseChannel::Channel);
	Builder.Property(TEXT("Response"), &FResponseChannel::Response);
}

IMPLEMENT_USTRUCT(FCollisionResponseTemplate, "/Script/Engine")
{
	Builder.Property(TEXT("Name"), &FCollisionResponseTemplate::Name);
	Builder.Property(TEXT("CollisionEnabled"), &FCollisionResponseTemplate::CollisionEnabled);
	Builder.Property(TEXT("ObjectTypeName"), &FCollisionResponseTemplate::ObjectTypeName);
	Builder.Property(TEXT("CustomResponses"), &FCollisionResponseTemplate::CustomResponses);
}

IMPLEMENT_UCLASS(UCollisionProfile, "/Script/Engine")
{
	// The properties marked CPF_Config below are read from the Engine configuration.
	Builder.ClassFlags(CLASS_Config | CLASS_DefaultConfig).ConfigName(TEXT("Engine"));
	Builder.Property(TEXT("DefaultChannelResponses"), &UCollisionProfile::DefaultChannelResponses, CPF_Config);
	Builder.Property(TEXT("Profiles"), &UCollisionProfile::Profiles, CPF_Config);
}

const FName UCollisionProfile::BlockAll_ProfileName(TEXT("BlockAll"));
const FName UCollisionProfile::Pawn_ProfileName(TEXT("Pawn"));

UCollisionProfile* UCollisionProfile::Get()
{
	// The class default object serves as the one shared instance, so changes made through this
	// pointer are seen by its other users.
	return GetMutableDefault<UCollisionProfile>();
}

// Built anew for each conversion, so it follows changes to the setups. If custom channel 1 is an
// object channel and channel 3 a trace channel, the trace mapping is Visibility, Camera, channel
// 3, and index 2 means channel 3.
TArray<ECollisionChannel> UCollisionProfile::BuildQueryMapping(bool bTraceType) const
{
	TArray<ECollisionChannel> Mapping;
	if (bTraceType)
	{
		Mapping.Append(EngineTraceChannels, UE_ARRAY_COUNT(EngineTraceChannels));
	}
	else
	{
		Mapping.Append(EngineObjectChannels, UE_ARRAY_COUNT(EngineObjectChannels));
	}
	// Custom channels follow in channel order, whatever order the configuration lists them in.
	for (int32 Channel = ECC_GameTraceChannel1; Channel <= ECC_GameTraceChannel18; ++Channel)
	{
		for (const FCustomChannelSetup& Setup : DefaultChannelResponses)
		{
			if (Setup.Channel == Channel && Setup.bTraceType == bTraceType)
			{
				Mapping.Add(static_cast<ECollisionChannel>(Channel));
				// A channel listed twice must be added once, or the indices after it would shift.
				break;
			}
		}
	}
	return Mapping;
}

ECollisionChannel UCollisionProfile::ConvertToCollisionChannel(bool bTraceType, int32 Index) const
{
	const TArray<ECollisionChannel> Mapping = BuildQueryMapping(bTraceType);
	// An index outside the mapping, negative ones included, gives ECC_MAX.
	return Mapping.IsValidIndex(Index) ? Mapping[Index] : ECC_MAX;
}

// Inverse of ConvertToCollisionChannel. A channel of the other kind, or one without a setup, gives
// INDEX_NONE.
int32 UCollisionProfile::ConvertToQueryIndex(bool bTraceType, ECollisionChannel Channel) const
{
	return BuildQueryMapping(bTraceType).Find(Channel);
}

// Channels without a setup keep the container's initial response. Setups apply in list order, so
// the later of two for one channel wins.
FCollisionResponseContainer UCollisionProfile::GetDefaultResponses() const
{
	FCollisionResponseContainer Responses;
	for (const FCustomChannelSetup& Setup : DefaultChannelResponses)
	{
		Responses.SetResponse(Setup.Channel, Setup.DefaultResponse);
	}
	return Responses;
}

// Searches the custom channels alone; the first setup with the name wins.
ECollisionChannel UCollisionProfile::FindChannelByName(FName ChannelName) const
{
	for (const FCustomChannelSetup& Setup : DefaultChannelResponses)
	{
		if (Setup.Name == ChannelName)
		{
			return Setup.Channel;
		}
	}
	return ECC_MAX;
}

namespace
{
/** An engine channel by the engine's name for it ("WorldStatic", "Pawn", ...); ECC_MAX when none. */
ECollisionChannel FindEngineChannel(FName ChannelName)
{
	static const struct
	{
		const TCHAR* Name;
		ECollisionChannel Channel;
	} Channels[] = {
		{TEXT("WorldStatic"), ECC_WorldStatic}, {TEXT("WorldDynamic"), ECC_WorldDynamic},
		{TEXT("Pawn"), ECC_Pawn},				{TEXT("Visibility"), ECC_Visibility},
		{TEXT("Camera"), ECC_Camera},			{TEXT("PhysicsBody"), ECC_PhysicsBody},
		{TEXT("Vehicle"), ECC_Vehicle},			{TEXT("Destructible"), ECC_Destructible},
	};
	for (const auto& Entry : Channels)
	{
		if (ChannelName == FName(Entry.Name))
		{
			return Entry.Channel;
		}
	}
	return ECC_MAX;
}
} // namespace

// Returns false and leaves the outputs untouched when the profile is unknown or the name is None.
bool UCollisionProfile::GetProfileSettings(FName ProfileName, ECollisionEnabled::Type& OutCollisionEnabled,
										   ECollisionChannel& OutObjectType,
										   FCollisionResponseContainer& OutResponses) const
{
	const FCollisionResponseTemplate* const Profile = Profiles.FindByPredicate(
		[ProfileName](const FCollisionResponseTemplate& Candidate) { return Candidate.Name == ProfileName; });
	if (Profile == nullptr || ProfileName.IsNone())
	{
		return false;
	}
	auto ChannelOf = [this](FName Name)
	{
		// Engine names take precedence over a custom channel of the same name.
		const ECollisionChannel Engine = FindEngineChannel(Name);
		return Engine != ECC_MAX ? Engine : FindChannelByName(Name);
	};
	OutCollisionEnabled = Profile->CollisionEnabled;
	const ECollisionChannel ObjectType = ChannelOf(Profile->ObjectTypeName);
	// An unknown object type name falls back to WorldStatic rather than failing the lookup.
	OutObjectType = ObjectType != ECC_MAX ? ObjectType : ECC_WorldStatic;
	// Must come before the loop, as it overwrites the whole container.
	OutResponses = GetDefaultResponses();
	for (const FResponseChannel& Response : Profile->CustomResponses)
	{
		const ECollisionChannel Channel = ChannelOf(Response.Channel);
		// Responses naming an unknown channel are skipped, and the rest of the profile still
		// applies.
		if (Channel != ECC_MAX)
		{
			OutResponses.SetResponse(Channel, Response.Response);
		}
	}
	return true;
}
