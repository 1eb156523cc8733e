// The places of work over a fixture file: the municipality shown for a
// stored ZÚJ code and stored back from the shown text, the built-in first
// row, the row limit and the opening by form number.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/BuiltInLists.h"
#include "codelists/forms/PlaceOfWorkList.h"
#include "codelists/forms/tests/code_list_test.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "records/layouts/mvpzuj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/builtin/territorial_code_tables.h"
#include "records/dfd/DFDFiles.h"
#include "records/builtin/code_table_import.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;
namespace tv = pel::tableview;
using PlaceOfWorkListRows = std::vector<std::vector<std::string>>;

namespace {


// Exercises the places-of-work screen in both directions: rows are written to the fixture's file
// through the list class, the form is opened over them, and the file is read back to see what
// closing stored. The callback given to Open runs while the form is shown, and closing then saves
// its edits if it raised the change mark. A loaded list has a built-in entry at index 0 besides a
// test's own places, so n places make n + 1 rows. One entry of the municipality table serves as
// the known code.
struct PlaceOfWorkList : pel::codelists::testing::CodeListTest {
  PlaceOfWorkList() {
    std::filesystem::create_directories(fixture.data_dir());
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = [] { return true; };
    const auto all = pel::records::Municipalities();
    EXPECT_FALSE(all.empty());
    // The guard matters because back() on an empty table is undefined; the expectation above
    // reports that case and `known` stays blank.
    if (!all.empty()) known = all.back();
  }
  ~PlaceOfWorkList() override {
    pel::base::CurrentAppContext().LayerOpeners<cl::TCodeListFormOpeners>().may_edit = nullptr;
    pel::params::ResetCompanyParams();
  }
  // number, municipality, ZÚJ code, address
  void WritePlaces(const PlaceOfWorkListRows& rows) {
    pd::TExtObjectListMvpZuj list;
    // Loading first means the rows are added to what the file already holds, so a test that writes
    // twice must delete the file in between. Numbers and codes go through std::stoi, which throws
    // on empty text, so a place without a municipality needs "0".
    ASSERT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    for (const auto& row : rows) {
      auto p = std::make_unique<pd::Type_MvpZuj_obj>();
      p->Fields().set(pd::mvpzuj::MVPCI, std::stoi(row[0]));
      p->SetMunicipalityName(row[1]);
      p->Fields().set(pd::mvpzuj::MVPZU, std::stoi(row[2]));
      p->SetAddress(row[3]);
      list.Add(std::move(p));
    }
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    list.EndEdit();
  }
  PlaceOfWorkListRows ReadPlaces() {
    pd::TExtObjectListMvpZuj list;
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    PlaceOfWorkListRows out;
    for (int i = 1; i < list.Count(); ++i) {
      auto* p = list.GetItem(i);
      out.push_back({std::to_string(p->Number()), p->MunicipalityName(), std::to_string(p->ZujCode()), p->Address()});
    }
    return out;
  }
  void Open(const std::function<void(cl::TDTMvpZujRoluj&)>& during) {
    QTimer::singleShot(0, [&] {
      auto* s = cl::PlaceOfWorkScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      // The change mark is left as `during` set it, so an edit reaches the file on closing.
      s->SetClosedFlag(1);
      s->Form->close();
    });
    cl::OpenPlaceOfWorkList("W177T", false, "", nullptr, nullptr, -1);
    (void)cl::ClosePlaceOfWorkList();
  }

  pel::records::ZujRow known;
};

}  // namespace

TEST_F(PlaceOfWorkList, TheMunicipalityIsShownByItsEntryAndStoredByItsCode) {
  const std::string entry = known.name + " ( ZUJ " + known.code + " ) okres " + known.district;
  // Three kinds of code: one the table knows, 0 for none, and 999998, which finds no municipality
  // and is shown blank like 0.
  const PlaceOfWorkListRows places{{"1", "Sklad", known.code, "Nádražní 5"}, {"2", "Dílna", "0", ""}, {"3", "Sklad", "999998", "Polní 1"}};
  WritePlaces(places);
  PlaceOfWorkListRows shown;
  bool first_row_editable = true;
  Open([&](cl::TDTMvpZujRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    for (int r = 2; r <= s.GetDataRowCount(); ++r)
      shown.push_back({g.GetCells(1, r), g.GetCells(2, r), g.GetCells(3, r), g.GetCells(4, r)});
    first_row_editable = s.IsCellEditable(1, 0) || s.IsCellEditable(2, 0);
    s.Form->ZapVypEditClick();
    g.SetCells(4, 2, "Nádražní 5   ");
    s.SetChangedFlag(true);
  });
  EXPECT_FALSE(first_row_editable);
  EXPECT_EQ(shown, (PlaceOfWorkListRows{{"1", entry, "Sklad", "Nádražní 5"}, {"2", "", "Dílna", ""}, {"3", "", "Sklad", "Polní 1"}}));
  // The code is derived anew from the shown text: place 3 showed nothing for 999998 and is stored
  // with 0, though its row was not edited. The known code passes through a number before the
  // comparison, since reading back drops leading zeros.
  EXPECT_EQ(ReadPlaces(), (PlaceOfWorkListRows{{"1", "Sklad", std::to_string(std::stoi(known.code)), "Nádražní 5"},
                                {"2", "Dílna", "0", ""},
                                {"3", "Sklad", "0", "Polní 1"}}));
}

TEST_F(PlaceOfWorkList, StoredValuesOfTheGridTexts) {
  const std::string entry = known.name + " ( ZUJ " + known.code + " ) okres " + known.district;
  struct Case {
    int code;
    std::string text, stored;
  };
  // Empty or unrecognised text gives "0" for the code, and a blank number gives "0" as well,
  // whereas an address keeps its blanks on both sides.
  const std::vector<Case> cases{{pd::kMvpNumber, "  ", "0"},        {pd::kMvpNumber, "12", "12"},
                                {pd::kMvpZujCode, entry, known.code}, {pd::kMvpZujCode, "", "0"},
                                {pd::kMvpZujCode, "nenastaveno", "0"}, {pd::kMvpAddress, " u nádraží ", " u nádraží "}};
  for (const Case& c : cases) EXPECT_EQ(cl::PlaceOfWorkStoredValue(c.code, c.text), c.stored) << c.code << " " << c.text;
}

TEST_F(PlaceOfWorkList, NoRowIsAddedBeyondAHundred) {
  struct Case {
    int places;
    int rows_after;
  };
  // With the built-in row, 98 places make 99 rows and one more fits to reach 100; 99 places
  // already make 100, so the added row is refused.
  for (const Case& c : {Case{98, 100}, Case{99, 100}}) {
    SCOPED_TRACE(c.places);
    // WritePlaces adds to the file it finds, so the second round would otherwise start with the
    // first round's 98 places.
    std::filesystem::remove(fixture.data_dir() + "MZ_MVPZUJ.DTA");
    PlaceOfWorkListRows places;
    for (int i = 1; i <= c.places; ++i) places.push_back({std::to_string(i), "Obec", "0", ""});
    WritePlaces(places);
    int rows = 0;
    Open([&](cl::TDTMvpZujRoluj& s) {
      s.Form->KontrPridaniRadku();
      rows = s.Form->DataRows();
    });
    EXPECT_EQ(rows, c.rows_after);
  }
}

TEST_F(PlaceOfWorkList, OpensByFormNumber) {
  tv::ClearTableFormOpeners();
  cl::RegisterCodeListTableForms();
  WritePlaces({{"1", "Sklad", known.code, ""}});
  const tv::TTableFormOpener* opener = tv::TableFormOpener(176);
  ASSERT_NE(opener, nullptr);
  int rows = -1;
  QTimer::singleShot(0, [&] {
    auto* s = cl::PlaceOfWorkScreen();
    if (s == nullptr || !s->Form) return;
    rows = s->GetDataRowCount();
    s->Form->close();
  });
  tv::TTableFormCall call;
  call.form = 176;
  call.table_code = "W177T";
  call.mode = -1;
  EXPECT_FALSE((*opener)(call));
  EXPECT_EQ(rows, 2);
  tv::ClearTableFormOpeners();
}

// The places-of-work form's pop-up row reads the statistical office's file
// of municipalities and their districts into the municipality table.
TEST_F(PlaceOfWorkList, MunicipalitiesAreImportedFromTheOfficesFileThroughThePopUpMenu) {
  // The table folder is a setting that outlives the form, therefore the old one is kept and put
  // back below.
  const std::string before = pel::records::CodeTableFolder();
  const std::filesystem::path dir = std::filesystem::path(fixture.data_dir()) / "zuj_import";
  std::filesystem::create_directories(dir / "TAB");
  pel::records::SetCodeTableFolder((dir / "TAB").string());
  std::ofstream(dir / "vazba.csv", std::ios::binary)
      << "\"typvaz\",\"akrcis1\",\"kodcis1\",\"chodnota1\",\"text1\",\"akrcis2\",\"kodcis2\",\"chodnota2\",\"text2\"\n"
         "\"\",\"OBEC\",43,\"598186\",\"Tábor\",\"OKRES\",101,\"3306\",\"Tábor\"\n";
  // Answers in place of a file dialog, so the menu row gets its path without waiting for a user.
  cl::SetPublishedFileChooser([&](const std::string&) { return (dir / "vazba.csv").string(); });
  bool found = false;
  Open([&](cl::TDTMvpZujRoluj& s) {
    if (auto* row = s.Form->PopMemu->findChild<QAction*>("PMenNactiCSU")) {
      found = true;
      row->trigger();
    }
  });
  cl::SetPublishedFileChooser(nullptr);
  // Looked up before the folder is put back, because the index belongs to the imported table; its
  // only row gives index 0.
  const int index = pel::records::FindZujIndex("598186");
  pel::records::SetCodeTableFolder(before);
  EXPECT_TRUE(found);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Číselník Obce (ZÚJ) byl načten ze souboru vazba.csv (počet řádků: 1)."}));
}
