// For tests only: records the log lines written to GLog while it is alive, so
// a test can assert the exact message a piece of code logs. Lines are
// recorded from every thread; other attached devices still receive them.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Logging/LogVerbosity.h"
#include "Misc/OutputDevice.h"
#include "UObject/NameTypes.h"

#include <mutex>

struct FCapturedLogLine
{
	FName Category;
	ELogVerbosity::Type Verbosity = ELogVerbosity::Log;
	FString Text;
};

class CORE_API FScopedLogCapture : public FOutputDevice
{
public:
	// Attaches to GLog; detaches on destruction.
	FScopedLogCapture();
	~FScopedLogCapture() override;

	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	using FOutputDevice::Serialize;
	bool CanBeUsedOnAnyThread() const override { return true; }

	// A copy of every line recorded so far, in the order written.
	TArray<FCapturedLogLine> GetLines() const;
	// Lines of this category (NAME_None: any) at exactly this verbosity whose
	// message contains Fragment (ignoring case; empty matches every message).
	int32 Count(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Fragment = TEXT("")) const;
	bool Contains(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Fragment) const
	{
		return Count(Category, Verbosity, Fragment) > 0;
	}
	void Clear();

private:
	mutable std::mutex Mutex;
	TArray<FCapturedLogLine> Lines;
};
