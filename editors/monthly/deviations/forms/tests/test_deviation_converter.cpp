// The deviation-code converter screen opened as the main window opens table
// form 206: the entries shown in file order, the grid saved over the table
// (an unknown output code kept as no link, rows appended and deleted, all
// rows deleted leaving an empty file), a pick of a code filling both code
// columns, and the converted codes the attendance import then uses.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/DeviationImport.h"
#include "editors/monthly/deviations/forms/DeviationConverter.h"
#include "editors/monthly/deviations/forms/MonthlyDeviations.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/deviation_conversion.h"
#include "payrolldata/monthly/month_input_file.h"
#include "platform/bytes/record.h"
#include "records/layouts/prevodch.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/GridEditCycle.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "ui/tests/qt_test_app.h"
#include "ui/grid/KovraGrid.h"

namespace dv = pel::editors::deviations;
namespace tv = pel::tableview;

namespace {

struct DeviationConverterScreen : ::testing::Test {
  DeviationConverterScreen() : fixture({.month = 3, .state = 1}) {
    (void)qt_test_app();
    host = new platform::RecordingDialogHost();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::DialogHost>(host));
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    table = fixture.company().params().GetPrevOdchTablePath();
    std::filesystem::create_directories(std::filesystem::path(table).parent_path());
    deviations = std::make_unique<pel::payrolldata::TExtObjectListOdchylky>();
    (void)deviations->Load({});
    tv::ClearTableFormOpeners();
    dv::RegisterDeviationTableForms();
  }
  ~DeviationConverterScreen() override {
    tv::ClearTableFormOpeners();
    pel::params::ResetCompanyParams();
    pel::records::FreeDfdFiles();
  }
  // The table as (input code, output code) entries.
  void WriteTable(const std::vector<std::pair<std::string, std::int32_t>>& entries) {
    std::string bytes;
    for (const auto& [code, output] : entries) {
      namespace prevodch = pel::payrolldata::prevodch;
      platform::ByteRecord<prevodch::kSize> r;
      // The input code is a short string kept as it stands: its length, then its characters.
      r.set(prevodch::POD_VS, std::string(1, static_cast<char>(code.size())) + code);
      r.set(prevodch::ODCHYLKA, output);
      bytes.append(r.Bytes().begin(), r.Bytes().end());
    }
    std::ofstream(table, std::ios::binary | std::ios::trunc) << bytes;
  }
  std::vector<std::string> ReadTable() {
    std::vector<std::string> out;
    pel::payrolldata::TObjectListPrevOdch list(deviations.get());
    for (int i = 0; i < list.Count(); ++i)
      out.push_back(list.RecordAt(i)->InputCode() + "=" + std::to_string(list.RecordAt(i)->OutputCode()));
    return out;
  }
  // Opens form 206 as the main window does, runs `during`, closes saving.
  void Open(const std::function<void(dv::TPrevOdchKovraRoluj&)>& during) {
    QTimer::singleShot(0, [&] {
      auto* s = dv::DeviationConverterScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      s->Form->Edit.host.RunExitDialog = [](const tv::TExitDialogRequest&) { return tv::kExitSave; };
      s->Form->close();
      // A refused save keeps the form open: close it unsaved and say so.
      if (s->Form->isVisible()) {
        ADD_FAILURE() << "the save was refused: " << host->texts();
        s->Form->Edit.host.RunExitDialog = [](const tv::TExitDialogRequest&) { return tv::kExitDontSave; };
        s->Form->close();
      }
    });
    const tv::TTableFormOpener* opener = tv::TableFormOpener(dv::kDeviationConverterForm);
    ASSERT_NE(opener, nullptr);
    tv::TTableFormCall call;
    call.form = dv::kDeviationConverterForm;
    call.table_code = "W207T";
    (void)(*opener)(call);
  }
  static std::vector<std::string> Shown(dv::TPrevOdchKovraRoluj& s) {
    std::vector<std::string> out;
    auto& g = *s.Form->Stringgrid;
    for (int r = 1; r <= s.GetDataRowCount(); ++r)
      out.push_back(g.GetCells(s.ColumnIndexByName("POdVs") + 1, r) + "/" +
                    g.GetCells(s.ColumnIndexByName("OdKod") + 1, r) + "/" +
                    g.GetCells(s.ColumnIndexByName("OdZkr") + 1, r));
    return out;
  }
  static void Set(dv::TPrevOdchKovraRoluj& s, int row, const char* ident, const std::string& text) {
    s.Form->Stringgrid->SetCells(s.ColumnIndexByName(ident) + 1, row, text);
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  pel::testsupport::PeriodFilesFixture fixture;
  std::string table;
  std::unique_ptr<pel::payrolldata::TExtObjectListOdchylky> deviations;
};

TEST_F(DeviationConverterScreen, EntriesAreShownEditedAndSavedOverTheTable) {
  ASSERT_GE(deviations->Count(), 2);
  const int a = deviations->GetItem(0)->GetCode(), b = deviations->GetItem(1)->GetCode();
  const std::string abbr_a = pel::core::TrimSpaces(deviations->GetItem(0)->GetAbbreviation());
  WriteTable({{"NEM", a}, {"nem", b}, {"X", a}});
  std::vector<std::string> shown;
  Open([&](dv::TPrevOdchKovraRoluj& s) {
    shown = Shown(s);
    // An output code outside the list, a new input code, one row appended.
    Set(s, 2, "OdKod", "9999");
    Set(s, 3, "POdVs", "DOVOLENA12");
    s.Form->Stringgrid->SetRowObjectCount(s.Form->Stringgrid->RowCount() + 1);
    Set(s, 4, "POdVs", "P");
    Set(s, 4, "OdKod", std::to_string(b));
    s.SetChangedFlag(true);
  });
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], "NEM/" + std::to_string(a) + "/" + abbr_a);
  EXPECT_EQ(shown[1].substr(0, 4), "nem/");
  EXPECT_EQ(ReadTable(), (std::vector<std::string>{"NEM=" + std::to_string(a), "nem=0", "DOVOLENA12=" + std::to_string(a),
                                                    "P=" + std::to_string(b)}));
  EXPECT_EQ(std::filesystem::file_size(table), 4u * pel::payrolldata::kPrevOdchFileRecordLength);

  // The import takes the first entry of an input code, exactly as written;
  // an entry without a link leaves the code as it is.
  pel::payrolldata::TObjectListPrevOdch list(deviations.get());
  EXPECT_EQ(dv::ConvertImportedCode(" NEM ", &list), std::to_string(a));
  EXPECT_EQ(dv::ConvertImportedCode("nem", &list), "nem");
  EXPECT_EQ(dv::ConvertImportedCode("Nem", &list), "Nem");

  // The last rows deleted shorten the file; all deleted leave it empty.
  Open([&](dv::TPrevOdchKovraRoluj& s) {
    s.Form->Stringgrid->SetRowObjectCount(3);
    s.SetChangedFlag(true);
  });
  EXPECT_EQ(ReadTable(), (std::vector<std::string>{"NEM=" + std::to_string(a), "nem=0"}));
  Open([&](dv::TPrevOdchKovraRoluj& s) {
    s.Form->Stringgrid->SetRowObjectCount(2);
    Set(s, 1, "POdVs", "");
    Set(s, 1, "OdKod", "");
    Set(s, 1, "OdZkr", "");
    s.SetChangedFlag(true);
  });
  EXPECT_TRUE(ReadTable().empty());
  EXPECT_EQ(std::filesystem::file_size(table), 0u);
}

TEST_F(DeviationConverterScreen, APickedCodeFillsBothCodeColumns) {
  ASSERT_GE(deviations->Count(), 1);
  WriteTable({});
  std::string code, abbreviation;
  bool offered = false;
  Open([&](dv::TPrevOdchKovraRoluj& s) {
    const auto* values = s.Columns.Items(s.ColumnIndexByName("OdKod"))->ValueList;
    offered = values != nullptr && !values->empty();
    pel::core::TObject* picked = s.GetPickListObject(s.ColumnIndexByName("OdKod") + 1, 0, {});
    s.PickObjectToCellText(picked, "OdKod", code);
    s.PickObjectToCellText(picked, "OdZkr", abbreviation);
  });
  EXPECT_TRUE(offered);
  EXPECT_EQ(code, std::to_string(deviations->GetItem(0)->GetCode()));
  EXPECT_EQ(abbreviation, pel::core::TrimSpaces(deviations->GetItem(0)->GetAbbreviation()));
}

// A table the screen cannot read is told and left as it is; no form.
TEST_F(DeviationConverterScreen, AnUnreadableTableKeepsTheFormClosed) {
  WriteTable({{"NEM", 70000}});
  const auto before = std::filesystem::file_size(table);
  const tv::TTableFormOpener* opener = tv::TableFormOpener(dv::kDeviationConverterForm);
  ASSERT_NE(opener, nullptr);
  tv::TTableFormCall call;
  call.form = dv::kDeviationConverterForm;
  call.table_code = "W207T";
  EXPECT_FALSE((*opener)(call));
  EXPECT_EQ(dv::DeviationConverterScreen(), nullptr);
  EXPECT_TRUE(host->saw(dv::kDeviationConverterTitle)) << host->texts();
  EXPECT_TRUE(host->saw("formulář nebude spuštěn")) << host->texts();
  EXPECT_EQ(std::filesystem::file_size(table), before);
}

}  // namespace
