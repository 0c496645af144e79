/*
 * Resolves a Slate colour against this style, then passes the result to another overload.
 */
#include "Styling/WidgetStyle.h"

#include "Styling/SlateColor.h"

FWidgetStyle& FWidgetStyle::SetForegroundColor(const FSlateColor& InForeground)
{
	return SetForegroundColor(InForeground.GetColor(*this));
}
