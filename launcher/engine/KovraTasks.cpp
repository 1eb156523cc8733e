/*
 * Finds the installed tasks and holds them as a tree of disks, years, company positions and tasks.
 * Building a year probes the company numbers, and IsInstalled checks the program file and reads
 * the company from a fixed-length parameter record, with the payroll record lent to kinds that
 * have none of their own. Rights are a separate pass: until one of the AssignRights methods has
 * run, tasks carry no rights from the rights file. Parents own their children, so task pointers
 * handed out die when ReloadYear replaces their year. StampUserIntoParams writes to the same
 * parameter records that ReadTaskCompany reads.
 */
#include "launcher/engine/KovraTasks.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <span>
#include <system_error>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "launcher/engine/RightsRevisions.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/rights_file.h"
#include "platform/bytes/record.h"
#include "platform/drives/drives.h"
#include "platform/files/shared_file.h"
#include "records/layouts/param.h"
#include "records/layouts/param1003.h"
#include "records/layouts/param2000.h"
#include "records/layouts/persparam.h"

namespace pel::launcher {

namespace fs = std::filesystem;

// Remembers hits and misses alike, so that up to 150 companies of a year do not repeat the same
// look at the disk. An answer is never renewed: keep a cache for one scan, or a program installed
// meanwhile stays unknown.
class TProgramFileCache {
 public:
  bool Exists(const std::string& path) {
    auto it = known_.find(path);
    if (it != known_.end()) return it->second;
    const bool there = ProgramFileExists(path);
    known_[path] = there;
    return there;
  }
  static bool ProgramFileExists(const std::string& path) { return !InstalledProgramFile(path).empty(); }

 private:
  std::map<std::string, bool> known_;
};

namespace {

// Strips spaces alone, the padding of the fixed-width fields; a text of nothing but spaces becomes
// empty.
std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// An error while looking counts as absent, here and in file_exists, so callers see one kind of
// failure.
bool folder_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(platform::resolve_path_case(path), ec);
}

bool file_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(platform::resolve_path_case(path), ec);
}

// Stores a text in Kamenický padded with spaces to the field's whole
// capacity, its length byte saying so, as the programs keep the clerk's
// name and telephone.
void put_padded(std::span<std::uint8_t> field, const std::string& utf8) {
  // The first byte of the field is the length and the rest is text, so the field must not be
  // empty. In a field of 21 bytes "Eva" is stored as length 20, the three letters and 17 spaces; a
  // longer text is cut to the width.
  const std::size_t width = field.size() - 1;
  std::string text = core::FromUtf8(core::CodeTable::Kamenicky, utf8);
  text.resize(width, ' ');
  field[0] = static_cast<std::uint8_t>(width);
  std::copy(text.begin(), text.end(), field.begin() + 1);
}

// The fields the launcher reads and stamps in each size of the company
// parameter record; the 3000-byte record is the parameters' own kind.
struct Record1003 {
  // The oldest form has neither the clerk's name and telephone nor a gross wage stamp. Code given
  // this form tests for those members with a requires expression.
  static constexpr std::size_t kSize = param1003::kSize;
  static constexpr const auto& kName = param1003::PODNNAZEV;
  static constexpr const auto& kId = param1003::ICO;
  static constexpr const auto& kPlant = param1003::ZAVODNAZEV;
  static constexpr const auto& kYear = param1003::ROKZPRAC;
  static constexpr const auto& kMonth = param1003::MESZPRAC;
  static constexpr const auto& kLetter = param1003::KOPIEZJEDNOTKY;
  static constexpr const auto& kDivision = param1003::DIVIZE;
  static constexpr const auto& kVariant = param1003::MODIFIKACEVYPOCTU;
  static constexpr const auto& kStamp = param1003::VYPOCETMEZD;
  static constexpr const auto& kAccountant = param1003::INDIKACEUCETNI;
  static constexpr const auto& kGrossMarker = param1003::REGISTRHMZDY;
};
// Adds the clerk's name and telephone to the fields of the 1003-byte form, still without
// kGrossStamp.
struct Record2000 {
  static constexpr std::size_t kSize = param2000::kSize;
  static constexpr const auto& kName = param2000::PODNNAZEV;
  static constexpr const auto& kId = param2000::ICO;
  static constexpr const auto& kPlant = param2000::ZAVODNAZEV;
  static constexpr const auto& kYear = param2000::ROKZPRAC;
  static constexpr const auto& kMonth = param2000::MESZPRAC;
  static constexpr const auto& kLetter = param2000::KOPIEZJEDNOTKY;
  static constexpr const auto& kDivision = param2000::DIVIZE;
  static constexpr const auto& kVariant = param2000::MODIFIKACEVYPOCTU;
  static constexpr const auto& kStamp = param2000::VYPOCETMEZD;
  static constexpr const auto& kAccountant = param2000::INDIKACEUCETNI;
  static constexpr const auto& kGrossMarker = param2000::REGISTRHMZDY;
  static constexpr const auto& kFirst = param2000::WMZDOVA_KRESTNI;
  static constexpr const auto& kLast = param2000::WMZDOVA_PRIJMENI;
  static constexpr const auto& kPhone = param2000::TELEFON;
};
// Alone in having kGrossStamp, which decides the state of gross wages in ReadTaskCompany.
struct Record3000 {
  static constexpr std::size_t kSize = params::param::kSize;
  static constexpr const auto& kName = params::param::PODNNAZEV;
  static constexpr const auto& kId = params::param::ICO;
  static constexpr const auto& kPlant = params::param::ZAVODNAZEV;
  static constexpr const auto& kYear = params::param::ROKZPRAC;
  static constexpr const auto& kMonth = params::param::MESZPRAC;
  static constexpr const auto& kLetter = params::param::KOPIEZJEDNOTKY;
  static constexpr const auto& kDivision = params::param::DIVIZE;
  static constexpr const auto& kVariant = params::param::MODIFIKACEVYPOCTU;
  static constexpr const auto& kStamp = params::param::VYPOCETMEZD;
  static constexpr const auto& kGrossStamp = params::param::VYPOCETHRUBYCHMEZD;
  static constexpr const auto& kAccountant = params::param::INDIKACEUCETNI;
  static constexpr const auto& kGrossMarker = params::param::REGISTRHMZDY;
  static constexpr const auto& kFirst = params::param::WMZDOVA_KRESTNI;
  static constexpr const auto& kLast = params::param::WMZDOVA_PRIJMENI;
  static constexpr const auto& kPhone = params::param::TELEFON;
};

// Calls fn with the record form of that length (1003, 2000 or 3000).
template <class Fn>
decltype(auto) with_record_form(std::int32_t length, Fn&& fn) {
  // Any length other than 1003 and 2000 falls through to the 3000-byte form, so the 856-byte
  // records of kind 2 must not come here. The forms are tag objects without data; fn uses their
  // type to pick field positions, and it must return the same type for each.
  if (length == static_cast<std::int32_t>(Record1003::kSize)) return fn(Record1003{});
  if (length == static_cast<std::int32_t>(Record2000::kSize)) return fn(Record2000{});
  return fn(Record3000{});
}

// Kind 2 has one length for every year. For the rest 2004 gives 1003, 2005 and 2013 give 2000, and
// 2014 gives 3000.
std::int32_t record_length_of(int kind, int year) {
  if (kind == 2) return 856;
  if (year <= 2004) return 1003;
  if (year <= 2013) return 2000;
  return 3000;
}

// The text ends up in the record's name, where TaskDisplayText shows it in place of a company.
// Statuses without a message give an empty text.
std::string status_message(std::uint8_t status) {
  switch (status) {
    case kTaskUnusedFolder: return "* Zatím nepoužitý adresář";
    case kTaskNoParamFile: return "* Pravděpodobně nepoužívaný adresář";
    case kTaskUnreadable: return "* Data nešlo načíst";
    case kTaskWrongSize: return "* Nesprávná velikost souboru parametrů";
    case kTaskNotMulti: return "* nepoužívá multi";
    default: return {};
  }
}

// Reads the one record of a parameter file of the given length; the status
// that stops the reading otherwise.
std::uint8_t read_param_record(const std::string& path, std::int32_t length, std::vector<std::uint8_t>& rec) {
  try {
    auto stream = base::TFixedFileStream::CreateSharedReadWrite(platform::resolve_path_case(path), length, false);
    // The file must be exactly one record long. A file of another length would be read with the
    // wrong field positions, so it is turned away before the read.
    if (stream->GetFileSize() != length) return kTaskWrongSize;
    rec.assign(static_cast<std::size_t>(length), 0);
    if (!stream->ReadRawRecord(rec, 0)) return kTaskUnreadable;
  } catch (const std::exception&) {
    // A file that cannot be opened gets the same status as a failed read, so no exception reaches
    // the scan of the companies.
    return kTaskUnreadable;
  }
  return kTaskIdentified;
}

}  // namespace

// Takes the first letter from C to Z whose root is the program root, with or without a closing
// slash, and falls back to C when no drive matches.
char SuiteDriveLetter(const std::string& program_root) {
  const platform::DriveMap& map = platform::drive_map();
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    const std::optional<std::string> root = map.root_of_drive(letter);
    if (root && (*root == program_root || *root + "/" == program_root)) return letter;
  }
  return 'C';
}

std::string CompanyKeyOf(const TKovraTaskRecord& r) {
  std::string id = std::to_string(r.company_id);
  std::string div = std::to_string(r.division);
  // Eight digits of company and three of division make keys that compare as plain text: company
  // 1234567 with division 5 gives "01234567005". The division is read from a single byte, so it
  // has at most three digits and the count of zeros cannot go below 0.
  return std::string(id.size() < 8 ? 8 - id.size() : 0, '0') + id + std::string(3 - div.size(), '0') + div;
}

// Expects the kind that owns the parameters: IsInstalled passes 0 for kind 15 and 1 for kind 17.
// When something stops the reading, the status tells what and the name carries its message, while
// the company fields keep their defaults.
TKovraTaskRecord ReadTaskCompany(int kind, const TParamSpust_obj& sp) {
  TKovraTaskRecord r;
  r.read_kind = static_cast<std::uint8_t>(kind);
  // Kind 18 exists for company 0 alone, so other numbers are answered before the disk is touched.
  if (kind == 18 && sp.GetCompanyNumber() != 0) {
    r.status = kTaskNotMulti;
    r.name = status_message(r.status);
    return r;
  }
  const std::string folder = kind == 18 ? sp.GetModuleTabDir(18, false) : sp.GetModuleDataDir(kind);
  const std::string file = folder + KindRow(kind).param_file;
  if (!folder_exists(folder)) {
    r.status = kTaskUnusedFolder;
    r.name = status_message(r.status);
    return r;
  }
  if (!file_exists(file)) {
    r.status = kTaskNoParamFile;
    r.name = status_message(r.status);
    return r;
  }
  // The presence of the file is enough for kind 18; its content is not read here.
  if (kind == 18) return r;  // status 2, empty text

  const std::int32_t length = record_length_of(kind, sp.GetYear());
  std::vector<std::uint8_t> rec;
  if (const std::uint8_t status = read_param_record(file, length, rec); status != kTaskIdentified) {
    r.status = status;
    r.name = status_message(status);
    return r;
  }
  const platform::ConstByteView fields(rec);
  if (kind == 2) {
    r.name = trim_right(fields.text(persparam::PODNNAZEV));
    r.plant = trim_right(fields.text(persparam::ZAVODNAZEV));
    const std::string id_text = trim_right(fields.text(persparam::ICO));
    std::int32_t id = 0;
    // Kind 2 keeps the company number as text. Reading stops at the first character that is no
    // digit, so "123 45" gives 123 and an empty text gives 0; eight digits at most keep the value
    // within 32 bits.
    for (char c : id_text.substr(0, 8)) {
      if (c < '0' || c > '9') break;
      id = id * 10 + (c - '0');
    }
    r.company_id = id;
    const char letter = fields.ch(persparam::KOPIEZJEDNOTKY);
    // A zero byte or a space means no letter and leaves the record's default in place.
    if (letter != 0 && letter != ' ') r.letter = std::string(1, letter);
    r.state = 1;
  } else {
    with_record_form(length, [&]<class R>(R) {
      r.name = trim_right(fields.text(R::kName));
      r.company_id = fields.i32(R::kId);
      r.plant = trim_right(fields.text(R::kPlant));
      r.year = static_cast<std::uint16_t>(fields.get(R::kYear));
      r.month = fields.u8(R::kMonth);
      const std::string letter = trim_right(core::ToUtf8(core::CodeTable::Kamenicky, fields.text(R::kLetter)));
      if (!letter.empty()) r.letter = letter;
      r.division = fields.u8(R::kDivision);
      r.variant = fields.u8(R::kVariant);
      std::int32_t stamp = fields.i32(R::kStamp);
      // Gross wages have their own stamp, present in the 3000-byte form alone. In the shorter
      // forms the stamp becomes 0, so kind 1 always shows state 1 there instead of borrowing the
      // payroll's stamp.
      if (kind == 1) {
        stamp = 0;
        if constexpr (requires { R::kGrossStamp; }) stamp = fields.i32(R::kGrossStamp);
      }
      // A stamp of 0 gives state 1, any other value state 2. State 3 is not in the file;
      // AdjustState brings it in from the start parameters.
      r.state = stamp == 0 ? 1 : 2;
    });
  }
  // A record that was read but has company number 0 is kept apart from an identified one, and
  // StartInstalledTask refuses several kinds on that difference.
  r.status = r.company_id != 0 ? kTaskIdentified : kTaskNoCompanyId;
  return r;
}

std::string TaskDisplayText(const TKovraTaskRecord& r, bool with_period) {
  // From this status up the name is a message from status_message, to be shown without plant or
  // period.
  if (r.status >= kTaskUnusedFolder) return r.name;
  std::string name = trim_right(r.name);
  if (name.empty()) name = "* \"Název organizace\" nevyplněn - asi nepoužívaný adresář";
  const std::string plant = trim_right(r.plant);
  const std::size_t name_len = core::utf8_length(name);
  const std::size_t plant_len = core::utf8_length(plant);
  // Name and plant together are held to 60 characters, counted as characters and not as bytes. The
  // name gives way: with 50 for the name and 20 for the plant, 40 of the name remain, followed by
  // "...". A plant of 60 or more leaves just the dots.
  if (name_len + plant_len > 60) name = core::utf8_substr(name, 0, plant_len > 60 ? 0 : 60 - plant_len) + "...";
  std::string text = name;
  if (!plant.empty()) text += "    " + plant;
  // A record with neither month nor year has no period to show, as when the reading never reached
  // the fields.
  if (with_period && (r.month != 0 || r.year != 0)) {
    text += "    ";
    if (r.read_kind != 18) text += base::ProcessingStateCode(r.state) + " ";
    text += (r.month < 10 ? "0" : "") + std::to_string(r.month) + "/" + std::to_string(r.year);
  }
  return text;
}

// Leaves status, read_kind, rights and no_pre of the target alone. A caller that wants the
// source's status as well must set it itself, as IsInstalled does.
void CopyCompanyFields(TKovraTaskRecord& t, const TKovraTaskRecord& s) {
  t.name = s.name;
  t.plant = s.plant;
  t.month = s.month;
  t.year = s.year;
  t.state = s.state;
  t.letter = s.letter;
  t.company_id = s.company_id;
  t.division = s.division;
  t.variant = s.variant;
}

// The order is the order of the tasks in a company position, and payroll (0 or 15) must stay in
// front: IsInstalled copies its record into later kinds. The lists end with 2007, 2010 and 2012;
// the last one serves 2013 and all later years.
const std::vector<int>& KindListOfYear(int year) {
  static const std::vector<int> k2007 = {0, 15, 7, 10, 5, 3, 4, 6, 1, 2, 9, 12, 16, 14};
  static const std::vector<int> k2010 = {15, 7, 10, 5, 3, 4, 6, 1, 2, 9, 11, 12, 16};
  static const std::vector<int> k2012 = {15, 7, 10, 5, 3, 4, 6, 1, 17, 2, 9, 11, 12, 16, 18};
  static const std::vector<int> k2013 = {15, 7, 10, 5, 3, 4, 6, 17, 2, 9, 11, 12, 16, 18, 19};
  if (year <= 2007) return k2007;
  if (year <= 2010) return k2010;
  if (year <= 2012) return k2012;
  return k2013;
}

std::vector<std::string> ListYearFolders(const std::string& root) {
  std::vector<std::string> years;
  // A bare drive root holds the suite since its first year.
  const bool bare = root.size() <= 3;
  // The result runs from the oldest year to the newest and holds just the years whose folder
  // exists.
  for (int year = bare ? 2003 : 2017; year <= base::kProcessingYear; ++year)
    if (folder_exists(root + "Kovra/" + std::to_string(year) + "/")) years.push_back(std::to_string(year));
  return years;
}

// Changes the user fields inside the existing parameter record and is true only when the record
// was written back. Kinds without such fields, years outside a kind's range and missing files give
// false with nothing changed.
bool StampUserIntoParams(int kind, const TParamSpust_obj& sp, const TStampUser& user) {
  if (kind != 0 && kind != 1 && kind != 15 && kind != 17) return false;
  const int year = sp.GetYear();
  // Kinds 0 and 1 are stamped from 2003 to 2007 and to 2012. Their successors 15 and 17 have no
  // year test here and depend on the file test and the size test below.
  if (kind == 0 && (year < 2003 || year > 2007)) return false;
  if (kind == 1 && (year < 2003 || year > 2012)) return false;
  const std::string folder = sp.GetModuleDataDir(kind);
  // Kinds 15 and 17 keep their parameters under the file names of kinds 0 and 1, but the folder is
  // still asked for by the task's own kind.
  const std::string file = folder + KindRow(kind == 15 ? 0 : kind == 17 ? 1 : kind).param_file;
  if (!folder_exists(folder) || !file_exists(file)) return false;
  std::int32_t length = record_length_of(kind == 15 ? 0 : 1, year);
  // The window programs changed length in other years than record_length_of says, so its answer is
  // replaced: kind 15 uses 2000 bytes from 2006 to 2013, kind 17 from 2011 to 2013, and both use
  // 3000 otherwise.
  if (kind == 15) length = year >= 2006 && year <= 2013 ? 2000 : 3000;
  if (kind == 17) length = year >= 2011 && year <= 2013 ? 2000 : 3000;
  try {
    auto stream = base::TFixedFileStream::CreateSharedReadWrite(platform::resolve_path_case(file), length, false);
    // Guards the write as much as the read: with another length the fields would land on the wrong
    // bytes.
    if (stream->GetFileSize() != length) return false;
    std::vector<std::uint8_t> rec(static_cast<std::size_t>(length), 0);
    if (!stream->ReadRawRecord(rec, 0)) return false;
    // Name and telephone are written for kind 0 in 2007, for kind 15 from 2007 to 2013 and for
    // kind 15 in the processing year. In the years between, the record keeps the names it has.
    const bool names = (kind == 0 && year == 2007) || (kind == 15 && length == 2000 && year >= 2007) ||
                       (kind == 15 && length == 3000 && year == base::kProcessingYear);
    platform::ByteView fields(rec);
    with_record_form(length, [&]<class R>(R) {
      fields.set(R::kAccountant, static_cast<std::uint8_t>(user.id & 0xFF));
      if (kind == 1 || kind == 17) fields.set(R::kGrossMarker, 254);
      // The 1003-byte form has no name fields, so this block must vanish at compile time; a plain
      // if would not compile for it.
      if constexpr (requires { R::kFirst; }) {
        if (names) {
          // The cut counts characters and comes before the conversion, so no UTF-8 sequence is
          // split; put_padded then fits the result to the width of the field.
          put_padded(fields.writable_bytes(R::kFirst), core::utf8_substr(user.first, 0, 20));
          put_padded(fields.writable_bytes(R::kLast), core::utf8_substr(user.last, 0, 28));
          put_padded(fields.writable_bytes(R::kPhone), core::utf8_substr(user.phone, 0, 15));
        }
      }
    });
    // The whole record goes back, with the fields not set above exactly as they were read.
    return stream->WriteRawRecord(rec, 0);
  } catch (const std::exception&) {
    return false;
  }
}

// ---- the installed task ---------------------------------------------------------------

Type_KovraInstUloha_obj::Type_KovraInstUloha_obj(std::shared_ptr<TParamSpust_obj> sp, const TKovraTaskRecord& record,
                                                 int kind)
    : sp_(std::move(sp)), kind_(kind), record_(record), application_(CreateUlohaObject(kind)) {}

void Type_KovraInstUloha_obj::AdjustState() {
  // Lifts state 1 to 3 when the start parameters say 3; state 2 is left, since a stamp was found
  // in the file. The stored record changes, so a later reader of the record sees the new state
  // too.
  if (record_.state == 1 && sp_->GetState() == 3) record_.state = 3;
}

std::string Type_KovraInstUloha_obj::TextWithPeriod() {
  AdjustState();
  return TaskDisplayText(record_, true);
}

std::string Type_KovraInstUloha_obj::BatchFilePath() const {
  const std::string year = std::to_string(sp_->GetYear());
  // The name ends in the last two digits of the year: 2026 gives the kind's short name followed by
  // "26.BAT".
  return sp_->GetBatchDir() + KindRow(kind_).short_name + year.substr(year.size() - 2) + ".BAT";
}

// ---- the tasks of a company-year -------------------------------------------------------

TEOL_KovraInstUloha::TEOL_KovraInstUloha(const std::shared_ptr<TParamSpust_obj>& sp, bool all_tasks,
                                         TProgramFileCache* cache)
    : all_tasks_(all_tasks) {
  // Runs in the order of KindListOfYear, on which the hand-over of the payroll record through
  // payroll_ depends.
  for (int kind : KindListOfYear(sp->GetYear())) {
    TKovraTaskRecord record;
    if (IsInstalled(*sp, kind, record, cache))
      tasks_.push_back(std::make_unique<Type_KovraInstUloha_obj>(sp, record, kind));
  }
}

// Decides whether the kind belongs in the list and, if so, fills the record. It also renews
// payroll_ when asked for kind 0 or 15. On false neither the record nor payroll_ has been touched.
bool TEOL_KovraInstUloha::IsInstalled(const TParamSpust_obj& sp, int kind, TKovraTaskRecord& record,
                                      TProgramFileCache* cache) {
  const std::string folder = KindProgramFolder(sp, kind);
  const std::string program = folder + KindProgramFile(sp, kind);
  const bool there = cache != nullptr ? cache->Exists(program) : TProgramFileCache::ProgramFileExists(program);
  if (!there) return false;
  // Kinds whose row lacks P show up in the processing year alone, unless the list was asked for
  // all tasks.
  if (!all_tasks_ && !KindRow(kind).P && sp.GetYear() != base::kProcessingYear) return false;
  const int year = sp.GetYear();
  if ((kind == 16 && year < 2005) || (kind == 19 && year < 2019)) return false;
  switch (kind) {
    case 0:
    case 15:
      // Both payroll kinds are read as kind 0, so read_kind in the record is 0 even for a task of
      // kind 15. The copy in payroll_ is what the default branch lends out.
      record = ReadTaskCompany(0, sp);
      payroll_ = record;
      break;
    case 1:
    case 17: record = ReadTaskCompany(1, sp); break;
    case 2: record = ReadTaskCompany(2, sp); break;
    case 18: record = ReadTaskCompany(18, sp); break;
    default:
      // These kinds read no parameters here and appear under the payroll's company and status.
      // Without an installed payroll they get the values payroll_ started with.
      record = TKovraTaskRecord{};
      record.status = payroll_.status;
      record.read_kind = payroll_.read_kind;
      CopyCompanyFields(record, payroll_);
      break;
  }
  return true;
}

Type_KovraInstUloha_obj* TEOL_KovraInstUloha::TaskAt(int index) const {
  return index >= 0 && index < Count() ? tasks_[static_cast<std::size_t>(index)].get() : nullptr;
}

Type_KovraInstUloha_obj* TEOL_KovraInstUloha::FindByKey(const std::string& key) const {
  const int kind = KindOfKey(key);
  // A key that KindOfKey does not know gives a negative kind, and from that a null result.
  return kind < 0 ? nullptr : FindByKind(kind);
}

Type_KovraInstUloha_obj* TEOL_KovraInstUloha::FindByKind(int kind) const {
  for (const auto& t : tasks_)
    if (t->Kind() == kind) return t.get();
  return nullptr;
}

void TEOL_KovraInstUloha::FillGrossCompanyFromPayroll(Type_KovraInstUloha_obj& task) const {
  // Parameters of kind 17 may lack the company number. Number and division then come from the
  // payroll, so that the rights search and the comparison of companies find the task; the rest of
  // the record, status included, stays.
  if (task.Kind() != 17 || task.GetRecord().company_id != 0) return;
  TKovraTaskRecord r = task.GetRecord();
  r.company_id = payroll_.company_id;
  r.division = payroll_.division;
  task.SetRecord(r);
}

// ---- a company position ---------------------------------------------------------------

TParamSpust_obj* Type_KovraMulti_obj::StartParams() const {
  // The tasks of a position share one set of start parameters, so the first can speak for them. A
  // position without tasks has none, and Number then gives -1.
  const Type_KovraInstUloha_obj* first = tasks_.TaskAt(0);
  return first == nullptr ? nullptr : &first->StartParams();
}

int Type_KovraMulti_obj::Number() const {
  const TParamSpust_obj* sp = StartParams();
  return sp == nullptr ? -1 : sp->GetCompanyNumber();
}

void Type_KovraMulti_obj::RefreshTask(int kind, bool& changed) {
  changed = false;
  // These are the kinds for which IsInstalled reads a parameter file; for the rest there is
  // nothing to read again.
  if (kind != 0 && kind != 1 && kind != 2 && kind != 15 && kind != 17 && kind != 18) return;
  Type_KovraInstUloha_obj* task = tasks_.FindByKind(kind);
  if (task == nullptr) return;
  TKovraTaskRecord fresh;
  // If the program has gone since the scan, the task keeps its old record and is not removed.
  if (!tasks_.IsInstalled(task->StartParams(), kind, fresh)) return;
  // Rights do not come from the parameter file. They are carried over before the comparison, or a
  // task with rights would look changed and then lose them.
  fresh.rights = task->GetRecord().rights;
  fresh.no_pre = task->GetRecord().no_pre;
  if (fresh == task->GetRecord()) return;
  changed = true;
  task->SetRecord(fresh);
  const int year = task->StartParams().GetYear();
  const int payroll_kind = year >= 2008 ? 15 : 0;
  const int gross_kind = year >= 2012 ? 17 : 1;
  // A change in the payroll is passed on to the other tasks of the position; a change in another
  // kind stays with that task.
  if (kind != payroll_kind) return;
  for (int i = 0; i < tasks_.Count(); ++i) {
    Type_KovraInstUloha_obj* other = tasks_.TaskAt(i);
    if (other->Kind() == payroll_kind || other->Kind() == gross_kind) continue;
    TKovraTaskRecord r = other->GetRecord();
    CopyCompanyFields(r, fresh);
    other->SetRecord(r);
  }
}

// ---- a year ---------------------------------------------------------------------------

Type_KovraRok_obj::Type_KovraRok_obj(const std::string& program_root, bool all_tasks, int year,
                                     const std::string& data_root, TProgramFileCache* cache)
    : year_(year) {
  TProgramFileCache own;
  // With no cache from the caller a private one serves this year and ends with the constructor.
  if (cache == nullptr) cache = &own;
  // Company numbers run from 0 to 149 from 2011 and from 0 to 9 before. The number is passed on as
  // one byte, so the limit must not go beyond 255.
  const int last = year > 2010 ? 149 : 9;
  // Looked up once before the loop, since the root is the same for all the companies.
  const char letter = SuiteDriveLetter(program_root);
  for (int n = 0; n <= last; ++n) {
    std::shared_ptr<TParamSpust_obj> sp = TParamSpust_obj::CreateForCompanyAndYear(
        program_root, data_root, static_cast<std::uint8_t>(n), static_cast<std::uint16_t>(year));
    sp->SetDriveLetter(letter);
    sp->FindCurrentPeriod(false);
    auto multi = std::make_unique<Type_KovraMulti_obj>(sp, all_tasks, cache);
    // Positions without a task are dropped, so an index into multis_ is not a company number; go
    // through FindMulti for that.
    if (multi->Tasks().Count() > 0) multis_.push_back(std::move(multi));
  }
}

Type_KovraMulti_obj* Type_KovraRok_obj::MultiAt(int index) const {
  return index >= 0 && index < Count() ? multis_[static_cast<std::size_t>(index)].get() : nullptr;
}

Type_KovraMulti_obj* Type_KovraRok_obj::FindMulti(int company) const {
  for (const auto& m : multis_)
    if (m->Number() == company) return m.get();
  return nullptr;
}

Type_KovraInstUloha_obj* Type_KovraRok_obj::FindTask(const std::string& key, int company) const {
  const Type_KovraMulti_obj* m = FindMulti(company);
  return m == nullptr ? nullptr : m->Tasks().FindByKey(key);
}

std::string Type_KovraRok_obj::TaskText(const std::string& key, int company) const {
  Type_KovraInstUloha_obj* t = FindTask(key, company);
  return t == nullptr ? "* Nepoužíváno nebo data nejsou k dispozici" : t->TextWithPeriod();
}

// ---- a disk ---------------------------------------------------------------------------

Type_KovraDisk_obj::Type_KovraDisk_obj(const std::string& program_root, const std::string& data_root, int year)
    : program_root_(program_root), data_root_(data_root) {
  // One cache serves the years of this scan and is gone when the constructor ends.
  TProgramFileCache cache;
  for (const std::string& text : ListYearFolders(program_root)) {
    const int y = std::stoi(text);
    // Year 0 loads every year found, any other value just that one.
    if (year != 0 && y != year) continue;
    auto rok = std::make_unique<Type_KovraRok_obj>(program_root, false, y, data_root, &cache);
    if (rok->Count() > 0) years_.push_back(std::move(rok));
  }
}

Type_KovraRok_obj* Type_KovraDisk_obj::YearAt(int index) const {
  return index >= 0 && index < Count() ? years_[static_cast<std::size_t>(index)].get() : nullptr;
}

Type_KovraRok_obj* Type_KovraDisk_obj::FindYear(int year) const {
  for (const auto& y : years_)
    if (y->Year() == year) return y.get();
  return nullptr;
}

Type_KovraRok_obj* Type_KovraDisk_obj::AddYear(int year) {
  // A year already held is returned as it stands, without reading it again; ReloadYear is the way
  // to refresh it.
  if (Type_KovraRok_obj* known = FindYear(year)) return known;
  auto rok = std::make_unique<Type_KovraRok_obj>(program_root_, false, year, data_root_);
  if (rok->Count() == 0) return nullptr;
  // The new year goes to the end whatever its number, so positions in years_ need not follow the
  // calendar. Its tasks have no rights assigned yet; AssignRightsForYear does that.
  years_.push_back(std::move(rok));
  return years_.back().get();
}

Type_KovraRok_obj* Type_KovraDisk_obj::ReloadYear(int year, std::int32_t user, params::TExtObjectListWright* rights,
                                                  std::uint8_t account_type, TExtObjectListRevWRight* revisions) {
  // The new year is built completely before the old one is touched, so a failure while reading
  // leaves the disk as it was.
  auto fresh = std::make_unique<Type_KovraRok_obj>(program_root_, false, year, data_root_);
  const auto at = std::find_if(years_.begin(), years_.end(), [year](const auto& y) { return y->Year() == year; });
  if (fresh->Count() == 0) {
    // With no task left the year disappears from the list, and the caller gets null.
    if (at != years_.end()) years_.erase(at);
    return nullptr;
  }
  // The reference is taken before the move because fresh is empty afterwards; the object itself
  // stays where it is. Pointers into the replaced year are dead from the assignment on.
  Type_KovraRok_obj& reloaded = *fresh;
  if (at != years_.end()) *at = std::move(fresh);
  else years_.push_back(std::move(fresh));
  AssignRightsOfYear(reloaded, user, rights, account_type, revisions);
  return &reloaded;
}

void Type_KovraDisk_obj::AssignRightsOfYear(Type_KovraRok_obj& year, std::int32_t user,
                                            params::TExtObjectListWright* rights, std::uint8_t account_type,
                                            TExtObjectListRevWRight* revisions) {
  // Tells a user without a record from a rights file that was lost: the first gets -1 and the
  // second 0 in the loop below.
  const bool rights_lost = rights != nullptr && rights->RightsLost();
  for (int m = 0; m < year.Count(); ++m) {
    Type_KovraMulti_obj& multi = *year.MultiAt(m);
    if (account_type != 0 && multi.StartParams() != nullptr) {
      // For account types other than 0 the period and the parameter records are read again first,
      // so that the rights search uses the current company numbers. RefreshTask replaces records
      // and not tasks, so the loop's indexes stay valid.
      multi.StartParams()->FindCurrentPeriod(account_type != 0);
      for (int t = 0; t < multi.Tasks().Count(); ++t) {
        bool changed = false;
        multi.RefreshTask(multi.Tasks().TaskAt(t)->Kind(), changed);
      }
    }
    for (int t = 0; t < multi.Tasks().Count(); ++t) {
      Type_KovraInstUloha_obj& task = *multi.Tasks().TaskAt(t);
      // Must come before the search: with company number 0 a gross wages task would be looked up
      // under the wrong company.
      multi.Tasks().FillGrossCompanyFromPayroll(task);
      const TKovraTaskRecord& r = task.GetRecord();
      // A narrowing revision wins over the rights file: rights 0 and no earlier years, without a
      // search.
      if (RevisionNarrows(revisions, task.Kind(), multi.Number())) {
        task.SetRights(0);
        task.SetNoPre(true);
        continue;
      }
      params::Type_Wright_obj* found =
          rights == nullptr ? nullptr : rights->FindRights(user, r.company_id, r.division, task.Kind());
      if (found != nullptr) {
        task.SetRights(found->Prava());
        task.SetNoPre(found->NoPre());
      } else {
        // No record gives every right, unless the rights file was lost.
        task.SetRights(rights_lost ? 0 : -1);
        task.SetNoPre(false);
      }
    }
  }
}

void Type_KovraDisk_obj::AssignRights(std::int32_t user, params::TExtObjectListWright* rights,
                                      std::uint8_t account_type, TExtObjectListRevWRight* revisions) {
  for (auto& y : years_) AssignRightsOfYear(*y, user, rights, account_type, revisions);
}

void Type_KovraDisk_obj::AssignRightsForYear(std::int32_t user, params::TExtObjectListWright* rights, int year,
                                             std::uint8_t account_type) {
  // An older year added on demand keeps to the rights file alone.
  if (Type_KovraRok_obj* y = FindYear(year)) AssignRightsOfYear(*y, user, rights, account_type, nullptr);
}

// Gives one task per company and division to stand for it. The pointers belong to the disk, so the
// list must be built anew after ReloadYear.
std::vector<Type_KovraInstUloha_obj*> Type_KovraDisk_obj::BuildCompanyList() const {
  std::vector<Type_KovraInstUloha_obj*> list;
  std::vector<std::string> keys;
  // Goes from the back of years_, and the first task seen with a key is kept. A company present in
  // 2025 and 2026 is thus shown by its 2026 task when the years stand in rising order.
  for (auto y = years_.rbegin(); y != years_.rend(); ++y) {
    const int year = (*y)->Year();
    const char* payroll = year >= 2008 ? "MZDY" : "DOS-MZDY";
    const char* gross = year >= 2012 ? "DAZUD" : "DOS-DAZUD";
    for (int m = 0; m < (*y)->Count(); ++m) {
      const TEOL_KovraInstUloha& tasks = (*y)->MultiAt(m)->Tasks();
      // The order is a preference: payroll speaks for a company first, then gross wages, then
      // PERS, each under the key its program has in that year.
      for (const char* key : {payroll, gross, "PERS"}) {
        Type_KovraInstUloha_obj* task = tasks.FindByKey(key);
        if (task == nullptr || !task->HasCompany()) continue;
        if (std::find(keys.begin(), keys.end(), task->CompanyKey()) != keys.end()) continue;
        keys.push_back(task->CompanyKey());
        list.push_back(task);
      }
    }
  }
  return list;
}

void Type_KovraDisk_obj::MarkCompanyKinds(const TKovraTaskRecord& record, std::array<bool, kKindCount>& flags) const {
  // The array is the caller's and may hold marks for another company, so it is cleared even when
  // no year is loaded.
  flags.fill(false);
  for (const auto& y : years_)
    for (int m = 0; m < y->Count(); ++m) {
      TEOL_KovraInstUloha& tasks = y->MultiAt(m)->Tasks();
      for (int t = 0; t < tasks.Count(); ++t) {
        Type_KovraInstUloha_obj& task = *tasks.TaskAt(t);
        // Without this a gross wages task with company number 0 would miss the comparison. The
        // task's record is changed for good, although this method is const.
        tasks.FillGrossCompanyFromPayroll(task);
        const TKovraTaskRecord& r = task.GetRecord();
        if (r.company_id == record.company_id && r.division == record.division)
          flags[static_cast<std::size_t>(task.Kind())] = true;
      }
    }
}

// ---- the suites ----------------------------------------------------------------------

bool TEOL_KovraDisk::AddDisk(const std::string& program_root, const std::string& data_root) {
  // Spares the scan for a root without the suite. Here and for a disk with no year in use the
  // answer is false and the list stays as it was.
  if (!folder_exists(program_root + "Kovra/")) return false;
  auto disk = std::make_unique<Type_KovraDisk_obj>(program_root, data_root, year_);
  if (disk->Count() == 0) return false;
  disks_.push_back(std::move(disk));
  return true;
}

Type_KovraDisk_obj* TEOL_KovraDisk::FindDisk(const std::string& program_root) const {
  for (const auto& d : disks_)
    if (d->ProgramRoot() == program_root) return d.get();
  return nullptr;
}

}  // namespace pel::launcher
