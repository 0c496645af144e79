/*
 * Builds the small world that the world tests share: the constructor starts a game, spawns a pawn
 * and has the first player controller possess it. Collision posts are spawned on request. Each of
 * the three actors makes a single component its root, which gives it a location that can be set.
 */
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

IMPLEMENT_UCLASS(AWrenhollowTestViewPoint, "/Script/WrenhollowTests")
{
	Builder.Property(TEXT("Point"), &AWrenhollowTestViewPoint::Point);
}

AWrenhollowTestViewPoint::AWrenhollowTestViewPoint()
{
	Point = CreateDefaultSubobject<USceneComponent>(FName(TEXT("Point")));
	RootComponent = Point;
}

FWrenhollowTestWorld::FWrenhollowTestWorld()
{
	World = Engine.StartGame();
	Player = Engine.SpawnActor<AWrenhollowTestPawn>();
	// Controller() reads World, so World has to be assigned before this line.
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
	// The view point is spawned on the first call and reused afterwards, so later calls only move
	// it.
	if (ViewPoint == nullptr)
	{
		ViewPoint = Engine.SpawnActor<AWrenhollowTestViewPoint>();
		Camera()->SetViewTarget(ViewPoint);
	}
	ViewPoint->SetActorLocationAndRotation(Location, FRotator(0.f, Yaw, 0.f));
	// A zero time step refreshes the view at once without advancing time.
	Camera()->UpdateCamera(0.f);
}
