/*
 * Converts registration notices of the 2026 layout between their file and memory forms, answers
 * their items as text and number by key, and finds notices in a list. One constant table gives the
 * place and the reading and writing conversion of each field, and the shared notice templates work
 * from it through SocPO26Layout. An item passes through several sources in a fixed order, and some
 * texts are reshaped at the end. The company and start parameters are fetched when a call needs
 * them, and each such place copes with their absence.
 */
#include "payrolldata/registrations/Notices2026.h"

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
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/registrations/RegNoticeItems.h"
#include "platform/bytes/computed_items.h"
#include "platform/bytes/le_bytes.h"

namespace pel::payrolldata {

namespace {

using namespace notice;
using SocPO26Field = TNoticeField;

// The short names keep the table below readable. R and B differ in which ends are trimmed. CodeR
// is used on the reading side of a row and CodeW on the writing side, so the two are not
// interchangeable.
constexpr std::uint32_t R = kStr | kTrimRight;
constexpr std::uint32_t B = kStr | kTrimBoth;
constexpr std::uint32_t U = kStr;  // a short string copied unchanged
constexpr std::uint32_t CodeR = R | kBlankZero;
constexpr std::uint32_t CodeW = R | kDashBlank;

// Each field at its place in the file and in memory, reading, writing. The
// three post offices, the byte at UDAJ_263 and the numbers UDAJ_514 and
// UDAJ_518 go both ways; the contact address's post office lies in the
// file's free bytes after its country.
namespace fi = socpo26file;
namespace me = socpo26;
// A row holds the file place, the memory place, the reading conversion and the writing conversion,
// in that order. The two conversions are independent: TRVALY_POBYT_PSC takes kPost4 only on
// reading, and DRUH_DUCHODU takes kPension only on writing. A row built with Through covers a run
// of neighbouring fields as one block, so the fields between its ends must keep the same order and
// sizes in both layouts. A new row needs the array's count raised with it, as a row above the
// count does not compile.
constexpr std::array<SocPO26Field, 141> kFields{{
    Row(fi::OSOBNI_CISLO_ZAMESTNANCE, me::OSOBNI_CISLO_ZAMESTNANCE, kCopy, kCopy),
    Row(fi::DRUH_PRIHLASKY, me::DRUH_PRIHLASKY, kCopy, kCopy),
    Row(fi::DATUM_VYPLNENI, me::DATUM_VYPLNENI, kCopy, kCopy),
    Row(fi::DATUM_OPRAVY, me::DATUM_OPRAVY, kCopy, kCopy),
    Row(fi::RODNE_CISLO, me::RODNE_CISLO, U, U),
    Row(fi::TEXT_1847, me::TEXT_1847, B, B),
    Row(fi::TEXT_1858, me::TEXT_1858, B, B),
    Row(fi::TEXT_1868, me::TEXT_1868, R, R),
    Row(fi::TEXT_1870, me::TEXT_1870, B, B),
    Row(fi::PRIJMENI, me::PRIJMENI, R, R),
    Row(fi::DALSI_PRIJMENI, me::DALSI_PRIJMENI, R, R),
    Row(fi::JMENO, me::JMENO, R, R),
    Row(fi::TITUL, me::TITUL, R, R),
    Row(fi::DATUM_NAROZENI, me::DATUM_NAROZENI, kCopy, kCopy),
    Row(fi::RODNE_PRIJMENI, me::RODNE_PRIJMENI, R, R),
    Row(fi::MISTO_NAROZENI, me::MISTO_NAROZENI, R, R),
    Row(fi::POHLAVI, me::POHLAVI, kCopy, kCopy),
    Row(fi::UDAJ_259, me::UDAJ_259, kCopy, kCopy),
    Row(fi::STATNI_PRISLUSNOST, me::STATNI_PRISLUSNOST, U | kBlankZero, U | kDashBlank),
    Row(fi::UDAJ_263, me::UDAJ_263, kCopy, kCopy),
    Row(fi::TRVALY_POBYT_ULICE, me::TRVALY_POBYT_ULICE, R, R),
    Row(fi::TRVALY_POBYT_C_DOMU, me::TRVALY_POBYT_C_DOMU, R, R),
    Row(fi::TEXT_1891, me::TEXT_1891, R, R),
    Row(fi::TRVALY_POBYT_PSC, me::TRVALY_POBYT_PSC, R | kPost4, R),
    Row(fi::TRVALY_POBYT_OBEC, me::TRVALY_POBYT_OBEC, R, R),
    Row(fi::TRVALY_POBYT_STAT, me::TRVALY_POBYT_STAT, CodeR, CodeW),
    Row(fi::TEXT_1900, me::TEXT_1900, CodeR, CodeW),
    Row(fi::POBYT_V_CR_ULICE, me::POBYT_V_CR_ULICE, R, R),
    Row(fi::POBYT_V_CR_C_DOMU, me::POBYT_V_CR_C_DOMU, R, R),
    Row(fi::TEXT_1903, me::TEXT_1903, R, R),
    Row(fi::POBYT_V_CR_PSC, me::POBYT_V_CR_PSC, R, R),
    Row(fi::POBYT_V_CR_OBEC, me::POBYT_V_CR_OBEC, R, R),
    Row(fi::TEXT_1912, me::TEXT_1912, CodeR, CodeW),
    Row(fi::TEXT_1915, me::TEXT_1915, R, R),
    Row(fi::TEXT_1936, me::TEXT_1936, R, R),
    Row(fi::TEXT_2037, me::TEXT_2037, CodeR, CodeW),
    Row(fi::TEXT_2040, me::TEXT_2040, R, R),
    Row(fi::TEXT_2089, me::TEXT_2089, R, R),
    Row(fi::TEXT_2098, me::TEXT_2098, R, R),
    Row(fi::TEXT_2107, me::TEXT_2107, R, R),
    Row(fi::TEXT_2114, me::TEXT_2114, R, R),
    Row(fi::TEXT_2163, me::TEXT_2163, CodeR, CodeW),
    Row(fi::DATUM_NASTUPU, me::DATUM_NASTUPU, kCopy, kCopy),
    Row(fi::DATUM_SKONCENI, me::DATUM_SKONCENI, kCopy, kCopy),
    Row(fi::DRUH_CINNOSTI, me::DRUH_CINNOSTI, U | kActivity, U),
    Row(fi::MISTO_VYKONU_CINNOSTI, me::MISTO_VYKONU_CINNOSTI, CodeR, CodeW),
    Row(fi::UDAJ_514, me::UDAJ_514, kCopy, kCopy),
    Row(fi::UDAJ_518, me::UDAJ_518, kCopy, kCopy),
    Row(fi::UDAJ_519, me::UDAJ_519, kCopy, kCopy),
    Row(fi::POSLEDNI_CIZOZEMSKY_NOSITEL, me::POSLEDNI_CIZOZEMSKY_NOSITEL, R, R),
    Row(fi::CIZOZEMSKY_NOSITEL_ULICE, me::CIZOZEMSKY_NOSITEL_ULICE, R, R),
    Row(fi::CIZOZEMSKY_NOSITEL_C_DOMU, me::CIZOZEMSKY_NOSITEL_C_DOMU, R, R),
    Row(fi::TEXT_2166, me::TEXT_2166, R, R),
    Row(fi::CIZOZEMSKY_NOSITEL_PSC, me::CIZOZEMSKY_NOSITEL_PSC, R, R),
    Row(fi::CIZOZEMSKY_NOSITEL_OBEC, me::CIZOZEMSKY_NOSITEL_OBEC, R, R),
    Row(fi::CIZOZEMSKY_NOSITEL_STAT, me::CIZOZEMSKY_NOSITEL_STAT, CodeR, CodeW),
    Row(fi::CIZOZEMSKE_CISLO_POJISTENI, me::CIZOZEMSKE_CISLO_POJISTENI, R, R),
    Row(fi::DRUH_DUCHODU, me::DRUH_DUCHODU, kCopy, kPension),
    Row(fi::DUCHOD_OD, me::DUCHOD_OD, kCopy, kCopy),
    Row(fi::POCET_PRILOH, me::POCET_PRILOH, kCopy, kCopy),
    Row(fi::ZRUSENO, me::ZRUSENO, kCopy, kCopy),
    Row(fi::PRIZNAK_ANO_NE, me::PRIZNAK_ANO_NE, kYesNo, kYesNo),
    Row(fi::ID_ZAMESTNANCE, me::ID_ZAMESTNANCE, kCopy, kCopy),
    Row(fi::TRVALY_POBYT_POSTA, me::TRVALY_POBYT_POSTA, R, R),
    Row(fi::POBYT_V_CR_POSTA, me::POBYT_V_CR_POSTA, R, R),
    Row(fi::KONTAKTNI_ADRESA_ULICE, me::KONTAKTNI_ADRESA_ULICE, R, R),
    Row(fi::KONTAKTNI_ADRESA_C_DOMU, me::KONTAKTNI_ADRESA_C_DOMU, R, R),
    Row(fi::TEXT_2175, me::TEXT_2175, R, R),
    Row(fi::KONTAKTNI_ADRESA_PSC, me::KONTAKTNI_ADRESA_PSC, R | kPost4, R),
    Row(fi::KONTAKTNI_ADRESA_OBEC, me::KONTAKTNI_ADRESA_OBEC, R, R),
    Row(fi::KONTAKTNI_ADRESA_STAT, me::KONTAKTNI_ADRESA_STAT, CodeR, R),
    Row(fi::KONTAKTNI_ADRESA_POSTA, me::KONTAKTNI_ADRESA_POSTA, R, R),
    Row(fi::ZAMESTNANI_MALEHO_ROZSAHU, me::ZAMESTNANI_MALEHO_ROZSAHU, kCopy, kCopy),
    Row(fi::DRUH_CIZOZEMSKEHO_NOSITELE, me::DRUH_CIZOZEMSKEHO_NOSITELE, kForeignKind, kForeignKind),
    Row(fi::KOD_ZDRAVOTNI_POJISTOVNY, me::KOD_ZDRAVOTNI_POJISTOVNY, kCopy, kCopy),
    Row(fi::SOUCASNY_ORGAN_NP, me::SOUCASNY_ORGAN_NP, R, R),
    Row(fi::PREDCHOZI_ORGAN_NP, me::PREDCHOZI_ORGAN_NP, R, R),
    Row(fi::TEXT_1100, me::TEXT_1100, R, R),
    Row(fi::ZMENENY_VARIABILNI_SYMBOL, me::ZMENENY_VARIABILNI_SYMBOL, B, B),
    Row(fi::DRUH_ZMENY, me::DRUH_ZMENY, kCopy, kCopy),
    Row(fi::TEXT_2188, me::TEXT_2188, B, B),
    Row(fi::TEXT_2439, me::TEXT_2439, B, B),
    Row(fi::TEXT_2690, me::TEXT_2690, B, B),
    Row(fi::TEXT_2941, me::TEXT_2941, R, R),
    Row(fi::TEXT_1150, me::TEXT_1150, U, U),
    Row(fi::DUVOD_NEPOSKYTNUTI, me::DUVOD_NEPOSKYTNUTI, kCopy, kCopy),
    Row(fi::DRUH_ZAMESTNANI, me::DRUH_ZAMESTNANI, kCopy, kCopy),
    Row(Through(fi::DUCHPOJ_OD, fi::DUCHPOJ_DO), Through(me::DUCHPOJ_OD, me::DUCHPOJ_DO), kCopy, kCopy),
    Row(fi::NAROK, me::NAROK, kCopy, kCopy),
    Row(fi::CISLO_1272, me::CISLO_1272, kCopy, kCopy),
    Row(fi::CISLO_1274, me::CISLO_1274, kCopy, kCopy),
    Row(fi::PRVNI_NASOBEK_ODSTUPNEHO, me::PRVNI_NASOBEK_ODSTUPNEHO, kCopy, kCopy),
    Row(fi::DRUHY_NASOBEK_ODSTUPNEHO, me::DRUHY_NASOBEK_ODSTUPNEHO, kCopy, kCopy),
    Row(fi::VYPLACENO_V_PLNE_VYSI, me::VYPLACENO_V_PLNE_VYSI, kCopy, kCopy),
    Row(fi::PRUMERNY_CISTY_VYDELEK, me::PRUMERNY_CISTY_VYDELEK, kCopy, kCopy),
    Row(fi::CISLO_1285, me::CISLO_1285, kCopy, kCopy),
    Row(fi::DUVOD_SKONCENI, me::DUVOD_SKONCENI, kCopy, kCopy),
    Row(fi::TEXT_2948, me::TEXT_2948, CodeR, CodeW),
    Row(fi::CISLO_2950, me::CISLO_2950, kCopy, kCopy),
    Row(fi::CISLO_2954, me::CISLO_2954, kCopy, kCopy),
    Row(fi::CISLO_2958, me::CISLO_2958, kCopy, kCopy),
    Row(fi::TEXT_2959, me::TEXT_2959, CodeR, CodeW),
    Row(fi::TEXT_2961, me::TEXT_2961, CodeR, CodeW),
    Row(fi::TEXT_2964, me::TEXT_2964, CodeR, CodeW),
    Row(fi::TEXT_2967, me::TEXT_2967, CodeR, CodeW),
    Row(fi::TEXT_2969, me::TEXT_2969, CodeR, CodeW),
    Row(fi::TEXT_2973, me::TEXT_2973, R, R),
    Row(fi::CISLO_2994, me::CISLO_2994, kCopy, kCopy),
    Row(fi::CISLO_2998, me::CISLO_2998, kCopy, kCopy),
    Row(fi::CISLO_3002, me::CISLO_3002, kCopy, kCopy),
    Row(fi::CISLO_3003, me::CISLO_3003, kCopy, kCopy),
    Row(fi::CISLO_3004, me::CISLO_3004, kCopy, kCopy),
    Row(fi::CISLO_3005, me::CISLO_3005, kCopy, kCopy),
    Row(fi::TEXT_3009, me::TEXT_3009, R, R),
    Row(fi::TEXT_3015, me::TEXT_3015, B, B),
    Row(fi::CISLO_3266, me::CISLO_3266, kCopy, kCopy),
    Row(fi::TEXT_3267, me::TEXT_3267, CodeR, CodeW),
    Row(fi::TEXT_3269, me::TEXT_3269, CodeR, CodeW),
    Row(fi::TEXT_3275, me::TEXT_3275, CodeR, CodeW),
    Row(fi::TEXT_3277, me::TEXT_3277, CodeR, CodeW),
    Row(fi::CISLO_3279, me::CISLO_3279, kCopy, kCopy),
    Row(fi::CISLO_3280, me::CISLO_3280, kCopy, kCopy),
    Row(fi::CISLO_3281, me::CISLO_3281, kCopy, kCopy),
    Row(fi::TEXT_3282, me::TEXT_3282, CodeR, CodeW),
    Row(fi::CISLO_3285, me::CISLO_3285, kCopy, kCopy),
    Row(fi::TEXT_3289, me::TEXT_3289, CodeR, CodeW),
    Row(fi::CISLO_3291, me::CISLO_3291, kCopy, kCopy),
    Row(fi::CISLO_3292, me::CISLO_3292, kCopy, kCopy),
    Row(fi::CISLO_3296, me::CISLO_3296, kCopy, kCopy),
    Row(fi::CISLO_3300, me::CISLO_3300, kCopy, kCopy),
    Row(fi::CISLO_3304, me::CISLO_3304, kCopy, kCopy),
    Row(fi::TEXT_3308, me::TEXT_3308, CodeR, CodeW),
    Row(fi::TEXT_3310, me::TEXT_3310, CodeR, CodeW),
    Row(fi::TEXT_3313, me::TEXT_3313, R, R),
    Row(fi::CISLO_3315, me::CISLO_3315, kCopy, kCopy),
    Row(Through(fi::PRILOHA_1, fi::PRILOHA_5), Through(me::PRILOHA_1, me::PRILOHA_5), kCopy, kCopy),
    Row(fi::KOMENTAR_PRILOHY_1, me::KOMENTAR_PRILOHY_1, B, B),
    Row(fi::KOMENTAR_PRILOHY_2, me::KOMENTAR_PRILOHY_2, B, B),
    Row(fi::KOMENTAR_PRILOHY_3, me::KOMENTAR_PRILOHY_3, B, B),
    Row(fi::KOMENTAR_PRILOHY_4, me::KOMENTAR_PRILOHY_4, B, B),
    Row(fi::KOMENTAR_PRILOHY_5, me::KOMENTAR_PRILOHY_5, B, B),
}};

// The parameter record's texts in the order they are converted.
constexpr std::array<TNoticeParText, 8> kParTexts{
    {{10, 200}, {211, 48}, {260, 8}, {460, 8}, {269, 11}, {281, 48}, {330, 2}, {333, 2}}};
// ParameterLayout hands this out by reference, so it has to stay an object of static lifetime.
constexpr TNoticeParLayout kParLayout{kParTexts, {336, 100}, {438, 10}};

}  // namespace

// The span points into the constant table, so it stays valid for the whole run and callers need
// not copy it. SocPO26Fields answers the very same rows, so a change to the table reaches users of
// either function.
std::span<const TNoticeField> SocPO26Layout::Fields() { return kFields; }
const TNoticeParLayout& SocPO26Layout::ParameterLayout() { return kParLayout; }
std::span<const TSocPO26Field> SocPO26Fields() { return kFields; }

// Reads the settings afresh on each call, so a parameter changed in between shows in the next
// result. With no company parameters loaded the answer is a default-built object, not an error.
TSocPO26Company TSocPO26Company::Current() {
  TSocPO26Company c;
  if (params::TParam* p = params::CompanyParamsOrNull()) {
    std::string text;
    double value = 0;
    // The flag keeps its default when P069 is not found; when it is found, a value other than 0
    // turns it on, so both 1 and -1 count as yes.
    if (p->GetItemByKey("P069", text, value)) c.copy_foreign_address = value != 0;
    // Trimmed here, so spaces around the stored symbol do not become part of it.
    c.variable_symbol = core::TrimSpaces(p->ItemText("P088"));
  }
  return c;
}

// The span has a fixed length, so the caller must supply a buffer of exactly
// kSocPO26FileRecordLength bytes. The check for another user's change compares two results of this
// conversion byte by byte. Changing a writing conversion in the table therefore also changes which
// differences count as a change of the notice.
void SocPO26ToFileRecord(const TSocPO26Rec& memory, std::span<std::uint8_t, kSocPO26FileRecordLength> file) {
  notice::ToFileRecord<SocPO26Layout>(memory, file);
}

// Both forms share one type, so the compiler cannot tell a converted record from an unconverted
// one; the caller has to keep track. The argument is left as it was and the file form comes back
// as a new record.
TParSocPO26Rec ParSocPO26ToFile(const TParSocPO26Rec& memory) {
  return notice::ParametersToFile<SocPO26Layout>(memory);
}

}  // namespace pel::payrolldata

// ---- the notice and its list ---------------------------------------------------------

namespace pel::payrolldata {

namespace {

// The position in the array is the kind number, from 0 to 10, so texts may be added at the end but
// not reordered.
constexpr std::array<const char*, 11> kKindTexts{"Nenastaveno", "Nástup",  "Skončení",     "Změna",
                                                 "Oprava",      "Převod",  "Vznik př.",    "Skončení př.",
                                                 "Storno",      "Před-registrace", "Nenastoupení(storno předreg.)"};

// Halves go away from zero: 2.5 gives 3, -2.5 gives -3, and 0.4 gives 0. The result is narrowed to
// 32 bits, so the value must fit that range.
std::int32_t RoundedInt(double v) {
  return static_cast<std::int32_t>(core::RoundHalfAwayToInt64(v));
}

// The items whose text the notice shapes from what the definitions give:
// flags that print a blank as "0", amounts and counts printed as whole
// numbers with a zero left blank.
void BlankAsZero(double, std::string& text) {
  // Only an empty text or exactly one space becomes "0"; other texts pass unchanged.
  if (text.empty() || text == " ") text = "0";
}
// Builds the text from the number alone and discards the text it was given. The test for zero
// comes after rounding, so 0.4 prints blank while 0.5 prints "1".
void WholeOrBlank(double value, std::string& text) {
  const std::int32_t n = RoundedInt(value);
  text = n != 0 ? std::to_string(n) : std::string();
}
// Maps an item key to the function that shapes its text. The functions share one signature so that
// GetItemByKey can call whichever it finds; each uses only the argument it needs.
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
  // A key without a place leaves text and value as they were, so the caller can still shape or
  // return what it has.
  const std::optional<NoticeItemPlace> place = NoticeItemPlaceOfKey(key);
  if (!place) return false;
  switch (place->type) {
    case ItemType::Text:
    case ItemType::Char:
      text = core::ToUtf8(core::CodeTable::Windows1250, ItemText(r, place->item));
      break;
    case ItemType::Date: {
      const core::TYPDATUM d = ItemDate(r, place->item);
      // A date counts as not set only when day, month and year are all 0. One with just the day
      // missing, such as month 5 of 2024, prints as "00.05.2024". For an unset date the text is
      // left alone and the function still answers true, because the key is known.
      if (d.DEN != 0 || d.MES != 0 || d.ROK != 0) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%02u.%02u.%04u", static_cast<unsigned>(d.DEN),
                      static_cast<unsigned>(d.MES), static_cast<unsigned>(d.ROK));
        text = buffer;
      }
      break;
    }
    default:
      // Both outputs are filled because the shaping that follows may use either: WholeOrBlank, for
      // example, looks only at the value.
      value = static_cast<double>(ItemNumber(r, place->item));
      text = std::to_string(ItemNumber(r, place->item));
      break;
  }
  return true;
}

// Strictly before: the day itself does not count. Against 1 April 2022, 31 March 2022 is decided
// by the month (3 < 4) and gives true, while 1 April 2022 reaches the days (1 < 1) and gives
// false.
bool DateBefore(const core::TYPDATUM& a, int year, int month, int day) {
  if (a.ROK != year) return a.ROK < year;
  if (a.MES != month) return a.MES < month;
  return a.DEN < day;
}

}  // namespace

std::string SocPO26Layout::KindText(int kind) { return SocPO26KindText(kind); }

// A kind outside the table, negative ones included, gives an empty text. Kinds 14 and 15, which
// Suppressed knows, have no text here.
std::string SocPO26KindText(int kind) {
  return kind >= 0 && kind < static_cast<int>(kKindTexts.size()) ? kKindTexts[static_cast<std::size_t>(kind)]
                                                                 : std::string();
}

// Decides the flag that NoticeDetailItem receives first among the details. The listed kinds are
// suppressed whatever their dates, while 2 and 4 depend on the exit date. Kinds not listed, such
// as 9 and 10, are not suppressed.
bool Type_SocPO26_obj::Suppressed() const {
  const int kind = rec_.Kind();
  switch (kind) {
    case 0: case 1: case 3: case 5: case 6: case 7: case 8: case 14: case 15:
      return true;
    case 2: case 4: {
      const core::TYPDATUM exit = rec_.ExitDate();
      // With kind 2, an exit on 31 March 2022 is suppressed and one on 1 April 2022 is not. A
      // notice without an exit date is treated like the early ones.
      return core::IsEmptyDate(exit) || DateBefore(exit, 2022, 4, 1);
    }
    default:
      return false;
  }
}

// Asks the sources in turn: the common items, the notice details, the item definitions, and last
// the place in the record. The first two return at once, so their texts skip the shaping at the
// end. Moving a source changes which one wins for a key that several know.
bool Type_SocPO26_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // Characters beyond the limit are ignored, so two keys that differ only after it name the same
  // item.
  key = key.substr(0, records::kMaxItemKeyChars);
  // Cleared first so that nothing from the caller's previous item remains when a source leaves
  // text or value unset.
  text.clear();
  value = 0;
  if (CommonItem(key, text, value)) return true;
  const std::string activity = rec_.text(socpo26::DRUH_CINNOSTI);
  // The values are matched to the members by position, so their order must follow the declaration
  // of TNoticeDetails. An activity that is not exactly one character long is passed as '0'. The
  // last member points into this notice's own record and not to a copy, so the details must not
  // outlive this call.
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
  bool result = records::Type_DataStdRec_obj::GetItemByKey(key, text, value);
  // Tried only when the definitions do not answer the key, so a definition takes precedence over
  // the place in the record.
  if (!result) result = PlacedItem(rec_, key, text, value);
  // At most one of these steps applies: the cancel mark's text comes first and needs nothing more,
  // then the shaped items, then "--" becomes "0". A shaped item therefore never reaches the "--"
  // rule. The steps run even when no source knew the key, so text may be filled although the
  // answer is false; callers must go by the result.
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
  // Without start parameters the answer is false and paths stays untouched. The three paths are
  // assigned by position, so their order must match the members of TNoticePaths.
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  if (!start) return false;
  paths = {start->GetPrh26FilePath(n), start->GetPrha26FilePath(n), start->GetPrh26CurrentFilePath(n)};
  return true;
}

// ---- lookups -------------------------------------------------------------------------

Type_SocPO26_obj* SocPO26RecordAt(core::TExtObjectList& list, int index, int index_no) {
  return notice::RecordAt<Type_SocPO26_obj>(list, index, index_no);
}

// An employee can have several notices, and this answers at most one of them. Code that must reach
// all notices of a row has to walk the list, as NoticesOfKey does.
Type_SocPO26_obj* FindSocPO26ByNumber(core::TExtObjectList& list, std::int32_t number, int index_no) {
  return notice::Find<Type_SocPO26_obj>(list, index_no,
                                        [&](const TSocPO26Rec& r) { return r.PersonalNumber() == number; });
}

// Compares Kind(), whereas the next function compares KindCode(). Row keys are built from
// KindCode(): number 1234 with code 3 gives 123403. A code taken from a row key therefore belongs
// in FindSocPO26ByNumberAndCode.
Type_SocPO26_obj* FindSocPO26ByNumberAndKind(core::TExtObjectList& list, std::int32_t number, int kind, int index_no) {
  return notice::Find<Type_SocPO26_obj>(
      list, index_no, [&](const TSocPO26Rec& r) { return r.PersonalNumber() == number && r.Kind() == kind; });
}

Type_SocPO26_obj* FindSocPO26ByNumberAndCode(core::TExtObjectList& list, std::int32_t number, int code, int index_no) {
  return notice::Find<Type_SocPO26_obj>(
      list, index_no, [&](const TSocPO26Rec& r) { return r.PersonalNumber() == number && r.KindCode() == code; });
}

// Changes only the notice in memory and writes nothing to the file. The check for another user's
// change blanks both sides in the same way, so a date removed here is not mistaken for someone
// else's edit.
void BlankExitDateAfter(Type_SocPO26_obj& notice, int year, int month) {
  notice::BlankExitDateAfter(notice.Record(), year, month);
}

// Answers true for every item, so its effect lies in the blanking and not in leaving items out. An
// item of another type, a null one, or a run without company parameters passes through unchanged.
bool SocPO26ExitDateFilter(core::TObject* item, int) {
  auto* notice = dynamic_cast<Type_SocPO26_obj*>(item);
  params::TParam* p = params::CompanyParamsOrNull();
  if (notice && p) BlankExitDateAfter(*notice, p->GetYear(), p->GetMonth());
  return true;
}

}  // namespace pel::payrolldata
