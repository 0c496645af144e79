// The numbers and bools of a struct whose saved block has one size and shape
// (see the tagged serialiser): where each value sits in the block and in the
// struct, grouped by width, so that putting a struct's values into its block
// (saving) or taking them out (loading) is a run of copies of one width each,
// with no decision per value. A bool is one byte in the block, 0 or 1,
// whether it is a native bool or a bit of a bit field.
#pragma once

#include "CoreMinimal.h"
#include "UObject/UnrealType.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace UE::CoreUObject::Private
{
class FFixedBlockValues
{
public:
	/** Adds a number of Width bytes; false (nothing added) for a width other than 1, 2, 4 or 8. */
	bool AddNumber(int32 BlockOffset, int32 ValueOffset, int32 Width)
	{
		const int32 Group = GroupOf(Width);
		if (Group == INDEX_NONE)
		{
			return false;
		}
		Numbers.Insert(FCopy{BlockOffset, ValueOffset}, GroupEnds[Group]);
		for (int32 Later = Group; Later < NumGroups; ++Later)
		{
			++GroupEnds[Later];
		}
		NumberBytes += Width;
		return true;
	}
	void AddBool(const FBoolProperty* Property, int32 BlockOffset, int32 ValueOffset)
	{
		Bools.Add(FBoolCopy{BlockOffset, ValueOffset, Property->GetFieldMask()});
	}

	/** Forgets every value, keeping the storage. */
	void Reset()
	{
		Numbers.Reset();
		std::fill(std::begin(GroupEnds), std::end(GroupEnds), 0);
		Bools.Reset();
		NumberBytes = 0;
	}

	/** Whether taking the values out writes every byte of a value of Size bytes (no bools, no gaps). */
	bool FillsWhole(int32 Size) const { return Bools.IsEmpty() && NumberBytes == Size; }

	/** Writes the values of the struct at Value into Block. */
	void PutIn(uint8* Block, const uint8* Value) const
	{
		// Read before the first value is written, which may alias anything.
		const FCopy* const First = Numbers.GetData();
		const FCopy* const Ends[NumGroups] = {First + GroupEnds[0], First + GroupEnds[1], First + GroupEnds[2],
											  First + GroupEnds[3]};
		const FBoolCopy* const FirstBool = Bools.GetData();
		const FBoolCopy* const BoolsEnd = FirstBool + Bools.Num();
		PutEach<1>(First, Ends[0], Block, Value);
		PutEach<2>(Ends[0], Ends[1], Block, Value);
		PutEach<4>(Ends[1], Ends[2], Block, Value);
		PutEach<8>(Ends[2], Ends[3], Block, Value);
		for (const FBoolCopy* Bool = FirstBool; Bool != BoolsEnd; ++Bool)
		{
			Block[Bool->BlockOffset] = (Value[Bool->ValueOffset] & Bool->FieldMask) != 0 ? 1 : 0;
		}
	}

	/** Writes the values of Block (whose bools are 0 or 1) into the struct at Value. */
	void TakeOut(const uint8* Block, uint8* Value) const
	{
		// Read before the first value is written, which may alias anything.
		const FCopy* const First = Numbers.GetData();
		const FCopy* const Ends[NumGroups] = {First + GroupEnds[0], First + GroupEnds[1], First + GroupEnds[2],
											  First + GroupEnds[3]};
		const FBoolCopy* const FirstBool = Bools.GetData();
		const FBoolCopy* const BoolsEnd = FirstBool + Bools.Num();
		TakeEach<1>(First, Ends[0], Block, Value);
		TakeEach<2>(Ends[0], Ends[1], Block, Value);
		TakeEach<4>(Ends[1], Ends[2], Block, Value);
		TakeEach<8>(Ends[2], Ends[3], Block, Value);
		for (const FBoolCopy* Bool = FirstBool; Bool != BoolsEnd; ++Bool)
		{
			uint8& Byte = Value[Bool->ValueOffset];
			const uint8 Bit = Block[Bool->BlockOffset];
			Byte = Bool->FieldMask == 0xFF ? Bit : uint8(Bit != 0 ? Byte | Bool->FieldMask : Byte & ~Bool->FieldMask);
		}
	}

	/** Calls Visit(BlockOffset, Width) for each number. */
	template <typename FunctionType>
	void ForEachNumber(FunctionType&& Visit) const
	{
		for (int32 Index = 0, Group = 0; Index < Numbers.Num(); ++Index)
		{
			while (Index >= GroupEnds[Group])
			{
				++Group;
			}
			Visit(Numbers[Index].BlockOffset, 1 << Group);
		}
	}
	/** Calls Visit(BlockOffset) for each bool. */
	template <typename FunctionType>
	void ForEachBool(FunctionType&& Visit) const
	{
		for (const FBoolCopy& Copy : Bools)
		{
			Visit(Copy.BlockOffset);
		}
	}

private:
	struct FCopy
	{
		int32 BlockOffset;
		int32 ValueOffset;
	};
	struct FBoolCopy
	{
		int32 BlockOffset;
		int32 ValueOffset;
		uint8 FieldMask;
	};

	static constexpr int32 NumGroups = 4;

	// The group of a width: its base-2 logarithm.
	static int32 GroupOf(int32 Width)
	{
		switch (Width)
		{
			case 1:
				return 0;
			case 2:
				return 1;
			case 4:
				return 2;
			case 8:
				return 3;
			default:
				return INDEX_NONE;
		}
	}

	// Each copies the numbers of one width, from Copy up to End.
	template <int32 Width>
	static void PutEach(const FCopy* Copy, const FCopy* End, uint8* Block, const uint8* Value)
	{
		for (; Copy != End; ++Copy)
		{
			std::memcpy(Block + Copy->BlockOffset, Value + Copy->ValueOffset, Width);
		}
	}
	template <int32 Width>
	static void TakeEach(const FCopy* Copy, const FCopy* End, const uint8* Block, uint8* Value)
	{
		for (; Copy != End; ++Copy)
		{
			std::memcpy(Value + Copy->ValueOffset, Block + Copy->BlockOffset, Width);
		}
	}

	// The numbers, one width after another (1, 2, 4 then 8 bytes), each width ending at its GroupEnds entry.
	TArray<FCopy> Numbers;
	int32 GroupEnds[NumGroups] = {};
	TArray<FBoolCopy> Bools;
	int32 NumberBytes = 0;
};
} // namespace UE::CoreUObject::Private
