// SPDX-License-Identifier: MIT
#pragma once

// A run that nobody watches (screenshots) has nobody to answer a message: while this object
// lives every message box and the error dialog are written to the output instead and answered
// with their default button. An error shown makes the run a failure.
class UnattendedMessages
{
public:
    UnattendedMessages();
    ~UnattendedMessages();
    UnattendedMessages(const UnattendedMessages &) = delete;
    UnattendedMessages &operator=(const UnattendedMessages &) = delete;

    bool errorShown() const { return m_errorShown; }

private:
    bool m_errorShown = false;
};
