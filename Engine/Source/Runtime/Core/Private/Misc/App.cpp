/*
 * Keeps the project name in a fixed buffer and remembers the current and the previous time.
 */
#include "Misc/App.h"

TCHAR GInternalProjectName[64] = TEXT("UE4Game");

void FApp::SetProjectName(const TCHAR* InProjectName)
{
	constexpr int32 Capacity = int32(sizeof(GInternalProjectName) / sizeof(GInternalProjectName[0]));
	int32 Length = 0;
	if (InProjectName != nullptr)
	{
		// Stops after 63 characters so that the terminator still fits; a longer name is cut.
		while (Length < Capacity - 1 && InProjectName[Length] != 0)
		{
			GInternalProjectName[Length] = InProjectName[Length];
			++Length;
		}
	}
	GInternalProjectName[Length] = 0;
}

void FApp::SetCurrentTime(double Seconds)
{
	LastTime = CurrentTime;
	CurrentTime = Seconds;
}
