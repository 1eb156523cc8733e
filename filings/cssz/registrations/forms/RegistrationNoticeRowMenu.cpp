#include "filings/cssz/registrations/forms/RegistrationNoticeRowMenu.h"

#include <QAction>
#include <QMenu>

#include <memory>
#include <string>
#include <utility>

#include "core/inform/F_Inform.h"
#include "filings/cssz/registrations/forms/F_22_ONZ.h"
#include "payrolldata/registrations/NoticeRowActions.h"

namespace pel::filings {

payrolldata::Type_SocPO_obj* OpenRegistrationNoticeOfRow(payrolldata::TExtObjectListSocPO& list, int list_kind,
                                                         std::int64_t row_key) {
  payrolldata::Type_SocPO_obj* notice = payrolldata::RegistrationNoticeOfRow(list, row_key);
  if (!notice) return nullptr;
  return ShowRegistrationNoticeEditor(list, list_kind, *notice);
}

QMenu* CreateRegistrationNoticeRowMenu(QWidget* parent, payrolldata::TExtObjectListSocPO& list, int list_kind,
                                       std::function<std::int64_t()> row_key) {
  auto* menu = new QMenu(parent);
  menu->setObjectName("pm_OznameniRadek");
  QAction* open = menu->addAction(QString::fromUtf8("Aktualizace oznámení"));
  open->setObjectName("m_OtevritOznameni");
  QAction* cancel = menu->addAction(QString::fromUtf8("Zrušit / obnovit oznámení"));
  cancel->setObjectName("m_ZrusitOznameni");
  QAction* symbol = menu->addAction(QString::fromUtf8("Nový variabilní symbol"));
  symbol->setObjectName("m_NovyVS");
  auto key = std::make_shared<std::function<std::int64_t()>>(std::move(row_key));
  QObject::connect(open, &QAction::triggered, menu,
                   [&list, list_kind, key] { (void)OpenRegistrationNoticeOfRow(list, list_kind, (*key)()); });
  QObject::connect(cancel, &QAction::triggered, menu,
                   [&list, key] { (void)payrolldata::SetRegistrationNoticeCancelled(list, (*key)(), 2); });
  QObject::connect(symbol, &QAction::triggered, menu, [&list, key] {
    bool ok = false;
    const std::string text =
        core::InputTextDialog("Nový variabilní symbol", "Zadejte nový variabilní symbol oznámení", 10, ok);
    if (ok) (void)payrolldata::SetRegistrationNoticeSymbol(list, (*key)(), text);
  });
  return menu;
}

}  // namespace pel::filings
