/*
 * Checks the helpers that read and write an object's properties by name through reflection. A
 * small test class offers one property of each kind that matters, and the tests compare what the
 * helpers return with the object's own fields. The rule throughout is an exact match of kind: a
 * helper given another numeric type fails and converts nothing. A failed get still overwrites its
 * output, and a failed set leaves the property alone.
 */
#include "World/HV_PropertyHelpers.h"

#include "ReflectionChecks.h"
#include "TestEngine.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// Its defaults are all distinct and nonzero where a refused write is checked, so a stray change
// would show. Tests look the fields up by the names registered below.
UCLASS()
class UPropertyHelpersTestObject : public UObject
{
	DECLARE_UCLASS(UPropertyHelpersTestObject, UObject)
public:
	UPROPERTY()
	bool bNative = false;
	UPROPERTY()
	uint8 bLowBit : 1 = 0;
	// Starts set while its neighbour starts clear, so a write that touched the whole byte would
	// disturb one of them.
	UPROPERTY()
	uint8 bHighBit : 1 = 1;
	UPROPERTY()
	float Speed = 2.5f;
	UPROPERTY()
	int32 Count = 7;
	UPROPERTY()
	int64 Wide = 9;
	UPROPERTY()
	uint8 Small = 3;
	UPROPERTY()
	double Precise = 1.0;
};

IMPLEMENT_UCLASS(UPropertyHelpersTestObject, "/Script/WrenhollowTests")
{
	Builder.Property(TEXT("bNative"), &UPropertyHelpersTestObject::bNative);
	// A bit-field has no address and no member pointer, so it is registered through accessors
	// instead.
	Builder.BitfieldBool(TEXT("bLowBit"), BITFIELD_ACCESSORS(UPropertyHelpersTestObject, bLowBit));
	Builder.BitfieldBool(TEXT("bHighBit"), BITFIELD_ACCESSORS(UPropertyHelpersTestObject, bHighBit));
	Builder.Property(TEXT("Speed"), &UPropertyHelpersTestObject::Speed);
	Builder.Property(TEXT("Count"), &UPropertyHelpersTestObject::Count);
	Builder.Property(TEXT("Wide"), &UPropertyHelpersTestObject::Wide);
	Builder.Property(TEXT("Small"), &UPropertyHelpersTestObject::Small);
	Builder.Property(TEXT("Precise"), &UPropertyHelpersTestObject::Precise);
}

namespace
{
class HV_PropertyHelpersTest : public testing::Test
{
protected:
	FTestEngine Engine;
};

TEST_F(HV_PropertyHelpersTest, GettersReadOnlyPropertiesOfTheirExactKind)
{
	UPropertyHelpersTestObject* const Object = NewObject<UPropertyHelpersTestObject>();
	bool bValue = true;
	float FloatValue = 0.f;
	int32 IntValue = -5;

	EXPECT_TRUE(UHV_PropertyHelpers::GetBoolProperty(Object, TEXT("bHighBit"), bValue));
	EXPECT_TRUE(bValue);
	EXPECT_TRUE(UHV_PropertyHelpers::GetFloatProperty(Object, TEXT("Speed"), FloatValue));
	EXPECT_EQ(FloatValue, 2.5f);
	EXPECT_TRUE(UHV_PropertyHelpers::GetIntProperty(Object, TEXT("Count"), IntValue));
	EXPECT_EQ(IntValue, 7);

	// Other kinds fail: the float getter answers -1 then, the others false and 0.
	for (const TCHAR* Name : {TEXT("Missing"), TEXT("Count"), TEXT("Precise")})
	{
		// Reset on each pass, so the -1 has to come from the call just made and not from the one
		// before.
		FloatValue = 3.f;
		EXPECT_FALSE(UHV_PropertyHelpers::GetFloatProperty(Object, Name, FloatValue));
		EXPECT_EQ(FloatValue, -1.f);
	}
	// A missing name, a 64-bit integer, a byte and a float: even integers of another width are
	// refused.
	for (const TCHAR* Name : {TEXT("Missing"), TEXT("Wide"), TEXT("Small"), TEXT("Speed")})
	{
		IntValue = 4;
		EXPECT_FALSE(UHV_PropertyHelpers::GetIntProperty(Object, Name, IntValue));
		EXPECT_EQ(IntValue, 0);
	}
	// Small holds 3, which would read as true if a byte were accepted as a bool.
	bValue = true;
	EXPECT_FALSE(UHV_PropertyHelpers::GetBoolProperty(Object, TEXT("Small"), bValue));
	EXPECT_FALSE(bValue);

	// No object: every getter gives its zero.
	FloatValue = 3.f;
	// With no object the float getter gives 0, unlike the -1 it gives when the object exists but
	// the property does not fit.
	EXPECT_FALSE(UHV_PropertyHelpers::GetFloatProperty(nullptr, TEXT("Speed"), FloatValue));
	EXPECT_EQ(FloatValue, 0.f);
	IntValue = 4;
	EXPECT_FALSE(UHV_PropertyHelpers::GetIntProperty(nullptr, TEXT("Count"), IntValue));
	EXPECT_EQ(IntValue, 0);
}

TEST_F(HV_PropertyHelpersTest, SettersWriteOnlyTheirPropertyAndBitFieldsOnlyTheirBit)
{
	UPropertyHelpersTestObject* const Object = NewObject<UPropertyHelpersTestObject>();
	// Each bit is written while the other is set: the low bit is raised beside a high 1, then the
	// high bit is cleared beside a low 1.
	EXPECT_TRUE(UHV_PropertyHelpers::SetBoolProperty(Object, TEXT("bLowBit"), true));
	EXPECT_EQ(Object->bLowBit, 1);
	EXPECT_EQ(Object->bHighBit, 1);
	EXPECT_TRUE(UHV_PropertyHelpers::SetBoolProperty(Object, TEXT("bHighBit"), false));
	EXPECT_EQ(Object->bLowBit, 1);
	EXPECT_EQ(Object->bHighBit, 0);
	EXPECT_TRUE(UHV_PropertyHelpers::SetBoolProperty(Object, TEXT("bNative"), true));
	EXPECT_TRUE(Object->bNative);
	EXPECT_TRUE(UHV_PropertyHelpers::SetFloatProperty(Object, TEXT("Speed"), 9.f));
	EXPECT_EQ(Object->Speed, 9.f);
	EXPECT_TRUE(UHV_PropertyHelpers::SetIntProperty(Object, TEXT("Count"), -3));
	EXPECT_EQ(Object->Count, -3);

	EXPECT_FALSE(UHV_PropertyHelpers::SetIntProperty(Object, TEXT("Wide"), 1));
	EXPECT_EQ(Object->Wide, 9);
	EXPECT_FALSE(UHV_PropertyHelpers::SetFloatProperty(Object, TEXT("Precise"), 4.f));
	EXPECT_EQ(Object->Precise, 1.0);
	// A byte is not a bool even though a bit-field bool is stored in one; a write here would have
	// changed the 3.
	EXPECT_FALSE(UHV_PropertyHelpers::SetBoolProperty(Object, TEXT("Small"), true));
	EXPECT_EQ(Object->Small, 3);
	EXPECT_FALSE(UHV_PropertyHelpers::SetBoolProperty(nullptr, TEXT("bNative"), true));
}

TEST_F(HV_PropertyHelpersTest, EveryRegisteredTypeRoundTrips)
{
	ExpectEveryRegisteredTypeRoundTrips();
	UFunction* const Function = UHV_PropertyHelpers::StaticClass()->FindFunctionByName(TEXT("GetFloatProperty"));
	ASSERT_NE(Function, nullptr);
	EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Static | FUNC_BlueprintCallable));
	// Index 2 is the third parameter, after the object and the property name.
	EXPECT_EQ(Function->GetParameters()[2]->GetName(), TEXT("Out"));
}
} // namespace
