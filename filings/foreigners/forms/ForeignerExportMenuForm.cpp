/*
 * Builds the Export menu and carries each of its items into the export engine. The constructor
 * fills the bindings the caller left unset and moves them into the engine. An item then passes its
 * selection code through Export, and the engine comes back through the show_protocol binding to
 * open the window. The list screen's source is read once, while a menu is built, so it must be set
 * before that.
 */
#include "filings/foreigners/forms/ForeignerExportMenuForm.h"

#include <QAction>
#include <QWidget>

#include "base/app/AppContext.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"
#include "ui/dialogs/U_ExtInfotext.h"
#include "ui/dialogs/save_as.h"

namespace pel::filings::foreigners {

namespace {

// The slot's type is local to this function, so other code reaches the source only through the set
// and clear functions below.
TForeignerNoticeExportSource& Source() {
  struct TSlot {
    TForeignerNoticeExportSource value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

bool AskSaveFile(QWidget* parent, std::string& name, std::string& folder, const std::string& extension) {
  return ui::AskSaveAs(parent, name, folder, extension);
}

}  // namespace

void SetForeignerNoticeExportSource(TForeignerNoticeExportSource source) { Source() = std::move(source); }
void ClearForeignerNoticeExportSource() { Source() = {}; }

TExportMenu16::TExportMenu16(QWidget* parent, TForeignerExportBindings bindings) : QMenu(QStringLiteral("Export"), parent) {
  setObjectName(QStringLiteral("TExportMenu16"));
  // A binding from the caller wins, and the two are tested apart. The functions are copied, so
  // clearing the source later leaves this menu working.
  if (!bindings.export_data && Source().export_data) bindings.export_data = Source().export_data;
  if (!bindings.export_option && Source().export_option) bindings.export_option = Source().export_option;
  if (!bindings.ask_output_file) {
    bindings.ask_output_file = [this](std::string& name, std::string& folder, const std::string& extension) {
      return AskSaveFile(this, name, folder, extension);
    };
  }
  if (!bindings.show_protocol) {
    bindings.show_protocol = [this](const core::TExtInfotext& protocol, const core::TProtocolWindowSettings& settings) {
      ShowProtocol(protocol, settings);
    };
  }
  engine_ = std::make_unique<TForeignerExportMenu>(std::move(bindings));

  MenXML = addMenu(QStringLiteral("--> XML"));
  MenXML->setObjectName(QStringLiteral("MenXML"));
  // The action parameter refers to the member it fills. The slot captures the tag by value, as
  // this helper is gone when the item is clicked: "Jen Aktuální řádek" runs Export(2).
  const auto item = [this](QAction*& action, const char* object_name, const char* caption, int tag) {
    action = MenXML->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromLatin1(object_name));
    action->setData(tag);
    connect(action, &QAction::triggered, this, [this, tag] { Export(tag); });
  };
  item(MenXMLVse, "MenXMLVse", "Všechny", kAllRows);
  item(MenXMLOzn, "MenXMLOzn", "Jen Označené", kMarkedRows);
  item(MenXMLOznAkt, "MenXMLOznAkt", "Jen Aktuální řádek", kCurrentRow);
  item(MenXMLZatrzene, "MenXMLZatrzene", "Jen Zatržené", kTickedRows);

  // The portal entry stands in the form's own menu bar (its third place).
  MenPortal = addAction(QString::fromUtf8("-> Portál ÚP"));
  MenPortal->setObjectName(QStringLiteral("MenPortal"));
  MenPortal->setData(30);
  MenPortal->setProperty(tableview::kMenuEntryPlace, "main3");
  connect(MenPortal, &QAction::triggered, this, [this] { (void)engine_->OpenPortalPage(); });
}

void TExportMenu16::Export(int selection_code) {
  // The export runs first, since it may itself refill the window. The refresh below skips show and
  // raise.
  engine_->ExportXml(selection_code);
  // An export that found nothing to write leaves the window as the last one
  // showed it; with nothing left to hand over, its send buttons go.
  if (protocol_ != nullptr && !protocol_->PnSendFile->isHidden() && !engine_->SendPanelShown() &&
      engine_->Protocol() != nullptr)
    protocol_->ShowProtocol(*engine_->Protocol(), engine_->ProtocolSettings());
}

void TExportMenu16::ShowProtocol(const core::TExtInfotext& protocol, const core::TProtocolWindowSettings& settings) {
  // The menu is the window's parent, so Qt deletes it with the menu.
  if (protocol_ == nullptr) protocol_ = new ui::TExtInfotextForm(this);
  protocol_->ShowProtocol(protocol, settings);
  protocol_->show();
  protocol_->raise();
  protocol_->activateWindow();
}

void RegisterForeignerExportMenu() {
  // No bindings are passed, so the source must be set before the form builds the menu.
  tableview::TGridFrameFactory::Instance().Register("TExportMenu16", [](const tableview::TFrameRequest& r) -> QWidget* {
    return new TExportMenu16(r.form);
  });
}

}  // namespace pel::filings::foreigners
