#include "payrolldata/certificates/U_PotZdPs.h"

#include <cstring>

#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/certificates/certificate_files.h"
#include "platform/bytes/le_bytes.h"

namespace pel::payrolldata {

namespace {

constexpr const char* kGenerated = "MZ_NPZPS.DTA";
constexpr const char* kEdited = "MZ_EPZPS.DTA";
constexpr std::size_t kWorkValue = 210;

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

bool Type_PotZdPs_obj::GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) {
  switch (code) {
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
