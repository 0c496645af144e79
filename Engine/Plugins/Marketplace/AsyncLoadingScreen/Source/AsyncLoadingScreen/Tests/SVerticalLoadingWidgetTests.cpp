/*
 * Tests the vertical loading widget at three levels: the slots of its overlay, the elements it
 * paints, and its frames when the movie player draws it. MakeSettings gives the common input,
 * RootOf reaches the overlay and FPainted runs layout and paint without a window. A last test
 * round-trips the properties of the registered types.
 */
#include "LoadingScreenSettings.h"
#include "MoviePlayer.h"
#include "MoviePlayerTestHooks.h"
#include "ReflectionChecks.h"
#include "Rendering/DrawElements.h"
#include "SVerticalLoadingWidget.h"
#include "Styling/WidgetStyle.h"
#include "TestEngine.h"
#include "Types/PaintArgs.h"
#include "Widgets/Layout/SSpacer.h"
#include "Widgets/SOverlay.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// Puts the text at the top left and the icon at the bottom right, so swapped alignments would show
// up in the positions. The 32 by 32 icon and the Space of 24 are the numbers the expectations
// below are worked from.
FLoadingWidgetSettings MakeSettings(const TCHAR* Text, bool bTextOnTop)
{
	FLoadingWidgetSettings Settings;
	Settings.LoadingIcon.ImageSize = FVector2D(32.0f, 32.0f);
	Settings.LoadingText = FText::FromString(Text);
	Settings.bLoadingTextTopPosition = bTextOnTop;
	Settings.TextAlignment.HorizontalAlignment = HAlign_Left;
	Settings.TextAlignment.VerticalAlignment = VAlign_Top;
	Settings.LoadingIconAlignment.HorizontalAlignment = HAlign_Right;
	Settings.LoadingIconAlignment.VerticalAlignment = VAlign_Bottom;
	Settings.Space = 24.0f;
	return Settings;
}

const SOverlay& RootOf(const TSharedRef<SVerticalLoadingWidget>& Widget)
{
	// The unchecked cast holds because Construct puts an SOverlay straight into ChildSlot; a
	// wrapper around the overlay would break each test that uses this.
	return static_cast<const SOverlay&>(*Widget->ChildSlot.GetWidget());
}

/** The element drawn by Type in a paint of Widget at 400 by 300. */
struct FPainted
{
	explicit FPainted(const TSharedRef<SWidget>& Widget)
	{
		const FVector2D Size(400.0f, 300.0f);
		// Paint arranges children by their desired sizes, which the prepass computes, so it has to
		// run first.
		Widget->SlatePrepass(1.0f);
		Widget->Paint(FPaintArgs(nullptr, 0.0, 0.0f), FGeometry::MakeRoot(Size, FSlateLayoutTransform()),
					  FSlateRect(FVector2D::ZeroVector, Size), Elements, 0, FWidgetStyle(), true);
	}

	// Returns the first element of the type in the list, or null if none was drawn. The pointer
	// leads into Elements, so it is valid only while this FPainted lives.
	const FSlateDrawElement* Find(FSlateDrawElement::EElementType Type) const
	{
		for (const FSlateDrawElement& Element : Elements.GetDrawElements())
		{
			if (Element.GetElementType() == Type)
			{
				return &Element;
			}
		}
		return nullptr;
	}

	FSlateWindowElementList Elements;
};

TEST(SVerticalLoadingWidget, TheTextTheSpacerAndTheIconShareOneOverlayShiftedByTwelve)
{
	// With the text on top the slots run text, spacer, icon, which is also the order from back to
	// front.
	const TSharedRef<SVerticalLoadingWidget> Widget = SNew(SVerticalLoadingWidget, MakeSettings(TEXT("Loading"), true));
	const SOverlay& Root = RootOf(Widget);
	ASSERT_TRUE(Root.GetRenderTransform().IsSet());
	EXPECT_EQ(Root.GetRenderTransform().GetValue(), FSlateRenderTransform(FVector2D(12.0f, 12.0f)));

	ASSERT_EQ(Root.GetNumWidgets(), 3);
	EXPECT_EQ(Root.GetSlot(0).GetWidget(), Widget->GetLoadingText().ToSharedRef());
	EXPECT_EQ(Root.GetSlot(0).GetHorizontalAlignment(), HAlign_Left);
	EXPECT_EQ(Root.GetSlot(0).GetVerticalAlignment(), VAlign_Top);
	const SSpacer& Spacer = static_cast<const SSpacer&>(*Root.GetSlot(1).GetWidget());
	EXPECT_EQ(Spacer.GetSize(), FVector2D(0.0f, 24.0f));
	EXPECT_EQ(Root.GetSlot(2).GetWidget(), Widget->GetLoadingIcon().ToSharedRef());
	EXPECT_EQ(Root.GetSlot(2).GetHorizontalAlignment(), HAlign_Right);
	EXPECT_EQ(Root.GetSlot(2).GetVerticalAlignment(), VAlign_Bottom);
	EXPECT_EQ(Widget->GetLoadingText()->GetVisibility(), EVisibility::SelfHitTestInvisible);

	// Drawn in the same area at their own alignments, 12 to the right and 12 down, the icon above.
	const FPainted Painted(Widget);
	const FSlateDrawElement* const Text = Painted.Find(FSlateDrawElement::ET_Text);
	const FSlateDrawElement* const Icon = Painted.Find(FSlateDrawElement::ET_Box);
	ASSERT_NE(Text, nullptr);
	ASSERT_NE(Icon, nullptr);
	EXPECT_EQ(Text->GetText(), TEXT("Loading"));
	// Laid out as if not moved, drawn through the shift.
	EXPECT_EQ(Text->GetPosition(), FVector2D(0.0f, 0.0f));
	// Right and bottom alignment put the 32 by 32 icon at (368, 268) in the 400 by 300 area; the
	// shift then draws it at (380, 280).
	EXPECT_EQ(Icon->GetPosition(), FVector2D(400.0f - 32.0f, 300.0f - 32.0f));
	EXPECT_EQ(Text->GetPaintGeometry().GetRenderedPosition(), FVector2D(12.0f, 12.0f));
	EXPECT_EQ(Icon->GetPaintGeometry().GetRenderedPosition(),
			  FVector2D(400.0f - 32.0f + 12.0f, 300.0f - 32.0f + 12.0f));
	// The icon is in the later slot, so it gets the higher layer.
	EXPECT_LT(Text->GetLayer(), Icon->GetLayer());
}

TEST(SVerticalLoadingWidget, WithTheTextBelowTheIconComesFirstAndTheTextIsDrawnAbove)
{
	// Only the order flag differs from the first test. The alignments stay with their parts, so
	// the icon is still on the right and the text still at the top although their slots are
	// swapped.
	const TSharedRef<SVerticalLoadingWidget> Widget =
		SNew(SVerticalLoadingWidget, MakeSettings(TEXT("Loading"), false));
	const SOverlay& Root = RootOf(Widget);
	ASSERT_EQ(Root.GetNumWidgets(), 3);
	EXPECT_EQ(Root.GetSlot(0).GetWidget(), Widget->GetLoadingIcon().ToSharedRef());
	EXPECT_EQ(Root.GetSlot(0).GetHorizontalAlignment(), HAlign_Right);
	EXPECT_EQ(static_cast<const SSpacer&>(*Root.GetSlot(1).GetWidget()).GetSize(), FVector2D(0.0f, 24.0f));
	EXPECT_EQ(Root.GetSlot(2).GetWidget(), Widget->GetLoadingText().ToSharedRef());
	EXPECT_EQ(Root.GetSlot(2).GetVerticalAlignment(), VAlign_Top);

	const FPainted Painted(Widget);
	ASSERT_NE(Painted.Find(FSlateDrawElement::ET_Text), nullptr);
	EXPECT_GT(Painted.Find(FSlateDrawElement::ET_Text)->GetLayer(),
			  Painted.Find(FSlateDrawElement::ET_Box)->GetLayer());
}

TEST(SVerticalLoadingWidget, EachPartTakesItsOwnAlignmentInTheSharedArea)
{
	FLoadingWidgetSettings Settings = MakeSettings(TEXT("Loading"), true);
	// Alignments unlike those of MakeSettings, so that fixed corners in the widget could not pass.
	// The text is bottom right and the icon top centre.
	Settings.TextAlignment.HorizontalAlignment = HAlign_Right;
	Settings.TextAlignment.VerticalAlignment = VAlign_Bottom;
	Settings.LoadingIconAlignment.HorizontalAlignment = HAlign_Center;
	Settings.LoadingIconAlignment.VerticalAlignment = VAlign_Top;
	const TSharedRef<SVerticalLoadingWidget> Widget = SNew(SVerticalLoadingWidget, Settings);
	const FPainted Painted(Widget);
	const FSlateDrawElement* const Text = Painted.Find(FSlateDrawElement::ET_Text);
	const FSlateDrawElement* const Icon = Painted.Find(FSlateDrawElement::ET_Box);
	ASSERT_NE(Text, nullptr);
	ASSERT_NE(Icon, nullptr);
	// The text's size depends on the font, so it is read from the widget rather than written as a
	// number. FPainted has already run the prepass that sets it.
	const FVector2D TextSize = Widget->GetLoadingText()->GetDesiredSize();
	ASSERT_GT(TextSize.X, 0.0f);
	EXPECT_EQ(Text->GetPaintGeometry().GetRenderedPosition(),
			  FVector2D(400.0f - TextSize.X + 12.0f, 300.0f - TextSize.Y + 12.0f));
	// Centred, the icon starts at 200 - 16 = 184 and is drawn at 196; at the top it starts at 0
	// and is drawn at 12.
	EXPECT_EQ(Icon->GetPaintGeometry().GetRenderedPosition(), FVector2D(200.0f - 16.0f + 12.0f, 12.0f));
}

TEST(SVerticalLoadingWidget, AnEmptyTextIsCollapsedAndDrawsNothing)
{
	// The text widget is still made and given its slot when the text is empty; only its visibility
	// changes, so the icon is drawn as usual.
	const TSharedRef<SVerticalLoadingWidget> Widget = SNew(SVerticalLoadingWidget, MakeSettings(TEXT(""), true));
	EXPECT_EQ(Widget->GetLoadingText()->GetVisibility(), EVisibility::Collapsed);
	const FPainted Painted(Widget);
	EXPECT_EQ(Painted.Find(FSlateDrawElement::ET_Text), nullptr);
	EXPECT_NE(Painted.Find(FSlateDrawElement::ET_Box), nullptr);
}

TEST(SVerticalLoadingWidget, TheIconKeepsItsImageAfterTheSettingsAreGone)
{
	// A shared pointer, since a shared reference cannot start empty and the widget has to outlive
	// the inner scope.
	TSharedPtr<SVerticalLoadingWidget> Widget;
	{
		// Destroyed at the end of this block, before the paint, so an image still pointing at the
		// settings' own brush would read freed stack memory.
		FLoadingWidgetSettings Settings = MakeSettings(TEXT("Loading"), true);
		Settings.LoadingIcon.TintColor = FLinearColor(1.0f, 0.0f, 0.0f, 1.0f);
		Settings.LoadingIconColor = FLinearColor(1.0f, 1.0f, 1.0f, 0.5f);
		Widget = SNew(SVerticalLoadingWidget, Settings);
	}
	const FPainted Painted(Widget.ToSharedRef());
	const FSlateDrawElement* const Icon = Painted.Find(FSlateDrawElement::ET_Box);
	ASSERT_NE(Icon, nullptr);
	EXPECT_EQ(Icon->GetBrush().ImageSize, FVector2D(32.0f, 32.0f));
	// The brush tint times the icon colour: (1, 0, 0, 1) by (1, 1, 1, 0.5) gives (1, 0, 0, 0.5).
	EXPECT_EQ(Icon->GetTint(), FLinearColor(1.0f, 0.0f, 0.0f, 0.5f));
}

TEST(SVerticalLoadingWidget, AsTheLoadingScreenItFadesInFromBlackOnTheLoadingThread)
{
	FLoadingScreenAttributes Attributes;
	Attributes.WidgetLoadingScreen = SNew(SVerticalLoadingWidget, MakeSettings(TEXT("Loading"), true));
	IGameMoviePlayer* const MoviePlayer = GetMoviePlayer();
	MoviePlayer->SetupLoadingScreen(Attributes);
	ASSERT_TRUE(MoviePlayer->PlayMovie());
	// Frames arrive from another thread, so the test polls for two of them. The limit of ten
	// seconds keeps it from hanging if none come; the checks below then decide the result.
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (MoviePlayerTestHooks::GetFramesDrawn() < 2 && std::chrono::steady_clock::now() < Deadline)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	// Copied while the movie is still playing, early in the fade; after the wait below, the last
	// frame could be a brighter one.
	const TArray<FLinearColor> Tints = MoviePlayerTestHooks::GetLastFrameTints();
	MoviePlayer->WaitForMovieToFinish();
	// Empty attributes replace the ones holding the widget, so the player does not carry this
	// screen into later tests.
	MoviePlayer->SetupLoadingScreen(FLoadingScreenAttributes());
	// The spacer draws nothing, so three slots give two tints.
	ASSERT_EQ(Tints.Num(), 2) << "the text and the icon";
	for (const FLinearColor& Tint : Tints)
	{
		EXPECT_LT(Tint.R, 0.5f) << "still dark this early in the fade";
		// The fade darkens the colour and leaves alpha alone: the parts come up from black, not
		// from transparent.
		EXPECT_EQ(Tint.A, 1.0f);
	}
}

TEST(SVerticalLoadingWidget, EveryRegisteredTypeRoundTripsItsProperties)
{
	// Stays alive until the check has returned.
	FTestEngine Engine;
	ExpectEveryRegisteredTypeRoundTrips();
}
} // namespace
