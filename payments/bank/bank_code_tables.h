#pragma once
// The code tables of the bank files (core/codepages numbers): texts are held
// in Windows-1250 and stored in Kamenický where a file says so.

namespace pel::payments::bank {

inline constexpr int kBankCp1250 = 4;
inline constexpr int kBankKamenicky = 2;

}  // namespace pel::payments::bank
