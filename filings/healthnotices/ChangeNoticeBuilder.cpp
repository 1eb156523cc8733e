/*
 * Works out, for one month, which change notices each employee needs for the health insurer, and
 * writes them as fixed-length records to one file. NoticeEmployeeFromMaster copies the needed
 * items out of a master record; BuildHealthInsurerChangeNotices filters such copies and calls
 * CollectEmployeeChangeNotices for each one left. That call makes a new EmployeeRun, whose steps
 * compare this month with the last and hand their findings to Add. Add also sets marks that later
 * steps read to avoid giving a notice twice, so the order of the steps decides which date wins.
 */
#include "filings/healthnotices/ChangeNoticeBuilder.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/files/file_utils.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/param_services.h"

namespace pel::filings::healthnotices {

namespace {

using core::TYPDATUM;
using payrolldata::TWVetaHlaseniZmen;

bool Empty(TYPDATUM d) { return d.DEN == 0 && d.MES == 0 && d.ROK == 0; }
// An empty date is earlier than any filled one.
int Key(TYPDATUM d) { return d.ROK * 10000 + d.MES * 100 + d.DEN; }
// Year and month as one number, 1.3.2026 giving 202603. An empty date gives 0 and so never equals
// the period of a run.
int PeriodOf(TYPDATUM d) { return d.ROK * 100 + d.MES; }
TYPDATUM Date(int year, int month, int day) {
  return {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
}
// An empty date passes through unchanged, so a missing end date stays missing and does not become
// a day before nothing.
TYPDATUM Before(TYPDATUM d) { return Empty(d) ? d : core::DayBefore(d); }
TYPDATUM After(TYPDATUM d) { return Empty(d) ? d : core::DayAfter(d); }
// States 1 to 3 count as insured; 0 and 4, the other values named in this code, do not.
bool Insured(int state) { return state >= 1 && state <= 3; }
// The two groups do not overlap, and a kind such as 6 is in neither: it gets neither Continuing
// nor OutStepGroupB.
bool GroupA(int kind) { return kind == 0 || kind == 3 || kind == 4 || kind == 7 || kind == 8 || kind == 9; }
bool GroupB(int kind) { return kind == 1 || kind == 2 || kind == 5 || kind == 22; }

std::string Left(std::string text, std::size_t chars) {
  // Texts are UTF-8; cut by characters.
  std::size_t n = 0;
  // A byte of the form 10xxxxxx continues a character; any other starts one. Left("Dvořák", 4)
  // stops at the first byte of the fifth character and returns "Dvoř", five bytes long.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (n == chars) return text.substr(0, i);
      ++n;
    }
  }
  return text;
}

std::string Trimmed(const std::string& text) {
  const auto b = text.find_first_not_of(' ');
  // Text of blanks alone becomes empty, which Add relies on when it asks whether a foreigner has
  // an insurance number.
  if (b == std::string::npos) return {};
  return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

std::string ZeroPadded(const std::string& text, std::size_t width) {
  std::string t = Trimmed(text);
  // "123" with width 6 gives "000123"; a text already longer than the width is kept whole.
  return t.size() < width ? std::string(width - t.size(), '0') + t : t;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The notices of one employee for one month. The object serves a single call of Run, which moves
// the result out. It keeps references to the employee and the whole list, so both must outlive it.
class EmployeeRun {
 public:
  EmployeeRun(const NoticeEmployee& employee, const std::vector<NoticeEmployee>& all, const NoticeRunPeriod& period)
      : all_(all), w_(&employee), month_(period.month), year_(period.year), out_(period.state_out) {
    // Same form as PeriodOf, so run month and dates compare as plain numbers.
    p_ = year_ * 100 + month_;
    month_start_ = Date(year_, month_, 1);
    month_end_ = Date(year_, month_, core::DaysInMonthOfYear(year_, month_));
  }

  std::vector<TWVetaHlaseniZmen> Run() {
    const NoticeEmployee& e = *w_;
    // Someone in status 20 to 27 whose last working day lies in a later month than the run gets no
    // notices yet. With an end of 1.4.2026 the last day is 31.3., so the run for 202602 returns
    // nothing and the one for 202603 goes on.
    if (e.work_status >= 20 && e.work_status <= 27 && p_ < PeriodOf(LastWorkingDay())) return {};
    if (GroupA(e.employment)) Continuing();
    if (out_) {
      if (GroupB(e.employment)) OutStepGroupB();
      EndOfEmployment();
      // The last working day falls in the month after the run, so the end is reported a month
      // ahead. A December 2026 run looks for 202701.
      if (NextPeriod() == PeriodOf(LastWorkingDay()) && (e.work_status < 8 || e.work_status == 10) && !Empty(e.end) &&
          Insured(e.insured) && GroupA(e.employment)) {
        Add(e.insurer, 'O', LastWorkingDay());
        JobSeekerEnd();
      }
      // The J from the end of employment sets j_mark_; this one is for job seekers who have not
      // had it yet.
      if (e.job_seeker == 2 && !j_mark_) JobSeeker();
    }
    for (const MonthDeviation& d : e.deviations) {
      if (d.code == 1) {
        // A day of 32 or more lies in no month and gives no notice; the first and last day are
        // tested separately, so one can count without the other.
        if (d.first_day < 32) {
          const TYPDATUM date = Date(year_, month_, d.first_day);
          bool excluded;
          if (month_ == 1 && d.first_day == 1) {
            const TYPDATUM dec31 = Date(year_ - 1, 12, 31);
            excluded = e.leave_to == dec31 || e.leave_to2 == dec31;
          } else {
            excluded = (!Empty(e.leave_to) && date == Before(e.leave_to)) ||
                       (!Empty(e.leave_to2) && date == Before(e.leave_to2));
          }
          // A start on the same day as the M already given would repeat it.
          if (d.first_day != last_m_ && !excluded) Add(e.insurer, 'M', date);
        }
        // Work status 1 is left out because its leave end is taken from leave_end_day after the
        // loop.
        if (d.last_day < 32 && e.work_status != 1) LeaveEnd(d.last_day);
      } else if (d.code == 19) {
        // Insurance ends the day before: a first day of 5.3. gives 4.3. A first day of 1.3. gives
        // the last of February, which makes sense only for someone insured last month.
        if (d.first_day < 32 && (d.first_day != 1 || Insured(e.insured_last_month)))
          Add(e.insurer, 'O', Before(Date(year_, month_, d.first_day)));
      }
    }
    if (!out_ && e.work_status == 1 && e.leave_end_day >= 1 &&
        core::DaysInMonthOfYear(year_, month_) >= e.leave_end_day)
      LeaveEnd(e.leave_end_day);
    // Taking 2600 from the period goes back 26 years: 202603 becomes 200003, so this holds in the
    // month of the 26th birthday. The notice carries the birthday itself in the run's year.
    if (f_permit_ && e.work_status == 0 && e.leaving != 2 && (e.student == 1 || e.student == 2) &&
        p_ - 2600 == PeriodOf(e.birth))
      Add(e.insurer, 'F', Date(year_, e.birth.MES, e.birth.DEN));
    // Comes after the birthday check, whose F clears f_permit_ and so keeps this call from adding
    // a second one.
    StudentEnd(e.leaving == 2, e.insurer);
    // For someone who became a student since last month. The starting month is left out, and a G
    // already given by Registration has cleared g_permit_.
    if (g_permit_ && p_ != PeriodOf(e.start) && (e.work_status == 0 || e.leaving == 2) && e.student != 0 &&
        e.health_deduction == 3 && e.student_last_month == 0)
      Add(e.insurer, 'G', month_start_);
    if (e.work_status < 8 || e.leaving == 2) {
      // Leave that follows the second leave without a gap is no new start: with leave2_to on
      // 10.3., a leave_from of 11.3. gives nothing, while 12.3. gives an M.
      if (!Empty(e.leave_from) && PeriodOf(e.leave_from) == p_ && Key(e.leave_from) > Key(After(e.leave2_to)) &&
          e.leave_from.DEN != last_m_)
        Add(e.insurer, 'M', e.leave_from);
      // Of the two end dates only the later one is reported. If leave_to2 is later but falls in
      // another month, neither check passes, since the leave is still running.
      if (!Empty(e.leave_to2) && PeriodOf(e.leave_to2) == p_ && Key(e.leave_to2) > Key(e.leave_to) &&
          e.leave_to2.DEN != last_u_)
        Add(e.insurer, 'U', e.leave_to2);
      if (PeriodOf(e.leave_to) == p_ && (Empty(e.leave_to2) || Key(e.leave_to2) <= Key(e.leave_to)) &&
          e.leave_to.DEN != last_u_)
        Add(e.insurer, 'U', e.leave_to);
    }
    return std::move(notices_);
  }

 private:
  // Item end is the first day after the work, so 1.4. means 31.3. It reads w_, hence inside
  // WithPrevious it is the previous employment's day.
  [[nodiscard]] TYPDATUM LastWorkingDay() const { return Before(w_->end); }
  [[nodiscard]] int NextPeriod() const { return month_ == 12 ? (year_ + 1) * 100 + 1 : p_ + 1; }
  // Searches the whole list, so it also finds employees who are no candidates for notices
  // themselves; null if the id is unknown.
  [[nodiscard]] const NoticeEmployee* Find(std::int32_t id) const {
    const auto it = std::find_if(all_.begin(), all_.end(), [&](const NoticeEmployee& e) { return e.id == id; });
    return it == all_.end() ? nullptr : &*it;
  }

  // Runs `body` with the previous employment in the place of the working
  // record; the per-employee state stays the current employee's.
  template <typename Body>
  void WithPrevious(const NoticeEmployee& previous, Body body) {
    const NoticeEmployee* saved = w_;
    // Methods called from the body read w_ anew and see the previous employment, while a reference
    // taken before the swap still means the current one.
    w_ = &previous;
    body();
    w_ = saved;
  }

  // Group A in both kinds of run: registration, change of insurer and pension come first, and the
  // part after the check of out_ is for the other run only.
  void Continuing() {
    const NoticeEmployee& e = *w_;
    if (p_ >= PeriodOf(e.start) || e.work_status == 10) {
      if (Key(e.insured_from) < Key(e.start)) Registration(true, e.start, PeriodOf(e.start));
      if (p_ == PeriodOf(e.insured_from)) {
        // Insurance beginning inside the month means something else came before it. After an
        // activity of group A that is closed the day before; otherwise the previous employment is
        // looked up and settled.
        if (e.insured_from.DEN > 1) {
          if (GroupA(e.previous_activity)) {
            if (!(e.insured_from == e.start)) Add(e.insurer, 'O', Before(e.insured_from));
          } else if (out_ && e.previous_id > 99) {
            if (const NoticeEmployee* previous = Find(e.previous_id)) {
              const NoticeEmployee& current = e;
              // Notices added here carry the previous employment's id and insurer but land in the
              // current employee's list and set his marks.
              WithPrevious(*previous, [&] {
                InsuranceState();
                if (Key(current.insured_from) < Key(current.start) && Insured(previous->insured)) EndOfEmployment();
              });
            }
          }
        } else if (e.insured_from == e.start && e.previous_id > 99) {
          // Group A again, except that kind 8 is left out when rebate_claimed is 5.
          const int k = e.employment;
          if (k == 0 || k == 3 || k == 4 || k == 7 || k == 9 || (k == 8 && e.rebate_claimed != 5))
            Registration(true, e.start, PeriodOf(e.start));
        }
      }
    }
    // A change of insurer counts in January and July only. For July 2026 the new insurer gets a P
    // for 1.7. and the old one an O for 30.6.
    if ((month_ == 1 || month_ == 7) && e.insurer_last_month != 0 && e.insurer_last_month != e.insurer &&
        ((!out_ && (e.work_status < 8 || e.work_status == 10)) ||
         (out_ && (e.work_status < 8 || e.work_status == 10 || e.leaving == 2)))) {
      Registration(true, month_start_, p_);
      Add(e.insurer_last_month, 'O', Before(month_start_));
      // The end of studies goes to the old insurer, under whom it fell. It uses up f_permit_, so
      // the later call in Run adds nothing for the new one.
      StudentEnd(false, e.insurer_last_month);
    }
    // Several of these conditions can hold at once. The first D sets pension_mark_ and
    // PensionNotice then ignores the rest, so the exact pension date wins over the first of the
    // month.
    if (p_ == PeriodOf(e.pension_from)) {
      PensionNotice(e.pension_from);
    } else if (Empty(e.pension_from) && (e.pensioner == 2 || e.pensioner == 3)) {
      PensionNotice(month_start_);
    }
    if (p_ == PeriodOf(e.pension_from2)) PensionNotice(e.pension_from2);
    if (e.pensioner == 5) PensionNotice(month_start_);
    if (out_) return;
    if ((e.work_status > 7 && e.work_status != 10) || Empty(e.end)) {
      if (e.job_seeker == 2) JobSeeker();
      return;
    }
    // An end on the first puts the last working day into the previous month, so it is last month's
    // insurance that decides below.
    if (e.end == month_start_) first_day_end_ = true;
    const TYPDATUM last = LastWorkingDay();
    // Lets through a last day in this month or the next of the same year: the March run also takes
    // an end of 16.4., whose last day is 15.4.
    if (!first_day_end_ && !(last.ROK == year_ && (last.MES == month_ || last.MES == month_ + 1))) return;
    if (!first_day_end_ || Insured(e.insured_last_month)) {
      Add(e.insurer, 'O', last);
      JobSeekerEnd();
    }
  }

  void OutStepGroupB() {
    const NoticeEmployee& e = *w_;
    // Outside the starting month only the change of insurance against last month matters; the rest
    // of the method is about the start.
    if (p_ != PeriodOf(e.start)) {
      InsuranceState();
      return;
    }
    if (Insured(e.insured) && (Empty(e.insured_from) || Key(e.insured_from) < Key(e.start)))
      Registration(false, e.start, p_);
    // Goes on only for a repeated employment whose insurance began after the first of the month,
    // where the previous employment may need closing.
    if (!(Key(e.insured_from) > Key(month_start_) && e.repeated_employment >= 100)) return;
    const NoticeEmployee* previous = Find(e.previous_id);
    if (previous == nullptr || !(e.insured_from == e.start)) return;
    const NoticeEmployee& current = e;
    // Only noted inside the body and acted on afterwards, because Registration reads w_, which is
    // the previous employment until WithPrevious returns.
    bool register_current = false;
    WithPrevious(*previous, [&] {
      if (GroupA(previous->employment)) {
        if (!Insured(previous->insured)) Add(previous->insurer, 'O', Before(current.insured_from));
        return;
      }
      InsuranceState();
      if (!Insured(previous->insured) && Insured(current.insured)) register_current = true;
      if (Insured(previous->insured) && !Insured(current.insured)) EndOfEmployment();
    });
    if (register_current) Registration(true, current.start, PeriodOf(current.start));
  }

  // Compares this month's insurance with last month's. Newly insured gives a P from the first; no
  // longer insured gives an O for the last day of the previous month, sent to last month's
  // insurer.
  void InsuranceState() {
    const NoticeEmployee& e = *w_;
    if (Insured(e.insured) && (e.insured_last_month == 0 || e.insured_last_month == 4))
      Registration(false, month_start_, p_);
    if (e.end == month_start_) first_day_end_ = true;
    // Someone who left with an end on the first is skipped here, since EndOfEmployment gives the
    // same O from the last working day.
    if (e.work_status < 20 || (e.leaving == 2 && !first_day_end_)) {
      if ((e.insured == 0 || e.insured == 4) && Insured(e.insured_last_month))
        Add(e.insurer_last_month, 'O', Before(month_start_));
    }
    // Needs insurance in both months, while the first check needs none last month, so the two
    // cannot both register the employee.
    if ((month_ == 1 || month_ == 7) && Insured(e.insured) && Insured(e.insured_last_month) &&
        e.insurer_last_month != 0 && e.insurer_last_month != e.insurer) {
      Registration(true, month_start_, p_);
      Add(e.insurer_last_month, 'O', Before(month_start_));
    }
  }

  // Does nothing unless the employee has status 20 to 27 and leaving 2, which lets callers use it
  // without checking first.
  void EndOfEmployment() {
    const NoticeEmployee& e = *w_;
    if (!(e.work_status >= 20 && e.work_status <= 27 && e.leaving == 2)) return;
    if (e.end == month_start_) first_day_end_ = true;
    if (p_ == PeriodOf(LastWorkingDay()) || first_day_end_) {
      // With an end on the first there was no work this month, so last month's state is asked;
      // otherwise this month's.
      if ((!first_day_end_ && Insured(e.insured)) || (first_day_end_ && Insured(e.insured_last_month)))
        Add(e.insurer, 'O', LastWorkingDay());
      JobSeekerEnd();
    }
  }

  // Gives the P and whatever has to go with it on the same occasion. `period` is the month of
  // `date`; without `full` only the student and pension notices are added.
  void Registration(bool full, TYPDATUM date, int period) {
    const NoticeEmployee& e = *w_;
    Add(e.insurer, 'P', date);
    if (g_permit_ && (e.work_status == 0 || e.work_status == 10 || e.leaving == 2) &&
        (e.student == 1 || e.student == 2) && e.health_deduction == 3)
      Add(e.insurer, 'G', date);
    // The order sets the priority: a pension date from the same month comes first, and the
    // registration date is used only if neither date gave a D.
    if (!pension_mark_ && period == PeriodOf(e.pension_from)) Add(e.insurer, 'D', e.pension_from);
    if (!pension_mark_ && period == PeriodOf(e.pension_from2)) Add(e.insurer, 'D', e.pension_from2);
    if (!pension_mark_ && e.pensioner >= 1 && e.pensioner <= 5) Add(e.insurer, 'D', date);
    if (!full) return;
    if (e.job_seeker == 1 && e.health_deduction == 3) Add(e.insurer, 'I', date);
    // Leave already running is reported only when the registration falls in the month of the run.
    if (p_ != period) return;
    const TYPDATUM month_first = Date(date.ROK, date.MES, 1);
    // The leave began before the month and has not ended by the registration date, so the new
    // insurer must learn of it. The M sets last_m_, which stops the second leave from adding
    // another for the same day.
    if (!Empty(e.leave_from) && Key(e.leave_from) < Key(month_first) &&
        (Empty(e.leave_to) || Key(e.leave_to) > Key(date) || Key(e.leave_to2) > Key(date)) && date.DEN != last_m_)
      Add(e.insurer, 'M', date);
    if (!Empty(e.leave2_from) && Key(e.leave2_from) < Key(date) &&
        (Empty(e.leave2_to) || Key(e.leave2_to) > Key(date)) && date.DEN != last_m_)
      Add(e.insurer, 'M', date);
  }

  void PensionNotice(TYPDATUM date) {
    // Only someone who was in state 0 or 6 last month is new as a pensioner; the others were
    // reported before.
    if (!pension_mark_ && (w_->pensioner_last_month == 0 || w_->pensioner_last_month == 6))
      Add(w_->insurer, 'D', date);
  }
  // A March 2026 run dates the J 31.3. with health_deduction 3, and 28.2. otherwise.
  void JobSeeker() { Add(w_->insurer, 'J', w_->health_deduction == 3 ? month_end_ : Before(month_start_)); }
  void JobSeekerEnd() {
    if (w_->job_seeker == 2) Add(w_->insurer, 'J', LastWorkingDay());
  }
  void LeaveEnd(int day) {
    const TYPDATUM date = Date(year_, month_, day);
    // No end is reported if the other leave starts the next day: day 10 with leave_from on the
    // 11th is one unbroken leave.
    if (!(After(date) == w_->leave_from) && day != last_u_) Add(w_->insurer, 'U', date);
  }
  // `flag` lets in someone whose work status is no longer 0. The age test holds from the month of
  // the 26th birthday on: for 202603 a birth in 200003 passes and one in 200004 does not.
  void StudentEnd(bool flag, int insurer) {
    const NoticeEmployee& e = *w_;
    if (f_permit_ && (e.work_status == 0 || flag) && e.student == 0 && e.health_deduction != 3 &&
        e.student_last_month != 0 && !(p_ - 2600 < PeriodOf(e.birth)))
      Add(insurer, 'F', Before(month_start_));
  }

  // The one place where notices are made and marks set. Personal data come from w_, but the
  // insurer is passed in, because an O may go to last month's.
  void Add(int insurer, char code, TYPDATUM date) {
    const NoticeEmployee& e = *w_;
    TWVetaHlaseniZmen r;
    r.IDZam = e.id;
    if (e.foreigner == 0) {
      // The two parts are trimmed before joining, and the number is cut to ten characters.
      r.RodCis = Left(Trimmed(e.birth_number1) + Trimmed(e.birth_number2), 10);
    } else if (!Trimmed(e.insurance_number1).empty()) {
      // Parts "123" and "45" give "0001230045"; without the padding the second part would move to
      // the left.
      r.RodCis = ZeroPadded(e.insurance_number1, 6) + ZeroPadded(e.insurance_number2, 4);
    } else {
      // Without an insurance number the insurers know a foreigner by sex and
      // birth date; his registration has a code of its own.
      r.RodCis = std::string(e.sex == 0 ? "M" : "Z") + TwoDigits(e.birth.DEN) + TwoDigits(e.birth.MES) +
                 std::to_string(e.birth.ROK) + "  ";
      if (code == 'P') code = e.foreigner == 1 ? 'E' : 'C';
    }
    r.Poj = static_cast<std::uint16_t>(insurer);
    r.KodZmeny = code;
    r.DatZmeny = date;
    r.Prijmeni = e.surname;
    r.Jmeno = e.first_name;
    r.Obec = Left(e.town, 30);
    r.Ulice = Left(params::FormatStreetLine(e.town, "", e.street, e.orientation_number, e.house_number), 30);
    r.Psc = e.postcode;
    // Group B is always written with 0, whatever the master record holds.
    r.IndikZavedMinMes = static_cast<std::uint8_t>(GroupB(e.employment) ? 0 : e.minimum_base_mark);
    switch (code) {
      case 'D':
        // The mark is set before the check of the end date, so a D dropped for lying on or after
        // the end still keeps later steps from trying another.
        pension_mark_ = true;
        if (!Empty(e.end) && Key(date) >= Key(e.end)) return;
        break;
      case 'F': f_permit_ = false; break;
      case 'G': g_permit_ = false; break;
      case 'J': j_mark_ = true; break;
      case 'M': last_m_ = date.DEN; break;
      case 'U': last_u_ = date.DEN; break;
      default: break;
    }
    notices_.push_back(std::move(r));
  }

  const std::vector<NoticeEmployee>& all_;
  // The working record: the current employee, or the previous employment inside WithPrevious.
  const NoticeEmployee* w_;
  int month_, year_;
  bool out_;
  int p_ = 0;
  TYPDATUM month_start_{}, month_end_{};
  // The permits start true and are used up by the first F or G; the other marks start false. They
  // last for one employee.
  bool pension_mark_ = false, f_permit_ = true, g_permit_ = true, j_mark_ = false, first_day_end_ = false;
  // Only the day is kept, since the dates compared with it lie in the month of the run; 0 is no
  // day and means none given yet.
  int last_m_ = 0, last_u_ = 0;
  std::vector<TWVetaHlaseniZmen> notices_;
};

}  // namespace

NoticeEmployee NoticeEmployeeFromMaster(master::Type_Kmen_obj& k) {
  namespace f = master::kmen;
  const auto date = [&](std::string_view key) {
    try {
      // A date item that throws is taken as empty, so one unreadable date does not cost the
      // employee his other notices.
      return k.ItemDate(key, true);
    } catch (const std::exception&) {
      return TYPDATUM{};
    }
  };
  const auto m = k.m();
  NoticeEmployee e;
  e.id = m.i32(f::ID_ZAM);
  e.birth = date("Y2abc");
  e.insured_from = date("Y68abc");
  e.start = date("Y3abc");
  e.pension_from = date("Y57a");
  e.pension_from2 = date("Y56def");
  e.end = date("Y10abc");
  e.leave_from = date("Y54abc");
  e.leave_to = date("Y54def");
  e.leave_to2 = date("Y54nop");
  e.leave2_from = date("Y54ghi");
  e.leave2_to = date("Y54jkl");
  e.previous_id = k.ItemInteger("Y999d");
  e.work_status = m.u8(f::PRACSTAV);
  e.employment = m.u8(f::PRACPOMER);
  e.insurer = m.u8(f::POJISTOVNA);
  e.insurer_last_month = m.u8(f::POJISTOVNAMINMES);
  e.insured = m.u8(f::POJISTENMES);
  e.insured_last_month = m.u8(f::POJISTENMINMES);
  e.leaving = m.u8(f::VYSTMES);
  e.job_seeker = m.u8(f::UCHAZECUP);
  e.health_deduction = m.u8(f::SRAZITZDRAVPOJ);
  e.student = m.u8(f::STUDUJICI);
  e.student_last_month = m.u8(f::STUDUJICIMINMES);
  e.pensioner = m.u8(f::DUCHODCE);
  e.pensioner_last_month = m.u8(f::DUCHODCEMINMES);
  // Signed in the record; Run accepts it only from 1 up to the length of the month.
  e.leave_end_day = m.i16(f::ZUSTATMATDOV);
  e.rebate_claimed = m.u8(f::UPLATNENISLEVY);
  e.previous_activity = m.u8(f::PREDCHCIN);
  e.repeated_employment = m.i32(f::IDPROOPAKPOMER);
  e.minimum_base_mark = m.u8(f::INDIKZAVEDMINMES);
  e.foreigner = m.u8(f::CIZINEC);
  e.sex = m.u8(f::POHLAVI);
  e.birth_number1 = m.text(f::RODNECIS1);
  e.birth_number2 = m.text(f::RODNECIS2);
  e.insurance_number1 = m.text(f::CISPROZP1);
  e.insurance_number2 = m.text(f::CISPROZP2);
  e.surname = m.text(f::PRIJMENI);
  e.first_name = m.text(f::KRESTNI);
  e.street = m.text(f::ADRESAULICE);
  e.house_number = m.text(f::ADRESACISLO);
  e.orientation_number = m.text(f::ADRESACISLOORIENTACNI);
  e.town = m.text(f::ADRESAOBEC);
  e.postcode = m.text(f::ADRESAPSC);
  e.end_reason = k.ItemInteger("Y10d");
  e.list_group = k.ItemInteger("Y1c");
  e.load_marker = k.LoadMarker() != 0;
  e.employment_item = k.ItemInteger("Y3f");
  e.concurrent = k.ItemInteger("Y3j") != 0;
  e.main_id = k.ItemInteger("Y3g");
  e.full_name = k.FullName(false);
  return e;
}

// Goes by employment_item, not by the employment field that EmployeeRun uses. Kinds 6 and 10 to 21
// are out, as are list groups above 8.
bool IsChangeNoticeCandidate(const NoticeEmployee& e) {
  const int k = e.employment_item;
  return e.end_reason != 31 && e.list_group <= 8 && !e.load_marker &&
         ((k >= 0 && k <= 5) || (k >= 7 && k <= 9) || k == 22);
}

std::vector<TWVetaHlaseniZmen> CollectEmployeeChangeNotices(const NoticeEmployee& employee,
                                                           const std::vector<NoticeEmployee>& employees,
                                                           const NoticeRunPeriod& period) {
  // A new EmployeeRun each time, so no mark passes from one employee to the next.
  return EmployeeRun(employee, employees, period).Run();
}

// Returns true also when the user keeps his edited list and nothing is built; false means that the
// old list could not be removed or the new one not written.
bool BuildHealthInsurerChangeNotices(const std::vector<NoticeEmployee>& employees, const NoticeRunPeriod& period,
                                     const std::string& generated_path, const std::string& edited_path,
                                     const ChangeNoticeDialogs& dialogs) {
  const auto message = [&](const std::string& caption, const std::string& text) {
    // The dialogs are optional: without this one messages are dropped, and without ask_yes_no an
    // existing edited list is kept.
    if (dialogs.message) dialogs.message(caption, text);
  };
  std::error_code ec;
  if (std::filesystem::exists(edited_path, ec)) {
    const bool rebuild =
        dialogs.ask_yes_no &&
        dialogs.ask_yes_no("Vytvořit znovu?",
                           "Soubor jste již vytvořili a provedli v něm změny\rChcete jej přesto vytvořit znovu?\r"
                           "{Při této akci přijdete o všechny změny, které jste provedli}");
    if (!rebuild) {
      message("Info", "V tomto případě tedy zobrazujeme vámi poeditovaný soubor");
      return true;
    }
  }

  // All records are gathered in memory first, so neither file is touched until every employee has
  // been worked out. With no notices the file is still written, empty.
  std::string bytes;
  std::vector<std::uint8_t> record(payrolldata::kHlaseniZmenRecordLength);
  for (const NoticeEmployee& e : employees) {
    if (!IsChangeNoticeCandidate(e)) continue;
    if (e.concurrent) {
      // A concurrent employment is reported only if its main one is of kind 1, 2 or 22. If the
      // main one is not in the list, a message names the employee and the run goes on with the
      // next.
      const auto main = std::find_if(employees.begin(), employees.end(),
                                     [&](const NoticeEmployee& m) { return m.id == e.main_id; });
      if (main == employees.end()) {
        message("Chyba", "Zaměstnanec je souběhem, ale nelze nalézt Hlavní PP (" + e.full_name + ")");
        continue;
      }
      if (main->employment_item != 1 && main->employment_item != 2 && main->employment_item != 22) continue;
    }
    for (const TWVetaHlaseniZmen& r : CollectEmployeeChangeNotices(e, employees, period)) {
      // The buffer is reused, so it is zeroed to keep bytes of the previous notice out of this
      // record.
      std::fill(record.begin(), record.end(), 0);
      payrolldata::NoticeToFileRecord(payrolldata::Type_HlaseniZmen_obj(r), record.data());
      bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    }
  }

  // The user agreed to lose the edited list; it goes first, so that a list
  // that cannot be removed leaves everything as it was.
  std::filesystem::remove(edited_path, ec);
  // remove reports no error for a file that does not exist, so the usual run without an edited
  // list passes here.
  if (ec) {
    message("Chyba", "Nepodařilo se smazat soubor\r" + edited_path);
    return false;
  }
  // The edited list is already gone by now, so a failed write leaves the user without it.
  if (!core::WriteStringToFile(generated_path, bytes)) {
    message("Chyba", "Nepodařilo se uložit soubor\r" + generated_path);
    return false;
  }
  return true;
}

}  // namespace pel::filings::healthnotices
