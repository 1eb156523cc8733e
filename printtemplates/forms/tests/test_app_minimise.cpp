// Minimising the viewer, the mail form or the text viewer takes every window
// of the program down with it, and bringing the program back restores them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>

#include <functional>
#include <memory>

#include "printtemplates/forms/Postrel.h"
#include "printtemplates/forms/TiskEd.h"
#include "printtemplates/forms/U_WinProhl.h"
#include "samples/TempDir.h"

namespace pel::printtemplates {
namespace {

void App() {
  static int argc = 1;
  static char name[] = "minimise_tests";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);
}

QWidget* TopLevel(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  return nullptr;
}

struct FormCase {
  const char* name;
  std::function<std::unique_ptr<QWidget>(const std::string& dir)> make;
};

TEST(MinimisingAForm, TakesTheWholeApplicationDownAndBack) {
  App();
  const FormCase cases[] = {
      {"TQJMain", [](const std::string&) { return std::make_unique<TQJMain>(); }},
      {"PostrelForm",
       [](const std::string& dir) {
         TPostrelContext context;
         context.set_dir = dir + "Set/";
         context.user_id = 2;
         return std::make_unique<TPostrelForm>(context);
       }},
      {"EditForm",
       [](const std::string& dir) {
         return std::make_unique<TEditForm>(std::vector<std::string>{"a", "b"}, dir);
       }},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(c.name);
    samples::TempDir dir;
    QMainWindow main_window;
    main_window.setObjectName(QStringLiteral("Main"));
    main_window.show();
    QWidget notes;  // a second window of the program
    notes.setObjectName(QStringLiteral("Notes"));
    notes.show();
    QWidget closed;  // never shown: it must not pop up on restore
    closed.setObjectName(QStringLiteral("Closed"));
    const std::unique_ptr<QWidget> owned = c.make(dir.path());
    owned->show();

    QWidget* form = TopLevel(QString::fromLatin1(c.name));
    ASSERT_NE(form, nullptr);
    form->showMinimized();
    for (const char* name : {"Main", "Notes", c.name}) EXPECT_TRUE(TopLevel(name)->isMinimized()) << name;
    EXPECT_FALSE(closed.isVisible());

    // Bringing back the main window from the taskbar brings back the rest.
    main_window.showNormal();
    for (const char* name : {"Main", "Notes", c.name}) EXPECT_FALSE(TopLevel(name)->isMinimized()) << name;
    EXPECT_FALSE(closed.isVisible());
  }
}

}  // namespace
}  // namespace pel::printtemplates
