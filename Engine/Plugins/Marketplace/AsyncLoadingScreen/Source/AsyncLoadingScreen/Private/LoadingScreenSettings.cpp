/*
 * Describes the two settings structs to the reflection system, one Property call per field. Each
 * call pairs a field's name as text with its member pointer, so a renamed field needs both changed
 * here. FLoadingWidgetSettings holds two FWidgetAlignment values, so its alignments are described
 * by the first block.
 */
#include "LoadingScreenSettings.h"

#include "UObject/ReflectionBuilder.h"

IMPLEMENT_USTRUCT(FWidgetAlignment, "/Script/AsyncLoadingScreen")
{
	// Matches the EditAnywhere and BlueprintReadWrite marks on the fields in the header; the two
	// have to be kept in step.
	constexpr EPropertyFlags Editable = CPF_Edit | CPF_BlueprintVisible;
	Builder.Property(TEXT("HorizontalAlignment"), &FWidgetAlignment::HorizontalAlignment, Editable);
	Builder.Property(TEXT("VerticalAlignment"), &FWidgetAlignment::VerticalAlignment, Editable);
}

IMPLEMENT_USTRUCT(FLoadingWidgetSettings, "/Script/AsyncLoadingScreen")
{
	constexpr EPropertyFlags Editable = CPF_Edit | CPF_BlueprintVisible;
	Builder.Property(TEXT("LoadingIcon"), &FLoadingWidgetSettings::LoadingIcon, Editable);
	Builder.Property(TEXT("LoadingIconColor"), &FLoadingWidgetSettings::LoadingIconColor, Editable);
	Builder.Property(TEXT("LoadingText"), &FLoadingWidgetSettings::LoadingText, Editable);
	Builder.Property(TEXT("LoadingTextFont"), &FLoadingWidgetSettings::LoadingTextFont, Editable);
	Builder.Property(TEXT("LoadingTextColor"), &FLoadingWidgetSettings::LoadingTextColor, Editable);
	Builder.Property(TEXT("bLoadingTextTopPosition"), &FLoadingWidgetSettings::bLoadingTextTopPosition, Editable);
	Builder.Property(TEXT("TextAlignment"), &FLoadingWidgetSettings::TextAlignment, Editable);
	Builder.Property(TEXT("LoadingIconAlignment"), &FLoadingWidgetSettings::LoadingIconAlignment, Editable);
	Builder.Property(TEXT("Space"), &FLoadingWidgetSettings::Space, Editable);
}
