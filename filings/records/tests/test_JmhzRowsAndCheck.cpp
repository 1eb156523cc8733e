// The repeated child rows of the report record, and the check of the
// January to April 2026 reports.

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "filings/records/JmhzCorrectionCheck.h"
#include "filings/records/U_JMHZAlias.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "records/dfd/DFDFiles.h"

namespace pel::filings {
namespace {

// A child of the settlement born on 1.1.2015, with both parts of its birth
// number.
JmhzSettlementChild Child() {
  // The two parts of the birth number are written joined without a separator, so the tests below
  // expect "1501011111".
  JmhzSettlementChild child;
  child.birth_number1 = "150101";
  child.birth_number2 = "1111";
  child.birth_date = core::TYPDATUM{1, 1, 2015};
  child.first_name = "Petr";
  child.surname = "Novák";
  return child;
}

TEST(JmhzRows, TaxChildRowsAreWrittenWhereTheLayoutPutsThemAndCut) {
  TJMHZHlasRec r;
  SetJmhzTaxChild(r, 12, "Petr", std::string(120, 'P'), core::TYPDATUM{3, 4, 2015}, "1504031234", "A", "2");
  // Rows count from 1 and are 221 bytes long, so child 12 starts at 1538 + 11 * 221 = 3969. The
  // tests read raw offsets beside the named items to pin the layout itself.
  const std::size_t row = 1538 + 11 * 221;
  EXPECT_EQ(r.RawText(row, 100), "Petr");
  // The surname was given with 120 characters; the field holds 100, so the last 20 are dropped and
  // do not run into the date that follows.
  EXPECT_EQ(r.Text("10436_12"), std::string(100, 'P'));
  // The date lies in the row as a day byte at 202 and a two-byte year at 204.
  EXPECT_EQ(r.U8(row + 202), 3);
  EXPECT_EQ(r.U16(row + 204), 2015);
  EXPECT_EQ(r.RawText(row + 206, 10), "1504031234");
  EXPECT_EQ(r.RawText(row + 217, 1), "A");
  EXPECT_EQ(r.RawText(row + 219, 1), "2");
  // The row before stays empty, which shows that the index was not shifted by one.
  EXPECT_EQ(r.Text("10435_11"), "");
  // 0 and 13 are the nearest values outside 1..12. ADD_FAILURE makes the test fail when no
  // exception comes at all.
  for (int bad : {0, 13}) {
    try {
      SetJmhzTaxChild(r, bad, "", "", {}, "", "", "");
      ADD_FAILURE() << bad;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "Neplatný index dítěte: " + std::to_string(bad) + " (povolené 1..12)");
    }
  }
}

TEST(JmhzRows, SettlementChildTakesEachMonthFromItsOwnByte) {
  JmhzSettlementChild entry = Child();
  // '1', '2', '3' and 'N' pass through as they are; '4', the zero byte and 'x' stand for bytes
  // that have to come out as "N".
  const char orders[12] = {'1', '2', '3', 'N', '4', 0, '1', '1', '1', '1', '1', 'x'};
  for (std::size_t m = 0; m < 12; ++m) {
    entry.orders[m] = orders[m];
    // Only the value 1 may give "A": February gets 1, March gets 2 and is expected as "N", like
    // the months with 0.
    entry.ztpp[m] = m == 1 ? 1 : m == 2 ? 2 : 0;
  }
  TJMHZHlasRec r;
  SetJmhzSettlementChild(r, 3, entry);
  EXPECT_EQ(r.Text("10446_03"), "Petr");
  EXPECT_EQ(r.Text("10447_03"), "Novák");
  EXPECT_EQ(r.Date("10448_03"), (core::TYPDATUM{1, 1, 2015}));
  EXPECT_EQ(r.Text("10449_03"), "1501011111");
  const char* order_texts[12] = {"1", "2", "3", "N", "N", "N", "1", "1", "1", "1", "1", "N"};
  for (int m = 1; m <= 12; ++m) {
    // The month is the last letter of the item name, 'a' for January to 'l' for December, so
    // February of row 3 is "10451_03b".
    const std::string month(1, static_cast<char>('a' + m - 1));
    EXPECT_EQ(r.Text("10451_03" + month), order_texts[m - 1]) << month;
    EXPECT_EQ(r.Text("10450_03" + month), m == 2 ? "A" : "N") << month;
  }
  // Without the second part there is no birth number at all.
  entry.birth_number2 = "  ";
  // Written over the same row on purpose: the number from the first call has to be cleared, not
  // just left unwritten. Two spaces count as an empty part.
  SetJmhzSettlementChild(r, 3, entry);
  EXPECT_EQ(r.Text("10449_03"), "");
  try {
    SetJmhzSettlementChild(r, 13, entry);
    ADD_FAILURE();
  } catch (const std::invalid_argument& e) {
    // The message differs from the one for tax children, so the two texts are checked separately.
    EXPECT_EQ(std::string(e.what()), "Neplatný index řady (1..12): 13");
  }
}

// A child of the spouse rebate takes the person of its entry into the
// spouse's child row; the rows are four (two spouses of two children).
TEST(JmhzRows, SpouseChildTakesThePersonOfItsEntry) {
  const JmhzSettlementChild entry = Child();
  TJMHZHlasRec r;
  SetJmhzSpouseChild(r, 2, entry);
  EXPECT_EQ(r.Text("10539_02"), "Petr");
  EXPECT_EQ(r.Text("10540_02"), "Novák");
  EXPECT_EQ(r.Date("10541_02"), (core::TYPDATUM{1, 1, 2015}));
  EXPECT_EQ(r.Text("10542_02"), "1501011111");
  // Writing row 2 must leave row 1 untouched.
  EXPECT_EQ(r.Text("10539_01"), "");
  SetJmhzSpouseChild(r, 4, entry);
  EXPECT_EQ(r.Text("10539_04"), "Petr");
  for (int bad : {0, 5}) EXPECT_THROW(SetJmhzSpouseChild(r, bad, entry), std::invalid_argument) << bad;
}

// ---- the check of the first four months of 2026 ----------------------------------

struct Person {
  // Loader() puts these three texts into the items Y2w, Y23a and Y10d of a master record.
  const char* residence;
  const char* declaration;
  const char* status;
  bool cancelled = false;
};

class JmhzCorrectionCheck : public ::testing::Test {
 protected:
  // The DFD files are loaded anew for each test and freed after it, so the tests can run in any
  // order.
  void SetUp() override { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  void TearDown() override { records::FreeDfdFiles(); }

  // Each month's employees; a month not given has no master list.
  TJmhzMonthLoader Loader() {
    // The function holds a pointer to the fixture, so it may be used only while the test runs.
    return [this](int month, bool in) -> std::unique_ptr<master::TExtObjectListKmen> {
      EXPECT_TRUE(in);
      // Noted before the lookup, so a month without a list still shows up as asked for.
      loaded_.push_back(month);
      const auto it = months_.find(month);
      if (it == months_.end()) return nullptr;
      auto list = std::make_unique<master::TExtObjectListKmen>();
      for (const Person& p : it->second) {
        auto k = std::make_unique<master::Type_Kmen_obj>();
        k->SetRecord(master::KmenImage{}, true);  // with a companion, where "Y2w" lies
        EXPECT_TRUE(k->SetItemByKey("Y2w", p.residence));
        EXPECT_TRUE(k->SetItemByKey("Y23a", p.declaration));
        EXPECT_TRUE(k->SetItemByKey("Y10d", p.status));
        if (p.cancelled) {
          EXPECT_TRUE(k->SetCancelFlag(1));
        }
        list->Add(std::move(k));
      }
      return list;
    };
  }

  std::map<int, std::vector<Person>> months_;
  // The months in the order in which the check asked for them.
  std::vector<int> loaded_;
};

// January needs correcting for residence "CZ" with declaration "1", while "SK" with "1" or "6" in
// February does not. April has only "SK" employees, with "4" and "3", and is still expected in the
// result.
TEST_F(JmhzCorrectionCheck, MonthsWithAnEmployeeToCorrectAreNamedLatestFirst) {
  months_[1] = {{"CZ", "1", "1"}};
  months_[2] = {{"SK", "1", "1"}, {"SK", "6", "1"}};        // nobody to correct
  months_[3] = {{"CZ", "1", "1", true}, {"SK", "2", "31"}};  // cancelled, or status 31
  months_[4] = {{"SK", "4", "1"}, {"SK", "3", "1"}};
  struct Case {
    int year, month;
    std::vector<int> checked;
    const char* result;
  };
  // The check starts at the given month, at most April, and goes down to January: month 13 reads
  // 4, 3, 2, 1 and month 3 reads 3, 2, 1. Month 0 and the year 2025 read nothing. Each month named
  // in the result is followed by a space, the last one too.
  for (const Case& c : {Case{2026, 5, {4, 3, 2, 1}, "4/2026 1/2026 "}, Case{2026, 13, {4, 3, 2, 1}, "4/2026 1/2026 "},
                        Case{2026, 3, {3, 2, 1}, "1/2026 "}, Case{2026, 0, {}, ""}, Case{2025, 5, {}, ""}}) {
    // The fixture collects months across calls, so the list is emptied before each case.
    loaded_.clear();
    std::vector<std::string> lines;
    EXPECT_EQ(FindJmhzCorrectionMonths(c.year, c.month, [&](const core::TDisplayLine& l) { lines.push_back(l.text); }, Loader()),
              c.result)
        << c.year << "/" << c.month;
    EXPECT_EQ(loaded_, c.checked) << c.year << "/" << c.month;
  }
  // A month that cannot be read is passed over.
  months_.erase(4);
  EXPECT_EQ(FindJmhzCorrectionMonths(2026, 4, [](const core::TDisplayLine&) {}, Loader()), "1/2026 ");
}

TEST_F(JmhzCorrectionCheck, TheProtocolTellsWhatToDo) {
  months_[2] = {{"CZ", "1", "1"}};
  std::vector<std::string> lines;
  CheckJmhzCorrections2026(2026, 2, [&](const core::TDisplayLine& l) { lines.push_back(l.text); }, Loader());
  // January has no master list here, so its progress line stands without a verdict after it.
  const std::vector<std::string> expected = {
      "Nyní se provede test nutnosti oprav v jednotlivých měsících",
      std::string(62, '*'),
      "*** probíhá kontrola měsíce : 2/2026",
      "- doporučeno opravit",
      "*** probíhá kontrola měsíce : 1/2026",
      "Chyba indikace slev mohla být v měsících : 2/2026 ",
      "Postup opravy : ",
      "1.otevřete si editaci JMHZ v indikovaných měsících",
      "- nevytvářejte znovu, stačí být ve změně období, není nutná pomocná editace",
      "2.vygenerujte opravu přes nabídku Export - XML(Oprava slevy u CZ)",
      "3.odešlete",
  };
  EXPECT_EQ(lines, expected);
  // The window shows the headings bold and the progress through the months plain.
  std::vector<core::TDisplayLine> styled;
  CheckJmhzCorrections2026(2026, 2, [&](const core::TDisplayLine& l) { styled.push_back(l); }, Loader());
  ASSERT_EQ(styled.size(), expected.size());
  for (std::size_t i = 0; i < styled.size(); ++i) {
    const bool progress = i == 1 || i == 2 || i == 3 || i == 4;
    EXPECT_EQ(styled[i].style, progress ? core::TextStyle::Plain : core::TextStyle::Main) << styled[i].text;
  }
  lines.clear();
  // Outside 2026 no month is gone through: the closing message follows the asterisks directly.
  CheckJmhzCorrections2026(2025, 2, [&](const core::TDisplayLine& l) { lines.push_back(l.text); }, Loader());
  EXPECT_EQ(lines, (std::vector<std::string>{"Nyní se provede test nutnosti oprav v jednotlivých měsících",
                                             std::string(62, '*'), "Není nutno dělat opravy JMHZ"}));
}

}  // namespace
}  // namespace pel::filings
