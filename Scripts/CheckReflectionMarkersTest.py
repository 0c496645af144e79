#!/usr/bin/env python3
"""Tests of CheckReflectionMarkers.py on small trees written here."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "CheckReflectionMarkers.py")

HEADER = """
UCLASS()
class UThing : public UObject
{
	DECLARE_UCLASS(UThing, UObject)

	UFUNCTION(BlueprintCallable, BlueprintPure)
	int32 GetCount() const { return Count; }

	UFUNCTION(BlueprintNativeEvent)
	void Hit(float Damage);
	virtual void Hit_Implementation(float Damage) {}

	// UPROPERTY(Config) in a comment is not a marker.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, meta = (ExposeOnSpawn = "true"))
	int32 Count = 0;

	UPROPERTY(Config)
	TMap<FName, TArray<int32>> Pools;

	UPROPERTY()
	uint8 bFlag : 1;

	int32 NotReflected = 0;
};

USTRUCT()
struct FPair
{
	DECLARE_USTRUCT(FPair)

	UPROPERTY(Transient)
	float Weight = 1.0f;
};
"""

SOURCE = """
IMPLEMENT_UCLASS(UThing, "/Script/Test")
{
	Builder.ClassFlags(CLASS_None);
	Builder.Function(TEXT("GetCount"), &UThing::GetCount, FUNC_BlueprintCallable | FUNC_BlueprintPure);
	Builder.Event<void(float)>(TEXT("Hit"), FUNC_BlueprintNativeEvent, {TEXT("Damage")});
	Builder.Property(TEXT("Count"), &UThing::Count,
					 CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_ExposeOnSpawn);
	Builder.Property(TEXT("Pools"), &UThing::Pools, CPF_Config);
	Builder.BitfieldBool(TEXT("bFlag"), BITFIELD_ACCESSORS(UThing, bFlag));
}

IMPLEMENT_USTRUCT(FPair, "/Script/Test")
{
	Builder.Property(TEXT("Weight"), &FPair::Weight, CPF_Transient);
}
"""


class CheckReflectionMarkersTest(unittest.TestCase):
    def run_check(self, header, source):
        with tempfile.TemporaryDirectory() as root:
            folder = os.path.join(root, "Plugins", "Mod")
            os.makedirs(folder)
            with open(os.path.join(folder, "Thing.h"), "w") as handle:
                handle.write(textwrap.dedent(header))
            with open(os.path.join(folder, "Thing.cpp"), "w") as handle:
                handle.write(textwrap.dedent(source))
            result = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
            return result.returncode, result.stdout

    def test_agreeing_registrations_pass(self):
        code, output = self.run_check(HEADER, SOURCE)
        self.assertEqual(code, 0, output)
        code, output = self.run_check(
            HEADER.replace("UPROPERTY(Transient)", "UPROPERTY(Transient, AdvancedDisplay)"),
            SOURCE.replace("&FPair::Weight, CPF_Transient", "&FPair::Weight, CPF_Transient | CPF_AdvancedDisplay"),
        )
        self.assertEqual(code, 0, output)

    def test_each_disagreement_names_class_and_member(self):
        cases = [
            # A builder line left out.
            (HEADER, SOURCE.replace('\tBuilder.Property(TEXT("Pools"), &UThing::Pools, CPF_Config);\n', ""),
             "UThing::Pools has a UPROPERTY marker but no builder line"),
            # A marker left out.
            (HEADER.replace("\tUPROPERTY(Config)\n\tTMap", "\tTMap"), SOURCE,
             "UThing::Pools has a builder line but no UPROPERTY marker"),
            # Flags that differ, each way.
            (HEADER, SOURCE.replace("&UThing::Pools, CPF_Config", "&UThing::Pools"),
             "UThing::Pools: UPROPERTY(Config) but the builder line has no flags"),
            (HEADER, SOURCE.replace("&FPair::Weight, CPF_Transient", "&FPair::Weight, CPF_Transient | CPF_Config"),
             "FPair::Weight: UPROPERTY(Transient)"),
            # An advanced-display marker asks for its flag.
            (HEADER.replace("UPROPERTY(Transient)", "UPROPERTY(Transient, AdvancedDisplay)"), SOURCE,
             "FPair::Weight: UPROPERTY(Transient, AdvancedDisplay)"),
            (HEADER, SOURCE.replace("FUNC_BlueprintCallable | FUNC_BlueprintPure", "FUNC_BlueprintCallable"),
             "UThing::GetCount: UFUNCTION(BlueprintCallable, BlueprintPure)"),
            (HEADER, SOURCE.replace("FUNC_BlueprintNativeEvent, {", "FUNC_BlueprintImplementableEvent, {"),
             "UThing::Hit: UFUNCTION(BlueprintNativeEvent)"),
            # A bitfield's line, and a whole registration, missing.
            (HEADER, SOURCE.replace('\tBuilder.BitfieldBool(TEXT("bFlag"), BITFIELD_ACCESSORS(UThing, bFlag));\n', ""),
             "UThing::bFlag has a UPROPERTY marker but no builder line"),
            (HEADER, SOURCE[: SOURCE.index("IMPLEMENT_USTRUCT")],
             "FPair::Weight has a UPROPERTY marker but FPair has no IMPLEMENT_UCLASS/IMPLEMENT_USTRUCT registration"),
        ]
        for header, source, expected in cases:
            with self.subTest(expected=expected):
                code, output = self.run_check(header, source)
                self.assertEqual(code, 1, output)
                self.assertIn(expected, output)

    def test_flag_constants_and_helpers_handed_the_builder_are_read(self):
        source = SOURCE.replace(
            "\tBuilder.Function(TEXT(\"GetCount\"), &UThing::GetCount, FUNC_BlueprintCallable | FUNC_BlueprintPure);",
            "\tconstexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;\n"
            "\tBuilder.Function(TEXT(\"GetCount\"), &UThing::GetCount, Pure);",
        ).replace(
            'IMPLEMENT_USTRUCT(FPair, "/Script/Test")\n{\n\tBuilder.Property(TEXT("Weight"), &FPair::Weight, CPF_Transient);\n}',
            "struct FPairReflection\n{\n\ttemplate <typename B>\n\tstatic void Register(B& Builder)\n\t{\n"
            '\t\tBuilder.Property(TEXT("Weight"), &FPair::Weight, CPF_Transient);\n\t}\n};\n\n'
            'IMPLEMENT_USTRUCT(FPair, "/Script/Test")\n{\n\tFPairReflection::Register(Builder);\n}',
        )
        self.assertIn("FPairReflection::Register(Builder)", source)
        self.assertIn("Pure);", source)
        code, output = self.run_check(HEADER, source)
        self.assertEqual(code, 0, output)
        code, output = self.run_check(HEADER, source.replace("FUNC_BlueprintCallable | FUNC_BlueprintPure;", "FUNC_BlueprintCallable;"))
        self.assertIn("UThing::GetCount: UFUNCTION(BlueprintCallable, BlueprintPure)", output)
        code, output = self.run_check(HEADER, source.replace("&FPair::Weight, CPF_Transient", "&FPair::Weight"))
        self.assertIn("FPair::Weight: UPROPERTY(Transient)", output)

    def test_a_registration_may_opt_out_on_purpose(self):
        faulty = SOURCE.replace('Builder.Property(TEXT("Weight")', "// reflection-check: off\n\tBuilder.Property(TEXT(\"Other\")")
        code, output = self.run_check(HEADER, faulty)
        self.assertEqual(code, 0, output)


if __name__ == "__main__":
    unittest.main()
