// The older notices and cases answered by item code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "sickleave/records/NoticeItems.h"

namespace pel::sickleave::dpn {
namespace {

std::string W(std::string_view utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

Type_Dpn_obj Notice(int kind, const std::string& decision) {
  Type_Dpn_obj n;
  n.SetKind(static_cast<std::uint8_t>(kind));
  n.SetInternalId(31);
  n.SetDecisionNumber(decision);
  n.SetNotificationId("  ID-9 ");
  n.SetPerson(W("Jiří"), W("Dvořák"), "8003121234", 0);
  core::PutTypDatum(&n.RecordBuffer()[at::kBirthDate], core::PackDate(12, 3, 1980));
  core::PutTypDatum(&n.RecordBuffer()[at::kIncapacityFrom], core::PackDate(2, 3, 2026));
  core::PutTypDatum(&n.RecordBuffer()[at::kSecondDate], core::PackDate(20, 3, 2026));
  n.SetText(757, 100, W("Brno"));
  n.SetText(858, 5, "60200");
  n.SetText(1358, 5, "61300");
  n.SetText(at::kEndTitles, 60, "Ing.");
  n.SetText(1645, 50, W("u babičky"));
  n.SetText(at::kNote, 150, W("karanténa"));
  core::PutTypDatum(&n.RecordBuffer()[1709], core::PackDate(31, 3, 2026));
  n.RecordBuffer()[1805] = 4;
  n.SetOrigin(3);
  n.SetBenefitKind(2);
  return n;
}

std::string Item(const Type_Dpn_obj& n, int code) {
  std::string text;
  double value = 0;
  if (!NoticeItemByCode(n, code, text, value)) return "<none>";
  return text;
}

TEST(OlderNoticeItems, EachCodeReadsItsFieldInTheKindsThatHoldIt) {
  const struct {
    int code, kind;
    const char* expected;
  } cases[] = {
      {11502, 3, "3"},
      {11503, 1, "ID-9"},
      {11504, 1, "123/N"},
      {11505, 6, "Jiří"},
      {11506, 4, "Dvořák"},
      {11507, 1, "12.03.1980"},
      {11508, 1, "8003121234"},
      {11510, 2, "02.03.2026"},
      {11548, 1, "31"},
      {11517, 1, "Brno"},
      {11517, 4, "<none>"},  // an attachment has no doctor
      {11518, 6, "<none>"},  // nor a cancellation
      {11527, 2, "<none>"},  // a duration has no address of stay
      {11529, 5, "61300"},
      {11549, 2, "20.03.2026"},  // the as-of date of a duration ...
      {11550, 2, "<none>"},
      {11550, 3, "20.03.2026"},  // ... and the end of the others
      {11549, 3, "<none>"},
      {11550, 1, "<none>"},
      {11555, 3, "Ing."},
      {11747, 1, "u babičky"},  // the supplement of the second address
      {11747, 3, "<none>"},
      {11767, 0, "31.03.2026"},
      {11742, 6, "karanténa"},
      {11735, 1, "2"},
      {11736, 1, "3"},
      {11736, 4, "<none>"},
      {11555, 1, "<none>"},
      {11778, 0, "4"},
      {11778, 1, "<none>"},
      {11899, 1, "Dvořák Jiří"},
      {11827, 1, "602 00"},
      {11826, 1, "613 00"},
      {11826, 5, "<none>"},  // the start's own
      {11830, 1, "Ošetřovné"},
      {11829, 1, "eDpn akt. ručního"},
      {11829, 4, "<none>"},
      {11772, 1, "<none>"},  // no field in this layout
      {12306, 1, "<none>"},  // a code of the other layout
  };
  for (const auto& c : cases) {
    const Type_Dpn_obj n = Notice(c.kind, "123/N");
    EXPECT_EQ(Item(n, c.code), c.expected) << c.code << " kind " << c.kind;
  }
  Type_Dpn_obj sickness = Notice(1, "1");
  sickness.SetBenefitKind(0);
  EXPECT_EQ(Item(sickness, 11830), "Nemocenské");
  sickness.SetBenefitKind(1);  // not filled in
  EXPECT_EQ(Item(sickness, 11830), "");
}

// One notice per part, named by its decision number.
struct OlderCaseFixture {
  Type_Dpn_obj current = Notice(0, "current"), start = Notice(1, "start"), first = Notice(2, "first"),
               second = Notice(2, "second"), third = Notice(2, "third"), end = Notice(3, "end"),
               attachment = Notice(4, "attachment"), cancellation = Notice(6, "cancellation");
  Type_Neschopenka_obj c;
  OlderCaseFixture() {
    c.current = &current;
    c.start = &start;
    c.durations = {&first, &second, &third};
    c.end = &end;
    c.attachment = &attachment;
    c.cancellation = &cancellation;
  }
  std::string Part(int code, int selector) const {
    const Type_Dpn_obj* p = CaseComponentForCode(c, code, selector);
    return p ? p->GetDecisionNumber() : "none";
  }
};

TEST(OlderCaseItems, ThePartThatAnswersACode) {
  OlderCaseFixture f;
  const struct {
    int code, selector;
    const char* with_state;
    const char* without_state;
  } cases[] = {
      {11600, 0, "attachment", "attachment"}, {11733, 0, "attachment", "attachment"},
      {11840, 0, "attachment", "attachment"}, {11551, 0, "end", "end"},
      {11560, 0, "end", "end"},               {11525, 0, "current", "start"},
      {11729, 0, "current", "start"},         {11826, 0, "current", "start"},
      {11549, 0, "current", "third"},         {11550, 0, "current", "end"},
      {11510, 0, "current", "end"},           {11772, 0, "start", "start"},
      {11510, 1, "start", "start"},           {11510, 3, "end", "end"},
      {11510, 4, "attachment", "attachment"}, {11510, 6, "cancellation", "cancellation"},
      {11510, 2, "first", "first"},           {11510, 5, "second", "second"},
      {11510, 99, "third", "third"},          {11510, 7, "none", "none"},  // position 3 of 3
      {11510, 0, "current", "end"},
  };
  for (const auto& c : cases) {
    f.c.current = &f.current;
    EXPECT_EQ(f.Part(c.code, c.selector), c.with_state) << c.code << "/" << c.selector;
    f.c.current = nullptr;
    EXPECT_EQ(f.Part(c.code, c.selector), c.without_state) << c.code << "/" << c.selector << " without a state";
  }
  // The default falls back part by part.
  const struct {
    bool end, durations, start, cancellation;
    const char* expected;
  } fallbacks[] = {{false, true, true, true, "third"},
                   {false, false, true, true, "start"},
                   {false, false, false, true, "cancellation"},
                   {false, false, false, false, "attachment"}};
  for (const auto& fb : fallbacks) {
    OlderCaseFixture g;
    g.c.current = nullptr;
    if (!fb.end) g.c.end = nullptr;
    if (!fb.durations) g.c.durations.clear();
    if (!fb.start) g.c.start = nullptr;
    if (!fb.cancellation) g.c.cancellation = nullptr;
    EXPECT_EQ(g.Part(11510, 0), fb.expected);
  }
  f.c.durations.push_back(&f.first);  // four durations: selector 7 is the fourth
  EXPECT_EQ(f.Part(11510, 7), "first");
  EXPECT_EQ(f.Part(11510, 8), "none");
}

TEST(OlderCaseItems, TheEmployeesItemsComeFromTheNoticesUntilAnEmployeeIsLinked) {
  OlderCaseFixture f;
  f.c.current = nullptr;
  f.c.end = nullptr;
  f.c.durations.clear();
  f.start.SetPerson(W("Petr"), W("Malý"), "7001011234", 0);
  core::PutTypDatum(&f.start.RecordBuffer()[at::kBirthDate], core::PackDate(1, 1, 1970));
  std::string text;
  double value = 0;
  const struct {
    int code;
    const char* expected;
  } cases[] = {{377, "Malý"}, {378, "Petr"}, {2995, "7001011234"}, {2999, "Malý Petr"}, {6, "01.01.1970"},
               {11821, "-"},  {11822, "0"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(CaseItemByCode(f.c, c.code, 0, text, value)) << c.code;
    EXPECT_EQ(text, c.expected) << c.code;
  }
  const int employee = 1;
  f.c.SetEmployeeRecord(&employee);
  for (const auto& c : cases) EXPECT_FALSE(CaseItemByCode(f.c, c.code, 0, text, value)) << c.code;
  // A part the case lacks answers nothing.
  EXPECT_FALSE(CaseItemByCode(f.c, 11510, 3, text, value));
  EXPECT_EQ(text, "");
  EXPECT_TRUE(CaseItemByCode(f.c, 11510, 1, text, value));
  EXPECT_EQ(text, "02.03.2026");
}

}  // namespace
}  // namespace pel::sickleave::dpn
