#pragma once
// What the list screen of the older registration notices offers on its
// current row: open the row's notice in its editor, cancel it or take the
// cancellation back, and give it a new variable symbol. The row is its key,
// personal number x 100 + kind code.

#include <cstdint>
#include <functional>

class QMenu;
class QWidget;

namespace pel::payrolldata {
class Type_SocPO_obj;
class TExtObjectListSocPO;
}  // namespace pel::payrolldata

namespace pel::filings {

// The notice of the row opened in the editor modally; nullptr (and no
// window) when no notice matches the key.
payrolldata::Type_SocPO_obj* OpenRegistrationNoticeOfRow(payrolldata::TExtObjectListSocPO& list, int list_kind,
                                                         std::int64_t row_key);

// The row actions as a menu over the list; row_key gives the current row's
// key when an action runs. The actions: "m_OtevritOznameni" (the editor),
// "m_ZrusitOznameni" (toggles the cancellation), "m_NovyVS" (asks for the
// symbol, at most 10 characters).
QMenu* CreateRegistrationNoticeRowMenu(QWidget* parent, payrolldata::TExtObjectListSocPO& list, int list_kind,
                                       std::function<std::int64_t()> row_key);

}  // namespace pel::filings
