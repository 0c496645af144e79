/*
 * Checks two script-facing helpers with a test engine up: one reads and switches the game culture,
 * the other copies a montage with a time stretch curve baked into it. The culture is process-wide
 * state, so its fixture notes the current one at construction and sets it again at destruction.
 * The montage tests build their inputs in memory and compare the returned copy with its base. The
 * last test checks how both function classes are reflected to scripts.
 */
#include "Animation/AnimMontage.h"
#include "Curves/CurveFloat.h"
#include "Internationalization/Internationalization.h"
#include "KW_AnimationUtils.h"
#include "KW_LocUtils_Funcs.h"
#include "Misc/ConfigCacheIni.h"
#include "ScriptFunctionChecks.h"
#include "TestEngine.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
class KW_LocUtilsTest : public testing::Test
{
protected:
	// Engine is a member, so it exists before this body asks for the culture and outlives the
	// destructor body that puts the culture back.
	KW_LocUtilsTest() { Original = FInternationalization::Get().GetCurrentCulture()->GetName(); }
	~KW_LocUtilsTest() override { FInternationalization::Get().SetCurrentCulture(Original); }

	// Reads the saved culture straight from the user settings, so that a test can tell a culture
	// that was saved from one that is merely current.
	static FString SavedCulture()
	{
		FString Saved;
		GConfig->GetString(TEXT("Internationalization"), TEXT("Culture"), Saved, GGameUserSettingsIni);
		return Saved;
	}

	FTestEngine Engine;
	FString Original;
};

TEST_F(KW_LocUtilsTest, TheGameCultureIsTheEnginesAndIsSavedOnlyWhenAsked)
{
	EXPECT_EQ(UKW_LocUtils_Funcs::KW_GetGameCulture(), Original);
	// Without data for this culture the setter would have reason to refuse it, and the failures
	// below would mislead.
	ASSERT_TRUE(FInternationalization::Get().GetCulture(TEXT("fr")).IsValid());

	EXPECT_TRUE(UKW_LocUtils_Funcs::KW_SetGameCulture(TEXT("fr"), false));
	EXPECT_EQ(UKW_LocUtils_Funcs::KW_GetGameCulture(), TEXT("fr"));
	EXPECT_TRUE(SavedCulture().IsEmpty());

	// A second culture, so that the checks after it cannot pass on what the first call left
	// behind.
	EXPECT_TRUE(UKW_LocUtils_Funcs::KW_SetGameCulture(TEXT("de"), true));
	EXPECT_EQ(UKW_LocUtils_Funcs::KW_GetGameCulture(), TEXT("de"));
	EXPECT_EQ(SavedCulture(), TEXT("de"));

	// An unknown culture changes and saves nothing; the override switch does nothing either.
	EXPECT_FALSE(UKW_LocUtils_Funcs::KW_SetGameCulture(TEXT("xx-Nowhere"), true));
	UKW_LocUtils_Funcs::KW_DisableGameCultureOverride();
	EXPECT_EQ(UKW_LocUtils_Funcs::KW_GetGameCulture(), TEXT("de"));
	EXPECT_EQ(SavedCulture(), TEXT("de"));
}

class KW_AnimationUtilsTest : public testing::Test
{
protected:
	// The montage gets no time stretch markers, so any found on a copy come from the baking.
	UAnimMontage* MakeMontage(float Length)
	{
		UAnimMontage* const Montage = NewObject<UAnimMontage>(GetTransientPackage());
		Montage->SequenceLength = Length;
		Montage->SlotAnimTracks.Add(FSlotAnimationTrack(TEXT("UpperBody")));
		return Montage;
	}

	// Fills the inline keys and sets no external asset. Ramp(1, 3, 2) runs from 1 at 0 seconds to
	// 3 at 2 seconds.
	static FRuntimeFloatCurve Ramp(float From, float To, float Length)
	{
		FRuntimeFloatCurve Curve;
		Curve.EditorCurveData.AddKey(0.f, From);
		Curve.EditorCurveData.AddKey(Length, To);
		return Curve;
	}

	FTestEngine Engine;
};

TEST_F(KW_AnimationUtilsTest, TheCopyCarriesTheBakedCurveAndTheBaseIsLeftAlone)
{
	UAnimMontage* const Base = MakeMontage(2.f);
	// The context is something other than the transient package, so the check on the outer can
	// tell it from the fallback.
	UObject* const Context = NewObject<UAnimMontage>(GetTransientPackage());
	UAnimMontage* const Copy =
		UKW_AnimationUtils::CreateMontageWithCustomTimeStretchCurve(Context, Base, Ramp(1.f, 3.f, 2.f), false);
	ASSERT_NE(Copy, nullptr);
	EXPECT_NE(Copy, Base);
	EXPECT_EQ(Copy->GetOuter(), Context);
	EXPECT_EQ(Copy->GetClass(), UAnimMontage::StaticClass());
	EXPECT_EQ(Copy->GetPlayLength(), 2.f);
	EXPECT_EQ(Copy->SlotAnimTracks, Base->SlotAnimTracks);

	// Ten samples a second over two seconds, the end included, following the ramp.
	const TArray<FTimeStretchCurveMarker>& Markers = Copy->TimeStretchCurve.Markers;
	ASSERT_EQ(Markers.Num(), 21);
	EXPECT_NEAR(Markers[0].Alpha, 1.f, 1e-4f);
	// Marker 10 lies at 10 * 0.1 = 1 second, halfway up the ramp, so its value is 1 + (3 - 1) / 2
	// = 2.
	EXPECT_NEAR(Markers[10].Time, 1.f, 1e-4f);
	EXPECT_NEAR(Markers[10].Alpha, 2.f, 1e-4f);
	EXPECT_NEAR(Markers[20].Alpha, 3.f, 1e-4f);
	EXPECT_TRUE(Base->TimeStretchCurve.Markers.IsEmpty());

	// The flag changes nothing: the curve is always baked against the copy's length.
	UAnimMontage* const Normalized =
		UKW_AnimationUtils::CreateMontageWithCustomTimeStretchCurve(Context, Base, Ramp(1.f, 3.f, 2.f), true);
	ASSERT_NE(Normalized, nullptr);
	EXPECT_EQ(Normalized->TimeStretchCurve.Markers, Markers);
	EXPECT_NE(Normalized->GetFName(), Copy->GetFName()) << "each copy gets a name of its own";
}

TEST_F(KW_AnimationUtilsTest, AnExternalCurveAssetWinsAndNoContextMeansTheTransientPackage)
{
	UCurveFloat* const Asset = NewObject<UCurveFloat>(GetTransientPackage());
	Asset->FloatCurve.AddKey(0.f, 5.f);
	// The inline keys say 1 and the asset says 5, so a marker's value shows which curve was
	// sampled.
	FRuntimeFloatCurve Curve = Ramp(1.f, 1.f, 1.f);
	Curve.ExternalCurve = Asset;
	UAnimMontage* const Copy =
		UKW_AnimationUtils::CreateMontageWithCustomTimeStretchCurve(nullptr, MakeMontage(1.f), Curve, false);
	ASSERT_NE(Copy, nullptr);
	EXPECT_EQ(Copy->GetOuter(), GetTransientPackage());
	// An empty array would let the loop pass without checking anything.
	ASSERT_FALSE(Copy->TimeStretchCurve.Markers.IsEmpty());
	for (const FTimeStretchCurveMarker& Marker : Copy->TimeStretchCurve.Markers)
	{
		EXPECT_NEAR(Marker.Alpha, 5.f, 1e-4f);
	}
	EXPECT_EQ(UKW_AnimationUtils::CreateMontageWithCustomTimeStretchCurve(nullptr, nullptr, Curve, false), nullptr);
}
TEST(KW_LocAndAnimationUtilsReflection, ScriptsSeeStaticCallableFunctionsWithTheirParameterNames)
{
	// A plain TEST has no fixture to bring the engine up.
	FTestEngine Engine;
	const EFunctionFlags Flags = FUNC_Static | FUNC_Final | FUNC_BlueprintCallable | FUNC_Native;
	ExpectScriptFunctions(UKW_LocUtils_Funcs::StaticClass(), Flags,
						  {
							  {TEXT("KW_GetGameCulture"), false, {}},
							  {TEXT("KW_SetGameCulture"), false, {TEXT("CultureCode"), TEXT("bSaveToConfig")}},
							  {TEXT("KW_DisableGameCultureOverride"), false, {}},
						  });
	ExpectScriptFunctions(UKW_AnimationUtils::StaticClass(), Flags,
						  {
							  {TEXT("CreateMontageWithCustomTimeStretchCurve"),
							   false,
							   {TEXT("WorldContext"), TEXT("Base"), TEXT("Curve"), TEXT("bNormalizeToMontageLength")}},
						  });
}
} // namespace
