#include "editors/master/newemployee/RenewedEmployment.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/dates/S_DATE.h"
#include "master/kmen/KmenItems.h"
#include "master/kmen/KmenLayout.h"
#include "params/company/TParam.h"
#include "payrolldata/holiday/HolidayRecalculation.h"
#include "payrolldata/startcheck/YearChangeRestructure.h"

namespace pel::editors::master {

namespace kmen = pel::master::kmen;
using pel::master::Field;
using pel::master::FieldBytes;
using pel::master::Member;

namespace {

// The items of the ended relation cleared whatever the company, with the
// item keys the editor shows them under.
constexpr const Field* kRelationItems[] = {
    &kmen::KALENDAR /*4d*/,  &kmen::MZDSOUST /*4c*/,        &kmen::SKUTUVAZEK /*5a*/,
    &kmen::PROFESE /*6c*/,   &kmen::JKP /*6d*/,             &kmen::PRACSTAV /*10d*/,
    &kmen::DUVVYSTUPU /*10e*/, &kmen::VYSTMES /*10g*/,      &kmen::ZALOHA /*11a*/,     &kmen::ZALOHAVYPL /*11b*/,
    &kmen::MZDZAKLAD /*12a*/, &kmen::OSOHOD /*12b*/,        &kmen::PREMCASSAZBA /*20a*/,
    &kmen::PREMCASTYPSAZ /*20b*/, &kmen::PREMCASSAZBAII /*21a*/, &kmen::PREMCASTYPSAZII /*21b*/,
    &kmen::UPLATNENISLEVY /*23a*/, &kmen::SLEVAINVAL /*23c*/, &kmen::ZUSTATMATDOV /*53b*/,
    &kmen::SRAZITZDRAVPOJ /*65b*/, &kmen::POSTAVENIICSE /*6f*/, &kmen::MESP,
    &kmen::EINDIKACEZRUSENEVETY, &kmen::MZLPOSMINROK,        &kmen::MZLPOSMINROK_A};

// The tariff class and step and the job classification (4a, 4b, 6a).
constexpr const Field* kTariffItems[] = {&kmen::TARIFTRIDA, &kmen::TARIFST, &kmen::KZAM};

constexpr int kOrderKept = 99;
constexpr int kBankTransfer = 22;

// The row that keeps its place in the deduction order: the one of order
// 99, else the first bank transfer; -1 when there is none.
int kept_deduction_row(const FieldBytes& m) {
  namespace sr = pel::master::sr_row;
  for (int row = 0; row < kmen::SR.count; ++row)
    if (m.u8(Member(kmen::SR, row, sr::PORADI)) == kOrderKept) return row;
  for (int row = 0; row < kmen::SR.count; ++row)
    if (m.u8(Member(kmen::SR, row, sr::DRUH)) == kBankTransfer) return row;
  return -1;
}

}  // namespace

TRenewalCompany RenewalCompanyOf(params::TParam& param) {
  TRenewalCompany c;
  const auto number = [&param](const char* key) {
    std::string text;
    double value = 0;
    return param.GetItemByKey(key, text, value) ? value : 0.0;
  };
  // The company's week is read in hours and kept as the record keeps 5b.
  c.weekly_hours = static_cast<std::int16_t>(
      std::lround(param.GetWeeklyWorkingHours() * pel::master::kmen_items::StoredScale("5b")));
  c.variant_code = static_cast<int>(number("P018"));
  c.deduction_variant = static_cast<int>(number("P125"));
  c.month = param.GetMonth();
  c.year = param.GetYear();
  c.holiday = payrolldata::HolidayCompanyOf(param);
  return c;
}

void TakeEndedRelationAsPrevious(const FieldBytes& from, FieldBytes& to) {
  const core::TYPDATUM ended = from.date(kmen::SKUTVYSTUP);
  to.set_u8(kmen::PREDCHCIN, from.u8(kmen::PRACPOMER));
  to.set_u8(kmen::PREDCHSPECCIN, from.u8(kmen::SPECPRACPOM));
  to.set_date(kmen::PREDNAST, from.date(kmen::NASTUP));
  to.set_date(kmen::SKUTPREDVYST, ended);
  to.set_date(kmen::PREDCHVSTUP, from.date(kmen::VSTUP));
  to.set_date(kmen::PREDVYST, core::IsEmptyDate(ended) ? ended : core::DayAfter(ended));
}

void ResetForRenewedEmployment(pel::master::KmenImage& image, bool archive, const TRenewalCompany& c) {
  payrolldata::ClearYearlyMasterData(image);
  FieldBytes m = image.m();
  m.set_i16(kmen::ZAKONUVAZEK, c.weekly_hours);

  // The sick-pay bases go on only into a January that follows an end on
  // the last day of the year before.
  const core::TYPDATUM ended = m.date(kmen::SKUTVYSTUP);
  const bool ended_with_last_year = c.month == 1 && ended.DEN == 31 && ended.MES == 12 && ended.ROK == c.year - 1;
  for (int i = 0; i < kmen::VYMZAKLNP.count; ++i) {
    if (ended_with_last_year && i < 13) continue;
    m.set_i32(kmen::VYMZAKLNP, 0, i);
    m.set_u8(kmen::KDNYPRUMNP, 0, i);
  }

  TakeEndedRelationAsPrevious(m, m);
  for (const Field* f : std::initializer_list<const Field*>{&kmen::PRACPOMER, &kmen::SPECPRACPOM, &kmen::NASTUP,
                                                           &kmen::SKUTVYSTUP, &kmen::VYSTUP, &kmen::VSTUP,
                                                           &kmen::SOUBEHOSCIS_ID})
    m.clear(*f);

  if (c.variant_code != 31 || archive)
    for (const Field* f : kTariffItems) m.clear(*f);
  for (const Field* f : kRelationItems) m.clear(*f);
  {
    namespace pp = pel::master::pp_row;
    const bool keep_89 = c.variant_code == 31 && !archive;
    for (int row = 1; row <= 5; ++row) {
      if (keep_89 && m.u8(Member(kmen::PP, row, pp::DRUH)) == 89) continue;
      m.clear(Member(kmen::PP, row, pp::DRUH));
      m.clear(Member(kmen::PP, row, pp::TYPSAZ));
      m.clear(Member(kmen::PP, row, pp::SAZBA));
    }
  }

  // The decisive period is extended from the first day of the processing
  // month one year back.
  m.set_u8(kmen::PRODLRO_M, static_cast<std::uint8_t>(c.month));
  m.set_u16(kmen::PRODLRO_R, static_cast<std::uint16_t>(c.year - 1));

  {
    namespace sr = pel::master::sr_row;
    // Companies of deduction variants 11 and 91 keep their own order, except
    // for a person from the archive.
    const bool own_order = !archive && (c.deduction_variant == 11 || c.deduction_variant == 91);
    const int kept = own_order ? -1 : kept_deduction_row(m);
    if (kept >= 0) {
      for (int row = 0; row < kmen::SR.count; ++row) m.set_u8(Member(kmen::SR, row, sr::PORADI), 0);
      m.set_u8(Member(kmen::SR, kept, sr::DRUH), kBankTransfer);
      if (!archive) m.set_u8(Member(kmen::SR, kept, sr::PORADI), kOrderKept);
    }
  }

  {
    namespace sleva = pel::master::sleva_row;
    for (int row = 1; row <= kmen::SLEVANADETI.count; ++row) {
      for (const Field* f : std::initializer_list<const Field*>{&sleva::ODMES, &sleva::ODROK, &sleva::DOMES, &sleva::DOROK})
        m.clear(Member(kmen::SLEVANADETI, row, *f));
      const Field markers = Member(kmen::SLEVANADETI, row, sleva::MESVYSEDANZVYH);
      for (int j = 0; j < sleva::MESVYSEDANZVYH.count; ++j) m.set_ch(markers, j > c.month ? 'X' : '-', j);
    }
  }

  if (c.holiday) (void)payrolldata::ComputeEmployeeHolidayEntitlement(1, image.rec, true, *c.holiday);
}

}  // namespace pel::editors::master
