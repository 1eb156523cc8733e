// The dialog of the copy variants: which boxes a concurrent employment and
// another kind start with, the hint shown only for a concurrent employment,
// and what "OK" and "Žádná kopie" hand back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "codelists/forms/F_PNovZam.h"
#include "codelists/forms/tests/code_list_test.h"
#include "master/kmen/KmenLayout.h"

namespace cl = pel::codelists;
namespace fs = std::filesystem;

namespace {

struct VariantsDialog : pel::codelists::testing::CodeListTest {
  VariantsDialog() {
    source.m().set_i32(pel::master::kmen::ID_ZAM, 120);
    source.m().set_i32(pel::master::kmen::OSCIS, 12);
    target.m().set_i32(pel::master::kmen::ID_ZAM, 245);
    // The source has planned courses and nothing else.
    const std::string path = fixture.company().params().GetPersonnelEmployeeFilePath(120, 2);
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so all 167 bytes are on disk
    // before a test builds the dialog.
    std::ofstream(path, std::ios::binary) << std::string(167, 'x');
  }
  // Each pair is (enabled, checked) in the order of ChbVarianty, so one comparison covers both
  // states of each box and their number.
  static std::vector<std::pair<bool, bool>> Boxes(const cl::TF_VariantyPNovZam& d) {
    std::vector<std::pair<bool, bool>> out;
    for (const QCheckBox* b : d.ChbVarianty) out.emplace_back(b->isEnabled(), b->isChecked());
    return out;
  }
  pel::master::Type_Kmen_obj source, target;
};

}  // namespace

TEST_F(VariantsDialog, BoxesStartByKindAndOnlyEnabledCheckedOnesAreChosen) {
  using B = std::vector<std::pair<bool, bool>>;
  struct Case {
    int kind;
    B boxes;
    bool hint;
  };
  for (const Case& c :
       {Case{2, {{true, true}, {false, false}, {true, true}, {false, false}, {false, false}}, true},
        Case{3, {{true, true}, {false, false}, {true, true}, {false, false}, {false, false}}, false}}) {
    SCOPED_TRACE(c.kind);
    cl::TF_VariantyPNovZam d(target, source, c.kind);
    EXPECT_EQ(Boxes(d), c.boxes);
    // isHidden() is asked because the dialog is never shown here: isVisible() would be false for
    // the label in both cases.
    EXPECT_EQ(!d.findChild<QLabel*>("LbUpozorneni")->isHidden(), c.hint);
    // 23 is the length of the expected text, counted in QString characters, where each accented
    // letter is one.
    EXPECT_EQ(d.LbPuvodni->text().left(23), QString::fromUtf8("Původní zaměstnanec: 12"));
    // The third box starts checked and this clears it, so only the first flag is left in
    // Choices().
    d.findChild<QCheckBox*>("ChbKurzy")->setChecked(false);
    EXPECT_EQ(d.Choices(), (pel::editors::master::TVariantFlags{true, false, false, false, false}));
  }
}

TEST_F(VariantsDialog, OkHandsBackTheChoicesAndNoCopyNothing) {
  for (const char* button : {"BtOK", "BtZadnaKopie"}) {
    SCOPED_TRACE(button);
    // The click is queued before the call below because that call returns only once the dialog is
    // answered; the timer fires in the dialog's own event loop.
    QTimer::singleShot(0, [button] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<cl::TF_VariantyPNovZam*>(w); d != nullptr && d->isVisible())
          QTest::mouseClick(d->findChild<QPushButton*>(button), Qt::LeftButton);
      }
    });
    // All five flags start true, so neither button can pass by leaving them alone: BtOK has to
    // clear three and BtZadnaKopie all five.
    pel::editors::master::TVariantFlags choices{true, true, true, true, true};
    cl::ShowVariantsDialog(target, source, choices, 2);
    EXPECT_EQ(choices, std::string(button) == "BtOK"
                           ? (pel::editors::master::TVariantFlags{true, false, true, false, false})
                           : pel::editors::master::TVariantFlags{});
  }
}
