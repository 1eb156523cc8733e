#pragma once
// The base of the report tests that print for the computed-quarter company
// (testsupport/company/quarter_company.h): a dialog host that records what
// the reports say, the built definition files, the page settings as
// installed, the company with its months computed by the console, and the
// parameter lock file. Header only: PEL_DFD_DIR and PEL_BINARY_DIR are the
// test target's own.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/banks/BankCodeList.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/definition/PageSettings.h"
#include "testsupport/company/quarter_company.h"

namespace pel::testsupport {

class QuarterCompanyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto d = std::make_unique<platform::RecordingDialogHost>();
    dialogs = d.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(d));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    reportengine::ResetPageSettings();
    company = std::make_unique<QuarterCompany>(QuarterCompanyOptions{
        .console = std::string(PEL_BINARY_DIR) + "/programs/Gorvax/Gorvax", .dfd_dir = PEL_DFD_DIR});
    base::StartParams().EnsureParamLockFile();
  }
  void TearDown() override {
    params::ResetCompanyParams();
    company.reset();
    records::FreeDfdFiles();
    reportengine::ResetPageSettings();
  }
  // The installation's bank code list without a bank: the insurers' list
  // reads it.
  static void WriteEmptyBankCodeList() {
    const std::string path = base::StartParams().GetBankConsTablePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << std::string(payrolldata::kBankConsRecordLength, '\0');
  }

  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::unique_ptr<QuarterCompany> company;
};

}  // namespace pel::testsupport
