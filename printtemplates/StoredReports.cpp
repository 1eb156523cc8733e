#include "printtemplates/StoredReports.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/app/message_box.h"
#include "core/archive/digests.h"
#include "core/archive/raw_deflate.h"
#include "core/archive/sealed_box.h"
#include "core/files/base64.h"
#include "core/text/utf8.h"
#include "core/archive/signatures.h"
#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/dates/S_DATE.h"
#include "core/app/program_settings.h"
#include "core/progress/TShowObject.h"
#include "platform/bytes/le_stream.h"
#include "platform/dialogs/dialog_host.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/copy_range.h"
#include "platform/files/fd_io.h"
#include "platform/files/filled_replace.h"
#include "platform/files/shared_file.h"
#include "platform/files/whole_file_write.h"
#include "platform/state/process_state.h"

namespace pel::printtemplates {
namespace {

const std::string kNoData = "Pro výstup do QJO souboru nejsou zadána potřebná data !!! ";
const std::string kBadOutput = "Chybně zadaný výstup - cesta pro QJO soubor!!! ->";
const std::string kBadInput = "Chybně zadaný vstup  - cesta pro QJO soubor!!! ->";
const std::string kMarkerFailed = "Interní chyba, zápis stream string!!!->";

const std::string kInvalid = "Načten neplatný QJO soubor !!!";
const std::string kDamaged = "Načten neplatný QJO soubor - je pravděopodobně poškozený!!!";
const std::string kWrongVersion =
    "Načten neplatný typ QJO souboru ( pravděpodobně máte již neaktuální verzi produktu) !!!";
const std::string kBadHeader = "Načten neplatný QJO soubor - chyba při čtení hlavičky souboru!!!";
const std::string kWrongPassword = "Data nelze dešifrovat, pravděpodobně chybné heslo!!!";

constexpr std::size_t kMarkerLength = 10;
// A header is a few Name=Value lines; a block that inflates beyond this is
// not one.
constexpr std::size_t kMaxHeaderBytes = std::size_t{16} << 20;
constexpr std::size_t kMarkerStringLength = 2 + kMarkerLength;

std::string_view as_chars(const TByteStream& b) {
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

std::string from_stored(std::string_view bytes) {
  return core::ToUtf8(core::CodeTable::Windows1250, bytes);
}


[[noreturn]] void format_error(const char* what) { throw StoredReportFormatError(what); }

// The lines of a header by name, so that a set of many members is written
// and read without scanning its header once per member.
class HeaderIndex {
 public:
  // `more`: the lines the caller will add, room for which is made at once.
  explicit HeaderIndex(THeaderList& list, std::size_t more = 0)
      : HeaderIndex(static_cast<const THeaderList&>(list), more) {
    writable_ = &list;
    list.Lines.reserve(list.Lines.size() + more);
  }
  explicit HeaderIndex(const THeaderList& list, std::size_t more = 0) : list_(list) {
    index_.Reserve(list_.Lines.size() + more);
    index_.Extend(list_);
  }
  void Set(std::string_view name, std::string_view value) {
    std::string line;
    line.reserve(name.size() + 1 + value.size());
    line.append(name).append(1, '=').append(value);
    const std::size_t at = index_.FindOrAdd(*writable_, name, writable_->Lines.size());
    if (at == THeaderNameIndex::npos)
      writable_->Lines.push_back(std::move(line));
    else
      writable_->Lines[at] = std::move(line);
  }
  [[nodiscard]] std::optional<std::string> Get(const std::string& name) const {
    const std::size_t at = index_.Find(list_, name);
    if (at == THeaderNameIndex::npos) return std::nullopt;
    const std::string& l = list_.Lines[at];
    return l.substr(l.find('=') + 1);
  }

 private:
  const THeaderList& list_;
  THeaderList* writable_ = nullptr;
  THeaderNameIndex index_;
};

// A decimal count of a header entry; nullopt when missing, throws when
// present and not a plain number.
std::optional<std::uint64_t> header_count(const HeaderIndex& h, const std::string& name) {
  const std::optional<std::string> found = h.Get(name);
  if (!found || found->empty()) return std::nullopt;
  const std::string& v = *found;
  std::uint64_t n = 0;
  const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc() || p != v.data() + v.size()) format_error("chybná hodnota v hlavičce");
  return n;
}

std::string random_marker() {
  std::random_device rd;
  std::uniform_int_distribution<int> code('0', 'y');
  std::string m;
  for (std::size_t i = 0; i < kMarkerLength; ++i) m += static_cast<char>(code(rd));
  return m;
}

std::string now_text() {
  const core::DateTimeParts t = core::NowDateTimeRec();
  char time[16];
  std::snprintf(time, sizeof time, "%d:%02d:%02d", t.hour, t.minute, t.second);
  return core::FormatShortDate(core::PackDate(t.day, t.month, t.year)) + " " + time;
}

// The block bytes of a source: deflated, then enciphered, as asked.
TByteStream pack_block(const TByteStream& source, bool packed, bool enciphered,
                       const std::string& key, int key_mode) {
  TByteStream data = packed ? core::DeflateRaw(source.data(), source.size()) : source;
  if (!enciphered) return data;
  TByteStream cipher;
  core::Encrypt3DesStream(data, cipher, key, key_mode);
  return cipher;
}

bool read_whole_file(const std::string& path, TByteStream& bytes, bool& missing) {
  missing = false;
  platform::SharedFile f;
  const platform::OpenError e =
      f.open_existing(path, platform::FileAccess::Read, platform::FileShare::Read);
  if (e == platform::OpenError::NotFound) {
    missing = true;
    return false;
  }
  if (e != platform::OpenError::None) return false;
  const std::int64_t size = f.size();
  if (size < 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::int64_t n = f.read(bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

PasswordDialogFn& installed_dialog() {
  static PasswordDialogFn dialog;
  return dialog;
}

// A bar of the program's progress window for the time of one data-set step.
class ProgressBar {
 public:
  ProgressBar(bool show, const std::string& window_text, const std::string& bar_text, int last)
      : show_(show) {
    if (!show_) return;
    core::ShowObject().AddBar(bar_);
    core::ShowObject().SetWindowAndBarText(bar_, window_text);
    core::ShowObject().SetBarText(bar_, bar_text);
    core::ShowObject().SetBarRange(bar_, 0, std::max(last, 1));
  }
  ~ProgressBar() {
    if (show_ && bar_) core::ShowObject().RemoveBar(bar_);
  }
  void Position(int p) {
    if (show_ && bar_) core::ShowObject().SetBarPosition(bar_, p);
  }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

 private:
  bool show_;
  core::TProgresPanel* bar_ = nullptr;
};

}  // namespace

// ---- header list --------------------------------------------------------------------

std::string THeaderList::Value(std::string_view name) const {
  for (const std::string& l : Lines) {
    const auto eq = l.find('=');
    if (eq != std::string::npos && core::SameAsciiTextNoCase(std::string_view(l).substr(0, eq), name))
      return l.substr(eq + 1);
  }
  return {};
}

bool THeaderList::Has(std::string_view name) const {
  for (const std::string& l : Lines) {
    const auto eq = l.find('=');
    if (eq != std::string::npos && core::SameAsciiTextNoCase(std::string_view(l).substr(0, eq), name))
      return true;
  }
  return false;
}

void THeaderList::SetValue(std::string_view name, std::string_view value) {
  std::string line = std::string(name) + "=" + std::string(value);
  for (std::string& l : Lines) {
    const auto eq = l.find('=');
    if (eq != std::string::npos && core::SameAsciiTextNoCase(std::string_view(l).substr(0, eq), name)) {
      l = std::move(line);
      return;
    }
  }
  Lines.push_back(std::move(line));
}

namespace {

// A line's name: what stands before its '='; none without one.
std::optional<std::string_view> header_line_name(const std::string& line) {
  const auto eq = line.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return std::string_view(line).substr(0, eq);
}

}  // namespace

void THeaderNameIndex::Clear() {
  slots_.clear();
  used_ = 0;
  indexed_ = 0;
}

void THeaderNameIndex::Reserve(std::size_t lines) {
  // At most half the slots in use: a probe then ends within a few.
  std::size_t size = 16;
  while (size < 2 * lines) size *= 2;
  if (size <= slots_.size()) return;
  std::vector<Slot> old(size);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& s : old) {
    if (s.line_plus_one == 0) continue;
    std::size_t i = s.hash & mask;
    while (slots_[i].line_plus_one != 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

void THeaderNameIndex::Grow() { Reserve(std::max<std::size_t>(used_ + 1, 2 * used_)); }

std::uint32_t THeaderNameIndex::HashOf(std::string_view name) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : name) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    h = (h ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
  }
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::size_t THeaderNameIndex::SlotOf(const THeaderList& list, std::string_view name, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.line_plus_one == 0) return i;
    if (s.hash != hash || s.line_plus_one > list.Lines.size()) continue;
    const std::optional<std::string_view> at = header_line_name(list.Lines[s.line_plus_one - 1]);
    if (at && core::SameAsciiTextNoCase(*at, name)) return i;
  }
}

void THeaderNameIndex::Extend(const THeaderList& list) {
  if (indexed_ >= list.Lines.size()) return;
  for (std::size_t i = indexed_; i < list.Lines.size(); ++i) {
    const std::optional<std::string_view> name = header_line_name(list.Lines[i]);
    if (!name) continue;
    if (2 * (used_ + 1) > slots_.size()) Grow();
    const std::string& l = list.Lines[i];
    (void)FindOrAdd(list, std::string_view(l).substr(0, l.find('=')), HashOf(*name), i);
  }
  indexed_ = list.Lines.size();
}

std::size_t THeaderNameIndex::Find(const THeaderList& list, std::string_view name) const {
  if (slots_.empty()) return npos;
  const Slot& s = slots_[SlotOf(list, name, HashOf(name))];
  return s.line_plus_one == 0 ? npos : s.line_plus_one - 1;
}

std::size_t THeaderNameIndex::FindOrAdd(const THeaderList& list, std::string_view name, std::size_t line) {
  if (2 * (used_ + 1) > slots_.size()) Grow();
  const std::uint32_t hash = HashOf(name);
  const std::size_t at = FindOrAdd(list, name, hash, line);
  // The line the caller adds now is indexed with it.
  if (at == npos && line == indexed_) ++indexed_;
  return at;
}

std::size_t THeaderNameIndex::FindOrAdd(const THeaderList& list, std::string_view name, std::uint32_t hash,
                                        std::size_t line) {
  Slot& s = slots_[SlotOf(list, name, hash)];
  if (s.line_plus_one != 0) return s.line_plus_one - 1;
  s.line_plus_one = static_cast<std::uint32_t>(line + 1);
  s.hash = hash;
  ++used_;
  return npos;
}

std::uint32_t THeaderNameIndex::Ahead(std::string_view name) const {
  const std::uint32_t hash = HashOf(name);
  // Only a hint: the slot may have moved by the time Enter looks (the
  // index grown or made anew meanwhile).
  if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
  return hash;
}

std::size_t THeaderNameIndex::Enter(const THeaderList& list, std::string_view name, std::uint32_t hash) {
  if (StaleFor(list, hash)) Clear();
  Extend(list);
  if (2 * (used_ + 1) > slots_.size()) Grow();
  const std::size_t at = FindOrAdd(list, name, hash, list.Lines.size());
  if (at == npos) ++indexed_;
  return at;
}

bool THeaderNameIndex::StaleFor(const THeaderList& list, std::uint32_t hash) const {
  if (indexed_ > list.Lines.size()) return true;
  if (slots_.empty()) return false;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask; slots_[i].line_plus_one != 0; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.hash != hash) continue;
    if (s.line_plus_one > list.Lines.size()) return true;
    const std::optional<std::string_view> at = header_line_name(list.Lines[s.line_plus_one - 1]);
    // A line renamed to another name of the same hash reads as that name's.
    if (!at || HashOf(*at) != hash) return true;
  }
  return false;
}

std::string THeaderList::Text() const {
  // A set's header is a few lines a member, nearly all of them ASCII, which
  // is its own form in Windows-1250: those go in as they are, not through
  // the conversion's text of their own.
  // A header all ASCII (nearly every one) is copied into its text's room
  // at once, the ends of its lines with it.
  std::size_t size = 0;
  std::uint64_t any = 0;
  for (const std::string& l : Lines) {
    size += l.size() + 2;
    // Eight bytes at a time: only their high bits count.
    std::size_t i = 0;
    for (; i + 8 <= l.size(); i += 8) {
      std::uint64_t w;
      std::memcpy(&w, l.data() + i, 8);
      any |= w;
    }
    for (; i < l.size(); ++i) any |= static_cast<unsigned char>(l[i]);
  }
  std::string out;
  if ((any & 0x8080808080808080ull) == 0) {
    out.resize(size);
    char* at = out.data();
    for (const std::string& l : Lines) {
      at = std::copy(l.begin(), l.end(), at);
      *at++ = '\r';
      *at++ = '\n';
    }
    return out;
  }
  out.reserve(size);
  for (const std::string& l : Lines) {
    if (std::all_of(l.begin(), l.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
      out += l;
    else
      out += core::FromUtf8(core::CodeTable::Windows1250, l);
    out += "\r\n";
  }
  return out;
}

void THeaderList::SetText(std::string_view bytes) {
  Lines.clear();
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    Lines.push_back(from_stored(line));
    start = end + 1;
  }
}

// ---- primitive encodings ------------------------------------------------------------

std::size_t NumberSize(std::uint64_t value) {
  std::size_t digits = 1;
  while (value >>= 4) ++digits;
  return digits;
}

void WriteNumber(TByteStream& out, std::uint64_t value) {
  const std::size_t n = NumberSize(value);
  out.push_back(static_cast<std::uint8_t>(n));
  platform::le::append_n_bytes(out, value, n);
}

void WriteTrailerNumber(TByteStream& out, std::uint64_t value) {
  const std::size_t n = NumberSize(value);
  platform::le::append_n_bytes(out, value, n);
  out.push_back(static_cast<std::uint8_t>(n));
}

void WriteString(TByteStream& out, std::string_view bytes) {
  WriteNumber(out, bytes.size());
  out.insert(out.end(), bytes.begin(), bytes.end());
}

void WriteTrailerString(TByteStream& out, std::string_view bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
  WriteTrailerNumber(out, bytes.size());
}

std::uint64_t TByteReader::ReadNumber() {
  if (pos_ >= end_) format_error("číslo za koncem dat");
  const std::size_t n = data_[pos_];
  if (n < 1 || n > 8) format_error("chybná délka čísla");
  if (end_ - pos_ - 1 < n) format_error("číslo za koncem dat");
  const std::uint64_t v = platform::le::Reader(std::span(data_ + pos_ + 1, n)).n_bytes(n);
  pos_ += 1 + n;
  return v;
}

std::string TByteReader::ReadString() {
  const std::uint64_t len = ReadNumber();
  if (len > end_ - pos_) format_error("text za koncem dat");
  std::string s(reinterpret_cast<const char*>(data_ + pos_), static_cast<std::size_t>(len));
  pos_ += static_cast<std::size_t>(len);
  return s;
}

TByteStream TByteReader::ReadBlock() {
  const std::uint64_t len = ReadNumber();
  if (len > end_ - pos_) format_error("blok za koncem dat");
  TByteStream b(data_ + pos_, data_ + pos_ + len);
  pos_ += static_cast<std::size_t>(len);
  return b;
}

std::uint64_t ReadTrailerNumber(const std::uint8_t* data, std::size_t end, std::size_t& start) {
  if (end < 1) format_error("číslo před začátkem dat");
  const std::size_t n = data[end - 1];
  if (n < 1 || n > 8) format_error("chybná délka čísla");
  if (end - 1 < n) format_error("číslo před začátkem dat");
  start = end - 1 - n;
  return platform::le::Reader(std::span(data + start, n)).n_bytes(n);
}

// ---- password questions -------------------------------------------------------------

PasswordDialogFn SetPasswordDialog(PasswordDialogFn dialog) {
  PasswordDialogFn old = std::move(installed_dialog());
  installed_dialog() = std::move(dialog);
  return old;
}

namespace {
bool dialog_is_default() { return !installed_dialog(); }
void reset_dialog() { installed_dialog() = nullptr; }
[[maybe_unused]] const bool kDialogRegistered =
    platform::register_process_state("printtemplates password dialog", &reset_dialog,
                                     &dialog_is_default);
}  // namespace

PasswordAnswer AskPasswordQuestion(const PasswordQuestion& question) {
  if (installed_dialog()) return installed_dialog()(question);
  PasswordAnswer a;
  a.remember = question.remember;
  a.token = question.token;
  if (question.mode != "X" && !question.mode.empty()) return a;  // cannot ask a key file here
  platform::TextRequest r;
  r.caption = "Zadání hesla";
  r.prompt = question.prompt;
  r.secret = true;
  const auto typed = platform::dialog_host().ask_text(r);
  if (!typed || typed->empty()) {
    a.token.clear();
    return a;
  }
  a.password = *typed;
  a.token.clear();  // a typed password replaces a remembered one
  return a;
}

// ---- QJO container ------------------------------------------------------------------

std::string QjoHeaderKey() {
  return std::to_string(kQjoVersion) + core::GetCipherSettings().container_key;
}

std::string QjoChecksumKey() {
  return core::GetCipherSettings().container_key + std::to_string(kQjoVersion);
}

TQJOFileSetObject::TQJOFileSetObject()
    : HeaderKey(QjoHeaderKey()),
      ChecksumKey(QjoChecksumKey()),
      Created(now_text()),
      Marker(random_marker()) {}

bool TQJOFileSetObject::SaveWithKeyMode(int key_mode) {
  const bool made_here = !Output;
  if (made_here && OutputFile.empty()) throw QjoError(kNoData);

  // Everything is built in memory; the file appears only when complete.
  TByteStream out;
  WriteNumber(out, static_cast<std::uint32_t>(Version));
  std::string flags;
  for (bool f : {HeaderPacked, HeaderEnciphered, ContentPacked, ContentEnciphered,
                 ChecksumEnciphered})
    flags += f ? '1' : '0';
  WriteString(out, flags);

  THeaderList header = Header ? *Header : THeaderList{};
  header.Add("DATE=" + Created);
  header.Add("EXT=" + Extension);
  header.Add("CID=...");
  const std::string text = header.Text();
  TByteStream text_block;
  WriteString(text_block, text);
  const TByteStream header_block =
      pack_block(text_block, HeaderPacked, HeaderEnciphered, HeaderKey, 0);
  WriteNumber(out, header_block.size());
  out.insert(out.end(), header_block.begin(), header_block.end());

  WriteString(out, Marker);

  if (!Content) {
    TByteStream loaded;
    bool missing = false;
    if (InputFile.empty() || !read_whole_file(InputFile, loaded, missing))
      throw QjoError(kBadInput + InputFile);
    Content = std::make_unique<TByteStream>(std::move(loaded));
  }
  try {
    WriteString(*Content, Marker);
  } catch (const std::bad_alloc&) {
    throw QjoError(kMarkerFailed + InputFile);
  }
  const TByteStream content_block =
      pack_block(*Content, ContentPacked, ContentEnciphered, Password, key_mode);
  WriteNumber(out, content_block.size());
  out.insert(out.end(), content_block.begin(), content_block.end());

  std::string checksum = core::Md5HexOfBytes(as_chars(out));
  if (ChecksumEnciphered) checksum = core::Encrypt3DesText(checksum, ChecksumKey, 0);
  WriteTrailerString(out, checksum);

  // The total length counts its own bytes.
  std::uint64_t total = out.size() + 2;
  while (NumberSize(total) + 1 + out.size() != total) total = out.size() + NumberSize(total) + 1;
  WriteTrailerNumber(out, total);

  if (!made_here) {
    *Output = std::move(out);
    return true;
  }
  if (!platform::write_file_atomically(OutputFile, out)) throw QjoError(kBadOutput + OutputFile);
  return true;
}

std::unique_ptr<TByteStream> ReadQJOStream(const TByteStream& stream, std::string& failure,
                                           std::unique_ptr<THeaderList>& header,
                                           std::string& token, const std::string& password,
                                           const TQjoProgress& progress) {
  const auto step = [&](const std::string& text) {
    if (progress) progress(0, -1, text);
  };
  const auto fail = [&](const std::string& text) -> std::unique_ptr<TByteStream> {
    failure = text;
    throw StoredReportFormatError(text);
  };
  const auto finish = [&]() {
    if (progress) {
      progress(0, 100, "export dat....");
      progress(0, 0, "");
    }
  };
  const std::uint8_t* data = stream.data();
  const std::size_t size = stream.size();

  step("Kontrola velikosti");
  if (size < kQjoMinimumSize) return fail(kInvalid);

  step("Načtení identifikace souboru");
  std::string checksum;
  std::size_t checksum_start = 0;
  try {
    std::size_t length_start = 0;
    const std::uint64_t total = ReadTrailerNumber(data, size, length_start);
    if (total == 0 || total > size) return fail(kDamaged);
    std::size_t count_start = 0;
    const std::uint64_t n = ReadTrailerNumber(data, length_start, count_start);
    if (n > count_start) return fail(kDamaged);
    checksum_start = count_start - static_cast<std::size_t>(n);
    checksum.assign(reinterpret_cast<const char*>(data + checksum_start),
                    static_cast<std::size_t>(n));
  } catch (const StoredReportFormatError&) {
    return fail(kDamaged);
  }

  step("Kontrola typu");
  TByteReader reader(data, checksum_start);
  std::uint64_t version = 0;
  try {
    version = reader.ReadNumber();
  } catch (const StoredReportFormatError&) {
    return fail(kDamaged);
  }
  if (version != kQjoVersion) return fail(kWrongVersion);

  step("Kontrola dat");
  if (checksum.size() > 32) checksum = core::Decrypt3DesText(checksum, QjoChecksumKey(), 0);
  if (checksum.empty() ||
      checksum != core::Md5HexOfBytes(std::string_view(reinterpret_cast<const char*>(data),
                                                       checksum_start)))
    return fail(kDamaged);

  step("čtení parametrů souboru");
  std::string flags;
  try {
    flags = reader.ReadString();
  } catch (const StoredReportFormatError&) {
    return fail(kInvalid);
  }
  if (flags.size() != 5) return fail(kInvalid);
  const bool header_packed = flags[0] == '1';
  const bool header_enciphered = flags[1] == '1';
  const bool content_packed = flags[2] == '1';
  const bool content_enciphered = flags[3] == '1';

  step(" načítání dat.");
  try {
    TByteStream block = reader.ReadBlock();
    if (header_enciphered) {
      TByteStream plain;
      if (!core::Decrypt3DesStream(block, plain, QjoHeaderKey(), 0)) return fail(kBadHeader);
      block = std::move(plain);
    }
    if (header_packed) block = core::InflateRaw(block.data(), block.size(), kMaxHeaderBytes);
    TByteReader text_reader(block.data(), block.size());
    auto list = std::make_unique<THeaderList>();
    list->SetText(text_reader.ReadString());
    header = std::move(list);
  } catch (const StoredReportFormatError&) {
    return fail(kBadHeader);
  } catch (const core::DeflateError&) {
    return fail(kBadHeader);
  }

  step(" načítání dat..");
  std::string marker;
  try {
    marker = reader.ReadString();
  } catch (const StoredReportFormatError&) {
    return fail(kDamaged);
  }
  step(" načítání dat...");

  std::string key = password;
  if (content_enciphered) {
    step(" načtení hesla");
    if (key.empty()) {
      PasswordQuestion q;
      q.prompt = "Zadejte prosím heslo";
      q.header = header.get();
      q.token = token;
      q.remember = !token.empty();
      const PasswordAnswer a = AskPasswordQuestion(q);
      key = a.password;
      token = a.token;
      if (key.empty() && token.empty()) {
        finish();
        return nullptr;
      }
      if (!a.remember) {
        token.clear();
      } else if (token.empty() && !core::GetTokenBase().empty()) {
        token = core::MakeKeyToken(key, core::GetTokenBase());
      }
    }
  }

  step("export dat");
  TByteStream content;
  try {
    content = reader.ReadBlock();
  } catch (const StoredReportFormatError&) {
    return fail(kDamaged);
  }
  if (content_enciphered) {
    TByteStream plain;
    const bool ok = !token.empty() ? core::Decrypt3DesStream(content, plain, token, 4)
                                   : core::Decrypt3DesStream(content, plain, key, 0);
    if (!ok) return fail(kWrongPassword);
    content = std::move(plain);
  }
  if (content_packed) {
    try {
      content = core::InflateRaw(content.data(), content.size());
    } catch (const core::DeflateError&) {
      return fail(kWrongPassword);
    }
  }

  if (content.size() < kMarkerStringLength) return fail(kDamaged);
  step("export dat.");
  TByteStream expected;
  WriteString(expected, marker);
  if (!std::equal(expected.begin(), expected.end(), content.end() - kMarkerStringLength,
                  content.end()))
    return fail(kWrongPassword);
  step("export dat..");
  content.resize(content.size() - kMarkerStringLength);
  step("export dat...");
  finish();
  return std::make_unique<TByteStream>(std::move(content));
}

std::unique_ptr<TByteStream> ReadQJOFileEx(const std::string& file_name,
                                           std::unique_ptr<THeaderList>& header,
                                           const TQjoProgress& progress, std::string& failure,
                                           std::string& token, const std::string& password) {
  failure.clear();
  if (progress) progress(0, -1, "Inicilaizace");
  TByteStream bytes;
  bool missing = false;
  if (!read_whole_file(file_name, bytes, missing)) throw QjoError(kBadInput + file_name);
  if (progress) progress(0, -1, "Načtení dat");
  try {
    return ReadQJOStream(bytes, failure, header, token, password, progress);
  } catch (const StoredReportFormatError&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    failure = kDamaged;
    return nullptr;
  }
}

namespace {

const std::string kKeyFileDamaged = "Soubor s klíčem je poškozený.";
const std::string kKeyFileSealedElsewhere =
    "Klíč v souboru nelze otevřít: soubor je poškozený, nebo jej vytvořila instalace s jiným klíčem souborů s "
    "klíči (KeyFileKey).";
// Sealed under the installation's own key-file key, never under a secret
// other installations hold.
constexpr std::string_view kSealedKeyScheme = "PBKDF2-SHA256-IK";
// Sealed under the key-file key or, where an installation had none, under
// the container key every installation holds: read, never written.
constexpr std::string_view kFormerSealedKeyScheme = "PBKDF2-SHA256";
constexpr std::size_t kKeyFileSaltBytes = 16;
// A damaged count must not keep the reader busy for minutes.
constexpr int kKeyFileMinIterations = 10000;
constexpr int kKeyFileMaxIterations = 2000000;

// The key that seals the payslip key of one file.
std::string KeyFileSealingKey(const std::string& secret, std::string_view salt, int iterations) {
  return core::DerivePbkdf2Sha256(secret, salt, iterations, core::kSealKeyBytes);
}

// The header's address is bound to the sealed key: a key file relabelled
// for another employee's address does not open.
std::string KeyFileBinding(const std::string& email) { return std::string(kSealedKeyFileKind) + "\n" + email; }

bool IsHexDigest(const std::string& s) {
  return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::optional<std::string> OpenSealedKey(const std::string& text, const std::string& email, std::string& failure) {
  // scheme:iterations:salt:sealed
  std::vector<std::string_view> parts;
  std::string_view rest = text;
  for (std::size_t colon; (colon = rest.find(':')) != std::string_view::npos; rest.remove_prefix(colon + 1))
    parts.push_back(rest.substr(0, colon));
  parts.push_back(rest);
  int iterations = 0;
  if (parts.size() != 4 || (parts[0] != kSealedKeyScheme && parts[0] != kFormerSealedKeyScheme) ||
      std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations).ptr !=
          parts[1].data() + parts[1].size() ||
      iterations < kKeyFileMinIterations || iterations > kKeyFileMaxIterations) {
    failure = kKeyFileDamaged;
    return std::nullopt;
  }
  const std::optional<std::string> salt = core::DecodeBase64Strict(parts[2]);
  const std::optional<std::string> sealed = core::DecodeBase64Strict(parts[3]);
  if (!salt || salt->size() != kKeyFileSaltBytes || !sealed) {
    failure = kKeyFileDamaged;
    return std::nullopt;
  }
  // A file of the former form may have been sealed under the container key
  // by an installation without a key of its own; one of the present form
  // only ever under the installation's key.
  const core::CipherSettings& c = core::GetCipherSettings();
  std::vector<std::string> secrets;
  if (!c.key_file_key.empty()) secrets.push_back(c.key_file_key);
  if (parts[0] == kFormerSealedKeyScheme && !c.container_key.empty()) secrets.push_back(c.container_key);
  std::optional<std::string> key;
  for (const std::string& secret : secrets) {
    key = core::OpenAes256Gcm(KeyFileSealingKey(secret, *salt, iterations), *sealed, KeyFileBinding(email));
    if (key) break;
  }
  if (!key || key->size() != 16) {
    failure = kKeyFileSealedElsewhere;
    return std::nullopt;
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string digest;
  for (const char b : *key) {
    digest += kHex[static_cast<unsigned char>(b) >> 4];
    digest += kHex[static_cast<unsigned char>(b) & 15];
  }
  return digest;
}

}  // namespace

void SaveKeyFile(const std::string& file_name, const std::string& user_name,
                 const std::string& email, const std::string& password) {
  SaveKeyFileWithDigest(file_name, user_name, email, core::Md5Hex(password));
}

void SaveKeyFileWithDigest(const std::string& file_name, const std::string& user_name,
                           const std::string& email, const std::string& digest) {
  if (!IsHexDigest(digest)) throw QjoError(kKeyFileDamaged);
  const std::string& secret = core::GetCipherSettings().key_file_key;
  if (secret.empty())
    throw KeyFileKeyMissing("Soubor s klíčem " + file_name +
                   " nelze zapsat: instalace nemá vlastní klíč souborů s klíči (KeyFileKey v CIPHER.INI). "
                   "Vytváří jej instalace programu.");
  std::string key;
  for (std::size_t i = 0; i < digest.size(); i += 2)
    key += static_cast<char>(std::stoi(digest.substr(i, 2), nullptr, 16));
  const std::string salt = core::SecureRandomBytes(kKeyFileSaltBytes);
  const std::optional<std::string> sealed =
      core::SealAes256Gcm(KeyFileSealingKey(secret, salt, kKeyFileIterations),
                          key, KeyFileBinding(email));
  if (!sealed) throw QjoError("Klíč nelze zašifrovat");

  TQJOFileSetObject qjo;
  qjo.Password = core::GetCipherSettings().container_key;
  qjo.Extension = kSealedKeyFileKind;
  qjo.Header = std::make_unique<THeaderList>();
  qjo.Header->Add("QJONAME=šifrovací klíč");
  qjo.Header->Add("QJOOWNER=" + user_name);
  qjo.Header->Add("QJOOPOZN=" + email);
  qjo.Header->Add("QJOOPCNT=0");
  qjo.Header->Add("QJOFROM=" + user_name);
  qjo.Content = std::make_unique<TByteStream>();
  WriteString(*qjo.Content, std::string(kSealedKeyScheme) + ":" + std::to_string(kKeyFileIterations) + ":" +
                                core::EncodeBase64Standard(salt) + ":" + core::EncodeBase64Standard(*sealed));
  qjo.OutputFile = file_name;
  qjo.Save();
}

std::optional<TKeyFileContent> ReadKeyFileContent(const std::string& file_name, std::string& failure,
                                                  bool* other_kind) {
  if (other_kind) *other_kind = false;
  std::unique_ptr<THeaderList> header;
  std::string token;
  std::unique_ptr<TByteStream> content;
  try {
    content = ReadQJOFileEx(file_name, header, {}, failure, token, core::GetCipherSettings().container_key);
  } catch (const QjoError& e) {
    failure = e.what();
    return std::nullopt;
  }
  if (!content || !header) return std::nullopt;
  TKeyFileContent out;
  out.owner = header->Value("QJOOWNER");
  out.email = header->Value("QJOOPOZN");
  const std::string kind = core::utf8_upper(header->Value("EXT"));
  if (kind != ".QJK" && kind != kSealedKeyFileKind) {
    if (other_kind) *other_kind = true;
    failure = kKeyFileDamaged;
    return std::nullopt;
  }
  std::string text;
  try {
    TByteReader r(content->data(), content->size());
    text = r.ReadString();
  } catch (const StoredReportFormatError&) {
    failure = kKeyFileDamaged;
    return std::nullopt;
  }
  if (kind == ".QJK") {
    if (!IsHexDigest(text)) {
      failure = kKeyFileDamaged;
      return std::nullopt;
    }
    out.digest = core::utf8_upper(text);
    out.former_form = true;
    return out;
  }
  try {
    std::optional<std::string> digest = OpenSealedKey(text, out.email, failure);
    if (!digest) return std::nullopt;
    out.digest = std::move(*digest);
  } catch (const core::CipherError&) {
    failure = kKeyFileSealedElsewhere;
    return std::nullopt;
  }
  return out;
}

// ---- QJF data set -------------------------------------------------------------------

namespace {

using platform::read_exactly_at;
using platform::write_all;
using platform::write_all_at;

const std::string kSpoolNotWritten = "pracovní soubor sady dat nelze zapsat (plný disk?)";
const std::string kSpoolNotRead = "pracovní soubor sady dat nelze přečíst";

}  // namespace

std::unique_ptr<TQjfSpool> TQjfSpool::Create(const std::string& folder, std::string* error, bool as_saved) {
  const std::string where = folder.empty() ? std::string(".") : folder;
  int fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // A file system without unnamed files: a private name, dropped at once.
    std::string name = (std::filesystem::path(where) / ".qjf-spool-XXXXXX").string();
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
  }
  if (fd < 0) {
    if (error) *error = "v " + where + " nelze vytvořit pracovní soubor";
    return nullptr;
  }
  std::unique_ptr<TQjfSpool> spool(new TQjfSpool(fd, folder));
  if (as_saved) spool->StartCoding();
  return spool;
}

TQjfSpool::TQjfSpool(int fd, std::string folder) : fd_(fd), folder_(std::move(folder)) {}

TQjfSpool::~TQjfSpool() { ::close(fd_); }

namespace {
constexpr std::size_t kSpoolGathered = std::size_t{1} << 18;
}  // namespace

void TQjfSpool::StartCoding() {
  coder_ = std::make_unique<core::TRawDeflateStream>(
      kQjfSavedSetLevel, [this](const std::uint8_t* data, std::size_t size) { return Gather(data, size); });
  coded_end_ = 0;
  waiting_written_ = 0;
  cursor_.reset();
}

bool TQjfSpool::Gather(const std::uint8_t* data, std::size_t size) {
  if (gathered_.size() + size > kSpoolGathered && !Flush()) return false;
  if (size > kSpoolGathered) {
    ReserveFor(size);
    if (!write_all_at(fd_, data, size, coded_end_)) {
      lost_from_ = coded_end_;
      return false;
    }
  } else {
    if (gathered_.capacity() < kSpoolGathered) gathered_.reserve(kSpoolGathered);
    gathered_.insert(gathered_.end(), data, data + size);
  }
  coded_end_ += size;
  return true;
}

bool TQjfSpool::Append(const std::uint8_t* data, std::size_t size) {
  const std::uint64_t at = end_;
  if (named_ && !Unname()) {
    if (lost_from_ == ~std::uint64_t{0}) lost_from_ = coded_end_;
    return false;
  }
  if (coder_) {
    // A member the coder could not hand on leaves the spool unwritten from
    // there: the coded members after it would name bytes the file lacks.
    if (lost_from_ != ~std::uint64_t{0} || !coder_->WritePacked(data, size)) {
      if (lost_from_ == ~std::uint64_t{0}) lost_from_ = coded_end_;
      return false;
    }
    end_ += size;
    places_.push_back({at, size});
    return true;
  }
  if (gathered_.size() + size > kSpoolGathered && !Flush()) return false;
  if (size > kSpoolGathered) {
    if (!WriteAtEnd(data, size)) return false;
  } else {
    if (gathered_.capacity() < kSpoolGathered) gathered_.reserve(kSpoolGathered);
    gathered_.insert(gathered_.end(), data, data + size);
    end_ += size;
  }
  places_.push_back({at, size});
  return true;
}

bool TQjfSpool::Flush() const {
  // Members whose bytes the file did not take stay lost: the spool is not
  // read or written again until it is cut back before them.
  if (lost_from_ != ~std::uint64_t{0}) return false;
  if (gathered_.empty()) return true;
  const std::uint64_t at = FileEnd() - gathered_.size();
  ReserveFor(0);
  const bool written = write_all_at(fd_, gathered_.data(), gathered_.size(), at);
  if (!written) lost_from_ = at;
  gathered_.clear();
  return written;
}

bool TQjfSpool::FlushWaiting() const {
  if (!Flush()) return false;
  if (!coder_ || named_ || waiting_written_ == end_) return true;
  const std::span<const std::uint8_t> waiting = coder_->PackedWaiting();
  ReserveFor(waiting.size());
  if (!write_all_at(fd_, waiting.data(), waiting.size(), coded_end_)) {
    lost_from_ = coded_end_;
    return false;
  }
  waiting_written_ = end_;
  return true;
}

bool TQjfSpool::Read(int member, TByteStream& into) const {
  // Only what `into` lacks is cleared: a set's members, read one after the
  // other into one buffer, are much of a size, and the read writes over
  // all of it.
  const Place& p = places_[static_cast<std::size_t>(member)];
  into.resize(static_cast<std::size_t>(p.size));
  if (ReadBytes(p.at, into.data(), into.size())) return true;
  into.clear();
  return false;
}

bool TQjfSpool::ReadBytes(std::uint64_t at, std::uint8_t* into, std::size_t size) const {
  if (!Flush()) return false;
  if (!coder_) return read_exactly_at(fd_, into, size, at);
  // The last members given may wait uncoded in the coder.
  const std::span<const std::uint8_t> waiting = coder_->PackedWaiting();
  const std::uint64_t coded_to = end_ - waiting.size();
  const std::size_t coded = at < coded_to ? static_cast<std::size_t>(std::min<std::uint64_t>(size, coded_to - at)) : 0;
  if (coded > 0) {
    if (!cursor_)
      cursor_ = std::make_unique<core::TRawInflateCursor>(
          [this](std::uint64_t from, std::uint8_t* bytes, std::size_t room) -> std::ptrdiff_t {
            if (from >= coded_end_) return 0;
            const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(room, coded_end_ - from));
            return read_exactly_at(fd_, bytes, n, from) ? static_cast<std::ptrdiff_t>(n) : -1;
          });
    if (!cursor_->Read(at, into, coded)) return false;
  }
  if (coded < size) std::memcpy(into + coded, waiting.data() + (at + coded - coded_to), size - coded);
  return true;
}

bool TQjfSpool::EndAsFile(const std::vector<std::uint8_t>& tail) {
  if (!coder_ || named_ || !Flush()) return false;
  std::uint64_t at = coded_end_;
  const auto put = [&](const std::uint8_t* data, std::size_t size) {
    ReserveFor(static_cast<std::size_t>(at - coded_end_) + size);
    if (!write_all_at(fd_, data, size, at)) return false;
    at += size;
    return true;
  };
  bool written = coder_->CodePackedWaiting(put);
  if (written) {
    core::TRawDeflateStream header(kQjfSavedSetLevel, put);
    written = header.Write(tail.data(), tail.size()) && header.Finish();
  }
  // The blocks set aside ahead go: the file ends with its header.
  if (written && ::ftruncate(fd_, static_cast<off_t>(at)) == 0) return true;
  DropEnd();
  return false;
}

void TQjfSpool::DropEnd() {
  (void)::ftruncate(fd_, static_cast<off_t>(coded_end_));
  reserved_ = coded_end_;
  waiting_written_ = 0;
}

void TQjfSpool::Named() {
  // Where the file system could not link it, the file was copied and the
  // spool stays without a name.
  struct stat st {};
  named_ = ::fstat(fd_, &st) == 0 && st.st_nlink > 0;
}

bool TQjfSpool::Unname() {
  std::unique_ptr<TQjfSpool> fresh = Create(folder_);
  if (!fresh) return false;
  if (platform::copy_file_bytes(fd_, 0, fresh->fd_, 0, coded_end_) != platform::CopyRangeResult::Done) return false;
  std::swap(fd_, fresh->fd_);
  reserved_ = coded_end_;
  waiting_written_ = 0;
  named_ = false;
  return true;
}

bool TQjfSpool::MembersWhole() const {
  std::uint64_t next = 0;
  for (const Place& p : places_) {
    if (p.at != next) return false;
    next += p.size;
  }
  return next == end_;
}

bool TQjfSpool::CopyCodedTo(int fd) const {
  if (!coder_ || !Flush()) return false;
  // The kernel copies the coded members from file to file, none of them
  // through the program's memory; the file's position then moves past them.
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (at < 0 ||
      platform::copy_file_bytes(fd_, 0, fd, at, coded_end_) != platform::CopyRangeResult::Done ||
      ::lseek(fd, at + static_cast<off_t>(coded_end_), SEEK_SET) < 0)
    return false;
  return coder_->CodePackedWaiting([fd](const std::uint8_t* data, std::size_t size) { return write_all(fd, data, size); });
}

int TQjfSpool::ReadRun(int first, std::size_t most, TByteStream& into) const {
  const auto from = static_cast<std::size_t>(first);
  const std::uint64_t start = places_[from].at;
  std::uint64_t end = start + places_[from].size;
  std::size_t last = from + 1;
  for (; last < places_.size() && places_[last].at == end && end + places_[last].size - start <= most; ++last)
    end += places_[last].size;
  into.resize(static_cast<std::size_t>(end - start));
  if (ReadBytes(start, into.data(), into.size())) return static_cast<int>(last - from);
  into.clear();
  return 0;
}

bool TQjfSpool::ReadAppended(int member, TByteStream& into) const {
  const Place& p = places_[static_cast<std::size_t>(member)];
  const std::size_t before = into.size();
  into.resize(before + static_cast<std::size_t>(p.size));
  if (ReadBytes(p.at, into.data() + before, static_cast<std::size_t>(p.size))) return true;
  into.resize(before);
  return false;
}

void TQjfSpool::Clear() {
  places_.clear();
  if (named_) {
    // The file is the set's saved file now: the spool goes on in another
    // (made at the next member where it cannot be made now).
    if (std::unique_ptr<TQjfSpool> fresh = Create(folder_)) {
      std::swap(fd_, fresh->fd_);
      named_ = false;
    }
  }
  if (coder_) {
    gathered_.clear();
    lost_from_ = ~std::uint64_t{0};
    end_ = 0;
    reserved_ = 0;
    if (!named_) (void)::ftruncate(fd_, 0);
    StartCoding();
    return;
  }
  CutTo(0);
}

void TQjfSpool::ReserveFor(std::size_t size) const {
  // The spool's blocks are set aside some megabytes ahead of its writes:
  // reserved page by page as the writes go, they cost a third of each.
  constexpr std::uint64_t kReservedAhead = std::uint64_t{8} << 20;
  if (FileEnd() + size > reserved_) {
    const std::uint64_t upto = std::max<std::uint64_t>(FileEnd() + size, reserved_ + kReservedAhead);
    platform::reserve_blocks_for_write(fd_, reserved_, static_cast<std::size_t>(upto - reserved_));
    reserved_ = upto;
  }
}

bool TQjfSpool::WriteAtEnd(const std::uint8_t* data, std::size_t size) {
  if (!Flush()) return false;
  ReserveFor(size);
  if (!write_all_at(fd_, data, size, end_)) {
    CutTo(end_);  // a part written stays no member's
    return false;
  }
  end_ += size;
  return true;
}

bool TQjfSpool::ReadAt(std::uint64_t at, std::uint8_t* into, std::size_t size) const {
  return ReadBytes(at, into, size);
}

void TQjfSpool::SetMembers(std::vector<Place> places, std::uint64_t end) {
  places_ = std::move(places);
  end_ = end;
}

void TQjfSpool::CutTo(std::uint64_t end) {
  // What was gathered for beyond the cut goes with it, and bytes lost
  // beyond it no longer count.
  const std::uint64_t gathered_at = end_ - gathered_.size();
  gathered_.resize(end > gathered_at ? static_cast<std::size_t>(std::min(end, end_) - gathered_at) : 0);
  if (end <= lost_from_) lost_from_ = ~std::uint64_t{0};
  end_ = end;
  // The cut frees the blocks set aside beyond it too.
  reserved_ = std::min(reserved_, end);
  (void)::ftruncate(fd_, static_cast<off_t>(end));
}

std::string ProgramTempFolder() {
  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp ? sp->GetTempDir() : std::string();
}

bool TQJFFileSetObject::SpoolMembers(const std::string& folder, std::string* error) {
  if (spool_) return true;
  const std::string where = folder.empty() ? ProgramTempFolder() : folder;
  if (where.empty()) {
    if (error) *error = "není určena složka pro pracovní soubory";
    return false;
  }
  // Members come packed nearly always (a run's pages): they are coded as
  // the file codes them as they come.
  std::unique_ptr<TQjfSpool> spool = TQjfSpool::Create(where, error, true);
  if (!spool) return false;
  for (const THeld& m : members_)
    if (!spool->Append(m.Data(), m.Size())) {
      if (error) *error = kSpoolNotWritten;
      return false;
    }
  ForgetHeldMembers();
  spool_ = std::move(spool);
  return true;
}

const std::string& TQJFFileSetObject::SpoolError() const {
  // The members the spool gathered go to its file now: a set is whole
  // only once every member is there.
  if (spool_ && spool_error_.empty() && !spool_->FlushWaiting()) spool_error_ = kSpoolNotWritten;
  return spool_error_;
}

void TQJFFileSetObject::ForgetHeldMembers() {
  members_.clear();
  room_.Clear();
}

const std::uint8_t* TQJFFileSetObject::THeld::Data() const {
  if (stream) return stream->data();
  return kept != nullptr ? kept : reinterpret_cast<const std::uint8_t*>(text.data());
}

std::size_t TQJFFileSetObject::THeld::Size() const {
  if (stream) return stream->size();
  return kept != nullptr ? kept_size : text.size();
}

TByteStream* TQJFFileSetObject::THeld::Stream() {
  if (!stream) {
    const std::uint8_t* const data = Data();
    stream = std::make_unique<TByteStream>(data, data + Size());
    std::string().swap(text);
    kept = nullptr;
    kept_size = 0;
  }
  return stream.get();
}

void TQJFFileSetObject::THeld::Drop() {
  if (stream) TByteStream().swap(*stream);
  std::string().swap(text);
  kept = nullptr;
  kept_size = 0;
}

bool TQJFFileSetObject::AddStream(std::unique_ptr<TByteStream> stream) {
  if (!stream) return false;
  if (!spool_) {
    members_.push_back(THeld{std::move(stream), {}});
    return true;
  }
  // A member lost would pair the later ones with the wrong entries: the
  // set takes none after the first that did not go in.
  if (!spool_error_.empty()) return false;
  if (spool_->Append(stream->data(), stream->size())) return true;
  spool_error_ = kSpoolNotWritten;
  return false;
}

bool TQJFFileSetObject::AddStream(std::string bytes) {
  if (!spool_) {
    members_.push_back(THeld{nullptr, std::move(bytes)});
    return true;
  }
  if (!spool_error_.empty()) return false;
  if (spool_->Append(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())) return true;
  spool_error_ = kSpoolNotWritten;
  return false;
}

bool TQJFFileSetObject::AddStreamCopy(const std::uint8_t* data, std::size_t size) {
  if (!spool_) {
    THeld held;
    held.kept = room_.Keep(data, size);
    held.kept_size = size;
    members_.push_back(std::move(held));
    return true;
  }
  if (!spool_error_.empty()) return false;
  if (spool_->Append(data, size)) return true;
  spool_error_ = kSpoolNotWritten;
  return false;
}

int TQJFFileSetObject::StreamCount() const {
  return spool_ ? spool_->Count() : static_cast<int>(members_.size());
}

TByteStream* TQJFFileSetObject::GetStream(int index) const {
  if (index < 0 || index >= StreamCount()) return nullptr;
  if (!spool_) return members_[static_cast<std::size_t>(index)].Stream();
  if (!spool_->Read(index, read_back_)) return nullptr;
  return &read_back_;
}

namespace {

// Whether `line` is the entry prefix + n of a member n (below `count`,
// written as the number itself, as the names are made), and its value.
std::optional<std::pair<int, std::string_view>> member_entry(const std::string& l, std::string_view prefix,
                                                             int count) {
  const std::size_t first_digit = prefix.size();
  // Read no further than a line's first characters where they are not the
  // name's.
  if (l.size() <= first_digit + 1 || !core::SameAsciiTextNoCase(std::string_view(l).substr(0, first_digit), prefix))
    return std::nullopt;
  if (l[first_digit] == '0' && l[first_digit + 1] != '=') return std::nullopt;
  std::size_t at = first_digit;
  long long n = 0;
  for (; at < l.size() && l[at] >= '0' && l[at] <= '9' && n < count; ++at) n = n * 10 + (l[at] - '0');
  if (at == first_digit || at == l.size() || l[at] != '=' || n >= count) return std::nullopt;
  return std::make_pair(static_cast<int>(n), std::string_view(l).substr(at + 1));
}

std::string_view trim_spaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

std::string_view line_value(const std::string& line) {
  const auto eq = line.find('=');
  return eq == std::string::npos ? std::string_view() : std::string_view(line).substr(eq + 1);
}

}  // namespace

// What the index holds is line numbers: a line's value is read from the
// line itself, so a value set in place changes nothing here but the
// members by item, which are kept by value.
struct TQJFFileSetObject::TEntryIndex {
  // The member count the entries were read for (an entry counts only for a
  // member the set has).
  int count = 0;
  // The lines of a prefix's entries: member n's first line + 1 (0: none),
  // read from the header's first `seen` lines.
  struct Prefix {
    std::string prefix;
    std::vector<std::uint32_t> line_plus_one;
    std::size_t seen = 0;
  };
  std::vector<Prefix> prefixes;
  bool names_made = false;
  THeaderNameIndex names;
  // The members by their "I" entry without surrounding blanks, in member
  // order; made at the first search by item.
  bool items_made = false;
  std::unordered_map<std::string, std::vector<int>> members_by_item;

  static bool IsItem(std::string_view prefix) { return core::SameAsciiTextNoCase(prefix, "I"); }

  void AddItem(std::string_view value, int n) {
    std::vector<int>& members = members_by_item[std::string(trim_spaces(value))];
    members.insert(std::lower_bound(members.begin(), members.end(), n), n);
  }

  // The prefix's entries read up to the header's last line.
  Prefix& Of(const THeaderList& header, std::string_view prefix) {
    auto p = std::find_if(prefixes.begin(), prefixes.end(),
                          [&](const Prefix& q) { return core::SameAsciiTextNoCase(q.prefix, prefix); });
    if (p == prefixes.end()) {
      prefixes.push_back({std::string(prefix), std::vector<std::uint32_t>(static_cast<std::size_t>(count), 0), 0});
      p = prefixes.end() - 1;
    }
    const bool items = items_made && IsItem(prefix);
    for (std::size_t i = p->seen; i < header.Lines.size(); ++i) {
      const auto entry = member_entry(header.Lines[i], prefix, count);
      if (!entry) continue;
      std::uint32_t& line = p->line_plus_one[static_cast<std::size_t>(entry->first)];
      if (line != 0) continue;
      line = static_cast<std::uint32_t>(i + 1);
      if (items) AddItem(entry->second, entry->first);
    }
    p->seen = header.Lines.size();
    return *p;
  }

  // Whether it was made of lines no longer there (the header cut through a
  // reference Header() gave before).
  [[nodiscard]] bool Outgrown(const THeaderList& header) const {
    if (names_made && names.Indexed() > header.Lines.size()) return true;
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const Prefix& p) { return p.seen > header.Lines.size(); });
  }
};

TQJFFileSetObject::TQJFFileSetObject() = default;
TQJFFileSetObject::~TQJFFileSetObject() = default;
TQJFFileSetObject& TQJFFileSetObject::operator=(TQJFFileSetObject&&) noexcept = default;

THeaderList& TQJFFileSetObject::Header() {
  DropEntries();
  return header_;
}

void TQJFFileSetObject::DropEntries() {
  entries_.reset();
  unindexed_looks_ = 0;
}

TQJFFileSetObject::TEntryIndex& TQJFFileSetObject::Entries() const {
  if (!entries_ || entries_->Outgrown(header_)) {
    entries_ = std::make_unique<TEntryIndex>();
    entries_->count = StreamCount();
  }
  if (entries_->count != StreamCount()) {
    // The names stand; which lines are members' entries depends on the count.
    entries_->count = StreamCount();
    entries_->prefixes.clear();
    entries_->items_made = false;
    entries_->members_by_item.clear();
  }
  return *entries_;
}

TQJFFileSetObject::TEntryIndex* TQJFFileSetObject::NamesIndex() const {
  if ((!entries_ || !entries_->names_made) && unindexed_looks_++ == 0) return nullptr;
  TEntryIndex& index = Entries();
  if (!index.names_made) {
    index.names.Reserve(header_.Lines.size());
    index.names_made = true;
  }
  index.names.Extend(header_);
  return &index;
}

std::string TQJFFileSetObject::GetHeaderValue(std::string_view name) const {
  const TEntryIndex* index = NamesIndex();
  if (!index) return header_.Value(name);
  const std::size_t at = index->names.Find(header_, name);
  return at == THeaderNameIndex::npos ? std::string() : std::string(line_value(header_.Lines[at]));
}

void TQJFFileSetObject::SetHeaderValue(std::string_view name, std::string_view value) {
  TEntryIndex* index = NamesIndex();
  if (!index) {
    header_.SetValue(name, value);
    // The value a member's item had may have changed.
    if (entries_) {
      entries_->items_made = false;
      entries_->members_by_item.clear();
    }
    return;
  }
  std::string line = std::string(name) + "=" + std::string(value);
  const std::size_t at = index->names.Find(header_, name);
  if (at == THeaderNameIndex::npos) {
    // Read into the index at the next look-up, as any line added behind.
    header_.Lines.push_back(std::move(line));
    return;
  }
  if (index->items_made && member_entry(line, "I", index->count)) {
    index->items_made = false;
    index->members_by_item.clear();
  }
  header_.Lines[at] = std::move(line);
}

void TQJFFileSetObject::AddHeaderLine(std::string line) { header_.Add(std::move(line)); }

int TQJFFileSetObject::CountItemValue(std::string_view value) const {
  return static_cast<int>(MembersOfItem(value).size());
}

std::vector<int> TQJFFileSetObject::MembersOfItem(std::string_view value, bool trimmed) const {
  TEntryIndex& index = Entries();
  const TEntryIndex::Prefix& items = index.Of(header_, "I");
  if (!index.items_made) {
    index.members_by_item.clear();
    for (std::size_t n = 0; n < items.line_plus_one.size(); ++n)
      if (items.line_plus_one[n] != 0)
        index.AddItem(line_value(header_.Lines[items.line_plus_one[n] - 1]), static_cast<int>(n));
    index.items_made = true;
  }
  const auto hit = index.members_by_item.find(std::string(trim_spaces(value)));
  if (hit == index.members_by_item.end()) return {};
  if (trimmed) return hit->second;
  std::vector<int> found;
  for (const int n : hit->second)
    if (line_value(header_.Lines[items.line_plus_one[static_cast<std::size_t>(n)] - 1]) == value) found.push_back(n);
  return found;
}

std::vector<std::string> TQJFFileSetObject::MemberEntries(std::string_view prefix) const {
  const TEntryIndex::Prefix& entries = Entries().Of(header_, prefix);
  std::vector<std::string> values(entries.line_plus_one.size());
  for (std::size_t n = 0; n < values.size(); ++n)
    if (entries.line_plus_one[n] != 0) values[n] = std::string(line_value(header_.Lines[entries.line_plus_one[n] - 1]));
  return values;
}

namespace {

enum class MemberAppend { Done, TooLarge, Failed };

// The members of a set in page order, each entered in the header (count,
// size, offset) as it goes in, for the set held in memory and for one whose
// members wait in a spool alike. `append(i)` puts member i behind the ones
// before. A member beyond the size limit or that could not be had stops the
// set after a warning; the header then names the members written, which
// are the first ones, so that a set cut short still reads back the members
// it holds (the reader takes members 0 .. Last-1). A failed write stops it
// at once. The order also lets a set be written into its file as its
// members come.
template <typename SizeOf, typename Append>
MemberAppend serialise_members(THeaderList& header, bool packed, int count, std::uint64_t max_size,
                               bool show_progress, SizeOf size_of, Append append) {
  const std::size_t more = 2 * static_cast<std::size_t>(std::max(count, 0)) + 2;
  HeaderIndex index(header, more);
  index.Set("Packed", packed ? "A" : "N");
  ProgressBar bar(show_progress, "Ukládání dat", "Zbývá uložit", count - 1);
  std::uint64_t offset = 0;
  int written = 0;
  char name[2 + 11] = {'M'};
  char number[20];
  const auto decimal = [&number](std::uint64_t v) {
    return std::string_view(number, static_cast<std::size_t>(std::to_chars(number, std::end(number), v).ptr - number));
  };
  // The count's line takes its place before the first member's lines and
  // its number once the members stop: a number written for each member
  // only to be written over by the next cost a lookup and a text each.
  const auto count_written = [&] {
    if (written > 0) index.Set("Last", std::to_string(written));
  };
  for (int i = 0; i < count; ++i) {
    const std::uint64_t size = size_of(i);
    const MemberAppend a = offset + size <= max_size ? append(i) : MemberAppend::TooLarge;
    if (a == MemberAppend::Failed) {
      count_written();
      return a;
    }
    if (a == MemberAppend::TooLarge) {
      count_written();
      core::ShowWarningBox("Chyba při ukládání dat( stránka " + std::to_string(i) +
                           "), přesažen počet ukládaných položek.");
      return a;
    }
    if (++written == 1) index.Set("Last", "1");
    // The names and numbers are written in place: two texts a member, and
    // a month's set has tens of thousands.
    char* const name_end = std::to_chars(name + 2, std::end(name), i).ptr;
    name[1] = 'S';
    index.Set(std::string_view(name, static_cast<std::size_t>(name_end - name)), decimal(size));
    name[1] = 'P';
    index.Set(std::string_view(name, static_cast<std::size_t>(name_end - name)), decimal(offset));
    offset += size;
    bar.Position(i);
  }
  count_written();
  return MemberAppend::Done;
}

}  // namespace

bool TQJFFileSetObject::WriteToStream(TByteStream& stream, bool keep_members,
                                      bool show_progress) {
  if (StreamCount() == 0) return true;
  bool unread = false;
  // The header gets the members' sizes and places.
  DropEntries();
  const MemberAppend made = serialise_members(
      header_, Packed, StreamCount(), MaxSerialisedSize, show_progress,
      [&](int i) {
        return spool_ ? spool_->Size(i) : std::uint64_t{members_[static_cast<std::size_t>(i)].Size()};
      },
      [&](int i) {
        const std::size_t pos = stream.size();
        try {
          if (spool_) {
            if (!spool_->ReadAppended(i, stream)) {
              unread = true;
              return MemberAppend::Failed;
            }
            if (!keep_members) spool_->Empty(i);
            return MemberAppend::Done;
          }
          THeld& m = members_[static_cast<std::size_t>(i)];
          stream.insert(stream.end(), m.Data(), m.Data() + m.Size());
          if (!keep_members) m.Drop();
        } catch (const std::bad_alloc&) {
          stream.resize(pos);
          return MemberAppend::TooLarge;
        }
        return MemberAppend::Done;
      });
  // A spooled member that could not be read back leaves no set at all.
  if (unread) return false;
  const std::string text = header_.Text();
  stream.insert(stream.end(), text.begin(), text.end());
  WriteTrailerNumber(stream, text.size());
  return made == MemberAppend::Done;
}

// The set's file as it is written: one raw deflate stream of the
// serialised set, fed a member at a time, so that only the deflate's window
// and the member at hand are in memory however large the set. Packed
// members are deflate streams already, which deflating again gains nothing
// on but what pages repeat of the pages before them (a third or so: the
// form, coded alike on every page), so only those repeats are coded
// (WritePacked): a file kept on a shared folder and in backups is a third
// smaller for them, and deflating the pages whole again took a third of a
// month's payslip run. The rest (members not packed, the header) is
// deflated at `kQjfSavedSetLevel`. The output is gathered into writes of a
// good size; what is larger goes as it is.
class TSetFileStream {
 public:
  TSetFileStream(int fd, int level)
      : fd_(fd), deflate_(level, [this](const std::uint8_t* data, std::size_t size) { return Put(data, size); }) {
    pending_.reserve(kWriteBytes);
  }
  [[nodiscard]] bool Bytes(const std::uint8_t* data, std::size_t size) { return deflate_.Write(data, size); }
  [[nodiscard]] bool Member(const std::uint8_t* data, std::size_t size, bool packed) {
    return packed ? deflate_.WritePacked(data, size) : deflate_.Write(data, size);
  }
  [[nodiscard]] bool Finish() { return deflate_.Finish() && Drain(); }

 private:
  static constexpr std::size_t kWriteBytes = std::size_t{1} << 18;
  bool Write(const std::uint8_t* data, std::size_t size) { return write_all(fd_, data, size); }
  bool Drain() {
    const bool ok = Write(pending_.data(), pending_.size());
    pending_.clear();
    return ok;
  }
  bool Put(const std::uint8_t* data, std::size_t size) {
    if (pending_.size() + size <= kWriteBytes) {
      pending_.insert(pending_.end(), data, data + size);
      return true;
    }
    if (!Drain()) return false;
    if (size > kWriteBytes) return Write(data, size);
    pending_.insert(pending_.end(), data, data + size);
    return true;
  }

  int fd_;
  std::vector<std::uint8_t> pending_;
  core::TRawDeflateStream deflate_;
};

bool TQJFFileSetObject::SavedAsSpooled() const {
  return spool_ && spool_->AsSaved() && Packed && StreamCount() > 0 && spool_->MembersWhole() &&
         spool_->End() <= MaxSerialisedSize;
}

TByteStream TQJFFileSetObject::SpooledTail(bool show_progress) {
  DropEntries();
  (void)serialise_members(
      header_, Packed, StreamCount(), MaxSerialisedSize, show_progress, [&](int i) { return spool_->Size(i); },
      [](int) { return MemberAppend::Done; });
  const std::string text = header_.Text();
  TByteStream tail(text.begin(), text.end());
  WriteTrailerNumber(tail, text.size());
  return tail;
}

bool TQJFFileSetObject::SaveSpoolAsFile(const std::string& name, bool show_progress, std::string* error) {
  // The spool's file becomes the set's: its members are neither read nor
  // copied, and it takes the name through the same temporary name and
  // rename as any whole-file write.
  std::string why;
  platform::WholeFileWrite write;
  bool ended = false;
  if (write.begin_with(name, spool_->Descriptor(), platform::FileModeRule::KeepOwn, &why)) {
    try {
      ended = spool_->EndAsFile(SpooledTail(show_progress));
    } catch (const std::exception&) {
      ended = false;
    }
    if (ended && write.commit(&why)) {
      spool_->Named();
      file_name_ = name;
      return true;
    }
    write.abandon();
    if (ended) spool_->DropEnd();
  }
  if (error) *error = "Soubor " + name + " nelze uložit: " + (why.empty() ? kSpoolNotRead : why);
  return false;
}

bool TQJFFileSetObject::WriteFile(int fd, bool show_progress, bool& complete) {
  complete = true;
  if (StreamCount() == 0) return true;
  if (SavedAsSpooled()) {
    // The spool holds the file up to the header as the stream below would
    // write it: the members are copied as they lie, and a stream begun
    // anew codes the header as the one stream would after them.
    const TByteStream tail = SpooledTail(show_progress);
    if (!spool_->CopyCodedTo(fd)) return false;
    TSetFileStream file(fd, kQjfSavedSetLevel);
    return file.Bytes(tail.data(), tail.size()) && file.Finish();
  }
  TSetFileStream file(fd, kQjfSavedSetLevel);
  // A spool's members are read a run at a time (a read of each page's few
  // kilobytes cost a system call a member): `run` holds members
  // run_first .. run_end - 1.
  constexpr std::size_t kSpoolRunBytes = std::size_t{1} << 18;
  TByteStream run;
  int run_first = 0, run_end = 0;
  // The header gets the members' sizes and places.
  DropEntries();
  const MemberAppend made = serialise_members(
      header_, Packed, StreamCount(), MaxSerialisedSize, show_progress,
      [&](int i) {
        return spool_ ? spool_->Size(i) : std::uint64_t{members_[static_cast<std::size_t>(i)].Size()};
      },
      [&](int i) {
        if (spool_) {
          if (i < run_first || i >= run_end) {
            run_first = i;
            run_end = i + spool_->ReadRun(i, kSpoolRunBytes, run);
            if (run_end == i) return MemberAppend::Failed;
          }
          const std::size_t at = static_cast<std::size_t>(spool_->At(i) - spool_->At(run_first));
          return file.Member(run.data() + at, static_cast<std::size_t>(spool_->Size(i)), Packed)
                     ? MemberAppend::Done
                     : MemberAppend::Failed;
        }
        const THeld& m = members_[static_cast<std::size_t>(i)];
        return file.Member(m.Data(), m.Size(), Packed) ? MemberAppend::Done : MemberAppend::Failed;
      });
  if (made == MemberAppend::Failed) return false;
  complete = made == MemberAppend::Done;
  const std::string text = header_.Text();
  TByteStream tail(text.begin(), text.end());
  WriteTrailerNumber(tail, text.size());
  return file.Bytes(tail.data(), tail.size()) && file.Finish();
}

namespace {

// Where the members of a serialised set of `size` bytes lie in it, and its
// header, read through `read(at, into, n)` (which throws what it cannot
// read). Throws StoredReportFormatError for a damaged set. `empty_header`:
// the header has no bytes at all, and the set then keeps its own.
struct TSetLayout {
  THeaderList header;
  std::vector<TQjfSpool::Place> members;
  bool empty_header = false;
};

template <typename Read>
TSetLayout read_set_layout(std::uint64_t size, bool show_progress, Read read) {
  TSetLayout layout;
  std::uint8_t trailer[9];
  const std::size_t tail = static_cast<std::size_t>(std::min<std::uint64_t>(size, sizeof trailer));
  read(size - tail, trailer, tail);
  std::size_t trailer_start = 0;
  const std::uint64_t length = ReadTrailerNumber(trailer, tail, trailer_start);
  const std::uint64_t length_start = size - tail + trailer_start;
  if (length > length_start) format_error("hlavička za začátkem dat");
  if (length == 0) {
    layout.empty_header = true;
    return layout;
  }
  const std::uint64_t header_start = length_start - length;
  std::string text(static_cast<std::size_t>(length), '\0');
  read(header_start, reinterpret_cast<std::uint8_t*>(text.data()), text.size());
  layout.header.SetText(text);
  const HeaderIndex index(layout.header);
  const std::uint64_t last = header_count(index, "Last").value_or(0);
  // Every member the writer counts has its lines in the header.
  if (last > layout.header.Count()) format_error("počet položek přesahuje hlavičku");
  layout.members.reserve(static_cast<std::size_t>(last));
  ProgressBar bar(show_progress, "Načítání dat", "Načteno", static_cast<int>(last));
  for (std::uint64_t i = 0; i < last; ++i) {
    const std::string n = std::to_string(i);
    const std::uint64_t member_size = header_count(index, "MS" + n).value_or(0);
    TQjfSpool::Place place;
    if (member_size > 0) {
      const auto pos = header_count(index, "MP" + n);
      if (!pos || *pos > header_start || member_size > header_start - *pos) format_error("položka mimo data");
      place = {*pos, member_size};
    }
    layout.members.push_back(place);
    bar.Position(static_cast<int>(i));
  }
  return layout;
}

std::string damaged_text(const char* why) { return std::string("Sada dat je poškozená: ") + why + "."; }

}  // namespace

bool TQJFFileSetObject::ReadFromStream(const TByteStream& stream, bool show_progress,
                                       std::string* error) {
  if (stream.empty()) return true;
  TSetLayout layout;
  try {
    layout = read_set_layout(stream.size(), show_progress, [&](std::uint64_t at, std::uint8_t* into, std::size_t n) {
      std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(at), n, into);
    });
  } catch (const StoredReportFormatError& e) {
    if (error) *error = damaged_text(e.what());
    return false;
  }
  if (layout.empty_header) {
    ForgetHeldMembers();
    if (spool_) spool_->Clear();
    return true;
  }
  if (spool_) {
    // The members go behind the spool's old ones, which stay until all are in.
    std::string why;
    std::unique_ptr<TQjfSpool> fresh;
    TQjfSpool* const into = SpoolToRead(fresh, &why);
    if (!into) {
      if (error) *error = "Sadu dat nelze načíst: " + why + ".";
      return false;
    }
    const std::uint64_t base = into->End();
    std::vector<TQjfSpool::Place> places;
    places.reserve(layout.members.size());
    for (const TQjfSpool::Place& p : layout.members) {
      places.push_back({into->End(), p.size});
      if (!into->WriteAtEnd(stream.data() + p.at, static_cast<std::size_t>(p.size))) {
        into->CutTo(base);
        if (error) *error = "Sadu dat nelze načíst: " + kSpoolNotWritten + ".";
        return false;
      }
    }
    into->SetMembers(std::move(places), into->End());
    if (fresh) spool_ = std::move(fresh);
  } else {
    std::vector<THeld> members;
    members.reserve(layout.members.size());
    for (const TQjfSpool::Place& p : layout.members)
      members.push_back(THeld{std::make_unique<TByteStream>(stream.begin() + static_cast<std::ptrdiff_t>(p.at),
                                                            stream.begin() + static_cast<std::ptrdiff_t>(p.at + p.size)),
                              {}});
    ForgetHeldMembers();
    members_ = std::move(members);
  }
  spool_error_.clear();
  header_ = std::move(layout.header);
  DropEntries();
  Packed = header_.Value("Packed") == "A";
  return true;
}

bool TQJFFileSetObject::SaveToFile(const std::string& name, bool show_progress,
                                   std::string* error) {
  // Saved once, the spool is that file, and a later save copies from it.
  if (SavedAsSpooled() && !spool_->IsNamed()) return SaveSpoolAsFile(name, show_progress, error);
  bool complete = true;
  std::string why;
  const bool written = platform::write_file_atomically_from(
      name,
      [&](int fd) {
        // What throws here must not leave the temporary file behind.
        try {
          return WriteFile(fd, show_progress, complete);
        } catch (const std::exception&) {
          return false;
        }
      },
      &why);
  if (!written) {
    if (error) *error = "Soubor " + name + " nelze uložit: " + (why.empty() ? kSpoolNotRead : why);
    return false;
  }
  file_name_ = name;
  if (!complete && error) *error = "Sada dat nebyla uložena celá.";
  return complete;
}

// The set is put in place through the atomic write, so the "via temp" forms
// need no temporary file of their own.
bool TQJFFileSetObject::SaveToFileViaTemp(const std::string& name, bool show_progress,
                                          std::string* error) {
  return SaveToFile(name, show_progress, error);
}

bool TQJFFileSetObject::LoadFromFile(const std::string& name, bool show_progress,
                                     std::string* error) {
  if (spool_) return LoadIntoSpool(name, show_progress, error);
  TByteStream packed;
  bool missing = false;
  if (!read_whole_file(name, packed, missing)) {
    if (missing) return true;
    if (error) *error = "Soubor " + name + " nelze načíst.";
    return false;
  }
  file_name_ = name;
  if (packed.empty()) return true;
  TByteStream serialised;
  {
    ProgressBar bar(show_progress, "Vyhledání dat", "...", 1);
    try {
      serialised = core::InflateRaw(packed.data(), packed.size());
    } catch (const core::DeflateError& e) {
      if (error) *error = damaged_text(e.what());
      return false;
    }
  }
  return ReadFromStream(serialised, show_progress, error);
}

bool TQJFFileSetObject::LoadIntoSpool(const std::string& name, bool show_progress, std::string* error) {
  platform::SharedFile f;
  const platform::OpenError opened = f.open_existing(name, platform::FileAccess::Read, platform::FileShare::Read);
  if (opened == platform::OpenError::NotFound) return true;
  if (opened != platform::OpenError::None || f.size() < 0) {
    if (error) *error = "Soubor " + name + " nelze načíst.";
    return false;
  }
  file_name_ = name;
  if (f.size() == 0) return true;
  std::string why;
  std::unique_ptr<TQjfSpool> fresh;
  TQjfSpool* const spool = SpoolToRead(fresh, &why);
  if (!spool) {
    if (error) *error = "Sadu dat " + name + " nelze načíst: " + why + ".";
    return false;
  }
  // The file is inflated behind what the spool holds; the serialised set
  // there is read in place, its members staying where it put them.
  const std::uint64_t base = spool->End();
  bool unwritten = false;
  TSetLayout layout;
  try {
    {
      ProgressBar bar(show_progress, "Vyhledání dat", "...", 1);
      const bool inflated = core::InflateRawPieces(
          [&](std::uint8_t* into, std::size_t room) -> std::ptrdiff_t { return f.read(into, room); },
          [&](const std::uint8_t* data, std::size_t size) {
            unwritten = !spool->WriteAtEnd(data, size);
            return !unwritten;
          });
      if (!inflated) throw StoredReportFormatError(kSpoolNotWritten.c_str());
    }
    layout = read_set_layout(spool->End() - base, show_progress,
                             [&](std::uint64_t at, std::uint8_t* into, std::size_t n) {
                               if (!spool->ReadAt(base + at, into, n)) {
                                 unwritten = true;
                                 throw StoredReportFormatError(kSpoolNotRead.c_str());
                               }
                             });
  } catch (const std::exception& e) {
    spool->CutTo(base);
    if (error)
      *error = unwritten ? "Sadu dat " + name + " nelze načíst: " + e.what() + "." : damaged_text(e.what());
    return false;
  }
  if (layout.empty_header) {
    spool_->Clear();
    return true;
  }
  for (TQjfSpool::Place& p : layout.members) p.at += base;
  spool->SetMembers(std::move(layout.members), spool->End());
  if (fresh) spool_ = std::move(fresh);
  spool_error_.clear();
  header_ = std::move(layout.header);
  DropEntries();
  Packed = header_.Value("Packed") == "A";
  return true;
}

TQjfSpool* TQJFFileSetObject::SpoolToRead(std::unique_ptr<TQjfSpool>& fresh, std::string* why) {
  // Members read from a set's bytes are as they stand there; a spool that
  // codes its members is left for a spool of its own folder that does not,
  // which takes its place once they are all in.
  if (!spool_->AsSaved()) return spool_.get();
  fresh = TQjfSpool::Create(spool_->Folder(), why);
  return fresh.get();
}

bool TQJFFileSetObject::LoadFromFileViaTemp(const std::string& name, bool show_progress,
                                            std::string* error) {
  return LoadFromFile(name, show_progress, error);
}

}  // namespace pel::printtemplates
