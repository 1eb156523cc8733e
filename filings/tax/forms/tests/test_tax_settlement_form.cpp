// The main screen of the settlement of tax from dependent activity,
// offscreen: what its opening makes, the questions and results of every
// refill, the annex lists and pages it opens, the export, the portal with
// its browser menu, and table form 99.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/app/map_links.h"
#include "filings/tax/TaxStatement.h"
#include "filings/tax/forms/TaxFormOpeners.h"
#include "filings/tax/forms/F_DanPrij.h"
#include "filings/tax/forms/TaxStatementPages.h"
#include "filings/tax/forms/tests/tax_print_fixture.h"
#include "filings/tax/tests/tax_test_files.h"
#include "mainwindow/engine/TableDispatch.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "tableview/engine/TableFormOpeners.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::tax {
namespace {

namespace fs = std::filesystem;
using platform::Answer;

// The headcount of month 12 is the mark by which the tests tell which file a form has loaded: 3
// for a file made beforehand, 5 or 9 for one written by the recorder's creation. The value is
// narrowed to 16 bits, so it has to stay within 0 to 65535. The ASSERT macros return from this
// helper alone; the calling test runs on.
void WriteStatementFile(const std::string& path, std::int32_t employees_in_december) {
  Type_DanPrijVyuct_obj r;
  r.SetText(vd6::vdadpz_typ, "B");
  r.SetEmployees(12, static_cast<std::uint16_t>(employees_in_december));
  fs::create_directories(fs::path(path).parent_path());
  auto stream = TDanPrijVyuctStream::CreateForUpdate(path, 1);
  ASSERT_TRUE(stream->WriteRecord(r));
}

// Opening for output cuts an existing file to zero length, so a touched annex is present but
// empty. That is enough where a test looks only at whether the file exists.
void Touch(const std::string& path) { std::ofstream(path, std::ios::binary) << ""; }

// What the screen started, recorded; the creation writes the pieces'
// new files as the payroll would.
struct Recorder {
  // Has to be set before the creation action runs, since that action writes to these paths.
  TTaxStatementPaths paths;
  // Holds each piece asked for, in order, including those whose creation was told to fail.
  std::vector<TaxStatementPiece> created;
  std::vector<std::string> opened;  // "annex n code", "page n", "payer n", "export", "web address"
  bool create_fails = false;
  int reopen_annex = 0;  // how often an annex list asks to be shown again
  std::int32_t next_headcount = 5;

  // The actions capture this recorder by pointer, so it has to stay at its address and outlive
  // every form that may call them.
  TTaxSettlementActions Actions() {
    TTaxSettlementActions a;
    a.create = [this](TaxStatementPiece piece) {
      created.push_back(piece);
      // A failing creation returns before writing, so the files of an earlier run stay as they
      // were while the request is still recorded.
      if (create_fails) return false;
      if (piece == TaxStatementPiece::All || piece == TaxStatementPiece::Statement)
        WriteStatementFile(paths.new_statement, next_headcount);
      // All makes the four annexes, Statement makes 1, 3 and 4 and leaves 2 alone, and an annex
      // piece makes only its own file. For Annex3 the sum Annex1 + n - 1 matches at n = 3, which
      // relies on the annex enumerators being consecutive.
      for (int n = 1; n <= 4; ++n) {
        const bool made = piece == TaxStatementPiece::All ||
                          (piece == TaxStatementPiece::Statement && n != 2) ||
                          static_cast<int>(piece) == static_cast<int>(TaxStatementPiece::Annex1) + n - 1;
        if (made) Touch(paths.new_annex[static_cast<std::size_t>(n - 1)]);
      }
      return true;
    };
    a.open_annex = [this](int annex, const std::string& code) {
      opened.push_back("annex " + std::to_string(annex) + " " + code);
      // The old value is compared and then lowered: starting from 2 the answers are true, true,
      // false, so the list is shown three times. Afterwards the counter is negative and further
      // lists open once.
      return reopen_annex-- > 0;
    };
    a.show_page = [this](int page, TDanPrijVyuct_obj& s) {
      // The read-only mark is taken at the moment the page opens, so it tells whether the form
      // held the file for writing just then.
      opened.push_back("page " + std::to_string(page) + (s.IsReadOnly() ? " read-only" : ""));
    };
    a.open_payer = [this](int action, TDanPrijVyuct_obj&) { opened.push_back("payer " + std::to_string(action)); };
    a.export_xml = [this](const TTaxStatementPaths&) { opened.push_back("export"); };
    a.open_page = [this](const std::string& address) { opened.push_back("web " + address); };
    a.print_statement = [this] { opened.push_back("print"); };
    return a;
  }
};

// Runs the screen over files in the test's own folder, with the recorder in place of the real
// actions. A test that needs other actions replaces them before it constructs the form.
class TaxSettlementForm : public testfiles::TaxFileTest {
 protected:
  // The Qt application has to exist before the first widget is constructed.
  void SetUp() override {
    (void)qt_test_app();
    rec_.paths = TTaxStatementPaths::InFolder(dir_.path());
    base::CurrentAppContext().LayerOpeners<TTaxFormOpeners>().settlement = rec_.Actions();
  }
  // The registered actions point into rec_, so they are dropped before the fixture and its
  // recorder are destroyed.
  void TearDown() override { base::CurrentAppContext().ClearLayerOpeners(); }

  // A period where everything was made already.
  void MadeEarlier() {
    // 3 differs from the recorder's default of 5, so a form showing 3 has loaded this file and not
    // made a new one.
    WriteStatementFile(rec_.paths.new_statement, 3);
    for (const std::string& p : rec_.paths.new_annex) Touch(p);
  }
  // The name has to exist in the form: a missing button is reported as a failure, but callers use
  // the returned pointer at once.
  static QPushButton* Button(QWidget& form, const char* name) {
    auto* b = form.findChild<QPushButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
  }
  // Covers the annex lists, the three pages and the payer button, but not the refill or export
  // buttons. After the first disabled button the remaining names are no longer looked up.
  static bool AnnexButtonsEnabled(QWidget& form) {
    bool all = true;
    for (const char* n : {"b_Priloha1", "b_Priloha2", "b_Priloha3", "b_Priloha4", "b_Strana1", "b_Strana2",
                          "b_Strana3", "b_Zastupce"})
      all = all && Button(form, n)->isEnabled();
    return all;
  }

  Recorder rec_;
};

// The last case has no files for annexes 2 to 4 and still creates nothing: only the statement and
// annex 1 decide whether the opening makes everything.
TEST_F(TaxSettlementForm, OpeningMakesEverythingWhenTheStatementOrAnnexOneIsMissing) {
  struct Case {
    const char* what;
    bool statement, annex1;
    bool creates;
  };
  for (const Case& c : {Case{"a period without files", false, false, true},
                        Case{"annex 1 missing", true, false, true}, Case{"annex 1 alone", false, true, true},
                        Case{"both there", true, true, false}}) {
    SCOPED_TRACE(c.what);
    // Each creation leaves a full set of files behind, which would make the next case look like a
    // period already made.
    for (const auto& e : fs::directory_iterator(dir_.path())) fs::remove(e.path());
    rec_.created.clear();
    if (c.statement) WriteStatementFile(rec_.paths.new_statement, 3);
    if (c.annex1) Touch(rec_.paths.new_annex[0]);
    TF_VyuctDanPrij form(nullptr, rec_.paths);
    EXPECT_EQ(rec_.created, c.creates ? std::vector<TaxStatementPiece>{TaxStatementPiece::All}
                                      : std::vector<TaxStatementPiece>{});
    EXPECT_TRUE(AnnexButtonsEnabled(form));
    // With creation the statement reads 5 even where a file with 3 was there before, so the load
    // has to come after the creation.
    EXPECT_EQ(form.Statement().Employees(12), c.creates ? 5 : 3) << "the statement is loaded";
  }
}

// Both errors leave the constructor as exceptions, so no half-opened form exists. Code 5900 stands
// for a failed creation and 5901 for a statement that cannot be loaded.
TEST_F(TaxSettlementForm, AFailedOpeningRaisesItsApplicationError) {
  rec_.create_fails = true;
  try {
    TF_VyuctDanPrij form(nullptr, rec_.paths);
    ADD_FAILURE() << "opened";
  } catch (const base::TCommonException& e) {
    EXPECT_EQ(e.ErrorCode(), 5900);
    EXPECT_EQ(e.Message(), "Nepodařilo se vytvořit soubor parametrů pro\rVyúčtování daně z příjmů");
  }
  // A statement file cut short cannot be loaded.
  rec_.create_fails = false;
  // Together with the touched annex 1 this makes the period look complete, so the opening skips
  // the creation and reaches the load, which fails on the five bytes.
  std::ofstream(rec_.paths.new_statement, std::ios::binary) << "short";
  Touch(rec_.paths.new_annex[0]);
  try {
    TF_VyuctDanPrij form(nullptr, rec_.paths);
    ADD_FAILURE() << "opened";
  } catch (const base::TCommonException& e) {
    EXPECT_EQ(e.ErrorCode(), 5901);
  }
}

// Annexes 1 and 2 ask on every refill, while 3 and 4 ask only when their edited file exists. Each
// case then goes through a declined, an accepted, a failed and a repeated refill on the same form.
TEST_F(TaxSettlementForm, AnnexRefillsAskOnlyWhereEditsCouldBeLost) {
  struct Case {
    int annex;
    bool edited;  // the annex's edited file exists
    bool asks;
  };
  for (const Case& c : {Case{1, false, true}, Case{2, false, true}, Case{3, false, false}, Case{3, true, true},
                        Case{4, false, false}, Case{4, true, true}}) {
    SCOPED_TRACE("annex " + std::to_string(c.annex) + (c.edited ? " edited" : ""));
    MadeEarlier();
    const std::string edited = rec_.paths.edited_annex[static_cast<std::size_t>(c.annex - 1)];
    // Sets the starting state whatever the cases before left; removing a file that is not there is
    // no error.
    fs::remove(edited);
    if (c.edited) Touch(edited);
    TF_VyuctDanPrij form(nullptr, rec_.paths);
    // The refill button of annex 1 is named by a longer pattern than the others, for example
    // "b_Priloha1_VytvorSoubor" against "b_Pril3_VytvorSoubor".
    const std::string refill =
        c.annex == 1 ? "b_Priloha1_VytvorSoubor" : "b_Pril" + std::to_string(c.annex) + "_VytvorSoubor";
    QPushButton* list = Button(form, ("b_Priloha" + std::to_string(c.annex)).c_str());

    // Declined: nothing made, nothing changed.
    host().clear();
    rec_.created.clear();
    if (c.asks) {
      // The answer is queued ahead of the click because the question is asked and answered while
      // click() is still running.
      host().queue_answer(Answer::No);
      Button(form, refill.c_str())->click();
      ASSERT_EQ(host().entries().size(), 1u) << host().texts();
      EXPECT_EQ(host().entries()[0].message.caption, "Pokračovat?");
      EXPECT_EQ(host().entries()[0].default_answer, Answer::No);
      EXPECT_NE(host().entries()[0].message.text.find("přílohu č." + std::to_string(c.annex)), std::string::npos);
      EXPECT_TRUE(rec_.created.empty());
      EXPECT_TRUE(list->isEnabled());
      host().queue_answer(Answer::Yes);
    }
    // Drops the entries of the declined question so that the count below covers this click alone.
    // The test relies on the Yes queued above surviving this call.
    host().clear();
    Button(form, refill.c_str())->click();
    EXPECT_EQ(host().entries().size(), c.asks ? 1u : 0u) << host().texts();
    // The declined click added nothing, so the one entry comes from the accepted refill, or from
    // the only click where no question is asked.
    EXPECT_EQ(rec_.created.size(), 1u);

    // A failed run disables the list and says so.
    rec_.create_fails = true;
    if (c.asks) host().queue_answer(Answer::Yes);
    host().clear();
    Button(form, refill.c_str())->click();
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(host().saw("Vyúčtování daně z příjmů - Příloha č." + std::to_string(c.annex))) << host().texts();
    rec_.create_fails = false;
    if (c.asks) host().queue_answer(Answer::Yes);
    // A successful refill is what enables the list button again after the failure.
    Button(form, refill.c_str())->click();
    EXPECT_TRUE(list->isEnabled());
  }
}

// Declining leaves the loaded statement at 3; accepting replaces both the file and the statement
// held by the open form, without reopening the screen.
TEST_F(TaxSettlementForm, TheStatementRefillAsksThenMakesAndReloads) {
  MadeEarlier();
  TF_VyuctDanPrij form(nullptr, rec_.paths);
  host().queue_answer(Answer::No);
  Button(form, "b_VyucDanPrij_VytvorSoubor")->click();
  EXPECT_TRUE(rec_.created.empty());
  EXPECT_TRUE(host().saw("Tato akce smaže již vytvořený formulář a údaje o zástupci"));
  EXPECT_EQ(form.Statement().Employees(12), 3);

  // A third value, unlike the 3 on disk and the default 5, shows that the form reloaded the file
  // this refill wrote.
  rec_.next_headcount = 9;
  host().queue_answer(Answer::Yes);
  Button(form, "b_VyucDanPrij_VytvorSoubor")->click();
  EXPECT_EQ(rec_.created, std::vector<TaxStatementPiece>{TaxStatementPiece::Statement});
  EXPECT_EQ(form.Statement().Employees(12), 9);

  // Everything, and its failure shown as the application error 5900.
  rec_.created.clear();
  rec_.create_fails = true;
  host().clear();
  host().queue_answer(Answer::Yes);
  Button(form, "b_VytvorSoubor")->click();
  EXPECT_EQ(rec_.created, std::vector<TaxStatementPiece>{TaxStatementPiece::All});
  EXPECT_TRUE(host().saw("Tato akce smaže již vytvořené formuláře a všechny přílohy")) << host().texts();
  EXPECT_TRUE(host().saw("Nepodařilo se vytvořit soubory\rVyúčtování daně z příjmů")) << host().texts();
  // Unlike a failed refill of a single annex, a failed refill of everything leaves the list and
  // page buttons enabled.
  EXPECT_TRUE(AnnexButtonsEnabled(form));
}

TEST_F(TaxSettlementForm, AnnexListsOpenWithTheirCodesAndAgainWhileAsked) {
  MadeEarlier();
  // Annex 3 alone does not set off a creation at the opening, so the file is still missing when
  // its list button is pressed.
  fs::remove(rec_.paths.new_annex[2]);
  TF_VyuctDanPrij form(nullptr, rec_.paths);
  rec_.reopen_annex = 2;
  Button(form, "b_Priloha1")->click();
  EXPECT_EQ(rec_.opened, (std::vector<std::string>{"annex 1 W102T", "annex 1 W102T", "annex 1 W102T"}));
  rec_.opened.clear();
  // The counter fell to -1 during annex 1, so these lists are not asked for again and each is
  // recorded once.
  Button(form, "b_Priloha2")->click();
  Button(form, "b_Priloha4")->click();
  // Annex 3's files were deleted: it is made first, with no question.
  host().clear();
  Button(form, "b_Priloha3")->click();
  EXPECT_TRUE(host().entries().empty()) << host().texts();
  EXPECT_EQ(rec_.created, std::vector<TaxStatementPiece>{TaxStatementPiece::Annex3});
  EXPECT_EQ(rec_.opened, (std::vector<std::string>{"annex 2 W101T", "annex 4 W169T", "annex 3 W168T"}));
}

TEST_F(TaxSettlementForm, WithoutAnOpenerTheAnnexGoesToItsTableForm) {
  MadeEarlier();
  TTaxSettlementActions a = rec_.Actions();
  // With no opener set, the screen falls back to the table form registered under the annex's table
  // number, 167 for annex 3 with code W168T.
  a.open_annex = nullptr;
  base::CurrentAppContext().LayerOpeners<TTaxFormOpeners>().settlement = a;
  TF_VyuctDanPrij form(nullptr, rec_.paths);
  std::vector<std::string> calls;
  // Returning true asks for the form again: after the first call the list holds one entry, so
  // true; after the second it holds two, so false. Two calls result.
  tableview::RegisterTableFormOpener(167, [&](const tableview::TTableFormCall& c) {
    calls.push_back(c.table_code + (c.read_only ? " read-only" : ""));
    return calls.size() < 2;
  });
  Button(form, "b_Priloha3")->click();
  // An empty function takes the opener out again. The lambda refers to a local list, and the next
  // click needs the table to have no opener.
  tableview::RegisterTableFormOpener(167, {});
  EXPECT_EQ(calls, (std::vector<std::string>{"W168T", "W168T"}));
  Button(form, "b_Priloha3")->click();
  EXPECT_TRUE(host().saw("Tabulka 167 není v této verzi programu k dispozici.")) << host().texts();
}

TEST_F(TaxSettlementForm, PagesAndThePayerFormOpenOnTheStatementAndLeaveTheFileClosed) {
  MadeEarlier();
  TF_VyuctDanPrij form(nullptr, rec_.paths);
  // A second object on the same files plays the other user: it can take the file for writing only
  // while the form does not hold it.
  TDanPrijVyuct_obj other(rec_.paths.new_statement, rec_.paths.edited_statement);
  ASSERT_EQ(other.Load(), kTaxRead);
  for (const char* b : {"b_Strana1", "b_Strana2", "b_Strana3", "b_Zastupce"}) {
    Button(form, b)->click();
    // Closed after each: another user may now take the file for writing.
    EXPECT_EQ(other.OpenForWrite("x"), 0) << b;
    // Releases the file before the next button, which would otherwise open its page read-only.
    other.CloseFile();
  }
  EXPECT_EQ(rec_.opened, (std::vector<std::string>{"page 1", "page 2", "page 3", "payer 1"}));
  // This time the file stays held, so page 2 still opens, but read-only and with the note to the
  // user.
  ASSERT_EQ(other.OpenForWrite("x"), 0);
  rec_.opened.clear();
  host().clear();
  Button(form, "b_Strana2")->click();
  EXPECT_EQ(rec_.opened, std::vector<std::string>{"page 2 read-only"});
  EXPECT_TRUE(host().saw(kTaxSettlementViewOnlyNote)) << host().texts();
}

TEST_F(TaxSettlementForm, ThePageButtonsShowTheEditPages) {
  MadeEarlier();
  TTaxSettlementActions a = rec_.Actions();
  a.show_page = nullptr;
  base::CurrentAppContext().LayerOpeners<TTaxFormOpeners>().settlement = a;
  // Static, so the lambda below reaches it without a capture. It is cleared first because it keeps
  // its content if the test runs again in the same process.
  static std::vector<std::string> shown;
  shown.clear();
  const TTaxPageShower before = SetTaxPageShower([](TTaxStatementPage& page) {
    // The shower stands in for displaying the page, so nothing waits for a user. The expected
    // names carry no "modified", so filling a page from the statement must not count as an edit.
    shown.push_back(page.objectName().toStdString() + (page.IsModified() ? " modified" : ""));
  });
  TF_VyuctDanPrij form(nullptr, rec_.paths);
  for (const char* b : {"b_Strana1", "b_Strana2", "b_Strana3"}) Button(form, b)->click();
  (void)SetTaxPageShower(before);
  EXPECT_EQ(shown, (std::vector<std::string>{"F_VyuctDPstr1", "F_VyuctDPstr2", "F_VyuctDPstr3"}));
}

// Annexes 3 and 4 may be missing after the opening, which looks only at the statement and annex 1,
// so the export has to make them itself, in that order and without a question.
TEST_F(TaxSettlementForm, TheExportMakesMissingCorrectionAnnexesFirst) {
  MadeEarlier();
  fs::remove(rec_.paths.new_annex[2]);
  fs::remove(rec_.paths.new_annex[3]);
  TF_VyuctDanPrij form(nullptr, rec_.paths);
  Button(form, "b_ExportXML")->click();
  EXPECT_EQ(rec_.created, (std::vector<TaxStatementPiece>{TaxStatementPiece::Annex3, TaxStatementPiece::Annex4}));
  EXPECT_EQ(rec_.opened, std::vector<std::string>{"export"});
  EXPECT_TRUE(host().entries().empty()) << host().texts();
}

TEST_F(TaxSettlementForm, ThePortalOpensOnTheHostOfTheSettingInTheChosenBrowser) {
  // The link settings and the preferred browser are shared beyond this form, so both are set back
  // at the end of the test.
  const core::MapLinkSettings saved = core::GetMapLinkSettings();
  const std::string ini = dir_.path() + "/LINKS.INI";
  // The host is given with a trailing slash, while the expected address has a single slash between
  // host and path.
  std::ofstream(ini) << "[Links]\nTaxPortalHost=https://portal.example/\n";
  ASSERT_TRUE(core::LoadMapLinkSettings(ini));
  const std::string address = "web https://portal.example/adistc/adis/idpr_epo/epo2/form/form_uvod.faces"
                              "?pisemnost=DPZVD6&ext=t";
  MadeEarlier();
  TF_VyuctDanPrij form(nullptr, rec_.paths);
  Button(form, "b_WebDP")->click();
  ASSERT_NE(form.BrowserMenu(), nullptr);
  QList<QAction*> items;
  for (QAction* a : form.BrowserMenu()->actions())
    if (!a->isSeparator()) items.push_back(a);
  // Six entries without the separator: five browsers, then the default. In the full action list
  // the separator is at index 5 and the default at index 6.
  ASSERT_EQ(items.size(), 6);
  EXPECT_EQ(items[5]->text().toStdString(), "Otevřít v základním");
  EXPECT_TRUE(form.BrowserMenu()->actions()[5]->isSeparator()) << "between Opera and the default";
  form.findChild<QAction*>("mi_Firefox")->trigger();
  EXPECT_EQ(core::GetPreferredBrowser(), "f");
  form.findChild<QAction*>("mi_Zakladni")->trigger();
  EXPECT_EQ(core::GetPreferredBrowser(), "x") << "the default browser again";
  // One address from the button itself and one from each of the two menu items: choosing a browser
  // also opens the page at once.
  EXPECT_EQ(rec_.opened, (std::vector<std::string>{address, address, address}));
  core::SetPreferredBrowser("");
  core::SetMapLinkSettings(saved);
  // With the saved settings back, the address is again on the public portal's host.
  EXPECT_EQ(TaxSettlementPortalAddress(),
            "https://adisepo.mfcr.cz/adistc/adis/idpr_epo/epo2/form/form_uvod.faces?pisemnost=DPZVD6&ext=t");
}

TEST_F(TaxSettlementForm, EscapeClosesTheScreen) {
  MadeEarlier();
  TF_VyuctDanPrij form(nullptr, rec_.paths);
  form.show();
  // The key goes to a button and not to the form, so the screen has to handle an Escape that
  // arrives at one of its child widgets.
  QTest::keyClick(Button(form, "b_ExportXML"), Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
}

// Table form 99 over the installed company's tax reconciliation folder.
class TaxSettlementTableForm : public testing::TaxPrintTest {
 protected:
  void TearDown() override {
    base::CurrentAppContext().ClearLayerOpeners();
    // Withdraws the form 99 opener so that it does not carry over into tests that follow.
    tableview::RegisterTableFormOpener(99, {});
    TaxPrintTest::TearDown();
  }
};

TEST_F(TaxSettlementTableForm, FormNinetyNineOpensTheScreenOnThePeriodsFiles) {
  Recorder rec;
  rec.paths = TTaxStatementPaths::FromStartParams();
  fs::create_directories(fs::path(rec.paths.new_statement).parent_path());
  base::CurrentAppContext().LayerOpeners<TTaxFormOpeners>().settlement = rec.Actions();
  int shown = 0;
  // Set after the recorder's actions, because assigning the whole settlement would overwrite it.
  // It counts the showings in place of displaying the form.
  base::CurrentAppContext().LayerOpeners<TTaxFormOpeners>().settlement.show_form = [&](TF_VyuctDanPrij& form) {
    ++shown;
    EXPECT_TRUE(form.findChild<QPushButton*>("b_Strana1")->isEnabled());
  };
  RegisterTaxSettlementTableForm(base::CurrentAppContext());
  // Program action 1100 opens table form 99.
  mainwindow::RunTableAction(100);
  EXPECT_EQ(shown, 1) << "shown once" << dialogs->texts();
  EXPECT_EQ(rec.created, std::vector<TaxStatementPiece>{TaxStatementPiece::All});
  EXPECT_TRUE(fs::exists(ChooseCurrentFile(rec.paths.new_statement, rec.paths.edited_statement)));

  // A failed creation is shown and the screen does not open.
  fs::remove(rec.paths.new_statement);
  rec.create_fails = true;
  // The call returns true although the creation failed, so the result does not tell whether the
  // screen appeared; the unchanged count does.
  EXPECT_TRUE(OpenTaxSettlementForm());
  EXPECT_EQ(shown, 1);
}

// No recorder is installed here, so the refill runs the real creation, which refuses annex 1 for a
// period other than December.
TEST_F(TaxSettlementTableForm, AnnexOneIsRefusedOutsideDecemberFromItsRefillButton) {
  // The program's own creation: the period is March.
  const TTaxStatementPaths paths = TTaxStatementPaths::FromStartParams();
  fs::create_directories(fs::path(paths.new_statement).parent_path());
  WriteStatementFile(paths.new_statement, 3);
  for (const std::string& p : paths.new_annex) Touch(p);
  fs::remove(paths.new_annex[0]);
  // Recognisable content instead of an empty file, so that a refill which emptied or rewrote the
  // annex before refusing would be noticed.
  std::ofstream(paths.new_annex[0], std::ios::binary) << "made before";
  TF_VyuctDanPrij form(nullptr, paths);
  dialogs->clear();
  dialogs->queue_answer(Answer::Yes);
  form.findChild<QPushButton*>("b_Priloha1_VytvorSoubor")->click();
  // Three dialogs from one click: the question answered with Yes, the refusal naming the missing
  // period, and the note that annex 1 was not made.
  ASSERT_EQ(dialogs->entries().size(), 3u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[1].message.caption, "Nemáte období 12/2026");
  EXPECT_NE(dialogs->entries()[1].message.text.find("ve stavu k 1.12."), std::string::npos);
  EXPECT_TRUE(dialogs->saw("Vyúčtování daně z příjmů - Příloha č.1"));
  // The annex made before stays as it was.
  std::ifstream kept(paths.new_annex[0], std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "made before");
}

}  // namespace
}  // namespace pel::filings::tax
