/*
 * Runs a reflected function from a line of text: the first word names the function and later words
 * fill its parameters in order. NextWord moves the caller's pointer forward, so each call resumes
 * where the last one stopped. The result tells whether a callable function was found, so it is
 * true even when a bad argument kept the function from running.
 */
#include "Misc/OutputDevice.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"

#include <cstddef>
#include <vector>

namespace
{
/** The next word of Cmd (a quoted one may hold spaces), or false at the end. */
bool NextWord(const TCHAR*& Cmd, FString& Word)
{
	while (*Cmd != 0 && FChar::IsWhitespace(*Cmd))
	{
		++Cmd;
	}
	if (*Cmd == 0)
	{
		return false;
	}
	Word.Empty();
	if (*Cmd == TEXT('"'))
	{
		++Cmd;
		while (*Cmd != 0 && *Cmd != TEXT('"'))
		{
			Word.AppendChar(*Cmd++);
		}
		if (*Cmd == TEXT('"'))
		{
			++Cmd;
		}
		// An empty pair of quotes still counts as a word, which lets a caller pass an empty
		// string.
		return true;
	}
	while (*Cmd != 0 && !FChar::IsWhitespace(*Cmd))
	{
		Word.AppendChar(*Cmd++);
	}
	return true;
}
} // namespace

bool UObject::CallFunctionByNameWithArguments(const TCHAR* Cmd, FOutputDevice& Ar, UObject* Executor,
											  bool bForceCallWithNonExec)
{
	if (Cmd == nullptr)
	{
		return false;
	}
	FString FunctionName;
	if (!NextWord(Cmd, FunctionName))
	{
		return false;
	}
	UFunction* const Function = FindFunction(FName(*FunctionName));
	if (Function == nullptr || (!bForceCallWithNonExec && !Function->HasAnyFunctionFlags(FUNC_Exec)))
	{
		return false;
	}

	// Aligned for the widest parameter type.
	std::vector<std::max_align_t> Storage(std::size_t(Function->ParmsSize) / sizeof(std::max_align_t) + 1);
	void* const Parms = Storage.data();
	Function->InitializeParms(Parms);
	bool bArgumentsRead = true;
	FString Word;
	for (const FProperty* Parameter : Function->GetParameters())
	{
		// Running out of words is no error: the remaining parameters keep their InitializeParms
		// values and the call goes ahead.
		if (Parameter->HasAnyPropertyFlags(CPF_ReturnParm) || !NextWord(Cmd, Word))
		{
			break;
		}
		if (Parameter->ImportText(*Word, Parameter->ContainerPtrToValuePtr(Parms)) == nullptr)
		{
			Ar.Logf(TEXT("Bad value '%s' for parameter %s of %s."), *Word, *Parameter->GetName(), *FunctionName);
			bArgumentsRead = false;
			break;
		}
	}
	if (bArgumentsRead)
	{
		ProcessEvent(Function, Parms);
	}
	Function->DestroyParms(Parms);
	return true;
}
