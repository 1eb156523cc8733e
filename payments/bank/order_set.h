#pragma once
// The working set of the bank module: the payment orders of one bank format
// and one kinds set, sorted by one of ten sort orders, runs of orders to one
// recipient summed into summary orders, and everything one export needs
// (dates and numbers asked of the user, the writers' running values, the
// error flag and the error protocol).
//
// Amounts are whole crowns in 32-bit integers; a sum that leaves that range
// is an error (TAmountOverflow), never wrapped.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"
#include "payments/bank/payment_orders.h"

namespace pel::xml {
class XmlTextWriter;
}

namespace pel::payments::bank {

class TKonkrB;

class TAmountOverflow : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// a + b, or TAmountOverflow when the sum leaves the 32-bit range.
[[nodiscard]] std::int32_t AddAmounts(std::int32_t a, std::int32_t b);

// 0 valid, 1 check digit wrong, 2 not only digits, 3 does not start with
// "000", 4 not 10 characters long.
[[nodiscard]] int CheckSpecificSymbolMod10(std::string_view symbol);
// Whether a negative deduction order enters a list: deduction kinds 1, 2,
// 11, 27 and 59 when summed (corrections netted against the run).
[[nodiscard]] bool KeepNegativeDeductionOrder(const Type_ObecB_obj& order);
// The stored sort kind of the lowest kinds bit 0..9 that is set; 0 when none.
[[nodiscard]] std::uint8_t DefaultSortKind(std::uint16_t kinds, const std::uint8_t (&table)[10]);
// The key of an order in sort kind 0..9; kinds 0, 1, 4, 5 compare by Czech
// collation, the others byte by byte.
[[nodiscard]] std::string OrderSortKey(int sort_kind, Type_ObecB_obj& order);

class TExtObjectListObecB {
 public:
  TExtObjectListObecB(std::uint8_t bank_type, std::uint16_t kinds, std::uint8_t sort_number,
                      std::uint8_t accounting_kind);
  ~TExtObjectListObecB();

  // Adds a built order when the list takes it: a positive amount, or a
  // negative deduction order KeepNegativeDeductionOrder admits; false when
  // the order was left out.
  bool AddBuiltOrder(std::unique_ptr<Type_ObecB_obj> order);
  void Add(std::unique_ptr<Type_ObecB_obj> order) { orders_.push_back(std::move(order)); }
  // Sorts by the list's sort number (stable, so equal keys keep their order).
  void Sort();
  // Inserts a summary order after each run of summed orders to one recipient;
  // a run with a negative total or with symbols that differ is refused with
  // an error line.
  void SumByRecipient();

  [[nodiscard]] int Count() const { return static_cast<int>(orders_.size()); }
  [[nodiscard]] Type_ObecB_obj* OrderAt(int index) const;
  [[nodiscard]] std::uint8_t BankType() const { return bank_type_; }
  [[nodiscard]] std::uint16_t Kinds() const { return kinds_; }
  [[nodiscard]] std::uint8_t SortNumber() const { return sort_number_; }
  [[nodiscard]] std::uint8_t AccountingKind() const { return accounting_kind_; }

  // The orders a payment file holds (summary orders and orders not summed),
  // and the sum of their amounts.
  [[nodiscard]] int OrdersToWrite() const;
  [[nodiscard]] std::int32_t SumOfWrittenOrders() const;

  // The error protocol ("Protokol chyb") and the error flag.
  [[nodiscard]] core::TExtInfotext& Protocol() { return protocol_; }
  void AddErrorLine(std::string_view text);
  void AddPlainLine(std::string_view text) { protocol_.AddLine(text, core::kLinePlain); }
  [[nodiscard]] bool ErrorFlag() const { return error_; }
  void SetErrorFlag(bool on) { error_ = on; }

  // ČSOB's collective orders: pages of 17 rows; an orderer at bank 0300 may
  // not pass 100000 crowns on one page, and an order of at least 100000
  // goes alone.
  struct PrintPages {
    std::vector<std::unique_ptr<Type_ObecB_obj>> pages;  // 17 records a page, empty ones fill
    std::vector<std::unique_ptr<Type_ObecB_obj>> singles;
  };
  [[nodiscard]] PrintPages BuildPrintPages(int rows_per_page, bool divide_csob_pages) const;

  // ---- what one export carries ---------------------------------------------------
  TYPDATUM issue_date{};
  TYPDATUM due_date{};
  TYPDATUM send_date{};
  std::int32_t sequence_number = 0;
  std::int32_t second_sequence_number = 0;
  std::int32_t file_number = 0;        // split-file number (0 unless split)
  std::int32_t orders_in_file = 0;     // written to the current output file
  std::int32_t orders_per_file = 0;
  std::int32_t orders_to_write = 0;
  bool first_copy = true;
  std::int32_t kb_file_number = 0;     // the file number the ABO writer used (KB)
  bool seiwin5 = false;                // HSOF in the Seiwin 5 variant
  std::string data_dir;                // the bank data folder (NCS's Spořitel file)
  std::string citi_account;            // the one orderer account of Citi Online
  std::string working_file;            // path of the working payment file
  // Told the path of each file before the export writes it (its working
  // files, each copy on a medium or in the backup folder); false stops it.
  std::function<bool(const std::string&)> note_output;

  // The writers' running values, reset at the start of every payment file.
  struct WriterState {
    std::uint8_t group_orderer = 0;
    std::string account = "000000-0000000000/0000";
    std::string long_account = "0000000000000000000000000000000000/00000000000";
    std::int32_t count = 0;
    std::int32_t total = 0;
    bool first_line = true;
    std::int32_t written = 0;
    std::int32_t blocks = 0;
    std::string message_id;
    // The XML document of a file that is written an order at a time.
    std::shared_ptr<pel::xml::XmlTextWriter> xml;
  } state;
  void ResetWriterState() { state = WriterState{}; }

 private:
  void CloseRun(std::size_t insert_at, Type_ObecB_obj* previous, std::int32_t total,
                records::Type_Data_obj* kind, records::Type_Data_obj* item, const std::string& debit);

  std::uint8_t bank_type_;
  std::uint16_t kinds_;
  std::uint8_t sort_number_;
  std::uint8_t accounting_kind_;
  std::vector<std::unique_ptr<Type_ObecB_obj>> orders_;
  core::TExtInfotext protocol_;
  bool error_ = false;
};

}  // namespace pel::payments::bank
