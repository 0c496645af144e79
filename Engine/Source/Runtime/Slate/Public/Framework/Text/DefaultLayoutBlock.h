// FDefaultLayoutBlock: the plain layout block every run of this platform makes.
// A flow makes a block per run piece of every line and drops them at the
// next flow, so blocks live in pooled memory that the next ones reuse.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/ILayoutBlock.h"

#include <memory_resource>

class SLATE_API FDefaultLayoutBlock : public ILayoutBlock
{
public:
	static TSharedRef<FDefaultLayoutBlock> Create(const TSharedRef<IRun>& InRun, const FTextRange& InRange,
												  FVector2D InSize, const FLayoutBlockTextContext& InTextContext)
	{
		return MakeSharedWithAllocator<FDefaultLayoutBlock>(
			std::pmr::polymorphic_allocator<FDefaultLayoutBlock>(&GetBlockMemory()), InRun, InRange, InSize,
			InTextContext);
	}

	FDefaultLayoutBlock(const TSharedRef<IRun>& InRun, const FTextRange& InRange, FVector2D InSize,
						const FLayoutBlockTextContext& InTextContext)
		: Run(InRun), Range(InRange), Size(InSize), TextContext(InTextContext)
	{
	}

	TSharedRef<IRun> GetRun() const override { return Run; }
	FTextRange GetTextRange() const override { return Range; }
	void SetLocationOffset(const FVector2D& NewLocationOffset) override { LocationOffset = NewLocationOffset; }
	FVector2D GetLocationOffset() const override { return LocationOffset; }
	FVector2D GetSize() const override { return Size; }
	const FLayoutBlockTextContext& GetTextContext() const override { return TextContext; }

private:
	/** The pool blocks are made in, shared by every thread that lays out text; it lives as long as the program. */
	static std::pmr::memory_resource& GetBlockMemory();

	TSharedRef<IRun> Run;
	FTextRange Range;
	FVector2D Size;
	FVector2D LocationOffset = FVector2D::ZeroVector;
	FLayoutBlockTextContext TextContext;
};
