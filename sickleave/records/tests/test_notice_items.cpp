// The older notices and cases answered by item code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "sickleave/records/BenefitKinds.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/tests/dpn25_fixtures.h"

namespace pel::sickleave::dpn {
namespace {

// Checks that stored sickness notices, and cases built from several notices, answer numeric item
// codes with the right text in two record layouts: the older one and the 2025 one in dpn25.
// Builders fill a record the same way whatever its kind, so a refusal comes from the rules on kind
// and benefit and not from missing data. Lookups turn a refusal into a visible marker, and tables
// pair a code with the expected text. Case checks label the notices by decision number to show
// which part was chosen, and write checks send text in by code and read it back. Text put straight
// into fields must be Windows-1250, hence the conversion here, while item texts are compared as
// UTF-8.
std::string W(std::string_view utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

Type_Dpn_obj Notice(int kind, const std::string& decision) {
  Type_Dpn_obj n;
  n.SetKind(static_cast<std::uint8_t>(kind));
  n.SetInternalId(31);
  n.SetDecisionNumber(decision);
  // The padding is deliberate: code 11503 must give "ID-9", without the spaces on either side.
  n.SetNotificationId("  ID-9 ");
  n.SetPerson(W("Jiří"), W("Dvořák"), "8003121234", 0);
  n.Fields().set(dpn::BIRTH_DATE, core::PackDate(12, 3, 1980));
  n.Fields().set(dpn::INCAPACITY_FROM, core::PackDate(2, 3, 2026));
  // One stored date serves two codes. A notice of kind 2 shows it under 11549 and one of kind 3
  // under 11550, and each refuses the other's code.
  n.Fields().set(dpn::SECOND_DATE, core::PackDate(20, 3, 2026));
  n.Fields().set(kDoctor.town, W("Brno"));
  n.Fields().set(kDoctor.postcode, "60200");
  n.Fields().set(kStayAddress[0].postcode, "61300");
  n.Fields().set(dpn::END_TITLES, "Ing.");
  n.Fields().set(kStayAddress[1].supplement, W("u babičky"));
  n.Fields().set(dpn::NOTE, W("karanténa"));
  // Bytes 1709 and 1805 are written by position because no field name is used for them here. Codes
  // 11767 and 11778 read them back on a notice of kind 0, and kind 1 refuses 11778 although the
  // byte is set.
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
  // The rows repeat a code under another kind to fix the border between holding and refusing it.
  // For example, 11517 gives "Brno" for kind 1 but is refused for kind 4, though both records
  // carry the same town.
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
      {11772, 1, "OČR: klasické"},  // a received start holds 0
      {11772, 2, "<none>"},         // only a start has a kind of care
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

// What the prints read besides: the kind of illness and the injury flags
// of a start, change or current state, the issue date of an end's report
// and the day a notice was entered by hand.
TEST(OlderNoticeItems, TheInjuryFlagsTheEndReportsIssueAndTheManualEntryDay) {
  Type_Dpn_obj start = Notice(1, "1");
  // Three of the four values are set and the one behind 11522 is left alone, so its expected "0"
  // would expose a code that reads a neighbouring flag.
  start.Fields().set(dpn::DISEASE_KIND, static_cast<std::uint8_t>(1));
  start.Fields().set(dpn::WORK_INJURY, static_cast<std::uint8_t>(1));
  start.Fields().set(dpn::ALCOHOL_OR_DRUGS, static_cast<std::uint8_t>(1));
  // The day is typed without leading zeros and is expected back as "06.03.2026", so the text is
  // parsed into a date and formatted again, not kept as typed.
  ASSERT_TRUE(SetNoticeItemByCode(start, 11737, "6.3.2026"));
  Type_Dpn_obj end = Notice(3, "1");
  // 21 March lies one day after the end date that Notice stores, so reading the wrong one of the
  // two dates gives a different text.
  core::PutTypDatum(&end.RecordBuffer()[1085], core::PackDate(21, 3, 2026));
  const Type_Dpn_obj attachment = Notice(4, "1");
  const struct {
    // The rows refer to the notices above and do not copy them, so those notices must stay alive
    // while the table is in use.
    const Type_Dpn_obj& notice;
    int code;
    const char* expected;
  } cases[] = {
      {start, 11520, "1"},        {start, 11521, "1"},        {start, 11522, "0"},
      {start, 11523, "1"},        {start, 11553, "<none>"},   {start, 11737, "06.03.2026"},
      {end, 11553, "21.03.2026"}, {end, 11521, "<none>"},     {attachment, 11737, "<none>"},
      {attachment, 11520, "<none>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Item(c.notice, c.code), c.expected) << c.code << " kind " << int{c.notice.GetKind()};
}

// One notice per part, named by its decision number.
struct OlderCaseFixture {
  // The decision number doubles as a label: Part returns it, so a failed comparison names the
  // notice that was picked instead of showing a pointer.
  Type_Dpn_obj current = Notice(0, "current"), start = Notice(1, "start"), first = Notice(2, "first"),
               second = Notice(2, "second"), third = Notice(2, "third"), end = Notice(3, "end"),
               attachment = Notice(4, "attachment"), cancellation = Notice(6, "cancellation");
  Type_Neschopenka_obj c;
  // The case is given the addresses of this object's own notices. A copied fixture would still
  // point into the one it was copied from, so build a new fixture where another is needed.
  OlderCaseFixture() {
    c.current = &current;
    c.start = &start;
    // Order matters, because selectors pick durations by place. Selector 2 is the first, and from
    // 5 upwards the index is the selector minus 4: 5 gives index 1, the second. Selector 6 would
    // be index 2 but means the cancellation, so the third is reached here through 99, the last
    // one.
    c.durations = {&first, &second, &third};
    c.end = &end;
    c.attachment = &attachment;
    c.cancellation = &cancellation;
  }
  // A missing part becomes "none", which is not the label of any notice in the fixture.
  std::string Part(int code, int selector) const {
    const Type_Dpn_obj* p = CaseComponentForCode(c, code, selector);
    return p ? p->GetDecisionNumber() : "none";
  }
};

TEST(OlderCaseItems, ThePartThatAnswersACode) {
  OlderCaseFixture f;
  // Selector 0 lets the code decide: some codes belong to one part, while others take the current
  // state and fall back to a part when there is none. Any other selector in the table names the
  // part itself, which is why both expected columns agree in those rows.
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
    // The state has to be put back for each row, because the second half of the previous pass
    // removed it.
    f.c.current = &f.current;
    EXPECT_EQ(f.Part(c.code, c.selector), c.with_state) << c.code << "/" << c.selector;
    f.c.current = nullptr;
    EXPECT_EQ(f.Part(c.code, c.selector), c.without_state) << c.code << "/" << c.selector << " without a state";
  }
  // The default falls back part by part.
  const struct {
    // The flags tell which parts stay in the case. Each row removes one part more, which spells
    // out the order for code 11510: end, last duration, start, cancellation, and finally the
    // attachment, which is never removed.
    bool end, durations, start, cancellation;
    const char* expected;
  } fallbacks[] = {{false, true, true, true, "third"},
                   {false, false, true, true, "start"},
                   {false, false, false, true, "cancellation"},
                   {false, false, false, false, "attachment"}};
  for (const auto& fb : fallbacks) {
    // A new fixture for each row keeps the parts removed for one row from being missing in the
    // next.
    OlderCaseFixture g;
    g.c.current = nullptr;
    if (!fb.end) g.c.end = nullptr;
    if (!fb.durations) g.c.durations.clear();
    if (!fb.start) g.c.start = nullptr;
    if (!fb.cancellation) g.c.cancellation = nullptr;
    EXPECT_EQ(g.Part(11510, 0), fb.expected);
  }
  // The list now holds four entries, the last pointing to the first notice again. Selector 7 is
  // index 3 and gives "first", while selector 8 is index 4, past the end, and gives no part.
  f.c.durations.push_back(&f.first);  // four durations: selector 7 is the fourth
  EXPECT_EQ(f.Part(11510, 7), "first");
  EXPECT_EQ(f.Part(11510, 8), "none");
}

TEST(OlderCaseItems, TheEmployeesItemsComeFromTheNoticesUntilAnEmployeeIsLinked) {
  OlderCaseFixture f;
  f.c.current = nullptr;
  f.c.end = nullptr;
  f.c.durations.clear();
  // The start gets a person and birth date of its own, while the attachment and cancellation still
  // carry Jiří Dvořák. The expected "Malý" and "01.01.1970" therefore prove that the start
  // supplied the answers.
  f.start.SetPerson(W("Petr"), W("Malý"), "7001011234", 0);
  f.start.Fields().set(dpn::BIRTH_DATE, core::PackDate(1, 1, 1970));
  std::string text;
  double value = 0;
  const struct {
    int code;
    const char* expected;
  } cases[] = {{377, "Malý"}, {378, "Petr"}, {2995, "7001011234"}, {2999, "Malý Petr"}, {6, "01.01.1970"},
               {11821, "-"},  {11822, "0"}};
  for (const auto& c : cases) {
    // The lookup must succeed before its text is compared, since the same string is reused and
    // could still hold the answer of the previous row.
    ASSERT_TRUE(CaseItemByCode(f.c, c.code, 0, text, value)) << c.code;
    EXPECT_EQ(text, c.expected) << c.code;
  }
  const int employee = 1;
  // Linking an employee record turns the same codes from answered to refused, although the notices
  // in the case have not changed.
  f.c.SetEmployeeRecord(&employee);
  for (const auto& c : cases) EXPECT_FALSE(CaseItemByCode(f.c, c.code, 0, text, value)) << c.code;
  // A part the case lacks answers nothing.
  EXPECT_FALSE(CaseItemByCode(f.c, 11510, 3, text, value));
  // The text must be empty after a refusal. The last answered code left "0" in this string, and a
  // caller that ignored the result would otherwise show that old value.
  EXPECT_EQ(text, "");
  // A linked employee affects only the employee's items: codes read from a notice still answer.
  EXPECT_TRUE(CaseItemByCode(f.c, 11510, 1, text, value));
  EXPECT_EQ(text, "02.03.2026");
}

// The layouts do not share notice codes in these tables: 11504 is refused here just as 12306 is
// refused by the older lookup. The marker for a refusal is the same as in Item.
std::string Item25(const dpn25::Type_Dpn_obj& n, int code) {
  std::string text;
  double value = 0;
  if (!dpn25::NoticeItemByCode(n, code, text, value)) return "<none>";
  return text;
}

// Both kind and benefit decide what a record of this layout holds, so both are parameters. The
// long first argument is the decision number, which code 12306 reads back.
dpn25::Type_Dpn_obj Notice25(int kind, int benefit) {
  dpn25::Type_Dpn_obj n = dpn25::test::notice("000042$2603051407F", kind, "N-1", 5, 0, static_cast<std::uint8_t>(benefit));
  // A view of the notice's own bytes: writes through it change n. It must not be used once n has
  // been returned.
  auto b = n.RecordBuffer();
  n.Fields().set(dpn25::EMPLOYEE_SURNAME, W("Dvořák"));
  n.Fields().set(dpn25::EMPLOYEE_FIRST_NAME, W("Jiří"));
  n.Fields().set(dpn25::PERSON_FIRST_NAME, W("Anežka"));
  core::PutTypDatum(&b[dpn25::INCAPACITY_FROM.kOffset], core::PackDate(2, 3, 2026));
  // Three neighbouring dates, each on its own day, so that the text of 12928 tells which position
  // was read: 3 March is byte 804, 4 March byte 809 and 5 March byte 813.
  core::PutTypDatum(&b[804], core::PackDate(3, 3, 2026));
  core::PutTypDatum(&b[809], core::PackDate(4, 3, 2026));
  core::PutTypDatum(&b[813], core::PackDate(5, 3, 2026));
  n.Fields().set(dpn25::kDoctor.postcode, "60200");
  n.Fields().set(dpn25::kStayAddress[0].postcode, "61300");
  core::PutTypDatum(&b[833], core::PackDate(1, 3, 2026));
  b[829] = 8;
  // The byte has no fixed meaning. Code 12356 reads it for a start with benefit 0 and 12399 for an
  // end, so both show "1" from this single write. The date at 1563 is shared in the same way by
  // 12360 and 12442.
  b[1559] = 1;                                                  // a kind of disease, or the employer reports the end
  core::PutTypDatum(&b[1563], core::PackDate(6, 3, 2026));     // outings from, or the end of the first hospitalisation
  n.Fields().set(dpn25::EMPLOYEE_TITLES, "Ing.");                // the titles of an end
  // There are twelve periods of eight bytes, the closing date in the second half of each. The last
  // has index 11, so it begins at 1943 + 88 = 2031 and its closing date is at 2035.
  core::PutTypDatum(&b[1943 + 8 * 11 + 4], core::PackDate(27, 3, 2026));  // the last period worked, to
  return n;
}

TEST(NoticeItems25, EachCodeReadsItsFieldInTheKindsAndBenefitsThatHoldIt) {
  // Rows that differ only in benefit matter as much as those that differ in kind. Code 12442 on
  // kind 0 answers for benefit 2 and is refused for 0 and 3, though the date is present in all
  // three records.
  const struct {
    int code, kind, benefit;
    const char* expected;
  } cases[] = {
      {12301, 1, 0, "5"},
      {12306, 4, 0, "000042$2603051407F"},
      {12316, 6, 0, "02.03.2026"},
      {12615, 4, 2, "Dvořák"},
      {12339, 1, 2, "Anežka"},
      {12339, 4, 2, "<none>"},  // an attachment keeps its own fields there
      {12335, 1, 0, "01.03.2026"},
      {12336, 0, 0, "8"},
      {12336, 3, 0, "<none>"},
      {12356, 1, 0, "1"},
      {12356, 1, 2, "<none>"},  // the sickness part only for a sickness
      {12360, 5, 0, "06.03.2026"},
      {12399, 3, 0, "1"},
      {12403, 3, 0, "Ing."},
      {12403, 3, 2, "<none>"},
      {12436, 3, 0, "27.03.2026"},
      {12436, 1, 0, "<none>"},
      {12442, 0, 2, "06.03.2026"},  // the first hospitalisation of a care case
      {12442, 0, 0, "<none>"},
      {12442, 0, 3, "<none>"},
      {12999, 1, 0, "Dvořák Jiří"},
      {12927, 1, 0, "602 00"},
      {12926, 1, 0, "613 00"},
      {12926, 0, 0, "<none>"},
      {12930, 1, 6, "Dlouhodobé ošetřovné"},
      {12929, 4, 0, "<none>"},
      {11504, 1, 0, "<none>"},  // a code of the older layout
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Item25(Notice25(c.kind, c.benefit), c.code), c.expected)
        << c.code << " kind " << c.kind << " benefit " << c.benefit;
  }
  // The date of the origin: the manual entry, the last update, else the download.
  const struct {
    int origin;
    const char* expected;
  } origins[] = {{0, "03.03.2026"}, {1, "04.03.2026"}, {2, "03.03.2026"}, {4, "05.03.2026"}, {5, "05.03.2026"}};
  for (const auto& o : origins) {
    dpn25::Type_Dpn_obj n = Notice25(1, 0);
    n.SetOrigin(static_cast<std::uint8_t>(o.origin));
    EXPECT_EQ(Item25(n, 12928), o.expected) << o.origin;
    // The origin is used directly as an index, so the order of the list is part of the stored
    // format: moving an entry would rename the origin of existing notices.
    EXPECT_EQ(Item25(n, 12929), CreationWayList()[static_cast<std::size_t>(o.origin)]) << o.origin;
  }
}

// 5 March 2026 14:07:31.999: the forms with seconds cut the milliseconds
// off rather than rounding into the next second.
double NoticeStamp() {
  core::TYPHODMINSEKMILI time;
  time.HOD = 14;
  time.MIN = 7;
  time.SEK = 31;
  time.MILI = 999;
  return core::DateTimeFromDateAndTimeMs(core::PackDate(5, 3, 2026), time);
}

// Copies the raw bytes because the position in the image need not be aligned for a double. It
// bypasses the setters, so zero and not-a-number arrive unchanged. Nothing checks the bounds: the
// caller must leave eight bytes after the position.
void PutStamp(std::span<std::uint8_t> image, std::size_t at, double stamp) {
  std::memcpy(&image[at], &stamp, sizeof stamp);
}

TEST(NoticeDateTimeItems, EachLayoutShowsTheNoticesDateTimeInItsForms) {
  const double stamp = NoticeStamp();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    int code, kind;
    double stamp;
    const char* expected;
  } older[] = {
      {11823, 1, stamp, "05.03.2026 14:07:31"},
      {11824, 2, stamp, "2026.03.05 14:07:31"},
      {11825, 6, stamp, "05.03.2026"},  // the date a cancellation shows
      {11823, 1, 0, ""},                // no date-time: nothing, not 1899
      {11825, 6, 0, ""},
      {11824, 3, nan, ""},  // a damaged value shows nothing either
  };
  for (const auto& c : older) {
    Type_Dpn_obj n = Notice(c.kind, "1");
    PutStamp(n.RecordBuffer(), dpn::NOTICE_DATETIME.kOffset, c.stamp);
    EXPECT_EQ(Item(n, c.code), c.expected) << c.code << " kind " << c.kind;
  }
  // The 2025 record keeps a second date-time in memory, 6 March 2026 08:00.
  const double kept = core::DateTimeFromDateAndTime(core::PackDate(6, 3, 2026), core::TYPHODMINSEK{8, 0, 0});
  const struct {
    int code, kind;
    double stamp;
    const char* expected;
  } layout25[] = {
      {12917, 1, stamp, "06.03.2026 08:00:00.000"},
      {12918, 1, stamp, "05.03.2026 14:07:31.999"},
      {12919, 4, stamp, "2026.03.05 14:07:31.999"},
      {12920, 0, stamp, "05.03.2026"},
      {12923, 6, stamp, "05.03.2026 14:07:31"},
      {12924, 2, stamp, "2026.03.05 14:07:31"},
      {12925, 6, stamp, "05.03.2026"},
      {12918, 1, 0, ""},
      {12925, 6, 0, ""},
      {12923, 6, nan, ""},
  };
  for (const auto& c : layout25) {
    dpn25::Type_Dpn_obj n = Notice25(c.kind, 0);
    n.SetNoticeDateTime(c.stamp);
    // Written at byte 128 after the setter has run, so that the setter cannot overwrite it.
    PutStamp(n.RecordBuffer(), 128, kept);
    EXPECT_EQ(Item25(n, c.code), c.expected) << c.code << " kind " << c.kind;
  }
  dpn25::Type_Dpn_obj unset = Notice25(1, 0);
  EXPECT_EQ(Item25(unset, 12917), "");

  // A case shows the date of its cancellation through that notice.
  dpn25::Type_Dpn_obj start = Notice25(1, 0), cancellation = Notice25(6, 0);
  cancellation.SetNoticeDateTime(stamp);
  dpn25::Type_Neschopenka_obj c;
  c.start = &start;
  c.cancellation = &cancellation;
  std::string text;
  double value = 0;
  ASSERT_TRUE(dpn25::CaseItemByCode(c, 12925, 6, text, value));
  EXPECT_EQ(text, "05.03.2026");
}

TEST(NoticeKindOfCareItems, AStartShowsClassicOrExtendedCare) {
  // The table keeps bare pointers into these two strings, so they have to be named variables that
  // outlive it.
  const std::string classic = "OČR: klasické", extended = "OČR: prodloužené (kovid, povodně apod.)";
  // Each row runs through both layouts and also checks the number beside the text. Two rows differ
  // only in the character after "000042": with * a stored 0 reads as extended care with value 1,
  // with # it stays classic with value 0. A stored 7 has no text but is still passed on as the
  // value.
  const struct {
    int kind;
    const char* decision;
    int stored;
    const char* expected;  // nullptr: not held
    double value;
  } cases[] = {
      {1, "123/N", 0, classic.c_str(), 0},
      {1, "123/N", 1, extended.c_str(), 1},
      {1, "000042*260305140F", 0, extended.c_str(), 1},  // the program's number for extended care
      {1, "000042#260305140F", 0, classic.c_str(), 0},
      {1, "123/N", 7, "", 7},  // no selection of that value
      {0, "123/N", 1, nullptr, 0},
      {3, "000042*260305140F", 1, nullptr, 0},
  };
  std::string text;
  double value = 0;
  for (const auto& c : cases) {
    Type_Dpn_obj older = Notice(c.kind, c.decision);
    older.RecordBuffer()[1082] = static_cast<std::uint8_t>(c.stored);
    // Benefit 2 is needed for the care item to be held at all. The decision number is then
    // replaced, because the one set by the builder would not follow the row.
    dpn25::Type_Dpn_obj n25 = Notice25(c.kind, 2);
    n25.SetDecisionNumber(c.decision);
    n25.RecordBuffer()[2176] = static_cast<std::uint8_t>(c.stored);
    const bool older_held = NoticeItemByCode(older, 11772, text, value);
    ASSERT_EQ(older_held, c.expected != nullptr) << c.decision << " kind " << c.kind;
    // The comparison is skipped for a refusal, because the expected pointer is null there and
    // cannot be compared with a string.
    if (older_held) {
      EXPECT_EQ(text, c.expected) << c.decision << " " << c.stored;
      EXPECT_EQ(value, c.value) << c.decision << " " << c.stored;
    }
    const bool held25 = dpn25::NoticeItemByCode(n25, 12452, text, value);
    ASSERT_EQ(held25, c.expected != nullptr) << c.decision << " kind " << c.kind;
    if (held25) {
      EXPECT_EQ(text, c.expected) << c.decision << " " << c.stored;
      EXPECT_EQ(value, c.value) << c.decision << " " << c.stored;
    }
  }
  // In the 2025 layout byte 2176 is a flag of their own for the other
  // benefits (paternity's hospitalisation), never a kind of care.
  for (const int benefit : {0, 3, 5, 6}) {
    dpn25::Type_Dpn_obj n = Notice25(1, benefit);
    // The byte is set before the lookup, so the refusal comes from the benefit and not from an
    // empty value.
    n.RecordBuffer()[2176] = 1;
    EXPECT_FALSE(dpn25::NoticeItemByCode(n, 12452, text, value)) << benefit;
  }
}

TEST(NoticeItems25, TheCasePartThatAnswersACodeAndTheEmployeesItems) {
  dpn25::Type_Dpn_obj current = Notice25(0, 0), start = Notice25(1, 0), first = Notice25(2, 0),
                      last = Notice25(2, 0), end = Notice25(3, 0), attachment = Notice25(4, 0),
                      cancellation = Notice25(6, 0);
  const std::pair<dpn25::Type_Dpn_obj*, const char*> named[] = {
      {&current, "current"}, {&start, "start"}, {&first, "first"}, {&last, "last"},
      {&end, "end"}, {&attachment, "attachment"}, {&cancellation, "cancellation"}};
  // The shared builder gives all the notices one decision number. Renaming them makes each part
  // recognisable by the text that the lambda below returns.
  for (const auto& [n, name] : named) n->SetDecisionNumber(name);
  dpn25::Type_Neschopenka_obj c;
  c.current = &current;
  c.start = &start;
  c.durations = {&first, &last};
  c.end = &end;
  c.attachment = &attachment;
  c.cancellation = &cancellation;
  // The case is captured by reference, so the lambda sees the state being removed and restored in
  // the loop.
  const auto part = [&c](int code, int selector) {
    const dpn25::Type_Dpn_obj* p = dpn25::CaseComponentForCode(c, code, selector);
    return p ? p->GetDecisionNumber() : std::string("none");
  };
  // With two durations, selector 5 is index 1, the last, and 7 is index 3, which does not exist.
  // Code 12452 gives the start even when selector 3 asks for the end, so here the code outranks
  // the selector. Adjacent codes can differ as well: without a state, 12335 goes to the start and
  // 12336 to the end.
  const struct {
    int code, selector;
    const char* with_state;
    const char* without_state;
  } cases[] = {
      {12500, 0, "attachment", "attachment"}, {12940, 0, "attachment", "attachment"},
      {12399, 0, "end", "end"},               {12430, 0, "end", "end"},
      {12400, 0, "current", "end"},           {12335, 0, "current", "start"},
      {12336, 0, "current", "end"},           {12360, 0, "current", "start"},
      {12317, 0, "current", "last"},          {12620, 0, "current", "end"},
      {12452, 0, "start", "start"},           {12452, 3, "start", "start"},
      {12316, 2, "first", "first"},           {12316, 5, "last", "last"},
      {12316, 99, "last", "last"},            {12316, 7, "none", "none"},
  };
  for (const auto& k : cases) {
    c.current = &current;
    EXPECT_EQ(part(k.code, k.selector), k.with_state) << k.code << "/" << k.selector;
    c.current = nullptr;
    EXPECT_EQ(part(k.code, k.selector), k.without_state) << k.code << "/" << k.selector << " without a state";
  }

  std::string text;
  double value = 0;
  ASSERT_TRUE(dpn25::CaseItemByCode(c, 2999, 0, text, value));
  EXPECT_EQ(text, "Dvořák Jiří");
  ASSERT_TRUE(dpn25::CaseItemByCode(c, 12921, 0, text, value));
  EXPECT_EQ(text, "-");
  // Refused although no employee is linked yet, so not every employee code has an answer in the
  // notices.
  EXPECT_FALSE(dpn25::CaseItemByCode(c, 2981, 0, text, value));
  const int employee = 1;
  c.SetEmployeeRecord(&employee);
  EXPECT_FALSE(dpn25::CaseItemByCode(c, 377, 0, text, value));
  // Notice codes go on working after the link; the decision number read here is the label given to
  // the start above.
  ASSERT_TRUE(dpn25::CaseItemByCode(c, 12306, 1, text, value));
  EXPECT_EQ(text, "start");
}

}  // namespace
}  // namespace pel::sickleave::dpn

namespace pel::sickleave::dpn {
namespace {

// The named positions that the import fills must be the positions the items
// of those fields read, or an imported doctor or address shows up empty.
TEST(NoticeItems25, TheNamedDoctorAddressAndOutingFieldsAreTheItemsPositions) {
  namespace d25 = dpn25;
  const auto& doc = d25::kDoctor;
  const auto& a1 = d25::kStayAddress[0];
  const auto& a2 = d25::kStayAddress[1];
  const struct {
    int code;
    platform::StoredTextField field;
  } texts[] = {
      {12320, doc.provider},    {12321, doc.name},      {12322, doc.street},        {12323, doc.house},
      {12324, doc.orientation}, {12325, doc.town},      {12326, doc.postcode},      {12327, doc.country},
      {12343, a1.street},       {12344, a1.house},      {12345, a1.orientation},    {12346, a1.town},
      {12347, a1.supplement},   {12348, a1.postcode},   {12349, a1.country},        {12376, a2.street},
      {12377, a2.house},        {12378, a2.orientation}, {12379, a2.town},          {12380, a2.supplement},
      {12381, a2.postcode},     {12382, a2.country},    {12314, d25::ACTIVITY_KIND}, {12315, d25::ORGANISATION_ID},
  };
  for (const auto& t : texts) {
    d25::Type_Dpn_obj n;
    n.SetKind(1);
    // A field of a given width returns one character fewer than its width. With a width of 10,
    // eleven characters go in and nine come back; the two y's must not appear.
    const std::string full(t.field.width - 1, 'x');
    n.Fields().set(t.field, full + "yy");  // cut to the field's width
    EXPECT_EQ(Item25(n, t.code), full) << t.code;
  }
  // Each row writes its field of a fresh current state.
  using Write = void (*)(d25::Image&);
  const struct {
    int code;
    Write write;
  } dates[] = {
      {12374, [](d25::Image& f) { f.set(d25::STAY_1_VALID_FROM, core::PackDate(9, 4, 2025)); }},
      {12375, [](d25::Image& f) { f.set(d25::STAY_1_VALID_TO, core::PackDate(9, 4, 2025)); }},
      {12397, [](d25::Image& f) { f.set(d25::STAY_2_VALID_FROM, core::PackDate(9, 4, 2025)); }},
      {12398, [](d25::Image& f) { f.set(d25::STAY_2_VALID_TO, core::PackDate(9, 4, 2025)); }},
      {12360, [](d25::Image& f) { f.set(d25::OUTING_FROM, 0, core::PackDate(9, 4, 2025)); }},
      {12361, [](d25::Image& f) { f.set(d25::OUTING_TO, 0, core::PackDate(9, 4, 2025)); }},
      {12383, [](d25::Image& f) { f.set(d25::OUTING_FROM, 1, core::PackDate(9, 4, 2025)); }},
      {12384, [](d25::Image& f) { f.set(d25::OUTING_TO, 1, core::PackDate(9, 4, 2025)); }},
      {12330, [](d25::Image& f) { f.set(d25::DOWNLOADED, core::PackDate(9, 4, 2025)); }},
  };
  for (const auto& t : dates) {
    // A new record for each row ensures that the date can only come from the position just
    // written.
    d25::Type_Dpn_obj n;
    n.SetKind(5);
    t.write(n.Fields());
    EXPECT_EQ(Item25(n, t.code), "09.04.2025") << t.code;
  }
  const struct {
    int code;
    Write write;
  } bytes[] = {
      {12350, [](d25::Image& f) { f.set(d25::CHANGED_ATTRIBUTES, 1); }},
      {12356, [](d25::Image& f) { f.set(d25::DISEASE_KIND, 1); }},
      {12357, [](d25::Image& f) { f.set(d25::WORK_INJURY, 1); }},
      {12358, [](d25::Image& f) { f.set(d25::INJURY_BY_OTHER, 1); }},
      {12359, [](d25::Image& f) { f.set(d25::ALCOHOL_OR_DRUGS, 1); }},
  };
  for (const auto& t : bytes) {
    d25::Type_Dpn_obj n;
    n.SetKind(5);
    t.write(n.Fields());
    EXPECT_EQ(Item25(n, t.code), "1") << t.code;
  }
  // The six intervals of a section lie between its dates and the next field.
  EXPECT_EQ(OutingTimeOf(d25::kOutingSection[0], 0, false), d25::kOutingSection[0].to + 4);
  EXPECT_EQ(OutingTimeOf(d25::kOutingSection[0], 5, true) + 3, d25::STAY_1_VALID_FROM.kOffset);
  EXPECT_EQ(OutingTimeOf(d25::kOutingSection[1], 0, false), d25::kOutingSection[1].to + 4);
}

// What a screen control gives is written back by code and reads the same;
// a code the notice's kind or benefit does not hold, or a text that does
// not fit, leaves the notice as it was.
TEST(NoticeItems25, AControlsTextIsWrittenBackByCode) {
  // The rows also fix how typed text is understood: outer spaces go, A and N become 1 and 0, and
  // "1...Úraz" keeps only its leading number. "00.00.0000" is accepted as a date, whereas 31
  // February is refused.
  const struct {
    int code, kind, benefit;
    const char* text;
    const char* reads;  // nullptr: refused
  } cases[] = {
      {12340, 1, 0, " Dvořáková ", "Dvořáková"},
      {12316, 3, 0, "01.02.2026", "01.02.2026"},
      {12316, 3, 0, "00.00.0000", "00.00.0000"},
      {12316, 3, 0, "31.02.2026", nullptr},
      {12357, 1, 0, "A", "1"},
      {12357, 1, 0, "N", "0"},
      {12356, 1, 0, "1...Úraz", "1"},
      {12356, 1, 2, "1", nullptr},  // no kind of disease in a care notice
      {12337, 1, 0, "7", "7"},
      {12337, 1, 0, "sedm", nullptr},
      {12621, 1, 5, "1", "1"},
      {12449, 1, 2, "A", "1"},
      {12722, 1, 6, "03.03.2026", "03.03.2026"},
      {12338, 2, 0, "Karanténa", "Karanténa"},
      {12477, 4, 0, "03/2026", nullptr},  // the period rows are the builder's
      {11504, 1, 0, "X", nullptr},
  };
  for (const auto& c : cases) {
    dpn25::Type_Dpn_obj n = Notice25(c.kind, c.benefit);
    // A full copy taken before the write, so that a refusal can be compared byte by byte and a
    // partial change anywhere in the record is noticed.
    const dpn25::Type_Dpn_obj before = n;
    const bool written = dpn25::SetNoticeItemByCode(n, c.code, c.text);
    EXPECT_EQ(written, c.reads != nullptr) << c.code << " " << c.text;
    if (c.reads) {
      EXPECT_EQ(Item25(n, c.code), c.reads) << c.code << " " << c.text;
    } else {
      EXPECT_TRUE(std::equal(n.RecordBuffer().begin(), n.RecordBuffer().end(), before.RecordBuffer().begin()))
          << c.code << " " << c.text;
    }
  }
}

}  // namespace
}  // namespace pel::sickleave::dpn

namespace pel::sickleave::dpn {
namespace {

TEST(OlderNoticeItemWrites, TheEndFormsItemsReadBack) {
  // One record takes all the writes in turn, so a later block can rely on an earlier one: the end
  // date written first is still expected after the refused write at the bottom.
  Type_Dpn_obj end;
  end.SetKind(3);
  struct Write {
    int code;
    const char* text;
  };
  for (const Write w : {Write{11550, "05.03.2026"}, Write{11512, "Poliklinika Žižkov"}, Write{11506, "Dvořák"},
                        Write{11508, "8003121234"}, Write{11507, "12.03.1980"}, Write{11742, "Izolace"}}) {
    SCOPED_TRACE(w.code);
    ASSERT_TRUE(SetNoticeItemByCode(end, w.code, w.text));
    EXPECT_EQ(Item(end, w.code), w.text);
  }
  ASSERT_TRUE(SetNoticeItemByCode(end, 11501, "42"));
  EXPECT_EQ(end.GetEmployeeId(), 42);
  ASSERT_TRUE(SetNoticeItemByCode(end, 11737, "6.3.2026"));
  // Reads the stored bytes directly, which ties code 11737 to byte 872 and not merely to whatever
  // its own lookup reads.
  EXPECT_EQ(core::GetTypDatum(&end.RecordBuffer()[872]), (core::TYPDATUM{6, 3, 2026}));
  EXPECT_FALSE(SetNoticeItemByCode(end, 11550, "31.02.2026"));
  EXPECT_EQ(Item(end, 11550), "05.03.2026");
}

TEST(NoticeItemWrites25, WrittenItemsReadBackAndBadTextsLeaveTheRecord) {
  // This end keeps the builder's default benefit, under which the periods worked are accepted. The
  // care end further down passes benefit 2 and is refused the same code.
  dpn25::Type_Dpn_obj end = dpn25::test::notice("D-1", 3, "2");
  struct Write {
    int code;
    const char* text;
    const char* read_back;
  };
  // Code 12332 appears twice so that the zero date has a real one to replace. Periods take two
  // codes each, from and to: the last, index 11, starts at 12413 + 22 = 12435, so 12436 is its
  // closing date.
  const Write writes[] = {
      {12319, "05.03.2026", "05.03.2026"},  {12332, "6.3.2026", "06.03.2026"},
      {12332, "00.00.0000", "00.00.0000"},  {12320, "Poliklinika Žižkov", "Poliklinika Žižkov"},
      {12327, "CZE", "CZ"},                 {12302, "42", "42"},
      {12615, " Dvořák ", "Dvořák"},        {12616, "07.08.1990", "07.08.1990"},
      // The first and the last of the twelve periods worked.
      {12413, "2.3.2026", "02.03.2026"},    {12436, "10.03.2026", "10.03.2026"},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.code);
    ASSERT_TRUE(dpn25::SetNoticeItemByCode(end, w.code, w.text));
    EXPECT_EQ(Item25(end, w.code), w.read_back);
  }
  dpn25::Type_Dpn_obj start = dpn25::test::notice("D-1", 1, "1");
  ASSERT_TRUE(dpn25::SetNoticeItemByCode(start, 12357, "A"));
  EXPECT_EQ(Item25(start, 12357), "1");
  ASSERT_TRUE(dpn25::SetNoticeItemByCode(start, 12357, "N"));
  EXPECT_EQ(Item25(start, 12357), "0");
  ASSERT_TRUE(dpn25::SetNoticeItemByCode(end, 12338, "Pozn Izolace"));
  // The getter returns the remark in Windows-1250, so it is converted before it is compared with
  // the UTF-8 text.
  EXPECT_EQ(core::ToUtf8(core::CodeTable::Windows1250, end.GetRemark()), "Pozn Izolace");
  // The attachment's files, with the comment beside each.
  dpn25::Type_Dpn_obj attachment = dpn25::test::notice("D-1", 4, "4");
  // Paths are plain text here: slashes, backslashes and accented letters must come back as they
  // were written.
  ASSERT_TRUE(dpn25::SetNoticeItemByCode(attachment, 12589, "/data/pn/zpráva.pdf"));
  ASSERT_TRUE(dpn25::SetNoticeItemByCode(attachment, 12606, "C:\\PN\\posudek.pdf"));
  ASSERT_TRUE(dpn25::SetNoticeItemByCode(attachment, 12598, "lékařská zpráva"));
  EXPECT_EQ(Item25(attachment, 12589), "/data/pn/zpráva.pdf");
  EXPECT_EQ(Item25(attachment, 12606), "C:\\PN\\posudek.pdf");
  EXPECT_EQ(Item25(attachment, 12598), "lékařská zpráva");
  // Only a sickness's end holds the periods worked.
  dpn25::Type_Dpn_obj care_end = dpn25::test::notice("D-2", 3, "2", 1, 0, 2);
  EXPECT_FALSE(dpn25::SetNoticeItemByCode(care_end, 12413, "02.03.2026"));
  EXPECT_FALSE(dpn25::SetNoticeItemByCode(attachment, 12413, "02.03.2026"));

  const auto before = end.RecordBuffer();
  // The record buffer is a view that would follow later changes, so its bytes are copied before
  // the refused writes. One comparison after the last of them then covers them all.
  const std::vector<std::uint8_t> image(before.begin(), before.end());
  EXPECT_FALSE(dpn25::SetNoticeItemByCode(end, 12319, "31.02.2026"));
  EXPECT_FALSE(dpn25::SetNoticeItemByCode(end, 12302, "x"));
  EXPECT_FALSE(dpn25::SetNoticeItemByCode(end, 12610, "300"));
  EXPECT_FALSE(dpn25::SetNoticeItemByCode(end, 12335, "01.01.2026"));  // not held by an end
  EXPECT_FALSE(dpn25::SetNoticeItemByCode(end, 1, "1"));
  EXPECT_FALSE(dpn25::SetNoticeItemByCode(end, 12589, "/data/pn/zprava.pdf"));  // an attachment's
  EXPECT_FALSE(dpn25::SetNoticeItemByCode(end, 12414, "30.02.2026"));
  EXPECT_TRUE(std::equal(image.begin(), image.end(), end.RecordBuffer().begin()));
}

// The end report's hours are whole numbers in both layouts; the hours edit
// shows them with a decimal, which is written as the number it shows.
TEST(EndReportHourWrites, WholeHoursShownWithDecimalsAreStoredAndFractionsRefused) {
  struct Row {
    const char* typed;
    bool accepted;
    const char* read_back;
  };
  // Refused rows expect "3", the value stored beforehand. A comma works like a point, but there
  // must be a digit on both sides of it and the decimals must be zero: "7,0" gives 7, while "7.5",
  // ".0" and "8." change nothing.
  const Row rows[] = {{"8.0", true, "8"}, {"7,0", true, "7"}, {"0.0", true, "0"},  {"6", true, "6"},
                      {"7.5", false, "3"}, {".0", false, "3"}, {"8.", false, "3"}, {"8.0x", false, "3"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    dpn25::Type_Dpn_obj end25 = dpn25::test::notice("D-1", 3, "2");
    Type_Dpn_obj older;
    older.SetKind(3);
    for (int code : {12407, 12408}) {
      // Stored anew for each code, so that a refused text leaves a known number and an accepted
      // "0.0" is visibly a change from 3 to 0.
      ASSERT_TRUE(dpn25::SetNoticeItemByCode(end25, code, "3"));
      EXPECT_EQ(dpn25::SetNoticeItemByCode(end25, code, r.typed), r.accepted) << code;
      EXPECT_EQ(Item25(end25, code), r.read_back) << code;
    }
    // The older layout must treat the typed text in exactly the same way, so it runs the same rows
    // under its own two codes.
    for (int code : {11559, 11560}) {
      ASSERT_TRUE(SetNoticeItemByCode(older, code, "3"));
      EXPECT_EQ(SetNoticeItemByCode(older, code, r.typed), r.accepted) << code;
      EXPECT_EQ(Item(older, code), r.read_back) << code;
    }
  }
}

}  // namespace
}  // namespace pel::sickleave::dpn
