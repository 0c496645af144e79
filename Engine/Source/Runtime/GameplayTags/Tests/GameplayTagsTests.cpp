/*
 * Checks tags, containers and the registry through their public calls. The tests share the
 * process-wide registry, so a name registered by one can still be there for the next, and the
 * groups use different root names. Most tags come from a helper that registers them on the spot;
 * the configuration test instead supplies its own settings text and looks the names up.
 */
#include "GameplayTagContainer.h"
#include "GameplayTagsManager.h"
#include "ReflectionChecks.h"
#include "TestEngine.h"
#include "TestStrings.h"

#include <gtest/gtest.h>

namespace
{
FGameplayTag Tag(const TCHAR* Name)
{
	// Registers instead of looking up, so the tag is valid even when no container holds it. A
	// false from HasTag then speaks about the container and not about an empty tag.
	return UGameplayTagsManager::Get().AddNativeGameplayTag(FName(Name));
}
}

TEST(GameplayTag, RegisteringATagRegistersItsParents)
{
	const FGameplayTag Sword = Tag(TEXT("Item.Weapon.Sword"));
	EXPECT_TRUE(Sword.IsValid());
	EXPECT_TRUE(UGameplayTagsManager::Get().IsRegistered(FName(TEXT("Item.Weapon"))));
	EXPECT_TRUE(UGameplayTagsManager::Get().IsRegistered(FName(TEXT("Item"))));
	EXPECT_EQ(Sword.RequestDirectParent(), FGameplayTag::RequestGameplayTag(FName(TEXT("Item.Weapon"))));
	// Registration works upwards only: "Item" is known, but a child of it that nobody registered
	// is not. Passing false keeps this expected miss out of the log.
	EXPECT_FALSE(FGameplayTag::RequestGameplayTag(FName(TEXT("Item.Unknown")), false).IsValid());
	EXPECT_FALSE(FGameplayTag().IsValid());
}

TEST(GameplayTag, ComparesByNameIgnoringCaseAndServesAsAMapKey)
{
	const FGameplayTag Lower = Tag(TEXT("status.poison"));
	// Looked up, not registered, in another case: were case significant, this would be the empty
	// tag and the comparison below would fail.
	const FGameplayTag Upper = FGameplayTag::RequestGameplayTag(FName(TEXT("Status.Poison")));
	EXPECT_EQ(Lower, Upper);

	TMap<FGameplayTag, int32> Counts;
	Counts.Add(Lower, 2);
	// The parent is a key of its own beside "status.poison", hence two entries.
	Counts.Add(Tag(TEXT("Status")), 5);
	ASSERT_NE(Counts.Find(Upper), nullptr);
	EXPECT_EQ(*Counts.Find(Upper), 2);
	EXPECT_EQ(Counts.Num(), 2);
	EXPECT_TRUE(Lower.MatchesTag(Tag(TEXT("Status"))));
	EXPECT_FALSE(Tag(TEXT("Status")).MatchesTag(Lower));
	EXPECT_FALSE(Lower.MatchesTag(FGameplayTag()));
}

TEST(GameplayTagContainer, HasTagSeesExplicitTagsAndTheirParentsButIteratesExplicitOnly)
{
	FGameplayTagContainer Container;
	Container.AddTag(Tag(TEXT("A.B.C")));
	Container.AddTag(Tag(TEXT("D")));

	EXPECT_TRUE(Container.HasTag(Tag(TEXT("A.B.C"))));
	EXPECT_TRUE(Container.HasTag(Tag(TEXT("A.B"))));
	EXPECT_TRUE(Container.HasTag(Tag(TEXT("A"))));
	EXPECT_FALSE(Container.HasTagExact(Tag(TEXT("A"))));
	EXPECT_FALSE(Container.HasTag(FGameplayTag()));
	// Sharing the parent "A" is not enough; "A.X" is neither explicit here nor a parent of an
	// explicit tag.
	EXPECT_FALSE(Container.HasTag(Tag(TEXT("A.X"))));

	TArray<FString> Iterated;
	for (const FGameplayTag& Each : Container)
	{
		Iterated.Add(Each.ToString());
	}
	EXPECT_EQ(Iterated, (TArray<FString>{TEXT("A.B.C"), TEXT("D")}));
}

TEST(GameplayTagContainer, EditsKeepParentsInStep)
{
	FGameplayTagContainer Container;
	Container.AddTagFast(Tag(TEXT("A.B")));
	Container.AddTagFast(Tag(TEXT("A.B")));
	EXPECT_EQ(Container.Num(), 2) << "AddTagFast does not check for duplicates";

	// A tag held only as a parent is not removed.
	EXPECT_FALSE(Container.RemoveTag(Tag(TEXT("A"))));
	EXPECT_TRUE(Container.HasTag(Tag(TEXT("A"))));

	// One removal clears both copies, taking the count from 2 to 0, and the rebuilt parents no
	// longer include "A".
	EXPECT_TRUE(Container.RemoveTag(Tag(TEXT("A.B"))));
	EXPECT_EQ(Container.Num(), 0);
	EXPECT_FALSE(Container.HasTag(Tag(TEXT("A"))));

	FGameplayTagContainer Other;
	Other.AddTag(Tag(TEXT("X.Y")));
	Other.AddTag(Tag(TEXT("Z")));
	Container.AddTag(Tag(TEXT("Z")));
	// "Z" is already present, so only "X.Y" is added: 1 + 1 = 2.
	Container.AppendTags(Other);
	EXPECT_EQ(Container.Num(), 2);
	EXPECT_TRUE(Container.HasTag(Tag(TEXT("X"))));

	FGameplayTagContainer Reordered;
	Reordered.AddTag(Tag(TEXT("X.Y")));
	Reordered.AddTag(Tag(TEXT("Z")));
	// The explicit tags are in opposite orders here: Z, X.Y against X.Y, Z.
	EXPECT_EQ(Container, Reordered);
	FGameplayTagContainer Copy = Container;
	EXPECT_EQ(Copy, Container);
	Copy.RemoveTag(Tag(TEXT("Z")));
	EXPECT_NE(Copy, Container);
}

TEST(GameplayTagsManager, ReadsTagsFromTheGameConfigurationAndSkipsMalformedEntries)
{
	FTestEngine Engine(FTestEngine::FOptions().GameIni(TEXT("[/Script/GameplayTags.GameplayTagsSettings]\n"
															 "+GameplayTagList=(Tag=\"Config.Alpha.One\",DevComment=\"\")\n"
															 "+GameplayTagList=(Tag=\"Bad Tag\",DevComment=\"\")\n"
															 "+GameplayTagList=(DevComment=\"no tag\")\n"
															 "+GameplayTagList=(Tag=\"Config.Beta\")\n")));
	const UGameplayTagsManager& Manager = UGameplayTagsManager::Get();
	EXPECT_TRUE(Manager.IsRegistered(FName(TEXT("Config.Alpha.One"))));
	// No line names this tag; it is registered as the parent of "Config.Alpha.One".
	EXPECT_TRUE(Manager.IsRegistered(FName(TEXT("Config.Alpha"))));
	EXPECT_TRUE(Manager.IsRegistered(FName(TEXT("Config.Beta"))));
	EXPECT_FALSE(Manager.IsRegistered(FName(TEXT("Bad Tag"))));
}

TEST(GameplayTagsReflection, TagTypesRoundTripTheirProperties)
{
	FTestEngine Engine;
	ExpectEveryRegisteredTypeRoundTrips();
}
