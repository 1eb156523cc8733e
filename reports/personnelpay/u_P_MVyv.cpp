#include "reports/personnelpay/u_P_MVyv.h"

#include <cstdlib>
#include <string>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/recordlist/TExtObjectList.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/departments/U_NazUt.h"
#include "payrolldata/history/U_MZVHist.h"
#include "reportengine/output/SestVystup.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnelpay {

namespace {

constexpr const char* kCurrent = "aktuální";

std::string Text(records::Type_Data_obj& d, std::string_view key) {
  std::string text;
  double value = 0;
  (void)d.GetItemByKey(key, text, value);
  return core::TrimSpaces(text);
}

int Period(TPayPeriod p) { return p.year * 12 + p.month; }

// The history records in range, each with whether it is the current one.
template <class Visit>
void ForEachRecordInRange(tableview::TExtTableIndexFilter& view, int index_list, TPayPeriod from, TPayPeriod to,
                          Visit visit) {
  if (!view.EOLKmen) return;
  core::TExtObjectList* rows = view.EOLKmen->GetIndexList(index_list);
  if (rows == nullptr) return;
  for (int r = 0; r < rows->Count(); ++r) {
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(rows->Items(r));
    if (e == nullptr) continue;
    auto* history = dynamic_cast<payrolldata::TExtObjectListMZVHist*>(e->SalaryHistory());
    if (history == nullptr) continue;
    for (int i = 0; i < history->Count(); ++i) {
      payrolldata::Type_MZVHist_obj* h = history->EntryAt(i);
      if (h == nullptr) continue;
      const core::TYPDATUM date = h->ItemDate("PFZmD", true);
      if (!InPayDevelopmentRange(date.MES, date.ROK, from, to)) continue;
      visit(*e, *h, i == history->Count() - 1);
    }
  }
}

std::string DepartmentName(tableview::TExtTableIndexFilter& view, std::int32_t department) {
  if (!view.EOLNazUt) return {};
  const payrolldata::Type_NazUt_obj* d = view.EOLNazUt->FindByNumber(department);
  return d ? d->GetName() : std::string();
}

}  // namespace

std::pair<TPayPeriod, TPayPeriod> PayDevelopmentRange(int year) { return {{1, year - 20}, {12, year}}; }

bool InPayDevelopmentRange(int month, int year, TPayPeriod from, TPayPeriod to) {
  const int p = Period({month, year});
  return Period(from) <= p && p <= Period(to);
}

bool AcceptPayDevelopmentEmployee(master::Type_Kmen_obj& employee) { return employee.ItemByte("Y10d") != 20; }

std::vector<TPayDevelopmentRow> PayDevelopmentRows(tableview::TExtTableIndexFilter& view, int index_list,
                                                   TPayPeriod from, TPayPeriod to) {
  std::vector<TPayDevelopmentRow> rows;
  ForEachRecordInRange(view, index_list, from, to,
                       [&](master::Type_Kmen_obj& e, payrolldata::Type_MZVHist_obj& h, bool current) {
                         const std::int32_t number = e.ItemInteger("Y1a"), department = e.ItemInteger("Y1b");
                         const std::string name = DepartmentName(view, department);
                         std::string full_name;
                         double value = 0;
                         (void)e.GetItemByKey("JmenoTituly", full_name, value);
                         TPayDevelopmentRow main{core::TrimSpaces(full_name), std::to_string(number), std::to_string(department), name};
                         const char* items[] = {"PFMzS", "PFTSt", "PFTTr", "PFSPT", "PFMzd", "PFOsO", "PFSkU", "PFFun"};
                         for (int c = 0; c < 8; ++c) main[4 + c] = Text(h, items[c]);
                         main[12] = current ? kCurrent : Text(h, "PFZmD");
                         rows.push_back(main);
                         bool first = true;
                         for (int n = 1; n <= 5; ++n) {
                           if (h.ItemValue(payrolldata::HistAmountKeys[n]) == 0) continue;
                           TPayDevelopmentRow premium{"", std::to_string(number), std::to_string(department), name};
                           premium[13] = first ? "Příplatky:" : "";
                           premium[14] = Text(h, payrolldata::HistAmountKeys[n]);
                           premium[15] = Text(h, payrolldata::HistTextKeys[n]);
                           rows.push_back(premium);
                           first = false;
                         }
                       });
  return rows;
}

std::string PayDevelopmentSheet(tableview::TExtTableIndexFilter& view, int index_list, TPayPeriod from,
                                TPayPeriod to) {
  std::string out;
  reportengine::WriteXlsHeader(out);
  const auto text = [&out](int column, int row, const std::string& utf8) {
    reportengine::WriteXlsText(out, column, row, core::FromUtf8(core::CodeTable::Windows1250, utf8));
  };
  int column = 0;
  for (const char* caption : {"OsČís", "Útvar", "Jméno", "DatZměny", "Úvazek", "Mzda", "OsOhod", "Třída", "Zařazení"})
    text(column++, 0, caption);
  int row = 1;
  ForEachRecordInRange(view, index_list, from, to,
                       [&](master::Type_Kmen_obj& e, payrolldata::Type_MZVHist_obj& h, bool current) {
                         reportengine::WriteXlsNumber(out, 0, row, e.ItemInteger("Y1a"));
                         reportengine::WriteXlsNumber(out, 1, row, e.ItemInteger("Y1b"));
                         std::string name;
                         double value = 0;
                         (void)e.GetItemByKey("JmenoTituly", name, value);
                         text(2, row, core::TrimSpaces(name));
                         text(3, row, current ? kCurrent : Text(h, "PFZmD"));
                         int c = 4;
                         for (const char* key : {"PFSkU", "PFMzd", "PFOsO", "PFTTr", "PFFun"}) text(c++, row, Text(h, key));
                         ++row;
                       });
  reportengine::WriteXlsEnd(out);
  return out;
}

}  // namespace pel::reports::personnelpay
