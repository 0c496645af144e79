#include "Engine/CollisionProfile.h"

#include "UObject/UObjectGlobals.h"

namespace
{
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

IMPLEMENT_UCLASS(UCollisionProfile, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Config | CLASS_DefaultConfig).ConfigName(TEXT("Engine"));
	Builder.Property(TEXT("DefaultChannelResponses"), &UCollisionProfile::DefaultChannelResponses, CPF_Config);
}

UCollisionProfile* UCollisionProfile::Get()
{
	return GetMutableDefault<UCollisionProfile>();
}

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
				break;
			}
		}
	}
	return Mapping;
}

ECollisionChannel UCollisionProfile::ConvertToCollisionChannel(bool bTraceType, int32 Index) const
{
	const TArray<ECollisionChannel> Mapping = BuildQueryMapping(bTraceType);
	return Mapping.IsValidIndex(Index) ? Mapping[Index] : ECC_MAX;
}

int32 UCollisionProfile::ConvertToQueryIndex(bool bTraceType, ECollisionChannel Channel) const
{
	return BuildQueryMapping(bTraceType).Find(Channel);
}

FCollisionResponseContainer UCollisionProfile::GetDefaultResponses() const
{
	FCollisionResponseContainer Responses;
	for (const FCustomChannelSetup& Setup : DefaultChannelResponses)
	{
		Responses.SetResponse(Setup.Channel, Setup.DefaultResponse);
	}
	return Responses;
}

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
