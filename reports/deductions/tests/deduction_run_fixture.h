#pragma once
// A period of a few employees with the month's deductions, their creditors
// and payees written to the period's files, and the report units
// registered, for running the deduction lists by their numbers.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/pattern/payroll_file.h"
#include "payrolldata/taxamounts/Creditors.h"
#include "platform/bytes/record.h"
#include "records/layouts/verit.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::testsupport::deductions {

struct Creditor {
  std::int32_t number;
  std::string abbreviation, name;
};

struct Deduction {
  std::int32_t employee;  // id and personal number
  std::int16_t creditor;
  std::uint8_t kind;
  std::int32_t deducted = 0, paid = 0, arrears = 0, balance = 0;
  std::string document{};
  std::int32_t payee = 0;
  std::int32_t department = 0;  // UTVAR of the record
};

struct Payee {
  std::int32_t code;
  std::string prefix, account;
  std::uint16_t bank;
};

class DeductionRun : public ReportRunTest {
 protected:
  void ResetHooks() override { (void)pel::reports::SetSortChooser({}); }

  // Employees 101 (department 1), 102 (department 2), 103 (department 1)
  // and 104 (department 2).
  void Start(const std::vector<Creditor>& creditors, const std::vector<Deduction>& deductions,
             const std::vector<Payee>& payees = {}) {
    if (run) {
      // A case of a table after another: everything the last run left goes.
      reportengine::dispatch::ClearReportUnits();
      run.reset();
      params::ResetCompanyParams();
      records::FreeDfdFiles();
      records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
      reportengine::ResetPageSettings();
      dialogs->clear();
    }
    run = std::make_unique<samples::RunFixture>();
    std::vector<samples::RunEmployee> employees;
    for (std::int32_t id : {101, 102, 103, 104}) {
      samples::RunEmployee e = NumberedEmployee(id);
      e.department = id % 2 == 1 ? 1 : 2;
      employees.push_back(e);
    }
    WriteCompany(*run, employees);
    // The installed bank code table, which every deduction names its way
    // of payment in.
    const std::string tab = base::StartParams().GetGlobalTabDir();
    std::filesystem::create_directories(tab);
    std::filesystem::copy_file(BuiltPath("suite/GLOBAL/TAB/TBANCONS.TAB"), tab + "TBANCONS.TAB",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string dir = base::StartParams().GetPeriodDataDir(0);
    std::filesystem::create_directories(dir);
    {
      std::ofstream out(dir + "MZ_VERIT.DTA", std::ios::binary | std::ios::trunc);
      for (const Creditor& c : creditors) {
        ::platform::ByteRecord<payrolldata::verit::kSize> raw;
        raw.set(payrolldata::verit::VERITEL, c.number);
        raw.set(payrolldata::verit::ZKRVER, c.abbreviation);
        raw.set(payrolldata::verit::NAZVER, c.name);
        out.write(reinterpret_cast<const char*>(raw.Bytes().data()), static_cast<std::streamsize>(raw.kSize));
      }
    }
    {
      std::ofstream out(dir + "MZ_SRAZ.DTA", std::ios::binary | std::ios::trunc);
      for (const Deduction& d : deductions) {
        payrolldata::TVetaSrazekProTisk f;
        f.set(payrolldata::sraz::ID_ZAM, d.employee);
        f.set(payrolldata::sraz::OSCIS, d.employee);
        f.set(payrolldata::sraz::UTVAR, d.department ? d.department : (d.employee % 2 == 1 ? 1 : 2));
        f.set(payrolldata::sraz::DRUH, d.kind);
        f.set(payrolldata::sraz::SRAZKA, d.deducted);
        f.set(payrolldata::sraz::DOSUDUHRAZENO, d.paid);
        f.set(payrolldata::sraz::NEDOPLATEK, d.arrears);
        f.set(payrolldata::sraz::ZUSTATEK, d.balance);
        f.set(payrolldata::sraz::VERITEL, d.creditor);
        f.set(payrolldata::sraz::PENUSTAV, d.payee);
        f.set(payrolldata::sraz::CISDOKL, core::ScrambleStoredText(core::FromUtf8(core::CodeTable::Windows1250, d.document)));
        out.write(reinterpret_cast<const char*>(f.Bytes().data()), payrolldata::kSrazkyFileRecordLength);
      }
    }
    if (!payees.empty()) {
      payrolldata::TExtObjectListBankPrik payers;
      std::filesystem::create_directories(base::StartParams().GetBankTabDir());
      std::ofstream out(base::StartParams().GetBankTabDir() + "PRIJNOVA.TAB", std::ios::binary | std::ios::trunc);
      for (const Payee& p : payees) {
        payrolldata::Type_BankPrij_obj payee(&payers);
        payee.SetRecipientCode(p.code);
        payee.SetPrefix(p.prefix);
        payee.SetAccount(p.account);
        payee.SetBankCode(p.bank);
        const auto raw = payrolldata::TExtObjectListBankPrij::ToFileRecord(payee);
        out.write(reinterpret_cast<const char*>(raw.data()), static_cast<std::streamsize>(raw.size()));
      }
    }
    pel::reports::RegisterReportUnits();
  }
  // The cost centres' names, written to the company's cost-centre file.
  static void WriteCostCentres(const std::vector<std::pair<std::int32_t, std::string>>& centres) {
    payrolldata::TExtObjectListNazUt list;
    (void)list.Load({});
    for (const auto& [number, name] : centres) {
      auto d = std::make_unique<payrolldata::Type_NazUt_obj>();
      d->SetNumber(number);
      d->SetName(name);
      list.Add(std::move(d));
    }
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
  }
  // The report's variant, as the menu's second value gives it.
  static void Variant(std::int32_t variant) { base::StartParams().SetActionParameter(variant); }
  // A company parameter by its key ("P124", "PL105" ...).
  static void Set(const char* key, const char* value) {
    ASSERT_TRUE(params::CompanyParams().SetItemByKey(key, value)) << key;
  }
  // Choice `n` of every sort dialog; the lines offered are kept.
  void ChooseSort(int n) {
    (void)pel::reports::SetSortChooser(
        [this, n](const std::vector<std::string>& lines, const std::string&, const std::string&) {
          sort_lines = lines;
          return n;
        });
  }
  // All lines of the pages, in order, with the page each starts.
  static std::vector<std::string> AllLines(const std::vector<ReportPage>& pages) {
    std::vector<std::string> out;
    for (const ReportPage& page : pages) out.insert(out.end(), page.begin(), page.end());
    return out;
  }
  // Report `number` run as the menus run it; with PEL_DUMP_PAGES set in
  // the environment its lines are printed, to see what a failing check read.
  static std::vector<ReportPage> Pages(int number, int* shown = nullptr) {
    std::vector<ReportPage> pages = RunReportPages(number, shown);
    if (std::getenv("PEL_DUMP_PAGES"))
      for (const std::string& line : AllLines(pages)) std::cerr << "|" << line << "\n";
    return pages;
  }
  // The lines that hold every one of the fragments, in order.
  static std::vector<std::string> LinesWith(const std::vector<ReportPage>& pages,
                                            const std::vector<std::string>& fragments) {
    std::vector<std::string> out;
    for (const std::string& line : AllLines(pages)) {
      bool all = true;
      for (const std::string& f : fragments) all = all && line.find(f) != std::string::npos;
      if (all) out.push_back(line);
    }
    return out;
  }

  std::unique_ptr<samples::RunFixture> run;
  std::vector<std::string> sort_lines;

};

}  // namespace pel::testsupport::deductions
