// An actor that carries plain navigation links (a navigation link proxy):
// the navigation mesh joins their ends when it is built.
//
// Models the engine's INavLinkHostInterface. Leaves out link classes and
// segment links.
#pragma once

#include "CoreMinimal.h"
#include "NavLinkDefinition.h"
#include "UObject/Interface.h"

UINTERFACE()
class NAVIGATIONSYSTEM_API UNavLinkHostInterface : public UInterface
{
	DECLARE_UINTERFACE(UNavLinkHostInterface, UInterface)
};

class NAVIGATIONSYSTEM_API INavLinkHostInterface
{
	DECLARE_IINTERFACE(INavLinkHostInterface, UNavLinkHostInterface)
public:
	/** Appends the host's links, in the host actor's space; false when it has none. */
	virtual bool GetNavigationLinksArray(TArray<FNavigationLink>& OutLink) const = 0;
};
