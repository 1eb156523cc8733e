// Orders made from a company's computed month: the employees' net pays to
// accounts and a deduction in MZ_SRAZ.DTA, their payees and payer in the
// bank tables, collected for one bank and kind, built, sorted and exported
// into the bank's payment file, which is read back from the backup folder
// together with the stored order set and the parameters the run updated.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <limits>
#include <random>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "core/protocol/ExtInfotext.h"
#include "master/kmen/KmenLayout.h"
#include "params/company/TParam.h"
#include "params/users/installation_switches.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payments/bank/bank_format_params.h"
#include "payments/bank/payment_orders.h"
#include "payments/bank/order_creation.h"
#include "payrolldata/accounting/levy_payments.h"
#include "payrolldata/banks/BankFolders.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/killed_child.h"
#include "samples/run_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace pel::payments::bank {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

template <std::size_t N>
void Append(std::string& bytes, const std::array<std::uint8_t, N>& record) {
  bytes.append(reinterpret_cast<const char*>(record.data()), N);
}

struct Row {
  std::int32_t employee;
  std::int32_t personal_number;
  std::uint8_t kind;
  std::int32_t amount;
  std::int32_t payee;
  std::uint8_t bank;  // the output code of the bank the row goes to
};

class OrdersFromPayroll : public ::testing::Test {
 protected:
  OrdersFromPayroll() : viewer_scope_(std::make_unique<core::RecordingProtocolViewer>()) {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    scope_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    viewer_ = static_cast<core::RecordingProtocolViewer*>(&core::ProtocolViewer());
  }
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 3, .company_id = 12345678});
    run_->write_period_files(samples::RunFixture::three_employees({.month = 3}));
    sp().EnsurePayrollLockFiles();
    const std::string tab = sp().GetGlobalTabDir();
    fs::create_directories(tab);
    fs::copy_file(testsupport::BuiltPath("suite/GLOBAL/TAB/TBANCONS.TAB"), tab + "TBANCONS.TAB",
                  fs::copy_options::overwrite_existing);
    ASSERT_TRUE(payrolldata::EnsureBankFolders(base::StartParams())) << dialogs().texts();
    WriteBankTables();
    backup_ = run_->company().root() + "zaloha/";
    fs::create_directories(backup_);
    TKonkrB kb(5);
    kb.ReopenForBankType();
    for (const auto& [key, value] : std::vector<std::pair<const char*, std::string>>{
             {"UB001", "N"}, {"UB002", backup_}, {"UB004", "KB"}, {"UB012", "Zkusebni firma"}, {"UB013", "12345"},
             {"UB014", "1"}, {"UB015", "5"}, {"UB016", "10"}, {"UB017", "123"}})
      ASSERT_TRUE(kb.SetItemByKey(key, value)) << key;
    kb.WriteParamsToFile();
  }
  void TearDown() override {
    params::ResetCompanyParams();
    run_.reset();
    records::FreeDfdFiles();
  }

  base::TParamSpust_obj& sp() { return run_->company().params(); }
  platform::RecordingDialogHost& dialogs() { return *host_; }

  // Payer 1 at KB; the employees' own accounts (20, 21), an executor (7)
  // and a payee whose constant symbol no order can hold (8).
  void WriteBankTables() {
    payrolldata::TExtObjectListBankPrik payers;
    payrolldata::Type_BankPrik_obj payer;
    payer.SetPayerCode(1);
    payer.SetPrefix("19");
    payer.SetAccount("1234562");
    payer.SetBankCode(100);
    payer.SetBankName("Komerční banka");
    std::string prik;
    Append(prik, payrolldata::TExtObjectListBankPrik::ToFileRecord(payer));
    const std::string dir = sp().GetBankTabDir();
    std::ofstream(dir + "PRIKAZCI.TAB", std::ios::binary) << prik;

    struct Payee {
      std::int32_t code;
      const char* prefix;
      const char* account;
      std::uint16_t bank;
      const char* variable;
      std::int32_t constant;
    };
    std::string prij;
    for (const Payee& p : {Payee{20, "35", "987650", 300, "", 138}, Payee{21, "", "115", 100, "", 138},
                           Payee{7, "", "2000123456", 800, "4711", 558}, Payee{8, "", "2000123456", 800, "", 70000}}) {
      payrolldata::Type_BankPrij_obj r(&payers);
      r.SetRecipientCode(p.code);
      r.SetPrefix(p.prefix);
      r.SetAccount(p.account);
      r.SetBankCode(p.bank);
      r.SetVariableSymbol(p.variable);
      r.SetConstantSymbol(p.constant);
      r.SetPayer(&payer);
      Append(prij, payrolldata::TExtObjectListBankPrij::ToFileRecord(r));
    }
    std::ofstream(dir + "PRIJNOVA.TAB", std::ios::binary) << prij;
  }

  void WriteDeductions(const std::vector<Row>& rows) {
    std::string bytes;
    for (const Row& r : rows) {
      payrolldata::TVetaSrazekProTisk d;
      d.set(payrolldata::sraz::ID_ZAM, r.employee);
      d.set(payrolldata::sraz::OSCIS, r.personal_number);
      d.set(payrolldata::sraz::DRUH, r.kind);
      d.set(payrolldata::sraz::SRAZKA, r.amount);
      d.set(payrolldata::sraz::PENUSTAV, r.payee);
      d.set(payrolldata::sraz::VYSTUP, r.bank);
      bytes.append(reinterpret_cast<const char*>(d.Bytes().data()), payrolldata::kSrazkyFileRecordLength);
    }
    std::ofstream(sp().GetPeriodDataDir(0) + "MZ_SRAZ.DTA", std::ios::binary | std::ios::trunc) << bytes;
  }

  // The month's staff, the first of them Jan Novák, his name as the master
  // record keeps it.
  void WriteNovakAsFirstEmployee() {
    std::vector<samples::RunEmployee> staff = samples::RunFixture::three_employees({.month = 3});
    const auto stored = [](const char* utf8, const master::Field& f) {
      std::string text = core::FromUtf8(core::CodeTable::Kamenicky, utf8);
      text.resize(f.capacity(), ' ');
      return core::ScrambleStoredText(text);
    };
    staff[0].surname = stored("Novák", master::kmen::PRIJMENI);
    staff[0].first_name = stored("Jan", master::kmen::KRESTNI);
    run_->write_period_files(staff);
  }

  // The setup of the current company with the dates given as the user would.
  TCreateOrdersSetup Setup(bool cancel_due_date = false) {
    TCreateOrdersSetup s = CurrentCreateOrdersSetup();
    s.today = TYPDATUM{5, 3, 2026};
    s.questions.date = [this, cancel_due_date](const std::string& prompt, std::optional<TYPDATUM> preset,
                                               bool) -> std::optional<TYPDATUM> {
      asked_.push_back(prompt);
      if (prompt == "Datum splatnosti") {
        if (cancel_due_date) return std::nullopt;
        return TYPDATUM{10, 3, 2026};
      }
      return preset;
    };
    s.questions.number = [this](const std::string& prompt, int, std::int64_t preset) -> std::optional<std::int64_t> {
      asked_.push_back(prompt);
      return preset;
    };
    return s;
  }

  std::vector<std::string> BackupFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(backup_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string StoredSet(std::uint16_t kinds) {
    return sp().GetBankDataDir() + (sp().GetBankDataDir().back() == '/' ? "" : "/") + OrderSetFileName(5, kinds);
  }

  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope_;
  core::ScopedProtocolViewer viewer_scope_;
  core::RecordingProtocolViewer* viewer_ = nullptr;
  std::unique_ptr<samples::RunFixture> run_;
  std::string backup_;
  std::vector<std::string> asked_;
};

TEST_F(OrdersFromPayroll, TheMonthsPaymentsOfOneBankBecomeItsPaymentFile) {
  // Dvořák's pay goes through another bank; Svobodová's zero deduction is
  // no order.
  WriteDeductions({{101, 11, 22, 30000, 20, 5},
                   {102, 12, 22, 15000, 21, 5},
                   {101, 11, 11, 2500, 7, 5},
                   {103, 13, 22, 9000, 20, 8},
                   {102, 12, 11, 0, 7, 5}});
  tableview::TExtTableIndexFilter view;
  auto list = CreateOrders(&view, 5, 0, 2, kKindAllDeductions, Setup());
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(dialogs().saw("Vaše data byla v pořádku vytvořena")) << dialogs().texts();
  EXPECT_EQ(asked_, (std::vector<std::string>{"Datum kódu", "Datum splatnosti"}));

  // Sort 2: the pays (group 0) by recipient, then the other deduction. The
  // pays carry no variable symbol of their own, so KB's default takes the
  // personal number.
  ASSERT_EQ(list->Count(), 3);
  EXPECT_EQ(list->OrderAt(0)->Amount(), 30000);
  EXPECT_EQ(list->OrderAt(1)->Amount(), 15000);
  EXPECT_EQ(list->OrderAt(2)->Amount(), 2500);

  ASSERT_EQ(BackupFiles(), (std::vector<std::string>{"KB2603_S_20260305_20260305__S.KPC"}));
  EXPECT_EQ(ReadFile(backup_ + "KB2603_S_20260305_20260305__S.KPC"),
            "UHL1050326ZKUSEBNI FIRMA      0000012345001010000123000000\r\n"
            "1 1501 001000 0100\r\n"
            "2 19-1234562 00000004750000 100326\r\n"
            "35-987650 3000000 11 03000138\r\n"
            "115 1500000 12 01000138\r\n"
            "2000123456 250000 4711 08000558\r\n"
            "3 +\r\n"
            "5 +\r\n");

  // The stored set shows what went to the bank; the parameters keep the
  // dates and the file number the bank saw.
  const auto stored = ReadOrderSetFile(StoredSet(kKindAllDeductions), kKindAllDeductions);
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[2]->Text(10), "4711");
  EXPECT_EQ(stored[2]->DueDate(), (TYPDATUM{10, 3, 2026}));
  TKonkrB kb(5);
  EXPECT_EQ(kb.ItemText("UB072"), "05.03.2026");
  EXPECT_EQ(kb.ItemText("UB073"), "10.03.2026");
  EXPECT_EQ(kb.ItemText("UB085"), "2");
}

TEST_F(OrdersFromPayroll, WithTheAccountingOutputTheRunAlsoLeavesItsAccountingFile) {
  WriteDeductions({{101, 11, 22, 30000, 20, 5}, {101, 11, 11, 2500, 7, 5}});
  tableview::TExtTableIndexFilter view;
  auto list = CreateOrders(&view, 5, 56, 2, kKindAllDeductions, Setup());
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(dialogs().saw("Vaše data byla v pořádku vytvořena")) << dialogs().texts();
  // The accounting lists were loaded for the debit accounts; this month's
  // deduction kinds name none, so each line ends in 0.
  EXPECT_NE(view.EOLUcSraz, nullptr);
  ASSERT_EQ(BackupFiles(), (std::vector<std::string>{"KB2603_S_20260305_20260305__S.KPC", "MZBANK03.CSV"}));
  EXPECT_EQ(ReadFile(backup_ + "MZBANK03.CSV"),
            "2026;03;19-1234562;0100;35-987650;0300;11;0138;;30000,00;0\r\n"
            "2026;03;19-1234562;0100;2000123456;0800;4711;0558;;2500,00;0\r\n");
}

TEST_F(OrdersFromPayroll, LeviesAndTheRecordsLeftForTheSporitelModuleJoinTheirKinds) {
  // MZ_HP.DTA: its first record is the label; a levy to payee 7 through KB
  // and one through another bank.
  {
    std::string hp(payrolldata::kOdvodyFileRecordLength, '\0');
    for (const auto& [bank, amount] : {std::pair<std::uint8_t, std::int32_t>{5, 12345}, {8, 999}}) {
      std::string r(payrolldata::kOdvodyFileRecordLength, '\0');
      r[0] = 7;
      r[4] = static_cast<char>(bank);
      for (int i = 0; i < 4; ++i) r[static_cast<std::size_t>(5 + i)] = static_cast<char>((amount >> (8 * i)) & 0xff);
      hp += r;
    }
    std::ofstream(sp().GetPeriodDataDir(0) + "MZ_HP.DTA", std::ios::binary) << hp;
  }
  // MZ_SPORB.DTA: an order for KB kept as it is, one for NCS left out.
  {
    Type_ObecB_obj kb(5, kKindSavingsSettlement), ncs(11, kKindSavingsSettlement);
    for (Type_ObecB_obj* o : {&kb, &ncs}) {
      o->SetOrdererCode(1);
      o->SetText(2, "19");
      o->SetText(3, "1234562");
      o->SetOrdererBankCode(100);
      o->SetText(8, "5566778818");
      o->SetRecipientBankCode(800);
      o->SetAmount(o == &kb ? 777 : 888);
      o->SetText(10, "2603");
      o->SetRecipientCode(99);
      o->SetOrderGroup(kGroupOtherDeduction);
    }
    ASSERT_TRUE(WriteOrderSetFile(sp().GetBankDataDir() + "/MZ_SPORB.DTA", {&kb, &ncs}));
  }
  WriteDeductions({});
  tableview::TExtTableIndexFilter view;
  auto list = CreateOrders(&view, 5, 0, 2, kKindLevies | kKindSavingsSettlement, Setup());
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(dialogs().saw("Vaše data byla v pořádku vytvořena")) << dialogs().texts();
  ASSERT_EQ(list->Count(), 2);
  // The levy (group 2) sorts before the stored order (group 8).
  EXPECT_EQ(list->OrderAt(0)->Amount(), 12345);
  EXPECT_EQ(list->OrderAt(0)->OrderGroup(), kGroupLevy);
  EXPECT_EQ(list->OrderAt(1)->Amount(), 777);
  const std::string name = "KB2603_O1_20260305_20260305__O1.KPC";
  ASSERT_EQ(BackupFiles(), (std::vector<std::string>{name}));
  EXPECT_EQ(ReadFile(backup_ + name),
            "UHL1050326ZKUSEBNI FIRMA      0000012345001010000123000000\r\n"
            "1 1501 001000 0100\r\n"
            "2 19-1234562 00000001312200 100326\r\n"
            "2000123456 1234500 4711 08000558\r\n"
            "5566778818 77700 2603 08000000\r\n"
            "3 +\r\n"
            "5 +\r\n");
}

TEST_F(OrdersFromPayroll, NothingIsWrittenWithoutAnAmountForTheBankOrWhenAQuestionIsCancelled) {
  struct Case {
    const char* what;
    std::vector<Row> rows;
    bool cancel;
    const char* message;
    const char* protocol_error;  // the error line the protocol shows; none: not shown
  };
  const Case cases[] = {
      {"every row for another bank", {{101, 11, 22, 30000, 20, 8}}, false, "Nenalezena žádná částka pro banku...",
       nullptr},
      {"only a zero amount", {{101, 11, 22, 0, 20, 5}}, false, "Nenalezena žádná částka pro banku...", nullptr},
      {"the due date not given", {{101, 11, 22, 30000, 20, 5}}, true, "Vaše data nebyla vytvořena", nullptr},
      // Never cut to another symbol: the order is refused and so is the set.
      {"a constant symbol beyond 16 bits beside a sound order",
       {{101, 11, 22, 30000, 20, 5}, {102, 12, 11, 400, 8, 5}},
       false,
       "Vaše data nebyla vytvořena\rv protokolu chyb",
       "Os. č. 12 "},
      {"a constant symbol beyond 16 bits alone", {{102, 12, 11, 400, 8, 5}}, false,
       "Vaše data nebyla vytvořena\rv protokolu chyb", "Konstantní symbol 70000 je mimo rozsah 0..65535"},
      // The file's total would leave 32 bits: an error, never a wrapped sum.
      {"a total beyond 32 bits", {{101, 11, 22, 2000000000, 20, 5}, {102, 12, 22, 2000000000, 21, 5}}, false,
       "Vaše data nebyla vytvořena\rv protokolu chyb", "přesahuje rozsah 32bitového čísla"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs().clear();
    viewer_->shown.clear();
    WriteDeductions(c.rows);
    tableview::TExtTableIndexFilter view;
    auto list = CreateOrders(&view, 5, 0, 2, kKindAllDeductions, Setup(c.cancel));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(dialogs().saw(c.message)) << dialogs().texts();
    if (c.protocol_error) {
      ASSERT_EQ(viewer_->shown.size(), 1u);
      std::string errors;
      for (const auto& line : viewer_->shown[0].lines)
        if (line.Kind == core::kLineError) errors += line.Text + "\n";
      EXPECT_NE(errors.find(c.protocol_error), std::string::npos) << errors;
    } else {
      EXPECT_TRUE(viewer_->shown.empty());
    }
    EXPECT_TRUE(BackupFiles().empty());
    EXPECT_FALSE(fs::exists(StoredSet(kKindAllDeductions)));
    TKonkrB kb(5);
    EXPECT_EQ(kb.ItemText("UB072"), "");
  }
}

// The tagged files of two banks name their recipients by the client lists
// of DISTRIB.INI, which the bank module reads at start: bank type 24 by the
// employee ID for the companies under BankType24EmployeeId, bank type 9
// with the deduction kind beside the name for those under BankType9KindText.
TEST_F(OrdersFromPayroll, TheClientListsNameTheRecipientsOfTheTaggedFiles) {
  // Payer 2 at Oberbank and payer 3 at Raiffeisenbank; payee 30 is paid
  // from the one, 31 from the other.
  {
    payrolldata::TExtObjectListBankPrik payers;
    std::vector<payrolldata::Type_BankPrik_obj> payer(2);
    std::string prik;
    for (int i = 0; i < 2; ++i) {
      payer[i].SetPayerCode(static_cast<std::uint8_t>(2 + i));
      payer[i].SetAccount(i == 0 ? "1234562" : "7654321");
      payer[i].SetBankCode(i == 0 ? 8040 : 5500);
      payer[i].SetBankName(i == 0 ? "Oberbank" : "Raiffeisenbank");
      Append(prik, payrolldata::TExtObjectListBankPrik::ToFileRecord(payer[i]));
    }
    std::string prij;
    for (int i = 0; i < 2; ++i) {
      payrolldata::Type_BankPrij_obj r(&payers);
      r.SetRecipientCode(30 + i);
      r.SetAccount("2000123456");
      r.SetBankCode(800);
      r.SetConstantSymbol(558);
      r.SetPayer(&payer[i]);
      Append(prij, payrolldata::TExtObjectListBankPrij::ToFileRecord(r));
    }
    std::ofstream(sp().GetBankTabDir() + "PRIKAZCI.TAB", std::ios::binary) << prik;
    std::ofstream(sp().GetBankTabDir() + "PRIJNOVA.TAB", std::ios::binary) << prij;
  }
  for (const auto& [format, names] : {std::pair<int, bool>{24, false}, {9, true}}) {
    TKonkrB kb(format);
    kb.ReopenForBankType();
    for (const auto& [key, value] : std::vector<std::pair<const char*, std::string>>{
             {"UB001", "N"}, {"UB002", backup_}, {"UB082", "1"}, {"UB122", names ? "1" : "0"}})
      ASSERT_TRUE(kb.SetItemByKey(key, value)) << key;
    if (format == 9) {
      ASSERT_TRUE(kb.SetItemByKey("UB038", "2"));  // the tagged file
    }
    kb.WriteParamsToFile();
  }
  WriteNovakAsFirstEmployee();
  // His pay, his alimony and his union fee; the rows of one bank at a time.
  const auto rows = [](std::uint8_t bank) {
    const std::int32_t payee = bank == 24 ? 30 : 31;
    return std::vector<Row>{{101, 11, 22, 30000, payee, bank}, {101, 11, 1, 2500, payee, bank},
                            {101, 11, 29, 150, payee, bank}};
  };
  const std::string company = "12345678";
  const std::string pad = std::string(35, ' ');
  const auto l35 = [&](const std::string& text) { return (text + pad).substr(0, 35); };
  struct Case {
    const char* what;
    std::uint8_t bank;
    const char* list;  // the company's list in DISTRIB.INI; empty: on none
    const char* file;
    std::vector<std::string> recipients;  // the KI lines of the records in order
  };
  const Case cases[] = {
      {"bank type 24 for a listed company: the employee ID", 24, "BankType24EmployeeId", "OBRB_20260305_S.CFD",
       {"KI:ID 101 KP 30\r\n   VER 0\r\n", "KI:ID 101 KP 30\r\n   VER 0\r\n", "KI:ID 101 KP 30\r\n   VER 0\r\n"}},
      {"bank type 24 for another company: the personal number", 24, "BankType9KindText", "OBRB_20260305_S.CFD",
       {"KI:OC 11 KP 30\r\n   VER 0\r\n", "KI:OC 11 KP 30\r\n   VER 0\r\n", "KI:OC 11 KP 30\r\n   VER 0\r\n"}},
      {"bank type 9 for a listed company: the deduction kind", 9, "BankType9KindText", "RFB_2603_S_20260305_01.CFD",
       // Plain letters, not upper-cased, with the mark of the kind.
       {"KI:" + l35("Novak Jan") + "\r\n   POMKP - 31\r\n", "KI:" + l35("Novak Jan VYZIVNE") + "\r\n   POMKP - 31\r\n",
        "KI:" + l35("Novak Jan Prisp. odbor.") + "\r\n   POMKP - 31\r\n"}},
      {"bank type 9 for another company: the name alone", 9, "", "RFB_2603_S_20260305_01.CFD",
       {"KI:" + l35("NOVAK JAN") + "\r\n   POMKP - 31\r\n", "KI:" + l35("NOVAK JAN") + "\r\n   POMKP - 31\r\n",
        "KI:" + l35("NOVAK JAN") + "\r\n   POMKP - 31\r\n"}},
  };
  const std::string ini = sp().GetGlobalWinDir() + params::kClientListsFile;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(sp().GetGlobalWinDir());
    std::ofstream(ini, std::ios::trunc) << "[ClientLists]\r\n"
                                        << (*c.list ? std::string(c.list) + "=87654321," + company + "\r\n" : "");
    params::ResetClientIdLists();
    ASSERT_TRUE(params::LoadClientIdLists(ini));
    for (const auto& e : fs::directory_iterator(backup_)) fs::remove(e.path());
    WriteDeductions(rows(c.bank));
    tableview::TExtTableIndexFilter view;
    auto list = CreateOrders(&view, c.bank, 0, 2, kKindAllDeductions, Setup());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(dialogs().saw("Vaše data byla v pořádku vytvořena")) << dialogs().texts();
    ASSERT_EQ(BackupFiles(), (std::vector<std::string>{c.file}));
    const std::string file = ReadFile(backup_ + c.file);
    std::vector<std::string> recipients;
    for (std::size_t at = file.find("KI:"); at != std::string::npos; at = file.find("KI:", at + 1))
      recipients.push_back(file.substr(at, file.find("EC:", at) - at));
    EXPECT_EQ(recipients, c.recipients) << file;
  }
  params::ResetClientIdLists();
}

// Deutsche Bank's file names each payout and deduction "MZDY"; for a
// company of variant 40 it names them by their deduction kinds instead, the
// wages "MZDA", as the creation gets the variant from the company's
// parameters.
TEST_F(OrdersFromPayroll, DeutscheBankNamesTheKindsOfVariant40) {
  // Payer 4 at Deutsche Bank, without the prefix that bank refuses; payee 32
  // is paid from it.
  {
    payrolldata::TExtObjectListBankPrik payers;
    payrolldata::Type_BankPrik_obj payer;
    payer.SetPayerCode(4);
    payer.SetAccount("1234562");
    payer.SetBankCode(7910);
    payer.SetBankName("Deutsche Bank");
    std::string prik;
    Append(prik, payrolldata::TExtObjectListBankPrik::ToFileRecord(payer));
    payrolldata::Type_BankPrij_obj r(&payers);
    r.SetRecipientCode(32);
    r.SetAccount("2000123456");
    r.SetBankCode(800);
    r.SetVariableSymbol("4711");
    r.SetConstantSymbol(558);
    r.SetPayer(&payer);
    std::string prij;
    Append(prij, payrolldata::TExtObjectListBankPrij::ToFileRecord(r));
    std::ofstream(sp().GetBankTabDir() + "PRIKAZCI.TAB", std::ios::binary) << prik;
    std::ofstream(sp().GetBankTabDir() + "PRIJNOVA.TAB", std::ios::binary) << prij;
  }
  WriteNovakAsFirstEmployee();
  // His pay, his alimony and his union fee.
  WriteDeductions({{101, 11, 22, 30000, 32, 25}, {101, 11, 1, 2500, 32, 25}, {101, 11, 29, 150, 32, 25}});
  struct Case {
    const char* what;
    const char* variant;
    const char* names;  // UB122
    std::vector<std::string> texts;  // fields 6 and 10 of the lines in order
  };
  const Case cases[] = {
      {"variant 40 with names: the kinds beside the name, plain letters", "40", "1",
       {"MZDA", "Novak Jan VYZIVNE", "Novak Jan Prisp. odbor."}},
      {"variant 40 without names: the kinds beside the numbers", "40", "0",
       {"MZDA", "OC 11 KP 32 VER 0 VYZIVNE", "OC 11 KP 32 VER 0 Prisp. odbor."}},
      {"another variant: every order is wages", "0", "1", {"MZDY", "MZDY", "MZDY"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      TKonkrB kb(25);
      kb.ReopenForBankType();
      for (const auto& [key, value] : std::vector<std::pair<const char*, std::string>>{
               {"UB001", "N"}, {"UB002", backup_}, {"UB122", c.names}, {"UB135", "1"}})
        ASSERT_TRUE(kb.SetItemByKey(key, value)) << key;
      kb.WriteParamsToFile();
    }
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P018", c.variant));
    for (const auto& e : fs::directory_iterator(backup_)) fs::remove(e.path());
    tableview::TExtTableIndexFilter view;
    auto list = CreateOrders(&view, 25, 0, 2, kKindAllDeductions, Setup());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(dialogs().saw("Vaše data byla v pořádku vytvořena")) << dialogs().texts();
    ASSERT_EQ(BackupFiles(), (std::vector<std::string>{"DEUB_2603_S_20260305.CSV"}));
    const std::string file = ReadFile(backup_ + "DEUB_2603_S_20260305.CSV");
    std::vector<std::string> texts;
    for (std::size_t at = 0; at < file.size();) {
      const std::size_t end = file.find("\r\n", at);
      std::vector<std::string> fields;
      for (std::size_t f = at; f < end;) {
        const std::size_t semicolon = file.find(';', f);
        fields.push_back(file.substr(f, semicolon - f));
        f = semicolon + 1;
      }
      ASSERT_EQ(fields.size(), 18u) << file;
      EXPECT_EQ(fields[9], fields[5]) << file;
      texts.push_back(fields[5]);
      at = end + 2;
    }
    EXPECT_EQ(texts, c.texts) << file;
  }
}

// The files a creation leaves, by path below the company root: the stored
// order set, the payment and accounting files with their copies, and the
// bank format's parameters, which record the dates and the file number.
using BankFileTree = std::map<std::string, std::string>;

TEST_F(OrdersFromPayroll, KilledAnywhereTheCreationLeavesTheOldFilesOrTheWholeNewOnes) {
  const fs::path root = run_->company().root();
  const auto outputs = [&] {
    BankFileTree t;
    for (const std::string& dir : {sp().GetBankDataDir(), sp().GetBankSesDir(), sp().GetBankTabDir(), backup_}) {
      std::error_code ec;
      for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
        // What a killed write or copy was making (".KB.TAB.tmpAbc123") is
        // gone after the next creation's recovery, so it counts too.
        if (!e.is_regular_file()) continue;
        t[fs::relative(e.path(), root).string()] = ReadFile(e.path().string());
      }
    }
    return t;
  };
  const auto put_back = [&](const BankFileTree& before) {
    for (const auto& [name, bytes] : outputs())
      if (!before.count(name)) fs::remove(root / name);
    for (const auto& [name, bytes] : before) std::ofstream(root / name, std::ios::binary | std::ios::trunc) << bytes;
  };
  const auto create = [this] {
    tableview::TExtTableIndexFilter view;
    return CreateOrders(&view, 5, 56, 2, kKindAllDeductions, Setup()) != nullptr;
  };
  // The next creation first finishes or undoes what a killed one left.
  const auto next_creation_recovers = [this] {
    TKonkrB kb(5);
    kb.ReopenForBankType();
    const auto recovered = bankexport_detail::RecoverInterruptedExport(StoredSet(kKindAllDeductions), kb);
    kb.ReopenForRead();
    return recovered != bankexport_detail::ExportRecovery::Unusable;
  };
  const BankFileTree initial = outputs();
  for (const bool earlier : {true, false}) {
    SCOPED_TRACE(earlier ? "over an earlier creation of the month" : "the month's first creation");
    put_back(initial);
    WriteDeductions({{101, 11, 22, 30000, 20, 5}, {101, 11, 11, 2500, 7, 5}});
    if (earlier) {
      ASSERT_EQ(testsupport::RunInChild(create), 0) << dialogs().texts();
    }
    const BankFileTree old_files = outputs();
    // The deductions change: the new creation's files differ.
    WriteDeductions({{101, 11, 22, 31000, 20, 5}, {102, 12, 22, 15000, 21, 5}, {101, 11, 11, 2500, 7, 5}});
    // The kills are spread over the fastest of three creations: one slowed
    // by a loaded machine would put most kills after the creation's end.
    long span = std::numeric_limits<long>::max();
    for (int k = 0; k < 3; ++k) {
      put_back(old_files);
      const auto t0 = std::chrono::steady_clock::now();
      ASSERT_EQ(testsupport::RunInChild(create), 0);
      span = std::min<long>(
          span, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count());
    }
    const BankFileTree new_files = outputs();
    ASSERT_NE(new_files, old_files);

    std::mt19937 random(63);
    std::uniform_int_distribution<long> at(0, span + span / 10);
    int killed = 0, torn = 0;
    for (int i = 0; i < 60; ++i) {
      put_back(old_files);
      if (testsupport::RunInChild(create, at(random)) == -SIGKILL) ++killed;
      ASSERT_EQ(testsupport::RunInChild(next_creation_recovers), 0) << dialogs().texts();
      const BankFileTree found = outputs();
      // The stored set marks the orders as created: new only with every
      // file of the creation whole and the parameters recording it; else
      // every file is the earlier one (the journal, the staged set and the
      // copies of the stopped creation gone).
      const std::string set = fs::relative(StoredSet(kKindAllDeductions), root).string();
      const bool set_is_new = found.count(set) && found.at(set) == new_files.at(set);
      if (found == (set_is_new ? new_files : old_files)) continue;
      ++torn;
      for (const auto& [name, bytes] : found) {
        const bool as_before = old_files.count(name) && old_files.at(name) == bytes;
        const bool whole_new = new_files.count(name) && new_files.at(name) == bytes;
        ADD_FAILURE() << "kill " << i << ": " << name << (as_before ? " old" : whole_new ? " new" : " TORN") << " ("
                      << bytes.size() << " bytes)";
      }
      for (const auto& [name, bytes] : old_files)
        if (!found.count(name)) ADD_FAILURE() << "kill " << i << ": " << name << " gone";
    }
    EXPECT_EQ(torn, 0);
    EXPECT_GT(killed, 10);
  }
}

// Two users creating the same bank's orders: while one creation holds the
// bank format's parameters, a creation in another process is refused with
// a file error before it writes anything; once the first is done it goes
// through and its set and file are whole.
TEST_F(OrdersFromPayroll, ASecondProcesssCreationIsRefusedWhileTheFirstHoldsTheBanksParameters) {
  WriteDeductions({{101, 11, 22, 30000, 20, 5}, {101, 11, 11, 2500, 7, 5}});
  const auto create_elsewhere = [this] {
    tableview::TExtTableIndexFilter view;
    try {
      return CreateOrders(&view, 5, 0, 2, kKindAllDeductions, Setup()) != nullptr &&
             dialogs().saw("Vaše data byla v pořádku vytvořena");
    } catch (const base::TVeryCommonFileStreamException&) {
      return false;
    }
  };
  {
    TKonkrB first(5);
    first.ReopenForBankType();  // the first user's creation under way
    EXPECT_EQ(testsupport::RunInChild(create_elsewhere), 1);
    EXPECT_FALSE(fs::exists(StoredSet(kKindAllDeductions)));
    EXPECT_TRUE(BackupFiles().empty());
  }
  EXPECT_EQ(testsupport::RunInChild(create_elsewhere), 0);
  EXPECT_EQ(ReadOrderSetFile(StoredSet(kKindAllDeductions), kKindAllDeductions).size(), 2u);
  EXPECT_EQ(BackupFiles(), (std::vector<std::string>{"KB2603_S_20260305_20260305__S.KPC"}));
}

}  // namespace
}  // namespace pel::payments::bank
