#include "SaveFileWriteQueue.h"

#include "Async/Async.h"
#include "Containers/StringConv.h"
#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "SaveGameTestHooks.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

FSaveFileWriteQueue& FSaveFileWriteQueue::Get()
{
	// Never destroyed: workers may still drain it while statics are torn down at exit.
	static FSaveFileWriteQueue* const Queue = new FSaveFileWriteQueue;
	return *Queue;
}

void FSaveFileWriteQueue::Enqueue(TUniqueFunction<void()> Job)
{
	bool bStartDrain = false;
	{
		std::lock_guard Lock(Mutex);
		bStartDrain = Jobs.IsEmpty();
		Jobs.Push(MoveTemp(Job));
	}
	// A non-empty queue already has a worker (or a caller) draining it.
	if (bStartDrain)
	{
		AsyncTask(ENamedThreads::AnyThread, [this]() { Drain(); });
	}
}

void FSaveFileWriteQueue::RunInOrder(TUniqueFunction<void()> Job)
{
	if (ClaimIdleQueue())
	{
		// Nothing runs or waits: the job runs here, without a worker's
		// hand-off, and jobs queued meanwhile wait behind it.
		Job();
		if (FinishFrontJob())
		{
			AsyncTask(ENamedThreads::AnyThread, [this]() { Drain(); });
		}
		return;
	}
	std::promise<void> Done;
	std::future<void> Finished = Done.get_future();
	Enqueue(
		[Job = MoveTemp(Job), &Done]() mutable
		{
			Job();
			Done.set_value();
		});
	Finished.wait();
}

bool FSaveFileWriteQueue::ClaimIdleQueue()
{
	std::lock_guard Lock(Mutex);
	if (!Jobs.IsEmpty())
	{
		return false;
	}
	// A placeholder at the front marks the queue as running.
	Jobs.Push(nullptr);
	return true;
}

bool FSaveFileWriteQueue::FinishFrontJob()
{
	std::lock_guard Lock(Mutex);
	Jobs.Pop();
	if (Jobs.IsEmpty())
	{
		Idle.notify_all();
		return false;
	}
	return true;
}

void FSaveFileWriteQueue::WaitUntilIdle()
{
	std::unique_lock Lock(Mutex);
	Idle.wait(Lock, [this]() { return Jobs.IsEmpty(); });
}

void FSaveFileWriteQueue::Drain()
{
	for (;;)
	{
		TUniqueFunction<void()> Job;
		{
			std::lock_guard Lock(Mutex);
			Job = MoveTemp(Jobs.Front());
		}
		// Its place at the front stays taken while it runs, so that a job
		// enqueued meanwhile waits behind it instead of starting a second
		// drain; and the job runs out of the ring, which may grow meanwhile.
		Job();
		// Let go before the queue can report idle.
		Job = nullptr;
		if (!FinishFrontJob())
		{
			return;
		}
	}
}

namespace
{
// The tests' stand-in for a slow disk, in microseconds.
std::atomic<int64> FlushDelayMicroseconds{0};

// fsync, after the tests' delay.
bool FlushToDisk(int File)
{
	const int64 Delay = FlushDelayMicroseconds.load(std::memory_order_relaxed);
	if (Delay > 0)
	{
		std::this_thread::sleep_for(std::chrono::microseconds(Delay));
	}
	return fsync(File) == 0;
}

std::string ToNativePath(const FString& Path)
{
	return std::string(TCHAR_TO_UTF8(*IFileManager::Get().ConvertToAbsolutePathForExternalAppForRead(*Path)));
}

// Writes Path's folder into Out.
void FolderOf(const std::string& Path, std::string& Out)
{
	const std::string::size_type Slash = Path.find_last_of('/');
	if (Slash == std::string::npos)
	{
		Out.assign(1, '.');
	}
	else
	{
		Out.assign(Path, 0, Slash == 0 ? 1 : Slash);
	}
}

std::string_view FileNameOf(std::string_view Path)
{
	return Path.substr(Path.find_last_of('/') + 1);
}

void AppendNumber(std::string& Out, uint64 Number)
{
	char Digits[24];
	const std::to_chars_result Written = std::to_chars(Digits, Digits + sizeof(Digits), Number);
	Out.append(Digits, Written.ptr);
}
} // namespace

// The path of a temporary file, and whether a live writer owns it now.
struct UE::Engine::Private::FOwnedTemporarySlot
{
	std::string Path;
	bool bOwned = false;
};

namespace
{
// The temporary files that live writers of this process own (unique in the
// process by their counter, whatever the folder's spelling), among slots
// kept for the writers to come.
struct FOwnedTemporaryPaths
{
	std::mutex Mutex;
	std::vector<std::unique_ptr<UE::Engine::Private::FOwnedTemporarySlot>> Slots;
};

FOwnedTemporaryPaths& OwnedTemporaryPaths()
{
	// Never destroyed, like the queue whose workers use it.
	static FOwnedTemporaryPaths* const Owned = new FOwnedTemporaryPaths;
	return *Owned;
}

bool IsOwnedTemporaryFile(std::string_view Name)
{
	FOwnedTemporaryPaths& Owned = OwnedTemporaryPaths();
	std::lock_guard Lock(Owned.Mutex);
	return std::any_of(Owned.Slots.begin(), Owned.Slots.end(),
					   [Name](const std::unique_ptr<UE::Engine::Private::FOwnedTemporarySlot>& Slot)
					   { return Slot->bOwned && FileNameOf(Slot->Path) == Name; });
}

bool IsAllDigits(std::string_view Text)
{
	return !Text.empty() && std::all_of(Text.begin(), Text.end(), [](char Char) { return Char >= '0' && Char <= '9'; });
}

// The process id of "<Prefix><pid>.<n>.tmp", or 0 for any other name.
pid_t TemporaryFileWriter(std::string_view Name, std::string_view Prefix)
{
	constexpr std::string_view Suffix = ".tmp";
	if (Name.size() <= Prefix.size() + Suffix.size() || !Name.starts_with(Prefix) || !Name.ends_with(Suffix))
	{
		return 0;
	}
	const std::string_view Numbers = Name.substr(Prefix.size(), Name.size() - Prefix.size() - Suffix.size());
	const std::string_view::size_type Dot = Numbers.find('.');
	if (Dot == std::string_view::npos || !IsAllDigits(Numbers.substr(0, Dot)) || !IsAllDigits(Numbers.substr(Dot + 1)) ||
		Dot > 9)
	{
		return 0;
	}
	return pid_t(std::stol(std::string(Numbers.substr(0, Dot))));
}

bool IsRunningProcess(pid_t Process)
{
	return kill(Process, 0) == 0 || errno == EPERM;
}

bool WriteAll(int File, const uint8* Bytes, int64 Size)
{
	while (Size > 0)
	{
		const ssize_t Written = write(File, Bytes, size_t(Size));
		if (Written < 0)
		{
			if (errno == EINTR)
			{
				continue;
			}
			return false;
		}
		Bytes += Written;
		Size -= Written;
	}
	return true;
}

// The file a rename is about to replace, held open over the rename. The
// file system frees a file's contents when its last name and descriptor
// are gone: without this descriptor that happens inside rename, and the
// writer waits for it (about half a millisecond for a 1 MiB save, as long
// as the folder flush). Holding it moves the freeing to the close, which
// a task-graph worker makes while the writer flushes the folder.
class FReplacedFile
{
public:
	// Not blocking: a pipe in the target's place is no reason to wait.
	explicit FReplacedFile(const std::string& Target) : File(open(Target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
	{
	}
	~FReplacedFile()
	{
		if (File >= 0)
		{
			AsyncTask(ENamedThreads::AnyThread, [Replaced = File]() { close(Replaced); });
		}
	}
	FReplacedFile(const FReplacedFile&) = delete;
	FReplacedFile& operator=(const FReplacedFile&) = delete;

private:
	const int File;
};

// The step that failed with the system's reason for Error (an errno value), for OutFailure.
void NoteFailure(FString* OutFailure, const TCHAR* Step, int Error)
{
	if (OutFailure != nullptr)
	{
		*OutFailure = FString(Step) + TEXT(": ") + UTF8_TO_TCHAR(std::generic_category().message(Error).c_str());
	}
}

// Renames Temporary over Target: 0, or the errno of the failure. The file
// replaced is closed as soon as the rename is made, so that its contents are
// freed while the folder is flushed. Freed after the flush, they fall into
// the next write's flush instead, which a disk other writers keep busy then
// makes wait one more journal commit (about 4 ms for a 1 MiB save).
int RenameOver(const std::string& Temporary, const std::string& Target)
{
	const FReplacedFile Replaced(Target);
	return rename(Temporary.c_str(), Target.c_str()) == 0 ? 0 : errno;
}

// Makes the folder's entries (a rename, a removal) reach the disk.
bool SyncFolder(const std::string& Folder)
{
	const int Directory = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (Directory < 0)
	{
		return false;
	}
	const bool bSynced = FlushToDisk(Directory);
	close(Directory);
	return bSynced;
}

// What writes and deletes work with, kept from one to the next, so that
// one of a path met before asks nothing of the heap: the native path of
// each save path met (a pure function of the path, as the base directory
// never changes) and the strings a write builds. The lock makes them run
// one at a time, which the queue does anyway.
struct FDurableFileScratch
{
	std::mutex Mutex;
	TMap<FString, std::string> NativePaths;
	std::string Folder;
	std::string Prefix;
	std::string Stale;

	const std::string& NativePathOf(const FString& Path)
	{
		if (const std::string* const Known = NativePaths.Find(Path))
		{
			return *Known;
		}
		return NativePaths.Add(Path, ToNativePath(Path));
	}
};

FDurableFileScratch& DurableFileScratch()
{
	// Never destroyed, like the queue whose workers use it.
	static FDurableFileScratch* const Scratch = new FDurableFileScratch;
	return *Scratch;
}

// Removes the temporary files of Target (a native path in Scratch.Folder)
// that writers killed mid-write left behind: those of processes that no
// longer run, and those of this process that no FOwnedTemporaryPath owns.
// Files of other names, other targets and live writers are left alone.
void RemoveStaleTemporaryFiles(const std::string& Target, FDurableFileScratch& Scratch)
{
	DIR* const Directory = opendir(Scratch.Folder.c_str());
	if (Directory == nullptr)
	{
		return;
	}
	Scratch.Prefix.assign(FileNameOf(Target));
	Scratch.Prefix += '.';
	const pid_t ThisProcess = getpid();
	while (const dirent* const Entry = readdir(Directory))
	{
		const pid_t Writer = TemporaryFileWriter(Entry->d_name, Scratch.Prefix);
		if (Writer <= 0)
		{
			continue;
		}
		const bool bLive = Writer == ThisProcess ? IsOwnedTemporaryFile(Entry->d_name) : IsRunningProcess(Writer);
		if (!bLive)
		{
			Scratch.Stale.assign(Scratch.Folder);
			Scratch.Stale += '/';
			Scratch.Stale += Entry->d_name;
			unlink(Scratch.Stale.c_str());
		}
	}
	closedir(Directory);
}
} // namespace

UE::Engine::Private::FOwnedTemporaryPath::FOwnedTemporaryPath(const std::string& Target)
{
	static std::atomic<uint64> Counter{0};
	const uint64 Number = Counter.fetch_add(1);
	FOwnedTemporaryPaths& Owned = OwnedTemporaryPaths();
	std::lock_guard Lock(Owned.Mutex);
	const auto Free = std::find_if(Owned.Slots.begin(), Owned.Slots.end(),
								   [](const std::unique_ptr<FOwnedTemporarySlot>& Kept) { return !Kept->bOwned; });
	Slot = Free != Owned.Slots.end() ? Free->get()
									 : Owned.Slots.emplace_back(std::make_unique<FOwnedTemporarySlot>()).get();
	Slot->Path.assign(Target);
	Slot->Path += '.';
	AppendNumber(Slot->Path, uint64(getpid()));
	Slot->Path += '.';
	AppendNumber(Slot->Path, Number);
	Slot->Path += ".tmp";
	Slot->bOwned = true;
}

UE::Engine::Private::FOwnedTemporaryPath::~FOwnedTemporaryPath()
{
	FOwnedTemporaryPaths& Owned = OwnedTemporaryPaths();
	std::lock_guard Lock(Owned.Mutex);
	Slot->bOwned = false;
}

const std::string& UE::Engine::Private::FOwnedTemporaryPath::Get() const
{
	return Slot->Path;
}

bool UE::Engine::Private::WriteFileDurably(const FString& Path, const TArray<uint8>& Bytes, FString* OutFailure)
{
	FDurableFileScratch& Scratch = DurableFileScratch();
	std::lock_guard Lock(Scratch.Mutex);
	const std::string& Target = Scratch.NativePathOf(Path);
	FolderOf(Target, Scratch.Folder);
	const std::string& Folder = Scratch.Folder;
	RemoveStaleTemporaryFiles(Target, Scratch);
	const FOwnedTemporaryPath OwnedTemporary(Target);
	const std::string& Temporary = OwnedTemporary.Get();
	const auto CreateTemporary = [&Temporary]()
	{ return open(Temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644); };
	// The folder is made only when it is missing, so an ordinary write asks nothing more of the disk.
	int File = CreateTemporary();
	if (File < 0 && errno == ENOENT && IFileManager::Get().MakeDirectory(UTF8_TO_TCHAR(Folder.c_str()), true))
	{
		File = CreateTemporary();
	}
	if (File < 0)
	{
		NoteFailure(OutFailure, TEXT("cannot create the file"), errno);
		return false;
	}
	const bool bWritten = WriteAll(File, Bytes.GetData(), Bytes.Num()) && FlushToDisk(File);
	const int WriteError = errno;
	const bool bClosed = close(File) == 0;
	const int CloseError = errno;
	const int RenameError = bWritten && bClosed ? RenameOver(Temporary, Target) : 0;
	if (!bWritten || !bClosed || RenameError != 0)
	{
		unlink(Temporary.c_str());
		NoteFailure(OutFailure, bWritten && bClosed ? TEXT("cannot replace the file") : TEXT("cannot write the file"),
					!bWritten ? WriteError : !bClosed ? CloseError : RenameError);
		return false;
	}
	if (!SyncFolder(Folder))
	{
		NoteFailure(OutFailure, TEXT("cannot flush its folder"), errno);
		return false;
	}
	return true;
}

void SaveGameTestHooks::SetFlushDelay(float Seconds)
{
	FlushDelayMicroseconds.store(Seconds > 0.0f ? int64(double(Seconds) * 1e6) : 0, std::memory_order_relaxed);
}

void SaveGameTestHooks::Reset()
{
	SetFlushDelay(0.0f);
}

bool UE::Engine::Private::ReadWholeFile(const FString& Path, TArray<uint8>& OutBytes)
{
	// Not waiting in the open: a pipe at the path is refused below, not waited on.
	const int File = open(ToNativePath(Path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
	if (File < 0)
	{
		return false;
	}
	struct stat Status;
	bool bRead = fstat(File, &Status) == 0 && S_ISREG(Status.st_mode) && Status.st_size <= INT32_MAX;
	TArray<uint8> Bytes;
	if (bRead)
	{
		Bytes.SetNumUninitialized(int32(Status.st_size));
		int64 Done = 0;
		while (bRead && Done < Bytes.Num())
		{
			const ssize_t Got = read(File, Bytes.GetData() + Done, size_t(Bytes.Num() - Done));
			if (Got < 0 && errno == EINTR)
			{
				continue;
			}
			// A file that shrank while it was read is not what its size said: unreadable.
			bRead = Got > 0;
			Done += Got > 0 ? Got : 0;
		}
	}
	close(File);
	if (bRead)
	{
		OutBytes = MoveTemp(Bytes);
	}
	return bRead;
}

bool UE::Engine::Private::DeleteFileDurably(const FString& Path)
{
	FDurableFileScratch& Scratch = DurableFileScratch();
	std::lock_guard Lock(Scratch.Mutex);
	const std::string& Target = Scratch.NativePathOf(Path);
	if (unlink(Target.c_str()) != 0)
	{
		return errno == ENOENT;
	}
	FolderOf(Target, Scratch.Folder);
	SyncFolder(Scratch.Folder);
	return true;
}
