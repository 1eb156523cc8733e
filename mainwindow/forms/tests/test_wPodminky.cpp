// The item conditions dialog driven by objectName: stored lines come back
// into consecutive rows, OK stores the rows with their description, a bad
// date keeps the dialog open until it is mended, and closing otherwise
// empties the list.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/engine/ItemConditions.h"
#include "mainwindow/forms/wPodminky.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace mw = pel::mainwindow;
using Lines = std::vector<std::string>;

namespace {

class ItemConditionsDialog : public ::testing::Test {
 protected:
  void SetUp() override { qt_test_app(); }
  // Runs `during` on the shown dialog, then edits.
  std::unique_ptr<Lines> Edit(std::unique_ptr<Lines> lines, bool numeric,
                              const std::function<void(mw::TPodminkyForm&)>& during) {
    QTimer::singleShot(0, [during] { during(*mw::ItemConditionsDialog()); });
    return mw::EditItemConditions(std::move(lines), numeric, nullptr);
  }
  template <class T>
  static T* Named(mw::TPodminkyForm& d, const char* name) {
    return d.findChild<T*>(QString::fromLatin1(name));
  }
  platform::RecordingDialogHost* host_ = new platform::RecordingDialogHost();
  platform::ScopedDialogHost scoped_{std::unique_ptr<platform::DialogHost>(host_)};
};

}  // namespace

TEST_F(ItemConditionsDialog, StoredLinesComeBackAsRowsAndOkStoresThem) {
  std::vector<std::string> shown;
  int entries = 0;
  auto result = Edit(std::make_unique<Lines>(Lines{"010Novák", "111", "( Pol. Obsahuje Novák )a( Pol. Je prázdná  )"}),
                     false, [&](mw::TPodminkyForm& d) {
                       for (const char* row : {"1", "2", "3"}) {
                         auto* cb = Named<QComboBox>(d, (std::string("CB") + row).c_str());
                         auto* ed = Named<QLineEdit>(d, (std::string("EdVal") + row).c_str());
                         shown.push_back(cb->currentText().toStdString() + "|" + ed->text().toStdString());
                       }
                       shown.push_back(Named<QComboBox>(d, "CbAn2")->currentText().toStdString());
                       entries = Named<QComboBox>(d, "CB1")->count();
                       // A third condition joined by "nebo" to the second.
                       Named<QComboBox>(d, "CB3")->setCurrentIndex(7);
                       Named<QLineEdit>(d, "EdVal3")->setText("1,2,2026");
                       Named<QComboBox>(d, "CbAn2")->setCurrentIndex(1);
                       Named<QPushButton>(d, "BtOK")->click();
                     });
  EXPECT_EQ(shown, (std::vector<std::string>{"Obsahuje|Novák", "Je prázdná|", "--|", "nebo"}));
  EXPECT_EQ(entries, 13);  // no number operators for a text item
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(*result, (Lines{"010Novák", "111", "1301,2,2026",
                            "( Pol. Obsahuje Novák )a( Pol. Je prázdná  )nebo( Pol. >  Datum 1,2,2026 )"}));
}

TEST_F(ItemConditionsDialog, ABadDateKeepsTheDialogOpenUntilItIsMended) {
  bool open_after_bad = false;
  auto result = Edit(nullptr, true, [&](mw::TPodminkyForm& d) {
    EXPECT_EQ(Named<QComboBox>(d, "CB1")->count(), 19);
    Named<QComboBox>(d, "CB2")->setCurrentIndex(7);
    Named<QLineEdit>(d, "EdVal2")->setText("32.13.2026");
    Named<QPushButton>(d, "BtOK")->click();
    open_after_bad = d.isVisible();
    Named<QLineEdit>(d, "EdVal2")->setText("31.12.2026");
    Named<QPushButton>(d, "BtOK")->click();
  });
  EXPECT_TRUE(open_after_bad);
  ASSERT_EQ(host_->entries().size(), 1u);
  EXPECT_EQ(host_->entries()[0].message.text, mw::kBadDateCondition);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(*result, (Lines{"13031.12.2026", "( Pol. >  Datum 31.12.2026 )"}));
}

TEST_F(ItemConditionsDialog, OkWithoutAConditionGivesNoneAndClosingEmptiesTheList) {
  auto none = Edit(std::make_unique<Lines>(Lines{"010A", "( Pol. Obsahuje A )"}), false, [](mw::TPodminkyForm& d) {
    Named<QPushButton>(d, "BtVynuluj")->click();
    Named<QPushButton>(d, "BtOK")->click();
  });
  EXPECT_EQ(none, nullptr);

  auto emptied = Edit(std::make_unique<Lines>(Lines{"010A", "( Pol. Obsahuje A )"}), false,
                      [](mw::TPodminkyForm& d) { d.close(); });
  ASSERT_NE(emptied, nullptr);
  EXPECT_TRUE(emptied->empty());

  auto still_none = Edit(nullptr, false, [](mw::TPodminkyForm& d) { d.close(); });
  EXPECT_EQ(still_none, nullptr);
}
