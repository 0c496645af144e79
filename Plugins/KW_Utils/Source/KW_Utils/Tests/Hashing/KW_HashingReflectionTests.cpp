/*
 * Checks that the hashing functions of UKW_HashingUtils can be reached through reflection as a
 * script would reach them, and that FSHA256Hash is registered as a struct. CallByName finds a
 * function by name, fills a parameter block and runs it through ProcessEvent, so its result can be
 * compared with a known digest. The other tests read flags, parameter types and struct operations
 * directly from the reflection data.
 */
#include "KW_HashingUtils.h"
#include "SHA256Hash.h"
#include "TestEngine.h"
#include "TestStrings.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace
{
// Calls a library function the way a script does: by name through the class's
// function table, with a parameter block laid out by reflection.
template <typename ArgumentType>
FString CallByName(const TCHAR* FunctionName, const ArgumentType& Argument)
{
	UClass* const Class = UKW_HashingUtils::StaticClass();
	UFunction* const Function = Class->FindFunctionByName(FName(FunctionName));
	// Two parameters means one argument plus the return value, which reflection counts as a
	// parameter too.
	if (Function == nullptr || Function->NumParms != 2 || Function->GetReturnProperty() == nullptr)
	{
		// The fatal ASSERT macros need a void function, so the failure is recorded and the call
		// returns early.
		ADD_FAILURE() << "no callable function of that name and shape";
		return FString();
	}
	// Elements of max_align_t keep the block aligned for any ordinary parameter type. The + 1
	// covers the remainder of the division: with 32-byte elements, 40 bytes need 40 / 32 + 1 = 2.
	std::vector<std::max_align_t> Storage(Function->ParmsSize / sizeof(std::max_align_t) + 1);
	void* const Parms = Storage.data();
	// Constructs the parameters in the raw block; the assignment below needs a live object.
	// ArgumentType must match the reflected type, as nothing here checks it.
	Function->InitializeParms(Parms);
	*Function->GetParameters()[0]->ContainerPtrToValuePtr<ArgumentType>(Parms) = Argument;
	// The function is static, so the class's default object serves as the target.
	Class->GetDefaultObject()->ProcessEvent(Function, Parms);
	// Copied out first, because DestroyParms destroys the returned string inside the block.
	const FString Result = *Function->GetReturnProperty()->ContainerPtrToValuePtr<FString>(Parms);
	Function->DestroyParms(Parms);
	return Result;
}

class KW_HashingReflectionTest : public testing::Test
{
protected:
	FTestEngine Engine;
};

TEST_F(KW_HashingReflectionTest, BothFunctionsAreStaticScriptCallableWithTheirParameterNames)
{
	struct FCase
	{
		const TCHAR* Function;
		const TCHAR* Parameter;
	};
	for (const FCase& Case :
		 {FCase{TEXT("SHA256HashBytes"), TEXT("Bytes")}, FCase{TEXT("SHA256HashString"), TEXT("Str")}})
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Function));
		UFunction* const Function = UKW_HashingUtils::StaticClass()->FindFunctionByName(FName(Case.Function));
		ASSERT_NE(Function, nullptr);
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Static | FUNC_BlueprintCallable | FUNC_Native));
		ASSERT_EQ(Function->NumParms, 2);
		EXPECT_EQ(Function->GetParameters()[0]->GetName(), Case.Parameter);
		EXPECT_NE(CastField<FStrProperty>(Function->GetReturnProperty()), nullptr);
	}
	const FArrayProperty* const Bytes = CastField<FArrayProperty>(
		UKW_HashingUtils::StaticClass()->FindFunctionByName(TEXT("SHA256HashBytes"))->GetParameters()[0]);
	ASSERT_NE(Bytes, nullptr);
	// CastField gives null for another type, so this proves that the array holds bytes.
	EXPECT_NE(CastField<FByteProperty>(Bytes->Inner), nullptr);
	const FProperty* const Str =
		UKW_HashingUtils::StaticClass()->FindFunctionByName(TEXT("SHA256HashString"))->GetParameters()[0];
	EXPECT_NE(CastField<FStrProperty>(Str), nullptr);
	// Str is taken by value, as the table of the function's parameters says.
	EXPECT_FALSE(Str->HasAnyPropertyFlags(CPF_ConstParm | CPF_ReferenceParm | CPF_OutParm));
	EXPECT_TRUE(Bytes->HasAnyPropertyFlags(CPF_ConstParm));
}

TEST_F(KW_HashingReflectionTest, CallsByNameHashAsTheDirectCalls)
{
	TArray<uint8> Bytes;
	Bytes.Append({'a', 'b', 'c'});
	const FString Abc = TEXT("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
	// FString's own == ignores case and would accept an upper-case digest, hence the stricter
	// predicate.
	EXPECT_PRED2(ExactlyEqual, CallByName(TEXT("SHA256HashBytes"), Bytes), Abc);
	// The text must give the digest of its three character bytes, with no terminator or wider
	// characters hashed.
	EXPECT_PRED2(ExactlyEqual, CallByName(TEXT("SHA256HashString"), FString(TEXT("abc"))), Abc);
}

TEST_F(KW_HashingReflectionTest, HashStructIsRegisteredWithoutReflectedMembers)
{
	UScriptStruct* const Struct = FSHA256Hash::StaticStruct();
	ASSERT_NE(Struct, nullptr);
	EXPECT_EQ(Struct->GetName(), TEXT("SHA256Hash"));
	EXPECT_EQ(Struct->GetPathName(), TEXT("/Script/KW_Utils.SHA256Hash"));
	// The Hash member exists in C++ but is not a reflected property, so scripts cannot see it as a
	// field.
	EXPECT_EQ(Struct->GetAllProperties().Num(), 0);
	EXPECT_EQ(Struct->GetStructureSize(), int32(sizeof(FSHA256Hash)));

	// Reflection builds, copies and destroys the value through its C++ operations.
	std::vector<std::max_align_t> Storage(2 * (sizeof(FSHA256Hash) / sizeof(std::max_align_t) + 1));
	// Only raw memory so far; neither value may be used before its Construct call.
	FSHA256Hash* const Values = reinterpret_cast<FSHA256Hash*>(Storage.data());
	Struct->GetCppStructOps()->Construct(&Values[0]);
	Struct->GetCppStructOps()->Construct(&Values[1]);
	EXPECT_TRUE(Values[0].Hash.IsEmpty());
	Values[0].Hash = TEXT("e3b0c442");
	// The destination comes first, and it must already be constructed.
	Struct->GetCppStructOps()->Copy(&Values[1], &Values[0]);
	EXPECT_EQ(Values[1].Hash, TEXT("e3b0c442"));
	// The vector frees only its bytes, so each value has to be destroyed by hand or its string
	// would leak.
	Struct->GetCppStructOps()->Destruct(&Values[0]);
	Struct->GetCppStructOps()->Destruct(&Values[1]);
}
} // namespace
