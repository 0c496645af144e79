#include "Framework/Application/SlateApplication.h"
#include "Misc/App.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using FEventLog = std::vector<std::string>;

/** Writes "<name>:<event>" for every event and consumes those it is told to. */
class FRecordingProcessor : public IInputProcessor
{
public:
	// The log is held by reference and has to outlive the processor; the fixture owns it.
	FRecordingProcessor(std::string InName, FEventLog& InLog) : Name(std::move(InName)), Log(InLog) {}

	void Tick(const float DeltaTime, FSlateApplication& SlateApp, TSharedRef<ICursor> Cursor) override
	{
		Log.push_back(Name + ":Tick");
		// Only the address is kept, for comparing later. The cursor may be gone by then, so it
		// must not be dereferenced.
		TickCursors.push_back(&Cursor.Get());
	}
	bool HandleKeyDownEvent(FSlateApplication&, const FKeyEvent& Event) override
	{
		return Note("KeyDown", Event.GetKey());
	}
	bool HandleKeyUpEvent(FSlateApplication&, const FKeyEvent& Event) override { return Note("KeyUp", Event.GetKey()); }
	bool HandleAnalogInputEvent(FSlateApplication&, const FAnalogInputEvent& Event) override
	{
		return Note("Analog", Event.GetKey());
	}
	bool HandleMouseMoveEvent(FSlateApplication&, const FPointerEvent& Event) override
	{
		return Note("MouseMove", Event.GetEffectingButton());
	}
	bool HandleMouseButtonDownEvent(FSlateApplication&, const FPointerEvent& Event) override
	{
		return Note("ButtonDown", Event.GetEffectingButton());
	}
	bool HandleMouseButtonUpEvent(FSlateApplication&, const FPointerEvent& Event) override
	{
		return Note("ButtonUp", Event.GetEffectingButton());
	}
	bool HandleMouseButtonDoubleClickEvent(FSlateApplication&, const FPointerEvent& Event) override
	{
		return Note("DoubleClick", Event.GetEffectingButton());
	}
	bool HandleMouseWheelOrGestureEvent(FSlateApplication&, const FPointerEvent& Event, const FPointerEvent*) override
	{
		return Note("Wheel", Event.GetEffectingButton());
	}
	const TCHAR* GetDebugName() const override { return TEXT("Recording"); }

	/** Events of this kind are consumed. */
	std::string Consumes;
	/** Runs inside the next handled event. */
	std::function<void()> OnEvent;
	std::vector<ICursor*> TickCursors;

private:
	// Every handler ends up here. The event is logged before the callback runs, so the log shows
	// it even if the callback removes this processor. The result is true only for the kind named
	// in Consumes, and an empty Consumes matches none.
	bool Note(const std::string& Kind, const FKey& Key)
	{
		Log.push_back(Name + ":" + Kind);
		if (OnEvent)
		{
			// The callback is moved out and cleared before it runs, so it fires once even if it
			// causes another event. The explicit null is needed because a moved-from std::function
			// is left in an unspecified state.
			std::function<void()> Run = std::move(OnEvent);
			OnEvent = nullptr;
			Run();
		}
		return Kind == Consumes;
	}

	std::string Name;
	FEventLog& Log;
};

/** The game's side: records what reaches it and handles what it is told to. */
class FRecordingViewport : public ISlateViewport
{
public:
	explicit FRecordingViewport(FEventLog& InLog) : Log(InLog) {}

	FReply OnKeyDown(const FKeyEvent&) override { return Note("KeyDown"); }
	FReply OnKeyUp(const FKeyEvent&) override { return Note("KeyUp"); }
	FReply OnAnalogValueChanged(const FAnalogInputEvent&) override { return Note("Analog"); }
	FReply OnMouseMove(const FPointerEvent&) override { return Note("MouseMove"); }
	FReply OnMouseButtonDown(const FPointerEvent&) override { return Note("ButtonDown"); }
	FReply OnMouseButtonUp(const FPointerEvent&) override { return Note("ButtonUp"); }
	FReply OnMouseButtonDoubleClick(const FPointerEvent&) override { return Note("DoubleClick"); }
	FReply OnMouseWheel(const FPointerEvent&) override { return Note("Wheel"); }

	// Decides the reply only; the event is logged either way.
	bool bHandles = true;

private:
	FReply Note(const std::string& Kind)
	{
		Log.push_back("Game:" + Kind);
		return bHandles ? FReply::Handled() : FReply::Unhandled();
	}

	FEventLog& Log;
};

// The two positions differ, so the event carries a movement. Callers with no button involved pass
// the invalid key.
FPointerEvent MouseEvent(const FKey& Button)
{
	return FPointerEvent(0, 0, FVector2D(10.0f, 10.0f), FVector2D(7.0f, 6.0f), TSet<FKey>(), Button, 0.0f,
						 FModifierKeysState());
}

/** One kind of event and how to inject it. */
struct FEventKind
{
	// Has to match the kind that both recorders write, because the routing test builds its
	// expected log from it. It also becomes part of the test's name, so it must be letters, digits
	// or underscores.
	const char* Name;
	std::function<bool(FSlateApplication&)> Inject;
};

const FEventKind EventKinds[] = {
	{"KeyDown", [](FSlateApplication& App)
	 { return App.ProcessKeyDownEvent(FKeyEvent(EKeys::W, FModifierKeysState(), 0, false, 'W', 0x57)); }},
	{"KeyUp", [](FSlateApplication& App)
	 { return App.ProcessKeyUpEvent(FKeyEvent(EKeys::W, FModifierKeysState(), 0, false, 'W', 0x57)); }},
	{"Analog",
	 [](FSlateApplication& App)
	 {
		 return App.ProcessAnalogInputEvent(
			 FAnalogInputEvent(EKeys::Gamepad_LeftY, FModifierKeysState(), 0, false, 0, 0, 0.3f));
	 }},
	{"MouseMove", [](FSlateApplication& App) { return App.ProcessMouseMoveEvent(MouseEvent(EKeys::Invalid)); }},
	{"ButtonDown",
	 [](FSlateApplication& App) { return App.ProcessMouseButtonDownEvent(MouseEvent(EKeys::LeftMouseButton)); }},
	{"ButtonUp",
	 [](FSlateApplication& App) { return App.ProcessMouseButtonUpEvent(MouseEvent(EKeys::LeftMouseButton)); }},
	{"DoubleClick",
	 [](FSlateApplication& App) { return App.ProcessMouseButtonDoubleClickEvent(MouseEvent(EKeys::LeftMouseButton)); }},
	{"Wheel",
	 [](FSlateApplication& App) { return App.ProcessMouseWheelOrGestureEvent(MouseEvent(EKeys::Invalid), nullptr); }},
};

// The application is a singleton, so a test starts with no pre-processors or viewport from another
// test only because each fixture creates and destroys its own.
class SlateApplicationTest : public testing::Test
{
protected:
	SlateApplicationTest()
	{
		FSlateApplication::Create();
		// A fixed clock, so nothing depends on when the test runs.
		FApp::SetCurrentTime(100.0);
	}
	// The body of a destructor runs before the members are destroyed, so the log still exists
	// while the application lets go of processors that refer to it.
	~SlateApplicationTest() override { FSlateApplication::Shutdown(); }

	FSlateApplication& App() { return FSlateApplication::Get(); }

	TSharedPtr<FRecordingProcessor> MakeProcessor(const std::string& Name)
	{
		return MakeShared<FRecordingProcessor>(Name, Log);
	}

	FEventLog Log;
};

class SlateRoutingTest : public SlateApplicationTest, public testing::WithParamInterface<FEventKind>
{
};
} // namespace

TEST_F(SlateApplicationTest, ExistsOnlyBetweenCreateAndShutdown)
{
	EXPECT_TRUE(FSlateApplication::IsInitialized());
	FSlateApplication* const First = &FSlateApplication::Get();
	FSlateApplication::Create();
	EXPECT_EQ(&FSlateApplication::Get(), First) << "a second Create keeps the application";
	FSlateApplication::Shutdown();
	EXPECT_FALSE(FSlateApplication::IsInitialized());
	// Besides checking that it can be created again, this leaves an application for the fixture's
	// destructor to shut down.
	FSlateApplication::Create();
	EXPECT_TRUE(FSlateApplication::IsInitialized());
}

// The list grows as Back; Front, Back; Front, Back, Past; Front, Middle, Back, Past. No index
// means the end, and an index beyond the end, such as 17, is treated the same way.
TEST_F(SlateApplicationTest, PreProcessorsTakeTheirPlaceInTheList)
{
	const TSharedPtr<FRecordingProcessor> Back = MakeProcessor("Back");
	const TSharedPtr<FRecordingProcessor> Front = MakeProcessor("Front");
	const TSharedPtr<FRecordingProcessor> Past = MakeProcessor("Past");
	const TSharedPtr<FRecordingProcessor> Middle = MakeProcessor("Middle");
	EXPECT_TRUE(App().RegisterInputPreProcessor(Back));
	EXPECT_TRUE(App().RegisterInputPreProcessor(Front, 0));
	EXPECT_TRUE(App().RegisterInputPreProcessor(Past, 17));
	EXPECT_TRUE(App().RegisterInputPreProcessor(Middle, 1));
	EXPECT_FALSE(App().RegisterInputPreProcessor(Back, 0)) << "a pre-processor is in the list once";
	EXPECT_FALSE(App().RegisterInputPreProcessor(nullptr));
	EXPECT_EQ(App().FindInputPreProcessor(Front), 0);
	EXPECT_EQ(App().FindInputPreProcessor(Middle), 1);
	EXPECT_EQ(App().FindInputPreProcessor(Back), 2);
	EXPECT_EQ(App().FindInputPreProcessor(Past), 3);

	App().ProcessKeyDownEvent(FKeyEvent(EKeys::A, FModifierKeysState(), 0, false, 'A', 0x41));
	EXPECT_EQ(Log, (FEventLog{"Front:KeyDown", "Middle:KeyDown", "Back:KeyDown", "Past:KeyDown"}));

	// The second call finds nothing to remove and must leave the others alone. Back then moves up
	// from 2 to 1.
	App().UnregisterInputPreProcessor(Middle);
	App().UnregisterInputPreProcessor(Middle);
	EXPECT_EQ(App().FindInputPreProcessor(Middle), INDEX_NONE);
	EXPECT_EQ(App().FindInputPreProcessor(Back), 1);
}

// Goes through four situations for one kind of event: the game handles it, nobody does, the first
// processor consumes it, and no game is registered.
TEST_P(SlateRoutingTest, PreProcessorsSeeEveryEventFirstAndTheGameWhatNoneConsumed)
{
	const FEventKind& Kind = GetParam();
	FRecordingViewport Game(Log);
	// The application is given a plain pointer to a local, so the viewport has to be unregistered
	// before the test returns.
	App().RegisterGameViewport(&Game);
	const TSharedPtr<FRecordingProcessor> First = MakeProcessor("First");
	const TSharedPtr<FRecordingProcessor> Second = MakeProcessor("Second");
	// Registered in the reverse of the wanted order, so the log shows that list position decides
	// and not the time of registration.
	App().RegisterInputPreProcessor(Second);
	App().RegisterInputPreProcessor(First, 0);

	EXPECT_TRUE(Kind.Inject(App()));
	const std::string Name = Kind.Name;
	EXPECT_EQ(Log, (FEventLog{"First:" + Name, "Second:" + Name, "Game:" + Name}));

	Log.clear();
	Game.bHandles = false;
	EXPECT_FALSE(Kind.Inject(App())) << "nobody handled it";
	// An unhandled event still reaches all three; only the return value differs.
	EXPECT_EQ(Log.size(), 3u);

	Log.clear();
	First->Consumes = Name;
	EXPECT_TRUE(Kind.Inject(App()));
	EXPECT_EQ(Log, (FEventLog{"First:" + Name})) << "a consumed event goes no further";

	Log.clear();
	// With no viewport and nothing consuming, both processors still see the event but the result
	// is false.
	App().UnregisterGameViewport(&Game);
	First->Consumes.clear();
	EXPECT_FALSE(Kind.Inject(App()));
	EXPECT_EQ(Log, (FEventLog{"First:" + Name, "Second:" + Name}));
}

INSTANTIATE_TEST_SUITE_P(Events, SlateRoutingTest, testing::ValuesIn(EventKinds),
						 [](const testing::TestParamInfo<FEventKind>& Info) { return std::string(Info.param.Name); });

// The first processor removes itself and the second and adds a third, all from inside its handler.
// The loop over the list must cope with entries disappearing and appearing under it.
TEST_F(SlateApplicationTest, APreProcessorMayChangeTheListWhileHandlingAnEvent)
{
	const TSharedPtr<FRecordingProcessor> First = MakeProcessor("First");
	const TSharedPtr<FRecordingProcessor> Second = MakeProcessor("Second");
	const TSharedPtr<FRecordingProcessor> Added = MakeProcessor("Added");
	App().RegisterInputPreProcessor(First);
	App().RegisterInputPreProcessor(Second);
	// Captures the locals by reference, which works because the event is injected while they are
	// still in scope. The callback runs once, so the second event cannot repeat the changes.
	First->OnEvent = [this, &First, &Second, &Added]
	{
		App().UnregisterInputPreProcessor(First);
		App().UnregisterInputPreProcessor(Second);
		App().RegisterInputPreProcessor(Added);
	};
	App().ProcessKeyDownEvent(FKeyEvent(EKeys::A, FModifierKeysState(), 0, false, 'A', 0x41));
	EXPECT_EQ(Log, (FEventLog{"First:KeyDown"})) << "a removed one is skipped, an added one waits for the next event";

	Log.clear();
	App().ProcessKeyDownEvent(FKeyEvent(EKeys::A, FModifierKeysState(), 0, false, 'A', 0x41));
	EXPECT_EQ(Log, (FEventLog{"Added:KeyDown"}));
}

// Ticks follow list order, so Second, inserted at 0, comes before First.
TEST_F(SlateApplicationTest, TickTicksEveryPreProcessorWithThePlatformCursor)
{
	const TSharedPtr<FRecordingProcessor> First = MakeProcessor("First");
	const TSharedPtr<FRecordingProcessor> Second = MakeProcessor("Second");
	App().RegisterInputPreProcessor(First);
	App().RegisterInputPreProcessor(Second, 0);
	App().Tick(0.016f);
	EXPECT_EQ(Log, (FEventLog{"Second:Tick", "First:Tick"}));
	ASSERT_EQ(First->TickCursors.size(), 1u);
	EXPECT_EQ(First->TickCursors[0], App().GetPlatformApplication()->Cursor.Get());

	// The tick takes a shared reference, which cannot be null, so the application has to supply
	// some cursor of its own when the platform has none.
	App().GetPlatformApplication()->Cursor = nullptr;
	App().Tick(0.016f);
	ASSERT_EQ(First->TickCursors.size(), 2u);
	EXPECT_NE(First->TickCursors[1], nullptr) << "without a platform cursor the tick still gets one";
}

// Feeds raw key codes and characters, as the platform would, and looks at the key events that come
// out. The catcher records key-down events only and returns false, so it never stops one.
TEST_F(SlateApplicationTest, PlatformKeyMessagesBecomeKeyEventsWithTheHeldModifiers)
{
	struct FKeyCatcher : IInputProcessor
	{
		void Tick(const float, FSlateApplication&, TSharedRef<ICursor>) override {}
		bool HandleKeyDownEvent(FSlateApplication&, const FKeyEvent& Event) override
		{
			Events.Add(Event);
			return false;
		}
		TArray<FKeyEvent> Events;
	};
	const TSharedPtr<FKeyCatcher> Catcher = MakeShared<FKeyCatcher>();
	App().RegisterInputPreProcessor(Catcher);

	// The first code holds Shift down, so the second arrives as Shift+Tab, which navigates to the
	// previous widget.
	App().OnKeyDown(0xA0, 0, false);
	App().OnKeyDown(0x09, 0, false);
	ASSERT_EQ(Catcher->Events.Num(), 2);
	EXPECT_EQ(Catcher->Events[1].GetKey(), EKeys::Tab);
	EXPECT_TRUE(Catcher->Events[1].IsShiftDown());
	EXPECT_EQ(App().GetNavigationDirectionFromKey(Catcher->Events[1]), EUINavigation::Previous);

	// Shift is released first, so the next event must come without it. The release adds nothing to
	// the catcher, and the count goes from 2 to 3 through the character alone.
	App().OnKeyUp(0xA0, 0, false);
	App().OnKeyDown(0, '&', true);
	ASSERT_EQ(Catcher->Events.Num(), 3);
	EXPECT_EQ(Catcher->Events[2].GetKey(), EKeys::Ampersand) << "a character alone names its key";
	EXPECT_FALSE(Catcher->Events[2].IsShiftDown());
	EXPECT_TRUE(Catcher->Events[2].IsRepeat());

	// A code that maps to no key returns false, and no event reaches the pre-processors.
	EXPECT_FALSE(App().OnKeyDown(0xFFFF, 0, false)) << "codes of no key are dropped";
	EXPECT_EQ(Catcher->Events.Num(), 3);
}

// Right and left go down and only right comes up, so left must remain. Releasing has to remove the
// button named by the event and not the one pressed last.
TEST_F(SlateApplicationTest, MouseButtonsAreHeldFromDownToUp)
{
	App().ProcessMouseButtonDownEvent(MouseEvent(EKeys::RightMouseButton));
	App().ProcessMouseButtonDownEvent(MouseEvent(EKeys::LeftMouseButton));
	App().ProcessMouseButtonUpEvent(MouseEvent(EKeys::RightMouseButton));
	EXPECT_EQ(App().GetPressedMouseButtons().Num(), 1);
	EXPECT_TRUE(App().GetPressedMouseButtons().Contains(EKeys::LeftMouseButton));
}

// The application starts active, so the first call changes nothing. Of the four calls only the
// second and the last change the state, which gives the two broadcasts false and true.
TEST_F(SlateApplicationTest, ActivationChangesAreBroadcastOnce)
{
	TArray<bool> Seen;
	App().OnApplicationActivationStateChanged().AddLambda([&Seen](const bool bActive) { Seen.Add(bActive); });
	EXPECT_TRUE(App().IsActive());
	App().OnApplicationActivationChanged(true);
	App().OnApplicationActivationChanged(false);
	App().OnApplicationActivationChanged(false);
	EXPECT_FALSE(App().IsActive());
	App().OnApplicationActivationChanged(true);
	EXPECT_EQ(Seen, (TArray<bool>{false, true}));
}
