/*
 * Ties the 2026 notice to the routines shared in the notice namespace and answers questions about
 * single notices. A constant table pairs each field's place in the file record with its place in
 * memory, and the shared conversions follow it in both directions, taking company settings only on
 * reading. Once in memory, a notice answers item keys by trying several sources in a fixed order
 * and then shaping the text. The remaining functions supply file paths, find notices in a list by
 * employee number and kind, and blank exit dates against the company's current period.
 */
#include "payrolldata/registrations/U_SocPO26.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/company/social_security_offices.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/registrations/RegNoticeItems.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/le_bytes.h"

namespace pel::payrolldata {

namespace {

using namespace notice;
using Field = TNoticeField;

constexpr std::uint32_t R = kStr | kTrimRight;
constexpr std::uint32_t B = kStr | kTrimBoth;
constexpr std::uint32_t U = kStr;  // a short string copied unchanged
// In the table below CodeR stands only in the reading column and CodeW only in the writing one.
// Both build on R, so a change to R also changes how codes are handled.
constexpr std::uint32_t CodeR = R | kBlankZero;
constexpr std::uint32_t CodeW = R | kDashBlank;

// File offset, memory offset, size, reading, writing. The three post
// offices, the byte at 263 and the numbers at 514 and 518 go both ways;
// the contact address's post office has the free bytes 1267-1272.
constexpr std::array<Field, 141> kFields{{
    {0, 0, 4, kCopy, kCopy},          {4, 4, 1, kCopy, kCopy},          {5, 5, 4, kCopy, kCopy},
    {9, 9, 4, kCopy, kCopy},          {13, 13, 11, U, U},               {24, 1847, 11, B, B},
    {35, 1858, 10, B, B},             {45, 1868, 2, R, R},              {47, 1870, 21, B, B},
    {68, 24, 36, R, R},               {104, 60, 101, R, R},             {205, 161, 25, R, R},
    {230, 186, 11, R, R},             {241, 197, 4, kCopy, kCopy},      {245, 201, 36, R, R},
    {281, 237, 21, R, R},             {302, 258, 1, kCopy, kCopy},      {303, 259, 1, kCopy, kCopy},
    {304, 260, 3, U | kBlankZero, U | kDashBlank},                      {307, 263, 1, kCopy, kCopy},
    {308, 264, 49, R, R},             {357, 313, 9, R, R},              {366, 1891, 9, R, R},
    {375, 322, 12, R | kPost4, R},    {387, 334, 49, R, R},             {436, 383, 3, CodeR, CodeW},
    {439, 1900, 3, CodeR, CodeW},     {442, 386, 49, R, R},             {491, 435, 9, R, R},
    {500, 1903, 9, R, R},             {509, 444, 7, R, R},              {516, 451, 49, R, R},
    {565, 1912, 3, CodeR, CodeW},     {568, 1915, 21, R, R},            {589, 1936, 101, R, R},
    {690, 2037, 3, CodeR, CodeW},     {693, 2040, 49, R, R},            {742, 2089, 9, R, R},
    {751, 2098, 9, R, R},             {760, 2107, 7, R, R},             {767, 2114, 49, R, R},
    {816, 2163, 3, CodeR, CodeW},     {819, 500, 4, kCopy, kCopy},      {823, 504, 4, kCopy, kCopy},
    {827, 508, 3, U | kActivity, U},  {830, 511, 3, CodeR, CodeW},      {833, 514, 4, kCopy, kCopy},
    {837, 518, 1, kCopy, kCopy},      {838, 519, 4, kCopy, kCopy},      {842, 523, 101, R, R},
    {943, 624, 49, R, R},             {992, 673, 9, R, R},              {1001, 2166, 9, R, R},
    {1010, 682, 12, R, R},            {1022, 694, 49, R, R},            {1071, 743, 3, CodeR, CodeW},
    {1074, 746, 26, R, R},            {1100, 772, 1, kCopy, kPension},  {1101, 773, 4, kCopy, kCopy},
    {1105, 777, 1, kCopy, kCopy},     {1106, 778, 1, kCopy, kCopy},     {1107, 779, 1, kYesNo, kYesNo},
    {1108, 780, 4, kCopy, kCopy},     {1112, 784, 6, R, R},             {1118, 790, 6, R, R},
    {1124, 796, 51, R, R},            {1175, 847, 13, R, R},            {1188, 2175, 13, R, R},
    {1201, 860, 12, R | kPost4, R},   {1213, 872, 51, R, R},            {1264, 923, 3, CodeR, R},
    {1267, 926, 6, R, R},             {1273, 932, 1, kCopy, kCopy},     {1274, 933, 1, kForeignKind, kForeignKind},
    {1275, 934, 2, kCopy, kCopy},     {1277, 936, 101, R, R},           {1378, 1037, 63, R, R},
    {1441, 1100, 38, R, R},           {1479, 1138, 11, B, B},           {1490, 1149, 1, kCopy, kCopy},
    {1491, 2188, 251, B, B},          {1742, 2439, 251, B, B},          {1993, 2690, 251, B, B},
    {2244, 2941, 7, R, R},            {2251, 1150, 23, U, U},           {2274, 1173, 1, kCopy, kCopy},
    {2275, 1174, 1, kCopy, kCopy},    {2276, 1175, 96, kCopy, kCopy},   {2372, 1271, 1, kCopy, kCopy},
    {2373, 1272, 2, kCopy, kCopy},    {2375, 1274, 2, kCopy, kCopy},    {2377, 1276, 2, kCopy, kCopy},
    {2379, 1278, 2, kCopy, kCopy},    {2381, 1280, 1, kCopy, kCopy},    {2382, 1281, 4, kCopy, kCopy},
    {2386, 1285, 1, kCopy, kCopy},    {2387, 1286, 1, kCopy, kCopy},    {2388, 2948, 2, CodeR, CodeW},
    {2390, 2950, 4, kCopy, kCopy},    {2394, 2954, 4, kCopy, kCopy},    {2398, 2958, 1, kCopy, kCopy},
    {2399, 2959, 2, CodeR, CodeW},    {2401, 2961, 3, CodeR, CodeW},    {2404, 2964, 3, CodeR, CodeW},
    {2407, 2967, 2, CodeR, CodeW},    {2409, 2969, 4, CodeR, CodeW},    {2413, 2973, 21, R, R},
    {2434, 2994, 4, kCopy, kCopy},    {2438, 2998, 4, kCopy, kCopy},    {2442, 3002, 1, kCopy, kCopy},
    {2443, 3003, 1, kCopy, kCopy},    {2444, 3004, 1, kCopy, kCopy},    {2445, 3005, 4, kCopy, kCopy},
    {2449, 3009, 6, R, R},            {2455, 3015, 251, B, B},          {2706, 3266, 1, kCopy, kCopy},
    {2707, 3267, 2, CodeR, CodeW},    {2709, 3269, 6, CodeR, CodeW},    {2715, 3275, 2, CodeR, CodeW},
    {2717, 3277, 2, CodeR, CodeW},    {2719, 3279, 1, kCopy, kCopy},    {2720, 3280, 1, kCopy, kCopy},
    {2721, 3281, 1, kCopy, kCopy},    {2722, 3282, 3, CodeR, CodeW},    {2725, 3285, 4, kCopy, kCopy},
    {2729, 3289, 2, CodeR, CodeW},    {2731, 3291, 1, kCopy, kCopy},    {2732, 3292, 4, kCopy, kCopy},
    {2736, 3296, 4, kCopy, kCopy},    {2740, 3300, 4, kCopy, kCopy},    {2744, 3304, 4, kCopy, kCopy},
    {2748, 3308, 2, CodeR, CodeW},    {2750, 3310, 3, CodeR, CodeW},    {2753, 3313, 2, R, R},
    {2755, 3315, 4, kCopy, kCopy},    {2771, 1287, 305, kCopy, kCopy},  {3076, 1592, 51, B, B},
    {3127, 1643, 51, B, B},           {3178, 1694, 51, B, B},           {3229, 1745, 51, B, B},
    {3280, 1796, 51, B, B},
}};

// The parameter record's texts in the order they are converted.
constexpr std::array<TNoticeParText, 8> kParTexts{
    {{10, 200}, {211, 48}, {260, 8}, {460, 8}, {269, 11}, {281, 48}, {330, 2}, {333, 2}}};
// The pairs are an offset and a width, with one further byte for each text: 10 + 200 + 1 = 211
// starts the second text, and 333 + 2 + 1 = 336 starts the block given here.
constexpr TNoticeParLayout kParLayout{kParTexts, {336, 100}, {438, 10}};

}  // namespace

// The span views a constant table, so it stays valid for the whole run. SocPO26Fields below
// returns the same table, and a changed entry therefore affects both.
std::span<const TNoticeField> SocPO26Layout::Fields() { return kFields; }
const TNoticeParLayout& SocPO26Layout::ParameterLayout() { return kParLayout; }
std::span<const TSocPO26Field> SocPO26Fields() { return kFields; }

// The settings are read afresh at each call. Without company parameters the result keeps the
// default values of the structure, so callers need no check of their own.
TSocPO26Company TSocPO26Company::Current() {
  TSocPO26Company c;
  if (params::TParam* p = params::CompanyParamsOrNull()) {
    std::string text;
    double value = 0;
    // Any value other than zero switches the copying on; when the item is not found, the default
    // stays.
    if (p->GetItemByKey("P069", text, value)) c.copy_foreign_address = value != 0;
    c.variable_symbol = core::TrimSpaces(p->ItemText("P088"));
  }
  return c;
}

void SocPO26FromFileRecord(std::span<const std::uint8_t, kSocPO26FileRecordLength> file, TSocPO26Rec& memory,
                           std::int32_t n, const TSocPO26Company& company) {
  // The company settings come from the caller, so a whole file can be converted with one
  // TSocPO26Company instead of asking for the parameters at each record.
  notice::FromFileRecord<SocPO26Layout>(file, memory, n, company);
}

void SocPO26ToFileRecord(const TSocPO26Rec& memory, std::span<std::uint8_t, kSocPO26FileRecordLength> file) {
  // Writing follows the same table with its writing column and takes no company settings.
  notice::ToFileRecord<SocPO26Layout>(memory, file);
}

TParSocPO26Rec ParSocPO26FromFile(const TParSocPO26Rec& file, const TSocPO26Company& company) {
  // The parameter record is returned as a new value and the one passed in stays unchanged; this
  // holds for the way back to the file too.
  return notice::ParametersFromFile<SocPO26Layout>(file, company);
}

TParSocPO26Rec ParSocPO26ToFile(const TParSocPO26Rec& memory) {
  return notice::ParametersToFile<SocPO26Layout>(memory);
}

}  // namespace pel::payrolldata

// ---- the notice and its list ---------------------------------------------------------

namespace pel::payrolldata {

namespace {

// The position in the array is the kind number, 0 to 10, so the texts must keep their order and a
// new kind can only be added at the end.
constexpr std::array<const char*, 11> kKindTexts{"Nenastaveno", "Nástup",  "Skončení",     "Změna",
                                                 "Oprava",      "Převod",  "Vznik př.",    "Skončení př.",
                                                 "Storno",      "Před-registrace", "Nenastoupení(storno předreg.)"};

std::int32_t RoundedInt(double v) {
  // Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. The result must fit 32 bits, as
  // the cast does not check it.
  return static_cast<std::int32_t>(core::RoundHalfAwayToInt64(v));
}

// The items whose text the notice shapes from what the definitions give:
// flags that print a blank as "0", amounts and counts printed as whole
// numbers with a zero left blank.
void BlankAsZero(double, std::string& text) {
  // Only an empty text or a single space counts as blank. The number is not used; the parameter is
  // there so that both shaping functions fit the one pointer type of the table.
  if (text.empty() || text == " ") text = "0";
}
void WholeOrBlank(double value, std::string& text) {
  // The text is made anew from the value, whatever it held before: 12.6 gives "13", while 0.4
  // rounds to 0 and gives an empty text.
  const std::int32_t n = RoundedInt(value);
  text = n != 0 ? std::to_string(n) : std::string();
}
// The hexadecimal keys are item numbers as RegistrationItemKey writes them, apart from letter
// case: 2781 is item 10113 and 2889 is item 10377.
constexpr auto kShapedItems = platform::MakeComputedItems<void (*)(double, std::string&)>({
    {"2921", BlankAsZero},   {"276c", BlankAsZero},   {"2888", BlankAsZero},   {"2781", BlankAsZero},
    {"291d", WholeOrBlank},  {"2889", WholeOrBlank},  {"288c", WholeOrBlank},  {"288d", WholeOrBlank},
    {"SP068", WholeOrBlank}, {"SP069", WholeOrBlank}, {"SP070", WholeOrBlank}, {"SP071", WholeOrBlank},
});

// An item the definitions have no key for, read from its place in the
// record as the builder wrote it: texts in UTF-8 like the definitions'
// items (the record keeps Windows-1250), dates "dd.mm.yyyy" (empty when not
// set), numbers as value and text.
bool PlacedItem(const TSocPO26Rec& r, std::string_view key, std::string& text, double& value) {
  const std::optional<NoticeItemPlace> place = NoticeItemPlaceOfKey(key);
  // For a key without a place, text and value are left as they were. PENSK and PENSD end here too,
  // since they have no hexadecimal key.
  if (!place) return false;
  switch (place->type) {
    case ItemType::Text:
    case ItemType::Char:
      text = core::ToUtf8(core::CodeTable::Windows1250, ItemText(r, place->item));
      break;
    case ItemType::Date: {
      const core::TYPDATUM d = ItemDate(r, place->item);
      // Only a date with all three parts zero counts as not set, and text is then left as it came
      // in. A date lacking just the day is printed, as in "00.05.2026".
      if (d.DEN != 0 || d.MES != 0 || d.ROK != 0) {
        char buffer[16];
        // Even the largest stored values, 255, 255 and 65535, need 13 characters and the closing
        // zero, so the buffer of 16 cannot cut the text.
        std::snprintf(buffer, sizeof buffer, "%02u.%02u.%04u", static_cast<unsigned>(d.DEN),
                      static_cast<unsigned>(d.MES), static_cast<unsigned>(d.ROK));
        text = buffer;
      }
      break;
    }
    // Byte, Int16 and Int32 are what remains here, exactly the types ItemNumber accepts. A zero
    // gives the text "0", which the caller may still blank for a shaped item.
    default:
      value = static_cast<double>(ItemNumber(r, place->item));
      text = std::to_string(ItemNumber(r, place->item));
      break;
  }
  return true;
}

// Compares year, then month, then day, and is strict: 31 March 2022 is before 1 April 2022, but 1
// April itself is not.
bool DateBefore(const core::TYPDATUM& a, int year, int month, int day) {
  if (a.ROK != year) return a.ROK < year;
  if (a.MES != month) return a.MES < month;
  return a.DEN < day;
}

}  // namespace

std::string SocPO26Layout::KindText(int kind) { return SocPO26KindText(kind); }

std::string SocPO26KindText(int kind) {
  // Kinds outside 0 to 10 give an empty text. That includes the codes of small-scope employments,
  // such as 1 + 40 = 41, so pass the plain kind and not KindCode.
  return kind >= 0 && kind < static_cast<int>(kKindTexts.size()) ? kKindTexts[static_cast<std::size_t>(kind)]
                                                                 : std::string();
}

// Tells NoticeDetailItem, by way of TNoticeDetails, whether the details are suppressed. The plain
// kind decides, so a small-scope employment is treated like any other.
bool Type_SocPO26_obj::Suppressed() const {
  const int kind = rec_.Kind();
  switch (kind) {
    case 0: case 1: case 3: case 5: case 6: case 7: case 8: case 14: case 15:
      return true;
    case 2: case 4: {
      const core::TYPDATUM exit = rec_.ExitDate();
      // Kinds 2 and 4 are suppressed without an exit date or with one before 1 April 2022. An exit
      // on 31 March 2022 gives true, one on 1 April gives false.
      return core::IsEmptyDate(exit) || DateBefore(exit, 2022, 4, 1);
    }
    default:
      return false;
  }
}

// The sources are asked in order: common items, detail items, the definitions, and last the place
// table. The first two return at once, so their texts skip the shaping at the end.
bool Type_SocPO26_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // Longer keys are cut to the greatest key length before any source sees them; shorter ones pass
  // unchanged.
  key = key.substr(0, records::kMaxItemKeyChars);
  // Both results are cleared first because a source may leave them alone, as PlacedItem does with
  // the text of an unset date.
  text.clear();
  value = 0;
  if (CommonItem(key, text, value)) return true;
  const std::string activity = rec_.text(socpo26::DRUH_CINNOSTI);
  // The values are in the order of the members of TNoticeDetails, so the two lists must change
  // together. An activity text that is not exactly one character is passed as '0', and the last
  // value points straight into the bytes of rec_, so it is valid only as long as this record.
  const TNoticeDetails details{Suppressed(),
                               rec_.u8(socpo26::DUVOD_NEPOSKYTNUTI),
                               rec_.u8(socpo26::DUVOD_SKONCENI),
                               rec_.u8(socpo26::DRUH_ZAMESTNANI),
                               activity.size() == 1 ? activity[0] : '0',
                               rec_.ch(socpo26::NAROK) == 'A',
                               rec_.ch(socpo26::VYPLACENO_V_PLNE_VYSI) == 'A',
                               rec_.i32(socpo26::PRUMERNY_CISTY_VYDELEK),
                               rec_.Bytes().data() + socpo26::DUCHPOJ_OD.kOffset};
  if (NoticeDetailItem(key, details, text)) return true;
  // Naming the base class calls its version directly; an unqualified call would come back to this
  // method. The place table is asked only when the definitions do not know the key.
  bool result = records::Type_DataStdRec_obj::GetItemByKey(key, text, value);
  if (!result) result = PlacedItem(rec_, key, text, value);
  // At most one of these steps changes the text. The empty branch is deliberate: once the cancel
  // text has been handled, neither the shaping nor the replacement of "--" may follow.
  if (NoticeCancelItemText(key, value, text)) {
  } else if (const auto* item = kShapedItems.Find(key)) {
    item->fn(value, text);
  } else if (text == "--") {
    text = "0";
  }
  return result;
}

// ---- the list ------------------------------------------------------------------------

bool SocPO26Files::Paths(std::uint8_t n, TNoticePaths& paths) {
  const params::TParamSpust_obj* start = params::StartParamsOrNull();
  // Without start parameters the result is false and paths stays as it was, so the caller must
  // check the result before using it.
  if (!start) return false;
  // The three paths are assigned by position and must follow the order of the members of
  // TNoticePaths.
  paths = {start->GetPrh26FilePath(n), start->GetPrha26FilePath(n), start->GetPrh26CurrentFilePath(n)};
  return true;
}

// ---- lookups -------------------------------------------------------------------------

Type_SocPO26_obj* SocPO26RecordAt(core::TExtObjectList& list, int index, int index_no) {
  return notice::RecordAt<Type_SocPO26_obj>(list, index, index_no);
}

Type_SocPO26_obj* FindSocPO26ByNumber(core::TExtObjectList& list, std::int32_t number, int index_no) {
  // Only the employee number is compared, so a notice of any kind can match.
  return notice::Find<Type_SocPO26_obj>(list, index_no,
                                        [&](const TSocPO26Rec& r) { return r.PersonalNumber() == number; });
}

Type_SocPO26_obj* FindSocPO26ByNumberAndKind(core::TExtObjectList& list, std::int32_t number, int kind, int index_no) {
  // Kind leaves the small scope out of account: a search for kind 1 accepts both an ordinary
  // notice and a small-scope one.
  return notice::Find<Type_SocPO26_obj>(
      list, index_no, [&](const TSocPO26Rec& r) { return r.PersonalNumber() == number && r.Kind() == kind; });
}

Type_SocPO26_obj* FindSocPO26ByNumberAndCode(core::TExtObjectList& list, std::int32_t number, int code, int index_no) {
  // KindCode adds 40 for a small scope, so code 1 finds only an ordinary notice and code 41 only a
  // small-scope one of the same kind.
  return notice::Find<Type_SocPO26_obj>(
      list, index_no, [&](const TSocPO26Rec& r) { return r.PersonalNumber() == number && r.KindCode() == code; });
}

void BlankExitDateAfter(Type_SocPO26_obj& notice, int year, int month) {
  notice::BlankExitDateAfter(notice.Record(), year, month);
}

bool SocPO26ExitDateFilter(core::TObject* item, int) {
  // The cast gives null for a null pointer or an object of another class, and such an item is
  // passed over.
  auto* notice = dynamic_cast<Type_SocPO26_obj*>(item);
  params::TParam* p = params::CompanyParamsOrNull();
  if (notice && p) BlankExitDateAfter(*notice, p->GetYear(), p->GetMonth());
  // The result is true for every item, so the filter leaves nothing out; it is used for its effect
  // on the exit dates.
  return true;
}

}  // namespace pel::payrolldata
