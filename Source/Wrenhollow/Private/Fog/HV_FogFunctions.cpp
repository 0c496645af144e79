/*
 * Writes fog parameters and flag bits into the default custom primitive data of components, for
 * Blueprint callers. Values come in directly or from fog data assets, are packed into an FFogSet
 * and end in WriteFogSet, while flag bits end in WriteStencilBit. The component functions can
 * follow attached children, and the actor functions walk the components an actor owns. Both kinds
 * of write share element 0, so each reads the old mask before storing a new one.
 */
#include "Fog/HV_FogFunctions.h"

#include "Components/PrimitiveComponent.h"
#include "Fog/HV_FogData_Base.h"
#include "Fog/HV_FogMask.h"
#include "GameFramework/Actor.h"

IMPLEMENT_UCLASS(UHV_FogFunctions, "/Script/Wrenhollow")
{
	Builder.Function(TEXT("SetFogPropsOnPrimComp"), &UHV_FogFunctions::SetFogPropsOnPrimComp, FUNC_BlueprintCallable,
					 {TEXT("Comp"), TEXT("FogColor"), TEXT("FogStartDist"), TEXT("FogFadeRange"), TEXT("bBetaFog"),
					  TEXT("bIncludeChildren")});
	Builder.Function(
		TEXT("SetAllFogPropsOnPrimComp"), &UHV_FogFunctions::SetAllFogPropsOnPrimComp, FUNC_BlueprintCallable,
		{TEXT("Comp"), TEXT("AlphaFogColor"), TEXT("AlphaFogStartDist"), TEXT("AlphaFogFadeRange"),
		 TEXT("BetaFogColor"), TEXT("BetaFogStartDist"), TEXT("BetaFogFadeRange"), TEXT("bIncludeChildren")});
	Builder.Function(TEXT("SetAllFogPropsOnPrimCompUsingDAs"), &UHV_FogFunctions::SetAllFogPropsOnPrimCompUsingDAs,
					 FUNC_BlueprintCallable, {TEXT("Comp"), TEXT("Alpha"), TEXT("Beta"), TEXT("bIncludeChildren")});
	Builder.Function(TEXT("SetFogPropsOnPrimCompUsingDA"), &UHV_FogFunctions::SetFogPropsOnPrimCompUsingDA,
					 FUNC_BlueprintCallable, {TEXT("Comp"), TEXT("DA"), TEXT("bBetaFog"), TEXT("bIncludeChildren")});
	Builder.Function(TEXT("SetFogPropsOnActor"), &UHV_FogFunctions::SetFogPropsOnActor, FUNC_BlueprintCallable,
					 {TEXT("Actor"), TEXT("FogColor"), TEXT("FogStartDist"), TEXT("FogFadeRange"), TEXT("bBetaFog")});
	Builder.Function(TEXT("SetAllFogPropsOnActor"), &UHV_FogFunctions::SetAllFogPropsOnActor, FUNC_BlueprintCallable,
					 {TEXT("Actor"), TEXT("AlphaFogColor"), TEXT("AlphaFogStartDist"), TEXT("AlphaFogFadeRange"),
					  TEXT("BetaFogColor"), TEXT("BetaFogStartDist"), TEXT("BetaFogFadeRange")});
	Builder.Function(TEXT("SetFogPropsOnActorUsingDAs"), &UHV_FogFunctions::SetFogPropsOnActorUsingDAs,
					 FUNC_BlueprintCallable, {TEXT("Actor"), TEXT("Alpha"), TEXT("Beta")});
	Builder.Function(TEXT("SetPrimitiveStencilVal_BP"), &UHV_FogFunctions::SetPrimitiveStencilVal_BP,
					 FUNC_BlueprintCallable, {TEXT("Comp"), TEXT("bVal"), TEXT("Bit")});
	Builder.Function(TEXT("SetPrimitiveStencilValOnActor_BP"), &UHV_FogFunctions::SetPrimitiveStencilValOnActor_BP,
					 FUNC_BlueprintCallable, {TEXT("Actor"), TEXT("bVal"), TEXT("Bit")});
}

namespace
{
// Both low-level writers skip a component with this tag and leave its data as it was.
const FName NoFogTag(TEXT("NoFog"));

/** The beta set sits this many elements after the alpha set. */
constexpr int32 BetaSetOffset = 8;

/** One fog parameter set. */
struct FFogSet
{
	FLinearColor Color;
	float StartDist;
	float FadeRange;

	static FFogSet From(const UHV_FogData_Base& Data)
	{
		return FFogSet{Data.FogColor, Data.FogStartDist, Data.FogFadeRange};
	}
};

// A component whose data array is still empty reads as mask 0, the same as one with no flags set.
float ReadMaskElement(const UPrimitiveComponent& Comp)
{
	const TArray<float>& Data = Comp.GetDefaultCustomPrimitiveData().Data;
	return Data.Num() > 0 ? Data[0] : 0.f;
}

/** Writes Set on Comp alone (descendants are the caller's). */
void WriteFogSet(UPrimitiveComponent& Comp, const FFogSet& Set, bool bBetaFog)
{
	// The tag is tested for each component separately, so a tagged parent does not shield its
	// children.
	if (Comp.ComponentHasTag(NoFogTag))
	{
		return;
	}
	// The old mask is read back so that the other flags survive: a stored 4 becomes 5, and a
	// stored 5 stays 5.
	Comp.SetDefaultCustomPrimitiveDataFloat(0, HV_FogMask::WithFogWritten(ReadMaskElement(Comp)));
	// Alpha fills elements 1 to 6 and beta 9 to 14: four for the colour, then fade range, then
	// start distance. Elements 0, 7 and 8 lie outside both sets, so writing one set leaves the
	// other intact.
	const int32 Base = bBetaFog ? BetaSetOffset : 0;
	Comp.SetDefaultCustomPrimitiveDataVector4(Base + 1, FVector4(Set.Color.R, Set.Color.G, Set.Color.B, Set.Color.A));
	// Fade range goes before start distance here, the reverse of their order in FFogSet.
	Comp.SetDefaultCustomPrimitiveDataFloat(Base + 5, Set.FadeRange);
	Comp.SetDefaultCustomPrimitiveDataFloat(Base + 6, Set.StartDist);
}

// Applies the set to Comp and, on request, to everything attached below it. A null Comp is
// ignored.
void WriteFogSetWithChildren(UPrimitiveComponent* Comp, const FFogSet& Set, bool bBetaFog, bool bIncludeChildren)
{
	if (Comp == nullptr)
	{
		return;
	}
	if (bIncludeChildren)
	{
		TArray<USceneComponent*> Descendants;
		// The true asks for all levels of descendants, not just direct children. Those that are
		// not primitives have no such data and drop out at the cast.
		Comp->GetChildrenComponents(true, Descendants);
		for (USceneComponent* Descendant : Descendants)
		{
			if (UPrimitiveComponent* const Primitive = Cast<UPrimitiveComponent>(Descendant))
			{
				WriteFogSet(*Primitive, Set, bBetaFog);
			}
		}
	}
	WriteFogSet(*Comp, Set, bBetaFog);
}

/** Runs Visit on every primitive component the actor owns; nothing without an actor. */
template <typename VisitorType>
void ForEachOwnedPrimitive(AActor* Actor, VisitorType&& Visit)
{
	if (Actor == nullptr)
	{
		return;
	}
	// This list goes by ownership, not attachment: components of other actors attached to this one
	// are not in it, whereas GetChildrenComponents can reach them.
	TArray<UPrimitiveComponent*> Primitives;
	Actor->GetComponents<UPrimitiveComponent>(Primitives);
	for (UPrimitiveComponent* Primitive : Primitives)
	{
		if (Primitive != nullptr)
		{
			Visit(*Primitive);
		}
	}
}

/** The sets of the assets that are given, alpha first. */
void WriteAssetSets(UPrimitiveComponent* Comp, const UHV_FogData_Base* Alpha, const UHV_FogData_Base* Beta,
					bool bIncludeChildren)
{
	// A missing asset leaves its set as it was on the component, it does not clear it.
	if (Alpha != nullptr)
	{
		WriteFogSetWithChildren(Comp, FFogSet::From(*Alpha), false, bIncludeChildren);
	}
	if (Beta != nullptr)
	{
		WriteFogSetWithChildren(Comp, FFogSet::From(*Beta), true, bIncludeChildren);
	}
}

// Changes one flag and keeps the other low bits. With 5 stored, setting bit 3 gives 13, and
// clearing bit 0 gives 4.
void WriteStencilBit(UPrimitiveComponent& Comp, bool bVal, int32 Bit)
{
	if (Comp.ComponentHasTag(NoFogTag))
	{
		return;
	}
	Comp.SetDefaultCustomPrimitiveDataFloat(0, HV_FogMask::WithBit(ReadMaskElement(Comp), bVal, Bit));
}
} // namespace

void UHV_FogFunctions::SetFogPropsOnPrimComp(UPrimitiveComponent* Comp, FLinearColor FogColor, float FogStartDist,
											 float FogFadeRange, bool bBetaFog, bool bIncludeChildren)
{
	WriteFogSetWithChildren(Comp, FFogSet{FogColor, FogStartDist, FogFadeRange}, bBetaFog, bIncludeChildren);
}

// Runs two full passes, alpha then beta. Each marks element 0 as written, and the second marking
// changes nothing.
void UHV_FogFunctions::SetAllFogPropsOnPrimComp(UPrimitiveComponent* Comp, FLinearColor AlphaFogColor,
												float AlphaFogStartDist, float AlphaFogFadeRange,
												FLinearColor BetaFogColor, float BetaFogStartDist,
												float BetaFogFadeRange, bool bIncludeChildren)
{
	WriteFogSetWithChildren(Comp, FFogSet{AlphaFogColor, AlphaFogStartDist, AlphaFogFadeRange}, false,
							bIncludeChildren);
	WriteFogSetWithChildren(Comp, FFogSet{BetaFogColor, BetaFogStartDist, BetaFogFadeRange}, true, bIncludeChildren);
}

void UHV_FogFunctions::SetAllFogPropsOnPrimCompUsingDAs(UPrimitiveComponent* Comp, UHV_FogData_Base* Alpha,
														UHV_FogData_Base* Beta, bool bIncludeChildren)
{
	WriteAssetSets(Comp, Alpha, Beta, bIncludeChildren);
}

// One asset can serve either set, as bBetaFog picks the target elements. Without an asset nothing
// is written.
void UHV_FogFunctions::SetFogPropsOnPrimCompUsingDA(UPrimitiveComponent* Comp, UHV_FogData_Base* DA, bool bBetaFog,
													bool bIncludeChildren)
{
	if (DA != nullptr)
	{
		WriteFogSetWithChildren(Comp, FFogSet::From(*DA), bBetaFog, bIncludeChildren);
	}
}

void UHV_FogFunctions::SetFogPropsOnActor(AActor* Actor, FLinearColor FogColor, float FogStartDist, float FogFadeRange,
										  bool bBetaFog)
{
	const FFogSet Set{FogColor, FogStartDist, FogFadeRange};
	ForEachOwnedPrimitive(Actor, [&Set, bBetaFog](UPrimitiveComponent& Comp) { WriteFogSet(Comp, Set, bBetaFog); });
}

// Both sets are written during a single walk over the actor's components, so the component list is
// gathered once.
void UHV_FogFunctions::SetAllFogPropsOnActor(AActor* Actor, FLinearColor AlphaFogColor, float AlphaFogStartDist,
											 float AlphaFogFadeRange, FLinearColor BetaFogColor, float BetaFogStartDist,
											 float BetaFogFadeRange)
{
	const FFogSet AlphaSet{AlphaFogColor, AlphaFogStartDist, AlphaFogFadeRange};
	const FFogSet BetaSet{BetaFogColor, BetaFogStartDist, BetaFogFadeRange};
	ForEachOwnedPrimitive(Actor,
						  [&AlphaSet, &BetaSet](UPrimitiveComponent& Comp)
						  {
							  WriteFogSet(Comp, AlphaSet, false);
							  WriteFogSet(Comp, BetaSet, true);
						  });
}

// Children are not requested because the walk already visits each primitive the actor owns. Asking
// for them would write nested components repeatedly and could spill into attached actors.
void UHV_FogFunctions::SetFogPropsOnActorUsingDAs(AActor* Actor, UHV_FogData_Base* Alpha, UHV_FogData_Base* Beta)
{
	ForEachOwnedPrimitive(Actor,
						  [Alpha, Beta](UPrimitiveComponent& Comp) { WriteAssetSets(&Comp, Alpha, Beta, false); });
}

// Affects this component alone, without its children.
void UHV_FogFunctions::SetPrimitiveStencilVal_BP(UPrimitiveComponent* Comp, bool bVal, int32 Bit)
{
	if (Comp != nullptr)
	{
		WriteStencilBit(*Comp, bVal, Bit);
	}
}

void UHV_FogFunctions::SetPrimitiveStencilValOnActor_BP(AActor* Actor, bool bVal, int32 Bit)
{
	// A tag on the actor stops the whole call here, in addition to the test on each component. The
	// fog set functions look at component tags only.
	if (Actor == nullptr || Actor->ActorHasTag(NoFogTag))
	{
		return;
	}
	ForEachOwnedPrimitive(Actor, [bVal, Bit](UPrimitiveComponent& Comp) { WriteStencilBit(Comp, bVal, Bit); });
}
