// A data table: rows of one reflected struct type (derived from
// FTableRowBase), keyed by name, kept in the order added. A row lookup with
// the wrong struct type, or of a missing row, gives null.
// Left out: importing from CSV or JSON files and the editor's row editing.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Object.h"

DECLARE_LOG_CATEGORY_EXTERN(LogDataTable, Log, All);

/** The base of every row struct. */
USTRUCT(BlueprintType)
struct ENGINE_API FTableRowBase
{
	DECLARE_USTRUCT(FTableRowBase)

	virtual ~FTableRowBase() = default;
};

UCLASS(BlueprintType)
class ENGINE_API UDataTable : public UObject
{
	DECLARE_UCLASS(UDataTable, UObject)
public:
	/** The row of that name as a T, or null (logged with ContextString when bWarnIfRowMissing). */
	template <class T>
	T* FindRow(FName RowName, const TCHAR* ContextString, bool bWarnIfRowMissing = true) const
	{
		if (!IsRowStructOf(T::StaticStruct(), ContextString))
		{
			return nullptr;
		}
		return reinterpret_cast<T*>(FindRowUnchecked(RowName, ContextString, bWarnIfRowMissing));
	}

	/** Every row as a T, in order; nothing for the wrong type. */
	template <class T>
	void GetAllRows(const TCHAR* ContextString, TArray<T*>& OutRowArray) const
	{
		OutRowArray.Reset();
		if (IsRowStructOf(T::StaticStruct(), ContextString))
		{
			for (const FRow& Row : Rows)
			{
				OutRowArray.Add(reinterpret_cast<T*>(Row.Data));
			}
		}
	}

	/** Adds a copy of RowData (of RowStruct) at the end, or replaces the row of that name in place. */
	void AddRow(FName RowName, const FTableRowBase& RowData);
	void RemoveRow(FName RowName);
	void EmptyTable();

	UFUNCTION(BlueprintCallable)
	TArray<FName> GetRowNames() const;

	/** The row's memory, or null. */
	uint8* FindRowUnchecked(FName RowName, const TCHAR* ContextString = TEXT(""), bool bWarnIfRowMissing = false) const;

	const UScriptStruct* GetRowStruct() const { return RowStruct; }

	~UDataTable() override;

	/** The struct of every row; set before adding rows. */
	UPROPERTY()
	UScriptStruct* RowStruct = nullptr;

private:
	struct FRow
	{
		FName Name;
		uint8* Data;
	};

	bool IsRowStructOf(const UScriptStruct* Requested, const TCHAR* ContextString) const;

	TArray<FRow> Rows;
};
