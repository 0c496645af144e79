/*
 * Checks listed functions of a class for their flags, purity and parameter names, tracing failures
 * to the function's name.
 */
#include "ScriptFunctionChecks.h"

#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

void ExpectScriptFunctions(const UClass* Class, EFunctionFlags RequiredFlags,
						   std::initializer_list<FExpectedScriptFunction> Functions)
{
	for (const FExpectedScriptFunction& Expected : Functions)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Expected.Name));
		const UFunction* const Function = Class->FindFunctionByName(FName(Expected.Name));
		// A missing function ends the whole check, so later entries are not looked at.
		ASSERT_NE(Function, nullptr);
		EXPECT_TRUE(Function->HasAllFunctionFlags(RequiredFlags));
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintPure), Expected.bPure);
		TArray<FString> Names;
		for (const FProperty* const Parameter : Function->GetParameters())
		{
			// The return value is also listed among the parameters and is left out here.
			if (!Parameter->HasAnyPropertyFlags(CPF_ReturnParm))
			{
				Names.Add(Parameter->GetName());
			}
		}
		TArray<FString> ExpectedNames;
		for (const TCHAR* const Name : Expected.Parameters)
		{
			ExpectedNames.Add(Name);
		}
		// Order counts, so swapped parameters fail.
		EXPECT_EQ(Names, ExpectedNames);
	}
}
