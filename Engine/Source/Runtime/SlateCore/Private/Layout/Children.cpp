#include "Layout/Children.h"

#include "Widgets/SNullWidgetContent.h"

TSharedRef<SWidget> SNullWidget::NullWidget = MakeShared<SNullWidgetContent>();

FNoChildren FNoChildren::NoChildrenInstance;

TSharedRef<SWidget> FNoChildren::GetChildAt(int32 Index)
{
	checkf(false, "A widget without children has no child");
	return SNullWidget::NullWidget;
}

TSharedRef<const SWidget> FNoChildren::GetChildAt(int32 Index) const
{
	checkf(false, "A widget without children has no child");
	return SNullWidget::NullWidget;
}

FSlotBase::FSlotBase() : Widget(SNullWidget::NullWidget) {}

// Empties the slot and hands its widget to the caller, or null if it held only the placeholder.
TSharedPtr<SWidget> FSlotBase::DetachWidget()
{
	if (Widget == SNullWidget::NullWidget)
	{
		return nullptr;
	}
	// Taken before the overwrite, which could otherwise release the last reference.
	TSharedPtr<SWidget> Detached = Widget;
	Widget = SNullWidget::NullWidget;
	return Detached;
}

TSharedRef<SWidget> FSimpleSlot::GetChildAt(int32 Index)
{
	check(Index == 0);
	return GetWidget();
}

TSharedRef<const SWidget> FSimpleSlot::GetChildAt(int32 Index) const
{
	check(Index == 0);
	return GetWidget();
}
