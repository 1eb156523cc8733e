#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/wait.h>
#include <unistd.h>

#include "testsupport/editors/editor_test_support.h"
#include "editors/master/listactions/ListActions.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/grosswages/GrossWages.h"
#include "records/logs/gdpr_log.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using platform::Answer;
using testing::EditorCompany;

class ListActions : public ::testing::Test {
 protected:
  EditorCompany company;
  TListActionEnv env{.multi_user = true, .gdpr_log_kept = true, .processing_month = 5, .processing_year = 2026};
  const core::TYPDATUM this_month{1, 5, 2026};
  const core::TYPDATUM last_month{1, 4, 2026};

  [[nodiscard]] std::vector<int> GdprActions() const {
    records::TExtObjectListGdprLog gdpr;
    std::vector<int> out;
    if (gdpr.Load({}) != core::LoadResult::Loaded) return out;
    for (int i = 0; i < gdpr.Count(); ++i) out.push_back(gdpr.RecordAt(i)->ActionCode());
    return out;
  }
};

TEST_F(ListActions, CancelAndRestoreAnEmployeeUnderHisLockWithTheirGdprEntries) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Nový", .entry = this_month},
                           {.id = 102, .number = 2, .surname = "Starý", .entry = last_month},
                           {.id = 103, .number = 3, .surname = "Příští", .status = 10, .entry = this_month},
                           {.id = 104, .number = 4, .surname = "Držený", .entry = this_month}});
  base::SetNetworkLockingOn(true);
  auto list = company.OpenList();
  auto other = company.OpenList();
  ASSERT_EQ(other->LockForChange(*other->FindById(104), false), pel::master::TReadLockResult::Read);

  struct Case {
    const char* name;
    std::int32_t number;
    bool done;
    std::uint8_t flag_after;
    std::uint8_t status_after;
    std::string message;
  };
  const Case cases[] = {
      {"entered this month", 1, true, 1, 0, ""},
      {"entered earlier", 2, false, 0, 0,
       "Nelze zrušit: Zaměstnance nelze zrušit - není ukončen pracovní poměr\rStarý Jan (2)"},
      {"entering next month", 3, true, 1, 30, ""},
      {"held by another user", 4, false, 0, 0,
       "Nelze provést: Nelze provést akci - s daným záznamem pracuje ještě někdo jiný"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    company.host().clear();
    company.host().queue_answer(Answer::Yes);
    company.host().queue_answer(Answer::Yes);
    EXPECT_EQ(ToggleCancelEmployee(*list, c.number, env), c.done);
    const auto img = company.ReadBack(c.number);
    EXPECT_EQ(img.m().u8(kmen::EINDIKACEZRUSENEVETY), c.flag_after);
    EXPECT_EQ(img.m().u8(kmen::PRACSTAV), c.status_after == 0 ? (c.number == 3 ? 10 : 0) : c.status_after);
    if (!c.message.empty()) {
      EXPECT_EQ(company.Messages().back(), c.message);
    }
    EXPECT_FALSE(list->FileStream()->HasAnyLock());
  }
  // The cancelled one comes back.
  company.host().queue_answer(Answer::Yes);
  EXPECT_TRUE(ToggleCancelEmployee(*list, 1, env));
  EXPECT_EQ(company.ReadBack(1).m().u8(kmen::EINDIKACEZRUSENEVETY), 0);
  EXPECT_EQ(GdprActions(), (std::vector<int>{10, 10, 12}));
}

// A log that cannot be opened is told with the employee, and the employee
// stays cancelled.
TEST_F(ListActions, ACancellationStaysWhenItsGdprEntryCannotBeMade) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Nový", .entry = this_month}});
  const std::string log = base::StartParams().GetGdprLogFilePath(0);
  std::filesystem::remove(log);
  std::filesystem::create_directories(log);
  auto list = company.OpenList();
  company.host().queue_answer(Answer::Yes);
  company.host().queue_answer(Answer::Yes);
  EXPECT_TRUE(ToggleCancelEmployee(*list, 1, env));
  EXPECT_EQ(company.ReadBack(1).m().u8(kmen::EINDIKACEZRUSENEVETY), 1);
  EXPECT_EQ(company.Messages().back(),
            "Info: Nepodařilo se otevřít soubor nebo jiná chyba: " + log +
                "\rZaměstnanci: 1 Nový Jan\rnelze přidat Gdpr záznam - nastavení indikace Zrušen\r"
                "Po odkliknutí pokračujeme dál, přesto informujte prosím naši firmu");
  std::filesystem::remove_all(log);
}

TEST_F(ListActions, AUnitIsCancelledRestoredAndRenumberedEmployeeByEmployee) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "A", .unit = 10, .entry = this_month},
                           {.id = 102, .number = 2, .surname = "B", .unit = 10, .entry = this_month},
                           {.id = 103, .number = 3, .surname = "C", .unit = 10, .entry = this_month},
                           {.id = 104, .number = 4, .surname = "D", .unit = 11, .entry = this_month}});
  auto list = company.OpenList();
  for (int i = 0; i < 2 + 3 * 2; ++i) company.host().queue_answer(Answer::Yes);
  EXPECT_TRUE(CancelUnit(*list, 2, env));
  for (int n : {1, 2, 3}) EXPECT_EQ(company.ReadBack(n).m().u8(kmen::EINDIKACEZRUSENEVETY), 1) << n;
  EXPECT_EQ(company.ReadBack(4).m().u8(kmen::EINDIKACEZRUSENEVETY), 0);

  company.host().queue_answer(Answer::Yes);
  EXPECT_TRUE(RestoreUnit(*list, 1, env));
  for (int n : {1, 2, 3}) EXPECT_EQ(company.ReadBack(n).m().u8(kmen::EINDIKACEZRUSENEVETY), 0) << n;

  // The same unit again changes nothing once confirmed.
  company.host().clear();
  company.host().queue_answer(Answer::Yes);
  company.host().queue_answer(Answer::Yes);
  EXPECT_FALSE(RenumberUnit(*list, 1, [](std::int32_t) { return std::optional<std::int32_t>(10); }, env));
  EXPECT_TRUE(company.host().saw("Původní útvar: 10 je shodný s novým útvarem: 10"));

  company.host().queue_answer(Answer::Yes);
  company.host().queue_answer(Answer::Yes);
  EXPECT_TRUE(RenumberUnit(*list, 1, [](std::int32_t) { return std::optional<std::int32_t>(20); }, env));
  for (int n : {1, 2, 3}) {
    const auto img = company.ReadBack(n);
    EXPECT_EQ(img.m().i32(kmen::UTVAR), 20) << n;
    EXPECT_EQ(img.m().i32(kmen::UTVARMES, 5), 20) << n;
  }
  EXPECT_EQ(company.ReadBack(4).m().i32(kmen::UTVAR), 11);
}

// An 18-byte record of the gross wages: a group's head (the work-list
// marker at byte 7, the count of its details at 4) or a detail with its
// unit (days outside the work lists) at 14.
std::string TicketRecord(std::uint8_t marker, std::uint16_t details, std::int32_t unit) {
  std::string r(18, '\0');
  std::memcpy(r.data() + 4, &details, sizeof details);
  r[7] = static_cast<char>(marker);
  std::memcpy(r.data() + 14, &unit, sizeof unit);
  return r;
}

std::int32_t UnitAt(const std::string& file, std::size_t record) {
  std::int32_t unit = 0;
  std::memcpy(&unit, file.data() + record * 18 + 14, sizeof unit);
  return unit;
}

// The label of the gross wages: kind 'H' at byte 7, the record length at 4.
std::string TicketLabel(char kind = 'H') { return TicketRecord(static_cast<std::uint8_t>(kind), 18, 0); }

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ListActions, ARenumberedUnitIsRenumberedInTheWorkTicketWagesUpToWhereTheyCanBeRead) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "A", .unit = 10, .entry = this_month}});
  const std::string path = company.dir() + "MZ_DAZUD.DTA";
  // A work-list group of two details (units 10 and 11), one of one (10);
  // then a head of another kind, whose detail keeps 10 days.
  const std::string groups = TicketRecord(1, 2, 0) + TicketRecord(0, 0, 10) + TicketRecord(0, 0, 11) +
                             TicketRecord(1, 1, 0) + TicketRecord(0, 0, 10) + TicketRecord(0, 1, 0) +
                             TicketRecord(0, 0, 10);
  // A head that counts more details than the file holds.
  const std::string cut = TicketLabel() + TicketRecord(1, 3, 0) + TicketRecord(0, 0, 10) + TicketRecord(0, 0, 10);
  struct Case {
    const char* name;
    std::string file;
    bool renumbered;                        // the employee's unit too
    std::vector<std::int32_t> units_after;  // of records 1 onward
    std::string message;
  };
  const Case cases[] = {
      {"every group", TicketLabel() + groups, true, {0, 30, 11, 0, 30, 0, 10}, ""},
      {"a group cut short", cut, true, {0, 30, 30}, "Nelze přečíst data: Nelze přečíst data - změny se od záznamu č. 4 neprovedou"},
      // Another kind's file under the name (the master file's label): its
      // bytes are no units, and the employees keep theirs with it.
      {"another kind's file", TicketLabel('K') + groups, false, {0, 10, 11, 0, 10, 0, 10},
       "Nelze otevřít soubor: Nelze otevřít soubor v DAZUD, nelze změnit\rChybná jmenovka souboru MZ_DAZUD.DTA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.file;
    company.host().clear();
    company.host().queue_answer(Answer::Yes);
    company.host().queue_answer(Answer::Yes);
    EXPECT_EQ(RenumberUnit(*company.OpenList(), 1, [](std::int32_t) { return std::optional<std::int32_t>(30); }, env),
              c.renumbered);
    EXPECT_EQ(company.ReadBack(1).m().i32(kmen::UTVAR), c.renumbered ? 30 : 10);
    const std::string after = FileText(path);
    ASSERT_EQ(after.size(), c.file.size());
    if (!c.renumbered) {
      EXPECT_TRUE(after == c.file);
    }
    std::vector<std::int32_t> units;
    for (std::size_t r = 1; r < after.size() / 18; ++r) units.push_back(UnitAt(after, r));
    EXPECT_EQ(units, c.units_after);
    if (c.message.empty()) {
      EXPECT_FALSE(company.host().saw("Nelze")) << company.host().texts();
    } else {
      EXPECT_EQ(company.Messages().back(), c.message);
    }
    // The next case starts from unit 10 again.
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "A", .unit = 10, .entry = this_month}});
  }
}

// A host that answers as the recording one and, at the message it waits
// for, tells the other process and waits for its word to go on: the user
// reading it while the action is half done.
class HoldingAtMessage : public platform::RecordingDialogHost {
 public:
  HoldingAtMessage(std::string text, int tell, int wait) : text_(std::move(text)), tell_(tell), wait_(wait) {}
  void show_message(const platform::Message& m) override {
    RecordingDialogHost::show_message(m);
    if (m.text.find(text_) == std::string::npos) return;
    char c = 'm';
    (void)!::write(tell_, &c, 1);
    (void)!::read(wait_, &c, 1);
  }

 private:
  std::string text_;
  int tell_, wait_;
};

// Two users at once: the other one's process renumbers unit 10 to 20 and
// stops at a message in the middle of the gross wages (the user reading
// it), or only holds the gross-wage file open for writing; this one then
// renumbers the same employee's unit. Either way this one is refused with
// its message before anything is changed: the employees never name one
// unit while their gross wages name another.
TEST_F(ListActions, TwoUsersRenumberingAtOnceNeverLeaveTheGrossWagesBehindTheEmployees) {
  const std::string path = company.dir() + "MZ_DAZUD.DTA";
  // A group of two details of unit 10, and a head counting one more than
  // the file holds, at which the other user's walk stops with its message.
  const std::string file = TicketLabel() + TicketRecord(1, 2, 0) + TicketRecord(0, 0, 10) + TicketRecord(0, 0, 10) +
                           TicketRecord(1, 2, 0) + TicketRecord(0, 0, 10);
  base::SetNetworkLockingOn(true);
  struct Case {
    const char* name;
    bool other_renumbers;  // else the other process only holds the file open
    std::int32_t unit_meanwhile;
    std::vector<std::int32_t> units_after;  // of records 1 onward
    std::string message;
  };
  const Case cases[] = {
      {"the other renumbering", true, 20, {0, 20, 20, 0, 20},
       "Info: Data zaměstnance jsou právě editována jiným uživatelem,\n\rzkuste je otevřít později"},
      {"the file held open", false, 10, {0, 10, 10, 0, 10},
       "Nelze otevřít soubor: Nelze otevřít soubor v DAZUD, nelze změnit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "A", .unit = 10, .entry = this_month},
                             {.id = 102, .number = 2, .surname = "B", .unit = 10, .entry = this_month}});
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
    int to_parent[2], to_child[2];
    ASSERT_EQ(::pipe(to_parent), 0);
    ASSERT_EQ(::pipe(to_child), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      int code = 1;
      if (c.other_renumbers) {
        platform::ScopedDialogHost held(
            std::make_unique<HoldingAtMessage>("Nelze přečíst data", to_parent[1], to_child[0]));
        auto& host = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
        host.queue_answer(Answer::Yes);
        host.queue_answer(Answer::Yes);
        const auto to20 = [](std::int32_t) { return std::optional<std::int32_t>(20); };
        code = RenumberUnit(*company.OpenList(), 1, to20, env) ? 0 : 2;
      } else {
        auto held = payrolldata::THrubeMzdyStream::CreateForUpdate(path, 0);
        char m = 'm';
        (void)!::write(to_parent[1], &m, 1);
        (void)!::read(to_child[0], &m, 1);
        code = 0;
      }
      ::_exit(code);
    }
    char m = 0;
    ASSERT_EQ(::read(to_parent[0], &m, 1), 1);
    company.host().clear();
    company.host().queue_answer(Answer::Yes);
    company.host().queue_answer(Answer::Yes);
    auto list = company.OpenList();
    EXPECT_FALSE(RenumberUnit(*list, 1, [](std::int32_t) { return std::optional<std::int32_t>(30); }, env));
    ASSERT_FALSE(company.Messages().empty());
    EXPECT_EQ(company.Messages().back(), c.message);
    EXPECT_FALSE(list->FileStream()->HasAnyLock());
    for (int n : {1, 2}) EXPECT_EQ(company.ReadBack(n).m().i32(kmen::UTVAR), c.unit_meanwhile) << n;
    (void)!::write(to_child[1], &m, 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (int fd : {to_parent[0], to_parent[1], to_child[0], to_child[1]}) ::close(fd);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::vector<std::int32_t> units;
    const std::string after = FileText(path);
    for (std::size_t r = 1; r < after.size() / 18; ++r) units.push_back(UnitAt(after, r));
    EXPECT_EQ(units, c.units_after);
    for (int n : {1, 2}) EXPECT_EQ(company.ReadBack(n).m().i32(kmen::UTVAR), c.unit_meanwhile) << n;
  }
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

// "Obnovení prac. poměru": what may be restored, the two questions, and the
// record as the reset leaves it on the file.
TEST_F(ListActions, AnEndedEmploymentIsRestoredAfterTwoQuestionsOrRefusedWithItsReason) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Trvalý"},
                           {.id = 102, .number = 2, .surname = "Skončený", .status = 8},
                           {.id = 103, .number = 3, .surname = "Dohodář", .status = 8},
                           {.id = 104, .number = 4, .surname = "Letošní", .status = 8},
                           {.id = 105, .number = 5, .surname = "Váhavý", .status = 8}});
  struct Setup {
    std::int32_t number;
    std::uint8_t activity;
    core::TYPDATUM ended;
  };
  {
    base::SetNetworkLockingOn(false);
    auto list = company.OpenList();
    for (const Setup& s : {Setup{2, 1, {31, 12, 2024}}, Setup{3, 2, {30, 6, 2025}}, Setup{4, 1, {31, 3, 2026}},
                           Setup{5, 1, {31, 12, 2024}}}) {
      pel::master::Type_Kmen_obj* e = list->FindByPersonalNumber(s.number);
      ASSERT_NE(e, nullptr);
      e->m().set_u8(kmen::PRACPOMER, s.activity);
      e->m().set_date(kmen::SKUTVYSTUP, s.ended);
      e->m().set_i32(kmen::MZDZAKLAD, 20000);
      ASSERT_TRUE(list->WriteChanged(*e, false));
    }
  }
  base::SetNetworkLockingOn(true);
  auto list = company.OpenList();
  env.renewal.weekly_hours = 4000;
  env.renewal.month = 5;
  env.renewal.year = 2026;

  struct Case {
    const char* name;
    std::int32_t number;
    std::vector<Answer> answers;
    bool done;
    std::string message;  // the last one shown; empty: none after the questions
  };
  const Case cases[] = {
      {"still employed", 1, {}, false, "Nelze: Pracovní poměr není ukončen\rTrvalý Jan (1)"},
      {"an agreement ended last year", 3, {}, false,
       "Nelze: Zaměstnance nemůžeme obnovit\rDohoda o provedení práce nebo Zaměstnání malého rozsahu\r"
       "a Datum ukončení PP je tento nebo minulý rok\rDohodář Jan (3)"},
      {"ended this year", 4, {Answer::Yes, Answer::Yes}, false,
       "Nelze: Pracovní poměr je ukončen v tomto roce\rLetošní Jan (4)\r"
       "Obnovte přes tlačítko \"Nový zaměstnanec\" a zvolte Opakovaný pracovní poměr"},
      {"the second question declined", 5, {Answer::Yes, Answer::No}, false, ""},
      {"ended the year before last", 2, {Answer::Yes, Answer::Yes}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    company.host().clear();
    for (const Answer a : c.answers) company.host().queue_answer(a);
    EXPECT_EQ(RestoreEmployment(*list, c.number, env), c.done);
    if (!c.message.empty()) {
      ASSERT_FALSE(company.Messages().empty());
      EXPECT_EQ(company.Messages().back(), c.message);
    }
    const auto img = company.ReadBack(c.number);
    if (c.done) {
      EXPECT_EQ(img.m().u8(kmen::PREDCHCIN), 1);
      EXPECT_TRUE(core::IsEmptyDate(img.m().date(kmen::SKUTVYSTUP)));
      EXPECT_EQ(img.m().u8(kmen::PRACSTAV), 0);
      EXPECT_EQ(img.m().i32(kmen::MZDZAKLAD), 0);
      EXPECT_EQ(img.m().i16(kmen::ZAKONUVAZEK), 4000);  // the legal week of the company
      EXPECT_EQ(list->FindByPersonalNumber(c.number)->m().i32(kmen::MZDZAKLAD), 0);
    } else if (c.number != 1) {
      EXPECT_EQ(img.m().i32(kmen::MZDZAKLAD), 20000);
      EXPECT_EQ(list->FindByPersonalNumber(c.number)->m().i32(kmen::MZDZAKLAD), 20000);
    }
    EXPECT_FALSE(list->FileStream()->HasAnyLock());
  }
  EXPECT_EQ(GdprActions(), (std::vector<int>{13}));
}

}  // namespace
}  // namespace pel::editors::master
