"""Validation of the Steamworks tables as the library's and the bridge's generators read them.

Run by CTest: python3 SteamTablesTests.py <TablesFolder> <GenerateSteamBridge.py>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
TABLES = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else None
GENERATOR = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
sys.path.insert(0, TABLES)
import SteamTables  # noqa: E402


class TheTables(unittest.TestCase):
	def test_load_and_validate(self):
		Tables = SteamTables.Load(TABLES)
		self.assertEqual(len(Tables.ScriptEnums), 63)
		self.assertEqual(len(Tables.ScriptStructs), 42)
		Scripts = {I.Wrapper: len(I.Scripts) for I in Tables.Interfaces if I.Scripts}
		self.assertEqual(Scripts, {"USteamApps": 18, "USteamFriends": 67, "USteamGameServer": 31, "USteamGameServerStats": 8, "USteamHTMLSurface": 34, "USteamHTTP": 25, "USteamInput": 34, "USteamInventory": 33, "USteamMatchmaking": 36, "USteamMatchmakingServers": 7, "USteamMusic": 9, "USteamParties": 11, "USteamRemotePlay": 7, "USteamRemoteStorage": 26, "USteamScreenshots": 9, "USteamUGC": 71, "USteamUser": 22, "USteamUserStats": 41, "USteamUtils": 29, "USteamVideo": 4})
		Web = next(C for C in Tables.Callbacks if C.Id == 164)
		self.assertEqual(Web.Delegate, "FOnGameWebCallbackDelegate")
		Ipc = next(C for C in Tables.Callbacks if C.Id == 117)
		self.assertEqual((Ipc.Delegate, Ipc.Handler), ("FOnIPCFailureDelegate", "OnIPCFailure"))


# (table file, text to replace, its replacement, a fragment the refusal names)
BROKEN = [
	("ISteamUser.table", "script bool BLoggedOn()", "script bol BLoggedOn()", "bol"),
	("ISteamUserStats.table", "(FString Name, out int32 Data) pure const => GetStat@Int32",
		"(FString Name, out int23 Data) pure const => GetStat@Int32", "int23"),
	("ISteamUser.table", "-> Reason:ESteamDenyReason narrow", "-> Reason:ESteamDenyReasn narrow", "ESteamDenyReasn"),
	("SteamBridgeTypes.table", "\tESteamControllerSourceMode Mode <- eMode", "\tESteamControlerSourceMode Mode <- eMode",
		"ESteamControlerSourceMode"),
	("ISteamUser.table", "FString IP {ipv4}", "FString IP {ip4}", "ip4"),
	("ISteamUser.table", "-> bSecure:bool eq1", "-> bSecure:bool equals1", "equals1"),
	("ISteamUser.table", "=> GetAvailableVoice GetVoice body=GetVoice", "=> GetAvailableVoice GetVoice rule=twice",
		"twice"),
	("ISteamUser.table", "pure => BIsBehindNAT", "pure => BIsBehindNat", "BIsBehindNat"),
	("ISteamUser.table", "method bool BIsBehindNAT() => BIsBehindNAT", "method bool BIsBehindNAT() => BIsBehindNAT Other",
		"Other"),
	("ISteamUser.table", "callback 165 StoreAuthURLResponse_t => m_OnStoreAuthURLResponse",
		"callback 165 StoreAuthURLResponse_t => m_OnGameWeb", "m_OnGameWeb"),
	("ISteamUser.table", "register=113,167,", "register=113,113,", "113"),
	("ISteamUserStats.table", "GetAchievementName(uint32 iAchievement)", "GetAchievementName(uint23 iAchievement)",
		"uint23"),
	("ISteamUser.table", "GetAvailableVoice(CompressedSize, nullptr, 0)", "GetAvailableVoice(CompressedSze, nullptr, 0)",
		"CompressedSze"),
	("ISteamUtils.table", "(Inset.X, Inset.Y)", "(Inset.X, Inset.Z)", "Inset.Z"),
	("ISteamUtils.table", "(Inset.X, Inset.Y)", "(Inst.X, Inset.Y)", "Inst.X"),
	("ISteamUtils.table", "USteamFriends.GetFriendAvatar", "USteamFriend.GetFriendAvatar", "USteamFriend."),
]


class MisspeltTables(unittest.TestCase):
	def Broken(self, FileName, Old, New):
		Folder = tempfile.mkdtemp()
		self.addCleanup(shutil.rmtree, Folder)
		for Name in os.listdir(TABLES):
			if Name.endswith(".table"):
				shutil.copy(os.path.join(TABLES, Name), Folder)
		Path = os.path.join(Folder, FileName)
		with open(Path, encoding="utf-8") as File:
			Text = File.read()
		self.assertIn(Old, Text)
		with open(Path, "w", encoding="utf-8") as File:
			File.write(Text.replace(Old, New, 1))
		return Folder

	def test_every_misspelling_is_refused_by_name(self):
		for FileName, Old, New, Named in BROKEN:
			with self.subTest(New=New):
				Folder = self.Broken(FileName, Old, New)
				with self.assertRaises(SteamTables.TableError) as Refusal:
					SteamTables.Load(Folder)
				self.assertIn(Named, str(Refusal.exception))

	def test_the_bridge_generator_refuses_a_misspelt_type_and_writes_nothing(self):
		Folder = self.Broken("ISteamUserStats.table", "script bool StoreStats()", "script bool_ StoreStats()")
		shutil.copy(os.path.join(TABLES, "SteamTables.py"), Folder)
		Output = os.path.join(Folder, "Out")
		Run = subprocess.run([sys.executable, GENERATOR, Folder, Output], capture_output=True, text=True)
		self.assertEqual(Run.returncode, 1)
		self.assertIn("bool_", Run.stderr)
		self.assertFalse(os.path.exists(Output))


# Script lines that use every function rule and parameter conversion, each in place of its
# interface's own script lines, with the scripts of the interface's other methods left out.
RULES = {
	"ISteamInventory.table": ({"GetItemDefinitionIDs", "GetItemDefinitionProperty", "SerializeResult"}, [
		"script bool GetItemDefinitionIDs(out TArray<FSteamItemDef> ItemDefIDs) pure const => GetItemDefinitionIDs rule=twocall",
		"script bool GetItemDefinitionProperty(FSteamItemDef Definition, FString PropertyName, out FString Value) pure const"
		" => GetItemDefinitionProperty rule=twocall,replace",
		"script bool SerializeResult(FSteamInventoryResult ResultHandle, out TArray<uint8> Buffer) const => SerializeResult"
		" rule=twocall,replace"]),
	"ISteamInput.table": ({"GetConnectedControllers"}, [
		"script int32 GetConnectedControllers(out TArray<FInputHandle> Handles {buffer:16}) pure const => GetConnectedControllers"]),
	"ISteamMatchmaking.table": ({"GetFavoriteGame", "AddRequestLobbyListNumericalFilter"}, [
		"script bool GetFavoriteGame(int32 GameIndex, out int32 AppID, out FString IP {ipv4}, out int32 ConnPort,"
		" out int32 QueryPort, out TArray<ESteamFavoriteFlags> Flags {mask}, out int32 TimeLastPlayedOnServer) pure const"
		" => GetFavoriteGame",
		"script void AddRequestLobbyListNumericalFilter(FString KeyToMatch {nullable}, int32 ValueToMatch,"
		" ESteamLobbyComparison ComparisonType {minus2}) => AddRequestLobbyListNumericalFilter"]),
	"ISteamFriends.table": ({"GetFriendCount"}, [
		"script int32 GetFriendCount(ref TArray<ESteamFriendFlags> FriendFlags {mask:All=0xFFFF}) pure const => GetFriendCount"]),
}


class GeneratorRules(unittest.TestCase):
	def test_every_rule_and_event_conversion_has_a_generated_form(self):
		Folder = tempfile.mkdtemp()
		self.addCleanup(shutil.rmtree, Folder)
		for Name in os.listdir(TABLES):
			if Name.endswith(".table") or Name.endswith(".py"):
				shutil.copy(os.path.join(TABLES, Name), Folder)
		for FileName, (Keep, Scripts) in RULES.items():
			Path = os.path.join(Folder, FileName)
			with open(Path, encoding="utf-8") as File:
				Lines = [Line for Line in File.read().splitlines() if not Line.startswith("script ")]
			for Index, Line in enumerate(Lines):
				if Line.startswith("method "):
					Head, _, Tail = Line.partition("=>")
					Lines[Index] = Head + "=> " + " ".join(W for W in Tail.split() if W in Keep or W.startswith("!"))
			At = next((Index for Index, Line in enumerate(Lines) if Line.startswith("callback ")), len(Lines))
			Lines[At:At] = Scripts
			with open(Path, "w", encoding="utf-8") as File:
				File.write("\n".join(Lines) + "\n")
		Output = os.path.join(Folder, "Out")
		Run = subprocess.run([sys.executable, GENERATOR, Folder, Output], capture_output=True, text=True)
		self.assertEqual(Run.returncode, 0, Run.stderr)
		for Wrapper in ("SteamInventory", "SteamInput", "SteamMatchmaking", "SteamFriends"):
			self.assertTrue(os.path.exists(os.path.join(Output, "Private", Wrapper + ".generated.cpp")), Wrapper)
		with open(os.path.join(Output, "Private", "SteamFriends.generated.cpp"), encoding="utf-8") as File:
			Friends = File.read()
		# The lowest-bit conversion; the silent callback is registered and broadcasts nothing.
		self.assertIn("SteamBridgeLowestBit", Friends)
		self.assertIn("OnFriendsEnumerateFollowingListCallback.Register", Friends)
		self.assertNotIn("m_OnFriendsEnumerateFollowingList.Broadcast", Friends)
		with open(os.path.join(Output, "Public", "SteamFriends.h"), encoding="utf-8") as File:
			FriendsHeader = File.read()
		# The declared-only event follows the registered ones and is never broadcast.
		self.assertGreater(FriendsHeader.index("FOnSetPersonaNameResponseDelegate m_OnSetPersonaNameResponse;"),
			FriendsHeader.index("FOnPersonaStateChangeDelegate m_OnPersonaStateChange;"))
		self.assertNotIn("m_OnSetPersonaNameResponse.Broadcast", Friends)


if __name__ == "__main__":
	unittest.main(argv=sys.argv[:1])
