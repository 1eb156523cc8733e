// Changing the levies for the bank orders over a real levy file: the rows find
// their records (a missing insurer leaves its row unusable), raising and
// lowering by whole crowns never goes below zero, "Storno" writes nothing,
// and a levy file held by another user stops the action before the dialog;
// another program cannot save the file while the dialog is open.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editors/bulk/engine/LevyChanges.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/levy_payments.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "platform/bytes/record.h"
#include "records/layouts/odvodyfile.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/killed_child.h"

namespace pel::editors::bulk {
namespace {

using namespace pel::payrolldata;

std::vector<std::uint8_t> Levy(std::int32_t amount, std::uint16_t recipient) {
  std::vector<std::uint8_t> r(kOdvodyFileRecordLength, 0);
  platform::ByteView levy{std::span<std::uint8_t>(r)};
  levy.set(odvodyfile::PRIJEMCE, 10);
  levy.set(odvodyfile::BANKA, 3);
  levy.set(odvodyfile::KC, amount);
  levy.set(odvodyfile::KZPOO, recipient);
  return r;
}

class LevyChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = test::record_dialogs(dialogs_);
    (void)base::SetCompanyPeriod(&period_);
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    path_ = company_.params().GetHpFilePath();
    banks_.Add(std::make_unique<Type_BankyC_obj>(Type_BankyC_obj::Make(3, 803, "B", "Banka", 0)));
    auto payee = std::make_unique<Type_BankPrij_obj>(&payers_);
    payee->SetRecipientCode(10);
    payees_.Add(std::move(payee));
    // Every insurer of the dialog but 209 has a levy record.
    for (int code : {111, 201, 205, 207, 211, 213}) {
      insurers_.Add(std::make_unique<Type_Pojistovna_obj>(static_cast<std::uint16_t>(code), 1));
      auto h = std::make_unique<Type_OdvodZdrPoj_obj>(&payees_, &banks_, &insurers_);
      ASSERT_TRUE(h->SetItemByKey("KodPojistovna", std::to_string(code)));
      health_.Add(std::move(h));
    }
    for (std::uint8_t code = 1; code <= 5; ++code) {
      auto s = std::make_unique<Type_OdvodSocPoj_obj>(&payees_, &banks_);
      s->SetNumberAndLabel(code, "odvod");
      social_.Add(std::move(s));
    }
    // Record 5 (recipient 999) is neither a health nor an other levy.
    original_ = test::joined({Levy(1000, 111), Levy(500, 205), Levy(300, 1), Levy(200, 2), Levy(70, 211),
                              Levy(40, 999)});
    test::write_bytes(path_, original_);
  }
  void TearDown() override { (void)base::SetCompanyPeriod(nullptr); }

  std::vector<std::int32_t> Amounts() const {
    const auto bytes = test::file_bytes(path_);
    std::vector<std::int32_t> out;
    for (std::size_t at = 0; at + kOdvodyFileRecordLength <= bytes.size(); at += kOdvodyFileRecordLength)
      out.push_back(platform::ConstByteView(std::span(bytes).subspan(at, kOdvodyFileRecordLength)).i32(odvodyfile::KC));
    return out;
  }
  bool Run(const TAskLevyChanges& ask) {
    TExtObjectListOdvody levies(&kinds_, &payees_, &banks_, 255, false);
    return ChangeLeviesForBank(levies, &health_, &social_, ask);
  }
  static TLevyRow& Row(std::vector<TLevyRow>& rows, bool health, int code) {
    for (TLevyRow& r : rows)
      if (r.health == health && r.code == code) return r;
    throw std::logic_error("no row");
  }

  samples::CompanyFixture company_{{.company = 15, .month = 3}};
  samples::TestCompanyPeriod period_{{.year = 2026, .month = 3}};
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs_;
  std::string path_;
  std::vector<std::uint8_t> original_;
  TExtObjectListNazUt departments_;
  TExtObjectListUcSraz kinds_{&departments_, 7};
  TExtObjectListBankPrik payers_;
  TExtObjectListBankPrij payees_{&payers_, false};
  TExtObjectListBankyC banks_;
  TExtObjectListPojistovna insurers_;
  TExtObjectListOdvodZdrPoj health_{&payees_, &banks_, &insurers_};
  TExtObjectListOdvodSocPoj social_{&payees_, &banks_};
};

TEST_F(LevyChanges, RowsRaiseAndLowerByWholeCrownsAndWriteInPlace) {
  std::vector<std::string> seen;
  ASSERT_TRUE(Run([&](std::vector<TLevyRow>& rows) {
    EXPECT_EQ(rows.size(), 12u);
    for (const TLevyRow& r : rows)
      seen.push_back(r.name + "=" + (r.record ? std::to_string(r.old_amount) : std::string("-")));
    // 209 has no record: it cannot be used.
    TLevyRow& skoda = Row(rows, true, 209);
    SetLevyDirection(skoda, TLevyDirection::Increase);
    SetLevyChange(skoda, 5);
    EXPECT_EQ(skoda.direction, TLevyDirection::Keep);
    EXPECT_EQ(skoda.change, 0);

    struct Case {
      bool health;
      int code;
      TLevyDirection direction;
      std::int64_t typed;
      std::int64_t kept;
    };
    for (const Case& c : {Case{true, 111, TLevyDirection::Increase, 250, 250},
                          Case{true, 205, TLevyDirection::Decrease, 500, 500},   // down to 0
                          Case{false, 1, TLevyDirection::Decrease, 999, 300},    // never below 0
                          Case{false, 2, TLevyDirection::Keep, 50, 0},           // kept rows take no change
                          Case{true, 211, TLevyDirection::Increase, 200000000, kLevyIncreaseMaximum}}) {
      TLevyRow& r = Row(rows, c.health, c.code);
      SetLevyDirection(r, c.direction);
      SetLevyChange(r, c.typed);
      EXPECT_EQ(r.change, c.kept) << c.code;
    }
    // Back to "neměnit" clears the change.
    TLevyRow& vzp = Row(rows, true, 211);
    SetLevyDirection(vzp, TLevyDirection::Keep);
    EXPECT_EQ(vzp.change, 0);
    EXPECT_TRUE(AnyLevyChange(rows));
    return true;
  }));
  EXPECT_EQ(seen.front(), "Všeobecná zdravotní pojišťovna ČR=1000");
  EXPECT_EQ(seen[4], "Zaměstnanecká pojišťovna Škoda=-");
  EXPECT_EQ(seen[7], "Sociální pojištění=300");
  EXPECT_EQ(Amounts(), (std::vector<std::int32_t>{1250, 0, 0, 200, 70, 40}));
  // The bytes besides the amounts are as they were.
  auto bytes = test::file_bytes(path_);
  ASSERT_EQ(bytes.size(), original_.size());
  for (std::size_t at = 0; at < bytes.size(); at += kOdvodyFileRecordLength)
    for (std::size_t i = 5; i < 9; ++i) bytes[at + i] = original_[at + i];
  EXPECT_EQ(bytes, original_);
}

TEST_F(LevyChanges, StornoWritesNothingAndUnlocks) {
  ASSERT_TRUE(Run([](std::vector<TLevyRow>& rows) {
    SetLevyDirection(rows[0], TLevyDirection::Increase);
    SetLevyChange(rows[0], 10);
    return false;
  }));
  EXPECT_EQ(test::file_bytes(path_), original_);
  // The lock was released: a second run can lock and write.
  ASSERT_TRUE(Run([](std::vector<TLevyRow>& rows) {
    SetLevyDirection(rows[0], TLevyDirection::Decrease);
    SetLevyChange(rows[0], 1);
    return true;
  }));
  EXPECT_EQ(Amounts().front(), 999);
  EXPECT_FALSE(host_->saw("nelze \"odemknout\""));
}

TEST_F(LevyChanges, FileHeldByAnotherUserStopsBeforeTheDialog) {
  TExtObjectListOdvody other(&kinds_, &payees_, &banks_, 255, false);
  ASSERT_EQ(other.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_TRUE(other.BeginEdit());
  bool asked = false;
  EXPECT_FALSE(Run([&](std::vector<TLevyRow>&) {
    asked = true;
    return true;
  }));
  EXPECT_FALSE(asked);
  EXPECT_TRUE(host_->saw("Soubor odvodů pro banku nelze \"zamknout\", pravděpodobně s ním pracuje jiný uživatel."));
  EXPECT_EQ(test::file_bytes(path_), original_);
  other.EndEdit();
}

TEST_F(LevyChanges, CutLastRecordIsLeftAsItIs) {
  auto damaged = original_;
  damaged.resize(damaged.size() - 20);  // the last record cut short
  test::write_bytes(path_, damaged);
  ASSERT_TRUE(Run([](std::vector<TLevyRow>& rows) {
    SetLevyDirection(rows[0], TLevyDirection::Increase);
    SetLevyChange(rows[0], 1);
    return true;
  }));
  const auto bytes = test::file_bytes(path_);
  ASSERT_EQ(bytes.size(), damaged.size());
  EXPECT_EQ(Amounts(), (std::vector<std::int32_t>{1001, 500, 300, 200, 70}));
  const std::size_t tail = 5 * kOdvodyFileRecordLength;
  EXPECT_TRUE(std::equal(bytes.begin() + tail, bytes.end(), damaged.begin() + tail));
}

// Another user's program and the dialog over the same levy records: while
// the dialog is open the other program cannot save the file; what it saved
// before the dialog opened is what the dialog shows and keeps.
TEST_F(LevyChanges, AnotherProgramSavingTheSameLeviesIsNeverWrittenOver) {
  // The other program lowers the first levy (insurer 111) by 100 crowns.
  const auto other_saves = [this] {
    return testsupport::RunInChild([this] {
      TExtObjectListOdvody other(&kinds_, &payees_, &banks_, 255, false);
      if (other.Load(nullptr) != core::LoadResult::Loaded || !other.BeginEdit()) return false;
      Type_Odvody_obj* first = other.RecordAt(0);
      std::string text;
      double amount = 0;
      const bool saved = first != nullptr && first->GetItemByKey("Kc", text, amount) &&
                         first->SetItemByKey("Kc", std::to_string(static_cast<std::int64_t>(amount) - 100)) &&
                         other.WriteAll();
      (void)other.EndEdit();
      return saved;
    });
  };
  ASSERT_EQ(other_saves(), 0);
  std::int64_t shown = 0;
  int while_open = -1;
  ASSERT_TRUE(Run([&](std::vector<TLevyRow>& rows) {
    TLevyRow& vzp = Row(rows, true, 111);
    shown = vzp.old_amount;
    while_open = other_saves();
    SetLevyDirection(vzp, TLevyDirection::Increase);
    SetLevyChange(vzp, 50);
    return true;
  }));
  EXPECT_EQ(shown, 900);
  EXPECT_EQ(while_open, 1) << "the other program saved while the dialog held the file";
  EXPECT_EQ(Amounts(), (std::vector<std::int32_t>{950, 500, 300, 200, 70, 40}));
}

}  // namespace
}  // namespace pel::editors::bulk
