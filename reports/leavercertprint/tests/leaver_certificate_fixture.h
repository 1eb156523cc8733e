#pragma once
// Certificate records of leaving employees for the prints' tests: a record
// that answers the items set on it (as the loader's linked employee and the
// edit forms would give them), a list of them owned beside a table view, and
// a host that keeps each preview's pages and PDF.

#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/certificates/leaver_certificates.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/reports/ReportPages.h"
#include "reportengine/definition/TakingReportHost.h"

namespace pel::reports::leavercerttest {

class TestCertificate : public payrolldata::Type_PotUP_obj {
 public:
  std::map<int, std::string> items;
  // Sets (or replaces) the items given.
  void Set(std::initializer_list<std::pair<const int, std::string>> values) {
    for (const auto& [code, text] : values) items[code] = text;
  }
  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override {
    if (const auto it = items.find(code); it != items.end()) {
      text = it->second;
      value = std::atof(it->second.c_str());
      return true;
    }
    return Type_PotUP_obj::GetItem(key, code, value, text, occurrence);
  }
};

// A leaver in employment with a personal number, an ID and a name.
inline std::unique_ptr<TestCertificate> MakeCertificate(int number, const std::string& name) {
  auto c = std::make_unique<TestCertificate>();
  c->SetEmployeeId(100 + number);
  c->SetPosition(number);
  c->items = {{2, std::to_string(number)}, {4, std::to_string(100 + number)}, {2999, name}, {2992, name},
              {6, "12.03.1980"},          {8102, "0"},                       {8116, "25430"}};
  return c;
}

// The screen's table view and the certificate list it prints from.
struct CertificateView {
  tableview::TExtTableIndexFilter view;
  payrolldata::TExtObjectListPotUP list;

  TestCertificate& Add(std::unique_ptr<TestCertificate> c) {
    TestCertificate& ref = *c;
    (void)list.Add(std::move(c));
    return ref;
  }
};

// Each output the preview would show, as its pages and as a PDF.
class PrintOutputs : public reportengine::TTakingReportHost {
 public:
  std::vector<std::vector<testsupport::ReportPage>> pages;
  std::vector<std::string> pdfs;
  // Whether the output's pages lie over a picture the engine could read.
  std::vector<bool> pictures;

 private:
  void Take(reportengine::TPreviewRequest& r) override {
    if (!r.output) return;
    const auto& backgrounds = r.output->backgrounds;
    pictures.push_back(!backgrounds.empty() && backgrounds[0] != nullptr && !backgrounds[0]->Empty());
    pages.push_back(testsupport::PageTextLines(*r.output));
    std::string pdf;
    (void)r.output->WritePdf(pdf);
    pdfs.push_back(pdf);
  }
};

}  // namespace pel::reports::leavercerttest
