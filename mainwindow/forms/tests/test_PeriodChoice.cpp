// The period dialog "Vyberte období a stav": which periods it offers for
// the states asked (with or without the open month), the state it
// preselects for a month, and what OK and "Storno" give back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/forms/PeriodChoice.h"
#include "ui/tests/qt_test_app.h"

namespace pel::mainwindow {
namespace {

using Periods = std::set<std::pair<int, int>>;  // (month, state)

TPeriodExists On(Periods periods) {
  return [periods](int month, int state) { return periods.count({month, state}) != 0; };
}

struct OfferCase {
  const char* what;
  Periods disk;
  std::uint8_t states;
  bool open_month;
  int ipe;
  std::vector<std::string> entries;
  int latest_month;
  // (month, the state preselected for it)
  std::vector<std::pair<int, int>> preselected;
};

TEST(PeriodOffer, OffersWhatTheDiskHoldsForTheStatesAsked) {
  const OfferCase cases[] = {
      {"five months computed and the sixth prepared",
       {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {1, 1}, {2, 1}, {6, 1}},
       kOfferOut,
       true,
       0,
       {"01/2026", "02/2026", "03/2026", "04/2026", "05/2026", "06/2026"},
       6,
       {{5, 2}, {6, 1}}},
      {"the annual close prepared after December",
       {{11, 2}, {12, 2}, {13, 1}},
       kOfferOut,
       true,
       0,
       {"11/2026", "12/2026", "01/2027"},
       13,
       {{13, 1}}},
      {"an open month before the last OUT is not offered",
       {{1, 2}, {2, 1}, {3, 2}},
       kOfferOut,
       true,
       0,
       {"01/2026", "03/2026"},
       3,
       {}},
      {"IN and OUT of one month: one entry, OUT first",
       {{1, 1}, {1, 2}, {2, 1}},
       static_cast<std::uint8_t>(kOfferIn | kOfferOut | kOfferIpe),
       false,
       0,
       {"01/2026", "02/2026"},
       2,
       {{1, 2}, {2, 1}}},
      {"IPE only with the permission",
       {{1, 2}, {2, 3}},
       static_cast<std::uint8_t>(kOfferIn | kOfferOut | kOfferIpe),
       false,
       0,
       {"01/2026"},
       1,
       {}},
      {"IPE with the permission",
       {{1, 2}, {2, 3}},
       static_cast<std::uint8_t>(kOfferIn | kOfferOut | kOfferIpe),
       false,
       1,
       {"01/2026", "02/2026"},
       2,
       {{2, 3}}},
  };
  for (const OfferCase& c : cases) {
    const TPeriodOffer o = BuildPeriodOffer(c.states, c.open_month, c.ipe, 1, 2, On(c.disk), 2026);
    EXPECT_EQ(o.entries, c.entries) << c.what;
    EXPECT_EQ(o.latest_month, c.latest_month) << c.what;
    EXPECT_EQ(o.latest_year, 2026) << c.what;
    for (const auto& [month, state] : c.preselected)
      EXPECT_EQ(PreselectedState(o, month, c.ipe), state) << c.what << " month " << month;
  }
}

TEST(PeriodOffer, TheCallersPeriodIsSelectedWhenOffered) {
  const Periods disk{{1, 2}, {2, 2}, {3, 1}};
  EXPECT_EQ(BuildPeriodOffer(kOfferOut, true, 0, 2, 2, On(disk), 2026).selected, 1);
  EXPECT_EQ(BuildPeriodOffer(kOfferOut, true, 0, 3, 1, On(disk), 2026).selected, 2);
  EXPECT_EQ(BuildPeriodOffer(kOfferOut, true, 0, 3, 2, On(disk), 2026).selected, -1);
}

TEST(PeriodDialog, OkGivesTheChosenMonthAndStateAndStornoNothing) {
  qt_test_app();
  const Periods disk{{1, 2}, {2, 2}, {3, 1}};
  int month = 2;
  int state = 2;
  int latest_month = 0;
  int latest_year = 0;
  QTimer::singleShot(0, [] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle().toStdString(), "Vyberte období a stav");
    auto* list = d->findChild<QComboBox*>(QStringLiteral("stcb_Obdobi"));
    EXPECT_EQ(list->currentText().toStdString(), "02/2026");
    EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("rb_OUT"))->isChecked());
    list->setCurrentIndex(2);
    EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("rb_IN"))->isChecked());
    EXPECT_FALSE(d->findChild<QRadioButton*>(QStringLiteral("rb_OUT"))->isEnabled());
    d->findChild<QPushButton*>(QStringLiteral("b_OK"))->click();
  });
  ASSERT_TRUE(ChoosePeriodAndState(nullptr, "Vyberte", 0, kOfferOut, true, latest_month, latest_year, state, month,
                                   On(disk)));
  EXPECT_EQ(month, 3);
  EXPECT_EQ(state, 1);
  EXPECT_EQ(latest_month, 3);
  EXPECT_EQ(latest_year, 2026);

  QTimer::singleShot(0, [] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    d->findChild<QComboBox*>(QStringLiteral("stcb_Obdobi"))->setCurrentIndex(0);
    d->findChild<QPushButton*>(QStringLiteral("b_Storno"))->click();
  });
  EXPECT_FALSE(ChoosePeriodAndState(nullptr, "Vyberte", 0, kOfferOut, true, latest_month, latest_year, state, month,
                                    On(disk)));
  EXPECT_EQ(month, 3);
  EXPECT_EQ(state, 1);
}

}  // namespace
}  // namespace pel::mainwindow
