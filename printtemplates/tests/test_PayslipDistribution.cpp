// The payslip distribution list: cell texts, pairing with the rendered
// output, the send choices (a row without output is never a recipient,
// "Jen neodeslané" after a reload), the attachments handed to the mail
// form, saving as Export/NNN_MMYY.LEF (and telling the user when all 999
// names are taken), and outputs that cannot be read.
#include "printtemplates/PayslipDistribution.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

#include "core/archive/raw_deflate.h"
#include "printtemplates/MailAttachments.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::printtemplates;
namespace fs = std::filesystem;

namespace {

TByteStream Bytes(const std::string& s) { return TByteStream(s.begin(), s.end()); }

// The id also serves as the personal record number, so a row passes the check for another
// employee's record until a test changes personal_id. Columns follow from the id: Row(11, ...)
// gets "111" in kColY1a and "11" in kColY1e. The PDF password is filled for each row ("pdf11"),
// while the QJO one may be empty.
DistributionRow Row(std::int32_t id, const std::string& name, const std::string& email, const std::string& type,
                    const std::string& qjo_password) {
  DistributionRow r;
  r.id = id;
  r.personal_id = id;
  r.items[kColJmeno] = name;
  r.items[kColY1a] = std::to_string(id + 100);
  r.items[kColY1e] = std::to_string(id);
  r.items[kColPE010] = email;
  r.items[kColPE042] = type;
  r.qjo_password = qjo_password;
  r.pdf_password = "pdf" + std::to_string(id);
  return r;
}

// Employee 11 has two pages, 12 one; 13 is not in the output.
void FillOutput(TQJFFileSetObject& set, bool packed) {
  // Each call appends one page as one member, and the set takes ownership of the stream. The order
  // of the calls therefore fixes the member numbers that the headers below refer to.
  const auto add = [&](const std::string& page) {
    if (packed) {
      const auto p = pel::core::DeflateRaw(reinterpret_cast<const std::uint8_t*>(page.data()), page.size());
      (void)set.AddStream(std::make_unique<TByteStream>(p));
    } else {
      (void)set.AddStream(std::make_unique<TByteStream>(Bytes(page)));
    }
  };
  // The flag has to agree with what add does to the bytes. A set marked packed but filled with
  // plain pages could not give back the page text that the tests compare.
  set.Packed = packed;
  // Month and year as MMYY: "0126" later shows up as "2026/01" in the mail subject and as the
  // ending of 001_0126.LEF.
  set.SetHeaderValue("Mes", "0126");
  add("EMF 11 a");
  add("EMF 11 b");
  add("EMF 12");
  // I0 to I2 name the employee of each member by its position, and A11 and A12 give the member
  // where that employee's pages begin: 11 starts at 0 and 12 at 2, after the two pages of 11.
  // Pages added above in another order would need these values changed too.
  set.SetHeaderValue("I0", "11");
  set.SetHeaderValue("I1", "11");
  set.SetHeaderValue("I2", "12");
  set.SetHeaderValue("A11", "0");
  set.SetHeaderValue("A12", "2");
}

// The hooks stand in for the dialogs, the payslip run and the mail form, and write what they are
// given into these vectors. They capture the fixture itself, so a distribution built from Hooks()
// must not outlive the test body.
struct Distribution : ::testing::Test {
  pel::samples::TempDir dir;
  // Not owned: guard holds the host from SetUp on, and this pointer is good for as long as guard
  // lives.
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard;
  std::vector<int> choices;  // answers of the choice dialog, in turn
  std::vector<int> preselected;
  std::vector<DistributionSend> sent;
  std::vector<std::vector<int>> runs;
  std::vector<std::vector<TByteStream>> shown;
  // Read when the run hook fires, not when Hooks() is called, so a test may still change it after
  // building its distribution.
  bool packed = true;

  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The pointer is taken before the move below, which leaves h empty.
    host = h.get();
    guard = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  std::vector<DistributionRow> Rows() {
    // The three rows cover the cases the tests need: 11 goes as QJO with a password, 12 as PDF
    // without a QJO password, and 13 has an address and a password but no pages in the output.
    return {Row(11, "Novák Jan", "jan@firma.cz", "0", "qjo11"), Row(12, "Malá Eva", "eva@firma.cz", "1", ""),
            Row(13, "Bez Výstupu", "bez@firma.cz", "0", "qjo13")};
  }
  DistributionHooks Hooks() {
    DistributionHooks h;
    // Each question uses up one queued answer, so a test sets choices again before the next call
    // that asks. With nothing queued the answer is -1, which is no entry of the list. The proposed
    // choice is recorded in either case.
    h.choose = [this](const std::vector<std::string>&, int pre) {
      preselected.push_back(pre);
      if (choices.empty()) return -1;
      const int c = choices.front();
      choices.erase(choices.begin());
      return c;
    };
    // The row indexes are recorded for each mode, but the output is filled in mode 2 alone.
    // FillOutput ignores the rows, so the output holds the pages of 11 and 12 whatever was
    // selected.
    h.run_payslips = [this](const std::vector<int>& rows, int mode, const PayslipRun&, TQJFFileSetObject* out) {
      runs.push_back(rows);
      if (mode == 2) FillOutput(*out, packed);
      return true;
    };
    // The mail form reports back through mark_sent, here at once and for employee 12 alone.
    // Employee 11 thus stays unsent, which the reload test builds on. The fixed time also keeps
    // saved files comparable byte for byte.
    h.send = [this](const DistributionSend& s) {
      sent.push_back(s);
      s.mark_sent(12, "18.12.2026 10:00");
    };
    h.show_members = [this](const std::vector<TByteStream>& m) { shown.push_back(m); };
    return h;
  }
  std::string Export() const { return dir.path() + "Export/"; }
};

}  // namespace

TEST_F(Distribution, ColumnsAndAttachmentTypeTexts) {
  TPayslipDistribution d(Rows(), dir.path(), Hooks());
  const auto& c = DistributionColumns();
  EXPECT_STREQ(c[kColVypLisD].identifier, "VypLisD");
  EXPECT_STREQ(c[kColOdeslId].caption, "Datum odeslání výplatního lístku");
  EXPECT_STREQ(c[kColPE042].short_caption, "Typ Přílohy");
  // Just "0" reads as QJO; an empty or unknown stored value such as "2" falls back to PDF. The
  // text is worked out on each CellText call, so editing the row in place is enough.
  for (const auto& [stored, shown_text] : std::vector<std::pair<std::string, std::string>>{
           {"0", "QJO"}, {"1", "PDF"}, {"", "PDF"}, {"2", "PDF"}}) {
    d.Rows()[0].items[kColPE042] = stored;
    EXPECT_EQ(d.CellText(0, kColPE042), shown_text) << stored;
  }
  // Pins the position, because other tests answer the send question with the bare index 2.
  EXPECT_EQ(SendChoices()[2], "Jen neodeslané");
}

TEST_F(Distribution, SendingNeedsAnOutputAndTheSendersAddress) {
  TPayslipDistribution d(Rows(), dir.path(), Hooks());
  d.SendPayslips("ucetni@firma.cz");
  EXPECT_TRUE(host->saw("Pro odeslání nejsou vytvořena žádná data"));
  choices = {0};
  ASSERT_TRUE(d.PrepareOutput());
  // An address of blanks counts as none. The output exists by now, so this call gets past the
  // first refusal and meets the second.
  d.SendPayslips(" ");
  EXPECT_TRUE(host->saw("Nelze odeslat - uživatel(účetní) nemá nastaven e-mail !!!"));
  EXPECT_TRUE(sent.empty());
}

TEST_F(Distribution, PreparedOutputIsSentSavedAndReloadedWithItsSentDates) {
  TPayslipDistribution d(Rows(), dir.path(), Hooks());
  choices = {0};
  ASSERT_TRUE(d.PrepareOutput());
  // The run gets row indexes, not employee ids: 0, 1, 2 stand for 11, 12, 13.
  EXPECT_EQ(runs, (std::vector<std::vector<int>>{{0, 1, 2}}));
  EXPECT_EQ(d.CellText(0, kColVypLisD), "0126");
  EXPECT_EQ(d.CellText(2, kColVypLisD), "") << "employee 13 has no payslip in the output";

  choices = {0};  // "Všechny"
  d.SendPayslips("ucetni@firma.cz");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].subject, "VL - 2026/01");
  EXPECT_EQ(sent[0].attachment_name, "Výplatní lístek");
  ASSERT_EQ(sent[0].recipients.size(), 2u) << "a row without output is never a recipient";
  EXPECT_EQ(sent[0].recipients[0].id, 11);
  EXPECT_EQ(sent[0].recipients[1].email, "eva@firma.cz");
  // The date reached the row through mark_sent, called from within the send hook.
  EXPECT_EQ(d.CellText(1, kColOdeslId), "18.12.2026 10:00");
  // The test never calls SaveOutput: sending itself writes the file, including the sent date, as
  // the reload below shows.
  ASSERT_TRUE(fs::exists(Export() + "001_0126.LEF"));

  // A reload shows who got it; "Jen neodeslané" leaves that row out.
  TPayslipDistribution again(Rows(), dir.path(), Hooks());
  // The rows are built afresh without any sent date, so the date seen next can only come from the
  // file.
  ASSERT_TRUE(again.LoadOutputFromFile(Export() + "001_0126.LEF"));
  EXPECT_EQ(again.CellText(1, kColOdeslId), "18.12.2026 10:00");
  choices = {2};
  sent.clear();
  again.SendPayslips("ucetni@firma.cz");
  EXPECT_EQ(preselected.back(), 2) << "without marked rows the unsent ones are proposed";
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].recipients.size(), 1u);
  EXPECT_EQ(sent[0].recipients[0].id, 11);
  EXPECT_FALSE(fs::exists(Export() + "002_0126.LEF")) << "a loaded output is saved under its own name";
}

TEST_F(Distribution, AttachmentsForTheMailForm) {
  TPayslipDistribution d(Rows(), dir.path(), Hooks());
  choices = {0};
  ASSERT_TRUE(d.PrepareOutput());
  DistributionAttachment a = d.ProvideAttachment(11, false);
  EXPECT_TRUE(a.handle);
  EXPECT_TRUE(a.joined) << "two pages of one employee go as one attachment";
  EXPECT_EQ(a.password, "qjo11");
  EXPECT_EQ(a.period, "0126");
  // Row 12 has type "1", so the PDF password "pdf12" is handed over and its empty QJO password
  // does not matter.
  a = d.ProvideAttachment(12, false);
  EXPECT_TRUE(a.handle);
  EXPECT_EQ(a.type, 1);
  EXPECT_EQ(a.password, "pdf12");
  // A single page comes as member, whereas several pages come as a joined set. The bytes are the
  // plain page although the set was filled deflated.
  ASSERT_TRUE(a.member);
  EXPECT_EQ(*a.member, Bytes("EMF 12")) << "unpacked";
  // Employee 13 has a row but no pages, and -1 has no row at all; both end without a handle.
  EXPECT_FALSE(d.ProvideAttachment(13, true).handle) << "no member";
  EXPECT_FALSE(d.ProvideAttachment(-1, true).handle);
  // The row still says employee 12 while its personal record now says 99, so nothing may be handed
  // out under that id.
  d.Rows()[1].personal_id = 99;
  EXPECT_FALSE(d.ProvideAttachment(12, true).handle) << "personal record of another employee";
  // Without its QJO password the attachment keeps a handle but carries neither a member nor joined
  // pages, so no unprotected payslip reaches the mail form.
  d.Rows()[0].qjo_password.clear();
  a = d.ProvideAttachment(11, false);
  EXPECT_TRUE(a.handle);
  EXPECT_FALSE(a.member);
  EXPECT_FALSE(a.joined) << "the mail form reports the missing password";
}

// An output whose members lie in a spool (as the screen's stored run
// gives it) is shown, handed to the mail form and saved as one held in
// memory is: an employee's pages read one after the other, and the saved
// file is the held output's byte for byte.
TEST_F(Distribution, ASpooledOutputIsShownSentAndSavedAsAHeldOne) {
  pel::samples::TempDir spools;
  const std::vector<TByteStream> two_pages = {Bytes("EMF 11 a"), Bytes("EMF 11 b")};
  // Filled by the held round, which has to run first, and compared with in the spooled round.
  std::string held_file;
  for (const bool spooled : {false, true}) {
    SCOPED_TRACE(spooled ? "spooled" : "held");
    // A new root for each round, so both save under 001_0126.LEF and neither is pushed to 002 by
    // the other's file.
    pel::samples::TempDir root;
    DistributionHooks hooks = Hooks();
    // Replaces the fixture's hook, because spooling has to be switched on before FillOutput adds
    // the first member. This version does not record into runs.
    hooks.run_payslips = [&](const std::vector<int>&, int mode, const PayslipRun&, TQJFFileSetObject* out) {
      if (spooled && !out->SpoolMembers(spools.path())) return false;
      if (mode == 2) FillOutput(*out, packed);
      return true;
    };
    TPayslipDistribution d(Rows(), root.path(), hooks);
    choices = {0};
    ASSERT_TRUE(d.PrepareOutput());
    ASSERT_NE(d.DataSet(), nullptr);
    EXPECT_EQ(d.DataSet()->Spooled(), spooled);
    // shown belongs to the fixture and outlives a round; without the clear the second round would
    // count two entries.
    shown.clear();
    d.SetCurrentRow(0);
    d.ShowStoredPayslip();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], two_pages);
    const DistributionAttachment joined = d.ProvideAttachment(11, false);
    ASSERT_TRUE(joined.joined);
    // Joined pages travel as a set, from which EmployeePages takes those of one employee in page
    // order.
    EXPECT_EQ(EmployeePages(joined.set, 11), two_pages);
    const DistributionAttachment one = d.ProvideAttachment(12, false);
    ASSERT_TRUE(one.member);
    EXPECT_EQ(*one.member, Bytes("EMF 12"));
    // The answer queued for PrepareOutput is used up, and SendPayslips asks again before it sends
    // and saves.
    choices = {0};
    d.SendPayslips("ucetni@firma.cz");
    std::ifstream in(root.path() + "Export/001_0126.LEF", std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::string file((std::istreambuf_iterator<char>(in)), {});
    if (spooled)
      EXPECT_EQ(file, held_file);
    else
      held_file = file;
  }
}

TEST_F(Distribution, AllNumbersTakenIsToldAndNothingIsOverwritten) {
  fs::create_directories(Export());
  // Takes each three-digit number of the period, from 001_0126.LEF to 999_0126.LEF, so no free
  // name is left.
  for (int n = 1; n <= 999; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "%03d_0126.LEF", n);
    dir.write_file("Export/" + std::string(name), "old");
  }
  // A thousandth file, of period 0226; the message still speaks of 999 outputs because numbers are
  // counted per period.
  dir.write_file("Export/001_0226.LEF", "other month");
  TPayslipDistribution d(Rows(), dir.path(), Hooks());
  choices = {0};
  ASSERT_TRUE(d.PrepareOutput());
  EXPECT_FALSE(d.SaveOutput());
  EXPECT_TRUE(host->saw("již obsahuje 999 výstupů období 0126"));
  // A save that found no name must not leave one behind in the set.
  EXPECT_EQ(d.DataSet()->FileName(), "");
  // Deleting 500 opens the one gap in the numbering, and the next save of the same output has to
  // find it.
  EXPECT_TRUE(d.DeleteOutputFile(Export() + "500_0126.LEF"));
  EXPECT_TRUE(d.SaveOutput());
  EXPECT_EQ(d.DataSet()->FileName(), Export() + "500_0126.LEF");
}

TEST_F(Distribution, TwoScreensSavingAtOnceNeverReplaceEachOthersOutput) {
  constexpr int kEach = 40;
  // Runs in both processes, so it counts failures instead of using test assertions, whose results
  // in the child would never reach the parent. Each turn takes a new set without a file name, and
  // so has to claim a number of its own.
  const auto save_outputs = [this] {
    int failed = 0;
    for (int i = 0; i < kEach; ++i) {
      TPayslipDistribution d(Rows(), dir.path(), Hooks());
      auto set = std::make_unique<TQJFFileSetObject>();
      FillOutput(*set, false);
      d.TakeDataSet(std::move(set));
      if (!d.SaveOutput()) ++failed;
    }
    return failed;
  };
  // Made before the fork, so that the two processes compete for file names and not for creating
  // the folder.
  fs::create_directories(Export());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves by _exit, which runs no destructors and no test teardown; otherwise it would
  // remove the temporary folder the parent is still using. Its exit code carries the result: 0
  // when no save failed, 1 otherwise.
  if (child == 0) _exit(save_outputs() == 0 ? 0 : 1);
  const int failed_here = save_outputs();
  int status = 0;
  // Waiting comes after the parent's own saves, so that the two loops can overlap, and before the
  // files are counted, so that the child has finished writing.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(failed_here, 0);
  int outputs = 0;
  for (const auto& entry : fs::directory_iterator(Export())) {
    ++outputs;
    // A name may be claimed before its content is written; an empty file here would be a claim
    // whose content never followed.
    EXPECT_GT(entry.file_size(), 0u) << entry.path() << " is a reserved name left empty";
  }
  EXPECT_EQ(outputs, 2 * kEach) << "every save keeps its own numbered output";
}

TEST_F(Distribution, APeriodThatIsNoPlainMonthNeverBecomesAPath) {
  TPayslipDistribution d(Rows(), dir.path(), Hooks());
  auto set = std::make_unique<TQJFFileSetObject>();
  FillOutput(*set, false);
  // Overwrites the good "0126" from FillOutput. The period becomes part of the file name, so one
  // with path separators has to be refused before anything is created, the Export folder included.
  set->SetHeaderValue("Mes", "../../x");
  d.TakeDataSet(std::move(set));
  EXPECT_FALSE(d.SaveOutput());
  EXPECT_TRUE(host->saw("období výstupu \"../../x\" není platné"));
  EXPECT_FALSE(fs::exists(Export()));
  EXPECT_FALSE(fs::exists(dir.path() + "x.LEF"));
}

TEST_F(Distribution, SelectionsAndStoredPayslips) {
  TPayslipDistribution d(Rows(), dir.path(), Hooks());
  d.ShowStoredPayslip();
  EXPECT_TRUE(host->saw("Nejsou naplněny žádné výstupy"));
  // Choices 3 and 4 both find nothing but tell it in different words, so each text is checked by
  // itself.
  EXPECT_TRUE(d.BuildPrintSelection(3).empty());
  EXPECT_TRUE(host->saw("Výběru neodpovídají žádné položky."));
  EXPECT_TRUE(d.BuildPrintSelection(4).empty());
  EXPECT_TRUE(host->saw("Výběru neodpovídají žádné položky ( řádky ) !!!"));
  d.Rows()[2].marked = true;
  d.Rows()[1].wants_mail = true;
  // Choice 1 picks the marked rows and choice 2 those that want mail; the results are row indexes,
  // here 2 for employee 13 and 1 for employee 12.
  EXPECT_EQ(d.BuildPrintSelection(1), std::vector<int>{2});
  EXPECT_EQ(d.BuildPrintSelection(2), std::vector<int>{1});
  choices = {1};
  ASSERT_TRUE(d.PrepareOutput());
  EXPECT_EQ(preselected.back(), 1) << "marked rows propose the marked choice";

  // The run was made for the marked row 2 alone, yet row 0 has pages, because FillOutput writes
  // the same output for any selection.
  d.SetCurrentRow(0);
  d.ShowStoredPayslip();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (std::vector<TByteStream>{Bytes("EMF 11 a"), Bytes("EMF 11 b")}));
  d.SetCurrentRow(2);
  d.ShowStoredPayslip();
  EXPECT_TRUE(host->saw("Sestava není dostupná "));
}

TEST_F(Distribution, DamagedOutputFileIsToldAndTheCurrentOutputStays) {
  TPayslipDistribution d(Rows(), dir.path(), Hooks());
  choices = {0};
  ASSERT_TRUE(d.PrepareOutput());
  const TQJFFileSetObject* before = d.DataSet();
  // The length 9 counts two control bytes and the seven letters of "garbage".
  const std::string bad = dir.write_file("Export/003_0126.LEF", std::string("\x01\x02garbage", 9));
  EXPECT_FALSE(d.LoadOutputFromFile(bad));
  EXPECT_TRUE(host->saw("Výstup " + bad + " nelze načíst"));
  // Compares the pointer, not the content: a failed load has to leave the very same set in place,
  // not a copy or an empty one.
  EXPECT_EQ(d.DataSet(), before);
  EXPECT_EQ(d.CellText(0, kColVypLisD), "0126");
}

TEST_F(Distribution, KindOfPayslipsChosenAtOpeningAndForEachRun) {
  const std::string program = dir.make_dir("prog");
  const std::string tests = dir.make_dir("tests");
  DistributionCompanyLists lists;
  lists.a = {10, 11};
  lists.b = {11};
  lists.c = {11, 12};
  lists.d = {13};
  lists.e = 14;
  struct Case {
    const char* what;
    std::int32_t company;
    char p124;
    int variant;
    PayslipView view;
  };
  // Variant and view are decided separately. List A alone gives variant 12, while company 11, on
  // A, B and C, gets 51. For company 13 the variant stays 1 and just the view differs, plain paper
  // with 'T' and the forms with 'V'.
  const Case cases[] = {
      {"plain company", 1, ' ', 1, PayslipView::OntoForms},
      {"list A", 10, ' ', 12, PayslipView::PlainPaper},
      {"list A and B, then C", 11, ' ', 51, PayslipView::PlainPaper},
      {"Z wins over the lists", 10, 'Z', 4, PayslipView::PlainPaper},
      {"T on list D", 13, 'T', 1, PayslipView::PlainPaper},
      {"V on list D keeps the forms", 13, 'V', 1, PayslipView::OntoForms},
      {"Q", 1, 'Q', 1, PayslipView::Bvst},
  };
  for (const Case& c : cases) {
    const DistributionSetup s = ChooseDistributionSetup(program, tests, c.company, c.p124, lists);
    // 0 means that the question was not put; once it is, No gives 7 and Yes gives 6, as checked
    // further down.
    EXPECT_EQ(s.answer, 0) << c.what;
    EXPECT_EQ(s.variant, c.variant) << c.what;
    EXPECT_EQ(s.view, c.view) << c.what;
  }
  EXPECT_TRUE(host->entries().empty()) << "nobody is asked without the marker or the list";

  dir.write_file("tests/OldVLbvst.txt", "");
  EXPECT_EQ(ChooseDistributionSetup(program, tests, 1, 'U', lists).view, PayslipView::Vl2);

  // Empty files are enough, as their presence is what counts. With both in the program folder the
  // forms question is asked and send_without_password is set.
  dir.write_file("prog/VolbaVyb.ON", "");
  dir.write_file("prog/PdfPas.off", "");
  host->queue_answer(platform::Answer::No);
  const DistributionSetup no = ChooseDistributionSetup(program, tests, 1, ' ', lists);
  EXPECT_TRUE(host->saw("Chcete výplatní lístky do formuláře (Ne = na čistý papír) ?"));
  EXPECT_EQ(no.answer, 7);
  EXPECT_TRUE(no.send_without_password);
  EXPECT_EQ(no.view, PayslipView::PlainPaper);
  host->queue_answer(platform::Answer::Yes);
  const DistributionSetup yes = ChooseDistributionSetup(program, tests, 10, 'T', lists);
  EXPECT_EQ(yes.answer, 6);
  EXPECT_EQ(yes.view, PayslipView::OntoForms) << "Yes keeps the forms even for plain-paper companies";

  // Storing plain paper runs the negative variant; company E keeps the forms.
  const DistributionSetup a = ChooseDistributionSetup(dir.path(), tests, 10, ' ', lists);
  // The sign carries the paper: storing (mode 2) negates variant 12 and mode 1 passes it as it is.
  EXPECT_EQ(ChoosePayslipRun(a, 2, 10, ' ', lists).argument, -12);
  EXPECT_EQ(ChoosePayslipRun(a, 1, 10, ' ', lists).argument, 12);
  EXPECT_EQ(ChoosePayslipRun(a, 2, 14, ' ', lists).view, PayslipView::OntoForms);
  const DistributionSetup forms = ChooseDistributionSetup(dir.path(), tests, 1, ' ', lists);
  // Only the run in mode 1 is given an answer: No to one payslip per page yields argument 0, while
  // the stored run below yields 2.
  host->queue_answer(platform::Answer::No);
  EXPECT_EQ(ChoosePayslipRun(forms, 1, 1, ' ', lists).argument, 0);
  EXPECT_TRUE(host->saw("Chcete tisknout jeden výplatní lístek na stránku ?"));
  EXPECT_EQ(ChoosePayslipRun(forms, 2, 1, ' ', lists).argument, 2);
}

// The company lists are the installation's settings: none by default, read
// from the file as written, and a file with a value that is no list of
// company IDs lists nobody rather than somebody wrongly.
TEST_F(Distribution, CompanyListsAreSettingsOfTheInstallation) {
  DistributionCompanyLists lists;
  // A leftover value, to show that loading empties the lists even when there is no file, which
  // counts as success.
  lists.a = {99};
  EXPECT_TRUE(LoadDistributionCompanyLists(dir.path() + "none/DISTRIB.INI", lists));
  EXPECT_TRUE(lists.asked.empty() && lists.a.empty() && lists.b.empty() && lists.c.empty() && lists.d.empty() &&
              lists.protected_domain.empty());
  EXPECT_EQ(lists.e, -1);

  const std::string path = dir.path() + "DISTRIB.INI";
  // Mixes the accepted separators, namely comma, comma with a space, semicolon and space, along
  // with blanks around a value.
  dir.write_file("DISTRIB.INI",
                 "[CompanyLists]\r\nAsked=5\r\nA=10, 11\r\nB=11\r\nC=11;12\r\nD= 13 \r\nE=14\r\n"
                 "ProtectedDomain=25596641 47114983\r\n");
  ASSERT_TRUE(LoadDistributionCompanyLists(path, lists));
  EXPECT_EQ(lists.asked, std::vector<std::int32_t>{5});
  EXPECT_EQ(lists.a, (std::vector<std::int32_t>{10, 11}));
  EXPECT_EQ(lists.b, std::vector<std::int32_t>{11});
  EXPECT_EQ(lists.c, (std::vector<std::int32_t>{11, 12}));
  EXPECT_EQ(lists.d, std::vector<std::int32_t>{13});
  EXPECT_EQ(lists.e, 14);
  EXPECT_EQ(lists.protected_domain, (std::vector<std::int32_t>{25596641, 47114983}));
  EXPECT_TRUE(CompanyListed(lists.protected_domain, 47114983));
  EXPECT_EQ(ChooseDistributionSetup(dir.make_dir("prog"), dir.make_dir("tests"), 10, ' ', lists).variant, 12);

  // One fault each: a word among numbers, a fraction, a negative ID, two values where E takes one,
  // and a number beyond the 32-bit range (at most 2147483647).
  for (const char* bad : {"A=10,x", "B=1.5", "C=-3", "E=14,15", "Asked=99999999999"}) {
    SCOPED_TRACE(bad);
    // The valid D=13 stands before the bad line, so it may already have been read when the fault
    // is met. Neither it nor the earlier {1} may survive, since one bad value voids the whole
    // file.
    dir.write_file("DISTRIB.INI", std::string("[CompanyLists]\r\nD=13\r\n") + bad + "\r\n");
    lists.d = {1};
    EXPECT_FALSE(LoadDistributionCompanyLists(path, lists));
    EXPECT_TRUE(lists.d.empty());
    EXPECT_EQ(lists.e, -1);
  }
}
