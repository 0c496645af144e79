// A scratch value of a property's element type, for reading a container's
// keys and elements before they go into it, and for the collector's copies of
// its keys.
#pragma once

#include "ObjectSystem.h"

#include <cstddef>
#include <cstring>

namespace UE::CoreUObject::Private
{
class FScratchValue
{
public:
	explicit FScratchValue(const FProperty* InProperty) : Property(InProperty)
	{
		// Small values (every key and element a save holds, in practice) live
		// on the stack, so reading a container does not allocate per element.
		bInline = Property->ElementSize <= int32(sizeof(InlineStorage)) &&
				  Property->GetMinAlignment() <= int32(alignof(std::max_align_t));
		Memory = bInline ? static_cast<void*>(InlineStorage)
						 : AllocateObjectMemory(Property->ElementSize, Property->GetMinAlignment());
		Initialize();
	}
	~FScratchValue()
	{
		Property->DestroySingleValue(Memory);
		if (!bInline)
		{
			FreeObjectMemory(Memory, Property->GetMinAlignment());
		}
	}
	FScratchValue(const FScratchValue&) = delete;
	FScratchValue& operator=(const FScratchValue&) = delete;
	void* Get() const { return Memory; }

	/** Back to the state of a new scratch value, for the next element read into it. */
	void Reset()
	{
		Property->DestroySingleValue(Memory);
		Initialize();
	}

private:
	void Initialize()
	{
		if (bInline)
		{
			std::memset(InlineStorage, 0, size_t(Property->ElementSize));
		}
		Property->InitializeSingleValue(Memory);
	}

	const FProperty* Property;
	void* Memory;
	bool bInline = false;
	alignas(std::max_align_t) uint8 InlineStorage[128];
};
} // namespace UE::CoreUObject::Private
