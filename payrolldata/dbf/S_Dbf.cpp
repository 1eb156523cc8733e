#include "payrolldata/dbf/S_Dbf.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

#include <shapefil.h>

#include "core/codepages/code_pages.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "core/text/csv_field.h"
#include "platform/bytes/record.h"
#include "records/layouts/dbffield.h"
#include "records/layouts/dbfhead.h"
#include "base/files/S_Soubor.h"
#include "payrolldata/pattern/safe_file_ops.h"

namespace pel::payrolldata {

namespace {

using payrolldata::SafeReadExact;
using payrolldata::SafeWriteExact;
using payrolldata::SafeWriteLine;

constexpr const char* kErrorHeading = "CHYBA";
constexpr const char* kWarningHeading = "Nekritická CHYBA";
constexpr const char* kFMemoTail = "Typ vstupu: \"f\", typ dbf: \"M\"";

void Error(const std::string& text) { ShowDbfMessage(text, kErrorHeading, true); }
void Warning(const std::string& text) { ShowDbfMessage(text, kWarningHeading, false); }

// Field names are nearly always plain ASCII: those skip the full case
// mapping, which is the dearest step of a put.
std::string Upper(const std::string& text) {
  std::string t = core::TrimSpaces(text);
  for (char c : t)
    if (static_cast<unsigned char>(c) >= 0x80) return core::utf8_upper(t);
  for (char& c : t)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return t;
}

int Chars(const std::string& text) { return static_cast<int>(core::utf8_length(text)); }

// The header's first bytes: the version, the date of the last change
// (year from 1900, month, day), the record count, the header's and a
// record's length.
struct HeaderStart {
  std::uint8_t version = 0;
  std::uint8_t year = 0, month = 0, day = 0;
  std::uint32_t record_count = 0;
  std::uint16_t header_length = 0;
  std::uint16_t record_length = 0;
};
HeaderStart ReadHeaderStart(std::span<const std::uint8_t> header) {
  const platform::ConstByteView in(header.first(dbfhead::kSize));
  HeaderStart h;
  h.version = in.u8(dbfhead::VERSION);
  h.year = in.u8(dbfhead::YEAR);
  h.month = in.u8(dbfhead::MONTH);
  h.day = in.u8(dbfhead::DAY);
  h.record_count = in.u32(dbfhead::RECORD_COUNT);
  h.header_length = in.u16(dbfhead::HEADER_LENGTH);
  h.record_length = in.u16(dbfhead::RECORD_LENGTH);
  return h;
}

// The header's language driver: the code page of the file's texts, so that
// a reader decodes them without being told. ISO 8859-2 has no driver of
// its own (0: not given).
std::uint8_t DbfLanguageDriver(std::uint8_t code_table) {
  switch (static_cast<core::CodeTable>(code_table)) {
    case core::CodeTable::PcLatin2: return 0x64;    // 852 Eastern European MS-DOS
    case core::CodeTable::Kamenicky: return 0x68;   // 895 Kamenický (Czech) MS-DOS
    case core::CodeTable::Ascii: return 0x01;       // 437 US MS-DOS
    case core::CodeTable::Windows1250: return 0xC8; // 1250 Eastern European Windows
    default: return 0;
  }
}

void FreeBuffers(TypStruktDBF& def) {
  def.Fields.clear();
  def.FieldCount = 0;
}

// The field's buffer size: its length, plus 2 for dates and logicals shown as
// "DD.MM.YYYY" and "ANO"/"NE " in the text form and when reading.
std::size_t BufferSize(const TypStruktDBF& def, const TDbfFieldDesc& f) {
  const bool extra = (f.FieldType == 'D' || f.FieldType == 'L') && (def.TextForm || def.ReadMode);
  return static_cast<std::size_t>(f.Length) + (extra ? 2 : 0);
}

std::string TypeDesc(const TDbfFieldDesc& f) {
  return std::string("Typ: ") + f.FieldType + ":" + std::to_string(f.Length) + ":" +
         std::to_string(f.Decimals);
}

// YYYYMMDD -> DD.MM.YYYY (any 8 characters, placed by position).
std::string DateForDisplay(const std::string& s) {
  if (s.size() != 8) return s;
  return s.substr(6, 2) + "." + s.substr(4, 2) + "." + s.substr(0, 4);
}

std::string TwoDigits(int v) { return core::IntToStrPadLeft("0", v, 2); }

// The value's text by the field's input kind; nullopt-like failure through ok.
bool ValueText(const TDbfFieldDesc& f, const TDbfValue& value, std::string& out) {
  const auto* b = std::get_if<bool>(&value);
  const auto* i = std::get_if<std::int64_t>(&value);
  const auto* d = std::get_if<double>(&value);
  const auto* s = std::get_if<std::string>(&value);
  switch (f.InputKind) {
    case 'b':
      if (b) out = *b ? "T" : "F";
      else if (i) out = *i != 0 ? "T" : "F";
      else return false;
      return true;
    case 'C':
      if (s) out = core::utf8_substr(*s, 0, 1);
      else if (i) out = std::string(1, static_cast<char>(*i));
      else return false;
      return true;
    case 'D': {
      if (!i) return false;
      const int year = static_cast<int>((*i >> 16) & 0xFFFF);
      const int month = static_cast<int>((*i >> 8) & 0xFF);
      const int day = static_cast<int>(*i & 0xFF);
      if (year == 0 && month == 0 && day == 0) out.clear();  // no date
      else out = core::IntToStrPadLeft("0", year, 4) + TwoDigits(month) + TwoDigits(day);
      return true;
    }
    case 'B':
    case 'W':
    case 'I':
    case 'L':
    case 'i':
      if (!i) return false;
      out = std::to_string(*i);
      return true;
    case 'R':
    case 'd': {
      double v = 0;
      if (d) v = *d;
      else if (i) v = static_cast<double>(*i);
      else return false;
      out = core::TrimSpaces(
          core::FormatRealFixed(f.Length, f.Decimals, false, core::RoundReal(f.Decimals, v)));
      return true;
    }
    case 'S':
      if (!s) return false;
      out = core::TrimSpaces(*s);
      return true;
    case 'f':
      out.clear();
      return true;
    default:
      out.clear();
      return true;
  }
}

// A number as people type and grids show it ("28 543,50", "1.234,5",
// "-12.5") in the plain form of a numeric field: no group separators, a
// dot before the decimals. False for anything that is no number; an empty
// text stays empty.
bool PlainNumber(const std::string& text, std::string& out) {
  std::string t;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || c == '\'') continue;
    // No-break spaces (U+00A0, U+202F) group the thousands of formatted numbers.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
      ++i;
      continue;
    }
    if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
        static_cast<unsigned char>(text[i + 2]) == 0xAF) {
      i += 2;
      continue;
    }
    t += static_cast<char>(c);
  }
  // The last of "," and "." separates the decimals; the other groups thousands.
  const auto last = t.find_last_of(",.");
  if (last != std::string::npos) {
    std::string plain;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i] == ',' || t[i] == '.') {
        if (i == last) plain += '.';
      } else {
        plain += t[i];
      }
    }
    t = plain;
  }
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  bool digits = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') digits = true;
    else if (t[i] != '.') return false;
  }
  if (!digits && !t.empty()) return false;
  if (!t.empty() && t[0] == '+') t.erase(0, 1);
  out = t;
  return true;
}

bool IsNoDate(const std::string& s) {
  return s.empty() || s == ".  ." || s == "00.00.0000" || s == "0000.00.00" || s == "00.00.00";
}

std::string NormaliseDateText(const std::string& s) {
  if (IsNoDate(s)) return {};
  if (s.size() == 10 && s[4] == '.' && s[7] == '.') return s.substr(0, 4) + s.substr(5, 2) + s.substr(8, 2);
  if (s.size() == 10 && s[2] == '.' && s[5] == '.') return s.substr(6, 4) + s.substr(3, 2) + s.substr(0, 2);
  return s;
}

std::string LengthErrorText(const TDbfFieldDesc& f, const std::string& text) {
  std::string msg = "Interní chyba. Chybná délka dat: " + f.Name + "|" + TypeDesc(f) + "|" + "Data: \"" +
                    text + "\"";
  if (Chars(text) >= 21) msg += "Délka=" + std::to_string(Chars(text));
  return msg;
}

bool SDbfFail(TypStruktDBF& def, const std::string& message) {
  Error(message);
  DbfTxtWriterAbort(def);
  return false;
}

// Converts and stores one value in the current field (steps 1 to 4).
bool StoreValue(TypStruktDBF& def, const TDbfValue& value) {
  TDbfFieldDesc& f = def.Fields[static_cast<std::size_t>(def.CurrentField)];
  std::string text;
  if (f.InputKind == 'f') {
    if (def.TextForm)
      return SDbfFail(def, "Interní chyba. V textové (CSV) databázi nelze položka \"M\" : " + f.Name + "|" + kFMemoTail);
    if (f.FieldType != 'M')
      return SDbfFail(def, "Interní chyba. Nesprávná kombinace typu vstupu a dbf položky : " + f.Name + "|" +
                           kFMemoTail);
    if (f.Length != 10) return SDbfFail(def, "Interní chyba. Chybná délka dat pro: " + f.Name + "|" + kFMemoTail);
    f.ValueBuffer.assign(10, '\0');
    return true;
  }
  if (!ValueText(f, value, text))
    return SDbfFail(def, "Interní chyba. Nesprávná kombinace typu vstupu a dbf položky : " + f.Name + "|" +
                         "Typ vstupu: \"" + std::string(1, f.InputKind) + "\", typ dbf: \"" +
                         std::string(1, f.FieldType) + "\"");
  // An integer field of a dBASE file holds the number itself in four bytes,
  // low byte first, as every reader of the type takes it; only the text
  // form writes its digits.
  if (f.FieldType == 'I' && !def.TextForm) {
    std::string plain;
    std::int64_t v = 0;
    const bool number = PlainNumber(text, plain) && plain.find('.') == std::string::npos;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (f.Length != 4 || !number || (!plain.empty() && (ec != std::errc() || end != plain.data() + plain.size())) ||
        v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
      return SDbfFail(def, LengthErrorText(f, text));
    const auto u = static_cast<std::uint32_t>(static_cast<std::int32_t>(v));
    f.ValueBuffer = {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF), static_cast<char>((u >> 16) & 0xFF),
                     static_cast<char>(u >> 24)};
    return true;
  }
  // A text that is no number at all stays as it came: readers of such
  // files (the attendance system's) are told apart by it.
  if (f.FieldType == 'N' && f.InputKind == 'S') {
    std::string plain;
    if (PlainNumber(text, plain)) text = plain;
  }
  if (f.FieldType == 'D') {
    if (f.InputKind == 'S') text = NormaliseDateText(text);
    if (text.empty()) text = def.TextForm ? "00000000" : "        ";
  }
  const int len = Chars(text);
  if (len > f.Length || ((f.FieldType == 'D' || f.FieldType == 'L') && len != f.Length))
    return SDbfFail(def, LengthErrorText(f, text));

  std::string stored;
  switch (f.FieldType) {
    case 'D':
      stored = def.TextForm ? DateForDisplay(text) : text;
      break;
    case 'L':
      stored = def.TextForm ? (text == "T" ? "ANO" : "NE ") : text;
      break;
    case 'N':
      if (f.Decimals > 0) {
        const auto dot = text.find('.');
        const std::string whole = dot == std::string::npos ? text : text.substr(0, dot);
        std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
        if (Chars(fraction) > f.Decimals)
          return SDbfFail(def, "Interní chyba. Chybná délka desetin: " + f.Name + "|" + TypeDesc(f) + "|" +
                               "Za tečkou: \"" + fraction + "\"");
        fraction.append(static_cast<std::size_t>(f.Decimals - Chars(fraction)), '0');
        const std::string number = whole + def.DecimalChar + fraction;
        // A value that grows past the field when its decimals are filled in
        // ("123456.5" in N 8.2) must not be cut to fit.
        if (Chars(number) > f.Length) return SDbfFail(def, LengthErrorText(f, number));
        stored = core::PadLeftToWidth(def.LeadingZeros ? "0" : " ", number, f.Length);
      } else {
        stored = core::PadLeftToWidth(" ", text, f.Length);
      }
      break;
    default:
      stored = core::PadRightToWidth(" ", text, f.Length);
      break;
  }
  f.ValueBuffer = core::FromUtf8(def.FileCodeTable, stored);
  return true;
}

std::string TypeName(char type) {
  switch (type) {
    case 'C': return "ZNAKOVÝ";
    case 'D': return "DATUM";
    case 'L': return "LOGICKÝ";
    case 'N': return "NUMERICKÝ";
    default: return "";
  }
}

bool WriteHdFile(TypStruktDBF& def, const std::string& place) {
  const std::string path = def.FileName + ".HD";
  bool ok = true;
  try {
    auto stream = base::TCommonFileStream::CreateNew(path, 1);
    for (const TDbfFieldDesc& f : def.Fields) {
      const std::string line = "Název: " + core::PadRightToWidth(" ", f.Name, 14) + "Typ: " +
                               core::PadRightToWidth(" ", TypeName(f.FieldType), 13) + "Desetiny: " +
                               core::PadLeftToWidth(" ", std::to_string(f.Decimals), 3) + "    " +
                               "Délka: " + std::to_string(f.Length);
      if (!SafeWriteLine(*stream, core::FromUtf8(def.FileCodeTable, line), place)) {
        ok = false;
        break;
      }
    }
    if (ok && stream->IsRewriteStaged()) ok = stream->CommitRewrite();
  } catch (const base::TCommonException& e) {
    e.ShowWithDetail(place);
    ok = false;
  }
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  return ok;
}

void ResetCommon(TypStruktDBF& def, bool text_form) {
  def.Stream.reset();
  def.TextForm = text_form;
  def.TextCodeTable = 2;
  def.Version = 3;
  def.KeepSpaces = true;
  def.LeadingZeros = false;
  def.FieldSeparator = text_form ? ";" : "";
  def.LineEnd = text_form ? "\r\n" : "";
  def.DecimalChar = text_form ? ',' : '.';
  def.ReadMode = false;
  def.RecordCount = 0;
  def.RecordLength = text_form ? 0 : 1;
  def.FieldCount = 0;
  def.CurrentField = 0;
  def.RecordsRead = 0;
  def.HeaderLength = 0;
  def.Fields.clear();
  def.FileDate.clear();
}

}  // namespace

// shapelib builds and reads the table in memory through its file hooks:
// the file itself is written and read by the file layer's stream, which
// holds the share lock and puts a rewritten file in place atomically.
struct TDbfShapeTable {
  std::vector<std::uint8_t> bytes;    // the .dbf as shapelib writes or reads it
  std::vector<std::uint8_t> discard;  // anything else it might write (a .cpg)
  std::string error;                  // its messages
  SAHooks hooks{};
  DBFHandle handle = nullptr;
  ~TDbfShapeTable() {
    if (handle != nullptr) DBFClose(handle);
  }
};

namespace {

struct MemoryHandle {
  std::vector<std::uint8_t>* bytes;
  std::size_t position = 0;
};

// The hooks carry no pointer of their own: the writer whose table is being
// opened, and the one whose messages are collected, live here during the call.
thread_local TDbfShapeTable* t_opening = nullptr;
thread_local std::string* t_shape_error = nullptr;

MemoryHandle* AsHandle(SAFile f) { return reinterpret_cast<MemoryHandle*>(f); }

SAFile MemoryOpen(const char* name, const char* access) {
  if (t_opening == nullptr) return nullptr;
  const std::string ext = std::filesystem::path(name).extension().string();
  const bool table = ext == ".dbf" || ext == ".DBF";
  // A reading table has nothing beside it (no .cpg: the header names its
  // code page).
  if (!table && access[0] == 'r') return nullptr;
  auto* h = new (std::nothrow) MemoryHandle{table ? &t_opening->bytes : &t_opening->discard};
  if (h == nullptr) return nullptr;
  if (access[0] == 'w') h->bytes->clear();
  return reinterpret_cast<SAFile>(h);
}

SAOffset MemoryRead(void* p, SAOffset size, SAOffset count, SAFile f) {
  MemoryHandle* h = AsHandle(f);
  if (size == 0) return 0;
  const std::size_t left = h->position < h->bytes->size() ? h->bytes->size() - h->position : 0;
  const std::size_t n = std::min<std::size_t>(count, left / size);
  if (n > 0) std::memcpy(p, h->bytes->data() + h->position, n * size);
  h->position += n * size;
  return n;
}

SAOffset MemoryWrite(void* p, SAOffset size, SAOffset count, SAFile f) {
  MemoryHandle* h = AsHandle(f);
  const std::size_t n = size * count;
  // No exception may cross shapelib's C frames: a table too large for the
  // memory is a failed write it reports like a full disk.
  try {
    if (h->bytes->size() < h->position + n) h->bytes->resize(h->position + n, 0);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  if (n > 0) std::memcpy(h->bytes->data() + h->position, p, n);
  h->position += n;
  return count;
}

SAOffset MemorySeek(SAFile f, SAOffset offset, int whence) {
  MemoryHandle* h = AsHandle(f);
  if (whence == SEEK_SET) h->position = offset;
  else if (whence == SEEK_CUR) h->position += offset;
  else if (whence == SEEK_END) h->position = h->bytes->size() + offset;
  else return static_cast<SAOffset>(-1);
  return 0;
}

SAOffset MemoryTell(SAFile f) { return AsHandle(f)->position; }
int MemoryFlush(SAFile) { return 0; }
int MemoryClose(SAFile f) {
  delete AsHandle(f);
  return 0;
}
int MemoryRemove(const char*) { return 0; }
void CollectShapeError(const char* message) {
  if (t_shape_error == nullptr) return;
  if (!t_shape_error->empty()) *t_shape_error += "; ";
  *t_shape_error += message;
}

// Collects shapelib's messages for the writer while it runs one call.
struct ShapeErrors {
  explicit ShapeErrors(TDbfShapeTable& w) { t_shape_error = &w.error; }
  ~ShapeErrors() { t_shape_error = nullptr; }
  ShapeErrors(const ShapeErrors&) = delete;
  ShapeErrors& operator=(const ShapeErrors&) = delete;
};

// A table whose files are the memory buffers above.
std::unique_ptr<TDbfShapeTable> MakeShapeTable() {
  auto table = std::make_unique<TDbfShapeTable>();
  SASetupDefaultHooks(&table->hooks);
  table->hooks.FOpen = MemoryOpen;
  table->hooks.FRead = MemoryRead;
  table->hooks.FWrite = MemoryWrite;
  table->hooks.FSeek = MemorySeek;
  table->hooks.FTell = MemoryTell;
  table->hooks.FFlush = MemoryFlush;
  table->hooks.FClose = MemoryClose;
  table->hooks.Remove = MemoryRemove;
  table->hooks.Error = CollectShapeError;
  return table;
}

}  // namespace

TypStruktDBF::TypStruktDBF() = default;
TypStruktDBF::~TypStruktDBF() = default;
TypStruktDBF& TypStruktDBF::operator=(TypStruktDBF&&) noexcept = default;

std::string TypStruktDBF::Path() const { return FileName + Extension; }

void ShowDbfMessage(const std::string& text, const std::string& heading, bool is_error) {
  core::InformOk(is_error ? "Chyba" : "Info", heading + "\n" + core::ReplaceCharByChar(U'|', U'\n', text));
}

bool DbfTxtWriterInit(TypStruktDBF& def, const std::string& file_name, bool text_form,
                      std::uint8_t file_code_table) {
  ResetCommon(def, text_form);
  def.FileCodeTable = file_code_table;
  // The extension is the part after the last dot of the file's own name; a
  // dot in a folder name is not one.
  const auto slash = file_name.find_last_of("/\\");
  const auto dot = file_name.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    def.FileName = file_name.substr(0, dot);
    def.Extension = file_name.substr(dot, 4);
  } else {
    def.FileName = file_name;
    def.Extension = text_form ? ".TXT" : ".DBF";
  }
  return true;
}

bool DbfTxtWriterReset(TypStruktDBF& def, bool text_form) {
  ResetCommon(def, text_form);
  def.FileName.clear();
  def.Extension.clear();
  def.TextCodeTable = 4;
  def.FileCodeTable = 4;
  return true;
}

void DbfTxtWriterSetTextCodeTable(TypStruktDBF& def, std::uint8_t table) { def.TextCodeTable = table; }
void DbfTxtWriterSetVersion(TypStruktDBF& def, std::uint8_t version) { def.Version = version; }

bool DbfTxtWriterSetTextOptions(TypStruktDBF& def, const std::string& separator, const std::string& line_end,
                                char decimal_char, bool keep_spaces, bool leading_zeros) {
  if (!def.TextForm) {
    Warning("Interní chyba. Vytváří se DBF formát a ne TXT");
    return false;
  }
  if (!def.Fields.empty()) {
    Warning("Interní chyba. Již nelze změnit oddělovače");
    return false;
  }
  if (leading_zeros && !keep_spaces) {
    Warning("Interní chyba: \"Při odstraňování mezer nelze současně přidávat nuly\"|řešení: \"Mezery se "
            "odstraní a nuly zleva se nepřidají");
    leading_zeros = false;
  }
  def.FieldSeparator = separator;
  def.LineEnd = line_end;
  def.DecimalChar = decimal_char;
  def.KeepSpaces = keep_spaces;
  def.LeadingZeros = leading_zeros;
  return true;
}

bool DbfTxtWriterAddField(TypStruktDBF& def, const std::string& name, char input_kind, std::uint8_t decimals,
                          std::int32_t length, char field_type) {
  if (def.Stream && !def.ReadMode) {
    FreeBuffers(def);
    Error("Interní chyba. Již nelze přidat položku " + name);
    return false;
  }
  const auto no_decimals = [&] {
    FreeBuffers(def);
    Error(std::string("Interní chyba. Typ \"") + field_type + "\" nemá Desetiny");
    return false;
  };
  const auto bad_length = [&](int expected) {
    FreeBuffers(def);
    Error(std::string("Interní chyba. Typ \"") + field_type + "\" má délku: " + std::to_string(length) +
          " a měl by mít: " + std::to_string(expected));
    return false;
  };
  switch (field_type) {
    case 'C':
    case 'I':
      if (decimals != 0) return no_decimals();
      break;
    case 'D':
      if (decimals != 0) return no_decimals();
      if (length != 8) return bad_length(8);
      break;
    case 'L':
      if (decimals != 0) return no_decimals();
      if (length != 1) return bad_length(1);
      break;
    default:
      break;
  }
  TDbfFieldDesc f;
  f.Name = core::utf8_substr(Upper(name), 0, 10);
  f.InputKind = input_kind;
  f.FieldType = field_type;
  f.Length = length;
  f.Decimals = decimals;
  f.Marker = field_type == 'I' ? 4 : 0;
  if (!def.ReadMode) {
    if (!def.Fields.empty()) def.RecordLength += static_cast<std::int32_t>(def.FieldSeparator.size());
    f.Offset = def.RecordLength;
    def.FieldCount += 1;
    def.RecordLength += length;
  }
  f.ValueBuffer.assign(BufferSize(def, f), ' ');
  def.Fields.push_back(std::move(f));
  return true;
}

bool DbfTxtWriterAddFieldDef(TypStruktDBF& def, TDbfFieldDef& field) {
  if (!DbfTxtWriterAddField(def, field.Name, field.InputKind, field.Decimals, field.Length, field.FieldType))
    return false;
  field.Index = static_cast<std::int32_t>(def.Fields.size()) - 1;
  return true;
}

bool DbfTxtWriterCreateFile(TypStruktDBF& def, const std::string& place) {
  try {
    def.Stream = base::TCommonFileStream::CreateNew(def.Path(), 1);
  } catch (const base::TCommonException& e) {
    e.ShowWithDetail(place);
    def.Stream.reset();
    return false;
  }
  if (def.TextForm) {
    def.RecordLength += static_cast<std::int32_t>(def.LineEnd.size());
    return true;
  }
  auto writer = MakeShapeTable();
  {
    ShapeErrors errors(*writer);
    t_opening = writer.get();
    // The language driver goes into the header byte itself ("LDID/n"), not
    // into a .cpg file beside the table.
    const std::string code_page = "LDID/" + std::to_string(DbfLanguageDriver(def.FileCodeTable));
    writer->handle = DBFCreateLL("table.dbf", code_page.c_str(), &writer->hooks);
    t_opening = nullptr;
    bool ok = writer->handle != nullptr;
    for (std::size_t i = 0; ok && i < def.Fields.size(); ++i) {
      const TDbfFieldDesc& f = def.Fields[i];
      const std::string name = core::FromUtf8(core::CodeTable::Ascii, f.Name).substr(0, 10);
      ok = DBFAddNativeFieldType(writer->handle, name.c_str(), f.FieldType, f.Length, f.Decimals) ==
           static_cast<int>(i);
    }
    if (ok) {
      const std::time_t now = std::time(nullptr);
      std::tm tm{};
      localtime_r(&now, &tm);
      // The year counts from 1900 (126 for 2026), as every reader of the
      // format takes it.
      DBFSetLastModifiedDate(writer->handle, std::min(tm.tm_year, 255), tm.tm_mon + 1, tm.tm_mday);
      DBFSetWriteEndOfFileChar(writer->handle, 1);
    }
    if (!ok) {
      const std::string why = writer->error;
      writer.reset();
      return SDbfFail(def, "Interní chyba. Nelze založit DBF soubor " + def.Path() + (why.empty() ? "" : "|" + why));
    }
  }
  def.Table = std::move(writer);
  return true;
}

namespace {

// The table of a field of four binary bytes ("I") is a Visual FoxPro one:
// the version byte 30 hex and the 263 bytes of its database's name after
// the fields, which the readers of that type (dbfread, python-dbf) expect.
constexpr std::uint8_t kFoxProVersion = 0x30;
constexpr std::size_t kFoxProBacklink = 263;

// What shapelib's header leaves out and readers of the older files of the
// suite find there: the version byte a caller chose, each field's offset
// in the record and the marker of "I" fields.
bool FinishHeader(const TypStruktDBF& def, std::vector<std::uint8_t>& bytes) {
  const std::size_t n = def.Fields.size();
  // The header's start, a descriptor per field and the closing byte.
  const std::size_t header_length = dbfhead::kSize + dbffield::kSize * n + 1;
  std::size_t record_length = 1;
  for (const TDbfFieldDesc& f : def.Fields) record_length += static_cast<std::size_t>(f.Length);
  if (bytes.size() != header_length + record_length * static_cast<std::size_t>(def.RecordCount) + 1)
    return false;
  const HeaderStart written = ReadHeaderStart(bytes);
  if (written.header_length != header_length || written.record_length != record_length ||
      written.record_count != static_cast<std::uint32_t>(def.RecordCount))
    return false;
  const std::span<std::uint8_t> all(bytes);
  platform::ByteView(all.first(dbfhead::kSize)).set(dbfhead::VERSION, def.Version);
  for (std::size_t i = 0; i < n; ++i) {
    platform::ByteView d(all.subspan(dbfhead::kSize + dbffield::kSize * i, dbffield::kSize));
    d.set(dbffield::OFFSET, static_cast<std::uint32_t>(def.Fields[i].Offset));
    d.set(dbffield::MARKER, def.Fields[i].Marker);
  }
  const bool binary_integers =
      std::any_of(def.Fields.begin(), def.Fields.end(), [](const TDbfFieldDesc& f) { return f.FieldType == 'I'; });
  if (def.Version == 3 && binary_integers) {
    platform::ByteView head(all.first(dbfhead::kSize));
    head.set(dbfhead::VERSION, kFoxProVersion);
    head.set(dbfhead::HEADER_LENGTH, static_cast<std::uint16_t>(header_length + kFoxProBacklink));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(header_length), kFoxProBacklink, 0);
  }
  return true;
}

}  // namespace

bool DbfTxtWriterPutField(TypStruktDBF& def, const std::string& name, const TDbfValue& value) {
  if (!def.Stream) return false;
  const std::string key = Upper(name);
  for (std::size_t i = 0; i < def.Fields.size(); ++i) {
    if (def.Fields[i].Name == key) {
      def.CurrentField = static_cast<std::int32_t>(i);
      return StoreValue(def, value);
    }
  }
  return SDbfFail(def, "Interní chyba. Nesouhlasí název položky DBF|" + key);
}

bool DbfTxtWriterStoreValue(TypStruktDBF& def, std::int32_t index, const TDbfValue& value) {
  if (index < 0 || index >= static_cast<std::int32_t>(def.Fields.size()))
    return SDbfFail(def, "Interní chyba. Nesouhlasí název položky DBF|" + std::to_string(index));
  def.CurrentField = index;
  return StoreValue(def, value);
}

bool DbfTxtWriterWriteRecord(TypStruktDBF& def, const std::string& place) {
  if (!def.Stream) return false;
  std::string record;
  record.reserve(static_cast<std::size_t>(def.RecordLength) + 16);
  if (!def.TextForm) {
    record += ' ';
    for (const TDbfFieldDesc& f : def.Fields) record += f.ValueBuffer;
    // The whole record as the fields hold it: a memo marker's zero bytes
    // and the numbers' form stay exactly as stored.
    ShapeErrors errors(*def.Table);
    if (!DBFWriteTuple(def.Table->handle, def.RecordCount, record.data())) {
      return SDbfFail(def, "Interní chyba. Nelze zapsat větu do DBF souboru " + def.Path() + "|" + place +
                           (def.Table->error.empty() ? "" : "|" + def.Table->error));
    }
  } else {
    for (std::size_t i = 0; i < def.Fields.size(); ++i) {
      const TDbfFieldDesc& f = def.Fields[i];
      std::string text = f.ValueBuffer;
      if (!def.KeepSpaces) {
        if (f.FieldType == 'C' || f.FieldType == 'L') text.erase(text.find_last_not_of(' ') + 1);
        else if (f.FieldType == 'N') text.erase(0, text.find_first_not_of(' ') == std::string::npos
                                                       ? text.size()
                                                       : text.find_first_not_of(' '));
        else if (f.FieldType == 'D' && text == "00.00.0000") text.clear();
      }
      if (i > 0) record += def.FieldSeparator;
      // A separator or a line break inside a text (an address, a note) would
      // shift or split the line for every reader.
      record += core::CsvField(text, def.FieldSeparator);
    }
    record += def.LineEnd;
    if (!SafeWriteExact(*def.Stream, record.data(), static_cast<std::int32_t>(record.size()), place)) {
      DbfTxtWriterAbort(def);
      return false;
    }
  }
  def.RecordCount += 1;
  def.CurrentField = 0;
  return true;
}

bool DbfTxtWriterClose(TypStruktDBF& def, const std::string& place) {
  if (!def.Stream) return false;
  if (!def.TextForm) {
    TDbfShapeTable& w = *def.Table;
    {
      ShapeErrors errors(w);
      DBFClose(w.handle);
      w.handle = nullptr;
    }
    if (!w.error.empty() || !FinishHeader(def, w.bytes))
      return SDbfFail(def, "Interní chyba. DBF soubor " + def.Path() + " nelze dokončit|" + place +
                           (w.error.empty() ? "" : "|" + w.error));
    bool ok = SafeWriteExact(*def.Stream, w.bytes.data(), static_cast<std::int32_t>(w.bytes.size()), place);
    if (ok && def.Stream->IsRewriteStaged()) ok = def.Stream->CommitRewrite();
    if (!ok) {
      DbfTxtWriterAbort(def);
      return false;
    }
    def.Stream.reset();
    def.Table.reset();
    FreeBuffers(def);
    return true;
  }
  bool ok = true;
  if (def.Stream->IsRewriteStaged()) ok = def.Stream->CommitRewrite();
  def.Stream.reset();
  if (!ok) {
    DbfTxtWriterAbort(def);
    return false;
  }
  ok = WriteHdFile(def, place);
  FreeBuffers(def);
  return ok;
}

void DbfTxtWriterAbort(TypStruktDBF& def) {
  const bool had_file = def.Stream != nullptr;
  def.Table.reset();
  def.Stream.reset();
  FreeBuffers(def);
  if (had_file && !def.ReadMode) {
    std::error_code ec;
    std::filesystem::remove(def.Path(), ec);
  }
}

// ---- reading -----------------------------------------------------------------

bool DbfReaderOpen(TypStruktDBF& def, const std::string& place) {
  DbfReaderClose(def);
  def.RecordCount = 0;
  def.RecordsRead = 0;
  def.ReadMode = true;
  const std::string path = def.Path();
  try {
    def.Stream = base::TCommonFileStream::CreateForRead(path, 0);
  } catch (const base::TCommonException& e) {
    e.ShowWithDetail(place);
    return false;
  }
  const auto refuse = [&](const std::string& why) {
    Error("Soubor " + path + " není platný DBF soubor:|" + why);
    DbfReaderClose(def);
    return false;
  };
  const std::int64_t file_size = def.Stream->GetSize();
  if (file_size < static_cast<std::int64_t>(dbfhead::kSize)) return refuse("soubor je kratší než hlavička");
  if (file_size > std::numeric_limits<std::int32_t>::max()) return refuse("soubor je delší než 2 GB");
  std::unique_ptr<TDbfShapeTable> table = MakeShapeTable();
  table->bytes.resize(static_cast<std::size_t>(file_size));
  if (!SafeReadExact(*def.Stream, table->bytes.data(), static_cast<std::int32_t>(file_size), place)) {
    DbfReaderClose(def);
    return false;
  }
  // shapelib trusts the sizes of the header: every one of them is checked
  // against the file itself before a field is cut from a record with them.
  const HeaderStart start = ReadHeaderStart(table->bytes);
  if (start.version != 3 && start.version != kFoxProVersion)
    return refuse("verze " + std::to_string(start.version) + " není podporována");
  const std::uint32_t backlink = start.version == kFoxProVersion ? kFoxProBacklink : 0;
  const int year = start.year + 1900 + (start.year < 80 ? 100 : 0);
  def.FileDate = TwoDigits(start.day) + "." + TwoDigits(start.month) + "." + std::to_string(year);
  def.RecordCount = static_cast<std::int32_t>(start.record_count);
  const std::uint32_t header_length = start.header_length;
  def.RecordLength = static_cast<std::int32_t>(start.record_length);
  constexpr std::uint32_t kNoFields = dbfhead::kSize + 1;  // the start and the closing byte
  if (header_length < kNoFields + backlink || (header_length - kNoFields - backlink) % dbffield::kSize != 0)
    return refuse("délka hlavičky " + std::to_string(header_length) + " neodpovídá položkám");
  if (header_length > file_size) return refuse("hlavička je delší než soubor");
  if (def.RecordLength < 1) return refuse("nulová délka věty");
  if (static_cast<std::int64_t>(start.record_count) * def.RecordLength > file_size - header_length)
    return refuse("soubor je kratší, než udává počet vět (" + std::to_string(start.record_count) + ")");
  def.HeaderLength = static_cast<std::int32_t>(header_length);
  const std::int32_t fields = (static_cast<std::int32_t>(header_length - kNoFields - backlink)) /
                              static_cast<std::int32_t>(dbffield::kSize);
  // shapelib refuses a field past the record without saying which: the
  // descriptors are looked at first. The suite's older tables give each
  // field's place in the record; one that gives none has its fields one
  // after another.
  std::vector<std::int32_t> offsets;
  std::int32_t running = 1;
  for (std::int32_t i = 0; i < fields; ++i) {
    const platform::ConstByteView d{std::span<const std::uint8_t>(table->bytes).subspan(
        dbfhead::kSize + dbffield::kSize * static_cast<std::size_t>(i), dbffield::kSize)};
    std::string raw = d.get(dbffield::NAME);
    if (const auto z = raw.find('\0'); z != std::string::npos) raw.erase(z);
    const std::string name = core::ToUtf8(def.FileCodeTable, raw);
    const std::int32_t length = d.u8(dbffield::LENGTH);
    const std::uint32_t stored_offset = d.u32(dbffield::OFFSET);
    const std::int32_t offset = stored_offset != 0 ? static_cast<std::int32_t>(stored_offset) : running;
    if (length < 1) return refuse("položka " + name + " má nulovou délku");
    if (offset < 1 || static_cast<std::int64_t>(offset) + length > def.RecordLength)
      return refuse("položka " + name + " leží mimo větu délky " + std::to_string(def.RecordLength));
    offsets.push_back(offset);
    running += length;
  }
  {
    ShapeErrors errors(*table);
    t_opening = table.get();
    table->handle = DBFOpenLL("table.dbf", "rb", &table->hooks);
    t_opening = nullptr;
  }
  if (table->handle == nullptr) return refuse(table->error.empty() ? "hlavičku nelze přečíst" : table->error);
  const DBFHandle dbf = table->handle;
  if (DBFGetFieldCount(dbf) != fields) return refuse("počet položek neodpovídá délce hlavičky");
  def.Table = std::move(table);
  for (std::int32_t i = 0; i < fields; ++i) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    int length = 0;
    int decimals = 0;
    (void)DBFGetFieldInfo(dbf, i, name, &length, &decimals);
    TDbfFieldDesc f;
    f.Name = core::utf8_substr(Upper(core::ToUtf8(def.FileCodeTable, name)), 0, 10);
    f.InputKind = 'S';
    f.FieldType = DBFGetNativeFieldType(dbf, i);
    f.Length = length;
    f.Decimals = static_cast<std::uint8_t>(decimals);
    f.Marker = f.FieldType == 'I' ? 4 : 0;
    f.Offset = offsets[static_cast<std::size_t>(i)];
    f.ValueBuffer.assign(BufferSize(def, f), ' ');
    def.Fields.push_back(std::move(f));
  }
  def.FieldCount = static_cast<std::int32_t>(def.Fields.size());
  return true;
}

bool IsReadableDbfFile(const std::string& path, const std::string& place) {
  TypStruktDBF def;
  def.FileName = path;
  const bool ok = DbfReaderOpen(def, place);
  DbfReaderClose(def);
  return ok;
}

bool DbfReaderReadRecord(TypStruktDBF& def, const std::string& place) {
  if (!def.Stream || !def.Table || def.RecordsRead >= def.RecordCount) return false;
  const char* tuple = nullptr;
  {
    ShapeErrors errors(*def.Table);
    tuple = DBFReadTuple(def.Table->handle, def.RecordsRead);
  }
  if (tuple == nullptr) {
    Error("Soubor " + def.Path() + " nelze číst (" + place + "):|" + def.Table->error);
    return false;
  }
  const std::string record(tuple, static_cast<std::size_t>(def.RecordLength));
  for (TDbfFieldDesc& f : def.Fields) {
    std::string v = record.substr(static_cast<std::size_t>(f.Offset), static_cast<std::size_t>(f.Length));
    switch (f.FieldType) {
      case 'D': v = DateForDisplay(v); break;
      case 'L': v = v == "T" ? "ANO" : "NE "; break;
      case 'I':
        if (v.size() == 4) {
          const auto byte = [&v](int k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(v[static_cast<std::size_t>(k)])); };
          v = std::to_string(static_cast<std::int32_t>(byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24));
        }
        break;
      case 'N':
        if (f.Decimals > 0 && core::IsBlank(v)) v = "0," + std::string(f.Decimals, '0');
        break;
      default: break;
    }
    f.ValueBuffer = std::move(v);
  }
  def.RecordsRead += 1;
  return true;
}

void DbfReaderClose(TypStruktDBF& def) {
  def.Table.reset();
  def.Stream.reset();
  def.Fields.clear();
  def.FieldCount = 0;
}

std::string DbfReaderFieldValue(const TypStruktDBF& def, std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(def.Fields.size())) return std::string(10, '?');
  return core::ToUtf8(def.FileCodeTable, def.Fields[static_cast<std::size_t>(index)].ValueBuffer);
}

}  // namespace pel::payrolldata
