#pragma once
// A period whose master records carry the children of the child tax
// benefit, for running the tax forms by their report numbers: each child
// with its names, birth number and the marks of months 0 to 13.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "master/kmen/KmenLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "reports/taxdeclarations/MonthChoice13.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"
#include "reportengine/definition/TakingReportHost.h"

namespace pel::testsupport::taxdecl {

struct Child {
  std::string first_name, surname;
  std::string marks;  // months 0..13, '.' no mark
  std::string birth1 = "150101", birth2 = "0007";
  int ztp_month = -1;  // the month with the ZTP/P flag, -1 none
};

// `count` children "Dite1".."DiteN" of surname "Novakova", each claimed
// with `mark` in every month 1..13.
inline std::vector<Child> Children(int count, char mark = '1') {
  std::vector<Child> out;
  for (int i = 1; i <= count; ++i)
    out.push_back({"Dite" + std::to_string(i), "Novakova", "." + std::string(13, mark),
                   "1501" + std::string(i < 10 ? "0" : "") + std::to_string(i), "0007"});
  return out;
}

struct Person {
  std::vector<Child> children;
  std::string surname = "Zamestnanec";
  bool foreign = false;  // the master record's foreigner flag
};

// A text as the master file stores it: padded to the field and scrambled.
inline std::string Stored(const std::string& text, const master::Field& f) {
  std::string padded = text;
  padded.resize(f.width - 1u, ' ');
  return core::ScrambleStoredText(padded);
}

class TaxDeclarationRun : public ReportRunTest {
 protected:
  void ResetHooks() override {
    (void)reports::taxdecl::SetMonth13Dialog({});
    (void)reports::SetReportEmployeeSelector({});
  }
  // The period of `month` with these employees (ids 101 on).
  void Start(int month, const std::vector<Person>& people) {
    run.reset();
    params::ResetCompanyParams();
    samples::RunOptions options;
    options.month = month;
    run = std::make_unique<samples::RunFixture>(options);
    std::vector<samples::RunEmployee> employees;
    for (std::size_t i = 0; i < people.size(); ++i) {
      samples::RunEmployee e = NumberedEmployee(static_cast<std::int32_t>(101 + i));
      e.surname = Stored(people[i].surname + std::to_string(i + 1), master::kmen::PRIJMENI);
      e.first_name = Stored("Jan", master::kmen::KRESTNI);
      employees.push_back(e);
    }
    WriteCompany(*run, employees);
    std::fstream kmen(base::StartParams().GetMasterFilePath(), std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(kmen.good());
    const auto at = [&kmen](std::size_t record, const master::Field& f, int element = 0) {
      kmen.seekp(static_cast<std::streamoff>(record * master::kmen::kSize + f.offset + element));
    };
    const auto text = [&](std::size_t record, const master::Field& f, const std::string& plain) {
      const std::string s = Stored(plain, f);
      at(record, f);
      kmen.put(static_cast<char>(s.size()));
      kmen.write(s.data(), static_cast<std::streamsize>(s.size()));
    };
    namespace row = master::sleva_row;
    for (std::size_t i = 0; i < people.size(); ++i) {
      at(i + 1, master::kmen::CIZINEC);
      kmen.put(people[i].foreign ? '\1' : '\0');
      for (std::size_t c = 0; c < people[i].children.size(); ++c) {
        const Child& child = people[i].children[c];
        const int n = static_cast<int>(c) + 1;
        const auto member = [n](const master::Field& f) { return master::Member(master::kmen::SLEVANADETI, n, f); };
        text(i + 1, member(row::RODCIS1), child.birth1);
        text(i + 1, member(row::RODCIS2), child.birth2);
        text(i + 1, member(row::KRESTNI), child.first_name);
        text(i + 1, member(row::PRIJMENI), child.surname);
        for (int m = 0; m < 14; ++m) {
          at(i + 1, member(row::MESVYSEDANZVYH), m);
          const char mark = m < static_cast<int>(child.marks.size()) ? child.marks[static_cast<std::size_t>(m)] : '.';
          kmen.put(mark == '.' ? '\0' : mark);
          at(i + 1, member(row::ZTPP), m);
          kmen.put(m == child.ztp_month ? '\1' : '\0');
        }
      }
    }
    kmen.close();
    reports::RegisterReportUnits();
  }
  static void SetActionValue(int value) { base::StartParams().SetActionParameter(value); }

  std::unique_ptr<samples::RunFixture> run;
};

// The pages that show `text`.
inline int PagesWith(const std::vector<ReportPage>& pages, const std::string& text) {
  int n = 0;
  for (const auto& p : pages) n += PageHas(p, text) ? 1 : 0;
  return n;
}

}  // namespace pel::testsupport::taxdecl

namespace pel::testsupport::taxdecl {

// The PDF of every output a run shows: "qpdf --check" passes on each and
// the pages' text comes back through "pdftotext -layout", one string per
// output.
class PdfCapturingHost : public reportengine::TTakingReportHost {
 public:
  explicit PdfCapturingHost(std::string folder) : folder_(std::move(folder)) {}
  std::vector<std::string> texts;

 private:
  void Take(reportengine::TPreviewRequest& r) override {
    if (!r.output) return;
    std::string pdf;
    EXPECT_TRUE(r.output->WritePdf(pdf));
    const std::string file = folder_ + "form" + std::to_string(texts.size()) + ".pdf";
    std::ofstream(file, std::ios::binary) << pdf;
    const auto check = RunTool({"qpdf", "--check", file});
    EXPECT_EQ(check.exit_code, 0) << check.output;
    texts.push_back(RunTool({"pdftotext", "-layout", file, "-"}).output);
  }
  std::string folder_;
};

inline std::vector<std::string> RunReportPdfTexts(int number, const std::string& folder) {
  reportengine::EnsureGuiApplication();
  PdfCapturingHost host(folder);
  reportengine::ScopedReportHost scope(&host);
  reportengine::dispatch::DispatchReport(number, -1);
  return std::move(host.texts);
}

}  // namespace pel::testsupport::taxdecl
