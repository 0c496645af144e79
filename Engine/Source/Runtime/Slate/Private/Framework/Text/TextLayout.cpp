/*
 * Lays out text: AddLine stores a model per line with its runs, and UpdateLayout cuts the models
 * into views, stacked from the top, whose blocks hold the final positions. Changes to text, scale,
 * wrapping or justification mark the layout dirty, and UpdateIfNeeded does the work, so sizes and
 * views are current only after it has run. Measured sizes and positions are in scaled units, while
 * the wrapping width, the view size and GetSize are unscaled. Shaped text caches and block lists
 * are kept aside for reuse when lines or views are dropped.
 */
#include "Framework/Text/TextLayout.h"

#include "Fonts/FontCache.h"
#include "Rendering/SlateRenderer.h"

namespace
{
bool IsBreakingWhitespace(TCHAR Character)
{
	return Character == TEXT(' ') || Character == TEXT('\t') || Character == 0x3000;
}

/** Where a run's piece of [Begin, End) lies; an empty run belongs to the view where its position falls. */
bool FindPiece(const FTextRange& RunRange, int32 Begin, int32 End, bool bLastOfModel, FTextRange& OutPiece)
{
	// With views [0, 6) and [6, 11) of one line, an empty run at 6 goes to the second. One at 11
	// is outside both half-open ranges, so bLastOfModel lets the last view take it.
	if (RunRange.IsEmpty())
	{
		OutPiece = FTextRange(RunRange.BeginIndex, RunRange.BeginIndex);
		return RunRange.BeginIndex >= Begin &&
			   (RunRange.BeginIndex < End || (bLastOfModel && RunRange.BeginIndex <= End));
	}
	OutPiece = RunRange.Intersect(FTextRange(Begin, End));
	return !OutPiece.IsEmpty();
}
} // namespace

FTextLayout::FLineModel::FLineModel(const TSharedRef<FString>& InText)
	: Text(InText), ShapedTextCache(FShapedTextCache::Create(FSlateRenderer::Get().GetFontCache()))
{
}

FTextLayout::FLineModel::FLineModel(const TSharedRef<FString>& InText, const FShapedTextCacheRef& InShapedTextCache)
	: Text(InText), ShapedTextCache(InShapedTextCache)
{
}

void FTextLayout::AddLine(const FNewLineData& NewLine)
{
	FLineModel& Model = SpareShapedTextCaches.Num() > 0
							? LineModels.Emplace_GetRef(NewLine.Text, SpareShapedTextCaches.Pop(false))
							: LineModels.Emplace_GetRef(NewLine.Text);
	for (const TSharedRef<IRun>& Run : NewLine.Runs)
	{
		Model.Runs.Emplace(Run);
	}
	// A line needs at least one run to get a block, and with it a height. For an empty line the
	// default run is [0, 0), which FindPiece accepts because the line's single view is also its
	// last.
	if (Model.Runs.Num() == 0)
	{
		Model.Runs.Emplace(CreateDefaultTextRun(NewLine.Text, FTextRange(0, NewLine.Text->Len())));
	}
	DirtyLayout();
}

void FTextLayout::AddLines(const TArray<FNewLineData>& NewLines)
{
	for (const FNewLineData& NewLine : NewLines)
	{
		AddLine(NewLine);
	}
}

void FTextLayout::ClearLines()
{
	// The caches' storage (and the glyphs they cut) serves the next text's lines.
	for (FLineModel& Model : LineModels)
	{
		Model.ShapedTextCache->Clear();
		SpareShapedTextCaches.Add(Model.ShapedTextCache);
	}
	LineModels.Reset();
	// Views name their model by index, so they must not outlast the models.
	ReleaseLineViews();
	DrawSize = FVector2D::ZeroVector;
	DirtyLayout();
}

bool FTextLayout::IsEmpty() const
{
	// A single line without characters counts as empty; two such lines do not, since they hold a
	// line break.
	return LineModels.Num() == 0 || (LineModels.Num() == 1 && LineModels[0].Text->IsEmpty());
}

void FTextLayout::SetScale(float Value)
{
	if (Scale != Value)
	{
		Scale = Value;
		// Shaped text is kept per scale; the old scale's is not wanted again.
		for (FLineModel& Model : LineModels)
		{
			Model.ShapedTextCache->Clear();
		}
		DirtyLayout();
	}
}

void FTextLayout::SetWrappingWidth(float Value)
{
	// Callers may set the same value on every pass: an unchanged width keeps the finished layout.
	if (WrappingWidth != Value)
	{
		WrappingWidth = Value;
		DirtyLayout();
	}
}

void FTextLayout::SetJustification(ETextJustify::Type Value)
{
	if (Justification != Value)
	{
		Justification = Value;
		DirtyLayout();
	}
}

void FTextLayout::SetLineHeightPercentage(float Value)
{
	if (LineHeightPercentage != Value)
	{
		LineHeightPercentage = Value;
		DirtyLayout();
	}
}

void FTextLayout::SetVisibleRegion(const FVector2D& InViewSize)
{
	if (ViewSize == InViewSize)
	{
		return;
	}
	ViewSize = InViewSize;
	// The view size affects justification but not wrapping, so a clean layout just shifts its
	// views. A dirty one is justified at the end of UpdateLayout.
	if (!bLayoutDirty)
	{
		Justify();
	}
}

FVector2D FTextLayout::GetSize() const
{
	// Turns the scaled extent back into unscaled units; a scale of zero or less gives a zero size
	// instead of a division by zero.
	return Scale > 0.0f ? DrawSize / Scale : FVector2D::ZeroVector;
}

void FTextLayout::UpdateIfNeeded()
{
	if (bLayoutDirty)
	{
		UpdateLayout();
	}
}

void FTextLayout::ReleaseLineViews()
{
	for (FLineView& View : LineViews)
	{
		// Reset keeps the allocation, which AddLineView later pops from the spare list for a new
		// view.
		View.Blocks.Reset();
		SpareBlockLists.Add(MoveTemp(View.Blocks));
	}
	LineViews.Reset();
}

void FTextLayout::UpdateLayout()
{
	ReleaseLineViews();
	DrawSize = FVector2D::ZeroVector;
	float Top = 0.0f;
	for (int32 ModelIndex = 0; ModelIndex < LineModels.Num(); ++ModelIndex)
	{
		FlowLine(ModelIndex, Top);
	}
	DrawSize.Y = Top;
	bLayoutDirty = false;
	// Has to follow the flow of all lines, because DrawSize.X, the widest view, is known only
	// then.
	Justify();
	AggregateChildren();
}

// Sums the widths of the parts of [Begin, End) that lie in different runs, since each run measures
// its own text.
float FTextLayout::MeasureRange(const FLineModel& LineModel, const FRunTextContext& RunContext, int32 Begin,
								int32 End) const
{
	float Width = 0.0f;
	for (const FRunModel& RunModel : LineModel.Runs)
	{
		const FTextRange Piece = RunModel.Run->GetTextRange().Intersect(FTextRange(Begin, End));
		if (!Piece.IsEmpty())
		{
			Width += RunModel.Run->Measure(Piece.BeginIndex, Piece.EndIndex, Scale, RunContext).X;
		}
	}
	return Width;
}

void FTextLayout::FlowLine(int32 ModelIndex, float& InOutTop)
{
	const FLineModel& Model = LineModels[ModelIndex];
	for (const FRunModel& RunModel : Model.Runs)
	{
		// Each run is bracketed by BeginLayout and EndLayout, with all measuring and block
		// creation for the line in between.
		RunModel.Run->BeginLayout();
	}
	const FRunTextContext RunContext(FShapedTextContext(Model.TextBaseDirection), Model.ShapedTextCache);
	const FString& Text = *Model.Text;
	const int32 LineEnd = Text.Len();

	// The views of the line as [Begin, End) pairs.
	TArray<FTextRange>& Views = FlowViews;
	Views.Reset();
	if (WrappingWidth <= 0.0f)
	{
		// Without wrapping the whole line is one view, even when it is empty.
		Views.Emplace(0, LineEnd);
	}
	else
	{
		// Greedy: each view takes words (up to and with their trailing spaces) while their
		// visible part fits; a word wider than the whole width gets a view of its own.
		const float MaxWidth = WrappingWidth * Scale;
		int32 Begin = 0;
		int32 LastFit = INDEX_NONE;
		int32 Index = 0;
		while (Index < LineEnd)
		{
			int32 BreakAt = Index;
			while (BreakAt < LineEnd && !IsBreakingWhitespace(Text[BreakAt]))
			{
				++BreakAt;
			}
			// Trailing whitespace is left out of the fit test but stays in the view's range. If
			// five characters fit, "aa bb cc" first accepts up to 3, then up to 6 because "aa bb"
			// is five wide. "aa bb cc" is too wide, so the views are [0, 6) and [6, 8).
			const int32 VisibleEnd = BreakAt;
			while (BreakAt < LineEnd && IsBreakingWhitespace(Text[BreakAt]))
			{
				++BreakAt;
			}
			// INDEX_NONE means the view has no word yet. Taking the first word whatever its width
			// guarantees progress; otherwise an overlong word would be retried for ever.
			if (MeasureRange(Model, RunContext, Begin, VisibleEnd) <= MaxWidth || LastFit == INDEX_NONE)
			{
				LastFit = BreakAt;
				Index = BreakAt;
				continue;
			}
			Views.Emplace(Begin, LastFit);
			// The word that did not fit is scanned again as the first one of the next view.
			Begin = LastFit;
			LastFit = INDEX_NONE;
			Index = Begin;
		}
		// The loop emits a view only on overflow, so the rest is added here. For an empty line
		// this is [0, 0), which keeps its height.
		Views.Emplace(Begin, LineEnd);
	}

	for (int32 ViewIndex = 0; ViewIndex < Views.Num(); ++ViewIndex)
	{
		InOutTop += AddLineView(ModelIndex, RunContext, Views[ViewIndex].BeginIndex, Views[ViewIndex].EndIndex,
								ViewIndex == Views.Num() - 1, InOutTop);
	}
	for (const FRunModel& RunModel : Model.Runs)
	{
		RunModel.Run->EndLayout();
	}
}

// Builds one view at Top and returns the height by which the next view moves down. Blocks are
// first placed side by side, then moved vertically once the shared baseline is known.
float FTextLayout::AddLineView(int32 ModelIndex, const FRunTextContext& RunContext, int32 Begin, int32 End,
							   bool bLastOfModel, float Top)
{
	const FLineModel& Model = LineModels[ModelIndex];
	FLineView& View = LineViews.AddDefaulted_GetRef();
	if (SpareBlockLists.Num() > 0)
	{
		View.Blocks = SpareBlockLists.Pop(false);
	}
	View.Range = FTextRange(Begin, End);
	View.ModelIndex = ModelIndex;
	View.TextBaseDirection = Model.TextBaseDirection;
	const FLayoutBlockTextContext BlockContext(RunContext, Model.TextBaseDirection);

	// Blocks share one baseline: the line is as tall as the tallest part above it plus the deepest below.
	float PenX = 0.0f;
	float MaxAboveBaseline = 0.0f;
	float MaxBelowBaseline = 0.0f;
	for (const FRunModel& RunModel : Model.Runs)
	{
		FTextRange Piece;
		if (!FindPiece(RunModel.Run->GetTextRange(), Begin, End, bLastOfModel, Piece))
		{
			continue;
		}
		const FVector2D Size = RunModel.Run->Measure(Piece.BeginIndex, Piece.EndIndex, Scale, RunContext);
		const float Baseline = RunModel.Run->GetBaseLine(Scale);
		const TSharedRef<ILayoutBlock> Block =
			RunModel.Run->CreateBlock(Piece.BeginIndex, Piece.EndIndex, Size, BlockContext);
		Block->SetLocationOffset(FVector2D(PenX, 0.0f));
		View.Blocks.Add(Block);
		PenX += Size.X;
		// Baseline is the offset from the block's bottom, negative when part of the block hangs
		// below the baseline. Heights 20 and 30 with baselines -4 and -6 give 16 and 24 above, 4
		// and 6 below, so the text height is 24 + 6 = 30.
		MaxAboveBaseline = FMath::Max(MaxAboveBaseline, Size.Y + Baseline);
		MaxBelowBaseline = FMath::Max(MaxBelowBaseline, -Baseline);
	}
	for (const TSharedRef<ILayoutBlock>& Block : View.Blocks)
	{
		const float Baseline = Block->GetRun()->GetBaseLine(Scale);
		// With those numbers the smaller block starts at Top + 24 - 16, 8 units lower than the
		// taller one, and both baselines meet.
		const float BlockTop = Top + MaxAboveBaseline - (Block->GetSize().Y + Baseline);
		Block->SetLocationOffset(FVector2D(Block->GetLocationOffset().X, BlockTop));
	}
	View.TextHeight = MaxAboveBaseline + MaxBelowBaseline;
	// The percentage changes the distance to the next view, not the blocks' place in this one: a
	// text height of 30 at 1.5 advances by 45.
	View.Size = FVector2D(PenX, View.TextHeight * LineHeightPercentage);
	View.Offset = FVector2D(0.0f, Top);
	DrawSize.X = FMath::Max(DrawSize.X, PenX);
	return View.Size.Y;
}

void FTextLayout::Justify()
{
	// At least as wide as the widest view, so no shift is negative when the text is wider than the
	// visible region.
	const float LayoutWidth = FMath::Max(DrawSize.X, ViewSize.X * Scale);
	const float Fraction =
		Justification == ETextJustify::Center ? 0.5f : (Justification == ETextJustify::Right ? 1.0f : 0.0f);
	for (FLineView& View : LineViews)
	{
		const float Shift = (LayoutWidth - View.Size.X) * Fraction;
		// Offset.X holds the shift already applied, so repeated calls do not add up. A centred
		// view 120 wide in 200 sits at 40; when the width grows to 300 the shift is 90 and the
		// blocks move by 50.
		const float Delta = Shift - View.Offset.X;
		if (Delta == 0.0f)
		{
			continue;
		}
		View.Offset.X = Shift;
		for (const TSharedRef<ILayoutBlock>& Block : View.Blocks)
		{
			Block->SetLocationOffset(Block->GetLocationOffset() + FVector2D(Delta, 0.0f));
		}
	}
}

void FTextLayout::GetAsText(FString& DisplayText) const
{
	// Appends to DisplayText without clearing it, with a line break between models but none after
	// the last. Wrapping adds no breaks.
	for (int32 ModelIndex = 0; ModelIndex < LineModels.Num(); ++ModelIndex)
	{
		if (ModelIndex > 0)
		{
			DisplayText += TEXT("\n");
		}
		DisplayText += *LineModels[ModelIndex].Text;
	}
}
