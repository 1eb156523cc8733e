#include "mainwindow/engine/ArchiveMove.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "core/app/current_user.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/progress/TShowObject.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/masterfile/MasterFileServices.h"
#include "platform/bytes/record.h"
#include "platform/files/copy_range.h"
#include "platform/files/folder_lock.h"
#include "platform/files/shared_file.h"
#include "platform/files/unique_fd.h"
#include "platform/threads/side_by_side.h"
#include "records/layouts/wpkmen.h"
#include "records/layouts/wpuzd.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/log_record_io.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;
namespace kf = master::kmen;
namespace k2 = master::kmen2;

constexpr std::uint8_t kRegistered = 30;
constexpr std::uint8_t kToArchive = 40;
constexpr std::uint8_t kArchived = 50;
constexpr std::uint8_t kGdprToArchive = 14;
constexpr std::int32_t kPersonalLength = 3000;
constexpr std::int32_t kUserDataLength = 10044;
constexpr std::int32_t kMonthlyHeader = 29;
constexpr std::int32_t kMonthlyLength = 1914;
constexpr std::int32_t kHolidayLength = 6301;
constexpr std::int32_t kWageListLength = 20201;
constexpr const char* kNotOptimised = "\rOptimalizace nebude provedena";

TArchiveEmployeeChooser& installed_chooser() {
  struct TSlot {
    TArchiveEmployeeChooser value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// A message that stops the action (shown by the caller).
struct TStop {
  std::string caption;
  std::string text;
};

[[noreturn]] void stop(const std::string& text) { throw TStop{"Chyba", text}; }

// One bar of the progress window for a step of the action, gone with the
// step on every path out of it.
class TStepProgress {
 public:
  TStepProgress(const std::string& title, std::int32_t total) : total_(total) {
    core::TShowObject& window = core::ShowObject();
    window.AddBar(bar_);
    window.SetWindowAndBarText(bar_, title);
    window.SetBarRange(bar_, 0, total);
  }
  ~TStepProgress() {
    if (bar_ != nullptr) core::ShowObject().RemoveBar(bar_);
  }
  TStepProgress(const TStepProgress&) = delete;
  TStepProgress& operator=(const TStepProgress&) = delete;
  // "n / total", shown when the window's throttle lets the position through.
  void Step(std::int32_t n) {
    if (bar_ == nullptr) return;
    bar_->Label = std::to_string(n) + " / " + std::to_string(total_);
    core::ShowObject().SetBarPosition(bar_, n);
  }

 private:
  core::TProgresPanel* bar_ = nullptr;
  std::int32_t total_;
};

struct TFolders {
  std::string data, archive, personal, personal_archive;
  bool wage_list = false;
};

// One of the position-bound files the pass reads record by record.
std::unique_ptr<base::TFixedFileStream> open_records(const std::string& path, bool create, std::int32_t length,
                                                     std::int32_t header) {
  base::TOpenSpec spec = create ? base::TOpenSpec::ForNew(1) : base::TOpenSpec::ForRead(0);
  // Files of a 10,000-employee company run to hundreds of megabytes: read
  // from the disk, never copied into memory whole.
  spec.memory_copy = false;
  auto s = std::make_unique<base::TFixedFileStream>(path, spec, length);
  s->SetHeaderSize(header);
  return s;
}

std::unique_ptr<base::TFixedFileStream> open_archive(const std::string& path, std::int32_t length) {
  base::TOpenSpec spec = base::TOpenSpec::ForUpdate(0);
  spec.memory_copy = false;
  return std::make_unique<base::TFixedFileStream>(path, spec, length);
}

bool read_at(base::TFixedFileStream& s, std::span<std::uint8_t> buffer, std::int32_t n) {
  try {
    return s.ReadRawRecord(buffer, n);
  } catch (const std::exception&) {
    return false;
  }
}
bool write_at(base::TFixedFileStream& s, std::span<const std::uint8_t> buffer, std::int32_t n) {
  try {
    return s.WriteRawRecord(buffer, n);
  } catch (const std::exception&) {
    return false;
  }
}

// Records of a file read in blocks of about a megabyte, one system call a
// block, as long as the pass asks for them front to back. A record behind
// the block is read on its own, so a file read out of order costs no more
// than before, and each block starts past the last: no byte is read twice.
// A record the block read does not reach whole is read on its own too, so
// that a damaged end fails as the single read fails.
class TArchivePassReader {
 public:
  explicit TArchivePassReader(base::TFixedFileStream& stream)
      : stream_(stream),
        length_(static_cast<std::size_t>(std::max(stream.GetRecordLength(), 1))),
        bytes_(std::max<std::size_t>(1, (std::size_t{1} << 20) / length_) * length_) {
    for (std::size_t at = 0; at < bytes_.size(); at += length_) spans_.emplace_back(bytes_.data() + at, length_);
  }

  bool read(std::span<std::uint8_t> into, std::int32_t n) {
    if (n >= first_ + got_ && n >= 1) {
      first_ = n;
      try {
        got_ = stream_.ReadRawRecords(n, spans_);
      } catch (const std::exception&) {
        got_ = 0;
      }
    }
    if (n < first_ || n >= first_ + got_ || into.size() < length_) return read_at(stream_, into, n);
    const std::size_t i = static_cast<std::size_t>(n - first_);
    std::copy_n(spans_[i].begin(), length_, into.begin());
    return true;
  }

 private:
  base::TFixedFileStream& stream_;
  std::size_t length_;
  std::vector<std::uint8_t> bytes_;
  std::vector<std::span<std::uint8_t>> spans_;
  std::int32_t first_ = 0, got_ = 0;
};

// The records of a position-bound file the pass moves without looking into
// them: each run of records that stays together is copied by the kernel in
// one call, no bytes through this process. What the work copy's stream
// wrote before (the label) is on the disk first, and the stream writes
// nothing after.
class TRecordRuns {
 public:
  TRecordRuns(base::TFixedFileStream& from, base::TFixedFileStream& to, const char* read_message,
              const char* write_message)
      : from_(from), to_(to), read_message_(read_message), write_message_(write_message) {
    if (!to_.FlushSequentialWrites()) stop(write_message_ + at(0));
    from_fd_.reset(::open(from_.GetFileName().c_str(), O_RDONLY | O_CLOEXEC));
    to_fd_.reset(::open(to_.GetFileName().c_str(), O_WRONLY | O_CLOEXEC));
    if (!from_fd_.valid()) stop(read_message_ + at(1));
    if (!to_fd_.valid()) stop(write_message_ + at(1));
  }

  // Record k of the file goes to record w of the work copy.
  void keep(std::int32_t k, std::int32_t w) {
    if (count_ > 0 && k == first_k_ + count_ && w == first_w_ + count_) {
      ++count_;
      return;
    }
    finish();
    first_k_ = k;
    first_w_ = w;
    count_ = 1;
  }

  // The run still open copied; throws TStop with the file's message at the
  // run's first record.
  void finish() {
    if (count_ == 0) return;
    const std::int32_t first = first_k_;
    const auto bytes = static_cast<std::uint64_t>(count_) * static_cast<std::uint64_t>(from_.GetRecordLength());
    count_ = 0;
    const platform::CopyRangeResult r =
        platform::copy_file_bytes(from_fd_.get(), from_.RecordOffset(first), to_fd_.get(), to_.RecordOffset(first_w_),
                                  bytes);
    if (r == platform::CopyRangeResult::SourceShort) stop(read_message_ + at(first));
    if (r != platform::CopyRangeResult::Done) stop(write_message_ + at(first));
  }

 private:
  static std::string at(std::int32_t n) { return std::to_string(n) + kNotOptimised; }
  base::TFixedFileStream& from_;
  base::TFixedFileStream& to_;
  std::string read_message_, write_message_;
  // The stream's own names, opened once more: the stream keeps its
  // descriptor to itself.
  platform::UniqueFd from_fd_, to_fd_;
  std::int32_t first_k_ = 0, first_w_ = 0, count_ = 0;
};

using TPersonalRecord = platform::ByteRecord<records::wpkmen::kSize>;
using TUserDataRecord = platform::ByteRecord<records::wpuzd::kSize>;
static_assert(records::wpkmen::kSize == kPersonalLength && records::wpuzd::kSize == kUserDataLength);

std::int32_t personal_id(const TPersonalRecord& r) { return r.i32(records::wpkmen::ID_ZAM); }
std::int32_t user_data_id(const TUserDataRecord& r) { return r.i32(records::wpuzd::ID_ZAM); }
void blank_personal(TPersonalRecord& r, std::int32_t id) {
  r.Clear();
  r.set(records::wpkmen::ID_ZAM, id);
}
void blank_user_data(TUserDataRecord& r, std::int32_t id) {
  r.Clear();
  r.set(records::wpuzd::ID_ZAM, id);
}

// A record may go on without a personal record only while the employee is
// not yet in the headcount or is on his way to the archive.
bool accept_without_personal_record(std::uint8_t status) { return status == kRegistered || status == kToArchive; }

// The master record's own and personal positions, in the record and in its
// companion.
void set_positions(master::KmenImage& image, std::int32_t position, std::int32_t personal) {
  if (position < 0 || position > 65535) throw std::range_error("position");
  image.m().set_u16(kf::FPOS, static_cast<std::uint16_t>(position));
  image.m().set_i32(kf::PPOS, personal);
  if (image.companion) image.companion->f().set_u16(k2::FPOS, static_cast<std::uint16_t>(position));
}

// ---- marking ------------------------------------------------------------------------------

// The concurrent employments of the list by the main employment they are
// linked to, each in list order; those a failed earlier run marked (status 40
// as loaded) are not among them, as they are on their way out.
class TConcurrentEmployments {
 public:
  explicit TConcurrentEmployments(master::TExtObjectListKmen& list) {
    for (int i = 0; i < list.Count(); ++i) {
      master::Type_Kmen_obj* e = list.RecordAt(i);
      if (e != nullptr && e->m().u8(kf::SOUBEH) != 0 && e->LoadMarker() == 0 && e->WorkStatus() != kToArchive)
        by_main_[e->m().i32(kf::SOUBEHOSCIS_ID)].push_back({i, e});
    }
  }

  // Gives the concurrent employments of a marked main employment a new
  // main employment: the one of the lowest work status, the others linked
  // to it. `changed` gets the records changed.
  void relink(std::int32_t id, std::vector<const master::Type_Kmen_obj*>& changed) {
    const auto found = by_main_.find(id);
    if (found == by_main_.end()) return;
    std::vector<TEntry> linked = std::move(found->second);
    by_main_.erase(found);
    if (linked.empty()) return;
    std::stable_sort(linked.begin(), linked.end(),
                     [](const TEntry& a, const TEntry& b) { return a.e->WorkStatus() < b.e->WorkStatus(); });
    master::Type_Kmen_obj* main = linked.front().e;
    main->m().set_u8(kf::SOUBEH, 0);
    main->m().set_i32(kf::SOUBEHOSCIS_ID, 0);
    changed.push_back(main);
    if (linked.size() == 1) return;
    std::vector<TEntry>& now_linked = by_main_[main->EmployeeId()];
    for (std::size_t i = 1; i < linked.size(); ++i) {
      linked[i].e->m().set_i32(kf::SOUBEHOSCIS_ID, main->EmployeeId());
      changed.push_back(linked[i].e);
      now_linked.push_back(linked[i]);
    }
    std::sort(now_linked.begin(), now_linked.end(), [](const TEntry& a, const TEntry& b) { return a.at < b.at; });
  }

 private:
  struct TEntry {
    int at;
    master::Type_Kmen_obj* e;
  };
  std::unordered_map<std::int32_t, std::vector<TEntry>> by_main_;
};

enum class TMarking { Cancelled, NobodyMarked, Marked, Failed };

// The employees of work status 40 with what their GDPR entries say of
// them, from the working form of their records.
std::map<std::int32_t, records::TGdprLogEvent> marked_employees(master::TExtObjectListKmen& list) {
  std::map<std::int32_t, records::TGdprLogEvent> marked;
  for (int i = 0; i < list.Count(); ++i) {
    const master::Type_Kmen_obj* e = list.RecordAt(i);
    if (e == nullptr || e->WorkStatus() != kToArchive) continue;
    records::TGdprLogEvent& event = marked[e->EmployeeId()];
    event.employee_id = e->EmployeeId();
    event.action = kGdprToArchive;
    event.first_name = e->m().text(kf::KRESTNI);
    event.surname = e->m().text(kf::PRIJMENI);
    event.identifier = e->m().text(kf::RODNECIS1) + "/" + e->m().text(kf::RODNECIS2);
    event.identifier_kind = 1;
  }
  return marked;
}

// The marks of a run: the employees picked (status 40) and the concurrent
// employments relinked, in the list they were loaded with. They reach the
// master file with the exchange, in its compacted form, or, when the action
// stops before, on their own (keep()), so that the next run moves whom this
// one marked. A program stopped in between leaves no mark at all.
struct TMarks {
  std::unique_ptr<master::TExtObjectListKmen> list;
  std::vector<const master::Type_Kmen_obj*> changed;

  // The stored form of each changed record, by its position in the file.
  [[nodiscard]] std::map<std::int32_t, master::KmenImage> stored() const {
    std::map<std::int32_t, master::KmenImage> by_position;
    for (const master::Type_Kmen_obj* e : changed) {
      master::KmenImage image = e->Image();
      const std::int32_t n = master::TKmenStream::ToStoredForm(image);
      by_position[n] = std::move(image);
    }
    return by_position;
  }
  // The marks written into the master file, all or none, for an action
  // that stopped before the exchange or went back from it.
  void keep() {
    if (changed.empty()) return;
    if (!list->SaveChanged(changed))
      core::InformOk("Chyba",
                     "Došlo k chybě, nemuseli být smazáni všichni zrušení zaměstnanci.\rPřekontrolujte si prosím");
    changed.clear();
  }
};

// Marks the employees the user picks; `marked_list` gets every employee of work
// status 40 afterwards, those a failed earlier run marked among them (the
// list is loaded once for both; those of status 40 are not offered again).
TMarking mark_employees(const TArchiveMoveSteps& steps, std::map<std::int32_t, records::TGdprLogEvent>& marked_list,
                        TMarks& marks) {
  try {
    marks.list = std::make_unique<master::TExtObjectListKmen>();
    master::TExtObjectListKmen& list = *marks.list;
    if (list.LoadWithStatuses(nullptr, 31, true, true, true) != core::LoadResult::Loaded || list.DataDamaged ||
        list.FileStream() == nullptr)
      throw std::runtime_error("master file");
    std::vector<std::int32_t> candidates;
    for (int i = 0; i < list.Count(); ++i)
      if (const master::Type_Kmen_obj* e = list.RecordAt(i);
          e != nullptr && e->CancelFlag() == 1 && e->WorkStatus() != kToArchive)
        candidates.push_back(e->EmployeeId());
    marked_list = marked_employees(list);
    if (candidates.empty()) return TMarking::NobodyMarked;
    const TArchiveEmployeeChooser& choose = steps.choose_employees ? steps.choose_employees : installed_chooser();
    const std::optional<std::vector<std::int32_t>> picked = choose ? choose(list, candidates) : std::nullopt;
    if (!picked) return TMarking::Cancelled;
    const std::set<std::int32_t> allowed(candidates.begin(), candidates.end());
    int marked = 0;
    std::vector<const master::Type_Kmen_obj*> changed;
    TConcurrentEmployments concurrent(list);
    TStepProgress marking("Označení zaměstnanců do archívu", static_cast<std::int32_t>(picked->size()));
    std::int32_t running = 0;
    for (const std::int32_t id : *picked) {
      marking.Step(++running);
      master::Type_Kmen_obj* e = allowed.contains(id) ? list.FindById(id) : nullptr;
      if (e == nullptr || e->CancelFlag() != 1) continue;
      e->m().set_u8(kf::PRACSTAV, kToArchive);
      changed.push_back(e);
      concurrent.relink(id, changed);
      ++marked;
    }
    if (marked == 0) return TMarking::NobodyMarked;
    // A record both marked and relinked is written once, as it stands last.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    // Nobody else may hold a record of the master file the action is to
    // replace (the whole-file lock taken and given back, nothing written).
    if (!list.SaveChanged({})) throw std::runtime_error("master file");
    marks.changed = std::move(changed);
    TStepProgress counting("Kontrola a přepočet zaměstnanců do archívu", 1);
    marked_list = marked_employees(list);
    return TMarking::Marked;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Došlo k chybě, nemuseli být smazáni všichni zrušení zaměstnanci.\rPřekontrolujte si prosím");
    return TMarking::Failed;
  }
}

// ---- the archives -------------------------------------------------------------------------

struct TArchiveFile {
  std::string path, backup;
  bool existed = false;  // before the action
};

struct TArchives {
  TArchiveFile master, master2, personal, user_data;
};

TArchives archive_files(const TFolders& f) {
  TArchives a;
  a.master = {f.archive + "MZ_KMARC.DTA", f.archive + "MZ_KMPA.DTA"};
  a.master2 = {f.archive + "MZ_KMARC2.DTA", f.archive + "MZ_KMPA2.DTA"};
  a.personal = {f.personal_archive + "WP_KMARC.DTA", f.personal_archive + "WP_KMPA.DTA"};
  a.user_data = {f.personal_archive + "WP_UDARC.DTA", f.personal_archive + "WP_UDPA.DTA"};
  for (TArchiveFile* file : {&a.master, &a.master2, &a.personal, &a.user_data}) file->existed = exists(file->path);
  return a;
}

bool create_archives(const TArchives& a) {
  const std::pair<const TArchiveFile*, const char*> files[] = {
      {&a.master, "Nelze založit soubor archívu Kmene: "},
      {&a.personal, "Nelze založit soubor archívu Pers: "},
      {&a.user_data, "Nelze založit soubor archívu \"UzivData\": "}};
  for (const auto& [file, message] : files) {
    if (file->existed) continue;
    std::error_code ec;
    fs::create_directories(fs::path(file->path).parent_path(), ec);
    if (!core::TryCreateFile(file->path, 0, "")) {
      core::InformOk("Chyba", message + file->path);
      return false;
    }
  }
  return true;
}

bool copy_file(const std::string& from, const std::string& to) {
  const fs::path s(from), t(to);
  return core::CopyFileChecked(s.parent_path().string() + "/", s.filename().string(), t.parent_path().string() + "/",
                               t.filename().string(), 2, false);
}

bool back_up_archives(const TArchives& a) {
  for (const TArchiveFile* file : {&a.master, &a.master2, &a.personal, &a.user_data})
    if (exists(file->path) && !copy_file(file->path, file->backup)) {
      core::InformOk("Nekritická chyba",
                     "Při pokusu o zálohu archívu před optimalizací došlo k chybě\rInformujte prosím co nejdříve naši "
                     "firmu.\rPokud by se tato chyba opakovala, program se bude zpomalovat!");
      return false;
    }
  return true;
}

// The archives as they were before the action: the backups copied back, an
// archive the action made deleted.
bool restore_archives(const TArchives& a) {
  bool ok = true;
  for (const TArchiveFile* file : {&a.user_data, &a.personal, &a.master, &a.master2}) {
    if (file->existed) {
      if (exists(file->backup) && !copy_file(file->backup, file->path)) {
        ok = false;
        break;
      }
    } else if (exists(file->path) && !core::RemoveFileForce(file->path)) {
      ok = false;
      break;
    }
  }
  if (!ok) {
    core::InformOk("Nekritická chyba",
                   "Při optimalizaci kmene došlo k chybě při práce s archívem\ra nepodařilo se daný stav vrátit zpět "
                   "do stavu před akcí.\rV archívu mohou být při příštím spuštění duplicitní řádky.\rToto je "
                   "nekritická chyba, přesto nás prosím co nejdříve kontaktujte!");
    (void)payrolldata::RetirePayrollArchiveZip(false);
    (void)payrolldata::RetirePersonnelArchiveZip(false);
  }
  return ok;
}

// Where each employee already in the archive stands: master and personal
// positions.
struct TArchivePlace {
  std::int32_t master = 0, personal = 0;
};
std::map<std::int32_t, TArchivePlace> archived_places(master::TKmenStream& archive) {
  std::map<std::int32_t, TArchivePlace> places;
  const std::int32_t count = archive.GetRecordCount();
  master::KmenImage image;
  for (std::int32_t n = 1; n < count; ++n) {
    if (!archive.ReadRawRecord(image, n)) throw std::runtime_error("archive");
    const std::int32_t id = image.m().i32(kf::ID_ZAM);
    if (id > 0) places[id] = {n, image.m().i32(kf::PPOS)};
  }
  return places;
}

// ---- the pass -----------------------------------------------------------------------------

struct TPassResult {
  bool archive_written = false;
  std::vector<std::int32_t> moved;  // employee IDs
};

std::string at(std::int32_t n) { return std::to_string(n) + kNotOptimised; }

// One pass over the master file: the work copies of the compacted files and
// the archived employees written into the archives. Throws TStop.
// `marks`: the records this run changed, in their stored form by position,
// which stand in the pass for what the file holds there.
void run_pass(const TFolders& f, const std::map<std::int32_t, TArchivePlace>& places,
              const std::map<std::int32_t, master::KmenImage>& marks, TPassResult& result) {
  // Work copies a stopped earlier run left behind go first: a stream over
  // an existing file would stage its whole new content in memory and put it
  // in place at the close, over what the pass copies into it past the
  // stream.
  for (const std::string& leftover :
       {f.archive + "MZ_KMOPT.DTA", f.archive + "MZ_KMOPT2.DTA", f.archive + "MZ_MOPT.DTA", f.archive + "MZ_DOVOP.DTA",
        f.archive + "MZ_MZLOP.DTA", f.personal_archive + "WP_KMOPT.DTA", f.personal_archive + "WP_UDOPT.DTA"}) {
    std::error_code ec;
    if (fs::is_regular_file(leftover, ec) && !fs::remove(leftover, ec)) stop("Nelze smazat soubor: " + leftover);
  }
  auto master = master::TKmenStream::CreateForRead(f.data + "MZ_KMEN.DTA");
  auto work = master::TKmenStream::CreateNew(f.archive + "MZ_KMOPT.DTA", 1);
  auto archive = master::TKmenStream::CreateForUpdate(f.archive + "MZ_KMARC.DTA", 0);
  auto monthly = open_records(f.data + "MZ_MESP.DTA", false, kMonthlyLength, kMonthlyHeader);
  auto monthly_work = open_records(f.archive + "MZ_MOPT.DTA", true, kMonthlyLength, kMonthlyHeader);
  auto holiday = open_records(f.data + "MZ_DOVOL.DTA", false, kHolidayLength, kHolidayLength);
  auto holiday_work = open_records(f.archive + "MZ_DOVOP.DTA", true, kHolidayLength, kHolidayLength);
  std::unique_ptr<base::TFixedFileStream> wages, wages_work;
  if (f.wage_list) {
    wages = open_records(f.data + "MZ_MZLMP.DTA", false, kWageListLength, kWageListLength);
    wages_work = open_records(f.archive + "MZ_MZLOP.DTA", true, kWageListLength, kWageListLength);
  }
  auto personal = open_records(f.personal + "WP_KMEN.DTA", false, kPersonalLength, kPersonalLength);
  auto personal_work = open_records(f.personal_archive + "WP_KMOPT.DTA", true, kPersonalLength, kPersonalLength);
  auto personal_archive = open_archive(f.personal_archive + "WP_KMARC.DTA", kPersonalLength);
  auto user_data = open_records(f.personal + "WP_UZD.DTA", false, kUserDataLength, kUserDataLength);
  auto user_data_work = open_records(f.personal_archive + "WP_UDOPT.DTA", true, kUserDataLength, kUserDataLength);
  auto user_data_archive = open_archive(f.personal_archive + "WP_UDARC.DTA", kUserDataLength);

  const std::int32_t count = master->GetRecordCount();
  const std::int32_t monthly_count = monthly->GetRecordCount();
  const std::int32_t holiday_count = holiday->GetRecordCount();
  const std::int32_t wages_count = wages ? wages->GetRecordCount() : 0;
  const std::int32_t personal_count = personal->GetRecordCount();
  const std::int32_t user_data_count = user_data->GetRecordCount();
  std::int32_t next_archive = archive->GetRecordCount();
  std::int32_t next_personal_archive = personal_archive->GetRecordCount();

  // The labels.
  master::KmenImage image;
  if (!master->ReadRawRecord(image, 0)) stop("Chyba čtení - Kmenová data na pozici: " + at(0));
  if (!work->WriteRawRecord(image, 0)) stop("Chyba zápis - Kmenová data po optimalizaci na pozici: " + at(0));
  if (master->Companion() != nullptr && work->Companion() != nullptr) {
    std::vector<std::uint8_t> label(static_cast<std::size_t>(master->Companion()->GetRecordLength()));
    if (read_at(*master->Companion(), label, 0)) (void)write_at(*work->Companion(), label, 0);
  }
  // A new archive starts with the master file's label.
  if (next_archive == 0) {
    if (!archive->WriteRawRecord(image, 0)) stop("Chyba zápis - Kmenová data archív na pozici: " + at(0));
    next_archive = 1;
  }
  TPersonalRecord pers;
  TUserDataRecord uzd;
  std::vector<std::uint8_t> mesp(kMonthlyHeader), dovol(kHolidayLength), mzl(kWageListLength);
  if (personal_count > 0 && read_at(*personal, pers.Span(), 0)) {
    (void)write_at(*personal_work, pers.Span(), 0);
    if (next_personal_archive == 0 && write_at(*personal_archive, pers.Span(), 0)) next_personal_archive = 1;
  }
  if (user_data_count > 0 && read_at(*user_data, uzd.Span(), 0)) {
    (void)write_at(*user_data_work, uzd.Span(), 0);
    if (user_data_archive->GetRecordCount() == 0) (void)write_at(*user_data_archive, uzd.Span(), 0);
  }
  if (next_personal_archive == 0) next_personal_archive = 1;
  if (read_at(*monthly, mesp, 0)) (void)write_at(*monthly_work, mesp, 0);
  mesp.resize(kMonthlyLength);
  if (holiday_count > 0 && read_at(*holiday, dovol, 0)) (void)write_at(*holiday_work, dovol, 0);
  if (wages && wages_count > 0 && read_at(*wages, mzl, 0)) (void)write_at(*wages_work, mzl, 0);

  // The work copies are written front to back, record after record: in
  // blocks rather than a system call per record and file.
  const std::pair<base::TCommonFileStream*, const char*> work_copies[] = {
      {work.get(), "Chyba zápis - Kmenová data po optimalizaci na pozici: "},
      {work->Companion(), "Chyba zápis - Kmenová data po optimalizaci na pozici: "},
      {monthly_work.get(), "Chyba zápis - Měsíční položky po optimalizaci na pozici: "},
      {holiday_work.get(), "Chyba zápis - Čerpání dovolené po optimalizaci na pozici: "},
      {wages_work.get(), "Chyba zápis - Mzdové listy po optimalizaci na pozici: "},
      {personal_work.get(), "Chyba zápis - Personální data po optimalizaci na pozici: "},
      {user_data_work.get(), "Chyba zápis - Personální uživatelská data po optimalizaci na pozici: "}};
  for (const auto& [stream, message] : work_copies)
    if (stream != nullptr) stream->BeginSequentialWrites();
  // The work copies' pages go to the disk while the pass goes on, so that
  // the flush before the exchange waits for little.
  std::vector<platform::UniqueFd> written;
  for (const auto& [stream, message] : work_copies)
    if (stream != nullptr) written.emplace_back(::open(stream->GetFileName().c_str(), O_RDONLY | O_CLOEXEC));

  TArchivePassReader personal_records(*personal), user_data_records(*user_data);
  TRecordRuns monthly_runs(*monthly, *monthly_work, "Chyba čtení - Měsíční položky na pozici: ",
                           "Chyba zápis - Měsíční položky po optimalizaci na pozici: ");
  TRecordRuns holiday_runs(*holiday, *holiday_work, "Chyba čtení - Čerpání dovolené na pozici: ",
                           "Chyba zápis - Čerpání dovolené po optimalizaci na pozici: ");
  std::optional<TRecordRuns> wage_runs;
  if (wages)
    wage_runs.emplace(*wages, *wages_work, "Chyba čtení - Mzdové listy na pozici: ",
                      "Chyba zápis - Mzdové listy po optimalizaci na pozici: ");
  // The master records in blocks too (with their companions), each block
  // starting where the last ended; a record a block does not reach is read
  // on its own, so a damaged end stops the pass as before.
  std::vector<master::KmenImage> master_block(256);
  std::vector<master::KmenImage*> master_slots;
  for (master::KmenImage& slot : master_block) master_slots.push_back(&slot);
  std::int32_t master_first = 1, master_got = 0;

  master::KmenImage single;
  master::KmenImage* record = nullptr;
  std::int32_t w = 1;
  TStepProgress moving("Přesun zaměstnanců do archívu", count);
  for (std::int32_t k = 1; k < count; ++k) {
    moving.Step(k);
    if (k >= master_first + master_got) {
      for (const platform::UniqueFd& fd : written) platform::start_writeback(fd.get());
      master_first = k;
      try {
        master_got = master->ReadRawRecords(k, master_slots);
      } catch (const std::exception&) {
        master_got = 0;
      }
    }
    if (k < master_first + master_got) {
      // Worked on where the block holds it: a record is 16 kB.
      record = &master_block[static_cast<std::size_t>(k - master_first)];
    } else if (master->ReadRawRecord(single, k)) {
      record = &single;
    } else {
      stop("Chyba čtení - Kmenová data na pozici: " + at(k));
    }
    if (const auto mark = marks.find(k); mark != marks.end()) {
      single = mark->second;
      record = &single;
    }
    master::KmenImage& image = *record;
    if (k >= monthly_count)
      stop("Chyba - aktuální pozice Kmenových dat je vyšší než počet prvů Měsíčních položek: " + at(k));
    if (k >= holiday_count)
      stop("Chyba - aktuální pozice Kmenových dat je vyšší než počet prvů Čerpání dovolené: " + at(k));
    if (wages && k >= wages_count)
      stop("Chyba - aktuální pozice Kmenových dat je vyšší než počet prvů souboru mzdového listu: " + at(k));
    const std::int32_t id = image.m().i32(kf::ID_ZAM);
    const std::uint8_t status = image.m().u8(kf::PRACSTAV);
    const std::int32_t p = image.m().i32(kf::PPOS);
    bool without_personal = false;
    if (p < 1 || p >= personal_count) {
      if (!accept_without_personal_record(status))
        stop("Chyba - Neexistuje pozice do Personálních dat a\rzaměstnanec není zrušen ani nezaveden do "
             "stavu\rOptimalizace nebude provedena");
      without_personal = true;
    } else {
      if (!personal_records.read(pers.Span(), p)) stop("Chyba čtení - Personální data na pozici: " + at(p));
      if (personal_id(pers) != id) {
        if (!accept_without_personal_record(status))
          stop("Chyba - pozice v personálních datech je jiného zaměstnance a zaměstnanec není "
               "zrušen\rOptimalizace nebude provedena");
        without_personal = true;
      } else {
        // A read error of the user data counts as a record of nobody.
        if (p >= user_data_count || !user_data_records.read(uzd.Span(), p)) blank_user_data(uzd, 0);
        if (user_data_id(uzd) != personal_id(pers)) blank_user_data(uzd, personal_id(pers));
      }
    }
    if (without_personal) {
      blank_personal(pers, id);
      blank_user_data(uzd, id);
    }

    if (status == kToArchive) {
      image.m().set_u8(kf::PRACSTAV, kArchived);
      const auto known = places.find(id);
      const bool in_archive = known != places.end();
      const TArchivePlace place = in_archive ? known->second : TArchivePlace{next_archive, next_personal_archive};
      set_positions(image, place.master, place.personal);
      if (!archive->WriteRawRecord(image, place.master))
        stop("Chyba zápis - Kmenová data archív na pozici: " + at(place.master));
      result.archive_written = true;
      // An employee already in the archive keeps his archived personal data.
      if (!in_archive) {
        if (!write_at(*personal_archive, pers.Span(), place.personal))
          stop("Chyba zápis - Personální data archív na pozici: " + at(place.personal));
        if (!write_at(*user_data_archive, uzd.Span(), place.personal))
          stop("Chyba zápis - Personální uživatelská data archív na pozici: " + at(place.personal));
        ++next_archive;
        ++next_personal_archive;
      }
      result.moved.push_back(id);
      continue;
    }
    // Personal records that no master record points to are left out.
    set_positions(image, w, w);
    if (!work->WriteRawRecord(image, w)) stop("Chyba zápis - Kmenová data po optimalizaci na pozici: " + at(w));
    monthly_runs.keep(k, w);
    holiday_runs.keep(k, w);
    if (wage_runs) wage_runs->keep(k, w);
    if (!write_at(*personal_work, pers.Span(), w)) stop("Chyba zápis - Personální data po optimalizaci na pozici: " + at(w));
    if (!write_at(*user_data_work, uzd.Span(), w))
      stop("Chyba zápis - Personální uživatelská data po optimalizaci na pozici: " + at(w));
    ++w;
  }
  monthly_runs.finish();
  holiday_runs.finish();
  if (wage_runs) wage_runs->finish();
  // A write the disk refused near the end shows here, before the exchange
  // could put a short work copy in place of the month's file.
  for (const auto& [stream, message] : work_copies)
    if (stream != nullptr && !stream->FlushSequentialWrites()) stop(message + at(w));
}

// ---- the exchange -------------------------------------------------------------------------

struct TExchange {
  std::string current, aside, work;
  bool set_aside = false, moved_in = false;
};

std::vector<TExchange> exchanges(const TFolders& f) {
  std::vector<TExchange> list;
  auto add = [&list](const std::string& current, const std::string& aside, const std::string& work) {
    list.push_back({current, aside, work});
  };
  add(f.data + "MZ_KMEN.DTA", f.archive + "MZ_KMPUV.DTA", f.archive + "MZ_KMOPT.DTA");
  if (exists(f.data + "MZ_KMEN2.DTA") && exists(f.archive + "MZ_KMOPT2.DTA"))
    add(f.data + "MZ_KMEN2.DTA", f.archive + "MZ_KMPUV2.DTA", f.archive + "MZ_KMOPT2.DTA");
  add(f.personal + "WP_KMEN.DTA", f.personal_archive + "WP_KMPUV.DTA", f.personal_archive + "WP_KMOPT.DTA");
  add(f.personal + "WP_UZD.DTA", f.personal_archive + "WP_UDPUV.DTA", f.personal_archive + "WP_UDOPT.DTA");
  add(f.data + "MZ_MESP.DTA", f.archive + "MZ_MPUV.DTA", f.archive + "MZ_MOPT.DTA");
  add(f.data + "MZ_DOVOL.DTA", f.archive + "MZ_DOVPUV.DTA", f.archive + "MZ_DOVOP.DTA");
  if (f.wage_list) add(f.data + "MZ_MZLMP.DTA", f.archive + "MZ_MZLPUV.DTA", f.archive + "MZ_MZLOP.DTA");
  return list;
}

bool step_ok(const TArchiveMoveSteps& steps, const std::string& target) {
  return !steps.exchange_step_ok || steps.exchange_step_ok(target);
}

// Flushes the files side by side, so that the disk takes the month's
// hundreds of megabytes at once rather than one file after another; false
// when any cannot be opened or flushed.
bool flush_files(const std::vector<std::string>& paths) {
  std::vector<platform::SharedFile> files(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i)
    if (files[i].open_existing(paths[i], platform::FileAccess::Read, platform::FileShare::ReadWrite) !=
        platform::OpenError::None)
      return false;
  std::vector<char> flushed(files.size(), 0);
  platform::RunSideBySide(files.size(), [&files, &flushed](std::size_t i) { flushed[i] = files[i].sync() ? 1 : 0; });
  bool all = std::all_of(flushed.begin(), flushed.end(), [](char ok) { return ok != 0; });
  for (auto& file : files) all = file.close() && all;
  return all;
}

// Moves a flushed file to its new name: renamed where both names are on one
// file system (the month's files run to hundreds of megabytes, and a rename
// puts a whole file in place or none), copied and deleted where they are
// not. `folders` gets the folders whose names changed, to be flushed once
// for all the files of a step.
bool move_whole_file(const std::string& from, const std::string& to, std::set<std::string>& folders) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    if (errno != EXDEV) return false;
    return core::CopyFileThenDelete(from, to, true);
  }
  folders.insert(fs::path(to).parent_path().string());
  folders.insert(fs::path(from).parent_path().string());
  return true;
}

// The new names of a step on the disk, so that a power cut after it finds
// them all; false when a folder could not be flushed.
bool sync_folders(const std::set<std::string>& folders) {
  bool ok = true;
  for (const std::string& folder : folders) ok = platform::sync_folder(folder) && ok;
  return ok;
}

bool exchange_files(const TArchiveMoveSteps& steps, std::vector<TExchange>& list) {
  // Every file the exchange renames is on the disk before the first name
  // changes: a rename over a file whose bytes a power cut lost would leave
  // an empty month.
  std::vector<std::string> moved;
  for (const TExchange& e : list) {
    moved.push_back(e.current);
    moved.push_back(e.work);
  }
  if (!flush_files(moved)) return false;
  // Every file set aside before the first work copy moves in: a power cut
  // in between leaves the month's files under their set-aside names.
  std::set<std::string> folders;
  for (TExchange& e : list) {
    if (!step_ok(steps, e.aside) || !move_whole_file(e.current, e.aside, folders)) return false;
    e.set_aside = true;
  }
  if (!sync_folders(folders)) return false;
  folders.clear();
  for (TExchange& e : list) {
    if (!step_ok(steps, e.current) || !move_whole_file(e.work, e.current, folders)) return false;
    e.moved_in = true;
  }
  return sync_folders(folders);
}

// The month's files as before the exchange, as far as it got.
bool restore_set_aside_files(std::vector<TExchange>& list) {
  bool ok = true;
  try {
    for (auto e = list.rbegin(); e != list.rend(); ++e) {
      if (!e->set_aside || (exists(e->current) && !e->moved_in)) continue;
      if (!copy_file(e->aside, e->current)) {
        ok = false;
        break;
      }
    }
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) {
    core::InformOk("!! Kritická chyba !!",
                   "!! Při optimalizaci kmene došlo k narušení integrity dat !!\ra nepodařilo se daný stav vrátit "
                   "zpět do stavu před akcí.\rUkončete co nejdříve náš program - proveďte zálohu dat\ra dokud naši "
                   "firmu nezkontaktujete, tak nesmíte software používat");
    (void)payrolldata::RetirePayrollArchiveZip(false);
    (void)payrolldata::RetirePersonnelArchiveZip(false);
  }
  return ok;
}

bool write_gdpr_entries(records::TExtObjectListGdprLog& log, const std::vector<std::int32_t>& reserved,
                        const std::vector<std::int32_t>& moved,
                        const std::map<std::int32_t, records::TGdprLogEvent>& events) {
  const std::optional<core::TCurrentUserFacts> user = core::CurrentUserFacts();
  records::TGdprLogStream* stream = log.GetFileStream();
  if (!user || stream == nullptr) return false;
  const base::TParamSpust_obj& sp = base::StartParams();
  for (std::size_t i = 0; i < moved.size(); ++i) {
    records::TGdprLogEvent event;
    if (const auto known = events.find(moved[i]); known != events.end()) event = known->second;
    event.employee_id = moved[i];
    event.action = kGdprToArchive;
    if (i >= reserved.size()) {
      core::InformOk("Interní chyba",
                     "Neuložíme Gdpr záznam o převedení do archívu pro zaměstnance\r" + std::to_string(moved[i]) +
                         " " + event.surname + " " + event.first_name +
                         "\rz důvodu interní chyby (index archívu přesáhl počet zamknutých záznamů)\rNekritická "
                         "chyba, budeme pokračovat dále. Přesto informujte prosím naši firmu");
      continue;
    }
    const records::TGdprLogEntry entry = records::MakeGdprLogEntry(
        event, *user, {records::logs::LogClockNow(), sp.GetMonth(), sp.GetYear(), sp.GetState(), reserved[i], {}});
    if (!stream->WriteEntry(entry, false)) return false;
  }
  return true;
}

void release(records::TExtObjectListGdprLog& log) {
  if (records::TGdprLogStream* stream = log.GetFileStream()) stream->UnlockAll();
  log.CloseFile();
}

}  // namespace

TArchiveEmployeeChooser SetArchiveEmployeeChooser(TArchiveEmployeeChooser chooser) {
  TArchiveEmployeeChooser previous = std::move(installed_chooser());
  installed_chooser() = std::move(chooser);
  return previous;
}

bool MoveCancelledToArchive(const TArchiveMoveSteps& steps) {
  // Without a logged-in user nobody may move employees.
  params::Type_Uziv_obj* user = params::LoggedInUser();
  std::uint8_t state = params::kAccessNoRight;
  std::string why;
  if (user != nullptr) {
    user->EvaluateAccess(16, true);
    state = user->AccessState();
    why = user->AccessMessage();
  }
  if (state != params::kAccessOk) {
    core::InformOk("Info", "Akci nelze provést:\r" + why);
    return false;
  }
  if (core::InformYesNo("Přesunout?",
                        "Chcete přesunout zrušené zaměstnance do archívu?\rPřesunují se Vámi vybraní s poznámkou ZRUŠ",
                        false) != core::mrYes)
    return false;

  std::map<std::int32_t, records::TGdprLogEvent> marked_list;
  TMarks marks;
  const TMarking marking = mark_employees(steps, marked_list, marks);
  if (marking == TMarking::Failed) return false;
  const int marked = static_cast<int>(marked_list.size());
  if (marking != TMarking::Marked) {
    if (marked == 0 && marking == TMarking::Cancelled) return false;
    if (marked > 0)
      core::InformOk("Info", "V kmeni existují záznamy se zaměstnanci, kteří by měli být již převedení v archívu,\rale "
                             "pravděpodobně z důvodu nějaké předchozí chyby do něj převedeni nebyli.\rPo stisku OK tyto "
                             "zaměstnance převedeme");
  }

  const base::TParamSpust_obj& sp = base::StartParams();
  TFolders f;
  f.data = sp.GetPeriodDataDir(0);
  f.archive = sp.GetArchiveDir();
  f.personal = sp.GetModuleDataDir(2);
  f.personal_archive = sp.GetPersonnelArchiveDir();
  f.wage_list = exists(f.data + "MZ_MZLMP.DTA");

  const TArchives archives = archive_files(f);
  if (!create_archives(archives) || !back_up_archives(archives)) {
    marks.keep();
    return false;
  }

  const bool gdpr = params::CompanyParams().ItemValue("P326") != 0;
  records::TExtObjectListGdprLog log;
  std::vector<std::int32_t> reserved(gdpr ? static_cast<std::size_t>(marked) : 0);
  if (gdpr) {
    bool locked = false;
    try {
      locked = log.OpenAndReserve(reserved);
    } catch (const std::exception&) {
      locked = false;
    }
    if (!locked) {
      core::InformOk("Chyba", "Nepodařilo se zamknout soubor: " + log.GetFileName() +
                                  "nebo jiná chyba\rNelze přidat zaměstnancům Gdpr záznam - zaměstnance nepřevedeme "
                                  "do archívu.\rZkuste za chvíli nebo informujte naši firmu");
      release(log);
      marks.keep();
      return false;
    }
  }

  // An employee moved out earlier keeps his archive row. The archive is read
  // whether or not the GDPR log is kept, so that nobody gets a second row.
  std::map<std::int32_t, TArchivePlace> places;
  try {
    auto archive = master::TKmenStream::CreateForRead(archives.master.path);
    places = archived_places(*archive);
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nepodařilo se načíst všechna data archívu kmene nebo jiná chyba\rZkuste za chvíli nebo "
                            "informujte naši firmu");
    release(log);
    marks.keep();
    return false;
  }

  TPassResult pass;
  bool passed = false;
  try {
    run_pass(f, places, marks.stored(), pass);
    passed = true;
  } catch (const TStop& s) {
    core::InformOk(s.caption, s.text);
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Došlo k chybě při optimalizaci souborů\rKontaktujte prosím naši firmu");
  }
  params::ResetCompanyParams();
  if (!passed) {
    if (pass.archive_written) (void)restore_archives(archives);
    release(log);
    marks.keep();
    return false;
  }

  bool exchanged = false;
  if (!pass.moved.empty()) {
    std::vector<TExchange> list = exchanges(f);
    bool ok = false;
    try {
      ok = exchange_files(steps, list);
      if (ok && gdpr) {
        ok = step_ok(steps, "") && write_gdpr_entries(log, reserved, pass.moved, marked_list);
        if (!ok)
          core::InformOk("Chyba", "Nepodařilo se provést Gdpr záznam o převedení do archívu zaměstnanců\rVše se "
                                  "pokusíme vrátit do předchozího stavu\rZkuste později a informujte naši firmu");
      }
    } catch (const std::exception&) {
      ok = false;
    }
    if (!ok) {
      (void)restore_set_aside_files(list);
      (void)restore_archives(archives);
      release(log);
      marks.keep();
      params::ResetCompanyParams();
      return false;
    }
    (void)payrolldata::RetirePayrollArchiveZip(true);
    (void)payrolldata::RetirePersonnelArchiveZip(true);
    exchanged = true;
  }
  if (!exchanged) marks.keep();
  release(log);
  params::ResetCompanyParams();
  core::InformOk("Info", "Ukončeno");
  return exchanged;
}

}  // namespace pel::mainwindow
