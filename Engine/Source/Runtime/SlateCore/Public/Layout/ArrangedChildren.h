// FArrangedChildren: the children a widget placed in one arrangement pass,
// keeping only those whose visibility passes the pass's filter (painting
// asks for EVisibility::Visible, layout for EVisibility::All).
#pragma once

#include "CoreMinimal.h"
#include "Layout/ArrangedWidget.h"
#include "Layout/Visibility.h"

class SLATECORE_API FArrangedChildren
{
public:
	explicit FArrangedChildren(EVisibility InVisibilityFilter) : VisibilityFilter(InVisibilityFilter) {}

	bool Accepts(EVisibility InVisibility) const { return InVisibility.PassesFilter(VisibilityFilter); }

	/** Adds the child when its own visibility passes the filter. */
	void AddWidget(const FArrangedWidget& InWidgetGeometry);
	/** Adds the child when VisibilityOverride passes the filter. */
	void AddWidget(EVisibility VisibilityOverride, const FArrangedWidget& InWidgetGeometry);

	int32 Num() const { return Array.Num(); }
	const FArrangedWidget& operator[](int32 Index) const { return Array[Index]; }
	FArrangedWidget& operator[](int32 Index) { return Array[Index]; }
	const TArray<FArrangedWidget>& GetInternalArray() const { return Array; }
	void Empty() { Array.Reset(); }

	auto begin() const { return Array.begin(); }
	auto end() const { return Array.end(); }

private:
	EVisibility VisibilityFilter;
	TArray<FArrangedWidget> Array;
};
