// The income request form offscreen, driven by its controls' object names:
// the sections shown before and after a request, a refused file, typed
// values and the save into the work file, the export's protocol window
// with its send panel, and closing with unsaved changes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "filings/statistics/incomerequest/forms/WPrijmyXmlForm2.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/dialogs/U_Infotext.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::statistics::incomerequest {
namespace {

namespace fs = std::filesystem;

// Types into the form's widgets and clicks them as a user would, then reads the outcome from four
// places: the widgets, the engine behind Request(), the recorded message boxes and the files in a
// temporary folder. A request enters as a path in EdSoubor followed by a click on BtPrenacist, so
// a load has to come before the months can be typed into. The bindings supply no employees or wage
// figures, which leaves typing as the source of the values. Dialogs that would block are replaced
// by callbacks that answer at once.
const char* kRequest =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PoskytnutiPrijmuRequest><UUID>u-9</UUID>"
    "<cisloJednaci>ÚP/9</cisloJednaci><ikMPSV>7</ikMPSV><prijmy>"
    "<MesicniPrijemDTO><mesic>1</mesic><rok>2026</rok></MesicniPrijemDTO>"
    "<MesicniPrijemDTO><mesic>0</mesic><rok>2026</rok></MesicniPrijemDTO>"
    "</prijmy></PoskytnutiPrijmuRequest>\n";

class IncomeRequestForm : public ::testing::Test {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    // Answers the leave question without a modal dialog, which would wait for a user. The callback
    // captures the fixture, so TearDown has to clear it before the fixture is gone.
    base::CurrentAppContext().LayerOpeners<TIncomeRequestFormOpeners>().ask_leave = [this](QWidget*) {
      ++asked_;
      return leave_answer_;
    };
  }
  void TearDown() override { base::CurrentAppContext().ClearLayerOpeners(); }

  TIncomeRequestBindings Bindings() {
    TIncomeRequestBindings b;
    // The paths are joined without a separator, so this relies on dir_.path() ending with one.
    b.work_file = dir_.path() + kWorkFileName;
    b.remember_path = [](const std::string&) {};
    // Name and folder are in-out parameters: the callback overwrites the proposal, and true stands
    // for a confirmed choice.
    b.ask_output_file = [this](std::string& name, std::string& folder, const std::string&) {
      folder = dir_.path();
      name = "PPZC.XML";
      return true;
    };
    b.send_file = [this](const std::string& path) {
      sent_ = path;
      return true;
    };
    return b;
  }
  std::string Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the path is handed out.
    std::ofstream(dir_.path() + name, std::ios::binary) << text;
    return dir_.path() + name;
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> out;
    for (const auto& e : static_cast<platform::RecordingDialogHost&>(platform::dialog_host()).entries())
      out.push_back(e.message.text);
    return out;
  }
  template <class T>
  static T* Find(QWidget& form, const char* name) {
    T* w = form.findChild<T*>(QString::fromLatin1(name));
    // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static std::vector<std::string> Shown(ui::TInfotextForm* w) {
    std::vector<std::string> out;
    if (w != nullptr)
      for (const core::TDisplayLine& l : w->ShownLines()) out.push_back(l.text);
    return out;
  }

  samples::TempDir dir_;
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  // The answer given to the leave question and how often it was asked; 0 goes back to editing.
  int leave_answer_ = 0, asked_ = 0;
  std::string sent_;
};

TEST_F(IncomeRequestForm, SectionsRefusedFileTypedValuesAndSave) {
  TZadostPrijemXmlForm form(Bindings());
  form.show();
  // isHidden() reports the widget's own state, so the check does not depend on whether its parents
  // are on screen.
  EXPECT_TRUE(Find<QGroupBox>(form, "GbZamestnanec")->isHidden());
  EXPECT_TRUE(Find<QGroupBox>(form, "GbPrijmy")->isHidden());
  EXPECT_TRUE(Find<QPushButton>(form, "BtExport")->isHidden());

  // The root element is never closed, so the parser fails. One box appears and no work file is
  // made.
  Find<QLineEdit>(form, "EdSoubor")->setText(QString::fromStdString(Write("bad.xml", "<PoskytnutiPrijmuRequest>")));
  Find<QPushButton>(form, "BtPrenacist")->click();
  EXPECT_EQ(Boxes(), std::vector<std::string>{kCannotLoad});
  EXPECT_TRUE(Find<QGroupBox>(form, "GbPrijmy")->isHidden());
  EXPECT_FALSE(fs::exists(dir_.path() + kWorkFileName));

  Find<QLineEdit>(form, "EdSoubor")->setText(QString::fromStdString(Write("req.xml", kRequest)));
  Find<QPushButton>(form, "BtPrenacist")->click();
  EXPECT_FALSE(Find<QGroupBox>(form, "GbPrijmy")->isHidden());
  EXPECT_EQ(Find<QLabel>(form, "LbUUID")->text(), QStringLiteral("u-9"));
  EXPECT_EQ(Find<QLabel>(form, "LbCisloJednaci")->text(), QStringLiteral("ÚP/9"));
  EXPECT_FALSE(Find<QGroupBox>(form, "GbMesic1")->isHidden());
  EXPECT_EQ(Find<QGroupBox>(form, "GbMesic1")->title(), QStringLiteral("1/2026"));
  // The second month of kRequest has number 0, which is no month, so its box stays hidden although
  // the request lists two.
  EXPECT_TRUE(Find<QGroupBox>(form, "GbMesic2")->isHidden());
  // Only digits reach a value.
  QLineEdit* a1 = Find<QLineEdit>(form, "EdA1_1");
  // Real key events pass through the edit's input handling; the x is dropped, so 12x3 becomes 123,
  // and the engine has the value without a further step.
  QTest::keyClicks(a1, QStringLiteral("12x3"));
  EXPECT_EQ(a1->text(), QStringLiteral("123"));
  EXPECT_EQ(form.Request().months[0].a1, "123");
  QAction* save = form.MnUlozit;
  EXPECT_TRUE(save->isEnabled());
  save->trigger();
  EXPECT_FALSE(save->isEnabled());
  ASSERT_TRUE(fs::exists(dir_.path() + kWorkFileName));

  // The form opened again reads the work file silently.
  TZadostPrijemXmlForm again(Bindings());
  again.LoadWorkFile();
  EXPECT_EQ(Find<QLineEdit>(again, "EdA1_1")->text(), QStringLiteral("123"));
  EXPECT_FALSE(again.MnUlozit->isEnabled());
}

TEST_F(IncomeRequestForm, TheExportsProtocolWindowAndClosing) {
  TZadostPrijemXmlForm form(Bindings());
  form.show();
  Find<QLineEdit>(form, "EdSoubor")->setText(QString::fromStdString(Write("req.xml", kRequest)));
  Find<QPushButton>(form, "BtPrenacist")->click();
  // The compensation stays empty here. A month needs both values or neither, so the export below
  // stops and writes nothing.
  QTest::keyClicks(Find<QLineEdit>(form, "EdA1_1"), QStringLiteral("500"));
  Find<QPushButton>(form, "BtExport")->click();
  ASSERT_NE(form.ProtocolWindow(), nullptr);
  std::vector<std::string> lines = Shown(form.ProtocolWindow());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Export přerušen");
  EXPECT_FALSE(fs::exists(dir_.path() + "PPZC.XML"));
  auto* panel = form.ProtocolWindow()->findChild<QWidget*>(QStringLiteral("PnSendFile"));
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isHidden());
  EXPECT_NE(form.ProtocolWindow()->findChild<QPushButton*>(QStringLiteral("BtEPortal")), nullptr);

  // A typed 0 counts as filled in, unlike an empty edit, so the month is now complete once its
  // dates are set.
  QTest::keyClicks(Find<QLineEdit>(form, "EdAB_1"), QStringLiteral("0"));
  Find<QLineEdit>(form, "EdOd1")->setText(QStringLiteral("01.01.2026"));
  Find<QLineEdit>(form, "EdDo1")->setText(QStringLiteral("31.01.2026"));
  Find<QPushButton>(form, "BtExport")->click();
  lines = Shown(form.ProtocolWindow());
  EXPECT_EQ(lines.back(), "Export do xml byl v pořádku ukončen.");
  EXPECT_TRUE(fs::exists(dir_.path() + "PPZC.XML"));
  // The panel was looked up after the first export, so this also requires the second export to
  // reuse the same protocol window.
  EXPECT_FALSE(panel->isHidden());
  form.ProtocolWindow()->findChild<QPushButton*>(QStringLiteral("BtSendFile"))->click();
  EXPECT_EQ(sent_, dir_.path() + "PPZC.XML");

  // Unsaved changes: back to editing keeps the form, discarding closes it.
  QTest::keyClicks(Find<QLineEdit>(form, "EdA1_1"), QStringLiteral("1"));
  leave_answer_ = 0;
  form.MnZavrit->trigger();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(asked_, 1);
  // Neither 0, 6 nor 106, so the answer means discard.
  leave_answer_ = 107;
  form.MnZavrit->trigger();
  EXPECT_FALSE(form.isVisible());
}

}  // namespace
}  // namespace pel::filings::statistics::incomerequest
