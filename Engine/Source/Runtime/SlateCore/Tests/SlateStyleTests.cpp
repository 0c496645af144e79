/*
 * Checks how text styling is stored, compared, resolved and saved. Colours are resolved against a
 * widget style, font descriptions are compared member by member, and composite fonts fall back
 * when a typeface name is missing. The reflection tests then pin the names, order and flags of the
 * reflected properties, which the tagged serialization test relies on to write a font description
 * and read it back. Those two tests create a test engine before touching any reflected struct; the
 * others work on plain values.
 */
#include "Fonts/CompositeFont.h"
#include "Fonts/SlateFontInfo.h"
#include "ReflectionChecks.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "Serialization/TaggedPropertySerialization.h"
#include "Styling/SlateColor.h"
#include "Styling/SlateTypes.h"
#include "Styling/WidgetStyle.h"
#include "TestEngine.h"
#include "TestStrings.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <functional>

TEST(FWidgetStyleTest, SettingTheForegroundSubduesItsAlphaBySixTenths)
{
	FWidgetStyle Style;
	Style.SetForegroundColor(FLinearColor(0.25f, 0.5f, 0.75f, 0.5f));
	EXPECT_EQ(Style.GetForegroundColor(), FLinearColor(0.25f, 0.5f, 0.75f, 0.5f));
	// Setting the foreground also derives the subdued colour: red, green and blue stay and alpha
	// is multiplied by 0.6, here 0.5 * 0.6 = 0.3.
	EXPECT_EQ(Style.GetSubduedForegroundColor(), FLinearColor(0.25f, 0.5f, 0.75f, 0.3f));

	// Set replaces the tint, while Blend multiplies into it channel by channel: green becomes 0.5
	// * 0.5 = 0.25 and alpha 1 * 0.5 = 0.5. Both return the style so that calls can be chained.
	Style.SetColorAndOpacityTint(FLinearColor(1.0f, 0.5f, 1.0f, 1.0f))
		.BlendColorAndOpacityTint(FLinearColor(0.5f, 0.5f, 1.0f, 0.5f));
	EXPECT_EQ(Style.GetColorAndOpacityTint(), FLinearColor(0.5f, 0.25f, 1.0f, 0.5f));
}

TEST(FSlateColorTest, TheRuleChoosesWhichColourIsDrawn)
{
	FWidgetStyle Style;
	Style.SetForegroundColor(FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
	const FLinearColor Red(1.0f, 0.0f, 0.0f, 1.0f);
	// A specified colour ignores the style passed in; the two foreground rules below take their
	// colour from it instead.
	EXPECT_EQ(FSlateColor(Red).GetColor(Style), Red);
	EXPECT_TRUE(FSlateColor(Red).IsColorSpecified());
	EXPECT_EQ(FSlateColor::UseForeground().GetColor(Style), FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
	EXPECT_EQ(FSlateColor::UseSubduedForeground().GetColor(Style), FLinearColor(0.0f, 1.0f, 0.0f, 0.6f));
	EXPECT_FALSE(FSlateColor::UseForeground().IsColorSpecified());
	// A default-constructed colour resolves to white rather than to the style's green foreground.
	EXPECT_EQ(FSlateColor().GetColor(Style), FLinearColor::White);

	// A styled foreground is resolved against the style it is set on.
	Style.SetForegroundColor(FSlateColor::UseForeground());
	// The rule reads the foreground already stored, so setting a style's foreground to its own
	// foreground leaves it green.
	EXPECT_EQ(Style.GetForegroundColor(), FLinearColor(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST(FSlateFontInfoTest, EveryConstructorStartsWithTheDefaultPixelation)
{
	// No live object exists at this address. The checks may compare the pointer but must not
	// follow it, so do not add one that looks inside the font object.
	UObject* const NotAFontButAnObject = reinterpret_cast<UObject*>(uintptr_t(0x1000));
	const TSharedPtr<const FCompositeFont> Composite =
		MakeShared<FCompositeFont>(FTypeface(FName(TEXT("Regular")), TEXT("Some.ttf")));
	// The checks after the loop use fixed indices into this array: 0 is the default, 1 a composite
	// font, 2 a font object and 3 a legacy file name. New entries belong at the end.
	const FSlateFontInfo Made[] = {FSlateFontInfo(), FSlateFontInfo(Composite, 12, FName(TEXT("Bold"))),
								   FSlateFontInfo(NotAFontButAnObject, 14),
								   FSlateFontInfo(FString(TEXT("Legacy.ttf")), 9)};
	for (const FSlateFontInfo& Font : Made)
	{
		EXPECT_FALSE(Font.PixelateConfig.bPixelate);
		EXPECT_FLOAT_EQ(Font.PixelateConfig.PixelateMultiplier, 1.0f);
		EXPECT_FLOAT_EQ(Font.PixelateConfig.PixelateSharpen, 4.0f);
		EXPECT_FLOAT_EQ(Font.PixelateConfig.PixelateSharpenBias, 0.15f);
	}
	EXPECT_EQ(Made[1].Size, 12);
	EXPECT_EQ(Made[1].TypefaceFontName, FName(TEXT("Bold")));
	// The same composite font object must come back, not an equal copy.
	EXPECT_EQ(Made[1].GetCompositeFont(), Composite.Get());
	EXPECT_EQ(Made[2].FontObject, NotAFontButAnObject);
	EXPECT_EQ(Made[3].Size, 9);
	EXPECT_FALSE(Made[0].HasValidFont());
	EXPECT_TRUE(Made[3].HasValidFont());
	// Fatal on purpose, since the next check follows the pointer. The legacy form wraps its file
	// name in a composite font, and asking for no particular face must find that file.
	ASSERT_NE(Made[3].GetCompositeFont(), nullptr);
	EXPECT_TRUE(
		ExactlyEqual(Made[3].GetCompositeFont()->FindFontData(NAME_None)->GetFontFilename(), TEXT("Legacy.ttf")));
}

// Two separate constructions from the same file name and size must be equal and hash alike,
// otherwise a map keyed by font would hold duplicates.
TEST(FSlateFontInfoTest, EqualNamesOfTheLegacyFormAreOneFont)
{
	const FSlateFontInfo A(FString(TEXT("Legacy.ttf")), 9);
	const FSlateFontInfo B(FString(TEXT("Legacy.ttf")), 9);
	EXPECT_TRUE(A == B);
	EXPECT_EQ(GetTypeHash(A), GetTypeHash(B));
	EXPECT_TRUE(A != FSlateFontInfo(FString(TEXT("Other.ttf")), 9));
}

TEST(FSlateFontInfoTest, AChangeInAnyMemberMakesAnotherFont)
{
	using FChange = std::function<void(FSlateFontInfo&)>;
	// Each row changes one member, and the new value must differ from the default or the
	// inequality check fails: sharpening, for instance, goes from 4 to 4.5. A new member that
	// takes part in equality needs its own row.
	const std::pair<const char*, FChange> Changes[] = {
		{"FontObject", [](FSlateFontInfo& F) { F.FontObject = reinterpret_cast<UObject*>(uintptr_t(0x1000)); }},
		{"FontMaterial", [](FSlateFontInfo& F) { F.FontMaterial = reinterpret_cast<UObject*>(uintptr_t(0x1000)); }},
		{"OutlineSize", [](FSlateFontInfo& F) { F.OutlineSettings.OutlineSize = 2; }},
		{"OutlineColor", [](FSlateFontInfo& F) { F.OutlineSettings.OutlineColor = FLinearColor::Red; }},
		{"OutlineShadows", [](FSlateFontInfo& F) { F.OutlineSettings.bApplyOutlineToDropShadows = true; }},
		{"CompositeFont", [](FSlateFontInfo& F) { F.CompositeFont = MakeShared<FCompositeFont>(); }},
		{"TypefaceFontName", [](FSlateFontInfo& F) { F.TypefaceFontName = FName(TEXT("Bold")); }},
		{"Size", [](FSlateFontInfo& F) { F.Size = 25; }},
		{"LetterSpacing", [](FSlateFontInfo& F) { F.LetterSpacing = 100; }},
		{"bPixelate", [](FSlateFontInfo& F) { F.PixelateConfig.bPixelate = true; }},
		{"PixelateMultiplier", [](FSlateFontInfo& F) { F.PixelateConfig.PixelateMultiplier = 2.0f; }},
		{"PixelateSharpen", [](FSlateFontInfo& F) { F.PixelateConfig.PixelateSharpen = 4.5f; }},
		{"PixelateSharpenBias", [](FSlateFontInfo& F) { F.PixelateConfig.PixelateSharpenBias = 0.2f; }},
		{"FontFallback", [](FSlateFontInfo& F) { F.FontFallback = EFontFallback::FF_NoFallback; }},
	};
	const FSlateFontInfo Base;
	for (const auto& [Name, Change] : Changes)
	{
		// Starting afresh from Base keeps the changes from piling up, so a failure points at the
		// one named member.
		FSlateFontInfo Changed = Base;
		EXPECT_TRUE(Changed == Base) << Name;
		Change(Changed);
		EXPECT_FALSE(Changed == Base) << Name;
		EXPECT_TRUE(Changed != Base) << Name;
		FSlateFontInfo Copy = Changed;
		EXPECT_TRUE(Copy == Changed) << Name;
		// Equal fonts must have equal hashes. The hash is not compared with that of Base, because
		// different values may legitimately collide.
		EXPECT_EQ(GetTypeHash(Copy), GetTypeHash(Changed)) << Name;
	}
}

TEST(FSlateFontInfoTest, OutlineIdentityForCachingIgnoresTheColour)
{
	FFontOutlineSettings Red(2, FLinearColor::Red);
	const FFontOutlineSettings Blue(2, FLinearColor::Blue);
	// Colour is the sole difference here, so the caching comparison accepts the pair while the
	// full comparison rejects it.
	EXPECT_TRUE(Red.IsIdenticalToForCaching(Blue));
	EXPECT_FALSE(Red.IsIdenticalTo(Blue));
	Red.bSeparateFillAlpha = true;
	// A difference in how fill alpha is handled does matter for caching, so the same pair no
	// longer matches.
	EXPECT_FALSE(Red.IsIdenticalToForCaching(Blue));
}

TEST(FCompositeFontTest, AFaceIsFoundByNameElseTheRegularElseTheFirst)
{
	FCompositeFont Font;
	// Regular is appended second, so the fallback checks below can tell a lookup by the name
	// Regular from one that just takes the first face.
	Font.DefaultTypeface.AppendFont(FName(TEXT("Bold")), TEXT("B.ttf"))
		.AppendFont(FName(TEXT("Regular")), TEXT("R.ttf"));
	EXPECT_TRUE(ExactlyEqual(Font.FindFontData(FName(TEXT("Bold")))->GetFontFilename(), TEXT("B.ttf")));
	EXPECT_TRUE(ExactlyEqual(Font.FindFontData(FName(TEXT("Italic")))->GetFontFilename(), TEXT("R.ttf")));
	EXPECT_TRUE(ExactlyEqual(Font.FindFontData(NAME_None)->GetFontFilename(), TEXT("R.ttf")));
	FCompositeFont BoldOnly(FTypeface(FName(TEXT("Bold")), TEXT("B.ttf")));
	// Without a Regular face the first one is used, whatever its name.
	EXPECT_TRUE(ExactlyEqual(BoldOnly.FindFontData(NAME_None)->GetFontFilename(), TEXT("B.ttf")));
	// A font with no faces yields null, so callers must check the result before using it.
	EXPECT_EQ(FCompositeFont().FindFontData(NAME_None), nullptr);
}

namespace
{
// Collects property names in the order the field iterator yields them and, on the way, checks that
// each property is editable and visible to blueprints. The check has to be an EXPECT, because a
// fatal gtest assertion cannot be used in a function that returns a value.
TArray<FString> ReflectedNames(const UStruct* Struct)
{
	TArray<FString> Names;
	for (TFieldIterator<FProperty> It(Struct); It; ++It)
	{
		EXPECT_TRUE(It->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible)) << TCHAR_TO_UTF8(*It->GetName());
		Names.Add(It->GetName());
	}
	return Names;
}

void ExpectNames(const UStruct* Struct, std::initializer_list<const TCHAR*> Expected)
{
	const TArray<FString> Names = ReflectedNames(Struct);
	// The counts must match before the loop indexes Names. A failure leaves just this helper, and
	// the calling test goes on to the next struct.
	ASSERT_EQ(Names.Num(), int32(Expected.size())) << TCHAR_TO_UTF8(*Struct->GetName());
	int32 Index = 0;
	for (const TCHAR* Name : Expected)
	{
		EXPECT_TRUE(ExactlyEqual(Names[Index++], Name)) << TCHAR_TO_UTF8(Name);
	}
}
} // namespace

TEST(FSlateCoreReflectionTest, FontAndStyleStructsAreReflectedInOrder)
{
	// Created before the first StaticStruct call and kept alive until the test ends.
	FTestEngine Engine;
	// Both the names and their order are fixed, so adding, renaming or moving a reflected property
	// means updating these lists. The composite font and the font fallback take part in equality
	// but are not reflected, which is why they are missing here.
	ExpectNames(FSlateFontInfo::StaticStruct(),
				{TEXT("FontObject"), TEXT("FontMaterial"), TEXT("OutlineSettings"), TEXT("TypefaceFontName"),
				 TEXT("Size"), TEXT("LetterSpacing"), TEXT("PixelateConfig")});
	ExpectNames(FSlateFontPixelateConfig::StaticStruct(),
				{TEXT("bPixelate"), TEXT("PixelateMultiplier"), TEXT("PixelateSharpen"), TEXT("PixelateSharpenBias")});
	ExpectNames(FFontOutlineSettings::StaticStruct(),
				{TEXT("OutlineSize"), TEXT("bSeparateFillAlpha"), TEXT("bApplyOutlineToDropShadows"),
				 TEXT("OutlineMaterial"), TEXT("OutlineColor")});
	ExpectNames(FTextBlockStyle::StaticStruct(),
				{TEXT("Font"), TEXT("ColorAndOpacity"), TEXT("ShadowOffset"), TEXT("ShadowColorAndOpacity"),
				 TEXT("SelectedBackgroundColor"), TEXT("HighlightColor"), TEXT("HighlightShape"), TEXT("StrikeBrush"),
				 TEXT("UnderlineBrush")});
	// The pixelation record and its fields are editable and writable from scripts.
	const TArray<const FProperty*> Pixelation = {
		FSlateFontInfo::StaticStruct()->FindPropertyByName(TEXT("PixelateConfig")),
		FSlateFontPixelateConfig::StaticStruct()->FindPropertyByName(TEXT("bPixelate")),
		FSlateFontPixelateConfig::StaticStruct()->FindPropertyByName(TEXT("PixelateMultiplier")),
		FSlateFontPixelateConfig::StaticStruct()->FindPropertyByName(TEXT("PixelateSharpen")),
		FSlateFontPixelateConfig::StaticStruct()->FindPropertyByName(TEXT("PixelateSharpenBias"))};
	for (const FProperty* Property : Pixelation)
	{
		// Stops the test if a lookup by name found nothing, since the checks below follow the
		// pointer.
		ASSERT_NE(Property, nullptr);
		EXPECT_TRUE(Property->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible))
			<< TCHAR_TO_UTF8(*Property->GetName());
		// Being visible to blueprints does not imply being writable, so the read-only flags are
		// ruled out separately.
		EXPECT_FALSE(Property->HasAnyPropertyFlags(CPF_EditConst | CPF_BlueprintReadOnly))
			<< TCHAR_TO_UTF8(*Property->GetName());
	}
	for (const UScriptStruct* Struct :
		 {FSlateFontInfo::StaticStruct(), FSlateFontPixelateConfig::StaticStruct(),
		  FFontOutlineSettings::StaticStruct(), FTextBlockStyle::StaticStruct(), FSlateColor::StaticStruct()})
	{
		EXPECT_TRUE(Struct->HasAllStructFlags(STRUCT_Native | STRUCT_RequiredAPI)) << TCHAR_TO_UTF8(*Struct->GetName());
		EXPECT_TRUE(ExactlyEqual(Struct->GetOutermost()->GetName(), TEXT("/Script/SlateCore")));
	}
	ExpectEveryRegisteredTypeRoundTrips();
}

TEST(FSlateCoreReflectionTest, PixelationIsSavedAndLoadedByPropertyName)
{
	FTestEngine Engine;
	FSlateFontInfo Source;
	// The values set here differ from the defaults, so a property lost in saving or loading shows
	// up as a mismatch. PixelateSharpen is left alone and must come back as its default.
	Source.Size = 31;
	Source.PixelateConfig.bPixelate = true;
	Source.PixelateConfig.PixelateMultiplier = 2.5f;
	Source.PixelateConfig.PixelateSharpenBias = 0.5f;
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	FTaggedPropertySerializer::SerializeProperties(Writer, FSlateFontInfo::StaticStruct(), &Source);

	// Loading starts from a default font, so a property absent from the bytes would simply keep
	// its default.
	FSlateFontInfo Loaded;
	FMemoryReader Reader(Bytes);
	FTaggedPropertySerializer::SerializeProperties(Reader, FSlateFontInfo::StaticStruct(), &Loaded);
	EXPECT_FALSE(Reader.IsError());
	EXPECT_TRUE(Loaded.PixelateConfig == Source.PixelateConfig);
	EXPECT_EQ(Loaded.Size, 31);
	// The comparison also covers members that are not reflected; they match because neither font
	// changed them.
	EXPECT_TRUE(Loaded == Source);
}

TEST(FTextBlockStyleTest, SettersChangeOnlyTheirMember)
{
	FTextBlockStyle Style;
	EXPECT_TRUE(Style == FTextBlockStyle::GetDefault());
	EXPECT_EQ(Style.GetTypeName(), FName(TEXT("FTextBlockStyle")));
	// Each setter returns the style, so the calls chain on the same object rather than on copies.
	Style.SetFontSize(40).SetShadowOffset(FVector2D(1.0f, 2.0f)).SetShadowColorAndOpacity(FLinearColor::Red);
	EXPECT_EQ(Style.Font.Size, 40);
	EXPECT_EQ(Style.ShadowOffset, FVector2D(1.0f, 2.0f));
	EXPECT_EQ(Style.ShadowColorAndOpacity, FLinearColor::Red);
	// A member that no setter touched must still hold its default, while the style as a whole no
	// longer equals the default one.
	EXPECT_TRUE(Style.ColorAndOpacity == FTextBlockStyle::GetDefault().ColorAndOpacity);
	EXPECT_FALSE(Style == FTextBlockStyle::GetDefault());
}
