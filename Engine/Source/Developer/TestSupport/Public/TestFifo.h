// A named pipe where a reader expects a file, for tests of readers that must
// refuse one without waiting on it. A reader that still opens it and waits
// after the deadline is let go (the pipe is opened from the other side and
// closed again, which ends a wait to open or to read), so that a test of such
// a reader fails instead of hanging; WasWaitedOn() says whether that happened.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class FTestFifo
{
public:
	explicit FTestFifo(std::string InPath, std::chrono::seconds Deadline = std::chrono::seconds(10));
	FTestFifo(const FTestFifo&) = delete;
	FTestFifo& operator=(const FTestFifo&) = delete;
	/** Stops letting readers go and removes the pipe. */
	~FTestFifo();

	/** Whether the pipe was made; false when the path's folder is missing or the path is taken. */
	bool IsMade() const { return bMade; }

	/** Whether the deadline passed while the pipe was there, so a reader may have waited on it. */
	bool WasWaitedOn() const;

private:
	void LetReadersGo(std::chrono::seconds Deadline);

	const std::string Path;
	const bool bMade;
	mutable std::mutex Mutex;
	std::condition_variable Stop;
	bool bStopping = false;
	bool bWaitedOn = false;
	std::thread Watchdog;
};
