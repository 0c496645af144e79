#include "TestFifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FTestFifo::FTestFifo(std::string InPath, std::chrono::seconds Deadline)
	: Path(std::move(InPath)), bMade(mkfifo(Path.c_str(), 0644) == 0)
{
	if (bMade)
	{
		Watchdog = std::thread([this, Deadline] { LetReadersGo(Deadline); });
	}
}

FTestFifo::~FTestFifo()
{
	{
		std::lock_guard Lock(Mutex);
		bStopping = true;
	}
	Stop.notify_all();
	if (Watchdog.joinable())
	{
		Watchdog.join();
	}
	if (bMade)
	{
		unlink(Path.c_str());
	}
}

bool FTestFifo::WasWaitedOn() const
{
	std::lock_guard Lock(Mutex);
	return bWaitedOn;
}

void FTestFifo::LetReadersGo(std::chrono::seconds Deadline)
{
	std::unique_lock Lock(Mutex);
	if (Stop.wait_for(Lock, Deadline, [this] { return bStopping; }))
	{
		return;
	}
	bWaitedOn = true;
	// Opened for both reading and writing, a pipe opens at once; each round
	// lets go whoever waits to open it, and the close ends their read.
	while (!Stop.wait_for(Lock, std::chrono::milliseconds(20), [this] { return bStopping; }))
	{
		const int Descriptor = open(Path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
		if (Descriptor >= 0)
		{
			close(Descriptor);
		}
	}
}
