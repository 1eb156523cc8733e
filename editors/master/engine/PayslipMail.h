#pragma once
// The employee's payslips by e-mail as the clerk enters them from the
// master editor: the address ("PE010"), the wish to get them by mail
// ("PE020"), the attachment kind ("PE042", 1 = PDF) and the PDF password
// ("PE043") of his personnel record. The password is written into the
// record as the personnel file has always held it, because the payslip
// distribution needs it to lock each PDF; the screens never show it again
// once it is saved, only whether one is set.

#include <cstdint>
#include <optional>
#include <string>

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}

namespace pel::editors::master {

struct TPayslipMail {
  std::string email;
  bool by_mail = false;
  bool pdf = false;
  // Read only: whether the record holds a password for the attachment kind.
  bool password_set = false;
};

enum class TPayslipMailSave : std::uint8_t {
  Saved,
  NoPersonalRecord,  // the employee has no personnel record to keep it
  Locked,            // another user holds the personnel record
  BadEmail,
  PasswordTooLong,
  Failed,            // read or write failed; the record is as it was
};

// The limits of the personnel record: 50 characters of address, 20 of
// password.
inline constexpr std::size_t kPayslipEmailLength = 50;
inline constexpr std::size_t kPayslipPasswordLength = 20;

// Whether a typed address can be one: empty, or a name, one "@" and a
// domain with a dot, no blanks, at most 50 characters.
[[nodiscard]] bool IsPlausibleEmail(const std::string& email);

// The employee's settings as the personnel file (path) holds them now;
// nullopt when he has none or it cannot be read.
[[nodiscard]] std::optional<TPayslipMail> ReadPayslipMail(const std::string& path,
                                                          const pel::master::Type_Kmen_obj& employee);

// Writes the settings into the employee's personnel record read afresh
// under its lock; every other item of the record stays as the file holds
// it. A non-empty new_password replaces the PDF password, an empty one
// keeps the saved password. The messages are the caller's.
[[nodiscard]] TPayslipMailSave SavePayslipMail(const std::string& path, const pel::master::Type_Kmen_obj& employee,
                                               const TPayslipMail& settings, const std::string& new_password);

// The master record keeps the wish as its own switch; it is written into
// the record as the file holds it now (a copy of the employee, so that an
// editor's unsaved changes stay its own). True when written.
[[nodiscard]] bool WritePayslipMailSwitch(pel::master::TExtObjectListKmen& list,
                                          const pel::master::Type_Kmen_obj& employee, bool by_mail);

// The text a refused save shows.
[[nodiscard]] const char* PayslipMailSaveText(TPayslipMailSave result);

}  // namespace pel::editors::master
