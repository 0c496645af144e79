/*
 * Holds references to classes and objects so that the garbage collector keeps them in memory until
 * they are released or the subsystem shuts down. The Keep methods add to one of two lists, the
 * Stop methods remove from it, and Deinitialize empties both.
 */
#include "Core/HV_AssetToolsSubsystem.h"

IMPLEMENT_UCLASS(UHV_AssetToolsSubsystem, "/Script/Wrenhollow")
{
	using ThisClass = UHV_AssetToolsSubsystem;
	Builder.Function(TEXT("KeepClassLoaded"), &ThisClass::KeepClassLoaded, FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("ClassToKeepLoaded")});
	Builder.Function(TEXT("KeepObjectLoaded"), &ThisClass::KeepObjectLoaded, FUNC_BlueprintCallable | FUNC_Final,
					 {TEXT("ObjectToKeepLoaded")});
	Builder.Function(TEXT("StopKeepingClassLoaded"), &ThisClass::StopKeepingClassLoaded,
					 FUNC_BlueprintCallable | FUNC_Final, {TEXT("ClassToStopKeepingLoaded")});
	Builder.Function(TEXT("StopKeepingObjectLoaded"), &ThisClass::StopKeepingObjectLoaded,
					 FUNC_BlueprintCallable | FUNC_Final, {TEXT("ObjectToStopKeepingLoaded")});
	// The collector follows only references it can see through reflection; unregistered, these
	// lists would not keep anything loaded.
	Builder.Property(TEXT("KeepLoadedObjectList"), &ThisClass::KeepLoadedObjectList);
	Builder.Property(TEXT("KeepLoadedClassList"), &ThisClass::KeepLoadedClassList);
}

void UHV_AssetToolsSubsystem::KeepClassLoaded(TSubclassOf<UObject> ClassToKeepLoaded)
{
	KeepLoadedClassList.Add(ClassToKeepLoaded.Get());
}

void UHV_AssetToolsSubsystem::KeepObjectLoaded(UObject* ObjectToKeepLoaded)
{
	KeepLoadedObjectList.Add(ObjectToKeepLoaded);
}

void UHV_AssetToolsSubsystem::StopKeepingClassLoaded(TSubclassOf<UObject> ClassToStopKeepingLoaded)
{
	// No count is kept: one call releases the class however often it was added.
	KeepLoadedClassList.Remove(ClassToStopKeepingLoaded.Get());
}

void UHV_AssetToolsSubsystem::StopKeepingObjectLoaded(UObject* ObjectToStopKeepingLoaded)
{
	KeepLoadedObjectList.Remove(ObjectToStopKeepingLoaded);
}

void UHV_AssetToolsSubsystem::Deinitialize()
{
	KeepLoadedClassList.Empty();
	KeepLoadedObjectList.Empty();
	Super::Deinitialize();
}
