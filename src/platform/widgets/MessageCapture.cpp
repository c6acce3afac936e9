// SPDX-License-Identifier: MIT
#include "MessageCapture.h"

// Stands in for the message boxes during its lifetime by installing a responder that stores each
// message and returns the default answer. The previous responder is copied in the initialiser
// list, before the body installs the new one, and the destructor puts it back. Nested captures
// must therefore end in reverse order of their creation.
MessageCapture::MessageCapture() : m_previous(MessageService::currentResponder())
{
    MessageService::setResponder([this](MessageService::Kind kind, const QString &text, MessageService::Buttons buttons) {
        m_messages.append({kind, text});
        return MessageService::defaultAnswer(buttons);
    });
}

MessageCapture::~MessageCapture()
{
    // The installed lambda holds `this`, so it has to be replaced before the object is gone.
    MessageService::setResponder(m_previous);
}

QString MessageCapture::take()
{
    // The texts are copied out first because the clear below also empties what messages() returns.
    // With nothing kept, the result is an empty string.
    QStringList texts;
    for (const Message &m : std::as_const(m_messages))
        texts << m.text;
    m_messages.clear();
    return texts.join(u'\n');
}
