#include "payrolldata/certificates/U_PotZdPs.h"

#include <cstring>

#include "core/dates/S_DATETEXT.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/certificates/certificate_files.h"
#include "platform/bytes/le_bytes.h"

namespace pel::payrolldata {

namespace {

constexpr const char* kGenerated = "MZ_NPZPS.DTA";
constexpr const char* kEdited = "MZ_EPZPS.DTA";
constexpr std::size_t kWorkValue = 210;
constexpr std::size_t kOldMonths = 199;
constexpr std::size_t kOldMonthsCapacity = 10;

std::size_t AmountOffset(int code) {
  switch (code) {
    case kPzpsIncome: return 4;
    case kPzpsIncomeBy31January: return 8;
    case kPzpsTaxWithheld: return 12;
    case kPzpsDepartment: return 244;
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není částka");
  }
}

std::size_t DateOffset(int code) {
  switch (code) {
    case kPzpsReplacesDate: return 16;
    case kPzpsIssueDate: return 20;
    case kPzpsEndOfEmployment: return 248;
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není datum");
  }
}

struct TextPlace {
  std::size_t at;
  std::size_t capacity;
};

TextPlace TextOffset(int code) {
  switch (code) {
    case kPzpsFirstName: return {24, 20};
    case kPzpsSurname: return {45, 28};
    case kPzpsBirthOrDate: return {74, 11};
    case kPzpsAddress: return {86, 100};
    case kPzpsPostcode: return {187, 6};
    case kPzpsMonths: return {214, 27};
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není text");
  }
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::int32_t Type_PotZdPs_obj::EmployeeId() const { return platform::le::get_i32(data_.data()); }
void Type_PotZdPs_obj::SetEmployeeId(std::int32_t id) { platform::le::put_i32(data_.data(), id); }
std::int32_t Type_PotZdPs_obj::PersonalNumber() const { return platform::le::get_i32(data_.data() + 194); }
void Type_PotZdPs_obj::SetPersonalNumber(std::int32_t n) { platform::le::put_i32(data_.data() + 194, n); }
std::string Type_PotZdPs_obj::FirstName() const { return CertificateText(data_.data() + 24, 20); }
void Type_PotZdPs_obj::SetFirstName(const std::string& t) { PutCertificateText(data_.data() + 24, 20, t); }
std::string Type_PotZdPs_obj::Surname() const { return CertificateText(data_.data() + 45, 28); }
void Type_PotZdPs_obj::SetSurname(const std::string& t) { PutCertificateText(data_.data() + 45, 28, t); }
std::int32_t Type_PotZdPs_obj::WorkValue() const { return platform::le::get_i32(data_.data() + kWorkValue); }
void Type_PotZdPs_obj::SetWorkValue(std::int32_t v) { platform::le::put_i32(data_.data() + kWorkValue, v); }

std::int32_t Type_PotZdPs_obj::Amount(int code) const { return platform::le::get_i32(data_.data() + AmountOffset(code)); }
void Type_PotZdPs_obj::SetAmount(int code, std::int32_t value) {
  platform::le::put_i32(data_.data() + AmountOffset(code), value);
}

core::TYPDATUM Type_PotZdPs_obj::Date(int code) const {
  const std::size_t at = DateOffset(code);
  return {data_[at], data_[at + 1], platform::le::get_u16(data_.data() + at + 2)};
}
void Type_PotZdPs_obj::SetDate(int code, core::TYPDATUM date) {
  const std::size_t at = DateOffset(code);
  data_[at] = date.DEN;
  data_[at + 1] = date.MES;
  platform::le::put_u16(data_.data() + at + 2, date.ROK);
}

std::string Type_PotZdPs_obj::Text(int code) const {
  const TextPlace p = TextOffset(code);
  std::string text = CertificateText(data_.data() + p.at, p.capacity);
  if (code == kPzpsMonths && text.empty()) text = CertificateText(data_.data() + kOldMonths, kOldMonthsCapacity);
  return text;
}
void Type_PotZdPs_obj::SetText(int code, const std::string& text) {
  const TextPlace p = TextOffset(code);
  PutCertificateText(data_.data() + p.at, p.capacity, text);
  if (code == kPzpsMonths) std::memset(data_.data() + kOldMonths, 0, kOldMonthsCapacity + 1);
}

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
      const std::string first = Trimmed(FirstName()), last = Trimmed(Surname());
      value = 0;
      text = ComposedItemText(code == kPzpsFirstNameFirst ? first + " " + last : last + " " + first);
      return true;
    }
    default: return records::Type_Data_obj::GetItem(key, code, value, text, occurrence);
  }
}

int TPotZdPsStream::ReadCertificate(Type_PotZdPs_obj& record, std::int32_t n) {
  record.Record().fill(0);
  std::array<std::uint8_t, kPotZdPsFileRecordLength> raw{};
  if (!ReadCertificateRecord(*this, raw, n)) return 3;
  std::memcpy(record.Record().data(), raw.data(), kPotZdPsStoredLength);
  record.SetWorkValue(0);
  record.SetPosition(n);
  return 0;
}

bool TPotZdPsStream::WriteCertificate(const Type_PotZdPs_obj& record) {
  std::array<std::uint8_t, kPotZdPsFileRecordLength> raw{};
  std::memcpy(raw.data(), record.Record().data(), kPotZdPsStoredLength);
  std::memset(raw.data() + kWorkValue, 0, 4);
  return WriteCertificateRecord(*this, raw, record.Position());
}

TExtObjectListPotZdPs::TExtObjectListPotZdPs(std::string folder) : TCertificateList(std::move(folder)) { InitSortFunctions(); }

TExtObjectListPotZdPs::~TExtObjectListPotZdPs() {
  CloseFile();
  if (!loaded_current_) MarkCertificateEdited(*this, loaded_generated_, Path(kGenerated), Path(kEdited));
}

core::LoadResult TExtObjectListPotZdPs::Load(core::TItemFilter filter) {
  loaded_current_ = false;
  return LoadCertificates(ChooseCertificateFile(Path(kGenerated), Path(kEdited), loaded_generated_), 0, filter);
}

core::LoadResult TExtObjectListPotZdPs::LoadCurrent(core::TItemFilter filter) {
  loaded_current_ = true;
  std::string generated = Path(kGenerated), edited = Path(kEdited);
  if (folder_.empty())
    if (const params::TParamSpust_obj* sp = params::StartParamsOrNull()) {
      generated = sp->GetDecemberNpzpsFilePath();
      edited = sp->GetDecemberEpzpsFilePath();
    }
  return LoadCertificates(ChooseCertificateFile(generated, edited, loaded_generated_), 0, filter);
}

Type_PotZdPs_obj* TExtObjectListPotZdPs::FindByEmployeeId(std::int32_t id) const { return FindBy(&Type_PotZdPs_obj::EmployeeId, id); }

Type_PotZdPs_obj* TExtObjectListPotZdPs::FindByPersonalNumber(std::int32_t number) const {
  return FindBy(&Type_PotZdPs_obj::PersonalNumber, number);
}

bool TExtObjectListPotZdPs::WriteCertificate(const Type_PotZdPs_obj& record) {
  return WriteThrough(record);
}

}  // namespace pel::payrolldata
