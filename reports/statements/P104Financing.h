#pragma once
// How an employee is financed in the education statement P1-04: the flags
// of the master record (items 1910-1924) as the financing form edits them.
// One main source at most, the details only under their parent, and the
// state budget derived: set exactly when no other main source is.

#include <array>
#include <cstdint>
#include <string>

#include "reports/frame/report_fwd.h"

namespace pel::reports {

// The form's boxes by their tags.
enum P104FinancingBox : int {
  kBoxSR = 1,              // "SR - státní rozpočet MŠMT, kapitola 333" (derived)
  kBoxESF = 2,             // "ESF přes MŠMT, kapitola 333"
  kBoxESFExempt = 3,       // "ESF projekt vyjmutý z regulace zaměstnanosti"
  kBoxNPO = 4,             // "NPO - přímým příjemcem je škola / školské zařízení"
  kBoxSupplementary = 5,   // "Doplňková činnost"
  kBoxBonusFund = 6,       // "Fond odměn"
  kBoxOther = 7,           // "Ostatní zdroje"
  kBoxFounder = 8,         // "zřizovatel"
  kBoxNpoOther = 9,        // "NPO přes jiný subjekt - obec, kraj apod."
  kBoxEsfOutside = 10,     // "ESF mimo MŠMT / mimo kapitolu 333"
  kBoxErasmus = 11,        // "Erasmus+"
  kBoxGift = 12,           // "dar"
  kBoxOtherElse = 13,      // "jiný ostatní zdroj"
  kBoxFounderOnly = 14,    // "hrazeno jen zřizovatelem"
  kBoxSupportMeasure = 15  // "podpůrné opatření pro nepedagogickou pozici"
};
inline constexpr int kP104FinancingBoxes = 15;

// Box states by tag (index 0 unused).
using TP104Boxes = std::array<bool, kP104FinancingBoxes + 1>;

struct TP104FinancovaniRec {
  TP104Boxes flags{};  // by tag; kBoxSR derived
  bool JeNepedagog = false;
  std::string NumberText;  // "Oč.:" and the personal number
  std::string NameText;
};

// The master item of a box.
[[nodiscard]] int P104FinancingItemCode(int tag);
// The caption of a box.
[[nodiscard]] const char* P104FinancingCaption(int tag);

// Whether the staff category of the master record (Y6d) is non-teaching.
[[nodiscard]] bool IsNonTeachingStaff(std::int32_t jkp);

// A box the user checked: the boxes it clears and the parents it checks.
// Unchecking changes nothing else.
void ApplyFinancingClick(TP104Boxes& boxes, int tag);
// The record from the boxes, SR derived.
void ReadFinancingChecks(const TP104Boxes& boxes, TP104FinancovaniRec& rec);
// One main source, one other source, details only under their parents.
void NormaliseFinancing(TP104FinancovaniRec& rec);
// Which boxes may be edited (state OUT: none).
[[nodiscard]] TP104Boxes EnableFinancingChecks(const TP104Boxes& boxes, bool je_nepedagog, bool read_only);

[[nodiscard]] TP104FinancovaniRec LoadFinancingFromEmployee(master::Type_Kmen_obj& e);
// The items into the record (SR from the derived state): false when the
// record has no place for one of them, and then the caller must not report
// the save as done.
[[nodiscard]] bool StoreFinancingItems(const TP104FinancovaniRec& rec, master::Type_Kmen_obj& e);
// The record into the master file of the list, the file locked whole for
// the write and released on every path; throws on failure.
void WriteFinancingRecord(master::TExtObjectListKmen& list, master::Type_Kmen_obj& e);

}  // namespace pel::reports
