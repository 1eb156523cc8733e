/*
 * Gives payslip tests a view whose data has been through real files. SetUp replaces process-wide
 * state (dialog host, DFD files, company parameters, run settings), and TearDown puts back the
 * parameters and settings and frees the DFD files. In between, View writes one wage-sheet record
 * per person, then reads each back into a master object that the view owns. Ids and record numbers
 * come from a person's index in both passes, so the two must stay in step. Text reads through the
 * current view, so View has to be called first.
 */
#pragma once
// A small payslip period for the payslip tests: the company parameters of
// month 3/2026 and employees whose wage sheets are written to the period's
// wage-sheet file byte by byte and loaded back as the payslip view loads
// them, so the view reads the items through the real accessors.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reports/payslips/FormPayslip.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::testsupport::payslips {

inline constexpr int kMonth = 3;

// A wage-sheet value: slot 0 hours (in hundredths), 1 amounts, 2
// deductions, 3 days.
struct SheetValue {
  int slot, item;
  std::int32_t stored;
  // Another month puts the value into a different month block of the same record.
  int month = kMonth;
};

// A master item by key or by code (occurrence 0).
struct MasterValue {
  // A non-empty key wins; code is used only when key is empty.
  std::string key;
  int code;
  std::string text;
};

struct PayslipPerson {
  std::string surname = "Novák", first = "Jan";
  std::vector<SheetValue> sheet{};
  std::vector<MasterValue> master{};
};

// The month block of a wage sheet, read and written through its fields.
inline platform::ByteView MonthFields(payrolldata::TWageListDRecord& r, int month) {
  // The result refers to the bytes of r, so writes through it change the record and r must outlive
  // it.
  return payrolldata::WageListFields(payrolldata::WageListFields(r).writable_bytes(payrolldata::mzlmp::MESIC, month));
}

inline void PutSheetValue(payrolldata::TWageListDRecord& r, const SheetValue& v) {
  namespace mzlmes = payrolldata::mzlmes;
  platform::ByteView b = MonthFields(r, v.month);
  const int n = v.item;
  // The slot order is not the field order: slot 0 goes to SKUP2 and slot 1 to SKUP1.
  switch (v.slot) {
    case 0: b.set(mzlmes::SKUP2, n, v.stored); break;
    case 1: b.set(mzlmes::SKUP1, n, v.stored); break;
    case 2: b.set(mzlmes::SKUP3, n, v.stored); break;
    case 3:
      // Days are stored as two 16-bit halves: 70000 is written as 1 in SKUP4H and 4464 in SKUP4L.
      // The cast to unsigned comes before the shift, so a negative value is split by its bit
      // pattern.
      b.set(mzlmes::SKUP4H, n, static_cast<std::uint16_t>(static_cast<std::uint32_t>(v.stored) >> 16));
      b.set(mzlmes::SKUP4L, n, static_cast<std::uint16_t>(v.stored & 0xFFFF));
      break;
    default: ADD_FAILURE() << v.slot;
  }
}

class PayslipPeriod : public ::testing::Test {
 protected:
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // Taken before the move, because scope owns the host from the next line on.
    dialogs = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    period.WriteParam();
    base::StartParams().EnsureParamLockFile();
    auto p = params::TParam::Create(period.path("MZ_PARAM.DTA"));
    ASSERT_TRUE(p->SetItemByKey("P001", "Zkušební firma s.r.o."));
    params_ = p.get();
    previous = params::SetCompanyParams(std::move(p));
    reports::SetPayslipRunSettings(2, 0, false);
  }
  void TearDown() override {
    reports::SetPayslipRunSettings(2, 0, false);
    // The view goes first, while the parameters and DFD files it was built under are still in
    // place.
    view.reset();
    (void)params::SetCompanyParams(std::move(previous));
    records::FreeDfdFiles();
  }

  // A payslip view over the people (ids from 41, rows in this order).
  reports::VlFTTableIndexFilter& View(const std::vector<PayslipPerson>& people) {
    const std::string path = period.company().params().GetWageListFilePath(false);
    {
      // The inner block destroys this writer before the same path is opened for reading below.
      auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
      EXPECT_TRUE(s->WriteFileLabel('L', false));
      for (std::size_t i = 0; i < people.size(); ++i) {
        payrolldata::TWageListDRecord r{};
        payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, static_cast<std::int32_t>(41 + i));
        for (const SheetValue& v : people[i].sheet) PutSheetValue(r, v);
        EXPECT_TRUE(s->WriteRecord(r, static_cast<int>(i + 1)));
      }
    }
    view = std::make_unique<reports::VlFTTableIndexFilter>();
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    view->Month = kMonth;
    view->Year = 2026;
    auto s = payrolldata::TMzlPolStream::CreateForRead(path, 0);
    for (std::size_t i = 0; i < people.size(); ++i) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      k->m().set_i32(master::kmen::ID_ZAM, static_cast<std::int32_t>(41 + i));
      // Repeats the record number written above: the third person has id 43 and record 3.
      k->m().set_u16(master::kmen::FPOS, static_cast<std::uint16_t>(i + 1));
      k->m().set_text(master::kmen::PRIJMENI, people[i].surname);
      k->m().set_text(master::kmen::KRESTNI, people[i].first);
      for (const MasterValue& m : people[i].master) {
        if (!m.key.empty())
          EXPECT_TRUE(k->SetItemByKey(m.key, m.text)) << m.key;
        else
          EXPECT_TRUE(k->SetItemByCode(m.code, 0, m.text)) << m.code;
      }
      EXPECT_TRUE(payrolldata::LoadWageListsForMaster(*k, *s, 1, false));
      view->EOLKmen->Add(std::move(k));
    }
    return *view;
  }

  std::string Text(int row, const std::string& key) { return reports::PayslipItemText(*view, row, key, -1); }

  PeriodFilesFixture period{{.month = kMonth}};
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::unique_ptr<params::TParam> previous;
  // Not owning: the object belongs to the installed company parameters, so don't use it after
  // TearDown.
  params::TParam* params_ = nullptr;
  std::unique_ptr<reports::VlFTTableIndexFilter> view;
};

}  // namespace pel::testsupport::payslips
