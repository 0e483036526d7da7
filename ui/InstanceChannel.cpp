#include "ui/InstanceChannel.h"

#include <QLocalSocket>
#include <memory>

#include "platform/InstanceMessage.h"

namespace ui {

InstanceServer::InstanceServer(QObject* parent) : QObject(parent) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      auto check = [this, socket] {
        const QByteArray got = socket->peek(static_cast<qint64>(platform::kMaxInstanceMessageBytes) + 1);
        const bool line = got.contains('\n');
        if (!line && socket->state() == QLocalSocket::ConnectedState &&
            got.size() <= static_cast<qsizetype>(platform::kMaxInstanceMessageBytes))
          return;  // more to come
        socket->readAll();
        if (platform::IsShowMessage(std::string_view(got.constData(), static_cast<std::size_t>(got.size()))))
          emit showRequested();
        socket->disconnectFromServer();
      };
      connect(socket, &QLocalSocket::readyRead, this, check);
      if (socket->bytesAvailable() > 0) check();
    }
  });
}

bool InstanceServer::Listen(const QString& path) {
  if (path.isEmpty()) return false;
  QLocalServer::removeServer(path);
  return server_.listen(path);
}

bool AskRunningCopyToShow(const QString& path, int timeoutMs) {
  if (path.isEmpty()) return false;
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(platform::kShowMessage.data(), static_cast<qint64>(platform::kShowMessage.size()));
  const bool sent = socket.waitForBytesWritten(timeoutMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
  return sent;
}

}  // namespace ui
