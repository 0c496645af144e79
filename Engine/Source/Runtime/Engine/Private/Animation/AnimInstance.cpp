/*
 * Plays montages for the skeletal mesh component that is its outer object, and keeps named curve
 * values. Montage_Play makes a new instance for each play, Montage_Stop starts its blend-out, and
 * UpdateAnimation advances the instances and deletes those no longer active. MontageInstances
 * holds raw pointers and owns them, so an instance must be deleted exactly once, on removal or in
 * the destructor.
 */
#include "Animation/AnimInstance.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimMontageInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Pawn.h"

IMPLEMENT_UENUM_NAMESPACED(ERootMotionMode, "/Script/Engine")
{
	Builder.Entry(TEXT("NoRootMotionExtraction"), ERootMotionMode::NoRootMotionExtraction);
	Builder.Entry(TEXT("IgnoreRootMotion"), ERootMotionMode::IgnoreRootMotion);
	Builder.Entry(TEXT("RootMotionFromEverything"), ERootMotionMode::RootMotionFromEverything);
	Builder.Entry(TEXT("RootMotionFromMontagesOnly"), ERootMotionMode::RootMotionFromMontagesOnly);
}

IMPLEMENT_UCLASS(UAnimInstance, "/Script/Engine")
{
	using ThisClass = UAnimInstance;
	Builder.ClassFlags(CLASS_Transient);
	Builder.Function(TEXT("TryGetPawnOwner"), &ThisClass::TryGetPawnOwner, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetOwningComponent"), &ThisClass::GetOwningComponent, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetOwningActor"), &ThisClass::GetOwningActor, FUNC_BlueprintCallable);
	Builder.Function(TEXT("GetCurveValue"), &ThisClass::GetCurveValue, FUNC_BlueprintCallable | FUNC_BlueprintPure,
					 {TEXT("CurveName")});
	Builder.Function(TEXT("Montage_Play"), &ThisClass::Montage_Play, FUNC_BlueprintCallable,
					 {TEXT("MontageToPlay"), TEXT("InPlayRate")});
	Builder.Function(TEXT("Montage_Stop"), &ThisClass::Montage_Stop, FUNC_BlueprintCallable,
					 {TEXT("InBlendOutTime"), TEXT("Montage")});
	Builder.Function(TEXT("Montage_IsPlaying"), &ThisClass::Montage_IsPlaying,
					 FUNC_BlueprintCallable | FUNC_BlueprintPure, {TEXT("Montage")});
	Builder.Property(TEXT("RootMotionMode"), &ThisClass::RootMotionMode, CPF_Edit);
}

UAnimInstance::~UAnimInstance()
{
	for (FAnimMontageInstance* Instance : MontageInstances)
	{
		delete Instance;
	}
}

// The instances are plain C++ objects, so their montages are reported to the collector by hand; a
// montage referenced only from here could otherwise be collected while in use.
void UAnimInstance::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	for (FAnimMontageInstance* Instance : static_cast<UAnimInstance*>(InThis)->MontageInstances)
	{
		Collector.AddReferencedObject(Instance->Montage, InThis);
	}
}

// Gives null when the outer is not a skeletal mesh component, and GetOwningActor and
// TryGetPawnOwner pass that null on.
USkeletalMeshComponent* UAnimInstance::GetOwningComponent() const
{
	return Cast<USkeletalMeshComponent>(GetOuter());
}

AActor* UAnimInstance::GetOwningActor() const
{
	const USkeletalMeshComponent* const Mesh = GetOwningComponent();
	return Mesh != nullptr ? Mesh->GetOwner() : nullptr;
}

APawn* UAnimInstance::TryGetPawnOwner() const
{
	return Cast<APawn>(GetOwningActor());
}

// An unknown curve reads as 0, the same as a curve whose value is 0.
float UAnimInstance::GetCurveValue(FName CurveName) const
{
	const float* const Value = AnimCurves.Find(CurveName);
	return Value != nullptr ? *Value : 0.0f;
}

void UAnimInstance::AddCurveValue(FName CurveName, float Value)
{
	AnimCurves.Add(CurveName, Value);
}

// Returns the montage's play length, or 0 if nothing was started. The length is not divided by the
// rate: a 2 second montage at rate 2 still returns 2.
float UAnimInstance::Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate)
{
	if (MontageToPlay == nullptr || MontageToPlay->GetPlayLength() <= 0.0f || InPlayRate == 0.0f)
	{
		return 0.0f;
	}
	// A montage restarts: its running instance blends out first.
	Montage_Stop(MontageToPlay->BlendOut.GetBlendTime(), MontageToPlay);
	// The earlier instance stays in the array while it blends out, so one montage can have several
	// instances at a time. The stop has to come before the Add, or it would stop the new one too.
	FAnimMontageInstance* const Instance = new FAnimMontageInstance(MontageToPlay);
	Instance->Play(InPlayRate);
	MontageInstances.Add(Instance);
	return MontageToPlay->GetPlayLength();
}

// A null Montage stops every instance. Only the blend-out time comes from the caller; the rest of
// the blend is that of a newly constructed FAlphaBlend.
void UAnimInstance::Montage_Stop(float InBlendOutTime, const UAnimMontage* Montage)
{
	const FAlphaBlend BlendOut(InBlendOutTime);
	for (FAnimMontageInstance* Instance : MontageInstances)
	{
		if (Montage == nullptr || Instance->Montage == Montage)
		{
			Instance->Stop(BlendOut);
		}
	}
}

bool UAnimInstance::Montage_IsPlaying(const UAnimMontage* Montage) const
{
	for (const FAnimMontageInstance* Instance : MontageInstances)
	{
		// Null matches any montage here too.
		if (Instance->IsPlaying() && (Montage == nullptr || Instance->Montage == Montage))
		{
			return true;
		}
	}
	return false;
}

FAnimMontageInstance* UAnimInstance::GetActiveInstanceForMontage(const UAnimMontage* Montage) const
{
	for (FAnimMontageInstance* Instance : MontageInstances)
	{
		// Null is no wildcard here, unlike in the two methods above. The search runs in the order
		// of play, and the first active match wins.
		if (Instance->Montage == Montage && Instance->IsActive())
		{
			return Instance;
		}
	}
	return nullptr;
}

void UAnimInstance::InitializeAnimation()
{
	NativeInitializeAnimation();
}

// The native update runs first, so a montage it starts or stops is already advanced in the same
// call.
void UAnimInstance::UpdateAnimation(float DeltaSeconds)
{
	NativeUpdateAnimation(DeltaSeconds);
	UpdateMontages(DeltaSeconds);
}

void UAnimInstance::UpdateMontages(float DeltaSeconds)
{
	for (FAnimMontageInstance* Instance : MontageInstances)
	{
		Instance->Advance(DeltaSeconds);
	}
	// Removal waits until every instance has advanced, so the array does not change under the loop
	// above.
	MontageInstances.RemoveAll(
		[](FAnimMontageInstance* Instance)
		{
			if (Instance->IsActive())
			{
				return false;
			}
			// The predicate frees the instance it removes. A pointer got earlier from
			// GetActiveInstanceForMontage is invalid from then on.
			delete Instance;
			return true;
		});
}
