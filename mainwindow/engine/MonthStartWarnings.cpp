/*
 * Puts the question that must be answered "Ano" before a payroll or personnel month is started.
 * Both entry points go through one helper, which hands the kind to the installed form or, when
 * there is none, builds a message for the dialog host from the fixed texts. The installed form is
 * kept in the current application context, so it has to be installed in the same context that
 * later asks.
 */
#include "mainwindow/engine/MonthStartWarnings.h"

#include <utility>

#include "core/inform/F_Inform.h"
#include "base/app/AppContext.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::mainwindow {

namespace {

TMonthStartWarningForm& installed_warning_form() {
  struct TSlot {
    TMonthStartWarningForm value;
  };
  // The slot starts as an empty function, which is what sends the warnings to the dialog host.
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

bool ask_warning_by_dialog_host(TMonthStartKind kind) {
  const TMonthStartWarningText& w = MonthStartWarningText(kind);
  platform::Message m;
  m.caption = w.caption;
  m.text = w.heading;
  // Heading, lines and question become one text parted by "\r", so a line that held a "\r" itself
  // would show as two.
  for (const std::string& line : w.lines) m.text += "\r" + line;
  m.text += "\r" + w.question;
  m.kind = 'Q';
  m.style = platform::MessageStyle::InformForm;
  m.button_captions = {"Ano", "Ne"};
  // Anything but an explicit Yes counts as a refusal, so the month is not started by default.
  return platform::dialog_host().ask(m, platform::Buttons::YesNo, platform::Answer::No) == platform::Answer::Yes;
}

bool warn(TMonthStartKind kind) {
  return installed_warning_form() ? installed_warning_form()(kind) : ask_warning_by_dialog_host(kind);
}

}  // namespace

const TMonthStartWarningText& MonthStartWarningText(TMonthStartKind kind) {
  static const TMonthStartWarningText payroll{
      "Zahájit nový měsíc zpracování?",
      "Upozornění",
      {"Při zahájení nového měsíce zpracování se provedou následujicí operace:",
       "- archivují se data před výpočtem do souboru MZINmmrr", "- archivují se data po výpočtu do souboru MZOUmmrr",
       "- zvýší se měsíc (rok) v nastavení programu",
       "- při zahájení nového čtvrtletí se vypočítají zaměstnancům nové průměry", "Při zahájení nového roku se:",
       "- vynulují nápočtové údaje", "- stanoví nárok na dovolenou a zůstatek dovolené z loňského roku",
       "- zruší mzdové listy pro nový rok", "- zruší rejstřík dávek nemocenského pojištění pro nový rok",
       "Při případném odloučení dat personálními účetními dojde k jejich sloučení",
       "Po zahájení již nelze editovat v předešlém měsíci"},
      "Chcete zahájit nový měsíc zpracování ?"};
  static const TMonthStartWarningText personnel{
      "Zahájit personální nový měsíc zpracování?",
      "Upozornění",
      {"Při zahájení personálního nového měsíce zpracování:",
       "- zahájí se nový měsíc pouze pro personální účetní (stav IPE)",
       "- pro mzdovou účetní zůstavají data v původním měsíci",
       "- data se oddělí přesně v podobě, v jaké byla v datum a čas zahájení této akce",
       "- data se zase sloučí, až mzdová účetní zahájí nový měsíc zpracování", "Při následném slučování dat:",
       "- se jako základ použijí data od mzdové účetní",
       "- poté se na tento základ aplikují změny provedené personální účetní ve stavu IPE",
       "- také se do základu přidají noví zaměstnanci přidaní ve stavu IPE"},
      "Chcete zahájit nový personální měsíc zpracování ?"};
  // The texts are function statics, so the returned reference stays valid until the program ends.
  return kind == TMonthStartKind::Payroll ? payroll : personnel;
}

TMonthStartWarningForm InstallMonthStartWarningForm(TMonthStartWarningForm form) {
  // The moved-from slot has no defined content until the next line fills it. The caller gets the
  // former form and can install it again; installing an empty one brings the dialog host back.
  TMonthStartWarningForm previous = std::move(installed_warning_form());
  installed_warning_form() = std::move(form);
  return previous;
}

bool AskStartNewMonth() { return warn(TMonthStartKind::Payroll); }

bool AskStartPersonnelMonth() {
  // A refusal here ends it, and the second question is never shown.
  if (!warn(TMonthStartKind::Personnel)) return false;
  return core::InformYesNo("Skutečně zahájit?",
                           "Po zahájení jsou data pro mzdovou a personální účetní rozdělena.\rMůže dojít k "
                           "nejasnostem při pozdějším slučování.\rSkutečně chcete zahájit personální nový měsíc?",
                           false) == core::mrYes;
}

}  // namespace pel::mainwindow
