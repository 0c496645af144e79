// FSlateTextLayout: the text layout of a Slate widget, as the engine's: its
// default text style gives the runs of plain lines, its paint walks every
// line view and asks each block's run to paint it, and the widgets of its
// widget runs are its owner's children.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/TextLayout.h"
#include "Layout/Children.h"
#include "Styling/SlateTypes.h"

class FArrangedChildren;
class FPaintArgs;
class FSlateWindowElementList;
class FWidgetStyle;
class SWidget;
struct FGeometry;
class FSlateRect;

class SLATE_API FSlateTextLayout : public FTextLayout
{
public:
	/** A layout for the widget InOwner (not owned; may be null) drawn by default in InDefaultTextStyle. */
	static TSharedRef<FSlateTextLayout> Create(SWidget* InOwner, FTextBlockStyle InDefaultTextStyle);

	/** Paints every block of every line view; returns the highest layer used. */
	virtual int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
						  FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
						  bool bParentEnabled) const;

	/** The widgets of the layout's widget runs, as of the last flow. */
	FChildren* GetChildren() { return &Children; }
	virtual void ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const;

	void SetDefaultTextStyle(FTextBlockStyle InDefaultTextStyle) { DefaultTextStyle = MoveTemp(InDefaultTextStyle); }
	const FTextBlockStyle& GetDefaultTextStyle() const { return DefaultTextStyle; }
	SWidget* GetOwner() const { return Owner; }

	void ClearLines() override;

protected:
	FSlateTextLayout(SWidget* InOwner, FTextBlockStyle InDefaultTextStyle);

	TSharedRef<IRun> CreateDefaultTextRun(const TSharedRef<FString>& NewText,
										  const FTextRange& NewRange) const override;
	void AggregateChildren() override;

private:
	/** The widgets of the runs, as the owner's children. */
	class FRunChildren : public FChildren
	{
	public:
		int32 Num() const override { return Widgets.Num(); }
		TSharedRef<SWidget> GetChildAt(int32 Index) override { return Widgets[Index]; }
		TSharedRef<const SWidget> GetChildAt(int32 Index) const override { return Widgets[Index]; }

		TArray<TSharedRef<SWidget>> Widgets;
	};

	SWidget* Owner;
	FTextBlockStyle DefaultTextStyle;
	FRunChildren Children;
};
