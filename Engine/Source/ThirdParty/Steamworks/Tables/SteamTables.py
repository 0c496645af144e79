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
    callback <id> <Record_t> [queue=server] [shared] => <m_OnX> [silent]
        <Type> <m_field>[<N>] [-> <Param>[.<X|Y>]:<ScriptType> [<conversion>]]

Parameter annotations: {in} a non-const pointer the callee only reads; {count:<param>} a read-only
array of that many elements; {bytes:<param>} a read-only byte buffer of that many bytes. Any other
non-const pointer is an output. A method form (@Int32, @Float, ...) names one overload of an SDK
method; the C++ name is the part before '@'. !model: the stand-in answers from its stateful model.

Field conversions (bridge side): none = copy with the same bits (unsigned to the signed script type,
16-bit to int32); narrow = low byte into the byte enumeration; nonzero / eq1 = bool from a byte;
utf8 = text up to the first zero byte, never beyond the array; ipv4 = dotted text of a host-order
address; bits = array of the set bit numbers (bit 0 first); low32 = low 32 bits; lowbit = index of
the lowest set flag bit plus one (0 when none); all = every array element; count(<field>) = the
first <field> elements; pixels(<w>,<h>) = w*h*4 bytes valid during the callback; httpstatus = the
status code (codes above 255 become e_5xxUnknown or e_4xxUnknown). A field without '->' is not
forwarded; '.X'/'.Y' put two fields into one FIntPoint parameter.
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
	def __init__(self, Id, Record, Queue, bShared, Event, bSilent, Interface):
		self.Id = Id
		self.Record = Record
		self.Queue = Queue
		self.bShared = bShared
		self.Event = Event
		self.bSilent = bSilent
		self.Interface = Interface
		self.Fields = []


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


def _Options(Words):
	Options = {}
	for Word in Words:
		Key, Eq, Value = Word.partition("=")
		Options[Key] = Value if Eq else True
	return Options


def _ParseFile(Path, Result):
	Current = None
	CurrentCallback = None
	with open(Path, encoding="utf-8") as File:
		Lines = File.read().splitlines()
	for Number, Raw in enumerate(Lines, 1):
		if not Raw.strip() or Raw.lstrip().startswith("#"):
			continue
		if Raw[0] in " \t":
			Text = Raw.strip()
			if CurrentCallback is not None:
				CurrentCallback.Fields.append(_ParseField(Text, Number))
			elif Result.Records and Current is None:
				Result.Records[-1][1].append(_ParseField(Text, Number))
			else:
				raise TableError("%s:%d: indented line outside a record or callback." % (Path, Number))
			continue
		CurrentCallback = None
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
			CurrentCallback = Callback(int(HeadWords[1]), HeadWords[2], Options.get("queue", "client"), "shared" in Options,
				TailWords[0] if TailWords else None, "silent" in TailWords, Current.Name)
			Current.Callbacks.append(CurrentCallback)
		else:
			raise TableError("%s:%d: unknown directive '%s'." % (Path, Number, Kind))


def Load(Folder):
	Result = Tables()
	Names = sorted(Name for Name in os.listdir(Folder) if Name.endswith(".table"))
	Names.sort(key=lambda Name: Name != "SteamTypes.table")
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
