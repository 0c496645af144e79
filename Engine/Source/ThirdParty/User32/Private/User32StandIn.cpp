/*
 * Stands in for the system's input queue: SendInput logs each call and queues the keyboard records
 * it accepts, and User32TakeKeyboardInput hands them out, oldest first. Both work on one static
 * state, which is also the control that tests use to read the log and limit how many records are
 * accepted.
 */
#include "User32TestControl.h"

#include <algorithm>
#include <cstring>
#include <deque>

#define USER32_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
class FUser32State final : public IUser32TestControl
{
public:
	void Reset() override
	{
		Calls.clear();
		Queue.clear();
		Inserted = -1;
	}
	const std::vector<FUser32SendInputCall>& GetSendInputCalls() const override { return Calls; }
	void SetInsertedCount(int InInserted) override { Inserted = InInserted; }

	UINT Send(UINT Count, const INPUT* Records, int RecordSize)
	{
		// Logged before the check, so a refused call still shows its count and size, with no
		// records.
		FUser32SendInputCall& Call = Calls.emplace_back();
		Call.Count = Count;
		Call.RecordSize = RecordSize;
		// The system refuses records of another size, as Windows does.
		if (RecordSize != int(sizeof(INPUT)) || (Records == nullptr && Count > 0))
		{
			return 0;
		}
		Call.Records.assign(Records, Records + Count);
		// With three records sent, a limit of 1 takes one and a limit of 7 takes three. Mouse and
		// hardware records count as taken but are not queued.
		const UINT Taken = Inserted < 0 ? Count : std::min(Count, UINT(Inserted));
		for (UINT Index = 0; Index < Taken; ++Index)
		{
			if (Records[Index].type == INPUT_KEYBOARD)
			{
				Queue.push_back(Records[Index].ki);
			}
		}
		return Taken;
	}

	UINT Take(KEYBDINPUT* Out, UINT Capacity)
	{
		UINT Moved = 0;
		while (Moved < Capacity && !Queue.empty())
		{
			Out[Moved++] = Queue.front();
			Queue.pop_front();
		}
		return Moved;
	}

private:
	std::vector<FUser32SendInputCall> Calls;
	std::deque<KEYBDINPUT> Queue;
	int Inserted = -1;
};

FUser32State& State()
{
	static FUser32State Instance;
	return Instance;
}
} // namespace

// The variant built without it stands for a system whose user32 lacks the export.
#ifndef USER32_WITHOUT_SEND_INPUT
USER32_EXPORT UINT SendInput(UINT cInputs, INPUT* pInputs, int cbSize)
{
	return State().Send(cInputs, pInputs, cbSize);
}
#endif

USER32_EXPORT IUser32TestControl* User32TestControl()
{
	return &State();
}

USER32_EXPORT UINT User32TakeKeyboardInput(KEYBDINPUT* Records, UINT Capacity)
{
	return Records != nullptr ? State().Take(Records, Capacity) : 0;
}
