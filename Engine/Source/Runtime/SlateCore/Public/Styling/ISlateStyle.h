// ISlateStyle and FSlateStyleSet: named widget styles (text block styles and
// the like) that a widget or a text marshaller looks up by name. A lookup of
// a missing name, or of a style of another type, gives the type's default
// style and a warning.
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateWidgetStyle.h"

class SLATECORE_API ISlateStyle
{
public:
	virtual ~ISlateStyle() = default;

	virtual const FName& GetStyleSetName() const = 0;

	/** The style of type T under StyleName, or T's default (with a warning) when there is none. */
	template <typename T>
	const T& GetWidgetStyle(FName StyleName) const
	{
		const FSlateWidgetStyle* Found = GetWidgetStyleInternal(T::TypeName, StyleName, true);
		return Found != nullptr ? static_cast<const T&>(*Found) : T::GetDefault();
	}

	/** Whether a style of type T is held under StyleName. */
	template <typename T>
	bool HasWidgetStyle(FName StyleName) const
	{
		return GetWidgetStyleInternal(T::TypeName, StyleName, false) != nullptr;
	}

protected:
	virtual const FSlateWidgetStyle* GetWidgetStyleInternal(FName DesiredTypeName, FName StyleName,
															bool bWarnIfNotFound) const = 0;
};

class SLATECORE_API FSlateStyleSet : public ISlateStyle
{
public:
	explicit FSlateStyleSet(const FName& InStyleSetName) : StyleSetName(InStyleSetName) {}

	const FName& GetStyleSetName() const override { return StyleSetName; }

	/** Adds or replaces the style under StyleName with a copy of InStyle. */
	template <typename T>
	void Set(FName StyleName, const T& InStyle)
	{
		WidgetStyleValues.Add(StyleName, MakeShared<T>(InStyle));
	}

	int32 Num() const { return WidgetStyleValues.Num(); }

protected:
	const FSlateWidgetStyle* GetWidgetStyleInternal(FName DesiredTypeName, FName StyleName,
													bool bWarnIfNotFound) const override;

private:
	FName StyleSetName;
	TMap<FName, TSharedRef<FSlateWidgetStyle>> WidgetStyleValues;
};
