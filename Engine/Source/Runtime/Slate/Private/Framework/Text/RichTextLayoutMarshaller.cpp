#include "Framework/Text/RichTextLayoutMarshaller.h"

#include "Framework/Text/ITextDecorator.h"
#include "Framework/Text/RichTextMarkupProcessing.h"
#include "Framework/Text/SlateTextLayout.h"
#include "Framework/Text/SlateTextRun.h"
#include "Styling/ISlateStyle.h"

TSharedRef<FRichTextLayoutMarshaller> FRichTextLayoutMarshaller::Create(TSharedPtr<IRichTextMarkupParser> InParser,
																		TSharedPtr<IRichTextMarkupWriter> InWriter,
																		TArray<TSharedRef<ITextDecorator>> InDecorators,
																		const ISlateStyle* const InDecoratorStyleSet)
{
	return MakeShared<FRichTextLayoutMarshaller>(MoveTemp(InParser), MoveTemp(InWriter), MoveTemp(InDecorators),
												 InDecoratorStyleSet);
}

FRichTextLayoutMarshaller::FRichTextLayoutMarshaller(TSharedPtr<IRichTextMarkupParser> InParser,
													 TSharedPtr<IRichTextMarkupWriter> InWriter,
													 TArray<TSharedRef<ITextDecorator>> InDecorators,
													 const ISlateStyle* const InDecoratorStyleSet)
	: Parser(InParser.IsValid() ? InParser.ToSharedRef()
								: StaticCastSharedRef<IRichTextMarkupParser>(FDefaultRichTextMarkupParser::Create())),
	  Writer(InWriter.IsValid() ? InWriter.ToSharedRef()
								: StaticCastSharedRef<IRichTextMarkupWriter>(FDefaultRichTextMarkupWriter::Create())),
	  Decorators(MoveTemp(InDecorators)), DecoratorStyleSet(InDecoratorStyleSet)
{
}

void FRichTextLayoutMarshaller::SetDecoratorStyleSet(const ISlateStyle* const InDecoratorStyleSet)
{
	if (DecoratorStyleSet != InDecoratorStyleSet)
	{
		DecoratorStyleSet = InDecoratorStyleSet;
		MakeDirty();
	}
}

TSharedPtr<ITextDecorator> FRichTextLayoutMarshaller::TryGetDecorator(const FString& Line,
																	  const FTextRunParseResults& TextRun) const
{
	for (const TSharedRef<ITextDecorator>& Decorator : Decorators)
	{
		if (Decorator->Supports(TextRun, Line))
		{
			return Decorator;
		}
	}
	return nullptr;
}

void FRichTextLayoutMarshaller::SetText(const FString& SourceString, FTextLayout& TargetTextLayout)
{
	TArray<FTextLineParseResults> LineParseResults;
	FString ProcessedString;
	Parser->Process(LineParseResults, SourceString, ProcessedString);

	FSlateTextLayout& SlateTextLayout = static_cast<FSlateTextLayout&>(TargetTextLayout);
	const FTextBlockStyle& DefaultTextStyle = SlateTextLayout.GetDefaultTextStyle();
	const TSharedRef<FTextLayout> LayoutRef = TargetTextLayout.AsShared();

	TArray<FTextLayout::FNewLineData> LinesToAdd;
	LinesToAdd.Reserve(LineParseResults.Num());
	for (const FTextLineParseResults& Line : LineParseResults)
	{
		const TSharedRef<FString> ModelString = MakeShared<FString>();
		TArray<TSharedRef<IRun>> Runs;
		for (const FTextRunParseResults& RunParseResult : Line.Runs)
		{
			if (const TSharedPtr<ITextDecorator> Decorator = TryGetDecorator(ProcessedString, RunParseResult))
			{
				Runs.Add(Decorator->Create(LayoutRef, RunParseResult, ProcessedString, ModelString, DecoratorStyleSet));
				continue;
			}

			FRunInfo RunInfo(RunParseResult.Name);
			for (const auto& Pair : RunParseResult.MetaData)
			{
				RunInfo.MetaData.Add(Pair.Key, ProcessedString.Mid(Pair.Value.BeginIndex, Pair.Value.Len()));
			}
			const FTextBlockStyle* RunStyle = &DefaultTextStyle;
			FTextRange Shown = RunParseResult.OriginalRange;
			if (!RunParseResult.Name.IsEmpty() && DecoratorStyleSet != nullptr &&
				DecoratorStyleSet->HasWidgetStyle<FTextBlockStyle>(FName(*RunParseResult.Name)))
			{
				RunStyle = &DecoratorStyleSet->GetWidgetStyle<FTextBlockStyle>(FName(*RunParseResult.Name));
				Shown = RunParseResult.ContentRange;
			}
			FTextRange ModelRange;
			ModelRange.BeginIndex = ModelString->Len();
			ModelString->Append(*ProcessedString + Shown.BeginIndex, Shown.Len());
			ModelRange.EndIndex = ModelString->Len();
			Runs.Add(FSlateTextRun::Create(RunInfo, ModelString, *RunStyle, ModelRange));
		}
		LinesToAdd.Emplace(ModelString, MoveTemp(Runs));
	}
	TargetTextLayout.AddLines(LinesToAdd);
}

void FRichTextLayoutMarshaller::GetText(FString& TargetString, const FTextLayout& SourceTextLayout)
{
	TArray<IRichTextMarkupWriter::FRichTextLine> WriterLines;
	for (const FTextLayout::FLineModel& LineModel : SourceTextLayout.GetLineModels())
	{
		IRichTextMarkupWriter::FRichTextLine& WriterLine = WriterLines.AddDefaulted_GetRef();
		for (const FTextLayout::FRunModel& RunModel : LineModel.Runs)
		{
			FString RunText;
			RunModel.Run->AppendTextTo(RunText);
			WriterLine.Runs.Emplace(RunModel.Run->GetRunInfo(), RunText);
		}
	}
	Writer->Write(WriterLines, TargetString);
}
