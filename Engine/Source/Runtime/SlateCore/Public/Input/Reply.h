// What a widget or viewport answers to an input event: handled (the event
// stops there) or unhandled (Slate offers it further).
//
// Models: FReply of the engine's SlateCore. Leaves out: mouse capture, drag
// and drop, and focus or cursor requests riding on a reply.
#pragma once

#include "CoreMinimal.h"

class SLATECORE_API FReply
{
public:
	static FReply Handled() { return FReply(true); }
	static FReply Unhandled() { return FReply(false); }

	bool IsEventHandled() const { return bIsHandled; }

private:
	explicit FReply(bool bInIsHandled) : bIsHandled(bInIsHandled) {}

	bool bIsHandled;
};
