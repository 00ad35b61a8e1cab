#include "platform/qt/local_instance.h"

#include <unistd.h>

#include <QLocalSocket>
#include <QtGlobal>
#include <optional>

#include "platform/peer_process.h"

namespace korvane {
namespace {

constexpr std::chrono::milliseconds kConnectTimeout{1000};

bool SameUser(const QLocalSocket& socket) {
  const auto peer = PeerCredentialsOf(static_cast<int>(socket.socketDescriptor()));
  return peer && peer->uid == getuid();
}

const char* WaitOutcomeText(ProcessHandle::WaitResult result) {
  switch (result) {
    case ProcessHandle::WaitResult::Ended:
      return "the instance ended";
    case ProcessHandle::WaitResult::TimedOut:
      return "timed out";
    case ProcessHandle::WaitResult::Failed:
      return "the wait failed";
  }
  return "unknown";
}

}  // namespace

InstanceServer::InstanceServer(std::function<void(InstanceMessage)> onMessage)
    : onMessage_(std::move(onMessage)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, [this] { Accept(); });
}

bool InstanceServer::Listen(const std::filesystem::path& socketPath) {
  const QString name = QString::fromStdString(socketPath.string());
  QLocalServer::removeServer(name);
  return server_.listen(name);
}

void InstanceServer::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!SameUser(*socket)) {
      socket->abort();
      continue;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (socket->bytesAvailable() < static_cast<qint64>(kInstanceMessageSize)) return;
      const QByteArray bytes = socket->read(kInstanceMessageSize);
      socket->disconnectFromServer();
      const auto message = DecodeInstanceMessage(
          std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), kInstanceMessageSize));
      if (message) onMessage_(*message);
    });
  }
}

InstanceRequestResult SendInstanceRequest(const std::filesystem::path& socketPath, InstanceMessage message,
                                          std::chrono::milliseconds exitWait,
                                          std::chrono::milliseconds showWait) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(socketPath.string()));
  if (!socket.waitForConnected(static_cast<int>(kConnectTimeout.count())))
    return InstanceRequestResult::NotReached;
  const auto peer = PeerCredentialsOf(static_cast<int>(socket.socketDescriptor()));
  if (!peer || peer->uid != getuid()) return InstanceRequestResult::NotReached;
  // Bound to the process before anything is sent, so that a kill can never hit a process that
  // took over its id after the instance ended.
  const std::optional<ProcessHandle> process = ProcessHandle::Open(peer->pid);

  const auto bytes = EncodeInstanceMessage(message);
  socket.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  if (!socket.waitForBytesWritten(static_cast<int>(kConnectTimeout.count())))
    return InstanceRequestResult::NotReached;

  if (message == InstanceMessage::Show) {
    // The instance closes the connection once it has the message.
    socket.waitForDisconnected(static_cast<int>(showWait.count()));
    return InstanceRequestResult::Delivered;
  }
  if (!process) return InstanceRequestResult::Ended;
  const auto outcome = process->WaitForEnd(exitWait);
  qDebug("korvane: waiting for the running instance to end: %s", WaitOutcomeText(outcome));
  if (outcome == ProcessHandle::WaitResult::Ended) return InstanceRequestResult::Ended;
  return process->Kill() ? InstanceRequestResult::Killed : InstanceRequestResult::KillFailed;
}

}  // namespace korvane
