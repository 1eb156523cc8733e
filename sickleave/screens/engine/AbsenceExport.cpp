/*
 * Turns sick-leave cases into absence records and hands them to a target, either a text file or
 * the month's deviation list. ExportSickDays passes its opening checks, locks the target, lets
 * TRun::Case work out each case's records, adds them, saves, and only then stamps the start
 * notices. Both targets build their item through the same helper, so a record carries the same
 * values in the file and in the list. Refusals and progress go to one protocol in the outcome,
 * which TRun writes by reference.
 */
#include "sickleave/screens/engine/AbsenceExport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/month_items.h"
#include "platform/files/shared_file.h"

namespace pel::sickleave::screens {

namespace {

// A deviation record of the month's items with the keys of the record.
std::unique_ptr<payrolldata::Type_MSO_obj> DeviationItem(const AbsenceRecord& record,
                                                         payrolldata::TExtObjectListOdchylky* kinds) {
  auto item = payrolldata::Type_MSO_obj::CreateDeviation(kinds);
  item->SetEmployeeId(record.employee_id);
  (void)item->SetItemByKey("OdKod", std::to_string(record.code));
  // The item is left untouched when the value is 0, and hours are set only for codes above 1000.
  if (record.zvl_dn != 0) (void)item->SetItemByKey("ZvlDN", std::to_string(record.zvl_dn));
  (void)item->SetItemByKey("DenZa", std::to_string(record.den_za));
  (void)item->SetItemByKey("DenKo", std::to_string(record.den_ko));
  if (record.IsHourRecord()) item->SetHours(record.hours);
  return item;
}

constexpr int kNem = 0, kOse = 2, kPpm = 3, kOpp = 5, kDlo = 6;

std::int32_t Ymd(core::TYPDATUM d) { return core::DateToYmdNumber(d); }
bool Empty(core::TYPDATUM d) { return d.DEN == 0 && d.MES == 0 && d.ROK == 0; }

std::string Two(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}

// Holds references to the target, the run and the outcome, so all three must outlive it. The
// period limits are its own copies, because a next-month run shifts them.
class TRun {
 public:
  TRun(IAbsenceTarget& target, const AbsenceExportRun& run, AbsenceExportOutcome& out)
      : target_(target), run_(run), out_(out) {
    p1_ = run.period_first;
    p2_ = run.period_last;
    if (run.next_month) {
      // The first day moves first because the last day is derived from it: 1 March becomes 1
      // April, and the day before 1 May gives 30 April.
      p1_ = core::MonthAfter(p1_);
      p2_ = core::DayBefore(core::MonthAfter(p1_));
    }
  }

  void Heading(std::string t) { out_.protocol.push_back({ProtocolLine::Kind::Heading, std::move(t)}); }
  void Plain(std::string t) { out_.protocol.push_back({ProtocolLine::Kind::Plain, std::move(t)}); }
  void Error(std::string t) { out_.protocol.push_back({ProtocolLine::Kind::Error, std::move(t)}); }
  void Refuse(const SickDaysCase& c, const char* tail) {
    Error("Chyba - neschopenka ID - " + std::to_string(c.id) + tail);
  }
  const char* ByMonth(const char* next, const char* current) const { return run_.next_month ? next : current; }

  // False: the case gave nothing (refused or skipped).
  bool Case(const SickDaysCase& c, std::vector<AbsenceRecord>& records);

  core::TYPDATUM p1_, p2_;

 private:
  IAbsenceTarget& target_;
  const AbsenceExportRun& run_;
  AbsenceExportOutcome& out_;
};

// Works out first the day range (den_za, den_ko) and the part-day hours, then writes up to three
// records. Here den_za 32 means the case began before the period, den_za 33 that the whole days
// follow an hour record for the first day, den_ko 32 that the case runs past the period, and
// den_ko 0 that no end is known. The caller passes an empty vector, since the result is read from
// whether it holds anything.
bool TRun::Case(const SickDaysCase& c, std::vector<AbsenceRecord>& records) {
  if (!c.linked) return Refuse(c, " nelze exportovat, nemá navázané kmenové údaje."), false;
  if (c.cancelled) {
    Error("Chyba - stornovaná neschopenka ID - " + std::to_string(c.id) + " nelze exportovat.");
    return false;
  }
  if (c.kind != kNem && c.kind != kOse && c.kind != kPpm && c.kind != kOpp && c.kind != kDlo)
    return Refuse(c, " automaticky lze exportovat jen nemocenské, mateřské, OČR a otcovská."), false;
  core::TYPDATUM s = c.start, e = c.end;
  if (Empty(s)) return Refuse(c, " není zadán vznik neschopnosti - nelze exportovat."), false;
  if (Ymd(s) > Ymd(p2_))
    return Refuse(c, ByMonth(" vznik neschopnosti až po následujícím obobí zpracování - nelze exportovat.",
                             " vznik neschopnosti po obobí zpracování - nelze exportovat.")),
           false;
  int den_za = 0, den_ko = 0;
  // f is the part of the shift missed on the first day, z the part missed on the last day, and d
  // the date that z belongs to. Once partial is set, no whole-day record is written.
  double w = c.worked, f = 0, z = 0;
  bool partial = false, ends_before = false;
  core::TYPDATUM d{};
  if (Ymd(s) < Ymd(p1_)) {
    den_za = 32;
  } else {
    den_za = s.DEN;
    if (s == c.last_worked && w > 0) {
      double x = c.shift;
      const double ref = run_.next_month ? c.daily_hours : (c.schedule_hours ? c.schedule_hours(s) : 0.0);
      // A shift length that is not set, or is longer than the reference hours, is replaced by the
      // reference, provided there is one.
      if ((x == 0 || x > ref) && ref > 0) x = ref;
      // The whole shift was worked, so the absence begins a day later, and that day must still lie
      // in the period's month. A start on 31 March in a March run moves to 1 April and is refused.
      if (x > 0 && w >= x) {
        if (s == e)
          return Refuse(c, " nelze vytvořit neschopenku, ve stejný den byla odpracována celá pracovní doba."), false;
        s = core::DayAfter(s);
        if (s.MES == p2_.MES && s.ROK == p2_.ROK)
          den_za = s.DEN;
        else
          return Refuse(c, ByMonth(" vznik neschopenky až po následujícím obobí zpracování - nelze exportovat.",
                                   " vznik neschopenky až další měsíc - nelze exportovat.")),
                 false;
      } else {
        // With a shift of 8 hours and 5 worked, f is 3.
        if (x > w) f = x - w;
        // The start day is the only day to report in this period, so its hour record says
        // everything.
        if (s == e || s == p2_) partial = true;
      }
    } else {
      // Hours worked on some other day have no bearing on the start day; clearing w also keeps the
      // later tests of w from firing.
      w = 0;
    }
  }
  if (Empty(e)) {
    // A case of this kind that was already running before the period is skipped without a protocol
    // line, here and below where its end lies past the period.
    if (c.kind == kPpm && den_za == 32) return false;
    den_ko = 0;
    // A case with no end counts as covering the rest of the month only if it is confirmed up to
    // the last day or beyond; otherwise den_ko stays 0.
    if (!Empty(c.confirmed_to) && Ymd(c.confirmed_to) >= Ymd(p2_)) den_ko = 32;
  } else {
    if (Ymd(e) < Ymd(p1_))
      return Refuse(c, ByMonth(" ukončení neschopnosti před následujícím obobí zpracování - nelze exportovat.",
                               " ukončení neschopnosti před obobím zpracování - nelze exportovat.")),
             false;
    // The employee came back on the last day and worked part of it. That day leaves the whole-day
    // range and its missed hours become a record of their own: with an end on the 20th, 8 hours
    // due and 3 worked, z is 5, d is the 20th and the range ends on the 19th.
    if (!(e == p1_) && !partial && c.return_date == e && c.returned && c.last_day_time > 0 &&
        c.last_day_worked > 0) {
      z = c.last_day_time - c.last_day_worked;
      if (z > 0) d = e;
      e = core::DayBefore(e);
      if (w > 0 && Ymd(e) <= Ymd(p1_)) partial = true;
    }
    if (Ymd(e) < Ymd(p1_)) {
      if (z <= 0) return false;
      partial = true;
      ends_before = true;
    }
    if (Ymd(e) > Ymd(p2_)) {
      den_ko = 32;
      // The day of return lies outside the period, so its hours are not reported in this run.
      z = 0;
      if (c.kind == kPpm && den_za == 32) return false;
    } else if (e == p2_) {
      // z above 0 here means that the end was just moved back from the first day of the next
      // month. The absence therefore goes on past this period, and the hours belong to the next
      // one.
      den_ko = z > 0 ? 32 : e.DEN;
      z = 0;
    } else {
      den_ko = e.DEN;
    }
  }
  // The markers are left out of the comparison: den_ko 0 is an open end and den_za 32 an earlier
  // start. A partial case writes no range, so its order does not matter.
  if (den_za > den_ko && den_ko != 0 && den_za != 32 && !partial)
    return Refuse(c, " Do > Od - nelze exportovat."), false;

  const int code = AbsenceDayCode(c);
  AbsenceRecord base;
  base.case_id = c.id;
  base.employee_id = c.employee_id;
  base.personal_number = core::TrimSpaces(c.personal_number);
  base.zvl_dn = c.kind == kDlo ? 90 : c.kind == kOpp ? 7 : 0;
  if (z > 0) {
    AbsenceRecord r = base;
    r.code = code + 1000;
    r.den_za = d.DEN == 1 ? (ends_before ? 32 : 1) : (partial ? 1 : 33);
    r.den_ko = d.DEN;
    r.hours = z;
    records.push_back(r);
  }
  // The first day's missed hours, for example 3 hours with both days set to 10 for a start on the
  // 10th. The whole-day record after it then carries 33 in place of the day number.
  if (w > 0 && f > 0) {
    AbsenceRecord r = base;
    r.code = code + 1000;
    r.den_za = r.den_ko = c.last_worked.DEN;
    r.hours = f;
    records.push_back(r);
    den_za = 33;
  }
  if (!partial) {
    AbsenceRecord r = base;
    r.code = code;
    r.den_za = den_za;
    r.den_ko = den_ko;
    records.push_back(r);
  }
  return !records.empty();
}

}  // namespace

// Both search words are plain lower-case ASCII stems, so different endings and capitals match. The
// cast to unsigned char is needed because std::tolower is undefined for negative values.
bool NoteMeansQuarantine(const std::string& note) {
  std::string lower = core::FromUtf8(core::CodeTable::Ascii, note);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char ch) { return static_cast<char>(std::tolower(static_cast<unsigned char>(ch))); });
  return lower.find("karant") != std::string::npos || lower.find("izol") != std::string::npos;
}

// The order of the tests decides when several apply: a work injury gives 5 even if alcohol is
// marked or the note mentions isolation, and the note is read last.
int AbsenceDayCode(const SickDaysCase& c) {
  switch (c.kind) {
    case kOse:
    case kDlo:
      return 3;
    case kOpp:
      return 21;
    case kPpm:
      return 1;
    default:
      break;
  }
  if (c.work_injury) return 5;
  if (c.other_person || c.alcohol) return 4;
  if (NoteMeansQuarantine(c.note)) return 6;
  return 2;
}

// The year keeps its last two digits, so 5 March 2024 gives "Odch_050324.CSV".
std::string DefaultAbsenceFileName(core::TYPDATUM today, bool next_month) {
  return std::string(next_month ? "BOdch_" : "Odch_") + Two(today.DEN) + Two(today.MES) + Two(today.ROK) + ".CSV";
}

TAbsenceFileTarget::TAbsenceFileTarget(std::string path, bool hsv, payrolldata::TExtObjectListOdchylky& kinds)
    : path_(std::move(path)), hsv_(hsv), kinds_(kinds) {}

void TAbsenceFileTarget::Add(const AbsenceRecord& record) {
  // The line is the monthly item's own export text, so that the file reads
  // back as the deviations' import expects it.
  auto item = DeviationItem(record, &kinds_);
  lines_.push_back(record.personal_number + ";" +
                   (hsv_ ? item->DeviationExportTextDecimal() : item->DeviationExportText()));
}

// Nothing reaches the disk before this call; Add only gathers lines in memory. The text is
// converted from UTF-8 as a whole, just before writing.
bool TAbsenceFileTarget::Save() {
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  const core::Bytes bytes = core::FromUtf8(core::CodeTable::Windows1250, text);
  return platform::write_file_atomically(path_, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

TMsoAbsenceTarget::TMsoAbsenceTarget(payrolldata::TExtObjectListMSO& list,
                                     std::function<master::Type_Kmen_obj*(std::int32_t)> master_of)
    : list_(list), master_of_(std::move(master_of)) {}

// A list that already has items is used as it stands and not loaded again. Any load result other
// than Loaded counts as a failure.
bool TMsoAbsenceTarget::Load() {
  if (list_.Count() > 0) return true;
  return list_.LoadFile({}) == core::LoadResult::Loaded;
}

// The result is remembered so that Unlock ends only an edit that was really begun; a second Unlock
// does nothing.
bool TMsoAbsenceTarget::Lock() {
  locked_ = list_.BeginEditOnCurrentFile(false) != payrolldata::TExtObjectListMSO::TEditStart::Refused;
  return locked_;
}

void TMsoAbsenceTarget::Add(const AbsenceRecord& record) {
  auto item = DeviationItem(record, list_.DeviationList());
  // The master record has to be linked before the item's ownership passes to the list.
  if (master_of_) item->SetMaster(master_of_(record.employee_id));
  (void)list_.Add(std::move(item));
}

bool TMsoAbsenceTarget::Save() { return list_.SaveAll(); }

void TMsoAbsenceTarget::Unlock() {
  if (locked_) (void)list_.EndEdit();
  locked_ = false;
}

AbsenceExportOutcome ExportSickDays(const std::vector<SickDaysCase>& cases, IAbsenceTarget& target,
                                    const AbsenceExportRun& run) {
  AbsenceExportOutcome out;
  TRun r(target, run, out);
  const bool deviations = !run.to_file;
  if (run.to_file) {
    r.Heading("Zahájen export e-neschopenek do souboru " + run.file_label);
  } else if (run.next_month) {
    // The next month can be exported only to a file; for the deviation list the run ends here,
    // before anything is loaded or locked.
    r.Heading("Export ukončen s externí chybou");
    return out;
  } else {
    r.Heading("Zahájen export do odchylek (nabídka 1.2.3)");
  }
  r.Plain(std::string(64, '*'));
  // The comma operator adds the error line first and then returns `out`, which by then contains
  // it. A file run is allowed after the computation.
  if (deviations && run.after_computation) return r.Error("Po výpočtu nelze exportovat."), out;
  if (deviations) {
    bool loaded = false;
    try {
      loaded = target.Load();
    } catch (...) {
    }
    if (!loaded) return r.Error("Chyba při načtení souboru odchylek."), out;
  }
  {
    // Schedules are loaded before the lock is taken, so leaving here needs no Unlock. An exception
    // counts as a failed load.
    bool schedules = false;
    try {
      schedules = !run.load_schedules || run.load_schedules();
    } catch (...) {
    }
    if (!schedules) return r.Error("Chyba v rozvrzích u zaměstnanců."), out;
  }
  if (deviations && !target.Lock())
    return r.Error("Chyba při ukládání dat - nelze výhradně uzamknout soubor."), out;

  std::vector<std::int32_t> to_stamp;
  bool failed = false;
  try {
    int n = 1;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const SickDaysCase& c = cases[i];
      // The limit counts cases waiting for a stamp, not records: a refused case takes no place,
      // and one with three records takes one. The records gathered so far are still saved. In a
      // file run to_stamp stays empty, so the limit does not apply.
      if (deviations && static_cast<int>(to_stamp.size()) >= kAbsenceExportLimit) {
        r.Error("Přesažen exportní limit - lze exportovat maximálně 250 položek.");
        break;
      }
      std::vector<AbsenceRecord> records;
      if (!r.Case(c, records)) continue;
      for (const AbsenceRecord& rec : records) {
        target.Add(rec);
        out.records.push_back(rec);
        std::string line = std::to_string(n++) + ")exportována neschopenka ID - " + std::to_string(c.id) + " " +
                           c.full_name + " kód " + std::to_string(rec.code);
        if (rec.IsHourRecord())
          line += " den " + std::to_string(rec.den_ko);
        else
          line += " od " + std::to_string(rec.den_za) + " do " + std::to_string(rec.den_ko);
        r.Plain(std::move(line));
      }
      if (deviations && c.has_start) to_stamp.push_back(c.id);
    }
  } catch (...) {
    // Swallowed here so that control still reaches the Unlock below; the save and the stamps are
    // skipped.
    failed = true;
  }

  if (!failed) {
    bool saved = false;
    try {
      saved = target.Save();
    } catch (...) {
      r.Error("Chyba při ukládání souboru odchylek ... export ukončen.");
      if (deviations) target.Unlock();
      return out;
    }
    if (!saved) {
      r.Error("Chyba při ukládání souboru odchylek ... export ukončen.");
    } else {
      // Only records that are stored make a case count as exported.
      for (std::int32_t id : to_stamp) {
        // A stamp that returns false adds an error line and the loop goes on; the saved records
        // stay.
        if (run.stamp && run.stamp(id, r.p2_))
          ++out.stamped;
        else
          r.Error("Chyba - neschopenka ID - " + std::to_string(id) + " nelze označit obdobím exportu.");
      }
      r.Heading("Export ukončen.");
    }
  }
  if (deviations) target.Unlock();
  if (failed) {
    out.stamped = 0;
    // The protocol and the records still list what was added before the exception, although
    // nothing was saved.
    out.message = "Chyba při ukládání dat.";
  }
  return out;
}

}  // namespace pel::sickleave::screens
