// IRun: a run of a text layout's line, as the engine's: a range of the
// line's model text drawn one way (a text run, a widget run), with its name
// and metadata from the markup it came from (FRunInfo). The layout measures
// runs to flow lines and cuts them into layout blocks.
#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/ShapedTextCache.h"
#include "Framework/Text/TextRange.h"

class ILayoutBlock;
struct FLayoutBlockTextContext;

/** The name and metadata of a run, as its markup gave them (metadata keys ignore case). */
struct SLATE_API FRunInfo
{
	FRunInfo() = default;
	explicit FRunInfo(FString InName) : Name(MoveTemp(InName)) {}

	FString Name;
	TMap<FString, FString> MetaData;
};

enum class ERunAttributes : uint8
{
	None = 0,
	/** The run's characters are text (a widget run's are not). */
	SupportsText = 1 << 0,
};

/** What measuring a run depends on: the line's shaping context and its shaped-text cache. */
struct SLATE_API FRunTextContext : public FShapedTextContext
{
	FRunTextContext(const FShapedTextContext& InShapedTextContext, const FShapedTextCacheRef& InShapedTextCache)
		: FShapedTextContext(InShapedTextContext), ShapedTextCache(InShapedTextCache)
	{
	}

	FShapedTextCacheRef ShapedTextCache;
};

class SLATE_API IRun
{
public:
	virtual ~IRun() = default;

	/** The run's range of its line's model text. */
	virtual FTextRange GetTextRange() const = 0;
	virtual void SetTextRange(const FTextRange& Value) = 0;

	/** Distance from the bottom of the run's height to its baseline at Scale, in pixels (negative or 0). */
	virtual int16 GetBaseLine(float Scale) const = 0;
	/** Height of the run at Scale, in pixels. */
	virtual int16 GetMaxHeight(float Scale) const = 0;
	/** Size of the characters [StartIndex, EndIndex) of the run at Scale, in pixels. */
	virtual FVector2D Measure(int32 StartIndex, int32 EndIndex, float Scale,
							  const FRunTextContext& TextContext) const = 0;
	/** Kerning between the character at CurrentIndex and the one before it, in pixels. */
	virtual int8 GetKerning(int32 CurrentIndex, float Scale, const FRunTextContext& TextContext) const = 0;

	/** A block of [StartIndex, EndIndex) of this run, of the measured Size. */
	virtual TSharedRef<ILayoutBlock> CreateBlock(int32 StartIndex, int32 EndIndex, FVector2D Size,
												 const FLayoutBlockTextContext& TextContext) = 0;

	/** Called before and after the layout flows the run's line. */
	virtual void BeginLayout() = 0;
	virtual void EndLayout() = 0;

	/** Points the run at another model text and range. */
	virtual void Move(const TSharedRef<FString>& NewText, const FTextRange& NewRange) = 0;
	virtual TSharedRef<IRun> Clone() const = 0;

	/** Appends the run's characters, or those of Range (within the run's range), to Text. */
	virtual void AppendTextTo(FString& Text) const = 0;
	virtual void AppendTextTo(FString& Text, const FTextRange& Range) const = 0;

	virtual const FRunInfo& GetRunInfo() const = 0;
	virtual ERunAttributes GetRunAttributes() const = 0;
};
