#pragma once

#include "CommandManager.h"
#include "CoreMinimal.h"

/**
 * The game's cheat manager: the console's "Slomo" reaches BPSlomo, whose
 * native default sets the world's time dilation as the engine's Slomo does;
 * a script override replaces that.
 */
UCLASS()
class WRENHOLLOW_API UHV_CheatManagerBase : public UCommandManager
{
	DECLARE_UCLASS(UHV_CheatManagerBase, UCommandManager)
public:
	/** Script: the effect of Slomo. Native default: the engine's time dilation. */
	UFUNCTION(BlueprintNativeEvent)
	void BPSlomo(float NewSlomo);
	virtual void BPSlomo_Implementation(float NewSlomo);

	/** Raises BPSlomo with the value. */
	void Slomo(float NewTimeDilation) override;
};
