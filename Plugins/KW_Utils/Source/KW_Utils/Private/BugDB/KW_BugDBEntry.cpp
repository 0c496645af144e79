/*
 * Describes one bug record to reflection, with its place, text, key and deleted flag editable in
 * the editor and readable and writable in Blueprint.
 */
#include "KW_BugDBEntry.h"

#include "UObject/Class.h"

IMPLEMENT_USTRUCT(FKW_BugDBEntry, "/Script/KW_Utils")
{
	Builder.Property(TEXT("Location"), &FKW_BugDBEntry::Location, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Contents"), &FKW_BugDBEntry::Contents, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Key"), &FKW_BugDBEntry::Key, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bDeleted"), &FKW_BugDBEntry::bDeleted, CPF_Edit | CPF_BlueprintVisible);
}
