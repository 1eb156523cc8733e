#include "sickleave/records/Dpn25Record.h"

#include <algorithm>
#include <cstring>

#include "core/text/S_STR.h"
#include "platform/bytes/le_bytes.h"

namespace pel::sickleave::dpn25 {

namespace le = platform::le;

Type_Dpn_obj::Type_Dpn_obj() { SetRecordNumber(-1); }

Type_Dpn_obj::Type_Dpn_obj(std::span<const std::uint8_t, kImageLength> raw) { LoadRecord(raw); }

void Type_Dpn_obj::LoadRecord(std::span<const std::uint8_t, kImageLength> raw) {
  std::copy(raw.begin(), raw.end(), buf_.begin());
}

void Type_Dpn_obj::CopyRecordTo(std::span<std::uint8_t, kImageLength> target) const {
  std::copy(buf_.begin(), buf_.end(), target.begin());
}

std::int32_t Type_Dpn_obj::GetInternalId() const { return le::get_i32(&buf_[at::kInternalId]); }
void Type_Dpn_obj::SetInternalId(std::int32_t id) { le::put_i32(&buf_[at::kInternalId], id); }
std::int32_t Type_Dpn_obj::GetEmployeeId() const { return le::get_i32(&buf_[at::kEmployeeId]); }
void Type_Dpn_obj::SetEmployeeId(std::int32_t id) { le::put_i32(&buf_[at::kEmployeeId], id); }

std::string Type_Dpn_obj::GetNotificationId() const {
  return core::TrimSpaces(Text(at::kNotificationId, 38));
}
void Type_Dpn_obj::SetNotificationId(std::string_view id) { SetText(at::kNotificationId, 38, id); }
std::string Type_Dpn_obj::GetDecisionNumber() const { return Text(at::kDecisionNumber, 18); }
void Type_Dpn_obj::SetDecisionNumber(std::string_view number) {
  SetText(at::kDecisionNumber, 18, number);
}

double Type_Dpn_obj::GetNoticeDateTime() const {
  double v = 0;
  std::memcpy(&v, &buf_[at::kNoticeDateTime], sizeof v);
  return v;
}
void Type_Dpn_obj::SetNoticeDateTime(double value) {
  std::memcpy(&buf_[at::kNoticeDateTime], &value, sizeof value);
}
void Type_Dpn_obj::SetExportMark(std::int32_t mark) { le::put_i32(&buf_[at::kExportMark], mark); }
std::uint32_t Type_Dpn_obj::GetSecondDate() const { return le::get_u32(&buf_[at::kAsOfDate]); }
void Type_Dpn_obj::SetSecondDate(std::uint32_t packed) { le::put_u32(&buf_[at::kAsOfDate], packed); }
std::uint32_t Type_Dpn_obj::GetIncapacityFrom() const { return le::get_u32(&buf_[at::kIncapacityFrom]); }
void Type_Dpn_obj::SetIncapacityFrom(std::uint32_t packed) { le::put_u32(&buf_[at::kIncapacityFrom], packed); }
std::string Type_Dpn_obj::GetRemark() const { return Text(at::kRemark, 99); }
void Type_Dpn_obj::SetRemark(std::string_view remark) { SetText(at::kRemark, 99, remark); }

std::int32_t Type_Dpn_obj::GetRecordNumber() const { return le::get_i32(&buf_[at::kRecordNumber]); }
void Type_Dpn_obj::SetRecordNumber(std::int32_t n) { le::put_i32(&buf_[at::kRecordNumber], n); }

std::string Type_Dpn_obj::EmployeeName() const {
  return Text(at::kEmployeeSurname, 28) + " " + Text(at::kEmployeeFirstName, 20);
}

std::string Type_Dpn_obj::Text(std::size_t offset, std::size_t max) const {
  return std::string(le::text_view(&buf_[offset], max));
}
void Type_Dpn_obj::SetText(std::size_t offset, std::size_t max, std::string_view bytes) {
  le::put_text(&buf_[offset], max, bytes);
}

std::uint8_t Type_Dpn_obj::MarkOriginEdited() {
  std::uint8_t& origin = buf_[at::kOrigin];
  switch (origin) {
    case 1:
    case 4:
    case 5: origin = 4; return 4;
    case 0:
    case 2:
    case 3: origin = 5; return 5;
    default: return 5;
  }
}

void Type_Dpn_obj::SetStateForManualEnd() {
  if (GetKind() == 0) buf_[at::kState] = 3;
}

}  // namespace pel::sickleave::dpn25
