// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// What goes on the wire for one call: the body, and the HTTP headers that carry the contract.
struct SoapRequest
{
    QByteArray envelope;
    QString soapAction;  // empty when the binding sends none
    QString contentType; // "text/xml; charset=..."

    // The SOAPAction header carries the action as a quoted string.
    QByteArray soapActionHeader() const { return '"' + soapAction.toUtf8() + '"'; }
};
