// The object system in one include: every CoreUObject header in dependency
// order. Each CoreUObject header also includes this one at its end when it is
// the first of them a file includes, so that the reflection builders are
// always complete where IMPLEMENT_UCLASS / IMPLEMENT_USTRUCT are used.
#pragma once

#ifndef WH_COREUOBJECT_ENTRY
#define WH_COREUOBJECT_ENTRY
#endif

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectSlotState.h"
#include "UObject/Object.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/Class.h"
#include "UObject/FunctionParams.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/ScriptInterface.h"
#include "UObject/ScriptDelegates.h"
#include "Templates/SubclassOf.h"
#include "UObject/UnrealType.h"
#include "UObject/ReflectionBuilder.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/ScriptMacros.h"
#include "UObject/Interface.h"
#include "UObject/UObjectIterator.h"
