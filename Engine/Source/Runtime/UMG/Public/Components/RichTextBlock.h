// URichTextBlock: the UMG rich-text widget, as the engine's. Its text is
// markup parsed by a rich-text marshaller; named styles come from a data
// table of FRichTextStyleRow (the row "Default" is the default style), and
// the decorators of its DecoratorClasses (made once, at the first build)
// turn their runs into widgets or styled text. The default style can be
// overridden (bOverrideDefaultStyle, DefaultTextStyleOverride).
// Left out: text transform policies, minimum desired width and the
// designer's preview.
#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Engine/DataTable.h"
#include "Styling/SlateTypes.h"
#include "Templates/SubclassOf.h"

class FSlateStyleSet;
class IRichTextMarkupParser;
class IRichTextMarkupWriter;
class ITextDecorator;
class SRichTextBlock;
class UDataTable;
class URichTextBlockDecorator;

/** A named text style of a rich-text block's style table. */
USTRUCT(BlueprintType)
struct UMG_API FRichTextStyleRow : public FTableRowBase
{
	DECLARE_USTRUCT(FRichTextStyleRow, FTableRowBase)

	UPROPERTY(EditAnywhere)
	FTextBlockStyle TextStyle;
};

UCLASS()
class UMG_API URichTextBlock : public UWidget
{
	DECLARE_UCLASS(URichTextBlock, UWidget)
public:
	/** The widget's text (the Slate widget's when it exists). */
	UFUNCTION(BlueprintCallable)
	FText GetText() const;

	/** Sets the text and hands it to the Slate widget. */
	UFUNCTION(BlueprintCallable)
	virtual void SetText(const FText& InText);

	/** Uses another style table from the next build of the style set. */
	UFUNCTION(BlueprintCallable)
	void SetTextStyleSet(UDataTable* NewTextStyleSet);

	/** Overrides the default style with InDefaultTextStyle. */
	UFUNCTION(BlueprintCallable)
	void SetDefaultTextStyle(const FTextBlockStyle& InDefaultTextStyle);

	/** Goes back to the style table's default style. */
	UFUNCTION(BlueprintCallable)
	void ClearAllDefaultStyleOverrides();

	UFUNCTION(BlueprintCallable)
	void SetDefaultFont(FSlateFontInfo InFontInfo);

	UFUNCTION(BlueprintCallable)
	void SetDefaultColorAndOpacity(FSlateColor InColorAndOpacity);

	UFUNCTION(BlueprintCallable)
	void SetDefaultShadowColorAndOpacity(FLinearColor InShadowColorAndOpacity);

	UFUNCTION(BlueprintCallable)
	void SetDefaultShadowOffset(FVector2D InShadowOffset);

	/** The first decorator instance of DecoratorClass, or null. */
	UFUNCTION(BlueprintCallable)
	URichTextBlockDecorator* GetDecoratorByClass(TSubclassOf<URichTextBlockDecorator> DecoratorClass);

	/** The style text is drawn in when no named style applies. */
	const FTextBlockStyle& GetCurrentDefaultTextStyle() const
	{
		return bOverrideDefaultStyle ? DefaultTextStyleOverride : DefaultTextStyle;
	}

	void SynchronizeProperties() override;
	void ReleaseSlateResources(bool bReleaseChildren) override;

	UPROPERTY(EditAnywhere)
	FText Text;

	/** Rows of FRichTextStyleRow; the row "Default" is the default style. */
	UPROPERTY(EditAnywhere)
	UDataTable* TextStyleSet = nullptr;

	UPROPERTY(EditAnywhere)
	TArray<TSubclassOf<URichTextBlockDecorator>> DecoratorClasses;

	UPROPERTY(EditAnywhere)
	bool bOverrideDefaultStyle = false;

	UPROPERTY(EditAnywhere)
	FTextBlockStyle DefaultTextStyleOverride;

	/** Wrap at this width (unscaled); 0 wraps only when AutoWrapText is set. */
	UPROPERTY(EditAnywhere)
	float WrapTextAt = 0.0f;

	/** Wrap at the width the widget is given. */
	UPROPERTY(EditAnywhere)
	bool AutoWrapText = false;

protected:
	TSharedRef<SWidget> RebuildWidget() override;

	/** Builds the style set when there is none, and then makes the decorator instances of DecoratorClasses. */
	void UpdateStyleData();
	/** The style set from TextStyleSet (the row "Default" also becomes DefaultTextStyle). */
	void RebuildStyleInstance();
	/** Appends each decorator instance's Slate decorator, in InstanceDecorators' order. */
	void CreateDecorators(TArray<TSharedRef<ITextDecorator>>& OutDecorators);
	virtual TSharedPtr<IRichTextMarkupParser> CreateMarkupParser();
	virtual TSharedPtr<IRichTextMarkupWriter> CreateMarkupWriter();
	/** Hands the current default style to the Slate widget. */
	virtual void ApplyUpdatedDefaultTextStyle();
	/** Before the first override: the override starts as the current default style. */
	void BeforeSetDefaultStyle();

	UPROPERTY(Transient)
	FTextBlockStyle DefaultTextStyle;

	UPROPERTY(Transient)
	TArray<URichTextBlockDecorator*> InstanceDecorators;

	/** The named styles, by row name. */
	TSharedPtr<FSlateStyleSet> StyleInstance;

	TSharedPtr<SRichTextBlock> MyRichTextBlock;
};
