#include "records/dfd/DFDSource.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "core/text/utf8.h"
#include "platform/files/shared_file.h"
#include "records/dfd/le_bytes.h"

namespace pel::records {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t p = s.find(sep, start);
    out.push_back(trim(s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start)));
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  return out;
}

std::string upper_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

class LineContext {
 public:
  LineContext(std::string_view origin, int line) : origin_(origin), line_(line) {}
  [[noreturn]] void fail(const std::string& what) const {
    throw DfdSourceError(std::string(origin_) + ":" + std::to_string(line_) + ": " + what);
  }
  long long number(std::string_view text, const char* column, long long lo, long long hi) const {
    long long v = 0;
    const auto* first = text.data();
    const auto* last = text.data() + text.size();
    const auto r = std::from_chars(first, last, v);
    if (text.empty() || r.ec != std::errc{} || r.ptr != last) {
      fail(std::string("column ") + column + ": not a whole number: \"" + std::string(text) + "\"");
    }
    if (v < lo || v > hi) {
      fail(std::string("column ") + column + ": " + std::to_string(v) + " is outside " +
           std::to_string(lo) + " to " + std::to_string(hi));
    }
    return v;
  }

 private:
  std::string_view origin_;
  int line_;
};

constexpr int kMaxPosition = 16381;

}  // namespace

int DfdTypeWidth(int type_code) {
  switch (type_code) {
    case 0: case 1: case 2: case 12: case 20: return 1;
    case 3: case 4: case 5: case 6: case 7: case 8: case 9: return 2;
    case 10: case 11: case 16: case 17: case 23: case 13: return 4;
    case 15: return 6;
    case 21: case 22: return 3;
    case 14: case 18: case 19: return 0;
    default: return -1;
  }
}

DfdSourceFile ParseDfdSource(std::string_view text, std::string_view origin) {
  DfdSourceFile out;
  bool have_file = false, have_name = false, have_base = false;
  // Keys as the index compares them, and the byte ranges of each buffer.
  std::map<std::string, int> keys;
  struct Range {
    int first, last, line;
    std::string key;
  };
  std::vector<Range> ranges[2];

  int line_no = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view raw =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++line_no;
    const std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;
    const LineContext ctx(origin, line_no);

    if (line.find('|') == std::string_view::npos) {
      const std::size_t eq = line.find('=');
      if (eq == std::string_view::npos) ctx.fail("expected key=value or a definition line");
      const std::string_view k = trim(line.substr(0, eq));
      const std::string_view v = trim(line.substr(eq + 1));
      if (k == "file") {
        out.file_number = static_cast<int>(ctx.number(v, "file", 1, kDfdFileCount));
        have_file = true;
      } else if (k == "name") {
        out.file_name = std::string(v);
        have_name = true;
      } else if (k == "base") {
        out.base_code = static_cast<int>(ctx.number(v, "base", 0, 65535));
        have_base = true;
      } else {
        ctx.fail("unknown header field \"" + std::string(k) + "\"");
      }
      continue;
    }

    if (!have_file || !have_name || !have_base) ctx.fail("file=, name= and base= must come first");
    const auto cols = split(line, '|');
    if (cols.size() != 14) {
      ctx.fail("a definition has 14 columns, this line has " + std::to_string(cols.size()));
    }
    const bool dtc = upper_ascii(out.file_name).ends_with(".DTC");

    const std::string_view key = cols[0];
    if (key.empty() || key.size() > kDfdKeyChars) ctx.fail("key must have 1 to 5 characters");
    if (key.front() == ' ') ctx.fail("key must not start with a blank");
    for (char c : key) {
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
        ctx.fail("key \"" + std::string(key) + "\" may hold printable ASCII characters only");
      }
    }
    if (core::utf8_length(cols[1]) > kDfdNameChars) ctx.fail("name longer than 30 characters");
    if (core::utf8_length(cols[2]) > kDfdShortTextChars) ctx.fail("short text longer than 10 characters");
    if (core::utf8_length(cols[8]) > kDfdPictureChars) ctx.fail("picture longer than 10 characters");

    const int group = static_cast<int>(ctx.number(cols[3], "group", 0, 255));
    const int code_byte = static_cast<int>(ctx.number(cols[4], "code", 0, 255));
    const int type = static_cast<int>(ctx.number(cols[5], "type", 0, 23));
    const int size = static_cast<int>(ctx.number(cols[6], "size", 1, 255));
    const int pos = static_cast<int>(ctx.number(cols[7], "position", 1, kMaxPosition));
    const int width = static_cast<int>(ctx.number(cols[9], "width", 0, 255));
    const auto min = static_cast<std::int32_t>(ctx.number(cols[10], "minimum", INT32_MIN, INT32_MAX));
    const auto max = static_cast<std::int32_t>(ctx.number(cols[11], "maximum", INT32_MIN, INT32_MAX));
    const auto help = static_cast<std::int32_t>(ctx.number(cols[12], "help", INT32_MIN, INT32_MAX));
    const int secondary = static_cast<int>(ctx.number(cols[13], "secondary", 0, 1));

    const int natural = DfdTypeWidth(type);
    if (natural > 0 && size != natural) {
      ctx.fail("type " + std::to_string(type) + " needs size " + std::to_string(natural));
    }
    if (type == 14) {
      if (size < 2) ctx.fail("a text needs a size of at least 2 (length byte and one character)");
      if (width == 0 || width > size - 1) {
        ctx.fail("a text needs a width of 1 to its size - 1 (it reads only that many characters)");
      }
    }
    if (min > max) ctx.fail("minimum above maximum");
    if (pos + size - 1 > kMaxPosition) ctx.fail("item ends beyond the longest record");

    const std::string norm = upper_ascii(NormalizeDfdKey(key));
    if (auto it = keys.find(norm); it != keys.end()) {
      ctx.fail("key \"" + std::string(key) + "\" repeats the key of line " + std::to_string(it->second));
    }
    keys.emplace(norm, line_no);
    for (const Range& r : ranges[secondary]) {
      if (pos <= r.last && pos + size - 1 >= r.first) {
        ctx.fail("item \"" + std::string(key) + "\" overlaps item \"" + r.key + "\" of line " +
                 std::to_string(r.line));
      }
    }
    ranges[secondary].push_back({pos, pos + size - 1, line_no, std::string(key)});

    DfdDefinition d{};
    SetDefKey(d, key);
    SetDefName(d, cols[1], dtc);
    SetDefShortText(d, cols[2]);
    SetDefByte(d, dfd_offset::kGroup, static_cast<std::uint8_t>(group));
    SetDefByte(d, dfd_offset::kCodeByte, static_cast<std::uint8_t>(code_byte));
    SetDefByte(d, dfd_offset::kType, static_cast<std::uint8_t>(type));
    SetDefByte(d, dfd_offset::kSize, static_cast<std::uint8_t>(size));
    SetDefU16(d, dfd_offset::kPosition, static_cast<std::uint16_t>(pos));
    SetDefPicture(d, cols[8]);
    SetDefByte(d, dfd_offset::kWidth, static_cast<std::uint8_t>(width));
    SetDefI32(d, dfd_offset::kMin, min);
    SetDefI32(d, dfd_offset::kMax, max);
    SetDefU16(d, dfd_offset::kOrdinal, static_cast<std::uint16_t>(out.definitions.size() + 1));
    SetDefI32(d, dfd_offset::kHelp, help);
    SetDefByte(d, dfd_offset::kSecondary, static_cast<std::uint8_t>(secondary));
    out.definitions.push_back(d);
  }

  const LineContext end(origin, line_no);
  if (!have_file || !have_name || !have_base) end.fail("file=, name= and base= are required");
  // The older form of a file keeps the name with the extension ".DTC".
  const std::string program_name = upper_ascii(DfdFileName(out.file_number));
  const std::string given = upper_ascii(out.file_name);
  const bool same_stem = given.size() == program_name.size() &&
                         given.substr(0, given.size() - 4) == program_name.substr(0, program_name.size() - 4);
  if (given != program_name && !(same_stem && given.ends_with(".DTC"))) {
    end.fail("file " + std::to_string(out.file_number) + " is named \"" +
             std::string(DfdFileName(out.file_number)) + "\", not \"" + out.file_name + "\"");
  }
  if (out.base_code != DfdBaseCode(out.file_number)) {
    end.fail("file " + std::to_string(out.file_number) + " has the base code " +
             std::to_string(DfdBaseCode(out.file_number)));
  }
  if (out.definitions.size() > 65535) end.fail("too many definitions");
  return out;
}

std::vector<std::uint8_t> BuildDfdFileBytes(const DfdSourceFile& source) {
  std::vector<std::uint8_t> bytes((source.definitions.size() + 1) * kDfdBlockSize, 0);
  le::put_u16(bytes.data(), static_cast<std::uint16_t>(source.definitions.size()));
  for (std::size_t i = 0; i < source.definitions.size(); ++i) {
    std::copy(source.definitions[i].begin(), source.definitions[i].end(),
              bytes.begin() + static_cast<std::ptrdiff_t>((i + 1) * kDfdBlockSize));
  }
  return bytes;
}

std::filesystem::path WriteDfdFile(const DfdSourceFile& source, const std::filesystem::path& folder) {
  const std::vector<std::uint8_t> bytes = BuildDfdFileBytes(source);
  std::filesystem::create_directories(folder);
  const std::filesystem::path target = folder / source.file_name;
  // A definition file is read by every program of the year: a write cut
  // short must leave the previous file, never a half-written one.
  std::string error;
  if (!platform::write_file_atomically(target.string(), bytes, &error)) {
    throw DfdSourceError("cannot write " + target.string() + ": " + error);
  }
  return target;
}

}  // namespace pel::records
