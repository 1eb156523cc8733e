/*
 * Shows the dialog from which the yearly tax settlement and its four annexes are filled, edited,
 * printed and exported. On construction it makes the missing files and loads the statement, then
 * every button click runs through Guarded, which turns exceptions into message boxes. Most actions
 * first look for a replacement in the openers of the application context and otherwise use the
 * built-in way or say that it is not available. The statement object is shared by the pages and
 * the payer form, each of which opens its file and closes it again. OpenTaxSettlementForm runs the
 * dialog, and RegisterTaxSettlementTableForm makes it reachable as table form 99.
 */
#include "filings/tax/forms/F_DanPrij.h"

#include "filings/tax/forms/TaxFormOpeners.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>
#include <utility>

#include "core/app/map_links.h"
#include "core/app/message_box.h"
#include "core/inform/F_Inform.h"
#include "core/inform/window_metrics.h"
#include "core/protocol/ExtInfotext.h"
#include "filings/tax/TaxFilePair.h"
#include "filings/tax/TaxFilingExport.h"
#include "filings/tax/TaxStatement.h"
#include "filings/tax/annexforms/U_S_VZDP1.h"
#include "filings/tax/forms/TaxStatementPages.h"
#include "filings/tax/forms/TaxStatementPrint.h"
#include "filings/withholding/forms/PayerForm.h"
#include "base/files/TCommonException.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::filings::tax {

namespace {

// Follows directly after the annex number in the question, hence the line break at its start.
constexpr const char* kRefillTail =
    "\ra naplní ji znovu aktuálními daty z mezd.\rTakže pokud jste již měli data poeditovaná, tak o všechny změny "
    "přijdete\rChcete skutečně pokračovat?";

bool AskToContinue(const std::string& text) {
  return core::InformYesNo("Pokračovat?", text, false) == core::mrYes;
}

// Every number other than 1 to 3 ends up as annex 4, so callers have to pass 1 to 4.
TaxStatementPiece AnnexPiece(int annex) {
  switch (annex) {
    case 1: return TaxStatementPiece::Annex1;
    case 2: return TaxStatementPiece::Annex2;
    case 3: return TaxStatementPiece::Annex3;
    default: return TaxStatementPiece::Annex4;
  }
}

// The error code variant answers false when the path cannot be examined, where the other variant
// would throw. The path is first matched to the letter case found on disk.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(platform::resolve_path_case(path), ec);
}

void NotAvailable(const std::string& what) { (void)core::ShowInfoBox(what + " není v této verzi programu k dispozici.", 'W'); }

}  // namespace

// Slashes at the end of the configured host are removed before the path is added, so "host" and
// "host//" lead to the same address. An empty host is left empty.
std::string TaxSettlementPortalAddress() {
  std::string host = core::GetMapLinkSettings().tax_portal_host;
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + kTaxPortalFormPath + "?" + kTaxSettlementPortalQuery;
}

// The codes do not follow the annex numbers: annex 1 has W102T and annex 2 has W101T. A number
// outside 1 to 4 gives an empty text.
const char* TaxAnnexScreenCode(int annex) {
  static const char* const kCodes[4] = {"W102T", "W101T", "W168T", "W169T"};
  return annex >= 1 && annex <= 4 ? kCodes[annex - 1] : "";
}

// Pairs with the screen codes above, with the same swap of the first two: annex 1 is form 101,
// annex 2 is form 100. Outside 1 to 4 the answer is -1.
int TaxAnnexTableForm(int annex) {
  static const int kForms[4] = {101, 100, 167, 168};
  return annex >= 1 && annex <= 4 ? kForms[annex - 1] : -1;
}

// Without registered openers the reference goes to a static object with no actions set, so callers
// may keep the reference and need only test the single action they want.
const TTaxSettlementActions& TF_VyuctDanPrij::Actions() const {
  static const TTaxSettlementActions kNone;
  const auto* openers = context_.FindLayerOpeners<TTaxFormOpeners>();
  return openers != nullptr ? openers->settlement : kNone;
}

TF_VyuctDanPrij::TF_VyuctDanPrij(QWidget* owner, TTaxStatementPaths paths)
    : QDialog(owner), paths_(std::move(paths)) {
  setObjectName("F_VyuctDanPrij");
  setWindowTitle(QString::fromUtf8("Vyúčtování daně z příjmů ze závislé činnosti"));
  auto* layout = new QVBoxLayout(this);
  // Every button gets its click wrapped in Guarded, so an exception does not travel into Qt's
  // event handling. With auto-default off, Enter does not press a button that happens to have the
  // focus.
  const auto button = [this](QWidget* parent, const char* name, const char* caption, void (TF_VyuctDanPrij::*click)(),
                             bool enabled) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setEnabled(enabled);
    connect(b, &QPushButton::clicked, this, [this, click] { Guarded([this, click] { (this->*click)(); }); });
    return b;
  };
  // The group joins the dialog's layout at once, so the order of these calls is the order on the
  // screen.
  const auto group = [&](const char* name, const char* caption) {
    auto* g = new QGroupBox(QString::fromUtf8(caption), this);
    g->setObjectName(name);
    layout->addWidget(g);
    return g;
  };
  const auto note = [](QGroupBox* g, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), g);
    l->setWordWrap(true);
    return l;
  };

  QGroupBox* g = group("gb_Zastupce", " Údaje o zástupci - daňový subjekt ");
  auto* gl = new QHBoxLayout(g);
  // Buttons created with false here work on the settlement's files and stay disabled until
  // EnableSettlementButtons has run. The refill, print and export buttons are usable from the
  // start.
  payer_button_ = button(g, "b_Zastupce", "Zástupce/Subjekt", &TF_VyuctDanPrij::b_ZastupceClick, false);
  gl->addWidget(payer_button_);

  g = group("gb_Vyuctovani", " Vyúčtování daně z příjmů ze závislé činnosti ");
  gl = new QHBoxLayout(g);
  page_buttons_[0] = button(g, "b_Strana1", "Úvodní", &TF_VyuctDanPrij::b_Strana1Click, false);
  page_buttons_[1] = button(g, "b_Strana2", "Část I.", &TF_VyuctDanPrij::b_Strana2Click, false);
  page_buttons_[2] = button(g, "b_Strana3", "Část II.", &TF_VyuctDanPrij::b_Strana3Click, false);
  for (QPushButton* b : page_buttons_) gl->addWidget(b);
  gl->addWidget(button(g, "b_VyucDanPrij_VytvorSoubor", "Znovu naplnit",
                       &TF_VyuctDanPrij::b_VyucDanPrij_VytvorSouborClick, true));
  gl->addWidget(button(g, "b_VyucDanPrijTisk", "Tisk", &TF_VyuctDanPrij::b_VyucDanPrijTiskClick, true));

  g = group("gb_Priloha1", " Příloha č. 1 - Počet zaměstnanců ");
  gl = new QHBoxLayout(g);
  annex_buttons_[0] = button(g, "b_Priloha1", "Příloha č. 1", &TF_VyuctDanPrij::b_Priloha1Click, false);
  gl->addWidget(annex_buttons_[0]);
  gl->addWidget(button(g, "b_Priloha1_VytvorSoubor", "Znovu naplnit", &TF_VyuctDanPrij::b_Priloha1_VytvorSouborClick,
                       true));
  gl->addWidget(button(g, "b_Pril1Tisk", "Tisk", &TF_VyuctDanPrij::b_Pril1TiskClick, true));

  g = group("gb_Priloha2", " Příloha č. 2 - Přehled souhrnných údajů ");
  auto* grid = new QGridLayout(g);
  annex_buttons_[1] = button(g, "b_Priloha2", "Příloha č. 2", &TF_VyuctDanPrij::b_Priloha2Click, false);
  grid->addWidget(annex_buttons_[1], 0, 0);
  grid->addWidget(button(g, "b_Pril2_VytvorSoubor", "Znovu naplnit z kmene",
                         &TF_VyuctDanPrij::b_Pril2_VytvorSouborClick, true),
                  0, 1);
  grid->addWidget(note(g, "Do přílohy č. 2 jsou zahrnuti všichni cizinci (rezidenti i nerezidenti).\r\nPokud "
                          "potřebujete jinak, můžete si nevyhovující řádky upravit-smazat."),
                  1, 0, 1, 2);

  g = group("gb_Priloha3", " Příloha č. 3 - Opravy záloh na daň ");
  grid = new QGridLayout(g);
  annex_buttons_[2] = button(g, "b_Priloha3", "Příloha č. 3", &TF_VyuctDanPrij::b_Priloha3Click, false);
  grid->addWidget(annex_buttons_[2], 0, 0);
  grid->addWidget(button(g, "b_Pril3_VytvorSoubor", "Znovu naplnit z kmene",
                         &TF_VyuctDanPrij::b_Pril3_VytvorSouborClick, true),
                  0, 1);
  grid->addWidget(
      note(g, "V příloze č. 3 si můžete nevyhovující řádky upravit-smazat.\r\nNebo naopak zadat další"), 1, 0, 1, 2);

  g = group("gb_Priloha4", " Příloha č. 4 - Opravy daňového bonusu ");
  grid = new QGridLayout(g);
  annex_buttons_[3] = button(g, "b_Priloha4", "Příloha č. 4", &TF_VyuctDanPrij::b_Priloha4Click, false);
  grid->addWidget(annex_buttons_[3], 0, 0);
  grid->addWidget(button(g, "b_Pril4_VytvorSoubor", "Znovu naplnit z kmene",
                         &TF_VyuctDanPrij::b_Pril4_VytvorSouborClick, true),
                  0, 1);
  grid->addWidget(
      note(g, "V příloze č. 4 si můžete nevyhovující řádky upravit-smazat.\r\nNebo naopak zadat další"), 1, 0, 1, 2);

  layout->addWidget(button(this, "b_VytvorSoubor", "Znovu naplnit data z kmenových údajů",
                           &TF_VyuctDanPrij::b_VytvorSouboryClick, true));
  layout->addWidget(
      button(this, "b_ExportXML", "Exportovat data pro FÚ ( soubor XML)", &TF_VyuctDanPrij::b_ExportXMLClick, true));
  QPushButton* web = button(this, "b_WebDP", "Přejít na web Daňového portálu", &TF_VyuctDanPrij::b_WebDPClick, true);
  layout->addWidget(web);
  layout->addWidget(button(this, "b_Konec", "Ukončit", &TF_VyuctDanPrij::b_KonecClick, true));

  browser_menu_ = new QMenu(web);
  browser_menu_->setObjectName("PopupMenuWeb");
  struct Item {
    int tag;
    const char* name;
    const char* caption;
  };
  // The tags are the positions, counted from 1, in the browser list of VyberProhlizecClick; both
  // have to keep the same order.
  for (const Item& item : {Item{1, "mi_Edge", "Otevřít v Edge"}, Item{2, "mi_Explorer", "Otevřít v Exploreru"},
                           Item{3, "mi_Firefox", "Otevřít ve Firefoxu"}, Item{4, "mi_Chrome", "Otevřít v Chrome"},
                           Item{5, "mi_Opera", "Otevřít v Opeře"}, Item{6, "mi_Zakladni", "Otevřít v základním"}}) {
    if (item.tag == 6) browser_menu_->addSeparator();
    QAction* a = browser_menu_->addAction(QString::fromUtf8(item.caption));
    a->setObjectName(item.name);
    a->setData(item.tag);
    if (item.tag == 6) a->setToolTip(QString::fromUtf8("Otevřít v systému přednastaveném prohlížeči"));
    // The tag is copied into the handler because the item is gone once the loop has ended.
    connect(a, &QAction::triggered, this, [this, tag = item.tag] { Guarded([this, tag] { VyberProhlizecClick(tag); }); });
  }
  // Qt sends the request signal connected below only under this policy. A right click then opens
  // the browser list at the mouse, while a left click goes straight to the page.
  web->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(web, &QWidget::customContextMenuRequested, this,
          [this, web](const QPoint& at) { browser_menu_->popup(web->mapToGlobal(at)); });

  // Stands last because it enables the buttons made above. It may throw, in which case the dialog
  // is not constructed at all.
  FormCreate();
}

TF_VyuctDanPrij::~TF_VyuctDanPrij() = default;

// 0 stands for the statement itself and 1 to 4 for the annexes, whose paths are stored from index
// 0. The file examined is the one chosen from the new and the edited version.
bool TF_VyuctDanPrij::EffectiveFileExists(int annex) const {
  if (annex == 0) return FileExists(ChooseCurrentFile(paths_.new_statement, paths_.edited_statement));
  const auto i = static_cast<std::size_t>(annex - 1);
  return FileExists(ChooseCurrentFile(paths_.new_annex[i], paths_.edited_annex[i]));
}

void TF_VyuctDanPrij::LoadStatement(int code, const char* message) {
  // The object is created once and then loaded again after each refill, so the pages keep working
  // with the same one.
  if (!statement_) statement_ = std::make_unique<TDanPrijVyuct_obj>(paths_.new_statement, paths_.edited_statement);
  if (statement_->Load() != kTaxRead) throw base::TCommonException(code, message);
  // Read for the screen only; each page opens the file for itself.
  statement_->CloseFile();
}

void TF_VyuctDanPrij::FormCreate() {
  // Annex 1 is made with the statement, so either missing means the whole
  // settlement is made anew.
  if (!EffectiveFileExists(0) || !EffectiveFileExists(1)) {
    // A registered action replaces the built-in generator completely; its result is judged in the
    // same way.
    const auto& create = Actions().create;
    const bool made = create ? create(TaxStatementPiece::All)
                             : GenerateTaxStatementPiece(paths_, TaxStatementPiece::All);
    if (!made)
      throw base::TCommonException(5900, "Nepodařilo se vytvořit soubor parametrů pro\rVyúčtování daně z příjmů");
  }
  // The buttons come first and the loading after, but if the loading fails the exception ends the
  // construction and the dialog does not appear.
  EnableSettlementButtons();
  LoadStatement(5901, "Nepodařilo se načíst soubor parametrů pro\rVyúčtování daně z příjmů");
}

void TF_VyuctDanPrij::EnableSettlementButtons() {
  for (QPushButton* b : page_buttons_) b->setEnabled(true);
  payer_button_->setEnabled(true);
  for (QPushButton* b : annex_buttons_) b->setEnabled(true);
}

// The program's own exception shows itself with its code and text; any other standard exception is
// shown by its message. After either one the dialog stays open and usable.
void TF_VyuctDanPrij::Guarded(const std::function<void()>& click) {
  try {
    click();
  } catch (const base::TCommonException& e) {
    e.Show();
  } catch (const std::exception& e) {
    (void)core::InformOk("Chyba", e.what());
  }
}

void TF_VyuctDanPrij::ShowPage(int page) {
  // A second user's file is shown for viewing; one that cannot be read at
  // all is not shown.
  if (statement_->OpenForWrite(kTaxSettlementViewOnlyNote) < 2) {
    // A replacement gets the page number and the opened statement. In the built-in way every
    // number except 1 and 2 leads to the third page.
    const auto& show = Actions().show_page;
    if (show) {
      show(page, *statement_);
    } else if (page == 1) {
      (void)ShowStatementPage1(*statement_);
    } else if (page == 2) {
      (void)ShowStatementPage2(*statement_);
    } else {
      (void)ShowStatementPage3(*statement_);
    }
  }
  // Reached also when the file could not be opened for showing, so the next page starts from a
  // closed file.
  statement_->CloseFile();
}

void TF_VyuctDanPrij::b_ZastupceClick() {
  if (statement_->OpenForWrite(kTaxSettlementViewOnlyNote) < 2) {
    const auto& open = Actions().open_payer;
    if (open) {
      open(1, *statement_);
    } else {
      NotAvailable("Formulář údajů o zástupci");
    }
  }
  statement_->CloseFile();
}

void TF_VyuctDanPrij::b_VyucDanPrij_VytvorSouborClick() {
  // The file is closed before the question, as the refill is about to write it anew.
  statement_->CloseFile();
  if (!AskToContinue("Tato akce smaže již vytvořený formulář a údaje o zástupci\ra naplní je znovu aktuálními daty z "
                     "mezd.\rTakže pokud jste již měli data poeditovaná, tak o všechny změny přijdete\rChcete skutečně "
                     "pokračovat?"))
    return;
  const auto& create = Actions().create;
  // Makes the statement only and leaves the annexes as they are; b_VytvorSouboryClick is the one
  // that makes everything.
  if (!(create ? create(TaxStatementPiece::Statement) : GenerateTaxStatementPiece(paths_, TaxStatementPiece::Statement)))
    throw base::TCommonException(5902, "Nepodařilo se vytvořit soubor\rVyúčtování daně z příjmů");
  // The screen still holds the old data at this point, so the statement is read again from the new
  // file.
  EnableSettlementButtons();
  LoadStatement(5903, "Nepodařilo se načíst soubor pro\rVyúčtování daně z příjmů");
}

void TF_VyuctDanPrij::b_VytvorSouboryClick() {
  statement_->CloseFile();
  if (!AskToContinue("Tato akce smaže již vytvořené formuláře a všechny přílohy\ra naplní je znovu aktuálními daty z "
                     "mezd.\rTakže pokud jste již měli data poeditovaná, tak o všechny změny přijdete\rChcete skutečně "
                     "pokračovat?"))
    return;
  // Same course as the refill of the statement alone, but for all pieces, so edits in the annexes
  // are lost as well.
  const auto& create = Actions().create;
  if (!(create ? create(TaxStatementPiece::All) : GenerateTaxStatementPiece(paths_, TaxStatementPiece::All)))
    throw base::TCommonException(5900, "Nepodařilo se vytvořit soubory\rVyúčtování daně z příjmů");
  EnableSettlementButtons();
  LoadStatement(5901, "Nepodařilo se načíst soubor pro\rVyúčtování daně z příjmů");
}

// True only when the annex was really made. A refused question and a failed generator both give
// false, and only the failure shows a message.
bool TF_VyuctDanPrij::RefillAnnex(int annex) {
  const auto i = static_cast<std::size_t>(annex - 1);
  // Annexes 3 and 4 ask only when there are edits to lose.
  const bool asks = annex <= 2 || FileExists(paths_.edited_annex[i]);
  // Annexes 1 and 2 ask every time. Annex 3 without an edited file, for example, is made at once
  // without a question.
  if (asks && !AskToContinue("Tato akce smaže již vytvořenou přílohu č." + std::to_string(annex) + kRefillTail))
    return false;
  const auto& create = Actions().create;
  const bool made = create ? create(AnnexPiece(annex)) : GenerateTaxStatementPiece(paths_, AnnexPiece(annex));
  // A failure disables the annex's button, since there is nothing reliable to open; the next
  // successful refill enables it again.
  annex_buttons_[i]->setEnabled(made);
  if (!made)
    (void)core::InformOk("Chyba",
                         "Nepodařilo se vytvořit soubor\rVyúčtování daně z příjmů - Příloha č." + std::to_string(annex));
  return made;
}

void TF_VyuctDanPrij::OpenAnnex(int annex) {
  // The two annexes of corrections are made on first opening. If that is refused or fails, no
  // table is opened.
  if ((annex == 3 || annex == 4) && !EffectiveFileExists(annex) && !RefillAnnex(annex)) return;
  const std::string code = TaxAnnexScreenCode(annex);
  const auto& open = Actions().open_annex;
  if (open) {
    // The opener answers true when the table is to be shown again, so the empty loop repeats it
    // until it answers false.
    while (open(annex, code)) {
    }
    return;
  }
  const int form = TaxAnnexTableForm(annex);
  const tableview::TTableFormOpener* opener = tableview::TableFormOpener(form);
  // Without a registered table the user is told its number, for example 167 for annex 3.
  if (opener == nullptr) {
    NotAvailable("Tabulka " + std::to_string(form));
    return;
  }
  tableview::TTableFormCall call;
  call.form = form;
  call.table_code = code;
  call.read_only = false;
  // Follows the same rule as above: the call is repeated unchanged for as long as the opener
  // returns true.
  while ((*opener)(call)) {
  }
}

void TF_VyuctDanPrij::b_VyucDanPrijTiskClick() {
  if (Actions().print_statement) {
    Actions().print_statement();
  } else {
    PrintTaxStatementPages();
  }
}

void TF_VyuctDanPrij::b_Pril1TiskClick() {
  const auto& print = Actions().print_annex1;
  if (print) {
    print();
  } else {
    NotAvailable("Tisk přílohy č. 1");
  }
}

void TF_VyuctDanPrij::b_ExportXMLClick() {
  // The filing holds all four annexes: the corrections are made first when
  // their files are missing.
  for (const int annex : {3, 4})
    if (!EffectiveFileExists(annex)) (void)RefillAnnex(annex);
  // The result of the refills above is not looked at, so the export goes on after a refused or
  // failed one.
  if (Actions().export_xml) {
    Actions().export_xml(paths_);
    return;
  }
  core::TExtInfotext protocol;
  (void)ExportTaxStatementXml(protocol, paths_);
  // The protocol window appears only when the export has written at least one line to it.
  if (protocol.Count() > 0) (void)core::ProtocolViewer().ShowProtocol(protocol, core::TProtocolWindowSettings{});
}

void TF_VyuctDanPrij::b_WebDPClick() {
  const std::string address = TaxSettlementPortalAddress();
  if (Actions().open_page) {
    Actions().open_page(address);
  } else {
    (void)core::OpenUrlInBrowser(address, core::GetPreferredBrowser());
  }
}

// The chosen browser is stored as the preferred one before the page opens, so later plain clicks
// on the button use it too. Tag 4, for example, stores "c"; a tag outside 1 to 6 changes nothing
// and opens nothing.
void TF_VyuctDanPrij::VyberProhlizecClick(int tag) {
  static const char* const kBrowsers[6] = {"e", "i", "f", "c", "o", "x"};
  if (tag < 1 || tag > 6) return;
  core::SetPreferredBrowser(kBrowsers[tag - 1]);
  b_WebDPClick();
}

// Escape is handled here and not passed on, so it goes through close() and not through the
// dialog's own rejection.
void TF_VyuctDanPrij::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    (void)close();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TF_VyuctDanPrij::FormShow() { core::RaiseNotesWindow(this); }

// The base class handles the event first, then the notes window is raised over the dialog; this
// happens on every showing.
void TF_VyuctDanPrij::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// The result tells whether the call was dealt with, not whether the settlement was shown: an
// exception that shows its own message also gives true. Only another standard exception gives
// false.
bool OpenTaxSettlementForm() {
  try {
    // Constructed inside the try block because making and loading the files may already throw.
    TF_VyuctDanPrij form(nullptr, TTaxStatementPaths::FromStartParams());
    const auto* openers = base::CurrentAppContext().FindLayerOpeners<TTaxFormOpeners>();
    // A registered show_form receives the finished dialog in place of the modal loop.
    if (openers != nullptr && openers->settlement.show_form) {
      openers->settlement.show_form(form);
    } else {
      (void)form.exec();
    }
    return true;
  } catch (const base::TCommonException& e) {
    e.Show();
    return true;
  } catch (const std::exception&) {
    (void)core::InformOk("Chyba", "Při zpracování: formuláře Daně z příjmu došlo k chybě");
    return false;
  }
}

void RegisterTaxSettlementTableForm(base::AppContext& context) {
  // The payer form both settlements share and the print of annex 1 come
  // from their own libraries.
  auto& actions = context.LayerOpeners<TTaxFormOpeners>().settlement;
  // Fills in the action for which the dialog itself has no built-in form; until then the payer
  // button only reports that the form is not available.
  actions.open_payer = [](int, TDanPrijVyuct_obj& statement) {
    (void)withholding::ShowPayerIdentificationForm(statement);
  };
  actions.print_annex1 = [] { (void)annexforms::PrintAnnex1(); };
  tableview::RegisterTableFormOpener(99, [](const tableview::TTableFormCall&) {
    (void)OpenTaxSettlementForm();
    // False ends the repeat loop of a caller such as the one in OpenAnnex, so the dialog is shown
    // once per call.
    return false;
  });
}

}  // namespace pel::filings::tax
