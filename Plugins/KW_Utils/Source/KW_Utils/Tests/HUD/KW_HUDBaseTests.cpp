/*
 * Checks that AKW_HUD_Base queues debug lines, rectangles and texts, draws them once when the HUD
 * is next drawn, and then empties the queues. Most tests fill the queues directly, render one
 * frame onto their own canvas through DrawFrame and inspect the recorded draw items.
 * AddDebugCircle is tested by the line segments it queues. The last test goes through a running
 * game instead, with the HUD created by a configured game mode and drawn by the engine's tick.
 */
#include "Engine/Canvas.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "Engine/Font.h"
#include "KW_HUD_Base.h"
#include "TestEngine.h"
#include "TestStrings.h"
#include "UObject/CoreUObjectTestHooks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using EKind = FCanvasDrawItem::EKind;

class KW_HUDBaseTest : public testing::Test
{
protected:
	KW_HUDBaseTest()
	{
		HUD = NewObject<AKW_HUD_Base>(GetTransientPackage());
		// The fixture is no UObject, so the garbage collector does not see its raw pointers;
		// rooting keeps the HUD and the canvas alive.
		HUD->AddToRoot();
		Canvas = NewObject<UCanvas>(GetTransientPackage());
		Canvas->AddToRoot();
	}

	/** Draws one frame of the HUD on an 800 x 600 canvas and returns what it drew. */
	const TArray<FCanvasDrawItem>& DrawFrame()
	{
		Canvas->Init(800, 600);
		HUD->PostRender(Canvas);
		// Refers to the canvas's own list, which the next DrawFrame replaces, so finish reading
		// the items before drawing again.
		return Canvas->GetDrawItems();
	}

	FTestEngine Engine;
	AKW_HUD_Base* HUD = nullptr;
	UCanvas* Canvas = nullptr;
};

// Reduces the items to their kinds so that one comparison checks both the number and the order.
TArray<EKind> KindsOf(const TArray<FCanvasDrawItem>& Items)
{
	TArray<EKind> Kinds;
	for (const FCanvasDrawItem& Item : Items)
	{
		Kinds.Add(Item.Kind);
	}
	return Kinds;
}
} // namespace

TEST_F(KW_HUDBaseTest, QueuedElementsAreDrawnLinesFirstThenRectanglesThenTextsAndEmptied)
{
	const FLinearColor Red(1, 0, 0, 1);
	// The kinds are queued in mixed order, so the drawn order cannot simply be the order of
	// queuing.
	HUD->DebugTexts.Add(FKW_HUDDebugText{TEXT("first text"), 10.0f, 20.0f, 1.0f, Red});
	HUD->DebugRects.Add(FKW_HUDDebugRect{1.0f, 2.0f, 3.0f, 4.0f, Red});
	HUD->DebugLines.Add(FKW_HUDDebugLine{0.0f, 0.0f, 5.0f, 5.0f, Red, 2.0f});
	HUD->DebugTexts.Add(FKW_HUDDebugText{TEXT("second text"), 30.0f, 40.0f, 1.0f, Red});
	HUD->DebugLines.Add(FKW_HUDDebugLine{1.0f, 1.0f, 6.0f, 6.0f, Red, 0.0f});
	HUD->DebugFont = NewObject<UFont>(GetTransientPackage());

	const TArray<FCanvasDrawItem>& Items = DrawFrame();
	// Also guards the indexing below, which needs five items.
	ASSERT_EQ(KindsOf(Items), (TArray<EKind>{EKind::Line, EKind::Line, EKind::Rect, EKind::Text, EKind::Text}));
	EXPECT_EQ(Items[0].Thickness, 2.0f);
	// The start of the line queued second: within a kind, the queue order is kept.
	EXPECT_EQ(Items[1].Position, FVector2D(1.0f, 1.0f));
	EXPECT_EQ(Items[2].Extent, FVector2D(3.0f, 4.0f));
	EXPECT_EQ(Items[3].Text, TEXT("first text"));
	EXPECT_EQ(Items[3].Font, HUD->DebugFont);
	EXPECT_EQ(Items[4].Text, TEXT("second text"));
	EXPECT_EQ(HUD->CanvasSize, FVector2D(800.0f, 600.0f));

	EXPECT_TRUE(HUD->DebugLines.IsEmpty());
	EXPECT_TRUE(HUD->DebugRects.IsEmpty());
	EXPECT_TRUE(HUD->DebugTexts.IsEmpty());
	// Emptying keeps room for as many elements as the frame just drew: two lines leave a capacity
	// of 2, and the empty frame that follows brings it down to 0.
	EXPECT_EQ(HUD->DebugLines.Max(), 2) << "the capacity is what one frame used";
	EXPECT_EQ(HUD->DebugRects.Max(), 1);
	EXPECT_TRUE(DrawFrame().IsEmpty()) << "each element is drawn once";
	EXPECT_EQ(HUD->DebugLines.Max(), 0);
}

TEST_F(KW_HUDBaseTest, QueuedElementsAreDrawnOnTopOfTheScriptsOwnDrawing)
{
	// Stands in for a script's draw event by filling the whole canvas. Drawn after the queues, it
	// would cover them.
	OverrideInstanceEvent(HUD, TEXT("ReceiveDrawHUD"),
						  [](AHUD* Self, int32 SizeX, int32 SizeY)
						  { Self->DrawRect(FLinearColor::Black, 0.0f, 0.0f, float(SizeX), float(SizeY)); });
	HUD->DebugTexts.Add(FKW_HUDDebugText{TEXT("over"), 5.0f, 5.0f, 1.0f, FLinearColor::White});
	HUD->DebugLines.Add(FKW_HUDDebugLine{0.0f, 0.0f, 5.0f, 5.0f, FLinearColor::White, 0.0f});
	const TArray<FCanvasDrawItem>& Items = DrawFrame();
	ASSERT_EQ(KindsOf(Items), (TArray<EKind>{EKind::Rect, EKind::Line, EKind::Text}));
	EXPECT_EQ(Items[0].Extent, FVector2D(800.0f, 600.0f)) << "the script's backdrop comes first";
}

TEST_F(KW_HUDBaseTest, AScaledTextKeepsItsPosition)
{
	HUD->DebugTexts.Add(FKW_HUDDebugText{TEXT("big"), 100.0f, 50.0f, 2.0f, FLinearColor::White});
	const TArray<FCanvasDrawItem>& Items = DrawFrame();
	ASSERT_EQ(Items.Num(), 1);
	EXPECT_EQ(Items[0].Scale, 2.0f);
	// The scale of 2 must not move the text, for instance to (200, 100) or (50, 25).
	EXPECT_EQ(Items[0].Position, FVector2D(100.0f, 50.0f));
	EXPECT_EQ(Items[0].Font, nullptr);
}

TEST_F(KW_HUDBaseTest, ElementsQueuedWhileTheHUDIsHiddenWaitForTheNextDraw)
{
	HUD->DebugRects.Add(FKW_HUDDebugRect{0.0f, 0.0f, 1.0f, 1.0f, FLinearColor::White});
	HUD->bShowHUD = false;
	// A hidden HUD draws nothing but keeps its queue, so the next visible frame draws this
	// rectangle together with the one added below.
	EXPECT_TRUE(DrawFrame().IsEmpty());
	HUD->DebugRects.Add(FKW_HUDDebugRect{2.0f, 2.0f, 1.0f, 1.0f, FLinearColor::White});
	EXPECT_EQ(HUD->CanvasSize, FVector2D(0.0f, 0.0f)) << "not drawn yet";

	HUD->bShowHUD = true;
	EXPECT_EQ(DrawFrame().Num(), 2);
}

TEST_F(KW_HUDBaseTest, ACircleIsQueuedAsSegmentsStartingBelowTheCentreCounterClockwise)
{
	const FLinearColor Green(0, 1, 0, 1);
	// Zero or negative segment counts queue nothing.
	HUD->AddDebugCircle(FVector2D(100.0f, 100.0f), 10.0f, 0, Green);
	HUD->AddDebugCircle(FVector2D(100.0f, 100.0f), 10.0f, -3, Green);
	EXPECT_TRUE(HUD->DebugLines.IsEmpty());

	HUD->AddDebugCircle(FVector2D(100.0f, 100.0f), 10.0f, 1, Green);
	ASSERT_EQ(HUD->DebugLines.Num(), 1);
	const FKW_HUDDebugLine& Degenerate = HUD->DebugLines[0];
	// The start is compared exactly, while the end, a full turn later, is allowed a small rounding
	// error.
	EXPECT_EQ(Degenerate.StartX, 100.0f);
	EXPECT_EQ(Degenerate.StartY, 110.0f);
	EXPECT_NEAR(Degenerate.EndX, 100.0f, 1e-4f);
	EXPECT_NEAR(Degenerate.EndY, 110.0f, 1e-4f);

	// Clears the single segment so that the count below is 4, not 5. Degenerate must not be used
	// after this.
	HUD->DebugLines.Reset();
	HUD->AddDebugCircle(FVector2D(100.0f, 100.0f), 10.0f, 4, Green);
	ASSERT_EQ(HUD->DebugLines.Num(), 4);
	// Y grows downwards on the canvas, so (100, 110) is below the centre. The points run bottom,
	// right, top, left, which is counter-clockwise as seen on screen.
	const float Expected[4][2] = {{100.0f, 110.0f}, {110.0f, 100.0f}, {100.0f, 90.0f}, {90.0f, 100.0f}};
	for (int32 Index = 0; Index < 4; ++Index)
	{
		const FKW_HUDDebugLine& Line = HUD->DebugLines[Index];
		EXPECT_NEAR(Line.StartX, Expected[Index][0], 1e-4f) << Index;
		EXPECT_NEAR(Line.StartY, Expected[Index][1], 1e-4f) << Index;
		// The remainder closes the circle: segment 3 ends at point (3 + 1) % 4 = 0, where segment
		// 0 began.
		EXPECT_NEAR(Line.EndX, Expected[(Index + 1) % 4][0], 1e-4f) << Index;
		EXPECT_NEAR(Line.EndY, Expected[(Index + 1) % 4][1], 1e-4f) << Index;
		EXPECT_EQ(Line.Thickness, 0.0f);
		EXPECT_EQ(Line.Color, Green);
	}
}

TEST(KW_HUDBase, TheGamesFrameDrawsAndEmptiesTheQueuesOfTheConfiguredHUD)
{
	// This test makes its own engine because the game mode must be in the configuration from the
	// start, which the fixture's default engine does not offer.
	FTestEngine Engine(FTestEngine::FOptions().EngineIni(
		TEXT("[/Script/EngineSettings.GameMapsSettings]\nGlobalDefaultGameMode=/Game/Scripts.BP_DebugGameMode_C\n")));
	// Declared before StartGame so that the class named in the configuration exists, with its HUD
	// class set, when the game creates its HUD.
	Engine.DeclareScriptClass<AGameModeBase>(TEXT("BP_DebugGameMode_C"), [](AGameModeBase* GameMode)
											 { GameMode->HUDClass = AKW_HUD_Base::StaticClass(); });
	UWorld* const World = Engine.StartGame();
	ASSERT_NE(World, nullptr);
	AKW_HUD_Base* const HUD = Cast<AKW_HUD_Base>(World->GetFirstPlayerController()->GetHUD());
	ASSERT_NE(HUD, nullptr);

	HUD->AddDebugCircle(FVector2D(50.0f, 50.0f), 5.0f, 8, FLinearColor::White);
	Engine.Tick();
	EXPECT_TRUE(HUD->DebugLines.IsEmpty());
	EXPECT_EQ(HUD->CanvasSize,
			  FVector2D(float(Engine.GetEngine()->CanvasSizeX), float(Engine.GetEngine()->CanvasSizeY)));
	// Eight segments give eight line items, and nothing else was drawn on the engine's canvas in
	// that frame.
	EXPECT_EQ(Engine.GetEngine()->GetCanvas()->GetDrawItems().Num(), 8);
}
