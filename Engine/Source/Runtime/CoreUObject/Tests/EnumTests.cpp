/*
 * Checks that reflected enums translate between values, indices and names in all three C++ forms:
 * enum class, namespaced and plain. A parameterized suite takes one enumerator through the lookups
 * in both directions, and a single test covers declaration order, failed lookups, paths and
 * display names.
 */
#include "TestParamNames.h"

#include <gtest/gtest.h>

#include "CoreUObjectTestTypes.h"

namespace
{
struct FEnumNameCase
{
	// A function rather than a pointer, so the enum is looked up when the test runs and not while
	// the table is built.
	UEnum* (*Enum)();
	int64 Value;
	const TCHAR* FullName;
	const TCHAR* ShortName;
};

class EnumNameRules : public testing::TestWithParam<FEnumNameCase>
{
};
} // namespace

TEST_P(EnumNameRules, FullNamesFollowTheCppForm)
{
	const FEnumNameCase& Case = GetParam();
	UEnum* const Enum = Case.Enum();
	EXPECT_EQ(Enum->GetNameByValue(Case.Value), FName(Case.FullName));
	EXPECT_EQ(Enum->GetNameStringByValue(Case.Value), Case.ShortName);
	EXPECT_EQ(Enum->GetValueByNameString(Case.ShortName), Case.Value);
	// Lookup by short name ignores case: GREEN also finds 5.
	EXPECT_EQ(Enum->GetValueByNameString(FString(Case.ShortName).ToUpper()), Case.Value);
	EXPECT_EQ(Enum->GetValueByName(FName(Case.FullName)), Case.Value);
}

INSTANTIATE_TEST_SUITE_P(
	CoreUObject, EnumNameRules,
	testing::Values(FEnumNameCase{&StaticEnum<ETestColor>, 5, TEXT("ETestColor::Green"), TEXT("Green")},
					FEnumNameCase{&StaticEnum<ETestColor>, 3, TEXT("ETestColor::Blue"), TEXT("Blue")},
					FEnumNameCase{&StaticEnum<ETestNamespaced::Type>, 1, TEXT("ETestNamespaced::Second"),
								  TEXT("Second")},
					FEnumNameCase{&StaticEnum<ETestRegular>, 20, TEXT("TR_Two"), TEXT("TR_Two")}),
	UE::TestParamNames::NamedByText(&FEnumNameCase::FullName));

TEST(EnumTests, DeclarationOrderAndLookups)
{
	UEnum* const Enum = StaticEnum<ETestColor>();
	EXPECT_EQ(Enum->GetCppForm(), UEnum::ECppForm::EnumClass);
	EXPECT_EQ(StaticEnum<ETestNamespaced::Type>()->GetCppForm(), UEnum::ECppForm::Namespaced);
	EXPECT_EQ(StaticEnum<ETestRegular>()->GetCppForm(), UEnum::ECppForm::Regular);
	ASSERT_EQ(Enum->NumEnums(), 3);
	// Declaration order, not value order.
	EXPECT_EQ(Enum->GetNameStringByIndex(1), TEXT("Green"));
	// Index 2 is Blue, whose value is 3.
	EXPECT_EQ(Enum->GetValueByIndex(2), 3);
	// An unknown name gives INDEX_NONE, so an enumerator with that same value could not be told
	// from a failure.
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("Purple")), INDEX_NONE);
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("ETestColor::Blue")), 3);
	EXPECT_EQ(Enum->GetNameByValue(99), FName(NAME_None));
	EXPECT_EQ(Enum->GetNameStringByIndex(7), FString());
	EXPECT_EQ(FindObject<UEnum>(ANY_PACKAGE, TEXT("ETestColor")), Enum);
	EXPECT_EQ(Enum->GetPathName(), TEXT("/Script/CoreUObjectTests.ETestColor"));
	// TR_One has a display name of its own, while TR_Two shows its plain enumerator name, prefix
	// included.
	EXPECT_EQ(StaticEnum<ETestRegular>()->GetDisplayNameTextByValue(10).ToString(), TEXT("One"));
	EXPECT_EQ(StaticEnum<ETestRegular>()->GetDisplayNameTextByValue(20).ToString(), TEXT("TR_Two"));
}
