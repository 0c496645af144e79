// The declarative syntax widgets are made with, as the engine's:
//
//     TSharedRef<SBox> Box = SNew(SBox).WidthOverride(24.0f)
//     [
//         SNew(SImage).Image(&Brush)
//     ];
//     SAssignNew(MyOverlay, SOverlay) + SOverlay::Slot().HAlign(HAlign_Left)[ SNew(SSpacer) ];
//
// A widget declares its named arguments between SLATE_BEGIN_ARGS and
// SLATE_END_ARGS (SLATE_ARGUMENT, SLATE_EVENT, SLATE_NAMED_SLOT,
// SLATE_DEFAULT_SLOT for the [ ] content, SLATE_SUPPORTS_SLOT for "+ Slot()")
// and a Construct(const FArguments&, required arguments...). SNew makes the
// widget, hands it the arguments every widget has (Visibility, IsEnabled,
// RenderTransform, RenderTransformPivot, Tag), then calls Construct.
// SAssignNew also stores the new widget in a shared pointer or reference.
// Left out: attributes bound to delegates and the engine's debug metadata.
#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Layout/Visibility.h"
#include "Rendering/SlateRenderTransform.h"
#include "Widgets/SWidget.h"

#include <tuple>

/** The arguments every widget has. */
struct FSlateBaseNamedArgs
{
	EVisibility _Visibility = EVisibility::Visible;
	bool _IsEnabled = true;
	TOptional<FSlateRenderTransform> _RenderTransform;
	FVector2D _RenderTransformPivot = FVector2D::ZeroVector;
	FName _Tag;
};

/** The named setters of the arguments every widget has, returning the widget's own argument type. */
template <typename ArgsType>
struct TSlateBaseNamedArgs : public FSlateBaseNamedArgs
{
	ArgsType& Me() { return static_cast<ArgsType&>(*this); }

	ArgsType& Visibility(EVisibility InVisibility)
	{
		_Visibility = InVisibility;
		return Me();
	}
	ArgsType& IsEnabled(bool bInIsEnabled)
	{
		_IsEnabled = bInIsEnabled;
		return Me();
	}
	ArgsType& RenderTransform(TOptional<FSlateRenderTransform> InRenderTransform)
	{
		_RenderTransform = MoveTemp(InRenderTransform);
		return Me();
	}
	ArgsType& RenderTransformPivot(const FVector2D& InPivot)
	{
		_RenderTransformPivot = InPivot;
		return Me();
	}
	ArgsType& Tag(FName InTag)
	{
		_Tag = InTag;
		return Me();
	}
};

/** Content of a named slot: the null widget until given. */
struct FAlwaysValidWidget
{
	TSharedRef<SWidget> Widget = SNullWidget::NullWidget;
};

/** What .SlotName() returns: its [ ] fills the slot and gives the arguments back. */
template <typename DeclarationType>
struct TNamedSlotProperty
{
	TNamedSlotProperty(DeclarationType& InOwnerDeclaration, FAlwaysValidWidget& InSlotContent)
		: OwnerDeclaration(InOwnerDeclaration), SlotContent(InSlotContent)
	{
	}

	DeclarationType& operator[](const TSharedRef<SWidget>& InChild)
	{
		SlotContent.Widget = InChild;
		return OwnerDeclaration;
	}

	DeclarationType& OwnerDeclaration;
	FAlwaysValidWidget& SlotContent;
};

#define SLATE_BEGIN_ARGS(WidgetType)                                                                                   \
public:                                                                                                                \
	struct FArguments : public ::TSlateBaseNamedArgs<FArguments>                                                       \
	{                                                                                                                  \
		using WidgetArgsType = FArguments;                                                                             \
		FArguments()

#define SLATE_END_ARGS()                                                                                               \
	}                                                                                                                  \
	;

#define SLATE_ARGUMENT(ArgType, ArgName)                                                                               \
	ArgType _##ArgName;                                                                                                \
	WidgetArgsType& ArgName(ArgType InArg)                                                                             \
	{                                                                                                                  \
		_##ArgName = MoveTemp(InArg);                                                                                  \
		return this->Me();                                                                                             \
	}

#define SLATE_EVENT(DelegateName, EventName)                                                                           \
	DelegateName _##EventName;                                                                                         \
	WidgetArgsType& EventName(const DelegateName& InDelegate)                                                          \
	{                                                                                                                  \
		_##EventName = InDelegate;                                                                                     \
		return this->Me();                                                                                             \
	}

#define SLATE_NAMED_SLOT(DeclarationType, SlotName)                                                                    \
	::TNamedSlotProperty<DeclarationType> SlotName()                                                                   \
	{                                                                                                                  \
		return ::TNamedSlotProperty<DeclarationType>(this->Me(), _##SlotName);                                         \
	}                                                                                                                  \
	::FAlwaysValidWidget _##SlotName;

#define SLATE_DEFAULT_SLOT(DeclarationType, SlotName)                                                                  \
	SLATE_NAMED_SLOT(DeclarationType, SlotName)                                                                        \
	DeclarationType& operator[](const TSharedRef<SWidget>& InChild)                                                    \
	{                                                                                                                  \
		_##SlotName.Widget = InChild;                                                                                  \
		return this->Me();                                                                                             \
	}

/** "+ SPanel::Slot()" adds a slot made by the panel's Slot(); the arguments own it until Construct takes it. */
#define SLATE_SUPPORTS_SLOT(SlotType)                                                                                  \
	mutable TArray<TUniquePtr<SlotType>> Slots;                                                                        \
	WidgetArgsType& operator+(SlotType& SlotToAdd)                                                                     \
	{                                                                                                                  \
		Slots.Add(TUniquePtr<SlotType>(&SlotToAdd));                                                                   \
		return this->Me();                                                                                             \
	}

namespace UE::Slate::Private
{
/** A widget being declared: made, waiting for its arguments. */
template <typename WidgetType, typename RequiredArgsTuple>
struct TWidgetDecl
{
	/** Stores the widget in OutVarToInit (a shared pointer or reference of a base type). */
	template <typename ExposeAsType>
	TWidgetDecl&& Expose(ExposeAsType& OutVarToInit) &&
	{
		OutVarToInit = Widget;
		return MoveTemp(*this);
	}

	/** Constructs the widget with InArgs and the required arguments; returns it. */
	TSharedRef<WidgetType> operator<<=(const typename WidgetType::FArguments& InArgs) &&
	{
		Widget->SWidgetConstruct(TypeName, InArgs);
		std::apply([this, &InArgs](auto&&... Required)
				   { Widget->Construct(InArgs, std::forward<decltype(Required)>(Required)...); },
				   MoveTemp(RequiredArgs));
		return Widget;
	}

	const TCHAR* TypeName;
	TSharedRef<WidgetType> Widget;
	RequiredArgsTuple RequiredArgs;
};

template <typename WidgetType, typename... RequiredArgTypes>
TWidgetDecl<WidgetType, std::tuple<RequiredArgTypes&&...>> MakeDecl(const TCHAR* TypeName,
																	RequiredArgTypes&&... RequiredArgs)
{
	// The required arguments are kept as references: they live until the end of the SNew expression.
	return TWidgetDecl<WidgetType, std::tuple<RequiredArgTypes&&...>>{
		TypeName, MakeShared<WidgetType>(), std::forward_as_tuple(std::forward<RequiredArgTypes>(RequiredArgs)...)};
}
} // namespace UE::Slate::Private

/** A new widget of WidgetType; the arguments after the type are its Construct's required arguments. */
#define SNew(WidgetType, ...)                                                                                          \
	::UE::Slate::Private::MakeDecl<WidgetType>(TEXT(#WidgetType) __VA_OPT__(, ) __VA_ARGS__) <<=                       \
		WidgetType::FArguments()

/** As SNew, and stores the widget in ExposeAs. */
#define SAssignNew(ExposeAs, WidgetType, ...)                                                                          \
	::UE::Slate::Private::MakeDecl<WidgetType>(TEXT(#WidgetType) __VA_OPT__(, ) __VA_ARGS__).Expose(ExposeAs) <<=      \
		WidgetType::FArguments()
