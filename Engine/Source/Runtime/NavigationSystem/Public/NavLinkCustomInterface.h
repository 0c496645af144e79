// A navigation link with behaviour of its own (a smart link): the mesh joins
// its ends like a plain link, paths that cross it carry its id, and an agent
// that reaches it asks the link whether it takes over the crossing.
//
// Ids are unique among the links a navigation system holds: GetUniqueId
// hands out the next free one, and a link registered under an id already in
// use gets a new one (SetLinkId).
//
// Models the engine's INavLinkCustomInterface. Leaves out link classes
// (area costs) and segment links.
#pragma once

#include "CoreMinimal.h"
#include "NavLinkDefinition.h"
#include "UObject/Interface.h"

UINTERFACE()
class NAVIGATIONSYSTEM_API UNavLinkCustomInterface : public UInterface
{
	DECLARE_UINTERFACE(UNavLinkCustomInterface, UInterface)
};

class NAVIGATIONSYSTEM_API INavLinkCustomInterface
{
	DECLARE_IINTERFACE(INavLinkCustomInterface, UNavLinkCustomInterface)
public:
	/** The link's ends in world space and the way it may be crossed. */
	virtual void GetLinkData(FVector& LeftPt, FVector& RightPt, ENavLinkDirection::Type& Direction) const = 0;

	/** The link's id (0 until it has one). */
	virtual uint32 GetLinkId() const = 0;

	/** Gives the link a new id; the navigation system follows. */
	virtual void SetLinkId(uint32 NewUniqueId) = 0;

	/** The object the link belongs to (a component of the actor that places it). */
	virtual UObject* GetLinkOwner() const = 0;

	/** Whether paths may cross the link now. */
	virtual bool IsLinkEnabled() const { return true; }

	/** Whether the link is part of the navigation mesh at all. */
	virtual bool IsLinkNavigationRelevant() const { return true; }

	/**
	 * An agent following PathComp reached the link and heads for DestPoint.
	 * True when the link takes over the crossing: the agent waits until it is
	 * told to go on.
	 */
	virtual bool OnLinkMoveStarted(UObject* PathComp, const FVector& DestPoint) { return false; }

	/** The agent following PathComp is done with the link. */
	virtual void OnLinkMoveFinished(UObject* PathComp) {}

	/** The next id no link has been given. */
	static uint32 GetUniqueId();
	/** Keeps GetUniqueId from handing out AlreadyUsedId or anything below it. */
	static void UpdateUniqueId(uint32 AlreadyUsedId);

	virtual ~INavLinkCustomInterface() = default;
};
