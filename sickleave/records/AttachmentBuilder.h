#pragma once
// The employer's attachment to a benefit claim ("Příloha PN", record kind
// 4) built for the case of a notice from the employee's master record: the
// employment dates, the pension, the deduction rows and the payee that
// decide how the benefit is paid, the logged-in user as contact person, and
// the monthly rows of the assessment period with the decisive period that a
// working copy of the master record works out. Both generations build the
// same facts; each writes them at the positions of its own layout.

#include <cstdint>

#include "core/dates/S_DATE.h"
#include "sickleave/records/Dpn25Record.h"
#include "sickleave/records/DpnRecord.h"

namespace pel::core {
class TExtInfotext;
}
namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class TExtObjectListBankPrij;
}

namespace pel::sickleave {

// What an attachment is built from besides its notice. The working copy is
// a copy of the employee's master record that carries the attachment's
// monthly rows: its rows of the months the employee's record also holds are
// refreshed from the employee, and its assessment routine reports to the
// protocol (and may ask for a probable income). The further record is a
// master record of the employee whose assessment base of the month of a
// small-scope employment or of an agreement to perform work the attachment
// states (2025 layout only; none: 0).
// The fields of an attachment's assessment in each layout, for the code
// that writes or reads them in either.
template <class Record>
struct AttachmentFields;
template <>
struct AttachmentFields<dpn25::Type_Dpn_obj> {
  static constexpr auto kShift = dpn25::SHIFT;
  static constexpr auto kRowPeriod = dpn25::ROW_PERIOD;
  static constexpr auto kRowAmount = dpn25::ROW_AMOUNT;
  static constexpr auto kRowExcluded = dpn25::ROW_EXCLUDED;
  static constexpr auto kProbableIncome = dpn25::PROBABLE_INCOME;
  static constexpr auto kRate = dpn25::RATE;
};
template <>
struct AttachmentFields<dpn::Type_Dpn_obj> {
  static constexpr auto kShift = dpn::SHIFT;
  static constexpr auto kRowPeriod = dpn::ROW_PERIOD;
  static constexpr auto kRowAmount = dpn::ROW_AMOUNT;
  static constexpr auto kRowExcluded = dpn::ROW_EXCLUDED;
  static constexpr auto kProbableIncome = dpn::PROBABLE_INCOME;
  static constexpr auto kRate = dpn::RATE;
};

struct AttachmentSources {
  master::Type_Kmen_obj& employee;
  master::Type_Kmen_obj& work_copy;
  const master::Type_Kmen_obj* further = nullptr;
  const payrolldata::TExtObjectListBankPrij* payees = nullptr;  // none: paid in cash
  core::TExtInfotext& protocol;
};

// The attachment (kind 4) of the case of source in target, which is cleared
// first and stays a record not yet stored. shift moves the assessment
// months (as a signed number: -1, 0 or 1; 0xFFFF is "not fixed" and works
// as -1); rate is stored in hundredths. A rate that does not fit 0 to
// 65535 hundredths raises core::RangeError before target is touched. today
// decides whether the end of employment is stated (a later one is not).
bool BuildAttachmentRecord(const dpn25::Type_Dpn_obj& source, dpn25::Type_Dpn_obj& target, bool flag,
                           const AttachmentSources& from, std::uint16_t shift, double rate, core::TYPDATUM today);
bool BuildAttachmentRecord(const dpn25::Type_Dpn_obj& source, dpn25::Type_Dpn_obj& target, bool flag,
                           const AttachmentSources& from, std::uint16_t shift, double rate);

// The same for the older layout, which has no further record (from.further
// is not read) and pays a benefit other than sickness by no method.
bool BuildAttachmentRecord(const dpn::Type_Dpn_obj& source, dpn::Type_Dpn_obj& target, bool flag,
                           const AttachmentSources& from, std::uint16_t shift, double rate, core::TYPDATUM today);
bool BuildAttachmentRecord(const dpn::Type_Dpn_obj& source, dpn::Type_Dpn_obj& target, bool flag,
                           const AttachmentSources& from, std::uint16_t shift, double rate);

}  // namespace pel::sickleave
