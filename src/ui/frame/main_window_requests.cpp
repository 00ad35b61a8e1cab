// The requests of korvane-cli, carried out by the running configurator: it stores, resets and
// uploads profiles as korvane-cli alone would, through its own receiver, and keeps its pages in
// line. A window that shows changes not yet applied to a profile a request would replace is not
// overruled: the request is refused with a message, and the user applies or cancels first.
#include <QApplication>
#include <algorithm>
#include <charconv>

#include "app/upload_report.h"
#include "ui/frame/main_window.h"

namespace korvane {
namespace {

constexpr std::size_t kFolderWord = 0;
constexpr std::size_t kCommandWord = 1;
constexpr std::size_t kOperationWord = 2;

std::optional<int> ProfileIndexOf(const std::string& word, bool allowAll) {
  int n = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), n);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  if ((n < 0 && !(allowAll && n == -1)) || n >= static_cast<int>(kProfileCount)) return std::nullopt;
  return n;
}

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::weakly_canonical(a, ec) == std::filesystem::weakly_canonical(b, ec);
}

CommandReport Refused(std::string_view command, const std::string& why) {
  return {kReportFailure, {}, CommandPrefix(command) + why + "; nothing was changed\n"};
}

// The profile numbers 1..5 of indexes, "2" or "2 and 4".
std::string ProfileNumbers(const std::vector<std::size_t>& indexes) {
  std::string text;
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    if (i > 0) text += i + 1 == indexes.size() ? " and " : ", ";
    text += std::to_string(indexes[i] + 1);
  }
  return text;
}

}  // namespace

// The operations korvane-cli sends; a new one is a row here and a handler.
const std::array<MainWindow::RequestHandler, 6> MainWindow::kRequestHandlers = {{
    {"store", &MainWindow::StoreRequested},
    {"reset", &MainWindow::ResetRequested},
    {"upload", &MainWindow::UploadRequested},
    {"use", &MainWindow::UploadRequested},
    {"bind", &MainWindow::BindRequested},
    {"unbind", &MainWindow::BindRequested},
}};

void MainWindow::RequestReceived(const InstanceRequest& request, InstanceServer::Answer answer) {
  pendingRequests_.push_back({request, std::move(answer)});
  // A request that comes while an upload waits for the mouse is carried out after it.
  if (!transferring_) CarryOutPendingRequests();
}

void MainWindow::CarryOutPendingRequests() {
  while (!pendingRequests_.empty() && !transferring_) {
    PendingRequest next = std::move(pendingRequests_.front());
    pendingRequests_.pop_front();
    next.answer(CarryOutRequest(next.request));
  }
}

InstanceReply MainWindow::CarryOutRequest(const InstanceRequest& request) {
  const std::vector<std::string>& words = request.words;
  InstanceReply reply;
  reply.outcome = InstanceOutcome::NotUnderstood;
  if (words.size() <= kOperationWord) return reply;
  if (!SameFolder(words[kFolderWord], options_.folder.userDir)) {
    reply.outcome = InstanceOutcome::OtherFolder;
    return reply;
  }
  const auto handler =
      std::find_if(kRequestHandlers.begin(), kRequestHandlers.end(),
                   [&](const RequestHandler& h) { return h.operation == words[kOperationWord]; });
  if (handler == kRequestHandlers.end()) return reply;
  const std::string& command = words[kCommandWord];
  const std::span<const std::string> args = std::span(words).subspan(kOperationWord + 1);
  CommandReport report;
  if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr) {
    report = Refused(command, "the configurator shows a dialog or menu; close it first");
  } else {
    report = (this->*(handler->run))(command, words[kOperationWord], args);
  }
  reply.outcome = InstanceOutcome::CarriedOut;
  reply.status = report.status;
  reply.out = std::move(report.out);
  reply.err = std::move(report.err);
  return reply;
}

std::vector<std::size_t> MainWindow::ProfilesWithUnappliedEdits(int n) const {
  // A hidden window reloads the files before it shows them again: what it holds is no edit.
  if (!isVisible()) return {};
  std::vector<std::size_t> edited;
  for (std::size_t j = 0; j < kProfileCount; ++j) {
    if (n >= 0 && j != static_cast<std::size_t>(n)) continue;
    if (table_.HasUnappliedEdits(j)) edited.push_back(j);
  }
  return edited;
}

std::optional<CommandReport> MainWindow::RefuseOverEdits(std::string_view command, int n) const {
  const auto edited = ProfilesWithUnappliedEdits(n);
  if (edited.empty()) return std::nullopt;
  return Refused(command, "the configurator's window shows changes to profile " + ProfileNumbers(edited) +
                              " that are not applied; apply or cancel them there first");
}

void MainWindow::AfterProfilesSaved(int n) {
  // Read back as a load reads them (the current DPI level on the active profile), keeping the
  // profile the window shows.
  const std::size_t edited = table_.EditedIndex();
  table_.ReadProfiles(n);
  table_.SetEditedIndex(static_cast<int>(edited));
  RefreshPages();
}

CommandReport MainWindow::StoreRequested(std::string_view command, std::string_view,
                                         std::span<const std::string> args) {
  const auto n = args.size() == 2 ? ProfileIndexOf(args[0], false) : std::nullopt;
  const std::string& bytes = args.size() == 2 ? args[1] : std::string();
  const auto record =
      n ? ParseProfileRecord(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
        : std::nullopt;
  if (!record) return Refused(command, "the configurator did not understand the request");
  if (auto refused = RefuseOverEdits(command, *n)) return *refused;
  table_.Profile(static_cast<std::size_t>(*n)) = *record;
  const FileErrors unsaved = table_.SaveProfiles(*n);
  AfterProfilesSaved(*n);
  return {unsaved.empty() ? kReportOk : kReportFailure, {}, WriteFailureText(command, unsaved)};
}

CommandReport MainWindow::ResetRequested(std::string_view command, std::string_view,
                                         std::span<const std::string> args) {
  const auto n = args.size() == 1 ? ProfileIndexOf(args[0], true) : std::nullopt;
  if (!n) return Refused(command, "the configurator did not understand the request");
  if (auto refused = RefuseOverEdits(command, *n)) return *refused;
  table_.SetFactoryDefaults(*n);
  const FileErrors unsaved = table_.SaveProfiles(*n);
  AfterProfilesSaved(*n);
  return {unsaved.empty() ? kReportOk : kReportFailure, {}, WriteFailureText(command, unsaved)};
}

CommandReport MainWindow::UploadRequested(std::string_view command, std::string_view,
                                          std::span<const std::string> args) {
  const auto n = args.size() == 1 && !args[0].empty() ? ProfileIndexOf(args[0], false) : std::nullopt;
  if (args.size() != 1 || (!args[0].empty() && !n))
    return Refused(command, "the configurator did not understand the request");
  if (!DeviceReady() || !devices_) return NoReceiverReport(command);
  // The upload saves all five profiles: none may hold changes the window has not applied.
  if (auto refused = RefuseOverEdits(command, -1)) return *refused;
  if (!isVisible()) table_.LoadProfiles(-1);
  // As a click on PROFILE N, then Apply.
  const int profile = n.value_or(settings_.CurrentProfile);
  SelectProfile(profile);
  table_.SetEditedIndex(profile);
  ProfileUploader uploader = devices_->Uploader(static_cast<TransferUi&>(*this));
  const UploadResult result = uploader.UploadProfile(true);
  FollowerAfterUpload();
  RefreshPages();
  return UploadReport(command, static_cast<std::size_t>(profile) + 1, result, uploader.PointerReport(),
                      devices_->PointerTarget());
}

}  // namespace korvane
