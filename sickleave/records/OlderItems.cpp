#include "sickleave/records/OlderItems.h"

#include <cstdint>
#include <string_view>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "platform/bytes/le_bytes.h"
#include "sickleave/records/BenefitKinds.h"
#include "sickleave/records/NoticeKeys.h"

namespace pel::sickleave::dpn {

namespace older_items {

enum class FieldType : std::uint8_t { Text, Date, Byte, Int32, UInt16 };

// Kinds, as bits, that hold a field.
constexpr unsigned kAllKinds = 0x7F;
constexpr unsigned kNoticeKinds = 0x2F;       // 0, 1, 2, 3 and 5: the doctor's part
constexpr unsigned kStartChangeState = 0x23;  // 0, 1 and 5
constexpr unsigned KindBit(int kind) { return 1u << kind; }

struct OlderItem {
  int code;
  std::size_t offset;
  FieldType type;
  std::size_t max;  // characters of a text
  unsigned kinds;
};

constexpr OlderItem kOlderItems[] = {
    {11502, at::kKind, FieldType::Byte, 0, kAllKinds},
    {11503, at::kNotificationId, FieldType::Text, 38, kAllKinds},
    {11504, at::kDecisionNumber, FieldType::Text, 18, kAllKinds},
    {11505, at::kFirstName, FieldType::Text, 100, kAllKinds},
    {11506, at::kSurname, FieldType::Text, 100, kAllKinds},
    {11507, at::kBirthDate, FieldType::Date, 0, kAllKinds},
    {11508, at::kBirthNumber, FieldType::Text, 10, kAllKinds},
    {11509, 296, FieldType::Text, 40, kAllKinds},
    {11510, at::kIncapacityFrom, FieldType::Date, 0, kAllKinds},
    {11512, 381, FieldType::Text, 155, kNoticeKinds},
    {11513, 537, FieldType::Text, 100, kNoticeKinds},
    {11514, 638, FieldType::Text, 100, kNoticeKinds},
    {11515, 739, FieldType::Text, 12, kNoticeKinds},
    {11516, 752, FieldType::Text, 4, kNoticeKinds},
    {11517, 757, FieldType::Text, 100, kNoticeKinds},
    {11518, 858, FieldType::Text, 5, kNoticeKinds},
    {11519, at::kDoctorCountry, FieldType::Text, 2, kNoticeKinds},
    {11524, 1087, FieldType::Text, 100, kStartChangeState},
    {11525, 1188, FieldType::Text, 12, kStartChangeState},
    {11526, 1201, FieldType::Text, 4, kStartChangeState},
    {11527, 1206, FieldType::Text, 100, kStartChangeState},
    {11528, 1307, FieldType::Text, 50, kStartChangeState},
    {11529, 1358, FieldType::Text, 5, kStartChangeState},
    {11530, at::kStay1Country, FieldType::Text, 2, kStartChangeState},
    {11531, 1367, FieldType::Date, 0, kStartChangeState},
    {11532, 1371, FieldType::Date, 0, kStartChangeState},
    {11547, at::kOrganisation, FieldType::Text, 35, kAllKinds},
    {11548, at::kInternalId, FieldType::Int32, 0, kAllKinds},
    // The second date is the as-of date of a duration, else the end.
    {11549, at::kSecondDate, FieldType::Date, 0, KindBit(2)},
    {11550, at::kSecondDate, FieldType::Date, 0, KindBit(0) | KindBit(3) | KindBit(5)},
    {11555, at::kEndTitles, FieldType::Text, 60, KindBit(3)},
    {11731, at::kDownloadDate, FieldType::Date, 0, kAllKinds},
    {11735, at::kBenefitKind, FieldType::Byte, 0, kAllKinds},
    {11736, at::kOrigin, FieldType::Byte, 0, kNoticeKinds},
    {11741, at::kCaseId, FieldType::Text, 38, kAllKinds},
    {11742, at::kNote, FieldType::Text, 150, kAllKinds},
    {11743, 1425, FieldType::Text, 100, kStartChangeState},
    {11744, 1526, FieldType::Text, 12, kStartChangeState},
    {11745, 1539, FieldType::Text, 4, kStartChangeState},
    {11746, 1544, FieldType::Text, 100, kStartChangeState},
    {11747, 1645, FieldType::Text, 50, kStartChangeState},
    {11748, 1696, FieldType::Text, 5, kStartChangeState},
    {11749, at::kStay2Country, FieldType::Text, 2, kStartChangeState},
    {11750, 1713, FieldType::Date, 0, kStartChangeState},
    {11751, 1717, FieldType::Date, 0, kStartChangeState},
    {11764, 1417, FieldType::Date, 0, kStartChangeState},
    {11765, 1421, FieldType::Date, 0, kStartChangeState},
    {11766, 1705, FieldType::Date, 0, kStartChangeState},
    {11767, 1709, FieldType::Date, 0, kStartChangeState},
    {11778, 1805, FieldType::UInt16, 0, KindBit(0)},
};

const OlderItem* FindOlderItem(int code) {
  for (const OlderItem& i : kOlderItems)
    if (i.code == code) return &i;
  return nullptr;
}

bool Holds(const Type_Dpn_obj& n, unsigned kinds) {
  const int kind = n.GetKind();
  return kind <= kKindCancellation && (kinds & KindBit(kind)) != 0;
}

std::string Utf8(std::string_view bytes) { return core::ToUtf8(core::CodeTable::Windows1250, bytes); }

bool StoredItem(const Type_Dpn_obj& n, int code, std::string& text, double& value) {
  const OlderItem* item = FindOlderItem(code);
  if (item == nullptr || !Holds(n, item->kinds)) return false;
  const auto b = n.RecordBuffer();
  switch (item->type) {
    case FieldType::Text:
      text = Utf8(core::TrimSpaces(n.Text(item->offset, item->max)));
      value = 0;
      return true;
    case FieldType::Date:
      text = core::DateToDotText(core::GetTypDatum(&b[item->offset]));
      value = 0;
      return true;
    case FieldType::Byte: value = b[item->offset]; break;
    case FieldType::Int32: value = platform::le::get_i32(&b[item->offset]); break;
    case FieldType::UInt16: value = platform::le::get_u16(&b[item->offset]); break;
  }
  text = core::IntToString(static_cast<std::int32_t>(value));
  return true;
}

void Answer(std::string answer, std::string& text, double& value) {
  text = std::move(answer);
  value = 0;
}

const Type_Dpn_obj* CasePart(const Type_Neschopenka_obj& c, int selector) {
  switch (selector) {
    case 0: return c.current;
    case 1: return c.start;
    case 3: return c.end;
    case 4: return c.attachment;
    case 6: return c.cancellation;
    default: return c.Duration(selector);
  }
}

}  // namespace older_items

bool NoticeItemByCode(const Type_Dpn_obj& notice, int code, std::string& text, double& value) {
  namespace d = older_items;
  switch (code) {
    case 11899: {
      std::string surname, first_name;
      if (!d::StoredItem(notice, 11506, surname, value) || !d::StoredItem(notice, 11505, first_name, value))
        return false;
      d::Answer(surname + " " + first_name, text, value);
      return true;
    }
    case 11827:
    case 11826: {
      if (code == 11826 && notice.GetKind() != kKindStart) return false;
      std::string postcode;
      if (!d::StoredItem(notice, code == 11827 ? 11518 : 11529, postcode, value)) return false;
      d::Answer(FormatPostcode(postcode), text, value);
      return true;
    }
    case 11830: {
      const int benefit = notice.GetBenefitKind();
      std::string name;
      if (benefit != 1 && benefit <= 6) {
        const std::string& entry = BenefitKindCodeList()[static_cast<std::size_t>(benefit)];
        name = entry.substr(entry.find("...") + 3);
      }
      d::Answer(name, text, value);
      return true;
    }
    case 11829: {
      if (notice.GetKind() == kKindAttachment) return false;
      const std::size_t origin = notice.GetOrigin();
      d::Answer(origin < CreationWayList().size() ? CreationWayList()[origin] : std::string(), text, value);
      return true;
    }
    default: return d::StoredItem(notice, code, text, value);
  }
}

const Type_Dpn_obj* CaseComponentForCode(const Type_Neschopenka_obj& c, int code, int selector) {
  if (code == 11772) selector = 1;
  if (selector != 0) return older_items::CasePart(c, selector);
  const auto in = [code](int from, int to) { return code >= from && code <= to; };
  if (in(11587, 11728) || in(11732, 11734) || in(11831, 11898)) return c.attachment;
  if (code == 11551 || in(11553, 11586)) return c.end;
  if (c.current != nullptr) return c.current;
  if (in(11521, 11544) || code == 11729 || code == 11730 || in(11743, 11767) || code == 11826) return c.start;
  if (code == 11549) return c.Duration(99);
  if (code == 11550 || code == 11773) return c.end;
  if (c.end != nullptr) return c.end;
  if (!c.durations.empty()) return c.durations.back();
  if (c.start != nullptr) return c.start;
  if (c.cancellation != nullptr) return c.cancellation;
  return c.attachment;
}

bool CaseItemByCode(const Type_Neschopenka_obj& c, int code, int selector, std::string& text, double& value) {
  const bool employee_item = code == 6 || code == 377 || code == 378 || code == 2995 || code == 2999;
  if (employee_item || code == 11821 || code == 11822) {
    if (c.EmployeeRecord() != nullptr) return false;
    if (code == 11821 || code == 11822) {
      older_items::Answer(code == 11821 ? "-" : "0", text, value);
      return true;
    }
    code = code == 6 ? 11507 : code == 377 ? 11506 : code == 378 ? 11505 : code == 2995 ? 11508 : 11899;
  }
  const Type_Dpn_obj* part = CaseComponentForCode(c, code, selector);
  if (part == nullptr) {
    text.clear();
    value = 0;
    return false;
  }
  return NoticeItemByCode(*part, code, text, value);
}

}  // namespace pel::sickleave::dpn
