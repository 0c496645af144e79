#pragma once

#include "CoreMinimal.h"
#include "Components/RichTextBlockDecorator.h"
#include "Styling/SlateBrush.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class UKW_ImageDecorator;

/**
 * The game's inline image in rich text: a box of a fixed size holding the
 * image, drawn moved by an offset. The widget keeps its own copy of the
 * brush, so later registrations never change or invalidate what it shows.
 */
class SKW_RichInlineImage : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SKW_RichInlineImage) {}
	SLATE_END_ARGS()

	/** Without a brush the widget stays empty; the text style takes no part in the layout. */
	void Construct(const FArguments& InArgs, const FSlateBrush* InBrush, const FTextBlockStyle& TextStyle,
				   const FVector2D& Size, const FVector2D& Offset);

	const FSlateBrush& GetBrush() const { return Brush; }

private:
	FSlateBrush Brush;
};

/** The Slate decorator: "img" runs whose "id" names a registered tag become SKW_RichInlineImage widgets. */
class FKW_RichInlineImageDecorator : public FRichTextDecorator
{
public:
	FKW_RichInlineImageDecorator(URichTextBlock* InOwner, UKW_ImageDecorator* InDecorator);

	bool Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const override;

protected:
	/** A box of twice the brush's size (or twice the run's "width"/"height" when they are whole numbers). */
	TSharedPtr<SWidget> CreateDecoratorWidget(const FTextRunInfo& RunInfo,
											  const FTextBlockStyle& DefaultTextStyle) const override;

private:
	TWeakObjectPtr<UKW_ImageDecorator> Decorator;
};

/**
 * The game's rich-text image decorator: scripts register brushes under tag
 * names at run time, and every rich-text run "<img id="Tag"/>" naming a
 * registered tag shows that brush inline (button prompts, item icons). A
 * script subclass is listed in a rich-text block's decorator classes; one
 * instance lives with each block, and its registrations persist across text
 * changes.
 */
UCLASS(Abstract)
class UKW_ImageDecorator : public URichTextBlockDecorator
{
	DECLARE_UCLASS(UKW_ImageDecorator, URichTextBlockDecorator)
public:
	/** Shows Brush, moved by Offset, for runs with the id Tag (replacing an earlier registration of Tag). */
	UFUNCTION(BlueprintCallable)
	void RegisterOverrideBrush(FName Tag, const FSlateBrush& Brush, const FVector2D& Offset);

	/** Forgets every registration; text built from now on shows no image. */
	UFUNCTION(BlueprintCallable)
	void ClearOverrideBrushes();

	TSharedPtr<ITextDecorator> CreateDecorator(URichTextBlock* InOwner) override;

	/** The brush shown for a tag. */
	UPROPERTY()
	TMap<FName, FSlateBrush> OverrideBrushesMap;

	/** The render offset of each tag's image. */
	UPROPERTY()
	TMap<FName, FVector2D> OverrideBrushOffsets;
};
