// SPDX-License-Identifier: MIT
#pragma once

#include "SoapError.h"

// The peer answered with a SOAP fault; the message is its fault string.
class SoapFault : public SoapError
{
public:
    SoapFault(QString faultCode, QString faultString)
        : SoapError(std::move(faultString)), m_faultCode(std::move(faultCode)) {}

    const QString &faultCode() const noexcept { return m_faultCode; }

private:
    QString m_faultCode;
};
