#pragma once
// A user's own password change made from an account of the computer that
// the users file maps to her but that is not the administrator's: only the
// administrator's account writes the users file, so the change is a file of
// her account in the folder "HESLA" beside the users file,
// "<ID>_<16 hexadecimal digits>.PWD", holding the stored form it replaces
// and the new one (never the password).
//
// The log-in takes the new form only while the user's record still holds
// the form it replaced (a password the administrator sets afterwards
// stands), and only from a plain file that no other account may write, of
// an account the record maps to the user, in a folder of the installation
// where others cannot replace files (sticky or closed). Anything else in
// the folder counts for nothing.

#include <string>

#include "params/users/U_WPass.h"

namespace pel::params {

inline constexpr const char* kOwnPasswordFolderName = "HESLA";

// The folder of the own changes beside the users file, ending with '/'.
[[nodiscard]] std::string OwnPasswordFolder(const std::string& users_file);
// Makes the folder for the office (sticky, writable by all) when missing;
// for the installing account, which owns it. False when it cannot.
bool EnsureOwnPasswordFolder(const std::string& users_file);

// The form the log-in compares with: the newest honoured own change of the
// record's user, else the record's own.
[[nodiscard]] TStoredPasswordForm EffectivePasswordForm(const std::string& users_file, const TWPassRecord& record);

// Writes this account's own change of the record's user to `form` (the
// account must be mapped to the user); its earlier changes go. False with
// `error` for the user.
[[nodiscard]] bool WriteOwnPasswordChange(const std::string& users_file, const TWPassRecord& record,
                                          const TStoredPasswordForm& form, std::string* error);

}  // namespace pel::params
