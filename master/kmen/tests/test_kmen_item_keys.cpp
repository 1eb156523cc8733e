// The item keys and codes that screens, reports, filings and the record
// object use for the master record: each lies on its field, with the field's
// type and width, in the shipped definition file 1, and reaches the same
// bytes by key, by its alias and by code.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/text/utf8.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_test_support.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/DFDSource.h"

namespace pel::master {
namespace {

using testing::MasterEnv;

// One element of an array field, as a field of its own.
Field Element(const Field& f, int index) {
  Field one = f;
  one.offset = static_cast<std::uint16_t>(f.at(index));
  one.count = 1;
  one.width = one.elem;
  return one;
}

struct Pin {
  std::string key;  // the definition key; its alias is "Y" + key
  Field field;
  int code = 0;     // 0: the code is the definition file's own choice
  bool companion = false;
};

// Items named with their field, one row per item; dates by their day byte.
std::vector<Pin> SingleItems() {
  using namespace kmen;
  return {
      {"1a", OSCIS, 2},          {"1b", UTVAR, 1},           {"1c", KATZPRAC, 5},
      {"1d", UCHAZECUP},         {"1e", ID_ZAM, 4},       {"2abc", NAROZEND, 6},
      {"2d", RODSTAV},           {"2e", POHLAVI, 10},     {"2f", RODNECIS1, 12},
      {"2g", RODNECIS2, 13},     {"2h", CIZINEC, 14},         {"2i", CISPROZP1, 15},
      {"2j", CISPROZP2, 16},     {"3abc", NASTUPD, 17},   {"3e", SPECPRACPOM, 18},
      {"3f", PRACPOMER, 19},     {"3g", SOUBEHOSCIS_ID},  {"3j", SOUBEH},
      {"5a", SKUTUVAZEK},        {"5b", ZAKONUVAZEK, 29},      {"5c", SKUTDENUVAZ, 30},      {"6a", KZAM, 31},
      {"6e", VZDELANI, 35},          {"9a", VYBERCIROH},      {"9b", ROH},
      {"10abc", VYSTUPD, 46},    {"10d", PRACSTAV, 47},   {"10e", DUVVYSTUPU},
      {"10j", SKUTVYSTUP, 636},       {"12a", MZDZAKLAD},      {"22a", DANZAKLAD},
      {"22b", DANZALOHA},        {"22d", DANSLEVADETI},   {"22e", DANBONUS},
      {"22f", DANSLEVAPOPL},     {"23a", UPLATNENISLEVY}, {"23b", STUDUJICI},
      {"23c", SLEVAINVAL},       {"23e", REZIDENT},       {"23f", KONECSTUDIA},
      {"26f", ZPS1_OD},          {"26g", ZPS1_DO},        {"26h", ZPS2_OD},
      {"26i", ZPS2_DO},          {"31a", ZAKLZVLDANE},    {"31b", DANSRAZKOU},
      {"31c", PRIJEMSRAZDAN},    {"40a", FU_KODMISTOVYKONUZUJOBCESMLOUVA},
      {"42b", DOHODYODPRHOD},    {"56c", DUCHODCE},       {"56def", DUCHODD},
      {"57a", INVALDUCHPOBIRANOD}, {"59b", STREDZUCT, 254},    {"61a", RODNEJMENO, 259},
      {"61b", MISTONAR, 260},         {"61c", STATNAR, 1738},        {"61f", STOBCANSTVI, 261},
      {"63abc", NAROKD},         {"63g", POCETVYCHOVANYCHDETI},
      {"65b", SRAZITZDRAVPOJ},   {"65c", POJISTOVNA},     {"65e", POJISTOVNAROK},
      {"65f", POJISTOVNAMES},    {"66a", ZDANPRIJEM},     {"66b", POJISTNE},
      {"66c", PRISPZIVPOJ},      {"66e", NEDANPRISPZIVPOJ}, {"66f", BENEFITY},
      {"66h", NEDANPRISPPPRIP},  {"66j", NEDANPRISPDPSPOR}, {"66k", NEDANPRISPDIP},
      {"66m", NEDANPRISPPPOJ},   {"104a", PRIJMENI, 377},      {"104b", KRESTNI, 378},
      {"104c", TITUL, 379},           {"104d", TITULZA},       {"105", POZNAMKA},
      {"106", POBYTCRULICE, 899},     {"107", POBYTCROBEC, 902},    {"108", POBYTCRPSC, 903},
      {"109a", ADRESAULICE, 385},     {"109b", ADRESACISLO, 386},   {"109c", ADRESAOBEC, 387},
      {"109d", ADRESAPSC, 388},       {"109e", ADRESASTAT, 389},    {"109f", ADRESACISLOORIENTACNI, 439},
      {"112a", JMHZOIC}, {"62m", DRUHCINNOSTIPROCSSZS2, 372},         {"116o", POBYTCRCISLOORI, 901}, {"116p", POBYTCRCISLOPOP, 900},
      {"973", INDIKZAVEDMINMES}, {"991", POJISTNEZAMNEC},
      {"7a", MISTOVYPLATY, 40},  {"52e", DENNIUVAZ, 187},
      {"4c", MZDSOUST, 24},      {"4d", KALENDAR, 25},    {"6c", PROFESE},
      // The next month's wage fields beside the current ones.
      {"4a1", TARIFTRIDADALSIMES}, {"4b1", TARIFSTDALSIMES}, {"4c1", MZDSOUSTDALSIMES, 1688},
      {"6c1", PROFESEDALSIMES},  {"12a1", MZDZAKLADDALSIMES},
      // The holiday items of the master-file editor, by their visible codes.
      {"51a", DOVNAROKHOD, 1627},      {"51b", DOVZUSTPREDCHROKYHOD, 1673},
      {"51c", DOVDODATKOVAHOD, 1628},  {"51d", DOVCERPANIHOD, 1629},
      {"51e", DOVCERPANILONSKEHOD, 1674}, {"51h", DOVUPRAVAHOD, 1634},
      {"51g", DOVKRACABSENCEHOD},
      {"51j", DOVPREVODHOD, 1632},     {"51v", DOVCERPANI2020, 1630},
      {"51w", DOVZUSTAT2020, 175},
      // What the holiday entitlement is computed from.
      {"52d", KATPRODOV, 121},         {"50d", ROCNINAROKDOV, 126},
      {"50c", DOVHODODPRAC, 296},      {"52a", DOVHODNEODPRAC, 299},
      {"52b", DOVABSENCEHOD, 1390},
      {"3h", IDZASTUPCE, 1576},        {"4a", TARIFTRIDA, 22},      {"4b", TARIFST},
      {"4f", STUPNICEPT},        {"4g", DELKAPRAXE},      {"6d", JKP},
      {"6f", POSTAVENIICSE},     {"6g", VEDOUCI},         {"6h", ZAMSTSPRAVY},
      {"6i", LAU1, 39},              {"6k", ZTEZUJICIVLIVYISP}, {"6m", STUPENRIZENIISP},
      {"6n", STUPENINVALISP},    {"6p", OBORVZDELANI},    {"8abc", VSTUPD, 41},
      {"10g", VYSTMES},          {"10h", DATUMVYPOVEDI},  {"11a", ZALOHA},
      {"11b", ZALOHAVYPL},
      {"12b", OSOHOD},           {"20a", PREMCASSAZBA},   {"21a", PREMCASSAZBAII},
      {"30a", KONTOPD_OD, 469},       {"30b", KONTOPD_DO, 470},     {"53b", ZUSTATMATDOV},
      {"54abc", ZACRD},          {"54def", KONRD},        {"54ghi", MD_OD},
      {"54jkl", MD_DO},          {"54nop", KONPOBRP},     {"67abc", PREDNASTD},
      {"67e", PREDCHSPECCIN},    {"67f", PREDCHCIN},      {"68abc", PREDVYSTD},
      {"68j", SKUTPREDVYST},     {"992", PREDCHVSTUP},    {"999d", IDPROOPAKPOMER},
      {"41c", PRODLRO_M, 1487},  {"41d", PRODLRO_R, 1494},
      // What the concurrent-employment take-over moves and the register
      // fills in.
      {"6o", TYPZDRAVOTNIHOOMEZENI, 373}, {"42d", DOHODYODPRHODZEM, 368},
      {"66n", BENEFITYZDRAV, 311},     {"66l", NEDANPRISPPDP, 274},
      {"60b", ZALOHANAUCET, 139},      {"66d", VZSOCPOJ, 206},
      {"65a", SRAZITPOJISTNESOC, 157}, {"51p", SICKDAYSNAROK, 542},
      {"51o", FREEDAYSROCNAR, 531},    {"51m", FREEDAYSNAROK, 532},
      {"51n", FREEDAYSCERP, 533},
      // Items of the companion record.
      {"2w", kmen2::KODSTATUREZIDENSTVI, 0, true}, {"113a", kmen2::JMHZIDPPV, 0, true},
      {"70a", kmen2::JEDOCASNEPRIDELENI, 0, true}, {"71a", kmen2::UZIVATELDPICO1, 0, true},
      {"71b", kmen2::UZIVATELDPICO2, 0, true},     {"72a", kmen2::UZIVATELDPRC1, 0, true},
      {"72b", kmen2::UZIVATELDPRC2, 0, true},      {"73a", kmen2::UZIVATELDPSTAT1, 0, true},
      {"73b", kmen2::UZIVATELDPSTAT2, 0, true},
  };
}

// The fields of the fifty deduction rows (prefix, row index in two digits,
// letter) and of the insolvency deduction ("A" in place of the row).
std::vector<Pin> RowItems() {
  struct Member_ {
    char prefix;
    char letter;
    Field member;
  };
  const std::vector<Member_> row = {
      {'7', 'c', sr_row::PORADI},   {'7', 'b', sr_row::DRUH},          {'7', 'a', sr_row::PRIJEMCE},
      {'7', 'd', sr_row::ZAPIS},    {'8', 'b', sr_row::PENUSTAV},      {'8', 'a', sr_row::SAZBA},
      {'8', 'c', sr_row::ZUSTATEK}, {'8', 'd', sr_row::DOSUDUHRAZENO}, {'8', 'e', sr_row::DEPONOVANO},
      {'8', 'f', sr_row::DATUMDORUCENI}, {'9', 'b', sr_row::CISDOKL},  {'9', 'c', sr_row::DOPLNENI},
      {'9', 'd', sr_row::POZNAMKA},
  };
  std::vector<Pin> out;
  // The five standing wage items: rate, rate type, wage-item code.
  for (int n = kmen::PP.first; n <= kmen::PP.last(); ++n) {
    const std::string a = std::to_string(12 + n);
    out.push_back({a + "a", Member(kmen::PP, n, pp_row::SAZBA)});
    out.push_back({a + "b", Member(kmen::PP, n, pp_row::TYPSAZ)});
    out.push_back({a + "c", Member(kmen::PP, n, pp_row::DRUH)});
  }
  for (int i = kmen::SR.first; i <= kmen::SR.last(); ++i) {
    char nn[3] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10), 0};
    for (const Member_& m : row) out.push_back({std::string(1, m.prefix) + nn + m.letter, Member(kmen::SR, i, m.member)});
  }
  const auto b = [](const Field& f) { return Member(kmen::BANKROT, 0, f); };
  for (Pin p : std::vector<Pin>{{"7Aa", b(bankrot::PRIJEMCE)},      {"7Ad", b(bankrot::ZAPIS)},
                                {"8A", b(bankrot::ZACATEK)},        {"8Aa", b(bankrot::SAZBA)},
                                {"8Ab", b(bankrot::PENUSTAV)},      {"8Ac", b(bankrot::DLUH)},
                                {"8Ad", b(bankrot::DOSUDUHRAZENO)}, {"8Ae", b(bankrot::DEPONOVANO)},
                                {"9Ab", b(bankrot::CISDOKL)}}) {
    out.push_back(p);
  }
  return out;
}

// The assessment-period rows of the sickness-benefit attachment: calendar
// days and assessment base of row 0 (the month before the reference year),
// rows 1 to 12 and row 13 (the current month), each under a fixed code.
std::vector<Pin> PeriodRowItems() {
  std::vector<Pin> out;
  for (int row = 0; row <= 13; ++row) {
    const std::string days = row == 0 ? "41e" : row == 13 ? "41a" : "41-" + std::to_string(row);
    const std::string base = row == 0 ? "43e" : row == 13 ? "43a" : "43-" + std::to_string(row);
    const int days_code = row == 0 ? 644 : row == 13 ? 141 : 141 + row;
    const int base_code = row == 0 ? 645 : row == 13 ? 159 : 159 + row;
    out.push_back({days, Element(kmen::KDNYPRUMNP, row), days_code});
    out.push_back({base, Element(kmen::VYMZAKLNP, row), base_code});
  }
  return out;
}

// Per-month items of the twelve-month arrays ("Y25-" and the month ...).
std::vector<Pin> MonthItems() {
  struct Family {
    std::string prefix;
    Field field;
    int first_code;  // code of month 1, 0 when the file chooses
  };
  const std::vector<Family> families = {
      {"25-", kmen::INVALIDITA, 107},      {"23y", kmen::SLEVAMES, 404},
      {"26-", kmen::ZUCTOVANO, 0},         {"31-", kmen::ZUCTSRAZDAN, 0},
      {"64-", kmen::ROCNIUCASTDP, 0},      {"64L", kmen::LONIROCNIUCASTDP, 0},
      {"64P", kmen::PREDLONIROCNIUCASTDP, 0},
  };
  std::vector<Pin> out;
  for (const Family& f : families) {
    for (int month = 1; month <= 12; ++month) {
      out.push_back({f.prefix + std::to_string(month), Element(f.field, month),
                     f.first_code == 0 ? 0 : f.first_code + month - 1});
    }
  }
  return out;
}

// Fields the editor binds by their placeholder keys: their controls'
// captions name the key of another field.
std::vector<Pin> PlaceholderItems() {
  using namespace kmen;
  return {{"K316", NEDANPRISPPPRIPMES, 316}, {"K317", NEDANPRISPDPSPORMES, 317}, {"K318", NEDANPRISPDIPMES, 318},
          {"K319", NEDANPRISPPPOJMES, 319},  {"K1373", NEDANPRISPZIVPOJMES, 1373}, {"K1550", NEDANPRISPPDPMES, 1550},
          {"K1371", SICKDAYSNAROKHOD, 1371}};
}

std::vector<Pin> AllItems() {
  std::vector<Pin> all = SingleItems();
  const std::vector<Pin> rows = RowItems();
  all.insert(all.end(), rows.begin(), rows.end());
  const std::vector<Pin> periods = PeriodRowItems();
  all.insert(all.end(), periods.begin(), periods.end());
  const std::vector<Pin> months = MonthItems();
  all.insert(all.end(), months.begin(), months.end());
  return all;
}

// Dates kept as a day and month byte and a 16-bit year: one item on the day.
bool IsDayOfDate(const Field& f) {
  for (const Field& day : {kmen::NAROZEND, kmen::NASTUPD, kmen::VYSTUPD, kmen::DUCHODD, kmen::NAROKD,
                           kmen::VSTUPD, kmen::PREDNASTD, kmen::PREDVYSTD}) {
    if (f.offset == day.offset && f.type == day.type) return true;
  }
  return false;
}

bool FollowsTheRecord(const records::DfdDefinition& d) { return d[records::dfd_offset::kCodeByte] == 8; }

// The type code and size the definition must have for the field.
std::pair<int, int> ExpectedTypeAndSize(const Field& f) {
  if (IsDayOfDate(f)) return {13, 4};  // day, month and year side by side
  switch (f.type) {
    case FieldType::Int32: return {10, 4};
    case FieldType::Int16: return {6, 2};
    case FieldType::UInt16: return {3, 2};
    case FieldType::UInt8: return {0, 1};
    case FieldType::Char: return {12, 1};
    case FieldType::Bool8: return {20, 1};
    case FieldType::Text: return {14, f.elem};
    case FieldType::Date: return {13, 4};
    default: return {-1, 0};
  }
}

TEST(KmenItemKeys, EveryNamedItemLiesOnItsFieldWithItsTypeAndWidth) {
  MasterEnv env;
  records::Type_DFDFiles_Cntnr& files = *records::DfdFiles();
  std::vector<Pin> items = AllItems();
  const std::vector<Pin> placeholders = PlaceholderItems();
  items.insert(items.end(), placeholders.begin(), placeholders.end());
  for (const Pin& p : items) {
    SCOPED_TRACE(p.key + " " + std::string(p.field.name));
    const records::DfdDefinition* d = files.FindByKey(1, p.key);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(records::DefIsSecondary(*d), p.companion);
    EXPECT_EQ(records::DefPosition(*d), p.field.offset + 1);
    const auto [type, size] = ExpectedTypeAndSize(p.field);
    EXPECT_EQ(records::DefSize(*d), size);
    // Items whose display follows the record change their type only when read.
    if (!FollowsTheRecord(*d)) {
      EXPECT_EQ(records::DefTypeCode(*d), type);
    }
    if (type == 14) {
      EXPECT_EQ(records::DefWidthByte(*d), p.field.capacity());
    }
    // The code reaches the same definition, and the codes the record object
    // relies on are the ones it names.
    const int code = files.CodeOf(1, *d);
    EXPECT_EQ(files.FindByCode(1, code), d);
    if (p.code != 0) {
      EXPECT_EQ(code, p.code);
    }
  }
}

TEST(KmenItemKeys, DefinitionKeysAreStoredWithoutTheAliasLetter) {
  MasterEnv env;
  records::Type_DFDFiles_Cntnr& files = *records::DfdFiles();
  for (int c = 1; c <= files.Count(1); ++c) {
    const std::string key = records::DefKey(*files.DefinitionAt(1, c));
    EXPECT_FALSE(key.size() >= 2 && key[0] == 'Y' && key[1] >= '0' && key[1] <= '9') << key;
  }
  // Six-character aliases fit only in this form; before, "Y10abc" was found
  // only because five characters count.
  for (const char* key : {"10abc", "56def", "63abc"}) EXPECT_NE(files.FindByKey(1, key), nullptr) << key;
  EXPECT_EQ(files.FindByKey(1, "Y10ab"), nullptr);
}

// A value for the field's type, written as text by the alias, checked in
// the record's bytes, read back by code, by the definition key and the alias.
std::string SampleFor(const Field& f) {
  if (IsDayOfDate(f) || f.type == FieldType::Date) return "29.02.1988";
  switch (f.type) {
    case FieldType::Int32: return "1234567";
    case FieldType::Int16: return "-1234";
    case FieldType::UInt16: return "65000";
    case FieldType::UInt8: return "200";
    case FieldType::Char: case FieldType::Bool8: return "A";
    case FieldType::Text: return core::utf8_substr("ŽluťoučkýKůňÚpělĎábelskéÓdy-ŠťastnáČeskáŘekaŽluťoučkýKůňÚpělĎábelskéÓdy-ŠťastnáČeskáŘeka-ŽluťoučkýKůň", 0, f.capacity());
    default: return {};
  }
}

std::string StoredText(const FieldBytes& m, const Field& f) {
  if (IsDayOfDate(f) || f.type == FieldType::Date) {
    const core::TYPDATUM d = m.date(f);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u.%02u.%04u", d.DEN, d.MES, d.ROK);
    return buf;
  }
  switch (f.type) {
    case FieldType::Int32: return std::to_string(m.i32(f));
    case FieldType::Int16: return std::to_string(m.i16(f));
    case FieldType::UInt16: return std::to_string(m.u16(f));
    case FieldType::UInt8: return std::to_string(m.u8(f));
    case FieldType::Char: return std::string(1, m.ch(f));
    case FieldType::Bool8: return m.flag(f) ? "A" : "N";
    case FieldType::Text: return m.text(f);
    default: return {};
  }
}

TEST(KmenItemKeys, AliasKeyAndCodeReachTheSameBytesOfTheRecord) {
  MasterEnv env;
  for (const Pin& p : AllItems()) {
    SCOPED_TRACE(p.key + " " + std::string(p.field.name));
    Type_Kmen_obj k;
    k.SetRecord(KmenImage{}, true);
    const std::string text = SampleFor(p.field);
    ASSERT_FALSE(text.empty());
    ASSERT_TRUE(k.SetItemByKey("Y" + p.key, text));
    ASSERT_NE(k.Companion(), nullptr);
    const records::DfdDefinition& d = *records::DfdFiles()->FindByKey(1, p.key);
    const int code = records::DfdFiles()->CodeOf(1, d);
    // Read for its value alone, by alias or by code, the item gives the
    // value it comes with beside its text.
    std::string with_text;
    double value = 0;
    ASSERT_TRUE(k.GetItemByKey("Y" + p.key, with_text, value));
    EXPECT_EQ(k.ItemValue("Y" + p.key), value);
    EXPECT_EQ(k.ItemValueByCode(code, 0), value);
    if (FollowsTheRecord(d)) {
      // Scaled by the record's own format: the same value by code and by alias.
      EXPECT_NE(StoredText(k.m(), p.field), "0");
      EXPECT_EQ(k.ItemTextByCode(code, 0), k.ItemText("Y" + p.key));
      continue;
    }
    EXPECT_EQ(StoredText(p.companion ? k.Companion()->f() : k.m(), p.field), text);
    EXPECT_EQ(k.ItemTextByCode(code, 0), text);
    EXPECT_EQ(k.ItemText(p.key), text);
    EXPECT_EQ(k.ItemText("Y" + p.key), text);
  }
}

// The companion's actual place of work and labour-office request, which
// the monthly report reads by their codes, give what the companion holds.
TEST(KmenItemKeys, ThePlaceOfWorkAndTheLabourOfficeRequestAreReadByTheirCodes) {
  MasterEnv env;
  struct Case {
    const char* key;
    const Field& field;
    const char* text;
  };
  for (const Case& c : {Case{"40b", kmen2::FU_KODMISTOVYKONUZUJOBCESKUTECNE, "3"}, Case{"966b", kmen2::ZADOSTAPZ, "2"}}) {
    SCOPED_TRACE(c.key);
    Type_Kmen_obj k;
    k.SetRecord(KmenImage{}, true);
    ASSERT_TRUE(k.SetItemByKey(std::string("Y") + c.key, c.text));
    ASSERT_NE(k.Companion(), nullptr);
    EXPECT_EQ(StoredText(k.Companion()->f(), c.field), c.text);
    EXPECT_EQ(k.ItemText(std::string("Y") + c.key), c.text);
  }
}

// Items reached by code only: the working-time account figures that a failed
// date check writes "0" into, the concurrent-employment slots, the required
// education, the position of the employee's own work schedule and the name.
TEST(KmenItemKeys, CodeOnlyItemsLieOnTheirFields) {
  MasterEnv env;
  std::vector<std::pair<int, Field>> items = {{467, kmen::PRUMKONTOPD}, {468, kmen::STALAMZDAMES},
                                               {1624, kmen::POZADOVANEVZDELANI}, {1653, kmen::KALPOS},
                                               {376, kmen::JMENOIDX}};
  // A main employment's twelve slots for the IDs of its concurrent employments.
  for (int slot = 1; slot <= 12; ++slot) items.push_back({475 + slot, Element(kmen::SOUBEHID, slot)});
  for (const auto& [code, field] : items) {
    SCOPED_TRACE(code);
    const records::DfdDefinition* d = records::DfdFiles()->FindByCode(1, code);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(records::DefPosition(*d), field.offset + 1);
    const auto [type, size] = ExpectedTypeAndSize(field);
    EXPECT_EQ(records::DefTypeCode(*d), type);
    EXPECT_EQ(records::DefSize(*d), size);
    Type_Kmen_obj k;
    k.SetRecord(KmenImage{}, true);
    const std::string text = SampleFor(field);
    ASSERT_TRUE(k.SetItemByCode(code, 0, text));
    EXPECT_EQ(StoredText(k.m(), field), text);
  }
}

}  // namespace
}  // namespace pel::master
