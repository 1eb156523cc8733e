#pragma once
// The headcounts of the processing month by department (report 118): the
// registered headcount by sex with its pensioners and secondary
// employments, those outside it (maternity, parental leave, others) and the
// agreements, one block per department and the company's totals.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "printtemplates/KovraSes.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnellists {

// The counters in the order of their columns.
enum THeadcount : int {
  kMen, kWomen, kPensionerMen, kPensionerWomen, kSecondaryMen, kSecondaryWomen, kInHeadcount,
  kMaternity, kParental, kOthers, kOutside, kDpp, kDpc, kHeadcountKinds
};
inline constexpr const char* kHeadcountColumns[kHeadcountKinds] = {
    "_EvStavM",    "_EvStavZ",    "_EvStavDuchM", "_EvStavDuchZ", "_EvStavVPPM",  "_EvStavVPPZ", "_EvStavCelk",
    "_MimoEvStMD", "_MimoEvStRD", "_MimoEvStOst", "_MimoEvStCelk", "_DPP",        "_DPC"};

struct TDepartmentCounts {
  std::string label;  // the number right-aligned to six, two blanks, the name
  std::array<std::int32_t, kHeadcountKinds> counts{};
};

class StavPrTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  StavPrTTableIndexFilter();
  ~StavPrTTableIndexFilter() override;

  // One slot per run of equal departments of the employee list in list
  // order (the list sorted by department); the slots grow with the
  // departments, so any number of them is counted.
  std::vector<TDepartmentCounts> Slots;
  std::array<std::int32_t, kHeadcountKinds> Totals{};
  std::unique_ptr<payrolldata::TExtObjectListNazUt> Departments;
};

// Fills the view's slots and totals for the processing month and year.
void CountHeadcounts(StavPrTTableIndexFilter& view, int month, int year);

class StavPrTKovraSes : public printtemplates::TExtKovraSes {
 public:
  // Over a view that stays the caller's.
  [[nodiscard]] static std::unique_ptr<StavPrTKovraSes> CreateOver(StavPrTTableIndexFilter& view);
  // A row per slot with anyone in or outside the headcount or on an agreement.
  void CollectRows(int view) override;

 private:
  using TExtKovraSes::TExtKovraSes;
};

void BuildHeadcountsLayout(std::ostream& out);
// Columns, layout, rows and parameters of a job over a counted view.
void PrepareHeadcountsJob(StavPrTKovraSes& job);

void RunHeadcounts();
void FreeHeadcounts();

}  // namespace pel::reports::personnellists
