// A new paragraph laid out in an SRichTextBlock at 250 to 8,000 characters:
// the text is set, one prepass parses, shapes and wraps it, and the first
// paint draws it. Each iteration sets the other of two paragraphs of the same
// length, so every layout is new (nothing of the last text can be reused).
// In the same iteration HarfBuzz shapes the same text once on the same face
// and size, the work no layout can avoid: "vs_harfbuzz" is the ratio of the
// two, "ns/char" the layout's time per character and "allocs/op" the heap
// allocations of one layout. BM_HarfBuzz_ShapeParagraph is the reference on
// its own, for the pair in the listing.

#include "Fonts/FontCache.h"
#include "Rendering/DrawElements.h"
#include "Styling/SlateTypes.h"
#include "Styling/WidgetStyle.h"
#include "Types/PaintArgs.h"
#include "Widgets/Text/SRichTextBlock.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

namespace
{
using FClock = std::chrono::steady_clock;

constexpr float WrapWidth = 900.0f;

/** NumChars characters of prose made of common words; Seed picks the words. */
FString MakeParagraph(int32 NumChars, uint32 Seed)
{
	static const TCHAR* const Words[] = {
		TEXT("the"),	 TEXT("lantern"), TEXT("swayed"), TEXT("over"),	   TEXT("old"),	  TEXT("bridge"),
		TEXT("while"),	 TEXT("rain"),	  TEXT("fell"),	  TEXT("on"),	   TEXT("a"),	  TEXT("quiet"),
		TEXT("village"), TEXT("where"),	  TEXT("nobody"), TEXT("waited"),  TEXT("for"),	  TEXT("news"),
		TEXT("café"),	 TEXT("AVATAR"),  TEXT("Wren"),	  TEXT("hollow"),  TEXT("and"),	  TEXT("of"),
		TEXT("river"),	 TEXT("stones"),  TEXT("turned"), TEXT("slowly"),  TEXT("under"), TEXT("moonlight"),
		TEXT("to"),		 TEXT("keep"),	  TEXT("every"),  TEXT("promise"), TEXT("made,"), TEXT("they"),
	};
	constexpr uint32 NumWords = sizeof(Words) / sizeof(Words[0]);
	FString Text;
	Text.Reserve(NumChars + 16);
	uint32 State = Seed;
	while (Text.Len() < NumChars)
	{
		State = State * 1664525u + 1013904223u;
		if (!Text.IsEmpty())
		{
			Text += (State >> 28) == 0 ? TEXT(". ") : TEXT(" ");
		}
		Text += Words[(State >> 8) % NumWords];
	}
	Text.LeftInline(NumChars - 1);
	Text += TEXT(".");
	return Text;
}

/** HarfBuzz shaping on the face and size of the default text style, into one reused buffer. */
class FHarfBuzzShaper
{
public:
	FHarfBuzzShaper()
	{
		const FSlateFontInfo& Font = FTextBlockStyle::GetDefault().Font;
		FT_Init_FreeType(&Library);
		const FString Filename = FSlateFontCache().GetFontFilename(Font);
		FT_New_Face(Library, TCHAR_TO_UTF8(*Filename), 0, &Face);
		FT_Set_Char_Size(Face, 0, Font.Size * 64, 96, 96);
		HbFont = hb_ft_font_create_referenced(Face);
		Buffer = hb_buffer_create();
	}
	~FHarfBuzzShaper()
	{
		hb_buffer_destroy(Buffer);
		hb_font_destroy(HbFont);
		FT_Done_Face(Face);
		FT_Done_FreeType(Library);
	}
	FHarfBuzzShaper(const FHarfBuzzShaper&) = delete;
	FHarfBuzzShaper& operator=(const FHarfBuzzShaper&) = delete;

	unsigned int Shape(const FString& Text)
	{
		hb_buffer_clear_contents(Buffer);
		hb_buffer_add_utf16(Buffer, reinterpret_cast<const uint16_t*>(*Text), Text.Len(), 0, Text.Len());
		hb_buffer_set_direction(Buffer, HB_DIRECTION_LTR);
		hb_buffer_guess_segment_properties(Buffer);
		hb_shape(HbFont, Buffer, nullptr, 0);
		return hb_buffer_get_length(Buffer);
	}

private:
	FT_Library Library = nullptr;
	FT_Face Face = nullptr;
	hb_font_t* HbFont = nullptr;
	hb_buffer_t* Buffer = nullptr;
};

double NanosecondsBetween(FClock::time_point Start, FClock::time_point End)
{
	return std::chrono::duration<double, std::nano>(End - Start).count();
}

void BM_TextLayout_NewParagraph(benchmark::State& State)
{
	const int32 NumChars = static_cast<int32>(State.range(0));
	const FString Paragraphs[2] = {MakeParagraph(NumChars, 1u), MakeParagraph(NumChars, 2u)};
	const FText Texts[2] = {FText::FromString(Paragraphs[0]), FText::FromString(Paragraphs[1])};
	const TSharedRef<SRichTextBlock> Block = SNew(SRichTextBlock).WrapTextAt(WrapWidth);
	FHarfBuzzShaper Reference;
	FSlateWindowElementList Elements;
	const FGeometry Root = FGeometry::MakeRoot(FVector2D(1000.0f, 100000.0f), FSlateLayoutTransform());
	const FSlateRect Culling(0.0f, 0.0f, 1000.0f, 100000.0f);
	const FWidgetStyle Style;

	int32 Next = 0;
	const auto LayOutNext = [&]
	{
		Block->SetText(Texts[Next]);
		Block->SlatePrepass(1.0f);
		Elements.ResetElementList();
		Block->Paint(FPaintArgs(nullptr, 0.0, 0.0f), Root, Culling, Elements, 0, Style, true);
		Next = 1 - Next;
	};
	// Warm: both paragraphs once, so every glyph is in the font atlas as in a running game.
	LayOutNext();
	LayOutNext();

	double LayoutNs = 0.0;
	double ShapeNs = 0.0;
	int64 Allocations = 0;
	for (auto _ : State)
	{
		const FString& Displayed = Paragraphs[Next];
		const int64 AllocationsBefore = GetAllocationCount();
		const FClock::time_point Start = FClock::now();
		LayOutNext();
		const FClock::time_point LaidOut = FClock::now();
		Allocations += GetAllocationCount() - AllocationsBefore;
		benchmark::DoNotOptimize(Reference.Shape(Displayed));
		const FClock::time_point Shaped = FClock::now();
		benchmark::DoNotOptimize(Elements.Num());
		LayoutNs += NanosecondsBetween(Start, LaidOut);
		ShapeNs += NanosecondsBetween(LaidOut, Shaped);
		State.SetIterationTime(NanosecondsBetween(Start, LaidOut) * 1e-9);
	}
	const double Iterations = double(State.iterations() > 0 ? State.iterations() : 1);
	State.counters["vs_harfbuzz"] = ShapeNs > 0.0 ? LayoutNs / ShapeNs : 0.0;
	State.counters["ns/char"] = LayoutNs / Iterations / double(NumChars);
	State.counters["allocs/op"] = double(Allocations) / Iterations;
	State.counters["lines"] = double(Block->GetTextBlockLayout().GetTextLayout()->GetLineViews().Num());
}

/** The reference alone: HarfBuzz shaping one of the paragraphs. */
void BM_HarfBuzz_ShapeParagraph(benchmark::State& State)
{
	const int32 NumChars = static_cast<int32>(State.range(0));
	const FString Paragraph = MakeParagraph(NumChars, 1u);
	FHarfBuzzShaper Reference;
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Reference.Shape(Paragraph));
	}
	State.counters["chars"] = double(NumChars);
}

void ParagraphSizes(benchmark::internal::Benchmark* Benchmark)
{
	for (const int64 NumChars : {250, 1000, 2000, 4000, 8000})
	{
		Benchmark->Arg(NumChars);
	}
}
} // namespace

BENCHMARK(BM_HarfBuzz_ShapeParagraph)->Apply(ParagraphSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextLayout_NewParagraph)->Apply(ParagraphSizes)->UseManualTime()->Unit(benchmark::kMicrosecond);
