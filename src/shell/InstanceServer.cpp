#include "shell/InstanceServer.h"

#include "shell/InstanceMessage.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QVariant>

namespace {
const char* const receivedProperty = "coravelleReceived";
}

InstanceServer::InstanceServer(ArgumentsHandler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), server_(new QLocalServer(this))
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::accept);
}

InstanceServer::~InstanceServer() { close(); }

bool InstanceServer::listen(const std::filesystem::path& socket)
{
    return server_->listen(QString::fromStdString(socket.string()));
}

void InstanceServer::close()
{
    if (server_->isListening())
        server_->close();
}

QString InstanceServer::errorString() const { return server_->errorString(); }

void InstanceServer::accept()
{
    while (QLocalSocket* connection = server_->nextPendingConnection()) {
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        connect(connection, &QLocalSocket::readyRead, this, [this, connection] { read(connection); });
        read(connection);
    }
}

void InstanceServer::read(QLocalSocket* connection)
{
    QByteArray received = connection->property(receivedProperty).toByteArray();
    received += connection->readAll();
    const auto decoded = instancemessage::decode(std::string_view(received.constData(), std::size_t(received.size())));
    switch (decoded.state) {
    case instancemessage::Decoded::State::incomplete:
        connection->setProperty(receivedProperty, received);
        return;
    case instancemessage::Decoded::State::invalid:
        connection->abort();
        return;
    case instancemessage::Decoded::State::complete:
        break;
    }
    connection->setProperty(receivedProperty, QByteArray());
    connection->write(&instancemessage::acknowledgement, 1);
    connection->flush();
    connection->disconnectFromServer();
    QTimer::singleShot(0, this, [this, arguments = decoded.arguments] { handler_(arguments); });
}
