#include "sickleave/records/NoticeItems.h"

#include <charconv>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/program_settings.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "base/files/CompanyPeriod.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/dpn25attachment.h"
#include "records/layouts/dpn25benefitclaim.h"
#include "records/layouts/dpnattachment.h"
#include "sickleave/records/AttachmentFiles.h"
#include "sickleave/records/BenefitKinds.h"
#include "sickleave/records/NoticeKeys.h"

namespace pel::sickleave::notice_items {

// Hours16 is a 16-bit count of hundredths of an hour, read and written as
// hours ("4.5").
enum class FieldType : std::uint8_t { Text, Date, Period, Byte, Int8, Int32, UInt16, Int16, Hours16 };

// Kinds, as bits, that hold a field.
constexpr unsigned kAllKinds = 0x7F;
constexpr unsigned kNoticeKinds = 0x2F;       // 0, 1, 2, 3 and 5: the doctor's part
constexpr unsigned kStartChangeState = 0x23;  // 0, 1 and 5
constexpr unsigned KindBit(int kind) { return 1u << kind; }

// Benefit kinds, as bits, whose records hold a field.
constexpr unsigned kAllBenefits = 0x7F;
constexpr unsigned kSickness = 0x01;

struct StoredField {
  int code;
  std::size_t offset;
  FieldType type;
  std::size_t max;  // characters of a text
  unsigned kinds;
  unsigned benefits = kAllBenefits;
};

// An item that is a field of the record's layout: its place, type and
// characters come from the field.
template <platform::FieldConstant F>
constexpr StoredField Named(int code, const F&, unsigned kinds, unsigned benefits = kAllBenefits) {
  using V = typename F::value_type;
  FieldType type{};
  std::size_t max = 0;
  if constexpr (std::same_as<V, std::string>) {
    type = FieldType::Text;
    max = F::kWidth - 1;
  } else if constexpr (std::same_as<V, core::TYPDATUM>) {
    type = FieldType::Date;
  } else if constexpr (std::same_as<V, std::uint8_t>) {
    type = FieldType::Byte;
  } else if constexpr (std::same_as<V, std::int32_t>) {
    type = FieldType::Int32;
  } else if constexpr (std::same_as<V, std::uint16_t>) {
    type = FieldType::UInt16;
  } else {
    static_assert(std::same_as<V, std::int16_t>, "an item is a text, a date or a number");
    type = FieldType::Int16;
  }
  return {code, F::kOffset, type, max, kinds, benefits};
}

template <std::size_t N>
const StoredField* FindStoredField(const StoredField (&table)[N], int code) {
  for (const StoredField& f : table)
    if (f.code == code) return &f;
  return nullptr;
}

std::string Utf8(std::string_view bytes) { return core::ToUtf8(core::CodeTable::Windows1250, bytes); }

// A field read from a notice of either layout, when the notice's kind and
// benefit kind hold it.
template <class Record>
bool ReadField(const StoredField* item, const Record& n, std::string& text, double& value) {
  if (item == nullptr) return false;
  const int kind = n.GetKind();
  const int benefit = n.GetBenefitKind();
  if (kind > kKindCancellation || (item->kinds & KindBit(kind)) == 0) return false;
  if (benefit > 6 || (item->benefits & (1u << benefit)) == 0) return false;
  const auto b = n.RecordBuffer();
  switch (item->type) {
    case FieldType::Text:
      text = Utf8(core::TrimSpaces(n.Fields().RawText(item->offset, item->max)));
      value = 0;
      return true;
    case FieldType::Date:
      text = core::DateToDotText(core::GetTypDatum(&b[item->offset]));
      value = 0;
      return true;
    case FieldType::Period: {
      const core::TYPOBDOBI period = core::GetTypObdobi(&b[item->offset]);
      text = core::IsEmptyPeriod(period) ? std::string() : core::PeriodToSlashText(period);
      value = 0;
      return true;
    }
    case FieldType::Byte: value = b[item->offset]; break;
    case FieldType::Int8: value = static_cast<std::int8_t>(b[item->offset]); break;
    case FieldType::Int32: value = n.Fields().I32(item->offset); break;
    case FieldType::UInt16: value = n.Fields().U16(item->offset); break;
    case FieldType::Int16: value = n.Fields().I16(item->offset); break;
    case FieldType::Hours16: {
      const int hundredths = n.Fields().U16(item->offset);
      value = hundredths / 100.0;
      text = std::to_string(hundredths / 100);
      if (const int rest = hundredths % 100; rest != 0)
        text += rest % 10 == 0 ? "." + std::to_string(rest / 10) : (rest < 10 ? ".0" : ".") + std::to_string(rest);
      return true;
    }
  }
  text = core::IntToString(static_cast<std::int32_t>(value));
  return true;
}

// A field written from the text an edit holds, when the notice's kind and
// benefit kind hold it; the record is unchanged when the text does not fit.
template <class Record>
bool WriteField(const StoredField* item, Record& notice, std::string_view text) {
  if (item == nullptr) return false;
  const int kind = notice.GetKind();
  const int benefit = notice.GetBenefitKind();
  if (kind > kKindCancellation || (item->kinds & KindBit(kind)) == 0) return false;
  if (benefit > 6 || (item->benefits & (1u << benefit)) == 0) return false;
  const std::string trimmed = core::TrimSpaces(text);
  std::uint8_t* at = &notice.RecordBuffer()[item->offset];
  switch (item->type) {
    case FieldType::Text: {
      notice.Fields().SetRawText(item->offset, item->max,
                                core::FromUtf8(core::CodeTable::Windows1250, text).substr(0, item->max));
      return true;
    }
    case FieldType::Date: {
      core::TYPDATUM date{};
      if (trimmed.find_first_not_of(".0") != std::string::npos && !core::TypedDotTextToDate(trimmed, true, date))
        return false;
      core::PutTypDatum(at, date);
      return true;
    }
    case FieldType::Period: return false;
    case FieldType::Hours16: {
      // Hours with a decimal point or comma, to the hundredth.
      std::string number = trimmed;
      for (char& ch : number)
        if (ch == ',') ch = '.';
      if (number.empty()) number = "0";
      const std::size_t dot = number.find('.');
      const std::string whole = number.substr(0, dot);
      std::string part = dot == std::string::npos ? std::string() : number.substr(dot + 1);
      if (part.size() > 2 || whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos ||
          part.find_first_not_of("0123456789") != std::string::npos || whole.size() > 5)
        return false;
      part.resize(2, '0');
      const long hundredths = std::stol(whole) * 100 + std::stol(part);
      if (hundredths > 65535) return false;
      notice.Fields().SetU16(item->offset, static_cast<std::uint16_t>(hundredths));
      return true;
    }
    case FieldType::Byte:
    case FieldType::Int8:
    case FieldType::Int32:
    case FieldType::UInt16:
    case FieldType::Int16: {
      std::int64_t v = 0;
      // A yes/no item as a check box writes it.
      if (item->type == FieldType::Byte && (trimmed == "A" || trimmed == "N")) {
        *at = trimmed == "A" ? 1 : 0;
        return true;
      }
      // A combo box's entry "code...text" writes its code.
      std::string number = trimmed.substr(0, trimmed.find("..."));
      // A whole number shown with decimals (an hours edit's "8.0") is that
      // number; a fraction the field cannot hold is refused.
      if (const std::size_t mark = number.find_first_of(".,"); mark != std::string::npos && mark > 0 &&
          mark + 1 < number.size() && number.find_first_not_of('0', mark + 1) == std::string::npos)
        number.resize(mark);
      if (!number.empty()) {
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), v);
        if (error != std::errc{} || end != number.data() + number.size()) return false;
      }
      if (item->type == FieldType::Byte) {
        if (v < 0 || v > 255) return false;
        *at = static_cast<std::uint8_t>(v);
      } else if (item->type == FieldType::Int8) {
        if (v < INT8_MIN || v > INT8_MAX) return false;
        *at = static_cast<std::uint8_t>(static_cast<std::int8_t>(v));
      } else if (item->type == FieldType::UInt16) {
        if (v < 0 || v > 65535) return false;
        notice.Fields().SetU16(item->offset, static_cast<std::uint16_t>(v));
      } else if (item->type == FieldType::Int16) {
        if (v < INT16_MIN || v > INT16_MAX) return false;
        notice.Fields().SetI16(item->offset, static_cast<std::int16_t>(v));
      } else {
        if (v < INT32_MIN || v > INT32_MAX) return false;
        notice.Fields().SetI32(item->offset, static_cast<std::int32_t>(v));
      }
      return true;
    }
  }
  return false;
}

template <class Record, std::size_t N>
bool ReadStoredField(const StoredField (&table)[N], const Record& n, int code, std::string& text, double& value) {
  return ReadField(FindStoredField(table, code), n, text, value);
}

// Codes numbered one after another over fields at a fixed distance: the
// pairs and monthly rows of an attachment's decisive period, its attached
// files.
struct FieldRun {
  int first, count;
  std::size_t offset, stride;
  FieldType type;
  std::size_t max = 0;
  unsigned benefits = kAllBenefits;
};

// The item of one element of an array field (its index counted as the
// field's dimension counts it).
template <platform::FieldConstant F>
constexpr StoredField NamedElement(int code, const F& f, int index, unsigned kinds,
                                   unsigned benefits = kAllBenefits) {
  static_assert(F::kRank == 1, "an element of one array");
  StoredField item = Named(code, f, kinds, benefits);
  item.offset += F::kDims[0].stride * static_cast<std::size_t>(index - F::kDims[0].first);
  return item;
}

// A run of items over the elements of an array field: its first element's
// place, its step and count, a text's characters from the field.
template <platform::FieldConstant F>
constexpr FieldRun NamedRun(int first, const F&, FieldType type, unsigned benefits = kAllBenefits) {
  static_assert(F::kRank == 1, "a run is one array");
  const std::size_t max = type == FieldType::Text ? F::kWidth - 1 : 0;
  return {first, F::kDims[0].count, F::kOffset, F::kDims[0].stride, type, max, benefits};
}

template <std::size_t N>
std::optional<StoredField> RunField(const FieldRun (&runs)[N], unsigned kinds, int code) {
  for (const FieldRun& run : runs)
    if (code >= run.first && code < run.first + run.count)
      return StoredField{code, run.offset + run.stride * static_cast<std::size_t>(code - run.first), run.type,
                         run.max, kinds, run.benefits};
  return std::nullopt;
}

template <class Record, std::size_t N>
bool ReadRunField(const FieldRun (&runs)[N], unsigned kinds, const Record& n, int code, std::string& text,
                  double& value) {
  const std::optional<StoredField> field = RunField(runs, kinds, code);
  return field && ReadField(&*field, n, text, value);
}

std::string BenefitKindLongName(int benefit) {
  if (benefit == 1 || benefit < 0 || benefit > 6) return {};
  const std::string& entry = BenefitKindCodeList()[static_cast<std::size_t>(benefit)];
  return entry.substr(entry.find("...") + 3);
}

std::string OriginText(std::size_t origin) {
  return origin < CreationWayList().size() ? CreationWayList()[origin] : std::string();
}

void Answer(std::string answer, std::string& text, double& value) {
  text = std::move(answer);
  value = 0;
}

// How the screens show a notice's date-time: the program's date separator
// takes the place of the slashes of "dd/mm/yyyy".
enum class StampForm : std::uint8_t { DayFirstMs, YearFirstMs, DayFirstSeconds, YearFirstSeconds, DateOnly };

// A date-time of 0, or one that is no date-time at all, shows as nothing
// rather than as a day of 1899.
std::string NoticeStampText(double stamp, StampForm form) {
  core::DateTimeParts parts;
  if (stamp == 0 || !core::DecodeDateTime(stamp, parts)) return {};
  const bool year_first = form == StampForm::YearFirstMs || form == StampForm::YearFirstSeconds;
  const std::string separator(1, core::ProgramFormats().date_separator);
  const std::string full = core::DateTimeToTextParts(stamp, year_first, separator, " ", ":", ".");
  switch (form) {
    case StampForm::DayFirstMs:
    case StampForm::YearFirstMs: return full;
    case StampForm::DayFirstSeconds:
    case StampForm::YearFirstSeconds: return full.substr(0, 19);
    case StampForm::DateOnly: break;
  }
  return full.substr(0, 10);
}

bool AnswerStamp(double stamp, StampForm form, std::string& text, double& value) {
  Answer(NoticeStampText(stamp, form), text, value);
  return true;
}

// The kind of care of a start: the extended care when the program numbered
// the case with its mark for it ("*" at position 7), else the stored value.
// 0 and 1 carry the texts of the selection without their "0..." prefix; any
// other stored value has no text.
bool AnswerKindOfCare(std::string_view decision_number, int stored, std::string& text, double& value) {
  const int kind = decision_number.size() >= 7 && decision_number[6] == '*' ? 1 : stored;
  text.clear();
  if (kind == 0 || kind == 1) {
    const std::string& entry = NursingTypeList()[static_cast<std::size_t>(kind)];
    text = entry.substr(entry.find("...") + 3);
  }
  value = kind;
  return true;
}

// How a generation's case routes its codes to its parts.
struct CodeRange {
  int from, to;
};
struct CaseRouting {
  int start_only;                               // always the start
  std::initializer_list<CodeRange> attachment;  // with selector 0 ...
  std::initializer_list<CodeRange> end;
  std::initializer_list<CodeRange> start;       // ... when there is no current state
  int last_duration;
  std::initializer_list<CodeRange> end_without_state;
  // The employee's items 6, 377, 378, 2995 and 2999 as the notices hold them,
  // and the two codes that answer "-" and "0" without an employee.
  int birth_date, surname, first_name, birth_number, name;
  int dash, zero;
};

inline bool InRanges(int code, std::initializer_list<CodeRange> ranges) {
  for (const CodeRange& r : ranges)
    if (code >= r.from && code <= r.to) return true;
  return false;
}

// The codes of an attachment that read its decisive period through the
// shift of its monthly rows, and the codes of the fields they read: the
// pairs of from and to dates (index -1, 0 and 1) and the rows 0 to 13.
struct ShiftedCodes {
  int files;                          // the number of files that can be sent
  CodeRange unused_low, unused_high;  // codes that have no meaning yet
  int income_sum, excluded_sum;
  int period_to, period_from;
  int first_month, first_income, first_excluded;  // month 1; months 2 to 12 follow
  int pair_to, pair_from;                         // the stored pair of index 0
  int row_period, row_income, row_excluded;       // the stored row 0
  std::size_t shift, entry_date;
};

inline bool InMonths(int code, int first) { return code >= first && code < first + 12; }

// The shift of the rows the decisive period takes. One that is not fixed
// (stored as -1) starts the months a row later only for an employee who
// entered in the month before the processed one: the assessment routine
// then states his first month in row 1. Any other stored value than -1,
// 0 and 1 would read a row or a pair that is none.
template <class Record>
int DecisiveShift(const ShiftedCodes& k, const Record& n) {
  const auto b = n.RecordBuffer();
  const std::int16_t stored = n.Fields().I16(k.shift);
  if (stored == -1) {
    base::ICompanyPeriod* p = base::CompanyPeriod();
    const core::TYPOBDOBI entry = core::DateToPeriod(core::GetTypDatum(&b[k.entry_date]));
    if (p == nullptr || core::IsEmptyPeriod(entry)) return -1;
    return core::NextPeriod(entry) == core::TYPOBDOBI{p->PeriodMonth(), p->PeriodYear()} ? 0 : -1;
  }
  if (stored < -1 || stored > 1)
    throw core::RangeError("Posun rozhodného období přílohy PN mimo rozsah: " + std::to_string(stored));
  return stored;
}

// The shift-computed items of an attachment; nullopt for any other code.
// stored reads a field by its code, check_files counts the files to send.
template <class Record, class Stored, class CheckFiles>
std::optional<bool> ShiftedItem(const ShiftedCodes& k, const Record& n, int code, std::string& text, double& value,
                                Stored stored, CheckFiles check_files) {
  const bool unused = InRanges(code, {k.unused_low, k.unused_high});
  if (!unused && code != k.files && code != k.income_sum && code != k.excluded_sum && code != k.period_to &&
      code != k.period_from && !InMonths(code, k.first_month) && !InMonths(code, k.first_income) &&
      !InMonths(code, k.first_excluded))
    return std::nullopt;
  text.clear();
  value = 0;
  if (n.GetKind() != kKindAttachment) return false;
  if (unused) {
    platform::show_message("Interní chyba",
                           "Číslo: " + std::to_string(code) +
                               " je definováno v konstantách DtDpn, ale zatím nebylo použito - chybí v GET_DATA\r"
                               "Kontaktujte nás prosím a znění této interní chyby nám sdělte",
                           'E');
    return false;
  }
  if (code == k.files) {
    bool error = true;
    const int count = check_files(n, false, error, false);
    if (error) return false;
    Answer(core::IntToString(count), text, value);
    value = count;
    return true;
  }
  if (code == k.income_sum || code == k.excluded_sum) {
    const int first = code == k.income_sum ? k.first_income : k.first_excluded;
    std::int64_t sum = 0;
    for (int m = 0; m < 12; ++m) {
      std::string month_text;
      double month_value = 0;
      if (ShiftedItem(k, n, first + m, month_text, month_value, stored, check_files).value_or(false))
        sum += static_cast<std::int64_t>(month_value);
    }
    if (sum < INT32_MIN || sum > INT32_MAX)
      throw core::RangeError("Součet měsíců přílohy PN mimo rozsah: " + std::to_string(sum));
    Answer(core::IntToString(static_cast<std::int32_t>(sum)), text, value);
    value = static_cast<double>(sum);
    return true;
  }
  const int s = DecisiveShift(k, n);
  int inherited = 0;
  if (code == k.period_to) inherited = k.pair_to + s;
  else if (code == k.period_from) inherited = k.pair_from + s;
  else if (InMonths(code, k.first_month)) inherited = k.row_period + (code - k.first_month + 1) + s;
  else if (InMonths(code, k.first_income)) inherited = k.row_income + (code - k.first_income + 1) + s;
  else inherited = k.row_excluded + (code - k.first_excluded + 1) + s;
  return stored(n, inherited, text, value);
}

template <class Case>
auto CasePartOf(const Case& c, int selector) -> decltype(c.start) {
  switch (selector) {
    case 0: return c.current;
    case 1: return c.start;
    case 3: return c.end;
    case 4: return c.attachment;
    case 6: return c.cancellation;
    default: return c.Duration(selector);
  }
}

template <class Case>
auto ComponentForCode(const Case& c, const CaseRouting& routing, int code, int selector) -> decltype(c.start) {
  if (code == routing.start_only) selector = 1;
  if (selector != 0) return CasePartOf(c, selector);
  if (InRanges(code, routing.attachment)) return c.attachment;
  if (InRanges(code, routing.end)) return c.end;
  if (c.current != nullptr) return c.current;
  if (InRanges(code, routing.start)) return c.start;
  if (code == routing.last_duration) return c.Duration(99);
  if (InRanges(code, routing.end_without_state)) return c.end;
  if (c.end != nullptr) return c.end;
  if (!c.durations.empty()) return c.durations.back();
  if (c.start != nullptr) return c.start;
  if (c.cancellation != nullptr) return c.cancellation;
  return c.attachment;
}

template <class Case, class ItemOfNotice>
bool CaseItem(const Case& c, const CaseRouting& routing, int code, int selector, std::string& text, double& value,
              ItemOfNotice item_of_notice) {
  text.clear();
  value = 0;
  if (code == 6 || code == 377 || code == 378 || code == 2995 || code == 2999 || code == routing.dash ||
      code == routing.zero) {
    // A linked employee answers for himself through his master record.
    if (c.EmployeeRecord() != nullptr) return false;
    if (code == routing.dash || code == routing.zero) {
      Answer(code == routing.dash ? "-" : "0", text, value);
      return true;
    }
    code = code == 6     ? routing.birth_date
           : code == 377 ? routing.surname
           : code == 378 ? routing.first_name
           : code == 2995 ? routing.birth_number
                          : routing.name;
  }
  const auto* part = ComponentForCode(c, routing, code, selector);
  if (part == nullptr) return false;
  return item_of_notice(*part, code, text, value);
}

}  // namespace pel::sickleave::notice_items

namespace pel::sickleave::dpn {

namespace older_fields {

namespace ni = notice_items;
namespace att = dpnattachment;

constexpr ni::StoredField kOlderItems[] = {
    ni::Named(11502, dpn::KIND, ni::kAllKinds),
    ni::Named(11503, dpn::NOTIFICATION_ID, ni::kAllKinds),
    ni::Named(11504, dpn::DECISION_NUMBER, ni::kAllKinds),
    ni::Named(11505, dpn::FIRST_NAME, ni::kAllKinds),
    ni::Named(11506, dpn::SURNAME, ni::kAllKinds),
    ni::Named(11507, dpn::BIRTH_DATE, ni::kAllKinds),
    ni::Named(11508, dpn::BIRTH_NUMBER, ni::kAllKinds),
    ni::Named(11509, dpn::ACTIVITY_KIND, ni::kAllKinds),
    ni::Named(11510, dpn::INCAPACITY_FROM, ni::kAllKinds),
    ni::Named(11512, dpndoctor::DOCTOR_PROVIDER, ni::kNoticeKinds),
    ni::Named(11513, dpndoctor::DOCTOR_NAME, ni::kNoticeKinds),
    ni::Named(11514, dpndoctor::DOCTOR_STREET, ni::kNoticeKinds),
    ni::Named(11515, dpndoctor::DOCTOR_HOUSE, ni::kNoticeKinds),
    ni::Named(11516, dpndoctor::DOCTOR_ORIENTATION, ni::kNoticeKinds),
    ni::Named(11517, dpndoctor::DOCTOR_TOWN, ni::kNoticeKinds),
    ni::Named(11518, dpndoctor::DOCTOR_POSTCODE, ni::kNoticeKinds),
    ni::Named(11519, dpndoctor::DOCTOR_COUNTRY, ni::kNoticeKinds),
    // Whether a kind of illness is given, and the three injury flags.
    ni::Named(11520, dpn::DISEASE_KIND, ni::kStartChangeState),
    ni::Named(11521, dpn::WORK_INJURY, ni::kStartChangeState),
    ni::Named(11522, dpn::INJURY_BY_OTHER, ni::kStartChangeState),
    ni::Named(11523, dpn::ALCOHOL_OR_DRUGS, ni::kStartChangeState),
    ni::Named(11524, dpn::STAY_1_STREET, ni::kStartChangeState),
    ni::Named(11525, dpn::STAY_1_HOUSE, ni::kStartChangeState),
    ni::Named(11526, dpn::STAY_1_ORIENTATION, ni::kStartChangeState),
    ni::Named(11527, dpn::STAY_1_TOWN, ni::kStartChangeState),
    ni::Named(11528, dpn::STAY_1_SUPPLEMENT, ni::kStartChangeState),
    ni::Named(11529, dpn::STAY_1_POSTCODE, ni::kStartChangeState),
    ni::Named(11530, dpn::STAY_1_COUNTRY, ni::kStartChangeState),
    ni::NamedElement(11531, dpn::OUTING_FROM, 0, ni::kStartChangeState),
    ni::NamedElement(11532, dpn::OUTING_TO, 0, ni::kStartChangeState),
    ni::Named(11547, dpn::ORGANISATION, ni::kAllKinds),
    ni::Named(11548, dpn::INTERNAL_ID, ni::kAllKinds),
    // The second date is the as-of date of a duration, else the end.
    ni::Named(11549, dpn::SECOND_DATE, ni::KindBit(2)),
    ni::Named(11550, dpn::SECOND_DATE, ni::KindBit(0) | ni::KindBit(3) | ni::KindBit(5)),
    // The employer's end report, over the bytes a received end carries to
    // the merged state (1082 to 1558), in the order of the 2025 report:
    // who reports (a received end: the employer), the issue date, the
    // corrective report, the titles, the return to work or why not, the
    // day of return with its working time and hours worked (row 0 of the
    // end table), the twelve periods worked (rows 1 to 12, below), the
    // reason for a paper report and whether the employee worked that day.
    ni::Named(11551, dpn::END_DATA, ni::KindBit(3)),
    ni::Named(11553, dpn::END_REPORT_DATE, ni::KindBit(3)),
    ni::Named(11554, dpn::CORRECTIVE_REPORT, ni::KindBit(3)),
    ni::Named(11555, dpn::END_TITLES, ni::KindBit(3)),
    ni::Named(11556, dpn::RETURN_TO_WORK, ni::KindBit(3)),
    ni::Named(11557, dpn::NOT_RETURNED_REASON, ni::KindBit(3)),
    ni::Named(11558, dpn::RETURN_DAY, ni::KindBit(3)),
    ni::Named(11559, dpn::RETURN_DAY_WORKING_TIME, ni::KindBit(3)),
    ni::Named(11560, dpn::RETURN_DAY_HOURS_WORKED, ni::KindBit(3)),
    ni::Named(11585, dpn::PAPER_REPORT_REASON, ni::KindBit(3)),
    ni::Named(11586, dpn::WORKED_LAST_DAY, ni::KindBit(3)),
    // The attachment, in the order of its fields: abroad, the employment's
    // first and last day, the kind of activity (the common place, as the
    // 2025 attachment's), the start month's shift of the decisive period.
    ni::Named(11587, att::FOREIGN_CASE, ni::KindBit(kKindAttachment)),
    ni::Named(11588, att::EMPLOYMENT_FROM, ni::KindBit(kKindAttachment)),
    ni::Named(11589, att::EMPLOYMENT_LAST_DAY, ni::KindBit(kKindAttachment)),
    ni::Named(11590, dpn::ACTIVITY_KIND, ni::KindBit(kKindAttachment)),
    ni::Named(11591, dpn::SHIFT, ni::KindBit(kKindAttachment)),
    // The probable income, worked on the day of the event with its hours
    // and the shift length (the bytes the master's attachment routine
    // fills), the countable income of a small-scale employment and the
    // statements (c) to (i).
    ni::Named(11637, dpn::PROBABLE_INCOME, ni::KindBit(kKindAttachment)),
    ni::Named(11638, att::WORKED, ni::KindBit(kKindAttachment)),
    {11639, att::WORKED_HOURS.kOffset, ni::FieldType::Hours16, 0, ni::KindBit(kKindAttachment)},
    {11640, dpn::RATE.kOffset, ni::FieldType::Hours16, 0, ni::KindBit(kKindAttachment)},
    ni::Named(11641, dpn::WORK_MONTH_AMOUNT, ni::KindBit(kKindAttachment)),
    {11642, PENSIONER.kOffset, ni::FieldType::Byte, 0, ni::KindBit(kKindAttachment)},
    // The kind of pension as the builder codes it: 0 none, 1 old-age,
    // 8 invalidity of the first or second degree, 2 of the third.
    {11643, PENSION.kOffset, ni::FieldType::Byte, 0, ni::KindBit(kKindAttachment)},
    ni::Named(11644, att::STUDENT, ni::KindBit(kKindAttachment)),
    ni::Named(11645, att::STUDENT_HOLIDAY, ni::KindBit(kKindAttachment)),
    ni::Named(11646, att::HOLIDAY_JOB, ni::KindBit(kKindAttachment)),
    ni::Named(11647, att::UNPAID_LEAVE, ni::KindBit(kKindAttachment)),
    ni::Named(11648, att::UNPAID_FROM, ni::KindBit(kKindAttachment)),
    ni::Named(11649, att::UNPAID_TO, ni::KindBit(kKindAttachment)),
    ni::Named(11650, att::STARTS_WITHIN_FOUR, ni::KindBit(kKindAttachment)),
    ni::Named(11651, att::LAST_CHILD_BIRTH, ni::KindBit(kKindAttachment)),
    ni::Named(11652, att::OTHER_WORK, ni::KindBit(kKindAttachment)),
    ni::Named(11653, att::OTHER_WORK_DATE, ni::KindBit(kKindAttachment)),
    ni::Named(11654, att::DEDUCTION_KIND, ni::KindBit(kKindAttachment)),
    ni::Named(11655, att::INSOLVENCY_DEBT, ni::KindBit(kKindAttachment)),
    // The payment way and its details; the account, the account abroad and
    // the postal address share their bytes, the file keeps the chosen one.
    ni::Named(11656, att::PAYMENT_METHOD, ni::KindBit(kKindAttachment)),
    ni::Named(11657, att::ACCOUNT_PREFIX, ni::KindBit(kKindAttachment)),
    ni::Named(11658, att::ACCOUNT_NUMBER, ni::KindBit(kKindAttachment)),
    ni::Named(11659, att::BANK_CODE, ni::KindBit(kKindAttachment)),
    ni::Named(11660, att::SPECIFIC_SYMBOL, ni::KindBit(kKindAttachment)),
    ni::Named(11661, att::IBAN, ni::KindBit(kKindAttachment)),
    ni::Named(11662, att::ABROAD_ACCOUNT_KIND, ni::KindBit(kKindAttachment)),
    ni::Named(11663, att::BIC, ni::KindBit(kKindAttachment)),
    ni::Named(11664, att::BANK_COUNTRY, ni::KindBit(kKindAttachment)),
    ni::Named(11665, att::POSTAL_STREET, ni::KindBit(kKindAttachment)),
    ni::Named(11666, att::POSTAL_HOUSE, ni::KindBit(kKindAttachment)),
    ni::Named(11667, att::POSTAL_ORIENTATION, ni::KindBit(kKindAttachment)),
    ni::Named(11668, att::POSTAL_TOWN, ni::KindBit(kKindAttachment)),
    ni::Named(11669, att::POSTAL_POSTCODE, ni::KindBit(kKindAttachment)),
    // The employer's further information, after the payment details.
    ni::Named(11727, att::FURTHER_INFORMATION, ni::KindBit(kKindAttachment)),
    // The contact worker, the reason for a paper filing, the place of
    // signature and the date of issue; then the code the creation leaves
    // for the start within four years of the last child (the two bytes
    // after the date, as in the 2025 layout).
    ni::Named(11670, att::CONTACT_FIRST_NAME, ni::KindBit(kKindAttachment)),
    ni::Named(11671, att::CONTACT_SURNAME, ni::KindBit(kKindAttachment)),
    ni::Named(11672, att::CONTACT_PHONE, ni::KindBit(kKindAttachment)),
    ni::Named(11673, att::CONTACT_EMAIL, ni::KindBit(kKindAttachment)),
    ni::Named(11674, att::PAPER_FILING_REASON, ni::KindBit(kKindAttachment)),
    ni::Named(11675, att::SIGN_PLACE, ni::KindBit(kKindAttachment)),
    ni::Named(11676, att::DATED_ON, ni::KindBit(kKindAttachment)),
    ni::Named(11677, att::CHILD_CODE, ni::KindBit(kKindAttachment)),
    // The corrective filing, and the period and the day of the creation.
    ni::Named(11728, att::CORRECTIVE_FILING, ni::KindBit(kKindAttachment)),
    {11732, att::CREATION_PERIOD.kOffset, ni::FieldType::Period, 0, ni::KindBit(kKindAttachment)},
    ni::Named(11733, att::CREATION_DATE, ni::KindBit(kKindAttachment)),
    ni::Named(11731, dpn::DOWNLOAD_DATE, ni::kAllKinds),
    // The day a notice was entered by hand.
    ni::Named(11737, dpn::MANUAL_ENTRY_DATE, ni::kNoticeKinds),
    ni::Named(11735, dpn::BENEFIT_KIND, ni::kAllKinds),
    ni::Named(11736, dpn::ORIGIN, ni::kNoticeKinds),
    ni::Named(11741, dpn::CASE_ID, ni::kAllKinds),
    ni::Named(11742, dpn::NOTE, ni::kAllKinds),
    ni::Named(11743, dpn::STAY_2_STREET, ni::kStartChangeState),
    ni::Named(11744, dpn::STAY_2_HOUSE, ni::kStartChangeState),
    ni::Named(11745, dpn::STAY_2_ORIENTATION, ni::kStartChangeState),
    ni::Named(11746, dpn::STAY_2_TOWN, ni::kStartChangeState),
    ni::Named(11747, dpn::STAY_2_SUPPLEMENT, ni::kStartChangeState),
    ni::Named(11748, dpn::STAY_2_POSTCODE, ni::kStartChangeState),
    ni::Named(11749, dpn::STAY_2_COUNTRY, ni::kStartChangeState),
    ni::NamedElement(11750, dpn::OUTING_FROM, 1, ni::kStartChangeState),
    ni::NamedElement(11751, dpn::OUTING_TO, 1, ni::kStartChangeState),
    ni::Named(11764, dpn::STAY_1_VALID_FROM, ni::kStartChangeState),
    ni::Named(11765, dpn::STAY_1_VALID_TO, ni::kStartChangeState),
    ni::Named(11766, dpn::STAY_2_VALID_FROM, ni::kStartChangeState),
    ni::Named(11767, dpn::STAY_2_VALID_TO, ni::kStartChangeState),
    ni::Named(11778, dpn::PRECEDING_DAYS, ni::KindBit(0)),
};

// The periods an employee worked during the incapacity, from and to.
constexpr ni::FieldRun kOlderEndRuns[] = {
    ni::NamedRun(11561, dpn::WORKED_FROM, ni::FieldType::Date),
    ni::NamedRun(11573, dpn::WORKED_TO, ni::FieldType::Date),
};

// The attachment's decisive period and its attached files.
constexpr ni::FieldRun kOlderAttachmentRuns[] = {
    ni::NamedRun(11592, att::DECISIVE_FROM, ni::FieldType::Date),  // the from dates of the pairs -1, 0 and 1
    ni::NamedRun(11724, att::DECISIVE_TO, ni::FieldType::Date),    // their to dates
    ni::NamedRun(11595, dpn::ROW_PERIOD, ni::FieldType::Period),  // rows 0 to 13: the month
    ni::NamedRun(11609, dpn::ROW_AMOUNT, ni::FieldType::Int32),   // the assessment base
    ni::NamedRun(11623, dpn::ROW_EXCLUDED, ni::FieldType::Byte),  // the excluded days
    ni::NamedRun(11678, att::UNPAID_DAYS, ni::FieldType::Byte),
    ni::NamedRun(11692, att::ROW_DAYS, ni::FieldType::Byte),  // the days that count
    ni::NamedRun(11706, att::FILE_PATH, ni::FieldType::Text),
    ni::NamedRun(11715, att::FILE_DESCRIPTION, ni::FieldType::Text),
};

bool StoredItem(const Type_Dpn_obj& n, int code, std::string& text, double& value) {
  return ni::ReadStoredField(kOlderItems, n, code, text, value) ||
         ni::ReadRunField(kOlderEndRuns, ni::KindBit(kKindEnd), n, code, text, value) ||
         ni::ReadRunField(kOlderAttachmentRuns, ni::KindBit(kKindAttachment), n, code, text, value);
}

// The months follow the dates without a gap, as in the 2025 layout; the
// export and the prints of the attachment read them there.
constexpr ni::ShiftedCodes kOlderShifted{11831, {11832, 11846}, {11888, 11898}, 11847, 11848, 11849, 11850,
                                         11851, 11863, 11875, 11725, 11593, 11595, 11609, 11623, dpn::SHIFT.kOffset,
                                         att::EMPLOYMENT_FROM.kOffset};

const ni::CaseRouting kOlderRouting{11772,
                                   {{11587, 11728}, {11732, 11734}, {11831, 11898}},
                                   {{11551, 11551}, {11553, 11586}},
                                   {{11521, 11544}, {11729, 11730}, {11743, 11767}, {11826, 11826}},
                                   11549,
                                   {{11550, 11550}, {11773, 11773}},
                                   11507,
                                   11506,
                                   11505,
                                   11508,
                                   11899,
                                   11821,
                                   11822};

}  // namespace older_fields


int OlderAttachmentItemCode(int code25) {
  struct Run {
    int from, to, older;
  };
  static constexpr Run kRuns[] = {
      {12466, 12473, 11587},  // abroad to the from dates of the decisive period
      {12474, 12476, 11724},  // its to dates
      {12477, 12551, 11595},  // the monthly rows, the statements and the payment
      {12552, 12552, 11727},  // the further information
      {12553, 12606, 11670},  // the contact to the attached files
      {12607, 12607, 11728},
      {12608, 12609, 11732},
  };
  for (const Run& r : kRuns)
    if (code25 >= r.from && code25 <= r.to) return r.older + code25 - r.from;
  return 0;
}

bool SetNoticeItemByCode(Type_Dpn_obj& notice, int code, std::string_view text) {
  namespace ni = notice_items;
  // The employee's ID, which the screens write but no report reads.
  static constexpr ni::StoredField kWrittenOnly[] = {
      ni::Named(11501, dpn::EMPLOYEE_ID, ni::kAllKinds),
  };
  const ni::StoredField* item = ni::FindStoredField(kWrittenOnly, code);
  if (item == nullptr) item = ni::FindStoredField(older_fields::kOlderItems, code);
  if (item != nullptr) return ni::WriteField(item, notice, text);
  // The periods worked of an end and the decisive period and the files of
  // an attachment, which their tabs write as well.
  std::optional<ni::StoredField> run = ni::RunField(older_fields::kOlderEndRuns, ni::KindBit(kKindEnd), code);
  if (!run) run = ni::RunField(older_fields::kOlderAttachmentRuns, ni::KindBit(kKindAttachment), code);
  return run && ni::WriteField(&*run, notice, text);
}

bool NoticeItemByCode(const Type_Dpn_obj& notice, int code, std::string& text, double& value) {
  namespace d = notice_items;
  namespace o = older_fields;
  if (const auto shifted = d::ShiftedItem(o::kOlderShifted, notice, code, text, value, o::StoredItem,
                                          [](const Type_Dpn_obj& n, bool show, bool& error, bool go_on) {
                                            return CheckAttachmentFiles(n, show, error, go_on);
                                          }))
    return *shifted;
  switch (code) {
    case 11899: {
      std::string surname, first_name;
      if (!o::StoredItem(notice, 11506, surname, value) || !o::StoredItem(notice, 11505, first_name, value))
        return false;
      d::Answer(surname + " " + first_name, text, value);
      return true;
    }
    case 11827:
    case 11826: {
      if (code == 11826 && notice.GetKind() != kKindStart) return false;
      std::string postcode;
      if (!o::StoredItem(notice, code == 11827 ? 11518 : 11529, postcode, value)) return false;
      d::Answer(FormatPostcode(postcode), text, value);
      return true;
    }
    case 11830: d::Answer(d::BenefitKindLongName(notice.GetBenefitKind()), text, value); return true;
    case 11823: return d::AnswerStamp(notice.GetNoticeDateTime(), d::StampForm::DayFirstSeconds, text, value);
    case 11824: return d::AnswerStamp(notice.GetNoticeDateTime(), d::StampForm::YearFirstSeconds, text, value);
    case 11825: return d::AnswerStamp(notice.GetNoticeDateTime(), d::StampForm::DateOnly, text, value);
    case 11772:
      // A start keeps the kind of care a hand-entered case chose;
      // a received start holds 0 there.
      if (notice.GetKind() != kKindStart) return false;
      return d::AnswerKindOfCare(notice.GetDecisionNumber(), notice.Fields().u8(dpn::CARE_KIND), text, value);
    case 11829:
      if (notice.GetKind() == kKindAttachment) return false;
      d::Answer(d::OriginText(notice.GetOrigin()), text, value);
      return true;
    default: return o::StoredItem(notice, code, text, value);
  }
}

const Type_Dpn_obj* CaseComponentForCode(const Type_Neschopenka_obj& c, int code, int selector) {
  return notice_items::ComponentForCode(c, older_fields::kOlderRouting, code, selector);
}

bool CaseItemByCode(const Type_Neschopenka_obj& c, int code, int selector, std::string& text, double& value) {
  return notice_items::CaseItem(c, older_fields::kOlderRouting, code, selector, text, value,
                                [](const Type_Dpn_obj& n, int item, std::string& t, double& v) {
                                  return NoticeItemByCode(n, item, t, v);
                                });
}

}  // namespace pel::sickleave::dpn

namespace pel::sickleave::dpn25 {

namespace fields25 {

namespace ni = notice_items;
namespace att = dpn25attachment;
namespace claim = dpn25benefitclaim;
using ni::FieldType;
using ni::KindBit;

constexpr unsigned kEveryKindButAttachment = ni::kAllKinds & ~KindBit(4);
constexpr unsigned kStartAndState = KindBit(0) | KindBit(1);
// Care of a family member, paternity and long-term care.
constexpr unsigned kHospitalisedBenefits = (1u << 2) | (1u << 5) | (1u << 6);
// The other benefits of an attachment, by kind.
constexpr unsigned kFamilyCare = 1u << 2;
constexpr unsigned kMaternity = 1u << 3;
constexpr unsigned kPaternity = 1u << 5;
constexpr unsigned kLongTermCare = 1u << 6;
constexpr unsigned kCare = kFamilyCare | kLongTermCare;
constexpr unsigned kCareOrPaternity = kCare | kPaternity;
constexpr unsigned kOtherBenefits = kCareOrPaternity | kMaternity;

constexpr ni::StoredField k25Items[] = {
    ni::Named(12301, dpn25::INTERNAL_ID, ni::kAllKinds),
    ni::Named(12302, dpn25::EMPLOYEE_ID, ni::kAllKinds),
    ni::Named(12303, dpn25::KIND, ni::kAllKinds),
    ni::Named(12304, dpn25::NOTIFICATION_ID, ni::kAllKinds),
    ni::Named(12305, dpn25::CASE_ID, ni::kAllKinds),
    ni::Named(12306, dpn25::DECISION_NUMBER, ni::kAllKinds),
    ni::Named(12314, dpn25::ACTIVITY_KIND, ni::kAllKinds),
    ni::Named(12315, dpn25::ORGANISATION_ID, ni::kAllKinds),
    ni::Named(12316, dpn25::INCAPACITY_FROM, ni::kAllKinds),
    ni::Named(12317, dpn25::SECOND_DATE, KindBit(2)),
    ni::Named(12319, dpn25::INCAPACITY_TO, ni::kAllKinds),
    ni::Named(12610, dpn25::BENEFIT_KIND, ni::kAllKinds),
    ni::Named(12614, dpn25::EMPLOYEE_FIRST_NAME, ni::kAllKinds),
    ni::Named(12615, dpn25::EMPLOYEE_SURNAME, ni::kAllKinds),
    {12616, EMPLOYEE_BIRTH_DATE.kOffset, FieldType::Date, 0, ni::kAllKinds},
    {12617, EMPLOYEE_BIRTH_NUMBER.kOffset, FieldType::Text, 10, ni::kAllKinds},
    {12618, TELEPHONE.kOffset, FieldType::Text, 20, ni::kAllKinds},
    ni::Named(12725, dpn25::ABROAD, kStartAndState),
    {12619, EMAIL.kOffset, FieldType::Text, 50, ni::kAllKinds},
    // The person of the notice, and its download, in every kind but an attachment.
    ni::Named(12330, dpn25::DOWNLOADED, kEveryKindButAttachment),
    ni::Named(12339, dpn25::PERSON_FIRST_NAME, kEveryKindButAttachment),
    ni::Named(12340, dpn25::PERSON_SURNAME, kEveryKindButAttachment),
    ni::Named(12341, dpn25::PERSON_BIRTH_DATE, kEveryKindButAttachment),
    ni::Named(12342, dpn25::PERSON_BIRTH_NUMBER, kEveryKindButAttachment),
    ni::Named(12338, dpn25::REMARK, kEveryKindButAttachment),
    // The doctor and the origin.
    ni::Named(12320, dpn25doctor::DOCTOR_PROVIDER, ni::kNoticeKinds),
    ni::Named(12321, dpn25doctor::DOCTOR_NAME, ni::kNoticeKinds),
    ni::Named(12322, dpn25doctor::DOCTOR_STREET, ni::kNoticeKinds),
    ni::Named(12323, dpn25doctor::DOCTOR_HOUSE, ni::kNoticeKinds),
    ni::Named(12324, dpn25doctor::DOCTOR_ORIENTATION, ni::kNoticeKinds),
    ni::Named(12325, dpn25doctor::DOCTOR_TOWN, ni::kNoticeKinds),
    ni::Named(12326, dpn25doctor::DOCTOR_POSTCODE, ni::kNoticeKinds),
    ni::Named(12327, dpn25doctor::DOCTOR_COUNTRY, ni::kNoticeKinds),
    ni::Named(12328, dpn25doctor::DOCTOR_TELEPHONE, ni::kNoticeKinds),
    ni::Named(12329, dpn25doctor::DOCTOR_EMAIL, ni::kNoticeKinds),
    ni::Named(12331, dpn25::ORIGIN, ni::kNoticeKinds),
    ni::Named(12332, dpn25::MANUAL_ENTRY_DATE, ni::kNoticeKinds),
    ni::Named(12333, dpn25::UPDATE_DATE, ni::kNoticeKinds),
    // The last day worked before the incapacity.
    ni::Named(12335, dpn25::LAST_DAY_WORKED, kStartAndState),
    ni::Named(12336, dpn25::SHIFT_LAST_DAY_WORKED, kStartAndState),
    ni::Named(12337, dpn25::HOURS_LAST_DAY_WORKED, kStartAndState),
    // Start, change and current state of a sickness.
    ni::Named(12343, dpn25::STAY_1_STREET, ni::kStartChangeState, ni::kSickness),
    ni::Named(12344, dpn25::STAY_1_HOUSE, ni::kStartChangeState, ni::kSickness),
    ni::Named(12345, dpn25::STAY_1_ORIENTATION, ni::kStartChangeState, ni::kSickness),
    ni::Named(12346, dpn25::STAY_1_TOWN, ni::kStartChangeState, ni::kSickness),
    ni::Named(12347, dpn25::STAY_1_SUPPLEMENT, ni::kStartChangeState, ni::kSickness),
    ni::Named(12348, dpn25::STAY_1_POSTCODE, ni::kStartChangeState, ni::kSickness),
    ni::Named(12349, dpn25::STAY_1_COUNTRY, ni::kStartChangeState, ni::kSickness),
    ni::Named(12350, dpn25::CHANGED_ATTRIBUTES, KindBit(0) | KindBit(5), ni::kSickness),
    ni::Named(12351, dpn25::REPLACED_KIND, KindBit(0) | KindBit(5), ni::kSickness),
    // Whether a sickness follows a previous one, that one's ID and days.
    ni::Named(12353, dpn25::EXTRA_VALUES_IN_USE, KindBit(0), ni::kSickness),
    ni::Named(12354, dpn25::PRECEDING_CASE_ID, KindBit(0), ni::kSickness),
    ni::Named(12355, dpn25::PRECEDING_DAYS, KindBit(0), ni::kSickness),
    ni::Named(12356, dpn25::DISEASE_KIND, ni::kStartChangeState, ni::kSickness),
    ni::Named(12357, dpn25::WORK_INJURY, ni::kStartChangeState, ni::kSickness),
    ni::Named(12358, dpn25::INJURY_BY_OTHER, ni::kStartChangeState, ni::kSickness),
    ni::Named(12359, dpn25::ALCOHOL_OR_DRUGS, ni::kStartChangeState, ni::kSickness),
    ni::NamedElement(12360, dpn25::OUTING_FROM, 0, ni::kStartChangeState, ni::kSickness),
    ni::NamedElement(12361, dpn25::OUTING_TO, 0, ni::kStartChangeState, ni::kSickness),
    ni::Named(12374, dpn25::STAY_1_VALID_FROM, ni::kStartChangeState, ni::kSickness),
    ni::Named(12375, dpn25::STAY_1_VALID_TO, ni::kStartChangeState, ni::kSickness),
    ni::Named(12376, dpn25::STAY_2_STREET, ni::kStartChangeState, ni::kSickness),
    ni::Named(12377, dpn25::STAY_2_HOUSE, ni::kStartChangeState, ni::kSickness),
    ni::Named(12378, dpn25::STAY_2_ORIENTATION, ni::kStartChangeState, ni::kSickness),
    ni::Named(12379, dpn25::STAY_2_TOWN, ni::kStartChangeState, ni::kSickness),
    ni::Named(12380, dpn25::STAY_2_SUPPLEMENT, ni::kStartChangeState, ni::kSickness),
    ni::Named(12381, dpn25::STAY_2_POSTCODE, ni::kStartChangeState, ni::kSickness),
    ni::Named(12382, dpn25::STAY_2_COUNTRY, ni::kStartChangeState, ni::kSickness),
    ni::NamedElement(12383, dpn25::OUTING_FROM, 1, ni::kStartChangeState, ni::kSickness),
    ni::NamedElement(12384, dpn25::OUTING_TO, 1, ni::kStartChangeState, ni::kSickness),
    ni::Named(12397, dpn25::STAY_2_VALID_FROM, ni::kStartChangeState, ni::kSickness),
    ni::Named(12398, dpn25::STAY_2_VALID_TO, ni::kStartChangeState, ni::kSickness),
    // The end of a sickness with the employer's report.
    ni::Named(12399, dpn25::END_DATA, KindBit(3), ni::kSickness),
    ni::Named(12401, dpn25::END_REPORT_DATE, KindBit(3), ni::kSickness),
    ni::Named(12402, dpn25::CORRECTIVE_REPORT, KindBit(3), ni::kSickness),
    ni::Named(12403, dpn25::EMPLOYEE_TITLES, KindBit(3), ni::kSickness),
    ni::Named(12404, dpn25::RETURN_TO_WORK, KindBit(3), ni::kSickness),
    ni::Named(12405, dpn25::NOT_RETURNED_REASON, KindBit(3), ni::kSickness),
    ni::Named(12406, dpn25::RETURN_DAY, KindBit(3), ni::kSickness),
    ni::Named(12407, dpn25::RETURN_DAY_WORKING_TIME, KindBit(3), ni::kSickness),
    ni::Named(12408, dpn25::RETURN_DAY_HOURS_WORKED, KindBit(3), ni::kSickness),
    ni::Named(12409, dpn25::WORKED_LAST_DAY, KindBit(3), ni::kSickness),
    ni::Named(12412, dpn25::PAPER_REPORT_REASON, KindBit(3), ni::kSickness),
    // The hospitalisations of the other benefits.
    ni::NamedElement(12437, dpn25::HOSPITALISED_FROM, 1, ni::kNoticeKinds, kHospitalisedBenefits),
    ni::NamedElement(12438, dpn25::HOSPITALISED_FROM, 2, ni::kNoticeKinds, kHospitalisedBenefits),
    ni::NamedElement(12439, dpn25::HOSPITALISED_FROM, 3, ni::kNoticeKinds, kHospitalisedBenefits),
    ni::NamedElement(12440, dpn25::HOSPITALISED_FROM, 4, ni::kNoticeKinds, kHospitalisedBenefits),
    ni::NamedElement(12441, dpn25::HOSPITALISED_FROM, 5, ni::kNoticeKinds, kHospitalisedBenefits),
    ni::NamedElement(12442, dpn25::HOSPITALISED_TO, 1, ni::kNoticeKinds, kHospitalisedBenefits),
    ni::NamedElement(12443, dpn25::HOSPITALISED_TO, 2, ni::kNoticeKinds, kHospitalisedBenefits),
    ni::NamedElement(12444, dpn25::HOSPITALISED_TO, 3, ni::kNoticeKinds, kHospitalisedBenefits),
    ni::NamedElement(12445, dpn25::HOSPITALISED_TO, 4, ni::kNoticeKinds, kHospitalisedBenefits),
    ni::NamedElement(12446, dpn25::HOSPITALISED_TO, 5, ni::kNoticeKinds, kHospitalisedBenefits),
    // The care details (she fell ill, quarantine ordered, cannot care for
    // the child), the day the care or long-term care began, and whether a
    // paternity counts the child's stay in hospital.
    ni::NamedElement(12449, dpn25::CARE_DETAILS, 1, ni::kNoticeKinds, 1u << 2),
    ni::NamedElement(12450, dpn25::CARE_DETAILS, 2, ni::kNoticeKinds, 1u << 2),
    ni::NamedElement(12451, dpn25::CARE_DETAILS, 3, ni::kNoticeKinds, 1u << 2),
    ni::Named(12722, dpn25::BENEFIT_FROM, ni::kNoticeKinds, (1u << 2) | (1u << 6)),
    ni::Named(12621, dpn25::BENEFIT_FLAG, ni::kNoticeKinds, 1u << 5),
    // What the creation of an attachment states besides the master's data:
    // worked on the day of the event, its hours and the shift length (a), the start within four years of
    // the last child and its birth (g), the further information (k), the
    // place of signature, the issue date, the creation period and date.
    ni::Named(12520, att::WORKED, KindBit(4)),
    {12521, dpn25::WORKED_HOURS.kOffset, FieldType::Hours16, 0, KindBit(4)},
    {12522, dpn25::RATE.kOffset, FieldType::Hours16, 0, KindBit(4)},
    ni::Named(12532, att::STARTS_WITHIN_FOUR, KindBit(4)),
    ni::Named(12533, att::LAST_CHILD_BIRTH, KindBit(4)),
    ni::Named(12552, att::FURTHER_INFORMATION, KindBit(4)),
    ni::Named(12558, att::SIGN_PLACE, KindBit(4)),
    ni::Named(12559, att::DATED_ON, KindBit(4)),
    {12608, att::CREATION_PERIOD.kOffset, FieldType::Period, 0, KindBit(4)},
    ni::Named(12609, att::CREATION_DATE, KindBit(4)),
    // The start month against the creation period (-1, 0, +1) is the shift
    // of the decisive-period rows the creation stored; the section (g) code
    // (-1 to 3) lies where the creation puts it; the corrective filing takes
    // the first byte of the reserve behind 396, which the file keeps 60
    // bytes further on.
    ni::Named(12470, dpn25::SHIFT, KindBit(4)),
    {12560, att::CHILD_CODE.kOffset, FieldType::Int8, 0, KindBit(4)},
    ni::Named(12607, att::CORRECTIVE_FILING, KindBit(4)),
    // What the fill from the master, the attachment's tab and the filing
    // of the claim read and write besides: the foreign case, the
    // employment's first and last day, the kind of activity (the common
    // place the builder empties), the probable income, the employer's
    // confirmation (a) to (i), the payment by its method (the account, the
    // account abroad and the postal address share their bytes), the
    // contact worker and the reason for a paper filing.
    ni::Named(12466, att::FOREIGN_CASE, KindBit(4)),
    ni::Named(12467, att::EMPLOYMENT_FROM, KindBit(4)),
    ni::Named(12468, att::EMPLOYMENT_LAST_DAY, KindBit(4)),
    ni::Named(12469, dpn25::ACTIVITY_KIND, KindBit(4)),
    ni::Named(12519, dpn25::PROBABLE_INCOME, KindBit(4)),
    ni::Named(12523, dpn25::FURTHER_BASE, KindBit(4)),
    {12524, PENSIONER.kOffset, FieldType::Byte, 0, KindBit(4)},
    {12525, PENSION.kOffset, FieldType::Text, 2, KindBit(4)},
    ni::Named(12526, att::STUDENT, KindBit(4)),
    ni::Named(12527, att::STUDENT_HOLIDAY, KindBit(4)),
    ni::Named(12528, att::HOLIDAY_JOB, KindBit(4)),
    ni::Named(12529, att::UNPAID_LEAVE, KindBit(4)),
    ni::Named(12530, att::UNPAID_FROM, KindBit(4)),
    ni::Named(12531, att::UNPAID_TO, KindBit(4)),
    ni::Named(12534, att::OTHER_WORK, KindBit(4)),
    ni::Named(12535, att::OTHER_WORK_DATE, KindBit(4)),
    ni::Named(12536, att::DEDUCTION_KIND, KindBit(4)),
    ni::Named(12537, att::INSOLVENCY_DEBT, KindBit(4)),
    ni::Named(12538, att::PAYMENT_METHOD, KindBit(4)),
    ni::Named(12539, att::ACCOUNT_PREFIX, KindBit(4)),
    ni::Named(12540, att::ACCOUNT_NUMBER, KindBit(4)),
    ni::Named(12541, att::BANK_CODE, KindBit(4)),
    ni::Named(12542, att::SPECIFIC_SYMBOL, KindBit(4)),
    ni::Named(12543, att::IBAN, KindBit(4)),
    ni::Named(12544, att::ABROAD_ACCOUNT_KIND, KindBit(4)),
    ni::Named(12545, att::BIC, KindBit(4)),
    ni::Named(12546, att::BANK_COUNTRY, KindBit(4)),
    ni::Named(12547, att::POSTAL_STREET, KindBit(4)),
    ni::Named(12548, att::POSTAL_HOUSE, KindBit(4)),
    ni::Named(12549, att::POSTAL_ORIENTATION, KindBit(4)),
    ni::Named(12550, att::POSTAL_TOWN, KindBit(4)),
    ni::Named(12551, att::POSTAL_POSTCODE, KindBit(4)),
    ni::Named(12553, att::CONTACT_FIRST_NAME, KindBit(4)),
    ni::Named(12554, att::CONTACT_SURNAME, KindBit(4)),
    ni::Named(12555, att::CONTACT_PHONE, KindBit(4)),
    ni::Named(12556, att::CONTACT_EMAIL, KindBit(4)),
    ni::Named(12557, att::PAPER_FILING_REASON, KindBit(4)),
    // The parts of the case the attachment covers (1 start, 2 duration, 4
    // end), where the creation puts them.
    ni::Named(12628, att::COMBINATION, KindBit(4)),
    // The request and payment basis of the other benefits, over the bytes
    // from 2181 on that a sickness attachment leaves unused. A maternity's
    // two children lie over the care details: a record holds one or the
    // other, by its benefit kind.
    {12622, BENEFIT_PERSON_FIRST_NAME.kOffset, FieldType::Text, 100, KindBit(4), kCareOrPaternity},
    {12623, BENEFIT_PERSON_SURNAME.kOffset, FieldType::Text, 100, KindBit(4), kCareOrPaternity},
    {12624, BENEFIT_PERSON_BIRTH_DATE.kOffset, FieldType::Date, 0, KindBit(4), kCareOrPaternity},
    {12625, BENEFIT_PERSON_BIRTH_NUMBER.kOffset, FieldType::Text, 10, KindBit(4), kCareOrPaternity},
    ni::Named(12626, att::CLAIM_FROM, KindBit(4), kOtherBenefits),
    ni::Named(12627, att::RELATION_CODE, KindBit(4), kCare),
    ni::Named(12629, att::SHARED_HOUSEHOLD, KindBit(4), kCare),
    ni::Named(12630, att::LIVES_ALONE, KindBit(4), kFamilyCare),
    ni::Named(12631, att::CHILD_UNDER_16, KindBit(4), kFamilyCare),
    ni::Named(12632, att::OTHER_PERSON_ENTITLED, KindBit(4), kCare),
    ni::Named(12633, att::ALTERNATING_CARE, KindBit(4), kLongTermCare),
    ni::Named(12634, att::CLAIM_REASON, KindBit(4), kFamilyCare | kMaternity | kPaternity),
    ni::Named(12643, claim::OTHER_PERSON_BY_LAW, KindBit(4), kCare),
    ni::Named(12644, claim::SCHOOL_NAME, KindBit(4), kFamilyCare),
    ni::Named(12645, claim::SCHOOL_ID, KindBit(4), kFamilyCare),
    ni::Named(12646, claim::OTHER_PERSON_NO_LEAVE, KindBit(4), kFamilyCare),
    ni::NamedElement(12635, claim::CHILD_FIRST_NAME, 1, KindBit(4), kMaternity),
    ni::NamedElement(12637, claim::CHILD_SURNAME, 1, KindBit(4), kMaternity),
    ni::NamedElement(12639, claim::CHILD_BIRTH_DATE, 1, KindBit(4), kMaternity),
    ni::NamedElement(12641, claim::CHILD_BIRTH_NUMBER, 1, KindBit(4), kMaternity),
    ni::NamedElement(12636, claim::CHILD_FIRST_NAME, 2, KindBit(4), kMaternity),
    ni::NamedElement(12638, claim::CHILD_SURNAME, 2, KindBit(4), kMaternity),
    ni::NamedElement(12640, claim::CHILD_BIRTH_DATE, 2, KindBit(4), kMaternity),
    ni::NamedElement(12642, claim::CHILD_BIRTH_NUMBER, 2, KindBit(4), kMaternity),
    ni::Named(12647, att::CLAIM_TO, KindBit(4), kCare),
    ni::Named(12648, att::CARED_PERSONALLY, KindBit(4), kCare),
    ni::Named(12673, att::PLANNED_SHIFTS, KindBit(4), kCareOrPaternity),
    ni::Named(12674, att::PLANNED_SHIFTS_WORKED, KindBit(4), kFamilyCare | kPaternity),
    ni::Named(12709, att::SUBSTITUTE_LEAVE, KindBit(4), kLongTermCare),
    {12719, att::LAST_DAY_WORKING_TIME.kOffset, FieldType::Hours16, 0, KindBit(4), kCareOrPaternity},
    {12720, att::LAST_DAY_HOURS_WORKED.kOffset, FieldType::Hours16, 0, KindBit(4), kCareOrPaternity},
    // The last day: a family care's worked-or-not byte, else the day of
    // return.
    ni::Named(12721, claim::LAST_DAY_WORKED, KindBit(4), kFamilyCare),
    ni::Named(12718, att::RETURN_DAY, KindBit(4), kPaternity | kLongTermCare),
};

// The twelve periods an employee worked during the incapacity, from and to.
// Only a sickness's end holds them.
std::optional<ni::StoredField> WorkedPeriodField(int code) {
  const bool from = code >= 12413 && code <= 12424;
  const bool to = code >= 12425 && code <= 12436;
  if (!from && !to) return std::nullopt;
  const std::size_t row = static_cast<std::size_t>(from ? code - 12413 : code - 12425);
  const std::size_t at = (from ? dpn25::WORKED_FROM.kOffset : dpn25::WORKED_TO.kOffset) + dpn25::WORKED_FROM.kDims[0].stride * row;
  return ni::StoredField{code, at, FieldType::Date, 0, KindBit(kKindEnd), 1u};
}

bool WorkedPeriodItem(const Type_Dpn_obj& n, int code, std::string& text, double& value) {
  const std::optional<ni::StoredField> field = WorkedPeriodField(code);
  if (!field || n.GetKind() != kKindEnd || n.GetBenefitKind() != 0) return false;
  text = core::DateToDotText(core::GetTypDatum(&n.RecordBuffer()[field->offset]));
  value = 0;
  return true;
}

// The attachment's decisive period and its attached files.
constexpr ni::FieldRun k25AttachmentRuns[] = {
    ni::NamedRun(12471, att::DECISIVE_FROM, FieldType::Date),  // the from dates of the pairs -1, 0 and 1
    ni::NamedRun(12474, att::DECISIVE_TO, FieldType::Date),    // their to dates
    ni::NamedRun(12477, dpn25::ROW_PERIOD, FieldType::Period),  // rows 0 to 13: the month
    ni::NamedRun(12491, dpn25::ROW_AMOUNT, FieldType::Int32),   // the assessment base
    ni::NamedRun(12505, dpn25::ROW_EXCLUDED, FieldType::Byte),  // the excluded days
    ni::NamedRun(12561, att::UNPAID_DAYS, FieldType::Byte),
    ni::NamedRun(12575, att::ROW_DAYS, FieldType::Byte),  // the days that count
    ni::NamedRun(12589, att::FILE_PATH, FieldType::Text),
    ni::NamedRun(12598, att::FILE_DESCRIPTION, FieldType::Text),
    // The periods of the other benefits, each from and to.
    ni::NamedRun(12649, att::CARE_DAY_FROM, FieldType::Date, kCare),  // days of personal care
    ni::NamedRun(12661, att::CARE_DAY_TO, FieldType::Date, kCare),
    ni::NamedRun(12675, att::SCHEDULE_FROM, FieldType::Date, kLongTermCare),  // the carer's shift schedule
    ni::NamedRun(12684, att::SCHEDULE_TO, FieldType::Date, kLongTermCare),
    ni::NamedRun(12693, att::WORKED_DAY_FROM, FieldType::Date, kCareOrPaternity),  // days worked
    ni::NamedRun(12701, att::WORKED_DAY_TO, FieldType::Date, kCareOrPaternity),
    ni::NamedRun(12710, att::SUBSTITUTE_FROM, FieldType::Date, kLongTermCare),  // days of substitute leave
    ni::NamedRun(12714, att::SUBSTITUTE_TO, FieldType::Date, kLongTermCare),
};

bool Stored(const Type_Dpn_obj& n, int code, std::string& text, double& value) {
  return ni::ReadStoredField(k25Items, n, code, text, value) || WorkedPeriodItem(n, code, text, value) ||
         ni::ReadRunField(k25AttachmentRuns, KindBit(kKindAttachment), n, code, text, value);
}

constexpr ni::ShiftedCodes k25Shifted{12931, {12932, 12946}, {12987, 12998}, 12947, 12948, 12949, 12950,
                                      12951, 12963, 12975, 12475, 12472, 12477, 12491, 12505, dpn25::SHIFT.kOffset,
                                      att::EMPLOYMENT_FROM.kOffset};

// The kind of care of a care start, and a date-time the record keeps in
// memory only (inside the reserve at 119, never written to the file).
constexpr std::size_t kKindOfCare = 2176;
constexpr std::size_t kReserveStamp = 128;

double ReserveStamp(const Type_Dpn_obj& n) {
  double stamp = 0;
  std::memcpy(&stamp, &n.RecordBuffer()[kReserveStamp], sizeof stamp);
  return stamp;
}

}  // namespace fields25

bool SetNoticeItemByCode(Type_Dpn_obj& notice, int code, std::string_view text) {
  namespace ni = notice_items;
  if (const ni::StoredField* item = ni::FindStoredField(fields25::k25Items, code)) return ni::WriteField(item, notice, text);
  // The periods worked of an end and the decisive period and files of an
  // attachment, which the case form's sections write as well.
  std::optional<ni::StoredField> field = fields25::WorkedPeriodField(code);
  if (!field) field = ni::RunField(fields25::k25AttachmentRuns, ni::KindBit(kKindAttachment), code);
  return field && ni::WriteField(&*field, notice, text);
}

bool NoticeItemByCode(const Type_Dpn_obj& notice, int code, std::string& text, double& value) {
  namespace d = notice_items;
  namespace f = fields25;
  if (const auto shifted = d::ShiftedItem(f::k25Shifted, notice, code, text, value, f::Stored,
                                          [](const Type_Dpn_obj& n, bool show, bool& error, bool go_on) {
                                            return CheckAttachmentFiles(n, show, error, go_on);
                                          }))
    return *shifted;
  switch (code) {
    case 12999: {
      std::string surname, first_name;
      if (!f::Stored(notice, 12615, surname, value) || !f::Stored(notice, 12614, first_name, value)) return false;
      d::Answer(surname + " " + first_name, text, value);
      return true;
    }
    case 12927:
    case 12926: {
      if (code == 12926 && notice.GetKind() != kKindStart) return false;
      std::string postcode;
      if (!f::Stored(notice, code == 12927 ? 12326 : 12348, postcode, value)) return false;
      d::Answer(FormatPostcode(postcode), text, value);
      return true;
    }
    case 12930: d::Answer(d::BenefitKindLongName(notice.GetBenefitKind()), text, value); return true;
    case 12917: return d::AnswerStamp(f::ReserveStamp(notice), d::StampForm::DayFirstMs, text, value);
    case 12918: return d::AnswerStamp(notice.GetNoticeDateTime(), d::StampForm::DayFirstMs, text, value);
    case 12919: return d::AnswerStamp(notice.GetNoticeDateTime(), d::StampForm::YearFirstMs, text, value);
    case 12920:
    case 12925: return d::AnswerStamp(notice.GetNoticeDateTime(), d::StampForm::DateOnly, text, value);
    case 12923: return d::AnswerStamp(notice.GetNoticeDateTime(), d::StampForm::DayFirstSeconds, text, value);
    case 12924: return d::AnswerStamp(notice.GetNoticeDateTime(), d::StampForm::YearFirstSeconds, text, value);
    case 12452:
      // Only a care start holds the kind of care (at 2176, which the other
      // benefits use for flags of their own).
      if (notice.GetKind() != kKindStart || notice.GetBenefitKind() != 2) return false;
      return d::AnswerKindOfCare(notice.GetDecisionNumber(), notice.RecordBuffer()[f::kKindOfCare], text, value);
    case 12929:
    case 12928: {
      if (notice.GetKind() == kKindAttachment) return false;
      const int origin = notice.GetOrigin();
      if (code == 12929) {
        d::Answer(d::OriginText(static_cast<std::size_t>(origin)), text, value);
        return true;
      }
      // The date that goes with the origin: the manual entry, the last
      // update, else the download.
      return f::Stored(notice, origin == 1 ? 12332 : origin == 4 || origin == 5 ? 12333 : 12330, text, value);
    }
    default: return f::Stored(notice, code, text, value);
  }
}

namespace fields25 {

const notice_items::CaseRouting k25Routing{12452,
                                           {{12466, 12609}, {12931, 12998}},
                                           {{12399, 12399}, {12401, 12409}, {12412, 12436}},
                                           {{12335, 12335}, {12337, 12337}, {12343, 12349}, {12357, 12398}, {12926, 12926}},
                                           12317,
                                           {{12319, 12319}, {12620, 12620}},
                                           12616,
                                           12615,
                                           12614,
                                           12617,
                                           12999,
                                           12921,
                                           12922};

}  // namespace fields25

const Type_Dpn_obj* CaseComponentForCode(const Type_Neschopenka_obj& c, int code, int selector) {
  return notice_items::ComponentForCode(c, fields25::k25Routing, code, selector);
}

bool CaseItemByCode(const Type_Neschopenka_obj& c, int code, int selector, std::string& text, double& value) {
  // Item 2981 belongs to the master record alone.
  if (code == 2981) {
    text.clear();
    value = 0;
    return false;
  }
  return notice_items::CaseItem(c, fields25::k25Routing, code, selector, text, value,
                                [](const Type_Dpn_obj& n, int item, std::string& t, double& v) {
                                  return NoticeItemByCode(n, item, t, v);
                                });
}

}  // namespace pel::sickleave::dpn25
