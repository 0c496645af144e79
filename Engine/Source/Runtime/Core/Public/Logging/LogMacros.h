// UE_LOG and the log-category macros. A message is formatted with
// FString::Printf only when its category shows that verbosity, then written to
// GLog as (text, verbosity, category name). Fatal messages are written and
// then stop the process. Models the engine's LogMacros.h; leaves out
// structured logging, UE_LOG_ACTIVE and the per-file compile-time minimum.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Logging/LogCategory.h"
#include "Logging/LogVerbosity.h"

#include <type_traits>

namespace UE::Logging::Private
{
// Writes one formatted message to GLog.
CORE_API void WriteToLog(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const FString& Message);
// Writes the message, flushes GLog and stops the process.
[[noreturn]] CORE_API void WriteFatalAndStop(const FLogCategoryBase& Category, const FString& Message, const char* File,
											 int Line);
} // namespace UE::Logging::Private

// UE_LOG(LogConfig, Warning, TEXT("%s: line %d skipped"), *Filename, Line)
#define UE_LOG(CategoryName, Verbosity, Format, ...)                                                                   \
	do                                                                                                                 \
	{                                                                                                                  \
		if constexpr ((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) <=                                     \
					  std::remove_reference_t<decltype(CategoryName)>::CompileTimeVerbosity)                           \
		{                                                                                                              \
			if constexpr ((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) == ELogVerbosity::Fatal)           \
			{                                                                                                          \
				::UE::Logging::Private::WriteFatalAndStop(                                                             \
					CategoryName, FString::Printf(Format __VA_OPT__(, ) __VA_ARGS__), __FILE__, __LINE__);             \
			}                                                                                                          \
			else if (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity))                                             \
			{                                                                                                          \
				::UE::Logging::Private::WriteToLog(CategoryName, ELogVerbosity::Verbosity,                             \
												   FString::Printf(Format __VA_OPT__(, ) __VA_ARGS__));                \
			}                                                                                                          \
		}                                                                                                              \
	} while (0)

// As UE_LOG, only when Condition holds (Condition is evaluated once, before anything else).
#define UE_CLOG(Condition, CategoryName, Verbosity, Format, ...)                                                       \
	do                                                                                                                 \
	{                                                                                                                  \
		if (Condition)                                                                                                 \
		{                                                                                                              \
			UE_LOG(CategoryName, Verbosity, Format __VA_OPT__(, ) __VA_ARGS__);                                        \
		}                                                                                                              \
	} while (0)

// True when a UE_LOG of this category and verbosity would currently be written.
#define UE_LOG_ACTIVE(CategoryName, Verbosity) (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity))

// In a header: declares a category defined once in a .cpp with DEFINE_LOG_CATEGORY.
#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                              \
	extern struct FLogCategory##CategoryName                                                                           \
		: public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>                    \
	{                                                                                                                  \
		constexpr FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {}                                  \
	} CategoryName

#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName

// A category private to one .cpp.
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                               \
	static struct FLogCategory##CategoryName                                                                           \
		: public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>                    \
	{                                                                                                                  \
		constexpr FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {}                                  \
	} CategoryName

// Inside a class body: a category that is a static member of the class,
// defined in a .cpp with DEFINE_LOG_CATEGORY_CLASS(Class, CategoryName).
#define DECLARE_LOG_CATEGORY_CLASS(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                               \
	static struct FLogCategory##CategoryName                                                                           \
		: public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>                    \
	{                                                                                                                  \
		constexpr FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {}                                  \
	} CategoryName

#define DEFINE_LOG_CATEGORY_CLASS(Class, CategoryName) Class::FLogCategory##CategoryName Class::CategoryName

// The engine's general-purpose categories.
DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All);
DECLARE_LOG_CATEGORY_EXTERN(LogCore, Log, All);
