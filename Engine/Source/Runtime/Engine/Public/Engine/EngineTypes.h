// Small engine enumerations shared by the engine object, worlds and contexts.
#pragma once

#include "CoreMinimal.h"

namespace EWorldType
{
enum Type : uint8
{
	None,
	Game,
	Editor,
	PIE,
	EditorPreview,
	GamePreview,
	GameRPC,
	Inactive
};
}

/** What GetWorldFromContextObject does when the object has no world. */
enum class EGetWorldErrorMode : uint8
{
	ReturnNull,
	LogAndReturnNull,
	Assert
};

/** What kind of world tick runs. */
enum ELevelTick
{
	LEVELTICK_TimeOnly = 0,
	LEVELTICK_ViewportsOnly = 1,
	LEVELTICK_All = 2,
	LEVELTICK_PauseTick = 3
};
