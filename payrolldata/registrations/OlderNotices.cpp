/*
 * Converts the notices of the older layout between file and memory by one field table, works out
 * their printed items and finds notices in a list. The table gives for each row the treatment on
 * reading and on writing; the shared notice templates reach it through the layout struct and do
 * the conversion. A printed item is looked for first among the common and computed items, then in
 * the definitions, whose result is still adjusted. The load filter changes records in memory and
 * drops none of them.
 */
#include "payrolldata/registrations/OlderNotices.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/company/TParam.h"
#include "params/company/social_security_offices.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"

namespace pel::payrolldata {

namespace {

using namespace notice;

constexpr std::uint32_t R = kStr | kTrimRight;
constexpr std::uint32_t K = R | kKamenicky;
constexpr std::uint32_t B = kStr | kTrimBoth;
constexpr std::uint32_t U = kStr;
// These two are a pair for the code fields: the read side carries the flag that blanks dashes, the
// write side the one that puts a dash for a blank. Swapping them in a row would reverse that
// treatment.
constexpr std::uint32_t CodeR = K | kBlankDashes;
constexpr std::uint32_t CodeW = K | kDashBlank;

// The file keeps every field at its place in memory.
namespace me = socpoold;
// The one place is passed as both sides of the row, so a field whose offset differed between file
// and memory could not be described with this helper.
template <class Place>
constexpr TNoticeField F(const Place& place, std::uint32_t read, std::uint32_t write) {
  return Row(place, place, read, write);
}
// For fields treated alike both ways; with no flags given the field is copied as it stands.
template <class Place>
constexpr TNoticeField F(const Place& place, std::uint32_t both = kCopy) {
  return F(place, both, both);
}

// A row made with Through covers a whole run of fields, from the first named to the last, so the
// fields of such a run must stay adjacent in the layout. The record number CISLOVETY has no row,
// as it belongs to the memory record alone. Where a row has two flag sets, the first is for
// reading and the second for writing.
constexpr std::array kFields{
    F(me::OSOBNI_CISLO_ZAMESTNANCE),
    F(me::DRUH_PRIHLASKY),
    F(me::DATUM_VYPLNENI),
    F(me::DATUM_OPRAVY),
    F(me::RODNE_CISLO, U),
    F(me::PRIJMENI, K),
    F(me::DALSI_PRIJMENI, K),
    F(me::JMENO, K),
    F(me::TITUL, R),
    F(me::DATUM_NAROZENI),
    F(me::RODNE_PRIJMENI, K),
    F(me::MISTO_NAROZENI, K),
    F(me::POHLAVI, kKamenicky),
    F(me::UDAJ_259),
    F(me::STATNI_PRISLUSNOST, U | kKamenicky | kBlankDashes, U | kKamenicky | kDashBlank),
    F(me::UDAJ_263),
    F(me::TRVALY_POBYT_ULICE, K),
    F(me::TRVALY_POBYT_C_DOMU, R),
    F(me::TRVALY_POBYT_PSC, R | kPost4, R),
    F(me::TRVALY_POBYT_OBEC, K),
    F(me::TRVALY_POBYT_STAT, CodeR, CodeW),
    F(me::POBYT_V_CR_ULICE, K),
    F(me::POBYT_V_CR_C_DOMU, R),
    F(me::POBYT_V_CR_PSC, R),
    F(me::POBYT_V_CR_OBEC, K),
    F(me::DATUM_NASTUPU),
    F(me::DATUM_SKONCENI),
    F(me::DRUH_CINNOSTI, kActivity, kCopy),
    F(me::MISTO_VYKONU_CINNOSTI, CodeR, CodeW),
    F(me::UDAJ_512),
    F(me::UDAJ_516),
    F(me::UDAJ_517),
    F(me::POSLEDNI_CIZOZEMSKY_NOSITEL, K),
    F(me::CIZOZEMSKY_NOSITEL_ULICE, K),
    F(me::CIZOZEMSKY_NOSITEL_C_DOMU, R),
    F(me::CIZOZEMSKY_NOSITEL_PSC, R),
    F(me::CIZOZEMSKY_NOSITEL_OBEC, K),
    F(me::CIZOZEMSKY_NOSITEL_STAT, CodeR, CodeW),
    F(me::CIZOZEMSKE_CISLO_POJISTENI, K),
    F(me::DRUH_DUCHODU, kCopy, kPensionDash),
    F(me::DUCHOD_OD),
    F(me::POCET_PRILOH),
    F(me::ZRUSENO),
    F(me::PRIZNAK_ANO_NE, kFlagByte),
    F(me::ID_ZAMESTNANCE),
    F(me::TRVALY_POBYT_POSTA, K),
    F(me::POBYT_V_CR_POSTA, K),
    F(me::KONTAKTNI_ADRESA_ULICE, K),
    F(me::KONTAKTNI_ADRESA_C_DOMU, R),
    F(me::KONTAKTNI_ADRESA_PSC, R | kPost4, R),
    F(me::KONTAKTNI_ADRESA_OBEC, K),
    F(me::KONTAKTNI_ADRESA_STAT, CodeR, K),
    F(me::KONTAKTNI_ADRESA_POSTA, K),
    F(me::ZAMESTNANI_MALEHO_ROZSAHU),
    F(me::DRUH_CIZOZEMSKEHO_NOSITELE, kForeignKindOld),
    F(me::KOD_ZDRAVOTNI_POJISTOVNY),
    F(me::SOUCASNY_ORGAN_NP, K),
    F(me::PREDCHOZI_ORGAN_NP, K, K | kCut62),
    F(me::ZMENENY_VARIABILNI_SYMBOL, B),
    F(me::DRUH_ZMENY),
    F(me::TEXT_1148, U),
    F(me::DUVOD_NEPOSKYTNUTI),
    F(me::DRUH_ZAMESTNANI),
    F(Through(me::DUCHPOJ_OD, me::DUCHPOJ_DO)),
    F(me::NAROK),
    F(me::CISLO_1270),
    F(me::CISLO_1272),
    F(me::PRVNI_NASOBEK_ODSTUPNEHO),
    F(me::DRUHY_NASOBEK_ODSTUPNEHO),
    F(me::VYPLACENO_V_PLNE_VYSI),
    F(me::PRUMERNY_CISTY_VYDELEK),
    F(me::CISLO_1283),
    F(me::DUVOD_SKONCENI),
    F(Through(me::PRILOHA_1, me::PRILOHA_3)),
    F(me::KOMENTAR_PRILOHY_1, B | kKamenicky),
    F(me::KOMENTAR_PRILOHY_2, B | kKamenicky),
    F(me::KOMENTAR_PRILOHY_3, B | kKamenicky),
};

// Neighbouring texts lie one byte apart: the first starts at 10 and takes 100, ending before 110,
// and the next starts at 111. Changing one length therefore means checking the start of the text
// after it.
constexpr std::array<TNoticeParText, 7> kParTexts{
    {{10, 100}, {111, 48}, {160, 8}, {169, 11}, {181, 48}, {230, 2}, {233, 2}}};
constexpr TNoticeParLayout kParLayout{kParTexts, {236, 100}, {338, 10}};

}  // namespace

std::span<const TNoticeField> SocPOOldLayout::Fields() { return kFields; }
const TNoticeParLayout& SocPOOldLayout::ParameterLayout() { return kParLayout; }
std::span<const TNoticeField> SocPOOldFields() { return kFields; }

void SocPOOldToFileRecord(const TSocPOOldRec& memory, std::span<std::uint8_t, kSocPOOldFileRecordLength> file) {
  notice::ToFileRecord<SocPOOldLayout>(memory, file);
}

TParSocPOOldRec ParSocPOOldToFile(const TParSocPOOldRec& memory) {
  return notice::ParametersToFile<SocPOOldLayout>(memory);
}

}  // namespace pel::payrolldata

// ---- the notice and its list ---------------------------------------------------------

namespace pel::payrolldata {

namespace {

std::int32_t RoundedInt(double v) { return static_cast<std::int32_t>(core::RoundHalfAwayToInt64(v)); }

// The test for zero comes after rounding, so 0.4 gives a blank and 0.5 gives "1".
void WholeOrBlank(double value, std::string& text) {
  const std::int32_t n = RoundedInt(value);
  text = n != 0 ? std::to_string(n) : std::string();
}

// The multiple of a severance pay for the end reason `reason`, blank where
// the notice does not pay it.
std::string MultipleText(const TNoticeDetails& d, int reason, std::uint16_t multiple) {
  // All the conditions must hold together. With an end reason of 4 and a stored multiple of 3,
  // vNO1n, which asks for reason 4, gives "3", while vNO2n, which asks for 5, stays blank. A
  // multiple of 0 is blank too.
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

// True means the details of an ending are not to be printed. Kinds that are not an ending are
// settled by the kind alone; an ending (2) and a correction (5) depend on the exit date.
bool Type_SocPO_obj::Suppressed() const {
  const int kind = rec_.Kind();
  switch (kind) {
    case 0: case 1: case 3: case 6: case 9: case 10:
      return true;
    case 2: case 5: {
      const core::TYPDATUM exit = rec_.get(socpoold::DATUM_SKONCENI);
      const int day = exit.DEN, month = exit.MES, year = exit.ROK;
      if (core::IsEmptyDateParts(day, month, year)) return true;
      // The details apply from 1 April 2022 on: 31 March 2022 gives true because month 3 is below
      // 4, 1 April 2022 gives false because day 1 is not below 1, and any date in 2021 gives true
      // by its year.
      return year != 2022 ? year < 2022 : (month != 4 ? month < 4 : day < 1);
    }
    default:
      return false;
  }
}

bool Type_SocPO_obj::GetItemByKey(std::string_view key, std::string& text, double& value) {
  // The key is cut before any lookup, so every table below sees the same shortened key.
  key = key.substr(0, records::kMaxItemKeyChars);
  text.clear();
  value = 0;
  if (CommonItem(key, text, value)) return true;
  // The values are matched to the members by position, so their order must follow the declaration
  // of TNoticeDetails. The last one is a pointer into this notice's own record, not a copy, and
  // holds only as long as the record does.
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
    // The table's functions are plain pointers and can capture nothing, so what they need from
    // this call is handed to them through these references.
    const TNoticeDetails& details;
    const Type_SocPO_obj& notice;
    std::string& text;
  };
  static constexpr auto kMultiples = platform::MakeComputedItems<void (*)(Multiple&)>({
      {"vNO1n",
       [](Multiple& m) {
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
  // The result is kept while the text is adjusted below and returned unchanged, so the adjustments
  // never alter whether the item counts as found.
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
  // The empty branch is deliberate: the call has already set the text, and the branch keeps the
  // later adjustments away from it. The whole-number items are then written anew from the value,
  // whatever text the definitions gave, and only the remaining items have "--" turned into "0".
  if (NoticeCancelItemText(key, value, text)) {
  } else if (const auto* item = kWholeNumbers.Find(key)) {
    item->fn(value, text);
  } else if (text == "--") {
    text = "0";
  }
  return result;
}

void Type_ParSocPO_obj::SetOfficeName(std::string_view utf8) {
  // The cut is counted in Windows-1250 bytes, one to a character, and leaves the last byte of the
  // field's width out of the text.
  rec_.set(parsocpoold::NAZEV_OSSZ, notice::Cp1250Cut(utf8, parsocpoold::NAZEV_OSSZ.kWidth - 1));
}

bool SocPOOldFiles::Paths(std::uint8_t n, TNoticePaths& paths) {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  // Without start parameters there are no paths to give; false is returned and the caller's paths
  // stay as they were.
  if (!start) return false;
  paths = {start->GetPrhFilePath(n), start->GetPrhaFilePath(n), start->GetPrhCurrentFilePath(n)};
  return true;
}

Type_SocPO_obj* SocPOOldRecordAt(core::TExtObjectList& list, int index, int index_no) {
  return notice::RecordAt<Type_SocPO_obj>(list, index, index_no);
}

Type_SocPO_obj* FindSocPOOldByNumberAndCode(core::TExtObjectList& list, std::int32_t number, int code, int index_no) {
  // The code must match as a whole: a small-scope entry of kind 1 has code 41 and is not found by
  // asking for 1.
  return notice::Find<Type_SocPO_obj>(
      list, index_no, [&](const TSocPOOldRec& r) { return r.PersonalNumber() == number && r.KindCode() == code; });
}

bool SocPOOldExitDateFilter(core::TObject* item, int) {
  // An object of another type gives null here and is passed over, as is every notice when no
  // company parameters are loaded; true is returned even then.
  auto* notice = dynamic_cast<Type_SocPO_obj*>(item);
  params::TParam* p = params::CompanyParamsOrNull();
  // The local variable has the same name as the namespace, but a name before :: is looked up only
  // among namespaces and types, so the call still reaches the namespace's function.
  if (notice && p) notice::BlankExitDateAfter(notice->Record(), p->GetYear(), p->GetMonth());
  return true;
}

}  // namespace pel::payrolldata
