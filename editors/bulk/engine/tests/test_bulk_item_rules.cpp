// The checks of one typed value of the bulk item change, as tables of cases:
// the value against its definition, then the item's own rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editors/bulk/engine/BulkItemRules.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::editors::bulk {
namespace {

// Runs the two value checks against a recording dialog host, so that a refusal can be judged by
// its return value and by the text the user would be shown. The fixture installs the host for each
// test; the loops clear it before each case.
class BulkItemRules : public ::testing::Test {
 protected:
  // The raw pointer has to be taken before the move, because h is empty once the scoped host owns
  // the recorder.
  BulkItemRules() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  // Gives an empty string when nothing was recorded, which lets a passing case simply expect "".
  std::string LastMessage() const {
    return host_->entries().empty() ? std::string() : host_->entries().back().message.text;
  }
  // Not owned: usable only while scoped_ keeps the host alive.
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

TEST_F(BulkItemRules, ValueAgainstItsDefinition) {
  struct Case {
    int type;
    int width;
    // -1 means no upper limit. Otherwise the limit itself still passes: with 10, "10" is accepted
    // and "11" refused.
    double limit;
    const char* value;
    bool ok;
    const char* message;  // the refusal's text, empty when it passes
    int scale = 1;        // 100: a whole-number item kept in hundredths, typed in hours
  };
  // The form of a value is judged before its size: "10,5" in a whole-number item with limit 10 is
  // refused for not being whole, not for being too large. An empty value and a lone comma pass.
  // Width counts characters, not bytes: "Žluť" fits into 4 although it takes 6 bytes in UTF-8.
  // With scale 100 the limit is in hours, 32767 / 100 = 327.67.
  const Case cases[] = {
      {0, 5, -1, "  12 ", true, ""},
      {0, 5, -1, "", true, ""},
      {0, 5, -1, ",", true, ""},
      {0, 5, -1, "1,5", false, "Nová hodnota položky musí být celé číslo."},
      {0, 5, -1, "abc", false, "Nová hodnota položky musí být celé číslo."},
      {0, 5, 10, "10", true, ""},
      {0, 5, 10, "10,5", false, "Nová hodnota položky musí být celé číslo."},
      {0, 5, 10, "11", false, "Nová hodnota položky nesmí být větší než 10"},
      {1, 5, 10, "10,5", false, "Nová hodnota položky nesmí být větší než 10,0"},
      {1, 5, -1, "2.5", true, ""},
      {1, 5, -1, "2,55", false, "Nová hodnota položky může mít maximálně 1 desetinné místo."},
      {2, 5, -1, "2,555", false, "Nová hodnota položky může být maximálně na2 desetinná místa."},
      {2, 5, -1, "x1", false, "Nová hodnota položky musí být číslo."},
      {16, 5, -1, "1,234", true, ""},
      {20, 4, -1, "Žluť", true, ""},
      {20, 4, -1, "Žlutá", false, "Nová hodnota položky je příliš dlouhá,\n\rmaximální počet znaků je  4"},
      {6, 6, 327.67, "37,5", true, "", 100},
      {6, 6, 327.67, "327.67", true, "", 100},
      {6, 6, 327.67, "37,555", false, "Nová hodnota položky může být maximálně na2 desetinná místa.", 100},
      {6, 6, 327.67, "327,68", false, "Nová hodnota položky nesmí být větší než 327,67", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    host_->clear();
    std::string v = c.value;
    EXPECT_EQ(CheckItemValue(v, {.data_type = c.type, .width = c.width, .scale = c.scale}, true, c.limit), c.ok);
    EXPECT_EQ(LastMessage(), c.message);
  }
  // With the message flag off the value is still refused, but no dialog may appear.
  std::string quiet = "abc";
  host_->clear();
  EXPECT_FALSE(CheckItemValue(quiet, {.data_type = 0, .width = 5}, false, -1));
  EXPECT_TRUE(host_->entries().empty());
}

TEST_F(BulkItemRules, ItemRulesForTheEmployee) {
  // These numbers set the borders used below: with month 5, 98a04 may be changed but 98a05 already
  // counts as future; 51k passes at 3 and fails at 4; 27a fails at 129,51.
  const TItemRuleContext ctx{.processing_month = 5, .health_leave_entitlement = 3, .meal_lump_maximum = 129.50};
  const TItemDefinition number{.data_type = 2, .width = 8};
  const TItemDefinition text{.data_type = 20, .width = 8};
  struct Case {
    const char* code;
    TItemDefinition def;
    TItemRuleEmployee employee;
    const char* value;
    bool ok;
    const char* message_start;
    // Null means the value afterwards is not compared. It is set where the check rewrites the
    // value and still passes, as 4d does for category 3, turning "7" into "0".
    const char* value_after = nullptr;
  };
  // Items 41-n count months from the employee's start, the start month being 1: 41-12 from 03/2027
  // lands in 02/2028, which has 29 days, so "30" is refused. Work state 30 lifts the 51k
  // entitlement limit but not the demand for a number. An existing voucher blocks 27a, and an
  // existing lump sum blocks 69a. The date 00.00.0000 passes as an unset one.
  const Case cases[] = {
      {"98a04", number, {}, "12", true, ""},
      {"98a05", number, {}, "12", false, "Tato položka nelze editovat pro budoucí měsíce."},
      {"98a05", number, {}, "0", true, ""},
      {"95601", number, {}, "41", false, "Počet hodin nemůže být větší jak 40 hodin"},
      {"41-2", number, {.start_month = 1, .start_year = 2028}, "29", true, ""},
      {"41-2", number, {.start_month = 1, .start_year = 2028}, "30", false,
       "Chyba zadaný počet dnů je větší něž počet dnů v měsíci 02/2028"},
      {"41-1", number, {.start_month = 2, .start_year = 2027}, "28", true, ""},
      {"41-12", number, {.start_month = 3, .start_year = 2027}, "30", false,
       "Chyba zadaný počet dnů je větší něž počet dnů v měsíci 02/2028"},
      {"51k", number, {}, "3", true, ""},
      {"51k", number, {}, "4", false, "Zaměstnanci nelze nastavit čepání zdravotního volna 51k větší (4),\n\rnež je nárok v parametrech 2.1 (3)"},
      {"51k", text, {}, "abc", true, ""},
      {"51k", number, {.work_state = 30}, "4", true, ""},
      {"51k", number, {.work_state = 30}, "x", false, "Nová hodnota položky musí být číslo."},
      {"51m", number, {.personal_days = 2}, "3", false, "Zaměstnanci nelze nastavit nárok na osobní volno"},
      {"4d", number, {.category = 3, .schedule = 5}, "7", true, "", "0"},
      {"4d", number, {.category = 1, .schedule = 120}, "7", false, "Zaměstnanci nelze zadat obecný rozvrh"},
      {"4d", number, {.category = 1, .schedule = 5}, "100", false, "Zaměstnanci nelze zadat konkrétní rozvrh!!!"},
      {"4d", number, {.category = 1, .schedule = 5}, "7", true, ""},
      {"11a", number, {.work_state = 1}, "1", false, "Zaměstnanci nelze nastavit zálohu."},
      {"11a", number, {.work_state = 0}, "1", true, ""},
      {"27a", number, {.meal_voucher = 100}, "50", false, "Zaměstnanci nelze nastavit hodnotu pro stravné."},
      {"27a", number, {}, "129,51", false, "Nelze zadat stravné vyžší než 129,50"},
      {"69a", number, {.meal_lump = 20}, "90", false, "Zaměstnanci nelze nastavit hodnotu stravenky."},
      {"10j", {.data_type = 13, .width = 10}, {}, "29.02.2028", true, ""},
      {"10j", {.data_type = 13, .width = 10}, {}, "00.00.0000", true, ""},
      {"10j", {.data_type = 13, .width = 10}, {}, "29.02.2027", false, "Chybně zadané datum !!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " = " + c.value);
    host_->clear();
    // A fresh copy for each case, since the check may change it.
    std::string v = c.value;
    // The limit is -1, so a refusal here comes from the definition or the item's own rule, never
    // from a column limit.
    EXPECT_EQ(CheckEditedValue(c.code, v, c.def, -1, c.employee, ctx, true), c.ok);
    // Position 0 means the message begins with the expected text; an empty start matches any
    // message.
    EXPECT_EQ(LastMessage().rfind(c.message_start, 0), 0u) << LastMessage();
    if (c.value_after) {
      EXPECT_EQ(v, c.value_after);
    }
  }
}

}  // namespace
}  // namespace pel::editors::bulk
