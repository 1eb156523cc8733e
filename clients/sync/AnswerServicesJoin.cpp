/*
 * Fills the callbacks through which the answer processing decrypts, decodes and stores answers.
 * JoinAnswerServices sets the ones shared by the items, JoinItemAnswerFiles the ones bound to the
 * files of a single item, so the latter has to run again for another item. Hand-over paths are
 * made by plain joining of folder and name, so the folder texts must end with a separator.
 */
#include "clients/sync/AnswerServicesJoin.h"

#include <filesystem>
#include <span>

#include "clients/store/QueryListFile.h"
#include "platform/files/shared_file.h"

namespace pel::clients::sync {
namespace {

// The payroll's import looks for the answers there: both folders for a
// sick-leave answer, the 2025 one only for DZNP. False when one is missing.
bool EnsureHandOverFolders(const store::HandOverFolders& folders, bool dznp) {
  bool ok = true;
  for (const std::string* dir : {&folders.dzdpn, &folders.dzdpn25}) {
    // Compares addresses, not texts, so exactly the first folder is skipped for DZNP.
    if (dznp && dir == &folders.dzdpn) continue;
    std::error_code ec;
    std::filesystem::create_directories(*dir, ec);
    // create_directories also returns false for a folder that already exists, so the outcome is
    // taken from is_directory instead.
    ok = std::filesystem::is_directory(*dir, ec) && ok;
  }
  return ok;
}

}  // namespace

bool SaveHandOverFile(const store::HandOverFolders& folders, const std::string& name, const std::string& bytes,
                      bool dznp) {
  bool ok = EnsureHandOverFolders(folders, dznp);
  for (const std::string* dir : {&folders.dzdpn, &folders.dzdpn25}) {
    if (dznp && dir == &folders.dzdpn) continue;
    // Written whole or not at all: the payroll's import may read the folder
    // at any moment.
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    // The write stands before "&& ok", so the second folder is still tried after the first one
    // failed, and one failure is enough for false.
    ok = platform::write_file_atomically(*dir + name, data, nullptr, platform::FileModeRule::DataFile) && ok;
  }
  return ok;
}

bool HandOverFileExists(const store::HandOverFolders& folders, const std::string& name, bool dznp) {
  for (const std::string* dir : {&folders.dzdpn, &folders.dzdpn25}) {
    if (dznp && dir == &folders.dzdpn) continue;
    // With the error code a folder that cannot be read counts as not holding the file, and nothing
    // is thrown.
    std::error_code ec;
    // The payroll moves what it took into "UsedXML/", over a file of the
    // same name.
    if (std::filesystem::exists(*dir + name, ec) || std::filesystem::exists(*dir + "UsedXML/" + name, ec)) return true;
  }
  return false;
}

void JoinItemAnswerFiles(answers::AnswerServices& services, store::ClientStore& store,
                         const store::ClientFolders& folders, const std::string& file_ident,
                         store::ClientMessages& messages) {
  // The path is fixed when the callback is made: an ident of 12 gives "X12.Xml" in the out folder.
  services.save_unreadable_answer = [&store, path = folders.out + "X" + file_ident + ".Xml"](
                                        const std::string& text) { store.SaveBytes(text, path); };
  // Loading and saving share this one path, so a report saved by one call is what the next load
  // returns.
  const std::string report = store::ItemFilePath(folders, 4, file_ident);
  services.load_error_report = [&store, report]() -> std::optional<std::string> {
    // No file gives no value, which keeps a missing report apart from an empty one.
    if (!store.FileExists(report)) return std::nullopt;
    return store.LoadBytes(report);
  };
  services.save_error_report = [&store, report](const std::string& text) { store.SaveBytes(text, report); };
  services.clean_item_files = [&store, &messages, folders, file_ident] {
    store::DeleteItemFiles(store, folders, file_ident, store::kAnsweredItemFiles, messages);
  };
}

void JoinAnswerServices(answers::AnswerServices& services, answers::KeptAnswers& kept,
                        const answers::DecodeContext& context, answers::AnswerDecryptor decryptor,
                        store::HandOverFolders folders) {
  services.clock = context.clock;
  services.message = context.message;
  // The context is held by reference here, so decryption reads its message callback at each call,
  // while services.message above is a copy made now.
  services.decrypt = [decryptor = std::move(decryptor), &context](std::string_view data, int mode) {
    return answers::DecryptAnswerData(decryptor, data, mode, context.message);
  };
  services.decode = [&kept, &context](std::string_view text, bool dznp) {
    return dznp ? answers::DecodeDznpAnswer(kept, text, context) : answers::DecodeDzdpnAnswer(kept, text, context);
  };
  services.stamp_kept_answers = [&kept](const answers::LocalTime& now) { kept.StampLastUpdate(now); };
  // A folder that cannot be made shows when the hand-over file is written.
  services.ensure_handover_folders = [folders](bool dznp) { (void)EnsureHandOverFolders(folders, dznp); };
  services.handover_exists = [folders](const std::string& name, bool dznp) {
    return HandOverFileExists(folders, name, dznp);
  };
  // The folders are moved only in this last callback; the ones above copy them, and moving earlier
  // would leave those copies empty.
  services.save_handover = [folders = std::move(folders), message = context.message](
                               const std::string& name, const std::string& bytes, bool dznp) {
    // The callback returns nothing, so a failed write shows only as this message.
    if (!SaveHandOverFile(folders, name, bytes, dznp) && message) {
      message('E', "Chyba při zápisu souboru: " + name);
    }
  };
}

}  // namespace pel::clients::sync
