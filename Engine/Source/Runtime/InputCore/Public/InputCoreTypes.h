// Keys of input devices, as the input mappings and the saved binding overrides
// name them. A key is its key name: two keys are the same key when their names
// are. Models: FKey and the invalid key of EKeys. Leaves out: the key table
// (gamepad, mouse and keyboard keys with their display names and flags) and
// key details; a key is made from its name.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

USTRUCT(BlueprintType)
struct INPUTCORE_API FKey
{
	DECLARE_USTRUCT(FKey)

	FKey() = default;
	FKey(FName InName) : KeyName(InName) {}
	FKey(const TCHAR* InName) : KeyName(InName) {}

	/** A key with a name; EKeys::Invalid has none. */
	bool IsValid() const { return !KeyName.IsNone(); }
	FName GetFName() const { return KeyName; }
	FString ToString() const { return KeyName.ToString(); }

	friend bool operator==(const FKey& A, const FKey& B) { return A.KeyName == B.KeyName; }
	friend bool operator!=(const FKey& A, const FKey& B) { return !(A == B); }
	friend uint32 GetTypeHash(const FKey& Key) { return GetTypeHash(Key.KeyName); }

private:
	UPROPERTY()
	FName KeyName;
};

struct INPUTCORE_API EKeys
{
	/** "No key": the key named None. */
	static const FKey Invalid;
};
