// SWidget: the base of every Slate widget, as the engine's. A widget knows
// its visibility, whether it is enabled, its render transform, its children
// and its desired size (computed bottom-up by SlatePrepass); a parent places
// its children (ArrangeChildren) and painting walks the tree, appending draw
// elements and returning the highest layer used. Widgets are made with
// SNew/SAssignNew (Widgets/DeclarativeSyntaxSupport.h) and owned by shared
// references. A widget that supports keyboard focus can hold a user's focus
// and is offered that user's key and analogue events and navigation requests
// (see FSlateApplication). Left out here: mouse input (pointer events go to
// the game's viewport), bubbling of unhandled events to ancestors, tool tips,
// cursors, invalidation and cached volatility.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Layout/Geometry.h"
#include "Layout/SlateRect.h"
#include "Layout/Visibility.h"
#include "Rendering/SlateRenderTransform.h"
#include "Input/Events.h"
#include "Input/NavigationReply.h"
#include "Input/Reply.h"
#include "Types/ISlateMetaData.h"

class FArrangedChildren;
class FPaintArgs;
class FSlateWindowElementList;
class FWidgetStyle;
struct FSlateBaseNamedArgs;

class SLATECORE_API SWidget : public TSharedFromThis<SWidget>
{
public:
	SWidget(const SWidget&) = delete;
	SWidget& operator=(const SWidget&) = delete;
	virtual ~SWidget() = default;

	/** Takes the arguments every widget has; SNew calls it before the widget's Construct. */
	void SWidgetConstruct(const TCHAR* InTypeName, const FSlateBaseNamedArgs& Args);

	/** The widget's class as it was made ("SBox"); NAME_None for a widget not made with SNew. */
	FName GetType() const { return TypeOfWidget; }
	FString GetTypeAsString() const { return TypeOfWidget.ToString(); }
	/** The tag given at construction, for finding widgets. */
	FName GetTag() const { return Tag; }

	/**
	 * Computes the desired size of this widget and everything below it (children
	 * first); collapsed children are skipped. LayoutScaleMultiplier is the scale
	 * text is laid out at.
	 */
	void SlatePrepass(float InLayoutScaleMultiplier = 1.0f);
	/** The size the last prepass computed, in local units. */
	const FVector2D& GetDesiredSize() const { return DesiredSize; }
	/** The scale the last prepass laid out at. */
	float GetPrepassLayoutScaleMultiplier() const { return PrepassLayoutScaleMultiplier; }

	/** Places the children in AllottedGeometry; only those the filter of ArrangedChildren accepts are added. */
	void ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const;
	virtual FChildren* GetChildren() = 0;
	const FChildren* GetChildren() const { return const_cast<SWidget*>(this)->GetChildren(); }

	/**
	 * Paints this widget (nothing when it is hidden or collapsed) into
	 * OutDrawElements from LayerId up; returns the highest layer used.
	 */
	int32 Paint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
				FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
				bool bParentEnabled) const;

	EVisibility GetVisibility() const { return Visibility; }
	virtual void SetVisibility(EVisibility InVisibility) { Visibility = InVisibility; }
	bool IsEnabled() const { return bEnabled; }
	void SetEnabled(bool bInEnabled) { bEnabled = bInEnabled; }

	/** How the widget is drawn, on top of where layout puts it; unset draws it where it is placed. */
	const TOptional<FSlateRenderTransform>& GetRenderTransform() const { return RenderTransform; }
	void SetRenderTransform(TOptional<FSlateRenderTransform> InTransform) { RenderTransform = MoveTemp(InTransform); }
	/** The point the render transform acts about, as a fraction of the widget's size. */
	const FVector2D& GetRenderTransformPivot() const { return RenderTransformPivot; }
	void SetRenderTransformPivot(const FVector2D& InPivot) { RenderTransformPivot = InPivot; }

	/** The first metadata of type MetaDataType attached to the widget, or null. */
	template <typename MetaDataType>
	TSharedPtr<MetaDataType> GetMetaData() const
	{
		for (const TSharedRef<ISlateMetaData>& MetaDataEntry : MetaData)
		{
			if (MetaDataEntry->IsOfType<MetaDataType>())
			{
				return StaticCastSharedRef<MetaDataType>(MetaDataEntry);
			}
		}
		return nullptr;
	}
	/** Attaches AddMe; several of one type may be attached. */
	void AddMetadata(const TSharedRef<ISlateMetaData>& AddMe) { MetaData.Add(AddMe); }

	// Input handlers; each answers whether the widget used the event, and none does by default.
	/** Whether the widget can hold a user's focus. */
	virtual bool SupportsKeyboardFocus() const { return false; }
	virtual FReply OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent)
	{
		return FReply::Unhandled();
	}
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent) {}
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
	virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
	virtual FReply OnAnalogValueChanged(const FGeometry& MyGeometry, const FAnalogInputEvent& InAnalogInputEvent)
	{
		return FReply::Unhandled();
	}
	/**
	 * Where focus goes from this widget in the event's direction: its
	 * navigation metadata decides (an explicit widget, a custom choice, a
	 * stop); without a rule for the direction the focus escapes.
	 */
	virtual FNavigationReply OnNavigation(const FGeometry& MyGeometry, const FNavigationEvent& InNavigationEvent);

protected:
	SWidget() = default;

	virtual int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
						  FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
						  bool bParentEnabled) const = 0;
	/** The widget's desired size from its children's (already computed) desired sizes. */
	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const = 0;
	virtual void OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const = 0;
	/** The scale child ChildIndex is laid out at, relative to this widget's. */
	virtual float GetRelativeLayoutScale(int32 ChildIndex, float LayoutScaleMultiplier) const { return 1.0f; }

	bool ShouldBeEnabled(bool bParentEnabled) const { return bParentEnabled && IsEnabled(); }

private:
	FName TypeOfWidget;
	FName Tag;
	EVisibility Visibility = EVisibility::Visible;
	bool bEnabled = true;
	TOptional<FSlateRenderTransform> RenderTransform;
	FVector2D RenderTransformPivot = FVector2D::ZeroVector;
	FVector2D DesiredSize = FVector2D::ZeroVector;
	float PrepassLayoutScaleMultiplier = 1.0f;
	TArray<TSharedRef<ISlateMetaData>> MetaData;
};
