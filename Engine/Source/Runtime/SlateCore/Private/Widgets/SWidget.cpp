/*
 * Runs the layout, paint and navigation steps common to widgets and hands the specifics to
 * ComputeDesiredSize, OnArrangeChildren and OnPaint. SlatePrepass must come first, since arranging
 * reads the sizes it stores, as SCompoundWidget does. Navigation stands apart from these passes
 * and consults only the optional metadata.
 */
#include "Widgets/SWidget.h"

#include "Layout/ArrangedChildren.h"
#include "Types/NavigationMetaData.h"
#include "Types/PaintArgs.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

void SWidget::SWidgetConstruct(const TCHAR* InTypeName, const FSlateBaseNamedArgs& Args)
{
	TypeOfWidget = FName(InTypeName);
	Tag = Args._Tag;
	Visibility = Args._Visibility;
	bEnabled = Args._IsEnabled;
	RenderTransform = Args._RenderTransform;
	RenderTransformPivot = Args._RenderTransformPivot;
}

void SWidget::SlatePrepass(float InLayoutScaleMultiplier)
{
	FChildren* Children = GetChildren();
	for (int32 ChildIndex = 0; ChildIndex < Children->Num(); ++ChildIndex)
	{
		const TSharedRef<SWidget> Child = Children->GetChildAt(ChildIndex);
		// A collapsed child is skipped and keeps its old DesiredSize, so parents have to check for
		// collapse themselves.
		if (Child->GetVisibility() != EVisibility::Collapsed)
		{
			// Scales multiply down the tree: 2.0 here and a relative 0.5 give the child 1.0.
			Child->SlatePrepass(InLayoutScaleMultiplier * GetRelativeLayoutScale(ChildIndex, InLayoutScaleMultiplier));
		}
	}
	PrepassLayoutScaleMultiplier = InLayoutScaleMultiplier;
	// Runs after the loop because a parent's size may depend on its children's fresh sizes.
	DesiredSize = ComputeDesiredSize(InLayoutScaleMultiplier);
}

void SWidget::ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	OnArrangeChildren(AllottedGeometry, ArrangedChildren);
}

int32 SWidget::Paint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
					 FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
					 bool bParentEnabled) const
{
	if (!Visibility.IsVisible())
	{
		return LayerId;
	}
	return OnPaint(Args.WithNewParent(this), AllottedGeometry, MyCullingRect, OutDrawElements, LayerId, InWidgetStyle,
				   bParentEnabled);
}

FNavigationReply SWidget::OnNavigation(const FGeometry& MyGeometry, const FNavigationEvent& InNavigationEvent)
{
	const TSharedPtr<FNavigationMetaData> Navigation = GetMetaData<FNavigationMetaData>();
	if (!Navigation)
	{
		return FNavigationReply::Escape();
	}
	const EUINavigation Direction = InNavigationEvent.GetNavigationType();
	switch (Navigation->GetBoundaryRule(Direction))
	{
		case EUINavigationRule::Explicit:
			// Pin yields null once the recipient has been destroyed.
			return FNavigationReply::Explicit(Navigation->GetFocusRecipient(Direction).Pin());
		case EUINavigationRule::Custom:
		case EUINavigationRule::CustomBoundary:
		{
			const FNavigationDelegate& Choose = Navigation->GetFocusDelegate(Direction);
			// With no delegate bound the reply is still Explicit, with a null recipient, rather
			// than Escape.
			return FNavigationReply::Explicit(Choose.IsBound() ? Choose.Execute(Direction) : nullptr);
		}
		case EUINavigationRule::Stop:
			return FNavigationReply::Stop();
		// Escape, Wrap and Invalid all land here.
		default:
			return FNavigationReply::Escape();
	}
}
