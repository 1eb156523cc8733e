// The e-mail lists of stored reports: the saved output names of a period,
// the subject, the send choices over the sent marks, the attachments given
// to the mail form (employee member and common member, or every member of
// the employee in the sent-report list), the fill choices' warnings and
// that no password ever reaches a message or the saved output.
#include "exchange/reportmail/ReportMailList.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/archive/raw_deflate.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/interrupted_write.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::exchange::reportmail;
using pel::printtemplates::kColJmeno;
using pel::printtemplates::kColOdeslId;
using pel::printtemplates::kColPE010;
using pel::printtemplates::kColPE042;
using pel::printtemplates::kColVypLisD;
using pel::printtemplates::kColY1a;
using pel::printtemplates::kColY1e;
namespace fs = std::filesystem;

namespace {

TByteStream Bytes(const std::string& s) { return TByteStream(s.begin(), s.end()); }
std::string Text(const TByteStream& b) { return std::string(b.begin(), b.end()); }

DistributionRow Row(std::int32_t id, const std::string& type = "0") {
  DistributionRow r;
  r.id = r.personal_id = id;
  r.items[kColJmeno] = "Zaměstnanec " + std::to_string(id);
  r.items[kColY1a] = " " + std::to_string(id + 100);
  r.items[kColY1e] = std::to_string(id);
  r.items[kColPE010] = "z" + std::to_string(id) + "@firma.cz";
  r.items[kColPE042] = type;
  r.qjo_password = "TajneQjo" + std::to_string(id);
  r.pdf_password = "TajnePdf" + std::to_string(id);
  return r;
}

// One member per listed employee ("I"k / "A"id) for May 2026; the tax
// forms add the common member last.
std::unique_ptr<TQJFFileSetObject> Output(const std::vector<std::int32_t>& ids, bool common, bool packed) {
  auto set = std::make_unique<TQJFFileSetObject>();
  set->Packed = packed;
  set->SetHeaderValue("Mes", "0526");
  const auto add = [&](const std::string& page) {
    TByteStream b = Bytes(page);
    if (packed) b = pel::core::DeflateRaw(b.data(), b.size());
    (void)set->AddStream(std::make_unique<TByteStream>(std::move(b)));
  };
  for (std::size_t k = 0; k < ids.size(); ++k) {
    add("EMF " + std::to_string(ids[k]) + "/" + std::to_string(k));
    set->SetHeaderValue("I" + std::to_string(k), std::to_string(ids[k]));
    if (set->GetHeaderValue("A" + std::to_string(ids[k])).empty())
      set->SetHeaderValue("A" + std::to_string(ids[k]), std::to_string(k));
  }
  if (common) add("EMF common");
  return set;
}

struct ReportMail : ::testing::Test {
  pel::samples::TempDir dir;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard;
  std::vector<int> answers;        // of the selection dialog, in turn
  std::vector<int> preselected;
  std::vector<std::vector<std::string>> offered;
  std::vector<MailListSend> sends;
  std::vector<std::vector<std::int32_t>> offered_ids;
  std::vector<std::vector<TByteStream>> shown;
  std::vector<std::vector<int>> report_runs;
  int files_changed = 0;
  // The mail form stand-in: sends to the first `deliver` recipients.
  std::size_t deliver = 99;

  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    guard = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }

  MailListHooks Hooks() {
    MailListHooks h;
    h.choose = [this](const std::vector<std::string>& choices, int pre) {
      offered.push_back(choices);
      preselected.push_back(pre);
      if (answers.empty()) return -1;
      const int a = answers.front();
      answers.erase(answers.begin());
      return a;
    };
    h.send = [this](const MailListSend& s) {
      sends.push_back(s);
      std::vector<std::int32_t> ids;
      for (std::size_t i = 0; i < s.recipients.size(); ++i) {
        ids.push_back(s.recipients[i].id);
        if (i < deliver && s.provide(s.recipients[i].id, false).go_on)
          s.mark_sent(s.recipients[i].id, "29.05.2026 10:0" + std::to_string(i));
      }
      offered_ids.push_back(ids);
    };
    h.show_pages = [this](const std::vector<TByteStream>& p) { shown.push_back(p); };
    h.run_report = [this](const std::vector<int>& rows, int kind, const ReportOptions&, TQJFFileSetObject* out) {
      report_runs.push_back(rows);
      if (kind == 2) *out = std::move(*Output({1, 2, 3, 4, 5}, true, true));
      return true;
    };
    h.files_changed = [this] { ++files_changed; };
    return h;
  }
  std::vector<DistributionRow> FiveRows() { return {Row(1), Row(2), Row(3), Row(4), Row(5)}; }
  std::unique_ptr<TReportMailList> List(MailListVariant v, std::vector<DistributionRow> rows) {
    return std::make_unique<TReportMailList>(v, std::move(rows), dir.path(), 5, 2026, Hooks());
  }
  std::string Folder(MailListVariant v) const { return dir.path() + VariantInfo(v).folder; }
};

TEST_F(ReportMail, SavedOutputsTakeTheFirstFreeNumberOfThePeriod) {
  const std::string folder = Folder(MailListVariant::Declarations);
  {
    auto list = List(MailListVariant::Declarations, FiveRows());
    list->TakeOutputSet(Output({1, 2}, true, true));
    ASSERT_TRUE(list->SaveMailOutput());
    EXPECT_EQ(list->OutputSet()->FileName(), folder + "001_0526.LEF");
    // A saved output keeps its name: the next sending writes the same file.
    ASSERT_TRUE(list->SaveMailOutput());
    EXPECT_FALSE(fs::exists(folder + "002_0526.LEF"));
  }
  for (const char* n : {"002_0526.LEF", "003_0526.LEF", "001_0426.LEF"}) std::ofstream(folder + n) << "x";
  auto list = List(MailListVariant::Declarations, FiveRows());
  list->TakeOutputSet(Output({1, 2}, true, false));
  ASSERT_TRUE(list->SaveMailOutput());
  EXPECT_EQ(list->OutputSet()->FileName(), folder + "004_0526.LEF");
  EXPECT_EQ(files_changed, 3);

  // The saved file is the output again, send marks included.
  list->MarkEmployeeSent(2, "29.05.2026 09:00");
  ASSERT_TRUE(list->SaveMailOutput());
  auto again = List(MailListVariant::Declarations, FiveRows());
  ASSERT_TRUE(again->LoadMailOutputFromFile(folder + "004_0526.LEF"));
  EXPECT_EQ(again->Rows()[1].items[kColOdeslId], "29.05.2026 09:00");
  EXPECT_EQ(again->Rows()[0].items[kColVypLisD], "0526");
  EXPECT_EQ(again->Rows()[2].items[kColVypLisD], "");
  const MailListAttachment a = again->ProvideEmployeeAttachment(2, true);
  ASSERT_EQ(a.pages.size(), 2u);
  EXPECT_EQ(Text(a.pages[0]), "EMF 2/1");
  EXPECT_EQ(Text(a.pages[1]), "EMF common");
}

// The send dates of a period live only in its output: a save killed part
// way, as when the machine goes down, leaves the saved output with the dates
// it had; a new output killed before its file was written leaves at most its
// empty reserved name, which the next save steps over.
TEST_F(ReportMail, AKilledSaveLeavesTheSavedOutputWhole) {
  namespace tw = pel::testsupport;
  for (const auto stage : tw::KillStages()) {
    SCOPED_TRACE(tw::StageName(stage));
    fs::remove_all(Folder(MailListVariant::Declarations));
    const std::string folder = Folder(MailListVariant::Declarations);
    auto list = List(MailListVariant::Declarations, FiveRows());
    list->TakeOutputSet(Output({1, 2}, true, true));
    list->MarkEmployeeSent(1, "29.05.2026 08:00");
    ASSERT_TRUE(list->SaveMailOutput());
    const std::string saved = folder + "001_0526.LEF";
    ASSERT_EQ(list->OutputSet()->FileName(), saved);
    std::ifstream in(saved, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    list->MarkEmployeeSent(2, "29.05.2026 09:00");
    ASSERT_TRUE(tw::SaveKilledAt([&] { (void)list->SaveMailOutput(); }, stage));
    std::ifstream again_in(saved, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again_in)), std::istreambuf_iterator<char>()), before);
    auto again = List(MailListVariant::Declarations, FiveRows());
    ASSERT_TRUE(again->LoadMailOutputFromFile(saved));
    EXPECT_EQ(again->Rows()[0].items[kColOdeslId], "29.05.2026 08:00");
    EXPECT_EQ(again->Rows()[1].items[kColOdeslId], "");

    // A new output of the period killed before its file was written.
    auto fresh = List(MailListVariant::Declarations, FiveRows());
    fresh->TakeOutputSet(Output({3}, true, true));
    ASSERT_TRUE(tw::SaveKilledAt([&] { (void)fresh->SaveMailOutput(); }, stage));
    EXPECT_EQ(fs::file_size(folder + "002_0526.LEF"), 0u) << "the reserved name holds nothing half-written";
    ASSERT_TRUE(fresh->SaveMailOutput());
    EXPECT_EQ(fresh->OutputSet()->FileName(), folder + "003_0526.LEF");
    ASSERT_TRUE(again->LoadMailOutputFromFile(saved));
    EXPECT_EQ(again->Rows()[0].items[kColOdeslId], "29.05.2026 08:00");
  }
}

TEST_F(ReportMail, AllNineHundredNinetyNineNamesTakenIsToldAndNothingIsOverwritten) {
  const std::string folder = Folder(MailListVariant::Requests);
  fs::create_directories(folder);
  for (int n = 1; n <= 999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "%03d_0526.LEF", n);
    std::ofstream(folder + name) << "old";
  }
  auto list = List(MailListVariant::Requests, FiveRows());
  list->TakeOutputSet(Output({1}, true, true));
  EXPECT_FALSE(list->SaveMailOutput());
  EXPECT_TRUE(host->saw("999 výstupů období 0526"));
  EXPECT_EQ(list->OutputSet()->FileName(), "");
  std::ifstream first(folder + "001_0526.LEF");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "old");
  EXPECT_EQ(files_changed, 0);
}

TEST(ReportMailSubject, PeriodHeaderBecomesYearAndMonth) {
  const struct {
    MailListVariant variant;
    const char* mes;
    const char* subject;
  } cases[] = {{MailListVariant::Declarations, "0526", "VL - 2026/05"},
               {MailListVariant::Declarations, "1299", "VL - 2099/12"},
               {MailListVariant::Declarations, "526", "VL - 526"},
               {MailListVariant::Declarations, "", "VL - "},
               {MailListVariant::RecordSheets, "0526", "EVL - 2026/05"}};
  for (const auto& c : cases) EXPECT_EQ(MailSubject(c.variant, c.mes), c.subject) << c.mes;
}

TEST_F(ReportMail, OnlyUnsentOffersWhoWasNotSentBeforeAlsoAfterReloading) {
  auto list = List(MailListVariant::Declarations, FiveRows());
  deliver = 3;
  answers = {0, 2};  // fill "Všechny", send "Jen neodeslané"
  ASSERT_TRUE(list->FillNewMailOutput({}));
  list->SendMailOutput(" ucetni@firma.cz ");
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(preselected.back(), 2);  // nothing marked: "Jen neodeslané"
  EXPECT_EQ(sends[0].subject, "VL - 2026/05");
  EXPECT_EQ(sends[0].sender, "ucetni@firma.cz");
  EXPECT_EQ(sends[0].document_name, "Prohlášení poplatníka daně");
  EXPECT_EQ(offered_ids[0], (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  // The sending saved the output with its marks.
  const std::string saved = Folder(MailListVariant::Declarations) + "001_0526.LEF";
  ASSERT_TRUE(fs::exists(saved));

  deliver = 0;  // the second sending fails for everybody
  answers = {2};
  list->SendMailOutput("ucetni@firma.cz");
  ASSERT_EQ(offered_ids.size(), 2u);
  EXPECT_EQ(offered_ids[1], (std::vector<std::int32_t>{4, 5}));

  // The next opening reads the marks back from the saved output.
  auto reopened = List(MailListVariant::Declarations, FiveRows());
  ASSERT_TRUE(reopened->LoadMailOutputFromFile(saved));
  EXPECT_EQ(reopened->OutputSet()->FileName(), saved);
  deliver = 1;
  answers = {2};
  reopened->SendMailOutput("ucetni@firma.cz");
  ASSERT_EQ(offered_ids.size(), 3u);
  EXPECT_EQ(offered_ids[2], (std::vector<std::int32_t>{4, 5}));
  answers = {2};
  reopened->SendMailOutput("ucetni@firma.cz");
  EXPECT_EQ(offered_ids.back(), (std::vector<std::int32_t>{5}));
  EXPECT_FALSE(fs::exists(Folder(MailListVariant::Declarations) + "002_0526.LEF"));
}

TEST_F(ReportMail, SendChoicesPickTheirRows) {
  std::vector<DistributionRow> rows = FiveRows();
  rows[1].marked = true;
  rows[3].checked = true;
  rows[4].items[kColPE010] = "  ";
  const struct {
    int choice;
    std::vector<std::int32_t> ids;
  } cases[] = {{0, {1, 2, 3, 4, 5}}, {1, {2}}, {2, {1, 2, 4, 5}}, {3, {1, 2, 3, 4}}, {4, {3}}, {5, {4}}};
  for (const auto& c : cases) {
    auto list = List(MailListVariant::Declarations, rows);
    auto set = Output({1, 2, 3, 4, 5}, true, false);
    set->SetHeaderValue("OD2", "28.05.2026 08:00");  // employee 3 was sent before
    list->TakeOutputSet(std::move(set));
    (void)list->ShowMailOutputInGrid();
    list->SetCurrentRow(2);
    deliver = 0;
    answers = {c.choice};
    offered_ids.clear();
    list->SendMailOutput("u@firma.cz");
    ASSERT_EQ(offered_ids.size(), 1u) << c.choice;
    EXPECT_EQ(offered_ids[0], c.ids) << c.choice;
    EXPECT_EQ(preselected.back(), 1);  // a marked row preselects "Vybrané (označené)"
  }
  EXPECT_EQ(SendChoices(MailListVariant::SentReports).size(), 5u);
  EXPECT_EQ(SendChoices(MailListVariant::Declarations).back(), "Zatržené");
}

TEST_F(ReportMail, SendingRefusesWithoutOutputSenderOrRecipients) {
  auto list = List(MailListVariant::Requests, {Row(7)});
  list->SendMailOutput("u@firma.cz");
  EXPECT_TRUE(host->saw("Pro odeslání nejsou vytvořena žádná data"));
  list->TakeOutputSet(Output({1}, true, false));  // employee 7 has no member
  (void)list->ShowMailOutputInGrid();
  list->SendMailOutput("   ");
  EXPECT_TRUE(host->saw("Nelze odeslat - uživatel(účetní) nemá nastaven e-mail !!!"));
  answers = {0};
  list->SendMailOutput("u@firma.cz");
  EXPECT_TRUE(host->saw("Výběru pro odeslání neodpovídají žádné položky"));
  EXPECT_TRUE(sends.empty());
}

TEST_F(ReportMail, AttachmentsOfTheTaxFormsJoinTheEmployeesMemberAndTheCommonOne) {
  std::vector<DistributionRow> rows = {Row(1, "0"), Row(2, "1"), Row(3, "0"), Row(4)};
  rows[2].qjo_password.clear();
  rows[3].personal_id = 40;  // the personal record belongs to someone else
  for (const bool packed : {false, true}) {
    auto list = List(MailListVariant::Declarations, rows);
    list->TakeOutputSet(Output({1, 2, 3, 4}, true, packed));
    MailListAttachment a = list->ProvideEmployeeAttachment(1, false);
    ASSERT_TRUE(a.go_on);
    ASSERT_EQ(a.pages.size(), 2u);
    EXPECT_EQ(Text(a.pages[0]), "EMF 1/0");
    EXPECT_EQ(Text(a.pages[1]), "EMF common");
    EXPECT_EQ(a.kind, 0);
    EXPECT_EQ(a.password, "TajneQjo1");
    EXPECT_EQ(a.period, "0526");
    EXPECT_EQ(a.personal_number, "101");

    a = list->ProvideEmployeeAttachment(2, false);
    EXPECT_EQ(a.kind, 1);
    EXPECT_EQ(a.password, "TajnePdf2");
    EXPECT_EQ(a.pages.size(), 2u);

    // No container password: the mail form is told to go on and reports it.
    a = list->ProvideEmployeeAttachment(3, false);
    EXPECT_TRUE(a.go_on);
    EXPECT_TRUE(a.pages.empty());
    EXPECT_EQ(list->ProvideEmployeeAttachment(3, true).pages.size(), 2u);

    EXPECT_FALSE(list->ProvideEmployeeAttachment(4, false).go_on);
    EXPECT_FALSE(list->ProvideEmployeeAttachment(-1, true).go_on);
    EXPECT_FALSE(list->ProvideEmployeeAttachment(9, true).go_on);
  }
  // An output without its common member gives nobody an attachment.
  auto list = List(MailListVariant::Declarations, rows);
  list->TakeOutputSet(Output({1}, false, false));
  EXPECT_FALSE(list->ProvideEmployeeAttachment(1, true).go_on);
}

TEST_F(ReportMail, SentReportsGiveAndPreviewEveryMemberOfTheEmployee) {
  const std::string folder = Folder(MailListVariant::SentReports);
  fs::create_directories(folder);
  auto made = Output({6, 7, 6, 6}, false, true);
  ASSERT_TRUE(made->SaveToFile(folder + "002_0426.LEF", false));

  auto list = List(MailListVariant::SentReports, {Row(6), Row(7), Row(8)});
  list->SetCurrentRow(0);
  list->Preview();
  EXPECT_TRUE(host->saw("Nejsou naplněny žádné výstupy"));
  ASSERT_TRUE(list->LoadMailOutputFromFile(folder + "002_0426.LEF"));
  const MailListAttachment a = list->ProvideEmployeeAttachment(6, false);
  ASSERT_TRUE(a.go_on);
  ASSERT_EQ(a.pages.size(), 3u);
  EXPECT_EQ(Text(a.pages[2]), "EMF 6/3");
  EXPECT_EQ(list->ProvideEmployeeAttachment(7, false).pages.size(), 1u);
  EXPECT_EQ(VariantInfo(MailListVariant::SentReports).document_name, std::string("Sestava"));

  list->Preview();
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_EQ(shown[0].size(), 3u);
  EXPECT_EQ(Text(shown[0][0]), "EMF 6/0");
  list->SetCurrentRow(2);
  list->Preview();
  EXPECT_TRUE(host->saw("Sestava není dostupná "));

  // Sending writes back to the file the output came from.
  answers = {4};
  list->SetCurrentRow(1);
  list->SendMailOutput("u@firma.cz");
  EXPECT_FALSE(fs::exists(folder + "001_0526.LEF"));
  TQJFFileSetObject back;
  ASSERT_TRUE(back.LoadFromFile(folder + "002_0426.LEF", false));
  EXPECT_EQ(back.GetHeaderValue("OD1"), "29.05.2026 10:00");
  EXPECT_EQ(back.GetHeaderValue("OD0"), "");
}

// The record sheets' list: its four fill choices (the checked rows
// preselected when none is marked), every member of the employee and no
// common one, the "EVL" subject, the saved output in ExportEvid/ with the
// sent dates, and "Jen neodeslané" skipping who was sent before.
TEST_F(ReportMail, TheRecordSheetsListFillsSendsAndSavesItsOwnOutput) {
  constexpr MailListVariant kSheets = MailListVariant::RecordSheets;
  std::vector<DistributionRow> rows = {Row(1), Row(2), Row(3)};
  rows[2].checked = true;
  auto list = List(kSheets, rows);
  struct Case {
    int choice;
    std::vector<int> rows;
  };
  list->SetCurrentRow(1);
  for (const Case& c : {Case{0, {0, 1, 2}}, Case{2, {1}}, Case{3, {2}}}) {
    answers = {c.choice};
    report_runs.clear();
    ASSERT_TRUE(list->RunForChosenEmployees(1, {}));
    ASSERT_EQ(report_runs.size(), 1u) << c.choice;
    EXPECT_EQ(report_runs[0], c.rows) << c.choice;
  }
  EXPECT_EQ(offered.back(), (std::vector<std::string>{"Všechny", "Vybrané (označené)", "Aktuální řádek", "Zatržené"}));
  EXPECT_EQ(preselected.back(), 3);
  list->Rows()[0].marked = true;
  answers = {1};
  report_runs.clear();
  ASSERT_TRUE(list->RunForChosenEmployees(1, {}));
  EXPECT_EQ(preselected.back(), 1);
  EXPECT_EQ(report_runs, (std::vector<std::vector<int>>{{0}}));

  // Building: employee 1 has two halves, 3 none.
  list->TakeOutputSet(Output({1, 1, 2}, false, true));
  EXPECT_FALSE(list->ShowMailOutputInGrid());
  EXPECT_EQ(list->CellText(0, kColVypLisD), "0526");
  EXPECT_EQ(list->CellText(2, kColVypLisD), "");
  const MailListAttachment a = list->ProvideEmployeeAttachment(1, false);
  ASSERT_TRUE(a.go_on);
  ASSERT_EQ(a.pages.size(), 2u);
  EXPECT_EQ(Text(a.pages[1]), "EMF 1/1");
  EXPECT_EQ(list->ProvideEmployeeAttachment(2, false).pages.size(), 1u);
  list->SetCurrentRow(2);
  list->Preview();
  EXPECT_TRUE(host->saw("Nemá naplněný elektronický evidenční líst."));
  EXPECT_TRUE(shown.empty());

  deliver = 1;
  answers = {0};
  list->SendMailOutput("mzdy@firma.cz");
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(sends[0].subject, "EVL - 2026/05");
  EXPECT_EQ(sends[0].document_name, "Evidenční list");
  EXPECT_EQ(offered.back().front(), "Všechny");
  // The row without a member is never offered.
  EXPECT_EQ(offered_ids.back(), (std::vector<std::int32_t>{1, 2}));
  const std::string saved = Folder(kSheets) + "001_0526.LEF";
  ASSERT_TRUE(fs::exists(saved));
  EXPECT_EQ(Folder(kSheets), dir.path() + "ExportEvid/");

  auto reopened = List(kSheets, rows);
  ASSERT_TRUE(reopened->LoadMailOutputFromFile(saved));
  EXPECT_EQ(reopened->CellText(0, kColOdeslId), "29.05.2026 10:00");
  answers = {2};  // "Jen neodeslané"
  reopened->SendMailOutput("mzdy@firma.cz");
  EXPECT_EQ(offered_ids.back(), (std::vector<std::int32_t>{2}));
}

TEST_F(ReportMail, PreviewOfTheTaxFormsShowsMemberThenCommon) {
  auto list = List(MailListVariant::Requests, {Row(1), Row(2)});
  list->TakeOutputSet(Output({1}, true, true));
  list->SetCurrentRow(0);
  list->Preview();
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_EQ(shown[0].size(), 2u);
  EXPECT_EQ(Text(shown[0][1]), "EMF common");
  list->SetCurrentRow(1);
  list->Preview();
  EXPECT_TRUE(host->saw("Nemá sestavu "));
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ReportMail, FillChoicesCheckTheSelectionBeforeAnyReport) {
  std::vector<DistributionRow> rows = FiveRows();
  rows[2].items[kColY1e] = "";
  rows[0].wants_mail = rows[4].wants_mail = true;
  rows[3].checked = true;
  rows[1].marked = true;

  const struct {
    int choice;
    int current;
    std::vector<int> report_rows;  // empty: no report
  } cases[] = {{0, 0, {0, 1, 2, 3, 4}}, {1, 0, {1}}, {2, 0, {0, 4}}, {3, 1, {1}}, {3, 2, {}}, {4, 0, {3}}};
  for (const auto& c : cases) {
    auto list = List(MailListVariant::Declarations, rows);
    list->SetCurrentRow(c.current);
    answers = {c.choice};
    report_runs.clear();
    host->clear();
    const bool ran = list->RunForChosenEmployees(1, {});
    EXPECT_EQ(preselected.back(), 1) << c.choice;
    if (c.report_rows.empty()) {
      EXPECT_FALSE(ran);
      EXPECT_TRUE(report_runs.empty());
      EXPECT_EQ(host->texts(), "Výběru neodpovídají žádné položky.\nVýběru neodpovídají žádné položky ( řádky ) !!!");
    } else {
      ASSERT_EQ(report_runs.size(), 1u) << c.choice;
      EXPECT_EQ(report_runs[0], c.report_rows) << c.choice;
    }
  }
  EXPECT_EQ(FillChoices(MailListVariant::SentReports).size(), 4u);
}

TEST_F(ReportMail, MoreThanFiftyEmployeesAskFirst) {
  std::vector<DistributionRow> rows;
  for (int i = 1; i <= 51; ++i) rows.push_back(Row(i));
  for (const auto answer : {platform::Answer::No, platform::Answer::Yes}) {
    auto list = List(MailListVariant::Declarations, rows);
    host->queue_answer(answer);
    answers = {0};
    report_runs.clear();
    (void)list->FillNewMailOutput({});
    EXPECT_TRUE(host->saw("Vybráno více než 50 položek"));
    EXPECT_EQ(report_runs.size(), answer == platform::Answer::Yes ? 1u : 0u);
    EXPECT_EQ(list->OutputSet() != nullptr, answer == platform::Answer::Yes);
  }
}

TEST_F(ReportMail, PasswordsNeverReachMessagesTheGridOrTheSavedOutput) {
  auto list = List(MailListVariant::Declarations, FiveRows());
  answers = {0, 0};
  ASSERT_TRUE(list->FillNewMailOutput({}));
  list->SendMailOutput("");
  list->SendMailOutput("u@firma.cz");
  list->SetCurrentRow(0);
  list->Preview();
  std::string grid;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < pel::printtemplates::kDistributionColumns; ++c) grid += list->CellText(r, c) + ";";
  EXPECT_EQ(list->CellText(0, kColPE042), "QJO");
  std::ifstream in(Folder(MailListVariant::Declarations) + "001_0526.LEF", std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(saved.empty());
  for (const std::string& haystack : {host->texts(), grid, saved}) {
    EXPECT_EQ(haystack.find("TajneQjo"), std::string::npos);
    EXPECT_EQ(haystack.find("TajnePdf"), std::string::npos);
  }
}

TEST_F(ReportMail, DeletingTakesOnlyPlainFilesOfTheListsFolder) {
  const std::string folder = Folder(MailListVariant::Declarations);
  fs::create_directories(folder);
  std::ofstream(folder + "001_0526.LEF") << "x";
  std::ofstream(dir.path() + "other.LEF") << "x";
  fs::create_symlink(dir.path() + "other.LEF", folder + "002_0526.LEF");
  auto list = List(MailListVariant::Declarations, FiveRows());
  EXPECT_FALSE(list->DeleteMailOutputFile(dir.path() + "other.LEF"));
  EXPECT_FALSE(list->DeleteMailOutputFile(folder + "002_0526.LEF"));
  EXPECT_TRUE(list->DeleteMailOutputFile(folder + "001_0526.LEF"));
  EXPECT_TRUE(fs::exists(dir.path() + "other.LEF"));
  EXPECT_FALSE(fs::exists(folder + "001_0526.LEF"));
  EXPECT_EQ(files_changed, 1);
}

TEST(ReportMailOptions, BoxesOfThePrintFrame) {
  EXPECT_TRUE(ReportOptionsFromBoxes(std::nullopt, true).year_option);
  EXPECT_FALSE(ReportOptionsFromBoxes(std::nullopt, true).colour);
  EXPECT_FALSE(ReportOptionsFromBoxes(true, true).year_option);
  EXPECT_TRUE(ReportOptionsFromBoxes(true, true).colour);
  EXPECT_TRUE(ReportOptionsFromBoxes(false, std::nullopt).year_option);
}

}  // namespace
