#include "mainwindow/engine/NewMonthInit.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/app/current_user.h"
#include "core/dates/S_DATE.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/protocol/ExtInfotext.h"
#include "mainwindow/engine/ClientPension.h"
#include "base/app/AppContext.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "mainwindow/engine/MonthCycleJournal.h"
#include "mainwindow/engine/YearChangeExport.h"
#include "mainwindow/engine/PeriodStates.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/start/DataFileNames.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "payrolldata/constants/PublicSalaryScales.h"
#include "payrolldata/holiday/HolidayRecalculation.h"
#include "payrolldata/holiday/HolidayEntitlement.h"
#include "payrolldata/monthtransfer/WageListTransfer.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "payrolldata/wages/GuaranteedWages.h"
#include "records/logs/company_log.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/log_record_io.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/KmenConvert.h"
#include "params/company/param_services.h"
#include "platform/files/shared_file.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "records/calendar/RocKal.h"

namespace pel::mainwindow {

namespace {

namespace kf = master::kmen;

constexpr std::uint8_t kNewMonthLogEvent = 6;
constexpr std::uint8_t kGdprEntered = 8;
constexpr std::uint8_t kGdprLeft = 9;
constexpr std::uint8_t kGdprCancelled = 11;
constexpr int kSlotProcessed = 13;  // the month the computation just filled
constexpr int kSlotLatest = 12;

bool same_date(int d1, int m1, int y1, int d2, int m2, int y2) { return d1 == d2 && m1 == m2 && y1 == y2; }

// The items of the closed month's concurrent employments and agreements.
constexpr master::Field kMonthValues[] = {
    kf::POJISTENMES,       kf::OSTPRIJEMSOUBEH,     kf::ZAKLSOCPOJSOUBEH,
    kf::ZAKLZDRPOJSOUBEH,  kf::ZAKLZPPRACSOUBEH,    kf::ZAKLZPORGSOUBEH,
    kf::ZVYSZAKLDANSOUBEH, kf::ZDRAVPOJSOUBEHY,     kf::ZAKLZVLDANSOUBEH,
    kf::AUTOSOUBEH,        kf::NAHRADYSOUBEH,       kf::SOCPOJSOUBEHORG,
    kf::SOCPOJSOUBEHY,     kf::ODMSTATSOUBEH,       kf::VZMALYROZSAH,
    kf::NEZAPPRIJMYSOUB,   kf::DOPLDOHODYPRACE,     kf::VZDOHODYCINNZP,
    kf::MESUPRAVAZAKLNEZABAVITELNECASTKY,           kf::INDZMENYONZ,
    kf::SUMATYDUVAZ,       kf::VZSOCPOJSOUBEHHASIC, kf::VZSOCPOJSOUBEHSLEVA,
    kf::VZSOCPOJSOUBEHRIZIKOVEZAM,                  kf::SUMAODPRDOBY,
    kf::KDTRVANIPP,        kf::KALPOS,
};

bool weekly_hours_kind(int activity) { return activity == 1 || activity == 2 || activity == 22; }

// Whether the employee started and left within the month just closed.
bool employed_only_in_closed_month(const master::FieldBytes& m, const TNewPeriod& p) {
  return m.u8(kf::NASTUPM) == p.previous_month() && m.u16(kf::NASTUPR) == p.previous_year() &&
         m.u8(kf::VYSTUPM) == p.previous_month() && m.u16(kf::VYSTUPR) == p.previous_year();
}

// The parameter record of the new month; false after the file's message.
bool advance_parameter_record(TNewPeriod& period, bool december) {
  namespace it = params::item;
  params::ResetCompanyParams();
  std::unique_ptr<params::TParam> p = params::TParam::Open(base::StartParams().GetParamFilePath());
  if (!p || p->ReadRecord(true) != base::TReadLockResult::Read) return false;
  const std::span<std::uint8_t> r = p->RecordBuffer();
  const int closed = params::MemU8(r, it::P016);
  // The record's own month decides, not the folder: January of the new year
  // lives in the closed year's folder 13.
  const bool year_change = december && closed == 12;
  if (december != year_change) return false;
  period.month = static_cast<std::uint8_t>(year_change ? 1 : closed + 1);
  period.year = static_cast<std::uint16_t>(params::MemU16(r, it::P015) + (year_change ? 1 : 0));
  // The new year's calendar is made anew; the closed year's stays with the
  // closed months.
  const auto calendar = records::TRocKalData_obj::Create(period.year, year_change);
  const auto holiday_pay = [](int month) {
    const params::ParamField& f = params::mzparam::Element(params::mzparam::NAHRSVATEKMESMZDA, month);
    return params::Item{f.mem_offset, f.mem_size};
  };
  params::SetMemU8(r, it::P016, period.month);
  params::SetMemU8(r, holiday_pay(period.month), params::MemU8(r, holiday_pay(closed)));
  if (year_change) {
    params::SetMemU16(r, it::P015, period.year);
    params::SetMemI32(r, it::P092, 0);
    params::SetMemU8(r, it::P309, 0);
    // The new year's files are checked before their first indexing.
    params::SetMemU8(r, it::P080, 1);
    for (const params::Item item : {it::DN_01, it::DN_02, it::DN_03, it::DN_04, it::DN_05, it::DN_06, it::DN_07,
                                    it::DN_08, it::DN_09, it::DN_10, it::DN_11, it::DN_12})
      params::SetMemU8(r, item, 0);
  }
  params::SetMemU8(r, it::P099,
                   static_cast<std::uint8_t>(calendar->WorkingDaysInMonth(period.month) +
                                             calendar->WeekdayHolidaysInMonth(period.month)));
  params::SetMemU8(r, it::P305, static_cast<std::uint8_t>(core::DaysInMonthOfYear(period.year, period.month)));
  params::SetMemText(r, it::P020, "I");
  for (const params::Item item : {it::P021, it::P023, it::P024, it::P306, it::P307}) params::SetMemI32(r, item, 0);
  params::SetMemU8(r, it::P079, 0);
  // The refunds of the reconciliation are transferred anew in each month.
  params::SetMemU8(r, it::P310, 0);
  params::SetMemI32(r, it::P093, params::MemI32(r, it::P092));
  return p->WriteRecord(true);
}

constexpr int kDeductionRows = 50;
constexpr int kChildRows = 12;

// The parental leave of the last child ends with the month after his third
// birthday month (for a child born in December, with January of the year
// after the fourth birthday's year).
bool parental_period_ends(const core::TYPDATUM& birth, const TNewPeriod& p) {
  if (birth.ROK == 0) return false;
  if (p.month == 1) return birth.MES == 12 && p.year == birth.ROK + 4;
  return p.year == birth.ROK + 3 && p.month == birth.MES + 1;
}

// The children's monthly rebate and disability marks of the new month.
void carry_child_marks(master::FieldBytes m, int status, int month) {
  for (int row = 1; row <= kChildRows; ++row) {
    const master::Field marks = master::Member(kf::SLEVANADETI, row, master::sleva_row::MESVYSEDANZVYH);
    const master::Field disability = master::Member(kf::SLEVANADETI, row, master::sleva_row::ZTPP);
    if (status < 8 || status == 30) {
      if (m.ch(marks, month) == 'X') m.set_ch(marks, m.ch(marks, month - 1), month);
      if (m.u8(disability, month) == 0) m.set_u8(disability, m.u8(disability, month - 1), month);
    }
    if (status == 10 || status == 30) {
      if (m.ch(marks, month) == 'X') m.set_ch(marks, '-', month);
      for (int i = 0; i < month; ++i) {
        m.set_ch(marks, 'X', i);
        m.set_u8(disability, 0, i);
      }
    } else if (status >= 8) {
      m.set_ch(marks, '-', month);
    }
  }
}

// A loan, an advance or a fine (kinds 2, 11, 27) entered as an amount and
// paid off leaves a free row for the next one.
void empty_paid_off_deductions(master::FieldBytes m) {
  namespace sr = master::sr_row;
  for (int row = 0; row < kDeductionRows; ++row) {
    const auto at = [row](const auto& member) { return master::Member(kf::SR, row, member); };
    const int kind = m.u8(at(sr::DRUH));
    if (kind != 2 && kind != 11 && kind != 27) continue;
    if (m.u8(at(sr::PORADI)) != 0 || m.u8(at(sr::ZAPIS)) == 0 || m.i32(at(sr::PENUSTAV)) == 0 ||
        m.i32(at(sr::ZUSTATEK)) != 0 || m.i32(at(sr::DOSUDUHRAZENO)) == 0)
      continue;
    for (const master::Field& f : {master::Field(at(sr::DRUH)), master::Field(at(sr::PRIJEMCE)),
                                   master::Field(at(sr::ZAPIS)), master::Field(at(sr::PENUSTAV)),
                                   master::Field(at(sr::SAZBA)), master::Field(at(sr::DOSUDUHRAZENO)),
                                   master::Field(at(sr::DEPONOVANO)), master::Field(at(sr::DATUMDORUCENI))})
      m.clear(f);
  }
}

bool quarter_start(int month) { return month == 1 || month == 4 || month == 7 || month == 10; }

// Halves to even, as the averages have always been rounded.
double round_even(double x) { return std::nearbyint(x); }

// The closed month's work files that must not reach the new month: its
// saved copies, the console's work files and texts, the report sets of the
// closed month and the payroll program's logs. False after the message.
bool delete_work_files(const base::TParamSpust_obj& sp) {
  constexpr const char* kCaller = "Zahájení nového měsíce nebude provedeno";
  const std::string data = sp.GetPeriodDataDir(0);
  const std::string reports = sp.GetPeriodSesDir();
  const std::pair<std::string, const char*> masks[] = {
      {data, "SAVE_MZ_KMEN.DTA"}, {data, "SAVE_MZ_MESP.DTA"}, {data, "N*.DTA"},   {data, "*.TXT"},
      {sp.GetPayrollProgramDir(), "*.LOG"}, {reports, "MZ*.SES"}, {reports, "MZ*.SLU"}, {reports, "*.KMU"},
      {reports, "MZ*.MIN"},
  };
  for (const auto& [folder, mask] : masks)
    if (!core::RemoveFilesByMask(folder, mask, false, false, kCaller)) return false;
  std::error_code ec;
  const std::string funds = sp.GetFundsDataDir();
  return !std::filesystem::exists(funds, ec) || core::RemoveFilesByMask(funds, "*.*", false, false, kCaller);
}

// The new month's general schedules are laid out afresh from their weekly
// templates over its days and holidays; the label follows its parameters.
bool general_schedules_from_templates(const TNewPeriod& period) {
  std::unique_ptr<records::TRocKalData_obj> calendar;
  try {
    calendar = records::TRocKalData_obj::Create(period.year, false);
  } catch (const std::exception&) {
    // Without the year's calendar no day is marked as a paid holiday.
  }
  return payrolldata::ApplyWeeklyTemplatesToGeneralSchedules({period.year, period.month, calendar.get()});
}

std::string period_text(int month, int year) {
  return (month < 10 ? "0" : "") + std::to_string(month) + "/" + std::to_string(year);
}

// The entries the new month owes the GDPR log: an employee entered, one who
// left in the closed month.
struct TPendingGdprEntry {
  records::TGdprLogEvent event;
  std::uint8_t month = 0;
  std::uint16_t year = 0;
};

void collect_gdpr_entry(const master::FieldBytes& m, bool entered, bool cancelled, const TNewPeriod& p,
                        std::vector<TPendingGdprEntry>& out) {
  std::uint8_t action = 0;
  TPendingGdprEntry e;
  if (cancelled) {
    action = kGdprCancelled;
    e.month = p.previous_month();
    e.year = p.previous_year();
  } else if (entered) {
    action = kGdprEntered;
    e.month = p.month;
    e.year = p.year;
  } else if (m.u8(kf::PRACSTAV) == 20) {
    const core::TYPDATUM left = m.date(kf::SKUTVYSTUP);
    if (left.MES != p.previous_month() || left.ROK != p.previous_year()) return;
    action = kGdprLeft;
    e.month = p.previous_month();
    e.year = p.previous_year();
  } else {
    return;
  }
  e.event.employee_id = m.i32(kf::ID_ZAM);
  e.event.action = action;
  e.event.first_name = m.text(kf::KRESTNI);
  e.event.surname = m.text(kf::PRIJMENI);
  e.event.identifier = m.text(kf::RODNECIS1) + "/" + m.text(kf::RODNECIS2);
  e.event.identifier_kind = 1;
  out.push_back(std::move(e));
}

// Written in the order of their kinds; a failure is told and the new month
// goes on.
void write_gdpr_entries(records::TExtObjectListGdprLog& log, std::vector<TPendingGdprEntry> entries,
                        const TNewPeriod& p) {
  constexpr const char* kFailed = "Nepodařilo se zapsat gdpr záznamy zaměstnanců během zahájení nového měsíce\rPo "
                                  "odkliknutí pokračujeme dál, přesto informujte prosím naši firmu";
  if (entries.empty()) return;
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.event.action < b.event.action; });
  const std::optional<core::TCurrentUserFacts> user = core::CurrentUserFacts();
  const std::string note = "Zahájení období: " + period_text(p.previous_month(), p.previous_year()) + " -> " +
                           period_text(p.month, p.year);
  try {
    records::TGdprLogStream* stream = log.GetFileStream();
    if (!user || stream == nullptr) throw std::runtime_error("GDPR log");
    // A stopped new month takes its entries out of the log again: they are
    // the ones with this note from here on.
    if (!NoteNewMonthGdprEntries(log.GetFileName(), stream->GetRecordCount(), note)) return;
    for (const TPendingGdprEntry& e : entries) {
      std::int32_t n = 0;
      if (!records::logs::LockAppendRecord(*stream, n)) throw std::runtime_error("GDPR log");
      const records::TGdprLogEntry entry = records::MakeGdprLogEntry(
          e.event, *user, {records::logs::LogClockNow(), e.month, e.year, kPeriodIn, n, note});
      if (!stream->WriteEntry(entry, true)) throw std::runtime_error("GDPR log");
    }
  } catch (const std::exception&) {
    core::InformOk("Info", kFailed);
  }
}

// The year change's moves in the archive, kept until the new month is kept
// or rolled back: a file moved from `from` to `to`; `aside` holds what stood
// at `to` before.
struct TArchiveMove {
  std::string from, to, aside;
};
std::vector<TArchiveMove>& archive_moves() {
  struct TSlot {
    std::vector<TArchiveMove> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

bool file_exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// One rename within the company's folders (atomic on one volume); a file
// already at the target is set aside, not overwritten.
bool move_archive_file(const std::string& from, const std::string& to, const std::string& failure) {
  namespace fs = std::filesystem;
  std::error_code ec;
  TArchiveMove move{from, to, {}};
  // Noted before the renames, so that a new month stopped between them is
  // undone by the next start.
  if (!NoteNewMonthArchiveMove(from, to, file_exists(to) ? YearChangeAsideName(to) : std::string())) return false;
  if (file_exists(to)) {
    move.aside = YearChangeAsideName(to);
    fs::remove(move.aside, ec);
    fs::rename(to, move.aside, ec);
    if (ec) {
      core::InformOk("Chyba", failure);
      return false;
    }
  }
  fs::create_directories(fs::path(to).parent_path(), ec);
  fs::rename(from, to, ec);
  if (ec) {
    if (!move.aside.empty()) fs::rename(move.aside, to, ec);
    core::InformOk("Chyba", failure);
    return false;
  }
  archive_moves().push_back(std::move(move));
  return true;
}

// The closed year's wage lists into the archive, each only when it exists.
bool move_wage_lists_to_archive(const base::TParamSpust_obj& sp) {
  for (const TYearChangeMove& move : YearChangeArchiveMoves(sp))
    if (file_exists(move.from) && !move_archive_file(move.from, move.to, move.failure)) return false;
  return true;
}

// The closed year's reconciliation file (made with its label before) and
// last year's: an empty file of last year goes, an existing one gives the
// notes the new records keep.
std::string reconciliation_file_path(const base::TParamSpust_obj& sp, int year) {
  return sp.GetTaxReconciliationDir() + "RZ" + core::IntToStrPadLeft("0", year % 100, 2) + "RD.DTA";
}

bool open_reconciliation_lists(const base::TParamSpust_obj& sp, payrolldata::TExtObjectListRZD& closed_year,
                               payrolldata::TExtObjectListRZD& last_year, TTaxReconciliationLists& lists) {
  closed_year.SetFileName(reconciliation_file_path(sp, base::kProcessingYear));
  const std::string before = platform::resolve_path_case(reconciliation_file_path(sp, base::kProcessingYear - 1));
  std::error_code ec;
  if (!std::filesystem::exists(before, ec)) return true;
  if (std::filesystem::file_size(before, ec) == 0 && !ec) {
    if (std::filesystem::remove(before, ec)) return true;
    core::InformOk("Chyba", "Soubor předchozího Ročního zúčtování byl nulový a při jeho mazání došlo k chybě\r"
                            "kontaktujte naši firmu");
    return false;
  }
  last_year.SetFileName(before);
  // A file that cannot be read gives no notes; the base is built all the same.
  try {
    if (last_year.Load({}) == core::LoadResult::Loaded) lists.last_year = &last_year;
  } catch (const std::exception&) {
    lists.last_year = nullptr;
  }
  return true;
}

// The closed year's reconciliation base into its file, under the file's lock.
bool save_reconciliation_base(payrolldata::TExtObjectListRZD& closed_year) {
  if (!closed_year.BeginEdit()) return false;
  const bool saved = closed_year.SaveAll();
  (void)closed_year.EndEdit();
  return saved;
}

// The employees whose December wage sheet has paternity days (item 29 of
// the calendar days); read before the closed year's wage lists move.
bool read_december_paternity(master::TExtObjectListKmen& list, const base::TParamSpust_obj& sp,
                             std::set<std::int32_t>& ids) {
  const std::string path = sp.GetWageListFilePath(false);
  if (!file_exists(path)) return true;
  auto stream = payrolldata::TMzlPolStream::CreateForRead(path, 0);
  for (int i = 0; i < list.Count(); ++i) {
    master::Type_Kmen_obj* employee = list.RecordAt(i);
    if (employee == nullptr) continue;
    const bool loaded = payrolldata::LoadWageListsForMaster(*employee, *stream, 2, false);
    const bool has = loaded && payrolldata::HasWageListValueByCode(*employee, 12, 3, 29, 5007, 0);
    payrolldata::FreeWageListTables(*employee);
    if (!loaded) return false;
    if (has) ids.insert(employee->EmployeeId());
  }
  return true;
}

bool on_or_before(int d1, int m1, int y1, int d2, int m2, int y2) {
  if (y1 != y2) return y1 < y2;
  if (m1 != m2) return m1 < m2;
  return d1 <= d2;
}

}  // namespace

std::int32_t ComputeQuarterAverageEarnings(const master::FieldBytes& m, const TNewPeriod& period,
                                           const TQuarterContext& quarter) {
  const double hours = m.i32(kf::HODCTVRTLETI);
  if (hours <= 0) return 0;
  try {
    const double first_queued = m.i32(kf::HRUBAMZDAIQ);
    const double fund = m.i32(kf::FONDPD_Q);
    const double part = fund > 0 ? round_even(first_queued / fund * hours) : first_queued;
    const double base = m.i32(kf::HRUBAMZDACTVRTLETI) + part;
    double amount = round_even(base / hours * 100 * 100) / 100;
    bool not_found = false;
    try {
      payrolldata::RaiseToGuaranteedWage(quarter.guaranteed_wages, m.u8(kf::PRACPOMER), m.u8(kf::SPECPRACPOM),
                                         m.u8(kf::TARIFTRIDA), m.u8(kf::DUCHODCE), m.i16(kf::ZAKONUVAZEK) / 100.0,
                                         not_found, amount, quarter.has_wage_classification, period.year);
    } catch (const core::statutory::StatutoryYearMissing&) {
      // The message named the year the statutory table lacks: the average
      // stands as earned, raised to no minimum of another year.
    }
    const double average = round_even(amount * 100);
    if (!std::isfinite(average) || average < 0 || average > std::numeric_limits<std::int32_t>::max()) return 0;
    return static_cast<std::int32_t>(average);
  } catch (const std::exception&) {
    return 0;
  }
}

void RollQuarterAverageEarnings(master::FieldBytes m, const TNewPeriod& period, const TQuarterContext& quarter) {
  if (m.u8(kf::PRACSTAV) >= 8) return;
  m.set_i32(kf::PRUMZPMINQ, m.i32(kf::PRUMZP));
  m.set_i32(kf::PRUMZP, ComputeQuarterAverageEarnings(m, period, quarter));
  m.set_i16(kf::DNYCTVRTLETI, 0);
  m.set_i32(kf::HODCTVRTLETIMINQ, m.i32(kf::HODCTVRTLETI));
  m.set_i32(kf::HODCTVRTLETI, 0);
  m.set_i32(kf::HRUBAMZDACTVRTLETI, 0);
  m.set_i32(kf::FONDPD_Q, 0);
  m.set_i32(kf::HRUBAMZDAIQ, m.i32(kf::HRUBAMZDAIIQ));
  m.set_i32(kf::HRUBAMZDAIIQ, m.i32(kf::HRUBAMZDAIIIQ));
  m.set_i32(kf::HRUBAMZDAIIIQ, m.i32(kf::HRUBAMZDAIVQ));
  m.set_i32(kf::HRUBAMZDAIVQ, 0);
}

void ComputeQuarterWeeklyTime(master::FieldBytes m, const TNewPeriod& period) {
  const int kind = m.u8(kf::PRACPOMER);
  const bool counted = kind == 0 || kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9;
  if (!counted || m.u8(kf::SPECPRACPOM) == 6) return;
  // The quarter before the new month; its weekly hours are last year's for
  // a January to March.
  const bool last_year = period.month <= 3;
  const int year = last_year ? period.year - 1 : period.year;
  int first = last_year ? 10 : (period.month - 1) / 3 * 3 - 2;
  const int last = first + 2;
  const master::Field weekly = last_year ? master::Field(kf::TYDENUVAZVMESMR) : master::Field(kf::TYDENUVAZVMES);
  const auto t = [&](int month) { return static_cast<int>(m.i16(weekly, month)); };
  const int start_month = m.u8(kf::NASTUPM);
  const bool started_this_year = m.u16(kf::NASTUPR) == year;
  const std::int32_t agreed = m.i16(kf::SKUTUVAZEK) * 10;
  if (started_this_year && start_month >= first) {
    m.set_i32(kf::TPD_Q, agreed);
    return;
  }
  for (int i = 0; i < 2; ++i)
    if (t(first) == 0) ++first;
  bool constant = true;
  for (int k = first; k < last; ++k) constant = constant && t(k) == t(k + 1);
  if (constant) {
    m.set_i32(kf::TPD_Q, t(last) * 10);
    return;
  }
  const int first_day = started_this_year && start_month == first ? m.u8(kf::NASTUPD) : 1;
  double days = 0;
  double sum = 0;
  for (int k = first; k <= last; ++k) {
    const int d = core::DaysInMonthOfYear(year, k) - (k == first ? first_day - 1 : 0);
    days += d;
    sum += static_cast<double>(d) * t(k);
  }
  m.set_i32(kf::TPD_Q, days < 1 ? agreed : core::RoundHalfAwayToInt(sum * 10 / days + 0.49));
}

void ComputeQuarterWeeklyTimeFromHours(master::FieldBytes m, const TNewPeriod& period) {
  if (m.u8(kf::PRACPOMER) != 1 || m.u8(kf::SPECPRACPOM) == 6) return;
  if (!core::statutory::law_in_force(core::statutory::LawChange::kQuarterWeeklyTimeFromHours, period.year,
                                     period.month) ||
      m.i32(kf::TPD_Q) != 0)
    return;
  // The figure stands only from October 2025 on, where the hours are spread
  // over the calendar weeks of the quarter; the working-day spread of the
  // months before never reached the record.
  const bool last_year = period.month <= 3;
  const int year = last_year ? period.year - 1 : period.year;
  const int last = last_year ? 12 : (period.month - 1) / 3 * 3;
  const std::int64_t quarter_end = core::CivilToSerial(year, last, core::DaysInMonthOfYear(year, last));
  const std::int64_t quarter_start = core::CivilToSerial(year, last - 2, 1);
  const std::int64_t started = core::CivilToSerial(m.u16(kf::NASTUPR), m.u8(kf::NASTUPM), m.u8(kf::NASTUPD));
  // Both days counted; one who started after the quarter has no days in it.
  const std::int64_t days = quarter_end - std::max(started, quarter_start) + 1;
  if (days < 1) return;
  const double hours = m.i32(kf::HODCTVRTLETIMINQ);
  m.set_i32(kf::TPD_Q, core::RoundHalfAwayToInt(hours * 10 / (static_cast<double>(days) / 7)));
}

void CarryOverHolidayBalances(master::FieldBytes m) {
  const std::int32_t cut = m.u8(kf::KATZPRAC) < 3 ? m.i32(kf::DOVKRACABSENCEHOD) : 0;
  std::int32_t taken = m.i32(kf::DOVCERPANIHOD);
  const std::int32_t additional = m.i32(kf::DOVDODATKOVAHOD);
  taken = taken > additional ? taken - additional : 0;
  std::int32_t transferred = m.i32(kf::DOVPREVODHOD);
  std::int32_t remainder = m.i32(kf::DOVZUSTPREDCHROKYHOD);
  if (taken > transferred) {
    taken -= transferred;
  } else {
    transferred -= taken;
    taken = 0;
    remainder += transferred;
  }
  transferred = 0;
  const std::int32_t taken_last_year = m.i32(kf::DOVCERPANILONSKEHOD);
  remainder = remainder > taken_last_year ? remainder - taken_last_year : 0;
  m.set_i32(kf::DOVCERPANILONSKEHOD, 0);
  m.set_i16(kf::DOVNAROKKATDOV7, 0);
  m.set_i16(kf::DOVNAROKZAKON, 0);
  const std::int32_t available = remainder + m.i32(kf::DOVNAROKHOD) + m.i32(kf::DOVUPRAVAHOD) - cut;
  if (available > taken) remainder = available - taken;
  m.set_i32(kf::DOVCERPANIHOD, taken);
  m.set_i32(kf::DOVPREVODHOD, transferred);
  m.set_i32(kf::DOVZUSTPREDCHROKYHOD, remainder);
  const int left_2020 = m.i16(kf::DOVZUSTAT2020);
  const int taken_2020 = m.i16(kf::DOVCERPANI2020);
  m.set_i16(kf::DOVZUSTAT2020, static_cast<std::int16_t>(left_2020 > taken_2020 ? left_2020 - taken_2020 : 0));
  m.set_i16(kf::DOVCERPANI2020, 0);
}

bool HasPensionContributionOfKindL(const master::FieldBytes& m) {
  for (int row = 1; row <= 5; ++row)
    if (m.ch(master::Member(kf::PP, row, master::pp_row::DRUH)) == 'L' &&
        m.u8(master::Member(kf::PP, row, master::pp_row::TYPSAZ)) == 3)
      return true;
  return false;
}

bool TakesPartInTaxReconciliation(const master::FieldBytes& m) {
  const int status = m.u8(kf::PRACSTAV);
  if (m.u8(kf::EINDIKACEZRUSENEVETY) == 1 || status == 10 || status == 30) return false;
  if (status >= 20 && status <= 27 && m.i32(kf::ZDANPRIJEM) == 0) return false;
  return m.i32(kf::IDNASLEDNY) == 0 && m.u8(kf::SOUBEH) == 0;
}

bool BuildTaxReconciliationBase(const master::FieldBytes& m, TTaxReconciliationLists& lists) {
  if (!TakesPartInTaxReconciliation(m) || lists.closed_year == nullptr) return false;
  namespace sleva = master::sleva_row;
  namespace rzd = payrolldata::rzd;
  auto record = std::make_unique<payrolldata::Type_RZD_obj>();
  platform::ByteView r = record->Fields();
  const auto text = [&](const auto& to, const auto& from) {
    const int width = static_cast<int>(std::remove_cvref_t<decltype(to)>::kWidth) - 1;
    r.set(to, core::utf8_substr(core::TrimSpaces(m.text(from)), 0, width));
  };
  r.set(rzd::ID_ZAM, m.i32(kf::ID_ZAM));
  r.set(rzd::STREDISKO, m.i32(kf::UTVAR));
  text(rzd::JMENO, kf::KRESTNI);
  text(rzd::PRIJMENI, kf::PRIJMENI);
  text(rzd::TITUL_PRED, kf::TITUL);
  text(rzd::TITUL_ZA, kf::TITULZA);
  text(rzd::RC1, kf::RODNECIS1);
  text(rzd::RC2, kf::RODNECIS2);
  text(rzd::PSC, kf::ADRESAPSC);
  const std::string address =
      params::FormatAddress(3, core::TrimSpaces(m.text(kf::ADRESAULICE)), core::TrimSpaces(m.text(kf::ADRESACISLO)),
                            core::TrimSpaces(m.text(kf::ADRESAPSC)), core::TrimSpaces(m.text(kf::ADRESAOBEC)), "",
                            core::TrimSpaces(m.text(kf::ADRESACISLOORIENTACNI)));
  r.set(rzd::ADRESA, core::PadRightToWidth(" ", core::utf8_substr(address, 0, 55), 55));
  r.set(rzd::ZALOHY, m.i32(kf::DANZALOHA));
  r.set(rzd::PRIJEM, m.i32(kf::ZDANPRIJEM));
  r.set(rzd::BONUS_VYPLACENY, m.i32(kf::DANBONUS));
  for (int month = 1; month <= 12; ++month) r.set(rzd::INVALIDITA, month, m.u8(kf::INVALIDITA, month));
  r.set(rzd::NASTUP, m.date(kf::NASTUP));
  r.set(rzd::VYSTUP_LONI, m.date(kf::VYSTUP));
  for (int child = 1; child <= kChildRows; ++child) {
    const auto of = [child](const master::Field& f) { return master::Member(kf::SLEVANADETI, child, f); };
    const std::string rc1 = core::TrimSpaces(m.text(of(sleva::RODCIS1)));
    r.set(rzd::DITE_RC1, child, core::utf8_substr(rc1, 0, 6));
    r.set(rzd::DITE_RC2, child, core::utf8_substr(core::TrimSpaces(m.text(of(sleva::RODCIS2))), 0, 4));
    r.set(rzd::DITE_JMENO, child, core::utf8_substr(core::TrimSpaces(m.text(of(sleva::KRESTNI))), 0, 20));
    r.set(rzd::DITE_PRIJMENI, child, core::utf8_substr(core::TrimSpaces(m.text(of(sleva::PRIJMENI))), 0, 35));
    // A birth number that gives no date leaves the child's date empty.
    r.set(rzd::DITE_NAROZEN, child, rc1.empty() ? core::TYPDATUM{} : master::BirthNumberToDate(rc1));
    const master::Field order = of(sleva::MESVYSEDANZVYH);
    const master::Field marks = of(sleva::ZTPP);
    for (int slot = 0; slot <= 13; ++slot) {
      r.set(rzd::DITE_PORADI, child, slot, static_cast<char>(m.bytes()[order.offset + static_cast<std::size_t>(slot)]));
      r.set(rzd::DITE_ZTPP, child, slot, m.bytes()[marks.offset + static_cast<std::size_t>(slot)]);
    }
  }
  // The note the user wrote to last year's reconciliation stays with him.
  if (lists.last_year != nullptr)
    if (const payrolldata::Type_RZD_obj* before = lists.last_year->FindByKey(m.i32(kf::ID_ZAM)))
      r.set(rzd::POZNAMKA, before->Fields().text(rzd::POZNAMKA));
  lists.closed_year->Add(std::move(record));
  return true;
}

void ResetEmployeeForNewYear(master::FieldBytes m, std::int32_t position, const TNewPeriod& period,
                             bool paternity_in_december, TTaxReconciliationLists* reconciliation) {
  const int closed_year = period.year - 1;
  const int status = m.u8(kf::PRACSTAV);
  m.set_u8(kf::SPECPRACPOMMINMES, m.u8(kf::SPECPRACPOM));
  // The closed year's wage lists become last year's, last year's the year
  // before's; the record's place in the file is its place in those lists.
  m.set_i32(kf::MZLPOSPREDLONI, m.i32(kf::MZLPOSMINROK));
  m.set_i32(kf::MZLPOSMINROK, position);
  for (int month = 1; month <= 12; ++month) {
    m.set_i32(kf::MZLPOSPREDLONI_A, m.i32(kf::MZLPOSMINROK_A, month), month);
    m.set_i32(kf::MZLPOSMINROK_A, m.i32(kf::MZLPOSNENUL_A, month), month);
    m.set_ch(kf::PREDLONIROCNIUCASTDP, m.ch(kf::LONIROCNIUCASTDP, month), month);
    m.set_ch(kf::LONIROCNIUCASTDP, m.ch(kf::ROCNIUCASTDP, month), month);
  }

  // The year's weekly hours stay as last year's: the first quarter's
  // weekly time is computed from them.
  for (int month = 1; month <= 12; ++month) m.set_i16(kf::TYDENUVAZVMESMR, m.i16(kf::TYDENUVAZVMES, month), month);
  if (weekly_hours_kind(m.u8(kf::PRACPOMER))) {
    m.set_i16(kf::TYDENUVAZVMES, m.i16(kf::TYDENUVAZVMES, 12), 1);
    m.set_i16(kf::DENNIUVAZ, 0);
  } else {
    m.set_i16(kf::TYDENUVAZVMES, m.i16(kf::SKUTUVAZEK), 1);
  }
  for (int month = 2; month <= 12; ++month) m.set_i16(kf::TYDENUVAZVMES, 0, month);
  for (int month = 1; month <= 12; ++month) m.set_i16(kf::ROCNARDOVVMES, 0, month);

  m.set_i32(kf::ZAKLZVLDANELR, m.i32(kf::ZAKLZVLDANE));
  m.set_i32(kf::DANSRAZKOULR, m.i32(kf::DANSRAZKOU));
  m.set_i32(kf::ZAKLZVLDANE, 0);
  m.set_i32(kf::DANSRAZKOU, 0);

  if (m.u8(kf::EINDIKACEZRUSENEVETY) != 1) {
    if (status < 8) CarryOverHolidayBalances(m);
    const bool reconciled = reconciliation != nullptr ? BuildTaxReconciliationBase(m, *reconciliation)
                                                      : TakesPartInTaxReconciliation(m);
    const bool long_gone = status >= 20 && status <= 27 &&
                           on_or_before(m.u8(kf::VYSTUPD), m.u8(kf::VYSTUPM), m.u16(kf::VYSTUPR), 1, 1, closed_year);
    if (long_gone && !HasPensionContributionOfKindL(m) && m.u8(kf::EINDIKACEZRUSENEVETY) != 2 &&
        m.i16(kf::KDNYNEMOC) == 0 && !reconciled)
      m.set_u8(kf::EINDIKACEZRUSENEVETY, 99);
  }
  // What was taken belongs to the closed year.
  m.set_i32(kf::DOVCERPANIHOD, 0);

  m.set_i32(kf::MZLPOSPRVNINENULMES, 0);
  for (int month = 1; month <= 12; ++month) m.set_i32(kf::MZLPOSNENUL_A, 0, month);

  // Slots 0 and 1 of the children's marks hold the closed year's December
  // and the month after; the new year's months start open.
  for (int row = 1; row <= kChildRows; ++row) {
    const master::Field marks = master::Member(kf::SLEVANADETI, row, master::sleva_row::MESVYSEDANZVYH);
    const master::Field disability = master::Member(kf::SLEVANADETI, row, master::sleva_row::ZTPP);
    for (int i = 0; i < 2; ++i) {
      m.set_ch(marks, m.ch(marks, 12 + i), i);
      m.set_u8(disability, m.u8(disability, 12 + i), i);
    }
    for (int i = 2; i <= 13; ++i) {
      m.set_ch(marks, 'X', i);
      m.set_u8(disability, 0, i);
    }
  }

  m.clear(kf::ODHLAS122024);
  if (!paternity_in_december) m.set_u8(kf::DNYOTCOVSKE, 0);
  m.clear(kf::NAHRPRACVOLNOAKCEDETI);
  m.set_i32(kf::AKTDOHODAODPRHOD, 0);
  m.set_u8(kf::FREEDAYSNAROK, status > 7 && status != 10 ? std::uint8_t{0} : m.u8(kf::FREEDAYSROCNAR));
}

bool TakeNextMonthWageValues(master::FieldBytes m) {
  const int status = m.u8(kf::PRACSTAV);
  if ((status >= 20 && status <= 27) || status == 31 || status == 40 || status == 50) return false;
  if (m.u8(kf::MZDSOUSTDALSIMES) == 0 && m.i32(kf::MZDZAKLADDALSIMES) == 0 && m.u8(kf::TARIFTRIDADALSIMES) == 0 &&
      m.u8(kf::TARIFSTDALSIMES) == 0 && m.i32(kf::PROFESEDALSIMES) == 0)
    return false;
  m.set_u8(kf::MZDSOUST, m.u8(kf::MZDSOUSTDALSIMES));
  m.set_i32(kf::MZDZAKLAD, m.i32(kf::MZDZAKLADDALSIMES));
  m.set_u8(kf::TARIFTRIDA, m.u8(kf::TARIFTRIDADALSIMES));
  m.set_u8(kf::TARIFST, m.u8(kf::TARIFSTDALSIMES));
  m.set_i32(kf::PROFESE, m.i32(kf::PROFESEDALSIMES));
  return true;
}

bool ApplyPublicSalaryTariffOfApril(master::FieldBytes m, int table_version) {
  const int status = m.u8(kf::PRACSTAV);
  const int form = m.u8(kf::MZDSOUST);
  const int scale = m.u8(kf::STUPNICEPT);
  const int step = m.u8(kf::TARIFST);
  const int cls = m.u8(kf::TARIFTRIDA);
  if (!(status <= 7 || status == 10 || status == 30) || !(form == 0 || form == 2) || !(scale == 1 || scale == 2) ||
      step < 1 || step > 12 || cls < 1 || cls > 16)
    return false;
  const std::int32_t tariff = payrolldata::PublicSalaryTariffOf(table_version, scale, step, cls);
  if (tariff == 0) return false;
  m.set_i32(kf::MZDZAKLAD, tariff);
  return true;
}

void CloseAssessmentHistoryMonth(master::FieldBytes m, const TNewPeriod& period) {
  m.set_u8(kf::KDNYPRUMNP, m.u8(kf::KDNYPRUMNP, kSlotProcessed), kSlotLatest);
  m.set_i32(kf::VYMZAKLNP, m.i32(kf::VYMZAKLNP, kSlotProcessed), kSlotLatest);
  m.set_u8(kf::PRODLRO_M, period.month);
  m.set_u16(kf::PRODLRO_R, static_cast<std::uint16_t>(period.year - 1));
}

void ShiftAssessmentHistory(master::FieldBytes m, const TNewPeriod& period) {
  for (int i = 1; i <= kSlotLatest; ++i) {
    m.set_i32(kf::VYMZAKLNP, m.i32(kf::VYMZAKLNP, i), i - 1);
    m.set_u8(kf::KDNYPRUMNP, m.u8(kf::KDNYPRUMNP, i), i - 1);
  }
  const bool entered_in_closed_month =
      m.u8(kf::VSTUPM) == period.previous_month() && m.u16(kf::VSTUPR) == period.previous_year();
  const bool continues = same_date(m.u8(kf::NASTUPD), m.u8(kf::NASTUPM), m.u16(kf::NASTUPR), m.u8(kf::PREDVYSTD),
                                   m.u8(kf::PREDVYSTM), m.u16(kf::PREDVYSTR));
  if (entered_in_closed_month && !continues) {
    for (int i = 0; i <= kSlotLatest; ++i) {
      m.set_i32(kf::VYMZAKLNP, 0, i);
      m.set_u8(kf::KDNYPRUMNP, 0, i);
    }
  }
  CloseAssessmentHistoryMonth(m, period);
}

void ResetEmployeeForNewMonth(master::FieldBytes m, const TNewPeriod& period, const TQuarterContext& quarter) {
  const int month = period.month;
  m.set_u8(kf::SPECPRACPOMMINMES, m.u8(kf::SPECPRACPOM));
  if (m.u8(kf::EINDIKACEZRUSENEVETY) == 99) m.set_u8(kf::EINDIKACEZRUSENEVETY, 1);
  const bool cancelled = m.u8(kf::EINDIKACEZRUSENEVETY) == 1;
  int status = m.u8(kf::PRACSTAV);

  m.set_u8(kf::MESP, 0);
  m.set_u16(kf::HFPOS, 0);
  m.set_u8(kf::INDIKZAVEDMINMES, 0);
  m.set_i32(kf::ZALOHAVYPL, 0);
  if (m.u8(kf::UCHAZECUP) == 2) {
    m.set_u8(kf::UCHAZECUP, 0);
    m.set_u8(kf::SRAZITZDRAVPOJ, 2);
  }

  if (status < 30 && status != 10) {
    m.set_u8(kf::POJISTENMINMESMINUS3, m.u8(kf::POJISTENMINMESMINUS2));
    m.set_u8(kf::POJISTENMINMESMINUS2, m.u8(kf::POJISTENMINMESMINUS1));
    m.set_u8(kf::POJISTENMINMESMINUS1, m.u8(kf::POJISTENMINMES));
    m.set_u8(kf::POJISTENMINMES, m.u8(kf::POJISTENMES));
    m.set_u8(kf::POJISTOVNAMINMES, m.u8(kf::POJISTOVNA));
    m.set_u8(kf::DUCHODCEMINMES, m.u8(kf::DUCHODCE));
    m.set_u8(kf::STUDUJICIMINMES, m.u8(kf::STUDUJICI));
  }
  if (m.u8(kf::SRAZITPOJISTNESOC) == 2 && (status == 20 || cancelled)) m.set_u8(kf::SRAZITPOJISTNESOC, 1);

  for (const master::Field& f : kMonthValues) m.clear(f);
  if (m.u8(kf::KALENDAR) > 99) m.set_u8(kf::KALENDAR, static_cast<std::uint8_t>(m.u8(kf::KALENDAR) - 100));

  if (status < 8 && m.u8(kf::UPLATNENISLEVY) == 3) m.set_u8(kf::UPLATNENISLEVY, 1);
  if (status == 1) {
    // The maternity leave that began in the closed month ends the parental
    // leave's dates.
    const core::TYPDATUM maternity = m.date(kf::MD_OD);
    if (maternity.MES == period.previous_month() && maternity.ROK == period.previous_year()) {
      m.clear(kf::ZACRD);
      m.clear(kf::KONPOBRP);
    }
  }

  // Agreement hours of the last twelve months, the newest last.
  if (status < 8 && m.u8(kf::PRACPOMER) == 1) {
    for (int i = 1; i <= 12; ++i) m.set_i32(kf::DPCODPRHODVMES, m.i32(kf::DPCODPRHODVMES, i + 1), i);
  } else {
    for (int i = 1; i <= 12; ++i) m.set_i32(kf::DPCODPRHODVMES, 0, i);
  }
  m.set_i32(kf::DPCODPRHODVMES, 0, 13);

  if (status < 8) {
    if (weekly_hours_kind(m.u8(kf::PRACPOMER))) {
      m.set_i16(kf::TYDENUVAZVMES, 2000, month);
      m.set_i16(kf::DENNIUVAZ, 0);
    } else {
      m.set_i16(kf::TYDENUVAZVMES, m.i16(kf::SKUTUVAZEK), month);
    }
    m.set_i32(kf::UTVARMES, m.i32(kf::UTVAR), month);
  }

  carry_child_marks(m, status, month);

  if (status == 10) {
    m.set_u8(kf::INDIKZAVEDMINMES, 1);
    m.set_u8(kf::PRACSTAV, 0);
    status = 0;
  } else if (status >= 20 && status <= 27) {
    m.set_u16(kf::SLUZAUTO, 0);
    m.set_u8(kf::KALENDAR, 0);
    m.set_u16(kf::KALPOS, 0);
  }
  if (m.u8(kf::VYSTMES) == 2) {
    if (m.u8(kf::UPLATNENISLEVY) != 5) m.set_u8(kf::UPLATNENISLEVY, 0);
    for (int row = 0; row < kDeductionRows; ++row) m.set_u8(master::Member(kf::SR, row, master::sr_row::PORADI), 0);
    if (m.u8(kf::SRAZITZDRAVPOJ) == 2) m.set_u8(kf::SRAZITZDRAVPOJ, 1);
  }
  empty_paid_off_deductions(m);
  const int special = m.u8(kf::SPECPRACPOM);
  if (status < 8 && (special < 2 || special == 5) && !(m.u8(kf::PRACPOMER) == 2 || m.u8(kf::PRACPOMER) == 22))
    m.clear(kf::DATUMPRIHLSP);
  if (status == 1 || status == 3 || status == 5) m.set_u8(kf::SRAZITZDRAVPOJ, 3);
  if (status == 3 && parental_period_ends(m.date(kf::DATUMNARPOSLDITETE), period)) {
    m.set_u8(kf::PRACSTAV, 2);
    status = 2;
  }
  if (m.text(kf::STOBCANSTVI).empty()) m.set_text(kf::STOBCANSTVI, "CZ");

  const bool leaves_on_first_day = m.u8(kf::VYSTUPD) == 1 && m.u8(kf::VYSTUPM) == month &&
                                   m.u16(kf::VYSTUPR) == period.year;
  if (status < 20 || leaves_on_first_day) ShiftAssessmentHistory(m, period);
  if (employed_only_in_closed_month(m, period)) CloseAssessmentHistoryMonth(m, period);
  m.set_u8(kf::KDNYPRUMNP, 0, kSlotProcessed);
  m.set_i32(kf::VYMZAKLNP, 0, kSlotProcessed);

  if (quarter_start(month) && m.u8(kf::INDIKZAVEDMINMES) == 0 && status <= 7) {
    RollQuarterAverageEarnings(m, period, quarter);
    m.set_i32(kf::TPD_MINQ, m.i32(kf::TPD_Q));
    m.set_i32(kf::TPD_Q, m.i32(kf::TPD_NASLQ));
    m.set_i32(kf::TPD_NASLQ, 0);
    // The first quarters after the weekly hours were first kept by month.
    if ((month == 1 || month == 4) &&
        core::statutory::law_in_force(core::statutory::LawChange::kQuarterWeeklyTimeFromMonths, period.year, month) &&
        m.i32(kf::TPD_Q) == 0)
      ComputeQuarterWeeklyTime(m, period);
    ComputeQuarterWeeklyTimeFromHours(m, period);
  }
  m.set_i32(kf::PRUMZPNASLQ, 0);
}

namespace {

constexpr const char* kRateTypesTitle =
    "Protokol informační: rušení Typ sazby 11, 13, 14 ve verzi 2025 (Mzdové údaje - Příplatky)";

core::TExtInfotext rate_types_protocol() {
  core::TExtInfotext protocol;
  protocol.AddLine("====", core::kLinePlain);
  protocol.AddLine(kRateTypesTitle, core::kLineHeading);
  protocol.AddLine("====", core::kLinePlain);
  protocol.AddLine("Kmenové údaje / záložka Mzdové údaje / sekce Příplatky", core::kLinePlain);
  protocol.AddLine("V nové verzi 2025 zrušíme možnost výběru hodnot 11, 13, 14 na údajích Typ sazby", core::kLineHeading);
  protocol.AddLine("Následující seznam vypisuje, kde máte použito, lze vytisknout", core::kLinePlain);
  protocol.AddLine("Případně kontaktujte naši firmu", core::kLinePlain);
  protocol.AddLine("====", core::kLinePlain);
  return protocol;
}

// The supplements whose rate types the next version drops, one block each.
void list_dropped_rate_types(const master::FieldBytes& m, core::TExtInfotext& protocol) {
  for (int row = 1; row <= 5; ++row) {
    const int type = m.u8(master::Member(kf::PP, row, master::pp_row::TYPSAZ));
    if (type != 11 && type != 13 && type != 14) continue;
    protocol.AddLine("--------", core::kLinePlain);
    protocol.AddLine(std::to_string(m.i32(kf::OSCIS)) + " " + m.text(kf::PRIJMENI) + " " + m.text(kf::KRESTNI),
                     core::kLineError);
    protocol.AddLine("Údaj MZDY: " + std::to_string(row + 12) + "b má hodnotu, kterou v nové verzi 2025 zrušíme: " +
                         std::to_string(type),
                     core::kLinePlain);
    protocol.AddLine("--- Ve verzi 2025 vynulujeme celý řádek ---", core::kLinePlain);
  }
}

bool init_new_month_data(bool december, core::TExtInfotext& rate_types,
                         std::optional<core::TExtInfotext>& client_protocol);

}  // namespace

bool InitNewMonthData(bool december) {
  core::TExtInfotext rate_types = rate_types_protocol();
  std::optional<core::TExtInfotext> client_protocol;
  const bool done = init_new_month_data(december, rate_types, client_protocol);
  // Whatever a failure leaves goes with the new month's rollback.
  base::RefreshWageListArchiveNames();
  if (client_protocol) {
    core::TProtocolWindowSettings settings;
    settings.caption = client_protocol->GetStoredLine(1).Text;
    (void)core::ProtocolViewer().ShowProtocol(*client_protocol, settings);
  }
  if (rate_types.HasMarkedLines()) {
    core::InformOk("Info", "Je zapotřebí abyste si v IN 01/2025 u některých zaměstnanců v 1.1. zkontrolovali\r"
                           "Kmenová data - Mzdové údaje - Příplatky - Údaje 13b-17b Typ sazba.\rPo stisknutí OK Vám "
                           "zobrazíme protokol o rušených hodnotách");
    core::TProtocolWindowSettings settings;
    settings.caption = kRateTypesTitle;
    settings.show_error_filter = true;
    (void)core::ProtocolViewer().ShowProtocol(rate_types, settings);
  }
  return done;
}

namespace {

bool init_new_month_data(bool december, core::TExtInfotext& rate_types,
                         std::optional<core::TExtInfotext>& client_protocol) {
  try {
    TNewPeriod period;
    if (!advance_parameter_record(period, december)) return false;
    const std::string company_id =
        core::IntToStrPadLeft("0", static_cast<std::uint32_t>(params::CompanyParams().CompanyIdNumber()), 8);
    if (params::IsPensionIncreaseClient(company_id)) client_protocol = ClientPensionProtocol(period);
    // The records are converted and the label filled with the new month's
    // parameters.
    params::ResetCompanyParams();
    (void)params::CompanyParams();
    const base::TParamSpust_obj& sp = base::StartParams();
    if (!general_schedules_from_templates(period)) return false;
    if (!delete_work_files(sp)) return false;

    payrolldata::TExtObjectListZarucMzd guaranteed_wages(0);
    TQuarterContext quarter;
    if (quarter_start(period.month)) {
      (void)guaranteed_wages.Load(nullptr);
      quarter.guaranteed_wages = &guaranteed_wages;
      quarter.has_wage_classification = params::CompanyParams().HasWageClassification();
    }

    // The GDPR log is opened before anything is written, so that a log that
    // cannot take the entries is told while the user can still act on it.
    records::TExtObjectListGdprLog gdpr_log;
    bool gdpr_open = false;
    if (params::CompanyParams().ItemValue("P326") != 0) {
      try {
        gdpr_open = gdpr_log.OpenForAppend();
      } catch (const std::exception&) {
        gdpr_open = false;
      }
      if (!gdpr_open)
        core::InformOk("Info", "Nepodařilo se otevřít soubor: " + gdpr_log.GetFileName() +
                                   "nebo jiná chyba\rNelze případným zaměstnancům přidat Gdpr záznamy během "
                                   "zahájení nového měsíce\rPo odkliknutí pokračujeme dál, přesto informujte prosím "
                                   "naši firmu");
    }
    std::vector<TPendingGdprEntry> gdpr_entries;

    master::TExtObjectListKmen list;
    (void)list.LoadWithStatuses(nullptr, 31, true, true, true);
    if (list.DataDamaged || list.FileStream() == nullptr) return false;
    std::set<std::int32_t> paternity;
    payrolldata::TExtObjectListRZD closed_year(static_cast<std::uint16_t>(period.year - 1));
    payrolldata::TExtObjectListRZD last_year(static_cast<std::uint16_t>(period.year - 1));
    TTaxReconciliationLists reconciliation{&closed_year, nullptr};
    if (december) {
      // The closed year's reconciliation is kept in a file of its own; it
      // and last year's lie outside the new month, so a stopped new month
      // puts them back as they were.
      for (const int year : {int{base::kProcessingYear}, base::kProcessingYear - 1})
        if (!NoteNewMonthFileChange(platform::resolve_path_case(reconciliation_file_path(sp, year)))) return false;
      if (!payrolldata::EnsureReconciliationFile(true)) return false;
      if (!open_reconciliation_lists(sp, closed_year, last_year, reconciliation)) return false;
      // The links that become last year's must hold before the lists move.
      if (!payrolldata::CheckPayrollSheetLinks(list)) return false;
      if (!read_december_paternity(list, sp, paternity)) return false;
      if (!move_wage_lists_to_archive(sp)) return false;
      if (!core::RemoveFilesByMask(sp.GetPeriodSesDir(), "RZ*.*", false, false,
                                   "Zahájení nového měsíce nebude provedeno"))
        return false;
    }
    const bool next_month_values = params::IsClientIdSetB(company_id);
    const int p004 = static_cast<int>(params::CompanyParams().ItemValue("P004"));
    const bool new_public_tariffs =
        core::statutory::law_change_from(core::statutory::LawChange::kPublicSalaryScales14) ==
            core::statutory::YearMonth{period.year, period.month} &&
        p004 >= 1 && p004 <= 3;
    const int tariff_table = params::CompanyParams().GetTariffTableVersion();
    const payrolldata::THolidayCompany holiday_company = payrolldata::HolidayCompanyOf(params::CompanyParams());
    for (int i = 0; i < list.Count(); ++i) {
      master::Type_Kmen_obj* employee = list.RecordAt(i);
      if (employee == nullptr) continue;
      const bool entered = employee->m().u8(kf::PRACSTAV) == 10;
      if (december) {
        const int status = employee->m().u8(kf::PRACSTAV);
        list_dropped_rate_types(employee->m(), rate_types);
        ResetEmployeeForNewYear(employee->m(), employee->m().u16(kf::FPOS), period,
                                paternity.contains(employee->EmployeeId()), &reconciliation);
        // The new year's holiday entitlement; a failure has told so and
        // leaves the record without it.
        if (employee->m().u8(kf::EINDIKACEZRUSENEVETY) != 1 && employee->m().u8(kf::EINDIKACEZRUSENEVETY) != 99 &&
            status != 10 && status != 30) {
          master::KmenImage copy = employee->Image();
          if (payrolldata::ComputeEmployeeHolidayEntitlement(1, copy.rec, true, holiday_company))
            employee->SetRecord(std::move(copy), false);
        }
      }
      const bool cancelled_now = employee->m().u8(kf::EINDIKACEZRUSENEVETY) == 99;
      // Before the month's steps: the quarter's guaranteed wage and the
      // tariffs read the new values.
      if (next_month_values) (void)TakeNextMonthWageValues(employee->m());
      ResetEmployeeForNewMonth(employee->m(), period, quarter);
      if (client_protocol) RaiseClientPensionContribution(employee->m(), period, *client_protocol);
      if (new_public_tariffs) (void)ApplyPublicSalaryTariffOfApril(employee->m(), tariff_table);
      if (gdpr_open) collect_gdpr_entry(employee->m(), entered, cancelled_now, period, gdpr_entries);
      if (!entered) continue;
      // A newly entered employee's holiday for the rest of the year; a
      // failure has told so and leaves the record without it.
      master::KmenImage copy = employee->Image();
      if (payrolldata::ComputeEmployeeHolidayEntitlement(1, copy.rec, true, holiday_company))
        employee->SetRecord(std::move(copy), false);
    }
    if (!list.SaveAll()) return false;
    if (december && !save_reconciliation_base(closed_year)) return false;
    if (december && !ExportNewYearEntitlements(list, period)) return false;
    // The label names the period whose records the file holds.
    if (!list.FileStream()->WriteFileLabel('K', true)) return false;
    // Only a month whose records are written has anything to log.
    if (gdpr_open) write_gdpr_entries(gdpr_log, std::move(gdpr_entries), period);
    // Written when the new month is whole, never for one rolled back.
    NoteNewMonthLogEvent(kNewMonthLogEvent);
    return true;
  } catch (const std::exception&) {
    core::InformOk("Interní chyba",
                   "Došlo k nenadálé chybě\rZahájení nového měsíce se nezdařilo\rkontaktujte naši firmu");
    return false;
  }
}

}  // namespace

void UndoYearChangeFiles() {
  namespace fs = std::filesystem;
  std::vector<TArchiveMove>& moves = archive_moves();
  for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
    std::error_code ec;
    fs::create_directories(fs::path(it->from).parent_path(), ec);
    fs::rename(it->to, it->from, ec);
    if (!it->aside.empty()) fs::rename(it->aside, it->to, ec);
  }
  moves.clear();
}

std::vector<TYearChangeMove> YearChangeArchiveMoves(const base::TParamSpust_obj& january) {
  const std::string archive = january.GetArchiveDir();
  // Last year's become the year before's, this year's (the copy the
  // carry-over made) last year's; in this order, as the names free up.
  return {{archive + "MZ_MLMPL.DTA", archive + "MZ_MPL13.DTA",
           "Nepodařilo se přejmenovat soubor loňských mzdových listů na předloňský"},
          {january.GetPeriodDataDir(0) + "MZ_MZLMP.DTA", archive + "MZ_ML13.DTA",
           "Nepodařilo se přejmenovat soubor mzdových listů na loňský"}};
}

std::string YearChangeAsideName(const std::string& path) { return path + ".~YC"; }

bool PutYearChangeFilesBack(const base::TParamSpust_obj& january, TYearChangePutBack& done,
                            const TYearChangeRenameNote& before) {
  namespace fs = std::filesystem;
  done.clear();
  const auto move = [&done, &before](const std::string& from, const std::string& to) {
    if (before && !before(from, to)) return false;
    const fs::path f(from), t(to);
    std::error_code ec;
    fs::create_directories(t.parent_path(), ec);
    if (!core::MoveFileChecked(f.parent_path().string() + "/", f.filename().string(), t.parent_path().string() + "/",
                               t.filename().string(), 2, true))
      return false;
    done.emplace_back(from, to);
    return true;
  };
  const std::vector<TYearChangeMove> moves = YearChangeArchiveMoves(january);
  for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
    const std::string aside = YearChangeAsideName(it->to);
    if ((file_exists(it->to) && !move(it->to, it->from)) || (file_exists(aside) && !move(aside, it->to))) {
      PutYearChangeFilesForward(done);
      return false;
    }
  }
  return true;
}

void PutYearChangeFilesForward(TYearChangePutBack& done) {
  for (auto it = done.rbegin(); it != done.rend(); ++it) {
    std::error_code ec;
    std::filesystem::rename(it->second, it->first, ec);
  }
  done.clear();
}

void KeepYearChangeFiles() {
  // The files the moves replaced stay beside their places: a month back
  // from the new January puts them back.
  archive_moves().clear();
}

}  // namespace pel::mainwindow
