#include "clients/store/HandOver.h"

#include <filesystem>

#include "platform/files/shared_file.h"

namespace pel::clients::store {

namespace fs = std::filesystem;

namespace {

std::string padded(int value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width - static_cast<int>(text.size())), '0');
  return text;
}

std::string in_folder(const std::string& folder, const std::string& name) {
  return (fs::path(folder) / name).string();
}

bool write_into(const std::string& folder, const std::string& name, std::string_view document,
                std::vector<std::string>* written, std::string* error) {
  if (!platform::create_data_folders(folder, error)) return false;
  const std::string path = in_folder(folder, name);
  if (!platform::write_file_atomically(path, std::vector<std::uint8_t>(document.begin(), document.end()), error))
    return false;
  if (written) written->push_back(path);
  return true;
}

}  // namespace

std::string ResendFileName(const core::DateTimeParts& t) {
  return padded(t.year, 4) + "_" + padded(t.month, 2) + "_" + padded(t.day, 2) + "_" + padded(t.hour, 2) + "_" +
         padded(t.minute, 2) + ".xml";
}

void ResendAnswerToPayroll(ClientStore& store, const ClientFolders& client_folders, const QueryItem* current,
                           const HandOverFolders& folders, ClientMessages& messages) {
  if (current == nullptr) return;
  const std::string answer = ItemFilePath(client_folders, 8, current->file_ident.value_or(""));
  try {
    if (!store.FileExists(answer)) return;
    const std::string bytes = store.LoadBytes(answer);
    std::string error;
    if (!write_into(folders.dzdpn, ResendFileName(messages.Now()), bytes, nullptr, &error) ||
        !write_into(folders.dzdpn25, ResendFileName(messages.Now()), bytes, nullptr, &error))
      throw StoreError(error);
  } catch (const std::exception&) {
    messages.ShowClientMessage("Chyba při kopii souboru.", 'W');
  }
}

}  // namespace pel::clients::store
