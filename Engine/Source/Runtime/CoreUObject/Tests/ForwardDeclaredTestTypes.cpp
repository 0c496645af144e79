// A class that ReflectionTests.cpp only declares: its functions' parameters
// of this type are described without the definition in view.
#include "UObject/Object.h"
#include "UObject/ReflectionBuilder.h"

UCLASS()
class UTestDefinedElsewhere : public UObject
{
	DECLARE_UCLASS(UTestDefinedElsewhere, UObject)
public:
	UPROPERTY()
	int32 Value = 3;
};

IMPLEMENT_UCLASS(UTestDefinedElsewhere, "/Script/CoreUObjectTests")
{
	Builder.Property(TEXT("Value"), &UTestDefinedElsewhere::Value);
}
