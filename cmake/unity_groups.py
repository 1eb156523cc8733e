#!/usr/bin/env python3
"""Sorts each target's sources into unity batches whose files cannot clash.

A unity batch compiles several .cpp files as one, so what one file keeps to
itself (its anonymous namespace, its static functions, its macros) meets the
others.  Two files may share a batch only when no name one of them keeps to
itself appears in the other at all; that is stricter than the compiler needs,
but it is decided from the text alone, before anything is compiled.

Usage: unity_groups.py <manifest> <out.cmake> <batch size> <source root> <batch folder>
       unity_groups.py --check <the same five> <stamp>
The second form, run by the build whenever a source changed, chooses the
batches again from the sources as they are now: when they differ from the
configured ones (an edit gave a file a name of its own that a batch-mate
uses), it touches the stamp, which makes the next build configure again, and
fails, so that nothing is compiled in a batch that no longer fits.
The manifest has one line per target: target<TAB>folder<TAB>source;source;...
Each batch is a file of the batch folder that includes its members by their
path below the source root, so that its text is the same in every clone (the
compiler cache sees no folder of the machine); the output adds the batches to
their targets and takes the members out of the targets' compilation.  A
source that no batch can take, or that two targets compile, is compiled
alone.  A file with 'using namespace' at namespace scope comes after the
files without one, and shares its batch only with files that say the very
same directives in the very same namespaces: the directives then reach no
file that does not say them itself.
"""
import os
import re
import sys

# Comments and literals in one pass, each from where it starts: "//" inside
# a string ("https://...") starts no comment, and a quote inside a comment
# starts no string.
COMMENT_OR_STRING = re.compile(
    r'(?P<comment>//[^\n]*|/\*.*?\*/)'
    r'|R"(?P<d>[^(\s]*)\(.*?\)(?P=d)"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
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
    return COMMENT_OR_STRING.sub(lambda m: " " if m.group("comment") else '""', text)


DELIMITER = re.compile(r"[{};]")
ANON_NAMESPACE = re.compile(r"\bnamespace\s*$")
NAMED_NAMESPACE = re.compile(r"\bnamespace\s+[\w:]+\s*$")
STATIC = re.compile(r"static\b")


def local_names(code):
    """Names declared directly inside an anonymous namespace, or static at
    namespace scope: the names a file keeps to itself."""
    names = set()
    # stack of 'anon', 'ns' or 'other' for each open brace; the text between
    # two delimiters is one statement's head, looked at only at namespace
    # scope (outside every 'other').  Walked from delimiter to delimiter:
    # a walk letter by letter took most of a configure's time.
    stack = []
    anon_depth = 0
    others = 0
    start = 0
    for m in DELIMITER.finditer(code):
        c = m.group(0)
        if c == "{":
            if others:
                stack.append("other")
                others += 1
            else:
                head = code[start:m.start()].strip()
                if ANON_NAMESPACE.search(head):
                    stack.append("anon")
                    anon_depth += 1
                elif NAMED_NAMESPACE.search(head):
                    stack.append("ns")
                else:
                    if anon_depth:
                        collect(head, names)
                    else:
                        collect_unlinked(head, names)
                    stack.append("other")
                    others += 1
        elif c == "}":
            if stack:
                kind = stack.pop()
                if kind == "anon":
                    anon_depth -= 1
                elif kind == "other":
                    others -= 1
        elif not others:
            head = code[start:m.start()].strip()
            if anon_depth or STATIC.match(head):
                collect(head, names)
            else:
                collect_unlinked(head, names)
        start = m.end()
    return names


def collect(head, names):
    head = re.sub(r"\[\[.*?\]\]", " ", head)
    head = re.sub(r"^\s*(template\s*<[^{;]*?>\s*)", "", head)
    if re.match(r"\s*(using\s+namespace|namespace)\b", head) or re.match(r"\s*using\s+[\w:]+::\w+\s*$", head):
        return  # a using-directive, a namespace alias or a using-declaration
    if re.match(r"\s*[A-Z][A-Z0-9_]*\s*\(", head):
        return  # a macro at namespace scope (TEST, TEST_F ...), not a name of the file
    m = re.match(r"\s*(?:struct|class|union|enum(?:\s+class)?)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_]\w*)(\s*::)?", head)
    if m:
        # `struct Session::Impl {` defines a member of a class declared
        # elsewhere: it adds no name of the file's own.
        if not m.group(2):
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
    # A file that says 'using namespace' at namespace scope lets every later
    # file of its batch see that namespace.
    return own, used, using_directives(code_no_pp)


USING = re.compile(r"\busing\s+namespace\s+([\w:]+)\s*;")
SCOPE = re.compile(r"[{};]|\busing\s+namespace\s+[\w:]+\s*;")
NAMESPACE_NAME = re.compile(r"\bnamespace\s+([\w:]+)\s*$")


def using_directives(code):
    """The using-directives at namespace scope, each with the named
    namespaces around it: a directive inside `namespace pel {` reaches every
    later `namespace pel {` of the batch, one at file scope everything after
    it.  Directives inside a function or class reach nothing further."""
    found = set()
    if not USING.search(code):
        return frozenset(found)
    stack = []  # 'ns:<name>', 'anon' or 'other' for each open brace
    start = 0
    for m in SCOPE.finditer(code):
        tok = m.group(0)
        if tok == "{":
            head = code[start:m.start()]
            named = NAMESPACE_NAME.search(head)
            if named:
                stack.append("ns:" + named.group(1))
            elif ANON_NAMESPACE.search(head):
                stack.append("anon")
            else:
                stack.append("other")
        elif tok == "}":
            if stack:
                stack.pop()
        elif tok != ";" and "other" not in stack:
            found.add((tuple(s for s in stack if s != "anon"), USING.match(tok).group(1)))
        start = m.end()
    return frozenset(found)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def choose(manifest, batch, root, batch_dir):
    """The lines of the output file and the text of each batch file."""
    rows = []
    owners = {}
    for row in open(manifest, encoding="utf-8"):
        row = row.rstrip("\n")
        if not row:
            continue
        target, folder, sources, *rest = row.split("\t")
        srcs = [x for x in sources.split(";") if x.endswith((".cpp", ".cxx", ".cc"))]
        rows.append((target, srcs, rest[0] if rest else ""))
        for x in set(srcs):
            owners[x] = owners.get(x, 0) + 1
    cache = {}
    lines = []
    stats = [0, 0, 0]
    texts = {}
    build_root = os.path.dirname(os.path.realpath(batch_dir))
    for target, srcs, mocs in rows:
        infos = {}
        for x in srcs:
            if x not in cache:
                inside = os.path.realpath(x).startswith(root + os.sep)
                cache[x] = analyse(x) if inside else None
            infos[x] = cache[x] if owners[x] == 1 else None
        groups = []  # each: [files, own, used, the using-directives its files say]

        def place(x, own, used, using):
            for g in groups:
                if len(g[0]) < batch and (not using or not g[3] or g[3] == using) \
                        and not (own & g[2]) and not (g[1] & used):
                    g[0].append(x)
                    g[1] |= own
                    g[2] |= used
                    g[3] = using or g[3]
                    return
            groups.append([[x], set(own), set(used), using])

        # Files with using-directives come after those without, and share a
        # batch only with files that say the same ones, so that a directive
        # reaches no file that does not say it itself.
        for x in srcs:
            if infos[x] is not None and not infos[x][2]:
                place(x, infos[x][0], infos[x][1], frozenset())
        for x in srcs:
            if infos[x] is not None and infos[x][2]:
                place(x, infos[x][0], infos[x][1], infos[x][2])
        batches = [g[0] for g in groups if len(g[0]) >= 2]
        if mocs and not batches:
            # A target no batch fits still compiles its moc files with one
            # of its sources rather than on their own.
            host = [x for x in srcs if infos[x] is not None]
            if host:
                batches = [[host[0]]]
        stats[0] += len(srcs)
        stats[1] += len(srcs) - sum(len(b) for b in batches) + len(batches)
        if not batches:
            continue
        lines.append(f"target_include_directories({target} PRIVATE \"{root}\")")
        # The moc files' compilation ends the last batch, after every member
        # (whose using-directives it then sees, as it sees none of its own
        # names but the classes' own), named below the build folder.
        mocs_line = ""
        if mocs:
            lines.append(f"target_include_directories({target} PRIVATE \"{build_root}\")")
            lines.append(f'set_source_files_properties("{mocs}" TARGET_DIRECTORY {target} '
                         f"PROPERTIES HEADER_FILE_ONLY ON)")
            mocs_line = f'#include "{os.path.relpath(os.path.realpath(mocs), build_root)}"\n'
            stats[2] += 1
        for k, members in enumerate(batches):
            name = os.path.join(batch_dir, f"{target}_{k}.cxx")
            texts[name] = "/* written by cmake/unity_groups.py */\n" + "".join(
                f'#include "{os.path.relpath(os.path.realpath(m), root)}"\n' for m in members) + (
                mocs_line if k == len(batches) - 1 else "")
            files = " ".join(f'"{m}"' for m in members)
            lines.append(f'target_sources({target} PRIVATE "{name}")')
            lines.append(f"set_source_files_properties({files} TARGET_DIRECTORY {target} "
                         f"PROPERTIES HEADER_FILE_ONLY ON)")
    out = "# Written at configure time by cmake/unity_groups.py\n" + "\n".join(lines) + "\n"
    return out, texts, stats


def main():
    check = sys.argv[1] == "--check"
    args = sys.argv[2:] if check else sys.argv[1:]
    manifest, out_file, batch, root, batch_dir = args[0], args[1], int(args[2]), args[3], args[4]
    root = os.path.realpath(root)
    out, texts, stats = choose(manifest, batch, root, batch_dir)
    if check:
        stamp = args[5]
        try:
            with open(out_file, encoding="utf-8") as f:
                configured = f.read()
        except OSError:
            configured = None
        if configured == out:
            with open(stamp, "w", encoding="utf-8") as f:
                f.write("the unity batches fit the sources\n")
            return 0
        with open(stamp + ".regroup", "w", encoding="utf-8") as f:
            f.write("chosen again at the next configure\n")
        print("The unity batches no longer fit the sources (a file now keeps a name of its own "
              "that a file of its batch uses): they are chosen again when the build runs next; run it again.",
              file=sys.stderr)
        return 1
    os.makedirs(batch_dir, exist_ok=True)
    for name, text in texts.items():
        write_if_changed(name, text)
    for old in os.listdir(batch_dir):
        if old.endswith(".cxx") and os.path.join(batch_dir, old) not in texts:
            os.remove(os.path.join(batch_dir, old))
    write_if_changed(out_file, out)
    print(f"unity batches: {stats[0]} sources in {stats[1]} compilations, "
          f"the moc files of {stats[2]} targets inside them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
