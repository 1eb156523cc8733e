// The versions dialog: what its lists show, their sorting and the texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "launcher/forms/VersionHistoryForm.h"
#include "launcher/forms/tests/launcher_test_app.h"
#include "samples/TempDir.h"

namespace pel::launcher {
namespace {

// Builds one 20-byte record: the module number, the length of the version, its text from byte 2
// and the date from byte 10. The version may have at most 8 characters, or it would run into the
// date; "260101 A" fills its place exactly.
std::string version_record(std::uint8_t module, const std::string& version, unsigned y, unsigned m, unsigned d) {
  std::string r(20, '\0');
  r[0] = static_cast<char>(module);
  r[1] = static_cast<char>(version.size());
  r.replace(2, version.size(), version);
  // The DOS date form, with the time in the low 16 bits left at zero. 5 January 2026 gives 46, 1
  // and 5, packed as 0x5C250000 and written low byte first as 00 00 25 5C. Years before 1980
  // cannot be stored.
  const std::uint32_t packed = ((y - 1980) << 25) | (m << 21) | (d << 16);
  for (int i = 0; i < 4; ++i) r[static_cast<std::size_t>(10 + i)] = static_cast<char>(packed >> (8 * i));
  return r;
}

// Reads the model's rows from the top, so a changed sorting shows in the result.
std::vector<std::string> column(QTreeView* view, int c) {
  std::vector<std::string> out;
  for (int r = 0; r < view->model()->rowCount(); ++r)
    out.push_back(view->model()->index(r, c).data().toString().toStdString());
  return out;
}

TEST(VersionsDialog, ListsSortsAndOpensTexts) {
  (void)kovra_test::App();
  samples::TempDir root;
  // The dialog is given the program's path and finds "texty" from it, in the folder that also
  // holds GLOBAL.
  const std::string exe = root.path() + "GLOBAL/EXE/";
  std::filesystem::create_directories(exe);
  std::filesystem::create_directories(root.path() + "texty");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // dialog reads it. The records are deliberately not in order of date.
  std::ofstream(exe + "SETLOOM.EXE", std::ios::binary)
      << version_record(1, "260101 A", 2026, 1, 5) + version_record(13, "02601", 2025, 12, 20) + version_record(1, "260203", 2026, 2, 8);
  std::ofstream(exe + "SETLOOM.INI") << "[QVX]\r\nVerze=3.1\r\nDatum=bad\r\n";
  for (const char* f : {"novinky.html", "navod.pdf", "poznamka.txt"}) std::ofstream(root.path() + "texty/" + f) << "x";

  TFDosVerForm d(exe + "SETLOOM.EXE", 1);
  EXPECT_EQ(d.pc_Stranky->currentIndex(), 1);
  // Before a header is clicked the history runs from the last record to the first, not by date.
  EXPECT_EQ(column(d.lv_Historie, 0), (std::vector<std::string>{"08.02.2026", "20.12.2025", "05.01.2026"}));
  // A version without a leading zero gets one, "02601" stays as it is, and "260101 A" is split,
  // with its "A" in the next column.
  EXPECT_EQ(column(d.lv_Historie, 2), (std::vector<std::string>{"0260203", "02601", "0260101"}));
  EXPECT_EQ(column(d.lv_Historie, 3)[2], "A");
  // One row for each program: of the two records of module 1 the later one counts, and QVX comes
  // from the INI file.
  EXPECT_EQ(column(d.lv_Aktualni, 0), (std::vector<std::string>{"MZDY", "PERS", "QVX"}));
  EXPECT_EQ(column(d.lv_Aktualni, 1), (std::vector<std::string>{"0260203", "02601", "03.1"}));

  // Dates sort as dates: ascending, then descending on the second click.
  d.lv_Historie->header()->sectionClicked(0);
  EXPECT_EQ(column(d.lv_Historie, 0), (std::vector<std::string>{"20.12.2025", "05.01.2026", "08.02.2026"}));
  d.lv_Historie->header()->sectionClicked(0);
  EXPECT_EQ(column(d.lv_Historie, 0), (std::vector<std::string>{"08.02.2026", "05.01.2026", "20.12.2025"}));
  // A date that is not one counts as today: after the installations of 2026.
  d.lv_Aktualni->header()->sectionClicked(2);
  EXPECT_EQ(column(d.lv_Aktualni, 0).back(), "QVX");

  // The .txt file lies in the same folder but is not listed.
  EXPECT_EQ(column(d.lv_Texty, 0), (std::vector<std::string>{"novinky.html", "navod.pdf"}));
  std::vector<std::string> opened;
  // Set before the first click, so that no real viewer is started.
  d.SetOpener([&](const std::string& p) { opened.push_back(p); });
  d.b_Zobrazit->click();  // nothing selected
  EXPECT_TRUE(opened.empty());
  // Row 1 is navod.pdf. The opener receives its full path, not the name shown in the list.
  d.lv_Texty->setCurrentIndex(d.lv_Texty->model()->index(1, 0));
  d.b_Zobrazit->click();
  EXPECT_EQ(opened, std::vector<std::string>{root.path() + "texty/navod.pdf"});

  // A relative path lists no texts.
  TFDosVerForm relative("GLOBAL/EXE/SETLOOM.EXE", 0);
  EXPECT_EQ(relative.lv_Texty->model()->rowCount(), 0);
  EXPECT_EQ(relative.pc_Stranky->currentIndex(), 0);
}

}  // namespace
}  // namespace pel::launcher
