/*
 * Reads, holds and writes certificate records of 489 bytes, keeping the first 256 in memory and
 * addressing them through the potzdps layout. Three lookups turn item codes into amount, date and
 * text fields, and GetItem builds on them to give a value and a text for a code. The stream moves
 * records between file and object; the list chooses between two files on Load. That choice stays
 * in loaded_generated_ until the destructor passes it on with both paths, after closing the file.
 */
#include "payrolldata/certificates/withholding_certificates.h"

#include <cstring>

#include "core/dates/S_DATETEXT.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/certificates/certificate_files.h"
#include "platform/bytes/record.h"
#include "records/layouts/potzdps.h"

namespace pel::payrolldata {

namespace {

constexpr const char* kGenerated = "MZ_NPZPS.DTA";
constexpr const char* kEdited = "MZ_EPZPS.DTA";
// The copies to and from the file record use kPotZdPsStoredLength, while the fields come from the
// layout; if the two lengths differed, the last fields could be cut off or lie outside the buffer.
static_assert(potzdps::kSize == kPotZdPsStoredLength, "a certificate is its layout's length");

// The field of an amount's, a date's or a text's item code, handed to fn.
template <class Fn>
decltype(auto) OnPzpsAmount(int code, Fn&& fn) {
  switch (code) {
    case kPzpsIncome: return fn(potzdps::PRIJEM);
    case kPzpsIncomeBy31January: return fn(potzdps::PRIJEM31LEDNA);
    case kPzpsTaxWithheld: return fn(potzdps::DANSRAZENA);
    case kPzpsDepartment: return fn(potzdps::UTVAR);
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není částka");
  }
}

// Another code throws before fn runs, so SetDate given a wrong code changes nothing. The cases
// must agree on what fn returns, as decltype(auto) deduces a single type.
template <class Fn>
decltype(auto) OnPzpsDate(int code, Fn&& fn) {
  switch (code) {
    case kPzpsReplacesDate: return fn(potzdps::DATNAHRAZUJE);
    case kPzpsIssueDate: return fn(potzdps::DATVYDANI);
    case kPzpsEndOfEmployment: return fn(potzdps::DATUKONC);
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není datum");
  }
}

struct TextPlace {
  std::size_t at;
  std::size_t capacity;
};

// Capacity is one less than the field's width: a field 31 bytes wide takes 30 bytes of text. Code
// that clears a whole field has to add that byte back, as SetText does.
template <class F>
constexpr TextPlace PzpsPlaceOf(const F&) {
  return {F::kOffset, F::kWidth - 1};
}

TextPlace TextOffset(int code) {
  switch (code) {
    case kPzpsFirstName: return PzpsPlaceOf(potzdps::JMENO);
    case kPzpsSurname: return PzpsPlaceOf(potzdps::PRIJMENI);
    case kPzpsBirthOrDate: return PzpsPlaceOf(potzdps::RODCIS);
    case kPzpsAddress: return PzpsPlaceOf(potzdps::ADRESA);
    case kPzpsPostcode: return PzpsPlaceOf(potzdps::PSC);
    case kPzpsMonths: return PzpsPlaceOf(potzdps::MESICE);
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není text");
  }
}

// Has no item code of its own; Text and SetText reach it through the months code.
constexpr TextPlace kOldMonths = PzpsPlaceOf(potzdps::MESICESTARE);

// Strips blanks at both ends: in "  Jan " the first other character is at 2 and the last at 4, so
// 3 characters are taken from 2. An all-blank text returns early, because substr from npos would
// throw.
std::string PotZdPsTrimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::int32_t Type_PotZdPs_obj::EmployeeId() const { return data_.i32(potzdps::ID_ZAM); }
void Type_PotZdPs_obj::SetEmployeeId(std::int32_t id) { data_.set(potzdps::ID_ZAM, id); }
std::int32_t Type_PotZdPs_obj::PersonalNumber() const { return data_.i32(potzdps::OSCIS); }
void Type_PotZdPs_obj::SetPersonalNumber(std::int32_t n) { data_.set(potzdps::OSCIS, n); }
std::string Type_PotZdPs_obj::FirstName() const { return Text(kPzpsFirstName); }
void Type_PotZdPs_obj::SetFirstName(const std::string& t) { SetText(kPzpsFirstName, t); }
std::string Type_PotZdPs_obj::Surname() const { return Text(kPzpsSurname); }
void Type_PotZdPs_obj::SetSurname(const std::string& t) { SetText(kPzpsSurname, t); }
void Type_PotZdPs_obj::SetWorkValue(std::int32_t v) { data_.set(potzdps::PRACHODNOTA, v); }
std::uint8_t Type_PotZdPs_obj::Residence() const { return data_.u8(potzdps::REZIDENT); }
void Type_PotZdPs_obj::SetResidence(std::uint8_t code) { data_.set(potzdps::REZIDENT, code); }
// Stores both bounds as given and leaves the months text 8020 as it was.
void Type_PotZdPs_obj::SetMonthRange(std::uint8_t first, std::uint8_t last) {
  data_.set(potzdps::MESICOD, first);
  data_.set(potzdps::MESICDO, last);
}

std::int32_t Type_PotZdPs_obj::Amount(int code) const {
  return OnPzpsAmount(code, [&](const auto& f) { return data_.i32(f); });
}
void Type_PotZdPs_obj::SetAmount(int code, std::int32_t value) {
  OnPzpsAmount(code, [&](const auto& f) { data_.set(f, value); });
}

core::TYPDATUM Type_PotZdPs_obj::Date(int code) const {
  return OnPzpsDate(code, [&](const auto& f) { return data_.get(f); });
}
void Type_PotZdPs_obj::SetDate(int code, core::TYPDATUM date) {
  OnPzpsDate(code, [&](const auto& f) { data_.set(f, date); });
}

std::string Type_PotZdPs_obj::Text(int code) const {
  const TextPlace p = TextOffset(code);
  std::string text = CertificateText(data_.Bytes().data() + p.at, p.capacity);
  if (code == kPzpsMonths && text.empty()) text = CertificateText(data_.Bytes().data() + kOldMonths.at, kOldMonths.capacity);
  return text;
}
void Type_PotZdPs_obj::SetText(int code, const std::string& text) {
  const TextPlace p = TextOffset(code);
  PutCertificateText(data_.Bytes().data() + p.at, p.capacity, text);
  // The old field is wiped over its full width, capacity plus one. Left in place, it would come
  // back through Text once 8020 was set to an empty text.
  if (code == kPzpsMonths) std::memset(data_.Bytes().data() + kOldMonths.at, 0, kOldMonths.capacity + 1);
}

// Amounts and numbers fill both outputs; dates and texts set value to 0 and carry their content in
// text. The key and the occurrence are used only by the base class, for codes not handled here.
bool Type_PotZdPs_obj::GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) {
  switch (code) {
    case kPzpsIncome:
    case kPzpsIncomeBy31January:
    case kPzpsTaxWithheld:
    case kPzpsDepartment:
      value = Amount(code);
      text = std::to_string(Amount(code));
      return true;
    case kPzpsReplacesDate:
    case kPzpsIssueDate:
    case kPzpsEndOfEmployment: {
      const core::TYPDATUM d = Date(code);
      value = 0;
      text = core::IsEmptyDate(d) ? std::string() : core::DateToDotText(d);
      return true;
    }
    case kPzpsBirthOrDate:
    case kPzpsAddress:
    case kPzpsPostcode:
    case kPzpsMonths:
      value = 0;
      text = Text(code);
      return true;
    case kPzpsResidence:
      value = Residence();
      text = std::to_string(Residence());
      return true;
    case kPzpsEmployeeId:
    case kPzpsPersonalNumber: {
      const std::int32_t v = code == kPzpsEmployeeId ? EmployeeId() : PersonalNumber();
      value = v;
      text = std::to_string(v);
      return true;
    }
    case kPzpsFirstName:
    case kPzpsSurname:
      value = 0;
      text = code == kPzpsFirstName ? FirstName() : Surname();
      return true;
    case kPzpsFirstNameFirst:
    case kPzpsSurnameFirst: {
      // Trimming keeps padding from widening the blank between the names: "Jan " and "Novák" are
      // joined to "Jan Novák" for 8098 and to "Novák Jan" for 8099. The blank is added even when
      // one name is empty.
      const std::string first = PotZdPsTrimmed(FirstName()), last = PotZdPsTrimmed(Surname());
      value = 0;
      text = ComposedItemText(code == kPzpsFirstNameFirst ? first + " " + last : last + " " + first);
      return true;
    }
    default: return records::Type_Data_obj::GetItem(key, code, value, text, occurrence);
  }
}

int TPotZdPsStream::ReadCertificate(Type_PotZdPs_obj& record, std::int32_t n) {
  // Zeroing comes before the read, so a failed read does not leave the previous certificate in a
  // reused record. The position changes only on success.
  record.Record().fill(0);
  std::array<std::uint8_t, kPotZdPsFileRecordLength> raw{};
  if (!ReadCertificateRecord(*this, raw, n)) return 3;
  std::memcpy(record.Record().data(), raw.data(), kPotZdPsStoredLength);
  record.SetWorkValue(0);
  record.SetPosition(n);
  return 0;
}

// The file record is built in a zeroed buffer, so the 233 bytes past the stored part are handed on
// as zeros. The working value is cleared in this copy alone, and the caller's record keeps it. The
// record goes to its own Position, which ReadCertificate sets.
bool TPotZdPsStream::WriteCertificate(const Type_PotZdPs_obj& record) {
  std::array<std::uint8_t, kPotZdPsFileRecordLength> raw{};
  std::memcpy(raw.data(), record.Record().data(), kPotZdPsStoredLength);
  // The working value is never stored.
  std::memset(raw.data() + potzdps::PRACHODNOTA.kOffset, 0, potzdps::PRACHODNOTA.kWidth);
  return WriteCertificateRecord(*this, raw, record.Position());
}

TExtObjectListPotZdPs::TExtObjectListPotZdPs(std::string folder) : TCertificateList(std::move(folder)) { InitSortFunctions(); }

TExtObjectListPotZdPs::~TExtObjectListPotZdPs() {
  CloseFile();
  MarkCertificateEdited(*this, loaded_generated_, Path(kGenerated), Path(kEdited));
}

core::LoadResult TExtObjectListPotZdPs::Load(core::TItemFilter filter) {
  return LoadCertificates(ChooseCertificateFile(Path(kGenerated), Path(kEdited), loaded_generated_), 0, filter);
}

Type_PotZdPs_obj* TExtObjectListPotZdPs::FindByEmployeeId(std::int32_t id) const { return FindBy(&Type_PotZdPs_obj::EmployeeId, id); }

Type_PotZdPs_obj* TExtObjectListPotZdPs::FindByPersonalNumber(std::int32_t number) const {
  return FindBy(&Type_PotZdPs_obj::PersonalNumber, number);
}

bool TExtObjectListPotZdPs::WriteCertificate(const Type_PotZdPs_obj& record) {
  return WriteThrough(record);
}

}  // namespace pel::payrolldata
