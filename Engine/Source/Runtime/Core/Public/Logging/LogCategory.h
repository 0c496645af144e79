// Log categories: a name plus the most verbose level that is currently shown.
// A category is a global object defined once (DEFINE_LOG_CATEGORY) and named
// in every UE_LOG of it. Models the engine's FLogCategoryBase/FLogCategory;
// leaves out per-category break-on-log and the log suppression console
// commands.
#pragma once

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

#include <atomic>

struct CORE_API FLogCategoryBase
{
	// CategoryName must be a literal (it is kept by pointer). The constructor is
	// constexpr, so global categories are constant-initialised and may be
	// logged to from any static initialiser.
	constexpr FLogCategoryBase(const TCHAR* InCategoryName, ELogVerbosity::Type InDefaultVerbosity,
							   ELogVerbosity::Type InCompileTimeVerbosity)
		: CategoryNameString(InCategoryName),
		  Verbosity(uint8(InDefaultVerbosity <= InCompileTimeVerbosity ? InDefaultVerbosity : InCompileTimeVerbosity)),
		  DefaultVerbosity(InDefaultVerbosity), CompileTimeVerbosity(InCompileTimeVerbosity)
	{
	}

	~FLogCategoryBase();

	FLogCategoryBase(const FLogCategoryBase&) = delete;
	FLogCategoryBase& operator=(const FLogCategoryBase&) = delete;

	// True when a message of this verbosity is not shown: it is more verbose than the current level.
	bool IsSuppressed(ELogVerbosity::Type VerbosityLevel) const
	{
		return (VerbosityLevel & ELogVerbosity::VerbosityMask) > Verbosity.load(std::memory_order_relaxed);
	}

	// The category's name as an FName ("LogConfig"), created on first call.
	const FName& GetCategoryName() const;
	const TCHAR* GetCategoryNameString() const { return CategoryNameString; }

	ELogVerbosity::Type GetVerbosity() const { return ELogVerbosity::Type(Verbosity.load(std::memory_order_relaxed)); }
	// Sets the current level, clamped to the compile-time level (messages compiled out stay out).
	void SetVerbosity(ELogVerbosity::Type NewVerbosity);
	// Returns the current level to the one the category was declared with.
	void ResetToDefault() { SetVerbosity(DefaultVerbosity); }

private:
	const TCHAR* CategoryNameString;
	mutable std::atomic<const FName*> CategoryName{nullptr};
	std::atomic<uint8> Verbosity;
	ELogVerbosity::Type DefaultVerbosity;
	ELogVerbosity::Type CompileTimeVerbosity;
};

// A category with its levels in its type, so UE_LOG can drop messages above
// the compile-time level without generating code for them.
template <ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity>
struct FLogCategory : public FLogCategoryBase
{
	static constexpr ELogVerbosity::Type CompileTimeVerbosity = InCompileTimeVerbosity;

	explicit constexpr FLogCategory(const TCHAR* InCategoryName)
		: FLogCategoryBase(InCategoryName, InDefaultVerbosity, InCompileTimeVerbosity)
	{
	}
};
