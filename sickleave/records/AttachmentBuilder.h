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
#include "records/layouts/dpn25attachment.h"
#include "records/layouts/dpnattachment.h"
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
// The fields of an attachment in each layout, for the code that writes or
// reads them in either: the assessment's of the notice's own layout, the
// rest of the attachment's view over the same image.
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
  static constexpr auto kForeignCase = dpn25attachment::FOREIGN_CASE;
  static constexpr auto kEmploymentFrom = dpn25attachment::EMPLOYMENT_FROM;
  static constexpr auto kEmploymentLastDay = dpn25attachment::EMPLOYMENT_LAST_DAY;
  static constexpr auto kMark = dpn25attachment::MARK;
  static constexpr auto kDecisiveFrom = dpn25attachment::DECISIVE_FROM;
  static constexpr auto kDecisiveTo = dpn25attachment::DECISIVE_TO;
  static constexpr auto kStudent = dpn25attachment::STUDENT;
  static constexpr auto kLastChildBirth = dpn25attachment::LAST_CHILD_BIRTH;
  static constexpr auto kDeductionKind = dpn25attachment::DEDUCTION_KIND;
  static constexpr auto kInsolvencyDebt = dpn25attachment::INSOLVENCY_DEBT;
  static constexpr auto kPaymentMethod = dpn25attachment::PAYMENT_METHOD;
  static constexpr auto kAccountPrefix = dpn25attachment::ACCOUNT_PREFIX;
  static constexpr auto kAccountNumber = dpn25attachment::ACCOUNT_NUMBER;
  static constexpr auto kBankCode = dpn25attachment::BANK_CODE;
  static constexpr auto kSpecificSymbol = dpn25attachment::SPECIFIC_SYMBOL;
  static constexpr auto kContactFirstName = dpn25attachment::CONTACT_FIRST_NAME;
  static constexpr auto kContactSurname = dpn25attachment::CONTACT_SURNAME;
  static constexpr auto kContactPhone = dpn25attachment::CONTACT_PHONE;
  static constexpr auto kContactEmail = dpn25attachment::CONTACT_EMAIL;
  static constexpr auto kRowDays = dpn25attachment::ROW_DAYS;
  static constexpr auto kUnpaidDays = dpn25attachment::UNPAID_DAYS;
  static constexpr auto kFilePath = dpn25attachment::FILE_PATH;
  static constexpr auto kFileDescription = dpn25attachment::FILE_DESCRIPTION;
  static constexpr auto kCreationPeriod = dpn25attachment::CREATION_PERIOD;
};
template <>
struct AttachmentFields<dpn::Type_Dpn_obj> {
  static constexpr auto kShift = dpn::SHIFT;
  static constexpr auto kRowPeriod = dpn::ROW_PERIOD;
  static constexpr auto kRowAmount = dpn::ROW_AMOUNT;
  static constexpr auto kRowExcluded = dpn::ROW_EXCLUDED;
  static constexpr auto kProbableIncome = dpn::PROBABLE_INCOME;
  static constexpr auto kRate = dpn::RATE;
  static constexpr auto kForeignCase = dpnattachment::FOREIGN_CASE;
  static constexpr auto kEmploymentFrom = dpnattachment::EMPLOYMENT_FROM;
  static constexpr auto kEmploymentLastDay = dpnattachment::EMPLOYMENT_LAST_DAY;
  static constexpr auto kMark = dpnattachment::MARK;
  static constexpr auto kDecisiveFrom = dpnattachment::DECISIVE_FROM;
  static constexpr auto kDecisiveTo = dpnattachment::DECISIVE_TO;
  static constexpr auto kStudent = dpnattachment::STUDENT;
  static constexpr auto kLastChildBirth = dpnattachment::LAST_CHILD_BIRTH;
  static constexpr auto kDeductionKind = dpnattachment::DEDUCTION_KIND;
  static constexpr auto kInsolvencyDebt = dpnattachment::INSOLVENCY_DEBT;
  static constexpr auto kPaymentMethod = dpnattachment::PAYMENT_METHOD;
  static constexpr auto kAccountPrefix = dpnattachment::ACCOUNT_PREFIX;
  static constexpr auto kAccountNumber = dpnattachment::ACCOUNT_NUMBER;
  static constexpr auto kBankCode = dpnattachment::BANK_CODE;
  static constexpr auto kSpecificSymbol = dpnattachment::SPECIFIC_SYMBOL;
  static constexpr auto kContactFirstName = dpnattachment::CONTACT_FIRST_NAME;
  static constexpr auto kContactSurname = dpnattachment::CONTACT_SURNAME;
  static constexpr auto kContactPhone = dpnattachment::CONTACT_PHONE;
  static constexpr auto kContactEmail = dpnattachment::CONTACT_EMAIL;
  static constexpr auto kRowDays = dpnattachment::ROW_DAYS;
  static constexpr auto kUnpaidDays = dpnattachment::UNPAID_DAYS;
  static constexpr auto kFilePath = dpnattachment::FILE_PATH;
  static constexpr auto kFileDescription = dpnattachment::FILE_DESCRIPTION;
  static constexpr auto kCreationPeriod = dpnattachment::CREATION_PERIOD;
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

// The same for the older layout, which has no further record (from.further
// is not read) and pays a benefit other than sickness by no method.
bool BuildAttachmentRecord(const dpn::Type_Dpn_obj& source, dpn::Type_Dpn_obj& target, bool flag,
                           const AttachmentSources& from, std::uint16_t shift, double rate, core::TYPDATUM today);
bool BuildAttachmentRecord(const dpn::Type_Dpn_obj& source, dpn::Type_Dpn_obj& target, bool flag,
                           const AttachmentSources& from, std::uint16_t shift, double rate);

}  // namespace pel::sickleave
