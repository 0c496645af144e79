#!/usr/bin/env python3
"""Checks that reflection is declared the same way twice.

Every UPROPERTY/UFUNCTION marker of a reflected type must have a builder line of the
same name and flags in its class's registration (the IMPLEMENT_UCLASS or
IMPLEMENT_USTRUCT body), and every builder line must have its marker. A
missing builder line means a member that is silently not traced, saved or
configured; a line without a marker means the header lies to its reader. A registration that disagrees on purpose
(a test of the registration errors) carries the comment "reflection-check: off"
in its body, and is then left out along with its type's markers.

Usage: CheckReflectionMarkers.py ROOT [SUBDIR ...]
Scans ROOT/SUBDIR (default Engine, Plugins, Source) and prints one line per
disagreement, naming the class and member; exits 1 when there is any.
"""

import os
import re
import sys

# Flags the builder lines use, as bits, so that a composite such as
# FUNC_BlueprintNativeEvent compares equal to its parts.
FUNCTION_BITS = {
    "FUNC_None": 0,
    "FUNC_Final": 0x1,
    "FUNC_BlueprintAuthorityOnly": 0x4,
    "FUNC_BlueprintCosmetic": 0x8,
    "FUNC_Net": 0x40,
    "FUNC_Exec": 0x200,
    "FUNC_Native": 0x400,
    "FUNC_Event": 0x800,
    "FUNC_Latent": 0x1000,
    "FUNC_Static": 0x2000,
    "FUNC_BlueprintCallable": 0x04000000,
    "FUNC_BlueprintEvent": 0x08000000,
    "FUNC_BlueprintPure": 0x10000000,
    "FUNC_Const": 0x40000000,
    "FUNC_BlueprintNativeEvent": 0x800 | 0x08000000 | 0x400,
    "FUNC_BlueprintImplementableEvent": 0x800 | 0x08000000,
}

# What each marker specifier asks of the builder line. Specifiers that only
# inform editors (Category, meta, DisplayName, ...) ask nothing.
PROPERTY_SPECIFIERS = {
    "EditAnywhere": {"CPF_Edit"},
    "EditDefaultsOnly": {"CPF_Edit"},
    "EditInstanceOnly": {"CPF_Edit"},
    "VisibleAnywhere": {"CPF_Edit"},
    "VisibleDefaultsOnly": {"CPF_Edit"},
    "VisibleInstanceOnly": {"CPF_Edit"},
    "BlueprintReadWrite": {"CPF_BlueprintVisible"},
    "BlueprintReadOnly": {"CPF_BlueprintVisible"},
    "Config": {"CPF_Config"},
    "GlobalConfig": {"CPF_Config"},
    "Transient": {"CPF_Transient"},
    "DuplicateTransient": {"CPF_DuplicateTransient"},
    "SaveGame": {"CPF_SaveGame"},
    "BlueprintAssignable": {"CPF_BlueprintAssignable"},
    "BlueprintCallable": {"CPF_BlueprintCallable"},
    "Instanced": {"CPF_InstancedReference"},
    "AdvancedDisplay": {"CPF_AdvancedDisplay"},
    "EditFixedSize": {"CPF_EditFixedSize"},
}
# Flags a builder line may add on top of what its specifiers ask, because
# one specifier stands for them in the engine (VisibleAnywhere is CPF_Edit
# plus CPF_EditConst, BlueprintReadOnly adds CPF_BlueprintReadOnly, ...).
PROPERTY_IMPLIED = {
    "EditDefaultsOnly": {"CPF_DisableEditOnInstance"},
    "EditInstanceOnly": {"CPF_DisableEditOnTemplate"},
    "VisibleAnywhere": {"CPF_EditConst"},
    "VisibleDefaultsOnly": {"CPF_EditConst", "CPF_DisableEditOnInstance"},
    "VisibleInstanceOnly": {"CPF_EditConst", "CPF_DisableEditOnTemplate"},
    "BlueprintReadOnly": {"CPF_BlueprintReadOnly"},
    "GlobalConfig": {"CPF_GlobalConfig"},
    "Instanced": {"CPF_ExportObject", "CPF_PersistentInstance"},
}
# Flags a builder may set on properties whatever the marker says: the
# platform records them from the C++ type or for its own bookkeeping.
PROPERTY_FREE = {
    "CPF_ZeroConstructor",
    "CPF_UObjectWrapper",
    "CPF_NativeAccessSpecifierPublic",
    "CPF_NativeAccessSpecifierProtected",
    "CPF_NativeAccessSpecifierPrivate",
}
# Flags that a meta key of the marker stands for.
PROPERTY_META = {"ExposeOnSpawn": "CPF_ExposeOnSpawn"}

# A registration that disagrees with its markers on purpose (a test of the
# registration errors) says so with this text in a comment of its body.
OPT_OUT = "reflection-check: off"
OPTED_OUT = set()

FUNCTION_SPECIFIERS = {
    "BlueprintCallable": "FUNC_BlueprintCallable",
    "BlueprintPure": "FUNC_BlueprintPure",
    "BlueprintNativeEvent": "FUNC_BlueprintNativeEvent",
    "BlueprintImplementableEvent": "FUNC_BlueprintImplementableEvent",
    "Exec": "FUNC_Exec",
    "BlueprintAuthorityOnly": "FUNC_BlueprintAuthorityOnly",
    "BlueprintCosmetic": "FUNC_BlueprintCosmetic",
}
# A pure function is callable too; a static or const one may say so.
FUNCTION_FREE = FUNCTION_BITS["FUNC_Static"] | FUNCTION_BITS["FUNC_Const"] | FUNCTION_BITS["FUNC_Final"]
FUNCTION_IMPLIED = {
    "BlueprintPure": FUNCTION_BITS["FUNC_BlueprintCallable"],
    "Latent": FUNCTION_BITS["FUNC_Latent"],
}


def strip_comments(text):
    """Blanks comments and string contents (keeping line breaks and TEXT("...") names)."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == '"':
            j = i + 1
            while j < n and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            out.append(text[i : j + 1])
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i : j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def blank_preprocessor_defines(text):
    """Blanks #define lines (with their continuations): macro bodies are not declarations."""
    lines = text.split("\n")
    result = []
    in_define = False
    for line in lines:
        stripped = line.lstrip()
        if in_define or stripped.startswith("#define"):
            in_define = line.rstrip().endswith("\\")
            result.append("")
        else:
            result.append(line)
    return "\n".join(result)


def matching(text, start, open_char, close_char):
    """Index just past the bracket that closes the one at start."""
    depth = 0
    i = start
    while i < len(text):
        if text[i] == open_char:
            depth += 1
        elif text[i] == close_char:
            depth -= 1
            if depth == 0:
                return i + 1
        elif text[i] == '"':
            i += 1
            while i < len(text) and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        i += 1
    return len(text)


def split_arguments(text):
    """Top-level comma-separated arguments of a call's inside."""
    args = []
    depth = 0
    angles = 0
    current = []
    for i, c in enumerate(text):
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "<" and i > 0 and (text[i - 1].isalnum() or text[i - 1] == "_"):
            angles += 1
        elif c == ">" and angles > 0:
            angles -= 1
        if c == "," and depth == 0 and angles == 0:
            args.append("".join(current).strip())
            current = []
        else:
            current.append(c)
    if "".join(current).strip():
        args.append("".join(current).strip())
    return args


def line_of(text, index):
    return text.count("\n", 0, index) + 1


DECLARE = re.compile(r"\b(DECLARE_UCLASS|DECLARE_UINTERFACE|DECLARE_USTRUCT|DECLARE_IINTERFACE)\s*\(\s*(\w+)\s*(?:,\s*(\w+))?")
MARKER = re.compile(r"\b(UPROPERTY|UFUNCTION)\s*\(")


def class_body_bounds(text, declare_index):
    """The extent of the class or struct body that holds a DECLARE_ macro."""
    depth = 0
    i = declare_index
    while i >= 0:
        if text[i] == "}":
            depth += 1
        elif text[i] == "{":
            if depth == 0:
                return i, matching(text, i, "{", "}")
            depth -= 1
        i -= 1
    return None


def marker_specifiers(inside):
    """Specifier names of a marker, without meta=(...), Category=... values."""
    names = []
    for arg in split_arguments(inside):
        name = arg.split("=")[0].strip()
        if name:
            names.append(name)
    return names


def declared_member(text, start, kind):
    """The member a marker stands before: (name, is_static)."""
    end = start
    depth = 0
    while end < len(text):
        c = text[end]
        if c in "(<[":
            if kind == "UFUNCTION" and c == "(" and depth == 0:
                break
            depth += 1
        elif c in ")>]":
            depth -= 1
        elif depth == 0 and c in ";={":
            break
        elif depth == 0 and kind == "UPROPERTY" and c == ":" and text[end : end + 2] != "::" and text[end - 1] != ":":
            break
        end += 1
    declaration = text[start:end]
    names = re.findall(r"[A-Za-z_]\w*", re.sub(r"<[^<>]*>", " ", declaration))
    if not names:
        return None, False
    return names[-1], "static" in names


def scan_declarations(path, text, markers):
    clean = blank_preprocessor_defines(strip_comments(text))
    for declare in DECLARE.finditer(clean):
        macro, name, other = declare.group(1), declare.group(2), declare.group(3)
        bounds = class_body_bounds(clean, declare.start())
        if bounds is None:
            continue
        # An interface's functions are registered with its U-class.
        owner = other if macro == "DECLARE_IINTERFACE" and other else name
        body_start, body_end = bounds
        for marker in MARKER.finditer(clean, body_start, body_end):
            # Only markers of this body, not of a nested type.
            nested = class_body_bounds(clean, marker.start())
            if nested is None or nested[0] != body_start:
                continue
            close = matching(clean, marker.end() - 1, "(", ")")
            inside = clean[marker.end() : close - 1]
            specifiers = marker_specifiers(inside)
            member, is_static = declared_member(clean, close, marker.group(1))
            if member is None:
                continue
            markers.setdefault(owner, []).append(
                {
                    "kind": marker.group(1),
                    "name": member,
                    "specifiers": specifiers,
                    "meta": set(re.findall(r"\w+", inside.split("meta", 1)[1])) if "meta" in specifiers else set(),
                    "static": is_static,
                    "where": "%s:%d" % (path, line_of(clean, marker.start())),
                }
            )


IMPLEMENT = re.compile(r"\bIMPLEMENT_(UCLASS|USTRUCT)\s*\(\s*(\w+)\s*,")
BUILDER_CALL = re.compile(r"\.\s*(Property|Function|Event|BitfieldBool)\s*(<)?")


def scan_source(path, text, registrations):
    clean = strip_comments(text)
    for implement in IMPLEMENT.finditer(clean):
        name = implement.group(2)
        close = matching(clean, clean.find("(", implement.start()), "(", ")")
        open_brace = clean.find("{", close)
        if open_brace < 0:
            continue
        body_end = matching(clean, open_brace, "{", "}")
        if OPT_OUT in text[implement.start() : body_end]:
            OPTED_OUT.add(name)
            continue
        entry = registrations.setdefault(name, {"where": "%s:%d" % (path, line_of(clean, implement.start())), "lines": []})
        # The body, and the bodies of helpers it hands the builder to
        # ("FThingReflection::Register(Builder)": a friend of a type with
        # private members), in the same file.
        ranges = [(open_brace, body_end)]
        for helper in re.finditer(r"\b(\w+)::\w+\s*\(\s*Builder\s*\)", clean[open_brace:body_end]):
            definition = re.search(r"\b(?:struct|class)\s+%s\b[^;{]*\{" % re.escape(helper.group(1)), clean)
            if definition:
                start = definition.end() - 1
                ranges.append((start, matching(clean, start, "{", "}")))
        for range_start, range_end in ranges:
            scan_builder_calls(path, clean, range_start, range_end, entry)


def scan_builder_calls(path, clean, open_brace, body_end, entry):
    """The builder lines between open_brace and body_end."""
    # Flags held in local constants: "constexpr EFunctionFlags Pure = A | B;".
    constants = {
        m.group(1): m.group(2)
        for m in re.finditer(r"\b(?:constexpr|const)\s+(?:EFunctionFlags|EPropertyFlags|auto)\s+(\w+)\s*=\s*([^;]+);",
                             clean[open_brace:body_end])
    }
    if True:
        for call in BUILDER_CALL.finditer(clean, open_brace, body_end):
            method = call.group(1)
            position = call.end()
            if call.group(2):
                position = matching(clean, position - 1, "<", ">")
            while position < body_end and clean[position].isspace():
                position += 1
            if position >= body_end or clean[position] != "(":
                continue
            args_end = matching(clean, position, "(", ")")
            args = split_arguments(clean[position + 1 : args_end - 1])
            if not args:
                continue
            reflected = re.match(r'TEXT\s*\(\s*"([^"]*)"\s*\)|"([^"]*)"', args[0])
            if not reflected:
                continue
            args = [constants.get(arg, arg) for arg in args]
            entry["lines"].append(
                {
                    "method": method,
                    "name": reflected.group(1) if reflected.group(1) is not None else reflected.group(2),
                    "flags": builder_flags(method, args),
                    "where": "%s:%d" % (path, line_of(clean, call.start())),
                }
            )


def flag_tokens(expression):
    return set(re.findall(r"\b(?:CPF|FUNC)_\w+", expression))


def builder_flags(method, args):
    if method == "Property":
        return flag_tokens(args[2]) if len(args) > 2 else set()
    if method == "BitfieldBool":
        return flag_tokens(args[-1]) if len(args) > 2 and flag_tokens(args[-1]) else set()
    if method == "Function":
        return flag_tokens(args[2]) if len(args) > 2 and not args[2].startswith("{") else set()
    # Event: name, flags (default BlueprintImplementableEvent), parameter names.
    if len(args) > 1 and not args[1].startswith("{"):
        return flag_tokens(args[1])
    return {"FUNC_BlueprintImplementableEvent"}


def function_bits(tokens):
    bits = 0
    for token in tokens:
        bits |= FUNCTION_BITS.get(token, 0)
    return bits


def compare_property(cls, marker, line, problems):
    wanted = set()
    allowed = set(PROPERTY_FREE)
    for specifier in marker["specifiers"]:
        wanted |= PROPERTY_SPECIFIERS.get(specifier, set())
        allowed |= PROPERTY_IMPLIED.get(specifier, set())
    for key, flag in PROPERTY_META.items():
        if key in marker["meta"]:
            allowed.add(flag)
    have = line["flags"] - {"CPF_None"}
    missing = wanted - have
    extra = have - wanted - allowed
    if missing or extra:
        problems.append(
            "%s: %s::%s: UPROPERTY(%s) but the builder line has %s (%s)"
            % (
                marker["where"],
                cls,
                marker["name"],
                ", ".join(marker["specifiers"]),
                " | ".join(sorted(have)) or "no flags",
                line["where"],
            )
        )


def compare_function(cls, marker, line, problems):
    wanted = 0
    allowed = FUNCTION_FREE
    for specifier in marker["specifiers"]:
        if specifier in FUNCTION_SPECIFIERS:
            wanted |= FUNCTION_BITS[FUNCTION_SPECIFIERS[specifier]]
        allowed |= FUNCTION_IMPLIED.get(specifier, 0)
    if "meta" in marker["specifiers"]:
        allowed |= FUNCTION_BITS["FUNC_Latent"]
    have = function_bits(line["flags"])
    if (have & wanted) != wanted or (have & ~wanted & ~allowed) != 0:
        problems.append(
            "%s: %s::%s: UFUNCTION(%s) but the builder line has %s (%s)"
            % (
                marker["where"],
                cls,
                marker["name"],
                ", ".join(marker["specifiers"]),
                " | ".join(sorted(line["flags"])) or "no flags",
                line["where"],
            )
        )


def function_names(marker):
    """A native event's builder line may name X while the header declares X or X_Implementation."""
    name = marker["name"]
    return {name, name[: -len("_Implementation")]} if name.endswith("_Implementation") else {name}


def check(markers, registrations):
    problems = []
    for cls, members in sorted(markers.items()):
        if cls in OPTED_OUT:
            continue
        registration = registrations.get(cls)
        if registration is None:
            first = members[0]
            problems.append(
                "%s: %s::%s has a %s marker but %s has no IMPLEMENT_UCLASS/IMPLEMENT_USTRUCT registration"
                % (first["where"], cls, first["name"], first["kind"], cls)
            )
            continue
        lines = registration["lines"]
        used = set()
        for marker in members:
            is_function = marker["kind"] == "UFUNCTION"
            names = function_names(marker) if is_function else {marker["name"]}
            found = None
            for index, line in enumerate(lines):
                if index in used or line["name"] not in names:
                    continue
                if (line["method"] in ("Function", "Event")) == is_function:
                    found = index
                    break
            if found is None:
                if is_function and marker["name"].endswith("_Implementation") and any(
                    m["name"] == marker["name"][: -len("_Implementation")] for m in members
                ):
                    continue
                problems.append(
                    "%s: %s::%s has a %s marker but no builder line in %s's registration (%s)"
                    % (marker["where"], cls, marker["name"], marker["kind"], cls, registration["where"])
                )
                continue
            used.add(found)
            (compare_function if is_function else compare_property)(cls, marker, lines[found], problems)
        for index, line in enumerate(lines):
            if index not in used:
                kind = "UFUNCTION" if line["method"] in ("Function", "Event") else "UPROPERTY"
                problems.append(
                    "%s: %s::%s has a builder line but no %s marker in %s's header"
                    % (line["where"], cls, line["name"], kind, cls)
                )
    for cls, registration in sorted(registrations.items()):
        if cls not in markers:
            for line in registration["lines"]:
                kind = "UFUNCTION" if line["method"] in ("Function", "Event") else "UPROPERTY"
                problems.append(
                    "%s: %s::%s has a builder line but no %s marker in %s's header"
                    % (line["where"], cls, line["name"], kind, cls)
                )
    return problems


def scan(root, subdirs):
    markers = {}
    registrations = {}
    for subdir in subdirs:
        top = os.path.join(root, subdir)
        for folder, dirs, files in os.walk(top):
            dirs[:] = [d for d in dirs if not d.startswith(".") and d not in ("Build", "ThirdParty")]
            for file in sorted(files):
                path = os.path.join(folder, file)
                relative = os.path.relpath(path, root)
                if file.endswith((".h", ".cpp")):
                    with open(path, encoding="utf-8", errors="replace") as handle:
                        text = handle.read()
                    # Tests declare classes in their sources too.
                    scan_declarations(relative, text, markers)
                    if file.endswith(".cpp"):
                        scan_source(relative, text, registrations)
    return markers, registrations


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    root = argv[1]
    subdirs = argv[2:] or ["Engine", "Plugins", "Source"]
    markers, registrations = scan(root, [d for d in subdirs if os.path.isdir(os.path.join(root, d))])
    problems = check(markers, registrations)
    for problem in problems:
        print(problem)
    classes = len(set(markers) | set(registrations))
    if problems:
        print("%d disagreement(s) between reflection markers and builder lines." % len(problems))
        return 1
    print("Reflection markers and builder lines agree in %d types." % classes)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
