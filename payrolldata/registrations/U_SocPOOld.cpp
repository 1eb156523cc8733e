/*
 * Converts notices of the older layout between file and memory and answers the items printed from
 * them. One field table drives both directions: the layout functions hand it to shared notice
 * templates, and the conversion functions just pick this layout for them. Item lookups work on the
 * memory record, trying computed items before the definitions' items and adjusting the text of the
 * latter. The list helpers find notices by position or by number and kind code, and supply the
 * load filters.
 */
#include "payrolldata/registrations/U_SocPOOld.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/company/TParam.h"
#include "params/company/social_security_offices.h"
#include "params/files/TCommonException.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"

namespace pel::payrolldata {

namespace {

using namespace notice;

// These masks combine the per-field flags; a field without kStr, such as the numbers and dates, is
// not handled as text.
constexpr std::uint32_t R = kStr | kTrimRight;
constexpr std::uint32_t K = R | kKamenicky;
constexpr std::uint32_t B = kStr | kTrimBoth;
constexpr std::uint32_t U = kStr;
// The two code masks form a pair, one for reading and one for writing, because dashes and blanks
// are exchanged in opposite directions.
constexpr std::uint32_t CodeR = K | kBlankDashes;
constexpr std::uint32_t CodeW = K | kDashBlank;

// The offset is passed twice because file and memory positions coincide in this layout.
constexpr TNoticeField F(std::uint16_t off, std::uint16_t size, std::uint32_t read, std::uint32_t write) {
  return TNoticeField{off, off, size, read, write};
}
// The short form uses one mask for both directions, so a field that converts differently when read
// and when written needs the four-argument form.
constexpr TNoticeField F(std::uint16_t off, std::uint16_t size, std::uint32_t both = kCopy) {
  return F(off, size, both, both);
}

// The fields adjoin without a gap from byte 0 to 1620, so a changed size must move everything
// behind it. Text sizes include the length byte: 36 at offset 24 means 35 characters, and the next
// field starts at 60. The last field, 1570 plus 51, ends at 1621, where the memory record's number
// begins.
constexpr std::array kFields{
    F(0, 4),        F(4, 1),          F(5, 4),        F(9, 4),          F(13, 11, U),
    F(24, 36, K),   F(60, 101, K),    F(161, 25, K),  F(186, 11, R),    F(197, 4),
    F(201, 36, K),  F(237, 21, K),    F(258, 1, kKamenicky),            F(259, 1),
    F(260, 3, U | kKamenicky | kBlankDashes, U | kKamenicky | kDashBlank),
    F(263, 1),      F(264, 49, K),    F(313, 9, R),   F(322, 12, R | kPost4, R),
    F(334, 49, K),  F(383, 3, CodeR, CodeW),          F(386, 49, K),    F(435, 9, R),
    F(444, 7, R),   F(451, 49, K),    F(500, 4),      F(504, 4),        F(508, 1, kActivity, kCopy),
    F(509, 3, CodeR, CodeW),          F(512, 4),      F(516, 1),        F(517, 4),
    F(521, 101, K), F(622, 49, K),    F(671, 9, R),   F(680, 12, R),    F(692, 49, K),
    F(741, 3, CodeR, CodeW),          F(744, 26, K),  F(770, 1, kCopy, kPensionDash),
    F(771, 4),      F(775, 1),        F(776, 1),      F(777, 1, kFlagByte),
    F(778, 4),      F(782, 6, K),     F(788, 6, K),   F(794, 51, K),    F(845, 13, R),
    F(858, 12, R | kPost4, R),        F(870, 51, K),  F(921, 3, CodeR, K),
    F(924, 6, K),   F(930, 1),        F(931, 1, kForeignKindOld),       F(932, 2),
    F(934, 101, K), F(1035, 101, K, K | kCut62),      F(1136, 11, B),   F(1147, 1),
    F(1148, 23, U), F(1171, 1),       F(1172, 1),     F(1173, 96),      F(1269, 1),
    F(1270, 2),     F(1272, 2),       F(1274, 2),     F(1276, 2),       F(1278, 1),
    F(1279, 4),     F(1283, 1),       F(1284, 1),     F(1285, 183),     F(1468, 51, B | kKamenicky),
    F(1519, 51, B | kKamenicky),      F(1570, 51, B | kKamenicky),
};

// Here the pairs are offset and capacity without the length byte, unlike the field table: 10 plus
// 100 plus 1 gives 111, the next offset.
constexpr std::array<TNoticeParText, 7> kParTexts{
    {{10, 100}, {111, 48}, {160, 8}, {169, 11}, {181, 48}, {230, 2}, {233, 2}}};
constexpr TNoticeParLayout kParLayout{kParTexts, {236, 100}, {338, 10}};

}  // namespace

// The table has static storage, so the returned span stays valid for the whole run.
std::span<const TNoticeField> SocPOOldLayout::Fields() { return kFields; }
const TNoticeParLayout& SocPOOldLayout::ParameterLayout() { return kParLayout; }
std::span<const TNoticeField> SocPOOldFields() { return kFields; }

void SocPOOldFromFileRecord(std::span<const std::uint8_t, kSocPOOldFileRecordLength> file, TSocPOOldRec& memory,
                            std::int32_t n, const TSocPO26Company& company) {
  notice::FromFileRecord<SocPOOldLayout>(file, memory, n, company);
}

// No table field covers the record number at 1621; it exists in the memory record and not as a
// field of the file.
void SocPOOldToFileRecord(const TSocPOOldRec& memory, std::span<std::uint8_t, kSocPOOldFileRecordLength> file) {
  notice::ToFileRecord<SocPOOldLayout>(memory, file);
}

TParSocPOOldRec ParSocPOOldFromFile(const TParSocPOOldRec& file, const TSocPO26Company& company) {
  return notice::ParametersFromFile<SocPOOldLayout>(file, company);
}

TParSocPOOldRec ParSocPOOldToFile(const TParSocPOOldRec& memory) {
  return notice::ParametersToFile<SocPOOldLayout>(memory);
}

}  // namespace pel::payrolldata

// ---- the notice and its list ---------------------------------------------------------

namespace pel::payrolldata {

namespace {

std::int32_t RoundedInt(double v) { return static_cast<std::int32_t>(core::RoundHalfAwayToInt64(v)); }

void WholeOrBlank(double value, std::string& text) {
  // Rounding comes before the zero test, so 0.4 is left blank just like 0, while 12.5 prints as
  // 13.
  const std::int32_t n = RoundedInt(value);
  text = n != 0 ? std::to_string(n) : std::string();
}

// The multiple of a severance pay for the end reason `reason`, blank where
// the notice does not pay it.
std::string MultipleText(const TNoticeDetails& d, int reason, std::uint16_t multiple) {
  // The end reason must equal the one asked for, so at most one of the two multiples can print for
  // a given notice.
  const bool applies = !d.suppressed && d.employment_kind == 1 && (d.r == 0 || d.r == 3) && d.e == reason &&
                       d.entitled;
  return applies && multiple != 0 ? std::to_string(multiple) : std::string();
}

}  // namespace

std::string SocPOOldLayout::KindText(int kind) { return SocPOOldKindText(kind); }

std::string SocPOOldKindText(int kind) {
  switch (kind) {
    case 0: return "Nenastaveno";
    case 1: return "Nástup";
    case 2: return "Skončení";
    case 3: return "Změna";
    case 5: return "Oprava";
    case 6: return "Převod";
    case 9: return "Vznik př.";
    case 10: return "Skončení př.";
    default: return {};
  }
}

// For kinds 2 and 5 the exit date decides: an empty date or one before 1 April 2022 suppresses the
// details. 31 March 2022 fails on the month (3 < 4) and is suppressed; 1 April 2022 is not. Kinds
// outside both case lists are never suppressed.
bool Type_SocPO_obj::Suppressed() const {
  const int kind = rec_.Kind();
  switch (kind) {
    case 0: case 1: case 3: case 6: case 9: case 10:
      return true;
    case 2: case 5: {
      const core::TYPDATUM exit = rec_.get(socpoold::DATUM_SKONCENI);
      const int day = exit.DEN, month = exit.MES, year = exit.ROK;
      if (core::IsEmptyDateParts(day, month, year)) return true;
      return year != 2022 ? year < 2022 : (month != 4 ? month < 4 : day < 1);
    }
    default:
      return false;
  }
}

bool Type_SocPO_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // Longer keys are cut before any lookup, and both outputs are reset so that no value from an
  // earlier call remains.
  key = key.substr(0, records::kMaxItemKeyChars);
  text.clear();
  value = 0;
  if (CommonItem(key, text, value)) return true;
  // The values are matched by position, so their order must follow the struct's members. The last
  // one points into this notice's own bytes and must not be kept beyond the call.
  const TNoticeDetails details{Suppressed(),
                               rec_.u8(socpoold::DUVOD_NEPOSKYTNUTI),
                               rec_.u8(socpoold::DUVOD_SKONCENI),
                               rec_.u8(socpoold::DRUH_ZAMESTNANI),
                               rec_.ch(socpoold::DRUH_CINNOSTI),
                               rec_.u8(socpoold::NAROK) != 0,
                               rec_.u8(socpoold::VYPLACENO_V_PLNE_VYSI) != 0,
                               rec_.i32(socpoold::PRUMERNY_CISTY_VYDELEK),
                               rec_.Bytes().data() + socpoold::DUCHPOJ_OD.kOffset};
  if (NoticeDetailItem(key, details, text)) return true;
  // A severance multiple prints only where the notice ends for the reason
  // it belongs to.
  struct Multiple {
    // The table below holds plain function pointers, whose lambdas cannot capture; this struct
    // carries the call's state to them by reference.
    const TNoticeDetails& details;
    const Type_SocPO_obj& notice;
    std::string& text;
  };
  static constexpr auto kMultiples = platform::MakeComputedItems<void (*)(Multiple&)>({
      {"vNO1n",
       [](Multiple& m) {
         // With end reason 4 and a first multiple of 3, vNO1n can give "3" while vNO2n stays
         // blank.
         m.text = MultipleText(m.details, 4, m.notice.rec_.u16(socpoold::PRVNI_NASOBEK_ODSTUPNEHO));
       }},
      {"vNO2n",
       [](Multiple& m) {
         m.text = MultipleText(m.details, 5, m.notice.rec_.u16(socpoold::DRUHY_NASOBEK_ODSTUPNEHO));
       }},
  });
  if (const auto* item = kMultiples.Find(key)) {
    Multiple multiple{details, *this, text};
    item->fn(multiple);
    return true;
  }
  // The base class alone decides the returned result; the steps below adjust the output without
  // changing it.
  const bool result = records::Type_DataStdRec_obj::GetItemByKey(key, text, value);
  // The amounts and counts printed as whole numbers, a zero left blank.
  static constexpr auto kWholeNumbers = platform::MakeComputedItems<void (*)(double, std::string&)>({
      {"SP065", WholeOrBlank},
      {"SP066", WholeOrBlank},
      {"SP068", WholeOrBlank},
      {"SP069", WholeOrBlank},
      {"SP070", WholeOrBlank},
      {"SP071", WholeOrBlank},
      {"SP073", WholeOrBlank},
      {"SP074", WholeOrBlank},
      {"SP075", WholeOrBlank},
  });
  // The call in the condition does the work itself, hence the empty branch. The chain applies at
  // most one adjustment to an item.
  if (NoticeCancelItemText(key, value, text)) {
  } else if (const auto* item = kWholeNumbers.Find(key)) {
    item->fn(value, text);
  } else if (text == "--") {
    text = "0";
  }
  return result;
}

void Type_ParSocPO_obj::SetOfficeName(std::string_view utf8) {
  // One byte of the field's width is taken by the length byte, so the cut is at the width less
  // one.
  rec_.set(parsocpoold::NAZEV_OSSZ, notice::Cp1250Cut(utf8, parsocpoold::NAZEV_OSSZ.kWidth - 1));
}

bool SocPOOldFiles::Paths(std::uint8_t n, TNoticePaths& paths) {
  const params::TParamSpust_obj* start = params::StartParamsOrNull();
  // Without start parameters the paths are left untouched and the caller learns it from the
  // result.
  if (!start) return false;
  paths = {start->GetPrhFilePath(n), start->GetPrhaFilePath(n), start->GetPrhCurrentFilePath(n)};
  return true;
}

Type_SocPO_obj* SocPOOldRecordAt(core::TExtObjectList& list, int index, int index_no) {
  return notice::RecordAt<Type_SocPO_obj>(list, index, index_no);
}

Type_SocPO_obj* FindSocPOOldByNumberAndCode(core::TExtObjectList& list, std::int32_t number, int code, int index_no) {
  // Kind 2 has code 2, or 42 when small-scope, so the two employments of one person are told
  // apart.
  return notice::Find<Type_SocPO_obj>(
      list, index_no, [&](const TSocPOOldRec& r) { return r.PersonalNumber() == number && r.KindCode() == code; });
}

bool SocPOOldAcceptAll(core::TObject*, int) { return true; }

bool SocPOOldExitDateFilter(core::TObject* item, int) {
  // The filter is used for its side effect on the record and keeps everything; an object of
  // another type, or a run without company parameters, passes unchanged.
  auto* notice = dynamic_cast<Type_SocPO_obj*>(item);
  params::TParam* p = params::CompanyParamsOrNull();
  if (notice && p) notice::BlankExitDateAfter(notice->Record(), p->GetYear(), p->GetMonth());
  return true;
}

}  // namespace pel::payrolldata
