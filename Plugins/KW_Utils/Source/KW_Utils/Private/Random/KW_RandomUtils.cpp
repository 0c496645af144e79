/*
 * Gives Blueprint random booleans and floats from a named pool. Each draw takes one step of that
 * pool's generator through DrawUnit and scales the result. Without a subsystem the fallbacks are
 * false, 0 and Min.
 */
#include "KW_RandomUtils.h"

#include "KW_RandomSubsystem.h"

IMPLEMENT_UCLASS(UKW_RandomUtils, "/Script/KW_Utils")
{
	Builder.Function(TEXT("KW_GetRandomBool"), &UKW_RandomUtils::KW_GetRandomBool,
		FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("Pool"), TEXT("Weight")});
	Builder.Function(TEXT("KW_GetRandomFloat"), &UKW_RandomUtils::KW_GetRandomFloat,
		FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("Pool")});
	Builder.Function(TEXT("KW_GetRandomFloatInRange"), &UKW_RandomUtils::KW_GetRandomFloatInRange,
		FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("Pool"), TEXT("Min"), TEXT("Max")});
}

// Inlined into the three draws: it is their whole cost besides the generator step.
FORCEINLINE bool UKW_RandomUtils::DrawUnit(FName Pool, float& OutUnit)
{
	UKW_RandomSubsystem* Subsystem = UKW_RandomSubsystem::Get();
	if (Subsystem == nullptr)
	{
		// OutUnit stays untouched on failure, so callers initialise it themselves.
		return false;
	}
	OutUnit = ToUnitFloat(Subsystem->GetPool(Pool).Next());
	return true;
}

bool UKW_RandomUtils::KW_GetRandomBool(FName Pool, float Weight)
{
	float Unit = 0.0f;
	// Weight acts as the chance of true: 0.25 accepts a unit of 0.2 and rejects 0.3.
	return DrawUnit(Pool, Unit) && Weight >= Unit;
}

float UKW_RandomUtils::KW_GetRandomFloat(FName Pool)
{
	float Unit = 0.0f;
	DrawUnit(Pool, Unit);
	return Unit;
}

float UKW_RandomUtils::KW_GetRandomFloatInRange(FName Pool, float Min, float Max)
{
	float Unit = 0.0f;
	if (!DrawUnit(Pool, Unit))
	{
		return Min;
	}
	// With Min 10 and Max 20, a unit of 0.25 gives 12.5. A Max below Min is not swapped; the value
	// runs downwards from Min.
	return (Unit * (Max - Min)) + Min;
}
