// Exec handlers: objects that take console commands which are not console
// variables ("Slomo 0.5"). Every FSelfRegisteringExec is on one process-wide
// list from construction to destruction; the console offers each unclaimed
// line to the list in registration order until one handles it. Models the
// engine's FExec/FSelfRegisteringExec; leaves out the static-exec helpers of
// the other engine subsystems.
#pragma once

#include "CoreTypes.h"

class FOutputDevice;
class UWorld;

class CORE_API FExec
{
public:
	virtual ~FExec() = default;

	// Handles Cmd (the whole console line) when it is this object's command,
	// writing any reply to Ar; returns whether it did. InWorld may be null.
	virtual bool Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar) = 0;
};

class CORE_API FSelfRegisteringExec : public FExec
{
public:
	// Adds this object to the process-wide list; it is removed on destruction.
	FSelfRegisteringExec();
	~FSelfRegisteringExec() override;

	FSelfRegisteringExec(const FSelfRegisteringExec&) = delete;
	FSelfRegisteringExec& operator=(const FSelfRegisteringExec&) = delete;

	// Offers Cmd to every registered handler in registration order; true as soon as one handles it.
	static bool StaticExec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar);
};
