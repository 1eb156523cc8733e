#pragma once
// One communication step of an item: send a ready item, poll a waiting one,
// ask the portal to delete a finished one, or, without an item, ask which
// filings of a class the portal holds (the emergency completion). The step
// builds the request, has the posting form post it, gives the answer to the
// answer processing and keeps the item's communication record C<id>.Rep.

#include <functional>
#include <optional>
#include <string>

#include "clients/kovralink/posting/AnswerProcessing.h"
#include "clients/kovralink/posting/Postman.h"
#include "clients/kovralink/posting/SubmissionItem.h"

namespace pel::clients::kovralink::posting {

// The kinds of request BuildGovTalkRequest makes besides the list codes.
enum GovTalkRequest : int { kPollRequest = 1, kDeleteRequest = 2 };

// The GovTalk Class and the posting form's action code of a list code (4,
// 5, 7, 8, 9); empty class for any other code.
struct ListRequest {
  const char* govtalk_class = "";
  int action_code = 0;
};
[[nodiscard]] ListRequest ListRequestOf(int code);

// The organisation's PVS login as the import form confirms it (the
// variable symbol and the PVS password, a setting).
struct PvsLogin {
  std::string user;
  std::string password;
};

// Poll or delete of the item, or the list request of a list code (which
// needs the login; without one the envelope stays empty). `now` dates the
// list's end.
[[nodiscard]] std::string BuildGovTalkRequest(const SubmissionItem* item, int request, const PvsLogin* login,
                                              Millis now);

// Appends the result header and, for codes below 10, the answer's lines to
// the communication record, when both files exist.
void AppendCommunicationLog(PostingStore& store, const std::string& answer_file, const std::string& record_file,
                            int code, const std::string& now_text);

// The back-and-forth sending gauge of the status bar.
struct SendGauge {
  int position = 0;
  int step = 100;
  bool visible = false;
  void Start() { position = 0, visible = true; }
  void Progress();
  void End() { position = 0, visible = false; }
};

struct StepServices {
  StepServices(Postman& p, AnswerContext& a) : postman(p), answers(a) {}
  Postman& postman;
  AnswerContext& answers;
  SendGauge gauge;
  bool archive_instance = false;
  // The list is not empty.
  std::function<bool()> has_items;
  std::function<std::string()> portal_address;  // the ČSSZ address of the settings
  std::function<bool()> show_transfer_window;   // "ChbShowAktWin"
  std::function<void()> show_posting_form;
  // The posting form's own sends, which also show the request and the
  // answer in the form; the engine posts alone when they are empty.
  std::function<bool(const std::string& file, const std::string& record, int action)> send_file;
  std::function<bool(const std::string& text, const std::string& record, const std::string& address, int action)>
      send_text;
  std::function<bool(int action)> send;
  // TFmNacti.CheckOrganisationNumber: the login, or none when refused.
  std::function<std::optional<PvsLogin>()> organisation_login;
  std::function<void()> pump;
  std::function<void()> set_modified;
  // The synchronisation's stop routine, handed to the posting form.
  std::function<void()> stop_synchronisation;
  // The current date and time in the default format, for the record.
  std::function<std::string()> now_text;
};

// Code 0: the item's next step; 4, 5, 7, 8, 9: a list request without an
// item. True when the request was posted (or none was needed).
bool CommunicateItem(StepServices& services, SubmissionItem* item, std::string& message, int code);

}  // namespace pel::clients::kovralink::posting
