#pragma once
// The list of the received sick-leave notices, one notice a row, with their
// read marks in "UnReadNotIndex.DTA" and the print of the chosen ones; one
// class design for both generations. The 2025 list ("Přehledu
// notifikací/odpovědí e-neschopenek") shows the notices and benefit answers
// of MZ_DPN25.DTA; the older one ("Přehledu notifikací e-neschopenek", table
// form 196) those of MZ_DPN.DTA without the column of the benefit kind. The
// case list opens it over the notices of the cases chosen there; opened on
// its own it reads the whole notice file.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sickleave/records/Dpn25List.h"
#include "sickleave/records/DpnList.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::sickleave::screens {

inline constexpr const char* kNotificationListTitle = "Přehledu notifikací/odpovědí e-neschopenek";
inline constexpr const char* kOlderNotificationListTitle = "Přehledu notifikací e-neschopenek";
inline constexpr const char* kNotificationKeyColumn = "12304";
inline constexpr int kOlderNotificationListForm = 196;

template <class Gen>
struct NoticeListGeneration;
template <>
struct NoticeListGeneration<dpn25::Generation> {
  using NoticeList = dpn25::TExtObjectListDpn25;
  static constexpr bool kOlder = false;
};
template <>
struct NoticeListGeneration<dpn::Generation> {
  using NoticeList = dpn::TExtObjectListDpn;
  static constexpr bool kOlder = true;
};

// What a generation's notification list asks outside itself, filled by the
// program on its context (AppContext::LayerOpeners) and asked through the
// screen's own context.
template <class Gen>
struct TNotificationListOpeners {
  using NoticeList = typename NoticeListGeneration<Gen>::NoticeList;
  // The notification print over the notice list's current view; unset,
  // the print does nothing.
  std::function<void(NoticeList& notices)> print_notifications;
  // The choice among the list's selection list: the index chosen, -1 when
  // closed; unset, the selection dialog.
  std::function<int(const std::vector<std::string>& choices, int start)> choose_notice_rows;
};
using TNotificationListOpeners25 = TNotificationListOpeners<dpn25::Generation>;
using TNotificationListOpenersOlder = TNotificationListOpeners<dpn::Generation>;

template <class Gen>
class TNoticeListScreen : public tableview::TKovraRol {
 public:
  using Record = typename Gen::Record;
  using NoticeList = typename NoticeListGeneration<Gen>::NoticeList;
  static constexpr bool kOlder = NoticeListGeneration<Gen>::kOlder;

  // `notices` given: its current view is shown and nothing is read;
  // otherwise the file at `notice_file` is read. `read_marks` is the index
  // of unread notices.
  TNoticeListScreen(tableview::TExtTableIndexFilter* data, NoticeList* notices, const std::string& notice_file,
                    std::string read_marks);
  ~TNoticeListScreen() override;

  void DeclareColumns();
  [[nodiscard]] NoticeList& Notices() { return *notices_; }
  [[nodiscard]] const std::vector<std::string>& Choices() const { return choices_; }
  [[nodiscard]] Record* RowNotice(int row) const;

  void GetCellText(int row, int col, std::string& text) override;
  [[nodiscard]] bool IsRowCancelled(int row) override;
  bool GetReadMarkSettings(int& read_mark_col, int& key_col, std::string& index_file, bool& unread_default) override;
  void ExecuteAction(int code) override;
  // The notices of the chosen rows (0 all, 1 marked, 2 current row) made
  // the notice list's current view; nullptr after a warning.
  tableview::TExtTableIndexFilter* GetExportData(int choice) override;

 private:
  std::unique_ptr<NoticeList> own_notices_;
  NoticeList* notices_ = nullptr;
  int view_ = -1;  // the view shown
  std::string read_marks_;
  std::vector<std::string> choices_;
  int made_ = -1, before_ = -1;  // the view made by a choice and the one before it
};

using TNotDpnKovraRoluj = TNoticeListScreen<dpn25::Generation>;
// The older generation's twin of the same design.
using TNotDpnKovraRolujOlder = TNoticeListScreen<dpn::Generation>;
extern template class TNoticeListScreen<dpn25::Generation>;
extern template class TNoticeListScreen<dpn::Generation>;

void ShowNotificationList(const std::string& table_code, tableview::TExtTableIndexFilter* data,
                          dpn25::TExtObjectListDpn25* notices, const std::string& notice_file,
                          const std::string& read_marks);
bool CloseNotificationList();
[[nodiscard]] TNotDpnKovraRoluj* NotificationListScreen();
void ShowOlderNotificationList(const std::string& table_code, tableview::TExtTableIndexFilter* data,
                               dpn::TExtObjectListDpn* notices, const std::string& notice_file,
                               const std::string& read_marks);
bool CloseOlderNotificationList();
[[nodiscard]] TNotDpnKovraRolujOlder* OlderNotificationListScreen();
// Table form 196: the older list over the whole older notice file of the
// company's year.
void RegisterOlderNotificationList();

// The notices of the cases (by IDdpn) that the notification list shows:
// received ones only (an identifier other than empty, "0" and "1"), of
// kinds 1, 2, 3, 5 and 6, or 1 to 6 for the current row's choice.
[[nodiscard]] bool NoticeShownForCases(const dpn25::Type_Dpn_obj& n, const std::vector<std::int32_t>& case_ids,
                                       bool current_row);
// The older notices: kinds 1, 2, 3, 5 and 6 for every choice, the
// identifiers "0" and empty left out.
[[nodiscard]] bool NoticeShownForCases(const dpn::Type_Dpn_obj& n, const std::vector<std::int32_t>& case_ids,
                                       bool current_row);

}  // namespace pel::sickleave::screens
