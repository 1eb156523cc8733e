#pragma once
// A small period for the recapitulations: month 3/2026 with the employees'
// wage sheets written to the period's file and loaded back through the real
// accessors, each employee in his department. Values are given by the names
// the recapitulations read ("M_UkolMzd", "S_Srz60", "KD_DruhCinnosti").

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/functions/PayrollFunctions.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "core/codepages/code_pages.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/payslips/tests/payslip_fixture.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "reportengine/definition/TakingReportHost.h"

namespace pel::testsupport::recap {

struct Value {
  std::string name;
  std::int32_t value;
  int month = 3;
};

struct Person {
  int department = 1;
  std::vector<Value> sheet{};
  std::vector<std::pair<std::string, std::string>> master{};  // master items by key
};

// The wage-sheet slot and item of a name; fails the test for a name the
// tables do not know.
inline payslips::SheetValue SheetValueOf(const Value& v) {
  if (v.name.starts_with("M_")) return {1, payrolldata::WageItemNumberOfAlias(v.name), v.value, v.month};
  if (v.name.starts_with("S_")) return {2, payrolldata::DeductionVariableIndex(v.name), v.value, v.month};
  // Hours in hundredths.
  if (v.name.starts_with("h_")) return {0, payrolldata::HourItemIndex(v.name), v.value, v.month};
  // A day entry keeps its working-day item ("pd_", as stored: the headcounts
  // in hundredths) in the low half and its calendar-day item in the high half.
  if (v.name.starts_with("pd_"))
    return {3, payrolldata::WorkingDayItemIndex(v.name), static_cast<std::int32_t>(v.value & 0xFFFF), v.month};
  return {3, payrolldata::CalendarDayItemIndex(v.name), v.value * 65536, v.month};
}

// Puts a value into the record; a day item leaves the other half of its
// entry as it was.
inline void PutValue(payrolldata::TWageListDRecord& r, const Value& v) {
  // The month's classification ("u_UtvarMes", "u_KZAM") opens the month.
  if (v.name.starts_with("u_")) {
    const int n = payrolldata::WageListUItemIndex(v.name);
    EXPECT_GT(n, 0) << v.name;
    if (n > 0) payslips::MonthFields(r, v.month).set(payrolldata::mzlmes::SKUP5, n, v.value);
    return;
  }
  payslips::SheetValue sv = SheetValueOf(v);
  EXPECT_GT(sv.item, 0) << v.name;
  if (sv.item <= 0) return;
  if (sv.slot == 3) {
    const platform::ByteView b = payslips::MonthFields(r, sv.month);
    const auto high = b.u16(payrolldata::mzlmes::SKUP4H, sv.item);
    const auto low = b.u16(payrolldata::mzlmes::SKUP4L, sv.item);
    const std::uint32_t s = static_cast<std::uint32_t>(sv.stored);
    sv.stored = static_cast<std::int32_t>(v.name.starts_with("pd_") ? (std::uint32_t{high} << 16) | (s & 0xFFFF)
                                                                    : (s & 0xFFFF0000u) | low);
  }
  payslips::PutSheetValue(r, sv);
}

class RecapPeriod : public ReportCompanyTest {
 protected:
  // The employees into `view`'s employee list, in this order.
  template <class View>
  View& Fill(View& view, const std::vector<Person>& people, int load_mode = 1) {
    const std::string path = period.company().params().GetWageListFilePath(false);
    {
      auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
      EXPECT_TRUE(s->WriteFileLabel('L', false));
      for (std::size_t i = 0; i < people.size(); ++i) {
        payrolldata::TWageListDRecord r{};
        payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, static_cast<std::int32_t>(41 + i));
        for (const Value& v : people[i].sheet) PutValue(r, v);
        EXPECT_TRUE(s->WriteRecord(r, static_cast<int>(i + 1)));
      }
    }
    view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    auto s = payrolldata::TMzlPolStream::CreateForRead(path, 0);
    for (std::size_t i = 0; i < people.size(); ++i) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      k->m().set_i32(master::kmen::ID_ZAM, static_cast<std::int32_t>(41 + i));
      k->m().set_u16(master::kmen::FPOS, static_cast<std::uint16_t>(i + 1));
      k->m().set_text(master::kmen::PRIJMENI, "Zaměstnanec " + std::to_string(i + 1));
      k->m().set_i32(master::kmen::UTVAR, people[i].department);
      for (const auto& [key, text] : people[i].master) EXPECT_TRUE(k->SetItemByKey(key, text)) << key;
      EXPECT_TRUE(payrolldata::LoadWageListsForMaster(*k, *s, load_mode, false));
      view.EOLKmen->Add(std::move(k));
    }
    return view;
  }

  void Set(const char* key, const std::string& text) { ASSERT_TRUE(params::CompanyParams().SetItemByKey(key, text)); }
};

// The figures at the end of a rendered line: the trailing cells that are
// whole numbers grouped by single spaces, cells apart by two spaces or more.
inline std::vector<long long> TrailingFigures(const std::string& line) {
  static const std::regex kCell("^-?[0-9]{1,3}( [0-9]{3})*$");
  std::vector<std::string> cells;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t gap = line.find("  ", at);
    const std::size_t end = gap == std::string::npos ? line.size() : gap;
    std::string cell = line.substr(at, end - at);
    while (!cell.empty() && cell.front() == ' ') cell.erase(0, 1);
    if (!cell.empty()) cells.push_back(cell);
    at = end == line.size() ? end : line.find_first_not_of(' ', end);
    if (at == std::string::npos) break;
  }
  std::vector<long long> figures;
  for (auto it = cells.rbegin(); it != cells.rend() && std::regex_match(*it, kCell); ++it) {
    std::string digits;
    for (char c : *it)
      if (c != ' ') digits += c;
    figures.insert(figures.begin(), std::stoll(digits));
  }
  return figures;
}

// The page numbers "n/N" of the first line of every page, as printed.
inline std::vector<std::pair<int, int>> PageNumbers(const std::vector<ReportPage>& pages) {
  static const std::regex kNumber("([0-9]+) */ *([0-9]+)$");
  std::vector<std::pair<int, int>> out;
  for (const auto& page : pages) {
    std::smatch m;
    if (!page.empty() && std::regex_search(page.front(), m, kNumber)) out.emplace_back(std::stoi(m[1]), std::stoi(m[2]));
    else out.emplace_back(0, 0);
  }
  return out;
}

// The pages as the engine laid them out, a line per row of elements (the
// elements of one top edge, left to right, two spaces apart): what the
// engine placed, read beside the rendered text of the same report.
inline std::vector<ReportPage> RowLines(const reportengine::TSestVystup& output) {
  std::vector<ReportPage> pages;
  for (int p = 0; p < output.PageCount(); ++p) {
    std::map<int, std::map<int, std::string>> rows;
    for (const auto& e : output.Page(p).Elements()) {
      if (!e->IsTextElement() || !e->lines) continue;
      std::string text = core::ToUtf8(core::CodeTable::Windows1250, e->Text());
      while (!text.empty() && text.back() == ' ') text.pop_back();
      while (!text.empty() && text.front() == ' ') text.erase(0, 1);
      if (text.empty()) continue;
      std::string& cell = rows[e->top][e->left];
      cell += (cell.empty() ? "" : "  ") + text;
    }
    ReportPage page;
    for (const auto& [top, cells] : rows) {
      std::string line;
      for (const auto& [left, text] : cells) line += (line.empty() ? "" : "  ") + text;
      page.push_back(line);
    }
    pages.push_back(std::move(page));
  }
  return pages;
}

inline std::vector<ReportPage> RenderRowLines(printtemplates::TExtKovraSes& job) {
  reportengine::EnsureGuiApplication();
  if (job.Report().field_names.empty()) job.PublishColumnNames();
  const reportengine::TSestVystup* output = job.Execute(true);
  return output ? RowLines(*output) : std::vector<ReportPage>{};
}

// A report run by number with its previews taken over, as row lines.
class RowCapturingHost : public reportengine::TTakingReportHost {
 public:
  std::vector<ReportPage> pages;
  int shown = 0;

 private:
  void Take(reportengine::TPreviewRequest& r) override {
    ++shown;
    if (!r.output) return;
    auto more = RowLines(*r.output);
    pages.insert(pages.end(), more.begin(), more.end());
  }
};

inline std::vector<ReportPage> CaptureRowLines(const std::function<void()>& run, int* shown = nullptr) {
  reportengine::EnsureGuiApplication();
  RowCapturingHost host;
  reportengine::ScopedReportHost scope(&host);
  run();
  if (shown) *shown = host.shown;
  return std::move(host.pages);
}

inline std::vector<ReportPage> RunReportRowLines(int number, int* shown = nullptr) {
  return CaptureRowLines([number] { reportengine::dispatch::DispatchReport(number, -1); }, shown);
}

inline std::vector<std::string> AllLines(const std::vector<ReportPage>& pages) {
  std::vector<std::string> lines;
  for (const auto& p : pages) lines.insert(lines.end(), p.begin(), p.end());
  return lines;
}

}  // namespace pel::testsupport::recap
