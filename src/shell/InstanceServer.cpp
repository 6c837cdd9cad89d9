#include "shell/InstanceServer.h"

#include "shell/InstanceMessage.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QVariant>

namespace {
const char* const receivedProperty = "coravelleReceived";
}

InstanceServer::InstanceServer(ArgumentsHandler handler, DropHandler dropped, ArgumentIntake::Limits limits,
                               QObject* parent)
    : QObject(parent), handler_(std::move(handler)), dropped_(std::move(dropped)), server_(new QLocalServer(this)),
      intake_(limits)
{
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceServer::accept);
    batches_.setInterval(batchInterval);
    connect(&batches_, &QTimer::timeout, this, &InstanceServer::handOver);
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
    // Each connection may hold up to a whole message until it ends; the others wait in the
    // server's queue until one has gone.
    while (connections_ < connectionsServed && server_->hasPendingConnections()) {
        QLocalSocket* connection = server_->nextPendingConnection();
        ++connections_;
        connect(connection, &QObject::destroyed, this, [this] {
            --connections_;
            accept();
        });
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        connect(connection, &QLocalSocket::readyRead, this, [this, connection] { read(connection); });
        // A sender that stops half-way, or never sends, does not keep its place.
        QTimer::singleShot(messageDeadline, connection, [connection] {
            connection->abort();
            connection->deleteLater();
        });
        read(connection);
    }
}

void InstanceServer::read(QLocalSocket* connection)
{
    QByteArray received = connection->property(receivedProperty).toByteArray();
    // Never more than one byte beyond the largest message: that much already refuses it.
    const qint64 room = qint64(instancemessage::largestMessage) + 1 - received.size();
    received += connection->read(std::min(connection->bytesAvailable(), room));
    const auto decoded = instancemessage::decode(std::string_view(received.constData(), std::size_t(received.size())));
    switch (decoded.state) {
    case instancemessage::Decoded::State::incomplete:
        connection->setProperty(receivedProperty, received);
        return;
    case instancemessage::Decoded::State::invalid:
        connection->setProperty(receivedProperty, QByteArray());
        connection->abort();
        return;
    case instancemessage::Decoded::State::complete:
        break;
    }
    connection->setProperty(receivedProperty, QByteArray());
    connection->write(&instancemessage::acknowledgement, 1);
    connection->flush();
    connection->disconnectFromServer();
    if (!intake_.push(decoded.arguments)) {
        if (dropped_)
            dropped_(intake_.dropped());
        return;
    }
    // On the next turn, once this read has returned: the sender has had its answer, and the
    // handler's questions run outside the socket's readyRead, which Qt does not emit again
    // while a slot of it is still running.
    if (!batches_.isActive())
        QTimer::singleShot(0, this, &InstanceServer::handOver);
    batches_.start();
}

void InstanceServer::handOver()
{
    // A question the handler asks runs an event loop in which this timer fires again.
    if (handing_)
        return;
    auto batch = intake_.take();
    if (!batch) {
        batches_.stop();
        return;
    }
    handing_ = true;
    try {
        handler_(batch->arguments, batch->more);
    } catch (...) {
        handing_ = false;
        throw;
    }
    handing_ = false;
    if (intake_.empty())
        batches_.stop();
}
