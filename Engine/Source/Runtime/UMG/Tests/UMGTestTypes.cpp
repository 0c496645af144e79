#include "UMGTestTypes.h"

#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBox.h"

IMPLEMENT_UCLASS(UCountingWidget, "/Script/UMGTests") {}
IMPLEMENT_UCLASS(UClaimingDecorator, "/Script/UMGTests") {}
IMPLEMENT_UCLASS(USecondClaimingDecorator, "/Script/UMGTests") {}
IMPLEMENT_UCLASS(UAbstractDecorator, "/Script/UMGTests")
{
	Builder.ClassFlags(CLASS_Abstract);
}
IMPLEMENT_UCLASS(UTestImageDecorator, "/Script/UMGTests") {}
IMPLEMENT_UCLASS(URichTextBlockProbe, "/Script/UMGTests") {}

TSharedRef<SWidget> UCountingWidget::RebuildWidget()
{
	++Builds;
	return SNew(SBox).WidthOverride(10.0f);
}

namespace
{
class FClaimingTextDecorator : public FRichTextDecorator
{
public:
	FClaimingTextDecorator(URichTextBlock* InOwner, const FString& InTag, const FString& InMark)
		: FRichTextDecorator(InOwner), Tag(InTag), Mark(InMark)
	{
	}

	bool Supports(const FTextRunParseResults& RunParseResult, const FString& Text) const override
	{
		return RunParseResult.Name == Tag;
	}

protected:
	void CreateDecoratorText(const FTextRunInfo& RunInfo, FTextBlockStyle& InOutTextStyle,
							 FString& InOutString) const override
	{
		InOutString += RunInfo.Content.ToString() + Mark;
	}

private:
	FString Tag;
	FString Mark;
};
} // namespace

TSharedPtr<ITextDecorator> UClaimingDecorator::CreateDecorator(URichTextBlock* InOwner)
{
	++DecoratorsMade;
	return MakeShared<FClaimingTextDecorator>(InOwner, ClaimedTag, GetClass()->GetName());
}
