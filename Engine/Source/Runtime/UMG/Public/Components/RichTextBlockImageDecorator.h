// URichTextBlockImageDecorator: the engine's inline-image decorator of rich
// text, with the studio's placement. Runs "<img id="Row"/>" whose id names a
// row of the image table show that row's brush inline: the image box is as
// high as the smaller of the font's line height and the brush's height
// (square unless "width"/"height" say otherwise), lifted by an eighth of its
// height, with the image scaled down to fit ("stretch" names the EStretch
// rule, ScaleToFit by default) and aligned to the top of the box. The keys
// "hoffset" and "voffset" are read as whole numbers and move nothing.
#pragma once

#include "CoreMinimal.h"
#include "Components/RichTextBlockDecorator.h"
#include "Engine/DataTable.h"
#include "Styling/SlateBrush.h"

class UDataTable;

/** A row of the image table: the brush shown for the row's name. */
USTRUCT(BlueprintType)
struct UMG_API FRichImageRow : public FTableRowBase
{
	DECLARE_USTRUCT(FRichImageRow, FTableRowBase)

	UPROPERTY(EditAnywhere)
	FSlateBrush Brush;
};

UCLASS(Abstract, Blueprintable)
class UMG_API URichTextBlockImageDecorator : public URichTextBlockDecorator
{
	DECLARE_UCLASS(URichTextBlockImageDecorator, URichTextBlockDecorator)
public:
	TSharedPtr<ITextDecorator> CreateDecorator(URichTextBlock* InOwner) override;

	/** The brush of the image table's row TagOrId; null (logged when bWarnIfMissing) when there is none. */
	virtual const FSlateBrush* FindImageBrush(FName TagOrId, bool bWarnIfMissing);

protected:
	FRichImageRow* FindImageRow(FName TagOrId, bool bWarnIfMissing);

	/** Rows of FRichImageRow. */
	UPROPERTY(EditAnywhere)
	UDataTable* ImageSet = nullptr;
};
