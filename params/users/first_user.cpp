#include "params/users/first_user.h"

#include <openssl/crypto.h>

#include <cerrno>
#include <cstring>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/files/S_Soubor.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_admin.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"

namespace pel::params {

TLoginAndPassword::~TLoginAndPassword() { OPENSSL_cleanse(password.data(), password.size()); }

namespace {

std::optional<std::string> ask_line(const std::string& caption, const std::string& prompt,
                                    const std::string& initial, int max_length, bool secret) {
  return platform::dialog_host().ask_text({caption, prompt, initial, max_length, secret});
}

}  // namespace

std::optional<TLoginAndPassword> HostUserDialogs::AskLoginAndPassword(const std::string& caption,
                                                                      const std::string& description,
                                                                      const std::string& login_in,
                                                                      bool login_editable, bool repeat) {
  std::string login = core::TrimSpaces(login_in);
  if (login.empty() || login_editable) {
    const std::optional<std::string> typed =
        ask_line(caption, description + "\rUživatelské jméno:", login, 8, false);
    if (!typed) return std::nullopt;
    login = core::TrimSpaces(*typed);
  }
  std::optional<std::string> password = ask_line(caption, "Heslo:", "", 8, true);
  if (!password) return std::nullopt;
  if (repeat) {
    std::optional<std::string> again = ask_line(caption, "Heslo znovu:", "", 8, true);
    if (!again) return std::nullopt;
    const bool same = *again == *password;
    OPENSSL_cleanse(again->data(), again->size());
    if (!same) {
      OPENSSL_cleanse(password->data(), password->size());
      platform::show_message("Chyba", "Zadaná hesla se neshodují", 'E');
      return std::nullopt;
    }
  }
  TLoginAndPassword result(login, *password);
  OPENSSL_cleanse(password->data(), password->size());
  return result;
}

bool HostUserDialogs::ShowUserDetails(TWPassRecord& record, bool /*type_editable*/) {
  struct Field {
    const char* prompt;
    std::string* value;
    int width;
  } const fields[] = {{"Titul:", &record.Titul, 10},     {"Jméno:", &record.First, 20},
                      {"Příjmení:", &record.Last, 28},   {"Telefon:", &record.Phone, 15},
                      {"Email:", &record.Email, 50}};
  TWPassRecord edited = record;
  std::string* targets[] = {&edited.Titul, &edited.First, &edited.Last, &edited.Phone, &edited.Email};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    const std::optional<std::string> typed =
        ask_line("Podrobné údaje", fields[i].prompt, *fields[i].value, fields[i].width, false);
    if (!typed) return false;
    *targets[i] = core::utf8_substr(core::TrimSpaces(*typed), 0, static_cast<std::size_t>(fields[i].width));
  }
  record = edited;
  return true;
}

bool CreateFirstUser(const base::TParamSpust_obj& sp, IUserDialogs& dialogs) {
  if (base::FileReallyExists(sp.GetUserLoginFilePath(), false)) {
    platform::show_message("Interní chyba", "Hesla již existují", 'E');
    return false;
  }
  std::optional<TLoginAndPassword> entered;
  while (!entered) {
    entered = dialogs.AskLoginAndPassword(
        "Zvolte si uživatelské jméno a heslo",
        "Uživatelské jméno a heslo - bude vždy zapotřebí pro spuštění programu\r"
        "(Uživatelské jméno i heslo zadávejte bez háčků a čárek.\r"
        "Jméno i heslo mají maximálně 8 znaků)",
        "", true, true);
    // Without an answer (no one at the keyboard) the question ends it.
    if (!entered && !platform::ask_yes_no("Chyba, zadat znovu?",
                                          "Tyto údaje jsou povinné. Bez nich nelze pracovat s našimi programy\r"
                                          "Chcete zadat znovu?",
                                          false))
      return false;
  }
  TWPassRecord user;
  user.Login = entered->login;
  while (dialogs.ShowUserDetails(user, true)) {
    if (!user.First.empty() && !user.Last.empty() && !user.Phone.empty() && !user.Email.empty()) break;
    if (!platform::ask_yes_no("Chcete znovu zadat?", "Údaje musí být všechny vyplněny, chcete zadat znovu?",
                              false)) {
      platform::show_message("INFO",
                             "Údaje o mzdové účetní se promítají do některých oficiálních formulářů pro úřady.\r"
                             "Údaje si doplňte později po přihlášení v nabídce:\r"
                             "Správa - \"uživatelské jméno\" - tlačítko Údaje",
                             'I');
      break;
    }
  }
  std::string error;
  if (!CreateUserFile(sp, user, entered->password, &error)) {
    platform::show_message("Chyba", "Údaje se nepodařilo uložit, kontaktujte naši firmu\r" + error, 'E');
    return false;
  }
  const std::string marker = sp.GetGlobalExeDir() + "PSW.PSW";
  if (!platform::write_file_atomically(marker, std::span<const std::uint8_t>{}, &error)) {
    platform::show_message("Chyba",
                           "Nepodařilo se založit soubor " + marker +
                               "\rNepodařilo se \"založit-zamknout\" hesla, kontaktujte naši firmu\r" + error,
                           'E');
    return false;
  }
  return true;
}

}  // namespace pel::params
