#pragma once
// Employee-months of the labour-cost statement: the wage sheets of a small
// period written and read back through the real accessors (month 3/2026),
// each employee with his district, birth-number part and weekly hours.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/KovraSes.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statements/U_S_UNP4.h"

namespace pel::testsupport::unp4 {

using recap::Value;

struct Worker {
  std::vector<Value> sheet{};
  std::string district = "CZ0100";  // LAU1
  std::string birth = "800101";     // Y2f
  std::string surname = "Novák";
  std::int16_t actual_week = 4000, legal_week = 4000;  // items 28 and 29
};

class Unp4Period : public recap::RecapPeriod {
 protected:
  void TearDown() override {
    view.reset();
    RecapPeriod::TearDown();
  }

  const reports::TUnp4Statement& Compute(const std::vector<Worker>& workers, int first, int last,
                                         const reports::TUnp4ItemLists& lists, reports::TUnp4Company company) {
    view = std::make_unique<reports::TUNP4TableIndexFilter>();
    std::vector<recap::Person> people;
    for (const Worker& w : workers) people.push_back(recap::Person{1, w.sheet, {{"Y2f", w.birth}}});
    Fill(*view, people);
    for (std::size_t i = 0; i < workers.size(); ++i) {
      master::Type_Kmen_obj* e = view->EOLKmen->RecordAt(static_cast<int>(i));
      e->m().set_text(master::kmen::PRIJMENI, workers[i].surname);
      e->m().set_text(master::kmen::LAU1, workers[i].district);
      e->m().set_i16(master::kmen::SKUTUVAZEK, workers[i].actual_week);
      e->m().set_i16(master::kmen::ZAKONUVAZEK, workers[i].legal_week);
    }
    view->ComputeStatement(first, last, lists, company);
    return reports::Unp4Statement();
  }
  const reports::TUnp4Statement& Compute(const std::vector<Worker>& workers, int first, int last) {
    return Compute(workers, first, last, reports::BuildUnp4ItemLists(reports::DefaultUnp4ItemTexts()),
                   {2026, 40, 4, ""});
  }

  // The view answers the keys of the sub-report whose job was prepared
  // last, as each of the three reports prepares its own.
  void PrepareSubReport(int sub_report) {
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::BuildUnp4Layout, *view);
    job->SetOutputFile(period.data_dir() + "unp4.pts");
    reports::PrepareUnp4Job(*job, sub_report, "");
  }

  // The text the view answers for a key in a sub-report.
  std::string Cell(int sub_report, const std::string& key) {
    PrepareSubReport(sub_report);
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByKey(0, key, view->AktIndexOL, value, text)) << key;
    return text;
  }

  std::unique_ptr<reports::TUNP4TableIndexFilter> view;
};

}  // namespace pel::testsupport::unp4
