// TRange<T>: an interval of an ordered type (frame numbers, floats, ints)
// whose two bounds are each inclusive, exclusive or open (unbounded), as the
// engine's TRange and TRangeBound. The two-value constructor gives the
// engine's half-open [A, B). Left out: hull, difference and splitting.
#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"

namespace ERangeBoundTypes
{
enum Type
{
	Exclusive,
	Inclusive,
	Open,
};
}

template <typename ElementType>
class TRangeBound
{
public:
	// An open (unbounded) bound.
	constexpr TRangeBound() = default;
	// An inclusive bound at Value.
	constexpr TRangeBound(const ElementType& InValue) : Type(ERangeBoundTypes::Inclusive), Value(InValue) {}

	static constexpr TRangeBound Exclusive(const ElementType& InValue)
	{
		return TRangeBound(ERangeBoundTypes::Exclusive, InValue);
	}
	static constexpr TRangeBound Inclusive(const ElementType& InValue)
	{
		return TRangeBound(ERangeBoundTypes::Inclusive, InValue);
	}
	static constexpr TRangeBound Open() { return TRangeBound(); }

	// The bound's value; asking an open bound is a programming error.
	const ElementType& GetValue() const
	{
		check(Type != ERangeBoundTypes::Open);
		return Value;
	}
	void SetValue(const ElementType& NewValue)
	{
		check(Type != ERangeBoundTypes::Open);
		Value = NewValue;
	}
	constexpr bool IsClosed() const { return Type != ERangeBoundTypes::Open; }
	constexpr bool IsExclusive() const { return Type == ERangeBoundTypes::Exclusive; }
	constexpr bool IsInclusive() const { return Type == ERangeBoundTypes::Inclusive; }
	constexpr bool IsOpen() const { return Type == ERangeBoundTypes::Open; }

	constexpr bool operator==(const TRangeBound& Other) const
	{
		return Type == Other.Type && (IsOpen() || Value == Other.Value);
	}
	constexpr bool operator!=(const TRangeBound& Other) const { return !(*this == Other); }

private:
	constexpr TRangeBound(ERangeBoundTypes::Type InType, const ElementType& InValue) : Type(InType), Value(InValue) {}

	ERangeBoundTypes::Type Type = ERangeBoundTypes::Open;
	ElementType Value{};
};

template <typename ElementType>
class TRange
{
public:
	using BoundsType = TRangeBound<ElementType>;

	// The empty range (exclusive bounds at the default value).
	constexpr TRange()
		: LowerBound(BoundsType::Exclusive(ElementType{})), UpperBound(BoundsType::Exclusive(ElementType{}))
	{
	}
	// The degenerate range [A, A].
	constexpr explicit TRange(const ElementType& A)
		: LowerBound(BoundsType::Inclusive(A)), UpperBound(BoundsType::Inclusive(A))
	{
	}
	// The half-open range [A, B).
	constexpr TRange(const ElementType& A, const ElementType& B)
		: LowerBound(BoundsType::Inclusive(A)), UpperBound(BoundsType::Exclusive(B))
	{
	}
	constexpr TRange(const BoundsType& InLowerBound, const BoundsType& InUpperBound)
		: LowerBound(InLowerBound), UpperBound(InUpperBound)
	{
	}

	static constexpr TRange All() { return TRange(BoundsType::Open(), BoundsType::Open()); }
	static constexpr TRange Empty() { return TRange(); }
	static constexpr TRange AtLeast(const ElementType& Value)
	{
		return TRange(BoundsType::Inclusive(Value), BoundsType::Open());
	}
	static constexpr TRange AtMost(const ElementType& Value)
	{
		return TRange(BoundsType::Open(), BoundsType::Inclusive(Value));
	}
	static constexpr TRange GreaterThan(const ElementType& Value)
	{
		return TRange(BoundsType::Exclusive(Value), BoundsType::Open());
	}
	static constexpr TRange LessThan(const ElementType& Value)
	{
		return TRange(BoundsType::Open(), BoundsType::Exclusive(Value));
	}
	static constexpr TRange Inclusive(const ElementType& Min, const ElementType& Max)
	{
		return TRange(BoundsType::Inclusive(Min), BoundsType::Inclusive(Max));
	}
	static constexpr TRange Exclusive(const ElementType& Min, const ElementType& Max)
	{
		return TRange(BoundsType::Exclusive(Min), BoundsType::Exclusive(Max));
	}

	constexpr BoundsType GetLowerBound() const { return LowerBound; }
	constexpr BoundsType GetUpperBound() const { return UpperBound; }
	const ElementType& GetLowerBoundValue() const { return LowerBound.GetValue(); }
	const ElementType& GetUpperBoundValue() const { return UpperBound.GetValue(); }
	constexpr bool HasLowerBound() const { return LowerBound.IsClosed(); }
	constexpr bool HasUpperBound() const { return UpperBound.IsClosed(); }
	void SetLowerBound(const BoundsType& NewLowerBound) { LowerBound = NewLowerBound; }
	void SetUpperBound(const BoundsType& NewUpperBound) { UpperBound = NewUpperBound; }
	void SetLowerBoundValue(const ElementType& NewValue) { LowerBound.SetValue(NewValue); }
	void SetUpperBoundValue(const ElementType& NewValue) { UpperBound.SetValue(NewValue); }

	// True when Element lies within both bounds.
	bool Contains(const ElementType& Element) const { return AboveLower(Element) && BelowUpper(Element); }
	// True when every element of Other lies within this range (an empty Other is contained).
	bool Contains(const TRange& Other) const
	{
		if (Other.IsEmpty())
		{
			return true;
		}
		return LowerNotAfter(LowerBound, Other.LowerBound) && UpperNotBefore(UpperBound, Other.UpperBound);
	}
	// True when no element lies within the range. For discrete types an exclusive pair one
	// apart, such as (1, 2), is not detected as empty.
	bool IsEmpty() const
	{
		if (LowerBound.IsOpen() || UpperBound.IsOpen())
		{
			return false;
		}
		const ElementType& Lower = LowerBound.GetValue();
		const ElementType& Upper = UpperBound.GetValue();
		if (LowerBound.IsInclusive() && UpperBound.IsInclusive())
		{
			return Upper < Lower;
		}
		return !(Lower < Upper);
	}
	// True for [A, A].
	bool IsDegenerate() const
	{
		return LowerBound.IsInclusive() && UpperBound.IsInclusive() && LowerBound.GetValue() == UpperBound.GetValue();
	}
	// True when the two ranges share at least one element.
	bool Overlaps(const TRange& Other) const
	{
		if (IsEmpty() || Other.IsEmpty())
		{
			return false;
		}
		return !Intersection(*this, Other).IsEmpty();
	}
	// The elements in both ranges (an empty range when they do not overlap).
	static TRange Intersection(const TRange& A, const TRange& B)
	{
		const BoundsType Lower = LowerNotAfter(A.LowerBound, B.LowerBound) ? B.LowerBound : A.LowerBound;
		const BoundsType Upper = UpperNotBefore(A.UpperBound, B.UpperBound) ? B.UpperBound : A.UpperBound;
		return TRange(Lower, Upper);
	}

	constexpr bool operator==(const TRange& Other) const
	{
		return LowerBound == Other.LowerBound && UpperBound == Other.UpperBound;
	}
	constexpr bool operator!=(const TRange& Other) const { return !(*this == Other); }

private:
	bool AboveLower(const ElementType& Element) const
	{
		if (LowerBound.IsOpen())
		{
			return true;
		}
		return LowerBound.IsInclusive() ? !(Element < LowerBound.GetValue()) : LowerBound.GetValue() < Element;
	}
	bool BelowUpper(const ElementType& Element) const
	{
		if (UpperBound.IsOpen())
		{
			return true;
		}
		return UpperBound.IsInclusive() ? !(UpperBound.GetValue() < Element) : Element < UpperBound.GetValue();
	}
	// True when lower bound A admits everything lower bound B admits (A starts no later).
	static bool LowerNotAfter(const BoundsType& A, const BoundsType& B)
	{
		if (A.IsOpen())
		{
			return true;
		}
		if (B.IsOpen())
		{
			return false;
		}
		if (A.GetValue() < B.GetValue())
		{
			return true;
		}
		if (B.GetValue() < A.GetValue())
		{
			return false;
		}
		return A.IsInclusive() || B.IsExclusive();
	}
	// True when upper bound A admits everything upper bound B admits (A ends no earlier).
	static bool UpperNotBefore(const BoundsType& A, const BoundsType& B)
	{
		if (A.IsOpen())
		{
			return true;
		}
		if (B.IsOpen())
		{
			return false;
		}
		if (B.GetValue() < A.GetValue())
		{
			return true;
		}
		if (A.GetValue() < B.GetValue())
		{
			return false;
		}
		return A.IsInclusive() || B.IsExclusive();
	}

	BoundsType LowerBound;
	BoundsType UpperBound;
};
