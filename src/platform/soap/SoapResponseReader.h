// SPDX-License-Identifier: MIT
#pragma once

#include "SoapRegistry.h"

#include <QVariant>

class QXmlStreamReader;

// Reads an answer: finds the operation's result element (document style: "<operation>Result"
// unless the contract names it otherwise; rpc style: the response's first accessor; plain
// HTTP: the document named as the result type) and returns its value in the shape
// SoapRequestBuilder takes, typed by the registered result type where the contract gives its
// elements: maps of elements, lists of items (and of repeated elements), simple values
// converted (int, boolean, dateTime), the rest as text. A nil value, and the answer of an
// operation that answers nothing, is an invalid QVariant. A fault answer raises SoapFault; an
// answer without the result element raises SoapError.
class SoapResponseReader
{
public:
    explicit SoapResponseReader(const SoapRegistry &registry);

    QVariant read(const InvokableInterface &intf, const QString &operation, const QByteArray &response) const;

private:
    QVariant readValue(QXmlStreamReader &xml, const QString &typeName, const QString &typeNs) const;
    QVariant readFault(QXmlStreamReader &xml) const;

    const SoapRegistry &m_registry;
};
