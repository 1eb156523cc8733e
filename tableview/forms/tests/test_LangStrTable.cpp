// The language-table editor over a fixture file: its rows and captions,
// what saving leaves in the file after rows are edited, deleted or added,
// saving refused without the data lock, the row limit, and a second
// opening reading the file again.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/forms/LangStrTable.h"
#include "tableview/forms/tests/test_app.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "records/layouts/langstr.h"
#include "samples/stored_records.h"

namespace tv = pel::tableview;
using Rows = std::vector<std::vector<std::string>>;

namespace {

std::string Record(std::int32_t number, const std::vector<std::string>& texts, std::int32_t position) {
  std::string r(static_cast<std::size_t>(pel::payrolldata::kLangStrFileRecordLength), '\0');
  platform::ByteView rec = pel::samples::WritableView(r);
  rec.set(pel::payrolldata::langstr::CISLO, number);
  const std::size_t at[] = {4, 259, 514, 769};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string cp = pel::core::FromUtf8(4, texts[i]);
    r[at[i]] = static_cast<char>(cp.size());
    r.replace(at[i] + 1, cp.size(), cp);
  }
  rec.set(pel::payrolldata::langstr::POZICE, position);
  return r;
}

const Rows kFive{{"Hrubá mzda", "Gross wage", "Bruttolohn", ""},
                 {"Čistá mzda", "Net wage", "Nettolohn", ""},
                 {"Záloha", "Advance", "", ""},
                 {"Doplatek", "Balance", "", "Saldo"},
                 {"Prémie", "Bonus", "Prämie", ""}};

struct LangTable : ::testing::Test {
  LangTable() {
    App();
    host = new platform::RecordingDialogHost();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::DialogHost>(host));
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    path = fixture.company().params().GetLanguageSetDir();
    // These cases read the rows in the file's order and switch editing on
    // themselves.
    tv::TKovraRol::DefaultSortOnOpen = false;
    tv::THrprik::AutoEditOnStartAllowed = false;
  }
  ~LangTable() override {
    tv::TKovraRol::DefaultSortOnOpen = true;
    tv::THrprik::AutoEditOnStartAllowed = true;
    pel::params::ResetCompanyParams();
  }

  void WriteTable(const Rows& rows) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (std::size_t i = 0; i < rows.size(); ++i)
      out << Record(static_cast<std::int32_t>(i + 1), rows[i], static_cast<std::int32_t>(i));
  }
  // The table as the suite reads it.
  Rows ReadTable() {
    pel::payrolldata::TExtObjectListLangStr list;
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    Rows out;
    for (int i = 0; i < list.Count(); ++i) {
      auto* r = list.RecordAt(i);
      out.push_back({r->ItemText("LG01"), r->ItemText("LG02"), r->ItemText("LG03"), r->ItemText("LG04")});
    }
    return out;
  }
  // Opens the editor, runs `during` inside its modal loop, reads the grid's
  // data rows, closes it and frees it.
  Rows Open(const std::function<void(tv::TLangStrKovraRoluj&)>& during, bool read_only = false) {
    Rows grid;
    QTimer::singleShot(0, [&] {
      auto* s = tv::LangStrScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      auto& g = *s->Form->Stringgrid;
      for (int r = 0; r < g.RowCount(); ++r) {
        grid.emplace_back();
        for (int c = 1; c < g.ColCount(); ++c) grid.back().push_back(g.GetCells(c, r));
      }
      s->SetClosedFlag(1);
      s->Form->close();
    });
    tv::OpenLangStrScreen("W189T", read_only, "", nullptr, nullptr, 4);
    (void)tv::CloseLangStrScreen();
    return grid;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.text);
    return out;
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  pel::testsupport::PeriodFilesFixture fixture{{.month = 1, .state = 1}};
  std::string path;
};

}  // namespace

TEST_F(LangTable, ShowsEveryTextWithItsTranslationsUnderTheColumnCaptions) {
  Rows padded = kFive;
  padded[0][1] = "Gross wage   ";
  WriteTable(padded);
  const Rows grid = Open({});
  ASSERT_GE(grid.size(), 6U);
  EXPECT_EQ(grid[0], (std::vector<std::string>{"Překládaná slova", "Jazyk 1", "Jazyk 2", "Jazyk 3"}));
  for (std::size_t i = 0; i < kFive.size(); ++i) EXPECT_EQ(grid[i + 1], kFive[i]) << "row " << i + 1;
  EXPECT_TRUE(Messages().empty());
}

TEST_F(LangTable, SavingWritesTheGridRowsOverTheRecordsDeletingAndAppending) {
  struct Case {
    const char* what;
    std::function<void(ui::TKovraGrid&)> edit;
    Rows expected;
  };
  const std::vector<Case> cases{
      {"the last of five deleted", [](auto& g) { g.DeleteRow(5); }, Rows(kFive.begin(), kFive.begin() + 4)},
      {"the first of five deleted", [](auto& g) { g.DeleteRow(1); }, Rows(kFive.begin() + 1, kFive.end())},
      {"a text typed with trailing spaces",
       [](auto& g) { g.SetCells(2, 3, "Zálohy   "); },
       [] {
         Rows r = kFive;
         r[2][1] = "Zálohy";
         return r;
       }()},
      {"a sixth row added",
       [](auto& g) {
         g.SetRowObjectCount(7);
         g.SetCells(1, 6, "Srážka  ");
         g.SetCells(4, 6, "Abzug");
       },
       // A new text has number 0, so the table, ordered by number, reads it first.
       [] {
         Rows r = kFive;
         r.insert(r.begin(), {"Srážka", "", "", "Abzug"});
         return r;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteTable(kFive);
    host->clear();
    bool edit_mode = false;
    (void)Open([&](tv::TLangStrKovraRoluj& s) {
      s.Form->ZapVypEditClick();
      edit_mode = s.Form->Edit.EditMode();
      c.edit(*s.Form->Stringgrid);
      s.SetChangedFlag(true);
    });
    EXPECT_TRUE(edit_mode);
    EXPECT_EQ(ReadTable(), c.expected);
    EXPECT_EQ(std::filesystem::file_size(path),
              c.expected.size() * static_cast<std::size_t>(pel::payrolldata::kLangStrFileRecordLength));
  }
}

TEST_F(LangTable, ARefusedLockKeepsTheFormOutOfEditModeAndTheFileUnchanged) {
  WriteTable(kFive);
  pel::payrolldata::TExtObjectListLangStr other;
  ASSERT_EQ(other.Load(nullptr), pel::core::LoadResult::Loaded);
  ASSERT_TRUE(other.BeginEdit());
  bool edit_mode = true;
  (void)Open([&](tv::TLangStrKovraRoluj& s) {
    s.Form->ZapVypEditClick();
    edit_mode = s.Form->Edit.EditMode();
    s.Form->Stringgrid->DeleteRow(1);
    s.SetChangedFlag(true);
  });
  EXPECT_FALSE(edit_mode);
  ASSERT_FALSE(Messages().empty());
  EXPECT_NE(Messages()[0].find("Tabulku nelze upravit"), std::string::npos);
  other.EndEdit();
  EXPECT_EQ(ReadTable(), kFive);
}

TEST_F(LangTable, NoRowIsAddedBeyondTheLimit) {
  struct Case {
    int records;
    int grid_rows_after;
  };
  for (const Case& c : {Case{1998, 1999}, Case{1999, 1999}}) {
    SCOPED_TRACE(c.records);
    WriteTable(Rows(static_cast<std::size_t>(c.records), {"Text", "", "", ""}));
    int data_rows = 0;
    (void)Open([&](tv::TLangStrKovraRoluj& s) {
      s.Form->KontrPridaniRadku();
      data_rows = s.Form->DataRows();
    });
    EXPECT_EQ(data_rows, c.grid_rows_after);
  }
}

TEST_F(LangTable, EachOpeningReadsTheFileAgain) {
  WriteTable(kFive);
  EXPECT_EQ(Open({})[1][0], "Hrubá mzda");
  Rows changed = kFive;
  changed[0][0] = "Mzda celkem";
  WriteTable(changed);
  EXPECT_EQ(Open({})[1][0], "Mzda celkem");
}

TEST_F(LangTable, ATableThatCannotBeOpenedShowsTheWarningAndNoForm) {
  // The table's name taken by a folder: the file layer cannot open it.
  std::filesystem::create_directories(path);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    if (tv::LangStrScreen() != nullptr && tv::LangStrScreen()->Form) {
      shown = true;
      tv::LangStrScreen()->Form->close();
    }
  });
  tv::OpenLangStrScreen("W189T", false, "", nullptr, nullptr, 4);
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
  EXPECT_EQ(tv::LangStrScreen(), nullptr);
  ASSERT_FALSE(Messages().empty());
  const std::string tail =
      "Chyba při načítání dat do formuláře: Aktualizace tabulky jazyků - překladů\r- formulář nebude spuštěn";
  EXPECT_GE(Messages().back().size(), tail.size());
  EXPECT_EQ(Messages().back().substr(Messages().back().size() - std::min(tail.size(), Messages().back().size())), tail);
  EXPECT_FALSE(tv::CloseLangStrScreen());
}
