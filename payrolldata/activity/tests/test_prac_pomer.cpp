// Kinds of activity and processing categories with their long texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payrolldata/activity/ActivityKinds.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::payrolldata;

namespace {
template <class List>
std::vector<int> CodesOf(const List& list) {
  std::vector<int> out;
  // Each index is below Count(), so RecordAt does not return nullptr here.
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.RecordAt(i)->Code());
  return out;
}
}  // namespace

TEST(ActivityKinds, CodesTextsAndUnknownKeys) {
  // Declared first, so the recording host is in place before any text is built and can show a
  // message.
  platform::ScopedDialogHost dialogs(std::make_unique<platform::RecordingDialogHost>());
  TObjectListPracPomer kinds;
  ASSERT_EQ(kinds.Count(), 11);
  EXPECT_EQ(CodesOf(kinds), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 22}));
  Type_PracPomer_obj* dpp = kinds.RecordAt(2);
  const std::string text = dpp->ItemText("PracPomerTxt");
  // The length is nine bytes for eight characters, as č takes two bytes in UTF-8.
  EXPECT_EQ(text.substr(text.size() - 9), "12000 Kč");
  EXPECT_EQ(kinds.RecordAt(10)->ItemText("PracPomerTxt"), ActivityKindText(11));
  EXPECT_EQ(kinds.RecordAt(10)->ItemValue("PracPomerKod"), 22);
  EXPECT_EQ(kinds.RecordAt(0)->ItemText("PracPomerTxt"), "pracovní poměr - účast na  NP, DP, ZP");
  // Starting values other than the defaults show that an unknown key clears both.
  std::string t = "x";
  double v = 5;
  EXPECT_TRUE(dpp->GetItemByKey("Nic", t, v));
  EXPECT_EQ(t, "");
  EXPECT_EQ(v, 0);
  EXPECT_EQ(kinds.RecordAt(11), nullptr);

  TObjectListKatZprac categories;
  EXPECT_EQ(CodesOf(categories), (std::vector<int>{1, 2, 3, 4, 9}));
  // rfind from position 0 can only match at the start, so this tests a prefix.
  EXPECT_EQ(categories.RecordAt(4)->ItemText("KatZpTxt").rfind("Zrušeno hromadné brigády", 0), 0u);
  // "4500 Kč)" is also nine bytes, so a match at size - 9 means the text ends with it.
  EXPECT_EQ(ActivityKindText(6).find("4500 Kč)"), ActivityKindText(6).size() - 9);
}
