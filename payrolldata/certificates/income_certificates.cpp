/*
 * Maps numeric item codes onto the fields of a fixed-length certificate record and moves such
 * records between a file and a list in memory. Getters and setters work directly on the record's
 * bytes: a selector picks the field for a code and hands it to a small lambda that reads or writes
 * it. Loading picks the generated or the edited file, reads record 0 as parameters and the later
 * records as certificates, and gives each its record number, which a later write needs. Both
 * directions trim the same stored texts, and an empty degree text is shown as "--" only in memory.
 * When the list is destroyed the file is closed first, and only then may the generated file take
 * the edited name.
 */
#include "payrolldata/certificates/income_certificates.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/text/S_NUM.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/certificates/certificate_files.h"
#include "platform/bytes/record.h"

namespace pel::payrolldata {

namespace {

// Load and the destructor both resolve this pair through Path, so the file that was chosen and the
// file that may be moved lie in the same folder.
constexpr const char* kGenerated = "MZ_NPZP.DTA";
constexpr const char* kEdited = "MZ_EPZP.DTA";

// The field of an amount's, a byte's, a text's, a date's or a name's item
// code, handed to fn (with the letter's index for the settlement letters).
template <class Fn>
decltype(auto) OnPzpAmount(int code, Fn&& fn) {
  // Field constants may differ in type, so callers pass generic lambdas. The lambda must return
  // the same type in every branch, or decltype(auto) does not compile. An unlisted code throws
  // before any byte is touched.
  switch (code) {
    case kPzpIncome: return fn(potzdp::INCOME);
    case kPzpIncomeTo31: return fn(potzdp::INCOMETO31);
    case kPzpAdditionalIncome: return fn(potzdp::ADDITIONALINCOME);
    case kPzpAdvancesRow2: return fn(potzdp::ADVANCESROW2);
    case kPzpAdvancesRow4: return fn(potzdp::ADVANCESROW4);
    case kPzpBonusPaid: return fn(potzdp::BONUSPAID);
    case kPzpOverpaidBySettlement: return fn(potzdp::OVERPAIDBYSETTLEMENT);
    case kPzpUnderpaidBySettlement: return fn(potzdp::UNDERPAIDBYSETTLEMENT);
    case kPzpOverpaidTax: return fn(potzdp::OVERPAIDTAX);
    case kPzpBonusDifference: return fn(potzdp::BONUSDIFFERENCE);
    case kPzpInsuranceRow14: return fn(potzdp::INSURANCEROW14);
    case kPzpLifeInsurance: return fn(potzdp::LIFEINSURANCE);
    case kPzpPensionInsuranceSupplement: return fn(potzdp::PENSIONINSURANCESUPPLEMENT);
    case kPzpPensionSavings: return fn(potzdp::PENSIONSAVINGS);
    case kPzpPensionInsurance: return fn(potzdp::PENSIONINSURANCE);
    case kPzpInvestmentProduct: return fn(potzdp::INVESTMENTPRODUCT);
    // Five codes share one indexed field. The index starts at 1, so 5652 gives 1, 5654 gives 5654
    // - 5652 + 1 = 3 and 5656 gives 5.
    case 5652:
    case 5653:
    case 5654:
    case 5655:
    case 5656: return fn(potzdp::SETTLEMENTLETTER, code - kPzpSettlementLetterA + 1);
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není částka");
  }
}

// Kept apart from the amounts because the lambdas read these with u8 instead of i32. A code of the
// wrong kind, such as 5502 given to Amount, therefore throws instead of reading a field at the
// wrong width.
template <class Fn>
decltype(auto) OnPzpByte(int code, Fn&& fn) {
  switch (code) {
    case kPzpFirstMonth: return fn(potzdp::FIRSTMONTH);
    case kPzpLastMonth: return fn(potzdp::LASTMONTH);
    case kPzpDeclared: return fn(potzdp::DECLARED);
    case kPzpWholePeriod: return fn(potzdp::WHOLEPERIOD);
    case kPzpSettled: return fn(potzdp::SETTLED);
    case kPzpBonusTopUp: return fn(potzdp::BONUSTOPUP);
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není bajt");
  }
}

template <class Fn>
decltype(auto) OnPzpText(int code, Fn&& fn) {
  switch (code) {
    case kPzpTaxPeriod: return fn(potzdp::TAXPERIOD);
    case kPzpDeclarationMonths: return fn(potzdp::DECLARATIONMONTHS);
    case kPzpIncomeMonths: return fn(potzdp::INCOMEMONTHS);
    case kPzpAddress: return fn(potzdp::ADDRESS);
    case kPzpPostalCode: return fn(potzdp::POSTALCODE);
    case kPzpBirthOrDate: return fn(potzdp::BIRTHORDATE);
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není text");
  }
}

template <class Fn>
decltype(auto) OnPzpDate(int code, Fn&& fn) {
  switch (code) {
    case kPzpOverpaidReturnedOn: return fn(potzdp::OVERPAIDRETURNEDON);
    case kPzpUnderpaidReturnedOn: return fn(potzdp::UNDERPAIDRETURNEDON);
    case kPzpReplacesOn: return fn(potzdp::REPLACESON);
    case kPzpIssuedOn: return fn(potzdp::ISSUEDON);
    case kPzpEmployeeDate: return fn(potzdp::EMPLOYEEDATE);
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není datum");
  }
}

template <class Fn>
decltype(auto) OnPzpName(int code, Fn&& fn) {
  switch (code) {
    case kPzpFirstName: return fn(potzdp::FIRSTNAME);
    case kPzpSurname: return fn(potzdp::SURNAME);
    case kPzpTitle: return fn(potzdp::TITLE);
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není jméno");
  }
}

// Throws before the row is used as a field index and otherwise hands it back, so the check can
// stand inside an expression.
int CheckedRow(int row) {
  if (row != 1 && row != 2) throw core::RangeError("Řádek invalidity mimo rozsah: " + std::to_string(row));
  return row;
}

// The limit depends on the group: n = 5 is valid in the annex (1 to 8) but throws for the
// certificate's own group (1 to 4).
int CheckedChild(bool annex, int n) {
  if (n < 1 || n > (annex ? 8 : 4)) throw core::RangeError("Dítě potvrzení mimo rozsah: " + std::to_string(n));
  return n;
}

// The texts are cut by characters, never within one (certificate_files.h).
template <class F, class... I>
std::string FieldText(platform::ConstByteView rec, const F& f, I... idx) {
  // The first byte of a text field holds the length, so the capacity is one less than the width: a
  // field 21 bytes wide holds 20 characters.
  return CertificateText(rec.field_bytes(f, idx...).data(), F::kWidth - 1);
}
template <class F, class... I>
void PutFieldText(platform::ByteView rec, const F& f, const std::string& text, I... idx) {
  // The text stands before the indexes in the parameter list because a parameter pack can be
  // deduced only in last place.
  PutCertificateText(rec.writable_bytes(f, idx...).data(), F::kWidth - 1, text);
}

// Adds in 64 bits, since a signed 32-bit overflow would be undefined before it could be tested.
// 2147483647 + 1 becomes 2147483648 here, is above the maximum and throws.
std::int32_t CheckedSum(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + b;
  if (sum > std::numeric_limits<std::int32_t>::max() || sum < std::numeric_limits<std::int32_t>::min())
    throw core::RangeError("Přetečení součtu položek potvrzení");
  return static_cast<std::int32_t>(sum);
}

// Strips spaces only, at both ends: for "  Jan " first is 2 and the last non-space is 4, so 3
// characters are taken. The test for npos has to come first, because substr throws on a start
// beyond the end of the string.
std::string PotZdPTrimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The trimming both directions of the stream apply to a stored record.
void TrimStoredTexts(platform::ByteView rec) {
  // The birth number is kept as stored.
  auto trim_child = [](std::span<std::uint8_t> entry) {
    // The view starts at the child entry, not at the certificate, so the potzdp_child offsets fit
    // each of the twelve entries alike.
    platform::ByteView row(entry);
    auto trim = [&row](const auto& f, auto... idx) {
      TrimShortStringRight(row.writable_bytes(f, idx...).data(), f.kWidth - 1);
    };
    trim(potzdp_child::FIRSTNAME);
    trim(potzdp_child::SURNAME);
    for (int order = 1; order <= 3; ++order) trim(potzdp_child::REBATEMONTHS, order);
    trim(potzdp_child::ZTPMONTHS);
  };
  for (int n = 1; n <= 4; ++n) trim_child(rec.writable_bytes(potzdp::CHILD, n));
  for (int n = 1; n <= 8; ++n) trim_child(rec.writable_bytes(potzdp::ANNEXCHILD, n));
  // Of the certificate's own texts only the two degree texts are trimmed; names, address and month
  // lists pass through as stored.
  for (int row = 1; row <= 2; ++row)
    TrimShortStringRight(rec.writable_bytes(potzdp::DEGREE, row).data(), potzdp::DEGREE.kWidth - 1);
}

}  // namespace

// ---- child entries ----------------------------------------------------------------

std::string Type_PotZdpSlevaDeti_obj::FirstName() const { return FieldText(Fields(), potzdp_child::FIRSTNAME); }
std::string Type_PotZdpSlevaDeti_obj::Surname() const { return FieldText(Fields(), potzdp_child::SURNAME); }
std::string Type_PotZdpSlevaDeti_obj::BirthNumber() const { return FieldText(Fields(), potzdp_child::BIRTHNUMBER); }
// An order outside 1 to 3 answers an empty text and the setter ignores it, unlike the row and
// child checks of the certificate, which throw.
std::string Type_PotZdpSlevaDeti_obj::RebateMonths(int order) const {
  if (order < 1 || order > 3) return {};
  return FieldText(Fields(), potzdp_child::REBATEMONTHS, order);
}
std::string Type_PotZdpSlevaDeti_obj::ZtpMonths() const { return FieldText(Fields(), potzdp_child::ZTPMONTHS); }
void Type_PotZdpSlevaDeti_obj::SetFirstName(const std::string& text) {
  PutFieldText(Fields(), potzdp_child::FIRSTNAME, text);
}
void Type_PotZdpSlevaDeti_obj::SetSurname(const std::string& text) { PutFieldText(Fields(), potzdp_child::SURNAME, text); }
void Type_PotZdpSlevaDeti_obj::SetBirthNumber(const std::string& text) {
  PutFieldText(Fields(), potzdp_child::BIRTHNUMBER, text);
}
void Type_PotZdpSlevaDeti_obj::SetRebateMonths(int order, const std::string& text) {
  if (order < 1 || order > 3) return;
  PutFieldText(Fields(), potzdp_child::REBATEMONTHS, text, order);
}
void Type_PotZdpSlevaDeti_obj::SetZtpMonths(const std::string& text) {
  PutFieldText(Fields(), potzdp_child::ZTPMONTHS, text);
}

// A field of spaces counts as empty, and rebate months alone do not make an entry filled.
bool IsChildRebateEntryFilled(const Type_PotZdpSlevaDeti_obj& entry) {
  return !PotZdPTrimmed(entry.FirstName()).empty() || !PotZdPTrimmed(entry.Surname()).empty() ||
         !PotZdPTrimmed(entry.BirthNumber()).empty();
}

// ---- certificate ------------------------------------------------------------------

Type_PotZdP_obj::Type_PotZdP_obj() = default;
Type_PotZdP_obj::~Type_PotZdP_obj() = default;

std::int32_t Type_PotZdP_obj::EmployeeId() const { return Fields().i32(potzdp::ID_ZAM); }
void Type_PotZdP_obj::SetEmployeeId(std::int32_t id) { Fields().set(potzdp::ID_ZAM, id); }
// The pack is empty for a plain amount and holds one index for a settlement letter, so one lambda
// serves both kinds of field. In the setter the value follows the index.
std::int32_t Type_PotZdP_obj::Amount(int code) const {
  return OnPzpAmount(code, [&](const auto& f, auto... letter) { return Fields().i32(f, letter...); });
}
void Type_PotZdP_obj::SetAmount(int code, std::int32_t value) {
  OnPzpAmount(code, [&](const auto& f, auto... letter) { Fields().set(f, letter..., value); });
}

core::TYPDATUM Type_PotZdP_obj::EmployeeDate() const { return Date(kPzpEmployeeDate); }
void Type_PotZdP_obj::SetEmployeeDate(core::TYPDATUM date) { SetDate(kPzpEmployeeDate, date); }

// The row is checked before either field is addressed; last chooses between the "to" and the
// "from" month.
std::uint8_t Type_PotZdP_obj::DisabilityMonth(int row, bool last) const {
  const int r = CheckedRow(row);
  return last ? Fields().u8(potzdp::DISABILITYTO, r) : Fields().u8(potzdp::DISABILITYFROM, r);
}
void Type_PotZdP_obj::SetDisabilityMonth(int row, bool last, std::uint8_t month) {
  const int r = CheckedRow(row);
  if (last)
    Fields().set(potzdp::DISABILITYTO, r, month);
  else
    Fields().set(potzdp::DISABILITYFROM, r, month);
}

std::uint8_t Type_PotZdP_obj::Byte(int code) const {
  return OnPzpByte(code, [&](const auto& f) { return Fields().u8(f); });
}
void Type_PotZdP_obj::SetByte(int code, std::uint8_t value) {
  OnPzpByte(code, [&](const auto& f) { Fields().set(f, value); });
}

std::string Type_PotZdP_obj::Text(int code) const {
  return OnPzpText(code, [&](const auto& f) { return FieldText(Fields(), f); });
}
void Type_PotZdP_obj::SetText(int code, const std::string& text) {
  OnPzpText(code, [&](const auto& f) { PutFieldText(Fields(), f, text); });
}

core::TYPDATUM Type_PotZdP_obj::Date(int code) const {
  return OnPzpDate(code, [&](const auto& f) { return Fields().get(f); });
}
void Type_PotZdP_obj::SetDate(int code, core::TYPDATUM date) {
  OnPzpDate(code, [&](const auto& f) { Fields().set(f, date); });
}

// The enumerator's number is the index into MARK, from 0 for Marked to 4 for EmploymentCode2, so
// reordering the enum would change which stored byte is set.
void Type_PotZdP_obj::SetMark(Mark mark, bool on) {
  Fields().set(potzdp::MARK, static_cast<int>(mark), static_cast<std::uint8_t>(on ? 1 : 0));
}

std::string Type_PotZdP_obj::BirthNumber() const { return FieldText(Fields(), potzdp::BIRTHNUMBER); }
void Type_PotZdP_obj::SetBirthNumber(const std::string& text) { PutFieldText(Fields(), potzdp::BIRTHNUMBER, text); }
void Type_PotZdP_obj::SetDepartment(std::int32_t department) { Fields().set(potzdp::DEPARTMENT, department); }
void Type_PotZdP_obj::SetSequenceNumber(std::int32_t number) { Fields().set(potzdp::SEQUENCE, number); }

std::int32_t Type_PotZdP_obj::PersonalNumber() const { return Fields().i32(potzdp::PERSONALNUMBER); }
void Type_PotZdP_obj::SetPersonalNumber(std::int32_t number) { Fields().set(potzdp::PERSONALNUMBER, number); }

std::string Type_PotZdP_obj::Name(int code) const {
  return OnPzpName(code, [&](const auto& f) { return FieldText(Fields(), f); });
}
void Type_PotZdP_obj::SetName(int code, const std::string& text) {
  OnPzpName(code, [&](const auto& f) { PutFieldText(Fields(), f, text); });
}

// Slots count from 0 and the degree rows from 1: slot 0 is row 1, and any other slot number is row
// 2.
std::string Type_PotZdP_obj::SlotText(int slot) const { return FieldText(Fields(), potzdp::DEGREE, slot == 0 ? 1 : 2); }
void Type_PotZdP_obj::SetSlotText(int slot, const std::string& text) {
  PutFieldText(Fields(), potzdp::DEGREE, text, slot == 0 ? 1 : 2);
}

// Returns a copy of the entry's bytes. Changes made to it reach the certificate only through
// SetChildEntry.
Type_PotZdpSlevaDeti_obj::Buffer Type_PotZdP_obj::ChildEntry(bool annex, int n) const {
  const std::span<const std::uint8_t> bytes = annex ? Fields().field_bytes(potzdp::ANNEXCHILD, CheckedChild(annex, n))
                                                    : Fields().field_bytes(potzdp::CHILD, CheckedChild(annex, n));
  Type_PotZdpSlevaDeti_obj::Buffer b{};
  std::memcpy(b.data(), bytes.data(), kChildRebateLength);
  return b;
}
void Type_PotZdP_obj::SetChildEntry(bool annex, int n, const Type_PotZdpSlevaDeti_obj::Buffer& entry) {
  const std::span<std::uint8_t> bytes = annex ? Fields().writable_bytes(potzdp::ANNEXCHILD, CheckedChild(annex, n))
                                              : Fields().writable_bytes(potzdp::CHILD, CheckedChild(annex, n));
  std::memcpy(bytes.data(), entry.data(), kChildRebateLength);
}

std::int32_t Type_PotZdP_obj::TaxBase() const {
  return CheckedSum(Amount(kPzpIncomeTo31), Amount(kPzpAdditionalIncome));
}
std::int32_t Type_PotZdP_obj::TotalAdvances() const {
  return CheckedSum(Amount(kPzpAdvancesRow2), Amount(kPzpAdvancesRow4));
}

// Sets value and text together: a number also gives its decimal text, and a text gives the value
// 0. Codes without a case here go to the base class along with key and occurrence, which are not
// used otherwise. The two sums can throw core::RangeError out of this call.
bool Type_PotZdP_obj::GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) {
  auto answer_number = [&](std::int32_t v) {
    value = v;
    text = std::to_string(v);
    return true;
  };
  // Single names pass through the same cut to 50 characters as the composed ones.
  auto answer_text = [&](const std::string& s) {
    value = 0;
    text = ComposedItemText(s);
    return true;
  };
  // Joins the trimmed parts with one space and adds the title after a comma only when there is
  // one: "Novák", "Jan" and "Ing." give "Novák Jan, Ing.".
  auto with_title = [&](const std::string& a, const std::string& b) {
    std::string s = PotZdPTrimmed(a) + " " + PotZdPTrimmed(b);
    if (const std::string title = PotZdPTrimmed(Name(kPzpTitle)); !title.empty()) s += ", " + title;
    return s;
  };
  switch (code) {
    case kPzpEmployeeId: return answer_number(EmployeeId());
    // 5508 is kPzpIncome and 5575 is kPzpBonusPaid. Every code in this group must also be known to
    // OnPzpAmount, or Amount throws.
    case 5508:
    case kPzpIncomeTo31:
    case kPzpAdditionalIncome:
    case kPzpAdvancesRow2:
    case kPzpAdvancesRow4:
    case 5575: return answer_number(Amount(code));
    case kPzpPersonalNumber: return answer_number(PersonalNumber());
    case kPzpFirstName:
    case kPzpSurname:
    case kPzpTitle: return answer_text(Name(code));
    case kPzpSurnameFirst: return answer_text(with_title(Name(kPzpSurname), Name(kPzpFirstName)));
    case kPzpFirstNameFirst: return answer_text(with_title(Name(kPzpFirstName), Name(kPzpSurname)));
    case kPzpTotalAdvances: return answer_number(TotalAdvances());
    case kPzpTaxBase: return answer_number(TaxBase());
    default: return records::Type_Data_obj::GetItem(key, code, value, text, occurrence);
  }
}

// Compares year and month only, so the first and the last day of the period's month both count.
// Without a current company period the answer is false.
bool IsCertificateEndingThisMonth(const Type_PotZdP_obj& certificate) {
  base::ICompanyPeriod* period = base::CompanyPeriod();
  if (!period) return false;
  const core::TYPDATUM d = certificate.EmployeeDate();
  return d.ROK == period->PeriodYear() && d.MES == period->PeriodMonth();
}

// ---- stream -----------------------------------------------------------------------

int TPotZdPStream::ReadCertificate(Type_PotZdP_obj& record, std::int32_t n) {
  // Cleared before the read, so a failed one leaves no data of an earlier certificate behind.
  record.Record().fill(0);
  std::array<std::uint8_t, kPotZdPFileRecordLength> raw{};
  if (!ReadCertificateRecord(*this, raw, n)) return 3;
  // The file record is read whole, but only the stored part is kept; kPotZdPStoredLength must not
  // exceed kPotZdPFileRecordLength, or this would read past raw.
  std::memcpy(record.Record().data(), raw.data(), kPotZdPStoredLength);
  platform::ByteView fields{std::span<std::uint8_t>(record.Record())};
  TrimStoredTexts(fields);
  // Runs after the trimming, so a degree text of nothing but spaces has length 0 by now and gets
  // the "--" as well.
  for (int row = 1; row <= 2; ++row)
    if (fields.field_bytes(potzdp::DEGREE, row)[0] == 0) PutFieldText(fields, potzdp::DEGREE, "--", row);
  // The number is the place in the file, not in the list: if record 2 is passed over, the next
  // certificate still has position 3 and is written back there. It is set only after a successful
  // read.
  record.SetPosition(n);
  return 0;
}

bool TPotZdPStream::WriteCertificate(const Type_PotZdP_obj& record) {
  // Position 0 is both the parameter record and the default of a certificate that was never read,
  // so a new certificate needs SetPosition before it can be written.
  if (record.Position() < 1) return false;
  // Trimming and the removal of "--" work on this copy, so the certificate in memory stays as it
  // is. The bytes after the stored part are written as zeros.
  std::array<std::uint8_t, kPotZdPFileRecordLength> raw{};
  std::memcpy(raw.data(), record.Record().data(), kPotZdPStoredLength);
  platform::ByteView fields{std::span<std::uint8_t>(raw.data(), kPotZdPStoredLength)};
  TrimStoredTexts(fields);
  // The "--" a read puts into an empty degree text is never stored.
  for (int row = 1; row <= 2; ++row) {
    const std::span<std::uint8_t> degree = fields.writable_bytes(potzdp::DEGREE, row);
    // Compares the length byte and both characters, so a longer text beginning with "--" is kept.
    // The whole field is zeroed, which the next read turns into "--" again.
    if (degree[0] == 2 && degree[1] == '-' && degree[2] == '-') std::fill(degree.begin(), degree.end(), std::uint8_t{0});
  }
  return WriteCertificateRecord(*this, raw, record.Position());
}

bool TPotZdPStream::ReadParameters(Type_ParPotZdP_obj::Buffer& params) { return ReadCertificateParameters(*this, params); }

bool TPotZdPStream::WriteParameters(const Type_ParPotZdP_obj::Buffer& params) {
  return WriteCertificateParameters(*this, params);
}

// ---- list -------------------------------------------------------------------------

TExtObjectListPotZdP::TExtObjectListPotZdP(std::string folder) : TCertificateList(std::move(folder)) { InitSortFunctions(); }

// The order matters: the file must be closed before MarkCertificateEdited may move it.
// loaded_generated_ still holds what the last Load chose.
TExtObjectListPotZdP::~TExtObjectListPotZdP() {
  parameters_.reset();
  CloseFile();
  MarkCertificateEdited(*this, loaded_generated_, Path(kGenerated), Path(kEdited));
}

// The buffer starts zeroed and the result is ignored, so without a stream the parameters are
// simply all zero. A new object replaces the old one each time, which makes a pointer taken
// earlier from Parameters() invalid.
void TExtObjectListPotZdP::ReadFileHeader() {
  Type_ParPotZdP_obj::Buffer b{};
  if (stream_) (void)stream_->ReadParameters(b);
  parameters_ = std::make_unique<Type_ParPotZdP_obj>();
  parameters_->SetRecord(b);
}

// Does nothing before a load or while the file is closed. It uses the stream as it stands and,
// unlike WriteCertificate, does not open the file for update, so the caller has to do that first.
// The change is noted only after a successful write.
void TExtObjectListPotZdP::WriteFileHeader() {
  if (!parameters_ || !stream_) return;
  Type_ParPotZdP_obj::Buffer b{};
  parameters_->GetRecord(b);
  if (stream_->WriteParameters(b)) NoteFileChanged(GetFileName());
}

// ChooseCertificateFile also sets loaded_generated_, on which the destructor later relies. Reading
// starts at 1 because record 0 holds the parameters.
core::LoadResult TExtObjectListPotZdP::Load(core::TItemFilter filter) {
  return LoadCertificates(ChooseCertificateFile(Path(kGenerated), Path(kEdited), loaded_generated_), 1, filter);
}

// Searches the list from the start: the first match wins when an id occurs twice, and the answer
// is null when there is none.
Type_PotZdP_obj* TExtObjectListPotZdP::FindByEmployeeId(std::int32_t id) const { return FindBy(&Type_PotZdP_obj::EmployeeId, id); }

Type_PotZdP_obj* TExtObjectListPotZdP::FindByPersonalNumber(std::int32_t number) const {
  return FindBy(&Type_PotZdP_obj::PersonalNumber, number);
}

bool TExtObjectListPotZdP::WriteCertificate(const Type_PotZdP_obj& record) {
  // The stream makes the same test, but here it comes before WriteThrough, so a certificate
  // without a position does not cause the file to be reopened for update.
  if (record.Position() < 1) return false;
  return WriteThrough(record);
}

}  // namespace pel::payrolldata
