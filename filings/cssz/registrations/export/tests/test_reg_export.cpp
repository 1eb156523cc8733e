// The REGZEC export menu: the proposed file names, one export of the
// chosen rows with what the protocol window offers afterwards (the failed
// rows, the file for the e-submission client, the refresh on closing), the
// PREZEC file of the pre-registrations, and the whole way from the master
// data of a small company through the builder's notice file to a REGZEC
// file the published schema accepts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "filings/cssz/registrations/regbuilder/RegistrationBuilder.h"
#include "filings/cssz/registrations/export/RegExportMenu.h"
#include "filings/cssz/registrations/regzec/tests/regzec_fixture.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/registrations/Notices2026.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/notice_records.h"

namespace pel::filings::cssz::regexport {
namespace {

using regzec::test::CzechHire;
using regzec::test::Items;
using regzec::test::PreRegistration;
using regzec::test::ReadAll;
using regzec::test::XsdPath;

// ---- file names --------------------------------------------------------------------------

TEST(RegExportNames, KindNamesAndProposedFiles) {
  // One expected file name per line: month as two digits, then the last two digits of the year.
  // Kind 2 in December 2025 gives 1225, and October 2000 gives 1000, so a year ending in 00 keeps
  // both zeros.
  struct Case {
    int kind, month, year;
    const char* name;
  };
  const Case cases[] = {
      {1, 3, 2026, "RegZec_Nast_0326.XML"},   {3, 3, 2026, "RegZec_Nast_0326.XML"},
      {2, 12, 2025, "RegZec_Vyst_1225.XML"},  {4, 1, 2026, "RegZec_Vyst_0126.XML"},
      {5, 3, 2026, "RegZec_Zmen_0326.XML"},   {6, 3, 2026, "RegZec_Opr_0326.XML"},
      {9, 3, 2026, "RegZec_Prev_0326.XML"},   {10, 3, 2026, "RegZec_Storno_0326.XML"},
      {11, 3, 2026, "RegZec_VznikPr_0326.XML"}, {12, 3, 2026, "RegZec_SkonPr_0326.XML"},
      {13, 3, 2026, "RegZec_Dohl_0326.XML"},
      // No name: two underscores in a row.
      {0, 3, 2026, "RegZec__0326.XML"},       {7, 3, 2026, "RegZec__0326.XML"},
      {8, 3, 2026, "RegZec__0326.XML"},       {16, 3, 2026, "RegZec__0326.XML"},
      {-1, 3, 2026, "RegZec__0326.XML"},
      // The pre-registrations go to PREZEC without the prefix.
      {14, 1, 2027, "PredRegZec_0127.XML"},   {15, 10, 2000, "StPredRegZec_1000.XML"},
  };
  for (const Case& c : cases) {
    // The kind is printed on failure because kinds 1 and 3 expect the same name, and the unnamed
    // kinds share one too, so the text alone would not tell which line broke.
    EXPECT_EQ(ProposedRegExportFileName(c.kind, c.month, c.year), c.name) << c.kind;
    EXPECT_EQ(IsPreRegistrationKind(c.kind), c.kind == 14 || c.kind == 15) << c.kind;
  }
}

// ---- the menu over notices of the list screen ---------------------------------------------

struct RegExportMenuTest : regzec::test::RegzecTest {
  // Kind and period are read through the captured fixture when the menu calls the bindings, not
  // when they are built, so a test may set them before or after it creates the menu.
  int kind = 1;
  int month = 3, year = 2026;
  // Counts the dialogs opened, including those that end in a cancel or an exception.
  int dialogs = 0;
  bool cancel = false;
  bool dialog_throws = false;
  // The row choices the menu asked data for. An empty vector proves that the data provider was
  // never called.
  std::vector<int> modes;
  std::vector<int> actions;
  std::vector<std::string> sent;
  int refreshed = 0;
  std::vector<std::vector<std::string>> grid;  // the grid's rows (texts)
  std::vector<bool> marked;
  // The provider follows this pointer at each call, so a test can give one and the same menu
  // another list between two exports.
  regzec::test::NoticeList* current = &notices;  // the list screen's data

  // Builds the bindings of a menu whose lambdas all work on this fixture. They capture it by
  // pointer, so a menu made from them must not be used after the test object is gone.
  TRegExportBindings Bindings() {
    TRegExportBindings b;
    b.action = [this](int tag) { actions.push_back(tag); };
    b.export_data = [this](int mode) -> regzec::TRegNoticeSource* {
      // The mode is noted before the list is looked at, so a refused request is recorded too. An
      // empty list answers with a null source, which stands for a choice without rows.
      modes.push_back(mode);
      return current->list.Count() == 0 ? nullptr : &current->source;
    };
    b.export_option = [this] { return kind; };
    b.protocol_closed = [this] { ++refreshed; };
    b.mark_rows = [this](const std::function<bool(const std::vector<std::string>&)>& test) {
      marked.clear();
      // Keeps one answer per grid row in grid order, so marked can be compared with the rows
      // position by position.
      for (const auto& row : grid) marked.push_back(test(row));
    };
    b.ask_output_file = [this](std::string& name, std::string& folder, const std::string& extension) {
      ++dialogs;
      EXPECT_EQ(extension, "XML");
      // The exception goes before the cancel flag, and both come before the folder is touched, so
      // a dialog that gives nothing leaves name and folder as the menu proposed them.
      if (dialog_throws) throw std::runtime_error("disk gone");
      if (cancel) return false;
      // Only the folder is replaced by the temporary one. The name stays as proposed, so the file
      // found on disk also proves the menu's own file name.
      folder = dir.path();
      (void)name;
      return true;
    };
    b.send_file = [this](const std::string& path) {
      sent.push_back(path);
      return true;
    };
    // A folder that is only ever a proposal: a confirmed dialog overwrites it, so nothing should
    // be written here.
    b.export_folder = [] { return std::string("/nowhere/EXPORT/FIRMA001/"); };
    b.processing_period = [this] { return std::pair<int, int>(month, year); };
    b.eportal_host = "https://eportal.example/";
    return b;
  }
  // The lines of the menu's own protocol window.
  static std::string MenuLines(const TRegExportMenu& menu) {
    std::string all;
    if (menu.Protocol() != nullptr)
      for (const auto& line : menu.Protocol()->Lines()) all += line.Text + "\n";
    return all;
  }
  // The line break is part of the search, so the text must reach the end of a line. A count ending
  // in ": 2" is therefore not found in a line ending in ": 20".
  static bool MenuSaid(const TRegExportMenu& menu, const std::string& text) {
    return MenuLines(menu).find(text + "\n") != std::string::npos;
  }
  // Adds the closing slash only when it is missing, so that a file name can be appended directly
  // and the result compared with the path the menu reports.
  std::string Folder() const {
    std::string f = dir.path();
    if (f.back() != '/') f += '/';
    return f;
  }
};

// A mixed export: notice 101 is written while 102 is refused for its item 10239. One good notice
// is enough for a file, and one refused notice is enough for the mark button.
TEST_F(RegExportMenuTest, FindingsOfferTheFailedRowsAndTheFileAndRefreshOnClosing) {
  notices.Add(101, CzechHire());
  Items rejected = CzechHire();
  rejected["10239"] = "0";
  notices.Add(102, rejected);
  TRegExportMenu menu(Bindings());
  menu.XmlExportClick(kMarkedRows);

  EXPECT_EQ(modes, std::vector<int>{kMarkedRows});
  const std::string file = Folder() + "RegZec_Nast_0326.XML";
  EXPECT_EQ(menu.LastFile(), file);
  const std::string xml = ReadAll(file);
  EXPECT_EQ(xml::SchemaErrors(XsdPath("REGZEC25.xsd"), xml), "") << xml;
  EXPECT_NE(xml.find("Nováková"), std::string::npos);
  EXPECT_EQ(menu.FailedList(), std::vector<std::string>{"102"});
  const TRegExportWindow& w = menu.Window();
  EXPECT_TRUE(w.mark_button);
  EXPECT_TRUE(w.send_panel);
  EXPECT_EQ(w.portal_address, "https://eportal.example/web/portal/-/sluzby/podani-nahranim-dat-z-ucetniho-systemu");
  EXPECT_EQ(w.portal_caption, "Odeslat pres e-portál");

  // The second text of a row, trimmed and in any case, is the personal number.
  grid = {{"a", "101"}, {"b", " 102 "}, {"c", "1020"}, {"d"}, {"e", "102"}};
  // The whole second text is compared: " 102 " matches after trimming, while "1020" does not match
  // on its beginning. The row with a single cell must answer false instead of being read past its
  // end.
  menu.MarkFailedRows();
  EXPECT_EQ(marked, (std::vector<bool>{false, true, false, false, true}));

  EXPECT_TRUE(menu.SendFileToClient());
  EXPECT_EQ(sent, std::vector<std::string>{file});
  menu.ProtocolClosed();
  EXPECT_EQ(refreshed, 1);
}

// Runs two exports on one menu, the first with a written notice and the second with refused ones
// only, to show that the second wipes what the first had offered.
TEST_F(RegExportMenuTest, AnExportOfNothingKeepsNoFileButListsTheFailures) {
  notices.Add(101, CzechHire());
  regzec::test::NoticeList rejected_only;
  Items rejected = CzechHire();
  rejected["10008"] = "0";
  rejected_only.Add(7, rejected);
  rejected_only.Add(8, rejected);
  TRegExportMenu menu(Bindings());
  menu.XmlExportClick(kAllRows);  // one that wrote a notice first
  ASSERT_TRUE(menu.Window().send_panel);
  ASSERT_TRUE(menu.Window().closed_hooked);

  current = &rejected_only;
  menu.XmlExportClick(kAllRows);
  // The failures 7 and 8 are still listed, yet neither button is offered and closing the protocol
  // refreshes nothing, because this export wrote no notice.
  EXPECT_EQ(menu.LastFile(), "");
  EXPECT_EQ(menu.FailedList(), (std::vector<std::string>{"7", "8"}));
  EXPECT_FALSE(menu.Window().mark_button);
  EXPECT_FALSE(menu.Window().send_panel);
  EXPECT_FALSE(menu.SendFileToClient());
  EXPECT_TRUE(sent.empty());
  menu.ProtocolClosed();
  EXPECT_EQ(refreshed, 0);
}

TEST_F(RegExportMenuTest, ACancelledOrFailedDialogLeavesTheLastExportAlone) {
  notices.Add(101, CzechHire());
  Items rejected = CzechHire();
  rejected["10239"] = "0";
  notices.Add(102, rejected);
  TRegExportMenu menu(Bindings());
  menu.XmlExportClick(kAllRows);
  const std::string file = menu.LastFile();
  const std::size_t lines = menu.Protocol()->Lines().size();
  ASSERT_FALSE(file.empty());

  // The cancel flag is taken back before the throwing run, so each of the two runs shows one way
  // of ending the dialog.
  cancel = true;
  menu.XmlExportClick(kCurrentRow);
  cancel = false;
  dialog_throws = true;
  menu.XmlExportClick(kTickedRows);
  EXPECT_TRUE(BoxSaid("Chyba ukládací dialog disk gone"));
  // One confirmed, one cancelled and one throwing dialog make three, while modes holds just the
  // first export's request.
  EXPECT_EQ(dialogs, 3);
  EXPECT_EQ(modes, std::vector<int>{kAllRows});  // no data asked after the dialog gave nothing
  EXPECT_EQ(menu.LastFile(), file);
  EXPECT_EQ(menu.FailedList(), std::vector<std::string>{"102"});
  EXPECT_EQ(menu.Protocol()->Lines().size(), lines);
  EXPECT_TRUE(menu.Window().mark_button);
}

// Two ways to have no data that must stay apart: without a provider the menu itself warns, while a
// provider that returns null leaves the protocol window without a line.
TEST_F(RegExportMenuTest, WithoutDataNoWriterRuns) {
  // An unbound data provider: the warning box, no file.
  TRegExportBindings unbound = Bindings();
  // Assigning nullptr empties the std::function, which is how the menu can tell a missing provider
  // from one that has no rows.
  unbound.export_data = nullptr;
  TRegExportMenu first(std::move(unbound));
  first.XmlExportClick(kAllRows);
  EXPECT_TRUE(BoxSaid(kNoExportData));
  EXPECT_NE(first.Protocol(), nullptr);
  EXPECT_TRUE(first.Window().created);

  // An empty selection: the list screen has spoken; nothing written.
  TRegExportMenu second(Bindings());
  second.XmlExportClick(kMarkedRows);
  EXPECT_FALSE(std::filesystem::exists(Folder() + "RegZec_Nast_0326.XML"));
  EXPECT_FALSE(second.Window().send_panel);
  EXPECT_TRUE(second.Protocol()->Lines().empty());
}

// Kind 14 changes both the proposed name and the writer: the result must pass the PREZEC schema
// and must not contain the word REGZEC at all.
TEST_F(RegExportMenuTest, PreRegistrationsGoToThePrezecFile) {
  kind = 14;
  month = 1;
  year = 2027;
  notices.Add(5, PreRegistration());
  TRegExportMenu menu(Bindings());
  menu.XmlExportClick(kAllRows);
  const std::string file = Folder() + "PredRegZec_0127.XML";
  ASSERT_EQ(menu.LastFile(), file) << MenuLines(menu);
  const std::string xml = ReadAll(file);
  EXPECT_EQ(xml::SchemaErrors(XsdPath("PREZEC26.xsd"), xml), "") << xml;
  EXPECT_EQ(xml.find("REGZEC"), std::string::npos);
  EXPECT_TRUE(menu.Window().send_panel);
  EXPECT_FALSE(menu.Window().mark_button);
}

TEST_F(RegExportMenuTest, ActionEntriesPassTheirTags) {
  TRegExportMenu menu(Bindings());
  for (int tag : {1, 2, 3, 4}) menu.ActionClick(tag);
  EXPECT_EQ(actions, (std::vector<int>{1, 2, 3, 4}));
  TRegExportMenu unbound(TRegExportBindings{});
  unbound.ActionClick(1);  // nothing bound: nothing happens
}

// ---- from the master data to the file ----------------------------------------------------

core::TYPDATUM D(int d, int m, int y) {
  // The casts narrow to the one-byte day and month and the two-byte year of TYPDATUM. Without them
  // the braces would refuse the int values.
  return {static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m), static_cast<std::uint16_t>(y)};
}

struct RegExportEndToEnd : RegExportMenuTest {
  // The shipped catalogue as it stands: a hire carries "0" for no reason
  // of the unemployment block (10376) and no health restriction (10085),
  // which the schema refuses; their type word "číselník" makes the item
  // rule leave them out.
  void SetUp() override {
    // The base set-up runs first, so the catalogue loaded after it is the one the export in this
    // test works with.
    RegExportMenuTest::SetUp();
    jmhz::LoadCatalogueData(testsupport::BuiltPath("suite/GLOBAL/TAB/"));
  }

  samples::TestCompanyPeriod period{{.year = 2026, .month = 5, .state = 'O'}};
  // Declared after period, so it is created after it and destroyed before it, as members go in
  // reverse order. Swapping the two lines would use period before it exists.
  std::unique_ptr<base::ScopedCompanyPeriod> installed = period.Install();
  std::vector<std::unique_ptr<master::Type_Kmen_obj>> people;
  payrolldata::TExtObjectListSocPO26 built{1};
  // Holds a plain pointer to built once BuildHires has run, so built has to be declared before it
  // and outlive it.
  regzec::TRegNoticeSource built_source;

  // A hire of the month with what a registration asks of the master data.
  void AddHire(std::int32_t number, const std::string& surname) {
    namespace km = master::kmen;
    namespace km2 = master::kmen2;
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    auto f = image.rec.f();
    // The internal number differs from the personal number, for example 1001 against 1, so taking
    // one for the other cannot go unnoticed.
    f.set_i32(km::ID_ZAM, 1000 + number);
    f.set_i32(km::OSCIS, number);
    f.set_text(km::PRIJMENI, surname);
    f.set_text(km::KRESTNI, "Jana");
    // The birth number is stored in two parts and expected joined as 8551011238. Its month 51 is
    // January plus 50 for a woman, which agrees with the birth date of 1 January 1985 below.
    f.set_text(km::RODNECIS1, "855101");
    f.set_text(km::RODNECIS2, "1238");
    f.set_date(km::NAROZEN, D(1, 1, 1985));
    f.set_u8(km::POHLAVI, 1);
    f.set_text(km::RODNEJMENO, "Svobodová");
    f.set_text(km::MISTONAR, "Brno");
    f.set_text(km::STATNAR, "CZ");
    f.set_text(km::STOBCANSTVI, "CZ");
    f.set_text(km::ADRESAULICE, "Dlouhá");
    f.set_text(km::ADRESACISLO, "12");
    f.set_text(km::ADRESAOBEC, "Praha");
    f.set_text(km::ADRESAPSC, "110 00");
    f.set_text(km::ADRESASTAT, "CZ");
    // Both dates lie in May 2026, the period the builder runs for. The file must show them as
    // 2026-05-04.
    f.set_date(km::NASTUP, D(4, 5, 2026));
    f.set_date(km::VSTUP, D(4, 5, 2026));
    f.set_u8(km::POJISTOVNA, 111);
    f.set_u8(km::SRAZITPOJISTNESOC, 1);
    f.set_i32(km::KZAM, 24111);
    f.set_i32(km::PROFESE, 7);
    f.set_ch(km::VZDELANI, 'K');
    f.set_ch(km::VEDOUCI, 'N');
    f.set_i32(km::FU_KODMISTOVYKONUZUJOBCESMLOUVA, 5);
    f.set_i16(km::SKUTUVAZEK, 4000);
    f.set_i16(km::ZAKONUVAZEK, 4000);
    // The companion record has to exist before its fields can be set through it.
    image.companion = std::make_unique<master::Kmen2Record>();
    auto c = image.companion->f();
    c.set_text(km2::POSTAVENIVZAM, "1211");
    c.set_text(km2::PRACOVNIREZIM, "1");
    c.set_text(km2::BLIZURCPPV, "1");
    c.set_text(km2::KODSTATUREZIDENSTVI, "CZ");
    k->SetRecord(image, false);
    // The vector owns the people through unique_ptr, so the raw pointers handed to the builder
    // stay valid even if the vector has grown.
    people.push_back(std::move(k));
  }

  // Builds the hires into the notice file and loads its notices as the
  // list screen holds them.
  void BuildHires() {
    filings::regbuilder::RegZecBuildInputs in;
    in.generated_path = Folder() + "MZ_PRH26_1.DTA";
    in.edited_path = Folder() + "MZ_PRHA26_1.DTA";
    in.company.name = "Vzorová firma";
    in.company.country = "CZ";
    in.company.office = 111;
    in.period = {2026, 5, true};
    in.today = D(31, 5, 2026);
    for (auto& k : people) in.employees.push_back(k.get());
    in.activity_text = [](master::Type_Kmen_obj&) { return std::string("1"); };
    in.position_name = [](std::int32_t) { return std::string("Účetní"); };
    in.place_of_work = [](std::int32_t, std::string& town, std::string& code, std::string& address) {
      town = "Praha";
      code = "554782";
      address = "Dlouhá 12, Praha";
    };
    filings::regbuilder::RegZecBuildResult result;
    ASSERT_TRUE(filings::regbuilder::BuildRegZecRecords(1, in, result));
    // One notice per person is expected. Without this check a person dropped by the builder would
    // surface only later as a text missing from the XML.
    ASSERT_EQ(result.notices, static_cast<int>(people.size()));

    std::ifstream f(in.generated_path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    const std::size_t slot = static_cast<std::size_t>(payrolldata::kSocPO26FileRecordLength);
    // Counting starts at 1, so the first slot of the file is skipped. With two notices the file
    // has three slots: n = 1 and n = 2 fit, n = 3 ends the loop. An incomplete last slot would be
    // left out.
    for (std::size_t n = 1; n * slot + slot <= bytes.size(); ++n) {
      payrolldata::TSocPO26Rec r;
      testsupport::SocPO26FromFileRecord(
          std::span<const std::uint8_t, payrolldata::kSocPO26FileRecordLength>(bytes.data() + n * slot, slot), r,
          static_cast<std::int32_t>(n), payrolldata::TSocPO26Company{});
      built.Add(std::make_unique<payrolldata::Type_SocPO26_obj>(r));
    }
    built_source.list = &built;
    built_source.employer = regzec::test::Employer();
  }
};

// The month is set to 5 so that the proposed name matches the built period and ends in 0526.
TEST_F(RegExportEndToEnd, BuiltHiresExportToAFileTheSchemaAccepts) {
  AddHire(1, "Nástupová");
  AddHire(2, "Příchozí");
  BuildHires();
  month = 5;
  TRegExportBindings b = Bindings();
  // Replaces the fixture's provider, which would look at the notice list of the base class and
  // find it empty.
  b.export_data = [this](int) { return &built_source; };
  TRegExportMenu menu(std::move(b));
  menu.XmlExportClick(kAllRows);

  const std::string file = Folder() + "RegZec_Nast_0526.XML";
  ASSERT_EQ(menu.LastFile(), file) << MenuLines(menu);
  EXPECT_TRUE(menu.FailedList().empty()) << MenuLines(menu);
  EXPECT_TRUE(MenuSaid(menu, "Export do XML byl úspěšně proveden.")) << MenuLines(menu);
  EXPECT_TRUE(MenuSaid(menu, "Počet exportovaných položek : 2")) << MenuLines(menu);
  const std::string xml = ReadAll(file);
  EXPECT_EQ(xml::SchemaErrors(XsdPath("REGZEC25.xsd"), xml), "") << xml;
  // Texts that only come out right if the master data passed through the builder, the notice file
  // and the writer. The sqnr of 2 shows that the second hire is there as well.
  for (const char* text : {"act=\"1\"", "sur=\"Nástupová\"", "sur=\"Příchozí\"", "fir=\"Jana\"", "8551011238",
                           "fro=\"2026-05-04\"", "dat=\"1985-01-01\"", "clas=\"24111\"", "name=\"Účetní\"",
                           "relat=\"1211\"", "rel=\"1\"", "sqnr=\"2\""})
    EXPECT_NE(xml.find(text), std::string::npos) << text << "\n" << xml;
}

}  // namespace
}  // namespace pel::filings::cssz::regexport
