/*
 * Answers for a refund's fields by report item number and loads the list of refunds from disk. A
 * constant table pairs the stored numbers with reader functions, and both lookups search it
 * through FindItem, so an entry added there becomes readable as text and, if it is an integer, as
 * a number too. Loading takes its path from the start parameters and tells the user itself when
 * reading fails, so callers just stop on false.
 */
#include "reports/annualtax/RefundItems.h"

#include <filesystem>
#include <utility>

#include "core/inform/F_Inform.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"

namespace pel::reports {

namespace {

namespace vyprzd = payrolldata::vyprzd;

// An item of a refund: its number and how its field is read. Item numbers
// follow the record's fields; the interest after 2021 and the three items
// at the end of the record were added later with numbers of their own.
struct TRefundItem {
  int item;
  std::int32_t (*integer)(const payrolldata::Type_VypRZD_obj&);  // nullptr for a text
  std::string (*text)(const payrolldata::Type_VypRZD_obj&);
};

// The field is a template argument, so the lambdas capture nothing and convert to plain function
// pointers, which lets the table be constexpr.
template <const auto& F>
constexpr TRefundItem IntItem(int item) {
  return {item, [](const payrolldata::Type_VypRZD_obj& r) { return r.Fields().i32(F); },
          [](const payrolldata::Type_VypRZD_obj& r) { return std::to_string(r.Fields().i32(F)); }};
}
template <const auto& F>
constexpr TRefundItem TextItem(int item) {
  return {item, nullptr, [](const payrolldata::Type_VypRZD_obj& r) { return r.Fields().text(F); }};
}

constexpr TRefundItem kRefundItemsItems[] = {
    IntItem<vyprzd::STREDISKO>(5301),       IntItem<vyprzd::ID_ZAM>(5302),
    IntItem<vyprzd::OSCIS>(5303),           IntItem<vyprzd::PRIJEM>(5308),
    IntItem<vyprzd::POL5309>(5309),         IntItem<vyprzd::SLEVA_POPLATNIK>(5311),
    IntItem<vyprzd::SLEVA_MANZEL>(5314),    IntItem<vyprzd::INVALIDITA_PRUKAZ>(5315),
    IntItem<vyprzd::INVALIDITA_1>(5316),    IntItem<vyprzd::INVALIDITA_3>(5317),
    IntItem<vyprzd::DARY>(5318),            IntItem<vyprzd::UROKY>(5319),
    IntItem<vyprzd::POL5321>(5321),         IntItem<vyprzd::POL5322>(5322),
    IntItem<vyprzd::ZAKLAD_DANE>(5323),     IntItem<vyprzd::DAN_PO_SLEVACH>(5324),
    IntItem<vyprzd::DAN>(5325),             IntItem<vyprzd::ZALOHY>(5326),
    IntItem<vyprzd::VRATKA_DANE>(5327),     IntItem<vyprzd::SLEVA_DETI>(5328),
    IntItem<vyprzd::SLEVA_DETI_UPLATNENA>(5329), IntItem<vyprzd::BONUS>(5330),
    IntItem<vyprzd::BONUS_VYPLACENY>(5331), IntItem<vyprzd::BONUS_DOPLATEK>(5332),
    IntItem<vyprzd::POL5333>(5333),         IntItem<vyprzd::POL5340>(5340),
    IntItem<vyprzd::UROKY_OD_2021>(5341),   IntItem<vyprzd::SLEVA_EXEKUCE>(5342),
    IntItem<vyprzd::POL5343>(5343),         IntItem<vyprzd::POL5344>(5344),
    TextItem<vyprzd::JMENO>(5304),          TextItem<vyprzd::ADRESA>(5306),
    TextItem<vyprzd::PSC>(5307),            TextItem<vyprzd::PRIJMENI>(5334),
    TextItem<vyprzd::TITUL_PRED>(5335),     TextItem<vyprzd::TITUL_ZA>(5336),
    TextItem<vyprzd::RC1>(5338),            TextItem<vyprzd::RC2>(5339),
};

// Null for an unknown number. The result points into the constant table, so it stays valid and is
// not to be freed.
const TRefundItem* FindItem(int item) {
  for (const TRefundItem& i : kRefundItemsItems)
    if (i.item == item) return &i;
  return nullptr;
}

}  // namespace

std::int32_t RefundItemInteger(const payrolldata::Type_VypRZD_obj& refund, int item) {
  const TRefundItem* i = FindItem(item);
  // Guards against both an unknown number and a text item: 5304 has no integer reader and gives 0,
  // which a caller cannot tell from a stored zero.
  return i && i->integer ? i->integer(refund) : 0;
}

std::string RefundItemText(const payrolldata::Type_VypRZD_obj& refund, int item) {
  // Both helper templates set the text reader, so it is called without a null check.
  if (const TRefundItem* i = FindItem(item)) return i->text(refund);
  if (item >= 5352 && item <= 5355) return refund.ComposedItem(item);
  return {};
}

std::string ReconciliationRefundFilePath() {
  base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Without start parameters there is no folder; the empty path makes ReadReconciliationRefunds
  // succeed with an empty list.
  if (!sp) return {};
  return platform::resolve_path_case(sp->GetTaxReconciliationDir() + "RZ25VRD.DTA");
}

bool ReadReconciliationRefunds(std::vector<payrolldata::Type_VypRZD_obj>& refunds) {
  refunds.clear();
  const std::string path = ReconciliationRefundFilePath();
  // With an error_code, exists() returns false instead of throwing, so a path that cannot be
  // checked counts as a missing file.
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return true;
  if (payrolldata::ReadRefundFile(path, refunds)) return true;
  core::InformOk("Chyba", "Nelze načíst soubor vratek ročního zúčtování " + path);
  return false;
}

}  // namespace pel::reports
