#include <gtest/gtest.h>

#include <stdexcept>

#include "mainwindow/engine/tests/engine_test_support.h"

using namespace pel::mainwindow;
using namespace pel::mainwindow::test;
using pel::params::CompanyParams;
using pel::params::CompanyParamsOrNull;
using pel::params::LoggedInUser;

namespace {

class RouterTest : public EngineTest {
 protected:
  RecordingFunctions functions_;
};

}  // namespace

TEST_F(RouterTest, EachRangeRunsItsFunctionAndLeavesNoCompanyParameters) {
  struct Case {
    std::int32_t code, parameter;
    const char* call;  // "" none
    bool needs_params;
  };
  const Case cases[] = {
      {0, 0, "report 0", false},
      {1000, 0, "report 1000", false},
      {1001, 0, "table 1 flag 0", false},
      {2000, 0, "table 1000 flag 0", false},
      {1005, 30, "table 5 flag 30", false},
      {1005, 255, "table 5 flag 255", false},
      {2501, 0, "optimise", true},
      {3000, 4, "optimise", true},
      {3367, 0, "instructions 2", true},
      {3368, 0, "instructions 20", true},
      {3369, 0, "instructions 1", true},
      {3370, 0, "instructions 3", true},
      {3202, 0, "stored 3202", true},
      {3999, 0, "stored 3999", true},
      {4001, 0, "bank 1", true},
      {4101, 0, "vevevi", true},
      {4199, 0, "funds 1", true},
      {4200, 0, "", false},
      {-1, 0, "", false},
  };
  for (const Case& c : cases) {
    functions_.calls.clear();
    functions_.params_present.clear();
    // An object that existed before the action is gone after it as well.
    (void)CompanyParams();
    EXPECT_EQ(RunActionCode(functions_, c.code, c.parameter, -1), 0) << c.code;
    if (*c.call == '\0') {
      EXPECT_TRUE(functions_.calls.empty()) << c.code;
    } else {
      ASSERT_EQ(functions_.calls.size(), 1u) << c.code;
      EXPECT_EQ(functions_.calls[0], c.call) << c.code;
      EXPECT_TRUE(functions_.params_present[0] || !c.needs_params) << c.code;
    }
    EXPECT_EQ(CompanyParamsOrNull(), nullptr) << c.code;
    EXPECT_NE(LoggedInUser(), nullptr) << c.code;
    EXPECT_EQ(sp().GetActionParameter(), c.parameter) << c.code;
  }
  EXPECT_TRUE(dialogs().entries().empty()) << dialogs().texts();
}

TEST_F(RouterTest, RefusedRangeAndFailuresAreToldOnce) {
  struct Case {
    std::int32_t code, parameter;
    bool throws;
    std::int32_t result;
    const char* caption;  // "" no message
    const char* text;
  };
  const Case cases[] = {
      {2001, 0, false, 0, "Interní chyba", "U_Tally spuštěn s parametry: 2001 - 2500\rKontaktujte prosím naši firmu"},
      {2500, 0, false, 0, "Interní chyba", "U_Tally spuštěn s parametry: 2001 - 2500\rKontaktujte prosím naši firmu"},
      // The flag of the table dispatcher is one byte: no form opens.
      {1005, 300, false, 999, "Kovra info :", "Kovra : Chyba při práci se souborem TALLYHUB - Zobrazení tabulek a editačních formulářů "},
      {1005, -1, false, 999, "Kovra info :", "Kovra : Chyba při práci se souborem TALLYHUB - Zobrazení tabulek a editačních formulářů "},
      {12, 0, true, 999, "Kovra info :", "Kovra : Chyba při práci se souborem TALLYHUB - Zobrazení sestavy porucha"},
      // The guarded ranges report their own failures.
      {2600, 0, true, 0, "", ""},
      {3500, 0, true, 0, "", ""},
      {4151, 0, true, 0, "", ""},
  };
  for (const Case& c : cases) {
    dialogs().clear();
    functions_.calls.clear();
    if (c.throws) functions_.fail = [] { throw std::runtime_error("porucha"); };
    EXPECT_EQ(RunActionCode(functions_, c.code, c.parameter, -1), c.result) << c.code;
    if ((c.code >= 2001 && c.code <= 2500) || c.parameter > 255 || c.parameter < 0) {
      EXPECT_TRUE(functions_.calls.empty()) << c.code;
    }
    if (*c.caption == '\0') {
      EXPECT_TRUE(dialogs().entries().empty()) << c.code << dialogs().texts();
    } else {
      ASSERT_EQ(dialogs().entries().size(), 1u) << c.code << dialogs().texts();
      EXPECT_EQ(dialogs().entries()[0].message.caption, c.caption) << c.code;
      EXPECT_TRUE(dialogs().entries()[0].message.text.starts_with(c.text)) << dialogs().entries()[0].message.text;
    }
    EXPECT_EQ(CompanyParamsOrNull(), nullptr) << c.code;
    EXPECT_NE(LoggedInUser(), nullptr) << c.code;
  }
}

TEST_F(RouterTest, BankAndFundsTasksNeedTheirTaskRights) {
  rights_for_tasks({});
  for (std::int32_t code : {4001, 4100, 4151, 4199}) {
    dialogs().clear();
    EXPECT_EQ(RunActionCode(functions_, code, 0, -1), 0);
    ASSERT_EQ(dialogs().entries().size(), 1u);
    EXPECT_EQ(dialogs().entries()[0].message.caption, "Info");
    EXPECT_EQ(dialogs().entries()[0].message.text, "Nemáte práva pro spuštění tohoto modulu");
  }
  // The postal-order task checks its own right.
  EXPECT_EQ(RunActionCode(functions_, 4120, 0, -1), 0);
  EXPECT_EQ(functions_.calls, std::vector<std::string>{"vevevi"});
  rights_for_tasks({3});
  EXPECT_EQ(RunActionCode(functions_, 4050, 0, -1), 0);
  EXPECT_EQ(functions_.calls.back(), "bank 1");
}

TEST_F(RouterTest, MenuNumberIsKeptUnlessTheCommandGivesOne) {
  const std::int32_t steps[][2] = {{41, 41}, {-1, 41}, {0, 0}, {-1, 0}, {604, 604}};
  for (const auto& s : steps) {
    (void)RunActionCode(functions_, 5, 0, s[0]);
    EXPECT_EQ(sp().GetMenuActionNumber(), s[1]) << s[0];
  }
  // The whole path from a command text: "7TT" gives menu number 0.
  sp().SetMenuActionNumber(33);
  const ParsedActionCommand p = ParseActionCommand("Tallyhub.exe 7TT");
  (void)RunActionCode(functions_, p.code, p.parameter, p.menu_number);
  EXPECT_EQ(sp().GetMenuActionNumber(), 0);
  EXPECT_EQ(functions_.calls.back(), "report 7");
}

TEST_F(RouterTest, UnavailableFunctionsSaySoAndAnswerNonZero) {
  UnavailableActionFunctions missing;
  for (std::int32_t code : {5, 1005, 2600, 3202, 3367, 4001, 4120, 4151}) {
    dialogs().clear();
    EXPECT_EQ(RunActionCode(missing, code, 0, -1), kFunctionNotAvailable) << code;
    ASSERT_EQ(dialogs().entries().size(), 1u) << code;
    EXPECT_EQ(dialogs().entries()[0].message.caption, "Info");
    EXPECT_NE(dialogs().entries()[0].message.text.find("není v této verzi programu k dispozici"), std::string::npos);
    EXPECT_EQ(CompanyParamsOrNull(), nullptr);
  }
}
