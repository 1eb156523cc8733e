// The run's window: its lines in their styles, the copy button only after a
// run that succeeded, and the run started through its form number.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "accounting/forms/AccountingRunWindow.h"
#include "tableview/engine/TableFormOpeners.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/dialogs/U_Infotext.h"
#include "ui/tests/qt_test_app.h"

using namespace pel;
using namespace pel::accounting;

namespace {

// Checks the window that reports a run, first built straight from a hand-made result and then
// reached through its form number. This function supplies the result: a failed run gets one error
// line more and a different closing line, and the copy is offered for a successful one. The second
// test registers a loader that yields no input, so it covers just the way from the opener to the
// start of the run.
AccountingRunResult Finished(bool succeeded) {
  AccountingRunResult result;
  result.started = true;
  result.succeeded = succeeded;
  result.copy_offered = succeeded;
  result.messages.Add("Zahájena tvorba účetních souborů. ( formát účetnictví č. 22 )");
  result.messages.Add("...zúčtování mezd", LineStyle::Info);
  if (!succeeded) result.messages.Add("Chyba - MZUCESR", LineStyle::Error);
  result.messages.Add(succeeded ? "Účetní výstup ukončen." : "Ukončeno...účetní výstup neproveden.",
                      succeeded ? LineStyle::Info : LineStyle::Error);
  return result;
}

TEST(AccountingRunWindow, CopyButtonOnlyAfterSuccess) {
  qt_test_app();
  for (const bool succeeded : {true, false}) {
    const auto window = BuildAccountingRunWindow(Finished(succeeded));
    // A child of a window not yet shown counts as invisible, so the button's visibility can be
    // checked only after this call.
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Výpis :"));
    auto* copy = window->findChild<QPushButton*>(QStringLiteral("BitBtnKmen"));
    // The button must exist after a failed run too. It is hidden then, not left out.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->isVisible(), succeeded);
    if (succeeded) {
      EXPECT_EQ(copy->text(), QStringLiteral("Přejít na kopii"));
    }
    const auto& shown = window->ShownLines();
    // Success gives the start, the wage posting and the closing line. Failure adds the "Chyba"
    // line before the last.
    ASSERT_EQ(shown.size(), succeeded ? 3u : 4u);
    EXPECT_EQ(shown.back().text, succeeded ? "Účetní výstup ukončen." : "Ukončeno...účetní výstup neproveden.");
  }
}

TEST(AccountingRunWindow, FormNumberStartsTheRun) {
  qt_test_app();
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  int loads = 0;
  // An empty result stops the run before anything is written, so the output and copy settings
  // below can stay empty.
  RegisterAccountingRunForm({.load_input = [&]() -> std::optional<AccountingRunInput> {
                               ++loads;
                               return std::nullopt;  // the company's month cannot be loaded
                             },
                             .output = {},
                             .open_copy = {}});
  const tableview::TTableFormOpener* opener = tableview::TableFormOpener(kAccountingRunForm);
  ASSERT_NE(opener, nullptr);
  tableview::TTableFormCall call;
  call.form = kAccountingRunForm;
  EXPECT_FALSE((*opener)(call));
  EXPECT_EQ(loads, 1);
  // The registered loader refers to the local counter, so it must be gone from the shared opener
  // table before this test returns.
  tableview::ClearTableFormOpeners();
}

}  // namespace
