/*
 * Holds the rules for an employee's financing boxes and moves their flags between the boxes and
 * the master record. Flags are indexed by box tag, and the state budget flag is derived: it is set
 * when no other main source is ticked, both on reading and on storing. ApplyFinancingClick settles
 * the conflicts of one click, NormaliseFinancing makes a whole record consistent, and
 * EnableFinancingChecks tells which boxes may be used. To save, StoreFinancingItems must run
 * before WriteFinancingRecord, which writes the record's image as it stands.
 */
#include "reports/statements/P104Financing.h"

#include <initializer_list>
#include <stdexcept>

#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::reports {

namespace {

constexpr int kMain[] = {kBoxSR, kBoxESF, kBoxNPO, kBoxSupplementary, kBoxBonusFund, kBoxOther};
constexpr int kOtherSources[] = {kBoxFounder, kBoxNpoOther, kBoxEsfOutside, kBoxErasmus, kBoxGift, kBoxOtherElse};

bool IsMain(int tag) {
  for (int t : kMain)
    if (t == tag) return true;
  return false;
}
// Relies on the tags from kBoxFounder to kBoxOtherElse being adjacent; a tag inserted between them
// would count as an other source.
bool IsOtherSource(int tag) { return tag >= kBoxFounder && tag <= kBoxOtherElse; }

// Leaves the kept box as it is, so a caller that needs it ticked sets it itself. Dependent boxes
// are not touched.
void ClearMainExcept(TP104Boxes& b, int keep) {
  for (int t : kMain)
    if (t != keep) b[t] = false;
}

bool DerivedSr(const TP104Boxes& b) {
  return !b[kBoxESF] && !b[kBoxNPO] && !b[kBoxSupplementary] && !b[kBoxBonusFund] && !b[kBoxOther];
}

}  // namespace

int P104FinancingItemCode(int tag) {
  // The codes do not follow the tags, so they cannot be computed: tag 3 gives 1914, tag 4 gives
  // 1913 and tag 14 gives 1910.
  static constexpr int kCodes[] = {0,    1911, 1912, 1914, 1913, 1915, 1916, 1917,
                                   1918, 1920, 1919, 1921, 1922, 1923, 1910, 1924};
  return tag >= 1 && tag <= kP104FinancingBoxes ? kCodes[tag] : 0;
}

const char* P104FinancingCaption(int tag) {
  static const char* const kCaptions[] = {"",
                                          "SR - státní rozpočet MŠMT, kapitola 333",
                                          "ESF přes MŠMT, kapitola 333",
                                          "ESF projekt vyjmutý z regulace zaměstnanosti",
                                          "NPO - přímým příjemcem je škola / školské zařízení",
                                          "Doplňková činnost",
                                          "Fond odměn",
                                          "Ostatní zdroje",
                                          "zřizovatel",
                                          "NPO přes jiný subjekt - obec, kraj apod.",
                                          "ESF mimo MŠMT / mimo kapitolu 333",
                                          "Erasmus+",
                                          "dar",
                                          "jiný ostatní zdroj",
                                          "hrazeno jen zřizovatelem",
                                          "podpůrné opatření pro nepedagogickou pozici"};
  return tag >= 1 && tag <= kP104FinancingBoxes ? kCaptions[tag] : "";
}

bool IsNonTeachingStaff(std::int32_t jkp) {
  // At most one offset is taken off: 1205 and 2205 both become 205 and match, while 3205 becomes
  // 1205 and does not.
  if (jkp > 2000) jkp -= 2000;
  else if (jkp >= 1001) jkp -= 1000;
  return jkp == 205 || jkp == 207 || jkp == 208 || jkp == 213 || jkp == 217;
}

void ApplyFinancingClick(TP104Boxes& b, int tag) {
  // b already holds the state after the click, so a box that was just unticked changes nothing
  // here.
  if (tag < 1 || tag > kP104FinancingBoxes || !b[tag]) return;
  if (IsMain(tag)) {
    ClearMainExcept(b, tag);
  } else if (tag == kBoxESFExempt) {
    b[kBoxESF] = true;
    ClearMainExcept(b, kBoxESF);
  } else if (IsOtherSource(tag)) {
    b[kBoxOther] = true;
    ClearMainExcept(b, kBoxOther);
    // Other sources exclude each other: with the gift ticked, a click on Erasmus+ clears the gift
    // and keeps the parent box.
    for (int t : kOtherSources)
      if (t != tag) b[t] = false;
  } else if (tag == kBoxFounderOnly) {
    b[kBoxOther] = true;
    ClearMainExcept(b, kBoxOther);
  } else if (tag == kBoxSupportMeasure) {
    b[kBoxOther] = true;
    b[kBoxFounderOnly] = true;
    ClearMainExcept(b, kBoxOther);
  }
}

void ReadFinancingChecks(const TP104Boxes& boxes, TP104FinancovaniRec& rec) {
  for (int t = 2; t <= kP104FinancingBoxes; ++t) rec.flags[t] = boxes[t];
  // The incoming SR flag is ignored, which is why the loop above starts at 2.
  rec.flags[kBoxSR] = DerivedSr(boxes);
}

void NormaliseFinancing(TP104FinancovaniRec& rec) {
  TP104Boxes& f = rec.flags;
  bool seen = false;
  // The first ticked source in the order of kMain wins: with SR and ESF both set, ESF is cleared,
  // and the next step then clears its exemption too.
  for (int t : kMain) {
    if (seen) f[t] = false;
    seen = seen || f[t];
  }
  if (!f[kBoxESF]) f[kBoxESFExempt] = false;
  if (!f[kBoxOther]) {
    for (int t : kOtherSources) f[t] = false;
    f[kBoxFounderOnly] = false;
    f[kBoxSupportMeasure] = false;
  }
  seen = false;
  // Again the first one wins, so founder and gift together leave the founder.
  for (int t : kOtherSources) {
    if (seen) f[t] = false;
    seen = seen || f[t];
  }
  if (!f[kBoxOther]) f[kBoxFounderOnly] = false;
  if (f[kBoxSupportMeasure]) {
    f[kBoxOther] = true;
    f[kBoxFounderOnly] = true;
  }
  if (!(f[kBoxOther] && f[kBoxFounderOnly] && rec.JeNepedagog)) f[kBoxSupportMeasure] = false;
}

TP104Boxes EnableFinancingChecks(const TP104Boxes& b, bool je_nepedagog, bool read_only) {
  const bool w = !read_only;
  TP104Boxes e{};
  for (int t : kMain) e[t] = w;
  e[kBoxESFExempt] = w && b[kBoxESF];
  for (int t : kOtherSources) e[t] = w && b[kBoxOther];
  e[kBoxFounderOnly] = w && b[kBoxOther];
  // The deepest box needs both of its parents ticked and a non-teaching position; read-only turns
  // off every box.
  e[kBoxSupportMeasure] = w && b[kBoxOther] && b[kBoxFounderOnly] && je_nepedagog;
  return e;
}

TP104FinancovaniRec LoadFinancingFromEmployee(master::Type_Kmen_obj& e) {
  TP104FinancovaniRec rec;
  TP104Boxes boxes{};
  for (int t = 2; t <= kP104FinancingBoxes; ++t) boxes[t] = e.ItemBoolByCode(P104FinancingItemCode(t), 0);
  rec.JeNepedagog = IsNonTeachingStaff(e.ItemInteger("Y6d"));
  ReadFinancingChecks(boxes, rec);
  rec.NumberText = "Oč.:" + std::to_string(e.PersonalNumber());
  rec.NameText = e.NameField();
  return rec;
}

bool StoreFinancingItems(const TP104FinancovaniRec& rec, master::Type_Kmen_obj& e) {
  bool all = true;
  // The call stands before "&& all", so the remaining items are still written after one has
  // failed, and the result is false.
  for (int t : {kBoxESF, kBoxESFExempt, kBoxNPO, kBoxSupplementary, kBoxBonusFund, kBoxOther, kBoxFounder,
                kBoxFounderOnly, kBoxNpoOther, kBoxEsfOutside, kBoxErasmus, kBoxGift, kBoxOtherElse,
                kBoxSupportMeasure})
    all = e.SetItemByCode(P104FinancingItemCode(t), 0, core::BoolToOneZero(rec.flags[t])) && all;
  // SR is computed from the other flags, so a stale rec.flags[kBoxSR] does not reach the record.
  all = e.SetItemByCode(P104FinancingItemCode(kBoxSR), 0, core::BoolToOneZero(DerivedSr(rec.flags))) && all;
  return all;
}

void WriteFinancingRecord(master::TExtObjectListKmen& list, master::Type_Kmen_obj& e) {
  master::TKmenStream* stream = list.FileStream();
  if (stream == nullptr) throw std::runtime_error("Kmen: soubor není otevřen");
  struct Unlock {
    master::TKmenStream* s;
    ~Unlock() { s->UnlockAll(); }
  } unlock{stream};
  // The guard above already exists here, so UnlockAll runs on a normal return, after a failed
  // write and after a failed lock.
  if (!stream->LockWholeFile()) throw std::runtime_error("Kmen: soubor nelze uzamknout");
  if (!stream->WriteRecord(e.Image(), false)) throw std::runtime_error("Kmen: záznam nelze zapsat");
}

}  // namespace pel::reports
