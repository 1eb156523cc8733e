// The single-cell checks of a deviation row and of a bank account, as tables
// of cases with their texts; a shown check puts its text into a warning, a
// silent one never shows anything.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editors/monthly/deviations/engine/DeviationChecks.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::editors::deviations {
namespace {

// Replaces the dialog host for each test, so a warning raised by a check lands in host_'s entries
// and can be counted and read. The tests walk tables of cases: each silent call gets a fresh
// message string, and where a check returns a verdict, an empty expected text also means that it
// must pass. The work-status and bank tests then repeat one refused case with showing on and look
// at the recorded entry.
class DeviationChecks : public ::testing::Test {
 protected:
  DeviationChecks() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The plain pointer has to be taken here, because the move on the next line gives up ownership
    // and h can no longer supply it.
    host_ = h.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

TEST_F(DeviationChecks, DayOrderCountsContinuationStartsAsTheFirstDay) {
  // Only the start is converted: 33 to 1 passes because 33 counts as day 1, while an end of 32
  // keeps its value and so lies after 31. Equal days pass, as 5 to 5 shows.
  struct Case {
    int from, to;
    bool ok;
  } cases[] = {{33, 1, true}, {32, 1, true}, {5, 4, false}, {5, 5, true}, {31, 32, true}, {1, 32, true}};
  for (const Case& c : cases) {
    std::string m;
    EXPECT_EQ(CheckDeviationDayOrder(c.from, c.to, false, m), c.ok) << c.from << "-" << c.to;
    EXPECT_EQ(m, c.ok ? "" : "Datum začátku odchylky nesmí být vetší než datum ukončení !!!");
  }
  EXPECT_TRUE(host_->entries().empty());
}

TEST_F(DeviationChecks, WorkStatusRefusesDeviationsOutsideWork) {
  // Code 0 gets past status 10, which refuses code 9, but it does not get past status 3.
  struct Case {
    int code, status;
    const char* message;
  } cases[] = {
      {9, 0, ""},
      {2, 1, ""},
      {0, 10, ""},
      {9, 10, "Budoucí pracovní poměr - nelze zadat odchylky"},
      {9, 11, "Ukončený pracovní poměr - nelze zadat odchylky"},
      {0, 3, "Zaměstnanec není v prac. stavu - nelze zadat odchylky "},
  };
  for (const Case& c : cases) {
    std::string m;
    EXPECT_EQ(CheckWorkStatusForDeviations(c.code, c.status, false, m), std::string(c.message).empty());
    EXPECT_EQ(m, c.message) << c.code << "/" << c.status;
  }
  // Shown, the not-in-work text tells how to leave; the returned one does not.
  std::string m;
  EXPECT_FALSE(CheckWorkStatusForDeviations(9, 5, true, m));
  // Entries add up over the whole test, so exactly one here also proves that the silent calls in
  // the loop recorded none. It must hold before entries()[0] is read.
  ASSERT_EQ(host_->entries().size(), 1u);
  EXPECT_EQ(host_->entries()[0].message.text, m + " (ukončete escape)");
}

TEST_F(DeviationChecks, CodeForEmployeeByCategoryAndActivity) {
  // Neighbouring cases differ in one value to show what decides: code 9 in category 4 is refused
  // for activity 22 but passes for activity 1, and in category 4 code 1002 is refused while 1001
  // passes.
  struct Case {
    int code, category, activity;
    const char* message;
  } cases[] = {
      {9, 1, 8, "Pronajatému zaměstnanci ( druh činnosti 8 ) nelze zadat odchylky "},
      {1036, 9, 1, ""},
      {9, 9, 1, "Chybný kód - pro Kat.Zprac. = 9 je určen kód 1036"},
      {1001, 4, 1, ""},
      {3, 3, 1, ""},
      {1002, 4, 1, "Chybný kód odchylky - lze zadat jen u kategorií 1 a 2 (po dobu nemoci si přezadejte)."},
      {1, 3, 6, "Chybný kód - není účast na nemoc.pojištění."},
      {9, 4, 22, "Chybný kód časové odchylky u dohody o provedení práce"},
      {9025, 3, 2, "Chybný kód časové odchylky u dohody o provedení práce"},
      {9, 4, 1, ""},
      {1045, 3, 1, "Chybný kód časové odchylky u kategorie zpracování 3."},
      {2, 1, 1, ""},
      {42, 2, 22, ""},
      {7, 4, 2, ""},
  };
  for (const Case& c : cases) {
    std::string m;
    EXPECT_EQ(CheckDeviationCodeForEmployee(c.code, c.category, c.activity, false, m),
              std::string(c.message).empty());
    EXPECT_EQ(m, c.message) << c.code << " cat " << c.category << " act " << c.activity;
  }
}

TEST_F(DeviationChecks, ColumnsStoredForACode) {
  struct Case {
    int code;
    const char* column;
    int category;
    bool applies;
    const char* stored_as;
  } cases[] = {
      {1002, "MPrDatum", 1, false, "MPrDatum"}, {1002, "DenKo", 1, true, "DenKo"},
      {1009, "DenKo", 1, false, "DenKo"},       {1009, "MPrDatum", 1, true, "DenKo"},
      {1027, "MPrDatum", 1, true, "DenKo"},     {1024, "MPrDatum", 1, true, "DenKo"},
      {1031, "MPrDatum", 1, true, "MPrDatum"},  {9, "Hod", 1, false, "Hod"},
      {9, "Hod", 3, true, "Hod"},               {9, "MPrDatum", 3, false, "MPrDatum"},
      {1036, "MPrDatum", 1, false, "MPrDatum"}, {2, "Hod", 1, true, "Hod"},
  };
  for (const Case& c : cases) {
    // The check may rewrite the name it is given, so each case passes its own copy. For 1009,
    // MPrDatum is accepted and comes back as DenKo; 1031 keeps MPrDatum, and a refused column
    // comes back unchanged.
    std::string column = c.column;
    EXPECT_EQ(IsDeviationColumnApplicable(c.code, column, c.category), c.applies) << c.code << " " << c.column;
    EXPECT_EQ(column, c.stored_as) << c.code << " " << c.column;
  }
}

TEST_F(DeviationChecks, ZeroCellsShownEmpty) {
  // Hod counts as zero with a point or a comma, yet 0.50 stays as typed. Blanks around the zero do
  // not matter in DenZa, and Dnu keeps its 0.
  struct Case {
    const char* column;
    const char* in;
    const char* out;
  } cases[] = {{"DenZa", " 0 ", ""}, {"OdKod", "0", ""},   {"DenKo", "10", "10"}, {"Hod", "0.0", ""},
               {"Hod", "0,00", ""},  {"Hod", "10.5", "10.5"}, {"Hod", "0.50", "0.50"}, {"Dnu", "0", "0"}};
  for (const Case& c : cases) {
    std::string cell = c.in;
    BlankZeroDeviationCell(c.column, cell);
    EXPECT_EQ(cell, c.out) << c.column << " '" << c.in << "'";
  }
}

TEST_F(DeviationChecks, BankCodeAndAccount) {
  using Check = bool (*)(std::string_view, std::string&, bool);
  // The three checks share one signature, so a function pointer lets them share a table. The
  // numbers fit the weighted modulo 11 rule of Czech accounts, with weights 1, 2, 4 and so on from
  // the right: 19 gives 9 + 2 = 11 and passes, 18 gives 8 + 2 = 10 and fails. A hyphen is refused
  // even between two parts that pass alone, and only the prefix may be empty.
  struct Case {
    Check check;
    const char* text;
    const char* message;
  } cases[] = {
      {CheckBankCode, "  ", "Chybně zadán směrový kód - nesmí být prázdný"},
      {CheckBankCode, "0000", "Chybně zadán zadán směrový kód - nesmí být nulový"},
      {CheckBankCode, "08x0", ""},
      {CheckAccountNumber, "", "Chybně zadané číslo účtu - nesmí být prázdné"},
      {CheckAccountNumber, "000", "Chybně zadané číslo účtu - nesmí být nulové"},
      {CheckAccountNumber, "0000000019", ""},
      {CheckAccountNumber, "19", ""},
      {CheckAccountNumber, "18", "Chybně zadané číslo účtu [18]"},
      {CheckAccountNumber, "19-2000145399", "Chybně zadáno - pomlčka v čísle účtu [19-2000145399]"},
      {CheckAccountNumber, "2000145399", ""},
      {CheckAccountPrefix, "", ""},
      {CheckAccountPrefix, "19", ""},
      {CheckAccountPrefix, "1-9", "Chybně zadáno - pomlčka v předčíslí [1-9]"},
      {CheckAccountPrefix, "17", "Chybně zadané přečíslí [17]"},
  };
  for (const Case& c : cases) {
    std::string m;
    EXPECT_EQ(c.check(c.text, m, false), std::string(c.message).empty()) << c.text;
    EXPECT_EQ(m, c.message) << c.text;
  }
  // Checked before the shown call below, so that the single entry found afterwards can only come
  // from that call.
  EXPECT_TRUE(host_->entries().empty());
  std::string m;
  EXPECT_FALSE(CheckAccountNumber("18", m, true));
  ASSERT_EQ(host_->entries().size(), 1u);
  EXPECT_EQ(host_->entries()[0].message.caption, "Kovra");
}

}  // namespace
}  // namespace pel::editors::deviations
