/*
 * Registers three test classes with reflection and supplies a rich-text decorator. CreateDecorator
 * returns a new FSpacerDecorator on each call; its Supports picks the runs and its
 * CreateDecoratorWidget turns "img" runs into 12 by 12 spacers.
 */
#include "KW_AnimTextTestTypes.h"

#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SSpacer.h"

IMPLEMENT_UCLASS(UKW_FinishedListener, "/Script/KW_AnimTextTests")
{
	Builder.Function(TEXT("OnFinished"), &UKW_FinishedListener::OnFinished, FUNC_None);
}

IMPLEMENT_UCLASS(UKW_SpacerDecorator, "/Script/KW_AnimTextTests") {}
IMPLEMENT_UCLASS(UKW_AnimRichTextBlockProbe, "/Script/KW_AnimTextTests") {}

bool UKW_SpacerDecorator::bClaimT = false;

namespace
{
class FSpacerDecorator : public FRichTextDecorator
{
public:
	using FRichTextDecorator::FRichTextDecorator;

	bool Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const override
	{
		// The static flag is read on each call, so a change also reaches decorators already made
		// and lasts until it is set back.
		return RunParseResult.Name == TEXT("img") || (UKW_SpacerDecorator::bClaimT && RunParseResult.Name == TEXT("t"));
	}

protected:
	TSharedPtr<SWidget> CreateDecoratorWidget(const FTextRunInfo& RunInfo,
											  const FTextBlockStyle& DefaultTextStyle) const override
	{
		// A "t" run claimed through the flag has no widget to show.
		if (RunInfo.Name != TEXT("img"))
		{
			return nullptr;
		}
		return SNew(SSpacer).Size(FVector2D(12.0f, 12.0f));
	}
};
} // namespace

TSharedPtr<ITextDecorator> UKW_SpacerDecorator::CreateDecorator(URichTextBlock* InOwner)
{
	return MakeShared<FSpacerDecorator>(InOwner);
}
