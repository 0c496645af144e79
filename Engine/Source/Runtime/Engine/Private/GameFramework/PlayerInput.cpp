#include "GameFramework/PlayerInput.h"

IMPLEMENT_USTRUCT(FInputActionKeyMapping, "/Script/Engine")
{
	constexpr EPropertyFlags ReadOnly = CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	Builder.Property(TEXT("ActionName"), &FInputActionKeyMapping::ActionName, ReadOnly);
	Builder.BitfieldBool(TEXT("bShift"), BITFIELD_ACCESSORS(FInputActionKeyMapping, bShift), ReadOnly);
	Builder.BitfieldBool(TEXT("bCtrl"), BITFIELD_ACCESSORS(FInputActionKeyMapping, bCtrl), ReadOnly);
	Builder.BitfieldBool(TEXT("bAlt"), BITFIELD_ACCESSORS(FInputActionKeyMapping, bAlt), ReadOnly);
	Builder.BitfieldBool(TEXT("bCmd"), BITFIELD_ACCESSORS(FInputActionKeyMapping, bCmd), ReadOnly);
	Builder.Property(TEXT("Key"), &FInputActionKeyMapping::Key, ReadOnly);
}

IMPLEMENT_USTRUCT(FInputAxisKeyMapping, "/Script/Engine")
{
	constexpr EPropertyFlags ReadOnly = CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
	Builder.Property(TEXT("AxisName"), &FInputAxisKeyMapping::AxisName, ReadOnly);
	Builder.Property(TEXT("Scale"), &FInputAxisKeyMapping::Scale, ReadOnly);
	Builder.Property(TEXT("Key"), &FInputAxisKeyMapping::Key, ReadOnly);
}

IMPLEMENT_UCLASS(UPlayerInput, "/Script/Engine")
{
	Builder.ClassFlags(CLASS_Config | CLASS_Transient).ConfigName(TEXT("Input"));
}
