// Objects for the delegate tests: a small stand-in for an object system whose
// objects can be destroyed while delegates still refer to them, with the
// liveness trait that such a system provides for weak bindings.
#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"

#include <type_traits>
#include <vector>

namespace DelegateTest
{
/**
 * Base of tracked test objects. Each object registers in a table of slots with
 * a serial number; a weak reference stores (slot, serial), as object systems
 * do, so it never touches a destroyed object.
 */
class FTrackedObject
{
public:
	FTrackedObject()
	{
		Index = static_cast<int32>(Table().size());
		Serial = ++NextSerial;
		Table().push_back({this, Serial});
	}
	virtual ~FTrackedObject() { Table()[Index] = {nullptr, 0}; }

	FTrackedObject(const FTrackedObject&) = delete;
	FTrackedObject& operator=(const FTrackedObject&) = delete;

	struct FEntry
	{
		FTrackedObject* Object;
		uint32 Serial;
	};
	static std::vector<FEntry>& Table()
	{
		static std::vector<FEntry> Entries;
		return Entries;
	}

	int32 Index = 0;
	uint32 Serial = 0;

private:
	static inline uint32 NextSerial = 0;
};

class FListener : public FTrackedObject
{
public:
	void OnValue(int32 Value)
	{
		Total += Value;
		++Calls;
	}
	void OnValueConst(int32 Value) const { ++ConstCalls; }
	int32 GetTotal() { return Total; }
	void OnValueWithPayload(int32 Value, int32 Payload) { Total += Value * Payload; }

	int32 Total = 0;
	int32 Calls = 0;
	mutable int32 ConstCalls = 0;
};
} // namespace DelegateTest

template <typename T>
requires std::is_base_of_v<DelegateTest::FTrackedObject, T>
struct TDelegateObjectLiveness<T>
{
	explicit TDelegateObjectLiveness(T* Object) : Index(Object->Index), Serial(Object->Serial) {}

	bool IsAlive() const
	{
		const auto& Table = DelegateTest::FTrackedObject::Table();
		return Index < static_cast<int32>(Table.size()) && Table[Index].Object != nullptr &&
			   Table[Index].Serial == Serial;
	}

	T* Get() const
	{
		return IsAlive() ? static_cast<T*>(DelegateTest::FTrackedObject::Table()[Index].Object) : nullptr;
	}

	int32 Index;
	uint32 Serial;
};
