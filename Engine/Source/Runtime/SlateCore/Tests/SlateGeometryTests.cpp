/*
 * Checks the arithmetic behind widget layout with small numbers that can be worked out by hand.
 * Transforms come first, since geometry is built on them: a root geometry carries a layout
 * transform, children accumulate scale and offset from it, and paint geometries are derived from
 * the result. Separate cases then cover rectangles, visibility flags and the alignment of a child
 * within its room. The tests share no state, so they can run in any order; computed positions
 * mostly go through a tolerant comparison, while stored values are often compared exactly.
 */
#include "Layout/ArrangedChildren.h"
#include "Layout/Geometry.h"
#include "Layout/LayoutUtils.h"
#include "Layout/Visibility.h"
#include "Rendering/SlateRenderTransform.h"

#include <gtest/gtest.h>

namespace
{
// Compares each axis separately with a tolerance of 1e-4, so rounding from chained scales and
// inverses does not fail a test. The checks are non-fatal: a wrong X still lets Y be reported.
void ExpectNear(const FVector2D& Actual, const FVector2D& Expected)
{
	EXPECT_NEAR(Actual.X, Expected.X, 1e-4f);
	EXPECT_NEAR(Actual.Y, Expected.Y, 1e-4f);
}
} // namespace

TEST(FSlateTransformTest, ConcatenateAppliesTheFirstTransformFirst)
{
	const FSlateLayoutTransform First(2.0f, FVector2D(10.0f, 0.0f));
	const FSlateLayoutTransform Second(3.0f, FVector2D(0.0f, 5.0f));
	const FVector2D Point(1.0f, 1.0f);
	ExpectNear(Concatenate(First, Second).TransformPoint(Point), Second.TransformPoint(First.TransformPoint(Point)));
	// Worked by hand: First scales then moves, (1, 1) to (12, 2), and Second turns that into (36,
	// 5 + 6) = (36, 11). The opposite order would give (16, 16), so this fails if the arguments
	// are ever swapped.
	ExpectNear(Concatenate(First, Second).TransformPoint(Point), FVector2D(36.0f, 11.0f));
	ExpectNear(Inverse(First).TransformPoint(First.TransformPoint(Point)), Point);

	const FSlateRenderTransform Rotation(FMatrix2x2(0.0f, 1.0f, -1.0f, 0.0f), FVector2D(4.0f, 4.0f));
	// Points multiply the matrix as row vectors: (1, 0) picks out the first row, (0, 1), and the
	// translation (4, 4) is added afterwards, giving (4, 5). A column-vector reading would give
	// (4, 3).
	ExpectNear(Rotation.TransformPoint(FVector2D(1.0f, 0.0f)), FVector2D(4.0f, 5.0f));
	ExpectNear(Inverse(Rotation).TransformPoint(Rotation.TransformPoint(Point)), Point);
	// Mixes the two kinds of transform, since a layout transform has to be combined with a render
	// transform when geometry is accumulated.
	ExpectNear(Concatenate(First, Rotation).TransformPoint(Point),
			   Rotation.TransformPoint(First.TransformPoint(Point)));
}

TEST(FSlateTransformTest, FreeFunctionsTreatAFloatAsAScaleAndAVectorAsATranslation)
{
	ExpectNear(TransformPoint(0.5f, FVector2D(8.0f, 2.0f)), FVector2D(4.0f, 1.0f));
	ExpectNear(TransformVector(0.5f, FVector2D(8.0f, 2.0f)), FVector2D(4.0f, 1.0f));
	ExpectNear(TransformPoint(FVector2D(1.0f, 2.0f), FVector2D(8.0f, 2.0f)), FVector2D(9.0f, 4.0f));
	// A vector is a size or direction, so a translation leaves it unchanged, whereas the point on
	// the line above moves by (1, 2).
	ExpectNear(TransformVector(FVector2D(1.0f, 2.0f), FVector2D(8.0f, 2.0f)), FVector2D(8.0f, 2.0f));
	EXPECT_FLOAT_EQ(Inverse(4.0f), 0.25f);
	// The translation applies first and is itself scaled: (0 + 1) * 2 = 2. Scaling first would
	// give 1.
	ExpectNear(Concatenate(FVector2D(1.0f, 1.0f), 2.0f).TransformPoint(FVector2D::ZeroVector), FVector2D(2.0f, 2.0f));
}

TEST(FSlateTransformTest, APureTranslationIsOnlyATranslation)
{
	const FSlateRenderTransform Translation(FVector2D(0.0f, -3.0f));
	EXPECT_TRUE(Translation.GetMatrix().IsIdentity());
	EXPECT_EQ(Translation.GetTranslation(), FVector2D(0.0f, -3.0f));
	// An identity matrix is not enough to make the whole transform an identity; the translation
	// has to be zero too.
	EXPECT_FALSE(Translation.IsIdentity());
	EXPECT_TRUE(FSlateRenderTransform().IsIdentity());
}

TEST(FGeometryTest, ChildrenAccumulateScaleAndPosition)
{
	const FGeometry Root = FGeometry::MakeRoot(FVector2D(200.0f, 100.0f), FSlateLayoutTransform(2.0f));
	const FGeometry Child = Root.MakeChild(FVector2D(10.0f, 20.0f), FVector2D(50.0f, 40.0f));
	EXPECT_FLOAT_EQ(Child.Scale, 2.0f);
	EXPECT_EQ(Child.GetLocalSize(), FVector2D(50.0f, 40.0f));
	EXPECT_EQ(Child.Position, FVector2D(10.0f, 20.0f));
	// The offset is given in the parent's local units, so the root scale of 2 turns (10, 20) into
	// (20, 40), while Position above keeps the unscaled value.
	ExpectNear(Child.GetAbsolutePosition(), FVector2D(20.0f, 40.0f));
	ExpectNear(Child.GetAbsoluteSize(), FVector2D(100.0f, 80.0f));

	// The child's own scale multiplies the inherited one, 2 * 0.5 = 1. Its offset is still
	// measured in the parent's units, so the absolute X is 20 + 5 * 2 = 30, not 20 + 5 * 1.
	const FGeometry Scaled = Child.MakeChild(FVector2D(5.0f, 5.0f), FVector2D(4.0f, 4.0f), 0.5f);
	EXPECT_FLOAT_EQ(Scaled.Scale, 1.0f);
	ExpectNear(Scaled.GetAbsolutePosition(), FVector2D(30.0f, 50.0f));
	// Points inside the geometry use the accumulated scale of 1: 30 + 2 * 1 = 32. The next check
	// runs the same point backwards.
	ExpectNear(Scaled.LocalToAbsolute(FVector2D(2.0f, 0.0f)), FVector2D(32.0f, 50.0f));
	ExpectNear(Scaled.AbsoluteToLocal(FVector2D(32.0f, 50.0f)), FVector2D(2.0f, 0.0f));
}

TEST(FGeometryTest, PaintGeometryOfAPlacedRectangle)
{
	// The text runs' shape: a rectangle at (location x inverse scale) of (size x inverse scale).
	const FGeometry Root =
		FGeometry::MakeRoot(FVector2D(300.0f, 300.0f), FSlateLayoutTransform(1.0f, FVector2D(7.0f, 9.0f)));
	const FGeometry Allotted = Root.MakeChild(FVector2D(100.0f, 100.0f), FSlateLayoutTransform(2.0f));
	// Multiplying by the inverse scale, here 0.5, cancels the allotted scale, so sizes and
	// locations given in absolute units come out unchanged on screen.
	const float InverseScale = Inverse(Allotted.Scale);
	const FPaintGeometry Paint =
		Allotted.ToPaintGeometry(TransformVector(InverseScale, FVector2D(30.0f, 12.0f)),
								 FSlateLayoutTransform(TransformPoint(InverseScale, FVector2D(8.0f, 4.0f))));
	// The location (8, 4) becomes (4, 2) in local units, and the allotted scale and root offset
	// bring it to (7 + 4 * 2, 9 + 2 * 2) = (15, 13). The size goes from (30, 12) to (15, 6)
	// locally and back to (30, 12) when drawn.
	ExpectNear(Paint.DrawPosition, FVector2D(15.0f, 13.0f));
	ExpectNear(Paint.GetLocalSize(), FVector2D(15.0f, 6.0f));
	ExpectNear(Paint.DrawSize, FVector2D(30.0f, 12.0f));
	EXPECT_FLOAT_EQ(Paint.DrawScale, 2.0f);
	ExpectNear(Paint.GetRenderedPosition(), FVector2D(15.0f, 13.0f));
	EXPECT_FALSE(Paint.HasRenderTransform());
}

TEST(FGeometryTest, ARenderTransformMovesWhatIsDrawnButNotTheLayout)
{
	const FGeometry Root = FGeometry::MakeRoot(FVector2D(100.0f, 100.0f), FSlateLayoutTransform(2.0f));
	const FGeometry Moved = Root.MakeChild(FVector2D(10.0f, 10.0f), FSlateLayoutTransform(FVector2D(5.0f, 5.0f)),
										   FSlateRenderTransform(FVector2D(0.0f, -3.0f)), FVector2D(0.5f, 0.5f));
	ExpectNear(Moved.GetAbsolutePosition(), FVector2D(10.0f, 10.0f));
	// The render offset is in local units and is scaled by the root: 10 - 3 * 2 = 4. The absolute
	// position above ignores it, so layout code and drawing code see different places.
	ExpectNear(Moved.LocalToAbsolute(FVector2D::ZeroVector), FVector2D(10.0f, 4.0f));
	ExpectNear(Moved.ToPaintGeometry().DrawPosition, FVector2D(10.0f, 10.0f));
	ExpectNear(Moved.ToPaintGeometry().GetRenderedPosition(), FVector2D(10.0f, 4.0f));
	EXPECT_TRUE(Moved.ToPaintGeometry().HasRenderTransform());

	// A scale about the centre pivot keeps the centre in place.
	const FGeometry Grown = Root.MakeChild(FVector2D(10.0f, 10.0f), FSlateLayoutTransform(),
										   FSlateRenderTransform(2.0f), FVector2D(0.5f, 0.5f));
	ExpectNear(Grown.LocalToAbsolute(FVector2D(5.0f, 5.0f)), FVector2D(10.0f, 10.0f));
	// About the pivot (5, 5), the local origin goes to (0 - 5) * 2 + 5 = -5, and the root scale
	// makes it -10. The far edge goes to 15 and then 30, which the bounding rectangle below must
	// report.
	ExpectNear(Grown.LocalToAbsolute(FVector2D::ZeroVector), FVector2D(-10.0f, -10.0f));
	const FSlateRect Bounds = Grown.GetRenderBoundingRect();
	EXPECT_FLOAT_EQ(Bounds.Left, -10.0f);
	EXPECT_FLOAT_EQ(Bounds.Right, 30.0f);
}

TEST(FSlateRectTest, IntersectionAndContainment)
{
	const FSlateRect A(0.0f, 0.0f, 10.0f, 10.0f);
	const FSlateRect B(5.0f, 5.0f, 20.0f, 8.0f);
	// The overlap takes the larger left and top and the smaller right and bottom.
	EXPECT_EQ(A.IntersectionWith(B), FSlateRect(5.0f, 5.0f, 10.0f, 8.0f));
	// These rectangles do not touch, so the left edge, 11, would lie beyond the right edge, 10.
	// Callers have to test IsValid before using an intersection.
	EXPECT_FALSE(A.IntersectionWith(FSlateRect(11.0f, 0.0f, 12.0f, 1.0f)).IsValid());
	// The right edge counts as inside; half a unit further does not.
	EXPECT_TRUE(A.ContainsPoint(FVector2D(10.0f, 0.0f)));
	EXPECT_FALSE(A.ContainsPoint(FVector2D(10.5f, 0.0f)));
	EXPECT_EQ(A.GetSize(), FVector2D(10.0f, 10.0f));
}

TEST(FVisibilityTest, EachValueDrawsTakesRoomAndHitsAsNamed)
{
	// One row per visibility value, with the answer expected from each query. Name doubles as the
	// expected ToString result and as the label in failure messages.
	struct FCase
	{
		EVisibility Visibility;
		const char* Name;
		bool bDrawn;
		bool bTakesRoom;
		bool bSelfHit;
		bool bChildrenHit;
	};
	const FCase Cases[] = {
		{EVisibility::Visible, "Visible", true, true, true, true},
		{EVisibility::Collapsed, "Collapsed", false, false, false, false},
		{EVisibility::Hidden, "Hidden", false, true, false, false},
		{EVisibility::HitTestInvisible, "HitTestInvisible", true, true, false, false},
		{EVisibility::SelfHitTestInvisible, "SelfHitTestInvisible", true, true, false, true},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Visibility.IsVisible(), Case.bDrawn) << Case.Name;
		EXPECT_EQ(Case.Visibility.TakesRoom(), Case.bTakesRoom) << Case.Name;
		EXPECT_EQ(Case.Visibility.IsHitTestVisible(), Case.bSelfHit) << Case.Name;
		EXPECT_EQ(Case.Visibility.AreChildrenHitTestVisible(), Case.bChildrenHit) << Case.Name;
		EXPECT_EQ(Case.Visibility.PassesFilter(EVisibility::Visible), Case.bDrawn) << Case.Name;
		// The two filters separate drawing from layout: Visible lets through what is drawn, while
		// All lets through whatever takes room. Hidden is the value that tells them apart, failing
		// the first and passing the second.
		EXPECT_EQ(Case.Visibility.PassesFilter(EVisibility::All), Case.bTakesRoom) << Case.Name;
		EXPECT_EQ(Case.Visibility.ToString(), FString(UTF8_TO_TCHAR(Case.Name)));
	}
	EXPECT_TRUE(EVisibility() == EVisibility::Visible);
}

TEST(FLayoutUtilsTest, AlignChildPlacesTheDesiredSizeWithinTheRoom)
{
	// Each row pairs matching horizontal and vertical alignments, because both axes must give the
	// same offset and size within a room of 100. Centring 20 gives (100 - 20) / 2 = 40, and right
	// or bottom gives 100 - 20 = 80. A desired size of 150 is cut to 100 at offset 0, so an
	// oversized child never gets a negative offset.
	struct FCase
	{
		EHorizontalAlignment HAlign;
		EVerticalAlignment VAlign;
		float Desired;
		float ExpectedOffset;
		float ExpectedSize;
	};
	const FCase Cases[] = {
		{HAlign_Fill, VAlign_Fill, 20.0f, 0.0f, 100.0f},	 {HAlign_Left, VAlign_Top, 20.0f, 0.0f, 20.0f},
		{HAlign_Center, VAlign_Center, 20.0f, 40.0f, 20.0f}, {HAlign_Right, VAlign_Bottom, 20.0f, 80.0f, 20.0f},
		{HAlign_Right, VAlign_Bottom, 150.0f, 0.0f, 100.0f}, {HAlign_Center, VAlign_Center, 150.0f, 0.0f, 100.0f},
	};
	for (const FCase& Case : Cases)
	{
		const FAlignmentArrangeResult Horizontal = AlignChild(100.0f, Case.Desired, Case.HAlign);
		const FAlignmentArrangeResult Vertical = AlignChild(100.0f, Case.Desired, Case.VAlign);
		// The cast makes the failing alignment print as a plain number.
		EXPECT_FLOAT_EQ(Horizontal.Offset, Case.ExpectedOffset) << int32(Case.HAlign);
		EXPECT_FLOAT_EQ(Horizontal.Size, Case.ExpectedSize) << int32(Case.HAlign);
		EXPECT_FLOAT_EQ(Vertical.Offset, Case.ExpectedOffset) << int32(Case.VAlign);
		EXPECT_FLOAT_EQ(Vertical.Size, Case.ExpectedSize) << int32(Case.VAlign);
	}
}
