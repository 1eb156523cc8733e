/*
 * Sets up one bank export in temporary folders and reads back what it left. A test calls Params
 * for the format's parameter file and List for the orders, then passes both to the export with ctx
 * and the Working path; OutFiles, ReadText and ErrorLines show the result. Params and List keep
 * their object in the fixture and return a reference to it, so a second call ends the object that
 * the first one returned.
 */
#pragma once
// A small set of orders and the bank parameters of one format in a
// temporary folder, exported the way the bank module exports them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "payments/bank/bank_export.h"
#include "payments/bank/bank_format_params.h"
#include "payments/bank/order_set.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::payments::bank::test {

// Binary mode keeps "\r\n" as it is in the file, which a comparison with CrLf text needs. A file
// that cannot be opened reads as an empty string.
inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// "\n" becomes "\r\n": the expected files are written with plain line ends.
inline std::string CrLf(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Put in before each '\n' unconditionally: text that already has "\r\n" would come out as
    // "\r\r\n".
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// A record answering the items it was given, texts and numbers alike.
class Items : public records::Type_Data_obj {
 public:
  Items(std::initializer_list<std::pair<const std::string, std::string>> items) : items_(items) {}
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    const auto it = items_.find(std::string(key));
    // An unknown key clears the text and so gives 0 as the number; only the return value tells it
    // from an item that is empty.
    text = it == items_.end() ? std::string() : it->second;
    value = std::atof(text.c_str());
    return it != items_.end();
  }
  std::map<std::string, std::string> items_;
};

// The default accounts pass modulo 11 (1234562: 2*1+6*2+5*4+4*8+3*5+2*10+1*9 = 110 = 10*11), so a
// test changes just the field it is about. Designated initializers name the fields in this order;
// moving one breaks them. An amount of 1000 appears in an ABO file as 100000.
struct OrderSpec {
  std::uint8_t orderer = 1;
  const char* orderer_prefix = "19";
  const char* orderer_number = "1234562";
  std::uint16_t orderer_bank = 100;
  const char* bank_name = "Komerční banka";
  const char* branch_name = "Praha 1";
  const char* recipient_prefix = "";
  const char* recipient_number = "2000123456";
  std::uint16_t recipient_bank = 800;
  std::int32_t amount = 1000;
  const char* variable = "123";
  std::uint16_t constant = 558;
  const char* specific = "";
  std::int32_t recipient = 1;
  const char* text = "Novák Jan";
  const char* orderer_iban = "CZ9001000000190001234562";
  const char* orderer_bic = "KOMBCZPPXXX";
  std::int32_t group = kGroupOtherDeduction;
  std::int32_t creditor = 5;
};

struct PaymentFileTest : ::testing::Test {
  PaymentFileTest() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // Taken before the move: scope owns the host, and this pointer is valid only as long as scope
    // is.
    host = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    ctx.year = 2026;
    ctx.month = 3;
    ctx.company_name = "Pila Šumava s.r.o.";
    ctx.company_id = "12345678";
  }

  // The parameters of the format, kept in the temporary folder; the copies
  // go to out/ only.
  TKonkrB& Params(int format, std::vector<std::pair<const char*, std::string>> items = {}) {
    // The file in dir outlives the object, so within one test an item set by an earlier call for
    // the same format keeps its value unless it is given again.
    params = std::make_unique<TKonkrB>(format, dir.path(), dir.path());
    params->ReopenForBankType();
    EXPECT_TRUE(params->SetItemByKey("UB001", "N"));
    EXPECT_TRUE(params->SetItemByKey("UB002", Out()));
    for (const auto& [key, value] : items) EXPECT_TRUE(params->SetItemByKey(key, value)) << key;
    params->WriteParamsToFile();
    params->ReopenForRead();
    return *params;
  }

  TExtObjectListObecB& List(int bank_type, const std::vector<OrderSpec>& orders, std::uint8_t accounting = 0) {
    list = std::make_unique<TExtObjectListObecB>(static_cast<std::uint8_t>(bank_type), kKindAllDeductions, 2,
                                                 accounting);
    for (const OrderSpec& s : orders) {
      auto o = std::make_unique<Type_ObecB_obj>(static_cast<std::uint8_t>(bank_type), kKindAllDeductions);
      o->SetOrdererCode(s.orderer);
      o->SetText(2, s.orderer_prefix);
      o->SetText(3, s.orderer_number);
      o->SetOrdererBankCode(s.orderer_bank);
      o->SetText(5, s.bank_name);
      o->SetText(6, s.branch_name);
      o->SetText(7, s.recipient_prefix);
      o->SetText(8, s.recipient_number);
      o->SetRecipientBankCode(s.recipient_bank);
      o->SetAmount(s.amount);
      o->SetText(10, s.variable);
      o->SetConstantSymbol(s.constant);
      o->SetText(12, s.specific);
      o->SetRecipientCode(s.recipient);
      o->SetText(13, s.text);
      o->SetText(28, s.orderer_iban);
      o->SetText(27, s.orderer_bic);
      o->SetOrderGroup(s.group);
      o->SetCreditor(s.creditor);
      list->Add(std::move(o));
    }
    // Day, month, year: they appear in ABO files as 050326 and 100326.
    list->issue_date = TYPDATUM{5, 3, 2026};
    list->due_date = TYPDATUM{10, 3, 2026};
    return *list;
  }

  std::string Working(int bank_type) const {
    return dir.path() + "B" + std::string(bank_type < 10 ? "0" : "") + std::to_string(bank_type) + "xSxxx.IMP";
  }
  std::string Out() const { return out_parent.path() + "out/"; }
  std::vector<std::string> OutFiles() const {
    std::vector<std::string> names;
    if (std::filesystem::exists(Out()))
      for (const auto& e : std::filesystem::directory_iterator(Out())) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order; sorting lets tests compare with a written list.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> lines;
    // Reads the current list, so List must have been called before.
    for (const auto& l : list->Protocol().Lines())
      if (l.Kind == core::kLineError) lines.push_back(l.Text);
    return lines;
  }

  // Members are destroyed in reverse order, so the folders and the dialog host outlast params and
  // list, which are declared below them.
  samples::TempDir dir;
  // The copies' folders have to fit the 40 characters of their fields
  // whatever TMPDIR is.
  samples::TempDir out_parent{samples::TempDir::Short{}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  ExportContext ctx;
  std::unique_ptr<TKonkrB> params;
  std::unique_ptr<TExtObjectListObecB> list;
};

}  // namespace pel::payments::bank::test
