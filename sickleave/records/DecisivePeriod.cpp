/*
 * Derives two neighbours of an attachment's decisive period, one shifted a month back and one a
 * month on, from its fourteen month rows. TakeOverDecisivePeriods reads the base period at index
 * 0, has one check work out each neighbour and stores them at indexes -1 and 1. The checks also
 * compare the rows with the base dates. A mismatch is only shown to the user, and the calculation
 * goes on.
 */
#include "sickleave/records/DecisivePeriod.h"

#include <array>
#include <string>
#include <utility>

#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/CompanyPeriod.h"
#include "platform/dialogs/dialog_host.h"
#include "sickleave/records/AttachmentBuilder.h"

namespace pel::sickleave {

std::string EmployeeLabel(master::Type_Kmen_obj& employee) {
  return core::TrimSpaces(employee.ItemTextByCode(2, 0)) + " " + core::TrimSpaces(employee.ItemTextByCode(377, 0)) +
         " " + core::TrimSpaces(employee.ItemTextByCode(378, 0));
}

namespace {

constexpr int kRows = 14;

// The record counts its rows from 1, the array from 0, so row 13 in the checks is field index 14.
template <class Record>
std::array<core::TYPOBDOBI, kRows> RowPeriods(const Record& image) {
  std::array<core::TYPOBDOBI, kRows> rows{};
  for (int r = 0; r < kRows; ++r)
    rows[static_cast<std::size_t>(r)] =
        core::GetTypObdobi(image.Fields().field_bytes(AttachmentFields<Record>::kRowPeriod, r + 1).data());
  return rows;
}

void Complain(master::Type_Kmen_obj& employee, const std::string& text) {
  platform::show_message("Interní chyba",
                         text + EmployeeLabel(employee) + "\r" + "Kontaktujte prosím co nejdříve naši firmu", 'E');
}

// A day of a month: the day of `date` when it lies in that month, else `day`.
core::TYPDATUM DayIn(core::TYPOBDOBI month, core::TYPDATUM date, int day) {
  // For March 2025, a date of 17 March 2025 gives the 17th; an empty date or one in another month
  // leaves the given day. This cuts a period to the employment's first or last day.
  if (!core::IsEmptyDate(date) && core::DateToPeriod(date) == month) day = date.DEN;
  return core::TYPDATUM{static_cast<std::uint8_t>(day), month.MES, month.ROK};
}
core::TYPDATUM FirstDay(core::TYPOBDOBI month) { return core::TYPDATUM{1, month.MES, month.ROK}; }
core::TYPDATUM LastDay(core::TYPOBDOBI month) {
  return core::TYPDATUM{static_cast<std::uint8_t>(core::DaysInPeriod(month)), month.MES, month.ROK};
}

core::TYPOBDOBI ProcessedPeriod() {
  base::ICompanyPeriod* p = base::CompanyPeriod();
  // Without a company period the result is an empty period, which the end check then normally
  // reports as a mismatch.
  return p == nullptr ? core::TYPOBDOBI{} : core::TYPOBDOBI{p->PeriodMonth(), p->PeriodYear()};
}

}  // namespace

template <class Record>
void CheckDecisivePeriodStart(master::Type_Kmen_obj& employee, const Record& image, core::TYPDATUM date_from,
                              core::TYPDATUM date_to, core::TYPDATUM& out_from, core::TYPDATUM& out_to) {
  const auto rows = RowPeriods(image);
  int first = 0;
  while (first <= 12 && core::IsEmptyPeriod(rows[static_cast<std::size_t>(first)])) ++first;
  // With rows 0 to 12 all empty, the outputs keep what the caller put in.
  if (first > 12) return;
  const core::TYPOBDOBI from_month = core::DateToPeriod(date_from);
  // A filled row 0 is the extra month before the base period. If the rows start later, there is no
  // earlier month and the start stays in the base month.
  const core::TYPOBDOBI expected = first == 0 ? core::PrevPeriod(from_month) : from_month;
  if (!(rows[static_cast<std::size_t>(first)] == expected))
    Complain(employee, "Rozhodné období s indexem " + std::to_string(first) + " se nerovná  Období OD - měsíc\r");
  out_from = DayIn(expected, image.Fields().get(AttachmentFields<Record>::kEmploymentFrom), 1);
  // Finds the first empty row after the filled run. Row 13 is left out, as it belongs to the shift
  // forward.
  int gap = first + 1;
  while (gap <= 12 && !core::IsEmptyPeriod(rows[static_cast<std::size_t>(gap)])) ++gap;
  // A run that stops early keeps the base end. For a base of 1 March 2024 to 28 February 2025 with
  // consecutive rows from February 2024, row 11 is January 2025 and the end becomes 31 January
  // 2025. Row 11 is empty when only row 12 is filled, and then the base end stays too.
  if (gap <= 12) {
    if (!(rows[static_cast<std::size_t>(gap - 1)] == core::DateToPeriod(date_to)))
      Complain(employee, "Rozhodné období posledního nenulového indexu se nerovná  Období DO\r");
    out_to = date_to;
  } else {
    // Filled to row 12: the period shifted a month back ends with row 11.
    out_to = core::IsEmptyPeriod(rows[11]) ? date_to : LastDay(rows[11]);
  }
}

template <class Record>
void CheckDecisivePeriodEnd(master::Type_Kmen_obj& employee, const Record& image, core::TYPDATUM date_from,
                            core::TYPDATUM date_to, core::TYPDATUM& out_from, core::TYPDATUM& out_to) {
  const auto rows = RowPeriods(image);
  const core::TYPOBDOBI processed = ProcessedPeriod();
  const core::TYPOBDOBI entry = core::DateToPeriod(image.Fields().get(AttachmentFields<Record>::kEmploymentFrom));
  const core::TYPOBDOBI to_month = core::DateToPeriod(date_to);
  // Row 13 is normally the month after the base end. When the employee started in the processed
  // month and row 13 is that month, the base end's own month is expected instead.
  const core::TYPOBDOBI expected =
      processed == entry && rows[13] == entry ? to_month : core::NextPeriod(to_month);
  if (!(rows[13] == expected)) Complain(employee, "Rozhodné období 13  se nerovná  Období DO + měsíc\r");
  if (!(processed == expected)) Complain(employee, "Období DO + měsíc  se nerovná  aktuálnímu období\r");
  out_to = DayIn(expected, image.Fields().get(AttachmentFields<Record>::kEmploymentLastDay),
                 core::DaysInPeriod(expected));
  // Searches downwards for the empty row just before the filled run. If row 12 itself is empty,
  // row 13 is the one compared with the start month.
  int gap = 12;
  while (gap >= 1 && !core::IsEmptyPeriod(rows[static_cast<std::size_t>(gap)])) --gap;
  if (gap >= 1) {
    if (!(rows[static_cast<std::size_t>(gap + 1)] == core::DateToPeriod(date_from)))
      Complain(employee, "Rozhodné období prvního nenulového indexu  se nerovná  Období OD\r");
    // A gap means the rows do not reach back over the full period, so the start is not moved on.
    // With consecutive rows from March 2024 and none empty, row 2 gives 1 April 2024.
    out_from = date_from;
  } else {
    // Filled from row 1: the period shifted a month on starts with row 2.
    out_from = FirstDay(rows[2]);
  }
}

template <class Record>
void TakeOverDecisivePeriods(master::Type_Kmen_obj& employee, Record& attachment) {
  using Att = AttachmentFields<Record>;
  auto& f = attachment.Fields();
  const core::TYPDATUM from = f.get(Att::kDecisiveFrom, 0);
  const core::TYPDATUM to = f.get(Att::kDecisiveTo, 0);
  // Both checks read the rows as built; what they give back is written after.
  core::TYPDATUM before_from = f.get(Att::kDecisiveFrom, -1), before_to = f.get(Att::kDecisiveTo, -1);
  // The outputs are preloaded with the stored values because this check may return without setting
  // them.
  CheckDecisivePeriodStart(employee, std::as_const(attachment), from, to, before_from, before_to);
  core::TYPDATUM after_from = f.get(Att::kDecisiveFrom, 1), after_to = f.get(Att::kDecisiveTo, 1);
  CheckDecisivePeriodEnd(employee, std::as_const(attachment), from, to, after_from, after_to);
  f.set(Att::kDecisiveFrom, -1, before_from);
  f.set(Att::kDecisiveTo, -1, before_to);
  f.set(Att::kDecisiveFrom, 1, after_from);
  f.set(Att::kDecisiveTo, 1, after_to);
}

// The template bodies are in this source file, so each record type used elsewhere needs its
// instantiation here.
template void CheckDecisivePeriodStart(master::Type_Kmen_obj&, const dpn25::Type_Dpn_obj&, core::TYPDATUM,
                                       core::TYPDATUM, core::TYPDATUM&, core::TYPDATUM&);
template void CheckDecisivePeriodStart(master::Type_Kmen_obj&, const dpn::Type_Dpn_obj&, core::TYPDATUM, core::TYPDATUM,
                                       core::TYPDATUM&, core::TYPDATUM&);
template void CheckDecisivePeriodEnd(master::Type_Kmen_obj&, const dpn25::Type_Dpn_obj&, core::TYPDATUM,
                                     core::TYPDATUM, core::TYPDATUM&, core::TYPDATUM&);
template void CheckDecisivePeriodEnd(master::Type_Kmen_obj&, const dpn::Type_Dpn_obj&, core::TYPDATUM, core::TYPDATUM,
                                     core::TYPDATUM&, core::TYPDATUM&);
template void TakeOverDecisivePeriods(master::Type_Kmen_obj&, dpn25::Type_Dpn_obj&);
template void TakeOverDecisivePeriods(master::Type_Kmen_obj&, dpn::Type_Dpn_obj&);

}  // namespace pel::sickleave
