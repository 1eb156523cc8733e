#include "tableview/engine/ItemTextNames.h"

#include <algorithm>
#include <iterator>

namespace pel::tableview {

namespace {
constexpr std::string_view kTextItems[] = {"56c", "10e", "4c", "2e", "10d", "6c",    "2d",   "3j",
                                           "1b",  "1f",  "59b", "6e", "PE009", "PE018", "PE008"};
constexpr std::string_view kWageItems[] = {"13c", "14c", "15c", "16c", "17c"};
}  // namespace

bool IsWageKindItem(std::string_view code) {
  return std::find(std::begin(kWageItems), std::end(kWageItems), code) != std::end(kWageItems);
}

bool IsDeductionKindItem(std::string_view code) {
  if (code.size() != 5 || code.substr(0, 2) != "Y7" || code[4] != 'b') return false;
  if (code[2] < '0' || code[2] > '4' || code[3] < '0' || code[3] > '9') return false;
  return true;
}

std::string TextItemName(std::string_view item_code) {
  const bool fixed = std::find(std::begin(kTextItems), std::end(kTextItems), item_code) != std::end(kTextItems);
  if (fixed || IsWageKindItem(item_code) || IsDeductionKindItem(item_code)) return "TXT_" + std::string(item_code);
  return std::string();
}

std::string AbbrevItemName(std::string_view item_code) {
  if (item_code == "3f" || item_code == "6c" || IsWageKindItem(item_code) || IsDeductionKindItem(item_code))
    return "ZKR_" + std::string(item_code);
  return std::string();
}

}  // namespace pel::tableview
