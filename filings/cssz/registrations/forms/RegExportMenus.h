#pragma once
// The "Export" menus the grid edit form builds for the two registration
// list screens: "TExportMenu17" for the 2026 notices (REGZEC, PREZEC for
// the pre-registrations) and "TExportMenu" for the older notices (ONZ, on
// the form kind 6 of form 37). Each runs its engine over the open list
// screen's chosen rows, shows the writer's protocol in a protocol window
// with "Vybrat a označit chybné" (marks the failed rows in the grid) and the
// send panel (the file to Kovralink, the ČSSZ e-portal page).

#include <functional>
#include <memory>
#include <string>

#include <QMenu>

#include "filings/cssz/registrations/export/OnzExportMenu.h"
#include "filings/cssz/registrations/export/RegExportMenu.h"
#include "filings/cssz/registrations/regzec/RegFilingFrame.h"
#include "ui/dialogs/U_Infotext.h"

class QAction;
class QFrame;
class QPushButton;

namespace pel::tableview {
class THrprik;
}

namespace pel::filings::registrations {


// The protocol window of the exports: the text window with its send panel
// PnSendFile ("Odeslat přes QVX" BtSendQvx, the e-portal button
// BitBtnportal with its export's own page).
class TRegExportProtocolForm : public ui::TInfotextForm {
 public:
  explicit TRegExportProtocolForm(QWidget* owner);
  // Shows the lines (the earlier ones go), the mark button and the panel.
  void ShowExport(const core::TExtInfotext* lines, bool mark_button, bool send_panel);
  [[nodiscard]] QPushButton* BtOznac() const { return bt_oznac_; }

  QPushButton* BtSendQvx = nullptr;  // the text window's BtnQVX
};

// Opens a web address: the context's open_address
// (RegistrationFormOpeners.h), else the desktop's browser.
void OpenRegExportAddress(const std::string& address);

class TExportMenu17 : public QMenu {
 public:
  // Bindings left unset take the open 2026 list screen, the grid form's
  // actions and marking, the save dialog and the session's Kovralink.
  TExportMenu17(QWidget* parent, tableview::THrprik* form, cssz::regexport::TRegExportBindings bindings = {});

  [[nodiscard]] cssz::regexport::TRegExportMenu& Engine() { return *engine_; }
  [[nodiscard]] TRegExportProtocolForm* ProtocolForm() const { return protocol_; }

  QMenu* MenXML = nullptr;
  QAction* MenXMLVse = nullptr;
  QAction* MenXMLOzn = nullptr;
  QAction* MenXMLOznAkt = nullptr;
  QAction* MenXMLZatrzene = nullptr;
  QAction* MenPortal = nullptr;
  // Kept ready for a host; no host of the program places them.
  QAction* MenTiskPom = nullptr;
  QAction* MenTiskSes = nullptr;
  QAction* MenZrusPom = nullptr;
  QAction* MenZrusAkt = nullptr;
  QAction* MenZrusVyb = nullptr;
  QAction* PMenZrusPom = nullptr;
  QAction* PMenZrusAkt = nullptr;
  QAction* PMenZrusVyb = nullptr;
  QAction* PMenAktPom = nullptr;
  QAction* PMenAkt = nullptr;

 private:
  void Export(int mode);

  std::unique_ptr<cssz::regexport::TRegExportMenu> engine_;
  TRegExportProtocolForm* protocol_ = nullptr;
  cssz::regexport::TRegExportBindings bindings_;
  cssz::regzec::TRegNoticeSource source_;
  bool confirmed_ = false;
};

// The "Export" menu of the social-security list screens by the grid form's
// screen kind: the older registration notices (6, ONZ), the JMHZ reports
// (16, with the ZIP variants and, in January to April 2026, the discount
// correction), the sick-leave cases (24, "Nempri" and "Ukončení"), 14 and
// 25. The export kind follows the screen kind (ExportKindOfScreen).
class TExportMenu : public QMenu {
 public:
  // Bindings left unset take the open list screen, the grid form's
  // actions and marking, the save dialog and the session's Kovralink.
  TExportMenu(QWidget* parent, tableview::THrprik* form, cssz::regexport::TOnzExportBindings bindings = {},
              int screen_kind = 6);

  [[nodiscard]] cssz::regexport::TOnzExportMenu& Engine() { return *engine_; }
  [[nodiscard]] TRegExportProtocolForm* ProtocolForm() const { return protocol_; }
  [[nodiscard]] int ScreenKind() const { return screen_kind_; }

  QMenu* MenXML = nullptr;
  QMenu* MenXMLZip = nullptr;
  QMenu* MenXMLN = nullptr;
  QMenu* MenXMLU = nullptr;
  QAction* MenXMLVse = nullptr;
  QAction* MenXMLOzn = nullptr;
  QAction* MenXMLOznAkt = nullptr;
  QAction* MenXMLZatrzene = nullptr;
  QAction* MenXMLZrus = nullptr;
  QAction* MenXMLNeZrus = nullptr;
  QAction* MenXMLVseZip = nullptr;
  QAction* MenXMLOznZip = nullptr;
  QAction* MenXMLOznAktZip = nullptr;
  QAction* MenXMLZatrzeneZip = nullptr;
  QAction* MenXMLPomlka = nullptr;
  QAction* MenXMLOpravaCZ = nullptr;
  QAction* MenXMLVseN = nullptr;
  QAction* MenXMLOznN = nullptr;
  QAction* MenXMLOznAktN = nullptr;
  QAction* MenXMLVseU = nullptr;
  QAction* MenXMLOznU = nullptr;
  QAction* MenXMLOznAktU = nullptr;
  // Placed by the grid form in its print, edit and pop-up menus (the
  // cancel/restore entries not on the JMHZ screen).
  QAction* MenTiskSes = nullptr;
  QAction* MenZrusAkt = nullptr;
  QAction* MenZrusVyb = nullptr;
  QAction* PMenZrusAkt = nullptr;
  QAction* PMenZrusVyb = nullptr;
  QAction* PMenAkt = nullptr;

 private:
  void Export(int code, int which = 0);
  void ShowProtocol();

  std::unique_ptr<cssz::regexport::TOnzExportMenu> engine_;
  TRegExportProtocolForm* protocol_ = nullptr;
  int screen_kind_ = 6;
  bool confirmed_ = false;
};

// Registers both menus for the grid form: "TExportMenu17" and, for the
// screen kinds 6, 14, 16, 24 and 25, "TExportMenu".
void RegisterRegistrationExportMenus();

}  // namespace pel::filings::registrations
