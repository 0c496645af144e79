// FSlateRenderTransform: the general 2D transform with which a widget is
// drawn (a 2x2 matrix, then a translation). It moves only what is drawn:
// layout keeps the widget's slot where it was. Left out: the engine's
// separate shear, rotation and scale types (build the matrix instead).
#pragma once

#include "CoreMinimal.h"
#include "Rendering/SlateLayoutTransform.h"

/** A row-vector 2x2 matrix: a point (x, y) maps to (x*M00 + y*M10, x*M01 + y*M11). */
struct FMatrix2x2
{
	float M00 = 1.0f;
	float M01 = 0.0f;
	float M10 = 0.0f;
	float M11 = 1.0f;

	constexpr FMatrix2x2() = default;
	constexpr FMatrix2x2(float In00, float In01, float In10, float In11) : M00(In00), M01(In01), M10(In10), M11(In11) {}
	static constexpr FMatrix2x2 Scale(float Uniform) { return FMatrix2x2(Uniform, 0.0f, 0.0f, Uniform); }

	FVector2D TransformVector(const FVector2D& V) const
	{
		return FVector2D(V.X * M00 + V.Y * M10, V.X * M01 + V.Y * M11);
	}
	/** This matrix followed by RHS. */
	FMatrix2x2 Concatenate(const FMatrix2x2& RHS) const
	{
		return FMatrix2x2(M00 * RHS.M00 + M01 * RHS.M10, M00 * RHS.M01 + M01 * RHS.M11, M10 * RHS.M00 + M11 * RHS.M10,
						  M10 * RHS.M01 + M11 * RHS.M11);
	}
	FMatrix2x2 Inverse() const;
	bool IsIdentity() const { return M00 == 1.0f && M01 == 0.0f && M10 == 0.0f && M11 == 1.0f; }
	bool operator==(const FMatrix2x2& Other) const = default;
};

class SLATECORE_API FSlateRenderTransform
{
public:
	/** The identity. */
	FSlateRenderTransform() = default;
	/** A pure translation. */
	explicit FSlateRenderTransform(const FVector2D& InTranslation) : Translation(InTranslation) {}
	/** A uniform scale, then a translation. */
	explicit FSlateRenderTransform(float UniformScale, const FVector2D& InTranslation = FVector2D::ZeroVector)
		: Matrix(FMatrix2x2::Scale(UniformScale)), Translation(InTranslation)
	{
	}
	FSlateRenderTransform(const FMatrix2x2& InMatrix, const FVector2D& InTranslation)
		: Matrix(InMatrix), Translation(InTranslation)
	{
	}
	explicit FSlateRenderTransform(const FSlateLayoutTransform& Layout)
		: Matrix(FMatrix2x2::Scale(Layout.GetScale())), Translation(Layout.GetTranslation())
	{
	}

	FVector2D TransformPoint(const FVector2D& Point) const { return Matrix.TransformVector(Point) + Translation; }
	FVector2D TransformVector(const FVector2D& Vector) const { return Matrix.TransformVector(Vector); }

	/** This transform followed by RHS. */
	FSlateRenderTransform Concatenate(const FSlateRenderTransform& RHS) const
	{
		return FSlateRenderTransform(Matrix.Concatenate(RHS.Matrix), RHS.TransformPoint(Translation));
	}
	FSlateRenderTransform Inverse() const;

	const FMatrix2x2& GetMatrix() const { return Matrix; }
	const FVector2D& GetTranslation() const { return Translation; }
	bool IsIdentity() const { return Matrix.IsIdentity() && Translation == FVector2D::ZeroVector; }
	bool operator==(const FSlateRenderTransform& Other) const
	{
		return Matrix == Other.Matrix && Translation == Other.Translation;
	}

private:
	FMatrix2x2 Matrix;
	FVector2D Translation = FVector2D::ZeroVector;
};

inline FVector2D TransformPoint(const FSlateRenderTransform& Transform, const FVector2D& Point)
{
	return Transform.TransformPoint(Point);
}
inline FVector2D TransformVector(const FSlateRenderTransform& Transform, const FVector2D& Vector)
{
	return Transform.TransformVector(Vector);
}
inline FSlateRenderTransform Inverse(const FSlateRenderTransform& Transform)
{
	return Transform.Inverse();
}
inline FSlateRenderTransform Concatenate(const FSlateRenderTransform& First, const FSlateRenderTransform& Second)
{
	return First.Concatenate(Second);
}
inline FSlateRenderTransform Concatenate(const FSlateLayoutTransform& First, const FSlateRenderTransform& Second)
{
	return FSlateRenderTransform(First).Concatenate(Second);
}
inline FSlateRenderTransform Concatenate(const FSlateRenderTransform& First, const FSlateLayoutTransform& Second)
{
	return First.Concatenate(FSlateRenderTransform(Second));
}
