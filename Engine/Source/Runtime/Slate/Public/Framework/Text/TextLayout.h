// FTextLayout: lines of runs flowed into line views of layout blocks, as the
// engine's text layout. Each line model holds its own model text (shared by
// its runs) and shaped-text cache; flowing measures the runs at the layout's
// scale, breaks lines at their ends and, with a wrapping width, at spaces,
// and places one block per run piece on each line view. Blocks cover every
// character of every run exactly once, in order (a run of no characters
// gets one empty block). Everything is in pixels of the layout's scale;
// GetSize gives the size in unscaled units.
// Left out: bidirectional reordering, hyphenation, margins, cursors and
// selection.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/ILayoutBlock.h"
#include "Framework/Text/IRun.h"
#include "Framework/Text/ShapedTextCache.h"

namespace ETextJustify
{
enum Type : uint8
{
	Left,
	Center,
	Right,
};
}

class SLATE_API FTextLayout : public TSharedFromThis<FTextLayout>
{
public:
	struct FRunModel
	{
		explicit FRunModel(const TSharedRef<IRun>& InRun) : Run(InRun) {}
		TSharedRef<IRun> GetRun() const { return Run; }

		TSharedRef<IRun> Run;
	};

	struct SLATE_API FLineModel
	{
		explicit FLineModel(const TSharedRef<FString>& InText);
		/** A line that shapes into InShapedTextCache, which holds nothing shaped. */
		FLineModel(const TSharedRef<FString>& InText, const FShapedTextCacheRef& InShapedTextCache);

		/** The line's characters, shared with its runs. */
		TSharedRef<FString> Text;
		FShapedTextCacheRef ShapedTextCache;
		TextBiDi::ETextDirection TextBaseDirection = TextBiDi::ETextDirection::LeftToRight;
		TArray<FRunModel> Runs;
	};

	/** One line as laid out: its blocks in order, where it lies and how big it is. */
	struct FLineView
	{
		TArray<TSharedRef<ILayoutBlock>> Blocks;
		FVector2D Offset = FVector2D::ZeroVector;
		FVector2D Size = FVector2D::ZeroVector;
		/** The height of the text alone, before the line-height percentage. */
		float TextHeight = 0.0f;
		/** The range of the line model's text the view shows. */
		FTextRange Range;
		TextBiDi::ETextDirection TextBaseDirection = TextBiDi::ETextDirection::LeftToRight;
		/** The line model it shows. */
		int32 ModelIndex = INDEX_NONE;
	};

	struct FNewLineData
	{
		FNewLineData(const TSharedRef<FString>& InText, TArray<TSharedRef<IRun>> InRuns)
			: Text(InText), Runs(MoveTemp(InRuns))
		{
		}

		TSharedRef<FString> Text;
		TArray<TSharedRef<IRun>> Runs;
	};

	virtual ~FTextLayout() = default;
	FTextLayout(const FTextLayout&) = delete;
	FTextLayout& operator=(const FTextLayout&) = delete;

	/** Appends a line; a line without runs gets one empty default run. */
	void AddLine(const FNewLineData& NewLine);
	void AddLines(const TArray<FNewLineData>& NewLines);
	/** Removes every line. */
	virtual void ClearLines();

	const TArray<FLineModel>& GetLineModels() const { return LineModels; }
	/** The line views of the last flow, in order. */
	const TArray<FLineView>& GetLineViews() const { return LineViews; }
	int32 GetLineCount() const { return LineModels.Num(); }
	bool IsEmpty() const;

	/** The scale everything is laid out at (geometry scale times layout multiplier). */
	void SetScale(float Value);
	float GetScale() const { return Scale; }
	/** Lines wider than this (in unscaled units) break at spaces; 0 or less does not wrap. */
	void SetWrappingWidth(float Value);
	float GetWrappingWidth() const { return WrappingWidth; }
	void SetJustification(ETextJustify::Type Value);
	ETextJustify::Type GetJustification() const { return Justification; }
	/** Height of a line view as a fraction of its text's height. */
	void SetLineHeightPercentage(float Value);
	/** The room the layout is shown in (unscaled units); justification centres and right-aligns in it. */
	void SetVisibleRegion(const FVector2D& InViewSize);

	/** Size in unscaled units. */
	FVector2D GetSize() const;
	/** Size in pixels of the layout's scale. */
	FVector2D GetDrawSize() const { return DrawSize; }

	/** Flows the lines when something changed since the last flow. */
	void UpdateIfNeeded();
	/** Flows the lines now. */
	void UpdateLayout();
	/** The next UpdateIfNeeded flows again. */
	void DirtyLayout() { bLayoutDirty = true; }
	bool IsLayoutDirty() const { return bLayoutDirty; }

	/** The characters of every line, lines joined with "\n". */
	void GetAsText(FString& DisplayText) const;

protected:
	FTextLayout() = default;

	/** A plain run over NewRange of NewText, for lines without runs. */
	virtual TSharedRef<IRun> CreateDefaultTextRun(const TSharedRef<FString>& NewText,
												  const FTextRange& NewRange) const = 0;
	/** Called after each flow, so a layout can collect what its runs hold (widgets). */
	virtual void AggregateChildren() {}

private:
	/** Width of [Begin, End) of a line model, summed over the pieces of its runs. */
	float MeasureRange(const FLineModel& LineModel, const FRunTextContext& RunContext, int32 Begin, int32 End) const;
	void FlowLine(int32 ModelIndex, float& InOutTop);
	/** Adds the view of [Begin, End) of line ModelIndex, its top at Top; returns its height. */
	float AddLineView(int32 ModelIndex, const FRunTextContext& RunContext, int32 Begin, int32 End, bool bLastOfModel,
					  float Top);
	void Justify();
	/** Empties LineViews, keeping the storage of their block lists for the next flow. */
	void ReleaseLineViews();

	TArray<FLineModel> LineModels;
	TArray<FLineView> LineViews;
	/** Shaped-text caches of removed lines, cleared, reused by the next lines. */
	TArray<FShapedTextCacheRef> SpareShapedTextCaches;
	/** Block lists of released line views, emptied, reused by the next views. */
	TArray<TArray<TSharedRef<ILayoutBlock>>> SpareBlockLists;
	/** The [Begin, End) views of the line being flowed. */
	TArray<FTextRange> FlowViews;
	float Scale = 1.0f;
	float WrappingWidth = 0.0f;
	ETextJustify::Type Justification = ETextJustify::Left;
	float LineHeightPercentage = 1.0f;
	FVector2D ViewSize = FVector2D::ZeroVector;
	FVector2D DrawSize = FVector2D::ZeroVector;
	bool bLayoutDirty = true;
};
