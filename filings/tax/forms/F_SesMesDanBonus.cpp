/*
 * Lets the user edit, print and export one monthly tax bonus request. RunBonusRequestForm loads
 * the request, opens its file for editing and shows a modal dialog again and again, acting each
 * time on the code with which the dialog closed. The dialog and the runner share one record: the
 * edits are read from it when the form is built and written back when the user agrees to save on
 * closing. Printing, export and the web page therefore run after the dialog has closed and work
 * from the record, not from the edits. A refill leaves the inner loop, remakes the file and starts
 * over with a new record and a new form.
 */
#include "filings/tax/forms/F_SesMesDanBonus.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "filings/tax/forms/TaxFormOpeners.h"
#include "base/app/AppContext.h"
#include "core/app/map_links.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/inform/window_metrics.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "filings/tax/BonusRequest.h"
#include "filings/tax/BonusRequestXml.h"
#include "filings/tax/TaxStatementReading.h"
#include "filings/tax/forms/BonusRequestPrint.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "ui/dialogs/U_Infotext.h"

namespace pel::filings::tax {

namespace {

// Both conversions treat the std::string side as UTF-8.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The form's own colour ($00CAFFFF) for the chosen payment group.
const QColor kChosenGroupColour(0xFF, 0xFF, 0xCA);

// Disabling the group also disables the edits inside it. The background is painted from the
// palette's Window role, which a child widget shows only with auto fill switched on.
void Colour(QGroupBox* group, bool chosen) {
  group->setEnabled(chosen);
  group->setAutoFillBackground(true);
  QPalette palette = group->palette();
  palette.setColor(QPalette::Window, chosen ? kChosenGroupColour : group->style()->standardPalette().color(QPalette::Button));
  group->setPalette(palette);
}

// The current context's hooks, else none: every step the form's own.
const TBonusFormHooks& Hooks() {
  // Static because a reference to it is returned and RunBonusRequestForm holds on to that
  // reference for its whole run.
  static const TBonusFormHooks kOwn;
  const auto* openers = base::CurrentAppContext().FindLayerOpeners<TTaxFormOpeners>();
  return openers != nullptr ? openers->bonus : kOwn;
}

// "Fill again" without a hook: the installed period's file made anew from
// its payroll.
bool RegenerateFromPayroll() {
  // Without start parameters there is no payroll to read, so the answer is false and
  // RunBonusRequestForm ends with false.
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp && GenerateBonusRequest(sp->GetNmdbFilePath(), sp->GetEmdbFilePath());
}

// The result of exec() says nothing about which button was pressed; the code stored by CloseWith
// does.
int ShowModal(TF_MesDanBonus& form) {
  (void)form.exec();
  return form.ClosingButton();
}

// False when the user cancels, and path is then left untouched. Without start parameters the bare
// file name is offered.
bool ChooseExportFile(std::string& path) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // The file name is appended directly, so the folder has to bring its own trailing separator.
  const std::string folder = sp ? sp->GetCompanyExportDir() : std::string();
  const QString chosen = QFileDialog::getSaveFileName(nullptr, {}, Q(folder + "DPZMB1.XML"), "XML (*.XML *.xml)");
  if (chosen.isEmpty()) return false;
  path = S(chosen);
  // A typed name "request" becomes "request.XML", while "request.txt" keeps its extension.
  if (std::filesystem::path(path).extension().empty()) path += ".XML";
  return true;
}

void PrintForm(const TMesDanBon_obj& record) {
  try {
    RunBonusRequestReport(record);
  } catch (const std::exception& e) {
    (void)core::InformOk("Chyba: při vytvoření sestavy", e.what());
  }
  // Reached after a failed report too, because the handler above swallows the exception once it is
  // shown.
  FreeBonusRequestReport();
}

void OpenPage(const std::string& address) { (void)core::OpenUrlInBrowser(address, core::GetPreferredBrowser()); }

}  // namespace

// The form keeps a reference to the record, so the record must outlive it. The edits made through
// AddEdit are filled together by ShowRecord at the end, once all the widgets it touches exist.
TF_MesDanBonus::TF_MesDanBonus(QWidget* owner, TMesDanBon_obj& record) : QDialog(owner), record_(record) {
  setObjectName("F_MesDanBonus");
  setWindowTitle("Žádost - měsíční daňový bonus");
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout;
  auto* month = new QGroupBox(" Za měsíc ", this);
  month->setObjectName("gb_ZaMesic");
  auto* month_layout = new QHBoxLayout(month);
  period_ = new QLabel(month);
  period_->setObjectName("l_Obdobi");
  month_layout->addWidget(period_);
  top->addWidget(month);
  auto* kind = new QGroupBox(" Typ žádosti ", this);
  kind->setObjectName("rg_TypZadosti");
  // Each pair of radio buttons has its own group box as parent. Qt makes radio buttons exclusive
  // among siblings, so choosing the request type leaves the way of refund alone.
  auto* kind_layout = new QHBoxLayout(kind);
  rb_Bezna = new QRadioButton("Běžná", kind);
  rb_Bezna->setObjectName("rb_Bezna");
  rb_Dodatecna = new QRadioButton("Dodatečná", kind);
  rb_Dodatecna->setObjectName("rb_Dodatecna");
  kind_layout->addWidget(rb_Bezna);
  kind_layout->addWidget(rb_Dodatecna);
  top->addWidget(kind);
  layout->addLayout(top);

  auto* overview = new QGroupBox(" Přehled o vyplacených daňových bonusech ", this);
  overview->setObjectName("gb_Prehled");
  auto* grid = new QGridLayout(overview);
  const auto row = [&](int r, const char* caption, QLineEdit* edit) {
    grid->addWidget(new QLabel(caption, overview), r, 0);
    grid->addWidget(edit, r, 1);
  };
  row(0, "ř.1  Celková částka měsíčního daňového bonusu vyplacená \nza kalendářní měsíc všem oprávněným zaměstnancům",
      AddEdit(overview, "ne_MesDanBonCelkem", mb1::kc_bonus_celk, true));
  row(1, "ř.2  Z toho uspokojeno z celkového objemu záloh na daň",
      AddEdit(overview, "ne_ZTohoUspokojeno", mb1::kc_zalohy, true));
  row(2, "ř.3  Výše částky měsíčního daňového bonusu z ř. 1 \nvyplacená z vlastních finančních prostředků",
      AddEdit(overview, "ne_MesDanBonVyplVlastni", mb1::kc_bonus_vl, true));
  row(3, "ř.4  Datum vyplacení měsíčního daňového bonusu", AddEdit(overview, "de_DatumVyplDanBon", mb1::d_bonus, false));
  layout->addWidget(overview);

  auto* refund = new QGroupBox(
      " a)  Žádám o vrácení měsíčního daňového bonusu vyplaceného z vlastních finančních prostředků z řádku 3 (popř. "
      "částky nižší) ",
      this);
  refund->setObjectName("gb_Vraceni");
  auto* refund_layout = new QVBoxLayout(refund);
  auto* amount = new QHBoxLayout;
  amount->addWidget(new QLabel("ve výši", refund));
  amount->addWidget(AddEdit(refund, "ne_VeVysi", mb1::kc_vraceni, true));
  amount->addWidget(new QLabel("Kč", refund));
  auto* way = new QGroupBox(" Vratka na  ", refund);
  way->setObjectName("rg_ZpusobVraceni");
  auto* way_layout = new QHBoxLayout(way);
  rb_Adresa = new QRadioButton("Adresa", way);
  rb_Adresa->setObjectName("rb_Adresa");
  rb_Ucet = new QRadioButton("Účet", way);
  rb_Ucet->setObjectName("rb_Ucet");
  way_layout->addWidget(rb_Adresa);
  way_layout->addWidget(rb_Ucet);
  amount->addWidget(way);
  refund_layout->addLayout(amount);

  // Builds one payment group from a table of edit name, caption, field and number flag, one grid
  // row per entry. The field is passed by pointer because AddEdit keeps its address, which must
  // not be that of a copy in the table.
  const auto group = [&](const char* name, const char* caption,
                         std::initializer_list<std::tuple<const char*, const char*, const TTaxField*, bool>> fields) {
    auto* box = new QGroupBox(caption, refund);
    box->setObjectName(name);
    auto* g = new QGridLayout(box);
    int r = 0;
    for (const auto& [edit_name, label, field, number] : fields) {
      g->addWidget(new QLabel(label, box), r, 0);
      g->addWidget(AddEdit(box, edit_name, *field, number), r, 1);
      ++r;
    }
    refund_layout->addWidget(box);
    return box;
  };
  gb_Ucet = group("gb_PlatbaNaUcet", " Platba na účet ",
                  {{"se_Predcisli", "Předčíslí", &mb1::vr_pbu, false},
                   {"se_CisloUctu", "Číslo účtu", &mb1::vr_c_komds, false},
                   {"se_SmKod", "Směrový kód banky", &mb1::vr_k_bank, false},
                   {"se_SpecSymb", "Spedifický symbol", &mb1::vr_sp_symb, false},
                   {"se_NazevBanky", "Název banky", &mb1::vr_naz_bank, false}});
  gb_Adresa = group("gb_PrijemcePlatby", " Příjemce platby na adresu ",
                    {{"se_Prijmeni", "Příjmení", &mb1::vr_prijmeni, false},
                     {"se_Jmeno", "Jméno", &mb1::vr_jmeno, false},
                     {"se_Titul", "Titul", &mb1::vr_titul, false},
                     {"se_Ulice", "Ulice", &mb1::vr_ulice, false},
                     {"ne_CisloPopisne", "Číslo popisné", &mb1::vr_c_pop, true},
                     {"se_CisloOrientacni", "Číslo orientační", &mb1::vr_c_orient, false},
                     {"se_PSC", "PSČ", &mb1::vr_psc, false},
                     {"se_Obec", "Název obce/městské části", &mb1::vr_naz_obce, false}});
  layout->addWidget(refund);

  auto* buttons = new QHBoxLayout;
  const auto button = [&](const char* name, const char* caption, void (TF_MesDanBonus::*click)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, click);
    buttons->addWidget(b);
    return b;
  };
  // Push buttons in a QDialog are auto-default and could take over the Enter key when focused.
  // Switching that off here and on the other three leaves Enter to b_Formular.
  button("b_Konec", "Konec", &TF_MesDanBonus::b_KonecClick)->setAutoDefault(false);
  QPushButton* form = button("b_Formular", "Formulář", &TF_MesDanBonus::b_FormularClick);
  button("b_Export", "Export XML", &TF_MesDanBonus::b_ExportClick)->setAutoDefault(false);
  button("b_WebFU", "Přejít na web FÚ", &TF_MesDanBonus::b_WebFUClick)->setAutoDefault(false);
  button("b_PuvHodnoty", "Znovu naplnit původními hodnotami", &TF_MesDanBonus::b_PuvHodnotyClick)
      ->setAutoDefault(false);
  form->setDefault(true);
  layout->addLayout(buttons);

  // The clicked signal is sent for user action but not for setChecked, so ShowRecord can set the
  // buttons without marking the form as changed.
  for (QRadioButton* rb : {rb_Bezna, rb_Dodatecna})
    connect(rb, &QRadioButton::clicked, this, &TF_MesDanBonus::rg_TypZadostiClick);
  for (QRadioButton* rb : {rb_Adresa, rb_Ucet})
    connect(rb, &QRadioButton::clicked, this, &TF_MesDanBonus::rg_ZpusobVraceniClick);

  ShowRecord();
  // A form closed untouched asks no question.
  changed_ = false;
}

TF_MesDanBonus::~TF_MesDanBonus() = default;

// The number flag limits what can be typed, while field.kind decides how ShowRecord and UlozData
// convert the value. A field with number set should therefore be of a kind that both handle as a
// whole number.
QLineEdit* TF_MesDanBonus::AddEdit(QWidget* parent, const char* name, const TTaxField& field, bool number) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  if (number) {
    // Whole numbers of up to nine digits.
    edit->setValidator(new QIntValidator(0, 999999999, edit));
    // The largest value, 999999999, fits a 32-bit int, so typed digits cannot overflow the
    // conversion in UlozData.
    edit->setMaxLength(9);
  } else if (field.kind == TaxFieldKind::Text) {
    edit->setMaxLength(field.capacity);
  } else if (field.kind == TaxFieldKind::Date) {
    // Room for a full date such as 31.12.2024, which is ten characters.
    edit->setMaxLength(10);
  }
  // textEdited is sent for typing but not for setText, so filling the form from the record does
  // not count as a change.
  connect(edit, &QLineEdit::textEdited, this, &TF_MesDanBonus::ne_GlobalChange);
  // This map drives both ShowRecord and UlozData; an edit missing from it would be neither filled
  // nor saved. The address of the field is stored, so the field has to live as long as the form.
  edits_[edit] = &field;
  return edit;
}

// Copies the record into the widgets. For the two choices one letter is tested and every other
// value falls to the second button: a request type other than "B" checks rb_Dodatecna, and a way
// of refund other than "U" checks rb_Adresa.
void TF_MesDanBonus::ShowRecord() {
  for (const auto& [edit, field] : edits_) {
    switch (field->kind) {
      case TaxFieldKind::Date: edit->setText(Q(core::DateToDotTextBlank(record_.Date(*field)))); break;
      case TaxFieldKind::Text: edit->setText(Q(record_.Text(*field))); break;
      default: edit->setText(QString::number(record_.Int(*field))); break;
    }
  }
  // The period is shown in a label and is not written back by UlozData.
  core::TYPOBDOBI period{};
  period.MES = static_cast<std::uint8_t>(record_.Int(mb1::bonus_mesic));
  period.ROK = static_cast<std::uint16_t>(record_.Int(mb1::bonus_rok));
  period_->setText(Q(core::PeriodToSlashText(period)));
  (record_.Text(mb1::zad_typ) == "B" ? rb_Bezna : rb_Dodatecna)->setChecked(true);
  (record_.Text(mb1::vr_zpusob) == "U" ? rb_Ucet : rb_Adresa)->setChecked(true);
  // Needed here because setChecked does not run the click handler that would colour the groups.
  ShowPaymentGroups();
}

// The group not chosen is disabled but keeps its texts, and UlozData still saves them, so
// switching the way of refund back and forth loses nothing.
void TF_MesDanBonus::ShowPaymentGroups() {
  const bool account = rb_Ucet->isChecked();
  Colour(gb_Ucet, account);
  Colour(gb_Adresa, !account);
}

void TF_MesDanBonus::ne_GlobalChange() { changed_ = true; }
void TF_MesDanBonus::rg_TypZadostiClick() { changed_ = true; }
void TF_MesDanBonus::rg_ZpusobVraceniClick() {
  changed_ = true;
  ShowPaymentGroups();
}

// The code must be stored before close(), because closing runs FormCloseQuery, which reads it to
// tell a refill from the other buttons.
void TF_MesDanBonus::CloseWith(int code) {
  button_ = code;
  (void)close();
}

// Writes the edits into the record one after another, then saves it. Each exit with false first
// puts back the copy taken at the start, so values already written before the refused one are
// undone. The edits keep what the user typed and can be corrected.
bool TF_MesDanBonus::UlozData() {
  // Every edit is checked before the record takes any of them, so a
  // refused value leaves the record as it was saved last.
  Type_MesDanBon_obj::Record before;
  record_.CopyRecordTo(before);
  for (const auto& [edit, field] : edits_) {
    const std::string text = core::TrimSpaces(S(edit->text()));
    switch (field->kind) {
      case TaxFieldKind::Date: {
        core::TYPDATUM date{};
        if (!core::DotTextToDate(text, true, date)) {
          record_.SetRecord(before);
          (void)core::InformOk("Chyba", "Chybné datum: " + text);
          edit->setFocus();
          return false;
        }
        record_.SetDate(*field, date);
        break;
      }
      // Text goes in as typed, with its outer spaces; the trimmed copy serves dates, numbers and
      // messages.
      case TaxFieldKind::Text: record_.SetText(*field, S(edit->text())); break;
      default: {
        bool ok = true;
        // An empty edit counts as 0 and " 12 " as 12. Text that is not a whole number clears ok
        // and is refused below.
        const int value = text.empty() ? 0 : edit->text().trimmed().toInt(&ok);
        if (!ok) {
          record_.SetRecord(before);
          (void)core::InformOk("Chyba", "Chybné číslo: " + text);
          edit->setFocus();
          return false;
        }
        record_.SetInt(*field, value);
      }
    }
  }
  // The letters mirror the tests in ShowRecord. A record with an empty way of refund shows
  // rb_Adresa, so the next save stores "A" even if the user did not touch that choice.
  record_.SetText(mb1::zad_typ, rb_Dodatecna->isChecked() ? "D" : "B");
  record_.SetText(mb1::vr_zpusob, rb_Ucet->isChecked() ? "U" : "A");
  if (!record_.Save()) {
    // The record keeps what the file holds, so a print or export after a
    // failed save shows the values saved last.
    record_.SetRecord(before);
    return false;
  }
  // Cleared only after a successful save, so a failed one leaves the form asking again on the next
  // close.
  changed_ = false;
  return true;
}

// Decides whether the form may close. A refill skips the question, since the edits are about to be
// replaced. Answer 6 closes only if the save succeeds; 7 closes without saving and leaves changed_
// set, so a form shown again after a print still holds the edits and asks again. Any other answer
// keeps the form open.
bool TF_MesDanBonus::FormCloseQuery() {
  if (button_ == kBonusRefill || !changed_) return true;
  const int answer = core::InformYesNoCancel("Dotaz", "Chcete uložit provedené změny?", true);
  if (answer == 6) return UlozData();
  if (answer == 7) return true;
  return false;
}

void TF_MesDanBonus::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery()) {
    event->accept();
    // The base handler ends the modal loop, and RunBonusRequestForm then carries on with the
    // stored code.
    QDialog::closeEvent(event);
  } else {
    event->ignore();
  }
}

void TF_MesDanBonus::FormShow() { core::RaiseNotesWindow(this); }

// Runs at each showing, including those after a print, an export or the web page.
void TF_MesDanBonus::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Exports what the request holds, so edits the user declined to save are not in the file. A
// cancelled choice of file returns early and leaves the window of the previous export in place.
void TF_MesDanBonus::ExportXml(TZastresMesDanBon_obj& request) {
  std::string path;
  const auto& choose = Hooks().choose_export_file ? Hooks().choose_export_file : ChooseExportFile;
  if (!choose(path)) return;
  core::TExtInfotext protocol;
  request.SetProtocol(&protocol);
  try {
    request.ExportXml(path);
  } catch (const std::exception&) {
    // The failure becomes a line of the protocol instead of leaving the method, so the window
    // below opens in either case and shows it.
    protocol.AddLine("Chyba při ukládání dat do souboru : " + path, core::kLineErrorEmphasised);
  }
  // The protocol is a local object, so the request must let go of its address before this method
  // returns.
  request.SetProtocol(nullptr);
  // The window of the last export stays beside the form until the next
  // export or the form's end.
  delete protocol_window_;
  // As a child of the form it stays usable while the form runs modally again, and it is destroyed
  // with the form.
  protocol_window_ = new ::ui::TInfotextForm(this);
  protocol_window_->setObjectName("InfotextForm");
  protocol_window_->setWindowTitle("Výpis :");
  for (const core::TDisplayLine& line : protocol.DisplayLines()) protocol_window_->AppendStyled(line.text, line.style);
  protocol_window_->show();
}

// The outer loop runs once per loaded file, the inner one once per showing of the form. True means
// the user ended the form; false means the file could not be opened for editing or a refill
// failed.
bool RunBonusRequestForm(QWidget* owner) {
  const TBonusFormHooks& hooks = Hooks();
  for (;;) {
    int button = kBonusEnd;
    {
      auto request = std::make_unique<TZastresMesDanBon_obj>();
      (void)request->Load();
      if (request->Bonus().OpenForEdit("Zkuste prosím později") != 0) {
        // Another user holds the file: the box has said so.
        request->Bonus().CloseFile();
        return false;
      }
      auto form = std::make_unique<TF_MesDanBonus>(owner, request->Bonus());
      // The same form object is shown again, so unsaved edits and the export's protocol window
      // survive a print, an export or a visit to the web page.
      for (;;) {
        // Without this, closing the window by its frame could repeat the action of the previous
        // showing.
        form->ResetClosingButton();
        button = hooks.show ? hooks.show(*form) : ShowModal(*form);
        if (button == kBonusExport) {
          form->ExportXml(*request);
        } else if (button == kBonusForm) {
          (hooks.print ? hooks.print : PrintForm)(request->Bonus());
        } else if (button == kBonusWeb) {
          const std::string address = std::string("https://adisepo.mfcr.cz") + kBonusFormWebPath + "?" +
                                      kBonusFormWebQuery;
          (hooks.open_page ? hooks.open_page : OpenPage)(address);
        } else {
          // Ending, a refill and any code not handled above leave the inner loop.
          break;
        }
      }
      // The file is closed, and the form goes before the record it refers to. Both must be done
      // before a refill writes the file anew below.
      request->Bonus().CloseFile();
      form.reset();
      // The wrapper goes here, and with it a saved new file becomes the
      // edited one.
    }
    if (button != kBonusRefill) return true;
    // After a successful refill the outer loop goes round and loads the new file into a fresh
    // request and form.
    if (!(hooks.regenerate ? hooks.regenerate() : RegenerateFromPayroll())) return false;
  }
}

}  // namespace pel::filings::tax
