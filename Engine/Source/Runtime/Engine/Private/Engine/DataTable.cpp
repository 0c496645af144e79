/*
 * Keeps named rows in separately allocated memory blocks laid out by RowStruct. Rows stay in
 * insertion order and are found by linear search. RowStruct must not change while rows exist,
 * because it also destroys them.
 */
#include "Engine/DataTable.h"

#include "Logging/LogMacros.h"
#include "UObject/UnrealType.h"

DEFINE_LOG_CATEGORY(LogDataTable);

IMPLEMENT_USTRUCT(FTableRowBase, "/Script/Engine") {}

IMPLEMENT_UCLASS(UDataTable, "/Script/Engine")
{
	Builder.Function(TEXT("GetRowNames"), &UDataTable::GetRowNames, FUNC_BlueprintCallable);
	Builder.Property(TEXT("RowStruct"), &UDataTable::RowStruct);
}

UDataTable::~UDataTable()
{
	EmptyTable();
}

// A base struct of RowStruct is accepted too, since a row can be read as its parent type.
bool UDataTable::IsRowStructOf(const UScriptStruct* Requested, const TCHAR* ContextString) const
{
	if (RowStruct == nullptr || !RowStruct->IsChildOf(Requested))
	{
		UE_LOG(LogDataTable, Error, TEXT("UDataTable::FindRow : '%s' requested a row of %s, which %s does not hold."),
			   ContextString, *Requested->GetName(), *GetPathName());
		return false;
	}
	return true;
}

// RowData must really be a RowStruct, because the copy reads it as that type.
void UDataTable::AddRow(FName RowName, const FTableRowBase& RowData)
{
	if (RowStruct == nullptr || RowName.IsNone())
	{
		return;
	}
	if (uint8* const Existing = FindRowUnchecked(RowName))
	{
		// Overwriting in place keeps names unique and earlier row pointers valid.
		RowStruct->CopyScriptStruct(Existing, &RowData);
		return;
	}
	uint8* const Data =
		static_cast<uint8*>(FMemory::Malloc(RowStruct->GetStructureSize(), RowStruct->GetMinAlignment()));
	// The copy assigns to existing members, so raw memory has to be initialized first.
	RowStruct->InitializeStruct(Data);
	RowStruct->CopyScriptStruct(Data, &RowData);
	Rows.Add(FRow{RowName, Data});
}

void UDataTable::RemoveRow(FName RowName)
{
	for (int32 Index = 0; Index < Rows.Num(); ++Index)
	{
		if (Rows[Index].Name == RowName)
		{
			// Members may own memory, so they are destroyed before the block is freed.
			RowStruct->DestroyStruct(Rows[Index].Data);
			FMemory::Free(Rows[Index].Data);
			Rows.RemoveAt(Index);
			return;
		}
	}
}

void UDataTable::EmptyTable()
{
	for (const FRow& Row : Rows)
	{
		RowStruct->DestroyStruct(Row.Data);
		FMemory::Free(Row.Data);
	}
	Rows.Empty();
}

TArray<FName> UDataTable::GetRowNames() const
{
	TArray<FName> Names;
	for (const FRow& Row : Rows)
	{
		Names.Add(Row.Name);
	}
	return Names;
}

// The pointer refers to the table's own row and lasts until that row is removed or the table
// emptied.
uint8* UDataTable::FindRowUnchecked(FName RowName, const TCHAR* ContextString, bool bWarnIfRowMissing) const
{
	for (const FRow& Row : Rows)
	{
		if (Row.Name == RowName)
		{
			return Row.Data;
		}
	}
	if (bWarnIfRowMissing)
	{
		UE_LOG(LogDataTable, Warning, TEXT("UDataTable::FindRow : '%s' requested row '%s' not in DataTable '%s'."),
			   ContextString, *RowName.ToString(), *GetPathName());
	}
	return nullptr;
}
