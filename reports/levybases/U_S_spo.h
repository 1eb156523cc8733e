#pragma once
// Report 44 "Seznam pojištěnců zdravotních pojišťoven": the insured
// persons of the year by health insurer, one line per insurance period
// with the employee's name, birth number and the period's days. The rows
// are the records of the insured-persons list, each linked to the master
// record with its personal number.

#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::levybases {

class SezPojTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  SezPojTTableIndexFilter();
  ~SezPojTTableIndexFilter() override;
  // The records of the insured-persons list.
  int RowCount(int list) override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  // The list of the year linked to the employee list and sorted by insurer,
  // surname, first name and first day. A missing file gives an empty list
  // (the report then has no data); a record with a date that is no date
  // stops the load after the loader's message.
  void LoadSortedInsuredPersons();
};

void BuildInsuredPersonsLayout(std::ostream& out);
void PrepareInsuredPersonsJob(printtemplates::TExtKovraSes& job);

void RunInsuredPersonsReport();
void FreeInsuredPersonsReport();

}  // namespace pel::reports::levybases
