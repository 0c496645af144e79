// Children and slots: how a widget holds the widgets inside it. FChildren is
// the list a widget exposes (GetChildren); a slot holds one child and how it
// is placed. FSimpleSlot is the single slot of a compound widget
// (ChildSlot); TPanelChildren holds the ordered slots of a panel. A slot
// receives its content with operator[] (SNew(SBox)[ SNew(SImage) ]).
// Left out: padding, slot attributes and child re-parenting notifications.
#pragma once

#include "CoreMinimal.h"
#include "Types/SlateEnums.h"

class SWidget;

/** The null widget: the content of a slot that was given none. */
class SLATECORE_API SNullWidget
{
public:
	static TSharedRef<SWidget> NullWidget;
};

class SLATECORE_API FChildren
{
public:
	virtual ~FChildren() = default;
	virtual int32 Num() const = 0;
	virtual TSharedRef<SWidget> GetChildAt(int32 Index) = 0;
	virtual TSharedRef<const SWidget> GetChildAt(int32 Index) const = 0;
};

/** The children of a widget that has none. */
class SLATECORE_API FNoChildren : public FChildren
{
public:
	static FNoChildren NoChildrenInstance;

	int32 Num() const override { return 0; }
	TSharedRef<SWidget> GetChildAt(int32 Index) override;
	TSharedRef<const SWidget> GetChildAt(int32 Index) const override;
};

/** One child in a slot; the null widget until content is given. */
class SLATECORE_API FSlotBase
{
public:
	FSlotBase();
	explicit FSlotBase(const TSharedRef<SWidget>& InWidget) : Widget(InWidget) {}
	virtual ~FSlotBase() = default;

	void AttachWidget(const TSharedRef<SWidget>& InWidget) { Widget = InWidget; }
	/** Puts the null widget back and returns what was there (null when it was the null widget). */
	TSharedPtr<SWidget> DetachWidget();
	const TSharedRef<SWidget>& GetWidget() const { return Widget; }

private:
	TSharedRef<SWidget> Widget;
};

/** A slot type whose content is given with operator[]. */
template <typename SlotType>
class TSlotBase : public FSlotBase
{
public:
	using FSlotBase::FSlotBase;

	SlotType& operator[](const TSharedRef<SWidget>& InChildWidget)
	{
		AttachWidget(InChildWidget);
		return static_cast<SlotType&>(*this);
	}

	/** Hands out this slot, for code that changes it later. */
	SlotType& Expose(SlotType*& OutVarToInit)
	{
		OutVarToInit = static_cast<SlotType*>(this);
		return static_cast<SlotType&>(*this);
	}
};

/** The horizontal and vertical alignment of a slot's child. */
template <typename SlotType>
class TAlignmentWidgetSlotMixin
{
public:
	explicit TAlignmentWidgetSlotMixin(EHorizontalAlignment InHAlign = HAlign_Fill,
									   EVerticalAlignment InVAlign = VAlign_Fill)
		: HAlignment(InHAlign), VAlignment(InVAlign)
	{
	}

	SlotType& HAlign(EHorizontalAlignment InHAlignment)
	{
		HAlignment = InHAlignment;
		return static_cast<SlotType&>(*this);
	}
	SlotType& VAlign(EVerticalAlignment InVAlignment)
	{
		VAlignment = InVAlignment;
		return static_cast<SlotType&>(*this);
	}
	EHorizontalAlignment GetHorizontalAlignment() const { return HAlignment; }
	EVerticalAlignment GetVerticalAlignment() const { return VAlignment; }

	EHorizontalAlignment HAlignment;
	EVerticalAlignment VAlignment;
};

/** The one slot of a compound widget: a child with its alignment. Counts as one child, null or not. */
class SLATECORE_API FSimpleSlot : public FChildren,
								  public TSlotBase<FSimpleSlot>,
								  public TAlignmentWidgetSlotMixin<FSimpleSlot>
{
public:
	FSimpleSlot() = default;

	using TSlotBase<FSimpleSlot>::operator[];

	int32 Num() const override { return 1; }
	TSharedRef<SWidget> GetChildAt(int32 Index) override;
	TSharedRef<const SWidget> GetChildAt(int32 Index) const override;
};

/** The ordered slots of a panel; the panel owns them. */
template <typename SlotType>
class TPanelChildren : public FChildren
{
public:
	int32 Num() const override { return Slots.Num(); }
	TSharedRef<SWidget> GetChildAt(int32 Index) override { return Slots[Index]->GetWidget(); }
	TSharedRef<const SWidget> GetChildAt(int32 Index) const override { return Slots[Index]->GetWidget(); }

	/** Takes ownership of Slot and appends it; returns its index. */
	int32 Add(TUniquePtr<SlotType> Slot) { return Slots.Add(MoveTemp(Slot)); }
	void Insert(TUniquePtr<SlotType> Slot, int32 Index) { Slots.Insert(MoveTemp(Slot), Index); }
	void RemoveAt(int32 Index) { Slots.RemoveAt(Index); }
	void Empty() { Slots.Empty(); }

	SlotType& operator[](int32 Index) { return *Slots[Index]; }
	const SlotType& operator[](int32 Index) const { return *Slots[Index]; }

private:
	TArray<TUniquePtr<SlotType>> Slots;
};
