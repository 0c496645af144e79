// The animated rich-text block printing a 2,000-character text of 50
// decorated runs letter by letter over 600 frames. A frame is what the
// block's print does per step (a layout pass and the fade-in start of the
// letters due) and the paint of the whole block; the steady frame reveals
// nothing. The reference is HarfBuzz shaping the same text once, on the same
// face and size: a frame that reshaped the text would cost at least that.
// The "allocs/op" counters show that a warm frame allocates nothing.

#include "BenchmarkEngine.h"
#include "Fonts/FontCache.h"
#include "Framework/Text/SlateTextLayout.h"
#include "KW_AnimCharColorDecorator.h"
#include "KW_AnimRichTextBlock.h"
#include "Rendering/DrawElements.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"
#include "UObject/Package.h"
#include "Widgets/SWidget.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

/** The block with its decorator open to the benchmark. */
UCLASS()
class UBenchmarkAnimTextBlock : public UKW_AnimRichTextBlock
{
	DECLARE_UCLASS(UBenchmarkAnimTextBlock, UKW_AnimRichTextBlock)
public:
	UKW_AnimCharColorDecorator* GetDecorator() const { return CharColorDecorator; }
};

IMPLEMENT_UCLASS(UBenchmarkAnimTextBlock, "/Script/KW_AnimTextBenchmarks") {}

namespace
{
constexpr int32 NumDecoratedRuns = 50;
constexpr int32 NumFrames = 600;

/** 50 runs of "<t>" text, each followed by untagged text: 2,000 displayed characters. */
FString MakeMarkup()
{
	const FString Tagged = TEXT("The lantern swayed over the "); // 28 characters
	const FString Untagged = TEXT("old bridge. ");				 // 12 characters
	FString Markup;
	for (int32 Run = 0; Run < NumDecoratedRuns; ++Run)
	{
		Markup += TEXT("<t>") + Tagged + TEXT("</>") + Untagged;
	}
	return Markup;
}

FString MakeDisplayedText()
{
	FString Text;
	for (int32 Run = 0; Run < NumDecoratedRuns; ++Run)
	{
		Text += TEXT("The lantern swayed over the old bridge. ");
	}
	return Text;
}

/** A laid-out block and the frame state of its print. */
struct FPrintFixture
{
	FPrintFixture()
	{
		BootBenchmarkEngine();
		Block = NewObject<UBenchmarkAnimTextBlock>(GetTransientPackage());
		Block->AddToRoot();
		Block->WrapTextAt = 900.0f;
		Block->SetText(FText::FromString(MakeMarkup()));
		Widget = Block->TakeWidget();
		Block->ForceLayoutPrepass();
		Decorator = Block->GetDecorator();
		NumChars = 0;
		for (const TSharedRef<FKW_AnimCharRun>& Run : Decorator->GetTextDecorator()->Runs)
		{
			NumChars += Run->Chars.Num();
		}
		Decorator->HideAllCharacters();
	}
	~FPrintFixture() { Block->RemoveFromRoot(); }

	/** One frame: the letters due are revealed (when bReveal), the block is laid out and painted. */
	void Frame(bool bReveal)
	{
		if (bReveal)
		{
			if (FrameIndex == 0)
			{
				Decorator->HideAllCharacters();
				Revealed = 0;
			}
			const int32 DueByNow = (FrameIndex + 1) * NumChars / NumFrames;
			for (; Revealed < DueByNow; ++Revealed)
			{
				Decorator->StartCharacterAnimation(Revealed, 1.0f, 0.0f);
			}
			FrameIndex = (FrameIndex + 1) % NumFrames;
		}
		Block->ForceLayoutPrepass();
		Elements.ResetElementList();
		Widget->Paint(FPaintArgs(nullptr, Time, 1.0f / 60.0f), Root, Culling, Elements, 0, Style, true);
		Time += 1.0 / 60.0;
	}

	UBenchmarkAnimTextBlock* Block = nullptr;
	TSharedPtr<SWidget> Widget;
	UKW_AnimCharColorDecorator* Decorator = nullptr;
	int32 NumChars = 0;
	int32 FrameIndex = 0;
	int32 Revealed = 0;
	double Time = 0.0;
	FSlateWindowElementList Elements;
	FWidgetStyle Style;
	FGeometry Root = FGeometry::MakeRoot(FVector2D(1000.0f, 2000.0f), FSlateLayoutTransform());
	FSlateRect Culling = FSlateRect(0.0f, 0.0f, 1000.0f, 2000.0f);
};

FPrintFixture& Fixture()
{
	static FPrintFixture Instance;
	return Instance;
}

void RunFrames(benchmark::State& State, bool bReveal)
{
	FPrintFixture& Print = Fixture();
	// Warm: every letter revealed and painted once, so the caches hold everything a print needs.
	for (int32 Warm = 0; Warm < NumFrames; ++Warm)
	{
		Print.Frame(true);
	}
	FAllocationCounter Allocations(State);
	for (auto _ : State)
	{
		Print.Frame(bReveal);
		benchmark::DoNotOptimize(Print.Elements.Num());
	}
	State.counters["elements"] = double(Print.Elements.Num());
	State.counters["chars"] = double(Print.NumChars);
}

void BM_AnimText_RevealFrame(benchmark::State& State)
{
	RunFrames(State, true);
}

void BM_AnimText_SteadyFrame(benchmark::State& State)
{
	RunFrames(State, false);
}

/** The reference: HarfBuzz shaping the displayed text once, on the face and size the block uses. */
void BM_HarfBuzz_ShapeTextOnce(benchmark::State& State)
{
	FT_Library Library = nullptr;
	FT_Init_FreeType(&Library);
	FT_Face Face = nullptr;
	const FString Filename = FSlateFontCache().GetFontFilename(FTextBlockStyle::GetDefault().Font);
	FT_New_Face(Library, TCHAR_TO_UTF8(*Filename), 0, &Face);
	FT_Set_Char_Size(Face, 0, FTextBlockStyle::GetDefault().Font.Size * 64, 96, 96);
	hb_font_t* const Font = hb_ft_font_create_referenced(Face);
	hb_buffer_t* const Buffer = hb_buffer_create();
	const FString Text = MakeDisplayedText();
	for (auto _ : State)
	{
		hb_buffer_clear_contents(Buffer);
		hb_buffer_add_utf16(Buffer, reinterpret_cast<const uint16_t*>(*Text), Text.Len(), 0, Text.Len());
		hb_buffer_set_direction(Buffer, HB_DIRECTION_LTR);
		hb_buffer_guess_segment_properties(Buffer);
		hb_shape(Font, Buffer, nullptr, 0);
		benchmark::DoNotOptimize(hb_buffer_get_length(Buffer));
	}
	State.counters["chars"] = double(Text.Len());
	hb_buffer_destroy(Buffer);
	hb_font_destroy(Font);
	FT_Done_Face(Face);
	FT_Done_FreeType(Library);
}
} // namespace

BENCHMARK(BM_HarfBuzz_ShapeTextOnce)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimText_SteadyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AnimText_RevealFrame)->Unit(benchmark::kMicrosecond);
