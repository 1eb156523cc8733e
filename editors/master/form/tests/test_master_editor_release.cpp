// The editor's save hands a garnishment released from deposit to the table
// of released deposits (MZ_MESPE.DTA) and takes it out again when its
// output is cleared; given up on a table another user holds, the record
// is not saved.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editors/master/form/tests/editor_code_lists.h"
#include "editors/master/form/tests/editor_form_fixture.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/month_items.h"
#include "platform/dialogs/dialog_host.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
namespace sr = pel::master::sr_row;
namespace mesp = payrolldata::mesp;
using testing::EditorFormTest;

constexpr int kOutput = 9;   // the bank's output code
constexpr int kPayee = 3;    // the payee's code
constexpr int kKind = 1;     // a garnishment

struct StoredRow {
  std::uint8_t output = 0;
  std::int32_t payee = 0;
  const char* document = "EX 12/2026";
};

class DepositedRelease : public EditorFormTest {
 protected:
  // Adam's row 3 holds a garnishment with 2 000 deposited; a second row
  // may hold its twin.
  void Open(const std::vector<StoredRow>& rows) {
    table.EOLKmen.reset();
    company.WriteParamFile();
    company.WriteMasterFile({Employee(0)},
                            [&](pel::master::TExtObjectListKmen& l) {
                              auto m = l.FindById(101)->m();
                              m.set_u8(kmen::KATZPRAC, 1);
                              for (std::size_t i = 0; i < rows.size(); ++i) {
                                const int r = 3 + static_cast<int>(i);
                                const auto at = [r](const auto& field) { return pel::master::Member(kmen::SR, r, field); };
                                m.set_u8(at(sr::PORADI), static_cast<std::uint8_t>(4 + i));
                                m.set_u8(at(sr::DRUH), kKind);
                                m.set_u8(at(sr::ZAPIS), rows[i].output);
                                m.set_i32(at(sr::PENUSTAV), rows[i].payee);
                                m.set_i32(at(sr::SAZBA), 500);
                                m.set_i32(at(sr::ZUSTATEK), 10000);
                                m.set_i32(at(sr::DEPONOVANO), 2000);
                                m.set_text(at(sr::CISDOKL), rows[i].document);
                              }
                            });
    base::SetNetworkLockingOn(true);
    table.EOLKmen = company.OpenList();
    testing::GiveTableCodeLists(company, table);
    testing::GiveRecipients(table, {kPayee});
    table.EOLBankyC->Add(std::make_unique<payrolldata::Type_BankyC_obj>(
        payrolldata::Type_BankyC_obj::Make(kOutput, 800, "CS", "Česká spořitelna", 0)));
    table.EOLUcSraz = std::make_unique<payrolldata::TExtObjectListUcSraz>(nullptr, 1);
    f.EditorTable = &table;
    f.OpenRecord(*table.EOLKmen, *table.EOLKmen->FindById(101), {}, env);
    ASSERT_FALSE(f.Session().ReadOnlyMode);
    for (int r = 3; r < 5; ++r) {
      Control<ui::TDFDCmbBxEdit>(("cb_SR_Zapis_" + std::to_string(r)).c_str())->SetItemsFromArray({"0", "9 - CS"});
      Control<ui::TDFDCmbBxEdit>(("cb_SR_PenUstav_" + std::to_string(r)).c_str())
          ->SetItemsFromArray({"0", "3 - exekutor"});
    }
    company.host().clear();
  }
  // The user gives the row its output and payee, or clears its output
  // again, and saves.
  void Release(int row, bool released) {
    Control<ui::TDFDCmbBxEdit>(("cb_SR_Zapis_" + std::to_string(row)).c_str())->SelectByNumber(released ? kOutput : 0);
    if (released) Control<ui::TDFDCmbBxEdit>(("cb_SR_PenUstav_" + std::to_string(row)).c_str())->SelectByNumber(kPayee);
    f.M_Ulozit->trigger();
    QApplication::processEvents();
  }
  // The table as the program's file holds it: its 29-byte entries after the label.
  std::vector<payrolldata::TVetaMesp> Released() const {
    std::ifstream in(company.dir() + "MZ_MESPE.DTA", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<payrolldata::TVetaMesp> entries;
    for (std::size_t at = payrolldata::kMonthlyEntryLength; at + payrolldata::kMonthlyEntryLength <= bytes.size();
         at += payrolldata::kMonthlyEntryLength) {
      payrolldata::TVetaMesp e;
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), payrolldata::kMonthlyEntryLength, e.Bytes().begin());
      entries.push_back(e);
    }
    return entries;
  }
  tableview::TExtTableIndexFilter table;
};

TEST_F(DepositedRelease, AReleasedGarnishmentGoesIntoTheTableAndComesOutWhenItsOutputIsCleared) {
  Open({{}});
  Release(3, true);
  EXPECT_TRUE(company.host().saw("Byla(-y) přidána(-y) položka(-y) do nabídky 1.2.7. Tabulka \"oddeponovaných\" exekucí"))
      << company.host().texts();
  EXPECT_EQ(company.ReadBack(1).m().u8(pel::master::Member(kmen::SR, 3, sr::ZAPIS)), kOutput);
  std::vector<payrolldata::TVetaMesp> entries = Released();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].i32(mesp::ID_ZAM), 101);
  EXPECT_EQ(entries[0].i32(mesp::KC), 2000);
  EXPECT_EQ(entries[0].u16(mesp::DRUHSRAZ), 200 + kKind);
  EXPECT_EQ(entries[0].u8(mesp::KODVYSTB), kOutput);
  EXPECT_EQ(entries[0].i32(mesp::KODPRIJ), kPayee);

  // Saving again without a change releases nothing more.
  company.host().clear();
  f.M_Ulozit->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Released().size(), 1u);

  // Back to the deposit: the entry goes; with none left to match, the user is told.
  company.host().clear();
  Release(3, false);
  EXPECT_TRUE(company.host().saw("Byla(-y) odebrána(-y) položka(-y) z tabulky \"oddeponovaných\" exekucí"))
      << company.host().texts();
  EXPECT_TRUE(Released().empty());
  Release(3, true);
  ASSERT_EQ(Released().size(), 1u);
  // With the payee cleared too the row cannot be told for sure: the user
  // is asked whether to look for it, and "Ne" leaves the table as it is.
  company.host().clear();
  company.host().queue_answer(platform::Answer::No);
  Control<ui::TDFDCmbBxEdit>("cb_SR_PenUstav_3")->SelectByNumber(0);
  Release(3, false);
  EXPECT_TRUE(company.host().saw("Máme tuto srážku hledat v 1.2.7. Tabulce oddeponovaných a pokusit se ji tam smazat?"))
      << company.host().texts();
  EXPECT_EQ(Released().size(), 1u);
  EXPECT_EQ(company.ReadBack(1).m().i32(pel::master::Member(kmen::SR, 3, sr::PENUSTAV)), 0);
  Release(3, true);
  {
    // Another screen has handed the entry over meanwhile: the table keeps its label only.
    std::string label(payrolldata::kMonthlyEntryLength, '\0');
    std::ifstream(company.dir() + "MZ_MESPE.DTA", std::ios::binary).read(label.data(), payrolldata::kMonthlyEntryLength);
    std::ofstream(company.dir() + "MZ_MESPE.DTA", std::ios::binary | std::ios::trunc)
        .write(label.data(), payrolldata::kMonthlyEntryLength);
  }
  company.host().clear();
  Release(3, false);
  EXPECT_TRUE(company.host().saw("tento řádek není k dispozici")) << company.host().texts();
  f.Session().Close();
}

// Where a document number cannot tell the rows apart the user is asked;
// two stored twins release the row once.
TEST_F(DepositedRelease, AnUnclearRowIsReleasedOnlyWhenTheUserSaysSoAndTwinsReleaseItOnce) {
  struct Case {
    const char* name;
    std::vector<StoredRow> stored;
    const char* typed;  // the document number the user puts in; none: as stored
    platform::Answer answer;
    bool asked;
    std::size_t released;
  };
  const Case cases[] = {
      {"the same document", {{}}, nullptr, platform::Answer::Yes, false, 1},
      {"no document before, no", {{.document = ""}}, "EX 12/2026", platform::Answer::No, true, 0},
      {"no document before, yes", {{.document = ""}}, "EX 12/2026", platform::Answer::Yes, true, 1},
      {"another document", {{}}, "EX 99/2026", platform::Answer::Yes, false, 0},
      {"two twins", {{}, {}}, nullptr, platform::Answer::Yes, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.Session().Close();
    std::remove((company.dir() + "MZ_MESPE.DTA").c_str());
    Open(c.stored);
    if (c.typed != nullptr) Control<QLineEdit>("se_SR_CisDokl_3")->setText(QString::fromUtf8(c.typed));
    if (c.asked) company.host().queue_answer(c.answer);
    Release(3, true);
    EXPECT_EQ(company.host().saw("Nedokážeme s určitostí rozhodnout, že tuto srážku jste dali oddeponovat"), c.asked)
        << company.host().texts();
    EXPECT_EQ(Released().size(), c.released);
  }
  f.Session().Close();
}

TEST_F(DepositedRelease, GivingUpOnATableAnotherUserHoldsLeavesTheRecordUnsaved) {
  Open({{}});
  auto other = payrolldata::TExtObjectListMSO::CreateDeductionsWithBank(table.EOLKmen->FileStream(), nullptr,
                                                                       nullptr, nullptr);
  ASSERT_EQ(other->LoadFile({}), core::LoadResult::Loaded);
  ASSERT_NE(other->BeginEditOnCurrentFile(false), payrolldata::TExtObjectListMSO::TEditStart::Refused);
  company.host().queue_answer(platform::Answer::No);
  Release(3, true);
  EXPECT_TRUE(company.host().saw("již s ním pracuje jiný uživatel. Pokud chcete zkusit znovu volte \"Ano\""))
      << company.host().texts();
  EXPECT_TRUE(company.host().saw("Údaje zaměstnance nebyly uloženy")) << company.host().texts();
  EXPECT_EQ(company.ReadBack(1).m().u8(pel::master::Member(kmen::SR, 3, sr::ZAPIS)), 0);
  EXPECT_TRUE(Released().empty());

  // Once the other user lets go, the same save goes through.
  (void)other->EndEdit();
  other.reset();
  company.host().clear();
  f.M_Ulozit->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Released().size(), 1u) << company.host().texts();
  EXPECT_EQ(company.ReadBack(1).m().u8(pel::master::Member(kmen::SR, 3, sr::ZAPIS)), kOutput);
  f.Session().Close();
}

}  // namespace
}  // namespace pel::editors::master
