"""Reader of the Steamworks interface tables (*.table in this folder).

The tables are the one description of what the Steam bridge speaks: every interface with its
accessor and version, every SDK method form with its parameter and result types and the script
functions that forward to it, and every callback record with its id, fields, queue and the event
the bridge broadcasts from it. The stand-in library generates its headers, records, fakes and
sweep tests from them; the bridge generates its wrappers from them by importing this module:

    import SteamTables
    Tables = SteamTables.Load("<this folder>")
    for Interface in Tables.Interfaces: ...

Grammar (one directive per line, '#' starts a comment line):

    interface <ISteamX> accessor=<SteamX> version=<string> side=client|server [user=0]
    wrapper <USteamX> getter=<GetSteamX> register=<id>,<id>,... [gameserver]
    unregistered-event <m_OnX> <Param>:<Type> ...        declared by the bridge, never broadcast
    native-event <id> <Name> after=<m_OnX>                a native delegate broadcast after an event
    method <Ret> <Name>[@Form](<Type> <name> [{annotations}], ...) => <ScriptFunction> ... [!model]
        (a function of another interface's wrapper is named <USteamY>.<Function>)
    callback <id> <Record_t> [queue=server] [shared] => <m_OnX> [silent] [delegate=<FOnYDelegate>]
        <Type> <m_field>[<N>] [-> <Param>[.<X|Y>]:<ScriptType> [<conversion>]]
    script <ScriptType> <Name>(<dir> <ScriptType> <Param> [{<conv>,...}], ...) [pure] [const]
        => <Method>[@Form][(<arg>, ...)] ... [rule=<rule>] [body=<Name>]

Script lines (bridge side) declare the wrapper class's script functions in declaration order. dir is
empty (by value), "ref" (const reference) or "out" (non-const reference, an output). pure: declared
BlueprintPure; const: a const member (both are stated per line, so pure-but-not-const functions say
so). The methods after "=>" are the SDK method forms the function uses, each declared by a method
line of the same interface that names this function (a method of another interface is written
<ISteamY>::<Method> and its line names <USteamX>.<Function>). With one method and no hand-written body the
function forwards to it: the arguments are the script parameters in order, or the listed ones
(parameter names, <Param>.X / <Param>.Y of an FIntPoint parameter, or the literals nullptr, true,
false and integers; an out FIntPoint fills two SDK outputs, X then Y); an SDK array parameter with
{count:}/{bytes:} takes its count from the array. Parameter conversions, a closed list: ipv4 (dotted
text to and from the host-order address), low16 (the low 16 bits as an unsigned port), minus2 (the
enumeration value minus 2), mask[:<Entry>=<value>] (an enumeration array to a bit mask whose bit
numbers are the entries' values; the entry gives the whole mask), whole:<Entry> (that entry passes
Steam's all-bits value, any other its own), buffer:<N> (an out text read from an N-byte buffer, the
buffer size passed after it, replacing the text; N may name an int32 parameter that gives the size,
a size of 0 or less passing no buffer), nullable (an empty text
passes null; by default an empty text passes an empty text). A null text from Steam always becomes
an empty string. Function rules, a closed list (rule=<rule>[,<rule>]): twocall (call once with no buffer
and a zero count, stop on false, then again with a zero-filled buffer of the reported count), append
(out arrays are appended to, the default), replace (out arrays and texts are replaced). An out array
with buffer:<N> is read from an N-entry buffer, as many entries as the method's count result says. body=<Name>: the function has its own
algorithm, written by hand as <Class>::<Name>. absent=<Entry>: the result entry returned while the
interface is unavailable (otherwise the zero value).
A callback's delegate= names its delegate type where it breaks the FOn<Event>Delegate pattern
(<Event> is the event name without "m_On" or "m_"); body=hand says its handler On<Event> is written by
hand (for a conversion such as pixels that has no generated form).

Parameter annotations: {in} a non-const pointer the callee only reads; {count:<param>} a read-only
array of that many elements; {bytes:<param>} a read-only byte buffer of that many bytes. Any other
non-const pointer is an output. A method form (@Int32, @Float, ...) names one overload of an SDK
method; the C++ name is the part before '@'. !model: the stand-in answers from its stateful model.

Field conversions (bridge side), a closed list: none = copy with the same bits (unsigned to the signed script type,
16-bit to int32); narrow = low byte into the byte enumeration; nonzero / eq1 = bool from a byte;
utf8 = text up to the first zero byte, never beyond the array (a pointer field: the text it points
at, null as empty); hex = every byte of the array as two
lower-case hex digits (a digest); ipv4 = dotted text of a host-order
address; bits = array of the set bit numbers (bit 0 first); low32 = low 32 bits; lowbit = index of
the lowest set flag bit plus one (0 when none); all = every array element; count(<field>) = the
first <field> elements; pixels(<w>,<h>) = w*h*4 bytes valid during the callback, not text: the event's string is empty
and the pixels are never read; httpstatus = the
status code in one byte: codes 0 to 255 as themselves, codes 256 to 599 as the code divided by ten
(304 -> 30, 404 -> 40, 500 -> 50, 599 -> 59), so the class stays readable; anything else 0. A field without '->' is not
forwarded; '.X'/'.Y' put two fields into one FIntPoint parameter.

The script types of the bridge (its enumerations and structures) are described in
SteamBridgeTypes.table; its grammar is at the top of that file.
"""

import os
import re

PRIMITIVES = {
	"bool": ("bool", 1),
	"char": ("int", 1),
	"int8": ("int", 1), "uint8": ("uint", 1),
	"int16": ("int", 2), "uint16": ("uint", 2),
	"int32": ("int", 4), "uint32": ("uint", 4),
	"int64": ("int", 8), "uint64": ("uint", 8),
	"float": ("float", 4), "double": ("double", 8),
	"void": ("void", 0),
	"CSteamID": ("steamid", 8),
}


class TableError(Exception):
	pass


class Param:
	def __init__(self, Type, Name, Annotations):
		self.Type = Type
		self.Name = Name
		self.Annotations = Annotations

	@property
	def IsPointer(self):
		return self.Type.endswith("*")

	@property
	def IsConst(self):
		return self.Type.startswith("const ")

	@property
	def Pointee(self):
		Text = self.Type[:-1].strip()
		return Text[len("const "):].strip() if Text.startswith("const ") else Text


class Method:
	def __init__(self, Interface, ReturnType, Name, Form, Params, Scripts, bModel):
		self.Interface = Interface
		self.ReturnType = ReturnType
		self.Name = Name
		self.Form = Form
		self.Params = Params
		self.Scripts = Scripts
		self.bModel = bModel

	@property
	def Key(self):
		return self.Interface + "::" + self.Name + ("@" + self.Form if self.Form else "")

	@property
	def Symbol(self):
		return self.Interface + "_" + self.Name + ("_" + self.Form if self.Form else "")


class Field:
	def __init__(self, Type, Name, Count, ScriptParam, ScriptType, Conversion):
		self.Type = Type
		self.Name = Name
		self.Count = Count
		self.ScriptParam = ScriptParam
		self.ScriptType = ScriptType
		self.Conversion = Conversion


class Callback:
	def __init__(self, Id, Record, Queue, bShared, Event, bSilent, Interface, Delegate=None):
		self.Id = Id
		self.Record = Record
		self.Queue = Queue
		self.bShared = bShared
		self.Event = Event
		self.bSilent = bSilent
		self.Interface = Interface
		self.DelegateOverride = Delegate
		self.bHandWritten = False
		self.Fields = []

	@property
	def EventName(self):
		"""The event without its property prefix: m_OnGameWeb -> GameWeb, m_IPCFailure -> IPCFailure."""
		Name = self.Event or ""
		return Name[4:] if Name.startswith("m_On") else Name[2:]

	@property
	def Delegate(self):
		return self.DelegateOverride or "FOn%sDelegate" % self.EventName

	@property
	def Handler(self):
		return "On" + self.EventName


class ScriptParam:
	def __init__(self, Direction, Type, Name, Conversions):
		self.Direction = Direction
		self.Type = Type
		self.Name = Name
		self.Conversions = Conversions

	def Conversion(self, Kind):
		"""The argument of a conversion ('' when it has none), or None when the parameter lacks it."""
		for Item in self.Conversions:
			Key, _, Value = Item.partition(":")
			if Key == Kind:
				return Value
		return None


class ScriptFunction:
	def __init__(self, Interface, ReturnType, Name, Params, bPure, bConst, Uses, Rule, Body, Line, Absent=None):
		self.Interface = Interface
		self.ReturnType = ReturnType
		self.Name = Name
		self.Params = Params
		self.bPure = bPure
		self.bConst = bConst
		# [(method key, argument list or None)]
		self.Uses = Uses
		self.Rule = Rule
		self.Body = Body
		self.Line = Line
		self.Absent = Absent


class ScriptEnum:
	def __init__(self, Name, Kind, Entries):
		self.Name = Name
		self.Kind = Kind
		self.Entries = Entries


class ScriptField:
	def __init__(self, Type, Name, Default, Flag, Source):
		self.Type = Type
		self.Name = Name
		self.Default = Default
		self.Flag = Flag
		self.Source = Source


class ScriptStruct:
	def __init__(self, Name, Options):
		self.Name = Name
		self.Base = Options.get("base")
		self.Carries = Options.get("carries")
		self.From = Options.get("from")
		self.Ctor = Options.get("ctor")
		self.bHash = "hash" in Options
		self.Fields = []


# Script types every wrapper may use besides the bridge's own: engine types and plain numbers.
SCRIPT_BUILTINS = {"void", "bool", "uint8", "int16", "int32", "int64", "uint32", "uint64", "float", "double",
	"FString", "FName", "FText", "FVector", "FVector2D", "FQuat", "FRotator", "FLinearColor", "FColor", "FIntPoint",
	"UTexture2D*", "HServerListRequest"}
SCRIPT_CONVERSIONS = {"ipv4", "low16", "minus2", "mask", "buffer", "nullable", "whole"}
SCRIPT_RULES = {"twocall", "append", "replace"}
FIELD_CONVERSIONS = {"none", "narrow", "nonzero", "eq1", "utf8", "hex", "ipv4", "bits", "low32", "lowbit", "all",
	"count", "pixels", "httpstatus"}
SCRIPT_LITERALS = {"nullptr", "true", "false"}


class Interface:
	def __init__(self, Name, Accessor, Version, Side, bUserZero):
		self.Name = Name
		self.Accessor = Accessor
		self.Version = Version
		self.Side = Side
		self.bUserZero = bUserZero
		self.Wrapper = None
		self.Getter = None
		self.Registered = []
		self.bGameServerCallbacks = False
		self.UnregisteredEvents = []
		self.NativeEvents = []
		self.Methods = []
		self.Callbacks = []
		self.Scripts = []

	@property
	def VersionMacro(self):
		return self.Accessor.upper() + "_INTERFACE_VERSION"


class Tables:
	def __init__(self):
		self.Typedefs = {}
		self.Constants = []
		self.Enums = []
		self.Records = []
		self.Opaques = []
		self.Interfaces = []
		self.ScriptEnums = []
		self.ScriptStructs = []

	def Resolve(self, TypeName):
		"""Follows typedefs: returns (category, byte size) of a plain type name."""
		Seen = set()
		while TypeName in self.Typedefs and TypeName not in Seen:
			Seen.add(TypeName)
			Base, bHandle = self.Typedefs[TypeName]
			if bHandle:
				return ("handle", 8)
			TypeName = Base
		if TypeName in PRIMITIVES:
			return PRIMITIVES[TypeName]
		if any(Name == TypeName for Name, _, _ in self.Enums):
			return ("enum", 4)
		if any(Name == TypeName for Name, _ in self.Records):
			return ("record", 0)
		if TypeName in self.Opaques:
			return ("opaque", 0)
		raise TableError("Unknown type '%s'." % TypeName)

	def Record(self, Name):
		for RecordName, Fields in self.Records:
			if RecordName == Name:
				return Fields
		return None

	@property
	def Callbacks(self):
		return [C for I in self.Interfaces for C in I.Callbacks]

	def ScriptEnum(self, Name):
		return next((E for E in self.ScriptEnums if E.Name == Name), None)

	def ScriptStruct(self, Name):
		return next((S for S in self.ScriptStructs if S.Name == Name), None)

	def IsScriptType(self, Name):
		"""Whether a script type resolves: a builtin, a bridge enumeration or structure, or an array of one."""
		Match = re.match(r"^TArray<(.+)>$", Name)
		if Match:
			return self.IsScriptType(Match.group(1))
		Match = re.match(r"^TMap<([^,]+),\s*([^,]+)>$", Name)
		if Match:
			return self.IsScriptType(Match.group(1)) and self.IsScriptType(Match.group(2))
		return Name in SCRIPT_BUILTINS or self.ScriptEnum(Name) is not None or self.ScriptStruct(Name) is not None


def _SplitParams(Text):
	Text = Text.strip()
	if not Text:
		return []
	Result = []
	for Piece in re.split(r",(?![^{]*\})", Text):
		Piece = Piece.strip()
		Annotations = {}
		Match = re.search(r"\{([^}]*)\}\s*$", Piece)
		if Match:
			for Item in Match.group(1).split(","):
				Key, _, Value = Item.strip().partition(":")
				Annotations[Key] = Value
			Piece = Piece[:Match.start()].strip()
		Match = re.match(r"^(.*?[\s\*])(\w+)$", Piece)
		if not Match:
			raise TableError("Bad parameter '%s'." % Piece)
		Result.append(Param(re.sub(r"\s+\*", "*", Match.group(1).strip()), Match.group(2), Annotations))
	return Result


def _ParseField(Text, Line):
	Left, Arrow, Right = Text.partition("->")
	Match = re.match(r"^(.*?[\s\*])(\w+)(?:\[(\d+)\])?$", Left.strip())
	if not Match:
		raise TableError("Bad field on line %d." % Line)
	FieldType = re.sub(r"\s+\*", "*", Match.group(1).strip())
	Count = int(Match.group(3)) if Match.group(3) else 0
	if not Arrow:
		return Field(FieldType, Match.group(2), Count, None, None, None)
	Parts = Right.split()
	ScriptParam, _, ScriptType = Parts[0].partition(":")
	return Field(FieldType, Match.group(2), Count, ScriptParam, ScriptType, " ".join(Parts[1:]) or None)


def _ParseScriptField(Text, Where):
	Match = re.match(r"^(\S+)\s+(\w+)(?:\s*=\s*([^{<]+?))?\s*(?:\{(\w+)\})?\s*(?:<-\s*(\w+))?$", Text)
	if not Match:
		raise TableError("%s: bad script field '%s'." % (Where, Text))
	return ScriptField(Match.group(1), Match.group(2), Match.group(3), Match.group(4), Match.group(5))


def _Options(Words):
	Options = {}
	for Word in Words:
		Key, Eq, Value = Word.partition("=")
		Options[Key] = Value if Eq else True
	return Options


def _ParseScriptParams(Text, Where):
	Result = []
	for Piece in re.split(r",(?![^{]*\})(?![^<]*>)", Text.strip()) if Text.strip() else []:
		Piece = Piece.strip()
		Conversions = []
		Match = re.search(r"\{([^}]*)\}\s*$", Piece)
		if Match:
			Conversions = [C.strip() for C in Match.group(1).split(",") if C.strip()]
			Piece = Piece[:Match.start()].strip()
		Match = re.match(r"^(?:(out|ref)\s+)?(\S+)\s+(\w+)$", Piece)
		if not Match:
			raise TableError("%s: bad script parameter '%s'." % (Where, Piece))
		Result.append(ScriptParam(Match.group(1) or "", Match.group(2), Match.group(3), Conversions))
	return Result


def _ParseScript(Raw, Where, Interface_):
	Match = re.match(r"^script\s+(\S+)\s+(\w+)\((.*?)\)\s*([\w\s]*?)\s*=>\s*(.*)$", Raw)
	if not Match:
		raise TableError("%s: bad script line." % Where)
	Flags = Match.group(4).split()
	for Flag in Flags:
		if Flag not in ("pure", "const"):
			raise TableError("%s: unknown script flag '%s'." % (Where, Flag))
	Uses = []
	Rule = None
	Body = None
	Absent = None
	for Word in re.findall(r"\w+=\S+|[\w@:]+(?:\([^)]*\))?", Match.group(5)):
		if Word.startswith("rule="):
			Rule = Word[5:].split(",")
		elif Word.startswith("body="):
			Body = Word[5:]
		elif Word.startswith("absent="):
			Absent = Word[7:]
		else:
			Name, _, Args = Word.partition("(")
			Uses.append((Name if "::" in Name else Interface_.Name + "::" + Name, [A.strip() for A in Args.rstrip(")").split(",") if A.strip()] if Args else None))
	return ScriptFunction(Interface_, Match.group(1), Match.group(2), _ParseScriptParams(Match.group(3), Where),
		"pure" in Flags, "const" in Flags, Uses, Rule, Body, Where, Absent)


def _ParseFile(Path, Result):
	Current = None
	CurrentCallback = None
	CurrentStruct = None
	with open(Path, encoding="utf-8") as File:
		Lines = File.read().splitlines()
	for Number, Raw in enumerate(Lines, 1):
		if not Raw.strip() or Raw.lstrip().startswith("#"):
			continue
		if Raw[0] in " \t":
			Text = Raw.strip()
			if CurrentStruct is not None:
				CurrentStruct.Fields.append(_ParseScriptField(Text, "%s:%d" % (Path, Number)))
			elif CurrentCallback is not None:
				CurrentCallback.Fields.append(_ParseField(Text, Number))
			elif Result.Records and Current is None:
				Result.Records[-1][1].append(_ParseField(Text, Number))
			else:
				raise TableError("%s:%d: indented line outside a record or callback." % (Path, Number))
			continue
		CurrentCallback = None
		CurrentStruct = None
		Words = Raw.split()
		Kind = Words[0]
		if Kind == "typedef":
			Result.Typedefs[Words[2]] = (Words[1], len(Words) > 3 and Words[3] == "handle")
		elif Kind == "constant":
			Result.Constants.append((Words[1], Words[2]))
		elif Kind == "enum":
			Entries = [tuple(Entry.split("=")) for Entry in Words[3:]]
			Result.Enums.append((Words[1], Words[2], Entries))
		elif Kind == "record":
			Result.Records.append((Words[1], []))
		elif Kind == "script-enum":
			Entries = []
			Next = 0
			for Entry in Words[3:]:
				Name, Eq, Value = Entry.partition("=")
				Next = int(Value) if Eq else Next
				Entries.append((Name, Next))
				Next += 1
			Result.ScriptEnums.append(ScriptEnum(Words[1], Words[2], Entries))
		elif Kind == "script-struct":
			CurrentStruct = ScriptStruct(Words[1], _Options(Words[2:]))
			Result.ScriptStructs.append(CurrentStruct)
		elif Kind == "script":
			if Current is None or Current.Wrapper is None:
				raise TableError("%s:%d: a script line outside a wrapped interface." % (Path, Number))
			Current.Scripts.append(_ParseScript(Raw, "%s:%d" % (Path, Number), Current))
		elif Kind == "opaque":
			Result.Opaques.append(Words[1])
		elif Kind == "interface":
			Options = _Options(Words[2:])
			Current = Interface(Words[1], Options["accessor"], Options["version"], Options["side"], Options.get("user") == "0")
			Result.Interfaces.append(Current)
		elif Kind == "wrapper":
			Options = _Options(Words[2:])
			Current.Wrapper = Words[1]
			Current.Getter = Options["getter"]
			Current.Registered = [int(Id) for Id in Options["register"].split(",") if Id]
			Current.bGameServerCallbacks = "gameserver" in Options
		elif Kind == "unregistered-event":
			Current.UnregisteredEvents.append((Words[1], [tuple(P.split(":")) for P in Words[2:]]))
		elif Kind == "native-event":
			Current.NativeEvents.append((int(Words[1]), Words[2], _Options(Words[3:]).get("after")))
		elif Kind == "method":
			Match = re.match(r"^method\s+(.+?)\s*\b(\w+)(?:@(\w+))?\((.*)\)\s*=>\s*(.*)$", Raw)
			if not Match:
				raise TableError("%s:%d: bad method line." % (Path, Number))
			Tail = Match.group(5).split()
			Method_ = Method(Current.Name, Match.group(1).strip().replace(" *", "*"), Match.group(2), Match.group(3),
				_SplitParams(Match.group(4)), [W for W in Tail if not W.startswith("!")], "!model" in Tail)
			Current.Methods.append(Method_)
		elif Kind == "callback":
			Head, _, Tail = Raw.partition("=>")
			HeadWords = Head.split()
			Options = _Options(HeadWords[3:])
			TailWords = Tail.split()
			TailOptions = _Options(TailWords[1:])
			CurrentCallback = Callback(int(HeadWords[1]), HeadWords[2], Options.get("queue", "client"), "shared" in Options,
				TailWords[0] if TailWords else None, "silent" in TailOptions, Current.Name, TailOptions.get("delegate"))
			CurrentCallback.bHandWritten = TailOptions.get("body") == "hand"
			Current.Callbacks.append(CurrentCallback)
		else:
			raise TableError("%s:%d: unknown directive '%s'." % (Path, Number, Kind))


def Load(Folder):
	Result = Tables()
	Names = sorted(Name for Name in os.listdir(Folder) if Name.endswith(".table"))
	Names.sort(key=lambda Name: Name not in ("SteamTypes.table", "SteamBridgeTypes.table"))
	for Name in Names:
		_ParseFile(os.path.join(Folder, Name), Result)
	_Validate(Result)
	return Result


def _Validate(Result):
	Ids = {}
	for Callback_ in Result.Callbacks:
		if Callback_.bShared:
			continue
		if Callback_.Id in Ids:
			raise TableError("Callback id %d is declared twice." % Callback_.Id)
		Ids[Callback_.Id] = Callback_
	for Callback_ in Result.Callbacks:
		for Field_ in Callback_.Fields:
			Result.Resolve(Field_.Type.replace("const ", "").rstrip("*").strip())
	Keys = set()
	for Interface_ in Result.Interfaces:
		for Id in Interface_.Registered:
			if Id not in Ids:
				raise TableError("%s registers unknown callback id %d." % (Interface_.Wrapper, Id))
		for Method_ in Interface_.Methods:
			if Method_.Key in Keys:
				raise TableError("Method %s is declared twice." % Method_.Key)
			Keys.add(Method_.Key)
			for Param_ in Method_.Params:
				Result.Resolve(Param_.Pointee if Param_.IsPointer else Param_.Type)
	_ValidateBridge(Result)


def _ValidateBridge(Result):
	"""Everything the bridge generator reads resolves: script types, conversions, rules, methods, events."""
	Seen = set()
	for Enum in Result.ScriptEnums:
		if Enum.Name in Seen or Enum.Kind not in ("scoped", "plain", "namespaced"):
			raise TableError("Script enumeration %s is declared twice or has an unknown kind." % Enum.Name)
		Seen.add(Enum.Name)
		if Enum.Kind != "namespaced" and any(not 0 <= Value <= 255 for _, Value in Enum.Entries):
			raise TableError("Script enumeration %s has an entry that does not fit in a byte." % Enum.Name)
	for Struct in Result.ScriptStructs:
		if Struct.Name in Seen:
			raise TableError("Script type %s is declared twice." % Struct.Name)
		Seen.add(Struct.Name)
		if Struct.Base and not Result.ScriptStruct(Struct.Base):
			raise TableError("Script structure %s derives from unknown %s." % (Struct.Name, Struct.Base))
		for SdkType in (Struct.Carries, Struct.From, Struct.Ctor):
			if SdkType:
				Result.Resolve(SdkType)
		for Field_ in Struct.Fields:
			if not Result.IsScriptType(Field_.Type):
				raise TableError("Script structure %s: unknown type '%s' of %s." % (Struct.Name, Field_.Type, Field_.Name))
			if Field_.Flag not in (None, "hidden", "defaults"):
				raise TableError("Script structure %s: unknown flag '%s'." % (Struct.Name, Field_.Flag))
			if Field_.Source and not any(F.Name == Field_.Source for F in Result.Record(Struct.From) or []):
				raise TableError("Script structure %s: %s has no field %s." % (Struct.Name, Struct.From, Field_.Source))
	# A misspelt wrapper in a method line is named before the scripts that miss it.
	_ValidateForeignUses(Result)
	Events = set()
	for Interface_ in Result.Interfaces:
		if Interface_.Wrapper is None:
			continue
		Registered = set()
		for Id in Interface_.Registered:
			if Id in Registered:
				raise TableError("%s registers callback id %d twice." % (Interface_.Wrapper, Id))
			Registered.add(Id)
		for Event, Params in Interface_.UnregisteredEvents:
			if Event in Events:
				raise TableError("Event %s is declared twice." % Event)
			Events.add(Event)
			for Name, Type in Params:
				if not Result.IsScriptType(Type):
					raise TableError("%s: unknown script type '%s' of %s." % (Event, Type, Name))
		for Callback_ in Interface_.Callbacks:
			if Callback_.Event and not Callback_.bShared:
				if Callback_.Event in Events:
					raise TableError("Event %s is declared twice." % Callback_.Event)
				Events.add(Callback_.Event)
			for Field_ in Callback_.Fields:
				_ValidateEventField(Result, Callback_, Field_)
		Names = set()
		for Script in Interface_.Scripts:
			_ValidateScript(Result, Interface_, Script)
			if Script.Name in Names:
				raise TableError("%s: %s declares the script function %s twice." % (Script.Line, Interface_.Wrapper, Script.Name))
			Names.add(Script.Name)
		if Interface_.Scripts:
			for Method_ in Interface_.Methods:
				for Name in Method_.Scripts:
					if "." not in Name and Name not in Names:
						raise TableError("%s names the script function %s, which %s does not declare." % (Method_.Key, Name, Interface_.Wrapper))


def _ValidateForeignUses(Result):
	"""A method line naming <USteamY>.<Function> is used by that function of that wrapper once it is declared."""
	for Interface_ in Result.Interfaces:
		for Method_ in Interface_.Methods:
			for Name in Method_.Scripts:
				Wrapper, Dot, Function = Name.partition(".")
				if not Dot:
					continue
				Owner = next((I for I in Result.Interfaces if I.Wrapper == Wrapper), None)
				if Owner is None:
					raise TableError("%s names the script function %s of an unknown wrapper." % (Method_.Key, Name))
				# Whether the owner declares it at all is checked with the owner's own method lines.
				Script = next((S for S in Owner.Scripts if S.Name == Function), None)
				if Script is not None and Method_.Key not in [Key for Key, _ in Script.Uses]:
					raise TableError("%s names %s, which does not use it." % (Method_.Key, Name))


def _ValidateEventField(Result, Callback_, Field_):
	if Field_.ScriptParam is None:
		return
	if not Result.IsScriptType(Field_.ScriptType):
		raise TableError("Callback %d: unknown script type '%s' of %s." % (Callback_.Id, Field_.ScriptType, Field_.ScriptParam))
	Conversion = re.sub(r"\(.*\)$", "", Field_.Conversion or "none")
	if Conversion not in FIELD_CONVERSIONS:
		raise TableError("Callback %d: unknown conversion '%s' of %s." % (Callback_.Id, Field_.Conversion, Field_.ScriptParam))


def _ValidateScript(Result, Interface_, Script):
	Where = Script.Line
	for Type in [Script.ReturnType] + [P.Type for P in Script.Params]:
		if not Result.IsScriptType(Type):
			raise TableError("%s: unknown script type '%s' in %s::%s." % (Where, Type, Interface_.Wrapper, Script.Name))
	for Param_ in Script.Params:
		for Item in Param_.Conversions:
			if Item.partition(":")[0] not in SCRIPT_CONVERSIONS:
				raise TableError("%s: unknown conversion '%s' of %s." % (Where, Item, Param_.Name))
		Size = Param_.Conversion("buffer")
		if Size and not Size.isdigit() and not any(P.Name == Size and P.Type == "int32" for P in Script.Params):
			raise TableError("%s: the buffer size %s of %s is neither a number nor an int32 parameter." % (Where, Size, Param_.Name))
		Whole = Param_.Conversion("whole")
		Enum = Result.ScriptEnum(Param_.Type)
		if Whole is not None and (Enum is None or Whole not in [Name for Name, _ in Enum.Entries]):
			raise TableError("%s: whole:%s of %s is not an entry of %s." % (Where, Whole, Param_.Name, Param_.Type))
	Enum = Result.ScriptEnum(Script.ReturnType)
	if Script.Absent is not None and (Enum is None or Script.Absent not in [Name for Name, _ in Enum.Entries]):
		raise TableError("%s: the absent result %s is not an entry of %s." % (Where, Script.Absent, Script.ReturnType))
	for Rule in Script.Rule or []:
		if Rule not in SCRIPT_RULES:
			raise TableError("%s: unknown rule '%s'." % (Where, Rule))
	if not Script.Uses:
		raise TableError("%s: %s names no SDK method." % (Where, Script.Name))
	ParamNames = {P.Name for P in Script.Params}
	PointNames = {P.Name for P in Script.Params if P.Type == "FIntPoint" and P.Direction != "out"}
	for Key, Args in Script.Uses:
		Owner = Key.partition("::")[0]
		Methods = next((I.Methods for I in Result.Interfaces if I.Name == Owner), [])
		Method_ = next((M for M in Methods if M.Key == Key), None)
		if Method_ is None:
			raise TableError("%s: %s is not a method of %s." % (Where, Key, Owner))
		if Script.Name not in Method_.Scripts and (Interface_.Wrapper + "." + Script.Name) not in Method_.Scripts:
			raise TableError("%s: the method line of %s does not name %s." % (Where, Key, Script.Name))
		for Arg in Args or []:
			Base, Dot, Axis = Arg.partition(".")
			if Dot and (Base not in PointNames or Axis not in ("X", "Y")):
				raise TableError("%s: argument '%s' is not an axis of an FIntPoint parameter." % (Where, Arg))
			if not Dot and Arg not in ParamNames and Arg not in SCRIPT_LITERALS and not re.match(r"^-?\d+$", Arg):
				raise TableError("%s: argument '%s' is neither a parameter nor a literal." % (Where, Arg))
