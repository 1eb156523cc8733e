// The report designer's help key in the installed program opens the
// program's help at its contents.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>
#include <vector>

#include "mainwindow/forms/MainWindowCommands.h"
#include "reportdesigner/designer/FormSestE.h"
#include "programs/wiring/tests/installed_program_test.h"

namespace pel::programs::tests {
namespace {

class DesignerHelpWiring : public InstalledProgramTest {
 protected:
  DesignerHelpWiring() : InstalledProgramTest({}) {}
};

TEST_F(DesignerHelpWiring, F1InTheDesignerOpensTheProgramsHelpAtItsContents) {
  std::vector<int> shown;
  context_.openers.show_help = [&](int help_context) { shown.push_back(help_context); };
  reportdesigner::designer::TFormSestE window(nullptr);
  window.show();
  QTest::keyClick(&window, Qt::Key_F1);
  EXPECT_EQ(shown, std::vector<int>{mainwindow::kHelpContentsContext});
}

}  // namespace
}  // namespace pel::programs::tests
