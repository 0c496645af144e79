// FVector: three floats in the engine's frame (X forward, Y right, Z up;
// distances in centimetres by convention). | is the dot product, ^ the cross
// product, * and / also work component by component, and the default value is
// zero (the engine leaves it uninitialised). Left out: the double-precision
// large-world form, SIMD, and the rarely used spherical and grid helpers.
#pragma once

#include "CoreTypes.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector2D.h"
#include "Misc/AssertionMacros.h"

class FString;

struct FVector
{
	float X = 0.f;
	float Y = 0.f;
	float Z = 0.f;

	static const FVector ZeroVector;
	static const FVector OneVector;
	static const FVector UpVector;
	static const FVector DownVector;
	static const FVector ForwardVector;
	static const FVector BackwardVector;
	static const FVector RightVector;
	static const FVector LeftVector;
	static const FVector XAxisVector;
	static const FVector YAxisVector;
	static const FVector ZAxisVector;

	constexpr FVector() = default;
	constexpr FVector(float InX, float InY, float InZ) : X(InX), Y(InY), Z(InZ) {}
	constexpr explicit FVector(float InF) : X(InF), Y(InF), Z(InF) {}
	constexpr explicit FVector(EForceInit) {}
	constexpr explicit FVector(const FVector2D& V, float InZ) : X(V.X), Y(V.Y), Z(InZ) {}
	constexpr explicit FVector(FIntPoint Point) : X(static_cast<float>(Point.X)), Y(static_cast<float>(Point.Y)) {}

	// ---- Arithmetic ----

	constexpr FVector operator+(const FVector& V) const { return FVector(X + V.X, Y + V.Y, Z + V.Z); }
	constexpr FVector operator-(const FVector& V) const { return FVector(X - V.X, Y - V.Y, Z - V.Z); }
	constexpr FVector operator*(const FVector& V) const { return FVector(X * V.X, Y * V.Y, Z * V.Z); }
	constexpr FVector operator/(const FVector& V) const { return FVector(X / V.X, Y / V.Y, Z / V.Z); }
	constexpr FVector operator*(float Scale) const { return FVector(X * Scale, Y * Scale, Z * Scale); }
	// Multiplies by 1 / Scale, as the engine does.
	constexpr FVector operator/(float Scale) const
	{
		const float RScale = 1.f / Scale;
		return FVector(X * RScale, Y * RScale, Z * RScale);
	}
	constexpr FVector operator+(float Bias) const { return FVector(X + Bias, Y + Bias, Z + Bias); }
	constexpr FVector operator-(float Bias) const { return FVector(X - Bias, Y - Bias, Z - Bias); }
	constexpr FVector operator-() const { return FVector(-X, -Y, -Z); }
	// Dot product.
	constexpr float operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
	// Cross product (X ^ Y = Z).
	constexpr FVector operator^(const FVector& V) const
	{
		return FVector(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X);
	}

	FVector& operator+=(const FVector& V) { return *this = *this + V; }
	FVector& operator-=(const FVector& V) { return *this = *this - V; }
	FVector& operator*=(const FVector& V) { return *this = *this * V; }
	FVector& operator/=(const FVector& V) { return *this = *this / V; }
	FVector& operator*=(float Scale) { return *this = *this * Scale; }
	FVector& operator/=(float Scale) { return *this = *this / Scale; }

	// Exact comparison of every component.
	constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
	constexpr bool operator!=(const FVector& V) const { return !(*this == V); }
	bool Equals(const FVector& V, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
	}
	bool AllComponentsEqual(float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - Y) <= Tolerance && FMath::Abs(X - Z) <= Tolerance && FMath::Abs(Y - Z) <= Tolerance;
	}

	// Component 0, 1 or 2; any other index is a programming error.
	float& operator[](int32 Index)
	{
		check(Index >= 0 && Index < 3);
		return Index == 0 ? X : Index == 1 ? Y : Z;
	}
	float operator[](int32 Index) const
	{
		check(Index >= 0 && Index < 3);
		return Index == 0 ? X : Index == 1 ? Y : Z;
	}
	float& Component(int32 Index) { return (*this)[Index]; }
	float Component(int32 Index) const { return (*this)[Index]; }

	void Set(float InX, float InY, float InZ)
	{
		X = InX;
		Y = InY;
		Z = InZ;
	}

	// ---- Static helpers ----

	static constexpr float DotProduct(const FVector& A, const FVector& B) { return A | B; }
	static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
	static float Dist(const FVector& V1, const FVector& V2) { return (V2 - V1).Size(); }
	static float Distance(const FVector& V1, const FVector& V2) { return Dist(V1, V2); }
	static constexpr float DistSquared(const FVector& V1, const FVector& V2) { return (V2 - V1).SizeSquared(); }
	// Distance in the XY plane (Z ignored).
	static float Dist2D(const FVector& V1, const FVector& V2) { return (V2 - V1).Size2D(); }
	static constexpr float DistSquared2D(const FVector& V1, const FVector& V2) { return (V2 - V1).SizeSquared2D(); }
	static float DistXY(const FVector& V1, const FVector& V2) { return Dist2D(V1, V2); }
	static constexpr float DistSquaredXY(const FVector& V1, const FVector& V2) { return DistSquared2D(V1, V2); }
	// Signed distance of Point from the plane through PlaneBase with unit normal PlaneNormal.
	static constexpr float PointPlaneDist(const FVector& Point, const FVector& PlaneBase, const FVector& PlaneNormal)
	{
		return (Point - PlaneBase) | PlaneNormal;
	}
	static constexpr FVector PointPlaneProject(const FVector& Point, const FVector& PlaneBase,
											   const FVector& PlaneNormal)
	{
		return Point - PlaneNormal * PointPlaneDist(Point, PlaneBase, PlaneNormal);
	}
	// V with its part along the unit PlaneNormal removed.
	static constexpr FVector VectorPlaneProject(const FVector& V, const FVector& PlaneNormal)
	{
		return V - PlaneNormal * (V | PlaneNormal);
	}
	static bool Parallel(const FVector& Normal1, const FVector& Normal2,
						 float ParallelCosineThreshold = THRESH_NORMALS_ARE_PARALLEL)
	{
		return FMath::Abs(Normal1 | Normal2) >= ParallelCosineThreshold;
	}
	static bool Orthogonal(const FVector& Normal1, const FVector& Normal2,
						   float OrthogonalCosineThreshold = THRESH_NORMALS_ARE_ORTHOGONAL)
	{
		return FMath::Abs(Normal1 | Normal2) <= OrthogonalCosineThreshold;
	}

	// ---- Size and normalisation ----

	constexpr float SizeSquared() const { return X * X + Y * Y + Z * Z; }
	float Size() const { return FMath::Sqrt(SizeSquared()); }
	constexpr float SizeSquared2D() const { return X * X + Y * Y; }
	float Size2D() const { return FMath::Sqrt(SizeSquared2D()); }
	constexpr float GetMax() const { return FMath::Max(FMath::Max(X, Y), Z); }
	constexpr float GetMin() const { return FMath::Min(FMath::Min(X, Y), Z); }
	constexpr float GetAbsMax() const { return FMath::Max(FMath::Max(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }
	constexpr float GetAbsMin() const { return FMath::Min(FMath::Min(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }
	constexpr FVector GetAbs() const { return FVector(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
	constexpr FVector ComponentMin(const FVector& V) const
	{
		return FVector(FMath::Min(X, V.X), FMath::Min(Y, V.Y), FMath::Min(Z, V.Z));
	}
	constexpr FVector ComponentMax(const FVector& V) const
	{
		return FVector(FMath::Max(X, V.X), FMath::Max(Y, V.Y), FMath::Max(Z, V.Z));
	}
	// +1 or -1 per component (0 counts as positive).
	constexpr FVector GetSignVector() const
	{
		return FVector(X >= 0.f ? 1.f : -1.f, Y >= 0.f ? 1.f : -1.f, Z >= 0.f ? 1.f : -1.f);
	}
	// 1 / component, with 0 giving +infinity (IEEE division).
	constexpr FVector Reciprocal() const { return FVector(1.f / X, 1.f / Y, 1.f / Z); }

	// True when every component's magnitude is at most Tolerance.
	bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
	}
	constexpr bool IsZero() const { return X == 0.f && Y == 0.f && Z == 0.f; }
	bool IsNormalized() const { return FMath::Abs(1.f - SizeSquared()) < THRESH_VECTOR_NORMALIZED; }
	bool IsUnit(float LengthSquaredTolerance = KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(1.f - SizeSquared()) < LengthSquaredTolerance;
	}
	bool IsUniform(float Tolerance = KINDA_SMALL_NUMBER) const { return AllComponentsEqual(Tolerance); }
	bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z); }

	// Unchanged when the squared length is exactly 1, the zero vector when it is below
	// Tolerance, otherwise the vector times InvSqrt(squared length).
	FVector GetSafeNormal(float Tolerance = SMALL_NUMBER) const
	{
		const float SquareSum = SizeSquared();
		if (SquareSum == 1.f)
		{
			return *this;
		}
		if (SquareSum < Tolerance)
		{
			return ZeroVector;
		}
		return *this * FMath::InvSqrt(SquareSum);
	}

	// GetSafeNormal of (X, Y, 0): Z is always 0 in the result.
	FVector GetSafeNormal2D(float Tolerance = SMALL_NUMBER) const
	{
		const float SquareSum = SizeSquared2D();
		if (SquareSum == 1.f)
		{
			return FVector(X, Y, 0.f);
		}
		if (SquareSum < Tolerance)
		{
			return ZeroVector;
		}
		const float Scale = FMath::InvSqrt(SquareSum);
		return FVector(X * Scale, Y * Scale, 0.f);
	}

	// The vector divided by its length, with no check for zero length.
	FVector GetUnsafeNormal() const { return *this * FMath::InvSqrt(SizeSquared()); }

	// Scales to unit length in place when the squared length is above Tolerance and returns
	// true; otherwise leaves the vector unchanged and returns false.
	bool Normalize(float Tolerance = SMALL_NUMBER)
	{
		const float SquareSum = SizeSquared();
		if (SquareSum > Tolerance)
		{
			*this *= FMath::InvSqrt(SquareSum);
			return true;
		}
		return false;
	}

	// Splits the vector into its unit direction and its length (zero direction for zero length).
	void ToDirectionAndLength(FVector& OutDir, float& OutLength) const
	{
		OutLength = Size();
		OutDir = OutLength > SMALL_NUMBER ? *this * (1.f / OutLength) : ZeroVector;
	}

	// The vector scaled down to at most MaxSize long (zero for MaxSize below 1e-4).
	FVector GetClampedToMaxSize(float MaxSize) const
	{
		if (MaxSize < KINDA_SMALL_NUMBER)
		{
			return ZeroVector;
		}
		const float VSq = SizeSquared();
		if (VSq > MaxSize * MaxSize)
		{
			return *this * (MaxSize * FMath::InvSqrt(VSq));
		}
		return *this;
	}

	// The vector with its length clamped into [Min, Max] (direction kept; zero stays zero).
	FVector GetClampedToSize(float Min, float Max) const
	{
		FVector Dir;
		float Length;
		ToDirectionAndLength(Dir, Length);
		return Dir * FMath::Clamp(Length, Min, Max);
	}

	FVector BoundToCube(float Radius) const
	{
		return FVector(FMath::Clamp(X, -Radius, Radius), FMath::Clamp(Y, -Radius, Radius),
					   FMath::Clamp(Z, -Radius, Radius));
	}

	// Projection onto the direction of A (any length); zero when A is zero.
	FVector ProjectOnTo(const FVector& A) const
	{
		const float ASq = A.SizeSquared();
		return ASq > 0.f ? A * ((*this | A) / ASq) : ZeroVector;
	}
	// Projection onto the unit vector Normal.
	constexpr FVector ProjectOnToNormal(const FVector& Normal) const { return Normal * (*this | Normal); }
	// Reflection about the plane with unit normal MirrorNormal.
	constexpr FVector MirrorByVector(const FVector& MirrorNormal) const
	{
		return *this - MirrorNormal * (2.f * (*this | MirrorNormal));
	}
	// (X / Z, Y / Z, 1): the projection onto the plane Z = 1, without a check for Z = 0.
	FVector Projection() const
	{
		const float RZ = 1.f / Z;
		return FVector(X * RZ, Y * RZ, 1.f);
	}

	// "X=%3.3f Y=%3.3f Z=%3.3f".
	FString ToString() const;

	// ---- Rotation ----

	// Turns the vector by AngleDeg degrees about Axis with Rodrigues' formula
	// V cos + (Axis ^ V) sin + Axis (Axis | V)(1 - cos). Axis is used as given: it is not
	// normalised, so a non-unit axis also scales the result.
	FVector RotateAngleAxis(float AngleDeg, const FVector& Axis) const;

	// The rotator that turns the forward axis (1, 0, 0) onto this direction: yaw from
	// atan2(Y, X), pitch from atan2(Z, Size2D), roll 0, in degrees.
	FRotator Rotation() const;
	FRotator ToOrientationRotator() const;
	// The same rotation as a quaternion.
	FQuat ToOrientationQuat() const;

	// The angle in radians of the XY part about Z, in [-pi, pi]; 0 when the XY part is zero.
	float HeadingAngle() const;
	// Cosine of the angle between the XY parts of this and B (0 when either is zero).
	float CosineAngle2D(FVector B) const;

	// Two unit axes that make a right-handed basis with this vector (assumed unit length).
	void FindBestAxisVectors(FVector& Axis1, FVector& Axis2) const;

	// Dot product of the normals, when both are normalisable; else 0.
	static float CosineAngle(const FVector& A, const FVector& B) { return A.GetSafeNormal() | B.GetSafeNormal(); }
};

inline constexpr FVector FVector::ZeroVector(0.f, 0.f, 0.f);
inline constexpr FVector FVector::OneVector(1.f, 1.f, 1.f);
inline constexpr FVector FVector::UpVector(0.f, 0.f, 1.f);
inline constexpr FVector FVector::DownVector(0.f, 0.f, -1.f);
inline constexpr FVector FVector::ForwardVector(1.f, 0.f, 0.f);
inline constexpr FVector FVector::BackwardVector(-1.f, 0.f, 0.f);
inline constexpr FVector FVector::RightVector(0.f, 1.f, 0.f);
inline constexpr FVector FVector::LeftVector(0.f, -1.f, 0.f);
inline constexpr FVector FVector::XAxisVector(1.f, 0.f, 0.f);
inline constexpr FVector FVector::YAxisVector(0.f, 1.f, 0.f);
inline constexpr FVector FVector::ZAxisVector(0.f, 0.f, 1.f);

constexpr FVector operator*(float Scale, const FVector& V)
{
	return V * Scale;
}

inline FVector2D::FVector2D(const FVector& V) : X(V.X), Y(V.Y) {}
