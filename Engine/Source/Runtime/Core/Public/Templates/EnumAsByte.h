// TEnumAsByte: an old-style enumeration stored in a single byte, as reflected
// properties keep them. Values outside 0..255 are truncated to their low byte
// on construction and assignment.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <type_traits>

template <typename InEnumType>
class TEnumAsByte
{
	static_assert(std::is_enum_v<InEnumType>, "TEnumAsByte holds an enumeration");

public:
	using EnumType = InEnumType;

	TEnumAsByte() = default;
	TEnumAsByte(EnumType InValue) : Value(static_cast<uint8>(InValue)) {}
	/** Keeps the low byte of InValue. */
	explicit TEnumAsByte(int32 InValue) : Value(static_cast<uint8>(InValue)) {}
	explicit TEnumAsByte(uint8 InValue) : Value(InValue) {}

	TEnumAsByte& operator=(EnumType InValue)
	{
		Value = static_cast<uint8>(InValue);
		return *this;
	}

	[[nodiscard]] operator EnumType() const { return static_cast<EnumType>(Value); }
	[[nodiscard]] EnumType GetValue() const { return static_cast<EnumType>(Value); }
	[[nodiscard]] uint8 GetIntValue() const { return Value; }

	[[nodiscard]] bool operator==(EnumType Other) const { return Value == static_cast<uint8>(Other); }
	[[nodiscard]] bool operator==(TEnumAsByte Other) const { return Value == Other.Value; }

	friend uint32 GetTypeHash(const TEnumAsByte& Enum) { return GetTypeHash(Enum.Value); }

private:
	uint8 Value = 0;
};

template <typename T>
struct TIsEnumAsByte : std::false_type
{
};

template <typename EnumType>
struct TIsEnumAsByte<TEnumAsByte<EnumType>> : std::true_type
{
};
