// FDelegateHandle: the identity of one binding, returned by a multicast
// delegate's Add* functions and used to remove that binding again.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <atomic>

class FDelegateHandle
{
public:
	enum EGenerateNewHandleType
	{
		GenerateNewHandle
	};

	/** An invalid handle (matches no binding). */
	FDelegateHandle() = default;

	/** A new handle, distinct from every other one made in this process. */
	explicit FDelegateHandle(EGenerateNewHandleType) : ID(NextID.fetch_add(1, std::memory_order_relaxed)) {}

	[[nodiscard]] bool IsValid() const { return ID != 0; }
	void Reset() { ID = 0; }

	friend bool operator==(const FDelegateHandle& A, const FDelegateHandle& B) { return A.ID == B.ID; }
	friend uint32 GetTypeHash(const FDelegateHandle& Handle) { return GetTypeHash(Handle.ID); }

private:
	uint64 ID = 0;

	static inline std::atomic<uint64> NextID{1};
};
