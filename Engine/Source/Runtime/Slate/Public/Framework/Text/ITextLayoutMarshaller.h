// ITextLayoutMarshaller: moves text between a source string and a text
// layout's lines (SetText builds the lines, GetText writes them back), and
// says when it wants the text parsed again (IsDirty).
#pragma once

#include "CoreMinimal.h"

class FTextLayout;

class SLATE_API ITextLayoutMarshaller
{
public:
	virtual ~ITextLayoutMarshaller() = default;

	virtual void SetText(const FString& SourceString, FTextLayout& TargetTextLayout) = 0;
	virtual void GetText(FString& TargetString, const FTextLayout& SourceTextLayout) = 0;
	virtual bool RequiresLiveUpdate() const = 0;
	virtual void MakeDirty() = 0;
	virtual void ClearDirty() = 0;
	virtual bool IsDirty() const = 0;
};

/** The dirty flag every marshaller shares. */
class SLATE_API FBaseTextLayoutMarshaller : public ITextLayoutMarshaller
{
public:
	bool RequiresLiveUpdate() const override { return false; }
	void MakeDirty() override { bIsDirty = true; }
	void ClearDirty() override { bIsDirty = false; }
	bool IsDirty() const override { return bIsDirty; }

private:
	bool bIsDirty = false;
};
