/*
 * Keeps a labour-office certificate as raw record bytes and maps item codes onto the fields of
 * that buffer, so reading and setting an item work in place. The stream fills such buffers from
 * the file, trims their texts and notes each record's position, which a later write needs to find
 * its place. The list chooses the generated or the edited file, loads either the whole file or the
 * certificates of employees a rule accepts, and on destruction settles which of the two names the
 * file carries. Answers about the person come from the linked master record, so they need a load
 * that sets that link.
 */
#include "payrolldata/certificates/leaver_certificates.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/CompanyPeriod.h"
#include "base/files/TCommonException.h"
#include "base/sessions/TGlobal.h"
#include "payrolldata/certificates/certificate_files.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

// Each load picks one of these two, and loaded_generated_ carries the choice to the destructor.
constexpr const char* kGenerated = "MZ_NUP.DTA";
constexpr const char* kEdited = "MZ_EUP.DTA";

// The field of a text's, a byte's or a date's item code, handed to fn
// (with the period's index for the periods' dates).
template <class Fn>
decltype(auto) OnPupText(int code, Fn&& fn) {
  // The fields differ in type, so fn is a generic lambda instantiated per branch. With
  // decltype(auto) all branches must return the same type. A code of another kind throws before
  // any byte is touched.
  switch (code) {
    case kPupReasonNotice: return fn(potup::DUVODVYP);
    case kPupReasonAgreement: return fn(potup::DUVODDOH);
    case kPupJob: return fn(potup::PRACE);
    case kPupSeveranceMultiple: return fn(potup::NASOBEK);
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není text");
  }
}

template <class Fn>
decltype(auto) OnPupByte(int code, Fn&& fn) {
  switch (code) {
    case kPupRelationship: return fn(potup::VZTAH);
    case kPupSeveranceKind: return fn(potup::ODSTUPNE);
    case kPupSeverancePaid: return fn(potup::VYPLACENO);
    case kPupEndedForReason: return fn(potup::UKONCENO);
    case kPupListedReason: return fn(potup::DUVOD);
    case kPupInsured: return fn(potup::POJISTEN);
    default: throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není bajt");
  }
}

// Period n (1-4) starts at item 8103 + 2n and ends at 8104 + 2n.
template <class Fn>
decltype(auto) OnPupDate(int code, Fn&& fn) {
  if (code == kPupEmployedUntil) return fn(potup::ZAMDO);
  if (code == kPupProcessedOn) return fn(potup::ZPRACOVANO);
  // Item 8110 has offset 5: 5 / 2 + 1 gives period 3, and the odd remainder selects its end date.
  if (code >= kPupPeriodFirst && code < kPupPeriodFirst + 8) {
    const int period = (code - kPupPeriodFirst) / 2 + 1;
    return (code - kPupPeriodFirst) % 2 == 0 ? fn(potup::DOBAOD, period) : fn(potup::DOBADO, period);
  }
  throw core::RangeError("Položka potvrzení " + std::to_string(code) + " není datum");
}

// Must list the same codes as OnPupByte. A code found here but not there makes GetItem throw; one
// found there but not here falls through to the base class.
bool IsByteItem(int code) {
  for (int c : {kPupRelationship, kPupSeveranceKind, kPupSeverancePaid, kPupEndedForReason, kPupListedReason,
                kPupInsured})
    if (c == code) return true;
  return false;
}

// Has to accept the same codes as OnPupDate, for the same reason.
bool IsDateItem(int code) {
  return code == kPupEmployedUntil || code == kPupProcessedOn || (code >= kPupPeriodFirst && code < kPupPeriodFirst + 8);
}

// An all-zero date gives an empty text; 5 March 2026 gives "05.03.2026". Even 255.255.65535 takes
// 13 characters, so the buffer holds any value of the fields.
std::string DotText(core::TYPDATUM d) {
  if (d == core::TYPDATUM{}) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u.%02u.%04u", unsigned{d.DEN}, unsigned{d.MES}, unsigned{d.ROK});
  return buf;
}

// Items that describe the person rather than the certificate; GetItem tests for them before its
// own codes.
constexpr int kForwarded[] = {1, 2, 4, 6, 17, 18, 19, 46, 47, 402, 2992, 2994, 2999};

void ShowPotUP(const std::string& caption, const std::string& text, char kind) {
  platform::dialog_host().show_message(platform::Message{caption, text, kind, platform::MessageStyle::InformForm});
}

// The item arrives as a double. Small integers are exact in it, so the equality test is reliable,
// and a fraction matches nothing.
bool IsListedKind(master::Type_Kmen_obj& employee) {
  const double kind = employee.ItemValueByCode(19, 0);
  for (int k : {0, 1, 2, 3, 5, 22})
    if (kind == k) return true;
  return false;
}

}  // namespace

std::int32_t Type_PotUP_obj::EmployeeId() const { return Fields().i32(potup::ID_ZAM); }
void Type_PotUP_obj::SetEmployeeId(std::int32_t id) { Fields().set(potup::ID_ZAM, id); }

std::uint8_t Type_PotUP_obj::Byte(int code) const {
  return OnPupByte(code, [&](const auto& f) { return Fields().u8(f); });
}
void Type_PotUP_obj::SetByte(int code, std::uint8_t value) {
  OnPupByte(code, [&](const auto& f) { Fields().set(f, value); });
}

core::TYPDATUM Type_PotUP_obj::Date(int code) const {
  // The pack is empty for 8104 and 8122 and holds the period index for 8105-8112, so one lambda
  // serves plain and indexed fields.
  return OnPupDate(code, [&](const auto& f, auto... period) { return Fields().get(f, period...); });
}
void Type_PotUP_obj::SetDate(int code, core::TYPDATUM date) {
  // The index goes before the value: item 8106 sets DOBADO of period 1.
  OnPupDate(code, [&](const auto& f, auto... period) { Fields().set(f, period..., date); });
}

std::int32_t Type_PotUP_obj::AverageNet() const { return Fields().i32(potup::PRUMER); }
void Type_PotUP_obj::SetAverageNet(std::int32_t crowns) { Fields().set(potup::PRUMER, crowns); }

// The texts are cut by characters, never within one (certificate_files.h).
std::string Type_PotUP_obj::Text(int code) const {
  // One byte of the width holds the length, so the text itself has kWidth - 1 bytes.
  return OnPupText(code, [&](const auto& f) { return CertificateText(Fields().field_bytes(f).data(), f.kWidth - 1); });
}
void Type_PotUP_obj::SetText(int code, const std::string& text) {
  OnPupText(code, [&](const auto& f) { PutCertificateText(Fields().writable_bytes(f).data(), f.kWidth - 1, text); });
}

bool Type_PotUP_obj::GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) {
  if (std::find(std::begin(kForwarded), std::end(kForwarded), code) != std::end(kForwarded)) {
    // Cleared first, so that a certificate without an employee does not leave the caller's earlier
    // answer standing.
    value = 0;
    text.clear();
    // A certificate is linked to its employee by the loader; without one
    // there is nothing to answer.
    return employee_ && employee_->GetItem(key, code, value, text, occurrence);
  }
  switch (code) {
    case kPupKey:
      value = Key();
      text = std::to_string(Key());
      return true;
    case kPupReasonNotice:
    case kPupReasonAgreement:
    case kPupJob:
    case kPupSeveranceMultiple:
      value = 0;
      text = ComposedItemText(Text(code));
      return true;
    case kPupAverageNet:
      value = AverageNet();
      text = std::to_string(AverageNet());
      return true;
    default:
      // Bytes and dates are recognised by the helpers above; whatever is left goes to the base
      // class.
      if (IsByteItem(code)) {
        value = Byte(code);
        text = std::to_string(Byte(code));
        return true;
      }
      if (IsDateItem(code)) {
        value = 0;
        text = DotText(Date(code));
        return true;
      }
      return records::Type_Data_obj::GetItem(key, code, value, text, occurrence);
  }
}

// ---- stream -----------------------------------------------------------------------

int TPotUPStream::ReadCertificate(Type_PotUP_obj& record, std::int32_t n) {
  // Zeroed before reading, so a failed read leaves nothing of a certificate the object held
  // before.
  record.Record().fill(0);
  std::array<std::uint8_t, kPotUPFileRecordLength> raw{};
  if (!ReadCertificateRecord(*this, raw, n)) return 3;
  // The file record is longer than the fields need; the bytes past the stored length are dropped
  // here.
  std::memcpy(record.Record().data(), raw.data(), kPotUPStoredLength);
  // The texts are trimmed inside the buffer, so look-ups see them without padding and a later
  // write stores them that way too.
  for (int code : {kPupSeveranceMultiple, kPupReasonNotice, kPupReasonAgreement, kPupJob})
    OnPupText(code, [&](const auto& f) {
      TrimShortStringBoth(platform::ByteView(std::span<std::uint8_t>(record.Record())).writable_bytes(f).data(),
                          f.kWidth - 1);
    });
  // The position is the record's only tie to its place in the file. The employee link is reset
  // because a reused object could still point to another person.
  record.SetPosition(n);
  record.SetEmployee(nullptr);
  return 0;
}

bool TPotUPStream::WriteCertificate(const Type_PotUP_obj& record) {
  // A newly made record has position 0 and would land on the parameter record, so it needs
  // SetPosition first.
  if (record.Position() < 1) return false;
  // Starts as zeros, which makes the bytes behind the stored part zero in the file.
  std::array<std::uint8_t, kPotUPFileRecordLength> raw{};
  std::memcpy(raw.data(), record.Record().data(), kPotUPStoredLength);
  return WriteCertificateRecord(*this, raw, record.Position());
}

bool TPotUPStream::ReadParameters(Type_ParPotUP_obj::Buffer& params) { return ReadCertificateParameters(*this, params); }

bool TPotUPStream::WriteParameters(const Type_ParPotUP_obj::Buffer& params) {
  return WriteCertificateParameters(*this, params);
}

// ---- rules ------------------------------------------------------------------------

bool IsEmployeeInPeriodWithKind(master::Type_Kmen_obj& employee) {
  // Without an installed period there is no month to compare with, and nobody is selected.
  base::ICompanyPeriod* period = base::CompanyPeriod();
  if (!period) return false;
  const core::TYPDATUM d = employee.ItemDateByCode(636, 0, true);
  // For April 2026, 30.4.2026 passes while 1.5.2026 and 30.4.2025 do not. The day test refuses a
  // date that has a month and year but no day.
  if (d.ROK != period->PeriodYear() || d.MES != period->PeriodMonth() || d.DEN < 1) return false;
  return IsListedKind(employee);
}

bool IsEmployeeWithCode47AtLeast20(master::Type_Kmen_obj& employee) {
  // This rule ignores dates and the period: 20 passes and 19 fails, and the kind must be a listed
  // one as well.
  const auto code = static_cast<std::uint8_t>(employee.ItemValueByCode(47, 0));
  return code >= 20 && IsListedKind(employee);
}

// ---- list -------------------------------------------------------------------------

TExtObjectListPotUP::TExtObjectListPotUP(std::string folder) : TCertificateList(std::move(folder)) { InitSortFunctions(); }

TExtObjectListPotUP::~TExtObjectListPotUP() {
  // The file is closed before MarkCertificateEdited deals with the two names.
  parameters_.reset();
  CloseFile();
  MarkCertificateEdited(*this, loaded_generated_, Path(kGenerated), Path(kEdited));
}

void TExtObjectListPotUP::ReadFileHeader() {
  Type_ParPotUP_obj::Buffer b{};
  // The result is ignored on purpose of keeping Parameters() non-null after this call, even if
  // there was no stream or the read failed.
  if (stream_) (void)stream_->ReadParameters(b);
  parameters_ = std::make_unique<Type_ParPotUP_obj>();
  parameters_->SetRecord(b);
}

void TExtObjectListPotUP::WriteFileHeader() {
  if (!parameters_ || !stream_) return;
  Type_ParPotUP_obj::Buffer b{};
  parameters_->GetRecord(b);
  // The change is noted only after a successful write.
  if (stream_->WriteParameters(b)) NoteFileChanged(GetFileName());
}

core::LoadResult TExtObjectListPotUP::Load(core::TItemFilter filter) {
  if (LoadCertificates(ChooseCertificateFile(Path(kGenerated), Path(kEdited), loaded_generated_), 1, filter) !=
      core::LoadResult::Loaded)
    return core::LoadResult::NotLoaded;
  // The records stay in memory with their positions, so a certificate can still be written after
  // the stream is gone.
  CloseFile();
  return core::LoadResult::Loaded;
}

core::LoadResult TExtObjectListPotUP::LoadForEmployees(int rule, master::TExtObjectListKmen& employees) {
  Clear();
  SetFileName(ChooseCertificateFile(Path(kGenerated), Path(kEdited), loaded_generated_));
  // Built once because two failure paths below show it.
  const std::string cannot_open = "Nedaří se otevřít soubor: " + GetFileName();
  try {
    OpenForWrite();
  } catch (const base::TCommonException&) {
    // In a single-user installation a failed open is final; otherwise another user may hold the
    // file, and reading alone is tried next.
    if (!base::IsMultiUserInstallation()) {
      ShowPotUP("Chyba", cannot_open, 'E');
      return core::LoadResult::NotLoaded;
    }
    ShowPotUP("Info",
         "S údaji pravděpodobně pracuje jiný uživatel, zpřístupníme Vám je pouze k nahlížení\r"
         "Pokud chcete údaje editovat, zavřete formulář a zkuste za chvíli znovu",
         'I');
    try {
      OpenForRead();
    } catch (const base::TCommonException&) {
      ShowPotUP("Chyba", cannot_open, 'E');
      return core::LoadResult::NotLoaded;
    }
  }
  try {
    ReadFileHeader();
    const std::int32_t count = stream_->GetRecordCount();
    // Position 0 is the parameter record: a count of 6 gives certificates 1 to 5.
    for (std::int32_t n = 1; n < count; ++n) {
      auto r = std::make_unique<Type_PotUP_obj>();
      // Unreadable records and those whose employee is not in the master list are passed over; the
      // file itself is not changed.
      if (stream_->ReadCertificate(*r, n) != 0) continue;
      master::Type_Kmen_obj* employee = employees.FindById(r->EmployeeId());
      if (!employee) continue;
      const bool accepted = rule == 1   ? IsEmployeeInPeriodWithKind(*employee)
                            : rule == 2 ? IsEmployeeWithCode47AtLeast20(*employee)
                                        : true;
      if (!accepted) continue;
      // Linked after the read, which clears the link. The pointer is not owned, so the employee
      // must outlive its use through this list.
      r->SetEmployee(employee);
      Add(std::move(r));
    }
  } catch (const std::exception&) {
    // A failed read ends the reading; what was read stays listed.
  }
  return core::LoadResult::Loaded;
}

Type_PotUP_obj* TExtObjectListPotUP::FindByKey(std::int32_t key) const { return FindBy(&Type_PotUP_obj::Key, key); }

bool TExtObjectListPotUP::WriteCertificate(const Type_PotUP_obj& record) {
  if (record.Position() < 1) return false;
  return WriteThrough(record);
}

}  // namespace pel::payrolldata
