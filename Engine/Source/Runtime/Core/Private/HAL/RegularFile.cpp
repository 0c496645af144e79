/*
 * Opens first and then checks the open descriptor, so the file tested is the file returned, even
 * if the path changes meanwhile.
 */
#include "HAL/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* UE::Core::Private::OpenRegularFile(const char* Path, int Flags, const char* Mode, int64& OutSize)
{
	const int Descriptor = open(Path, Flags | O_CLOEXEC | O_NONBLOCK, 0666);
	if (Descriptor < 0)
	{
		return nullptr;
	}
	struct stat Status;
	if (fstat(Descriptor, &Status) != 0 || !S_ISREG(Status.st_mode) ||
		fcntl(Descriptor, F_SETFL, fcntl(Descriptor, F_GETFL) & ~O_NONBLOCK) != 0)
	{
		close(Descriptor);
		return nullptr;
	}
	// On success the stream owns the descriptor, and fclose releases both.
	std::FILE* const File = fdopen(Descriptor, Mode);
	if (File == nullptr)
	{
		close(Descriptor);
		return nullptr;
	}
	OutSize = static_cast<int64>(Status.st_size);
	return File;
}
