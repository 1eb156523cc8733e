#include "params/users/group_users.h"

#include "params/users/login_records.h"

namespace pel::params {

namespace {

class AssignableUsers : public records::IGroupUserDirectory {
 public:
  bool Load() override {
    try {
      const core::LoadResult r = users_.Load([](core::TObject* o, int) {
        const auto& rec = static_cast<Type_WPass_obj*>(o)->Record();
        return rec.TypUc == 0 && rec.UTyp != 127;
      });
      users_.CloseFile();
      return r == core::LoadResult::Loaded;
    } catch (const std::exception&) {
      return false;
    }
  }
  records::Type_Data_obj* FindById(std::int32_t id) override { return users_.FindById(id); }
  std::vector<std::string> IdTexts() override { return users_.IdTexts(); }
  std::vector<std::string> LoginTexts() override { return users_.LoginTexts(); }

 private:
  TExtObjectListWPass users_;
};

}  // namespace

std::unique_ptr<records::IGroupUserDirectory> MakeAssignableUserDirectory() {
  return std::make_unique<AssignableUsers>();
}

void InstallGroupUserDirectory() { records::SetGroupUserDirectoryFactory(&MakeAssignableUserDirectory); }

}  // namespace pel::params
