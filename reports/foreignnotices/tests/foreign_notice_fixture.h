/*
 * Sets up what a notice build needs: record layouts, a period with parameters, a dialog host that
 * records messages, and employees held in memory. Tests make a view from IDs, run the code on it,
 * then compare the files in the period folder and the recorded texts. The file helpers work on raw
 * bytes, so a test can plant a notice file or read one without going through the stream class.
 */
#pragma once
// A period with the company's labour-office branch set and a table view of
// foreign employees built in memory, for the notice file and list tests.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/foreignnotices/ForeignNotices.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/period_files_fixture.h"

namespace pel::reports::foreignnotices::fixture {

// The distance between two notices in a file. The fields take up only the first kSize bytes of
// each record.
inline constexpr std::size_t kNotice = payrolldata::kNastVystCizFileRecordLength;

class ForeignNoticeFixture : public ::testing::Test {
 protected:
  using Fields = std::function<void(master::KmenImage&)>;

  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    f_.WriteParam();
    std::ofstream(base::StartParams().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs with
    // this parameter missing.
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P921", "5"));
  }
  void TearDown() override {
    // Parameters and layouts are shared by the whole process; dropping them here keeps one test's
    // settings out of the next.
    params::ResetCompanyParams();
    records::FreeDfdFiles();
  }

  // A foreigner from outside the EU (foreigner kind 3, citizen of UA)
  // working since 3.3.2026, personal number 100 + id.
  static std::unique_ptr<master::Type_Kmen_obj> Employee(std::int32_t id, const Fields& change = {}) {
    namespace kmen = master::kmen;
    // Defaults are filled in first and the change callback runs last, so a test can override any
    // field before the image is stored. Employee(7), for example, gets personal number 107.
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    auto f = image.rec.f();
    f.set_i32(kmen::ID_ZAM, id);
    f.set_i32(kmen::OSCIS, 100 + id);
    f.set_u8(kmen::PRACPOMER, 0);
    f.set_u8(kmen::PRACSTAV, 3);
    f.set_text(kmen::PRIJMENI, "Kovalenko");
    f.set_text(kmen::KRESTNI, "Olena");
    f.set_u8(kmen::CIZINEC, 3);
    f.set_text(kmen::STOBCANSTVI, "UA");
    f.set_u8(kmen::VSTUPD, 3);
    f.set_u8(kmen::VSTUPM, 3);
    f.set_u16(kmen::VSTUPR, 2026);
    if (change) change(image);
    k->SetRecord(image, false);
    return k;
  }
  static std::unique_ptr<tableview::TExtTableIndexFilter> View(std::initializer_list<std::int32_t> ids) {
    auto view = std::make_unique<tableview::TExtTableIndexFilter>();
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    // The order of the IDs becomes the order of the list, and so the order in which a build visits
    // the employees. Each gets the default values.
    for (std::int32_t id : ids) view->EOLKmen->Add(Employee(id));
    return view;
  }

  [[nodiscard]] std::string Path(const std::string& name) const { return f_.path(name); }
  [[nodiscard]] bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  // A missing file reads as an empty string, so use Exists where absent and empty must be told
  // apart.
  [[nodiscard]] std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  // Notices of the IDs, one record each, of the notice and file kind.
  static std::string NoticeFile(const std::vector<std::int32_t>& ids, int type, int kind) {
    std::string bytes;
    for (std::int32_t id : ids) {
      std::vector<std::uint8_t> r(kNotice, 0);
      platform::ByteView notice{std::span(r).first(payrolldata::nastvystciz::kSize)};
      notice.set(payrolldata::nastvystciz::ID_ZAM, id);
      notice.set(payrolldata::nastvystciz::NOTICETYPE, static_cast<std::uint8_t>(type));
      notice.set(payrolldata::nastvystciz::FILEKIND, static_cast<std::uint8_t>(kind));
      bytes.append(r.begin(), r.end());
    }
    return bytes;
  }
  // Counts from zero: IdAt(file, 1) reads at offset kNotice. There is no range check, so the test
  // must first make sure that the file holds record n.
  static std::int32_t IdAt(const std::string& file, std::size_t n) {
    const auto* at = reinterpret_cast<const std::uint8_t*>(file.data() + n * kNotice);
    return platform::ConstByteView(std::span(at, payrolldata::nastvystciz::kSize)).i32(payrolldata::nastvystciz::ID_ZAM);
  }

  // The cast holds only while the recording host installed by host_ is the current one.
  platform::RecordingDialogHost& dialogs() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }
  std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const auto& e : dialogs().entries()) out.push_back(e.message.text);
    return out;
  }

  // Declared before f_, so it is constructed before the period files and destroyed after them.
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  testsupport::PeriodFilesFixture f_{{.month = 3, .state = 1}};
};

}  // namespace pel::reports::foreignnotices::fixture
