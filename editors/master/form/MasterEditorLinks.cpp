// The editor's buttons for addresses, links and identifiers: they fill or
// use single controls; saving is the editor's own.
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <cctype>
#include <exception>

#include "core/app/map_links.h"
#include "core/inform/F_Inform.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_STR.h"
#include "editors/master/engine/EditorBindings.h"
#include "editors/master/engine/RegistryGuid.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "editors/personnel/forms/FOboryVyb.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "master/kmen/KmenLayout.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "ui/recordcontrols/DFDEdit.h"

namespace pel::editors::master {

namespace {

// The address of stay as the move and the copy fill it.
constexpr const char* kStayFields[] = {"se_PobytCrUlice", "se_PobytCrCisloPop", "se_PobytCrCisloOri",
                                       "se_PobytCrObec", "se_pobytCrPSC"};
// Caption and question shared by the move and the copy, which both ask before writing over a stay
// address that is already partly filled.
constexpr const char* kOverwriteCaption = "Přepsat?";
constexpr const char* kOverwriteText = "Některé údaje o pobytu v ČR jsou již vyplněny, chcete je přepsat?";
// The browser the links ask for.
constexpr const char* kBrowser = "c";

}  // namespace

// Creates the buttons inside group boxes that must already exist, then connects them. A missing
// box leaves its button pointers as they were, and the null tests further down count on those
// being null.
void TF_Aktualizace_kmene::BuildLinkButtons() {
  const auto add = [this](const char* group, std::initializer_list<std::pair<QPushButton**, const char*>> buttons,
                          std::initializer_list<const char*> captions) {
    auto* box = findChild<QGroupBox*>(group);
    if (box == nullptr) return;
    auto* row = new QWidget(box);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    // Captions are matched to buttons by position and the iterator is not checked against the end,
    // so each call must pass at least as many captions as buttons.
    auto caption = captions.begin();
    for (const auto& [slot, name] : buttons) {
      *slot = new QPushButton(QString::fromUtf8(*caption++), row);
      (*slot)->setObjectName(name);
      line->addWidget(*slot);
    }
    // The cast is unchecked: each group box named in the calls below must have a form layout.
    static_cast<QFormLayout*>(box->layout())->addRow(QString(), row);
  };
  add("gb_Adresa", {{&BtCzechMap1, "BtCzechMap1"}, {&BtGlobalMap1, "BtGlobalMap1"}}, {"Mapa CZ", "Mapa svět"});
  add("gb_PobytCR",
      {{&b_KopieZprechodneho, "b_KopieZprechodneho"},
       {&b_PresunZbydliste, "b_PresunZbydliste"},
       {&BtCzechMap2, "BtCzechMap2"},
       {&BtGlobalMap2, "BtGlobalMap2"}},
      {"Kopie z Přechodného bydliště", "Přesunout z Bydliště", "Mapa CZ", "Mapa svět"});
  add("gb_Nerezidenti", {{&BtOdkazDicEU, "BtOdkazDicEU"}, {&BtOdkazDicOECD, "BtOdkazDicOECD"}},
      {"> Dič - EU", "> Dič - OECD"});
  add("GB_JMHZ", {{&BitBGIDPredreg, "BitBGIDPredreg"}}, {"GUID"});
  if (BitBGIDPredreg != nullptr) BitBGIDPredreg->setToolTip(QString::fromUtf8("Generování GUID předregistrace"));
  if (QWidget* field = Named("se_OborVzdelani")) {
    b_OborVzdelani = new QPushButton(QStringLiteral("..."), field->parentWidget());
    b_OborVzdelani->setObjectName("b_OborVzdelani");
    b_OborVzdelani->setToolTip(QString::fromUtf8("Obor vzdělání výběr"));
    if (!InsertBelow(field, b_OborVzdelani)) {
      // With no place found under the field, the button would float unplaced on the parent, so it
      // is removed. The null pointer then makes the connecting step skip it.
      delete b_OborVzdelani;
      b_OborVzdelani = nullptr;
    }
  }
  // Takes the pointer's value at the time of the call, so the connections have to follow the
  // creation of the buttons.
  const auto on = [this](QPushButton* b, auto f) {
    if (b != nullptr) connect(b, &QPushButton::clicked, this, f);
  };
  on(b_PresunZbydliste, [this] { b_PresunZbydlisteClick(); });
  on(b_KopieZprechodneho, [this] { b_KopieZprechodnehoClick(); });
  on(BtCzechMap1, [this] { BtCzechMapClick(1); });
  on(BtGlobalMap1, [this] { BtGlobalMapClick(1); });
  on(BtCzechMap2, [this] { BtCzechMapClick(2); });
  on(BtGlobalMap2, [this] { BtGlobalMapClick(2); });
  on(BtOdkazDicEU, [this] { BtOdkazDicEUClick(); });
  on(BtOdkazDicOECD, [this] { BtOdkazDicOECDClick(); });
  on(BitBGIDPredreg, [this] { BitBGIDPredregClick(); });
  on(b_OborVzdelani, [this] { BtOborVzdelaniClick(); });
}

// Reads a line edit or, failing that, a bound combo box by name. An unknown name reads as empty,
// the same as an empty field.
std::string TF_Aktualizace_kmene::TextOf(const char* control) {
  auto* edit = qobject_cast<QLineEdit*>(Named(QString::fromUtf8(control)));
  if (edit != nullptr) return edit->text().toStdString();
  auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(Named(QString::fromUtf8(control)));
  return combo != nullptr ? combo->currentText().toStdString() : std::string();
}

void TF_Aktualizace_kmene::SetTextOf(const char* control, const std::string& text) {
  // Writes to line edits only; combo boxes and unknown names are passed over. That is why the
  // country is reset separately in b_PresunZbydlisteClick.
  if (auto* edit = qobject_cast<QLineEdit*>(Named(QString::fromUtf8(control))))
    edit->setText(QString::fromStdString(text));
}

void TF_Aktualizace_kmene::b_PresunZbydlisteClick() {
  const std::string country = TextOf("cb_AdresaStat");
  // The country entry starts with its code, followed by "...": "cz...x" gives "CZ" after the
  // upper-casing. Without the dots find returns npos, and the whole text is taken as the code.
  std::string code = core::TrimSpaces(country.substr(0, country.find("...")));
  for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (code != "CZ") {
    core::InformOk("Info", "Adresa bydliště je určena v jiném státě než Česká republika (CZ)\rPřesun nebude proveden");
    return;
  }
  for (const char* field : kStayFields) {
    // The first filled field is enough to ask, and the break keeps it to one question. Any answer
    // but 6 ends the move before a field has been changed.
    if (!core::TrimSpaces(TextOf(field)).empty()) {
      if (core::InformYesNo(kOverwriteCaption, kOverwriteText, false) != 6) return;
      break;
    }
  }
  const std::pair<const char*, const char*> moves[] = {{"se_PobytCrUlice", "se_AdresaUlice"},
                                                       {"se_PobytCrCisloPop", "se_AdresaCisloPopisne"},
                                                       {"se_PobytCrCisloOri", "se_AdresaCisloOrientacni"},
                                                       {"se_PobytCrObec", "se_AdresaObec"}};
  for (const auto& [target, source] : moves) {
    SetTextOf(target, core::TrimRepeated(" ", TextOf(source), false, true));
    // Each source is cleared once its text has been transferred, so the address ends up in one
    // place only. The postcode follows separately because it is taken over without trimming.
    SetTextOf(source, "");
  }
  SetTextOf("se_pobytCrPSC", TextOf("se_AdresaPSC"));
  SetTextOf("se_AdresaPSC", "");
  if (auto* combo = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_AdresaStat"))) {
    if (combo->count() > 0) combo->setCurrentIndex(0);
    // Must follow setCurrentIndex, which puts the selected entry's text into the edit line of an
    // editable box and would overwrite the "--".
    combo->setEditText(QStringLiteral("--"));
  }
}

// Fills the stay address from the linked personnel record, which keeps its own data, unlike the
// move above. A refusal returns from the callback before anything is written.
void TF_Aktualizace_kmene::b_KopieZprechodnehoClick() {
  WithLinkedPersonnelRecord([this](pel::master::Type_Pers_obj& personal) {
    for (const char* field : kStayFields) {
      if (!core::TrimSpaces(TextOf(field)).empty()) {
        if (core::InformYesNo(kOverwriteCaption, kOverwriteText, false) != 6) return;
        break;
      }
    }
    const auto item = [&personal](const char* key) {
      std::string text;
      double value = 0;
      // An item that cannot be read yields an empty text, so its target field is emptied and no
      // part of an older address is left among the new values.
      return personal.GetItemByKey(key, text, value) ? text : std::string();
    };
    // The temporary address: street, house and orientation numbers, town;
    // the postcode as stored.
    const std::pair<const char*, const char*> copies[] = {{"se_PobytCrUlice", "PE005"},
                                                          {"se_PobytCrCisloPop", "PE032"},
                                                          {"se_PobytCrCisloOri", "PE033"},
                                                          {"se_PobytCrObec", "PE004"}};
    for (const auto& [target, key] : copies) SetTextOf(target, core::TrimSpaces(item(key)));
    SetTextOf("se_pobytCrPSC", item("PE034"));
  });
}

void TF_Aktualizace_kmene::OpenAddressMap(int address, bool czech) {
  // Both searches take the same arguments, so one pointer picks the map and the address is put
  // together once. Address 1 is the residence with its own country; any other number means the
  // stay address, whose country is fixed as "CZ".
  const auto search = czech ? core::OpenAddressInCzechMapSearch : core::OpenAddressInGlobalMapSearch;
  if (address == 1)
    (void)search(TextOf("se_AdresaObec"), TextOf("se_AdresaUlice"), TextOf("se_AdresaCisloPopisne"),
                 TextOf("se_AdresaCisloOrientacni"), TextOf("se_AdresaPSC"), TextOf("cb_AdresaStat"), kBrowser);
  else
    (void)search(TextOf("se_PobytCrObec"), TextOf("se_PobytCrUlice"), TextOf("se_PobytCrCisloPop"),
                 TextOf("se_PobytCrCisloOri"), TextOf("se_pobytCrPSC"), "CZ", kBrowser);
}

void TF_Aktualizace_kmene::BtCzechMapClick(int address) { OpenAddressMap(address, true); }
void TF_Aktualizace_kmene::BtGlobalMapClick(int address) { OpenAddressMap(address, false); }

void TF_Aktualizace_kmene::BtOdkazDicEUClick() {
  (void)core::OpenUrlInBrowser(core::GetMapLinkSettings().tax_id_eu_page, kBrowser);
}

void TF_Aktualizace_kmene::BtOdkazDicOECDClick() {
  (void)core::OpenUrlInBrowser(core::GetMapLinkSettings().tax_id_oecd_page, kBrowser);
}

void TF_Aktualizace_kmene::BitBGIDPredregClick() {
  if (session_.ReadOnlyMode) {
    core::InformOk("Info", "Data máte k dispozici pouze pro čtení. Změnu GUID hodnoty neumožníme.");
    return;
  }
  // The question appears only when a value would be lost; a field holding nothing but spaces
  // counts as empty and is filled without asking.
  if (!core::TrimSpaces(TextOf("DFDStrEdit_IDPredRegJMHZ")).empty() &&
      core::InformYesNo("Chcete vygenerovat nové GUID p5edregistrace ?",
                        "Původní GUID se nevratně vymaže...pokud chcete pokračovat volte \"Ano\"", true) != 6) {
    return;
  }
  std::string guid;
  // The field is written after this block, so a failed generation leaves the previous identifier
  // in place.
  try {
    core::RemoveBraces(NewRegistryGuid(), guid);
  } catch (const std::exception& e) {
    core::InformOk("Chyba", std::string("GUID nelze vygenerovat: ") + e.what());
    return;
  }
  SetTextOf("DFDStrEdit_IDPredRegJMHZ", guid);
  // The value was set by code and not typed, so the page has to be marked as changed explicitly.
  page_checks_.MarkPageChanged(9);
}

void TF_Aktualizace_kmene::BtOborVzdelaniClick() {
  personnel::TOboryVybForm picker(this);
  const std::string current = TextOf("se_OborVzdelani");
  // The picker's edit serves both ways: it takes the present value, from which the list is
  // searched before the dialog opens, and holds the choice afterwards.
  picker.EdOborVzdelani->setText(QString::fromStdString(current));
  (void)picker.VyhledePolozkyDleOboruVzdelani();
  if (picker.exec() != QDialog::Accepted) return;
  const std::string chosen = picker.EdOborVzdelani->text().toStdString();
  // Accepting the same value again changes nothing, so the page is not marked as changed.
  if (chosen == current) return;
  SetTextOf("se_OborVzdelani", chosen);
  // Set from here, not typed: the page is marked as a typed change would.
  if (const TEditorBinding* b = FindEditorBinding("se_OborVzdelani")) page_checks_.MarkPageChanged(b->page);
}

}  // namespace pel::editors::master
