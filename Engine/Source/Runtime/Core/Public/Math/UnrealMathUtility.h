// FMath: the scalar maths, interpolation, noise, intersection tests and the
// random-number family of the engine, in single precision.
//
// Models the engine's FMath names and results: Clamp keeps its branch order so
// that NaN has a fixed outcome, RoundToInt is floor(x + 0.5), Fmod takes the
// sign of X, and Rand/FRand/RandHelper/RandRange are built on the C library
// rand() masked to 15 bits, so the same draws give the same results on every
// C library. Float-to-int conversions saturate at the int32 range and give 0
// for NaN instead of being undefined. Left out: SIMD vector registers, the
// double-precision variants of large worlds, and most of the rarely used
// geometry helpers.
#pragma once

#include "CoreTypes.h"

#include <cmath>
#include <cstdlib>
#include <limits>

struct FVector;
struct FVector2D;
struct FRotator;
struct FQuat;
struct FPlane;

inline constexpr float PI = 3.1415926535897932f;
inline constexpr float HALF_PI = 1.57079632679f;
inline constexpr float TWO_PI = 6.28318530717f;
inline constexpr float INV_PI = 0.31830988618f;
inline constexpr float SMALL_NUMBER = 1.e-8f;
inline constexpr float KINDA_SMALL_NUMBER = 1.e-4f;
inline constexpr float BIG_NUMBER = 3.4e+38f;
inline constexpr float EULERS_NUMBER = 2.71828182845904523536f;
inline constexpr float MAX_FLT = 3.402823466e+38f;
inline constexpr float DELTA = 0.00001f;

// Tolerances shared by the vector, plane and quaternion types.
inline constexpr float THRESH_POINT_ON_PLANE = 0.10f;
inline constexpr float THRESH_NORMALS_ARE_PARALLEL = 0.999845f;
inline constexpr float THRESH_NORMALS_ARE_ORTHOGONAL = 0.017455f;
inline constexpr float THRESH_VECTOR_NORMALIZED = 0.01f;
inline constexpr float THRESH_QUAT_NORMALIZED = 0.01f;

struct FMath
{
	// ---- Clamping, comparisons and signs ----

	// Min when X < Min, else X when X < Max, else Max. A NaN X fails both tests and gives Max.
	template <typename T>
	static constexpr T Clamp(const T X, const T Min, const T Max)
	{
		return X < Min ? Min : X < Max ? X : Max;
	}

	template <typename T>
	static constexpr T Min(const T A, const T B)
	{
		return A <= B ? A : B;
	}

	template <typename T>
	static constexpr T Max(const T A, const T B)
	{
		return A >= B ? A : B;
	}

	template <typename T>
	static constexpr T Min3(const T A, const T B, const T C)
	{
		return Min(Min(A, B), C);
	}

	template <typename T>
	static constexpr T Max3(const T A, const T B, const T C)
	{
		return Max(Max(A, B), C);
	}

	template <typename T>
	static constexpr T Abs(const T A)
	{
		return A >= T(0) ? A : -A;
	}

	// 1, 0 or -1 of the same type.
	template <typename T>
	static constexpr T Sign(const T A)
	{
		return A > T(0) ? T(1) : A < T(0) ? T(-1) : T(0);
	}

	template <typename T>
	static constexpr T Square(const T A)
	{
		return A * A;
	}

	template <typename T>
	static constexpr bool IsWithin(const T& Value, const T& MinValue, const T& MaxValue)
	{
		return Value >= MinValue && Value < MaxValue;
	}

	template <typename T>
	static constexpr bool IsWithinInclusive(const T& Value, const T& MinValue, const T& MaxValue)
	{
		return Value >= MinValue && Value <= MaxValue;
	}

	static bool IsNaN(float A) { return std::isnan(A); }
	static bool IsNaN(double A) { return std::isnan(A); }
	static bool IsFinite(float A) { return std::isfinite(A); }
	static bool IsFinite(double A) { return std::isfinite(A); }

	static bool IsNearlyEqual(float A, float B, float ErrorTolerance = SMALL_NUMBER)
	{
		return Abs(A - B) <= ErrorTolerance;
	}

	static bool IsNearlyEqual(double A, double B, double ErrorTolerance = SMALL_NUMBER)
	{
		return Abs(A - B) <= ErrorTolerance;
	}

	static bool IsNearlyZero(float Value, float ErrorTolerance = SMALL_NUMBER) { return Abs(Value) <= ErrorTolerance; }

	static bool IsNearlyZero(double Value, double ErrorTolerance = SMALL_NUMBER)
	{
		return Abs(Value) <= ErrorTolerance;
	}

	static constexpr bool IsPowerOfTwo(uint32 Value) { return Value != 0 && (Value & (Value - 1)) == 0; }

	// ---- Elementary functions (thin wrappers over the C library, single precision) ----

	static float Sqrt(float Value) { return std::sqrt(Value); }
	// 1 / sqrt(Value); +infinity for 0.
	static float InvSqrt(float Value) { return 1.0f / std::sqrt(Value); }
	static float Pow(float A, float B) { return std::pow(A, B); }
	static float Exp(float Value) { return std::exp(Value); }
	static float Exp2(float Value) { return std::exp2(Value); }
	static float Loge(float Value) { return std::log(Value); }
	static float LogX(float Base, float Value) { return Loge(Value) / Loge(Base); }
	static float Log2(float Value) { return std::log2(Value); }
	static float Sin(float Value) { return std::sin(Value); }
	static float Cos(float Value) { return std::cos(Value); }
	static float Tan(float Value) { return std::tan(Value); }
	// Arc sine and cosine clamp their input to [-1, 1], so rounding just past 1 does not give NaN.
	static float Asin(float Value) { return std::asin(Clamp(Value, -1.f, 1.f)); }
	static float Acos(float Value) { return std::acos(Clamp(Value, -1.f, 1.f)); }
	static float Atan(float Value) { return std::atan(Value); }
	static float Atan2(float Y, float X) { return std::atan2(Y, X); }

	// Sine and cosine of Value (radians) at once, by polynomials on [-pi/2, pi/2] after
	// reduction by whole turns and a reflection. Within one turn either way the error is below
	// 3e-7; the single-precision reduction loses digits for larger angles (5e-6 at 100).
	static void SinCos(float* ScalarSin, float* ScalarCos, float Value);

	// ---- Rounding ----

	static float TruncToFloat(float F) { return std::trunc(F); }
	static double TruncToDouble(double F) { return std::trunc(F); }
	static float FloorToFloat(float F) { return std::floor(F); }
	static double FloorToDouble(double F) { return std::floor(F); }
	static float CeilToFloat(float F) { return std::ceil(F); }
	// floor(F + 0.5): halves round up, also for negative numbers (-1.5 gives -1).
	static float RoundToFloat(float F) { return FloorToFloat(F + 0.5f); }
	static int32 TruncToInt(float F) { return SaturateToInt32(std::trunc(static_cast<double>(F))); }
	static int32 TruncToInt(double F) { return SaturateToInt32(std::trunc(F)); }
	static int32 FloorToInt(float F) { return SaturateToInt32(std::floor(static_cast<double>(F))); }
	static int32 FloorToInt(double F) { return SaturateToInt32(std::floor(F)); }
	static int32 CeilToInt(float F) { return SaturateToInt32(std::ceil(static_cast<double>(F))); }
	static int32 CeilToInt(double F) { return SaturateToInt32(std::ceil(F)); }
	// floor(F + 0.5), the sum taken in single precision as the engine does.
	static int32 RoundToInt(float F) { return FloorToInt(F + 0.5f); }
	static int32 RoundToInt(double F) { return FloorToInt(F + 0.5); }
	// The fractional part F - floor(F), in [0, 1).
	static float Frac(float F) { return F - FloorToFloat(F); }
	// The fractional part with the sign of F: F - trunc(F).
	static float Fractional(float F) { return F - TruncToFloat(F); }

	// Remainder of X / Y with the sign of X (exact, as C fmod). 0 when |Y| <= 1e-8.
	static float Fmod(float X, float Y) { return Abs(Y) <= 1.e-8f ? 0.f : std::fmod(X, Y); }

	// Converts a whole number to int32, saturating at the int32 range; NaN gives 0.
	static int32 SaturateToInt32(double WholeValue)
	{
		if (!(WholeValue == WholeValue))
		{
			return 0;
		}
		if (WholeValue >= 2147483647.0)
		{
			return std::numeric_limits<int32>::max();
		}
		if (WholeValue <= -2147483648.0)
		{
			return std::numeric_limits<int32>::min();
		}
		return static_cast<int32>(WholeValue);
	}

	// ---- Angles ----

	static constexpr float RadiansToDegrees(float Rad) { return Rad * 57.295776f; }
	static constexpr float DegreesToRadians(float Deg) { return Deg * 0.017453292f; }

	// Angle in degrees wound into [-180, 180].
	static float UnwindDegrees(float A);
	// Angle in radians wound into [-pi, pi].
	static float UnwindRadians(float A);
	// The shortest signed turn in degrees from A1 to A2, in [-180, 180].
	static float FindDeltaAngleDegrees(float A1, float A2);
	static float FindDeltaAngleRadians(float A1, float A2);
	// Clamps an angle (degrees) into the arc from MinAngleDegrees to MaxAngleDegrees, going
	// counter-clockwise; outside the arc the nearer end wins. The result is in (-180, 180].
	static float ClampAngle(float AngleDegrees, float MinAngleDegrees, float MaxAngleDegrees);

	// ---- Blending and ranges ----

	template <typename T, typename U>
	static constexpr T Lerp(const T& A, const T& B, const U& Alpha)
	{
		return static_cast<T>(A + Alpha * (B - A));
	}

	// Where Value lies between MinValue (0) and MaxValue (1), not clamped. An empty range
	// (|MaxValue - MinValue| <= 1e-8) gives 1 when Value >= MaxValue, else 0.
	static float GetRangePct(float MinValue, float MaxValue, float Value);
	static float GetRangePct(const FVector2D& Range, float Value);
	static float GetRangeValue(const FVector2D& Range, float Pct);
	// Maps Value from InputRange to OutputRange, clamping the fraction to [0, 1] first.
	static float GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value);
	static float GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value);

	// ---- Interpolation (all DeltaTime in seconds, speeds per second) ----
	// The "InterpTo" family: DeltaTime == 0 gives Current; InterpSpeed <= 0 gives Target; a gap
	// whose square is below 1e-8 gives Target; otherwise it moves the fraction
	// clamp(DeltaTime * InterpSpeed, 0, 1) of the gap.
	static float FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed);
	static FVector VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	static FVector2D Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime,
									  float InterpSpeed);
	// Moves along the normalised per-axis delta (the short way round); a partial move returns a
	// normalised rotator, the early returns give Current or Target as passed.
	static FRotator RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed);
	// Slerps by the same fraction; a target within 1e-4 of Current (as Equals) gives Target.
	static FQuat QInterpTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed);

	// The constant-rate family: a gap whose square is below 1e-8 gives Target; InterpSpeed <= 0
	// gives Target; otherwise it steps InterpSpeed * DeltaTime towards Target without overshoot
	// (DeltaTime <= 0 does not move).
	static float FInterpConstantTo(float Current, float Target, float DeltaTime, float InterpSpeed);
	static FVector VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	static FRotator RInterpConstantTo(const FRotator& Current, const FRotator& Target, float DeltaTime,
									  float InterpSpeed);

	static float InterpEaseIn(float A, float B, float Alpha, float Exponent);
	static float InterpEaseOut(float A, float B, float Alpha, float Exponent);
	static float InterpEaseInOut(float A, float B, float Alpha, float Exponent);
	static float SmoothStep(float A, float B, float X);

	// ---- Noise ----

	// One-dimensional gradient noise: continuous, deterministic for a given Value, in [-1, 1],
	// exactly 0 at every whole number. Non-finite input and |Value| >= 2^24 (where every float
	// is whole) give 0.
	static float PerlinNoise1D(float Value);

	// ---- Intersections ----

	// Point where the infinite line through Point1 and Point2 meets the plane; the result is
	// not finite when the line is parallel to the plane.
	static FVector LinePlaneIntersection(const FVector& Point1, const FVector& Point2, const FVector& PlaneOrigin,
										 const FVector& PlaneNormal);
	static FVector LinePlaneIntersection(const FVector& Point1, const FVector& Point2, const FPlane& Plane);

	// True when the closed segment StartPoint-EndPoint meets the plane; a segment lying in the
	// plane or parallel to it does not count. OutIntersectionPoint is set only on true.
	static bool SegmentPlaneIntersection(const FVector& StartPoint, const FVector& EndPoint, const FPlane& Plane,
										 FVector& OutIntersectionPoint);

	// True when the closed segment StartPoint-EndPoint crosses the triangle A, B, C.
	// Boundary rule: the triangle is closed (a hit on an edge or vertex counts) and so is the
	// segment (an end point on the triangle counts). A segment parallel to the triangle's plane
	// (including one lying in it) and a degenerate triangle never count. On true,
	// OutIntersectPoint is the crossing and OutTriangleNormal the unit normal (B-A)^(C-A).
	static bool SegmentTriangleIntersection(const FVector& StartPoint, const FVector& EndPoint, const FVector& A,
											const FVector& B, const FVector& C, FVector& OutIntersectPoint,
											FVector& OutTriangleNormal);

	// Reflection of Direction about the plane with the unit normal SurfaceNormal.
	static FVector GetReflectionVector(const FVector& Direction, const FVector& SurfaceNormal);

	// ---- Random numbers on the C library rand() ----

	// rand() & 0x7FFF: 15 bits whatever the C library's RAND_MAX.
	static int32 Rand() { return std::rand() & 0x7FFF; }
	// Seeds the C library generator (srand).
	static void RandInit(int32 Seed) { std::srand(static_cast<unsigned>(Seed)); }
	// Rand() / 32767 in single precision: [0, 1] with both ends reachable.
	static float FRand() { return static_cast<float>(Rand()) / 32767.f; }
	// A whole number in [0, A - 1] from one Rand(): min(trunc(Rand() * (A / 32767)), A - 1),
	// the scale A / 32767 formed in single precision first. 0 when A <= 0.
	static int32 RandHelper(int32 A);
	// A whole number in [Min, Max]: Min + RandHelper(Max - Min + 1).
	static int32 RandRange(int32 Min, int32 Max);
	// Min + (Max - Min) * FRand(), in single precision.
	static float FRandRange(float InMin, float InMax) { return InMin + (InMax - InMin) * FRand(); }
	static float RandRange(float InMin, float InMax) { return FRandRange(InMin, InMax); }
	static bool RandBool() { return RandRange(0, 1) == 1; }
	// A random unit vector (uniform on the sphere) from rand().
	static FVector VRand();
	// A random unit vector within ConeHalfAngleRad of Dir (Dir need not be normalised).
	static FVector VRandCone(const FVector& Dir, float ConeHalfAngleRad);

	// The shared seeded generator, separate from rand(): SRandInit sets its state and SRand
	// returns the next value in [0, 1). The same seed always gives the same sequence.
	static void SRandInit(int32 Seed);
	static int32 GetRandSeed();
	static float SRand();
};
