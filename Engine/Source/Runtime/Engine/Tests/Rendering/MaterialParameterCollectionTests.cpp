/*
 * Checks how a parameter collection instance answers reads and writes by name. The collection
 * declares the names and their defaults, the instance holds the values that were set, and a read
 * falls back to the default when nothing was set. Names that are not declared for the requested
 * kind are refused. The fixture gives each test one instance bound to a collection with one scalar
 * and one vector.
 */
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
class MaterialParameterCollectionTest : public testing::Test
{
protected:
	MaterialParameterCollectionTest()
	{
		// The Engine member is constructed before this body runs, so objects can already be
		// created here.
		Collection = NewObject<UMaterialParameterCollection>(GetTransientPackage());
		Collection->ScalarParameters.Add(FCollectionScalarParameter{FName(TEXT("DrawCount")), 2.f});
		Collection->VectorParameters.Add(
			FCollectionVectorParameter{FName(TEXT("Vector0")), FLinearColor(1.f, 2.f, 3.f, 4.f)});
		Instance = NewObject<UMaterialParameterCollectionInstance>(GetTransientPackage());
		// The instance is bound with a null second argument; name lookups and stored values must
		// work all the same.
		Instance->SetCollection(Collection, nullptr);
	}

	FTestEngine Engine;
	UMaterialParameterCollection* Collection = nullptr;
	UMaterialParameterCollectionInstance* Instance = nullptr;
};

TEST_F(MaterialParameterCollectionTest, DeclaredNamesReadTheirDefaultUntilSetThenTheValue)
{
	float Scalar = -1.f;
	ASSERT_TRUE(Instance->GetScalarParameterValue(TEXT("DrawCount"), Scalar));
	EXPECT_EQ(Scalar, 2.f);
	FLinearColor Vector;
	ASSERT_TRUE(Instance->GetVectorParameterValue(TEXT("Vector0"), Vector));
	EXPECT_EQ(Vector, FLinearColor(1.f, 2.f, 3.f, 4.f));

	// Both values are now overridden in the instance, so the reads below must stop giving the
	// collection's defaults.
	EXPECT_TRUE(Instance->SetScalarParameterValue(TEXT("DrawCount"), 32.f));
	EXPECT_TRUE(Instance->SetVectorParameterValue(TEXT("Vector0"), FLinearColor(0.f, 0.f, -1000.f, 0.f)));
	ASSERT_TRUE(Instance->GetScalarParameterValue(TEXT("DrawCount"), Scalar));
	EXPECT_EQ(Scalar, 32.f);
	ASSERT_TRUE(Instance->GetVectorParameterValue(TEXT("Vector0"), Vector));
	EXPECT_EQ(Vector, FLinearColor(0.f, 0.f, -1000.f, 0.f));
}

TEST_F(MaterialParameterCollectionTest, UndeclaredNamesAreRefusedAndStoreNothing)
{
	// A scalar name is not a vector name and the other way round.
	EXPECT_FALSE(Instance->SetScalarParameterValue(TEXT("Vector0"), 5.f));
	EXPECT_FALSE(Instance->SetVectorParameterValue(TEXT("DrawCount"), FLinearColor(1.f, 1.f, 1.f, 1.f)));
	EXPECT_FALSE(Instance->SetScalarParameterValue(TEXT("Missing"), 5.f));

	// The -1 is a marker: it must survive both failed reads, so a refused read leaves the caller's
	// variable untouched.
	float Scalar = -1.f;
	EXPECT_FALSE(Instance->GetScalarParameterValue(TEXT("Vector0"), Scalar));
	EXPECT_FALSE(Instance->GetScalarParameterValue(TEXT("Missing"), Scalar));
	EXPECT_EQ(Scalar, -1.f);
	// The refused vector write under this same name must not have disturbed the scalar's default.
	ASSERT_TRUE(Instance->GetScalarParameterValue(TEXT("DrawCount"), Scalar));
	EXPECT_EQ(Scalar, 2.f);

	// A name declared later reads its default: the refused write was not kept.
	Collection->ScalarParameters.Add(FCollectionScalarParameter{FName(TEXT("Missing")), 7.f});
	// The instance was bound before this parameter was added, so it has to consult the collection
	// at the time of the read. Getting 7 and not 5 shows that the earlier write left no trace.
	ASSERT_TRUE(Instance->GetScalarParameterValue(TEXT("Missing"), Scalar));
	EXPECT_EQ(Scalar, 7.f);
}

TEST_F(MaterialParameterCollectionTest, AnInstanceWithoutACollectionRefusesEverything)
{
	// SetCollection is never called on this one, so even a name that the fixture's collection
	// declares is unknown to it.
	UMaterialParameterCollectionInstance* const Empty =
		NewObject<UMaterialParameterCollectionInstance>(GetTransientPackage());
	float Scalar = 0.f;
	EXPECT_FALSE(Empty->SetScalarParameterValue(TEXT("DrawCount"), 1.f));
	EXPECT_FALSE(Empty->GetScalarParameterValue(TEXT("DrawCount"), Scalar));
}

TEST_F(MaterialParameterCollectionTest, EveryRegisteredEngineTypeRoundTrips)
{
	ExpectEveryRegisteredTypeRoundTrips();
}
} // namespace
