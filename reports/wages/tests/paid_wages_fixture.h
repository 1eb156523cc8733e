#pragma once
// A small period for the paid-wage overviews: employees with their
// category, department, name, the months they have a payroll sheet in and
// the wage items of those sheets, loaded into the report's own view.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "printtemplates/KovraSes.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/wages/U_S_SaRm.h"

namespace pel::testsupport::paidwages {

using recap::Person;
using recap::Value;

// The whole numbers at the end of a printed line, blank-separated.
inline std::vector<long long> Figures(const std::string& line) {
  std::vector<long long> figures;
  std::size_t end = line.size();
  while (end > 0) {
    while (end > 0 && line[end - 1] == ' ') --end;
    std::size_t begin = end;
    while (begin > 0 && line[begin - 1] != ' ') --begin;
    const std::string token = line.substr(begin, end - begin);
    if (token.empty() || token.find_first_not_of("-0123456789") != std::string::npos) break;
    figures.insert(figures.begin(), std::stoll(token));
    end = begin;
  }
  return figures;
}

// An amount of wage item n in a month.
inline Value Item(int n, std::int32_t amount, int month) { return {payrolldata::WageItemAlias(n), amount, month}; }

struct Employee {
  int department = 1;
  int category = 1;
  std::vector<int> sheet_months{};
  std::vector<Value> sheet{};
  std::string name{};
};

template <class View>
class PaidWagesPeriod : public recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    RecapPeriod::TearDown();
  }
  View& Build(const std::vector<Employee>& people, int last_month) {
    std::vector<Person> persons;
    for (const Employee& p : people) persons.push_back({p.department, p.sheet, {}});
    view = std::make_unique<View>();
    Fill(*view, persons, 2);
    for (std::size_t i = 0; i < people.size(); ++i) {
      master::Type_Kmen_obj* e = view->EOLKmen->RecordAt(static_cast<int>(i), -1);
      e->m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 1);
      for (int m : people[i].sheet_months) e->m().set_i32(master::kmen::MZLPOSNENUL_A, static_cast<int>(i + 1), m);
      EXPECT_TRUE(e->SetItemByCode(reports::kPaidWagesCategoryCode, 0, std::to_string(people[i].category)));
      if (!people[i].name.empty()) {
        EXPECT_TRUE(e->SetItemByCode(reports::kPaidWagesNameCode, 0, people[i].name));
      }
    }
    view->LastMonth = last_month;
    return *view;
  }
  std::string Cell(int row, int code) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByCode(row, "AA" + std::to_string(code), -1, value, text, 0, code)) << code;
    return text;
  }
  std::unique_ptr<View> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

}  // namespace pel::testsupport::paidwages
