// Test doubles of the input tests: a listener whose methods are bound to
// actions and axes and record what they receive, and the input
// configuration the tests boot with.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include <string>
#include <vector>

UCLASS()
class UInputListener : public UObject
{
	DECLARE_UCLASS(UInputListener, UObject)
public:
	void OnJumpPressed() { Calls.push_back("Jump"); }
	void OnJumpReleased() { Calls.push_back("JumpUp"); }
	void OnFire() { Calls.push_back("Fire"); }
	void OnMoveForward(float Value)
	{
		Calls.push_back("MoveForward");
		ForwardValues.push_back(Value);
	}
	void OnLookUp(float Value)
	{
		Calls.push_back("LookUp");
		LookValues.push_back(Value);
	}

	std::vector<std::string> Calls;
	std::vector<float> ForwardValues;
	std::vector<float> LookValues;
};

/**
 * Jump: SpaceBar and the bottom face button; Fire: left mouse button and
 * Shift+F; MoveForward: W (1), S (-1), the left stick's Y (1); LookUp: the
 * mouse's Y (1).
 */
extern const TCHAR* const TestInputIni;
