#pragma once
// The answer processing's services of the sick-leave client: decryption
// through the client's decryptor, decoding against the kept answers, and
// the hand-over of decoded answers into the payroll's folders.

#include <string>

#include "clients/answers/AnswerDecoder.h"
#include "clients/answers/GovTalkAnswer.h"
#include "clients/store/ClientMessages.h"
#include "clients/store/ClientStore.h"
#include "clients/store/HandOver.h"
#include "clients/store/QueryList.h"

namespace pel::clients::sync {

// Fills decrypt, decode and save_handover (and the clock and message of
// the context). A DZNP answer goes into the 2025 folder only; a sick-leave
// answer into both. `kept`, `context` and the decryptor outlive the
// services.
void JoinAnswerServices(answers::AnswerServices& services, answers::KeptAnswers& kept,
                        const answers::DecodeContext& context, answers::AnswerDecryptor decryptor,
                        store::HandOverFolders folders);

// Points the item's own files of the processing at the item being
// answered: the X file in the out folder keeps an answer that could not be
// decoded, so it is not lost; the E file collects the error reports of the
// portal's refusals, older ones first. Once an answer is handed over only
// the answer record and the decrypted answer stay. `store` and `messages`
// outlive the services.
void JoinItemAnswerFiles(answers::AnswerServices& services, store::ClientStore& store,
                         const store::ClientFolders& folders, const std::string& file_ident,
                         store::ClientMessages& messages);

// Writes one hand-over file: both folders for a sick-leave answer, the 2025
// folder only for DZNP; false when a write failed.
bool SaveHandOverFile(const store::HandOverFolders& folders, const std::string& name, const std::string& bytes,
                      bool dznp);
// Whether a hand-over file of the name is in a folder the answer goes to,
// or among the files the payroll has taken from it ("UsedXML/").
[[nodiscard]] bool HandOverFileExists(const store::HandOverFolders& folders, const std::string& name, bool dznp);

}  // namespace pel::clients::sync
