/*
 * Checks what the enemy's animation instance takes from its character each update and how hits
 * shake it. An update copies movement and state flags, works out the aim angle to the player and
 * moves the jiggle along. A hit sets a random jiggle target, which later updates approach while
 * the target itself fades to zero. The random tests fix the seed so that results repeat.
 */
#include "Components/SkeletalMeshComponent.h"
#include "Enemy/HV_EnemyAnimInstanceBase.h"
#include "EnemyTestFixture.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace
{
class FHV_EnemyAnimInstanceTest : public FEnemyTest
{
protected:
	FHV_EnemyAnimInstanceTest()
	{
		Enemy = SpawnEnemy();
		Enemy->GetMesh()->SetAnimInstanceClass(UHV_EnemyAnimInstanceBase::StaticClass());
		// The instance is created by the mesh once its class is set, so it is fetched afterwards.
		// The tests assert that it is not null before using it.
		Anim = Cast<UHV_EnemyAnimInstanceBase>(Enemy->GetMesh()->GetAnimInstance());
	}

	AHV_EnemyCharacterBase* Enemy = nullptr;
	UHV_EnemyAnimInstanceBase* Anim = nullptr;
};

// A speed of about 0.87 counts as standing and 2 as moving. The aim is the pitch towards the
// player: 100 ahead and 100 up gives 45 degrees, straight below gives -90.
TEST_F(FHV_EnemyAnimInstanceTest, TheUpdateCopiesTheEnemysFlagsAndAimsAtThePlayer)
{
	ASSERT_NE(Anim, nullptr);
	EXPECT_EQ(Anim->CharacterReference, Enemy);
	Enemy->bIsChasing = true;
	Enemy->bAggrod = true;
	Enemy->bIsJumping = true;
	Enemy->GetCharacterMovement()->Velocity = FVector(0.5f, 0.5f, 0.5f);
	Test.Player->SetActorLocation(FVector(100.0f, 0.0f, 100.0f));
	Anim->UpdateAnimation(1.0f / 60.0f);
	EXPECT_FALSE(Anim->bIsMoving);
	EXPECT_TRUE(Anim->bIsChasing);
	EXPECT_TRUE(Anim->bIsAggro);
	EXPECT_TRUE(Anim->bIsFalling);
	EXPECT_FALSE(Anim->bIsWandering);
	EXPECT_NEAR(Anim->CurrentAimAngle, 45.0f, 1e-3f);

	Enemy->GetCharacterMovement()->Velocity = FVector(2.0f, 0.0f, 0.0f);
	Test.Player->SetActorLocation(FVector(0.0f, 0.0f, -300.0f));
	Anim->UpdateAnimation(1.0f / 60.0f);
	EXPECT_TRUE(Anim->bIsMoving);
	EXPECT_NEAR(Anim->CurrentAimAngle, -90.0f, 1e-3f);
}

// With the default angles a full-strength hit turns each axis by 5 to 7.5 degrees either way. The
// roll also depends on the impulse's length, so its bounds allow for rounding in the normalising.
TEST_F(FHV_EnemyAnimInstanceTest, AHitKicksAJiggleThatRelaxesBackToRest)
{
	ASSERT_NE(Anim, nullptr);
	FMath::RandInit(42);
	for (int32 Hit = 0; Hit < 50; ++Hit)
	{
		Enemy->TriggerHitImpulseOnAnim(FVector(0.0f, 300.0f, 0.0f), FVector::ZeroVector, 1.0f);
		const FRotator Target = Anim->HitJiggleTarget;
		EXPECT_EQ(Target.Pitch, Target.Yaw);
		EXPECT_GE(FMath::Abs(Target.Pitch), 5.0f);
		EXPECT_LE(FMath::Abs(Target.Pitch), 7.5f);
		EXPECT_GE(FMath::Abs(Target.Roll), 5.0f - 1e-4f);
		EXPECT_LE(FMath::Abs(Target.Roll), 7.5f + 1e-4f);
	}
	// A zero impulse is a unit one: the roll is not scaled down.
	Anim->HitImpulse(FVector::ZeroVector, FVector::ZeroVector, 1.0f);
	EXPECT_GE(FMath::Abs(Anim->HitJiggleTarget.Roll), 5.0f - 1e-4f);
	Anim->HitImpulse(FVector(1.0f, 0.0f, 0.0f), FVector::ZeroVector, 0.0f);
	EXPECT_TRUE(Anim->HitJiggleTarget.IsNearlyZero(0.0f));

	Anim->HitImpulse(FVector(1.0f, 0.0f, 0.0f), FVector::ZeroVector, 1.0f);
	const float Kick = FMath::Abs(Anim->HitJiggleTarget.Pitch);
	Anim->UpdateAnimation(0.01f);
	EXPECT_GT(FMath::Abs(Anim->HitJiggle.Pitch), 0.0f);
	EXPECT_LT(FMath::Abs(Anim->HitJiggleTarget.Pitch), Kick);
	// Five seconds of frames, enough for both the target and the jiggle to settle near zero.
	for (int32 Frame = 0; Frame < 300; ++Frame)
	{
		Anim->UpdateAnimation(1.0f / 60.0f);
	}
	EXPECT_TRUE(Anim->HitJiggle.IsNearlyZero(1e-2f));
}

// The expected angles are drawn first from the same seed, so the code must take its random numbers
// in the same order and amount. An extra or swapped draw changes the result. The hit location has
// no part in the expected values.
TEST_F(FHV_EnemyAnimInstanceTest, AHitDrawsSignThenSizeForPitchAndYawThenForRoll)
{
	ASSERT_NE(Anim, nullptr);
	// Pitch and yaw scale with the X angle, roll with the Y angle; each takes a sign
	// (RandHelper(2): 1 is minus) and then a size from 1 to 1.5 times its angle.
	Anim->MaxImpulseAngleX = 2.0f;
	Anim->MaxImpulseAngleY = 10.0f;
	// At intensity 0.5 the pitch base is 2 * 0.5 = 1, giving 1 to 1.5 degrees, and the roll base
	// is 10 * 0.5 = 5, giving 5 to 7.5.
	const auto Angle = [](float Base)
	{
		const float Sign = FMath::RandHelper(2) == 1 ? -1.0f : 1.0f;
		return Sign * (Base + 0.5f * Base * FMath::FRand());
	};
	struct FRow
	{
		const char* Name;
		FVector Impulse;
		float Intensity;
		float RollScale;
	};
	const FRow Rows[] = {
		{"UnitImpulse", FVector(0.0f, 1.0f, 0.0f), 1.0f, 1.0f},
		{"LongImpulseIsNormalised", FVector(0.0f, 300.0f, 0.0f), 0.5f, 1.0f},
		{"ZeroImpulseTakesTheMeshForward", FVector::ZeroVector, 1.0f, 1.0f},
		{"TinyImpulseStaysUnnormalised", FVector(5e-5f, 0.0f, 0.0f), 1.0f, 5e-5f},
	};
	for (const FRow& Row : Rows)
	{
		for (int32 Seed = 1; Seed <= 20; ++Seed)
		{
			FMath::RandInit(Seed);
			const float PitchYaw = Angle(2.0f * Row.Intensity);
			const float Roll = Angle(10.0f * Row.Intensity);
			// Rewinds the generator so that HitImpulse sees the numbers just used for the
			// prediction.
			FMath::RandInit(Seed);
			Anim->HitImpulse(Row.Impulse, FVector(7.0f, 8.0f, 9.0f), Row.Intensity);
			EXPECT_EQ(Anim->HitJiggleTarget.Pitch, PitchYaw) << Row.Name << " seed " << Seed;
			EXPECT_EQ(Anim->HitJiggleTarget.Yaw, PitchYaw) << Row.Name << " seed " << Seed;
			// The roll has the opposite sign to its draw. The tolerance shrinks with the scale, as
			// the tiny impulse yields a roll below a thousandth of a degree.
			EXPECT_NEAR(Anim->HitJiggleTarget.Roll, -Row.RollScale * Roll, 1e-4f * Row.RollScale)
				<< Row.Name << " seed " << Seed;
		}
	}
}

// The player is placed high above, so an update that aimed anyway would leave a non-zero angle.
// The last call sends a hit to an enemy that was given no animation class, and the test only
// requires that it returns.
TEST_F(FEnemyTest, AnAnimationInstanceOutsideAnEnemyKeepsItsDefaults)
{
	Test.Player->SetActorLocation(FVector(0.0f, 0.0f, 500.0f));
	UHV_EnemyAnimInstanceBase* const Anim = NewObject<UHV_EnemyAnimInstanceBase>();
	Anim->InitializeAnimation();
	Anim->UpdateAnimation(0.1f);
	EXPECT_EQ(Anim->CharacterReference, nullptr);
	EXPECT_EQ(Anim->CurrentAimAngle, 0.0f);
	AHV_EnemyCharacterBase* const Enemy = SpawnEnemy();
	Enemy->TriggerHitImpulseOnAnim(FVector(1.0f, 0.0f, 0.0f), FVector::ZeroVector, 1.0f);
}
} // namespace
