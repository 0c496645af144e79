// The project's collision settings: which custom channels exist, their
// default responses, and whether each is a trace channel or an object type.
// Read from the engine configuration's section
// "/Script/Engine.CollisionProfile":
//
//   +DefaultChannelResponses=(Channel=ECC_GameTraceChannel1,DefaultResponse=ECR_Block,bTraceType=True,Name="Interact")
//
//   +Profiles=(Name="BlockAll",CollisionEnabled=QueryOnly,ObjectTypeName="WorldStatic",CustomResponses=())
//
// The trace types map to ECC_Visibility, ECC_Camera, then the custom trace
// channels in channel order; the object types to the six engine object
// channels, then the custom object channels in channel order. A named profile
// gives a primitive that takes its name its collision setting, object type
// and responses (the channels' defaults, then the profile's own). Channels are
// named as the engine names them ("WorldStatic", "Pawn", "Visibility", ...)
// or by a custom channel's configured name. Left out: the engine's built-in
// profiles (a project configures those it uses), the editor.
#pragma once

#include "CoreMinimal.h"
#include "Engine/DeveloperSettings.h"
#include "Engine/EngineTypes.h"

/** One custom channel of the project. */
USTRUCT()
struct ENGINE_API FCustomChannelSetup
{
	DECLARE_USTRUCT(FCustomChannelSetup)

	UPROPERTY()
	TEnumAsByte<ECollisionChannel> Channel = ECC_MAX;

	/** What primitives answer on this channel unless they say otherwise. */
	UPROPERTY()
	TEnumAsByte<ECollisionResponse> DefaultResponse = ECR_Block;

	/** A trace channel (true) or an object type (false). */
	UPROPERTY()
	bool bTraceType = false;

	UPROPERTY()
	bool bStaticObject = false;

	UPROPERTY()
	FName Name;

	bool operator==(const FCustomChannelSetup& Other) const = default;
};

/** One channel's response in a named profile. */
USTRUCT()
struct ENGINE_API FResponseChannel
{
	DECLARE_USTRUCT(FResponseChannel)

	/** The channel's name (see the header comment). */
	UPROPERTY()
	FName Channel;

	UPROPERTY()
	TEnumAsByte<ECollisionResponse> Response = ECR_Block;

	bool operator==(const FResponseChannel& Other) const = default;
};

/** A named collision profile. */
USTRUCT()
struct ENGINE_API FCollisionResponseTemplate
{
	DECLARE_USTRUCT(FCollisionResponseTemplate)

	UPROPERTY()
	FName Name;

	UPROPERTY()
	TEnumAsByte<ECollisionEnabled::Type> CollisionEnabled = ECollisionEnabled::QueryAndPhysics;

	/** The object type the primitive collides as, by channel name. */
	UPROPERTY()
	FName ObjectTypeName;

	/** Responses that differ from the channels' defaults. */
	UPROPERTY()
	TArray<FResponseChannel> CustomResponses;

	bool operator==(const FCollisionResponseTemplate& Other) const = default;
};

UCLASS(Config = Engine, DefaultConfig)
class ENGINE_API UCollisionProfile : public UDeveloperSettings
{
	DECLARE_UCLASS(UCollisionProfile, UDeveloperSettings)
public:
	/** Names of the profiles the stock classes ask for, made once. */
	static const FName BlockAll_ProfileName;
	static const FName Pawn_ProfileName;

	/** The class default object, which carries the configuration. */
	static UCollisionProfile* Get();

	/** Channel of the trace type or object type Index (see the header comment); ECC_MAX when unmapped. */
	ECollisionChannel ConvertToCollisionChannel(bool bTraceType, int32 Index) const;

	/** Index of Channel among the trace types or object types; INDEX_NONE when it is not one. */
	int32 ConvertToQueryIndex(bool bTraceType, ECollisionChannel Channel) const;

	/** Every channel's default response: block, or the custom channel's configured default. */
	FCollisionResponseContainer GetDefaultResponses() const;

	/** The channel a custom channel's configured name stands for; ECC_MAX when unknown. */
	ECollisionChannel FindChannelByName(FName ChannelName) const;

	/**
	 * The settings of the profile ProfileName: its collision setting, its object
	 * type and its responses. False (and nothing written) when no profile has
	 * that name; a channel name the profile gives that is unknown is skipped.
	 */
	bool GetProfileSettings(FName ProfileName, ECollisionEnabled::Type& OutCollisionEnabled,
							ECollisionChannel& OutObjectType, FCollisionResponseContainer& OutResponses) const;

	UPROPERTY(Config)
	TArray<FCustomChannelSetup> DefaultChannelResponses;

	UPROPERTY(Config)
	TArray<FCollisionResponseTemplate> Profiles;

private:
	/** The channels of the trace types (or object types) in query order, read from the configuration on each call. */
	TArray<ECollisionChannel> BuildQueryMapping(bool bTraceType) const;
};
