// The vocabulary of dependency queries: which kinds of dependency to follow
// and which properties a followed dependency must or must not have.
//
// Models the engine's dependency categories and properties. A dependency has
// one category and a set of properties; a query names the categories it
// wants and the properties a dependency must carry (Required) and must not
// carry (Excluded), whatever its category. Leaves out the engine's build and
// manage-direct properties and the older EAssetRegistryDependencyType flags.
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

namespace UE::AssetRegistry
{
/** Kinds of dependency. */
enum class EDependencyCategory : uint8
{
	None = 0x0,
	/** A package needs another package's objects (imports and soft references). */
	Package = 0x1,
	/** A primary asset manages the packages of its bundle. */
	Manage = 0x2,
	/** A package refers to a searchable name (a gameplay tag, a data-table row). */
	SearchableName = 0x4,
	All = Package | Manage | SearchableName
};
WH_DECLARE_FLAG_OPERATORS(EDependencyCategory)

/** Properties of one dependency. */
enum class EDependencyProperty : uint8
{
	None = 0,
	/** Loaded with its referencer (an import), as opposed to a soft reference. */
	Hard = 1,
	/** Needed in the game, as opposed to only in the editor. */
	Game = 2
};
WH_DECLARE_FLAG_OPERATORS(EDependencyProperty)

/** Which dependencies a query accepts by their properties; the default accepts all. */
struct FDependencyQuery
{
	FDependencyQuery() = default;
	FDependencyQuery(EDependencyProperty InRequired, EDependencyProperty InExcluded = EDependencyProperty::None)
		: Required(InRequired), Excluded(InExcluded)
	{
	}

	/** Whether a dependency with Properties passes: every required property and no excluded one. */
	bool Accepts(EDependencyProperty Properties) const
	{
		return (Properties & Required) == Required && (Properties & Excluded) == EDependencyProperty::None;
	}

	EDependencyProperty Required = EDependencyProperty::None;
	EDependencyProperty Excluded = EDependencyProperty::None;
};
} // namespace UE::AssetRegistry
