// The synthesised-input part of the Windows user32 interface, as its public
// documentation describes it for 64-bit Windows: the INPUT record (40 bytes:
// type at 0, the union at 8) with its keyboard, mouse and hardware forms,
// the record kinds, the key-event flags and SendInput's signature.
//
// Ours, written from the documented layout, so that code which synthesises
// key presses builds here; the library behind it is the stand-in of this
// folder. Leaves out: everything else of user32.
#pragma once

#include <cstddef>
#include <cstdint>

using UINT = unsigned int;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG_PTR = std::uint64_t;

struct MOUSEINPUT
{
	LONG dx;
	LONG dy;
	DWORD mouseData;
	DWORD dwFlags;
	DWORD time;
	ULONG_PTR dwExtraInfo;
};

struct KEYBDINPUT
{
	/** The virtual-key code. */
	WORD wVk;
	/** The hardware scan code. */
	WORD wScan;
	DWORD dwFlags;
	/** 0: the system stamps the event. */
	DWORD time;
	ULONG_PTR dwExtraInfo;
};

struct HARDWAREINPUT
{
	DWORD uMsg;
	WORD wParamL;
	WORD wParamH;
};

struct INPUT
{
	DWORD type;
	union
	{
		MOUSEINPUT mi;
		KEYBDINPUT ki;
		HARDWAREINPUT hi;
	};
};

inline constexpr DWORD INPUT_MOUSE = 0;
inline constexpr DWORD INPUT_KEYBOARD = 1;
inline constexpr DWORD INPUT_HARDWARE = 2;

inline constexpr DWORD KEYEVENTF_EXTENDEDKEY = 0x0001;
inline constexpr DWORD KEYEVENTF_KEYUP = 0x0002;
inline constexpr DWORD KEYEVENTF_UNICODE = 0x0004;
inline constexpr DWORD KEYEVENTF_SCANCODE = 0x0008;

static_assert(sizeof(INPUT) == 40, "INPUT is 40 bytes on 64-bit Windows");
static_assert(offsetof(INPUT, type) == 0);
static_assert(offsetof(INPUT, ki) == 8);
static_assert(offsetof(INPUT, ki) + offsetof(KEYBDINPUT, wVk) == 8);
static_assert(offsetof(INPUT, ki) + offsetof(KEYBDINPUT, wScan) == 10);
static_assert(offsetof(INPUT, ki) + offsetof(KEYBDINPUT, dwFlags) == 12);
static_assert(offsetof(INPUT, ki) + offsetof(KEYBDINPUT, time) == 16);
static_assert(offsetof(INPUT, ki) + offsetof(KEYBDINPUT, dwExtraInfo) == 24);

/** Inserts Count records into the input queue; returns how many it inserted. cbSize is sizeof(INPUT). */
using SendInputFunction = UINT (*)(UINT cInputs, INPUT* pInputs, int cbSize);
