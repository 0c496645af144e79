#include "WrenhollowTestWorld.h"

#include "UObject/UObjectGlobals.h"

IMPLEMENT_UCLASS(AWrenhollowTestPawn, "/Script/WrenhollowTests")
{
	Builder.Property(TEXT("Capsule"), &AWrenhollowTestPawn::Capsule);
}

AWrenhollowTestPawn::AWrenhollowTestPawn()
{
	Capsule = CreateDefaultSubobject<UCapsuleComponent>(FName(TEXT("Capsule")));
	Capsule->SetCollisionObjectType(ECC_Pawn);
	RootComponent = Capsule;
}

IMPLEMENT_UCLASS(AWrenhollowTestPost, "/Script/WrenhollowTests")
{
	Builder.Property(TEXT("Capsule"), &AWrenhollowTestPost::Capsule);
}

AWrenhollowTestPost::AWrenhollowTestPost()
{
	Capsule = CreateDefaultSubobject<UCapsuleComponent>(FName(TEXT("Capsule")));
	RootComponent = Capsule;
}

FWrenhollowTestWorld::FWrenhollowTestWorld()
{
	World = Engine.StartGame();
	Player = Engine.SpawnActor<AWrenhollowTestPawn>();
	Controller()->Possess(Player);
}

AWrenhollowTestPost* FWrenhollowTestWorld::SpawnPost(const FVector& Location)
{
	AWrenhollowTestPost* const Post =
		Engine.SpawnActor<AWrenhollowTestPost>(AWrenhollowTestPost::StaticClass(), FTransform(Location));
	Post->Capsule->SetCapsuleSize(20.f, 200.f);
	return Post;
}

void FWrenhollowTestWorld::PlaceCamera(const FVector& Location, float Yaw)
{
	// The camera manager takes its view from its view target at each camera
	// update: a post at the place, viewed at once.
	if (CameraPost == nullptr)
	{
		CameraPost = Engine.SpawnActor<AWrenhollowTestPost>();
		CameraPost->Capsule->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	}
	CameraPost->SetActorLocationAndRotation(Location, FRotator(0.f, Yaw, 0.f));
	Camera()->SetViewTarget(CameraPost);
	Camera()->UpdateCamera(0.f);
}
