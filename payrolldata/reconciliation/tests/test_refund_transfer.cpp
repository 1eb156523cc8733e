// The transfer of the reconciliation's refunds into the month's deduction
// batch: which refunds become items, the refusals before any file is
// touched, and a parameter write that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "payrolldata/reconciliation/ReconciliationRefunds.h"
#include "platform/bytes/record.h"
#include "records/layouts/mesp.h"
#include "records/layouts/param.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "params/company/TParam.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/main/test_dirs.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

// Runs TransferRefunds against an in-memory parameter store and a recording dialog host, then
// reads the batch file back as bytes and compares its items. The fixture installs March 2026 as
// the period, and a test queues the user's answer before it starts the transfer that will ask.
// FakeParams keeps its lock as a plain flag, so a test can see that the transfer let go of it. The
// last test leaves the fake aside and drives TransferPeriodRefunds with a parameter file and a
// refund file on disk, checking the mark in the file itself.
class FakeParams : public IRefundTransferParams {
 public:
  bool IsStateOut() override { return state_out; }
  std::uint8_t Month() override { return month; }
  std::uint8_t TransferMark() override { return mark; }
  // The lock follows the result: with read_ok false nothing is held afterwards, which plays
  // parameters that another user has locked.
  bool ReadLocked() override {
    locked = read_ok;
    return read_ok;
  }
  // The lock is given up on both outcomes, but the mark moves to 1 only when the write succeeds,
  // so a failed write leaves the company looking as if nothing was transferred.
  bool WriteTransferMark() override {
    locked = false;
    if (write_ok) mark = 1;
    return write_ok;
  }
  void Unlock() override { locked = false; }
  // The defaults describe a transfer that goes through: before the computation, month 3, not yet
  // marked. A test changes just the flag whose refusal it wants to see.
  bool state_out = false, read_ok = true, write_ok = true, locked = false;
  std::uint8_t month = 3, mark = 0;
};

// The default months make a refund eligible: month 3 equals the month of FakeParams and request
// month 1 is not zero. A refund with month 4, or with request month 0, is left out of the batch.
Type_VypRZD_obj Refund(std::int32_t id, std::int32_t tax, std::int32_t bonus, std::uint8_t month = 3,
                       std::uint8_t request = 1) {
  Type_VypRZD_obj r;
  platform::ByteView f = r.Fields();
  f.set(vyprzd::ID_ZAM, id);
  f.set(vyprzd::VRATKA_DANE, tax);
  f.set(vyprzd::BONUS_DOPLATEK, bonus);
  f.set(vyprzd::MESIC_ZPRACOVANI, month);
  f.set(vyprzd::MESIC_ZADOSTI, request);
  return r;
}

struct RefundTransferItem {
  std::int32_t id, amount;
  int user, kind, creditor;
  // Whole vectors of items are compared with this, so the order of the items in the file counts as
  // well as their values.
  bool operator==(const RefundTransferItem&) const = default;
};

struct RefundTransfer : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The plain pointer has to be taken before the move; afterwards the scoped host owns the
    // object, and the pointer is good as long as dialogs lives.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed = period.Install();
    path = company.period_data_dir() + "MZ_MESPS.DTA";
  }
  // Resetting an empty pointer does nothing, so a test that has already released the period itself
  // can still pass through here.
  void TearDown() override { installed.reset(); }
  std::vector<RefundTransferItem> Items() const {
    std::ifstream in(path, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<RefundTransferItem> out;
    // The first block of the file is no item and is skipped, so a file of three item lengths gives
    // two items. An incomplete block at the end is ignored, and a missing file reads as no items.
    for (std::size_t off = kDeductionItemLength; off + kDeductionItemLength <= b.size(); off += kDeductionItemLength) {
      const platform::ConstByteView item(
          std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(b.data()) + off, kDeductionItemLength));
      out.push_back({item.i32(mesp::ID_ZAM), item.i32(mesp::KC), item.u8(mesp::ZADAL), item.u16(mesp::DRUHSRAZ),
                     item.u16(mesp::VERITEL)});
    }
    return out;
  }
  samples::CompanyFixture company{{.company = 2, .month = 3}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 3, .state = 'I', .plant = 1}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
  FakeParams params;
};

TEST_F(RefundTransfer, RefundsOfTheMonthBecomeDeductionItems) {
  host->queue_answer(platform::Answer::Yes);
  // Employee 1 has 30 + 21 = 51 and goes in, employee 2 with exactly 50 does not. Employee 3 nets
  // -1000 + 1100 = 100 and goes in with both parts. Employees 4 and 5 have large amounts but the
  // wrong month and no request.
  const std::vector<Type_VypRZD_obj> refunds = {Refund(1, 30, 21),      Refund(2, 50, 0),
                                                Refund(3, -1000, 1100), Refund(4, 5000, 0, 4),
                                                Refund(5, 5000, 0, 3, 0)};
  EXPECT_EQ(TransferRefunds(refunds, params, path), 2);
  EXPECT_TRUE(host->saw("Přihrát vratky daně do programu MZDY ?"));
  EXPECT_TRUE(host->saw("Přenos vratek daně do programu MZDY ukončen(2 zaměstnanců)"));
  // The signs turn round, since a refund is a negative deduction: 30 back becomes -30, and a tax
  // of -1000 becomes 1000. Tax goes under kind 250 and bonus under 246, which makes four items for
  // the two employees counted above.
  EXPECT_EQ(Items(), (std::vector<RefundTransferItem>{{1, -30, 2, 250, 99}, {1, -21, 2, 246, 99}, {3, 1000, 2, 250, 99},
                                        {3, -1100, 2, 246, 99}}));
  EXPECT_EQ(params.mark, 1);
  EXPECT_FALSE(params.locked);

  // The batch still waits: no second transfer.
  host->clear();
  EXPECT_EQ(TransferRefunds(refunds, params, path), 0);
  EXPECT_TRUE(host->saw("Dávka měsíčních srážek v nabídce 1.2.2 již existuje."));
  // Taken over: the next transfer asks again, with the warning.
  std::filesystem::remove(path);
  host->queue_answer(platform::Answer::No);
  EXPECT_EQ(TransferRefunds(refunds, params, path), 0);
  EXPECT_TRUE(host->saw("P O Z O R !! Vratky daně již byly přihrány"));
  // Declining must leave no batch behind, or the next attempt would be refused as already waiting.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RefundTransfer, RefusalsTouchNoFile) {
  struct Case {
    const char* what;
    std::vector<Type_VypRZD_obj> refunds;
    bool state_out, read_ok;
    const char* message;  // null: none
  } cases[] = {
      {"no refunds", {}, false, true, "Přihrání vratek není možné, nevznikly žádné přeplatky"},
      {"after computation", {Refund(1, 500, 0)}, true, true, "Pro přihrání vratek musí být úloha MZDY před výpočtem"},
      {"nothing this month", {Refund(1, 500, 0, 4), Refund(2, 500, 0, 3, 0)}, false, true,
       "nemáte pro tento měsíc zadané žádné položky k zúčtování."},
      {"parameters locked elsewhere", {Refund(1, 500, 0)}, false, false, nullptr},
  };
  for (const Case& c : cases) {
    host->clear();
    // Yes is queued for each case, so a refusal cannot be put down to the user's answer.
    host->queue_answer(platform::Answer::Yes);
    // The same params object serves all the cases, so both flags are set anew in each round.
    params.state_out = c.state_out;
    params.read_ok = c.read_ok;
    EXPECT_EQ(TransferRefunds(c.refunds, params, path), 0) << c.what;
    if (c.message) {
      EXPECT_TRUE(host->saw(c.message)) << c.what << "\n" << host->texts();
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << c.what;
    EXPECT_EQ(params.mark, 0) << c.what;
  }
}

// A batch whose transfer cannot be marked would be paid twice by a later
// transfer: it is removed, and the user learns why nothing was transferred.
TEST_F(RefundTransfer, AFailedParameterWriteIsReported) {
  host->queue_answer(platform::Answer::Yes);
  // The read still succeeds and takes the lock; the transfer fails only when it comes to write the
  // mark.
  params.write_ok = false;
  EXPECT_EQ(TransferRefunds({Refund(1, 500, 0)}, params, path), 0);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(host->saw("Značku přenosu vratek se nepodařilo zapsat do parametrů firmy.")) << host->texts();
  EXPECT_FALSE(params.locked);
}

// The program's transfer: the refund file of the reconciliation folder, the
// company parameters of the period, and the mark P310 in the first byte of
// the parameter record's old reserve (file offset 218).
TEST_F(RefundTransfer, ThePeriodsTransferMarksTheCompanyParameters) {
  const std::string param_file = base::StartParams().GetParamFilePath();
  {
    // The company parameters of March 2026 before the computation.
    platform::ByteRecord<params::param::kSize> rec;
    // Plant, year, month and state repeat the period the fixture was built with.
    rec.set(params::param::ZAVODOZNAC, 1);
    rec.set(params::param::ROKZPRAC, 2026);
    rec.set(params::param::MESZPRAC, 3);
    rec.set(params::param::MZDYIO, 'I');
    std::ofstream(param_file, std::ios::binary)
        .write(reinterpret_cast<const char*>(rec.Bytes().data()), params::param::kSize);
  }
  base::StartParams().EnsureParamLockFile();
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  // The fixture's period makes way here for company parameters loaded from the file just written.
  installed.reset();
  (void)params::SetCompanyParams(params::TParam::Create(base::StartParams().GetParamFilePath()));
  const std::string refunds = base::StartParams().GetTaxReconciliationDir() + "RZ25VRD.DTA";
  std::filesystem::create_directories(base::StartParams().GetTaxReconciliationDir());
  {
    // The 400 goes in and the 10 is too small, so one employee and one item are expected below.
    const auto bytes = RefundFileBytes({Refund(7, 400, 0), Refund(8, 10, 0)});
    std::ofstream(refunds, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
  }
  // Items() reads from path, so it is pointed at the batch file the program itself uses.
  path = base::StartParams().GetMonthlyItemsFilePathS();
  // Reads the byte from the file rather than from the loaded parameters. A missing or short file
  // gives -1, which cannot be mistaken for an unset mark, and the cast through unsigned char keeps
  // bytes above 127 positive.
  const auto mark_on_disk = [&] {
    std::ifstream in(param_file, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    constexpr std::size_t at = params::param::VRATKYPRIHRANY.kOffset;
    return b.size() > at ? static_cast<int>(static_cast<unsigned char>(b[at])) : -1;
  };
  EXPECT_EQ(mark_on_disk(), 0);
  host->queue_answer(platform::Answer::Yes);
  EXPECT_EQ(TransferPeriodRefunds(), 1) << host->texts();
  EXPECT_TRUE(host->saw("Přihrát vratky daně do programu MZDY ?"));
  EXPECT_EQ(Items(), (std::vector<RefundTransferItem>{{7, -400, 2, 250, 99}}));
  EXPECT_EQ(mark_on_disk(), 1);
  // Taken over: the next transfer warns that it was done already.
  std::filesystem::remove(path);
  // The parameters are dropped and loaded again, so the warning below has to come from the mark on
  // disk and not from a value left in memory.
  params::ResetCompanyParams();
  (void)params::SetCompanyParams(params::TParam::Create(base::StartParams().GetParamFilePath()));
  host->clear();
  host->queue_answer(platform::Answer::No);
  EXPECT_EQ(TransferPeriodRefunds(), 0);
  EXPECT_TRUE(host->saw("P O Z O R !! Vratky daně již byly přihrány")) << host->texts();
  EXPECT_FALSE(std::filesystem::exists(path));
  // The company parameters and the DFD files are not members of the fixture, so the test itself
  // has to release them.
  params::ResetCompanyParams();
  records::FreeDfdFiles();
}

}  // namespace
