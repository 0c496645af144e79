/*
 * Registers the link types for reflection and hands out custom link ids from one counter shared by
 * the process.
 */
#include "NavLinkDefinition.h"

#include "NavLinkCustomInterface.h"
#include "NavLinkHostInterface.h"

IMPLEMENT_UENUM_NAMESPACED(ENavLinkDirection, "/Script/NavigationSystem")
{
	Builder.Entry(TEXT("BothWays"), ENavLinkDirection::BothWays);
	Builder.Entry(TEXT("LeftToRight"), ENavLinkDirection::LeftToRight);
	Builder.Entry(TEXT("RightToLeft"), ENavLinkDirection::RightToLeft);
}

IMPLEMENT_USTRUCT(FNavigationLink, "/Script/NavigationSystem")
{
	Builder.Property(TEXT("Left"), &FNavigationLink::Left, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Right"), &FNavigationLink::Right, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("Direction"), &FNavigationLink::Direction, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SnapRadius"), &FNavigationLink::SnapRadius, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_UCLASS(UNavLinkHostInterface, "/Script/NavigationSystem")
{
	Builder.ClassFlags(CLASS_Interface | CLASS_Abstract);
}

IMPLEMENT_UCLASS(UNavLinkCustomInterface, "/Script/NavigationSystem")
{
	Builder.ClassFlags(CLASS_Interface | CLASS_Abstract);
}

namespace
{
// Starts at 1 because id 0 stands for no custom link: ARecastNavMesh::SetCustomLinkEnabled rejects
// it.
uint32 NextUniqueLinkId = 1;
} // namespace

uint32 INavLinkCustomInterface::GetUniqueId()
{
	return NextUniqueLinkId++;
}

void INavLinkCustomInterface::UpdateUniqueId(uint32 AlreadyUsedId)
{
	// Moves the counter past an id already in use and never back: with the counter at 5, id 9
	// makes the next one 10, while id 3 leaves it at 5.
	NextUniqueLinkId = FMath::Max(NextUniqueLinkId, AlreadyUsedId + 1);
}
