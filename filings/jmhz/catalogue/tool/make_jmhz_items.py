#!/usr/bin/env python3
"""Writes data/JMHZPOL.TXT, the JMHZ item catalogues, from ČSSZ's published
JMHZ schemas and the catalogue's layout (tool/JMHZPOL.layout.txt).

The layout keeps what the schemas do not say: the rows in display order with
their codes, sections, subsections and repetitions, and the few fields fixed
by hand (a non-empty field there stands). Every other field comes from the
element that the schemas document with the row's item number ("(ID 10051)"
in its xs:documentation): the element, its title (the documentation's first
line), its path from the root, the data type, number kind and maximum length
of its xs type, its code list, the months it is reported in where the
documentation says so ("Období 010203", "uváděné v prosinci"), whether it is
required, and its help text (the documentation without its section lines,
cut into pieces of at most 255 characters).

Python 3 standard library only. Run from anywhere:
    make_jmhz_items.py                 rewrite data/JMHZPOL.TXT
    make_jmhz_items.py --check         fail when the file differs from what the
                                       schemas and the layout give
    make_jmhz_items.py --schemas DIR   another copy of the jmhz schema folder
"""

import argparse
import difflib
import os
import re
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
CATALOGUE = os.path.dirname(HERE)
ROOT = os.path.normpath(os.path.join(CATALOGUE, "..", "..", ".."))
DEFAULT_SCHEMAS = os.path.join(ROOT, "filings", "schemas", "cssz", "jmhz-1.4.3.4")
LAYOUT = os.path.join(HERE, "JMHZPOL.layout.txt")
OUTPUT = os.path.join(CATALOGUE, "data", "JMHZPOL.TXT")
RECORD_LAYOUT = os.path.join(ROOT, "filings", "records", "JmhzRecords.cpp")

XS = "http://www.w3.org/2001/XMLSchema"
ROOT_ELEMENT = "jmhz"
# The wrapper of the person forms is left out of the paths, as in the
# published item description ("jmhz/formularOsoby/hlavicka/typFormulare").
SKIPPED_IN_PATH = {"formulareOsob"}

COLUMNS = ["table", "code", "element", "title", "section", "subsection", "format", "maxlen", "type",
           "numkind", "codelist", "month", "oblig", "repeat", "path"]
HEADER = [
    "# The item catalogues of the JMHZ filing editors, one item a line, tab-separated, UTF-8:",
    "# table (O person form, F employer part), code, element, title, section, subsection, format, maxlen, type, "
    "numkind, codelist, month, oblig, repeat, path, then up to 18 pieces of the help text.",
    "# Fields not known here are empty; the maximum length then reads as 0.",
    "# Written by tool/make_jmhz_items.py from the published JMHZ schemas and tool/JMHZPOL.layout.txt:"
    " change those and run it, not this file.",
]
PIECES = 18
PIECE_LENGTH = 255
ID_MARK = re.compile(r"\(\s*ID ?(\d{4,5})\s*\)|\bID (\d{4,5})\b")


class SchemaError(Exception):
    pass


# ---- the schemas ---------------------------------------------------------------------

class Schemas:
    """The schema files of one folder: named types and global elements by
    (namespace, name), each file's prefixes."""

    def __init__(self, folder):
        self.types = {}
        self.elements = {}
        self.prefixes = {}  # id(node) -> {prefix: namespace} of its file
        files = sorted(f for f in os.listdir(folder) if f.endswith(".xsd"))
        if not files:
            raise SchemaError("no schema in " + folder)
        for name in files:
            path = os.path.join(folder, name)
            prefixes = {}
            for _, (prefix, uri) in ET.iterparse(path, events=["start-ns"]):
                prefixes.setdefault(prefix, uri)
            root = ET.parse(path).getroot()
            target = root.get("targetNamespace", "")
            for node in root.iter():
                self.prefixes[id(node)] = prefixes
            for child in root:
                key = (target, child.get("name"))
                if child.tag in ("{%s}simpleType" % XS, "{%s}complexType" % XS):
                    self.types[key] = (child, target)
                elif child.tag == "{%s}element" % XS:
                    self.elements[key] = (child, target)

    def qname(self, node, text):
        prefix, _, local = text.rpartition(":")
        return self.prefixes[id(node)].get(prefix, ""), local

    def type_of(self, node, text):
        ns, local = self.qname(node, text)
        if ns == XS:
            return None, local
        if (ns, local) not in self.types:
            raise SchemaError("unknown type " + text)
        return self.types[(ns, local)], local


def documentation(node):
    doc = node.find("{%s}annotation/{%s}documentation" % (XS, XS))
    if doc is None:
        return ""
    return "".join(doc.itertext()).replace("\xa0", " ")


def element_ids(text):
    return [a or b for a, b in ID_MARK.findall(text)]


class Occurrence:
    def __init__(self, node, body, name, path, own, docs):
        self.node = node  # the element in its parent's content (minOccurs)
        self.body = body  # the element declaration (its type)
        self.name = name
        self.path = path
        self.own = own    # the element's own documentation
        self.docs = docs  # that and its ancestors' documentation, nearest first


def walk(schemas):
    """Every element below the root in document order, with its path."""
    root, target = schemas.elements[(schemas_root_namespace(schemas), ROOT_ELEMENT)]
    found = []

    def content(node, node_target, path, docs, seen):
        for child in node:
            tag = child.tag
            if tag == "{%s}element" % XS:
                element(child, node_target, path, docs, seen)
            elif tag in ("{%s}sequence" % XS, "{%s}choice" % XS, "{%s}all" % XS,
                         "{%s}complexContent" % XS, "{%s}complexType" % XS):
                content(child, node_target, path, docs, seen)
            elif tag in ("{%s}extension" % XS, "{%s}restriction" % XS):
                base = child.get("base")
                if base:
                    named, _ = schemas.type_of(child, base)
                    if named is not None and named[0].tag == "{%s}complexType" % XS:
                        content(named[0], named[1], path, docs, seen)
                content(child, node_target, path, docs, seen)

    def element(node, node_target, path, docs, seen):
        if node.get("ref"):
            ns, local = schemas.qname(node, node.get("ref"))
            target_node, ref_target = schemas.elements[(ns, local)]
            own = [documentation(node), documentation(target_node)]
            name, body, body_target = local, target_node, ref_target
        else:
            own = [documentation(node)]
            name, body, body_target = node.get("name"), node, node_target
        here = path + ([] if name in SKIPPED_IN_PATH else [name])
        own_text = next((d for d in own if d), "")
        here_docs = ([own_text] if own_text else []) + docs
        found.append(Occurrence(node, body, name, "/".join(here), own_text, here_docs))
        inline = body.find("{%s}complexType" % XS)
        if inline is not None:
            content(inline, body_target, here, here_docs, seen)
        if body.get("type"):
            named, _ = schemas.type_of(body, body.get("type"))
            if named is not None and named[0].tag == "{%s}complexType" % XS:
                key = id(named[0])
                if key in seen:
                    raise SchemaError("recursive type at " + "/".join(here))
                type_docs = [documentation(named[0])] if documentation(named[0]) else []
                content(named[0], named[1], here, type_docs + here_docs, seen | {key})

    element(root, target, [], [], frozenset())
    return found


def schemas_root_namespace(schemas):
    for (ns, name) in schemas.elements:
        if name == ROOT_ELEMENT:
            return ns
    raise SchemaError("no root element " + ROOT_ELEMENT)


# ---- the documentation of one item -----------------------------------------------------

def clean(text):
    text = ID_MARK.sub("", text)
    return re.sub(r"\s+", " ", text).strip()


def parse_doc(text, wanted):
    """Title and help text of item `wanted` in an element's documentation:
    the first line is the title; a "DS:" line starts the section of the
    items it names, the lines after it until the next one describe them."""
    lines = [line.strip() for line in text.strip().splitlines() if line.strip()]
    title = clean(re.sub(r"\(ID [^)]*\)", "", lines[0]))
    # "Číselník Druh činnosti": the item is named by its list.
    m = re.match(r"[ČčCc]íselník\s+(.*)", title)
    if m:
        title = m.group(1)[:1].upper() + m.group(1)[1:]
    general, blocks, current = [], [], None
    for line in lines[1:]:
        if line.startswith("DS"):
            current = {"ids": set(element_ids(line)), "body": []}
            blocks.append(current)
        elif current is None:
            general.append(line)
        else:
            current["ids"].update(element_ids(line))
            current["body"].append(line)
    own = [b for b in blocks if wanted in b["ids"]]
    body = general + [line for b in (own or blocks[:1]) for line in b["body"]]
    if len(blocks) > 1 and not own:
        body = general
    help_text = clean(" ".join([lines[0]] + body))
    return title, help_text


def month_code(docs):
    for text in docs:
        m = re.search(r"Období (\d{2}(?:\d{2})*)", text)
        if m:
            return "x" + m.group(1)
        if re.search(r"v prosinci", text):
            return "x12"
    return ""


def cut(text):
    """Pieces of at most 255 characters, never cut next to a space, so that
    the pieces joined again without a separator give the text back."""
    pieces = []
    while text:
        end = min(len(text), PIECE_LENGTH)
        while end < len(text) and end > 1 and (text[end - 1] == " " or text[end] == " "):
            end -= 1
        pieces.append(text[:end])
        text = text[end:]
    if len(pieces) > PIECES:
        raise SchemaError("help text longer than %d pieces: %s..." % (PIECES, pieces[0][:40]))
    return pieces


# ---- types --------------------------------------------------------------------------

class TypeInfo:
    def __init__(self):
        self.builtin = None
        self.facets = {}
        self.enumeration = []
        self.patterns = []
        self.names = []  # the named simple types passed, nearest first


def simple_type(schemas, node):
    """The facets of an element's simple type, through its named bases."""
    info = TypeInfo()

    def restriction(r):
        for f in r:
            local = f.tag.split("}")[1]
            if local == "enumeration":
                info.enumeration.append(f.get("value"))
            elif local == "pattern":
                info.patterns.append(f.get("value"))
            elif local != "annotation":
                info.facets.setdefault(local, f.get("value"))
        base = r.get("base")
        if base:
            by_name(r, base)

    def by_name(at, text):
        named, local = schemas.type_of(at, text)
        if named is None:
            info.builtin = info.builtin or local
            return
        info.names.append(local)
        r = named[0].find("{%s}restriction" % XS)
        if r is not None:
            restriction(r)

    inline = node.find("{%s}simpleType/{%s}restriction" % (XS, XS))
    if inline is not None:
        restriction(inline)
    elif node.get("type"):
        by_name(node, node.get("type"))
    else:
        return None
    return info


def number_length(info):
    if "length" in info.facets:
        return int(info.facets["length"])
    if "maxLength" in info.facets:
        return int(info.facets["maxLength"])
    if "totalDigits" in info.facets:
        return int(info.facets["totalDigits"])
    if "maxInclusive" in info.facets:
        return len(info.facets["maxInclusive"])
    return 0


def data_type(info):
    """Data type, number kind and maximum length of an xs type; None for a
    type that is no simple value."""
    if info is None:
        return None
    b = info.builtin
    if b == "date":
        return "datum", "", 10
    if b == "dateTime":
        return "datumčas", "", 19
    if b == "boolean":
        return "příznak", "", 1
    signed = "simpleNDType" in info.names or b in ("int", "integer", "long")
    numeric = b in ("decimal", "int", "integer", "long", "nonNegativeInteger") or any(
        n.startswith("cislo") or n.startswith("pocet") for n in info.names)
    if b == "decimal" and "fractionDigits" in info.facets:
        digits = int(info.facets.get("totalDigits", "0"))
        return "čísloR", "desetinné číslo (%s)" % info.facets["fractionDigits"], digits + 2
    if info.enumeration:
        return "text", "", max(len(v) for v in info.enumeration)
    if numeric:
        kind = "celé číslo (může být záporné)" if signed else "celé číslo"
        return "číslo", kind, number_length(info) + (1 if b in ("int", "integer", "long") else 0)
    return "text", "", number_length(info)


def pattern_codes(info):
    """The codes a one-character-per-month pattern allows ("(A|N){12}")."""
    for p in info.patterns:
        m = re.fullmatch(r"\((.*)\)\{12\}", p)
        if not m:
            continue
        codes = []
        for alt in m.group(1).split("|"):
            r = re.fullmatch(r"\[(\w)-(\w)\]", alt)
            if r:
                codes += [chr(c) for c in range(ord(r.group(1)), ord(r.group(2)) + 1)]
            elif re.fullmatch(r"\w", alt):
                codes.append(alt)
            else:
                return None
        return codes
    return None


# ---- the program's code lists ---------------------------------------------------------

class CodeLists:
    """The look-up names the program knows (built-in and long lists) and the
    codes of the built-in ones."""

    def __init__(self):
        self.names = {}  # lower-case name -> name as written
        self.codes = {}  # first name -> codes of the built-in list
        with open(os.path.join(CATALOGUE, "CodeListTables.inc"), encoding="utf-8") as f:
            tables = f.read()
        rows = {}
        for m in re.finditer(r"const TCisRow (kList\d+)\[\] = \{(.*?)\n\};", tables, re.S):
            rows[m.group(1)] = re.findall(r'^\s*\{"([^"]*)",', m.group(2), re.M)
        for m in re.finditer(r"\{\{([^}]*)\}, (kList\d+)\}", tables):
            names = re.findall(r'"([^"]*)"', m.group(1))
            self._add(names)
            self.codes[names[0]] = rows[m.group(2)]
        with open(os.path.join(CATALOGUE, "LongCodeLists.inc"), encoding="utf-8") as f:
            for m in re.finditer(r"\{\{([^}]*)\}, \"", f.read()):
                self._add(re.findall(r'"([^"]*)"', m.group(1)))

    def _add(self, names):
        for n in names:
            self.names.setdefault(n.strip().lower(), n)

    def named(self, text):
        return self.names.get(("CIS " + text.strip()).lower())

    def by_codes(self, codes):
        wanted = sorted(codes)
        found = [n for n, c in self.codes.items() if sorted(x for x in c if x != "0") == wanted]
        return found


# ---- the catalogue ------------------------------------------------------------------

def read_layout(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n").rstrip("\r")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != len(COLUMNS) or fields[0] not in ("O", "F") or not fields[1]:
                raise SchemaError("%s, line %d: expected %d fields" % (path, number, len(COLUMNS)))
            rows.append(dict(zip(COLUMNS, fields)))
    return rows


def read_record_lengths(path):
    """The characters the report record keeps for each item: single items by
    code ("10252_01"), the items of repeated rows by number (10356)."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    lengths = {code: int(n) for code, n in re.findall(r'\{\d+, "([0-9_a-l]+)", (\d+)\}', text)}
    for number, n in re.findall(r"\{\d+, (\d{5}), (\d+)\}", text):
        lengths.setdefault(number, int(n))
    return lengths


class Item:
    """What the schemas say of one item number."""

    def __init__(self, number, occurrence, schemas):
        self.number = number
        self.element = occurrence.name
        self.path = occurrence.path
        self.title, self.help = parse_doc(occurrence.own, number)
        self.month = month_code(occurrence.docs)
        self.type_info = simple_type(schemas, occurrence.body)
        self.type_names = self.type_info.names if self.type_info else []
        self.required = occurrence.node.get("minOccurs", "1") != "0"
        self.first_line = [line for line in occurrence.own.splitlines() if line.strip()][0]


def documented_items(schemas):
    """The element that documents each number. A number documented in one
    place only takes its first occurrence in document order (a person item
    the ordinary form's where that has it); an element of a shared type that
    documents several numbers, one for each place it is used in, gives each
    number the place whose enclosing sections its "DS:" line names."""
    items = {}
    by_declaration = {}
    for occ in walk(schemas):
        numbers = list(dict.fromkeys(element_ids(occ.own)))
        if len(numbers) == 1 and numbers[0] not in items:
            items[numbers[0]] = Item(numbers[0], occ, schemas)
        elif len(numbers) > 1:
            by_declaration.setdefault(id(occ.node), (numbers, []))[1].append(occ)
    for numbers, places in by_declaration.values():
        seen, unique = set(), []
        for occ in places:
            where = re.sub(r"^(jmhz/formularOsoby/)[^/]+/", r"\1", occ.path)
            if where not in seen:
                seen.add(where)
                unique.append(occ)
        sections = section_lines(places[0].own)
        pairs = []
        for o, occ in enumerate(unique):
            enclosing = [d.strip().splitlines()[0] for d in occ.docs[1:]]
            for n, number in enumerate(numbers):
                pairs.append((-section_score(sections.get(number, ""), enclosing), o, n))
        taken_numbers, taken_places = set(), set()
        for _, o, n in sorted(pairs):
            if o in taken_places or numbers[n] in taken_numbers:
                continue
            taken_places.add(o)
            taken_numbers.add(numbers[n])
            items.setdefault(numbers[n], Item(numbers[n], unique[o], schemas))
        for number in numbers:
            items.setdefault(number, Item(number, unique[0], schemas))
    return items


def section_lines(text):
    """The "DS:" line that names each number of a documentation."""
    found, current = {}, ""
    for line in text.splitlines():
        line = line.strip()
        if line.startswith("DS"):
            current = line
        for number in element_ids(line):
            found.setdefault(number, current)
    return found


def section_score(ds_line, enclosing):
    """How many sections of a "DS:" line (after the first) are the titles
    of the enclosing elements; a letter or two may differ."""
    parts = [clean(p) for p in re.split(r"[>:]", re.sub(r"^DS\s*:", "", ds_line))[1:]]
    titles = [clean(t).lower() for t in enclosing]
    score = 0
    for part in parts:
        part = part.lower()
        if part and any(part in t or difflib.SequenceMatcher(None, part, t).ratio() >= 0.9 for t in titles):
            score += 1
    return score


def code_list_of(item, lists, by_type):
    m = re.match(r"[ČčCc]íselník\s+(.*)", item.first_line.strip())
    if m and lists.named(m.group(1)):
        return lists.named(m.group(1))
    if lists.named(item.title):
        return lists.named(item.title)
    for name in item.type_names:
        if name in by_type:
            return by_type[name]
    info = item.type_info
    codes = info.enumeration if info and info.enumeration else (pattern_codes(info) if info else None)
    if codes:
        if sorted(codes) == ["A", "N"]:
            return "C_AN"
        found = lists.by_codes(codes)
        if len(found) != 1:
            raise SchemaError("item %s: no single code list holds %s (%s)" % (item.number, codes, found))
        return found[0]
    if info and info.builtin == "boolean":
        return "C_AN"
    return ""


def build(schema_folder):
    schemas = Schemas(schema_folder)
    items = documented_items(schemas)
    lists = CodeLists()
    lengths = read_record_lengths(RECORD_LAYOUT)
    # A list named for one element stands for every element of its type,
    # unless the type only bounds a number's digits (cislo3Type is the
    # type of a measure's code and of the days in the register alike).
    by_type = {}
    for item in items.values():
        m = re.match(r"[ČčCc]íselník\s+(.*)", item.first_line.strip())
        name = (lists.named(m.group(1)) if m else None) or lists.named(item.title)
        for t in item.type_names[:1]:
            if name and not re.fullmatch(r"cislo\d*Type", t):
                by_type.setdefault(t, name)
    out = list(HEADER)
    for row in read_layout(LAYOUT):
        number = row["code"].split("_")[0]
        item = items.get(number)
        filled = dict(row)
        help_text = ""
        if item is not None:
            typed = data_type(item.type_info)
            codelist = row["codelist"] or code_list_of(item, lists, by_type)
            monthly = re.fullmatch(r"\d+_\d+[a-l]", row["code"]) is not None
            kind, numkind, length = typed if typed is not None else ("", "", 0)
            if codelist:
                kind = "příznak" if codelist == "C_AN" else "číselník"
                numkind = ""
            if monthly:
                length = 1
            if typed is not None and not length:
                length = lengths.get(row["code"], lengths.get(number, 0))
            repeat = int(row["repeat"] or "-1")
            title = ("%d)" % repeat if repeat >= 1 else "") + item.title
            generated = {
                "element": item.element, "title": title, "maxlen": str(length) if length else "",
                "type": kind, "numkind": numkind, "codelist": codelist,
                "month": item.month or "x", "oblig": "P" if item.required else "N", "path": item.path,
            }
            for column, value in generated.items():
                if not filled[column]:
                    filled[column] = value
            help_text = item.help
        line = [filled[c] for c in COLUMNS] + cut(help_text)
        out.append("\t".join(line))
    return "\n".join(out) + "\n", items


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--schemas", default=DEFAULT_SCHEMAS, help="the folder of jmhzPodani.xsd")
    parser.add_argument("--check", action="store_true", help="compare with data/JMHZPOL.TXT, write nothing")
    parser.add_argument("--output", default=OUTPUT)
    args = parser.parse_args()
    try:
        text, _ = build(args.schemas)
    except (SchemaError, OSError, ET.ParseError) as e:
        print("make_jmhz_items: " + str(e), file=sys.stderr)
        return 2
    if args.check:
        with open(args.output, encoding="utf-8", newline="") as f:
            current = f.read()
        if current != text:
            old, new = current.splitlines(), text.splitlines()
            for i in range(max(len(old), len(new))):
                a = old[i] if i < len(old) else "<none>"
                b = new[i] if i < len(new) else "<none>"
                if a != b:
                    print("%s, line %d differs from what the schemas give:\n  file:      %s\n  generated: %s"
                          % (args.output, i + 1, a[:200], b[:200]), file=sys.stderr)
                    break
            return 1
        return 0
    with open(args.output, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
