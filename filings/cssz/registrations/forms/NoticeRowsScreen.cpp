/*
 * Turns the rows of a notice grid into row keys, has a caller's function write the notices of
 * those keys, and repaints the cells concerned. The two bulk actions first gather the marked rows
 * with MarkedRowKeys, settle one value for all of them, and then go through WriteOncePerKey. The
 * agreements switch takes another path: it stores a flag and refreshes, and the derived screen's
 * cell reading passes its texts to HideIfAgreement. The key columns must be declared before any
 * key is read, since keys are composed from grid columns.
 */
#include "filings/cssz/registrations/forms/NoticeRowsScreen.h"

#include <QCheckBox>

#include <map>
#include <optional>

#include "core/app/message_box.h"
#include "mainwindow/frames/FrameDolni.h"
#include "payrolldata/registrations/NoticeRowActions.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::filings::registrations {

TNoticeRowsScreen::TNoticeRowsScreen(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-99, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)) {
  // The view made here belongs to the screen, while DataObject is a plain pointer to it; a
  // caller's view is only borrowed.
  if (DataObject == nullptr) {
    own_view_ = std::make_unique<tableview::TExtTableIndexFilter>();
    DataObject = own_view_.get();
  }
}

TNoticeRowsScreen::~TNoticeRowsScreen() = default;

void TNoticeRowsScreen::DppSwitchClick(bool checked) {
  hide_agreements_ = checked;
  Refresh();
}

// The comparison is exact, so callers must pass trimmed text: "22 " would stay visible. The row is
// recorded as text in InvalidRows, which is created at the first hit.
void TNoticeRowsScreen::HideIfAgreement(int row, std::string_view ident, const std::string& text) {
  if (!hide_agreements_ || ident != kActivityColumn || (text != "2" && text != "22")) return;
  if (!InvalidRows) InvalidRows = std::make_unique<tableview::TRolTexts>();
  InvalidRows->push_back(std::to_string(row));
}

void TNoticeRowsScreen::ShowAsList(const std::string& table_code, const std::string& title, bool read_only,
                                   const std::string& parameter, int mode) {
  BuildForm(table_code, "Kovradesk", title, false, 50000, read_only, false, true, 1, 1, parameter, mode, nullptr,
            tableview::TFrameOptions{1, 0, 1, 0, 23, 0}, nullptr, 0, true);
  // BuildForm may leave no form. The settings below must come before the modal call at the end,
  // which lasts until the user closes the list.
  if (Form) {
    Form->FReadOnly = true;
    Form->FRowsEditable = false;
    // The lower frame's "Nezobrazovat DPP" hides the agreements' rows.
    if (auto* lower = Form->findChild<mainwindow::TFrameDolni10S*>()) {
      lower->SetFilterHandler([this](QObject* sender) {
        if (auto* box = qobject_cast<QCheckBox*>(sender)) DppSwitchClick(box->isChecked());
      });
    }
  }
  (void)ShowModalAndSave();
}

void TNoticeRowsScreen::MarkedRowKeys(std::vector<std::int32_t>& keys, std::vector<int>& rows) {
  std::vector<std::int32_t> all_keys;
  std::vector<int> all_rows;
  GetCompositeKeys(kNumberColumn, kKindColumn, all_keys, all_rows, kKeyFactor, false);
  keys.clear();
  rows.clear();
  // A key of 0 is dropped together with its row, so keys and rows stay parallel: keys {0, 1201, 0}
  // with rows {1, 2, 3} leave {1201} and {2}.
  for (std::size_t i = 0; i < all_keys.size() && i < all_rows.size(); ++i)
    if (all_keys[i] != 0) {
      keys.push_back(all_keys[i]);
      rows.push_back(all_rows[i]);
    }
}

std::int32_t TNoticeRowsScreen::CurrentRowKey() {
  std::vector<std::int32_t> keys;
  std::vector<int> rows;
  GetCurrentRowCompositeKey(kNumberColumn, kKindColumn, keys, rows, kKeyFactor);
  return keys.empty() ? 0 : keys.front();
}

std::vector<int> TNoticeRowsScreen::RowsOfKey(std::int32_t key) {
  std::vector<std::int32_t> keys;
  std::vector<int> rows, out;
  // The last argument asks for all rows here; MarkedRowKeys passes false to start from the marks.
  GetCompositeKeys(kNumberColumn, kKindColumn, keys, rows, kKeyFactor, true);
  for (std::size_t i = 0; i < keys.size() && i < rows.size(); ++i)
    if (keys[i] == key) out.push_back(rows[i]);
  return out;
}

void TNoticeRowsScreen::WriteOncePerKey(const std::vector<std::int32_t>& keys, const std::vector<int>& rows, int col,
                                        const std::string& text, const std::function<bool(std::int32_t key)>& write) {
  // Remembers for each key whether its write succeeded. With keys {1201, 1201, 1305}, write runs
  // for 1201 and 1305 only, and both rows of 1201 get the text if it returned true. After a failed
  // write the rows keep their old text.
  std::map<std::int32_t, bool> written;
  for (std::size_t i = 0; i < keys.size() && i < rows.size(); ++i) {
    const auto [at, first] = written.emplace(keys[i], false);
    if (first) at->second = write(keys[i]);
    if (at->second && col > 0) SetGridCellText(rows[i], col, text);
  }
}

void TNoticeRowsScreen::MarkChosenRows(const std::function<bool(std::int32_t key, std::uint8_t value)>& write) {
  std::vector<std::int32_t> keys;
  std::vector<int> rows;
  MarkedRowKeys(keys, rows);
  if (keys.empty()) return;
  const int col = GridColumn(kCancelColumn);
  // Any text in the first row's cancel cell means restore for all: with marks "ZRUŠ", "", "" each
  // key is written with 0, also those not cancelled.
  const bool restore = !GetGridCellText(rows.front(), col).empty();
  const std::uint8_t value = restore ? 0 : 1;
  WriteOncePerKey(keys, rows, col, restore ? "" : kCancelledText,
                  [&](std::int32_t key) { return write(key, value); });
}

void TNoticeRowsScreen::NewVariableSymbolOfChosenRows(
    const char* symbol_column, const std::function<bool(std::int32_t key, const std::string& symbol)>& write) {
  std::vector<std::int32_t> keys;
  std::vector<int> rows;
  MarkedRowKeys(keys, rows);
  if (keys.empty()) {
    core::ShowInfoBox(kChooseRowsFirst, 'W');
    return;
  }
  // entry keeps what the user typed, so a refused symbol comes back in the next dialog for
  // correction; symbol is what the check hands back for writing. Cancelling the dialog leaves
  // before anything is written.
  std::string entry, symbol;
  for (;;) {
    const std::optional<std::string> typed = platform::dialog_host().ask_text(
        {.caption = "Nový variabilní symbol", .prompt = "Zadejte nový variabilní symbol :", .initial = entry});
    if (!typed) return;
    entry = *typed;
    const char* error = payrolldata::CheckNewVariableSymbol(entry, symbol);
    if (error == nullptr) break;
    core::ShowInfoBox(error, 'W');
  }
  WriteOncePerKey(keys, rows, GridColumn(symbol_column), symbol, [&](std::int32_t key) { return write(key, symbol); });
}

void TNoticeRowsScreen::ShowCancelMarkOfKey(std::int32_t key, bool cancelled) {
  const int col = GridColumn(kCancelColumn);
  for (int r : RowsOfKey(key)) SetGridCellText(r, col, cancelled ? kCancelledText : "");
}

std::unique_ptr<ui::TSloupecRol> NoticeListColumn(const char* ident, const char* caption, const char* long_caption,
                                                  const char* mask, int width) {
  // The mask's first character is not counted: "!9999990" gives a length of 7 and "!00" a length
  // of 2.
  const int length = static_cast<int>(std::string_view(mask).size()) - 1;
  return ui::TSloupecRol::Create(ident, caption, mask, width, 0, ident, 1, length, false, 0, 228, nullptr,
                                 long_caption, "", nullptr, false, false);
}

}  // namespace pel::filings::registrations
