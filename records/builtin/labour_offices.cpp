/*
 * Holds the labour office's branches in one fixed array and gives them out either as a view of the
 * array or as numbered pick-list texts.
 */
#include "records/builtin/labour_offices.h"

#include <array>

namespace pel::records {

namespace {

constexpr std::array<TCodeTextRow, 16> kBranches{{
    {"Nenastaveno", ""},
    {"Neuvedeno", ""},
    {"Krajská pobočka pro hlavní město Prahu", "HMP"},
    {"Krajská pobočka v Příbrami", "SCK"},
    {"Krajská pobočka v Českých Budějovicích", "JCK"},
    {"Krajská pobočka v Plzni", "PMK"},
    {"Krajská pobočka v Karlových Varech", "KVK"},
    {"Krajská pobočka v Ústí nad Labem", "ULK"},
    {"Krajská pobočka v Liberci", "LBK"},
    {"Krajská pobočka v Hradci Králové", "HKK"},
    {"Krajská pobočka v Pardubicích", "PAK"},
    {"Krajská pobočka v Jihlavě", "VYK"},
    {"Krajská pobočka v Ruzu", "JMK"},
    {"Krajská pobočka v Olomouci", "OLK"},
    {"Krajská pobočka v Ostravě", "MSK"},
    {"Krajská pobočka ve Zlíně", "ZLK"},
}};

}  // namespace

std::span<const TCodeTextRow> LabourOfficeBranches() { return kBranches; }

std::vector<std::string> LabourOfficeBranchPickList() {
  std::vector<std::string> items;
  // The number is the row's position, so moving a row changes the number it is offered under: row
  // 2 reads "2...Krajská pobočka pro hlavní město Prahu".
  for (std::size_t i = 0; i < kBranches.size(); ++i) items.push_back(std::to_string(i) + "..." + kBranches[i].text);
  return items;
}

}  // namespace pel::records
