#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>

#include "mainwindow/frames/ZnakTisk.h"
#include "ui/tests/qt_test_app.h"

using pel::mainwindow::TZnakTisk;

namespace {

TEST(ZnakTisk, ConfiguredPrintersAreOfferedAndOneIsChosen) {
  qt_test_app();
  TZnakTisk d;
  EXPECT_EQ(d.Chosen(), 0);
  d.NastavText(1, "nenastaveno", true);
  d.NastavText(3, "Sklad", false);
  d.NastavText(7, "mimo", true);  // no such button
  EXPECT_EQ(d.RB[0]->text().toStdString(), "1. nenastaveno");
  EXPECT_TRUE(d.RB[0]->isChecked());
  EXPECT_TRUE(d.RB[2]->isEnabled());
  EXPECT_FALSE(d.RB[1]->isEnabled());
  d.RB[2]->click();
  EXPECT_EQ(d.Chosen(), 3);
  EXPECT_FALSE(d.RB[0]->isChecked());
  EXPECT_TRUE(d.RB[2]->isChecked());
  d.show();
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
}

}  // namespace
