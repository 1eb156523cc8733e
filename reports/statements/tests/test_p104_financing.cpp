// The rules of an employee's financing sources for P1-04: what a checked box
// clears and checks, the derived state budget, the details that cannot stay
// without their parents, and what state OUT leaves editable.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "master/kmen/Type_Kmen_obj.h"
#include "records/dfd/DFDFiles.h"
#include "reports/statements/P104Financing.h"
#include "testsupport/main/test_dirs.h"

namespace {

using namespace pel::reports;

TP104Boxes Boxes(std::initializer_list<int> on) {
  TP104Boxes b{};
  for (int t : on) b[static_cast<std::size_t>(t)] = true;
  return b;
}

std::string SetP104Financing(const TP104Boxes& b) {
  std::string s;
  for (int t = 1; t <= kP104FinancingBoxes; ++t)
    if (b[static_cast<std::size_t>(t)]) s += (s.empty() ? "" : ",") + std::to_string(t);
  return s;
}

// A click as the form handles it: the click's rule, the record read back
// with SR derived, then normalised.
TP104FinancovaniRec Click(TP104Boxes before, int tag, bool non_teaching = false) {
  before[static_cast<std::size_t>(tag)] = true;
  ApplyFinancingClick(before, tag);
  TP104FinancovaniRec rec;
  rec.JeNepedagog = non_teaching;
  ReadFinancingChecks(before, rec);
  NormaliseFinancing(rec);
  return rec;
}

}  // namespace

TEST(P104Financing, ACheckedBoxSetsItsParentsAndClearsTheOthers) {
  struct Case {
    std::initializer_list<int> before;
    int clicked;
    bool non_teaching;
    const char* after;
  };
  for (const Case& c : {
           // Erasmus+: other sources on, every other main source and other source off.
           Case{{kBoxESF, kBoxFounder, kBoxGift}, kBoxErasmus, false, "7,11"},
           {{kBoxNPO}, kBoxErasmus, false, "7,11"},
           // ESF outside regulation checks ESF.
           {{kBoxBonusFund}, kBoxESFExempt, false, "2,3"},
           // A main source clears the others and their details.
           {{kBoxOther, kBoxErasmus, kBoxFounderOnly}, kBoxSupplementary, false, "5"},
           {{kBoxESF, kBoxESFExempt}, kBoxNPO, false, "4"},
           // The support measure needs non-teaching staff.
           {{}, kBoxSupportMeasure, true, "7,14,15"},
           {{}, kBoxSupportMeasure, false, "7,14"},
           {{kBoxESF}, kBoxFounderOnly, false, "7,14"},
           // Every main source unchecked: the state budget.
           {{}, kBoxSR, false, "1"},
       }) {
    const TP104FinancovaniRec rec = Click(Boxes(c.before), c.clicked, c.non_teaching);
    EXPECT_EQ(SetP104Financing(rec.flags), c.after) << "clicked " << c.clicked;
  }
}

// SR follows the other main sources whatever its own box shows.
TEST(P104Financing, StateBudgetIsDerivedNeverRead) {
  struct Case {
    std::initializer_list<int> boxes;
    bool sr;
  };
  for (const Case& c : {Case{{kBoxSR, kBoxBonusFund}, false}, {{}, true}, {{kBoxSR}, true}, {{kBoxFounderOnly}, true},
                        {{kBoxOther}, false}, {{kBoxESF}, false}, {{kBoxNPO}, false}, {{kBoxSupplementary}, false}}) {
    TP104FinancovaniRec rec;
    ReadFinancingChecks(Boxes(c.boxes), rec);
    EXPECT_EQ(rec.flags[kBoxSR], c.sr) << SetP104Financing(Boxes(c.boxes));
  }
  // Unchecking the only main source leaves nothing but the derived SR.
  TP104Boxes b = Boxes({kBoxESF});
  b[kBoxESF] = false;
  ApplyFinancingClick(b, kBoxESF);
  TP104FinancovaniRec rec;
  ReadFinancingChecks(b, rec);
  NormaliseFinancing(rec);
  EXPECT_EQ(SetP104Financing(rec.flags), "1");
}

TEST(P104Financing, WhatMayBeEdited) {
  struct Case {
    std::initializer_list<int> boxes;
    bool non_teaching, read_only;
    const char* enabled;
  };
  for (const Case& c : {
           Case{{}, false, false, "1,2,4,5,6,7"},
           {{kBoxESF}, false, false, "1,2,3,4,5,6,7"},
           {{kBoxOther}, true, false, "1,2,4,5,6,7,8,9,10,11,12,13,14"},
           {{kBoxOther, kBoxFounderOnly}, false, false, "1,2,4,5,6,7,8,9,10,11,12,13,14"},
           {{kBoxOther, kBoxFounderOnly}, true, false, "1,2,4,5,6,7,8,9,10,11,12,13,14,15"},
           {{kBoxOther, kBoxFounderOnly, kBoxESF}, true, true, ""},  // state OUT
       })
    EXPECT_EQ(SetP104Financing(EnableFinancingChecks(Boxes(c.boxes), c.non_teaching, c.read_only)), c.enabled)
        << SetP104Financing(Boxes(c.boxes));
}

TEST(P104Financing, NonTeachingStaffAndItemCodes) {
  struct Case {
    std::int32_t jkp;
    bool non_teaching;
  };
  for (const Case& c : {Case{205, true}, {217, true}, {1205, true}, {2213, true}, {2000, false}, {1000, false},
                        {101, false}, {1101, false}, {212, false}, {0, false}})
    EXPECT_EQ(IsNonTeachingStaff(c.jkp), c.non_teaching) << c.jkp;
  const int codes[] = {0, 1911, 1912, 1914, 1913, 1915, 1916, 1917, 1918, 1920, 1919, 1921, 1922, 1923, 1910, 1924};
  for (int tag = 1; tag <= kP104FinancingBoxes; ++tag) EXPECT_EQ(P104FinancingItemCode(tag), codes[tag]) << tag;
  EXPECT_STREQ(P104FinancingCaption(kBoxErasmus), "Erasmus+");
  EXPECT_STREQ(P104FinancingCaption(kBoxOther), "Ostatní zdroje");
}

// The financing sources live in the master record: what is stored comes
// back, the state budget as derived from the others.
TEST(P104Financing, StoredSourcesComeBackFromTheMasterRecord) {
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  for (std::initializer_list<int> on : {std::initializer_list<int>{}, {kBoxSR}, {1, 3}}) {
    pel::master::Type_Kmen_obj e;
    TP104FinancovaniRec rec;
    rec.flags = Boxes(on);
    ASSERT_TRUE(StoreFinancingItems(rec, e)) << SetP104Financing(rec.flags);
    const TP104FinancovaniRec back = LoadFinancingFromEmployee(e);
    for (int t = 1; t <= kP104FinancingBoxes; ++t) {
      if (t == kBoxSR) continue;
      EXPECT_EQ(back.flags[static_cast<std::size_t>(t)], rec.flags[static_cast<std::size_t>(t)]) << t;
    }
  }
  pel::records::FreeDfdFiles();
}
