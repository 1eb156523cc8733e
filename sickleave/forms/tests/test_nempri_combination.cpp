// The choice of the parts an attachment of care or long-term care covers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

#include "sickleave/forms/AttachmentPartsDialog.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::sickleave::forms {
namespace {

class NempriCombinationDialog : public ::testing::Test {
 protected:
  void SetUp() override { (void)qt_test_app(); }
  // Runs the dialog with the presets; `act` works on it while it is shown.
  bool Choose(int& combination, bool start, bool duration, bool end,
              const std::function<void(TF_KombinaceNempri&)>& act) {
    QTimer::singleShot(0, [&] {
      TF_KombinaceNempri* d = ShownNempriCombination();
      ASSERT_NE(d, nullptr);
      act(*d);
      if (d->isVisible()) d->reject();  // never leave the test waiting
    });
    return ChooseNempriCombination(combination, start, duration, end);
  }

  platform::ScopedDialogHost guard_{std::make_unique<platform::RecordingDialogHost>()};
  platform::RecordingDialogHost* host_ = static_cast<platform::RecordingDialogHost*>(&platform::dialog_host());
};

TEST_F(NempriCombinationDialog, TheTickedPartsAreSummedAfterOk) {
  struct Row {
    bool start, duration, end;  // the presets
    const char* tick;           // a box the user ticks on top, or none
    int combination;
  };
  const Row rows[] = {
      {true, false, true, nullptr, 5},         // care: start and end preset
      {false, false, false, "chb_Trvani", 2},  // long-term care: nothing preset
      {true, true, false, "chb_Ukonceni", 7},
  };
  for (const Row& row : rows) {
    int combination = -1;
    bool presets_shown = false;
    EXPECT_TRUE(Choose(combination, row.start, row.duration, row.end, [&](TF_KombinaceNempri& d) {
      presets_shown = d.chb_Vznik->isChecked() == row.start && d.chb_Trvani->isChecked() == row.duration &&
                      d.chb_Ukonceni->isChecked() == row.end;
      if (row.tick != nullptr) d.findChild<QCheckBox*>(row.tick)->click();
      d.b_OK->click();
    }));
    EXPECT_TRUE(presets_shown);
    EXPECT_EQ(combination, row.combination);
  }
  EXPECT_TRUE(host_->entries().empty());
  EXPECT_EQ(ShownNempriCombination(), nullptr);
}

TEST_F(NempriCombinationDialog, NothingTickedCannotBeConfirmedAndStornoAnswersNothing) {
  int combination = -1;
  bool open_after_ok = false;
  EXPECT_FALSE(Choose(combination, false, false, false, [&](TF_KombinaceNempri& d) {
    d.b_OK->click();
    open_after_ok = d.isVisible() && d.result() != QDialog::Accepted;
    d.b_Storno->click();
  }));
  EXPECT_TRUE(open_after_ok);
  EXPECT_EQ(combination, 0);
  ASSERT_EQ(host_->entries().size(), 1u);
  EXPECT_EQ(host_->entries()[0].message.caption, "Nevybrali jste");
  EXPECT_EQ(host_->entries()[0].message.text, "Nezvolili jste žádnou variantu. Buď vyberte nebo použijte Storno");
  // The window's close is no choice either, whatever is ticked.
  EXPECT_FALSE(Choose(combination, true, true, true, [](TF_KombinaceNempri& d) { d.close(); }));
  EXPECT_EQ(combination, 0);
}

}  // namespace
}  // namespace pel::sickleave::forms
