#pragma once

#include "CoreMinimal.h"
#include "Components/RichTextBlockDecorator.h"
#include "Framework/Text/ITextDecorator.h"
#include "Framework/Text/SlateTextRun.h"
#include "Styling/SlateTypes.h"

class URichTextBlock;

/** The animation state of one character of a run; its values reach the font material as the glyph's tint. */
struct KW_ANIMTEXT_API FKW_AnimCharState
{
	/** Red channel: 0.1 + 0.018 x (index in run mod 50). */
	float Phase = 0.1f;
	/** Green channel (the shadow sends 0): 0.1 + 0.9 x a draw of the shared generator. */
	float Noise = 0.1f;
	/** Blue channel while no fade-in is set. */
	float Reveal = 1.0f;
	/** Factor of the alpha channel: 1 visible, 0 hidden. */
	float Visibility = 1.0f;
	/** Length of the fade-in in seconds; 0 is no fade-in. */
	float AnimDuration = 0.0f;
	/** Start of the fade-in, in seconds of the application clock (FPlatformTime::Seconds). */
	double AnimStartTime = 0.0;
};

/**
 * A run of "text", "t" or "Pause" drawn one character at a time, each with
 * its own state: hidden characters are still shaped and drawn (alpha 0), so
 * the layout never moves while a print runs.
 */
class KW_ANIMTEXT_API FKW_AnimCharRun : public FSlateTextRun
{
public:
	/** Re-seeds the shared generator (FMath::SRandInit) and draws each character's noise from it. */
	FKW_AnimCharRun(const FRunInfo& InRunInfo, const TSharedRef<const FString>& InText, const FTextBlockStyle& InStyle,
					const FTextRange& InRange, int32 InCharIndexOffset);

	/** Each character of the block on a layer of its own (after its shadow's); returns the last layer used. */
	int32 OnPaint(const FPaintArgs& Args, const FTextLayout::FLineView& Line, const TSharedRef<ILayoutBlock>& Block,
				  const FTextBlockStyle& DefaultStyle, const FGeometry& AllottedGeometry,
				  const FSlateRect& MyCullingRect, FSlateWindowElementList& OutDrawElements, int32 LayerId,
				  const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override;

	/** Every character visible or hidden, without a fade-in. */
	void SetAllCharacters(float InVisibility);

	/** Largest line position (layout pixels) of the painted characters with a fade-in set. */
	mutable float MaxYAnimated = 0.0f;
	/** Largest line position of all painted characters of the run. */
	mutable float MaxYPainted = 0.0f;
	/** Index of the run's first character in the decorator's numbering. */
	int32 CharIndexOffset;
	/** Model index of the run's first character. */
	int32 RangeBegin;
	TArray<FKW_AnimCharState> Chars;
	/** Outline and shadow opacity of the style the run was made with. */
	float OutlineAlpha;
	float ShadowAlpha;
};

/** The Slate decorator: makes an FKW_AnimCharRun of every "text", "t" and "Pause" run and numbers their characters. */
class KW_ANIMTEXT_API FKW_AnimCharTextDecorator : public ITextDecorator
{
public:
	explicit FKW_AnimCharTextDecorator(const FTextBlockStyle& InTextStyle) : TextStyle(InTextStyle) {}

	/** "text", "t" or "Pause", whatever the case: the names of the runs whose characters print one by one. */
	static bool IsPrintedRunName(const FString& Name);

	/** The run's name is a printed run's name. */
	bool Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const override;
	TSharedRef<ISlateRun> Create(const TSharedRef<FTextLayout>& TextLayout, const FTextRunParseResults& RunParseResult,
								 const FString& OriginalText, const TSharedRef<FString>& InOutModelText,
								 const ISlateStyle* Style) override;

	/** The style of every run made from now on. */
	FTextBlockStyle TextStyle;
	/** The index of the next run's first character. */
	int32 NextCharIndex = 0;
	/** Every run made, in order. */
	TArray<TSharedRef<FKW_AnimCharRun>> Runs;
};

/**
 * The per-character decorator of the animated rich-text block: it takes over
 * the block's "text", "t" and "Pause" runs and lets the block hide, show and
 * fade in their characters one by one, and reports how far down the text the
 * painted and the fading characters reach. The block makes it for itself.
 */
UCLASS()
class KW_ANIMTEXT_API UKW_AnimCharColorDecorator : public URichTextBlockDecorator
{
	DECLARE_UCLASS(UKW_AnimCharColorDecorator, URichTextBlockDecorator)
public:
	void BeginDestroy() override;
	/** A new text decorator in the block's current default style; it replaces the previous one. */
	TSharedPtr<ITextDecorator> CreateDecorator(URichTextBlock* InOwner) override;

	/** Every character of every run hidden, with no fade-in. */
	virtual void HideAllCharacters();
	/** Every character of every run visible, with no fade-in. */
	virtual void ShowAllCharacters();
	/** The characters of the run whose first character is FirstCharIndex visible; nothing when no run starts there. */
	virtual void ShowRunCharacters(int32 FirstCharIndex);
	/**
	 * Starts the fade-in of character CharIndex as LateBy seconds ago, for
	 * Duration seconds, and makes it visible; then recomputes MaxYChar and
	 * MaxYCharTotal.
	 */
	virtual void StartCharacterAnimation(int32 CharIndex, float Duration, float LateBy);
	/** Forgets every run; the next run's characters are numbered from 0. */
	virtual void ClearRuns();

	/** Runs made from now on take Block's current default style; existing runs keep theirs. */
	void ApplyTextStyle(URichTextBlock* Block);

	const TSharedPtr<FKW_AnimCharTextDecorator>& GetTextDecorator() const { return TextDecorator; }

	/** Largest MaxYAnimated of the runs, as of the last StartCharacterAnimation; 0 without runs. */
	float MaxYChar = 0.0f;
	/** Largest MaxYPainted of the runs, likewise. */
	float MaxYCharTotal = 0.0f;

private:
	bool IsPendingDestruction() const { return IsPendingKill() || HasBegunDestroy(); }

	TSharedPtr<FKW_AnimCharTextDecorator> TextDecorator;
};
