#include "reports/annualtax/RefundItems.h"

#include <filesystem>
#include <utility>

#include "core/inform/F_Inform.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"

namespace pel::reports {

namespace {

struct TIntItem {
  int item;
  std::size_t offset;
};
// Item numbers follow the record's fields; the interest after 2021 and the
// three items at the end of the record were added later with numbers of
// their own.
constexpr TIntItem kIntItems[] = {
    {5301, 4},    {5302, 8},    {5303, 12},   {5308, 120},  {5309, 124},  {5311, 132},  {5314, 142},
    {5315, 146},  {5316, 150},  {5317, 154},  {5318, 158},  {5319, 162},  {5321, 170},  {5322, 174},
    {5323, 178},  {5324, 182},  {5325, 186},  {5326, 190},  {5327, 194},  {5328, 198},  {5329, 202},
    {5330, 206},  {5331, 210},  {5332, 214},  {5333, 218},  {5340, 550},  {5341, 53},   {5342, 2614},
    {5343, 2618}, {5344, 2622},
};

struct TTextItem {
  int item;
  std::size_t offset;
  int width;
};
constexpr TTextItem kTextItems[] = {
    {5304, 16, 28}, {5306, 57, 55}, {5307, 113, 6}, {5334, 222, 28},
    {5335, 251, 15}, {5336, 267, 15}, {5338, 538, 6}, {5339, 545, 4},
};

const TIntItem* IntItem(int item) {
  for (const TIntItem& i : kIntItems)
    if (i.item == item) return &i;
  return nullptr;
}

}  // namespace

std::int32_t RefundItemInteger(const payrolldata::Type_VypRZD_obj& refund, int item) {
  const TIntItem* i = IntItem(item);
  return i ? refund.Int(i->offset) : 0;
}

std::string RefundItemText(const payrolldata::Type_VypRZD_obj& refund, int item) {
  if (const TIntItem* i = IntItem(item)) return std::to_string(refund.Int(i->offset));
  for (const TTextItem& t : kTextItems)
    if (t.item == item) return refund.Text(t.offset, t.width);
  if (item >= 5352 && item <= 5355) return refund.ComposedItem(item);
  return {};
}

std::string ReconciliationRefundFilePath() {
  params::TParamSpust_obj* sp = params::StartParamsOrNull();
  if (!sp) return {};
  return platform::resolve_path_case(sp->GetTaxReconciliationDir() + "RZ25VRD.DTA");
}

bool ReadReconciliationRefunds(std::vector<payrolldata::Type_VypRZD_obj>& refunds) {
  refunds.clear();
  const std::string path = ReconciliationRefundFilePath();
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return true;
  if (payrolldata::ReadRefundFile(path, refunds)) return true;
  core::InformOk("Chyba", "Nelze načíst soubor vratek ročního zúčtování " + path);
  return false;
}

}  // namespace pel::reports
