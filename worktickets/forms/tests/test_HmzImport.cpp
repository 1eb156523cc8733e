// The import of the work-ticket module's workplaces over a period made on
// disk: opened from its table action, the workplaces of a typed folder
// copied and handed over to payroll, the questions of a second copy, a
// workplace of another month, missing files and the month already computed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "mainwindow/engine/TableDispatch.h"
#include "master/kmen/KmenLayout.h"
#include "platform/bytes/record.h"
#include "records/layouts/dazud.h"
#include "worktickets/files/report_set.h"
#include "worktickets/files/wt_file.h"
#include "worktickets/forms/WorkTicketFormOpeners.h"
#include "worktickets/forms/TicketImport.h"
#include "worktickets/forms/WtTableForms.h"
#include "worktickets/forms/tests/wt_forms_test.h"
#include "worktickets/transfer/hmz_transfer.h"

namespace wf = pel::worktickets::forms;
namespace wt = pel::worktickets;

namespace {

// Builds small gross-wage and report files for numbered workplaces and follows them through the
// import. The first stage copies a workplace's two files from the source folder into the period's
// folder; the second merges the copies into payroll's files and sets each employee's position in
// the master file. Files going in carry personal numbers, those coming out carry master IDs, so
// the same builders serve for input and expected output. The form's questions go through handlers
// that record the text and return prepared answers.
wt::Bytes HmzLabel(std::uint8_t month = 3) {
  wt::Bytes l = wt::MakeLabelRecord({3, 2026, month, false}, 18, 'H');
  l[6] = 6;
  return l;
}

// A header record and one piece-wage detail of an employee.
wt::Bytes HmzGroup(std::int32_t personal_number, std::int32_t crowns) {
  namespace dazud = pel::payrolldata::dazud;
  platform::ByteRecord<dazud::kSize> h;
  // Written to header and detail alike, as each record names its employee. Called with an ID such
  // as 12 in place of 102, the builder gives the group as payroll should receive it.
  h.set(dazud::OSCIS, personal_number);
  h.set(dazud::POCETVET, std::uint16_t{1});
  h.set(dazud::PRACLIST, std::uint8_t{1});
  platform::ByteRecord<dazud::kSize> d;
  d.set(dazud::OSCIS, personal_number);
  d.set(dazud::DRUHMZDY, std::uint8_t{10});
  d.set(dazud::KCS, crowns);
  wt::Bytes group(h.Bytes().begin(), h.Bytes().end());
  group.insert(group.end(), d.Bytes().begin(), d.Bytes().end());
  return group;
}

wt::Bytes HmzReportLine(std::int32_t personal_number, std::uint8_t mark) {
  // Every byte is the mark, and the employee is then written over it. The mark survives the
  // import, so it tells which workplace a line came from.
  wt::Bytes line(wt::hmzses::kSize, mark);
  platform::ByteView(std::span<std::uint8_t>(line)).set(wt::hmzses::EMPLOYEE, personal_number);
  return line;
}

std::vector<std::string> Lines(const QListWidget* list) {
  std::vector<std::string> out;
  for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
  return out;
}

struct HmzImport : wf::testing::WtFormsTest {
  static wf::TWorkTicketFormOpeners& Openers() {
    return pel::base::CurrentAppContext().LayerOpeners<wf::TWorkTicketFormOpeners>();
  }
  HmzImport() {
    // Both start with a position that is not 0 and that no import here produces, so a changed
    // value and an untouched one can be told apart.
    fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .hfpos = 9},
                         {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .hfpos = 4}});
    (void)pel::params::CompanyParams();
    // Workplace 1 pays Petr and someone payroll does not know; 2 pays Jan.
    wt::Bytes w1 = HmzLabel();
    for (const wt::Bytes& g : {HmzGroup(102, 500), HmzGroup(999, 700)}) w1.insert(w1.end(), g.begin(), g.end());
    wt::Bytes w2 = HmzLabel();
    const wt::Bytes jan = HmzGroup(101, 300);
    w2.insert(w2.end(), jan.begin(), jan.end());
    WriteSource(1, w1, HmzReportLine(102, 1));
    WriteSource(2, w2, HmzReportLine(101, 2));
    // Answers are used up from the front, one for each question. When none is left the reply is
    // Cancel, so an unexpected question ends the run and shows in the recorded list.
    Openers().ask_reload = [this](const std::string& text) {
      questions.push_back(text);
      if (reload_answers.empty()) return wf::TReloadAnswer::Cancel;
      const wf::TReloadAnswer a = reload_answers.front();
      reload_answers.erase(reload_answers.begin());
      return a;
    };
    Openers().ask_missing = [this](const std::string& text) {
      questions.push_back(text);
      // The member is looked up at each question, so a test can replace the answer after the
      // fixture is built.
      return missing_answer(text);
    };
  }
  // The handlers hold a pointer to this fixture, so the earlier ones must be back before it is
  // gone.
  ~HmzImport() override {
    Openers().ask_reload = saved_reload;
    Openers().ask_missing = saved_missing;
  }
  // Both files are needed for a workplace to be complete. The folder name suits numbers of one
  // digit: 1 gives "Dazud01".
  void WriteSource(int n, const wt::Bytes& gross, const wt::Bytes& report) {
    const std::string folder = source + "Dazud0" + std::to_string(n) + "/";
    std::filesystem::create_directories(folder);
    wt::WriteWholeFile(folder + wt::GrossWageFileOf(n), gross);
    wt::WriteWholeFile(folder + wt::ReportSetFileOf(n), report);
  }
  // A missing file reads as empty bytes, so a test that must tell missing from empty has to ask
  // for the file's existence as well.
  static wt::Bytes InPeriod(const std::string& name) {
    return wt::ReadWholeFile(wt::PeriodDataFolder() + name).value_or(wt::Bytes{});
  }
  std::uint16_t HfPosOnDisk(int record) {
    const auto r = fixture.ReadRecord("MZ_KMEN.DTA", static_cast<int>(pel::master::kmen::kSize), record);
    // Two bytes, low byte first; the record number counts from 1.
    const std::size_t at = pel::master::kmen::HFPOS.offset;
    return static_cast<std::uint16_t>(r[at] | (r[at + 1] << 8));
  }
  // A form over the typed source folder, as the action opens it.
  std::unique_ptr<wf::TFormHmzImport> Form() {
    // Setting the folder text is enough to fill the list of available workplaces; no button has to
    // be pressed for the scan.
    auto form = std::make_unique<wf::TFormHmzImport>();
    form->RefreshLoadedList();
    form->DEdit->setText(QString::fromStdString(source));
    return form;
  }

  std::string source = fixture.data_dir() + "../dazud/";
  std::vector<std::string> questions;
  std::vector<wf::TReloadAnswer> reload_answers;
  std::function<wf::TMissingAnswer(const std::string&)> missing_answer = [](const std::string&) {
    return wf::TMissingAnswer::Abort;
  };
  // Member initializers run before the constructor's body, so these two still catch the handlers
  // that the body then replaces.
  std::function<wf::TReloadAnswer(const std::string&)> saved_reload = Openers().ask_reload;
  std::function<wf::TMissingAnswer(const std::string&)> saved_missing = Openers().ask_missing;
};

TEST_F(HmzImport, TheActionOpensTheFormWhoseCopiedWorkplacesReachPayroll) {
  wf::RegisterWorkTicketTableForms();
  // Kept to show later that the import copies and leaves the source as it was.
  const wt::Bytes source_before = wt::ReadWholeFile(source + "Dazud01/MZ_HMZ01.DTA").value();
  std::vector<std::string> available, loaded;
  bool shown = false;
  // Has to be queued before the action starts: the form is modal, so the call below does not
  // return until it closes, and this runs inside its event loop.
  QTimer::singleShot(0, [&] {
    auto* form = qobject_cast<wf::TFormHmzImport*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    shown = true;
    EXPECT_EQ(form->windowTitle().toStdString(), "Import údaju z úlohy DAzud");
    // With no workplace loaded yet there is nothing to hand over.
    EXPECT_FALSE(form->BTSloucOdej->isEnabled());
    form->DEdit->setText(QString::fromStdString(source));
    available = Lines(form->LBDostupnePracoviste);
    // This button copies the chosen lines, and none is chosen yet.
    EXPECT_FALSE(form->BtImportB->isEnabled());
    form->BtImportV->click();
    loaded = Lines(form->LBNactenePrac);
    // Nothing is missing once both workplaces are loaded, so the button for missing ones goes off.
    EXPECT_FALSE(form->BtImportS->isEnabled());
    form->BTSloucOdej->click();
    // If the hand-over failed, the form would stay open and the action would never return; closing
    // it lets the test reach its expectations.
    if (form->isVisible()) form->reject();
  });
  pel::mainwindow::RunTableAction(75);
  ASSERT_TRUE(shown);
  EXPECT_EQ(available, (std::vector<std::string>{"Pracoviště 01", "Pracoviště 02"}));
  EXPECT_EQ(loaded, available);
  EXPECT_EQ(InPeriod("MZ_HMZ01.DTA"), source_before);
  EXPECT_EQ(wt::ReadWholeFile(source + "Dazud01/MZ_HMZ01.DTA").value(), source_before);

  // Petr's two records, then Jan's; the stranger's are dropped.
  wt::Bytes expected = HmzLabel();
  // Workplace 1 comes first, so Petr precedes Jan. Personal numbers 102 and 101 have become the
  // IDs 12 and 11, and 999, unknown to the master file, leaves no record.
  for (const wt::Bytes& g : {HmzGroup(12, 500), HmzGroup(11, 300)}) expected.insert(expected.end(), g.begin(), g.end());
  EXPECT_EQ(InPeriod("MZ_DAZUD.DTA"), expected);
  // Positions count records after the label: Petr's header is 1, his detail 2, Jan's header 3. Jan
  // is master record 1 and Petr record 2.
  EXPECT_EQ(HfPosOnDisk(1), 3);
  EXPECT_EQ(HfPosOnDisk(2), 1);
  // The marks 1 and 2 show that each line kept its contents while its employee number was changed
  // to the ID.
  wt::Bytes report = HmzReportLine(12, 1);
  const wt::Bytes second = HmzReportLine(11, 2);
  report.insert(report.end(), second.begin(), second.end());
  EXPECT_EQ(InPeriod("HMZ_SES.DTA"), report);
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(), "Přenos do mezd proběhl v pořádku.");

  // The folder and the source kind are there at the next opening.
  wf::TFormHmzImport again;
  again.LoadSettings();
  EXPECT_EQ(again.DEdit->text().toStdString(), source);
  EXPECT_EQ(again.GetSourceKind(), 1);
}

// A second copy of loaded workplaces asks for each, unless told "yes to
// all"; "Scházející" copies only the missing ones, without a question.
TEST_F(HmzImport, CopyingAgainAsksForEachLoadedWorkplace) {
  // The tag picks the button's meaning: 0 copies all, 1 the chosen lines, 2 those not yet loaded.
  struct Case {
    const char* name;
    int tag;
    bool first_loaded;
    std::vector<wf::TReloadAnswer> answers;
    std::size_t questions;
    bool first_copied, second_copied;
    int selected = -1;  // the one line chosen for "Vybrané "
  };
  using A = wf::TReloadAnswer;
  // Cancel at the first workplace ends the run, so the second is never asked about. No skips just
  // one and goes on to the next question. Yes to all settles the rest, so both are copied after a
  // single question.
  for (const Case& c : {Case{"cancel", 0, true, {A::Cancel}, 1, false, false},
                        Case{"no, then yes", 0, true, {A::No, A::Yes}, 2, false, true},
                        Case{"yes to all", 0, true, {A::YesToAll}, 1, true, true},
                        Case{"missing only", 2, false, {}, 0, false, true},
                        Case{"the chosen one", 1, true, {A::Yes}, 1, true, false, 0}}) {
    SCOPED_TRACE(c.name);
    // A label alone differs from the real source files, so a copy can be seen by the bytes having
    // changed.
    const wt::Bytes stale = HmzLabel();
    for (int n = 1; n <= 2; ++n) {
      wt::WriteWholeFile(wt::PeriodDataFolder() + wt::GrossWageFileOf(n), stale);
      wt::WriteWholeFile(wt::PeriodDataFolder() + wt::ReportSetFileOf(n), {});
    }
    // Removes the files of workplace 2, so only workplace 1 counts as loaded and only 2 is
    // missing.
    if (!c.first_loaded) {
      std::filesystem::remove(wt::PeriodDataFolder() + wt::GrossWageFileOf(2));
      std::filesystem::remove(wt::PeriodDataFolder() + wt::ReportSetFileOf(2));
    }
    questions.clear();
    reload_answers = c.answers;
    auto form = Form();
    if (c.selected >= 0) form->LBDostupnePracoviste->item(c.selected)->setSelected(true);
    EXPECT_EQ(form->BtImportB->isEnabled(), c.selected >= 0);
    form->BtImportV2Click(c.tag);
    EXPECT_EQ(questions.size(), c.questions);
    if (!questions.empty()) {
      EXPECT_EQ(questions[0], "Pracoviště 01 již bylo načteno chcete jej přenačíst ?");
    }
    EXPECT_EQ(InPeriod("MZ_HMZ01.DTA") != stale, c.first_copied);
    // A missing file reads as empty and would also differ from the label, so emptiness is ruled
    // out separately.
    EXPECT_EQ(InPeriod("MZ_HMZ02.DTA") != stale && !InPeriod("MZ_HMZ02.DTA").empty(), c.second_copied);
    EXPECT_EQ(Lines(form->LBNactenePrac), (std::vector<std::string>{"Pracoviště 01", "Pracoviště 02"}));
  }
}

// The module's own data is one workplace, copied under the number its
// parameter file names.
TEST_F(HmzImport, TheModulesOwnDataIsCopiedUnderTheNumberOfItsParameters) {
  const std::string module = Start().GetGrossWageDataDir();
  wt::Bytes params(3000, 0);
  // The workplace number is read from this byte: 7 here leads to the line "Pracoviště 07" and the
  // file names ending in 07.
  params[816] = 7;
  const wt::Bytes gross = wt::ReadWholeFile(source + "Dazud02/MZ_HMZ02.DTA").value();
  wt::WriteWholeFile(module + "MZ_DAZUD.DTA", gross);
  wt::WriteWholeFile(module + "HMZ_SES.DTA", HmzReportLine(101, 2));
  wt::WriteWholeFile(module + "HMZ_PARA.DTA", params);
  auto form = Form();
  // The source kind changes by this button; the list then shows the module's own data and no
  // longer the typed folder.
  form->RbAktulalniDAzud->click();
  EXPECT_EQ(Lines(form->LBDostupnePracoviste), (std::vector<std::string>{"Pracoviště 07"}));
  form->BtImportV->click();
  // The module's files have no number in their names, so the copies get it from the parameters,
  // and the contents stay the same.
  EXPECT_EQ(InPeriod("MZ_HMZ07.DTA"), gross);
  EXPECT_EQ(InPeriod("HMZ_SE07.DTA"), HmzReportLine(101, 2));
  EXPECT_EQ(Lines(form->LBNactenePrac), (std::vector<std::string>{"Pracoviště 07"}));
  EXPECT_EQ(form->GetSourceKind(), 4);
}

// A workplace of another month is told with its reason and not copied, and
// a period holding one stays in the form at the hand-over with payroll's
// files and positions unchanged.
TEST_F(HmzImport, AWorkplaceOfAnotherMonthIsNeitherCopiedNorHandedOver) {
  // The period is March, so a label for month 4 is enough to make the file foreign; the wage
  // records themselves are ordinary.
  wt::Bytes april = HmzLabel(4);
  const wt::Bytes g = HmzGroup(101, 100);
  april.insert(april.end(), g.begin(), g.end());
  WriteSource(2, april, {});
  auto form = Form();
  form->BtImportV2Click(0);
  // Workplace 1 is still copied: the refusal concerns the one workplace and not the whole run.
  EXPECT_EQ(Lines(form->LBNactenePrac), (std::vector<std::string>{"Pracoviště 01"}));
  EXPECT_FALSE(wt::FileExists(wt::PeriodDataFolder() + "MZ_HMZ02.DTA"));
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().back(),
            "Nesprávný soubor importu z úlohy Dazud do úlohy Mzdy :\r\nChybné období(04/2026)v importovaném "
            "souboru,\n\rneshoduje s aktuálním zpracovávaným obdobím(03/2026)");

  // Put into the period's folder directly, as the import would not bring it there. This way the
  // hand-over has to find the wrong month by itself.
  wt::WriteWholeFile(wt::PeriodDataFolder() + "MZ_HMZ02.DTA", april);
  wt::WriteWholeFile(wt::PeriodDataFolder() + "HMZ_SE02.DTA", {});
  form->RefreshLoadedList();
  // A form that was never shown is not visible, so without this the later check that it stays open
  // could not pass.
  form->show();
  EXPECT_FALSE(form->BtSloucit());
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(wt::FileExists(wt::PeriodDataFolder() + "MZ_DAZUD.DTA"));
  // 9 and 4 are the values the fixture wrote, so the failed hand-over has not reached the master
  // file, not even for workplace 1.
  EXPECT_EQ(HfPosOnDisk(1), 9);
  EXPECT_EQ(HfPosOnDisk(2), 4);
}

// Files gone from the source after the scan are asked about: Ignore skips
// the workplace and goes on, Abort ends the run there, Retry looks again.
TEST_F(HmzImport, FilesGoneFromTheSourceAreAskedAbout) {
  struct Case {
    wf::TMissingAnswer answer;
    bool first_copied, second_copied;
  };
  for (const Case& c : {Case{wf::TMissingAnswer::Ignore, false, true}, Case{wf::TMissingAnswer::Abort, false, false},
                        Case{wf::TMissingAnswer::Retry, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    // Each case must start from an empty period, or copies from the one before would count as
    // loaded.
    for (const char* name : {"MZ_HMZ01.DTA", "HMZ_SE01.DTA", "MZ_HMZ02.DTA", "HMZ_SE02.DTA"})
      std::filesystem::remove(wt::PeriodDataFolder() + name);
    auto form = Form();
    // The scan happens while all files are there; the loss comes after it, so the list still
    // offers both workplaces.
    ASSERT_EQ(form->Available().size(), 2u);
    const std::string report = source + "Dazud01/HMZ_SE01.DTA";
    const wt::Bytes kept = wt::ReadWholeFile(report).value();
    // One of the two files gone is enough for the workplace to count as unavailable.
    std::filesystem::remove(report);
    questions.clear();
    missing_answer = [&](const std::string&) {
      // Retry once the file is back.
      if (c.answer == wf::TMissingAnswer::Retry) wt::WriteWholeFile(report, kept);
      return c.answer;
    };
    form->BtImportV2Click(0);
    // Retry finds the restored file at its second look, so it too leads to one question only;
    // Ignore and Abort ask nothing further about workplace 1.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Soubory pro import z úlohy Dazud - Pracoviště 1 jsou nedostupné.\n\rChcete akci :");
    EXPECT_EQ(wt::FileExists(wt::PeriodDataFolder() + "HMZ_SE01.DTA"), c.first_copied);
    EXPECT_EQ(wt::FileExists(wt::PeriodDataFolder() + "MZ_HMZ02.DTA"), c.second_copied);
    // Ignore and Abort leave the source incomplete, so the file goes back for the next case.
    if (!wt::FileExists(report)) wt::WriteWholeFile(report, kept);
  }
}

TEST_F(HmzImport, AfterTheComputationTheActionOnlyTellsWhy) {
  wf::RegisterWorkTicketTableForms();
  // The month computed: state OUT.
  ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P023", "1"));
  bool shown = false;
  // No form is expected, but if one opened, its modal loop would hold the action for good; this
  // closes it and records that it was there.
  QTimer::singleShot(0, [&] {
    if (QApplication::activeModalWidget() != nullptr) {
      shown = true;
      QApplication::activeModalWidget()->close();
    }
  });
  pel::mainwindow::RunTableAction(75);
  EXPECT_FALSE(shown);
  ASSERT_FALSE(Messages().empty());
  // The reason is told by the action itself, before any form is made.
  EXPECT_EQ(Messages().back(), wt::kStateInOnlyMessage);
  EXPECT_FALSE(wt::FileExists(wt::PeriodDataFolder() + "MZ_HMZ01.DTA"));
}

}  // namespace
