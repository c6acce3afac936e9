// SPDX-License-Identifier: MIT
#include "UnattendedMessages.h"
#include "widgets/MessageService.h"

#include <cstdio>

// Installs a responder that captures this object, so the destructor takes it out again before
// m_errorShown goes away.
UnattendedMessages::UnattendedMessages()
{
    MessageService::setResponder([this](MessageService::Kind kind, const QString &text, MessageService::Buttons buttons) {
        const bool problem = kind == MessageService::Kind::Error || kind == MessageService::Kind::Warning;
        // Once set it stays set: a later warning or confirmation does not clear an earlier error.
        m_errorShown = m_errorShown || kind == MessageService::Kind::Error;
        const QString line = MessageService::title(kind) + QStringLiteral(": ") + text + u'\n';
        std::fputs(line.toUtf8().constData(), problem ? stderr : stdout);
        std::fflush(problem ? stderr : stdout);
        return MessageService::defaultAnswer(buttons);
    });
}

UnattendedMessages::~UnattendedMessages()
{
    MessageService::setResponder({});
}
