/*
 * Flies a crow around a spline, or towards a launch point when spooked, and lets it caw at random
 * intervals on the ground. Begin play varies each bird and finds its starting distance on the
 * circle. Each tick fetches the spline again and, for a living, flying bird, calls Fly, which
 * advances CirclePos, eases TargetLocation towards GetTargetPos and moves the actor after it.
 * Cawing runs apart from this on a timer that re-arms itself. Blueprints supply the splines and
 * react to the caw and flap events.
 */
#include "HV_CrowBase.h"

#include "Components/SplineComponent.h"
#include "Engine/World.h"
#include "KW_RandomUtils.h"
#include "Math/RotationMatrix.h"

IMPLEMENT_UCLASS(AHV_CrowBase, "/Script/Wrenhollow")
{
	using ThisClass = AHV_CrowBase;
	constexpr EFunctionFlags ScriptEvent = FUNC_BlueprintImplementableEvent | FUNC_Protected;
	Builder.Event<void()>(TEXT("Caw"), ScriptEvent);
	Builder.Event<void()>(TEXT("ChangeFlapping"), ScriptEvent);
	Builder.Event<USplineComponent*()>(TEXT("GetOwningCircleSplineBP"), ScriptEvent);
	Builder.Event<USplineComponent*()>(TEXT("GetSpookPathBP"), ScriptEvent);
	Builder.Function(TEXT("CawLoop"), &ThisClass::CawLoop, FUNC_Protected);
	Builder.Function(TEXT("GetTargetPos"), &ThisClass::GetTargetPos,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Protected);
	Builder.Function(TEXT("InitCirclePos"), &ThisClass::InitCirclePos, FUNC_BlueprintCallable | FUNC_Protected);
	Builder.Property(TEXT("bDead"), &ThisClass::bDead, CPF_Edit | CPF_EditConst | CPF_BlueprintVisible);
	Builder.Property(TEXT("bFlying"), &ThisClass::bFlying, CPF_Edit | CPF_EditConst | CPF_BlueprintVisible);
	Builder.Property(TEXT("bFlapping"), &ThisClass::bFlapping, CPF_Edit | CPF_EditConst | CPF_BlueprintVisible);
	Builder.Property(TEXT("bSpooking"), &ThisClass::bSpooking, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bRespawns"), &ThisClass::bRespawns, CPF_Edit | CPF_EditConst | CPF_BlueprintVisible);
	Builder.Property(TEXT("bCawingEnabled"), &ThisClass::bCawingEnabled,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible);
	Builder.Property(TEXT("FlightSpeed"), &ThisClass::FlightSpeed, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("CurrentSpeed"), &ThisClass::CurrentSpeed, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("CirclePos"), &ThisClass::CirclePos, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("FlapOffset"), &ThisClass::FlapOffset, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("HeightOffset"), &ThisClass::HeightOffset, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("RandomFlightWiggleAmount"), &ThisClass::RandomFlightWiggleAmount,
					 CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("MinTimeBetweenCalls"), &ThisClass::MinTimeBetweenCalls, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("MaxTimeBetweenCalls"), &ThisClass::MaxTimeBetweenCalls, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("bReverseDirection"), &ThisClass::bReverseDirection, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SpookLaunchLoc"), &ThisClass::SpookLaunchLoc,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible);
	Builder.Property(TEXT("TargetLocation"), &ThisClass::TargetLocation,
					 CPF_Edit | CPF_EditConst | CPF_BlueprintVisible);
	Builder.Property(TEXT("InterpSpeed"), &ThisClass::InterpSpeed, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("InterpSpeedMult"), &ThisClass::InterpSpeedMult, CPF_Edit | CPF_BlueprintVisible);
	Builder.Property(TEXT("SpookSplinePath"), &ThisClass::SpookSplinePath);
	Builder.Property(TEXT("OwnerSplinePath"), &ThisClass::OwnerSplinePath);
}

namespace
{
// (rand() & 0x7FFF) / 32767: one fresh draw of the C runtime generator, both ends included.
float DrawUnit()
{
	return FMath::FRand();
}

// In each 7 second cycle the bird glides for the first 4 seconds and flaps for the last 3.
constexpr float FlapPeriod = 7.0f;
constexpr float FlapStart = 4.0f;
constexpr float LookAheadFactor = 100.0f;
constexpr float NoiseTimeScale = 0.025f;
constexpr float NoiseSpaceScale = 0.001f;
} // namespace

AHV_CrowBase::AHV_CrowBase()
{
	PrimaryActorTick.bCanEverTick = true;
}

void AHV_CrowBase::Caw()
{
	ProcessImplementableEvent<void>(this, TEXT("Caw"));
}

void AHV_CrowBase::ChangeFlapping()
{
	ProcessImplementableEvent<void>(this, TEXT("ChangeFlapping"));
}

USplineComponent* AHV_CrowBase::GetOwningCircleSplineBP()
{
	return ProcessImplementableEvent<USplineComponent*>(this, TEXT("GetOwningCircleSplineBP"), nullptr);
}

USplineComponent* AHV_CrowBase::GetSpookPathBP()
{
	return ProcessImplementableEvent<USplineComponent*>(this, TEXT("GetSpookPathBP"), nullptr);
}

float AHV_CrowBase::GetWorldTime() const
{
	const UWorld* const World = GetWorld();
	return World != nullptr ? World->GetTimeSeconds() : 0.0f;
}

// The timer fires once, since CawLoop picks a new random delay for each round.
void AHV_CrowBase::ArmCawTimer(float Delay)
{
	GetWorldTimerManager().SetTimer(CawTimerHandle, this, &AHV_CrowBase::CawLoop, Delay, false);
}

// Random values keep a flock from moving in step: first caw check after 12 to 30 s, flap offset 0
// to 7 s, height offset -100 to 100, speed and size 0.8 to 1.2 times the set value.
void AHV_CrowBase::BeginPlay()
{
	Super::BeginPlay();
	ArmCawTimer(12.0f + 18.0f * DrawUnit());
	FlapOffset = 7.0f * DrawUnit();
	HeightOffset = 200.0f * DrawUnit() - 100.0f;
	FlightSpeed *= 0.8f + 0.4f * DrawUnit();
	const FVector Scale = GetRootComponent() != nullptr ? GetRootComponent()->GetComponentScale() : FVector(1.0f);
	SetActorScale3D(Scale * (0.8f + 0.4f * DrawUnit()));
	InitCirclePos();
}

// Converts the actor's position to the closest spline key and then to a distance, because Fly
// moves along the spline by distance. Without a circle spline CirclePos keeps its value.
void AHV_CrowBase::InitCirclePos()
{
	SpookSplinePath = GetSpookPathBP();
	if (const USplineComponent* const Circle = GetOwningCircleSplineBP())
	{
		const float Key = Circle->FindInputKeyClosestToWorldLocation(GetActorLocation());
		CirclePos = Circle->GetDistanceAlongSplineAtSplineInputKey(Key);
	}
}

void AHV_CrowBase::CawLoop()
{
	if (GetWorld() == nullptr)
	{
		return;
	}
	// Re-arming comes before the caw test, so a silent round does not end the loop. With limits 10
	// and 20, a draw of 0.5 gives 15 s. Unreal sets no timer for a delay of 0 or less, which would
	// stop the loop.
	ArmCawTimer(MinTimeBetweenCalls + DrawUnit() * (MaxTimeBetweenCalls - MinTimeBetweenCalls));
	if (bCawingEnabled && !bDead && !bFlying && UKW_RandomUtils::KW_GetRandomBool(NAME_None, 0.5f))
	{
		Caw();
	}
}

// Gives the point the bird should head for: the launch point while spooked, its own location when
// there is no spline, otherwise a wandering point beside the spline.
FVector AHV_CrowBase::GetTargetPos() const
{
	if (bSpooking)
	{
		return SpookLaunchLoc;
	}
	const USplineComponent* const Spline = OwnerSplinePath;
	if (Spline == nullptr)
	{
		return GetActorLocation();
	}
	const float Length = Spline->GetSplineLength();
	// Only the up and right directions are sampled this far ahead; the point itself is taken at
	// CirclePos.
	const float LookAhead = FMath::Fmod(CurrentSpeed * LookAheadFactor + CirclePos, Length);
	const FVector Up = Spline->GetUpVectorAtDistanceAlongSpline(LookAhead, ESplineCoordinateSpace::World);
	const FVector Right = Spline->GetRightVectorAtDistanceAlongSpline(LookAhead, ESplineCoordinateSpace::World);
	const FVector Point = Spline->GetLocationAtDistanceAlongSpline(CirclePos, ESplineCoordinateSpace::World);
	// Without a speed the noise has no input scale: it stays 0 rather than dividing by zero.
	float NoiseX = 0.0f;
	float NoiseZ = 0.0f;
	if (FlightSpeed != 0.0f)
	{
		// Time shifts the noise input, so the offset drifts even where the spline point hardly
		// changes.
		const float TimeShift = GetWorldTime() * NoiseTimeScale;
		NoiseX = FMath::PerlinNoise1D(Point.X * NoiseSpaceScale / FlightSpeed + TimeShift);
		NoiseZ = FMath::PerlinNoise1D(Point.Z * NoiseSpaceScale / FlightSpeed + TimeShift);
	}
	// Noise from -1 to 1 becomes 0 to 2, so the bird strays only to the right and upwards. With a
	// wiggle of 10, NoiseZ 0.5 and NoiseX 0 give 15 right and 10 up, before HeightOffset.
	return Point + (Right * (NoiseZ + 1.0f) + Up * (NoiseX + 1.0f)) * RandomFlightWiggleAmount +
		   FVector(0.0f, 0.0f, HeightOffset);
}

void AHV_CrowBase::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// GetTargetPos and Fly both read this pointer, so it is refreshed before either runs.
	OwnerSplinePath = GetOwningCircleSplineBP();
	if (bDead || !bFlying || OwnerSplinePath == nullptr)
	{
		return;
	}
	Fly(DeltaSeconds);
}

// Needs a valid OwnerSplinePath, even when spooked, because the spline length is read first. Tick
// checks this before calling.
void AHV_CrowBase::Fly(float DeltaSeconds)
{
	const USplineComponent* const Spline = OwnerSplinePath;
	const float Length = Spline->GetSplineLength();

	// Spooking overrides the reverse direction and doubles the speed: a FlightSpeed of 100 aims
	// for -100 in reverse, but 200 when spooked.
	const float Sign = bReverseDirection && !bSpooking ? -1.0f : 1.0f;
	const float TargetSpeed = FlightSpeed * (bSpooking ? 2.0f : 1.0f) * Sign;
	CurrentSpeed = FMath::FInterpTo(CurrentSpeed, TargetSpeed, DeltaSeconds, 8.0f);

	CirclePos = FMath::Fmod(CirclePos + CurrentSpeed * DeltaSeconds, Length);
	// Fmod keeps the sign of its first argument, so a reversing bird at 5 that moves by -20 gets
	// -15. It then restarts from the end of the spline.
	if (CirclePos < 0.0f)
	{
		CirclePos = Length;
	}

	const bool bFlapNow = FMath::Fmod(GetWorldTime() + FlapOffset, FlapPeriod) > FlapStart;
	// The event is raised only when the state flips, not on every tick.
	if (bFlapNow != bFlapping)
	{
		bFlapping = bFlapNow;
		ChangeFlapping();
	}

	TargetLocation = FMath::VInterpTo(TargetLocation, GetTargetPos(), DeltaSeconds, 4.0f);
	const FVector Location = GetActorLocation();
	// This step supplies only the facing of a spooked bird. The movement itself comes from the
	// interpolation below.
	const FVector Step = (TargetLocation - Location).GetSafeNormal() * CurrentSpeed * DeltaSeconds;

	FRotator Facing;
	if (bSpooking)
	{
		Facing = FRotationMatrix::MakeFromXZ(Step, FVector(0.0f, 0.0f, 1.0f)).Rotator();
	}
	else
	{
		const float Ahead = FMath::Fmod(CurrentSpeed * DeltaSeconds + CirclePos, Length);
		FQuat AlongSpline(Spline->GetRotationAtDistanceAlongSpline(Ahead, ESplineCoordinateSpace::World));
		if (bReverseDirection)
		{
			// The half turn is applied in the spline's local frame, about its own up axis, so a
			// reversing bird faces its direction of travel even on a banked spline.
			AlongSpline = AlongSpline * FQuat(FRotator(0.0f, 180.0f, 0.0f));
		}
		Facing = AlongSpline.Rotator();
	}
	const FRotator NewRotation = FMath::RInterpTo(GetActorRotation(), Facing, DeltaSeconds, 10.0f);
	// This is the second smoothing stage, as TargetLocation already trails the wandering point. An
	// interpolation speed of 0 or less makes VInterpTo jump straight to the target.
	const FVector NewLocation = FMath::VInterpTo(Location, TargetLocation, DeltaSeconds, InterpSpeed * InterpSpeedMult);
	// The false turns off sweeping, so the bird passes through geometry instead of stopping at it.
	SetActorLocationAndRotation(NewLocation, NewRotation, false, nullptr, ETeleportType::None);
}
