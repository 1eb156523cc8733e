#pragma once
// An older registration-notice file of the test company: the header of an
// employer and filled notices, written where the list of a kind reads it.

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/registrations/OlderNotices.h"
#include "records/builtin/registration_code_tables.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A Czech entry notice of employee 77 with everything a save asks for.
inline payrolldata::Type_SocPO_obj FilledNotice(std::uint8_t kind = 1) {
  payrolldata::Type_SocPO_obj n;
  n.Record().set(payrolldata::socpoold::OSOBNI_CISLO_ZAMESTNANCE, 77);
  n.Record().set(payrolldata::socpoold::DRUH_PRIHLASKY, kind);
  for (auto [key, value] :
       {std::pair{"SP006", "Novák"}, {"SP008", "Jan"}, {"SP010", "01.02.1980"}, {"SP005", "8002011234"},
        {"SP013", "M"}, {"SP011", "Nováková"}, {"SP012", "Brno"}, {"SP015", "CZ"}, {"SP017", "Dlouhá"},
        {"SP018", "12"}, {"SP020", "Praha"}, {"SP049", "Praha"}, {"SP019", "12000"}, {"SP021", "CZ"},
        {"SP026", "02.03.2026"}, {"SP003", "02.03.2026"}, {"SP028", "1"}, {"SP029", "CZ"}, {"SP055", "CZ"},
        {"SP038", "CZ"}, {"SP059", "111"}})
    EXPECT_TRUE(n.SetItemByKey(key, value)) << key;
  return n;
}

inline int FirstOfficeNumber() {
  records::BuildSocialSecurityOfficePickList();
  return std::stoi(records::SocialSecurityOfficePickList().at(1));
}

class OnzFileTest : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
  }
  // Writes the notice file of the list kind: the header, then the notices.
  std::string WriteNoticeFile(int list_kind, const std::vector<payrolldata::Type_SocPO_obj>& notices) {
    payrolldata::TParSocPOOldRec header;
    header.SetOfficeNumber(static_cast<std::uint16_t>(FirstOfficeNumber()));
    header.set(payrolldata::parsocpoold::NAZEV_ZAMESTNAVATELE, "Firma s.r.o.");
    header.set(payrolldata::parsocpoold::VARIABILNI_SYMBOL, "1234567890");
    Bytes file(payrolldata::kSocPOOldFileRecordLength, 0);
    const payrolldata::TParSocPOOldRec stored = payrolldata::ParSocPOOldToFile(header);
    std::copy(stored.Bytes().begin(), stored.Bytes().end(), file.begin());
    for (const auto& n : notices) {
      Bytes record(payrolldata::kSocPOOldFileRecordLength, 0);
      payrolldata::SocPOOldToFileRecord(
          n.Record(), std::span<std::uint8_t, payrolldata::kSocPOOldFileRecordLength>(record.data(), record.size()));
      file.insert(file.end(), record.begin(), record.end());
    }
    const std::string path = base::StartParams().GetPrhFilePath(list_kind);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // A list that saved leaves its edited copy, which a new list would read.
    std::filesystem::remove(base::StartParams().GetPrhaFilePath(list_kind));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
    return path;
  }
  std::unique_ptr<payrolldata::TExtObjectListSocPO> LoadList(int list_kind) {
    auto list = std::make_unique<payrolldata::TExtObjectListSocPO>(static_cast<std::uint8_t>(list_kind));
    EXPECT_EQ(list->Load(nullptr), core::LoadResult::Loaded);
    return list;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : dialogs->entries()) out.push_back(e.message.text);
    return out;
  }
  bool Said(const std::string& part) const {
    for (const auto& e : dialogs->entries())
      if (e.message.text.find(part) != std::string::npos || e.message.caption.find(part) != std::string::npos)
        return true;
    return false;
  }
};

}  // namespace pel::filings::testing
