/*
 * Turns a list of keys into keyboard records and passes them to user32 in a single call. The
 * library is looked up on each call and released on every return path, and the answer compares the
 * number of events inserted with the number asked for.
 */
#include "SimpleHotkeyLibrary.h"

#include "HAL/PlatformProcess.h"
#include "WinUserInput.h"

IMPLEMENT_UCLASS(USimpleHotkeyLibrary, "/Script/KW_WindowsUtils")
{
	Builder.Function(TEXT("GenerateKeyPressEvent"), &USimpleHotkeyLibrary::GenerateKeyPressEvent,
					 FUNC_BlueprintCallable, {TEXT("InKeys"), TEXT("bPressed")});
}

namespace
{
/** What a record names a key by: its virtual-key code, else its character, else "none". */
WORD RecordKeyCode(const FKey& Key)
{
	const uint32* KeyCode = nullptr;
	const uint32* CharCode = nullptr;
	FInputKeyManager::Get().GetCodesFromKey(Key, KeyCode, CharCode);
	if (KeyCode != nullptr)
	{
		return WORD(*KeyCode);
	}
	return CharCode != nullptr ? WORD(*CharCode) : WORD(0xFFFF);
}

/** Releases the library handle when the call ends. */
struct FLibraryHandle
{
	void* Handle;
	~FLibraryHandle() { FPlatformProcess::FreeDllHandle(Handle); }
};
} // namespace

bool USimpleHotkeyLibrary::GenerateKeyPressEvent(const TArray<FKey>& InKeys, const bool bPressed)
{
	// Declared before Send so that the library stays loaded until the call through that pointer
	// has returned.
	const FLibraryHandle User32{FPlatformProcess::GetDllHandle(TEXT("user32.dll"))};
	const auto Send =
		reinterpret_cast<SendInputFunction>(FPlatformProcess::GetDllExport(User32.Handle, TEXT("SendInput")));
	if (Send == nullptr)
	{
		return false;
	}
	TArray<INPUT> Records;
	Records.Reserve(InKeys.Num());
	for (const FKey& Key : InKeys)
	{
		// Zeroed, so the scan code, time and extra information are 0 and Windows goes by wVk.
		INPUT& Record = Records.AddZeroed_GetRef();
		Record.type = INPUT_KEYBOARD;
		Record.ki.wVk = RecordKeyCode(Key);
		Record.ki.dwFlags = bPressed ? 0 : KEYEVENTF_KEYUP;
	}
	const UINT Inserted = Send(UINT(Records.Num()), Records.GetData(), int(sizeof(INPUT)));
	return Inserted == UINT(Records.Num());
}
