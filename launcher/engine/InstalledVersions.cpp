/*
 * Reads which program versions are installed from a file of fixed-length records and an INI file
 * beside it, and turns them into text rows. Loading fills two fixed tables, console modules and
 * Windows programs, and a history of the records, newest line first. The lookups by index answer
 * only after a load has succeeded; until then they give "0" or an empty string, which the row
 * builders take as not installed. Two further functions find the folder of update texts from the
 * path of the versions file and list its documents.
 */
#include "launcher/engine/InstalledVersions.h"

#include <sys/stat.h>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>

#include "core/ini/ini_file.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/files/S_Soubor.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "records/dfd/cp_text.h"
#include "platform/bytes/record.h"
#include "records/layouts/aktverze.h"

namespace pel::launcher {

namespace {

struct Names {
  const char* key;
  const char* name;
};
// The order is part of the file format: a record's module number less one is the index here, so 1
// is MZDY and 13 is PERS. Moving an entry would credit old records to another module.
constexpr std::array<Names, kConsoleModules> kConsoleTable = {{{"MZDY", "MZDY"},
                                                                {"DAZUD", "Hrubé MZDY"},
                                                                {"FONDY", "FONDY"},
                                                                {"BANKY", "BANKY"},
                                                                {"VEVEVI", "RIZURI"},
                                                                {"SPORITEL", "SPOŘITEL"},
                                                                {"ZDRAVPOJ", "ZDRAVPOJ"},
                                                                {"CNZP", "ČNZP"},
                                                                {"SUMSES", "SUMSES"},
                                                                {"SETUP", "SETUP"},
                                                                {"HALCY", "HALCY"},
                                                                {"ISP", "ISP"},
                                                                {"PERS", "PERSONALISTIKA"}}};
// The key is also the section name looked up in the INI file. MZDY stands in both tables, so a key
// alone does not tell a console module from a Windows program.
constexpr std::array<Names, kWindowsPrograms> kWindowsTable = {{{"QVX", "Kovra komunikační klient"},
                                                                {"Kovrahub", "Kovrahub"},
                                                                {"MZDY", "Pelmora"},
                                                                {"KOVRADESK", "Kovradesk"},
                                                                {"BANKY", "Paylane"},
                                                                {"UPDATER", "Updater"},
                                                                {"KPRINTER", "KPrinter"}}};

// Derives from std::exception so that the one handler in LoadRecords catches it together with the
// stream's failures.
struct BadModuleIndex : std::exception {};

}  // namespace

// The date sits in the upper 16 bits: five bits of day, four of month, seven of years since 1980;
// the lower 16 are ignored. Year bits 44, month 3 and day 15 give "15.03.2024". Nothing is
// range-checked, so zero gives "00.00.1980".
std::string PackedDateText(std::uint32_t packed) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u.%02u.%04u", (packed >> 16) & 31u, (packed >> 21) & 15u,
                (packed >> 25) + 1980u);
  return text;
}

TUpgZmenStream::TUpgZmenStream(const std::string& path)
    : base::TExtFixedFileStream(path, base::TOpenSpec::ForShared(), kVersionRecordSize) {
  SetHeaderSize(kVersionRecordSize);
}

// Reads one record at the current position and moves past it. A stream error is shown to the user
// and returned as 3 instead of thrown, so the caller can go on with the next record. The buffer
// must hold at least kVersionRecordSize bytes; its size is not checked.
int TUpgZmenStream::ReadVersionRecord(std::span<std::uint8_t> buffer) {
  try {
    const std::int64_t at = GetPosition();
    ReadAt(buffer.data(), kVersionRecordSize, at);
    (void)SeekChecked(at + kVersionRecordSize);
  } catch (const base::TCommonFileStreamException& e) {
    e.Show();
    return 3;
  }
  return 0;
}

TAktVerzionSet::TAktVerzionSet(const std::string& path, bool with_ini) {
  // Before any load nothing counts as installed.
  for (std::size_t i = 0; i < console_.size(); ++i)
    console_[i] = {kConsoleTable[i].key, kConsoleTable[i].name, "0", "", ""};
  for (std::size_t i = 0; i < windows_.size(); ++i)
    windows_[i] = {kWindowsTable[i].key, kWindowsTable[i].name, "0", "", ""};
  (void)Load(path, with_ini);
}

// True when records were taken or the INI step succeeded. With neither a record file nor with_ini
// it returns before touching the tables, and loaded_ being false hides their contents from Console
// and Windows.
bool TAktVerzionSet::Load(const std::string& path, bool with_ini) {
  path_ = path;
  loaded_ = false;
  const bool have_records = base::FileReallyExists(path_, false);
  if (!have_records && !with_ini) return false;
  if (have_records) {
    // Keeps the first path at which a record file was found; later loads from elsewhere leave it
    // alone.
    if (record_file_.empty()) record_file_ = path_;
    LoadRecords();
  }
  // LoadIni succeeds also when there is no INI file, so with_ini can mark the set loaded even
  // where LoadRecords has just given up.
  if (with_ini && LoadIni()) loaded_ = true;
  return loaded_;
}

TAktVerzionSet::~TAktVerzionSet() = default;

// Replays the records in file order, so the last record of a module decides its table entry.
void TAktVerzionSet::LoadRecords() {
  history_ = std::make_unique<std::vector<std::string>>();
  for (std::size_t i = 0; i < console_.size(); ++i)
    console_[i] = {kConsoleTable[i].key, kConsoleTable[i].name, "0", "", ""};
  bool taken = false;
  try {
    TUpgZmenStream stream(path_);
    const std::int64_t size = stream.GetSize();
    // The records go from the first byte; a cut tail is not a record.
    if (size % kVersionRecordSize != 0)
      platform::show_message("Kritická chyba",
                             "Soubor " + std::filesystem::path(path_).filename().string() +
                                 " není regulérní soubor {délka}\rInformujte nás, nemůžeme zaručit správnou funkci "
                                 "programu",
                             'E');
    // The division drops an incomplete tail, so after the message the whole records are still
    // read.
    const auto count = static_cast<std::int32_t>(size / kVersionRecordSize);
    for (std::int32_t n = 0; n < count; ++n) {
      std::array<std::uint8_t, kVersionRecordSize> rec{};
      (void)stream.SeekChecked(static_cast<std::int64_t>(n) * kVersionRecordSize);
      // The position is set from n on each turn, so a record that failed to read does not shift
      // the ones after it.
      if (stream.ReadVersionRecord(rec) != 0) continue;
      const platform::ConstByteViewOf<core::RecordRange> version(rec);
      const int index = version.u8(aktverze::MODUL);
      // One number outside the table abandons the rest of the file, not just this record.
      if (index < 1 || index > kConsoleModules) throw BadModuleIndex();
      TVersionEntry& e = console_[static_cast<std::size_t>(index - 1)];
      e.date = PackedDateText(version.u32(aktverze::DATUM));
      const std::string text = core::TrimSpaces(records::Cp1250ToUtf8(version.text(aktverze::VERZE)));
      // A blank version text changes only the date; version and type stay as an earlier record
      // left them, and the history line below repeats them.
      if (!text.empty()) {
        e.version = core::utf8_substr(text, 0, 6);
        e.type = core::TrimSpaces(core::utf8_substr(text, 6, 8));
      }
      // Inserting at the front puts the file's last record first. VersionHistoryRows splits the
      // line at the same sign and relies on this order of fields.
      history_->insert(history_->begin(), e.date + "#" + e.key + "#" + e.version + "#" + e.type);
      taken = true;
    }
  } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch)
    // A file that cannot be opened or names an unknown module gives no
    // history and counts as not loaded; the versions of the records read
    // before stay in the table.
    history_.reset();
    taken = false;
  }
  loaded_ = taken;
}

bool TAktVerzionSet::LoadIni() {
  // Resetting first keeps a program that the INI no longer names from showing the version of an
  // earlier load.
  for (std::size_t i = 0; i < windows_.size(); ++i)
    windows_[i] = {kWindowsTable[i].key, kWindowsTable[i].name, "0", "", ""};
  std::filesystem::path ini_path(path_);
  ini_path.replace_extension(".INI");
  // The extension is set in capitals, while the file on disk may be spelled otherwise on a
  // case-sensitive file system.
  const std::string found = platform::resolve_path_case(ini_path.string());
  if (base::FileReallyExists(found, false)) {
    core::IniFile ini;
    if (!ini.Load(found)) return false;
    for (TVersionEntry& e : windows_) {
      const std::string version = core::TrimSpaces(ini.ReadString(e.key, "Verze"));
      // "0" is the mark for not installed that CurrentVersionRows filters on, so an empty value
      // must not stay empty.
      e.version = version.empty() ? "0" : version;
      e.date = ini.ReadString(e.key, "Datum");
      e.type = ini.ReadString(e.key, "TypInst");
    }
  }
  return true;
}

// One numbering across both tables: 1 to 13 are console modules, 14 is the first Windows program.
// Unlike Console and Windows it does not ask whether a load succeeded, so the defaults can be read
// too.
const TVersionEntry* TAktVerzionSet::Entry(int n) const {
  if (n >= 1 && n <= kConsoleModules) return &console_[static_cast<std::size_t>(n - 1)];
  if (n > kConsoleModules && n <= kVersionEntries) return &windows_[static_cast<std::size_t>(n - kConsoleModules - 1)];
  return nullptr;
}

const TVersionEntry* TAktVerzionSet::Console(int index) const {
  if (!loaded_ || index < 1 || index > kConsoleModules) return nullptr;
  return &console_[static_cast<std::size_t>(index - 1)];
}

const TVersionEntry* TAktVerzionSet::Windows(int index) const {
  if (!loaded_ || index < 1 || index > kWindowsPrograms) return nullptr;
  return &windows_[static_cast<std::size_t>(index - 1)];
}

std::string TAktVerzionSet::ConsoleVersion(int i) const { return Console(i) ? Console(i)->version : "0"; }
std::string TAktVerzionSet::ConsoleKey(int i) const { return Console(i) ? Console(i)->key : ""; }
std::string TAktVerzionSet::ConsoleInstallDate(int i) const { return Console(i) ? Console(i)->date : ""; }
std::string TAktVerzionSet::WindowsVersion(int i) const { return Windows(i) ? Windows(i)->version : "0"; }
std::string TAktVerzionSet::WindowsKey(int i) const { return Windows(i) ? Windows(i)->key : ""; }
std::string TAktVerzionSet::WindowsInstallDate(int i) const { return Windows(i) ? Windows(i)->date : ""; }

// Puts a zero in front unless there is one: "21045" becomes "021045", "0" stays, and an empty
// string becomes "0".
std::string ShownVersion(const std::string& version) { return version.starts_with('0') ? version : "0" + version; }

std::vector<std::array<std::string, 4>> VersionHistoryRows(const TAktVerzionSet& set) {
  std::vector<std::array<std::string, 4>> rows;
  if (set.History() == nullptr) return rows;
  for (const std::string& line : *set.History()) {
    std::array<std::string, 4> row{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const std::size_t at = line.find('#', start);
      row[i] = line.substr(start, at == std::string::npos ? std::string::npos : at - start);
      // The last field has no sign after it and takes the rest of the line; fields a shorter line
      // lacks stay empty.
      if (at == std::string::npos) break;
      start = at + 1;
    }
    row[2] = ShownVersion(row[2]);
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::array<std::string, 3>> CurrentVersionRows(const TAktVerzionSet& set) {
  std::vector<std::array<std::string, 3>> rows;
  // After a failed record load the table may hold the versions read before the failure; the
  // missing history keeps them out of the list even when the INI made the set loaded.
  if (set.History() != nullptr)
    for (int i = 1; i <= kConsoleModules; ++i)
      if (core::TrimSpaces(set.ConsoleVersion(i)) != "0")
        rows.push_back({set.ConsoleKey(i), ShownVersion(set.ConsoleVersion(i)), set.ConsoleInstallDate(i)});
  for (int i = 1; i <= kWindowsPrograms; ++i)
    if (core::TrimSpaces(set.WindowsVersion(i)) != "0")
      rows.push_back({set.WindowsKey(i), ShownVersion(set.WindowsVersion(i)), set.WindowsInstallDate(i)});
  return rows;
}

// "/data/GLOBAL/EXE/SETLOOM.EXE" becomes "/data/texty". An empty or relative path gives an empty
// folder, which ListUpdateTexts answers with no rows; a path without that ending part comes back
// unchanged.
std::string UpdateTextsFolder(const std::string& versions_path) {
  if (versions_path.empty() || versions_path.front() != '/') return {};
  std::string folder = versions_path;
  const std::string from = "GLOBAL/EXE/SETLOOM.EXE";
  // The step of 5 is the length of "texty", so the search resumes right behind the replacement.
  for (std::size_t at = folder.find(from); at != std::string::npos; at = folder.find(from, at + 5))
    folder.replace(at, from.size(), "texty");
  return folder;
}

std::vector<std::array<std::string, 2>> ListUpdateTexts(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::array<std::string, 2>> rows;
  if (folder.empty()) return rows;
  std::error_code ec;
  // One pass for each kind puts the HTM files before the PDF ones; within a kind the order is
  // whatever the directory gives.
  for (const char* mask : {".HTM", ".PDF"}) {
    // With the error code, a folder that is missing or is not a directory yields an empty
    // iteration instead of an exception.
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
      if (!e.is_regular_file(ec)) continue;
      const std::string name = e.path().filename().string();
      const std::string ext = core::utf8_upper(e.path().extension().string());
      // The prefix test lets .HTML through as well, while .PDF must match whole; the case of the
      // extension does not matter.
      if (!(std::string(mask) == ".HTM" ? ext.starts_with(".HTM") : ext == ".PDF")) continue;
      struct stat st {};
      if (::stat(e.path().c_str(), &st) != 0) continue;
      const std::time_t t = st.st_mtime;
      std::tm local{};
      localtime_r(&t, &local);
      char date[40];
      // The date is the last modification in local time; tm counts months from 0 and years from
      // 1900.
      std::snprintf(date, sizeof date, "%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
      rows.push_back({name, date});
    }
  }
  return rows;
}

}  // namespace pel::launcher
