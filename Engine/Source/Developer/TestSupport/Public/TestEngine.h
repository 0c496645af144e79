// A steppable engine for tests: boots the whole platform in a temporary
// project folder (its own Config/, Content/ and Saved/), creates the engine
// object with its subsystems, and steps frames explicitly in the engine
// loop's documented order. StartGame makes the game instance and world of
// the configured framework classes and begins play, as the game does; script
// classes stand in for content. Shuts down when it goes away.
//
//   FTestEngine Engine(FTestEngine::FOptions().GameIni(TEXT("[/Script/KW_Utils.KW_Settings]\n...")));
//   UClass* Enemy = Engine.DeclareScriptClass<AActor>(TEXT("BP_Enemy_C"));
//   Engine.StartGame();
//   AActor* Spawned = Engine.SpawnActor<AActor>(Enemy);
//   Engine.Advance(1.0f);
#pragma once

#include "CoreMinimal.h"
#include "LaunchEngineLoop.h"
#include "TestProjectDirectory.h"

class AActor;
class UClass;
class UEngine;
class UGameInstance;
class UObject;
class UWorld;

class FTestEngine
{
public:
	/** What the project folder holds before the engine boots. */
	struct FOptions
	{
		FOptions& EngineIni(const FString& Contents)
		{
			DefaultEngineIni = Contents;
			return *this;
		}
		FOptions& GameIni(const FString& Contents)
		{
			DefaultGameIni = Contents;
			return *this;
		}
		FOptions& InputIni(const FString& Contents)
		{
			DefaultInputIni = Contents;
			return *this;
		}
		FOptions& GameUserSettingsIni(const FString& Contents)
		{
			SavedGameUserSettingsIni = Contents;
			return *this;
		}

		FString DefaultEngineIni;
		FString DefaultGameIni;
		FString DefaultInputIni;
		FString SavedGameUserSettingsIni;
	};

	/** The frame step Advance uses: 60 frames a second. */
	static constexpr float DefaultStep = 1.0f / 60.0f;

	explicit FTestEngine(const FOptions& Options = FOptions());
	FTestEngine(const FTestEngine&) = delete;
	FTestEngine& operator=(const FTestEngine&) = delete;
	~FTestEngine();

	/** Runs one frame of DeltaSeconds. */
	void Tick(float DeltaSeconds = DefaultStep);

	/** Runs Frames frames of DeltaSeconds each. */
	void TickFrames(int32 Frames, float DeltaSeconds = DefaultStep);

	/** Runs whole frames of Step until Seconds have passed (at least one frame). */
	void Advance(float Seconds, float Step = DefaultStep);

	/** Runs the work queued for the game thread, without a frame. */
	void PumpGameThread();

	/** Runs the garbage collector now. */
	void CollectGarbage();

	/**
	 * Makes the game instance and its world from the configured classes
	 * ([/Script/EngineSettings.GameMapsSettings] GameInstanceClass and
	 * GlobalDefaultGameMode of the engine ini), joins the player and begins play.
	 * Returns the world (null when the game could not start).
	 */
	UWorld* StartGame();

	/** The game's instance and world; null before StartGame. */
	UGameInstance* GetGameInstance() const;
	UWorld* GetWorld() const;

	/** Spawns an actor of Class (a T or subclass) in the game world at Transform. */
	template <typename T>
	T* SpawnActor(UClass* Class = T::StaticClass(), const FTransform& Transform = FTransform())
	{
		return static_cast<T*>(SpawnActorOfClass(Class, Transform));
	}

	/** Pauses or unpauses the game world as its first player would. */
	void SetPaused(bool bPaused);

	/** Sets the game world's time dilation (clamped as the world settings clamp it). */
	void SetTimeDilation(float Dilation);

	/**
	 * Declares a script class Name ("..._C") over Parent, kept for the engine's
	 * life; Defaults adjusts its default object. Events are overridden with
	 * OverrideScriptEvent (per class) or OverrideInstanceEvent (per object).
	 */
	UClass* DeclareScriptClass(const TCHAR* Name, UClass* Parent,
							   TFunction<void(UObject* DefaultObject)> Defaults = nullptr);
	template <typename T>
	UClass* DeclareScriptClass(const TCHAR* Name, TFunction<void(T* DefaultObject)> Defaults = nullptr)
	{
		return DeclareScriptClass(
			Name, T::StaticClass(),
			Defaults ? TFunction<void(UObject*)>([Defaults](UObject* Object) { Defaults(static_cast<T*>(Object)); })
					 : TFunction<void(UObject*)>());
	}

	UEngine* GetEngine() const;
	const FTestProjectDirectory& GetProject() const { return Project; }

private:
	AActor* SpawnActorOfClass(UClass* Class, const FTransform& Transform);

	FTestProjectDirectory Project;
	FEngineLoop EngineLoop;
};
