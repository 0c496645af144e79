// EVisibility: whether a widget takes room, is drawn, and can be hit by the
// pointer, as the engine's visibility values. A value is a set of bits; the
// five named values are the only ones widgets use.
#pragma once

#include "CoreMinimal.h"

struct SLATECORE_API EVisibility
{
	/** Takes room, is drawn, and it and its children can be hit. */
	static const EVisibility Visible;
	/** Takes no room and is not drawn. */
	static const EVisibility Collapsed;
	/** Takes room but is not drawn. */
	static const EVisibility Hidden;
	/** Drawn, but neither it nor its children can be hit. */
	static const EVisibility HitTestInvisible;
	/** Drawn; it cannot be hit, its children can. */
	static const EVisibility SelfHitTestInvisible;
	/** Filter only: every value that takes room (all but Collapsed). */
	static const EVisibility All;

	/** Visible, the default of every widget. */
	EVisibility() : Value(VIS_Visible) {}

	bool operator==(const EVisibility& Other) const { return Value == Other.Value; }

	/** Drawn (neither collapsed nor hidden). */
	bool IsVisible() const { return (Value & VISPRIVATE_Visible) != 0; }
	/** Keeps its room in layout (not collapsed). */
	bool TakesRoom() const { return Value != VIS_Collapsed; }
	bool IsHitTestVisible() const { return (Value & VISPRIVATE_SelfHitTestVisible) != 0; }
	bool AreChildrenHitTestVisible() const { return (Value & VISPRIVATE_ChildrenHitTestVisible) != 0; }
	/** Whether a widget of this visibility passes Filter (Visible: drawn ones; All: those that take room). */
	bool PassesFilter(const EVisibility& Filter) const { return (Value & Filter.Value) != 0; }

	/** "Visible", "Collapsed", "Hidden", "HitTestInvisible" or "SelfHitTestInvisible". */
	FString ToString() const;

private:
	enum Private : uint8
	{
		VISPRIVATE_Visible = 0x1,
		VISPRIVATE_Collapsed = 0x2,
		VISPRIVATE_Hidden = 0x4,
		VISPRIVATE_SelfHitTestVisible = 0x8,
		VISPRIVATE_ChildrenHitTestVisible = 0x10,

		VIS_Visible = VISPRIVATE_Visible | VISPRIVATE_SelfHitTestVisible | VISPRIVATE_ChildrenHitTestVisible,
		VIS_Collapsed = VISPRIVATE_Collapsed,
		VIS_Hidden = VISPRIVATE_Hidden,
		VIS_HitTestInvisible = VISPRIVATE_Visible,
		VIS_SelfHitTestInvisible = VISPRIVATE_Visible | VISPRIVATE_ChildrenHitTestVisible,
		VIS_All =
			VISPRIVATE_Visible | VISPRIVATE_Hidden | VISPRIVATE_SelfHitTestVisible | VISPRIVATE_ChildrenHitTestVisible,
	};

	explicit constexpr EVisibility(uint8 InValue) : Value(InValue) {}

	uint8 Value;
};
