// A log file: every line written to it is appended, UTF-8 encoded, to a real
// file, which is created (with its folder) on the first write and truncated
// when opened. A file that cannot be opened is said once on standard error and
// its lines are dropped. Models the engine's FOutputDeviceFile; leaves out the backup
// of the previous run's log and asynchronous writing.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/OutputDevice.h"

#include <cstdio>

class CORE_API FOutputDeviceFile : public FOutputDevice
{
public:
	// Filename is the path of the log file, e.g. "<Saved>/Logs/Wrenhollow.log".
	explicit FOutputDeviceFile(const TCHAR* InFilename);
	~FOutputDeviceFile() override;

	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	using FOutputDevice::Serialize;
	void Flush() override;
	// Closes the file; a later write opens it again and appends.
	void TearDown() override;
	bool CanBeUsedOnAnyThread() const override { return true; }

	const FString& GetFilename() const { return Filename; }
	// False once opening the file has failed (lines are then dropped).
	bool IsOpened() const { return File != nullptr; }

private:
	bool OpenIfNeeded();
	void SayTheLogIsNotKept(const char* Reason) const;

	FString Filename;
	std::FILE* File = nullptr;
	bool bOpenFailed = false;
	bool bTruncateOnOpen = true;
};
