// Programmer invariants. check() stops the program on a broken invariant and is
// never used on data from files, scripts, configuration or the network;
// ensure() reports once per call site and lets the caller take its early return.
#pragma once

#include "CoreTypes.h"

namespace UE::Assert
{
// Each macro tests its expression in place and calls one of two handlers only when the result is
// false, passing the expression's source text, file and line. The check forms end in CheckFailed,
// which never returns, so the code after them can rely on the condition. The ensure forms yield a
// bool and let execution continue.
[[noreturn]] CORE_API void CheckFailed(const char* Expression, const char* File, int Line, const char* Message);
// bReported is the call site's own flag, passed by reference so that its state lasts between
// failures there; the return value becomes the result of the ensure expression.
CORE_API bool EnsureFailed(const char* Expression, const char* File, int Line, const char* Message, bool& bReported);
}

// The do/while (0) makes the expansion one statement, so "if (A) check(B); else" still parses. A
// comma in Expr outside parentheses, as in a template argument list, would split the macro
// argument.
#define check(Expr)                                                                                                    \
	do                                                                                                                 \
	{                                                                                                                  \
		if (UNLIKELY(!(Expr)))                                                                                         \
		{                                                                                                              \
			::UE::Assert::CheckFailed(#Expr, __FILE__, __LINE__, "");                                                  \
		}                                                                                                              \
	} while (0)

#define checkf(Expr, Message)                                                                                          \
	do                                                                                                                 \
	{                                                                                                                  \
		if (UNLIKELY(!(Expr)))                                                                                         \
		{                                                                                                              \
			::UE::Assert::CheckFailed(#Expr, __FILE__, __LINE__, Message);                                             \
		}                                                                                                              \
	} while (0)

// An expression of type void; a non-void function can end a path with it and need no return value.
#define checkNoEntry() ::UE::Assert::CheckFailed("unreachable code", __FILE__, __LINE__, "")

// Expr runs exactly once, side effects included. Macros inside it are expanded before check turns
// it into text, so the report shows their expansion.
#define verify(Expr) check(Expr)

// The || skips the lambda when Expr holds. Every expansion has its own lambda and so its own
// static flag. Expr is evaluated outside the lambda and may use locals, but Message sits inside it
// with no captures, so it cannot read the caller's local variables.
#define ensureMsgf(Expr, Message)                                                                                      \
	(LIKELY(!!(Expr)) || [](const char* File, int Line) {                                                             \
		static bool bReported = false;                                                                                 \
		return ::UE::Assert::EnsureFailed(#Expr, File, Line, Message, bReported);                                      \
	}(__FILE__, __LINE__))

// Usable as a condition, as in "if (!ensure(Ptr)) return;".
#define ensure(Expr) ensureMsgf(Expr, "")
