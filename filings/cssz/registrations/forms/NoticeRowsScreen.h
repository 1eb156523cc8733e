#pragma once
// What the registration notice list screens of both layouts do alike with
// their rows: rows and notices meet by the row key personal number x 100 +
// kind code (SP001, SP2MR), every notice of a key is written once however
// many of its rows are chosen, and every row of a key shows what its
// notices share.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/message_box.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WU_Roluj.h"
#include "ui/grid/KovraGrid.h"

namespace pel::filings::registrations {

inline constexpr const char* kChooseRowsFirst = "Nejdříve vyberte položky( řádky ) !!!";
inline constexpr const char* kCancelledText = "ZRUŠ";

class TNoticeRowsScreen : public tableview::TKovraRol {
 public:
  // Without a view of the caller's the screen keeps one of its own.
  explicit TNoticeRowsScreen(tableview::TExtTableIndexFilter* data);
  ~TNoticeRowsScreen() override;

  // The row key's columns: personal number x kKeyFactor + kind code.
  static constexpr int kKeyFactor = 100;
  static constexpr const char* kNumberColumn = "SP001";
  static constexpr const char* kKindColumn = "SP2MR";
  static constexpr const char* kCancelColumn = "SP046";
  // The employee's activity kind, whose agreements ("2", "22") the
  // agreements switch hides.
  static constexpr const char* kActivityColumn = "Y3f";

  // The agreements switch: on hides the rows of agreements to perform work.
  void DppSwitchClick(bool checked);
  [[nodiscard]] bool HideAgreements() const { return hide_agreements_; }

  // The declared screen built as the read-only list it is, shown modally
  // and saved.
  void ShowAsList(const std::string& table_code, const std::string& title, bool read_only,
                  const std::string& parameter, int mode);

 protected:
  // With the switch on, a row whose activity cell holds an agreement is
  // left out of the grid.
  void HideIfAgreement(int row, std::string_view ident, const std::string& text);

  // The marked rows and every row of the same key; without a marked row
  // the base answers a key 0 for every row, which is no choice.
  void MarkedRowKeys(std::vector<std::int32_t>& keys, std::vector<int>& rows);
  // The row key of the grid's current row; 0 without one.
  [[nodiscard]] std::int32_t CurrentRowKey();
  // Every row of a key (a key's notices share their marks).
  [[nodiscard]] std::vector<int> RowsOfKey(std::int32_t key);
  [[nodiscard]] int GridColumn(const char* ident) { return ColumnIndexByName(ident) + 1; }

  // Cancels or restores the notices of the marked rows (the first marked
  // row decides for all of them) through `write(key, 1 cancel / 0 restore)`.
  void MarkChosenRows(const std::function<bool(std::int32_t key, std::uint8_t value)>& write);
  // Asks for a new variable symbol (again after a refused one) and gives it
  // to the notices of the marked rows through `write`; the rows of a key
  // whose notices took it show it in `symbol_column`.
  void NewVariableSymbolOfChosenRows(const char* symbol_column,
                                     const std::function<bool(std::int32_t key, const std::string& symbol)>& write);
  // After a key's mark was toggled: its rows show the notices' mark.
  void ShowCancelMarkOfKey(std::int32_t key, bool cancelled);

 private:
  // Writes each key once and shows `text` in the rows of the keys written.
  void WriteOncePerKey(const std::vector<std::int32_t>& keys, const std::vector<int>& rows, int col,
                       const std::string& text, const std::function<bool(std::int32_t key)>& write);

  std::unique_ptr<tableview::TExtTableIndexFilter> own_view_;
  bool hide_agreements_ = false;
};

// A column of a notice list: shown, never edited, as long as its mask.
[[nodiscard]] std::unique_ptr<ui::TSloupecRol> NoticeListColumn(const char* ident, const char* caption,
                                                                const char* long_caption, const char* mask, int width);

// Makes the list screen of one notice kind into slot and shows it: nothing
// when it cannot be made (CreateScreen has said why), "<title>\r<none>" when
// it holds no notice; otherwise its columns, the list and the save.
template <class Screen, class Make>
void OpenNoticeRowsScreen(std::unique_ptr<Screen>& slot, const std::string& title, const std::string& none, Make make,
                          const std::string& table_code, bool read_only, const std::string& parameter, int mode) {
  if (!tableview::CreateScreen(title, [&] { slot = make(); }, [&] { slot.reset(); })) return;
  Screen& s = *slot;
  if (s.Notices().Count() == 0) {
    core::ShowInfoBox(title + "\r" + none, 'W');
    slot.reset();
    return;
  }
  s.DeclareColumns();
  s.ShowAsList(table_code, title, read_only, parameter, mode);
}

}  // namespace pel::filings::registrations
