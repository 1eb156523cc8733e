#pragma once
// The company the sick-leave case list's forms are driven in, and the
// driver of a window the list brings up as the clerk does: the list
// opened, the case's row chosen, the list's action or button run, the
// modal window it opens handled, then both closed.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

#include "base/app/AppContext.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "programs/wiring/SickLeaveWiring.h"
#include "sickleave/screens/forms/SickLeaveCaseList.h"
#include "sickleave/screens/forms/tests/case_list_places.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::programs::test {

// The list's grid row of case `id`, -1 when the list lacks it.
template <class Screen>
int CaseRow(Screen& s, int id) {
  for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
    if (s.Form->Stringgrid->GetCells(s.ColumnIndexByName(sickleave::screens::kCaseKeyColumn) + 1, r) ==
        std::to_string(id))
      return r;
  return -1;
}

// While `show` opens the list `screen_of` finds: the row of case `id`
// chosen (the list's current one when `id` is 0; the list closed when it
// lacks the case), `open` run, and `during` given the modal window it
// brings up before that is closed; then the list closed. `shown` tells
// whether the window came up.
template <class Screen>
void WithListWindow(Screen* (*screen_of)(), const std::function<void()>& show, int id,
                    const std::function<void(Screen&)>& open, const std::function<void(QWidget&, Screen&)>& during,
                    bool& shown) {
  shown = false;
  QTimer::singleShot(0, [&] {
    Screen* s = screen_of();
    if (s == nullptr || !s->Form) return;
    if (id > 0) {
      const int row = CaseRow(*s, id);
      if (row < 0) {
        s->Form->close();
        return;
      }
      s->Form->Stringgrid->SetRow(row);
    }
    QTimer::singleShot(0, [&, s] {
      QWidget* w = QApplication::activeModalWidget();
      if (w == nullptr || w == s->Form.get()) return;
      shown = true;
      during(*w, *s);
      w->close();
    });
    open(*s);
    s->Form->close();
  });
  show();
}

// Employees 11 and 12 in the master file; the sick-leave folder with both
// hand-over folders and the case lists' places in it.
class CaseListCompanyTest : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    mainwindow::RegisterButtonFrames();
    period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .birth_number = "8501011233"},
                        {.id = 12, .oscis = 102, .name = "MALÁ EVA"}});
  }
  // The folders and places, and the sick-leave screens installed over them.
  void InstallScreens() {
    root = period.data_dir() + "sick/";
    std::filesystem::create_directories(root + "DZDPN");
    std::filesystem::create_directories(root + "DZDPN25");
    places = sickleave::screens::test::DecemberPlaces(root);
    InstallSickLeaveScreens(base::CurrentAppContext());
  }

  std::string root;
  sickleave::screens::CaseListPlaces places;
  bool shown = false;  // whether the driven window came up
};

}  // namespace pel::programs::test
