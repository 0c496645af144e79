/*
 * Connects a UMG widget object to the Slate widget that represents it. TakeWidget returns the
 * existing Slate widget or builds one, then applies properties and navigation rules in that order.
 * Subclasses supply the Slate widget through RebuildWidget.
 */
#include "Components/Widget.h"

#include "Blueprint/WidgetNavigation.h"
#include "Types/NavigationMetaData.h"
#include "Widgets/SWidget.h"

IMPLEMENT_UCLASS(UVisual, "/Script/UMG")
{
	Builder.ClassFlags(CLASS_Abstract);
}

IMPLEMENT_UCLASS(UWidget, "/Script/UMG")
{
	Builder.ClassFlags(CLASS_Abstract);
	Builder.Function(TEXT("SetAllNavigationRules"), &UWidget::SetAllNavigationRules, FUNC_BlueprintCallable,
					 {TEXT("Rule"), TEXT("WidgetToFocus")});
	Builder.Property(TEXT("Navigation"), &UWidget::Navigation,
					 CPF_InstancedReference | CPF_ExportObject | CPF_PersistentInstance | CPF_Edit |
						 CPF_BlueprintVisible | CPF_BlueprintReadOnly);
}

TSharedRef<SWidget> UWidget::TakeWidget()
{
	// MyWidget is a weak pointer, so once nothing else holds the Slate widget, the next call
	// builds a new one.
	if (const TSharedPtr<SWidget> Existing = MyWidget.Pin())
	{
		return Existing.ToSharedRef();
	}
	const TSharedRef<SWidget> Built = RebuildWidget();
	// Must be set before BuildNavigation, which finds its widget through MyWidget.
	MyWidget = Built;
	SynchronizeProperties();
	BuildNavigation();
	return Built;
}

TSharedRef<SWidget> UWidget::RebuildWidget()
{
	return SNullWidget::NullWidget;
}

void UWidget::ForceLayoutPrepass()
{
	if (const TSharedPtr<SWidget> Widget = MyWidget.Pin())
	{
		Widget->SlatePrepass(Widget->GetPrepassLayoutScaleMultiplier());
	}
}

void UWidget::ReleaseSlateResources(bool bReleaseChildren)
{
	MyWidget.Reset();
}

void UWidget::SetAllNavigationRules(EUINavigationRule Rule, FName WidgetToFocus)
{
	if (Navigation == nullptr)
	{
		Navigation = NewObject<UWidgetNavigation>(this);
	}
	Navigation->SetAllRules(Rule, WidgetToFocus);
	// Updates a live widget at once; otherwise TakeWidget applies the rules after building.
	BuildNavigation();
}

void UWidget::BuildNavigation()
{
	const TSharedPtr<SWidget> Widget = MyWidget.Pin();
	// The null widget is one shared instance, so metadata added to it would show up wherever it is
	// used.
	if (Navigation == nullptr || !Widget.IsValid() || Widget == SNullWidget::NullWidget)
	{
		return;
	}
	TSharedPtr<FNavigationMetaData> MetaData = Widget->GetMetaData<FNavigationMetaData>();
	if (!MetaData.IsValid())
	{
		MetaData = MakeShared<FNavigationMetaData>();
		Widget->AddMetadata(MetaData.ToSharedRef());
	}
	Navigation->UpdateMetaData(MetaData.ToSharedRef());
}
