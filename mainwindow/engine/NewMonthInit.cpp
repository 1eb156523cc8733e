#include "mainwindow/engine/NewMonthInit.h"

#include <exception>
#include <memory>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "records/calendar/RocKal.h"

namespace pel::mainwindow {

namespace {

namespace kf = master::kmen;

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
bool advance_parameter_record(TNewPeriod& period) {
  namespace it = params::item;
  params::ResetCompanyParams();
  std::unique_ptr<params::TParam> p = params::TParam::Open(params::StartParams().GetParamFilePath());
  if (!p || p->ReadRecord(true) != params::TReadLockResult::Read) return false;
  const std::span<std::uint8_t> r = p->RecordBuffer();
  const int closed = params::MemU8(r, it::P016);
  period.month = static_cast<std::uint8_t>(closed + 1);
  period.year = params::MemU16(r, it::P015);
  const auto calendar = records::TRocKalData_obj::Create(period.year, false);
  const auto holiday_pay = [](int month) {
    const params::ParamField& f = params::mzparam::Element(params::mzparam::NAHRSVATEKMESMZDA, month);
    return params::Item{f.mem_offset, f.mem_size};
  };
  params::SetMemU8(r, it::P016, period.month);
  params::SetMemU8(r, holiday_pay(period.month), params::MemU8(r, holiday_pay(closed)));
  params::SetMemU8(r, it::P099,
                   static_cast<std::uint8_t>(calendar->WorkingDaysInMonth(period.month) +
                                             calendar->WeekdayHolidaysInMonth(period.month)));
  params::SetMemU8(r, it::P305, static_cast<std::uint8_t>(core::DaysInMonthOfYear(period.year, period.month)));
  params::SetMemText(r, it::P020, "I");
  for (const params::Item item : {it::P021, it::P023, it::P024, it::P306, it::P307}) params::SetMemI32(r, item, 0);
  params::SetMemI32(r, it::P093, params::MemI32(r, it::P092));
  return p->WriteRecord(true);
}

}  // namespace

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

void ResetEmployeeForNewMonth(master::FieldBytes m, const TNewPeriod& period) {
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

  if (status == 10) {
    m.set_u8(kf::INDIKZAVEDMINMES, 1);
    m.set_u8(kf::PRACSTAV, 0);
    status = 0;
  } else if (status >= 20 && status <= 27) {
    m.set_u16(kf::SLUZAUTO, 0);
    m.set_u8(kf::KALENDAR, 0);
    m.set_u16(kf::KALPOS, 0);
  }
  if (status == 1 || status == 3 || status == 5) m.set_u8(kf::SRAZITZDRAVPOJ, 3);
  if (m.text(kf::STOBCANSTVI).empty()) m.set_text(kf::STOBCANSTVI, "CZ");

  const bool leaves_on_first_day = m.u8(kf::VYSTUPD) == 1 && m.u8(kf::VYSTUPM) == month &&
                                   m.u16(kf::VYSTUPR) == period.year;
  if (status < 20 || leaves_on_first_day) ShiftAssessmentHistory(m, period);
  if (employed_only_in_closed_month(m, period)) CloseAssessmentHistoryMonth(m, period);
  m.set_u8(kf::KDNYPRUMNP, 0, kSlotProcessed);
  m.set_i32(kf::VYMZAKLNP, 0, kSlotProcessed);
  m.set_i32(kf::PRUMZPNASLQ, 0);
}

bool InitNewMonthData(bool december) {
  if (december) {
    core::InformOk("Info", "Zahájení nového roku (roční uzávěrka kmenových údajů zaměstnanců) není v této verzi "
                           "programu k dispozici.\rRok zůstává neuzavřený.");
    return false;
  }
  const int next = params::StartParams().GetMonth();
  if (next == 4 || next == 7 || next == 10) {
    core::InformOk("Info", "Zahájení nového čtvrtletí (nové průměry zaměstnanců) není v této verzi programu k "
                           "dispozici.");
    return false;
  }
  try {
    TNewPeriod period;
    if (!advance_parameter_record(period)) return false;
    // The records are converted and the label filled with the new month's
    // parameters.
    params::ResetCompanyParams();
    (void)params::CompanyParams();

    master::TExtObjectListKmen list;
    (void)list.LoadWithStatuses(nullptr, 31, true, true, true);
    if (list.DataDamaged || list.FileStream() == nullptr) return false;
    for (int i = 0; i < list.Count(); ++i) {
      master::Type_Kmen_obj* employee = list.RecordAt(i);
      if (employee != nullptr) ResetEmployeeForNewMonth(employee->m(), period);
    }
    if (!list.SaveAll()) return false;
    // The label names the period whose records the file holds.
    return list.FileStream()->WriteFileLabel('K', true);
  } catch (const std::exception&) {
    core::InformOk("Interní chyba",
                   "Došlo k nenadálé chybě\rZahájení nového měsíce se nezdařilo\rkontaktujte naši firmu");
    return false;
  }
}

}  // namespace pel::mainwindow
