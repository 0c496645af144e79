/*
 * Looks up a widget style by name and returns it only if its type name matches exactly. A missing
 * name and a wrong type both give null, and are logged only when the caller asks for warnings.
 */
#include "Styling/ISlateStyle.h"

#include "Logging/LogMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogSlateStyle, Log, All);

const FSlateWidgetStyle* FSlateStyleSet::GetWidgetStyleInternal(FName DesiredTypeName, FName StyleName,
																bool bWarnIfNotFound) const
{
	const TSharedRef<FSlateWidgetStyle>* Found = WidgetStyleValues.Find(StyleName);
	if (Found == nullptr)
	{
		UE_CLOG(bWarnIfNotFound, LogSlateStyle, Warning, TEXT("The style set '%s' has no style '%s'."),
				*StyleSetName.ToString(), *StyleName.ToString());
		return nullptr;
	}
	if ((*Found)->GetTypeName() != DesiredTypeName)
	{
		UE_CLOG(bWarnIfNotFound, LogSlateStyle, Warning,
				TEXT("The style '%s' of the style set '%s' is a %s, not a %s."), *StyleName.ToString(),
				*StyleSetName.ToString(), *(*Found)->GetTypeName().ToString(), *DesiredTypeName.ToString());
		return nullptr;
	}
	// Points into the object the set shares; the caller gains no ownership.
	return &Found->Get();
}
