#include "Math/UnrealMathUtility.h"

#include "Math/Plane.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"

#include "LinearCongruential.h"
#include "RandomSampling.h"

#include <atomic>

namespace
{
// Odd Taylor polynomial of sin to degree 11 and even one of cos to degree 12; on [-pi/2, pi/2]
// their truncation errors are below 6e-8 and 7e-9, under single-precision rounding.
float SinPolynomial(float Y)
{
	const float Y2 = Y * Y;
	return Y * (1.f + Y2 * (-1.f / 6.f + Y2 * (1.f / 120.f + Y2 * (-1.f / 5040.f +
																   Y2 * (1.f / 362880.f + Y2 * (-1.f / 39916800.f))))));
}

float CosPolynomial(float Y)
{
	const float Y2 = Y * Y;
	return 1.f + Y2 * (-0.5f + Y2 * (1.f / 24.f +
									 Y2 * (-1.f / 720.f +
										   Y2 * (1.f / 40320.f + Y2 * (-1.f / 3628800.f + Y2 * (1.f / 479001600.f))))));
}

// Lattice gradient for PerlinNoise1D: a fixed integer hash of the cell index mapped onto
// [-1, 1]. Any hash would do; this one mixes well and never changes between runs.
float LatticeGradient(int32 Cell)
{
	uint32 H = static_cast<uint32>(Cell);
	H ^= H >> 16;
	H *= 0x7FEB352Du;
	H ^= H >> 15;
	H *= 0x846CA68Bu;
	H ^= H >> 16;
	return static_cast<float>(H >> 8) * (2.f / 16777215.f) - 1.f;
}

// State of FMath::SRand. Atomic so that a stray use from a worker thread is not a data race;
// the sequence is only meaningful from one thread.
std::atomic<uint32> GSRandState{0};

// Moves Current towards Target by the fraction DeltaTime * InterpSpeed of the
// remaining distance, snapping to Target once the squared distance is below
// SMALL_NUMBER; a zero step keeps Current and a non-positive speed jumps.
template <typename ValueType, typename SizeSquaredType>
ValueType InterpToAtRate(const ValueType& Current, const ValueType& Target, float DeltaTime, float InterpSpeed,
						 SizeSquaredType SizeSquared)
{
	if (DeltaTime == 0.f)
	{
		return Current;
	}
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const ValueType Dist = Target - Current;
	if (SizeSquared(Dist) < SMALL_NUMBER)
	{
		return Target;
	}
	return Current + Dist * FMath::Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
}
} // namespace

void FMath::SinCos(float* ScalarSin, float* ScalarCos, float Value)
{
	// Remove whole turns, leaving Y in [-pi, pi]; then reflect into [-pi/2, pi/2], where
	// sin is unchanged and cos changes sign.
	const float Turns = RoundToFloat(Value * (INV_PI * 0.5f));
	float Y = Value - TWO_PI * Turns;
	float CosSign = 1.f;
	if (Y > HALF_PI)
	{
		Y = PI - Y;
		CosSign = -1.f;
	}
	else if (Y < -HALF_PI)
	{
		Y = -PI - Y;
		CosSign = -1.f;
	}
	*ScalarSin = SinPolynomial(Y);
	*ScalarCos = CosSign * CosPolynomial(Y);
}

float FMath::UnwindDegrees(float A)
{
	while (A > 180.f)
	{
		A -= 360.f;
	}
	while (A < -180.f)
	{
		A += 360.f;
	}
	return A;
}

float FMath::UnwindRadians(float A)
{
	while (A > PI)
	{
		A -= TWO_PI;
	}
	while (A < -PI)
	{
		A += TWO_PI;
	}
	return A;
}

float FMath::FindDeltaAngleDegrees(float A1, float A2)
{
	return UnwindDegrees(Fmod(A2 - A1, 360.f));
}

float FMath::FindDeltaAngleRadians(float A1, float A2)
{
	return UnwindRadians(Fmod(A2 - A1, TWO_PI));
}

float FMath::ClampAngle(float AngleDegrees, float MinAngleDegrees, float MaxAngleDegrees)
{
	const float MaxDelta = FRotator::ClampAxis(MaxAngleDegrees - MinAngleDegrees) * 0.5f;
	const float RangeCenter = FRotator::ClampAxis(MinAngleDegrees + MaxDelta);
	const float DeltaFromCenter = FRotator::NormalizeAxis(AngleDegrees - RangeCenter);
	if (DeltaFromCenter > MaxDelta)
	{
		return FRotator::NormalizeAxis(RangeCenter + MaxDelta);
	}
	if (DeltaFromCenter < -MaxDelta)
	{
		return FRotator::NormalizeAxis(RangeCenter - MaxDelta);
	}
	return FRotator::NormalizeAxis(AngleDegrees);
}

float FMath::GetRangePct(float MinValue, float MaxValue, float Value)
{
	const float Divisor = MaxValue - MinValue;
	if (IsNearlyZero(Divisor))
	{
		return Value >= MaxValue ? 1.f : 0.f;
	}
	return (Value - MinValue) / Divisor;
}

float FMath::GetRangePct(const FVector2D& Range, float Value)
{
	return GetRangePct(Range.X, Range.Y, Value);
}

float FMath::GetRangeValue(const FVector2D& Range, float Pct)
{
	return Lerp(Range.X, Range.Y, Pct);
}

float FMath::GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value)
{
	const float ClampedPct = Clamp(GetRangePct(InputRange, Value), 0.f, 1.f);
	return GetRangeValue(OutputRange, ClampedPct);
}

float FMath::GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value)
{
	return GetRangeValue(OutputRange, GetRangePct(InputRange, Value));
}

float FMath::FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed)
{
	return InterpToAtRate(Current, Target, DeltaTime, InterpSpeed, [](float Dist) { return FMath::Square(Dist); });
}

FVector FMath::VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	return InterpToAtRate(Current, Target, DeltaTime, InterpSpeed, [](const FVector& Dist) { return Dist.SizeSquared(); });
}

FVector2D FMath::Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed)
{
	return InterpToAtRate(Current, Target, DeltaTime, InterpSpeed,
						  [](const FVector2D& Dist) { return Dist.SizeSquared(); });
}

FRotator FMath::RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed)
{
	if (DeltaTime == 0.f)
	{
		return Current;
	}
	if (InterpSpeed <= 0.f)
	{
		return Target;
	}
	const FRotator Delta = (Target - Current).GetNormalized();
	if (Square(Delta.Pitch) + Square(Delta.Yaw) + Square(Delta.Roll) < SMALL_NUMBER)
	{
		return Target;
	}
	return (Current + Delta * Clamp(DeltaTime * InterpSpeed, 0.f, 1.f)).GetNormalized();
}

FQuat FMath::QInterpTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed)
{
	if (DeltaTime == 0.f)
	{
		return Current;
	}
	if (InterpSpeed <= 0.f || Current.Equals(Target))
	{
		return Target;
	}
	return FQuat::Slerp(Current, Target, Clamp(DeltaTime * InterpSpeed, 0.f, 1.f));
}

float FMath::FInterpConstantTo(float Current, float Target, float DeltaTime, float InterpSpeed)
{
	const float Dist = Target - Current;
	if (Square(Dist) < SMALL_NUMBER || InterpSpeed <= 0.f)
	{
		return Target;
	}
	const float Step = Max(InterpSpeed * DeltaTime, 0.f);
	return Current + Clamp(Dist, -Step, Step);
}

FVector FMath::VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	const FVector Delta = Target - Current;
	const float DeltaSquared = Delta.SizeSquared();
	if (DeltaSquared < SMALL_NUMBER || InterpSpeed <= 0.f)
	{
		return Target;
	}
	const float MaxStep = Max(InterpSpeed * DeltaTime, 0.f);
	const float DeltaLength = Sqrt(DeltaSquared);
	if (DeltaLength <= MaxStep)
	{
		return Target;
	}
	return Current + Delta * (MaxStep / DeltaLength);
}

FRotator FMath::RInterpConstantTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed)
{
	const FRotator Delta = (Target - Current).GetNormalized();
	if (Square(Delta.Pitch) + Square(Delta.Yaw) + Square(Delta.Roll) < SMALL_NUMBER || InterpSpeed <= 0.f)
	{
		return Target;
	}
	const float Step = Max(InterpSpeed * DeltaTime, 0.f);
	const FRotator Move(Clamp(Delta.Pitch, -Step, Step), Clamp(Delta.Yaw, -Step, Step), Clamp(Delta.Roll, -Step, Step));
	return (Current + Move).GetNormalized();
}

float FMath::InterpEaseIn(float A, float B, float Alpha, float Exponent)
{
	return Lerp(A, B, Pow(Alpha, Exponent));
}

float FMath::InterpEaseOut(float A, float B, float Alpha, float Exponent)
{
	return Lerp(A, B, 1.f - Pow(1.f - Alpha, Exponent));
}

float FMath::InterpEaseInOut(float A, float B, float Alpha, float Exponent)
{
	const float Shaped =
		Alpha < 0.5f ? 0.5f * Pow(2.f * Alpha, Exponent) : 1.f - 0.5f * Pow(2.f * (1.f - Alpha), Exponent);
	return Lerp(A, B, Shaped);
}

float FMath::SmoothStep(float A, float B, float X)
{
	if (X < A)
	{
		return 0.f;
	}
	if (X >= B)
	{
		return 1.f;
	}
	const float Fraction = (X - A) / (B - A);
	return Fraction * Fraction * (3.f - 2.f * Fraction);
}

float FMath::PerlinNoise1D(float Value)
{
	// Every float of magnitude 2^24 or more is whole, where the noise is 0 by definition.
	if (!IsFinite(Value) || Abs(Value) >= 16777216.f)
	{
		return 0.f;
	}
	const float Floor = FloorToFloat(Value);
	const int32 Cell = static_cast<int32>(Floor);
	const float T = Value - Floor;
	// Each lattice point contributes gradient * offset, blended with the quintic fade curve;
	// the blend peaks at 0.5 in magnitude, hence the factor 2.
	const float Fade = T * T * T * (T * (T * 6.f - 15.f) + 10.f);
	const float FromLeft = LatticeGradient(Cell) * T;
	const float FromRight = LatticeGradient(Cell + 1) * (T - 1.f);
	return Clamp(2.f * Lerp(FromLeft, FromRight, Fade), -1.f, 1.f);
}

FVector FMath::LinePlaneIntersection(const FVector& Point1, const FVector& Point2, const FVector& PlaneOrigin,
									 const FVector& PlaneNormal)
{
	const FVector Direction = Point2 - Point1;
	return Point1 + Direction * (((PlaneOrigin - Point1) | PlaneNormal) / (Direction | PlaneNormal));
}

FVector FMath::LinePlaneIntersection(const FVector& Point1, const FVector& Point2, const FPlane& Plane)
{
	const FVector Direction = Point2 - Point1;
	const FVector Normal = Plane.GetNormal();
	return Point1 + Direction * ((Plane.W - (Point1 | Normal)) / (Direction | Normal));
}

bool FMath::SegmentPlaneIntersection(const FVector& StartPoint, const FVector& EndPoint, const FPlane& Plane,
									 FVector& OutIntersectionPoint)
{
	const FVector Direction = EndPoint - StartPoint;
	const FVector Normal = Plane.GetNormal();
	const float Denominator = Direction | Normal;
	if (Denominator == 0.f)
	{
		return false;
	}
	const float T = (Plane.W - (StartPoint | Normal)) / Denominator;
	if (T < 0.f || T > 1.f)
	{
		return false;
	}
	OutIntersectionPoint = StartPoint + Direction * T;
	return true;
}

bool FMath::SegmentTriangleIntersection(const FVector& StartPoint, const FVector& EndPoint, const FVector& A,
										const FVector& B, const FVector& C, FVector& OutIntersectPoint,
										FVector& OutTriangleNormal)
{
	// Work in double: the parity counts of point-in-mesh tests hinge on points near edges, and
	// the extra precision keeps the inclusive boundary rule consistent across triangles.
	struct FVec
	{
		double X, Y, Z;
	};
	const auto Make = [](const FVector& V) { return FVec{V.X, V.Y, V.Z}; };
	const auto Sub = [](const FVec& L, const FVec& R) { return FVec{L.X - R.X, L.Y - R.Y, L.Z - R.Z}; };
	const auto Cross = [](const FVec& L, const FVec& R) {
		return FVec{L.Y * R.Z - L.Z * R.Y, L.Z * R.X - L.X * R.Z, L.X * R.Y - L.Y * R.X};
	};
	const auto Dot = [](const FVec& L, const FVec& R) { return L.X * R.X + L.Y * R.Y + L.Z * R.Z; };

	const FVec P0 = Make(StartPoint);
	const FVec Dir = Sub(Make(EndPoint), P0);
	const FVec VA = Make(A);
	const FVec Normal = Cross(Sub(Make(B), VA), Sub(Make(C), VA));
	const double Denominator = Dot(Dir, Normal);
	if (Dot(Normal, Normal) == 0.0 || Denominator == 0.0)
	{
		return false;
	}
	const double T = Dot(Sub(VA, P0), Normal) / Denominator;
	if (T < 0.0 || T > 1.0)
	{
		return false;
	}
	const FVec Hit{P0.X + Dir.X * T, P0.Y + Dir.Y * T, P0.Z + Dir.Z * T};
	// The hit is inside (or on) the triangle when it is on the inner side of all three edges.
	const FVec Corners[3] = {VA, Make(B), Make(C)};
	for (int32 Edge = 0; Edge < 3; ++Edge)
	{
		const FVec& From = Corners[Edge];
		const FVec& To = Corners[(Edge + 1) % 3];
		if (Dot(Cross(Sub(To, From), Sub(Hit, From)), Normal) < 0.0)
		{
			return false;
		}
	}
	OutIntersectPoint = FVector(static_cast<float>(Hit.X), static_cast<float>(Hit.Y), static_cast<float>(Hit.Z));
	const double NormalLength = std::sqrt(Dot(Normal, Normal));
	OutTriangleNormal =
		FVector(static_cast<float>(Normal.X / NormalLength), static_cast<float>(Normal.Y / NormalLength),
				static_cast<float>(Normal.Z / NormalLength));
	return true;
}

FVector FMath::GetReflectionVector(const FVector& Direction, const FVector& SurfaceNormal)
{
	return Direction - SurfaceNormal * (2.f * (Direction | SurfaceNormal));
}

int32 FMath::RandHelper(int32 A)
{
	if (A <= 0)
	{
		return 0;
	}
	// The scale A / 32767 is rounded to single precision before it meets the draw, so
	// RandHelper(1000000) is exactly trunc(Rand() * 30.518509f).
	const float Scale = static_cast<float>(A) / 32767.f;
	const float Scaled = static_cast<float>(Rand()) * Scale;
	// Compare before converting: the product can reach 2^31, outside int32.
	return static_cast<double>(Scaled) < static_cast<double>(A) - 1.0 ? static_cast<int32>(Scaled) : A - 1;
}

int32 FMath::RandRange(int32 Min, int32 Max)
{
	const int64 Range = static_cast<int64>(Max) - Min + 1;
	const int32 ClampedRange =
		Range > std::numeric_limits<int32>::max() ? std::numeric_limits<int32>::max() : static_cast<int32>(Range);
	return static_cast<int32>(Min + static_cast<int64>(RandHelper(ClampedRange)));
}

FVector FMath::VRand()
{
	return UE::Math::Private::RandomUnitVector([] { return FRand(); });
}

FVector FMath::VRandCone(const FVector& Dir, float ConeHalfAngleRad)
{
	return UE::Math::Private::RandomConeVector(Dir, ConeHalfAngleRad, [] { return FRand(); });
}

void FMath::SRandInit(int32 Seed)
{
	GSRandState.store(static_cast<uint32>(Seed), std::memory_order_relaxed);
}

int32 FMath::GetRandSeed()
{
	return static_cast<int32>(GSRandState.load(std::memory_order_relaxed));
}

float FMath::SRand()
{
	const uint32 Next = UE::Math::Private::NextLcgState(GSRandState.load(std::memory_order_relaxed));
	GSRandState.store(Next, std::memory_order_relaxed);
	return UE::Math::Private::FractionFromLcgState(Next);
}
