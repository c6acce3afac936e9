// SPDX-License-Identifier: MIT
#pragma once

#include "MessageService.h"

#include <QStringList>

// While it lives, the module's message boxes are not shown but kept, each answered with its
// default button: work that runs for many rows at once (a batch, a check of every company) says
// afterwards, per row, what the screens would have told the user. The responder in force before
// (a test's, the unattended host's) comes back when it ends.
class MessageCapture
{
public:
    MessageCapture();
    ~MessageCapture();
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;

    struct Message
    {
        MessageService::Kind kind;
        QString text;
    };

    const QList<Message> &messages() const { return m_messages; }
    // The texts kept since the last take, one per line; then forgets them.
    QString take();

private:
    MessageService::Responder m_previous;
    QList<Message> m_messages;
};
