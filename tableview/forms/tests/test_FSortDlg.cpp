#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "tableview/forms/FSortDlg.h"
#include "tableview/forms/tests/test_app.h"

using pel::tableview::TSortDlg;

namespace {
QString T(const char* s) { return QString::fromUtf8(s); }

void Fill(TSortDlg& d, const std::vector<std::pair<const char*, const char*>>& rows) {
  d.SortGrid->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    d.SortGrid->setItem(r, 1, new QTableWidgetItem(T(rows[static_cast<std::size_t>(r)].first)));
    d.SortGrid->setItem(r, 2, new QTableWidgetItem(T(rows[static_cast<std::size_t>(r)].second)));
  }
  d.SetCiselnik();
}

QString Cell(const TSortDlg& d, int r, int c) { return d.SortGrid->item(r, c)->text(); }
}  // namespace

TEST(TSortDlg, RowsMoveAndRenumber) {
  App();
  TSortDlg d;
  Fill(d, {{"Jméno", "Vzestupně"}, {"Os. číslo", "Sestupně"}, {"Středisko", "Vzestupně"}});
  d.show();
  EXPECT_EQ(Cell(d, 2, 0), " 2");
  d.SortGrid->setCurrentCell(0, 1);
  EXPECT_EQ(d.LbSelected->text(), T("Jméno"));
  d.BtNahoru->click();  // first row: nothing
  EXPECT_EQ(Cell(d, 0, 1), T("Jméno"));
  d.BtDolu->click();
  EXPECT_EQ(Cell(d, 0, 1), T("Os. číslo"));
  EXPECT_EQ(Cell(d, 1, 1), T("Jméno"));
  EXPECT_EQ(d.SortGrid->currentRow(), 1);
  d.BtDolu->click();
  d.BtDolu->click();  // last row: nothing
  EXPECT_EQ(Cell(d, 2, 1), T("Jméno"));
  EXPECT_EQ(Cell(d, 0, 0), " 0");

  TSortDlg single;
  Fill(single, {{"Jméno", "Vzestupně"}});
  EXPECT_EQ(Cell(single, 0, 0), " 0");
}

TEST(TSortDlg, TheDirectionBoxWritesWhatItShowsLast) {
  App();
  TSortDlg d;
  Fill(d, {{"Jméno", "Sestupně"}, {"Os. číslo", "Vzestupně"}});
  d.show();
  // The box still shows "Vzestupně" from its start; leaving it writes that.
  emit d.SortGrid->cellClicked(0, 2);
  EXPECT_TRUE(d.ComboBox1->isVisible());
  d.BtDolu->click();
  EXPECT_FALSE(d.ComboBox1->isVisible());
  EXPECT_EQ(Cell(d, 1, 2), T("Vzestupně"));  // the row moved down with its new text
  emit d.SortGrid->cellClicked(0, 2);
  d.ComboBox1->setCurrentIndex(1);
  emit d.ComboBox1->activated(1);
  EXPECT_EQ(Cell(d, 0, 2), T("Sestupně"));
}
