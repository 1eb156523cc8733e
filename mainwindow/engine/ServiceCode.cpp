/*
 * Asks the user two things, a service code and the targets of a copy, each through an installed
 * form or, without one, through the dialog host. Both forms live in the application context, and
 * both kinds of question return an empty optional for a cancel, which the asking functions turn
 * into false.
 */
#include "mainwindow/engine/ServiceCode.h"

#include <exception>
#include <utility>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::mainwindow {

namespace {

// The slot type is local to the function, so it differs from the one of the copy-target form and
// the two never share a state.
TServiceCodeForm& installed_code_form() {
  struct TSlot {
    TServiceCodeForm value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

TCopyTargetsForm& installed_targets_form() {
  struct TSlot {
    TCopyTargetsForm value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

std::optional<std::string> ask_code_by_dialog_host(const std::string& date_time) {
  platform::TextRequest r;
  r.caption = "Zadejte kód";
  r.prompt = "Tato funkce programu bude odblokována pouze po zadání \r\nspeciálního kódu, který vám telefonicky "
             "sdělíme.\rZadejte kód sdělený naší firmou\rDatum a čas pro kód: " + date_time;
  // Matches the six characters ServiceCodeEntry keeps.
  r.max_length = 6;
  return platform::dialog_host().ask_text(r);
}

// Each question is asked only for an enabled target, with No as the default. A cancel at the
// second one drops the whole choice, even a Yes already given to the diskette.
std::optional<TCopyTargetChoice> ask_targets_by_dialog_host(const TCopyTargetOffer& offer) {
  TCopyTargetChoice choice;
  if (offer.diskette_enabled) {
    const platform::Answer a = platform::ask(offer.caption, offer.heading + "\rKopírovat také na disketu?\r" +
                                                                offer.diskette_folder,
                                             'Q', platform::Buttons::YesNoCancel, platform::Answer::No);
    if (a == platform::Answer::Cancel) return std::nullopt;
    choice.diskette = a == platform::Answer::Yes;
  }
  if (offer.medium_enabled) {
    const platform::Answer a = platform::ask(offer.caption, offer.heading + "\rKopírovat také na jiné médium?\r" +
                                                                offer.medium_folder,
                                             'Q', platform::Buttons::YesNoCancel, platform::Answer::No);
    if (a == platform::Answer::Cancel) return std::nullopt;
    choice.medium = a == platform::Answer::Yes;
  }
  return choice;
}

// The result of the lookup is ignored; a key that fills in nothing gives an empty text.
std::string param_text(params::TParam& p, const char* key) {
  std::string text;
  double value = 0;
  (void)p.GetItemByKey(key, text, value);
  return core::TrimSpaces(text);
}

// A switch counts as on by a non-zero number or by the text "1": value 0 with text " 1 " is on,
// value 0 with "A" is off. A failed lookup is off too.
bool param_on(params::TParam& p, const char* key) {
  std::string text;
  double value = 0;
  return p.GetItemByKey(key, text, value) && (value != 0 || core::TrimSpaces(text) == "1");
}

}  // namespace

std::string DeriveServiceCode(const std::string& date, const std::string& time) {
  return core::ServiceAccessCodeFor(date, time);
}

std::string ServiceCodeEntry(const std::string& typed) {
  std::string entry = core::TrimSpaces(typed);
  // "1234567" is cut to "123456", while "12B" is padded to "12BAAA"; a blank entry becomes
  // "AAAAAA".
  if (entry.size() > 6) entry.resize(6);
  while (entry.size() < 6) entry += 'A';
  return entry;
}

TServiceCodeForm InstallServiceCodeForm(TServiceCodeForm form) {
  TServiceCodeForm previous = std::move(installed_code_form());
  installed_code_form() = std::move(form);
  return previous;
}

bool AskServiceCode() {
  // Taken once: every attempt is checked against the date and time shown.
  const std::string date = core::TodayText("DD.MM.RRRR");
  const std::string time = core::NowTimeText("HH:MM");
  const std::string expected = DeriveServiceCode(date, time);
  // Runs without a limit on attempts; only the right code or a cancel leaves it.
  for (;;) {
    const std::optional<std::string> typed = installed_code_form() ? installed_code_form()(date + " " + time)
                                                                   : ask_code_by_dialog_host(date + " " + time);
    if (!typed) return false;
    if (ServiceCodeEntry(*typed) == expected) return true;
    core::InformOk("Chybný kód", "Chybný kód, zkuste znovu");
  }
}

TCopyTargetsForm InstallCopyTargetsForm(TCopyTargetsForm form) {
  TCopyTargetsForm previous = std::move(installed_targets_form());
  installed_targets_form() = std::move(form);
  return previous;
}

int CopyTargetCode(const TCopyTargetChoice& choice) {
  // Both together must be tested first, or the diskette line would answer 26 and lose the medium.
  if (choice.diskette && choice.medium) return 236;
  if (choice.diskette) return 26;
  if (choice.medium) return 36;
  return 6;
}

bool ChooseCopyTargets(const std::string& caption, const std::string& heading, int& target) {
  // Set before anything can return, so the caller finds 6 even after a cancel or when nothing is
  // asked.
  target = 6;
  TCopyTargetOffer offer;
  offer.caption = caption;
  offer.heading = heading;
  // If any of these reads throws, the partly filled offer is dropped and no question follows, even
  // when a switch was already read as on.
  try {
    params::TParam& p = params::CompanyParams();
    offer.diskette_enabled = param_on(p, "P081");
    offer.medium_enabled = param_on(p, "P082");
    offer.backup_folder = p.GetParamP923();
    offer.diskette_folder = param_text(p, "P036");
    offer.medium_folder = param_text(p, "P083");
  } catch (const std::exception&) {
    return true;  // no switches to read: the backup folder alone
  }
  if (!offer.diskette_enabled && !offer.medium_enabled) return true;
  const std::optional<TCopyTargetChoice> choice =
      installed_targets_form() ? installed_targets_form()(offer) : ask_targets_by_dialog_host(offer);
  if (!choice) return false;
  TCopyTargetChoice c = *choice;
  // A target the company does not enable is never chosen.
  c.diskette = c.diskette && offer.diskette_enabled;
  c.medium = c.medium && offer.medium_enabled;
  // If a form returns both targets while only the medium is enabled, the diskette has been cleared
  // above and the code is 36, not 236.
  target = CopyTargetCode(c);
  return true;
}

}  // namespace pel::mainwindow
