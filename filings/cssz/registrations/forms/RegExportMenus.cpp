/*
 * Builds the two export menus, connects their entries to an export engine and shows the engine's
 * protocol afterwards. A constructor first fills the bindings its caller left unset with lambdas
 * over the open list screen, the grid form and the save dialog, then moves them into the engine
 * and only then creates the entries. An export entry goes through Export, which clears confirmed_,
 * runs the engine and opens the protocol only if the wrapped save dialog set the flag during the
 * run. The remaining connected entries hand their tag to the engine's ActionClick.
 * RegisterRegistrationExportMenus makes both menus known to the grid frame factory by name.
 */
#include "filings/cssz/registrations/forms/RegExportMenus.h"

#include <QAction>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QFrame>
#include <QPushButton>
#include <QUrl>

#include "filings/cssz/registrations/forms/RegistrationFormOpeners.h"
#include "filings/cssz/registrations/forms/RegistrationList2026.h"
#include "filings/cssz/registrations/forms/OlderRegistrationList.h"
#include "filings/cssz/registrations/onz/OnzDocument.h"
#include "filings/jmhz/screens/forms/JmhzExportForm.h"
#include "payrolldata/registrations/Notices2026.h"
#include "payrolldata/registrations/OlderNotices.h"
#include "tableview/forms/GridFrameFactory.h"
#include "tableview/forms/WLForm.h"
#include "ui/dialogs/save_as.h"

namespace pel::filings::registrations {

namespace rx = cssz::regexport;

void OpenRegExportAddress(const std::string& address) {
  // The context is looked up at each call, so a menu built earlier still follows the opener that
  // is set now. A set opener replaces the desktop's browser entirely.
  if (const TRegistrationFormOpeners* openers = CurrentRegistrationFormOpeners();
      openers != nullptr && openers->open_address) {
    openers->open_address(address);
    return;
  }
  QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

namespace {

// Name and folder go by reference, and the result ends up in confirmed_ of either menu, which
// decides whether the protocol window follows.
bool AskSaveFile(QWidget* parent, std::string& name, std::string& folder, const std::string& extension) {
  return ui::AskSaveAs(parent, name, folder, extension, true);
}

// Creates the action, stores it in the menu's field and returns it. It neither adds the action to
// a menu nor connects it: a caller that skips addAction gets an entry that exists as a child of
// owner but is not shown in the menu.
QAction* Entry(QObject* owner, QAction*& field, const char* object_name, const char* caption, int tag,
               const char* hint = nullptr) {
  field = new QAction(QString::fromUtf8(caption), owner);
  field->setObjectName(QString::fromLatin1(object_name));
  // The tag is stored for whoever inspects the action; the click handlers below capture their own
  // copy of the number and do not read it back.
  field->setData(tag);
  if (hint != nullptr) field->setStatusTip(QString::fromUtf8(hint));
  // A caption of "-" marks a separator. TExportMenu17 relies on this when it leaves separators
  // without a click handler.
  if (std::string_view(caption) == "-") field->setSeparator(true);
  return field;
}

// The older notices chosen on the list screen; the screen made the index
// list, so the screen lets it go when the writer is done.
class TScreenOnzSelection : public cssz::onz::TOnzNoticeSelection {
 public:
  // To be built right after the screen's GetExportData has succeeded, since the index list read
  // here is the one made for the chosen rows.
  explicit TScreenOnzSelection(onzlist::TSocPOKovraRoluj& screen)
      : TOnzNoticeSelection(&screen.Notices(), screen.Notices().Parameters(), screen.Notices().PrectiIndexOL()),
        screen_(screen) {}
  // Lets the index list go even when the writer ends early, for example by an exception. Inside a
  // destructor the virtual call resolves to this class's own RestoreIndex.
  ~TScreenOnzSelection() override { RestoreIndex(); }
  TScreenOnzSelection(const TScreenOnzSelection&) = delete;
  TScreenOnzSelection& operator=(const TScreenOnzSelection&) = delete;
  void RestoreIndex() override {
    // The screen may have been closed while the selection lived, so its address is compared with
    // the open screen before the reference is used.
    if (onzlist::OnzNoticeListScreen() == &screen_) screen_.FreeChosenNotices();
  }

 private:
  onzlist::TSocPOKovraRoluj& screen_;
};

}  // namespace

// ---- the protocol window -------------------------------------------------------------------

TRegExportProtocolForm::TRegExportProtocolForm(QWidget* owner) : ui::TInfotextForm(owner) {
  setObjectName(QStringLiteral("InfotextForm"));
  setWindowTitle(QString::fromUtf8("Výpis :"));
  KeepTextOnClose();
  // The text window's own send panel.
  BtSendQvx = BtnQVX;
}

void TRegExportProtocolForm::ShowExport(const core::TExtInfotext* lines, bool mark_button, bool send_panel) {
  Clear();
  // A null protocol leaves the window empty, yet it is still shown with the buttons asked for.
  if (lines != nullptr)
    for (const core::TDisplayLine& line : lines->DisplayLines()) AppendStyled(line.text, line.style);
  bt_oznac_->setVisible(mark_button);
  PnSendFile->setVisible(send_panel);
  // show() returns at once, unlike exec(), so the export call ends while the window stays up.
  // raise() brings forward a window still open from an earlier export.
  show();
  raise();
}

// ---- the REGZEC and PREZEC menu ------------------------------------------------------------

TExportMenu17::TExportMenu17(QWidget* parent, tableview::THrprik* form, rx::TRegExportBindings bindings)
    : QMenu(QStringLiteral("Export"), parent) {
  setObjectName(QStringLiteral("TExportMenu17"));
  if (!bindings.export_data) {
    // The engine receives a pointer to the menu's own source_, not a copy. Its content holds until
    // the next export overwrites it, and it dies with the menu.
    bindings.export_data = [this](int mode) -> cssz::regzec::TRegNoticeSource* {
      TSocPOKovraRoluj* screen = RegistrationNoticeListScreen();
      // GetExportData is called for its side effect, the index of the chosen notices, and must
      // therefore precede PrectiIndexOL below. Null means that nothing can be exported; for an
      // empty choice the screen has already told the user.
      if (screen == nullptr || screen->GetExportData(mode) == nullptr) return nullptr;
      payrolldata::TExtObjectListSocPO26& list = screen->Notices();
      // Cleared first, so that an employer from the previous export does not remain when the list
      // has no parameters this time.
      source_ = {};
      source_.list = &list;
      source_.index_field = list.PrectiIndexOL();
      if (list.Parameters() != nullptr) source_.employer = cssz::regzec::EmployerFromHeader(*list.Parameters());
      return &source_;
    };
  }
  if (!bindings.export_option) {
    bindings.export_option = [] {
      TSocPOKovraRoluj* screen = RegistrationNoticeListScreen();
      return screen == nullptr ? 0 : screen->GetExportOption();
    };
  }
  if (!bindings.protocol_closed) {
    bindings.protocol_closed = [] {
      // The screen is looked up again here because it may have been closed while the protocol
      // window was open.
      if (TSocPOKovraRoluj* screen = RegistrationNoticeListScreen()) (void)screen->Reactivate();
    };
  }
  // The form is captured as a raw pointer and must outlive the menu's use of it. In the
  // registration below it is also the menu's parent. Without a form these two bindings stay as the
  // caller gave them.
  if (form != nullptr) {
    if (!bindings.action) bindings.action = [form](int tag) { form->BPosliRadekClick(tag); };
    if (!bindings.mark_rows)
      bindings.mark_rows = [form](const std::function<bool(const std::vector<std::string>&)>& p) {
        form->OznacRadkyFiltr(p);
      };
  }
  if (!bindings.ask_output_file)
    bindings.ask_output_file = [this](std::string& name, std::string& folder, const std::string& extension) {
      return AskSaveFile(this, name, folder, extension);
    };
  // Whether the user confirmed a file: a cancelled dialog leaves the window
  // as the last export left it.
  auto ask = bindings.ask_output_file;
  // The wrapper goes around a dialog supplied by the caller as well, so confirmed_ is set either
  // way. It calls the copy in ask, because the binding itself is being replaced and would
  // otherwise call itself without end.
  bindings.ask_output_file = [this, ask](std::string& name, std::string& folder, const std::string& extension) {
    confirmed_ = ask(name, folder, extension);
    return confirmed_;
  };
  // The bindings must be complete by now: they are moved into the engine, and later changes to the
  // local object would not reach it.
  engine_ = std::make_unique<rx::TRegExportMenu>(std::move(bindings));

  MenXML = addMenu(QStringLiteral("--> XML"));
  MenXML->setObjectName(QStringLiteral("MenXML"));
  MenXML->menuAction()->setData(12);
  // One number serves as the action's tag and as the mode given to Export, so it cannot be changed
  // without changing what the engine exports.
  const auto item = [this](QAction*& action, const char* object_name, const char* caption, int tag) {
    MenXML->addAction(Entry(MenXML, action, object_name, caption, tag));
    connect(action, &QAction::triggered, this, [this, tag] { Export(tag); });
  };
  item(MenXMLVse, "MenXMLVse", "Všechny", rx::kAllRows);
  item(MenXMLOzn, "MenXMLOzn", "Jen Označené", rx::kMarkedRows);
  item(MenXMLOznAkt, "MenXMLOznAkt", "Jen Aktuální řádek", rx::kCurrentRow);
  item(MenXMLZatrzene, "MenXMLZatrzene", "Jen Zatržené", rx::kTickedRows);

  addAction(Entry(this, MenPortal, "MenPortal", "-> Eportál", 30));
  MenPortal->setVisible(false);

  // Unlike item above, this does not add the entry to the menu. Entries may share a tag:
  // MenZrusAkt and PMenZrusAkt both send 3 to ActionClick and differ only in name and caption.
  const auto action = [this](QAction*& field, const char* object_name, const char* caption, int tag,
                             const char* hint = nullptr) {
    Entry(this, field, object_name, caption, tag, hint);
    if (!field->isSeparator()) connect(field, &QAction::triggered, this, [this, tag] { engine_->ActionClick(tag); });
  };
  action(PMenAktPom, "PMenAktPom", "-", 30);
  action(PMenAkt, "PMenAkt", "Aktualizuj údaje ", 1, "Aktualizuj údaje ");
  action(MenTiskPom, "MenTiskPom", "-", 20);
  action(MenTiskSes, "MenTiskSes", "Sestav", 2);
  action(MenZrusPom, "MenZrusPom", "-", 20);
  action(MenZrusAkt, "MenZrusAkt", "Zruš/Obnov aktuální položku", 3, "Zruš/Obnov aktuální položku");
  action(MenZrusVyb, "MenZrusVyb", "Zrušit/Obnovit vybrané", 4, "Zrušit/Obnovit vybrané (označené)");
  action(PMenZrusPom, "PMenZrusPom", "-", 20);
  action(PMenZrusAkt, "PMenZrusAkt", "Zruš/Obnov aktuální", 3, "Zruš/Obnov aktuální položku");
  action(PMenZrusVyb, "PMenZrusVyb", "Zruš/Obnov vybrané", 4, "Zruš/Obnov vybrané (označené)");
}

void TExportMenu17::Export(int mode) {
  // The flag may still be true from the last export. If the engine stops before it asks for a
  // file, for example because no row is chosen, a stale true would bring up the old protocol
  // again.
  confirmed_ = false;
  engine_->XmlExportClick(mode);
  if (!confirmed_) return;
  // The window is made on the first confirmed export and then reused. The connections belong
  // inside this branch, since repeating them for each export would run every handler several times
  // per click.
  if (protocol_ == nullptr) {
    protocol_ = new TRegExportProtocolForm(this);
    connect(protocol_, &ui::TInfotextForm::markErrorsClicked, this, [this] { engine_->MarkFailedRows(); });
    protocol_->OnSendToSubmission = [this](QObject*) { (void)engine_->SendFileToClient(); };
    // The address is read at the click, so the button opens the page of the latest export and not
    // that of the export which created the window.
    protocol_->OnOpenPortal = [this] { OpenRegExportAddress(engine_->Window().portal_address); };
    connect(protocol_, &QDialog::finished, this, [this] { engine_->ProtocolClosed(); });
  }
  // Read after the run, because caption and flags are the engine's present state. The caption is
  // set each time, as the reused window would keep the previous one.
  const rx::TRegExportWindow& w = engine_->Window();
  protocol_->BitBtnportal->setText(QString::fromStdString(w.portal_caption));
  protocol_->ShowExport(engine_->Protocol(), w.mark_button, w.send_panel);
}

// ---- the ONZ menu --------------------------------------------------------------------------

TExportMenu::TExportMenu(QWidget* parent, tableview::THrprik* form, rx::TOnzExportBindings bindings, int screen_kind)
    : QMenu(QStringLiteral("Export"), parent), screen_kind_(screen_kind) {
  setObjectName(QStringLiteral("TExportMenu"));
  if (!bindings.export_data) {
    bindings.export_data = [](int code) -> std::unique_ptr<cssz::onz::TOnzNoticeSelection> {
      onzlist::TSocPOKovraRoluj* screen = onzlist::OnzNoticeListScreen();
      if (screen == nullptr || screen->GetExportData(code) == nullptr) return nullptr;
      // The engine owns the selection, and destroying it releases the screen's chosen notices. It
      // is made only when the screen accepted the choice.
      return std::make_unique<TScreenOnzSelection>(*screen);
    };
  }
  // This writer and the JMHZ export data below are fetched once, while the menu is built. The open
  // list screen, in contrast, is looked up at each export.
  if (!bindings.kind_writer) bindings.kind_writer = rx::CurrentSickLeaveScreenKindWriter();
  if (!bindings.jmhz.export_data) bindings.jmhz.export_data = jmhz::screens::CurrentJmhzScreenExportData();
  if (!bindings.jmhz.ask_sections) bindings.jmhz.ask_sections = jmhz::screens::AskJmhzExportSections;
  if (form != nullptr) {
    if (!bindings.action) bindings.action = [form](int tag) { form->BPosliRadekClick(tag); };
    if (!bindings.mark_rows)
      bindings.mark_rows = [form](const std::function<bool(const std::vector<std::string>&)>& p) {
        form->OznacRadkyFiltr(p);
      };
  }
  if (!bindings.ask_output_file)
    bindings.ask_output_file = [this](std::string& name, std::string& folder, const std::string& extension) {
      return AskSaveFile(this, name, folder, extension);
    };
  auto ask = bindings.ask_output_file;
  bindings.ask_output_file = [this, ask](std::string& name, std::string& folder, const std::string& extension) {
    confirmed_ = ask(name, folder, extension);
    return confirmed_;
  };
  // The JMHZ part gets the same wrapped dialog, even in place of one the caller set there. Without
  // it a confirmed JMHZ export would leave confirmed_ false and show no protocol.
  bindings.jmhz.ask_output_file = bindings.ask_output_file;
  engine_ = std::make_unique<rx::TOnzExportMenu>(std::move(bindings));
  engine_->SetExportKind(rx::ExportKindOfScreen(screen_kind));

  const int k = screen_kind;
  // which: 0 the export kind's run, 1 NEMPRI, 2 HUZPN.
  const auto item = [this](QMenu* menu, QAction*& action, const char* object_name, const char* caption, int code,
                           int which = 0) {
    menu->addAction(Entry(menu, action, object_name, caption, code));
    connect(action, &QAction::triggered, this, [this, code, which] { Export(code, which); });
  };
  MenXML = addMenu(QStringLiteral("--> XML"));
  MenXML->setObjectName(QStringLiteral("MenXML"));
  MenXML->menuAction()->setData(12);
  // Both submenus use the codes 0, 1 and 2, and only the second number tells them apart: the
  // current row is (2, 1) under Nempri and (2, 2) under Ukončení, which Export sends to
  // NemPriClick and HzupnClick.
  if (k == 24) {
    MenXMLN = MenXML->addMenu(QStringLiteral("Nempri"));
    MenXMLN->setObjectName(QStringLiteral("MenXMLN"));
    item(MenXMLN, MenXMLVseN, "MenXMLVseN", "Všechny", 0, 1);
    item(MenXMLN, MenXMLOznN, "MenXMLOznN", "Jen Označené", 1, 1);
    item(MenXMLN, MenXMLOznAktN, "MenXMLOznAktN", "Jen Aktuální řádek", 2, 1);
    MenXMLU = MenXML->addMenu(QString::fromUtf8("Ukončení"));
    MenXMLU->setObjectName(QStringLiteral("MenXMLU"));
    item(MenXMLU, MenXMLVseU, "MenXMLVseU", "Všechny", 0, 2);
    item(MenXMLU, MenXMLOznU, "MenXMLOznU", "Jen Označené", 1, 2);
    item(MenXMLU, MenXMLOznAktU, "MenXMLOznAktU", "Jen Aktuální řádek", 2, 2);
  } else {
    if (k == 16) {
      MenXMLZip = addMenu(QStringLiteral("--> Zip(XML)"));
      MenXMLZip->setObjectName(QStringLiteral("MenXMLZip"));
      MenXMLZip->menuAction()->setData(13);
      // The ZIP entries leave which at 0 and so run through XmlClick like the plain ones; the code
      // alone separates them, 100 to 102 here against 0 to 2 for the same three choices.
      item(MenXMLZip, MenXMLVseZip, "MenXMLVseZip", "Všechny", 100);
      item(MenXMLZip, MenXMLOznZip, "MenXMLOznZip", "Jen Označené", 101);
      item(MenXMLZip, MenXMLOznAktZip, "MenXMLOznAktZip", "Jen Aktuální řádek", 102);
      item(MenXMLZip, MenXMLZatrzeneZip, "MenXMLZatrzeneZip", "Jen Zatržené", 105);
    }
    // Decided once, at construction: a later change of the processing period shows only in a menu
    // built after it.
    const auto [year, month] = engine_->ProcessingPeriod();
    if (rx::HasDiscountCorrectionItem(k, year, month)) {
      addAction(Entry(this, MenXMLPomlka, "MenXMLPomlka", "-", 18));
      item(this, MenXMLOpravaCZ, "MenXMLOpravaCZ", "--> XML(Oprava slevy u CZ)", 14);
    }
    item(MenXML, MenXMLVse, "MenXMLVse", "Všechny", 0);
    item(MenXML, MenXMLOzn, "MenXMLOzn", "Jen Označené", 1);
    // The same caption carries a different code by screen: kOnzCurrent on screen 6, 2 on the
    // others.
    item(MenXML, MenXMLOznAkt, "MenXMLOznAkt", "Jen Aktuální řádek", k == 6 ? rx::kOnzCurrent : 2);
    item(MenXML, MenXMLZatrzene, "MenXMLZatrzene", "Jen Zatržené", rx::kOnzTicked);
    if (k == 6) {
      MenXML->addSeparator();
      item(MenXML, MenXMLZrus, "MenXMLZrus", "Jen Zrušené", rx::kOnzCancelled);
      item(MenXML, MenXMLNeZrus, "MenXMLNeZrus", "Jen Nezrušené", rx::kOnzNotCancelled);
    }
  }

  // The entries the grid form takes into its print, edit and pop-up menus.
  const auto placed = [this](QAction*& field, const char* object_name, const char* caption, int tag,
                             const char* place, const char* hint = nullptr) {
    Entry(this, field, object_name, caption, tag, hint);
    // The property tells the grid form which of its menus takes the entry: "print", "edit" or
    // "popup".
    field->setProperty(tableview::kMenuEntryPlace, place);
    addAction(field);
    connect(field, &QAction::triggered, this, [this, tag] { engine_->ActionClick(tag); });
  };
  placed(MenTiskSes, "MenTiskSes", "Sestav", 2, "print");
  // On screen 16 these four fields stay null, so code that reaches for them must test them first.
  if (k != 16) {
    placed(MenZrusAkt, "MenZrusAkt", "Zruš/Obnov aktuální položku", 3, "edit", "Zruš/Obnov aktuální položku");
    placed(MenZrusVyb, "MenZrusVyb", "Zrušit/Obnovit vybrané", 4, "edit", "Zrušit/Obnovit vybrané (označené)");
    placed(PMenZrusAkt, "PMenZrusAkt", "Zruš/Obnov aktuální", 3, "popup", "Zruš/Obnov aktuální položku");
    placed(PMenZrusVyb, "PMenZrusVyb", "Zruš/Obnov vybrané", 4, "popup", "Zruš/Obnov vybrané (označené)");
  }
  placed(PMenAkt, "PMenAkt", "Aktualizuj údaje ", 1, "popup", "Aktualizuj údaje ");
}

void TExportMenu::Export(int code, int which) {
  confirmed_ = false;
  // Any value of which other than 1 and 2 runs the export of the kind set in the constructor. The
  // flag is cleared before, as in TExportMenu17::Export.
  if (which == 1) engine_->NemPriClick(code);
  else if (which == 2) engine_->HzupnClick(code);
  else engine_->XmlClick(code);
  if (!confirmed_) return;
  ShowProtocol();
}

void TExportMenu::ShowProtocol() {
  if (protocol_ == nullptr) {
    protocol_ = new TRegExportProtocolForm(this);
    connect(protocol_, &ui::TInfotextForm::markErrorsClicked, this, [this] { engine_->MarkErroneousRows(); });
    protocol_->OnSendToSubmission = [this](QObject*) { (void)engine_->SendLastFile(); };
    protocol_->OnOpenPortal = [this] {
      // For kinds other than JMHZ the click does nothing, in step with the portal button being
      // hidden for them below.
      if (engine_->ExportKind() == rx::kExportJmhz) OpenRegExportAddress(engine_->Jmhz().Window().portal_address);
    };
  }
  const rx::TOnzExportWindow& w = engine_->Window();
  protocol_->ShowExport(engine_->Protocol(), w.mark_button, w.send_panel);
  // Both branches set both buttons, since the window is reused and would otherwise keep an earlier
  // state. The send button follows the JMHZ engine's flag in one branch and is on in the other;
  // the panel around them still follows w.send_panel.
  if (engine_->ExportKind() == rx::kExportJmhz) {
    const jmhz::screens::TJmhzExportWindow& j = engine_->Jmhz().Window();
    protocol_->BitBtnportal->setText(QString::fromStdString(j.portal_caption));
    protocol_->BitBtnportal->setVisible(true);
    protocol_->BtSendQvx->setVisible(j.send_button);
  } else {
    protocol_->BitBtnportal->setVisible(false);
    protocol_->BtSendQvx->setVisible(true);
  }
}

void RegisterRegistrationExportMenus() {
  tableview::TGridFrameFactory& factory = tableview::TGridFrameFactory::Instance();
  // The form is passed twice, as Qt parent, which then owns the menu, and as the grid the menu
  // acts on.
  factory.Register("TExportMenu17", [](const tableview::TFrameRequest& r) -> QWidget* {
    return new TExportMenu17(r.form, r.form);
  });
  // The screens that put the menu first in their main menu; the others
  // that ask for it run without.
  factory.Register("TExportMenu", [](const tableview::TFrameRequest& r) -> QWidget* {
    const int k = r.form_kind;
    if (k != 6 && k != 14 && k != 16 && k != 24 && k != 25) return nullptr;
    return new TExportMenu(r.form, r.form, {}, k);
  });
}

}  // namespace pel::filings::registrations
