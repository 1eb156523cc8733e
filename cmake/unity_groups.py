#!/usr/bin/env python3
"""Sorts each target's sources into unity batches whose files cannot clash.

A unity batch compiles several .cpp files as one, so what one file keeps to
itself (its anonymous namespace, its static functions, its macros) meets the
others.  Two files may share a batch only when no name one of them keeps to
itself appears in the other at all; that is stricter than the compiler needs,
but it is decided from the text alone, before anything is compiled.

Usage: unity_groups.py <manifest> <out.cmake> <batch size>
The manifest has one line per target: target<TAB>folder<TAB>source;source;...
The output sets UNITY_GROUP on the sources and GROUP mode on the targets; a
source that no batch can take is compiled alone.  A file with a file-scope
'using namespace' is put last in its batch, one such file a batch.
"""
import os
import re
import sys

COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
STRING = re.compile(r'R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
IDENT = re.compile(r"[A-Za-z_][A-Za-z_0-9]*")
DEFINE = re.compile(r"^\s*#\s*define\s+([A-Za-z_][A-Za-z_0-9]*)", re.M)
PREPROC = re.compile(r"^\s*#[^\n]*(?:\\\n[^\n]*)*", re.M)
KEYWORDS = set("""alignas alignof and asm auto bool break case catch char char8_t char16_t
char32_t class co_await co_return co_yield concept const consteval constexpr constinit
const_cast continue decltype default delete do double dynamic_cast else enum explicit
export extern false float for friend goto if inline int long mutable namespace new
noexcept not nullptr operator or private protected public register reinterpret_cast
requires return short signed sizeof static static_assert static_cast struct switch
template this thread_local throw true try typedef typeid typename union unsigned using
virtual void volatile wchar_t while final override std size_t uint8_t int64_t string""".split())


def strip(text):
    text = COMMENT.sub(" ", text)
    return STRING.sub('""', text)


def local_names(code):
    """Names declared directly inside an anonymous namespace, or static at
    namespace scope: the names a file keeps to itself."""
    names = set()
    depth = 0
    # stack of (kind, depth at open); kind 'anon', 'ns' or 'other'
    stack = []
    anon_depth = 0
    i = 0
    n = len(code)
    statement = []
    while i < n:
        c = code[i]
        if c == "{":
            head = "".join(statement).strip()
            if re.search(r"\bnamespace\s*$", head):
                stack.append("anon")
                anon_depth += 1
            elif re.search(r"\bnamespace\s+[\w:]+\s*$", head):
                stack.append("ns")
            else:
                if all(k != "other" for k in stack):
                    if anon_depth:
                        collect(head, names)
                    else:
                        collect_unlinked(head, names)
                stack.append("other")
            statement = []
            i += 1
            continue
        if c == "}":
            if stack:
                kind = stack.pop()
                if kind == "anon":
                    anon_depth -= 1
            statement = []
            i += 1
            continue
        if c == ";":
            head = "".join(statement).strip()
            at_ns_scope = all(k != "other" for k in stack)
            if at_ns_scope and (anon_depth or re.match(r"static\b", head)):
                collect(head, names)
            elif at_ns_scope:
                collect_unlinked(head, names)
            statement = []
            i += 1
            continue
        if all(k != "other" for k in stack):
            statement.append(c)
        i += 1
    return names


def collect(head, names):
    head = re.sub(r"\[\[.*?\]\]", " ", head)
    head = re.sub(r"^\s*(template\s*<[^{;]*?>\s*)", "", head)
    if re.match(r"\s*(using\s+namespace|namespace)\b", head) or re.match(r"\s*using\s+[\w:]+::\w+\s*$", head):
        return  # a using-directive, a namespace alias or a using-declaration
    if re.match(r"\s*[A-Z][A-Z0-9_]*\s*\(", head):
        return  # a macro at namespace scope (TEST, TEST_F ...), not a name of the file
    m = re.match(r"\s*(?:struct|class|union|enum(?:\s+class)?)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_]\w*)", head)
    if m:
        names.add(m.group(1))
        return
    m = re.match(r"\s*using\s+([A-Za-z_]\w*)\s*=", head)
    if m:
        names.add(m.group(1))
        return
    # A function (name before the first parenthesis) or a variable (name
    # before '=', '{' or '[' or the end).
    m = re.match(r"([^(=\[{]*?)([A-Za-z_]\w*)\s*(?:\(|=|\[|\{|$)", head)
    if m and m.group(2) not in KEYWORDS:
        names.add(m.group(2))
    for extra in re.findall(r",\s*\**\s*([A-Za-z_]\w*)\s*(?:=|\[|\{|,|$)", head.split("(")[0]):
        if extra not in KEYWORDS:
            names.add(extra)


def collect_unlinked(head, names):
    """At the scope of a named namespace, what a .cpp declares without
    linkage (aliases, types) or with internal linkage (const variables)
    clashes in a batch as an anonymous name would."""
    head = re.sub(r"\[\[.*?\]\]", " ", head)
    if re.match(r"\s*(template\b|extern\b|using\s+namespace\b|namespace\b)", head):
        return
    if re.match(r"\s*(?:struct|class|union|enum)\b", head) or re.match(r"\s*using\s+\w+\s*=", head) \
            or re.match(r"\s*typedef\b", head) \
            or (re.match(r"\s*(?:inline\s+)?(?:constexpr|const)\b", head) and "(" not in head.split("=")[0]):
        if re.match(r"\s*typedef\b", head):
            m = re.search(r"([A-Za-z_]\w*)\s*$", head)
            if m:
                names.add(m.group(1))
            return
        collect(head, names)


def analyse(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return None
    macros = set(DEFINE.findall(text))
    code = strip(text)
    code_no_pp = PREPROC.sub(" ", code)
    own = local_names(code_no_pp) | macros
    used = set(IDENT.findall(code_no_pp)) - KEYWORDS
    # A file that says 'using namespace' at file scope lets every later file
    # of its batch see that namespace.
    alone = bool(re.search(r"^using\s+namespace\b", code_no_pp, re.M))
    return own, used, alone


def main():
    manifest, out, batch = sys.argv[1], sys.argv[2], int(sys.argv[3])
    cache = {}
    lines = []
    stats = [0, 0]
    for row in open(manifest, encoding="utf-8"):
        row = row.rstrip("\n")
        if not row:
            continue
        target, folder, sources = row.split("\t")
        srcs = [s for s in sources.split(";") if s.endswith(".cpp") or s.endswith(".cxx") or s.endswith(".cc")]
        infos = {}
        for s in srcs:
            if s not in cache:
                cache[s] = analyse(s)
            infos[s] = cache[s]
        groups = []  # each: [files, own, used, has a file with a using-directive]

        def place(s, own, used, using):
            for g in groups:
                if len(g[0]) < batch and not (using and g[3]) and not (own & g[2]) and not (g[1] & used):
                    g[0].append(s)
                    g[1] |= own
                    g[2] |= used
                    g[3] = g[3] or using
                    return
            groups.append([[s], set(own), set(used), using])

        # Files with a file-scope 'using namespace' come last in their batch,
        # one a batch, so that the directive reaches no other file.
        for s in srcs:
            if infos[s] is not None and not infos[s][2]:
                place(s, infos[s][0], infos[s][1], False)
        for s in srcs:
            if infos[s] is not None and infos[s][2]:
                place(s, infos[s][0], infos[s][1], True)
        lines.append(f"set_property(TARGET {target} PROPERTY UNITY_BUILD_MODE GROUP)")
        last = [s for s in srcs if infos[s] is not None and infos[s][2]]
        if last:
            order = [s for s in sources.split(";") if s not in last] + last
            lines.append(f"set_property(TARGET {target} PROPERTY SOURCES " + " ".join(f'"{x}"' for x in order) + ")")
        for k, g in enumerate(groups):
            if len(g[0]) < 2:
                continue
            files = " ".join(f'"{f}"' for f in g[0])
            lines.append(f'set_source_files_properties({files} TARGET_DIRECTORY {target} '
                         f'PROPERTIES UNITY_GROUP "{target}_{k}")')
        stats[0] += len(srcs)
        stats[1] += sum(1 for g in groups if len(g[0]) >= 2) + sum(1 for g in groups if len(g[0]) < 2)
    tmp = out + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("# Written at configure time by cmake/unity_groups.py\n")
        f.write("\n".join(lines) + "\n")
    os.replace(tmp, out)
    print(f"unity batches: {stats[0]} sources in {stats[1]} compilations")


if __name__ == "__main__":
    main()
