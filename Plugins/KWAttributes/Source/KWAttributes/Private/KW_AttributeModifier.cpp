/*
 * Registers the modifier mode enum, the modifier identifier and the modifier itself with the
 * reflection system, and hashes identifiers so that they can serve as map keys. GetTypeHash packs
 * the four GUID words into 16 bytes, CityHash64Of16Bytes mixes them as two 64-bit halves, and the
 * low 32 bits become the key hash.
 */
#include "KW_AttributeModifier.h"

#include <cstring>

IMPLEMENT_UENUM(EKW_AttributeModifierMode, "/Script/KWAttributes")
{
	Builder.Entry(TEXT("EAMM_Add"), EAMM_Add);
	Builder.Entry(TEXT("EAMM_Multiply"), EAMM_Multiply);
}

IMPLEMENT_USTRUCT(FKW_AttributeModifierUID, "/Script/KWAttributes") {}

IMPLEMENT_USTRUCT(FKW_AttributeModifier, "/Script/KWAttributes")
{
	// The identifier can be seen but not changed in the editor or in Blueprints, whereas the other
	// fields are open to both.
	Builder.Property(TEXT("ID"), &FKW_AttributeModifier::ID,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly);
	Builder.Property(TEXT("Priority"), &FKW_AttributeModifier::Priority, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Modifier"), &FKW_AttributeModifier::Modifier, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("ModifierMode"), &FKW_AttributeModifier::ModifierMode, CPF_Edit | CPF_BlueprintVisible);
}

namespace
{
// CityHash64 (v1.1) for an input of exactly 16 bytes: its HashLen0to16 path.
constexpr uint64 CityK2 = 0x9ae16a3b2f90404fULL;

uint64 RotateRight(uint64 Value, int32 Shift)
{
	// A zero shift returns early because shifting a 64-bit value left by 64 is undefined; Shift
	// must lie in 0 to 63.
	return Shift == 0 ? Value : ((Value >> Shift) | (Value << (64 - Shift)));
}

uint64 HashLen16(uint64 U, uint64 V, uint64 Mul)
{
	uint64 A = (U ^ V) * Mul;
	A ^= (A >> 47);
	uint64 B = (V ^ A) * Mul;
	B ^= (B >> 47);
	return B * Mul;
}

uint64 CityHash64Of16Bytes(const uint8* Bytes)
{
	uint64 First = 0;
	uint64 Last = 0;
	std::memcpy(&First, Bytes, sizeof(First));
	std::memcpy(&Last, Bytes + 8, sizeof(Last));
	constexpr uint64 Length = 16;
	const uint64 Mul = CityK2 + Length * 2;
	const uint64 A = First + CityK2;
	const uint64 C = RotateRight(Last, 37) * Mul + A;
	const uint64 D = (RotateRight(A, 25) + Last) * Mul;
	return HashLen16(C, D, Mul);
}
} // namespace

uint32 GetTypeHash(const FKW_AttributeModifierUID& UID)
{
	uint8 Bytes[16];
	const uint32 Words[4] = {UID.Guid.A, UID.Guid.B, UID.Guid.C, UID.Guid.D};
	std::memcpy(Bytes, Words, sizeof(Bytes));
	return static_cast<uint32>(CityHash64Of16Bytes(Bytes));
}
