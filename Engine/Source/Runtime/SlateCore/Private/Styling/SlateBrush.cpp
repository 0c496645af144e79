/*
 * Registers the brush's size, tint and resource object for reflection, all three editable and
 * visible to Blueprints.
 */
#include "Styling/SlateBrush.h"

IMPLEMENT_USTRUCT(FSlateBrush, "/Script/SlateCore")
{
	Builder.Property(TEXT("ImageSize"), &FSlateBrush::ImageSize, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("TintColor"), &FSlateBrush::TintColor, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ResourceObject"), &FSlateBrush::ResourceObject, CPF_Edit | CPF_BlueprintVisible);
}
