// A 2026 registration notice through its items and its list: the kind
// texts and codes, the detail items of an ending and when they are given,
// the pension periods, the adjusted definition items, the cancel mark, the
// lookups by number and kind code, the exit-date filter, and a file loaded,
// changed and saved back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "payrolldata/registrations/RegNoticeItems.h"
#include "payrolldata/registrations/Notices2026.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "testsupport/main/test_dirs.h"
#include "base/start/TParamSpust_obj.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::record_dialogs;
using pel::payrolldata::test::write_bytes_making_folder;

namespace {

using Socpo26ItemsBytes = std::vector<std::uint8_t>;

core::TYPDATUM Socpo26ItemsD(int d, int m, int y) {
  return {static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m), static_cast<std::uint16_t>(y)};
}

// An ending notice with every detail filled: the reasons R and E, the
// activity code, the entitlement and paid-in-full flags.
Type_SocPO26_obj Ending(int kind, int r, int e, const std::string& activity, char entitled = 'A', char paid = 'A') {
  TSocPO26Rec rec;
  rec.SetPersonalNumber(1234);
  rec.SetKind(static_cast<std::uint8_t>(kind));
  rec.set(socpo26::DATUM_SKONCENI, Socpo26ItemsD(1, 4, 2022));
  rec.set(socpo26::DUVOD_NEPOSKYTNUTI, static_cast<std::uint8_t>(r));
  rec.set(socpo26::DUVOD_SKONCENI, static_cast<std::uint8_t>(e));
  rec.set(socpo26::DRUH_ZAMESTNANI, 7);
  rec.set(socpo26::DRUH_CINNOSTI, activity);
  rec.set(socpo26::NAROK, entitled);
  rec.set(socpo26::VYPLACENO_V_PLNE_VYSI, paid);
  rec.set(socpo26::PRUMERNY_CISTY_VYDELEK, 25400);
  rec.set(socpo26::DUCHPOJ_OD, 3, Socpo26ItemsD(3, 2, 2001));
  rec.set(socpo26::DUCHPOJ_DO, 3, Socpo26ItemsD(31, 12, 2005));
  return Type_SocPO26_obj(rec);
}

struct SocPO26Items : ::testing::Test {
  void SetUp() override {
    host = record_dialogs(dialogs);
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  }
  samples::CompanyFixture company{};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
};

}  // namespace

TEST_F(SocPO26Items, KindTextsAndCodes) {
  struct Case {
    int kind;
    bool small_scope;
    std::string text, code;
  };
  for (const Case& c : std::vector<Case>{{1, true, "Nástup(MR)", "41"},
                                         {2, true, "Skončení(MR)", "42"},
                                         {10, false, "Nenastoupení(storno předreg.)", "10"},
                                         {11, false, "", "11"},
                                         {12, true, "(MR)", "52"}}) {
    TSocPO26Rec r;
    r.SetKind(static_cast<std::uint8_t>(c.kind));
    if (c.small_scope) r.set(socpo26::ZAMESTNANI_MALEHO_ROZSAHU, 'A');
    Type_SocPO26_obj n(r);
    EXPECT_EQ(n.ItemText("SP2TMR"), c.text) << c.kind;
    EXPECT_EQ(n.ItemText("SP2MR"), c.code) << c.kind;
    EXPECT_EQ(n.ItemValue("SP2MR"), std::stod(c.code)) << c.kind;
  }
}

// Which details an ending gives, by kind, exit date, R, E, activity and
// the two flags. Columns: vNDuN vNDrZ vNPCV vNalA vNalN vNVPA vNVPN vNDUP vPO03.
TEST_F(SocPO26Items, DetailItemsOfAnEnding) {
  struct Case {
    const char* what;
    Type_SocPO26_obj notice;
    std::vector<std::string> expected;
  };
  auto early = Ending(2, 0, 4, "1");
  early.Record().set(socpo26::DATUM_SKONCENI, Socpo26ItemsD(31, 3, 2022));
  auto no_exit = Ending(4, 0, 4, "1");
  no_exit.Record().set(socpo26::DATUM_SKONCENI, Socpo26ItemsD(0, 0, 0));
  std::vector<Case> cases;
  cases.push_back({"ending 1.4.2022", Ending(2, 0, 4, "1"), {"", "7", "25400", "X", "", "X", "", "4", "3.2.2001"}});
  cases.push_back({"ending 31.3.2022", std::move(early), {"", "", "", "", "", "", "", "", ""}});
  cases.push_back({"correction without exit", std::move(no_exit), {"", "", "", "", "", "", "", "", ""}});
  cases.push_back({"entry never", Ending(1, 0, 4, "1"), {"", "", "", "", "", "", "", "", ""}});
  cases.push_back({"pre-registration always", Ending(9, 0, 5, "1", 'N', 'N'), {"", "7", "25400", "", "X", "", "X", "5", "3.2.2001"}});
  cases.push_back({"R 5, activity A", Ending(2, 5, 4, "A"), {"5", "7", "", "", "", "", "", "4", ""}});
  cases.push_back({"R 5, activity N", Ending(2, 5, 4, "N"), {"5", "", "", "", "", "", "", "", ""}});
  cases.push_back({"R 5, activity ZA", Ending(2, 5, 4, "ZA"), {"5", "7", "", "", "", "", "", "4", ""}});
  cases.push_back({"R 3, E 1", Ending(2, 3, 1, "1"), {"3", "7", "25400", "", "", "", "", "1", "3.2.2001"}});
  cases.push_back({"entitled, not paid", Ending(2, 0, 5, "1", 'A', 'N'), {"", "7", "25400", "X", "", "", "X", "5", "3.2.2001"}});
  const std::vector<std::string> keys = {"vNDuN", "vNDrZ", "vNPCV", "vNalA", "vNalN", "vNVPA", "vNVPN", "vNDUP", "vPO03"};
  for (Case& c : cases)
    for (std::size_t i = 0; i < keys.size(); ++i)
      EXPECT_EQ(c.notice.ItemText(keys[i]), c.expected[i]) << c.what << " " << keys[i];
}

TEST_F(SocPO26Items, PeriodsDatesNamesAndAdjustedItems) {
  Type_SocPO26_obj n = Ending(2, 0, 4, "1");
  EXPECT_EQ(n.ItemText("vPD03"), "31.12.2005");
  EXPECT_EQ(n.ItemText("vPO04"), "");
  EXPECT_THROW((void)n.ItemText("vPO13"), core::RangeError);
  EXPECT_THROW((void)n.ItemText("vPD00"), core::RangeError);
  EXPECT_EQ(n.ItemText("RVyst"), "2022-04-01");
  EXPECT_EQ(n.ItemText("RVstup"), "");
  n.Record().set(socpo26::PRIJMENI, "Nov\xe1kov\xe1");
  n.Record().set(socpo26::JMENO, "Jana ");
  EXPECT_EQ(n.ItemText("vPOPJ"), "Nováková Jana");
  n.Record().set(socpo26::DRUH_ZMENY, 11);
  EXPECT_EQ(n.ItemText("vIndZ"), "Jm,Adr");
  // Definition items with their adjustments.
  EXPECT_EQ(n.ItemText("SP046"), "");
  n.SetCancelMark(1);
  EXPECT_EQ(n.ItemText("SP046"), "ZRUŠ");
  n.SetCancelMark(2);
  EXPECT_EQ(n.Record().CancelMark(), 0);
  n.SetCancelMark(2);
  EXPECT_EQ(n.Record().CancelMark(), 1);
  EXPECT_EQ(n.ItemText("SP070"), "");
  n.Record().set(socpo26::PRVNI_NASOBEK_ODSTUPNEHO, 3);
  EXPECT_EQ(n.ItemText("SP070"), "3");
  n.Record().set(socpo26::STATNI_PRISLUSNOST, "--");
  EXPECT_EQ(n.ItemText("SP015"), "0");
  n.SetVariableSymbol("123456789012");
  EXPECT_EQ(n.Record().text(socpo26::ZMENENY_VARIABILNI_SYMBOL), "1234567890");
}

// Items named by the hexadecimal code of their place: the flags and texts
// among them answer a blank as "0", the counts and amounts a zero as blank
// (2922, a number of no such kind, keeps its "0").
TEST_F(SocPO26Items, CodedItemsShapeBlanksAndZeros) {
  Type_SocPO26_obj n = Ending(2, 3, 4, "1");
  Type_SocPO26_obj zeroed = Ending(2, 0, 4, "1");
  zeroed.Record().set(socpo26::DRUH_ZAMESTNANI, 0);
  zeroed.Record().set(socpo26::PRUMERNY_CISTY_VYDELEK, 0);
  struct Case {
    const char* key;
    const char* filled;
    const char* zero;
  };
  for (const Case c : {Case{"2921", "0", "0"}, Case{"276c", "0", "0"}, Case{"2888", "3", "0"}, Case{"2781", "0", "0"},
                       Case{"291d", "7", ""}, Case{"2889", "25400", ""}, Case{"288c", "4", "4"}, Case{"288d", "", ""},
                       Case{"2922", "0", "0"}}) {
    EXPECT_EQ(n.ItemText(c.key), c.filled) << c.key;
    EXPECT_EQ(zeroed.ItemText(c.key), c.zero) << c.key;
  }
}

TEST_F(SocPO26Items, LookupsAndTheExitDateFilter) {
  core::TExtObjectList list;
  for (const auto& [number, kind, small] : std::vector<std::tuple<int, int, bool>>{{1234, 1, false}, {1234, 1, true}, {55, 2, false}}) {
    TSocPO26Rec r;
    r.SetPersonalNumber(number);
    r.SetKind(static_cast<std::uint8_t>(kind));
    if (small) r.set(socpo26::ZAMESTNANI_MALEHO_ROZSAHU, 'A');
    list.Add(std::make_unique<Type_SocPO26_obj>(r));
  }
  EXPECT_EQ(FindSocPO26ByNumberAndCode(list, 1234, 41, -1), SocPO26RecordAt(list, 1, -1));
  EXPECT_EQ(FindSocPO26ByNumberAndCode(list, 1234, 1, -1), SocPO26RecordAt(list, 0, -1));
  EXPECT_EQ(FindSocPO26ByNumberAndKind(list, 55, 2, -1), SocPO26RecordAt(list, 2, -1));
  EXPECT_EQ(FindSocPO26ByNumber(list, 1234, -1), SocPO26RecordAt(list, 0, -1));
  EXPECT_EQ(FindSocPO26ByNumber(list, 7, -1), nullptr);
  EXPECT_EQ(SocPO26RecordAt(list, 3, -1), nullptr);

  struct Case {
    int d, m, y;
    bool blanked;
  };
  for (const Case& c : std::vector<Case>{{1, 4, 2026, true}, {31, 3, 2026, false}, {0, 0, 0, false}, {1, 1, 2027, true}}) {
    TSocPO26Rec r;
    r.set(socpo26::DATUM_SKONCENI, Socpo26ItemsD(c.d, c.m, c.y));
    Type_SocPO26_obj n(r);
    BlankExitDateAfter(n, 2026, 3);
    EXPECT_EQ(core::IsEmptyDate(n.Record().ExitDate()), c.blanked || c.y == 0) << c.d << "." << c.m << "." << c.y;
  }
}

// A file of the header slot alone loads empty; a notice changed through the
// list goes back to its own place and nowhere else.
TEST_F(SocPO26Items, AListLoadsAFileAndSavesOneNotice) {
  const std::string path = company.params().GetPrh26FilePath(9);
  Socpo26ItemsBytes file(4331, 0);
  write_bytes_making_folder(path, file);
  {
    TExtObjectListSocPO26 list(9);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_EQ(list.Count(), 0);
    ASSERT_NE(list.Parameters(), nullptr);
  }
  for (int n = 1; n <= 2; ++n) {
    Socpo26ItemsBytes notice(4331, 0);
    platform::ByteView fields{std::span(notice)};
    fields.set(socpo26file::OSOBNI_CISLO_ZAMESTNANCE, 100 + n);
    fields.set(socpo26file::DRUH_PRIHLASKY, 1);
    fields.set(socpo26file::DRUH_CINNOSTI, "1");
    fields.set(socpo26file::DRUH_CIZOZEMSKEHO_NOSITELE, '0');  // no foreign carrier
    fields.set(socpo26file::KONTAKTNI_ADRESA_STAT, "CZ");
    file.insert(file.end(), notice.begin(), notice.end());
  }
  write_bytes_making_folder(path, file);
  TExtObjectListSocPO26 list(9);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 2);
  Type_SocPO26_obj* second = FindSocPO26ByNumber(list, 102, -1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Record().RecordNumber(), 2);
  second->SetCancelMark(1);
  ASSERT_TRUE(list.SaveNotice(*second));
  const Socpo26ItemsBytes after = file_bytes(path);
  Socpo26ItemsBytes expected = file;
  platform::ByteView{std::span(expected).subspan(4331 * 2, 4331)}.set(socpo26file::ZRUSENO, 1);
  ASSERT_EQ(after.size(), expected.size());
  for (std::size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], expected[i]) << "byte " << i;
  EXPECT_TRUE(list.IsDataEdited());
}

// The notice answers every item the builder places, under the item's key,
// in the form the writers read: the definitions' own keys (surname, first
// name, entry and exit) and the placed items alike, so both must agree on
// the place. The texts come in UTF-8 as the definitions' items do.
TEST_F(SocPO26Items, EveryPlacedItemAnswersUnderItsKey) {
  EXPECT_EQ(RegistrationItemKey("10053"), "2745");
  EXPECT_EQ(RegistrationItemKey("10386_01"), "FD909");
  EXPECT_EQ(RegistrationItemKey("10008"), "2718");
  EXPECT_EQ(RegistrationItemKey("PENSK"), "0");

  TSocPO26Rec rec;
  rec.SetPersonalNumber(77);
  rec.SetKind(1);
  SetItemText(rec, "10053", "Nov\xe1kov\xe1");  // Windows-1250, as the record keeps it
  SetItemText(rec, "10054", "Jana");
  SetItemText(rec, "10057", "8551011234");
  SetItemText(rec, "10235", "\xda\xe8" "etn\xed");
  SetItemText(rec, "10249", "1211");
  SetItemText(rec, "10059", "Z");
  SetItemDate(rec, "10223", {4, 5, 2026});
  SetItemDate(rec, "10056", {1, 1, 1985});
  SetItemDate(rec, PeriodToItem(12), {31, 12, 2025});
  SetItemNumber(rec, "10102", 211);
  SetItemNumber(rec, "10533", 123456);
  Type_SocPO26_obj notice(rec);

  struct Case {
    const char* item;
    std::string text;
  };
  const Case cases[] = {
      {"10008", "1"},          {"10053", "Nováková"},         {"10054", "Jana"},       {"10057", "8551011234"},
      {"10235", "Účetní"},     {"10249", "1211"},      {"10059", "Z"},          {"10223", "04.05.2026"},
      {"10056", "01.01.1985"}, {"10387_12", "31.12.2025"},   {"10102", "211"},        {"10533", "123456"},
      {"10224", ""},           {"10009", ""},                {"10064", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(notice.ItemText(RegistrationItemKey(c.item)), c.text) << c.item;
  EXPECT_EQ(notice.ItemDate(RegistrationItemKey("10223"), true), (core::TYPDATUM{4, 5, 2026}));
  EXPECT_TRUE(core::IsEmptyDate(notice.ItemDate(RegistrationItemKey("10224"), true)));
  // Every placed item has a key the notice answers.
  for (const char* item : {"10005", "10012", "10234", "10376", "10377", "10386_01", "10396_5", "10529"}) {
    std::string text;
    double value = 0;
    EXPECT_TRUE(notice.GetItemByKey(RegistrationItemKey(item), text, value)) << item;
  }
  std::string text;
  double value = 0;
  EXPECT_FALSE(notice.GetItemByKey(RegistrationItemKey("10999"), text, value));
}
