/*
 * Pins down how console variables behave when they are registered, looked up, converted between
 * types, set at competing priorities, watched for changes and driven from a typed console line.
 * The variables at namespace scope live in the process-wide console manager and are shared by the
 * tests, so the fixtures call ResetAll on teardown to stop a value or priority leaking into the
 * next test. Tests that need a name of their own register it locally. Three parameterised tables
 * cover float saturation, priority order and boolean words, while the console line tests follow
 * input from variable matching to exec handlers and then to variable creation.
 */
#include "HAL/IConsoleManager.h"

#include "HAL/ConsoleManagerTestHooks.h"
#include "Misc/CoreMisc.h"
#include "Misc/OutputDevice.h"
#include "ServicesTestUtils.h"

#include "TestParamNames.h"

#include <gtest/gtest.h>

#include <string>

using ServicesTest::ToUtf8;

namespace
{
// Registered once for the whole binary, as modules do at static initialisation.
TAutoConsoleVariable<bool> CVarStaticBool(TEXT("test.cvar.StaticBool"), true, TEXT("A bool registered statically."));
// Objects in one source file are initialised in order of definition, so this registration runs
// second. Moving it above CVarStaticBool would make false the kept default and break the first
// test.
TAutoConsoleVariable<bool> CVarStaticBoolAgain(TEXT("TEST.CVAR.STATICBOOL"), false,
											   TEXT("A second registration of the same name."));
// The default and the help text are compared verbatim by the console printing test, so changing
// either means changing the expected output there.
TAutoConsoleVariable<int32> CVarInt(TEXT("test.cvar.Int"), 32,
									TEXT("The number of things. Valid values between 1 and 64"));
TAutoConsoleVariable<float> CVarFloat(TEXT("test.cvar.Float"), 1.0f, TEXT("A scale."));
TAutoConsoleVariable<FString> CVarString(TEXT("test.cvar.String"), TEXT(""), TEXT("Path to level list"));
TAutoConsoleVariable<int32> CVarReadOnly(TEXT("test.cvar.ReadOnly"), 1, TEXT("Fixed."), ECVF_ReadOnly);

IConsoleManager& Console()
{
	return IConsoleManager::Get();
}

// ResetAll matters because a variable remembers the priority of its last accepted set. A test that
// leaves CVarInt at console priority would otherwise cause a later test's code-priority set to be
// ignored.
class ConsoleVariableTest : public testing::Test
{
protected:
	void TearDown() override { FConsoleManagerTestHooks::ResetAll(); }
};

TEST_F(ConsoleVariableTest, SecondRegistrationOfANameReturnsTheFirstVariable)
{
	EXPECT_EQ(CVarStaticBool.AsVariable(), CVarStaticBoolAgain.AsVariable());
	EXPECT_TRUE(CVarStaticBoolAgain.GetValueOnGameThread()) << "the first registration's default is kept";
	EXPECT_EQ(ToUtf8(CVarStaticBool->GetHelp()), "A bool registered statically.");

	// Writing through one wrapper and reading through the other shows that both use the same
	// storage, not two copies that started out equal.
	CVarStaticBoolAgain->Set(TEXT("0"));
	EXPECT_FALSE(CVarStaticBool.GetValueOnGameThread());
	EXPECT_FALSE(CVarStaticBool.GetValueOnAnyThread());

	// Equal pointers do not prove that the name list has a single entry, so the names are
	// enumerated and counted as well.
	int32 Count = 0;
	for (const FString& Name : FConsoleManagerTestHooks::GetVariableNames())
	{
		Count += Name == FString(TEXT("test.cvar.staticbool")) ? 1 : 0;
	}
	EXPECT_EQ(Count, 1);
}

TEST_F(ConsoleVariableTest, FindIgnoresCaseAndIsNullWhenAbsent)
{
	EXPECT_EQ(Console().FindConsoleVariable(TEXT("Test.CVar.Int")), CVarInt.AsVariable());
	EXPECT_EQ(Console().FindConsoleVariable(TEXT("test.cvar.int")), CVarInt.AsVariable());
	// An unknown name, an empty name and a null pointer give the same null result, so a caller
	// needs just one check.
	EXPECT_EQ(Console().FindConsoleVariable(TEXT("kw.DisableFocusHacks")), nullptr);
	EXPECT_EQ(Console().FindConsoleVariable(TEXT("")), nullptr);
	EXPECT_EQ(Console().FindConsoleVariable(nullptr), nullptr);
}

TEST_F(ConsoleVariableTest, TypedVariablesConvertOnReadAndPrint)
{
	EXPECT_EQ(CVarInt.GetValueOnGameThread(), 32);
	EXPECT_EQ(ToUtf8(CVarInt->GetString()), "32");
	EXPECT_FLOAT_EQ(CVarInt->GetFloat(), 32.0f);
	EXPECT_TRUE(CVarInt->GetBool());
	// A whole-numbered float still prints with a decimal part, "1.0" and not "1".
	EXPECT_EQ(ToUtf8(CVarFloat->GetString()), "1.0");
	CVarFloat->Set(0.5f);
	EXPECT_EQ(ToUtf8(CVarFloat->GetString()), "0.5");
	// Text is parsed to the variable's own type first and converted again on read: "2.75" is
	// stored as 2.75f and GetInt truncates it to 2.
	CVarFloat->Set(TEXT("2.75"));
	EXPECT_EQ(CVarFloat->GetInt(), 2);
	EXPECT_EQ(ToUtf8(CVarStaticBool->GetString()), "true");
	CVarStaticBool->Set(TEXT("off"));
	EXPECT_EQ(ToUtf8(CVarStaticBool->GetString()), "false");
	EXPECT_EQ(CVarStaticBool->GetInt(), 0);
	// An integer variable also accepts boolean words, so "true" is stored as 1. Unparsable text is
	// not rejected: "junk" replaces that 1 with 0.
	CVarInt->Set(TEXT("true"));
	EXPECT_EQ(CVarInt.GetValueOnGameThread(), 1);
	CVarInt->Set(TEXT("junk"));
	EXPECT_EQ(CVarInt.GetValueOnGameThread(), 0);
	EXPECT_TRUE(CVarString.GetValueOnGameThread().IsEmpty());
	EXPECT_EQ(CVarString->GetType(), EConsoleVariableType::String);
}

// One row of the conversion table: the text to store in the float variable and the integer it must
// then read as.
struct FFloatToIntCase
{
	const TCHAR* Text;
	int32 Expected;
};

class ConsoleVariableFloatToIntTest : public testing::TestWithParam<FFloatToIntCase>
{
protected:
	void TearDown() override { FConsoleManagerTestHooks::ResetAll(); }
};

// Out-of-range floats saturate instead of wrapping (int32(float) is undefined there).
TEST_P(ConsoleVariableFloatToIntTest, FloatReadsAsIntByTruncationWithSaturation)
{
	CVarFloat->Set(GetParam().Text);
	EXPECT_EQ(CVarFloat->GetInt(), GetParam().Expected) << ToUtf8(GetParam().Text);
}

// The rows sit around the int32 limits. 3.4e9 is above 2147483647 and clamps to it. 2147483520 is
// the largest float below 2^31, so it must come through exactly, and -2147483648 is exactly
// representable as well. 1e39 is beyond the range of float yet still clamps to the maximum, and a
// NaN reads as 0. Case names are derived from Text, and googletest needs them to be unique.
INSTANTIATE_TEST_SUITE_P(Ranges, ConsoleVariableFloatToIntTest,
						 testing::Values(FFloatToIntCase{TEXT("-2.75"), -2}, FFloatToIntCase{TEXT("3.4e9"), INT32_MAX},
										 FFloatToIntCase{TEXT("-3.4e9"), INT32_MIN},
										 FFloatToIntCase{TEXT("2147483520"), 2147483520},
										 FFloatToIntCase{TEXT("-2147483648"), INT32_MIN},
										 FFloatToIntCase{TEXT("1e39"), INT32_MAX}, FFloatToIntCase{TEXT("nan"), 0}),
						 UE::TestParamNames::NamedByText(&FFloatToIntCase::Text));

// bSecondApplies decides both the expected value and the expected set-by flag, since the two must
// change together or not at all.
struct FPriorityCase
{
	EConsoleVariableFlags First;
	EConsoleVariableFlags Second;
	bool bSecondApplies;
};

class ConsoleVariablePriorityTest : public testing::TestWithParam<FPriorityCase>
{
protected:
	void TearDown() override { FConsoleManagerTestHooks::ResetAll(); }
};

TEST_P(ConsoleVariablePriorityTest, LowerPrioritySetIsIgnored)
{
	const FPriorityCase& Case = GetParam();
	// Both values differ from the default of 32, so in rows where the second set loses, a first
	// set that was wrongly refused would show up as 32 instead of 1.
	CVarInt->Set(TEXT("1"), Case.First);
	CVarInt->Set(TEXT("2"), Case.Second);
	EXPECT_EQ(CVarInt.GetValueOnGameThread(), Case.bSecondApplies ? 2 : 1)
		<< ToUtf8(GetConsoleVariableSetByName(Case.First)) << " then "
		<< ToUtf8(GetConsoleVariableSetByName(Case.Second));
	// A refused set must leave the earlier priority in place too. If it altered the flag while
	// keeping the value, later sets would be judged against the wrong level.
	EXPECT_EQ(CVarInt->GetFlags() & ECVF_SetByMask, Case.bSecondApplies ? Case.Second : Case.First);
}

// Read from the second row down, the refused rows walk the whole order one adjacent pair at a
// time: constructor, scalability, game setting, project setting, system settings ini, device
// profile, console variables ini, command line, code, console. The last two rows show that an
// equal priority applies, so the latest set wins within a level. A new level needs a row against
// each neighbour.
INSTANTIATE_TEST_SUITE_P(SetByOrder, ConsoleVariablePriorityTest,
						 testing::Values(FPriorityCase{ECVF_SetByConstructor, ECVF_SetByScalability, true},
										 FPriorityCase{ECVF_SetByScalability, ECVF_SetByConstructor, false},
										 FPriorityCase{ECVF_SetByGameSetting, ECVF_SetByScalability, false},
										 FPriorityCase{ECVF_SetByProjectSetting, ECVF_SetByGameSetting, false},
										 FPriorityCase{ECVF_SetBySystemSettingsIni, ECVF_SetByProjectSetting, false},
										 FPriorityCase{ECVF_SetByDeviceProfile, ECVF_SetBySystemSettingsIni, false},
										 FPriorityCase{ECVF_SetByConsoleVariablesIni, ECVF_SetByDeviceProfile, false},
										 FPriorityCase{ECVF_SetByCommandline, ECVF_SetByConsoleVariablesIni, false},
										 FPriorityCase{ECVF_SetByCode, ECVF_SetByCommandline, false},
										 FPriorityCase{ECVF_SetByConsole, ECVF_SetByCode, false},
										 FPriorityCase{ECVF_SetByCode, ECVF_SetByConsole, true},
										 FPriorityCase{ECVF_SetByConsoleVariablesIni, ECVF_SetByCode, true},
										 FPriorityCase{ECVF_SetByCode, ECVF_SetByCode, true},
										 FPriorityCase{ECVF_SetByConsole, ECVF_SetByConsole, true}),
						 [](const testing::TestParamInfo<FPriorityCase>& Info)
						 {
							 // Both names go into the test name in order, because code then
							 // console and console then code are separate rows.
							 return UE::TestParamNames::FromText(GetConsoleVariableSetByName(Info.param.First)) +
									"_Then_" +
									UE::TestParamNames::FromText(GetConsoleVariableSetByName(Info.param.Second));
						 });

struct FBoolTextCase
{
	const TCHAR* Text;
	bool bExpected;
};

class ConsoleVariableBoolTextTest : public testing::TestWithParam<FBoolTextCase>
{
protected:
	void TearDown() override { FConsoleManagerTestHooks::ResetAll(); }
};

// The variable holds text, so the boolean meaning is worked out when GetBool reads it, not when
// the text is set.
TEST_P(ConsoleVariableBoolTextTest, StringVariableReadsAsBool)
{
	const FBoolTextCase& Case = GetParam();
	CVarString->Set(Case.Text);
	EXPECT_EQ(CVarString->GetBool(), Case.bExpected) << "\"" << ToUtf8(Case.Text) << "\"";
}

// Words match regardless of case and surrounding spaces, but must match whole: "truex" is false.
// Other text counts as a number and is true when non-zero. "0.5" is true, so the number is not
// truncated to an integer before the test.
INSTANTIATE_TEST_SUITE_P(Words, ConsoleVariableBoolTextTest,
						 testing::Values(FBoolTextCase{TEXT("1"), true}, FBoolTextCase{TEXT("0"), false},
										 FBoolTextCase{TEXT("true"), true}, FBoolTextCase{TEXT("TRUE"), true},
										 FBoolTextCase{TEXT("False"), false}, FBoolTextCase{TEXT("yes"), true},
										 FBoolTextCase{TEXT("No"), false}, FBoolTextCase{TEXT("on"), true},
										 FBoolTextCase{TEXT("OFF"), false}, FBoolTextCase{TEXT(" true "), true},
										 FBoolTextCase{TEXT("2"), true}, FBoolTextCase{TEXT("-1"), true},
										 FBoolTextCase{TEXT("0.5"), true}, FBoolTextCase{TEXT("0.0"), false},
										 FBoolTextCase{TEXT("abc"), false}, FBoolTextCase{TEXT(""), false},
										 FBoolTextCase{TEXT("truex"), false}),
						 UE::TestParamNames::NamedByText(&FBoolTextCase::Text));

TEST_F(ConsoleVariableTest, StringVariableReadsAsNumbers)
{
	CVarString->Set(TEXT("3"));
	EXPECT_EQ(CVarString->GetInt(), 3);
	// Leading space is skipped and parsing stops at the first character that does not fit, so "
	// -12xyz" gives -12.
	CVarString->Set(TEXT(" -12xyz"));
	EXPECT_EQ(CVarString->GetInt(), -12);
	// The original text is kept, so each read parses it afresh: the same "3.7" gives 3 as an
	// integer and 3.7 as a float.
	CVarString->Set(TEXT("3.7"));
	EXPECT_EQ(CVarString->GetInt(), 3);
	EXPECT_FLOAT_EQ(CVarString->GetFloat(), 3.7f);
	CVarString->Set(TEXT("abc"));
	EXPECT_EQ(CVarString->GetInt(), 0);
}

TEST_F(ConsoleVariableTest, RegistrationAdoptsAVariableCreatedFromConfiguration)
{
	// Stands in for a value read from configuration before the owning code has registered the
	// variable. No type is known yet, so it is held as a string.
	IConsoleVariable* Created =
		Console().RegisterConsoleVariable(TEXT("test.cvar.Adopted"), TEXT("0"), TEXT(""),
										  ECVF_Unregistered | ECVF_CreatedFromIni | ECVF_SetByConsoleVariablesIni);
	ASSERT_NE(Created, nullptr);
	EXPECT_EQ(Created->GetType(), EConsoleVariableType::String);

	// Registration converts the existing object in place: its type goes from string to bool, the
	// text "0" becomes false despite the default of true, and the help text is filled in.
	TAutoConsoleVariable<bool> Registered(TEXT("Test.CVar.Adopted"), true, TEXT("Adopted help."));
	EXPECT_EQ(Registered.AsVariable(), Created) << "the same object, so earlier lookups stay valid";
	EXPECT_EQ(Created->GetType(), EConsoleVariableType::Bool);
	EXPECT_FALSE(Registered.GetValueOnGameThread()) << "the configured value wins over the default";
	EXPECT_EQ(ToUtf8(Registered->GetHelp()), "Adopted help.");
	EXPECT_FALSE(Registered->TestFlags(ECVF_Unregistered));
	// The configuration priority survives adoption, so a later set from a lower level is still
	// refused.
	EXPECT_EQ(Registered->GetFlags() & ECVF_SetByMask, ECVF_SetByConsoleVariablesIni);

	// Once adopted, it is a registered variable: a reset restores the registration default.
	FConsoleManagerTestHooks::ResetAll();
	EXPECT_EQ(Console().FindConsoleVariable(TEXT("test.cvar.Adopted")), Created);
	EXPECT_TRUE(Registered.GetValueOnGameThread());
	// This name was added to the shared manager by the test itself, so it is taken out again here.
	Console().UnregisterConsoleObject(Created);
}

// The manager keeps a binding to the caller's variable, so that variable must outlive the
// reference object. The inner scope ends the bindings while ModuleValue and ModuleText still
// exist.
TEST_F(ConsoleVariableTest, ReferenceVariableWritesIntoTheModuleVariable)
{
	int32 ModuleValue = 4;
	FString ModuleText(TEXT("start"));
	{
		FAutoConsoleVariableRef RefInt(TEXT("test.cvar.RefInt"), ModuleValue, TEXT("Bound int."));
		FAutoConsoleVariableRef RefText(TEXT("test.cvar.RefText"), ModuleText, TEXT("Bound text."));
		EXPECT_EQ(RefInt->GetInt(), 4);
		RefInt->Set(TEXT("11"), ECVF_SetByConsole);
		EXPECT_EQ(ModuleValue, 11);
		// A direct write to the bound variable shows up on the next read, so the console side
		// holds no cached copy.
		ModuleValue = 12;
		EXPECT_EQ(ToUtf8(Console().FindConsoleVariable(TEXT("TEST.CVAR.REFINT"))->GetString()), "12");
		RefText->Set(TEXT("changed"));
		EXPECT_EQ(ToUtf8(ModuleText), "changed");
	}
	EXPECT_EQ(Console().FindConsoleVariable(TEXT("test.cvar.RefInt")), nullptr) << "unregistered with its binding";
	EXPECT_EQ(Console().FindConsoleVariable(TEXT("test.cvar.RefText")), nullptr);
}

TEST_F(ConsoleVariableTest, ReferenceVariableAdoptsTheConfiguredValue)
{
	// The configured "9" must be written into ModuleValue at registration, replacing its initial
	// 1.0.
	Console().RegisterConsoleVariable(TEXT("test.cvar.RefAdopt"), TEXT("9"), TEXT(""),
									  ECVF_Unregistered | ECVF_SetByConsoleVariablesIni);
	float ModuleValue = 1.0f;
	FAutoConsoleVariableRef Ref(TEXT("test.cvar.RefAdopt"), ModuleValue, TEXT("Bound float."));
	EXPECT_FLOAT_EQ(ModuleValue, 9.0f);
	bool bOther = true;
	{
		// A second reference registration shares the variable and does not bind bOther.
		FAutoConsoleVariableRef Second(TEXT("test.cvar.RefAdopt"), bOther, TEXT("Other."));
		EXPECT_EQ(Second.AsVariable(), Ref.AsVariable());
	}
	EXPECT_NE(Console().FindConsoleVariable(TEXT("test.cvar.RefAdopt")), nullptr)
		<< "the second registration's end leaves the first one's variable alone";
	// No priority is passed, so this also relies on the default priority of Set being at least
	// that of the console variables ini.
	Ref->Set(TEXT("3"));
	EXPECT_FLOAT_EQ(ModuleValue, 3.0f);
	EXPECT_TRUE(bOther);
}

// The single callback runs before the added listener, and both see the new value already in place.
// Only the set to 5 reaches them: 6 arrives at code priority after a console set and is refused,
// and 7 is accepted after both have been detached.
TEST_F(ConsoleVariableTest, ChangeListenersRunForAcceptedSetsOnly)
{
	std::vector<std::string> Seen;
	CVarInt->SetOnChangedCallback(FConsoleVariableDelegate::CreateLambda(
		[&Seen](IConsoleVariable* Variable) { Seen.push_back("callback " + ToUtf8(Variable->GetString())); }));
	const FDelegateHandle Handle = CVarInt->OnChangedDelegate().AddLambda(
		[&Seen](IConsoleVariable* Variable) { Seen.push_back("listener " + ToUtf8(Variable->GetString())); });
	CVarInt->Set(TEXT("5"), ECVF_SetByConsole);
	CVarInt->Set(TEXT("6"), ECVF_SetByCode);
	// The lambdas capture the local Seen by reference while CVarInt outlives the test, so both
	// must be detached before Seen goes out of scope.
	CVarInt->OnChangedDelegate().Remove(Handle);
	CVarInt->SetOnChangedCallback(FConsoleVariableDelegate());
	CVarInt->Set(TEXT("7"), ECVF_SetByConsole);
	EXPECT_EQ(Seen, (std::vector<std::string>{"callback 5", "listener 5"}));
}

TEST_F(ConsoleVariableTest, UnregisteredVariableStaysReadableThroughOldPointers)
{
	IConsoleVariable* Created = Console().RegisterConsoleVariable(TEXT("test.cvar.Temporary"), TEXT("5"), TEXT(""),
																  ECVF_Unregistered | ECVF_SetByConsole);
	// Removal takes the name out of lookup but keeps the object alive, which is why Created can
	// still be read below.
	FConsoleManagerTestHooks::RemoveCreatedVariables();
	EXPECT_EQ(Console().FindConsoleVariable(TEXT("test.cvar.Temporary")), nullptr);
	EXPECT_EQ(Created->GetInt(), 5);
	EXPECT_NE(Console().FindConsoleVariable(TEXT("test.cvar.Int")), nullptr) << "registered variables stay";
}

// Constructing one registers it as an exec handler and destroying it ends that. It records each
// line it is offered, including those it declines, so tests can tell whether a line got this far.
// Returning false lets the manager carry on with the line.
class FRecordingExec : public FSelfRegisteringExec
{
public:
	bool Exec(UWorld* InWorld, const TCHAR* Cmd, FOutputDevice& Ar) override
	{
		Commands.push_back(ToUtf8(Cmd));
		// The trailing space in the prefix means the bare word "Slomo" is not claimed.
		if (FString(Cmd).StartsWith(TEXT("Slomo ")))
		{
			Ar.Log(TEXT("slomo handled"));
			return true;
		}
		return false;
	}

	std::vector<std::string> Commands;
};

TEST_F(ConsoleVariableTest, ConsoleLineSetsAVariableWithConsolePriority)
{
	FStringOutputDevice Output;
	// Extra spaces around the name and value are dropped, and the reply uses the registered
	// spelling, not the one typed.
	EXPECT_TRUE(Console().ProcessUserConsoleInput(TEXT("  TEST.CVAR.INT   7  "), Output, nullptr));
	EXPECT_EQ(CVarInt.GetValueOnGameThread(), 7);
	EXPECT_EQ(CVarInt->GetFlags() & ECVF_SetByMask, ECVF_SetByConsole);
	EXPECT_EQ(ToUtf8(Output.GetText()), "test.cvar.Int = 7\n");

	CVarInt->Set(TEXT("8"), ECVF_SetByCode);
	EXPECT_EQ(CVarInt.GetValueOnGameThread(), 7) << "code does not override the console";

	Output.Reset();
	// Quotes keep the inner space as part of the value and are themselves removed.
	EXPECT_TRUE(Console().ProcessUserConsoleInput(TEXT("test.cvar.String \"a b\""), Output, nullptr));
	EXPECT_EQ(ToUtf8(CVarString.GetValueOnGameThread()), "a b");
}

TEST_F(ConsoleVariableTest, ConsoleLineWithOnlyANamePrintsValueAndHelp)
{
	FStringOutputDevice Output;
	EXPECT_TRUE(Console().ProcessUserConsoleInput(TEXT("test.cvar.int"), Output, nullptr));
	EXPECT_EQ(ToUtf8(Output.GetText()), "test.cvar.Int = 32\nThe number of things. Valid values between 1 and 64\n");
	Output.Reset();
	EXPECT_TRUE(Console().ProcessUserConsoleInput(TEXT("test.cvar.String"), Output, nullptr));
	EXPECT_EQ(ToUtf8(Output.GetText()), "test.cvar.String = \nPath to level list\n");
	Output.Reset();
	// A lone question mark is a query like the bare name, not a value. Parsed as one, it would
	// overwrite the 32.
	EXPECT_TRUE(Console().ProcessUserConsoleInput(TEXT("test.cvar.Int ?"), Output, nullptr));
	EXPECT_EQ(ToUtf8(Output.GetText()), "test.cvar.Int = 32\nThe number of things. Valid values between 1 and 64\n");
	EXPECT_EQ(CVarInt.GetValueOnGameThread(), 32) << "printing does not change the value";
}

TEST_F(ConsoleVariableTest, ConsoleLineForAReadOnlyVariableIsRefused)
{
	FStringOutputDevice Output;
	// The result is true although nothing changed: it tells that the line was recognised, not that
	// the set succeeded.
	EXPECT_TRUE(Console().ProcessUserConsoleInput(TEXT("test.cvar.ReadOnly 5"), Output, nullptr));
	EXPECT_EQ(CVarReadOnly.GetValueOnGameThread(), 1);
	EXPECT_EQ(ToUtf8(Output.GetText()), "test.cvar.ReadOnly is read-only and was not changed.\n");
	CVarReadOnly->Set(TEXT("5"), ECVF_SetByConsole);
	EXPECT_EQ(CVarReadOnly.GetValueOnGameThread(), 1) << "the console priority is refused however it is set";
	// Read-only blocks the console, not code. This set also shows that the refused console attempt
	// did not raise the stored priority, or code would have been ignored here.
	CVarReadOnly->Set(TEXT("5"), ECVF_SetByCode);
	EXPECT_EQ(CVarReadOnly.GetValueOnGameThread(), 5);
}

TEST_F(ConsoleVariableTest, OtherCommandsGoToTheExecHandlersBeforeCreatingAVariable)
{
	FRecordingExec Exec;
	FStringOutputDevice Output;
	EXPECT_TRUE(Console().ProcessUserConsoleInput(TEXT("Slomo 0.5"), Output, nullptr));
	EXPECT_EQ(Exec.Commands, std::vector<std::string>{"Slomo 0.5"});
	EXPECT_EQ(ToUtf8(Output.GetText()), "slomo handled\n");
	// A line claimed by a handler must not also create a variable from its first word.
	EXPECT_EQ(Console().FindConsoleVariable(TEXT("Slomo")), nullptr);

	// Variables are matched before the exec handlers see the line.
	EXPECT_TRUE(Console().ProcessUserConsoleInput(TEXT("test.cvar.Int 5"), Output, nullptr));
	// The count is still 1, so the handler was never offered the line that set the variable.
	EXPECT_EQ(Exec.Commands.size(), 1u);

	// An unclaimed "Name Value" line creates a string variable.
	EXPECT_TRUE(Console().ProcessUserConsoleInput(TEXT("kw.EnableStickDebugging 1"), Output, nullptr));
	IConsoleVariable* Created = Console().FindConsoleVariable(TEXT("kw.enablestickdebugging"));
	ASSERT_NE(Created, nullptr);
	EXPECT_EQ(Created->GetType(), EConsoleVariableType::String);
	EXPECT_TRUE(Created->GetBool());
	EXPECT_EQ(Created->GetFlags() & ECVF_SetByMask, ECVF_SetByConsole);

	// An unclaimed bare word is reported, and nothing is created.
	Output.Reset();
	EXPECT_FALSE(Console().ProcessUserConsoleInput(TEXT("NoSuchCommand"), Output, nullptr));
	EXPECT_EQ(ToUtf8(Output.GetText()), "Command not recognized: NoSuchCommand\n");
	EXPECT_EQ(Console().FindConsoleVariable(TEXT("NoSuchCommand")), nullptr);
	// A line of spaces holds no command and reports false.
	EXPECT_FALSE(Console().ProcessUserConsoleInput(TEXT("   "), Output, nullptr));
}

TEST_F(ConsoleVariableTest, ExecHandlerStopsReceivingCommandsWhenDestroyed)
{
	FStringOutputDevice Output;
	{
		FRecordingExec Exec;
		EXPECT_TRUE(Console().ProcessUserConsoleInput(TEXT("Slomo 2"), Output, nullptr));
	}
	// Handlers are asked directly because ProcessUserConsoleInput would turn the unclaimed "Slomo
	// 2" into a new variable and return true, hiding whether the destroyed handler was still being
	// called.
	EXPECT_FALSE(FSelfRegisteringExec::StaticExec(nullptr, TEXT("Slomo 2"), Output));
}
} // namespace
