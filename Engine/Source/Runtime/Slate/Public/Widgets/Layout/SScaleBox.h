// SScaleBox: scales its one child to its own room by a stretch rule, as the
// engine's: the child is laid out at its desired size and drawn scaled,
// aligned inside the box. EStretch is reflected by UMG.
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

namespace EStretch
{
enum Type : uint8
{
	/** No scaling. */
	None,
	/** Stretched to the box in both directions, ignoring the aspect ratio. */
	Fill,
	/** Scaled as large as fits whole inside the box. */
	ScaleToFit,
	/** Scaled to the box's width. */
	ScaleToFitX,
	/** Scaled to the box's height. */
	ScaleToFitY,
	/** Scaled to cover the whole box, cut where it overflows. */
	ScaleToFill,
	/** Scaled by the safe-zone scale (1 here: no safe zone). */
	ScaleBySafeZone,
	/** Scaled by UserSpecifiedScale. */
	UserSpecified,
};
}

namespace EStretchDirection
{
enum Type : uint8
{
	/** Scales up and down. */
	Both,
	/** Only ever shrinks the content. */
	DownOnly,
	/** Only ever grows the content. */
	UpOnly,
};
}

class SLATE_API SScaleBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SScaleBox)
		: _HAlign(HAlign_Center), _VAlign(VAlign_Center), _Stretch(EStretch::None),
		  _StretchDirection(EStretchDirection::Both), _UserSpecifiedScale(1.0f), _IgnoreInheritedScale(false)
	{
	}
	SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
	SLATE_ARGUMENT(EVerticalAlignment, VAlign)
	SLATE_ARGUMENT(EStretch::Type, Stretch)
	SLATE_ARGUMENT(EStretchDirection::Type, StretchDirection)
	SLATE_ARGUMENT(float, UserSpecifiedScale)
	/** Undo the scale of the parents, so the content keeps its size in window units. */
	SLATE_ARGUMENT(bool, IgnoreInheritedScale)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SScaleBox() = default;
	void Construct(const FArguments& InArgs);

	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	void SetHAlign(EHorizontalAlignment HAlign) { ChildSlot.HAlign(HAlign); }
	void SetVAlign(EVerticalAlignment VAlign) { ChildSlot.VAlign(VAlign); }
	void SetStretch(EStretch::Type InStretch) { Stretch = InStretch; }
	void SetStretchDirection(EStretchDirection::Type InDirection) { StretchDirection = InDirection; }
	void SetUserSpecifiedScale(float InScale) { UserSpecifiedScale = InScale; }
	void SetIgnoreInheritedScale(bool bInIgnore) { bIgnoreInheritedScale = bInIgnore; }

	EStretch::Type GetStretch() const { return Stretch; }
	EStretchDirection::Type GetStretchDirection() const { return StretchDirection; }
	float GetUserSpecifiedScale() const { return UserSpecifiedScale; }
	bool GetIgnoreInheritedScale() const { return bIgnoreInheritedScale; }

	/** The scale the content is drawn at in a box of AreaSize, with the parents' scale InheritedScale. */
	float ComputeContentScale(const FVector2D& AreaSize, float InheritedScale) const;

protected:
	/** The content's desired size, times the scale when the rule does not depend on the room. */
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;

private:
	EStretch::Type Stretch = EStretch::None;
	EStretchDirection::Type StretchDirection = EStretchDirection::Both;
	float UserSpecifiedScale = 1.0f;
	bool bIgnoreInheritedScale = false;
};
