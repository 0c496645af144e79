// FArrangedWidget: a widget together with the geometry its parent gave it.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Geometry.h"

class SWidget;

struct SLATECORE_API FArrangedWidget
{
	FArrangedWidget(const TSharedRef<SWidget>& InWidget, const FGeometry& InGeometry)
		: Geometry(InGeometry), Widget(InWidget)
	{
	}

	SWidget* GetWidgetPtr() const { return &Widget.Get(); }

	FGeometry Geometry;
	TSharedRef<SWidget> Widget;
};
