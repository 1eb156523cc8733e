/*
 * Turns the text description of one stored record kind into a checked RecordLayout, and that into
 * the text of a C++ header with a constant for each named field. ParseRecordLayout goes through
 * the text once, header values first and field lines after them, and then tests that the fields
 * fill the record byte by byte. The header writers rely on those checks and do not repeat them.
 * Linked kinds also need lookups, which DefinitionSourceItems and DefinitionSourceItemTables build
 * from a folder of definition texts. A failed check throws DfdSourceError with the origin and
 * line, so no half-built layout comes back.
 */
#include "records/dfd/RecordLayout.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "platform/files/shared_file.h"

namespace pel::records {

namespace {

// The result is a view into the caller's text, so that text has to outlive it. A carriage return
// is dropped at the end alone, which lets lines ending in CR LF parse like plain ones. A text of
// blanks comes out empty.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Empty parts are kept, so n separators give n + 1 parts: "a||b" gives "a", "" and "b", and an
// empty text gives one empty part. The column counts in ParseRecordLayout depend on this. It also
// means that two blanks between the names of linked= count as an extra part and are refused.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t p = s.find(sep, start);
    out.push_back(Trim(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start)));
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  return out;
}

// Folds ASCII letters and leaves other bytes as they are. Keys are stored and looked up through
// this same function, so both sides of a comparison must go through it.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return out;
}

// Letters must be of the one case that `upper` selects. "A_1" passes as upper case; "1A", "_A" and
// "Ab" do not.
bool IsIdentifier(std::string_view s, bool upper) {
  if (s.empty() || (s.front() >= '0' && s.front() <= '9') || s.front() == '_') return false;
  for (char c : s) {
    const bool letter = upper ? (c >= 'A' && c <= 'Z') : (c >= 'a' && c <= 'z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return true;
}

// A C++ name of letters of either case, digits and "_".
bool IsCppName(std::string_view s) {
  // Unlike IsIdentifier, this lets a leading "_" pass, since types and enumerators of other
  // headers are named here too.
  if (s.empty() || (s.front() >= '0' && s.front() <= '9')) return false;
  for (char c : s) {
    if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return true;
}

// The quote and the backslash are refused because keys and items are written unescaped between
// quotes in the generated header. Blanks fail as well, being below 0x21. An empty text passes: an
// empty item means "no item", and callers that need a value test for it themselves.
bool IsPrintableKey(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7E || c == '"' || c == '\\') {
      return false;
    }
  }
  return true;
}

// Splitting "pel::records" at ":" leaves "pel", "" and "records", so the empty part in the middle
// has to be let through. That would also let a colon at either end pass, hence the separate test
// of the first and last character.
bool IsNamespace(std::string_view s) {
  for (const auto part : Split(s, ':')) {
    if (!part.empty() && !IsIdentifier(part, false)) return false;
  }
  return !s.empty() && s.front() != ':' && s.back() != ':';
}

// The place in the input that a message points to, written as "origin:12: what". It holds a view
// of the origin, so an object of this class must not outlive that text.
class Line {
 public:
  Line(std::string_view origin, int line) : origin_(origin), line_(line) {}
  // Being noreturn, it lets callers use a value straight after the check that guards it, such as
  // the iterator in the lookup of "=NAME".
  [[noreturn]] void Fail(const std::string& what) const {
    throw DfdSourceError(std::string(origin_) + ":" + std::to_string(line_) + ": " + what);
  }
  // The whole text must be the number: from_chars stops at the first foreign character, so "12x"
  // is caught by comparing the end pointer, and a leading blank or "+" is refused too. A value too
  // large for long long fails here as not a whole number, before the range test. Both bounds are
  // inclusive.
  long long Number(std::string_view text, const char* column, long long lo, long long hi) const {
    long long v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || r.ec != std::errc{} || r.ptr != text.data() + text.size()) {
      Fail(std::string(column) + ": not a whole number: \"" + std::string(text) + "\"");
    }
    if (v < lo || v > hi) {
      Fail(std::string(column) + ": " + std::to_string(v) + " is outside " + std::to_string(lo) + " to " +
           std::to_string(hi));
    }
    return v;
  }
  int number() const { return line_; }

 private:
  std::string_view origin_;
  int line_;
};

// The natural width of a recordLayoutType; 0 for one of any width, -1 for no recordLayoutType.
int TypeWidth(std::string_view recordLayoutType) {
  if (recordLayoutType == "i32" || recordLayoutType == "u32") return 4;
  if (recordLayoutType == "f64") return 8;
  if (recordLayoutType == "i16" || recordLayoutType == "u16") return 2;
  if (recordLayoutType == "u8" || recordLayoutType == "char" || recordLayoutType == "bool") return 1;
  if (recordLayoutType == "date" || recordLayoutType == "ref") return 4;
  if (recordLayoutType == "period" || recordLayoutType == "time") return 3;
  // With 0 the width column decides; ParseRecordLayout compares the column with the natural width
  // only when that is above 0, and sets lower limits for some of these types itself.
  if (recordLayoutType == "text" || recordLayoutType == "bytes" || recordLayoutType == "raw" || recordLayoutType == "label" || recordLayoutType == "record") return 0;
  return -1;
}

// Upper bound for the record size, a width and a stride. An offset may reach one less, as it
// counts from 0.
constexpr std::size_t kLongestRecord = 65535;

// "1..12*8" becomes first 1, count 12, stride 8. Several dimensions are parted by commas, the
// outermost first. An empty column gives no dimensions, which the rest of the code reads as a
// single element.
std::vector<LayoutDim> ParseArray(std::string_view text, const Line& ctx) {
  std::vector<LayoutDim> dims;
  if (text.empty()) return dims;
  for (const auto dim : Split(text, ',')) {
    const std::size_t dots = dim.find("..");
    const std::size_t star = dim.find('*');
    if (dots == std::string_view::npos || star == std::string_view::npos || star < dots) {
      ctx.Fail("array: a dimension is first..last*stride, not \"" + std::string(dim) + "\"");
    }
    const auto first = ctx.Number(Trim(dim.substr(0, dots)), "array first index", -32768, 32767);
    // The lower bound is `first`, so a dimension has at least one element. ElementsOf depends on
    // that, since it puts out an element before it looks at the count.
    const auto last = ctx.Number(Trim(dim.substr(dots + 2, star - dots - 2)), "array last index", first, 32767);
    const auto stride = ctx.Number(Trim(dim.substr(star + 1)), "array stride", 1, kLongestRecord);
    // The count includes both ends: -1..1 gives 1 - (-1) + 1 = 3.
    dims.push_back({static_cast<int>(first), static_cast<int>(last - first + 1), static_cast<std::size_t>(stride)});
  }
  return dims;
}

// One element of a field: its first byte, its declared index and its place
// from 0, per dimension.
struct ElementAt {
  std::size_t offset = 0;
  std::vector<int> index;
  std::vector<int> place;
};

// Every element of a field, the first dimension outermost (one for a
// field that is no array).
std::vector<ElementAt> ElementsOf(const LayoutField& f) {
  std::vector<ElementAt> out;
  // Works like a counter with one digit per dimension, each starting at 0.
  std::vector<int> at(f.dims.size(), 0);
  for (;;) {
    ElementAt e;
    e.offset = f.offset;
    for (std::size_t d = 0; d < f.dims.size(); ++d) {
      // For a field at byte 10 with the dimensions 1..2*20 and 1..3*4, the place (1, 2) lies at 10
      // + 1*20 + 2*4 = 38 and has the declared index (2, 3).
      e.offset += static_cast<std::size_t>(at[d]) * f.dims[d].stride;
      e.index.push_back(f.dims[d].first + at[d]);
    }
    e.place = at;
    out.push_back(std::move(e));
    // Steps the last dimension first. A dimension that reaches its count goes back to 0 and
    // carries into the one before it, so counts of 2 and 3 give (0,0), (0,1), (0,2), (1,0) and so
    // on. When the first dimension wraps, every element has been put out. The linked tables in
    // RecordLayoutHeader are indexed by this order.
    std::size_t d = f.dims.size();
    while (d > 0) {
      --d;
      if (++at[d] < f.dims[d].count) break;
      at[d] = 0;
      if (d == 0) return out;
    }
    // Without dimensions the loop above does not run, so the single element has to end the walk
    // here.
    if (f.dims.empty()) return out;
  }
}

// Calls fn(first byte) for every element of a field.
template <class Fn>
void ForEachElement(const LayoutField& f, Fn&& fn) {
  for (const ElementAt& e : ElementsOf(f)) fn(e.offset);
}

// Gives the codec as source text for the generated header, not as a type used here. The date and
// time codecs and the code page codecs need extra includes, which RecordLayoutHeader chooses by
// the same types; a new codec from another header needs its include added there.
std::string CodecOf(const LayoutField& f) {
  if (f.type == "i32") return "platform::LeCodec<std::int32_t>";
  if (f.type == "u32") return "platform::LeCodec<std::uint32_t>";
  if (f.type == "f64") return "platform::LeCodec<double>";
  if (f.type == "i16") return "platform::LeCodec<std::int16_t>";
  if (f.type == "u16") return "platform::LeCodec<std::uint16_t>";
  if (f.type == "u8" || f.type == "bool") return "platform::LeCodec<std::uint8_t>";
  if (f.type == "char") return "platform::LeCodec<char>";
  if (f.type == "date") return "pel::core::TypDatumCodec";
  if (f.type == "time") return "pel::core::TypHodMinSekCodec";
  if (f.type == "raw" || f.type == "period" || f.type == "ref" || f.type == "label" || f.type == "record") {
    return "platform::RawCodec";
  }
  // A named field that gets this far is a text, because reserved bytes have no constant. The page
  // "bytes" falls through to the last return, which keeps the stored bytes unconverted.
  if (f.code_page == "kamenicky") return "platform::TextCodec<pel::core::StoredKamenicky>";
  if (f.code_page == "cp1250") {
    return "platform::TextCodec<pel::core::StoredInTable<pel::core::CodeTable::Windows1250>>";
  }
  return "platform::TextCodec<platform::StoredBytes>";
}

// The pattern with the element's indices for "##" (two digits) and "#".
std::string WithIndex(std::string_view pattern, const std::vector<int>& indices) {
  std::string out;
  // Counts the runs seen so far, which picks the index. With the indices 3 and 12, "A##B#" gives
  // "A03B12"; with 1 and 2, "X#_#_#" gives "X1_2_2", the last index serving the third run.
  std::size_t run = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '#') {
      out += pattern[i];
      continue;
    }
    // The n-th run of "#" takes the n-th index, the last index those after it.
    const int index = indices.empty() ? 0 : indices[std::min(run++, indices.size() - 1)];
    // A run is at most two characters long, so "###" is read as "##" followed by "#" and takes two
    // indices. Only 0 to 9 get the leading zero; larger and negative numbers are written in full.
    if (i + 1 < pattern.size() && pattern[i + 1] == '#') {
      out += (index >= 0 && index < 10 ? "0" : "") + std::to_string(index);
      ++i;
    } else {
      out += std::to_string(index);
    }
  }
  return out;
}

// The enumerator of a typed kind's recordLayoutType enumeration for a layout recordLayoutType; empty
// for a recordLayoutType that no typed constant has.
std::string_view TypedEnumerator(std::string_view recordLayoutType) {
  // Types missing from this table, such as u32, f64, time and raw, are refused by
  // ParseRecordLayout in a typed kind, so TypedHeader can write the result without testing for an
  // empty name.
  static constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
      {"i32", "Int32"}, {"i16", "Int16"},   {"u16", "UInt16"},  {"u8", "UInt8"},         {"char", "Char"},
      {"bool", "Bool8"}, {"text", "Text"},  {"date", "Date"},   {"period", "Period"},    {"ref", "Reference"},
      {"label", "Label"}, {"record", "Record"},
  };
  for (const auto& [layout, enumerator] : kTypes) {
    if (layout == recordLayoutType) return enumerator;
  }
  return {};
}

// Counts the bytes of the elements and not the gaps between them. Twelve elements of width 4 at
// stride 8 have a span of 48, though they reach over 92 bytes. Gaps belong to whichever other
// fields cover them.
std::size_t SpanOfField(const LayoutField& f) {
  std::size_t span = f.width;
  for (const LayoutDim& d : f.dims) span *= static_cast<std::size_t>(d.count);
  return span;
}

// Whether a field's bytes are counted where the fields cover the record:
// neither a field over other fields' bytes nor the file label, which
// overlays the fields of record 0 only.
bool Covers(const LayoutField& f) { return f.alias_of.empty() && f.type != "label"; }

// Looks at the first dimension alone, which is enough for its use in TypedHeader: a typed field
// has one at most.
int ElementCount(const LayoutField& f) { return f.dims.empty() ? 1 : f.dims[0].count; }

// Builds a C++ expression for the generated header: two flags A and B give "A | B", and no flags
// give "0" so that the initialiser keeps its place.
std::string FlagsOf(const LayoutField& f) {
  if (f.flags.empty()) return "0";
  std::string out;
  for (const auto& flag : f.flags) out += (out.empty() ? "" : " | ") + flag;
  return out;
}

}  // namespace

namespace {

// The definition sources of the folder by file number.
std::map<int, DfdSourceFile> ReadDefinitionSources(const std::filesystem::path& folder) {
  std::map<int, DfdSourceFile> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Folders below this one are not entered, and files with another extension are passed over.
    if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
    // Binary mode hands the parser the bytes as they are stored, without any change of line ends.
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DfdSourceFile source = ParseDfdSource(text, entry.path().string());
    // Copied out before the source is moved into the map. If a number is already there, emplace
    // leaves the earlier entry standing.
    const int number = source.file_number;
    out.emplace(number, std::move(source));
  }
  return out;
}

}  // namespace

// The folder is read once, in this call; later changes to it do not show in the returned function.
// That function shares ownership of the tables, so it and its copies stay usable after this call
// has returned.
ItemTables DefinitionSourceItemTables(const std::filesystem::path& folder) {
  auto tables = std::make_shared<std::map<int, std::vector<DefinitionItem>>>();
  for (const auto& [number, source] : ReadDefinitionSources(folder)) {
    auto& items = (*tables)[number];
    for (const DfdDefinition& d : source.definitions) {
      // Stored positions count from 1 and offsets from 0, so an item at position 1 gets offset 0.
      // Keys keep their stored case here, because they become C++ names.
      items.push_back({DefKey(d), DefPosition(d) - 1u, DefSize(d)});
    }
  }
  return [tables](int file) {
    const auto f = tables->find(file);
    // An unknown file number gives an empty list, which RecordLayoutHeader turns into an error at
    // the itemtable= line.
    return f == tables->end() ? std::vector<DefinitionItem>{} : f->second;
  };
}

// Serves the lookup of one item by key, regardless of case, where DefinitionSourceItemTables lists
// whole files. The data is again read once and owned by the returned function.
ItemPlaces DefinitionSourceItems(const std::filesystem::path& folder) {
  // file -> lower-case key -> (offset, size)
  auto places = std::make_shared<std::map<int, std::map<std::string, std::pair<std::size_t, std::size_t>>>>();
  for (const auto& [number, source] : ReadDefinitionSources(folder)) {
    auto& items = (*places)[number];
    for (const DfdDefinition& d : source.definitions) {
      // When a key occurs twice in a file, emplace keeps the first line that has it.
      items.emplace(Lower(DefKey(d)), std::pair<std::size_t, std::size_t>{DefPosition(d) - 1u, DefSize(d)});
    }
  }
  return [places](int file, std::string_view key, std::size_t& offset, std::size_t& size) {
    // On a false return `offset` and `size` are left as the caller set them.
    const auto f = places->find(file);
    if (f == places->end()) return false;
    const auto it = f->second.find(Lower(key));
    if (it == f->second.end()) return false;
    offset = it->second.first;
    size = it->second.second;
    return true;
  };
}

std::vector<LinkedItem> LinkedItems(const RecordLayout& layout, const LayoutField& field, const ItemPlaces& items,
                                    std::string_view origin) {
  // Holds one entry per element in the order of ElementsOf, including those without an item.
  // RecordLayoutHeader pairs the two lists by position, so an element must not be skipped here.
  std::vector<LinkedItem> out;
  for (const ElementAt& e : ElementsOf(field)) {
    LinkedItem item;
    // The pattern is filled in for arrays alone; in the item of a single field a "#" stays as
    // written.
    item.key = field.dims.empty() ? field.item : WithIndex(field.item, e.index);
    // An empty key means that the element meets no item and is not looked up. For other keys a
    // missing lookup function counts as an item not found, so a linked layout cannot be written
    // with unresolved items.
    if (!item.key.empty() && !(items && items(layout.items_file, item.key, item.offset, item.size))) {
      Line(origin, field.line).Fail("item \"" + item.key + "\" is not in definition file " +
                                    std::to_string(layout.items_file));
    }
    out.push_back(std::move(item));
  }
  return out;
}

RecordLayout ParseRecordLayout(std::string_view text, std::string_view origin) {
  RecordLayout out;
  bool have_size = false;
  // Keeps indexes and not pointers, since out.fields may move its elements when it grows.
  std::map<std::string, std::size_t> names;  // name -> index in out.fields
  std::map<std::string, int> keys;           // key as compared -> line
  int line_no = 0;
  std::size_t start = 0;
  // Codes run from 1 in the order of the named fields; reserved lines take none. Inserting a named
  // field therefore shifts the codes of those after it.
  int code = 0;
  // `start` goes to one past the size after the last line, which ends the loop. With "<=" an empty
  // text still counts as one line, so the closing checks have a line to report.
  while (start <= text.size()) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view raw = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++line_no;
    const std::string_view line = Trim(raw);
    // A "#" makes a comment only as the first character of a line; further on it is the index mark
    // of keys and items.
    if (line.empty() || line.front() == '#') continue;
    const Line ctx(origin, line_no);

    // The "|" alone tells a field line from a header line. Header lines may also stand between
    // fields: a variant= line starts a new part there, and a codepage= line applies to the texts
    // below it.
    if (line.find('|') == std::string_view::npos) {
      const std::size_t eq = line.find('=');
      if (eq == std::string_view::npos) ctx.Fail("expected key=value or a field line");
      const std::string_view k = Trim(line.substr(0, eq));
      const std::string_view v = Trim(line.substr(eq + 1));
      if (k == "kind") {
        if (!IsIdentifier(v, false)) ctx.Fail("kind must be a lower-case name");
        out.kind = std::string(v);
      } else if (k == "namespace") {
        if (!IsNamespace(v)) ctx.Fail("namespace must be lower-case names joined by ::");
        out.name_space = std::string(v);
      } else if (k == "size") {
        out.size = static_cast<std::size_t>(ctx.Number(v, "size", 1, kLongestRecord));
        have_size = true;
      } else if (k == "codepage") {
        if (v != "kamenicky" && v != "cp1250" && v != "bytes") ctx.Fail("codepage is kamenicky, cp1250 or bytes");
        out.code_page = std::string(v);
      } else if (k == "items") {
        // The range starts at 1 because 0 stands for "no definition file" in the test before the
        // fields.
        out.items_file = static_cast<int>(ctx.Number(v, "items", 1, 999));
      } else if (k == "linked") {
        const auto parts = Split(v, ' ');
        if (parts.size() != 3 || !IsIdentifier(parts[0], false) || !IsCppName(parts[1]) || !IsCppName(parts[2])) {
          ctx.Fail("linked is a lower-case namespace, a type and an enumeration, apart by blanks");
        }
        out.linked_ns = std::string(parts[0]);
        out.linked_type = std::string(parts[1]);
        out.linked_enum = std::string(parts[2]);
      } else if (k == "typed") {
        const auto parts = Split(v, ' ');
        if (parts.size() != 3 || !IsCppName(parts[0]) || !IsCppName(parts[1]) || !IsCppName(parts[2])) {
          ctx.Fail("typed is a template of typed constants, the enumeration of its types and the plain field type, "
                   "apart by blanks");
        }
        // The limits of typed kinds are tested as each field is read, so fields read before this
        // line would have escaped them.
        if (!out.fields.empty()) ctx.Fail("typed= comes before the fields");
        out.typed_template = std::string(parts[0]);
        out.typed_enum = std::string(parts[1]);
        out.typed_plain = std::string(parts[2]);
      } else if (k == "itemtable") {
        const auto parts = Split(v, ' ');
        if (parts.size() != 2 || !IsIdentifier(parts[0], false) || !IsCppName(parts[1])) {
          ctx.Fail("itemtable is a lower-case namespace and a type, apart by a blank");
        }
        out.item_table_ns = std::string(parts[0]);
        out.item_table_type = std::string(parts[1]);
        // The line is kept because faults of the item table show up later: after the last line
        // here, and when the header is written.
        out.item_table_line = ctx.number();
      } else if (k == "include") {
        // The value goes between quotes in an #include line, so it has to be free of quotes and
        // backslashes.
        if (v.empty() || !IsPrintableKey(v) || !v.ends_with(".h")) ctx.Fail("include names a header (…/name.h)");
        out.include = std::string(v);
      } else if (k == "variant") {
        if (!IsIdentifier(v, false)) ctx.Fail("a variant must be a lower-case name");
        // Catches typed= before variant=. The opposite order is caught at the first field line.
        if (!out.typed_template.empty()) ctx.Fail("a typed kind has no variants");
        for (const auto& have : out.variants) {
          if (have == v) ctx.Fail("variant \"" + std::string(v) + "\" is given twice");
        }
        out.variants.emplace_back(v);
      } else {
        ctx.Fail("unknown header field \"" + std::string(k) + "\"");
      }
      continue;
    }

    // Tested at each field line, because the checks below already use the kind and the record
    // size.
    if (out.kind.empty() || out.name_space.empty() || !have_size) {
      ctx.Fail("kind=, namespace= and size= must come before the fields");
    }
    const bool linked = !out.linked_ns.empty();
    // items= and linked= must both be present or both be absent, and a linked kind needs include=
    // too. An include= without them is accepted.
    if (linked != (out.items_file != 0) || (linked && out.include.empty())) {
      ctx.Fail("items=, linked= and include= come together, before the fields");
    }
    const bool typed = !out.typed_template.empty();
    if (typed && linked) ctx.Fail("a kind is linked= or typed=, not both");
    if (typed && out.include.empty()) {
      ctx.Fail("typed= needs include= (the header declaring its types), before the fields");
    }
    if (typed && !out.variants.empty()) ctx.Fail("a typed kind has no variants");
    // The columns are name, key, offset, width, type, array and code page; a linked kind adds the
    // conversion with its flags and the item. Seven columns are still allowed in a linked kind for
    // reserved bytes; a named field with seven is refused further down.
    const auto cols = Split(line, '|');
    if (cols.size() != 7 && !(linked && cols.size() == 9)) {
      ctx.Fail(std::string("a field has ") + (linked ? "7 or 9" : "7") + " columns, this line has " +
               std::to_string(cols.size()));
    }

    LayoutField f;
    f.line = line_no;
    // Gives -1 before the first variant= line, which marks the common part shared by the variants,
    // then 0, 1 and so on.
    f.variant = static_cast<int>(out.variants.size()) - 1;
    const bool reserved = cols[0] == "-";
    if (!reserved) {
      if (!IsIdentifier(cols[0], true)) ctx.Fail("name \"" + std::string(cols[0]) + "\" must be an upper-case name");
      f.name = std::string(cols[0]);
      if (names.contains(f.name)) ctx.Fail("name \"" + f.name + "\" is given twice");
      // An empty key column takes the name as the key. Keys are compared without case, so "Abc"
      // and "ABC" clash, while names are upper case to begin with.
      f.key = cols[1].empty() ? f.name : std::string(cols[1]);
      if (!IsPrintableKey(f.key)) ctx.Fail("key \"" + f.key + "\" may hold printable ASCII characters only");
      if (auto it = keys.find(Lower(f.key)); it != keys.end()) {
        ctx.Fail("key \"" + f.key + "\" repeats the key of line " + std::to_string(it->second));
      }
    } else if (!cols[1].empty()) {
      ctx.Fail("reserved bytes have no key");
    }

    f.type = std::string(cols[4]);
    if (f.type.starts_with("record")) {
      // record:kind - the bytes of one row (of an array of rows) of another
      // kind, a layout of its own
      const std::string_view row = std::string_view(f.type).substr(6);
      // For "record:abc" `row` is ":abc". The kind's own name is refused, as its header would have
      // to include itself and a row would have to be as long as the whole record.
      if (!row.starts_with(':') || !IsIdentifier(row.substr(1), false) || row.substr(1) == out.kind) {
        ctx.Fail("a record names the kind of its rows: record:<kind>, not \"" + f.type + "\"");
      }
      // `row` looks into f.type, so the kind has to be copied out before the next line overwrites
      // that string.
      f.row_kind = std::string(row.substr(1));
      f.type = "record";
    }
    const int natural = TypeWidth(f.type);
    if (natural < 0) ctx.Fail("unknown type \"" + f.type + "\"");
    // The name "-" and the type bytes go together in both directions. Later code can thus take an
    // empty name as the sign of reserved bytes.
    if (reserved != (f.type == "bytes")) ctx.Fail("reserved bytes (name \"-\") and only they have the type bytes");

    if (cols[2].starts_with('=')) {
      if (reserved) ctx.Fail("reserved bytes cannot name another field's bytes");
      // "=NAME" or "=FIRST..LAST", the bytes from FIRST's start to LAST's end
      const std::string target(Trim(cols[2].substr(1)));
      const std::size_t dots = target.find("..");
      // Without ".." `dots` is npos and substr yields the whole target, so both ends become the
      // same field.
      const std::string first_name = target.substr(0, dots);
      const std::string last_name = dots == std::string::npos ? first_name : target.substr(dots + 2);
      // Finds one end among the fields already read. The returned reference stays valid because
      // nothing is added to out.fields until this line is finished. An end must lie in the common
      // part or in the same variant, and must own its bytes, so aliases do not form chains.
      const auto endpoint = [&](const std::string& name) -> const LayoutField& {
        const auto it = names.find(name);
        if (it == names.end()) {
          ctx.Fail("\"=" + target + "\": no field of that name before this line" +
                   (dots == std::string::npos ? std::string() : " (" + name + ")"));
        }
        const LayoutField& t = out.fields[it->second];
        if (!t.alias_of.empty()) {
          ctx.Fail("\"=" + target + "\" names again the bytes of " + t.alias_of + "; name that one");
        }
        if (t.variant != -1 && t.variant != f.variant) ctx.Fail("\"=" + target + "\" is a field of another variant");
        if (dots != std::string::npos && !t.dims.empty()) ctx.Fail("\"=" + target + "\": " + name + " is an array");
        return t;
      };
      const LayoutField& t = endpoint(first_name);
      const LayoutField& u = endpoint(last_name);
      if (!cols[3].empty() || !cols[5].empty()) ctx.Fail("a field over another's bytes takes its width and array");
      // Also keeps the unsigned subtraction for the width below from wrapping.
      if (u.offset + u.width <= t.offset) ctx.Fail("\"=" + target + "\": " + last_name + " ends before " + first_name);
      f.alias_of = target;
      f.offset = t.offset;
      // With the first field at byte 10, width 4, and the last at byte 20, width 2, the width is
      // 20 + 2 - 10 = 12, including what lies between them.
      f.width = u.offset + u.width - t.offset;
      // A single name passes on its array. For a range there is nothing to pass on, since its ends
      // may not be arrays.
      f.dims = t.dims;
    } else {
      f.offset = static_cast<std::size_t>(ctx.Number(cols[2], "offset", 0, kLongestRecord - 1));
      f.width = static_cast<std::size_t>(ctx.Number(cols[3], "width", 1, kLongestRecord));
      f.dims = ParseArray(cols[5], ctx);
    }
    // Applies to fields over other bytes as well: an i32 may lie over two neighbouring u16 fields
    // as "=A..B", but not over one of them.
    if (natural > 0 && f.width != static_cast<std::size_t>(natural)) {
      ctx.Fail("type " + f.type + " has the width " + std::to_string(natural) + ", not " + std::to_string(f.width));
    }
    if (f.type == "text") {
      if (f.width < 2) ctx.Fail("a text needs a width of at least 2 (length byte and one character)");
      // One length byte can count to 255, and it takes one byte of the width itself, hence 256.
      if (f.width > 256) ctx.Fail("a text holds at most 255 characters");
      // The column wins over codepage=, of which the value in force at this line counts. With
      // neither given the text is refused.
      f.code_page = cols[6].empty() ? out.code_page : std::string(cols[6]);
      if (f.code_page != "kamenicky" && f.code_page != "cp1250" && f.code_page != "bytes") {
        ctx.Fail("a text's code page is kamenicky or bytes or cp1250 (give codepage= or the column)");
      }
    } else if (!cols[6].empty()) {
      ctx.Fail("only a text has a code page");
    }
    // Compares each stride with a single element. Rows of a table that run into each other are
    // found by the byte check at the end, for the fields that count there.
    for (const LayoutDim& d : f.dims) {
      if (d.stride < f.width) ctx.Fail("array: the stride is shorter than the element");
    }
    // Takes the furthest end over the elements, because any of the dimensions may have the largest
    // stride. Offset 4, width 2 and 1..3*2 end at 4 + 2*2 + 2 = 10, which just fits a record of 10
    // bytes.
    std::size_t last = 0;
    ForEachElement(f, [&](std::size_t off) { last = std::max(last, off + f.width); });
    if (last > out.size) {
      ctx.Fail("field ends at byte " + std::to_string(last) + ", beyond the record of " + std::to_string(out.size));
    }
    // Nine columns have been accepted for linked kinds alone, so no further test of `linked` is
    // needed.
    if (cols.size() == 9) {
      if (reserved) ctx.Fail("reserved bytes have no conversion and no item");
      const std::string_view conv = cols[7];
      const std::size_t colon = conv.find(':');
      // In "Name:A+B" the conversion is "Name" and the flags are A and B. Without a colon the
      // whole column is the name. A colon with nothing after it gives one empty flag, which fails
      // the name test.
      f.conversion = std::string(conv.substr(0, colon));
      if (!IsCppName(f.conversion)) ctx.Fail("conversion \"" + std::string(conv) + "\" must start with a C++ name");
      if (colon != std::string_view::npos) {
        for (const auto flag : Split(conv.substr(colon + 1), '+')) {
          if (!IsCppName(flag)) ctx.Fail("conversion flag \"" + std::string(flag) + "\" must be a C++ name");
          f.flags.emplace_back(flag);
        }
      }
      f.item = std::string(cols[8]);
      if (!IsPrintableKey(f.item)) ctx.Fail("item \"" + f.item + "\" may hold printable ASCII characters only");
      // RecordLayoutHeader writes a linked field as a single constant, a list or a table of rows,
      // and has no form for a third dimension.
      if (f.dims.size() > 2) ctx.Fail("a linked field has at most two dimensions");
    } else if (linked && !reserved) {
      ctx.Fail("a field of a linked kind needs its conversion and item columns");
    }
    if (f.type == "raw" && f.width < 2) ctx.Fail("a raw field needs a width of at least 2 (one byte is a u8)");
    if ((f.type == "label" || f.type == "record") && f.width < 2) {
      ctx.Fail("a " + f.type + " needs a width of at least 2");
    }
    if (f.type == "label") {
      // The file's label: record 0 holds it in its first bytes instead of
      // the fields there.
      if (f.offset != 0 || !f.dims.empty() || !f.alias_of.empty()) ctx.Fail("a label lies at byte 0, one and whole");
      // Looks through the fields of every variant, so two variants cannot each have a label.
      for (const LayoutField& other : out.fields) {
        if (other.type == "label") {
          ctx.Fail("a kind has one label; line " + std::to_string(other.line) + " is the other");
        }
      }
    }
    if (!out.typed_template.empty()) {
      if (!reserved && TypedEnumerator(f.type).empty()) ctx.Fail("a typed kind has no fields of type " + f.type);
      // A typed constant carries the element width and the count but no stride, so elements with
      // gaps could not be described.
      if (f.dims.size() > 1 || (f.dims.size() == 1 && f.dims[0].stride != f.width)) {
        ctx.Fail("a field of a typed kind has one dimension at most, its elements side by side");
      }
    }
    if (!reserved) {
      // Number, key and name are entered after the checks, so a field cannot name itself as its
      // target.
      f.code = ++code;
      keys.emplace(Lower(f.key), line_no);
      // The size before the push_back below is the index this field will get.
      names.emplace(f.name, out.fields.size());
    }
    out.fields.push_back(std::move(f));
  }

  // Points at the last line of the text, for faults that belong to the layout as a whole.
  const Line end(origin, line_no);
  if (out.kind.empty() || out.name_space.empty() || !have_size) end.Fail("kind=, namespace= and size= are required");
  if (code == 0) end.Fail("a layout needs at least one field");
  // Left until now because itemtable= may stand above the linked= line.
  if (out.item_table_line != 0 && out.linked_ns.empty()) {
    Line(origin, out.item_table_line).Fail("itemtable= belongs to a linked kind (items=, linked=, include=)");
  }

  // Each variant with the common part covers every byte exactly once.
  const int variants = out.variants.empty() ? 1 : static_cast<int>(out.variants.size());
  // A kind without variants is tested once, with the common fields alone. Otherwise each variant
  // is laid together with the common part, so two variants may use the same bytes differently.
  for (int v = 0; v < variants; ++v) {
    const int want = out.variants.empty() ? -1 : v;
    // 0 can mean "not covered" because line numbers start at 1.
    std::vector<int> owner(out.size, 0);  // line of the field that covers the byte
    for (const LayoutField& f : out.fields) {
      if (!Covers(f) || (f.variant != -1 && f.variant != want)) continue;
      // Arrays may interleave: two fields of width 4 at bytes 0 and 4, both 1..12*8, fill 96 bytes
      // together. The walk goes element by element for that reason, and it also finds elements of
      // one field that overlap each other.
      ForEachElement(f, [&](std::size_t off) {
        for (std::size_t b = off; b < off + f.width; ++b) {
          if (owner[b] != 0) {
            Line(origin, f.line).Fail("byte " + std::to_string(b) + " is also covered by line " + std::to_string(owner[b]));
          }
          owner[b] = f.line;
        }
      });
    }
    // Runs after the fields of this variant are entered, so gaps left by a stride are found as
    // well as missing fields.
    for (std::size_t b = 0; b < out.size; ++b) {
      if (owner[b] == 0) {
        end.Fail("byte " + std::to_string(b) + " is covered by no field" +
                 (out.variants.empty() ? std::string() : " of variant " + out.variants[static_cast<std::size_t>(v)]) +
                 " (name reserved bytes \"-\")");
      }
    }
  }
  return out;
}

namespace {

// The headers of the kinds whose rows the record fields hold.
void RowIncludes(std::ostringstream& h, const RecordLayout& layout) {
  // The set names each header once, and its sorted order keeps the output the same wherever the
  // fields stand.
  std::set<std::string> rows;
  for (const LayoutField& f : layout.fields) {
    if (!f.row_kind.empty()) rows.insert(f.row_kind);
  }
  for (const std::string& row : rows) h << "#include \"records/layouts/" << row << ".h\"\n";
}

// A record field's element is one row of its kind, at compile time.
void RowChecks(std::ostringstream& h, const RecordLayout& layout) {
  for (const LayoutField& f : layout.fields) {
    if (f.row_kind.empty() || f.name.empty()) continue;
    // Compares the width of one element, not the span of the array: an array of 12 rows of 40
    // bytes requires a kSize of 40.
    h << "static_assert(" << f.row_kind << "::kSize == " << f.width << ", \"a row of " << f.name << " is one "
      << f.row_kind << " record\");\n";
  }
}

// The fields by key and code (platform::FieldInfo), every named one.
void FieldInfoTable(std::ostringstream& h, const RecordLayout& layout, std::string_view name) {
  // Aliases and the fields of every variant are listed, so offsets may repeat in the table. Names
  // and keys go in without escaping, which the parser's key test allows for.
  h << "inline constexpr platform::FieldInfo " << name << "[] = {\n";
  for (const LayoutField& f : layout.fields) {
    if (f.name.empty()) continue;
    // The values follow the member order of platform::FieldInfo: name, key, code, offset, element
    // width, span, number of dimensions, type and variant. The variant is an empty text for the
    // common part. A change of that struct has to be matched here.
    h << "    {\"" << f.name << "\", \"" << f.key << "\", " << f.code << ", " << f.offset << ", " << f.width << ", "
      << SpanOfField(f) << ", " << f.dims.size() << ", \"" << f.type << "\", \""
      << (f.variant < 0 ? std::string() : layout.variants[static_cast<std::size_t>(f.variant)]) << "\"},\n";
  }
  h << "};\n";
}

// A typed kind: its constants are of the declared template, one recordLayoutType each
// {name, offset, bytes of every element, recordLayoutType, elements, first index,
// element width}, listed in the plain field recordLayoutType (aliases left out), and
// its fields by key and code in kItems.
std::string TypedHeader(const RecordLayout& layout, std::string_view origin) {
  std::ostringstream h;
  h << "#pragma once\n"
    << "// The fields of the stored record kind \"" << layout.kind << "\", written by dfdgen from\n"
    << "// " << origin << ": change that text, not this file.\n\n"
    << "#include <cstddef>\n#include <cstdint>\n\n"
    << "#include \"" << layout.include << "\"\n"
    << "#include \"platform/bytes/field.h\"\n";
  RowIncludes(h, layout);
  const std::string& e = layout.typed_enum;
  h << "\nnamespace " << layout.name_space << "::" << layout.kind << " {\n\n"
    << "inline constexpr std::size_t kSize = " << layout.size << ";\n\n";
  for (const LayoutField& f : layout.fields) {
    if (f.name.empty()) continue;
    const std::string_view t = TypedEnumerator(f.type);
    const int count = ElementCount(f);
    // A single field is given the first index 0 and the count 1.
    const int first = f.dims.empty() ? 0 : f.dims[0].first;
    h << "inline constexpr " << layout.typed_template << "<" << e << "::" << t << "> " << f.name << "{\"" << f.name
      << "\", " << f.offset << ", " << SpanOfField(f) << ", " << e << "::" << t << ", " << count << ", " << first
      << ", " << f.width << "};\n";
  }
  h << "\ninline constexpr " << layout.typed_plain << " kFields[] = {\n";
  for (const LayoutField& f : layout.fields) {
    // Aliases are left out so that bytes are not listed twice. The constants are of different
    // template types, so each must convert to the plain type.
    if (!f.name.empty() && f.alias_of.empty()) h << "    " << f.name << ",\n";
  }
  h << "};\n\n";
  // Reserved bytes have no constant that the generated check could name, so their total goes in as
  // a number.
  std::size_t reserved = 0;
  std::string named;
  for (const LayoutField& f : layout.fields) {
    if (!Covers(f)) continue;
    if (f.name.empty()) {
      reserved += SpanOfField(f);
    } else {
      // The constant's third value is its span, and the generated sum needs `width` to be that
      // value: three elements of 4 bytes must add 12 for the total to meet kSize.
      named += (named.empty() ? "" : " +\n              ") + f.name + ".width";
    }
  }
  h << "static_assert(" << named << " + " << reserved << " == kSize,\n"
    << "              \"the fields of " << layout.kind << " cover the record\");\n";
  RowChecks(h, layout);
  h << "\n";
  FieldInfoTable(h, layout, "kItems");
  h << "\n}  // namespace " << layout.name_space << "::" << layout.kind << "\n";
  return h.str();
}

}  // namespace

// Typed kinds leave at once for TypedHeader. Other kinds get plain field constants, then for
// linked= a second namespace with conversions and items, and for itemtable= a third with the items
// of the definition file. `items` is used for the second and `tables` for the third, so a plain
// kind needs neither.
std::string RecordLayoutHeader(const RecordLayout& layout, std::string_view origin, const ItemPlaces& items,
                               const ItemTables& tables) {
  if (!layout.typed_template.empty()) return TypedHeader(layout, origin);
  std::ostringstream h;
  bool texts = false, dates = false;
  for (const LayoutField& f : layout.fields) {
    // A text kept as bytes uses a codec of the platform alone and needs no code page header.
    texts = texts || (f.type == "text" && (f.code_page == "kamenicky" || f.code_page == "cp1250"));
    dates = dates || f.type == "date" || f.type == "time";
  }
  h << "#pragma once\n"
    << "// The fields of the stored record kind \"" << layout.kind << "\", written by dfdgen from\n"
    << "// " << origin << ": change that text, not this file.\n\n"
    << "#include <cstddef>\n#include <cstdint>\n\n";
  if (!layout.include.empty()) h << "#include \"" << layout.include << "\"\n";
  if (texts) h << "#include \"core/codepages/code_pages.h\"\n";
  if (dates) h << "#include \"core/dates/S_DATE.h\"\n";
  h << "#include \"platform/bytes/field.h\"\n";
  RowIncludes(h, layout);
  h << "\nnamespace " << layout.name_space << "::" << layout.kind << " {\n\n"
    << "inline constexpr std::size_t kSize = " << layout.size << ";\n\n";
  for (const LayoutField& f : layout.fields) {
    if (f.name.empty()) continue;
    // Codec, offset, width and dimensions become template arguments, so the layout is part of the
    // constant's type; the key and the code are its values.
    h << "inline constexpr platform::Field<" << CodecOf(f) << ", " << f.offset << ", " << f.width;
    for (const LayoutDim& d : f.dims) h << ", platform::Dim{" << d.first << ", " << d.count << ", " << d.stride << "}";
    h << "> " << f.name << "{\"" << f.key << "\", " << f.code << "};\n";
  }
  // The total width, variant by variant, at compile time.
  h << "\n";
  const int variants = layout.variants.empty() ? 1 : static_cast<int>(layout.variants.size());
  for (int v = 0; v < variants; ++v) {
    // -1 selects the common fields, the same rule as in the coverage check of ParseRecordLayout.
    // The generated assertion repeats that sum from the constants themselves.
    const int want = layout.variants.empty() ? -1 : v;
    std::size_t reserved = 0;
    std::string named;
    for (const LayoutField& f : layout.fields) {
      if (!Covers(f) || (f.variant != -1 && f.variant != want)) continue;
      if (f.name.empty()) {
        std::size_t span = f.width;
        for (const LayoutDim& d : f.dims) span *= static_cast<std::size_t>(d.count);
        reserved += span;
      } else {
        named += (named.empty() ? "" : ", ") + f.name;
      }
    }
    h << "static_assert(platform::SpanOf(" << named << ") + " << reserved << " == kSize,\n"
      << "              \"the fields of " << layout.kind
      << (layout.variants.empty() ? std::string() : " (" + layout.variants[static_cast<std::size_t>(v)] + ")")
      << " cover the record\");\n";
  }
  RowChecks(h, layout);
  // The run-time table and the walk over every constant.
  h << "\n";
  FieldInfoTable(h, layout, "kFields");
  h << "\n"
    << "// Calls fn with every field constant, in the order of kFields.\n"
    << "template <class Fn>\nconstexpr void ForEachField(Fn&& fn) {\n";
  for (const LayoutField& f : layout.fields) {
    if (!f.name.empty()) h << "  fn(" << f.name << ");\n";
  }
  h << "}\n\n}  // namespace " << layout.name_space << "::" << layout.kind << "\n";
  // Plain kinds end here; what follows relies on the linked= values and the item lookup.
  if (layout.linked_ns.empty()) return h.str();

  // One constant per field in the recordLayoutType the conversion reads, every element
  // with its own item, and all of them by offset.
  const std::string& recordLayoutType = layout.linked_type;
  // `ref` is the expression that names the element in the generated code, for example
  // "NAME[0][2]".
  struct Element {
    std::size_t offset;
    std::string ref;
  };
  std::vector<Element> all;
  h << "\n// The fields with their conversions and the items of definition file " << layout.items_file
    << " they meet.\n"
    << "namespace " << layout.name_space << "::" << layout.linked_ns << " {\n\n";
  for (const LayoutField& f : layout.fields) {
    if (f.name.empty()) continue;
    const std::vector<LinkedItem> linked = LinkedItems(layout, f, items, origin);
    const std::vector<ElementAt> elements = ElementsOf(f);
    // Besides giving the initialiser text, each call adds the element to `all`. It therefore has
    // to be called exactly once per element, or kFields would repeat or lose one.
    const auto element = [&](std::size_t i) {
      const LinkedItem& it = linked[i];
      const ElementAt& at = elements[i];
      std::ostringstream e;
      e << "{" << at.offset << ", " << f.width << ", " << layout.linked_enum << "::" << f.conversion << ", "
        << FlagsOf(f) << ", " << it.offset << ", " << it.size << ", \""
        << (f.dims.empty() ? f.key : WithIndex(f.key, at.index)) << "\", \"" << it.key << "\"}";
      std::string ref = f.name;
      // Uses the place from 0, as C++ arrays do, while the key text shows the declared index: for
      // 1..12 the element "[0]" has the index 1 in its key.
      for (const int p : at.place) ref += "[" + std::to_string(p) + "]";
      all.push_back({at.offset, ref});
      return e.str();
    };
    if (f.dims.empty()) {
      h << "inline constexpr " << recordLayoutType << " " << f.name << element(0) << ";\n";
    } else if (f.dims.size() == 1) {
      h << "inline constexpr " << recordLayoutType << " " << f.name << "[" << elements.size() << "] = {\n";
      for (std::size_t i = 0; i < elements.size(); ++i) h << "    " << element(i) << ",\n";
      h << "};\n";
    } else {
      // A table: one brace per row of the first dimension.
      const auto rows = static_cast<std::size_t>(f.dims[0].count), columns = static_cast<std::size_t>(f.dims[1].count);
      h << "inline constexpr " << recordLayoutType << " " << f.name << "[" << rows << "][" << columns << "] = {\n";
      for (std::size_t r = 0; r < rows; ++r) {
        h << "    {\n";
        // The flat number r * columns + c matches ElementsOf, where the last dimension runs
        // fastest: in a table of 2 by 3, row 1 and column 2 are element 5.
        for (std::size_t c = 0; c < columns; ++c) h << "        " << element(r * columns + c) << ",\n";
        h << "    },\n";
      }
      h << "};\n";
    }
  }
  // Fields of different variants and aliases can share an offset. The stable sort keeps those in
  // layout order, so the same text yields the same header.
  std::stable_sort(all.begin(), all.end(), [](const Element& a, const Element& b) { return a.offset < b.offset; });
  h << "\n// Every element of every field, by offset.\n"
    << "inline constexpr " << recordLayoutType << " kFields[] = {\n";
  for (const Element& e : all) h << "    " << e.ref << ",\n";
  h << "};\n\n}  // namespace " << layout.name_space << "::" << layout.linked_ns << "\n";
  if (layout.item_table_ns.empty()) return h.str();

  // Every item of the definition file by its key.
  const Line at(origin, layout.item_table_line);
  // A missing function is treated like a file without items and ends in the error below.
  const std::vector<DefinitionItem> table = tables ? tables(layout.items_file) : std::vector<DefinitionItem>{};
  if (table.empty()) at.Fail("definition file " + std::to_string(layout.items_file) + " has no items to list");
  h << "\n// Every item of definition file " << layout.items_file
    << " by key, in the file's order: {offset (0-based), size}.\n"
    << "namespace " << layout.name_space << "::" << layout.item_table_ns << " {\n\n";
  std::set<std::string> seen;
  for (const DefinitionItem& it : table) {
    // The item keys become names of constants here, which is stricter than the lookup by key: they
    // must be C++ names, and two keys differing in case alone count as different.
    if (!IsCppName(it.key)) {
      at.Fail("item \"" + it.key + "\" of definition file " + std::to_string(layout.items_file) +
              " is no C++ name");
    }
    if (!seen.insert(it.key).second) {
      at.Fail("item \"" + it.key + "\" is given twice in definition file " + std::to_string(layout.items_file));
    }
    h << "inline constexpr " << layout.item_table_type << " " << it.key << "{" << it.offset << ", " << it.size
      << "};\n";
  }
  h << "\n}  // namespace " << layout.name_space << "::" << layout.item_table_ns << "\n";
  return h.str();
}

std::filesystem::path WriteRecordLayoutHeader(const RecordLayout& layout, std::string_view origin,
                                              const std::filesystem::path& folder, const ItemPlaces& items,
                                              const ItemTables& tables) {
  // The text is made before the disk is touched, so a fault in the layout or its items leaves the
  // folder and the old header as they were.
  const std::string text = RecordLayoutHeader(layout, origin, items, tables);
  std::filesystem::create_directories(folder);
  // The file is named after the kind, which is also how RowIncludes refers to the headers of other
  // kinds.
  const std::filesystem::path target = folder / (layout.kind + ".h");
  {
    // The block closes the reading stream before the file is replaced. A file that cannot be
    // opened, as on the first run, simply leads on to the write.
    std::ifstream in(target, std::ios::binary);
    if (in) {
      const std::string have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // An unchanged header is not written again and keeps its time stamp, so a build that goes by
      // time does not recompile what includes it.
      if (have == text) return target;
    }
  }
  std::string error;
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  // A failed write is reported as an exception with the target and the reason, so a returned path
  // means that the file holds this text.
  if (!platform::write_file_atomically(target.string(), bytes, &error)) {
    throw DfdSourceError("cannot write " + target.string() + ": " + error);
  }
  return target;
}

}  // namespace pel::records
