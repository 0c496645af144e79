#include "Logging/LogCategory.h"

#include "Logging/LogMacros.h"
#include "Misc/OutputDeviceRedirector.h"

#include "Misc/AssertionMacros.h"

DEFINE_LOG_CATEGORY(LogTemp);
DEFINE_LOG_CATEGORY(LogCore);

FLogCategoryBase::~FLogCategoryBase()
{
	delete CategoryName.exchange(nullptr);
}

const FName& FLogCategoryBase::GetCategoryName() const
{
	// Categories are constructed during static initialisation, possibly before
	// the name table, so the FName is made on first use. Two threads may race to
	// make it; the loser discards its copy.
	const FName* Existing = CategoryName.load(std::memory_order_acquire);
	if (Existing != nullptr)
	{
		return *Existing;
	}
	const FName* Made = new FName(CategoryNameString);
	if (CategoryName.compare_exchange_strong(Existing, Made, std::memory_order_acq_rel))
	{
		return *Made;
	}
	delete Made;
	return *Existing;
}

void FLogCategoryBase::SetVerbosity(ELogVerbosity::Type NewVerbosity)
{
	const ELogVerbosity::Type Masked = ELogVerbosity::Type(NewVerbosity & ELogVerbosity::VerbosityMask);
	Verbosity.store(uint8(Masked <= CompileTimeVerbosity ? Masked : CompileTimeVerbosity), std::memory_order_relaxed);
}

namespace UE::Logging::Private
{
void WriteToLog(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const FString& Message)
{
	GLog->Serialize(*Message, Verbosity, Category.GetCategoryName());
}

void WriteFatalAndStop(const FLogCategoryBase& Category, const FString& Message, const char* File, int Line)
{
	GLog->Serialize(*Message, ELogVerbosity::Fatal, Category.GetCategoryName());
	GLog->Flush();
	::UE::Assert::CheckFailed("fatal log message", File, Line, "see the log for the message");
}
} // namespace UE::Logging::Private
