/*
 * Runs a synchronous path query on the fixture's navigation system, leaving the other query fields
 * at their defaults.
 */
#include "NavigationTestFixture.h"

FPathFindingResult FNavigationTest::FindPath(const FVector& Start, const FVector& End, bool bAllowPartial) const
{
	FPathFindingQuery Query;
	Query.StartLocation = Start;
	Query.EndLocation = End;
	Query.bAllowPartialPaths = bAllowPartial;
	return NavSys->FindPathSync(Query);
}

