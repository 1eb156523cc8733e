// The shell of the master editor: its menu in order, printing the form,
// the help topic of the master data, the version box, the rescaling key,
// "Zavřít" through the close query and minimising the whole application.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "testsupport/editors/editor_test_support.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/files/S_Soubor.h"
#include "tableview/forms/WLForm.h"
#include "ui/app/form_print.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using testing::EditorCompany;

class EditorShell : public ::testing::Test {
 protected:
  EditorShell() { (void)qt_test_app(); }
  void Open(TF_Aktualizace_kmene& f) {
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam"}});
    base::SetNetworkLockingOn(true);
    list = company.OpenList();
    f.OpenRecord(*list, *list->FindById(101), {}, env);
    f.show();
  }
  EditorCompany company;
  std::unique_ptr<pel::master::TExtObjectListKmen> list;
  TOpeningEnv env{.multi_user = true, .state_out = false, .processed_month = 5, .period_text = "05/2026"};
};

TEST_F(EditorShell, TheMenuHoldsItsItemsInOrder) {
  TF_Aktualizace_kmene f;
  std::vector<std::string> top;
  for (QAction* a : f.M_Kmen->actions()) top.push_back(a->text().toStdString());
  EXPECT_EQ(top, (std::vector<std::string>{"Uložit", "Ukončit bez kontrol", "Hledat", "Tisk", "Zavřít", "Nápověda"}));
  std::vector<std::string> help;
  for (QAction* a : f.MNapoveda->actions()) help.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  EXPECT_EQ(help, (std::vector<std::string>{"Seznam Kmenových Položek", "Obsah", "-", "Verze"}));
  EXPECT_EQ(f.mtTiskForm->text().toStdString(), "Tisk formuláře");
  EXPECT_EQ(f.ActionResize->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F11));
  EXPECT_EQ(f.property("helpContext").toInt(), 50000);
}

// "Tisk formuláře" prints the form after the print dialog; both help items
// open the topic 50000; "Verze" shows the version box.
TEST_F(EditorShell, PrintHelpAndVersionDoWhatTheirItemsSay) {
  TF_Aktualizace_kmene f;
  Open(f);
  int asked = 0;
  ui::SetPrintDialogAsk([&asked](QPrinter&, QWidget*) {
    ++asked;
    return false;  // cancelled: nothing printed
  });
  f.mtTiskForm->trigger();
  EXPECT_EQ(asked, 1);
  ui::SetPrintDialogAsk({});

  std::vector<int> topics;
  pel::base::CurrentAppContext().openers.show_help = [&topics](int context) { topics.push_back(context); };
  f.MSezKmen->trigger();
  f.MObsah->trigger();
  EXPECT_EQ(topics, (std::vector<int>{50000, 50000}));
  pel::base::CurrentAppContext().openers.show_help = nullptr;

  std::string shown;
  QTimer::singleShot(0, [&shown] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    shown = box->metaObject()->className();
    box->close();
  });
  f.M_Verze->trigger();
  EXPECT_FALSE(shown.empty());
  EXPECT_TRUE(f.isVisible());
  f.close();
}

// Ctrl+Alt+F11 rescales the fonts by the form's size (never below 8
// points) while the values and the page stay as they were.
TEST_F(EditorShell, TheRescalingKeyScalesTheFontsAndKeepsThePageAndTheValues) {
  TF_Aktualizace_kmene f;
  Open(f);
  auto* surname = f.findChild<QLineEdit*>("e_Jmeno");
  ASSERT_NE(surname, nullptr);
  const QString value = surname->text();
  const int page = f.PageControl1->currentIndex();
  const qreal before = surname->font().pointSizeF();
  f.resize(f.width() * 2, f.height() * 2);
  f.ActionResize->trigger();
  EXPECT_TRUE(f.isVisible());
  EXPECT_GT(surname->font().pointSizeF(), before);
  EXPECT_LE(surname->font().pointSizeF(), 48.0);
  EXPECT_EQ(surname->text(), value);
  EXPECT_EQ(f.PageControl1->currentIndex(), page);
  f.resize(f.minimumSize());
  f.ActionResize->trigger();
  EXPECT_GE(surname->font().pointSizeF(), 8.0);
  f.close();
}

// "Zavřít" and the Esc key with a change go through the close query as the
// window's own close button does: Storno keeps it open.
TEST_F(EditorShell, CloseWithAChangeAsksAsTheWindowsCloseButtonDoes) {
  const struct {
    const char* name;
    std::function<void(TF_Aktualizace_kmene&)> close;
  } ways[] = {
      {"Zavřít", [](TF_Aktualizace_kmene& f) { f.M_Zavrit->trigger(); }},
      {"Esc",
       [](TF_Aktualizace_kmene& f) {
         QTest::keyClick(f.focusWidget() != nullptr ? f.focusWidget() : &f, Qt::Key_Escape);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    TF_Aktualizace_kmene f;
    Open(f);
    // the surname's own control (item 377)
    QLineEdit* surname = nullptr;
    for (QLineEdit* e : f.findChildren<QLineEdit*>())
      if (e->text() == QStringLiteral("Adam") && !e->isReadOnly()) surname = e;
    ASSERT_NE(surname, nullptr);
    surname->setFocus();
    surname->setText(QStringLiteral("Bárta"));
    company.host().clear();
    company.host().queue_answer(platform::Answer::Cancel);
    way.close(f);
    EXPECT_EQ(company.host().entries().size(), 1u) << company.host().texts();
    EXPECT_TRUE(f.isVisible());
    company.host().queue_answer(platform::Answer::No);
    way.close(f);
    EXPECT_FALSE(f.isVisible());
    list.reset();
  }
}

// Minimising the editor minimises the whole application, its main window
// enabled again.
TEST_F(EditorShell, MinimisingTheEditorMinimisesTheApplication) {
  QWidget main_window;
  main_window.setObjectName("F_Mzdy");
  main_window.show();
  main_window.setEnabled(false);
  TF_Aktualizace_kmene f(&main_window);
  Open(f);
  f.setWindowState(f.windowState() | Qt::WindowMinimized);
  QApplication::processEvents();
  EXPECT_TRUE(main_window.isEnabled());
  EXPECT_TRUE(main_window.isMinimized());
  EXPECT_TRUE(f.isMinimized());
  f.setWindowState(Qt::WindowNoState);
  f.close();
}

}  // namespace
}  // namespace pel::editors::master
