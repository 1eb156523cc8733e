// The accounting run of a month the computation console computed, from the
// company's files: what the loader takes from the month, and the run with
// the company's output step, the posting file read back.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/outputs/output_context.h"
#include "accounting/outputs/output_dispatch.h"
#include "accounting/loader/accounting_loader.h"
#include "accounting/outputs/output_names.h"
#include "core/codepages/code_pages.h"
#include "core/ini/ini_file.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/posting_template_table.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/company/quarter_company.h"
#include "records/layouts/pohpred.h"
#include "records/layouts/zuctskfile.h"
#include "samples/stored_records.h"

namespace {

namespace fs = std::filesystem;
namespace acc = pel::accounting;

// A row of the wage types' groups (MZ_UCET1.TAB): the wage type as text,
// the groups of categories 1-6 from byte 48.
std::string WageTypeRecord(int wage_type, int group) {
  std::string r(109, '\0');
  const std::string code = std::to_string(wage_type);
  r[0] = static_cast<char>(code.size());
  r.replace(1, code.size(), code);
  for (int c = 0; c < 6; ++c) r[static_cast<std::size_t>(48 + c)] = static_cast<char>(group);
  r[58] = r[59] = static_cast<char>(group);
  return r;
}

// A posting group (MZ_UCET2.TAB): number, name, debit and credit account.
std::string GroupRecord(int group, const std::string& name, std::int32_t debit, std::int32_t credit) {
  std::string r(109, '\0');
  const std::string number = (group < 10 ? " " : "") + std::to_string(group);
  r[0] = 2;
  r.replace(1, 2, number);
  std::string stored = pel::core::FromUtf8(2, name);
  stored.resize(28, ' ');
  r[3] = 28;
  r.replace(4, 28, stored);
  ::platform::ByteView rec = pel::samples::WritableView(r);
  rec.set(pel::payrolldata::zuctskfile::UCEMD, debit);
  rec.set(pel::payrolldata::zuctskfile::UCETD, credit);
  return r;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

class AccountingRunOfComputedMonth : public ::testing::Test {
 protected:
  void SetUp() override {
    auto d = std::make_unique<platform::RecordingDialogHost>();
    dialogs = d.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(d));
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    company = std::make_unique<pel::testsupport::QuarterCompany>(pel::testsupport::QuarterCompanyOptions{
        .console = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax", .dfd_dir = PEL_DFD_DIR,
        .last_month = 1});
    auto& start = pel::base::StartParams();
    start.EnsureParamLockFile();
    const std::string banks = start.GetBankConsTablePath();
    WriteBytes(banks, std::string(pel::payrolldata::kBankConsRecordLength, '\0'));
    // Every wage type the wage step posts to group 1, the employer's
    // social and health insurance to groups 2 and 3.
    std::string wage_types;
    for (int t = 6; t <= 94; ++t)
      if (t == 6 || t == 7 || t >= 10) wage_types += WageTypeRecord(t, 1);
    wage_types += WageTypeRecord(97, 2) + WageTypeRecord(98, 3);
    WriteBytes(start.GetAccountingTable1Path(), wage_types);
    WriteBytes(start.GetAccountingTable2Path(), GroupRecord(1, "Mzdy", 521000, 331000) +
                                                    GroupRecord(2, "Sociální pojištění", 524000, 336100) +
                                                    GroupRecord(3, "Zdravotní pojištění", 524100, 336200));
    const pel::payrolldata::TUcSrazTable kinds = pel::payrolldata::EmptyDeductionKindTable();
    WriteBytes(start.GetAccountingTable3Path(), std::string(kinds.begin(), kinds.end()));
    {
      // The employees' deductions are debited to the wages payable.
      pel::payrolldata::TUcMDSraz accounts;
      ASSERT_TRUE(accounts.OpenForWrite());
      ASSERT_TRUE(accounts.SetItemByKey("UcZam", "331000"));
      ASSERT_TRUE(accounts.Save());
      (void)accounts.CloseFile();
    }
    (void)pel::params::SetCompanyParams(pel::params::TParam::Create());
    // The company posts its employees under posting category 1 (THPr).
    pel::master::TExtObjectListKmen employees;
    ASSERT_EQ(employees.Load({}), pel::core::LoadResult::Loaded);
    for (int i = 0; i < employees.Count(); ++i) ASSERT_TRUE(employees.RecordAt(i)->SetItemByKey("Y59a", "1"));
    ASSERT_TRUE(employees.SaveAll());
  }
  void TearDown() override {
    pel::params::ResetCompanyParams();
    company.reset();
    pel::records::FreeDfdFiles();
  }
  // Sets the company's accounting format (P125) in the parameter record.
  void SetFormatCode(int code) {
    auto& p = pel::params::CompanyParams();
    ASSERT_EQ(p.ReadRecord(true), pel::base::TReadLockResult::Read);
    ASSERT_TRUE(p.SetItemByKey("P125", std::to_string(code)));
    ASSERT_TRUE(p.WriteRecord(true));
    ASSERT_EQ(p.GetParamP125(), code);
  }

  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::unique_ptr<pel::testsupport::QuarterCompany> company;
};

}  // namespace

TEST_F(AccountingRunOfComputedMonth, LoaderTakesTheMonthOfEveryComputedEmployee) {
  SetFormatCode(12);
  const auto input = acc::LoadAccountingRunInputOfCompany();
  ASSERT_TRUE(input);
  EXPECT_TRUE(input->state_out);
  EXPECT_EQ(input->month, 1);
  EXPECT_EQ(input->year, 2026);
  EXPECT_EQ(input->format_code, 12);
  EXPECT_EQ(input->posting_groups.size(), 4u);  // the three rows and the built-in 101
  EXPECT_EQ(input->wage_types.size(), 89u);
  ASSERT_FALSE(input->employees.empty());
  EXPECT_LE(input->employees.size(), company->employees().size());
  // Every employee's social base and gross wage come with him.
  int insured = 0;
  for (const acc::AccountingEmployee& e : input->employees) {
    EXPECT_EQ(e.insurance.employee_id, e.wage.employee_id);
    EXPECT_GT(e.wage.employee_id, 0);
    if (e.insurance.Item(3) > 0) ++insured;
  }
  EXPECT_GT(insured, 0);
}

// The output writers look up what the month holds through the run.
TEST_F(AccountingRunOfComputedMonth, OutputWritersFindTheMonthsDepartmentsEmployeesAndDeductions) {
  std::string department(pel::payrolldata::kNazUtFileRecordLength, '\0');
  department[0] = 1;
  // The department file keeps its names in Kamenický.
  const std::string name = pel::core::FromUtf8(pel::core::CodeTable::Kamenicky, "Výroba");
  department[4] = static_cast<char>(name.size());
  department.replace(5, name.size(), name);
  WriteBytes(pel::base::StartParams().GetDepartmentsFilePath(), department);
  const auto input = acc::LoadAccountingRunInputOfCompany();
  ASSERT_TRUE(input);
  const auto services = acc::CompanyOutputServices(*input);
  EXPECT_TRUE(services->HasDepartmentList());
  EXPECT_EQ(services->DepartmentName(1), "Výroba");
  EXPECT_EQ(services->DepartmentName(77), std::nullopt);
  ASSERT_FALSE(input->employees.empty());
  const acc::WageEmployee& first = input->employees.front().wage;
  EXPECT_EQ(services->PersonalNumber(first.employee_id), std::to_string(first.personal_number));
  EXPECT_EQ(services->PersonalNumber(-5), std::nullopt);
  EXPECT_EQ(services->Deductions().size(), input->deductions.size());
  EXPECT_EQ(services->LookupPayee(123456), std::nullopt);

  // The posting templates: none without their file, else every template
  // with its accounts and the number series of the trailer.
  EXPECT_EQ(services->PreAssignments(), nullptr);
  std::string templates;
  for (const auto& [abbreviation, debit, credit] :
       {std::tuple{"MZDY-Výr", 521100, 331000}, std::tuple{"MZ2026", -33, -33}}) {
    std::string r(pel::payrolldata::kPohPredFileRecordLength, '\0');
    const std::string bytes = pel::core::FromUtf8(pel::core::CodeTable::Windows1250, abbreviation);
    r[4] = static_cast<char>(bytes.size());
    r.replace(5, bytes.size(), bytes);
    ::platform::ByteView rec = pel::samples::WritableView(r);
    rec.set(pel::payrolldata::pohpred::UCETMD, debit);
    rec.set(pel::payrolldata::pohpred::UCETD, credit);
    templates += r;
  }
  WriteBytes(pel::base::StartParams().GetUcPohPredFilePath(), templates);
  const auto with_templates = acc::CompanyOutputServices(*input);
  const acc::outputs::PreAssignmentTable* table = with_templates->PreAssignments();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->entries.size(), 1U);
  EXPECT_EQ(table->entries[0].code, "MZDY-Výr");
  EXPECT_EQ(table->entries[0].debit_account, 521100);
  EXPECT_EQ(table->entries[0].credit_account, 331000);
  EXPECT_EQ(table->numbering, "MZ2026");
}

TEST_F(AccountingRunOfComputedMonth, RunFromTheCompanyWritesThePostingFileOfItsFormat) {
  SetFormatCode(24);
  // The company keeps its wage and deduction sheets.
  {
    const auto& start = pel::base::StartParams();
    pel::core::IniFile ini;
    ini.WriteBool("M" + std::to_string(start.GetCompanyNumber()) + "Ucet", "UlozitSestavyUcetni", true);
    ASSERT_TRUE(ini.SaveAtomically(start.GetGlobalWinDir() + "MainTab.ini"));
  }
  auto input = acc::LoadAccountingRunInputOfCompany();
  ASSERT_TRUE(input);
  // The taxes are read back from the item file the wage step wrote: each
  // with its employee and the amount of his wage list's tax item.
  std::vector<acc::DeductionRecord> taxes;
  input->load_taxes = [read = input->load_taxes, &taxes] { return taxes = read(); };
  std::map<std::int32_t, std::int32_t> listed_tax;
  for (const acc::AccountingEmployee& e : input->employees)
    if (const auto t = e.wage.second_slot.find(23); t != e.wage.second_slot.end()) listed_tax[e.wage.employee_id] = t->second;
  std::vector<std::string> asked;
  const acc::AccountingRunUi ui{.ask = [&](std::string_view q) {
                                  asked.emplace_back(q);
                                  return true;
                                },
                                .warn = [](std::string_view) {}};
  const acc::AccountingRunResult result = acc::AccountingRun(*input, ui, acc::CompanyOutputStep());
  std::string all;
  for (const auto& line : result.messages.Lines()) all += line.text + "\n";
  ASSERT_TRUE(result.succeeded) << all;
  EXPECT_EQ(result.messages.Lines().back().text, "Účetní výstup ukončen.");
  ASSERT_FALSE(listed_tax.empty());
  std::map<std::int32_t, std::int32_t> read_tax;
  for (const acc::DeductionRecord& t : taxes) {
    EXPECT_TRUE(t.has_employee) << t.employee_id;
    if (t.kind == 23) read_tax[t.employee_id] += t.amount;
  }
  EXPECT_EQ(read_tax, listed_tax);
  EXPECT_TRUE(input->settings.save_posting_sheets);
  // The month had no report folder yet: the run makes it for its sheets.
  for (const char* sheet : {"MZ_UCETM.SES", "MZ_UCETS.SES", "MZ_UCETP.SES"})
    EXPECT_TRUE(fs::exists(fs::path(input->report_dir) / sheet)) << sheet;
  for (const auto& line : result.messages.Lines())
    EXPECT_EQ(line.text.find("Chyba přístupu k souboru"), std::string::npos) << line.text;

  // The wage work file: the wages under group 1's accounts, and their sum is
  // what the employees' wage lists hold in items 10-94 (item 7 posts
  // nothing outside format 51).
  std::int64_t listed = 0;
  for (const acc::AccountingEmployee& e : input->employees)
    for (const auto& [item, value] : e.wage.items)
      if (item >= 10 && item <= 94 && item != 83) listed += value;
  const auto lists = acc::outputs::LoadPostingLists(input->data_dir, 24);
  ASSERT_TRUE(lists.wage_items);
  ASSERT_FALSE(lists.wage_items->empty());
  std::int64_t posted = 0;
  for (const auto& r : *lists.wage_items)
    if (r.MDuc == 521000) posted += r.KcMD;
  EXPECT_EQ(posted, listed);

  // The company's output file of format 24 in the accounting folder.
  acc::outputs::NameParameters names;
  names.year = input->year;
  names.month = input->month;
  names.company_id = std::stoi(input->company_id);
  const std::string name = acc::outputs::AccountingOutputFileName(24, names);
  const fs::path out = fs::path(input->accounting_dir) / name;
  ASSERT_TRUE(fs::exists(out)) << out << "\n" << all;
  EXPECT_GT(fs::file_size(out), 0u);
  // Its control copy, line by line: the wages debited to 521000 and credited
  // to 331000, the employer's insurance to its own accounts.
  std::ifstream control(fs::path(input->accounting_dir) / "UcetTxt.txt", std::ios::binary);
  std::map<std::string, std::vector<std::string>> by_account;
  for (std::string line; std::getline(control, line);) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string f; std::getline(split, f, ';');) fields.push_back(pel::core::TrimSpaces(f));
    if (fields.size() > 7) by_account[fields[0]] = fields;
  }
  ASSERT_TRUE(by_account.count("521000"));
  EXPECT_EQ(by_account["521000"][6], std::to_string(listed));
  ASSERT_TRUE(by_account.count("331000"));
  EXPECT_EQ(by_account["331000"][7], std::to_string(listed));
  for (const char* debit : {"524000", "524100"}) {
    ASSERT_TRUE(by_account.count(debit)) << debit;
    EXPECT_GT(std::stol(by_account[debit][6]), 0) << debit;
  }
}
