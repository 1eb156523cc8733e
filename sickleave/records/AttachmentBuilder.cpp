#include "sickleave/records/AttachmentBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/current_user.h"
#include "core/app/birth_numbers.h"
#include "core/codepages/code_pages.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/CompanyPeriod.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/rows/DeductionRows.h"

namespace pel::sickleave {

namespace attachment_detail {

std::string Cp1250(std::string_view utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

struct PayeeAccount {
  std::string prefix, account, bank, specific;  // Windows-1250
};

// What both layouts state, gathered once from the master records.
struct AttachmentFacts {
  std::uint16_t rate = 0;
  std::int16_t shift = 0;
  core::TYPOBDOBI period{};
  std::int32_t employee_id = 0;
  std::string first_name, surname, birth_number;  // Windows-1250
  core::TYPDATUM birth_date{}, date41{}, end_day_before{}, date194{};
  std::int32_t pension = 0;  // item 245
  bool item91 = false;
  bool item501 = false;         // item 501 is 1 or more
  bool deduction_kind = false;  // a deduction row of kind 1, 2, 11 or 27
  std::optional<PayeeAccount> payee;
  std::string contact_first, contact_last, contact_phone, contact_email;
  std::uint8_t work_item18 = 0, work_y3f = 0;
  std::int32_t work_month_amount = 0;  // the working copy's month in progress, before the refresh
  std::int32_t probable_income = 0;
  std::array<master::TPeriodTableRow, master::kPeriodTableRows> rows{};
  core::TYPDATUM from{}, to{};
};

std::uint16_t RateInHundredths(double rate) {
  const long double h = static_cast<long double>(rate) * 100;
  if (!std::isfinite(h) || h <= -0.5L || h >= 65535.5L)
    throw core::RangeError("Sazba přílohy PN mimo rozsah: " + std::to_string(rate));
  return static_cast<std::uint16_t>(core::RoundHalfAwayToInt64(h));
}

bool DateAfter(core::TYPDATUM a, core::TYPDATUM b) {
  if (a.ROK != b.ROK) return a.ROK > b.ROK;
  if (a.MES != b.MES) return a.MES > b.MES;
  return a.DEN > b.DEN;
}

// The item keys of a row of the assessment table: 0 the month before the
// reference year, 1-12 the reference year, 13 the month in progress.
std::string AmountKeyOfRow(int row) {
  return row == 0 ? "Y43e" : row == 13 ? "Y43a" : "Y43-" + std::to_string(row);
}
std::string DaysKeyOfRow(int row) { return row == 0 ? "Y41e" : row == 13 ? "Y41a" : "Y41-" + std::to_string(row); }

// The working copy takes the employee's amount and days of every month both
// records hold, walking both from the month in progress back. Both are of
// the processing period, so their months in progress agree.
void RefreshWorkCopyMonths(master::Type_Kmen_obj& employee, master::Type_Kmen_obj& work) {
  employee.FillPeriodTable();
  work.FillPeriodTable();
  const auto theirs = employee.PeriodTable();
  const auto ours = work.PeriodTable();
  const auto copy_row = [&](int to, int from) {
    (void)work.SetItemByKey(AmountKeyOfRow(to), core::IntToString(employee.ItemInteger(AmountKeyOfRow(from))));
    (void)work.SetItemByKey(DaysKeyOfRow(to), core::IntToString(employee.ItemByte(DaysKeyOfRow(from))));
  };
  copy_row(13, 13);
  for (int r = 12; r >= 0; --r) {
    if (core::IsEmptyPeriod(ours[r].period)) continue;
    for (int i = 12; i >= 0; --i) {
      if (theirs[i].period == ours[r].period) {
        copy_row(r, i);
        break;
      }
    }
  }
}

AttachmentFacts GatherFacts(const AttachmentSources& from, core::TYPDATUM incapacity_start, std::uint16_t shift,
                            double rate, core::TYPDATUM today) {
  AttachmentFacts f;
  f.rate = RateInHundredths(rate);
  f.shift = static_cast<std::int16_t>(shift);
  master::Type_Kmen_obj& k = from.employee;
  master::Type_Kmen_obj& w = from.work_copy;
  if (base::ICompanyPeriod* p = base::CompanyPeriod()) f.period = core::TYPOBDOBI{p->PeriodMonth(), p->PeriodYear()};
  // The master definitions of this program number some of the fields the
  // attachment needs otherwise than the screens do; those are read by the
  // keys the master screens show (pension 56c, student 23b, title after
  // the name 104d, the debt of a personal bankruptcy 8Ac).
  f.employee_id = k.EmployeeId();
  f.first_name = Cp1250(k.ItemTextByCode(378, 0));
  f.surname = Cp1250(k.ItemTextByCode(377, 0));
  f.birth_number = Cp1250(core::JoinBirthNumberParts(k.ItemText("Y2f"), k.ItemText("Y2g")));
  f.birth_date = k.ItemDateByCode(6, 0, true);
  f.date41 = k.ItemDateByCode(41, 0, true);
  // An end of employment still to come is not stated yet.
  if (!k.DayBeforeEndDate(true, f.end_day_before) || DateAfter(f.end_day_before, today))
    f.end_day_before = core::EmptyDate();
  f.pension = k.ItemByte("Y56c");
  f.item91 = k.ItemByte("Y23b") != 0;
  f.date194 = k.m().date(master::kmen::DATUMNARPOSLDITETE);
  f.work_item18 = w.ItemByteByCode(18, 0);
  f.work_y3f = w.ItemByte("Y3f");
  f.work_month_amount = w.ItemInteger(AmountKeyOfRow(13));

  // Every filled deduction row, the insolvency record aside: it is neither
  // of the kinds asked for nor of order 99.
  auto& rows = payrolldata::BuildDeductionRows(k, 1, false);
  f.item501 = k.ItemInteger("Y8Ac") >= 1;
  for (int i = 0; i < rows.Count(); ++i) {
    const int kind = rows.RecordAt(i)->ItemByte("Druh");
    if (kind == 1 || kind == 2 || kind == 11 || kind == 27) f.deduction_kind = true;
  }
  if (from.payees != nullptr) {
    for (int i = 0; i < rows.Count() && !f.payee; ++i) {
      auto* row = rows.RecordAt(i);
      if (row->ItemByte("Poradi") != 99) continue;
      payrolldata::Type_BankPrij_obj* payee = from.payees->FindByRecipientCode(row->ItemInteger("Prijemce"));
      if (payee == nullptr) continue;
      f.payee = PayeeAccount{Cp1250(payee->ItemText("PjPre")), Cp1250(payee->ItemText("PjCUc")),
                             core::PadLeftToWidth("0", Cp1250(payee->ItemText("PjSmK")), 4),
                             Cp1250(payee->ItemText("SpecS"))};
    }
  }
  if (const auto user = core::CurrentUserFacts()) {
    f.contact_first = Cp1250(user->First);
    f.contact_last = Cp1250(user->Last);
    f.contact_phone = Cp1250(user->Phone);
    f.contact_email = Cp1250(user->Email);
  }

  RefreshWorkCopyMonths(k, w);
  // The assessment routine knows the previous, the current and the next
  // month; a shift that is not fixed counts as the previous one.
  const int routine_shift = f.shift < -1 ? -1 : f.shift > 1 ? 1 : f.shift;
  (void)w.CheckPeriodTable(from.protocol, true, false, f.probable_income, 0, routine_shift);
  f.rows = w.PeriodTable();
  w.PeriodTableDates(f.from, f.to, incapacity_start);
  return f;
}

// The fields both layouts share, each through its layout's constants.
template <class Record>
void WriteCommon(const AttachmentFacts& f, Record& t, bool flag, std::uint16_t shift, std::uint8_t method) {
  using Att = AttachmentFields<Record>;
  auto& a = t.Fields();
  core::PutTypObdobi(a.writable_bytes(Att::kCreationPeriod).data(), f.period);
  a.set(Att::kForeignCase, std::uint8_t{0});
  a.set(Att::kEmploymentFrom, f.date41);
  a.set(Att::kEmploymentLastDay, f.end_day_before);
  a.set(Att::kMark, static_cast<std::uint8_t>(flag ? 1 : 0));
  a.set(Att::kShift, static_cast<std::int16_t>(shift));
  a.set(Att::kRate, f.rate);
  a.set(Att::kStudent, static_cast<std::uint8_t>(f.item91 ? 1 : 0));
  a.set(Att::kLastChildBirth, f.date194);
  a.set(Att::kInsolvencyDebt, static_cast<std::uint8_t>(f.item501 ? 1 : 0));
  a.set(Att::kDeductionKind, static_cast<std::uint8_t>(!f.item501 && f.deduction_kind ? 1 : 0));
  a.set(Att::kPaymentMethod, method);
  if (method == 1 && f.payee) {
    a.set(Att::kAccountPrefix, f.payee->prefix);
    a.set(Att::kAccountNumber, f.payee->account);
    a.set(Att::kBankCode, f.payee->bank);
    a.set(Att::kSpecificSymbol, f.payee->specific);
  }
  a.set(Att::kContactFirstName, f.contact_first);
  a.set(Att::kContactSurname, f.contact_last);
  a.set(Att::kContactPhone, f.contact_phone);
  a.set(Att::kContactEmail, f.contact_email);
  a.set(Att::kProbableIncome, f.probable_income);
  for (int r = 0; r < master::kPeriodTableRows; ++r) {
    core::PutTypObdobi(a.writable_bytes(Att::kRowPeriod, r + 1).data(), f.rows[r].period);
    a.set(Att::kRowAmount, r + 1, f.rows[r].amount);
    a.set(Att::kRowExcluded, r + 1, f.rows[r].excluded);
    a.set(Att::kRowDays, r + 1, f.rows[r].days);
  }
  // The decisive period the working copy works out, in the place of no shift.
  a.set(Att::kDecisiveFrom, 0, f.from);
  a.set(Att::kDecisiveTo, 0, f.to);
  t.SetKind(4);
  t.SetModified(true);
}

template <class Record>
void ClearTarget(Record& t) {
  auto b = t.RecordBuffer();
  std::fill(b.begin(), b.end(), std::uint8_t{0});
  t.SetRecordNumber(-1);
  t.SetEmployee(nullptr);
  t.SetCandidates(nullptr);
}

// Gathers the facts (a rate out of range leaves target as it was), then
// starts the attachment afresh: the case of the source, its organisation
// and incapacity start, and the employee.
template <class Record, platform::FieldConstant Organisation, platform::FieldConstant Start>
AttachmentFacts BeginAttachment(const Record& source, Record& target, const AttachmentSources& from,
                                std::uint16_t shift, double rate, core::TYPDATUM today,
                                const Organisation& organisation, const Start& incapacity_start) {
  AttachmentFacts f = GatherFacts(from, source.Fields().get(incapacity_start), shift, rate, today);
  ClearTarget(target);
  target.SetInternalId(source.GetInternalId());
  target.SetEmployeeId(f.employee_id);
  target.SetBenefitKind(source.GetBenefitKind());
  target.SetDecisionNumber(source.GetDecisionNumber());
  target.Fields().set(organisation, source.Fields().text(organisation));
  CopyField(target.Fields(), source.Fields(), incapacity_start);
  return f;
}

}  // namespace attachment_detail

bool BuildAttachmentRecord(const dpn25::Type_Dpn_obj& source, dpn25::Type_Dpn_obj& target, bool flag,
                           const AttachmentSources& from, std::uint16_t shift, double rate, core::TYPDATUM today) {
  namespace d = attachment_detail;
  const d::AttachmentFacts f =
      d::BeginAttachment(source, target, from, shift, rate, today, dpn25::ORGANISATION_ID,
                         dpn25::INCAPACITY_FROM);
  target.Fields().set(dpn25::EMPLOYEE_FIRST_NAME, f.first_name);
  target.Fields().set(dpn25::EMPLOYEE_SURNAME, f.surname);
  target.Fields().set(dpn25::EMPLOYEE_BIRTH_DATE, f.birth_date);
  target.Fields().set(dpn25::EMPLOYEE_BIRTH_NUMBER, f.birth_number);
  target.Fields().set(dpn25::TELEPHONE, source.Fields().text(dpn25::TELEPHONE));
  target.Fields().set(dpn25::EMAIL, source.Fields().text(dpn25::EMAIL));
  // The person the benefit is for keeps its place in the part of the
  // benefits for someone else; a sickness is the employee's own.
  const std::uint8_t benefit = source.GetBenefitKind();
  if (benefit == 2 || benefit == 5 || benefit == 6) {
    dpn25::CopyBenefitPerson(source.Fields(), target.Fields());
  }
  // A small-scope employment, or an agreement to perform work, states its
  // month's assessment base from the further record.
  std::int32_t further_base = 0;
  if (from.further != nullptr && (f.work_item18 == 3 || f.work_y3f == 2 || f.work_y3f == 22))
    further_base = f.work_item18 == 3 ? from.further->m().i32(master::kmen::VZMALYROZSAH)
                                      : from.further->m().i32(master::kmen::VZDOHODYPRACE);
  target.Fields().set(dpn25::FURTHER_BASE, further_base);
  const bool pensioner = f.pension >= 1 && f.pension <= 4;
  target.Fields().set(dpn25::PENSIONER, static_cast<std::uint8_t>(pensioner ? 1 : 0));
  target.Fields().set(dpn25::PENSION, f.pension == 2 ? "I1" : f.pension == 3 ? "I3" : pensioner ? "S" : "N");
  d::WriteCommon(f, target, flag, shift, f.payee ? 1 : 2);
  return true;
}

bool BuildAttachmentRecord(const dpn::Type_Dpn_obj& source, dpn::Type_Dpn_obj& target, bool flag,
                           const AttachmentSources& from, std::uint16_t shift, double rate, core::TYPDATUM today) {
  namespace d = attachment_detail;
  const d::AttachmentFacts f = d::BeginAttachment(source, target, from, shift, rate, today,
                                                  dpn::ORGANISATION, dpn::INCAPACITY_FROM);
  // The older attachment names the employee in the person's fields.
  target.Fields().set(dpn::FIRST_NAME, f.first_name);
  target.Fields().set(dpn::SURNAME, f.surname);
  target.Fields().set(dpn::BIRTH_DATE, f.birth_date);
  target.Fields().set(dpn::BIRTH_NUMBER, f.birth_number);
  target.Fields().set(dpn::WORK_MONTH_AMOUNT, f.work_item18 == 3 ? f.work_month_amount : 0);
  const bool pensioner = f.pension >= 1 && f.pension <= 4;
  target.Fields().set(dpn::PENSIONER, static_cast<std::uint8_t>(pensioner ? 1 : 0));
  const int pension = f.pension == 2 ? 8 : f.pension == 3 ? 2 : pensioner ? 1 : 0;
  target.Fields().set(dpn::PENSION, static_cast<std::uint8_t>(pension));
  const std::uint8_t method = source.GetBenefitKind() != 0 ? 0 : f.payee ? 1 : 2;
  d::WriteCommon(f, target, flag, shift, method);
  return true;
}

bool BuildAttachmentRecord(const dpn::Type_Dpn_obj& source, dpn::Type_Dpn_obj& target, bool flag,
                           const AttachmentSources& from, std::uint16_t shift, double rate) {
  return BuildAttachmentRecord(source, target, flag, from, shift, rate, core::TodayDate());
}

}  // namespace pel::sickleave
